// Triggers: the run of conditions and actions, the elements, their text forms and the palettes.
#include "engine/presentation/scripting/Triggers.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/screens/Screen.h"
#include "platform/Input.h"

// Lets game objects react to input and registered functions with a list of actions, built from
// text saved in blocks. The palettes hold one prototype per element; TAppTrigger::Load finds the
// prototype by id, lets it create an empty element and hands that the split text. Each update then
// checks the conditions while isRun is 0 and afterwards runs the action isRun points to, at most
// one per update. Elements keep a raw pointer to their trigger, set by AddCondition and AddAction,
// through which actions find their target objects. The palettes must be filled before triggers are
// loaded.
std::vector<TAppTriggerConditionPtr> TriggerConditionPalette;
std::vector<TAppTriggerActionPtr> TriggerActionPalette;

namespace {

// The text split at blanks, empty pieces dropped.
std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> out;
  // Two blanks in a row, as left by an empty parameter, would otherwise yield an empty piece and
  // shift the count that the Load methods test.
  for (std::string& p : Explode(text, " "))
    if (!p.empty()) out.push_back(std::move(p));
  return out;
}

int IntPart(const std::string& s) { return TextToInt(TrimText(s)); }
float FloatPart(const std::string& s) { return TextToFloat(TrimText(s)); }

std::string FuncName(const TRegFuncPtr& f) { return f ? f->Name : std::string(); }

}  // namespace

// Elements -------------------------------------------------------------------------------------

std::shared_ptr<TAppTriggerCondition> TAppTriggerCondition::Copy() const {
  // The subclass creates an object of its own type and CopyOwn fills in its parameters; a type
  // without Instantiate cannot be copied and gives null. Trigger still points to the old owner
  // until AddCondition replaces it.
  TAppTriggerConditionPtr c = Instantiate();
  if (!c) return nullptr;
  c->Trigger = Trigger;
  c->isLogicReversed = isLogicReversed;
  c->CopyOwn(*this);
  return c;
}

int TAppTriggerCondition::Check() {
  // The result is brought to 0 or 1 first, so that 1 - r is a true negation: an OnCheck of 5
  // counts as 1 and reverses to 0.
  const int r = OnCheck() != 0 ? 1 : 0;
  return isLogicReversed == 1 ? 1 - r : r;
}

std::shared_ptr<TAppTriggerAction> TAppTriggerAction::Copy() const {
  TAppTriggerActionPtr a = Instantiate();
  if (!a) return nullptr;
  a->Trigger = Trigger;
  a->CopyOwn(*this);
  return a;
}

std::shared_ptr<TGameObject> TTriggerObjectRef::Get(const TAppTrigger* trigger) {
  std::shared_ptr<TGameObject> obj = Obj.lock();
  if (obj && !obj->isFreed) return obj;
  // A freed object that is still in memory ends the search here, so it is not replaced by another
  // with the same id. Only an empty or expired pointer leads to the search by id.
  if (obj || ObjId == 0 || !trigger || !trigger->Obj) return nullptr;
  // Found by id in the owner's screen the first time it is needed (the screen has loaded).
  TAppObj* root = trigger->Obj->GetRootScreen();
  if (!root) root = trigger->Obj->GetRoot();
  obj = root ? root->FindGameObjectId(ObjId) : nullptr;
  // Keeps the result for later calls. A failed search stores null, so the next call searches
  // again.
  Obj = obj;
  return obj && !obj->isFreed ? obj : nullptr;
}

int TTriggerObjectRef::IdForSave() const {
  std::shared_ptr<TGameObject> obj = Obj.lock();
  // The id of the object in memory takes precedence; ObjId serves references that were loaded but
  // not yet looked up.
  return obj ? obj->Id : ObjId;
}

// The rectangle's text must not contain blanks, because Load reads it from a single piece.
std::string TATC_MouseInRect::Save() const { return IntToText(GetId()) + " " + Dim->ToString(); }
void TATC_MouseInRect::Load(const std::vector<std::string>& parts) {
  if (parts.size() < 2) return;
  // CopyOwn shares the rectangle between copies, so loading makes a new one instead of changing
  // the shared one.
  Dim = NewDim();
  Dim->FromString(TrimText(parts[1]));
}
void TATC_MouseInRect::CopyOwn(const TAppTriggerCondition& other) {
  if (auto* o = dynamic_cast<const TATC_MouseInRect*>(&other)) Dim = o->Dim;
}
int TATC_MouseInRect::OnCheck() { return Dim ? Mouse::InDim(*Dim) : 0; }

