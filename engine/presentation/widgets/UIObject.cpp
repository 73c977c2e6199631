/*
 * Turns the mouse state into hover, hold and click events for widgets. On each update UpdateOver
 * keeps the previous flags, works out the new ones and calls the ACTION methods, which record the
 * widget on its screen, call the virtual handler and then run the bound function or console
 * command. Bindings are kept as text beside the resolved function, so they can be saved, loaded
 * and copied by name. Separate global hooks react to clicks and hovers on button widgets.
 */
#include "engine/presentation/widgets/UIObject.h"

#include "engine/core/base/Strings.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/runtime/Console.h"
#include "engine/core/scene/RegVars.h"
#include "engine/core/screens/Screen.h"
#include "platform/Utf8.h"

std::function<void()> UIClickHook;
std::function<void()> UIHoverHook;
// Weak, so remembering the last hovered button does not keep it alive.
std::weak_ptr<TAppObj> LastHoveredButton;

namespace {

// "NULL" in any case reads as no name.
void Bind(const std::string& name, std::string& text, TUIObject::TUIFunc& func) {
  // The text is kept even when a function is found, because saving and copying work from it.
  text = plat::UpperAscii(name) == "NULL" ? std::string() : name;
  func = text.empty() ? TUIObject::TUIFunc() : GetRegisteredFunction(text);
}

// A bound function wins; text that gave no function is executed as a console command.
void Run(const TUIObject::TUIFunc& func, const std::string& text) {
  if (func) func();
  else if (!text.empty()) Console::Execute(text);
}

}  // namespace

// TUILightButton needs its own test because it derives from TUIImage, not from TUIButton.
bool IsButtonWidget(const TAppObj* obj) {
  return obj && (ClassRegistry::IsKindOf(*obj, "TUIButton") || ClassRegistry::IsKindOf(*obj, "TUILightButton") ||
                 ClassRegistry::IsKindOf(*obj, "TUITextButton"));
}

void TUIObject::OnClickGlobal() {
  if (UIClickHook) UIClickHook();
}

// Fires once per button entered, although it may be called again while the pointer rests there.
// With no hook set, the button is not remembered either.
void TUIObject::OnHoverGlobal(TUIObject* widget) {
  if (!UIHoverHook || !widget || LastHoveredButton.lock().get() == widget) return;
  UIHoverHook();
  LastHoveredButton = widget->weak_from_this();
}

void TUIObject::SetFuncOnOver(const std::string& name) { Bind(name, StringOnOver, FuncOnOver); }
void TUIObject::SetFuncOnOverEnd(const std::string& name) { Bind(name, StringOnOverEnd, FuncOnOverEnd); }
void TUIObject::SetFuncOnClick(const std::string& name) { Bind(name, StringOnClick, FuncOnClick); }
void TUIObject::SetFuncOnHold(const std::string& name) { Bind(name, StringOnHold, FuncOnHold); }
void TUIObject::SetFuncOnRelease(const std::string& name) { Bind(name, StringOnRelease, FuncOnRelease); }

// Clears the previous flags along with the current ones, so the next update sees no change and
// runs no end actions.
void TUIObject::UIClear() { _LastIsOver = _LastIsHolded = _LastIsClicked = isOver = isHolded = isClicked = 0; }

void TUIObject::SetLine(int n) {
  TAppObj* root = GetRoot();
  TAppScreen* screen = root ? root->AsScreen() : nullptr;
  if (!screen) return;
  TextLine = n;
  SetText(screen->GetTxt(n));
}

void TUIObject::SetSubText(const std::string& text) {
  for (const Ptr& o : FindAllObjects2())
    if (auto* w = dynamic_cast<TUIObject*>(o.get())) w->SetText(text);
}

// The flags must be fresh before UpdateUIType, since buttons choose their state from them.
void TUIObject::UpdateType() {
  UpdateOver();
  UpdateUIType();
}

// A press and release over a widget runs like this: the press update gives over and hold; the
// release update gives over, click and hold end; the next one clears isClicked and calls
// OnClickedEnd. Over and hold actions repeat in every update while their flag is set, not just on
// entry.
void TUIObject::UpdateOver() {
  _LastIsOver = isOver;
  _LastIsHolded = isHolded;
  _LastIsClicked = isClicked;
  isOver = 0;
  isClicked = 0;
  if (!isHoverable) return;
  // Deactivation drops hover and hold silently: the return comes before the end actions, and by
  // the next update the previous flags are 0 as well.
  if (!isActivated) {
    isHolded = 0;
    return;
  }
  if (isHolded) {
    // A held widget counts as over without a hit test, so releasing the button after the pointer
    // has left still makes a click.
    isOver = 1;
    if (!Mouse::Down1) {
      isClicked = 1;
      isHolded = 0;
    }
  } else {
    isOver = isObjectOver();
    // Hit1 catches a press that is already up again by this update; the hold starts here and the
    // next update turns it into a click.
    if (isOver && (Mouse::Down1 || Mouse::Hit1)) isHolded = 1;
  }
  if (isOver) ACTION_Over();
  if (isHolded) ACTION_Hold();
  if (isClicked) ACTION_Click();
  if (!isOver && _LastIsOver) ACTION_OverEnd();
  if (!isHolded && _LastIsHolded) ACTION_HoldEnd();
  if (!isClicked && _LastIsClicked) OnClickedEnd();
}

