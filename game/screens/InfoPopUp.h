// The message pop-up behind ShowInfo: one text, OK and Cancel, and a backdrop that darkens the
// screen below; every question and notice of the game goes through it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/screens/GameScreen.h"

class TInfoPopUp : public TPopUp {
  APP_CLASS(TInfoPopUp)

 public:
  std::shared_ptr<TUILightButton> Button_Ok;
  std::shared_ptr<TUILightButton> Button_Cancel;
  TUITextBoxPtr Text;
  float fade = 0;
  float dFade = 0;
  std::function<void()> OnYes;
  std::function<void()> OnNo;

  void OnSetup() override;
  void DrawFirst() override;
  void OnPrepare() override;
  // Clicks on the buttons; Enter is OK, Escape is Cancel (OK when the message has only OK).
  void OnInterface() override;
  void SetText(const std::string& text);
  // OK and Cancel: the message leaves, and its answer runs once it is gone, so that a pop-up the
  // answer opens comes on top of the screen it was asked over.
  void GoOk();
  void GoCancel();
  void UpdateOwn() override;

 private:
  friend void ShowInfo(const std::string&, std::function<void()>, std::function<void()>);
  void Answer(const std::function<void()>& answer);
  void PlaceButtons(bool ok, bool cancel);
  float okX_ = 0, cancelX_ = 0;
  std::function<void()> pendingAnswer_;
};
using TInfoPopUpPtr = std::shared_ptr<TInfoPopUp>;

extern TInfoPopUpPtr InfoScreen;

// Shows the message; each button is shown only when its answer is given (DoNothing answers
// without doing anything). A message without any answer still gets OK, so it can be closed.
void ShowInfo(const std::string& text, std::function<void()> onOk, std::function<void()> onCancel);

TInfoPopUpPtr CreateInfoScreen();
