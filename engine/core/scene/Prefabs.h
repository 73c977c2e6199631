// Prefabs and prototypes: foldered game-object templates copied on demand, and the game's classes by type code.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/RegVars.h"

class TPrefabFolder;

class TGameObjectPrefab : public std::enable_shared_from_this<TGameObjectPrefab> {
 public:
  virtual ~TGameObjectPrefab() = default;
  std::string Url;
  TGameObjectPtr Obj;               // null when its object file could not be loaded
  TPrefabFolder* Belongs = nullptr;
  int BelongsIndex = 0;

  virtual bool IsFolder() const { return false; }
  virtual std::string GetName() const;
  void LoadBasic(const TBlockFilePtr& block);
  virtual void Load(const TBlockFilePtr& block);
  void LoadPrefab();
  // A copy of the object that knows its prefab; null when there is no object.
  TGameObjectPtr Instantiate();
  virtual void LoadAssets();
};
using TGameObjectPrefabPtr = std::shared_ptr<TGameObjectPrefab>;

class TPrefabFolder : public TGameObjectPrefab {
 public:
  int Index = 0;
  std::vector<TGameObjectPrefabPtr> Children;
  int rozwiniety = 0;

  bool IsFolder() const override { return true; }
  std::string GetName() const override { return Url; }
  void LoadAssets() override {}
  void Load(const TBlockFilePtr& block) override;
  std::shared_ptr<TPrefabFolder> AddNewFolder(const std::string& name);
  void Add(const TGameObjectPrefabPtr& prefab);
  void Remove(const TGameObjectPrefabPtr& prefab);
  void PutAllFoldersOnList(std::vector<std::shared_ptr<TPrefabFolder>>& list) const;
  void PutAllSubObjects(std::vector<TGameObjectPrefabPtr>& list) const;
  void PutAllObjectsOnList(std::vector<TGameObjectPrefabPtr>& list) const;
  int HaveSubObject(const TGameObjectPrefabPtr& prefab) const;
};
using TPrefabFolderPtr = std::shared_ptr<TPrefabFolder>;

class GlobalAccessManager {
 public:
  static void Register(const TRegVarPtr& var);
  static void Register(const TRegFuncPtr& func);
  // Every function whose name equals name exactly.
  static void RunFunction(const std::string& name);
  // The first whose name equals the upper-cased name.
  static TRegFuncPtr FindFunction(const std::string& name);
  static TRegVarPtr FindVar(const std::string& name);

  static void SavePrefabs() {}
  static TPrefabFolderPtr AddPrefabFolder(const TGameObjectPrefabPtr& parent, const std::string& name);
  static TPrefabFolderPtr GetPrefabFolderByIndex(int index);
  // Depth first; renumbers the folders 1, 2, 3...
  static std::vector<TPrefabFolderPtr> GetAllPrefabFolders();
  static std::vector<TGameObjectPrefabPtr> GetAllPrefabObjects();
  // Prefabs without an object are skipped by the three look-ups.
  static TGameObjectPrefabPtr GetPrefabByObject(const TGameObject* obj);
  static TGameObjectPrefabPtr GetPrefabByUrl(const std::string& url);
  static TGameObjectPrefabPtr GetPrefabByName(const std::string& name);
  static void RemovePrefab(const TGameObjectPrefabPtr& prefab);
};

extern std::vector<TGameObjectPrefabPtr> PrefabRoots;
extern std::vector<TGameObjectPtr> PrototypeList;

// A copy of the named prefab, not saved with its screen; an error and null when unknown.
TGameObjectPtr InstantiatePrefab(const std::string& name);
TGameObjectPrefabPtr GetPrefab(const std::string& name);
TGameObjectPrefabPtr AddPrefab(const std::string& url, const TGameObjectPtr& obj);
// AppDataFolder + "Prefabs.BlockFile" (made empty when missing).
void LoadPrefabs();

void AddPrototype(const TGameObjectPtr& obj);
// Stable sort by type code; then each is set up and named after its class.
void SortPrototypes();
// The first prototype of that type code; null when none.
TGameObjectPtr FindPrototypeByType(int code);
// A prototype's class has that name (ignoring case).
bool IsPrototypeClassName(const std::string& name);
void SortObjectsByType(std::vector<TGameObjectPtr>& list);

// Variables, prefabs, prototypes.
void InitGlobalAccess();

void ResetPrefabsForTests();
