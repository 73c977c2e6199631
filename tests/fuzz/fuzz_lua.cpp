// Lua script texts run through the sandbox as a behaviour script of a scene object: loaded,
// then "OnStart" and "OnUpdate" with the object published. Must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/scripting/BuiltInObjects.h"
#include "engine/presentation/scripting/LuaScript.h"
#include "engine/presentation/scripting/Scripting.h"
#include "platform/Lua.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = [] {
    RegisterSceneClasses();
    RegisterScriptingClasses();
    return true;
  }();
  (void)registered;
  auto owner = std::dynamic_pointer_cast<TAppPrimitive>(CreateGameObjectOfType(16, ""));
  auto other = CreateGameObjectOfType(17, "");
  owner->AddChild(other);
  TScriptObjects objects(owner.get());
  auto lua = plat::LuaSandbox::Create(&objects, {size_t{4} << 20, 200000});
  if (!lua) return 0;
  std::string error;
  if (!lua->Run(std::string(reinterpret_cast<const char*>(data), size), "fuzz.lua", error)) return 0;
  lua->SetGlobal("GameObject", plat::LuaHandle{objects.Publish(owner)});
  lua->SetGlobal("Other", plat::LuaHandle{objects.Publish(other)});
  lua->SetGlobal("Screen", plat::LuaHandle{TScriptObjects::kScreenTable});
  lua->Call("OnStart", error);
  other->Free();
  lua->Call("OnUpdate", error);
  return 0;
}