std::string TATC_MouseHit::Save() const { return IntToText(GetId()) + " " + IntToText(Button); }
void TATC_MouseHit::Load(const std::vector<std::string>& parts) {
  if (parts.size() >= 2) Button = IntPart(parts[1]);
}
void TATC_MouseHit::CopyOwn(const TAppTriggerCondition& other) {
  if (auto* o = dynamic_cast<const TATC_MouseHit*>(&other)) Button = o->Button;
}
// Any number other than 2 or 3 means the first button.
int TATC_MouseHit::OnCheck() { return Button == 2 ? Mouse::Hit2 : Button == 3 ? Mouse::Hit3 : Mouse::Hit1; }

std::string TATC_KeyHit::Save() const { return IntToText(GetId()) + " " + IntToText(KeyCode); }
void TATC_KeyHit::Load(const std::vector<std::string>& parts) {
  if (parts.size() >= 2) KeyCode = IntPart(parts[1]);
}
void TATC_KeyHit::CopyOwn(const TAppTriggerCondition& other) {
  if (auto* o = dynamic_cast<const TATC_KeyHit*>(&other)) KeyCode = o->KeyCode;
}
int TATC_KeyHit::OnCheck() { return plat::KeyHit(KeyCode) ? 1 : 0; }

std::string TATC_FunctionTrue::Save() const { return IntToText(GetId()) + " " + FuncName(Func); }
void TATC_FunctionTrue::Load(const std::vector<std::string>& parts) {
  if (parts.size() >= 2) Func = FindRegisteredFunction(TrimText(parts[1]));
}
void TATC_FunctionTrue::CopyOwn(const TAppTriggerCondition& other) {
  if (auto* o = dynamic_cast<const TATC_FunctionTrue*>(&other)) Func = o->Func;
}
int TATC_FunctionTrue::OnCheck() {
  // An empty Func, as left by a name that is not registered, makes the condition fail before
  // anything is run.
  if (!Func || !Func->Func) return 0;
  Func->Run();
  return 1;
}

std::string TATA_Delay::Save() const { return IntToText(GetId()) + " " + IntToText(Time); }
void TATA_Delay::Load(const std::vector<std::string>& parts) {
  if (parts.size() >= 2) Time = IntPart(parts[1]);
}
void TATA_Delay::CopyOwn(const TAppTriggerAction& other) {
  // Only the duration is copied, so a copy made during the wait starts its own wait from the
  // beginning.
  if (auto* o = dynamic_cast<const TATA_Delay*>(&other)) Time = o->Time;
}
int TATA_Delay::Run() {
  if (!isWaiting_) {
    isWaiting_ = 1;
    // StartTime holds the moment the wait ends: with Time 500 and the clock at 2000 it becomes
    // 2500, and Run returns 0 until the clock reaches that. isWaiting_ keeps later calls from
    // pushing it further; Reset clears it for the next round.
    StartTime = AppMilliSecs() + Time;
  }
  return AppMilliSecs() >= StartTime ? 1 : 0;
}

std::string TATA_RunSimpleMethod::Save() const {
  // Without an object or a method only the id is written. Load then sees fewer than three pieces
  // and keeps the defaults.
  if (Obj.IdForSave() == 0 || Meth.empty()) return IntToText(GetId());
  return IntToText(GetId()) + " " + IntToText(Obj.IdForSave()) + " " + Meth;
}
void TATA_RunSimpleMethod::Load(const std::vector<std::string>& parts) {
  if (parts.size() < 3) return;
  // Drops the old pointer as well: Get prefers a living object to the id, so the new ObjId would
  // otherwise be ignored.
  Obj = {};
  Obj.ObjId = IntPart(parts[1]);
  Meth = TrimText(parts[2]);
}
void TATA_RunSimpleMethod::CopyOwn(const TAppTriggerAction& other) {
  if (auto* o = dynamic_cast<const TATA_RunSimpleMethod*>(&other)) {
    Obj = o->Obj;
    Meth = o->Meth;
  }
}
int TATA_RunSimpleMethod::Run() {
  // The method is looked up on the object it runs on; an object without it is left alone.
  std::shared_ptr<TGameObject> obj = Obj.Get(Trigger);
  if (!obj || Meth.empty()) return 0;
  const TClassInfo* info = ClassRegistry::Of(*obj);
  const TMethod* m = info ? info->FindMethod(Meth) : nullptr;
  if (m && m->Invoke) m->Invoke(*obj);
  // With 0 as the result in every case the trigger stays on this action, so actions behind it in
  // the list are not reached.
  return 0;
}

