// Prefabs and prototypes: foldered game-object templates copied on demand, and the game's classes by type code.
#include "engine/core/scene/Prefabs.h"

#include <algorithm>

#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Url.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

// Keeps a tree of prefabs and folders under PrefabRoots and a flat list of prototypes, one object
// per game class. LoadPrefabs rebuilds the tree from its block file, then loads the template
// objects; the look-ups flatten the tree again on each call and return the first match.
// Instantiate hands out copies tied to their prefab, and saving uses that tie to write a short
// entry. Folders own their children through shared pointers, while Belongs is a plain pointer
// back. Variables and prototypes have to be registered before InitGlobalAccess runs.
std::vector<TGameObjectPrefabPtr> PrefabRoots;
std::vector<TGameObjectPtr> PrototypeList;

// Prefab -------------------------------------------------------------------------------------

std::string TGameObjectPrefab::GetName() const { return Obj ? Obj->Name : std::string(); }

void TGameObjectPrefab::LoadBasic(const TBlockFilePtr& block) {
  Url = GetBlockString(block, "Url", 0);
  BelongsIndex = GetBlockInt(block, "Belongs", 0);
}

void TGameObjectPrefab::Load(const TBlockFilePtr& block) { LoadBasic(block); }

void TGameObjectPrefab::LoadPrefab() { Obj = ImportGameObject(Url, nullptr); }

// The copy's IsPrefab makes TAppObj::Save write the prefab's Url instead of the whole object.
// shared_from_this needs this prefab to be held by a shared_ptr already, as those made by
// AddPrefab and LoadPrefabs are.
TGameObjectPtr TGameObjectPrefab::Instantiate() {
  if (!Obj) return nullptr;
  TGameObjectPtr copy = Obj->Copy();
  if (copy) copy->IsPrefab = shared_from_this();
  return copy;
}

void TGameObjectPrefab::LoadAssets() {
  if (!Obj) return;
  Obj->PrepareAsset();
  for (const TAppObj::Ptr& o : Obj->FindAllObjects2())
    if (TGameObject* g = o->AsGameObject()) g->PrepareAsset();
}

// Folder -------------------------------------------------------------------------------------

void TPrefabFolder::Load(const TBlockFilePtr& block) {
  // A folder has no object file, so Url holds its display name, which GetName returns.
  Url = GetBlockString(block, "Name", 0);
  BelongsIndex = GetBlockInt(block, "Belongs", 0);
}

TPrefabFolderPtr TPrefabFolder::AddNewFolder(const std::string& name) {
  auto f = std::make_shared<TPrefabFolder>();
  f->Url = name;
  Add(f);
  return f;
}

// Refuses null and the folder itself, but not a folder that already contains this one: check
// HaveSubObject first, because a cycle would make the recursive listings run without end. The
// prefab is not taken out of its former folder or PrefabRoots; that is left to the caller.
void TPrefabFolder::Add(const TGameObjectPrefabPtr& prefab) {
  if (!prefab || prefab.get() == this) return;
  Children.push_back(prefab);
  prefab->Belongs = this;
}

void TPrefabFolder::Remove(const TGameObjectPrefabPtr& prefab) {
  auto it = std::find(Children.begin(), Children.end(), prefab);
  // Only direct children are looked at, so a prefab held by another folder keeps its Belongs.
  if (it == Children.end()) return;
  Children.erase(it);
  prefab->Belongs = nullptr;
}

void TPrefabFolder::PutAllFoldersOnList(std::vector<TPrefabFolderPtr>& list) const {
  for (const auto& c : Children)
    if (c->IsFolder()) {
      auto f = std::static_pointer_cast<TPrefabFolder>(c);
      // A folder goes on the list before its subfolders; the numbering in GetAllPrefabFolders, and
      // with it the parent numbers in the prefab file, rests on this order.
      list.push_back(f);
      f->PutAllFoldersOnList(list);
    }
}

// Lists folders as well as prefabs at each depth, unlike PutAllObjectsOnList, which walks through
// the folders but leaves them out.
void TPrefabFolder::PutAllSubObjects(std::vector<TGameObjectPrefabPtr>& list) const {
  for (const auto& c : Children) {
    list.push_back(c);
    if (c->IsFolder()) std::static_pointer_cast<TPrefabFolder>(c)->PutAllSubObjects(list);
  }
}