namespace {

// The screen the widget belongs to, or null.
TAppScreen* ScreenOf(TAppObj& obj) {
  TAppObj* root = obj.GetRoot();
  return root ? root->AsScreen() : nullptr;
}

// The widget must be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<TGameObject> Self(TUIObject& w) {
  return std::static_pointer_cast<TGameObject>(w.shared_from_this());
}

}  // namespace

void TUIObject::ACTION_Over() {
  if (TAppScreen* s = ScreenOf(*this)) s->Over_UIObject = Self(*this);
  OnOver();
  Run(FuncOnOver, StringOnOver);
}

void TUIObject::ACTION_OverEnd() {
  if (TAppScreen* s = ScreenOf(*this)) s->OverEnd_UIObject = Self(*this);
  OnOverEnd();
  Run(FuncOnOverEnd, StringOnOverEnd);
}

void TUIObject::ACTION_Hold() {
  // isClickable controls just what the screen is told; the handler and the bound function run
  // either way. ACTION_Click follows the same rule.
  if (TAppScreen* s = ScreenOf(*this); s && isClickable) s->Hold_UIObject = Self(*this);
  OnHolded();
  Run(FuncOnHold, StringOnHold);
}

void TUIObject::ACTION_HoldEnd() {
  if (TAppScreen* s = ScreenOf(*this)) s->HoldEnd_UIObject = Self(*this);
  OnHoldedEnd();
  Run(FuncOnRelease, StringOnRelease);
}

void TUIObject::ACTION_Click() {
  if (TAppScreen* s = ScreenOf(*this); s && isClickable) s->Clicked_UIObject = Self(*this);
  OnClicked();
  Run(FuncOnClick, StringOnClick);
}

// Releases whatever the functions captured. The texts stay, so the bindings can still be saved.
void TUIObject::OnFree() { FuncOnOver = FuncOnOverEnd = FuncOnClick = FuncOnHold = FuncOnRelease = nullptr; }

void TUIObject::SaveTypeData(const TBlockFilePtr& block) {
  // A widget without bindings writes no UI block at all.
  if (StringOnOver.empty() && StringOnOverEnd.empty() && StringOnClick.empty() && StringOnHold.empty() &&
      StringOnRelease.empty())
    return;
  const TBlockFilePtr ui = NewBlockFile("UI", block);
  SetBlockString(ui, "OnOver", StringOnOver);
  SetBlockString(ui, "OnOverEnd", StringOnOverEnd);
  SetBlockString(ui, "OnClick", StringOnClick);
  SetBlockString(ui, "OnHold", StringOnHold);
  SetBlockString(ui, "OnRelease", StringOnRelease);
}

void TUIObject::LoadTypeData(const TBlockFilePtr& block) {
  const TBlockFilePtr ui = block ? block->isBlock("UI") : nullptr;
  // Going through the setters resolves the function along with the text.
  SetFuncOnOver(GetBlockString(ui, "OnOver"));
  SetFuncOnOverEnd(GetBlockString(ui, "OnOverEnd"));
  SetFuncOnClick(GetBlockString(ui, "OnClick"));
  SetFuncOnHold(GetBlockString(ui, "OnHold"));
  SetFuncOnRelease(GetBlockString(ui, "OnRelease"));
}

std::shared_ptr<TGameObject> TUIObject::Instantiate() { return NewObjectOfSameType(*this); }

// Functions are looked up again from their names, so one assigned directly without a name is not
// carried over, and the target's own is cleared. Hover and hold flags are not copied.
void TUIObject::CopyUIData(TUIObject& t) const {
  t.isActivated = isActivated;
  t.isClickable = isClickable;
  t.isHoverable = isHoverable;
  t.TextLine = TextLine;
  t.SetFuncOnOver(StringOnOver);
  t.SetFuncOnOverEnd(StringOnOverEnd);
  t.SetFuncOnClick(StringOnClick);
  t.SetFuncOnHold(StringOnHold);
  t.SetFuncOnRelease(StringOnRelease);
}

void TUIObject::CopyOwn(TGameObject& target) const {
  if (auto* t = dynamic_cast<TUIObject*>(&target)) CopyUIData(*t);
}

void InstallWidgetHooks() {
  ScreenClickedUIHook = [](TGameObject* obj) {
    if (IsButtonWidget(obj)) TUIObject::OnClickGlobal();
  };
  ScreenOverUIHook = [](TGameObject* obj) {
    if (!obj) {
      // Leaving the widgets forgets the last button, so going from a button to empty space and
      // back fires the hover hook twice.
      LastHoveredButton.reset();
      return;
    }
    if (IsButtonWidget(obj)) TUIObject::OnHoverGlobal(dynamic_cast<TUIObject*>(obj));
  };
}

// The two screen hooks set by InstallWidgetHooks stay in place; with the callbacks cleared they
// call nothing further.
void ResetWidgetsForTests() {
  UIClickHook = nullptr;
  UIHoverHook = nullptr;
  LastHoveredButton.reset();
}