std::string TATA_RunFunction::Save() const {
  return IntToText(GetId()) + " " + FuncName(Func) + " " + IntToText(isConditional);
}
void TATA_RunFunction::Load(const std::vector<std::string>& parts) {
  if (parts.size() < 3) return;
  Func = FindRegisteredFunction(TrimText(parts[1]));
  isConditional = IntPart(parts[2]);
}
void TATA_RunFunction::CopyOwn(const TAppTriggerAction& other) {
  if (auto* o = dynamic_cast<const TATA_RunFunction*>(&other)) {
    Func = o->Func;
    isConditional = o->isConditional;
  }
}
int TATA_RunFunction::Run() {
  // Registered functions have no result: a conditional call counts as done once it ran.
  if (Func) Func->Run();
  return 1;
}

std::string TATA_MoveObject::Save() const {
  return IntToText(GetId()) + " " + IntToText(Obj.IdForSave()) + " " + FloatToText9(x) + " " + FloatToText9(y) +
         " " + IntToText(toPosition);
}
void TATA_MoveObject::Load(const std::vector<std::string>& parts) {
  if (parts.size() < 5) return;
  Obj = {};
  Obj.ObjId = IntPart(parts[1]);
  x = FloatPart(parts[2]);
  y = FloatPart(parts[3]);
  toPosition = IntPart(parts[4]);
}
void TATA_MoveObject::CopyOwn(const TAppTriggerAction& other) {
  if (auto* o = dynamic_cast<const TATA_MoveObject*>(&other)) {
    Obj = o->Obj;
    x = o->x;
    y = o->y;
    toPosition = o->toPosition;
  }
}
int TATA_MoveObject::Run() {
  if (std::shared_ptr<TGameObject> obj = Obj.Get(Trigger)) {
    // With x = 5, an object at 100 goes to 5 when toPosition is 1, and to 105 otherwise.
    if (toPosition == 1) {
      obj->Dim.x = x;
      obj->Dim.y = y;
    } else {
      obj->Dim.x += x;
      obj->Dim.y += y;
    }
  }
  // Also finished when the object is missing, so the trigger goes on to its next action.
  return 1;
}

std::string TATA_TransformObject::Save() const {
  return IntToText(GetId()) + " " + IntToText(Obj.IdForSave()) + " " + FloatToText9(Sx) + " " + FloatToText9(Sy) +
         " " + FloatToText9(Rotation) + " " + IntToText(toSet);
}
void TATA_TransformObject::Load(const std::vector<std::string>& parts) {
  if (parts.size() < 6) return;
  Obj = {};
  Obj.ObjId = IntPart(parts[1]);
  Sx = FloatPart(parts[2]);
  Sy = FloatPart(parts[3]);
  Rotation = FloatPart(parts[4]);
  toSet = IntPart(parts[5]);
}
void TATA_TransformObject::CopyOwn(const TAppTriggerAction& other) {
  if (auto* o = dynamic_cast<const TATA_TransformObject*>(&other)) {
    Obj = o->Obj;
    Sx = o->Sx;
    Sy = o->Sy;
    Rotation = o->Rotation;
    toSet = o->toSet;
  }
}
int TATA_TransformObject::Run() {
  std::shared_ptr<TGameObject> obj = Obj.Get(Trigger);
  if (!obj) return 0;
  // toSet 1 assigns the three values, anything else adds them. Since Run returns 0, the trigger
  // calls it again in the next update, and added values build up: Rotation 2 gives 6 after three
  // updates.
  if (toSet == 1) {
    obj->TFR.sx = Sx;
    obj->TFR.sy = Sy;
    obj->TFR.Rotation = Rotation;
  } else {
    obj->TFR.sx += Sx;
    obj->TFR.sy += Sy;
    obj->TFR.Rotation += Rotation;
  }
  return 0;
}

// Trigger --------------------------------------------------------------------------------------

std::vector<TAppTriggerConditionPtr> TAppTrigger::CopyConditions() const {
  std::vector<TAppTriggerConditionPtr> out;
  for (const auto& c : Conditions)
    if (auto copy = c ? c->Copy() : nullptr) out.push_back(copy);
  return out;
}

