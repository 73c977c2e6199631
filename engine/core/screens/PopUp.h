// Pop-ups: screens shown over the current screen, on its pop-up stack.
#pragma once
#include <memory>
#include <string>

#include "engine/core/screens/Screen.h"

class TAppPopUp : public TAppScreen {
  APP_CLASS(TAppPopUp)

 public:
  // When 0, the screen below is not drawn while this pop-up is on the stack.
  int isScreenAtBackDrawed = 1;

  void Init(int id, const std::string& name) override;
  // PopUpsFolder + Name + "/".
  std::string GetUrl() const override;
  virtual void OnInit() {}
  virtual void OnShow() {}
  // Start (once), Prepare, OnShow.
  void Show();
  // Leave, then ResetUI on the current screen.
  void Hide();
};
using TAppPopUpPtr = std::shared_ptr<TAppPopUp>;

// Pushes the pop-up on the current screen's stack (flushing key hits) and shows it.
void OpenPopUp(const TAppPopUpPtr& popup);
// Takes it off the stack (flushing key hits) and hides it.
void ClosePopUp(const TAppPopUpPtr& popup);
