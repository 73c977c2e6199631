// Lua behaviour scripts of game objects: "OnStart" when the object starts, "OnUpdate" in every
// update. Each script runs in its own sandbox (platform/Lua.h). Its object is the global
// "GameObject", the frame delta the global "DeltaTime", and the objects of its screen are in
// the table "Screen" by name. Objects show only their registered fields and methods; a freed
// object reads as nil and refuses writes and calls. A script that fails is reported with its
// URL and line and switched off; the game goes on.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/GameObject.h"
#include "platform/Lua.h"

// The handles of one script's sandbox: its screen's table and the objects it has seen.
class TScriptObjects : public plat::LuaObjectBridge {
 public:
  static constexpr uint64_t kScreenTable = 1;

  explicit TScriptObjects(TGameObject* owner) : owner_(owner) {}
  // The handle of an object (the same one each time); 0 for null.
  uint64_t Publish(const std::shared_ptr<TAppObj>& obj);

  Found Get(uint64_t handle, const std::string& key, plat::LuaValue& out) override;
  bool Set(uint64_t handle, const std::string& key, const plat::LuaValue& value, std::string& error) override;
  bool Call(uint64_t handle, const std::string& method, plat::LuaValue& result, std::string& error) override;

 private:
  // The living object of a handle; null when it is gone or freed.
  std::shared_ptr<TAppObj> Resolve(uint64_t handle) const;

  TGameObject* owner_;
  std::vector<std::weak_ptr<TAppObj>> objects_;  // handle h is objects_[h - 2]
  std::map<const TAppObj*, uint64_t> ids_;
};

class TAppLuaScript : public TAppComponent {
 public:
  std::string ScriptUrl;
  TGameObject* Obj = nullptr;  // owner
  // The compiled script with its state: class and instance in one.
  std::unique_ptr<plat::LuaSandbox> Lua;
  std::unique_ptr<TScriptObjects> Objects;
  // Set when the script failed: it is not loaded or called again.
  int isSwitchedOff = 0;

  void Start(TGameObject& owner) override;
  int Update(TGameObject& owner) override;
  void Save(const TBlockFilePtr& block) const override;
  void Load(const TBlockFilePtr& block, TGameObject& owner) override;
  // A script of the same file for newOwner (not loaded yet).
  TAppComponentPtr Copy(TGameObject& newOwner) const override;
  void Free() override { Clear(); }

  void Init() { Reload(); }
  // Drops the loaded script; the next Reload loads the file again.
  void Clear();
  void Reload();
  // Calls the script's function of that name without arguments.
  void ExecuteString(const std::string& name);

 private:
  // Publishes the owner and the frame delta, then calls name; a failure switches the script off.
  void Invoke(const char* name);
  void Fail(const std::string& message);

  int depth_ = 0;
  int isClearPending_ = 0;
};
using TAppLuaScriptPtr = std::shared_ptr<TAppLuaScript>;

// A new script of obj for url, loaded and added to the object.
TAppLuaScriptPtr AttachLuaScript(TGameObject& obj, const std::string& url);
// Scripts see "DeltaTime" from now on (the start-up calls it once).
void PublishDeltaTimeToLua();
// Memory and instruction budget of every script loaded from now on.
void SetLuaScriptLimits(const plat::LuaLimits& limits);
void ResetLuaScriptsForTests();
