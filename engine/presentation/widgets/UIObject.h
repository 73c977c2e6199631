// Widget base: per-frame hover, hold and click model, the screen's widget slots, callbacks
// bound by name or run as console commands, and the global click and hover hooks.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene/GameObject.h"

class TUIObject : public TGameObject {
  APP_CLASS(TUIObject)

 public:
  using TUIFunc = std::function<void()>;

  TUIObject() = default;

  int _LastIsOver = 0, _LastIsHolded = 0, _LastIsClicked = 0;
  int isOver = 0;
  int isHolded = 0;  // survives from frame to frame
  int isClicked = 0;
  int isActivated = 1;
  int isClickable = 0;
  int isHoverable = 0;
  int TextLine = 0;
  TUIFunc FuncOnOver, FuncOnOverEnd, FuncOnClick, FuncOnHold, FuncOnRelease;
  std::string StringOnOver, StringOnOverEnd, StringOnClick, StringOnHold, StringOnRelease;

  // The global hooks: the click hook for a clicked button, the hover hook once per newly hovered button.
  static void OnClickGlobal();
  static void OnHoverGlobal(TUIObject* widget);

  void SetFuncOnOver(const std::string& name);
  void SetFuncOnOverEnd(const std::string& name);
  void SetFuncOnClick(const std::string& name);
  void SetFuncOnHold(const std::string& name);
  void SetFuncOnRelease(const std::string& name);
  void UIClear() override;
  // Line n of the root screen's text file; nothing outside a screen.
  virtual void SetLine(int n);
  virtual void SetText(const std::string& /*text*/) {}
  // SetText on every descendant widget (not on this one).
  void SetSubText(const std::string& text);
  void UpdateOver();
  void ACTION_OverEnd();
  void ACTION_HoldEnd();
  void ACTION_Click();
  void ACTION_Hold();
  void ACTION_Over();
  virtual void UpdateUIType() {}
  void Deactivate() { isActivated = 0; }
  void Activate() { isActivated = 1; }

  virtual void OnOver() {}
  virtual void OnHolded() {}
  virtual void OnClicked() {}
  virtual void OnOverEnd() {}
  virtual void OnHoldedEnd() {}
  virtual void OnClickedEnd() {}

  void DrawType() override {}
  void UpdateType() override;
  void OnFree() override;
  void SaveTypeData(const TBlockFilePtr& block) override;
  void LoadTypeData(const TBlockFilePtr& block) override;
  std::shared_ptr<TGameObject> Instantiate() override;
  void CopyOwn(TGameObject& target) const override;
  virtual std::string GetClassString() const { return "UIObject"; }

 protected:
  // Copies the widget fields every widget class shares (flags, line, callbacks).
  void CopyUIData(TUIObject& target) const;
};
using TUIObjectPtr = std::shared_ptr<TUIObject>;

// Global hooks of the widget layer (the game installs its click and hover sounds).
extern std::function<void()> UIClickHook;
extern std::function<void()> UIHoverHook;
// The widget last passed to OnHoverGlobal (weak: a freed widget reads as none).
extern std::weak_ptr<TAppObj> LastHoveredButton;

// A widget of one of the button classes (or a class derived from them).
bool IsButtonWidget(const TAppObj* obj);

// Connects the screens' hit queries to the global hooks.
void InstallWidgetHooks();
void ResetWidgetsForTests();
