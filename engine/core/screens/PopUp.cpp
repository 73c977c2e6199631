// Pop-ups: screens shown over the current screen, on its pop-up stack.
#include "engine/core/screens/PopUp.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/screens/ScreenRegistry.h"

// Registers pop-ups and runs their entry and exit calls. OpenPopUp changes the stack before Show,
// and ClosePopUp before Hide, so OnShow and Leave already see the new stack.
void TAppPopUp::Init(int id, const std::string& name) {
  Id = id;
  Name = name;
  RegisterVariables();
  // Only a shared screen can be registered.
  if (auto self = weak_from_this().lock())
    MainLoopAddPopUp(std::static_pointer_cast<TAppPopUp>(self));
  else
    ReportError("Screen '" + name + "' is not shared and can't be registered!");
  OnInit();
}

std::string TAppPopUp::GetUrl() const { return PopUpsFolder + Name + "/"; }

void TAppPopUp::Show() {
  Start();
  Prepare();
  OnShow();
}

void TAppPopUp::Hide() {
  Leave();
  if (TAppScreenPtr s = GetCurrScreen()) s->ResetUI();
}

void OpenPopUp(const TAppPopUpPtr& popup) {
  if (!popup) return;
  // Without a current screen nothing is pushed, but Show still runs.
  ShowPopUpNow(popup);
  popup->Show();
}

void ClosePopUp(const TAppPopUpPtr& popup) {
  if (!popup) return;
  HidePopUpNow(popup);
  popup->Hide();
}
