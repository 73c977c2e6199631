// Scene tree node: local and world placement, children, layers, life cycle, finders, scene-file entries.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"
#include "engine/core/scene/ClassRegistry.h"

class TAppScreen;
class TBlockFile;
using TBlockFilePtr = std::shared_ptr<TBlockFile>;
class TSceneRoot;
class TGameObject;
class TGameObjectPrefab;

class TAppObj : public std::enable_shared_from_this<TAppObj> {
 public:
  using Ptr = std::shared_ptr<TAppObj>;
  using ChildList = std::vector<Ptr>;

  static const char* StaticClassName() { return "TAppObj"; }
  virtual const char* ClassName() const { return "TAppObj"; }
  // Bytes of the object's class (the class ClassName names), for re-binding pointers into it.
  virtual size_t ObjectSize() const { return sizeof(TAppObj); }

  TAppObj();
  TAppObj(const TAppObj&) = delete;
  TAppObj& operator=(const TAppObj&) = delete;
  virtual ~TAppObj();

  int Id = 0;
  std::string Name;
  TDim Dim;
  TTFR TFR;
  TRGB RGB;  // 255, 255, 255, alpha 1
  // World placement, computed by Calculate.
  float x = 0, y = 0, Rotation = 0, ScaleX = 1, ScaleY = 1, Alpha = 1;
  int ColorRed = 255, ColorGreen = 255, ColorBlue = 255;
  int Blend = 3;
  TAppObj* Parent = nullptr;  // back pointer, cleared on detach
  int DrawLayer = 0;
  int UpdateLayer = 0;
  std::shared_ptr<TGameObjectPrefab> IsPrefab;
  int isEnabled = 1;
  int isStarted = 0;
  int isUpdatedWithDraw = 0;
  int isNotSaved = 0;
  int isCreated = 0;
  std::vector<int> ArrWaitTime;
  int calcu = 0;
  std::string MyEIUrl;
  int isEI = 0;
  // Set by Free: the node is out of every tree and is never drawn or updated again.
  int isFreed = 0;

  virtual TAppScreen* AsScreen() { return nullptr; }
  virtual TSceneRoot* AsSceneRoot() { return nullptr; }
  virtual TGameObject* AsGameObject() { return nullptr; }

  // Children, in drawing and update order. Passes walk the list as it was when they began.
  const ChildList& Children() const;
  // Appends (or prepends) the child; a child of another node is moved. Adding the node itself
  // or one of its ancestors is refused with an error. 1 when added.
  int AddChild(const Ptr& child);
  int AddChildFirst(const Ptr& child);
  // Console error and no change when `child` is not a child.
  int RemoveChild(TAppObj* child);
  // RemoveChild on every game-object child, freeing it when `free` is set.
  void RemoveChildren(bool free);
  // Adds a started copy of the template.
  void InstantiateNewPrefab(const std::shared_ptr<TGameObject>& prefabTemplate);

  // Finders: depth first, pre-order, first match; names compared exactly.
  Ptr FindObjectId(int id) const;
  Ptr FindObject(const std::string& name) const;
  std::shared_ptr<TGameObject> FindGameObjectId(int id) const;
  std::shared_ptr<TGameObject> FindGameObject(const std::string& name) const;
  void FindAllObjects(ChildList& list) const;
  ChildList FindAllObjects2() const;
  ChildList GetAllObjects() const { return FindAllObjects2(); }
  // Widgets (class TUIObject and its subclasses) only, descending only into them.
  void FindUIObjects(ChildList& list) const;
  ChildList FindUIObjects2() const;
  // The reflected field of this object's class (ignoring case), or null.
  const TField* FindField(const std::string& name) const;
  int isChild(const TAppObj* obj) const;
  TAppObj* GetRoot();
  TAppScreen* GetRootScreen();
  TSceneRoot* GetSceneRoot();
  int isAnyParentDisabled() const;

  // Switches and flags.
  void Enable();
  void Disable();
  virtual std::string GetFlagsString() const;
  virtual void SetFlagsFromString(const std::string& text);
  void SetDrawLayer(int layer);
  void SetUpdateLayer(int layer);
  virtual int GetType() const { return 0; }

  // 1 at most once per ms milliseconds of the application clock for each index.
  int CheckWaitTime(int index, int ms);
  void ResizeArrWaitTime(int size);

  void ScaleAppObject(float sx, float sy);
  void ScaleAppObject_Children(float sx, float sy);
  // Binds reflected object fields to the game objects of the subtree named like them.
  void AutoRegisterFields();

  // Frame passes.
  void DrawSettings();
  void Draw();
  void Update();
  void Update2();
  void UpdateTheObject();
  void DrawChildren();
  void UpdateChildren();
  // Children with a non-zero layer, recursing into them only.
  void DrawChildrenOnList(ChildList& list) const;
  void UpdateChildrenOnList(ChildList& list) const;

