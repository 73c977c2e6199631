// The award toast: entrance, three seconds on show from the moment it is given, exit.
#include "game/screens/AwardToast.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "engine/presentation/widgets/UIImage.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/Awards.h"

// Runs the award toast as a short timed sequence on the application clock. ShowAward enables it,
// starts the entrance and sets the time to leave; OnDraw watches that time, starts the exit and
// disables the toast once the exit clip has ended. The sequence therefore moves on only while the
// toast is drawn and has an animator.
std::shared_ptr<TGameObject> TGiveAwardObject::Instantiate() { return std::make_shared<TGiveAwardObject>(); }

void TGiveAwardObject::OnStart() {
  Title = std::dynamic_pointer_cast<TUILabel>(FindObject("Title"));
  SubTitle = std::dynamic_pointer_cast<TUITextBox>(FindObject("Subtitle"));
}

void TGiveAwardObject::OnDraw() {
  TAppAnimator* animator = GetAnimator(*this);
  if (!animator) return;
  if (WaitTime != 0 && AppMilliSecs() > WaitTime) {
    // Zeroed so that the exit starts only once. A toast given at 5000 leaves at the first draw
    // after 8000.
    WaitTime = 0;
    animator->PlayAnimInd(1, 2000, 0);
    State = 1;
  }
  if (State == 1 && animator->isAnimEnd()) {
    State = 0;
    Disable();
  }
}

void TGiveAwardObject::OnPrepare() {
  WaitTime = 0;
  State = 0;
  Disable();
}

void TGiveAwardObject::ShowAward(const TAward& award) {
  Enable();
  if (TAppAnimator* animator = GetAnimator(*this)) animator->PlayAnimInd(0, 1000, 0);
  WaitTime = AppMilliSecs() + 3000;
  // Cancels an exit still under way, which would otherwise disable the new toast.
  State = 0;
  // Looks the texts up now if OnStart has not found them yet.
  if (!Title || !SubTitle) OnStart();
  if (Title) Title->SetText(award.Name);
  if (SubTitle) SubTitle->SetText(award.Descr);
  // The medal of the award's statistic, when the toast has an "Icon".
  if (auto icon = std::dynamic_pointer_cast<TUIImage>(FindObject("Icon"))) {
    // An award without a valid statistic has Variable -1 and takes icon 0.
    const std::string url = BaseFolder + "Awards/Icon-" + std::to_string(std::max(award.Variable, 0)) + ".png";
    // Loads again only when the medal differs or the widget's image was replaced.
    if (icon->Image != IconImage || IconUrl != url) {
      IconImage = LoadAppImage(url);
      IconUrl = url;
      icon->SetImage(IconImage, 0);
    }
  }
}

void RegisterAwardToastClass() { RegisterClass<TGiveAwardObject, TGameObject>(); }
