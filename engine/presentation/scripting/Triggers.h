// Triggers: a component that waits until all its conditions hold, then runs its actions one
// after another (one action per frame, each until it reports finished); a repeatable trigger
// starts over. Conditions and actions have one-line text forms saved in the trigger's block.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/RegVars.h"

class TAppTrigger;

class TAppTriggerElement {
 public:
  virtual ~TAppTriggerElement() = default;
  TAppTrigger* Trigger = nullptr;  // owner

  virtual void OnFree() {}
  void Free() {
    Trigger = nullptr;
    OnFree();
  }
  virtual void Reset() {}
  virtual std::string GetTitle() const { return "Pick"; }
  virtual int GetId() const { return 0; }
  // The text form: the id, then the parameters, separated by blanks.
  virtual std::string Save() const { return ""; }
  // The text form split at blanks (parts[0] is the id); too few parts change nothing.
  virtual void Load(const std::vector<std::string>& /*parts*/) {}
};

class TAppTriggerCondition : public TAppTriggerElement {
 public:
  int isLogicReversed = 0;

  std::string GetTitle() const override { return "No Condition"; }
  virtual std::shared_ptr<TAppTriggerCondition> Instantiate() const { return nullptr; }
  virtual void CopyOwn(const TAppTriggerCondition& /*other*/) {}
  std::shared_ptr<TAppTriggerCondition> Copy() const;
  virtual int OnCheck() { return 0; }
  // OnCheck, negated when isLogicReversed is 1.
  int Check();
};
using TAppTriggerConditionPtr = std::shared_ptr<TAppTriggerCondition>;

class TAppTriggerAction : public TAppTriggerElement {
 public:
  std::string GetTitle() const override { return "No Action"; }
  virtual std::shared_ptr<TAppTriggerAction> Instantiate() const { return nullptr; }
  virtual void CopyOwn(const TAppTriggerAction& /*other*/) {}
  std::shared_ptr<TAppTriggerAction> Copy() const;
  // Not 0 when the action has finished.
  virtual int Run() { return 0; }
};
using TAppTriggerActionPtr = std::shared_ptr<TAppTriggerAction>;

// An action's object: held weakly, or by id until it is found in the trigger's screen.
struct TTriggerObjectRef {
  std::weak_ptr<TGameObject> Obj;
  int ObjId = 0;
  void Set(const std::shared_ptr<TGameObject>& obj) {
    Obj = obj;
    ObjId = obj ? obj->Id : 0;
  }
  // The living object; null when there is none or it was freed.
  std::shared_ptr<TGameObject> Get(const TAppTrigger* trigger);
  int IdForSave() const;
};