  // World placement.
  virtual void Calculate();
  void CalculateChildren();
  // A point relative to the node, in world coordinates.
  void CalculateLocalXY(float lx, float ly, float& outX, float& outY) const;

  // A non-zero Id that another game object of the screen holds is replaced by a new one.
  void CheckId();

  // Scene files.
  virtual void Save(const TBlockFilePtr& block);
  virtual void Load(const TBlockFilePtr& block);
  void SaveType(const TBlockFilePtr& block);
  virtual void SaveData(const TBlockFilePtr& block);
  void SaveChildren(const TBlockFilePtr& block);
  virtual void LoadData(const TBlockFilePtr& block);
  void LoadChildren(const TBlockFilePtr& block);

  // Life cycle.
  virtual void Setup();
  void SetupChildren();
  void Start();
  void StartChildren();
  void PrepareChildrenFirst();
  void Leave();
  void LeaveChildren();
  void FinishLoading();
  void FinishLoadingChildren();
  void AppEndObj();
  void AppEndChildren();
  void Free();
  void FreeChildren();
  virtual void FreeAssets();

  // Copy support (TGameObject::Copy).
  void CopyStandardData(TAppObj& target) const;
  void CopyFlags(TAppObj& target) const;
  void CopyChildren(TAppObj& target) const;

  // Widget state: cleared by the screen's ClearUIObjects (widgets override).
  virtual void UIClear() {}
  // Image widgets load their images at once instead of through the loader (SetupNow).
  virtual void LoadImagesNow() {}

  // Hooks (empty here).
  virtual void OnDraw() {}
  virtual void OnDrawEnd() {}
  virtual void OnUpdate() {}
  virtual void OnUpdateEnd() {}
  virtual void OnUpdateStart() {}
  virtual void OnSetup() {}
  virtual void OnFree() {}
  virtual void OnFreeEnd() {}
  virtual void OnLeave() {}
  virtual void OnLeaveEnd() {}
  virtual void OnStart() {}
  virtual void OnStartEnd() {}
  virtual void OnFinishLoad() {}
  virtual void OnRemoveChild(TAppObj* /*child*/) {}
  virtual void OnAddChild(TAppObj* /*child*/) {}
  virtual void OnImport() {}
  virtual void OnDisable() {}
  virtual void OnEnable() {}
  virtual void OnPrepareFirst() {}
  virtual void OnSwitchEnabled() {}
  virtual void OnSwitchDisable() {}
  virtual void OnAppEnd() {}

  virtual void DrawType() {}
  virtual void DrawObjectBegin() {}
  virtual void DrawObjectEnd() {}
  virtual void UpdateOwn() {}
  virtual void UpdateType() {}
  virtual void StartType() {}
  virtual void FreeAsset() {}
  virtual void CalculateType() {}
  virtual void SetupScript() {}
  virtual void ScaleAppObject_Own(float /*sx*/, float /*sy*/) {}
  virtual void ScaleAppObject_GameObject(float /*sx*/, float /*sy*/) {}
  virtual void SaveComponents(const TBlockFilePtr& /*block*/) {}
  virtual void SaveOwn(const TBlockFilePtr& /*block*/) {}
  virtual void SaveTypeData(const TBlockFilePtr& /*block*/) {}
  virtual void LoadComponents(const TBlockFilePtr& /*block*/) {}
  virtual void LoadOwn(const TBlockFilePtr& /*block*/) {}
  virtual void LoadTypeData(const TBlockFilePtr& /*block*/) {}

 protected:
  // Game-object parts of the passes and files (TGameObject overrides).
  virtual void UpdateComponents() {}
  virtual void StartComponents() {}
  virtual void StartScript() {}
  virtual void SaveFieldsAndVars(const TBlockFilePtr& /*block*/) {}
  virtual void LoadFieldsAndVars(const TBlockFilePtr& /*block*/) {}
  virtual void FreeGameObject() {}
  // The tree under a screen changed: its layered lists are rebuilt before the next pass.
  void TreeChanged();
  // Calls f on each child of the list as it was when the call began that is still a child.
  template <class F>
  void ForEachChild(F&& f) {
    if (!children_) return;
    const std::shared_ptr<ChildList> snap = children_;
    for (const Ptr& c : *snap)
      if (c->Parent == this) f(*c);
  }

 private:
  int InsertChild(const Ptr& child, bool first);
  ChildList& MutableChildren();
  std::shared_ptr<ChildList> children_;  // null while empty; copied when changed during a pass
};

// Placement of the node being calculated, from its parent (read by effects).
extern float ParentX, ParentY, ParentRotation, ParentScaleX, ParentScaleY, ParentAlpha;
// When set, failed finds are passed to the diagnostic print.
extern int ReportMissingObjects;
extern const char* const DefaultFlagsString;  // "1 0"