std::vector<TAppTriggerActionPtr> TAppTrigger::CopyActions() const {
  std::vector<TAppTriggerActionPtr> out;
  for (const auto& a : Actions)
    if (auto copy = a ? a->Copy() : nullptr) out.push_back(copy);
  return out;
}

std::shared_ptr<TAppTrigger> TAppTrigger::CopyTrigger() const {
  auto t = std::make_shared<TAppTrigger>();
  t->Name = Name;
  t->Id = Id;
  t->Obj = Obj;
  t->isRepeatable = isRepeatable;
  // Adding through AddCondition and AddAction points the copied elements to the new trigger. isRun
  // is not copied, so the copy waits for its conditions even if this trigger is already running.
  for (const auto& c : CopyConditions()) t->AddCondition(c);
  for (const auto& a : CopyActions()) t->AddAction(a);
  return t;
}

TAppComponentPtr TAppTrigger::Copy(TGameObject& newOwner) const {
  std::shared_ptr<TAppTrigger> t = CopyTrigger();
  // Object references inside the actions are copied as they are: one already found keeps its
  // object, one known only by id is searched for in the new owner's screen.
  t->Obj = &newOwner;
  return t;
}

void TAppTrigger::AddAction(const TAppTriggerActionPtr& action) {
  if (!action) return;
  action->Trigger = this;
  Actions.push_back(action);
}

void TAppTrigger::AddCondition(const TAppTriggerConditionPtr& condition) {
  if (!condition) return;
  condition->Trigger = this;
  Conditions.push_back(condition);
}

void TAppTrigger::RemoveAction(const TAppTriggerActionPtr& action) {
  // Removes every entry holding this same pointer; one that is not in the list changes nothing.
  Actions.erase(std::remove(Actions.begin(), Actions.end(), action), Actions.end());
}

void TAppTrigger::RemoveCondition(const TAppTriggerConditionPtr& condition) {
  Conditions.erase(std::remove(Conditions.begin(), Conditions.end(), condition), Conditions.end());
}

void TAppTrigger::Free() {
  Obj = nullptr;
  // The elements lose their pointer to this trigger before the lists let go of them, because
  // someone else may still hold an element.
  for (auto& c : Conditions) c->Free();
  for (auto& a : Actions) a->Free();
  Conditions.clear();
  Actions.clear();
}

void TAppTrigger::Reset() {
  isRun = 0;
  for (auto& c : Conditions) c->Reset();
  // Actions carry state between updates, such as the running wait of a delay, which has to be
  // cleared before the next round.
  for (auto& a : Actions) a->Reset();
}

int TAppTrigger::UpdateRun() {
  // Covers both a finished trigger and an empty action list. isRun must be at least 1 on entry, as
  // it is used below as a position counted from 1; Update sees to that.
  if (isRun > static_cast<int>(Actions.size())) return 0;
  // Held while the action runs: it may change the trigger's lists.
  TAppTriggerActionPtr action = Actions[static_cast<size_t>(isRun - 1)];
  if (!action || action->Run() == 0) return 0;
  ++isRun;
  // With two actions isRun goes 1, 2, 3, and 3 means done. A non-repeatable trigger stays there,
  // so later updates stop at the check above; a repeatable one goes back to 0 and waits for its
  // conditions again.
  if (isRun > static_cast<int>(Actions.size())) {
    if (isRepeatable) {
      Reset();
      return 0;
    }
    return 1;
  }
  return 0;
}

int TAppTrigger::Update() {
  if (isRun == 0) {
    // Conditions are checked in list order up to the first that fails, so a function condition
    // runs only when those before it hold. The index and the held pointer keep the loop valid if
    // such a function changes the list.
    for (size_t i = 0; i < Conditions.size(); ++i) {
      TAppTriggerConditionPtr c = Conditions[i];
      if (!c || !c->Check()) return 0;
    }
    // The first action runs in the same update in which the conditions were met, and from here on
    // they are not checked again during this round.
    isRun = 1;
  }
  return UpdateRun();
}