void TPrefabFolder::PutAllObjectsOnList(std::vector<TGameObjectPrefabPtr>& list) const {
  for (const auto& c : Children) {
    if (c->IsFolder())
      std::static_pointer_cast<TPrefabFolder>(c)->PutAllObjectsOnList(list);
    else
      list.push_back(c);
  }
}

int TPrefabFolder::HaveSubObject(const TGameObjectPrefabPtr& prefab) const {
  std::vector<TGameObjectPrefabPtr> all;
  PutAllSubObjects(all);
  return std::find(all.begin(), all.end(), prefab) != all.end() ? 1 : 0;
}

// Manager ------------------------------------------------------------------------------------

TPrefabFolderPtr GlobalAccessManager::AddPrefabFolder(const TGameObjectPrefabPtr& parent, const std::string& name) {
  if (name.empty()) return nullptr;
  // A parent that is null or not a folder is no error: the new folder then becomes a root.
  if (parent && parent->IsFolder()) return std::static_pointer_cast<TPrefabFolder>(parent)->AddNewFolder(name);
  auto f = std::make_shared<TPrefabFolder>();
  f->Url = name;
  PrefabRoots.push_back(f);
  return f;
}

std::vector<TPrefabFolderPtr> GlobalAccessManager::GetAllPrefabFolders() {
  std::vector<TPrefabFolderPtr> list;
  for (const auto& r : PrefabRoots)
    if (r->IsFolder()) {
      auto f = std::static_pointer_cast<TPrefabFolder>(r);
      list.push_back(f);
      f->PutAllFoldersOnList(list);
    }
  // Numbers start at 1 because a BelongsIndex of 0 means a root. With roots A (holding B) and C,
  // the result is A 1, B 2, C 3.
  for (size_t i = 0; i < list.size(); ++i) list[i]->Index = static_cast<int>(i) + 1;
  return list;
}

// Looking up renumbers the tree first, so an index holds only until a folder is added, moved or
// removed.
TPrefabFolderPtr GlobalAccessManager::GetPrefabFolderByIndex(int index) {
  for (const auto& f : GetAllPrefabFolders())
    if (f->Index == index) return f;
  return nullptr;
}

std::vector<TGameObjectPrefabPtr> GlobalAccessManager::GetAllPrefabObjects() {
  std::vector<TGameObjectPrefabPtr> list;
  for (const auto& r : PrefabRoots) {
    if (r->IsFolder())
      std::static_pointer_cast<TPrefabFolder>(r)->PutAllObjectsOnList(list);
    else
      list.push_back(r);
  }
  return list;
}

TGameObjectPrefabPtr GlobalAccessManager::GetPrefabByObject(const TGameObject* obj) {
  if (!obj) return nullptr;
  for (const auto& p : GetAllPrefabObjects())
    if (p->Obj && p->Obj.get() == obj) return p;
  return nullptr;
}

TGameObjectPrefabPtr GlobalAccessManager::GetPrefabByUrl(const std::string& url) {
  // The key is trimmed and upper-cased but not made relative, while AddPrefab stores a relative
  // Url; pass the url in the form in which it is stored.
  const std::string key = plat::UpperAscii(TrimText(url));
  for (const auto& p : GetAllPrefabObjects())
    if (p->Obj && plat::UpperAscii(TrimText(p->Url)) == key) return p;
  return nullptr;
}

TGameObjectPrefabPtr GlobalAccessManager::GetPrefabByName(const std::string& name) {
  const std::string key = plat::UpperAscii(name);
  for (const auto& p : GetAllPrefabObjects())
    if (p->Obj && plat::UpperAscii(TrimText(p->Obj->Name)) == key) return p;
  return nullptr;
}

// Searches the roots only; a prefab inside a folder is taken out with that folder's Remove.
void GlobalAccessManager::RemovePrefab(const TGameObjectPrefabPtr& prefab) {
  auto it = std::find(PrefabRoots.begin(), PrefabRoots.end(), prefab);
  if (it != PrefabRoots.end()) PrefabRoots.erase(it);
}

// Module functions ----------------------------------------------------------------------------

TGameObjectPrefabPtr GetPrefab(const std::string& name) {
  TGameObjectPrefabPtr p = GlobalAccessManager::GetPrefabByName(name);
  if (!p) ReportError("Prefab '" + name + "' not found!");
  return p;
}

