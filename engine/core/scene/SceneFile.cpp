// Reading and writing a node's entries of a scene or object file, and the objects under it.
#include <string>

#include "engine/core/base/Report.h"
#include "engine/core/base/Values.h"
#include "engine/core/files/BlockFile.h"
#include "engine/core/scene/AppObj.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Prefabs.h"

namespace {

// Levels of objects a scene or object file may nest.
constexpr int kMaxLoadDepth = 200;

}  // namespace

// A node made from a prefab writes only its own data, its fields and the prefab's Url; on loading,
// the rest comes from a fresh copy of the prefab. Changes to the components or children of such a
// node are therefore not written.
void TAppObj::Save(const TBlockFilePtr& block) {
  if (!block) return;
  if (!IsPrefab) {
    SaveType(block);
    SaveData(block);
    SaveComponents(block);
    SaveTypeData(block);
    SaveOwn(block);
    SaveFieldsAndVars(block);
    SaveChildren(block);
  } else {
    SaveData(block);
    SaveFieldsAndVars(block);
    SetBlockString(block, "Prefab", IsPrefab->Url);
  }
}

void TAppObj::SaveType(const TBlockFilePtr& block) {
  // The code and the class name go side by side, and LoadChildren passes both to
  // CreateGameObjectOfType.
  SetBlockInt(block, "Type", GetType(), 0);
  SetBlockString(block, "Type", ClassName(), 1);
}

void TAppObj::SaveChildren(const TBlockFilePtr& block) {
  // With isEI set, the children are left out of the file altogether.
  if (isEI) return;
  for (const Ptr& c : Children()) {
    if (!c->AsGameObject() || c->isNotSaved) continue;
    c->Save(NewBlockFile("Object", block));
  }
}

// Values equal to the defaults are left out, and LoadData then keeps what the node already has.
// The defaults tested here must therefore match those of a newly created node.
void TAppObj::SaveData(const TBlockFilePtr& block) {
  SetBlockString(block, "Base", Name, 0);
  SetBlockInt(block, "Base", Id, 1);
  if (DrawLayer != 0 || UpdateLayer != 0) {
    SetBlockInt(block, "Layers", DrawLayer, 0);
    SetBlockInt(block, "Layers", UpdateLayer, 1);
  }
  if (Blend != 3) SetBlockInt(block, "Blend", Blend, 0);
  const bool dim = Dim.x != 0 || Dim.y != 0 || Dim.w != 0 || Dim.h != 0;
  const bool tfr = TFR.sx != 1 || TFR.sy != 1 || TFR.Rotation != 0;
  const bool rgb = RGB.r != 255 || RGB.g != 255 || RGB.b != 255 || RGB.a != 1;
  if (dim || tfr || rgb) {
    // The three values are found by position, so an unchanged one before a changed one is written
    // as empty text. With only the colour changed the entry is "", "", colour, and LoadData skips
    // the empty ones.
    SetBlockString(block, "State", dim ? Dim.ToString() : "", 0);
    if (tfr || rgb) SetBlockString(block, "State", tfr ? TFR.ToString() : "", 1);
    if (rgb) SetBlockString(block, "State", RGB.ToString(), 2);
  }
  const std::string flags = GetFlagsString();
  if (flags != DefaultFlagsString) SetBlockString(block, "Flags", flags, 0);
}

// The type is not read here, as the caller has already created the right class. Children come
// last, after LoadData has set the Name that LoadChildren reports.
void TAppObj::Load(const TBlockFilePtr& block) {
  if (!block) return;
  LoadComponents(block);
  LoadData(block);
  LoadTypeData(block);
  LoadOwn(block);
  LoadFieldsAndVars(block);
  LoadChildren(block);
}

void TAppObj::LoadData(const TBlockFilePtr& block) {
  Name = GetBlockString(block, "Base", 0);
  Id = GetBlockInt(block, "Base", 1);
  if (block->isBlock("Layers")) {
    DrawLayer = GetBlockInt(block, "Layers", 0);
    UpdateLayer = GetBlockInt(block, "Layers", 1);
    TreeChanged();
  }
  if (block->isBlock("Blend")) Blend = GetBlockInt(block, "Blend", 0);
  const std::string dim = GetBlockString(block, "State", 0);
  const std::string tfr = GetBlockString(block, "State", 1);
  const std::string rgb = GetBlockString(block, "State", 2);
  if (!dim.empty()) Dim = *DimFromString(dim);
  if (!tfr.empty()) TFR = *TFRFromString(tfr);
  if (!rgb.empty()) RGB = *RGBFromString(rgb);
  if (block->isBlock("Flags")) SetFlagsFromString(GetBlockString(block, "Flags", 0));
  // Without a scene root there is no tree to check the id against, as for a template loaded with
  // no parent.
  if (GetSceneRoot()) CheckId();
}

void TAppObj::LoadChildren(const TBlockFilePtr& block) {
  // Deeper nesting (or an object file that loads itself) is damaged data, not a scene.
  static int depth = 0;
  // The count is shared by all nodes and rises with each nested call: depths 0 to 199 proceed, and
  // the next level is reported and skipped.
  if (depth >= kMaxLoadDepth) {
    ReportError("Objects under '" + Name + "' are nested too deeply: left out!");
    return;
  }
  // The destructor lowers the count on each way out, exceptions included.
  struct Guard {
    Guard() { ++depth; }
    ~Guard() { --depth; }
  } guard;
  for (const TBlockFilePtr& b : GetBlocksNamed(block, "Object")) {
    const std::string load = GetBlockString(b, "Load", 0);
    if (!load.empty()) {
      // "Load" wins over "Prefab" and "Type": the child comes from its own file, with this node
      // passed as parent.
      ImportGameObject(MyEIUrl + load, this);
      continue;
    }
    const std::string prefabUrl = GetBlockString(b, "Prefab", 0);
    if (!prefabUrl.empty()) {
      std::shared_ptr<TGameObjectPrefab> prefab = GlobalAccessManager::GetPrefabByUrl(prefabUrl);
      // An entry whose prefab is unknown or has no object is dropped without a report, so
      // LoadPrefabs must run before scenes load.
      if (!prefab) continue;
      std::shared_ptr<TGameObject> obj = prefab->Instantiate();
      if (!obj) continue;
      // Lays the entry's own values over those copied from the prefab.
      obj->LoadData(b);
      obj->LoadFields(b);
      AddChild(obj);
      continue;
    }
    std::shared_ptr<TGameObject> obj = CreateGameObjectOfType(GetBlockInt(b, "Type", 0), GetBlockString(b, "Type", 1));
    // Joins the tree before Load, so that LoadData can already find the scene root and check the
    // id.
    AddChild(obj);
    obj->Load(b);
  }
}
