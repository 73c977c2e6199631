// The newsletter form: a one-line text entry and the pop-up "Newsletter" with its name and
// address fields, the sign, maybe and do-not-show buttons.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/PopUp.h"
#include "engine/presentation/text/TextClass.h"

class TUIButton;
class TUILightButton;

// A line of typed text with a blinking caret; only a turned-on entry takes characters.
class TEnterTextObject : public TGameObject {
  APP_CLASS(TEnterTextObject)

 public:
  std::string CurrText;
  int isTurnedOn = 1;
  int isSwitch = 0;
  int SwitchTime = 0;

  void OnDraw() override;
  void OnUpdate() override;
  void OnPrepare() override;

 private:
  TTextClassPtr style_;
  bool styleLooked_ = false;
};
using TEnterTextObjectPtr = std::shared_ptr<TEnterTextObject>;

class TNewsletter : public TAppPopUp {
  APP_CLASS(TNewsletter)

 public:
  std::string txtInvalidAdress;
  std::string txtSomeFieldsAreMissing;
  TGameObjectPtr Center;
  TEnterTextObject* CurrEnter = nullptr;
  TEnterTextObjectPtr EntName, EntAdress;
  std::shared_ptr<TUIButton> ButtonMaybe, ButtonSign;
  std::array<std::shared_ptr<TUILightButton>, 2> ButtonDont;  // "ButtonOn", "ButtonOff"
  float dAlpha = 0;

  void OnUpdate() override;
  void OnSetup() override;
  // BaseFolder + "Branding/Newsletter/".
  std::string GetUrl() const override;
  void OnPrepare() override;
  void Interface() override;
  void GoMaybe();
  void GoSign();
};
using TNewsletterPtr = std::shared_ptr<TNewsletter>;

extern TNewsletterPtr NewsletterPopUp;
// A TNewsletter initialised as pop-up 0 "Newsletter".
TNewsletterPtr CreateNewsletterScreen();
// TEnterTextObject and TNewsletter in the class registry (start-up, before the screens).
void RegisterNewsletterClasses();
void ResetNewsletterPopUpForTests();