TGameObjectPtr InstantiatePrefab(const std::string& name) {
  TGameObjectPrefabPtr p = GetPrefab(name);
  if (!p) return nullptr;
  TGameObjectPtr copy = p->Instantiate();
  // SaveChildren skips objects with this mark, so copies made at run time stay out of the scene
  // file.
  if (copy) copy->isNotSaved = 1;
  return copy;
}

TGameObjectPrefabPtr AddPrefab(const std::string& url, const TGameObjectPtr& obj) {
  auto p = std::make_shared<TGameObjectPrefab>();
  p->Url = MakeRelativeUrl(url);
  p->Obj = obj;
  PrefabRoots.push_back(p);
  return p;
}

void LoadPrefabs() {
  const std::string path = AppDataFolder + "Prefabs.BlockFile";
  if (!plat::FileExists(path)) plat::SaveText(path, "");
  // Still missing after the attempt to create it: the file could not be written, so there are no
  // prefabs to load.
  if (!plat::FileExists(path)) return;
  TBlockFilePtr root = LoadBlockFile(path);
  std::vector<TPrefabFolderPtr> folders;
  std::vector<TGameObjectPrefabPtr> prefabs;
  for (const TBlockFilePtr& b : GetBlocksNamed(root, "Folder")) {
    auto f = std::make_shared<TPrefabFolder>();
    f->Load(b);
    folders.push_back(f);
  }
  for (const TBlockFilePtr& b : GetBlocksNamed(root, "Prefab")) {
    auto p = std::make_shared<TGameObjectPrefab>();
    p->LoadBasic(b);
    prefabs.push_back(p);
  }
  // Roots go in first, since the parent look-ups below start from PrefabRoots. The saved numbers
  // fit only if it held no folders before.
  for (const auto& f : folders)
    if (f->BelongsIndex == 0) PrefabRoots.push_back(f);
  for (const auto& p : prefabs)
    if (p->BelongsIndex == 0) PrefabRoots.push_back(p);
  // Each look-up renumbers the folders attached so far, so this relies on the file listing folders
  // depth first. With A (root), B (in 1), C (root), D (in 3), A and C start as 1 and 2; attaching
  // B makes C 3, just in time for D.
  for (const auto& f : folders)
    if (f->BelongsIndex != 0)
      if (TPrefabFolderPtr parent = GlobalAccessManager::GetPrefabFolderByIndex(f->BelongsIndex)) parent->Add(f);
  GlobalAccessManager::GetAllPrefabFolders();  // final numbering
  for (const auto& p : prefabs)
    if (p->BelongsIndex != 0)
      if (TPrefabFolderPtr parent = GlobalAccessManager::GetPrefabFolderByIndex(p->BelongsIndex)) parent->Add(p);
  // GetPrefabByUrl skips prefabs without an object, so a look-up made while this loop runs finds
  // only those loaded earlier in it.
  for (const auto& p : prefabs) p->LoadPrefab();
}

void AddPrototype(const TGameObjectPtr& obj) {
  if (obj) PrototypeList.push_back(obj);
}

void SortPrototypes() {
  // Equal codes keep the order in which they were added, so FindPrototypeByType returns the
  // earliest. The comparison dereferences both sides, which AddPrototype allows by refusing null.
  std::stable_sort(PrototypeList.begin(), PrototypeList.end(),
                   [](const TGameObjectPtr& a, const TGameObjectPtr& b) { return a->GetType() < b->GetType(); });
  for (const auto& p : PrototypeList) {
    InitNewGameObject(*p);
    // Set after InitNewGameObject, so the class name replaces whatever name the object had by
    // then.
    p->Name = p->ClassName();
  }
}

TGameObjectPtr FindPrototypeByType(int code) {
  for (const auto& p : PrototypeList)
    if (p->GetType() == code) return p;
  return nullptr;
}

bool IsPrototypeClassName(const std::string& name) {
  for (const auto& p : PrototypeList)
    if (plat::EqualsIgnoreCase(p->ClassName(), name)) return true;
  return false;
}

// The list must hold no null pointers, since the comparison calls GetType on each.
void SortObjectsByType(std::vector<TGameObjectPtr>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const TGameObjectPtr& a, const TGameObjectPtr& b) { return a->GetType() < b->GetType(); });
}

void InitGlobalAccess() {
  LoadGlobalVariables();
  LoadPrefabs();
  SortPrototypes();
}

// LoadPrefabs and AddPrototype only append, so without this a second test would see the entries of
// the first.
void ResetPrefabsForTests() {
  PrefabRoots.clear();
  PrototypeList.clear();
}