class TATC_MouseInRect : public TAppTriggerCondition {
 public:
  std::shared_ptr<TDim> Dim = NewDim(64, 64, 128, 128);
  std::string GetTitle() const override { return "Mouse in rect"; }
  int GetId() const override { return 10001; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerConditionPtr Instantiate() const override { return std::make_shared<TATC_MouseInRect>(); }
  void CopyOwn(const TAppTriggerCondition& other) override;
  int OnCheck() override;
};

class TATC_MouseHit : public TAppTriggerCondition {
 public:
  int Button = 1;
  std::string GetTitle() const override { return "Mouse Hit"; }
  int GetId() const override { return 10002; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerConditionPtr Instantiate() const override { return std::make_shared<TATC_MouseHit>(); }
  void CopyOwn(const TAppTriggerCondition& other) override;
  int OnCheck() override;
};

class TATC_KeyHit : public TAppTriggerCondition {
 public:
  int KeyCode = 0;
  std::string GetTitle() const override { return "Key Hit"; }
  int GetId() const override { return 10003; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerConditionPtr Instantiate() const override { return std::make_shared<TATC_KeyHit>(); }
  void CopyOwn(const TAppTriggerCondition& other) override;
  int OnCheck() override;
};

// Registered functions have no result here: the condition holds when the function is there
// (it is run by the check).
class TATC_FunctionTrue : public TAppTriggerCondition {
 public:
  TRegFuncPtr Func;
  std::string GetTitle() const override { return "Function is True"; }
  int GetId() const override { return 10004; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerConditionPtr Instantiate() const override { return std::make_shared<TATC_FunctionTrue>(); }
  void CopyOwn(const TAppTriggerCondition& other) override;
  int OnCheck() override;
};

class TATA_Delay : public TAppTriggerAction {
 public:
  int Time = 0;
  int StartTime = 0;
  std::string GetTitle() const override { return "Delay"; }
  int GetId() const override { return 20001; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerActionPtr Instantiate() const override { return std::make_shared<TATA_Delay>(); }
  void CopyOwn(const TAppTriggerAction& other) override;
  void Reset() override {
    StartTime = 0;
    isWaiting_ = 0;
  }
  int Run() override;

 private:
  int isWaiting_ = 0;
};

// Invokes a registered method of its object every frame; never finishes.
class TATA_RunSimpleMethod : public TAppTriggerAction {
 public:
  TTriggerObjectRef Obj;
  std::string Meth;
  std::string GetTitle() const override { return "Run Method"; }
  int GetId() const override { return 20002; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerActionPtr Instantiate() const override { return std::make_shared<TATA_RunSimpleMethod>(); }
  void CopyOwn(const TAppTriggerAction& other) override;
  int Run() override;
};

class TATA_RunFunction : public TAppTriggerAction {
 public:
  TRegFuncPtr Func;
  int isConditional = 0;
  std::string GetTitle() const override { return "Run Function"; }
  int GetId() const override { return 20003; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerActionPtr Instantiate() const override { return std::make_shared<TATA_RunFunction>(); }
  void CopyOwn(const TAppTriggerAction& other) override;
  int Run() override;
};

class TATA_MoveObject : public TAppTriggerAction {
 public:
  TTriggerObjectRef Obj;
  float x = 0, y = 0;
  int toPosition = 0;
  std::string GetTitle() const override { return "MoveObject"; }
  int GetId() const override { return 20004; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerActionPtr Instantiate() const override { return std::make_shared<TATA_MoveObject>(); }
  void CopyOwn(const TAppTriggerAction& other) override;
  int Run() override;
};

class TATA_TransformObject : public TAppTriggerAction {
 public:
  TTriggerObjectRef Obj;
  float Sx = 0, Sy = 0, Rotation = 0;
  int toSet = 0;
  std::string GetTitle() const override { return "Transform Object"; }
  int GetId() const override { return 20005; }
  std::string Save() const override;
  void Load(const std::vector<std::string>& parts) override;
  TAppTriggerActionPtr Instantiate() const override { return std::make_shared<TATA_TransformObject>(); }
  void CopyOwn(const TAppTriggerAction& other) override;
  int Run() override;
};

class TAppTrigger : public TAppComponent {
 public:
  std::string Name;
  int Id = 0;
  TGameObject* Obj = nullptr;  // owner
  std::vector<TAppTriggerConditionPtr> Conditions;
  std::vector<TAppTriggerActionPtr> Actions;
  // 0 while waiting for the conditions; n while action n runs; past the last when finished.
  int isRun = 0;
  int isRepeatable = 0;

  std::vector<TAppTriggerConditionPtr> CopyConditions() const;
  std::vector<TAppTriggerActionPtr> CopyActions() const;
  std::shared_ptr<TAppTrigger> CopyTrigger() const;
  void AddAction(const TAppTriggerActionPtr& action);
  void AddCondition(const TAppTriggerConditionPtr& condition);
  void RemoveAction(const TAppTriggerActionPtr& action);
  void RemoveCondition(const TAppTriggerConditionPtr& condition);
  void Reset();
  int UpdateRun();
  // 1 once, when a non-repeatable trigger has just finished its last action.
  int Update();

  int Update(TGameObject& /*owner*/) override { return Update(); }
  // Entries "Name", "Id", "Repeatable", one "Condition" (text, reversed) per condition and one
  // "Action" (text) per action.
  void Save(const TBlockFilePtr& block) const override;
  void Load(const TBlockFilePtr& block, TGameObject& owner) override;
  TAppComponentPtr Copy(TGameObject& newOwner) const override;
  void Free() override;
};
using TAppTriggerPtr = std::shared_ptr<TAppTrigger>;

// A new trigger of obj, numbered after the object's triggers and added to it.
TAppTriggerPtr CreateTrigger(TGameObject& obj);

// One prototype of each element, for tools that offer them by title.
extern std::vector<TAppTriggerConditionPtr> TriggerConditionPalette;
extern std::vector<TAppTriggerActionPtr> TriggerActionPalette;
void RegisterTriggerCondition(const TAppTriggerConditionPtr& prototype);
void RegisterTriggerAction(const TAppTriggerActionPtr& prototype);
// Fills both palettes with the built-in elements (empties them first).
void InitTriggerPalettes();
