// Game objects: components, animated variables, reflected fields, requests, copying and creation by type.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/AppObj.h"
#include "engine/core/scene/AppVar.h"
#include "engine/core/scene/Shape.h"

class TGameObject;

// A part of a game object that a later layer brings (animators, Lua scripts, triggers).
// The owner calls it at fixed points of its passes; a component without its layer keeps its
// scene-file block so that saving writes it back unchanged.
class TAppComponent {
 public:
  virtual ~TAppComponent() = default;
  // In the owner's Start (animators) or after its children started (scripts).
  virtual void Start(TGameObject& /*owner*/) {}
  // Every update of the owner (scripts, running triggers). A trigger returns 1 when done.
  virtual int Update(TGameObject& /*owner*/) { return 0; }
  // In the owner's placement, while drawing (animators).
  virtual void Calculate(TGameObject& /*owner*/) {}
  // Writes into / reads from the component's own block.
  virtual void Save(const TBlockFilePtr& /*block*/) const {}
  virtual void Load(const TBlockFilePtr& /*block*/, TGameObject& /*owner*/) {}
  // A copy owned by newOwner; null when the component is not copied.
  virtual std::shared_ptr<TAppComponent> Copy(TGameObject& /*newOwner*/) const { return nullptr; }
  virtual void Free() {}
  virtual void ScaleObject(float /*sx*/, float /*sy*/) {}
  virtual int isAnimatingNow() const { return 0; }
};
using TAppComponentPtr = std::shared_ptr<TAppComponent>;

// Makes the component read from a block named "Animator", "AdvAnimator", "LuaScript" or "Trigger".
using TComponentFactory = std::function<TAppComponentPtr()>;
void SetComponentFactory(const std::string& blockName, TComponentFactory factory);

// Hit shape of a game object.
class TAppCollider {
 public:
  std::shared_ptr<TAppShape> Shape;

  void Free() { Shape.reset(); }
  std::shared_ptr<TAppCollider> Copy() const;
  void Update(TGameObject& /*obj*/) {}
  void Save(const TBlockFilePtr& block) const;  // the shape's sub-block "Shape"
  void Load(const TBlockFilePtr& block);
  int isPointInShape(float px, float py, float x, float y, float rotation, float scaleX, float scaleY) const;
  // The pointer against the shape placed at 0, 0.
  int isSimplyOver() const;
  void ScaleObject(float /*sx*/, float /*sy*/) {}
};
// A collider with a 64 x 64 rectangle.
std::shared_ptr<TAppCollider> CreateCollider();

// Clipping rectangle while the owner draws.
class TAppViewPort {
 public:
  TGameObject* Obj = nullptr;
  TDim View;  // 0, 0, 128 x 128

  TAppViewPort() { View.SetData(0, 0, 128, 128); }
  void OpenViewPort();
  void CloseViewPort();
  void Save(const TBlockFilePtr& block) const;
  void Load(const TBlockFilePtr& block);

 private:
  int saved_[4] = {0, 0, 0, 0};  // the viewport open when the owner began drawing
  bool open_ = false;
};
std::shared_ptr<TAppViewPort> CreateViewPort(TGameObject* obj);

// An action queued on a screen while its scene loads, run when loading ends.
class TSceneRoot;

class TAppRequest {
 public:
  virtual ~TAppRequest() = default;
  std::weak_ptr<TAppObj> Obj;
  TSceneRoot* Screen = nullptr;
  virtual void Run() {}
  void Free() {
    Obj.reset();
    Screen = nullptr;
    OnFree();
  }
  virtual void OnFree() {}
};

// Binds a reflected object field (or one array element) to the object with id ReqId.
class TAppRequest_FieldObject : public TAppRequest {
 public:
  const TField* TheField = nullptr;
  int Ind = 0;
  int ReqId = 0;
  void Run() override;
};

class TAppRequest_IntLabelPointer : public TAppRequest {};

class TGameObject : public TAppObj {
  APP_CLASS(TGameObject)

 public:
  TGameObject();
  ~TGameObject() override;

  TGameObject* AsGameObject() override { return this; }

  std::shared_ptr<TAppCollider> Collider;
  TAppComponentPtr Animator;
  TAppComponentPtr AdvAnimator;
  std::shared_ptr<TAppViewPort> ViewPort;
  std::vector<TAppComponentPtr> Script;
  std::vector<TAppComponentPtr> Triggers;
  std::vector<TAppComponentPtr> TriggersToPlay;
  std::vector<const TField*> RegisteredFields;
  std::vector<std::shared_ptr<TAppVar>> GameObjectSpecialVars;
  int isFieldsToBeSaved = 1;

  // Hooks of game classes.
  virtual void OnPrepare() {}
  virtual void OnCreate() {}
  virtual void OnRegisterFields() {}
  virtual void OnAnimEnd() {}
  virtual void OnObjectEnter(TGameObject* /*obj*/) {}
  virtual void OnObjectLeave(TGameObject* /*obj*/) {}
  virtual void PrepareAsset() {}