void TAppTrigger::Save(const TBlockFilePtr& block) const {
  SetBlockString(block, "Name", Name);
  SetBlockInt(block, "Id", Id);
  SetBlockInt(block, "Repeatable", isRepeatable);
  for (const auto& c : Conditions) {
    TBlockFilePtr e = AddBlockEntry(block, "Condition");
    // Positions 0 and 1 of the entry are what Load reads back as the text and the reversed mark.
    e->AddEntry(c->Save(), 0, BLOCK_STRING);
    e->AddEntry(IntToText(c->isLogicReversed), 1, BLOCK_INT);
  }
  for (const auto& a : Actions) AddBlockEntry(block, "Action")->AddEntry(a->Save(), 0, BLOCK_STRING);
}

void TAppTrigger::Load(const TBlockFilePtr& block, TGameObject& owner) {
  Obj = &owner;
  Name = GetBlockString(block, "Name");
  Id = GetBlockInt(block, "Id");
  isRepeatable = GetBlockInt(block, "Repeatable");
  for (const TBlockFilePtr& e : GetEntriesNamed(block, "Condition")) {
    const std::vector<std::string> parts = Parts(e->GetString(0));
    // For the text "10002 3" the id is 10002, which selects the mouse button prototype, and its
    // Load then reads 3 as the button. Empty text gives id 0.
    const int id = parts.empty() ? 0 : IntPart(parts[0]);
    auto it = std::find_if(TriggerConditionPalette.begin(), TriggerConditionPalette.end(),
                           [id](const TAppTriggerConditionPtr& p) { return p && p->GetId() == id; });
    // The palette entry serves only as a factory; its own parameters are not carried over. If two
    // entries share an id, the first one registered is used.
    TAppTriggerConditionPtr c = it != TriggerConditionPalette.end() ? (*it)->Instantiate() : nullptr;
    if (!c) {
      ReportWarning("Trigger '" + Name + "': unknown condition '" + e->GetString(0) + "'");
      // An unknown element is skipped and the rest still load, so the trigger then works without
      // that condition.
      continue;
    }
    c->Load(parts);
    c->isLogicReversed = e->GetInt(1);
    AddCondition(c);
  }
  for (const TBlockFilePtr& e : GetEntriesNamed(block, "Action")) {
    const std::vector<std::string> parts = Parts(e->GetString(0));
    const int id = parts.empty() ? 0 : IntPart(parts[0]);
    auto it = std::find_if(TriggerActionPalette.begin(), TriggerActionPalette.end(),
                           [id](const TAppTriggerActionPtr& p) { return p && p->GetId() == id; });
    TAppTriggerActionPtr a = it != TriggerActionPalette.end() ? (*it)->Instantiate() : nullptr;
    if (!a) {
      ReportWarning("Trigger '" + Name + "': unknown action '" + e->GetString(0) + "'");
      continue;
    }
    a->Load(parts);
    // The order of the entries becomes the order in which the actions run.
    AddAction(a);
  }
}

TAppTriggerPtr CreateTrigger(TGameObject& obj) {
  auto t = std::make_shared<TAppTrigger>();
  t->Obj = &obj;
  // An object with two triggers gets Id 3 and the name "Trigger-3". The count is taken before the
  // new trigger is added.
  t->Id = static_cast<int>(obj.Triggers.size()) + 1;
  t->Name = "Trigger-" + IntToText(t->Id);
  obj.AddTrigger(t);
  return t;
}

void RegisterTriggerCondition(const TAppTriggerConditionPtr& prototype) {
  if (prototype) TriggerConditionPalette.push_back(prototype);
}

void RegisterTriggerAction(const TAppTriggerActionPtr& prototype) {
  if (prototype) TriggerActionPalette.push_back(prototype);
}

void InitTriggerPalettes() {
  // Emptying first keeps a second call from listing each built-in element twice; it also drops
  // elements registered from elsewhere, so those have to be added afterwards.
  TriggerConditionPalette.clear();
  TriggerActionPalette.clear();
  RegisterTriggerCondition(std::make_shared<TATC_MouseInRect>());
  RegisterTriggerCondition(std::make_shared<TATC_MouseHit>());
  RegisterTriggerCondition(std::make_shared<TATC_KeyHit>());
  RegisterTriggerCondition(std::make_shared<TATC_FunctionTrue>());
  RegisterTriggerAction(std::make_shared<TATA_Delay>());
  RegisterTriggerAction(std::make_shared<TATA_RunSimpleMethod>());
  RegisterTriggerAction(std::make_shared<TATA_RunFunction>());
  RegisterTriggerAction(std::make_shared<TATA_MoveObject>());
  RegisterTriggerAction(std::make_shared<TATA_TransformObject>());
}
