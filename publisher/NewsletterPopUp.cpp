// The newsletter form's text entry and pop-up.
#include "publisher/NewsletterPopUp.h"

#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/presentation/widgets/UIButton.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Utf8.h"
#include "publisher/Launcher.h"
#include "publisher/Newsletter.h"

// Runs the sign-up form: two text entries, of which at most one takes typing, and buttons that
// hand their answers to the NewsletterGo functions. OnSetup finds the parts, OnPrepare clears them
// for a new showing, and OnUpdate then fades the form and moves the focus. dAlpha links the steps:
// an accepted answer sets it to 0, and OnUpdate closes the pop-up once the fade has ended.
TNewsletterPtr NewsletterPopUp;

// Takes one character per update.
void TEnterTextObject::OnUpdate() {
  if (!isTurnedOn) return;
  const int code = plat::GetChar();
  // Tab (9) and Enter (13) are left out because TNewsletter::OnUpdate uses them to switch fields.
  if (code == 0 || code == 9 || code == 13) return;
  if (code == 8) {
    const size_t length = plat::Utf8Length(CurrText);
    // Cuts a whole character, not a byte: "né" has 3 bytes but length 2, so the cut falls at the
    // offset of character 1 and "n" remains.
    if (length > 0) CurrText.resize(plat::Utf8Offset(CurrText, length - 1));
    return;
  }
  if (code < 32 || code == 127) return;  // other control keys type nothing
  plat::AppendUtf8(CurrText, static_cast<char32_t>(code));
}

void TEnterTextObject::OnDraw() {
  // The style is looked up once, at the first draw; the flag prevents a repeated search even when
  // none was found.
  if (!styleLooked_) {
    style_ = GetTextClass("HeroPanel_Title");
    styleLooked_ = true;
  }
  SetTextClass(style_);
  plat::SetColor(0, 0, 0);
  DrawTextWithClass(CurrText, x, y);
  const int now = AppMilliSecs();
  // The caret state flips every 500 ms at the earliest, also while the entry is off, but it is
  // drawn only when on.
  if (now >= SwitchTime) {
    isSwitch = isSwitch ? 0 : 1;
    SwitchTime = now + 500;
  }
  if (isTurnedOn && isSwitch) {
    plat::DrawRect(x + TextWidthWithClass(CurrText), y, TextWidthWithClass(" "), TextHeightWithClass("X"));
  }
  plat::SetColor(255, 255, 255);
}

void TEnterTextObject::OnPrepare() { CurrText.clear(); }

std::string TNewsletter::GetUrl() const { return BaseFolder + "Branding/Newsletter/"; }

// A part that is missing or of another type becomes null here, so the other methods check before
// using one.
void TNewsletter::OnSetup() {
  EntName = std::dynamic_pointer_cast<TEnterTextObject>(FindGameObject("Name"));
  EntAdress = std::dynamic_pointer_cast<TEnterTextObject>(FindGameObject("Adress"));
  ButtonMaybe = std::dynamic_pointer_cast<TUIButton>(FindGameObject("ButtonMaybe"));
  ButtonSign = std::dynamic_pointer_cast<TUIButton>(FindGameObject("ButtonSign"));
  ButtonDont[0] = std::dynamic_pointer_cast<TUILightButton>(FindGameObject("ButtonOn"));
  ButtonDont[1] = std::dynamic_pointer_cast<TUILightButton>(FindGameObject("ButtonOff"));
  Center = FindGameObject("Center");
  txtInvalidAdress = kTxtInvalidAdress;
  txtSomeFieldsAreMissing = kTxtSomeFieldsAreMissing;
}

namespace {

void ShowDontButtons(const TNewsletter& popup) {
  const auto& on = popup.ButtonDont[0];
  const auto& off = popup.ButtonDont[1];
  // The two lights are switched as a pair or not at all, so they show opposite states.
  if (!on || !off) return;
  if (NewsletterSuppressed) {
    on->Activate();
    off->Deactivate();
  } else {
    on->Deactivate();
    off->Activate();
  }
}

}  // namespace

// Every call counts as one showing through NewsletterFormShown, so it belongs to one opening of
// the form.
void TNewsletter::OnPrepare() {
  if (Center) Center->RGB.a = 0;
  dAlpha = 1;
  if (EntName) EntName->CurrText.clear();
  if (EntAdress) EntAdress->CurrText.clear();
  // Null makes the next OnUpdate start with the name field.
  CurrEnter = nullptr;
  const bool dontShowVisible = NewsletterFormShown();
  if (auto part = FindGameObject("DontShow")) part->isEnabled = dontShowVisible ? 1 : 0;
  ShowDontButtons(*this);
}

void TNewsletter::OnUpdate() {
  if (Center) {
    Center->RGB.a = Approach(Center->RGB.a, dAlpha, 0.05f);
    // Closing waits for full transparency. Alpha is also 0 at the start of a showing, so the
    // target dAlpha has to be 0 as well.
    if (Center->RGB.a == 0 && dAlpha == 0) {
      ClosePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
      return;
    }
  } else if (dAlpha == 0) {
    // Without a Center there is nothing to fade, so the form closes at once.
    ClosePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
    return;
  }
  if (!CurrEnter && EntName) CurrEnter = EntName.get();
  if (plat::KeyHit(plat::Key::Tab) || plat::KeyHit(plat::Key::Enter)) {
    CurrEnter = CurrEnter == EntName.get() ? EntAdress.get() : EntName.get();
    plat::FlushKeys();
  }
  // Done after the switch above, so the entries follow the new focus in the same update.
  if (EntName) EntName->isTurnedOn = CurrEnter == EntName.get() ? 1 : 0;
  if (EntAdress) EntAdress->isTurnedOn = CurrEnter == EntAdress.get() ? 1 : 0;
  ShowDontButtons(*this);
}

void TNewsletter::Interface() {
  if (dAlpha == 0) return;  // fading out: no second answer
  const TGameObjectPtr clicked = GetClickedUI();
  if (!clicked) return;
  // Both lights of the do-not-show pair give the same answer.
  if (clicked->Name == "ButtonOn" || clicked->Name == "ButtonOff") {
    if (NewsletterGoDontShow()) dAlpha = 0;
  } else if (clicked->Name == "ButtonMaybe") {
    GoMaybe();
  } else if (clicked->Name == "ButtonSign") {
    GoSign();
  }
}

void TNewsletter::GoMaybe() {
  if (NewsletterGoMaybe()) dAlpha = 0;
}

// A false result leaves dAlpha alone, so the form stays open with the typed text for another try.
// A missing entry is sent as an empty text.
void TNewsletter::GoSign() {
  if (NewsletterGoSign(EntName ? EntName->CurrText : "", EntAdress ? EntAdress->CurrText : "")) dAlpha = 0;
}

TNewsletterPtr CreateNewsletterScreen() {
  auto popup = std::make_shared<TNewsletter>();
  popup->Init(0, "Newsletter");
  return popup;
}

void RegisterNewsletterClasses() {
  RegisterClass<TEnterTextObject, TGameObject>()
      .Field("CurrText", &TEnterTextObject::CurrText)
      .Field("isTurnedOn", &TEnterTextObject::isTurnedOn);
  RegisterClass<TNewsletter, TAppPopUp>();
}

void ResetNewsletterPopUpForTests() { NewsletterPopUp.reset(); }