  // A new object of the same class (not yet set up).
  virtual std::shared_ptr<TGameObject> Instantiate();
  std::shared_ptr<TGameObject> InstantiateANewPrefab() { return Copy(); }
  // A started copy with id 0, its own variables, components (no triggers, no viewport) and children.
  std::shared_ptr<TGameObject> Copy();
  virtual void CopyOwn(TGameObject& /*target*/) const {}
  void CopyVariables(TGameObject& target) const;
  void CopyComponents(TGameObject& target) const;

  // Every time the screen is prepared.
  void Prepare();
  void PrepareAssets();
  void PrepareVars();

  void AddLuaScript(const TAppComponentPtr& script);
  void RemoveLuaScript(const TAppComponentPtr& script);
  void AddTrigger(const TAppComponentPtr& trigger);
  void RemoveTrigger(const TAppComponentPtr& trigger);
  void FreeComponents();

  virtual int isAnimatingNow();
  int isSimplyOver() const;
  int isObjectOver() const;

  // Reflected fields: an unknown name stops the program with an error.
  void RegisterField(const std::string& name);
  const TMethod* FindMethod(const std::string& name) const;

  // Animated variables (names compared exactly).
  void AddAppVar(const std::shared_ptr<TAppVar>& var);
  void RemAppVar(const std::shared_ptr<TAppVar>& var);
  void SetAppVarDValue_Id(int id, float v);
  void SetAppVarDVAlue(const std::string& name, float v);
  void SetAppVarValue_Id(int id, float v);
  void SetAppVarValue(const std::string& name, float v);
  float GetAppVarValue(const std::string& name) const;
  float GetAppVarValue_id(int id) const;
  std::shared_ptr<TAppVar> GetAppVar(const std::string& name) const;
  std::shared_ptr<TAppVar> GetAppVar_Id(int id) const;
  void UpdateVars();

  // Line index of the text file of the object's screen; "" outside a screen.
  std::string GetTxt(int index);

  void SaveVars(const TBlockFilePtr& block) const;
  void SaveFields(const TBlockFilePtr& block) const;
  void LoadFields(const TBlockFilePtr& block);
  void LoadVars(const TBlockFilePtr& block);

  void DrawObjectBegin() override;
  void DrawObjectEnd() override;
  void ScaleAppObject_GameObject(float sx, float sy) override;
  void CalculateType() override;
  void SaveComponents(const TBlockFilePtr& block) override;
  void LoadComponents(const TBlockFilePtr& block) override;

 protected:
  void UpdateComponents() override;
  void StartComponents() override;
  void StartScript() override;
  void SaveFieldsAndVars(const TBlockFilePtr& block) override;
  void LoadFieldsAndVars(const TBlockFilePtr& block) override;
  void FreeGameObject() override;
};
using TGameObjectPtr = std::shared_ptr<TGameObject>;

// The common set-up of every new game object: a name (its class name) when it has none, an id
// when it is under a screen, OnCreate, and OnRegisterFields while no field is registered.
void InitNewGameObject(TGameObject& obj);
// By class name when given, else by type code. An unknown class or code gives an error and a
// plain TGameObject; every object made here has had InitNewGameObject.
TGameObjectPtr CreateGameObjectOfType(int code, const std::string& className);
// Null (with an error) when the class is unknown or is no game object.
TGameObjectPtr CreateGameObjectByClassName(const std::string& className);
TGameObjectPtr NewObjectOfSameType(const TGameObject& obj);
TGameObjectPtr CreateGameObject(float x, float y, TAppObj* parent, const std::string& name, int id);
// Loads an object file; the object becomes a child of parent when given. A missing or empty
// file gives a warning and null.
TGameObjectPtr ImportGameObject(const std::string& url, TAppObj* parent);

// The first game object of the tree named `name` as a T; null when there is none or it is of
// another class.
template <class T>
std::shared_ptr<T> FindGameObjectAs(const TAppObj& root, const std::string& name) {
  return std::dynamic_pointer_cast<T>(root.FindGameObject(name));
}

// Reflected field access; index selects the element of an array field.
bool SetFieldObject(const TField& field, TAppObj& obj, const TFieldValue& value, int index);
TFieldValue GetFieldObject(const TField& field, const TAppObj& obj, int index);
bool IsArrayField(const TField& field);
int GetArrayFieldLength(const TField& field, const TAppObj& obj);
// Queues a field binding on the screen (or the screen being loaded).
void RequestFieldObject(TSceneRoot* screen, const TField* field, const std::shared_ptr<TAppObj>& obj, int id,
                        int index);

// Registers TAppObj and TGameObject.
void RegisterGameObjectClasses();

// For each number n of the text, the game object with Id n - 1 in the root's tree, when found.
std::vector<std::shared_ptr<TGameObject>> TextToObjects(std::string_view text, const TAppObj& root);
