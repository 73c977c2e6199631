// The awards pop-up: pages of four awards, styled from the current profile every frame.
#include "game/screens/AwardsScreen.h"

#include <algorithm>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/presentation/widgets/UIImage.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/Profile.h"
#include "game/screens/AwardChecks.h"
#include "game/screens/AwardToast.h"

// Fills the award slots once at setup, then restyles them from the current profile at every
// update. OnSetup ties each slot to an award by its position and stores the id; slots whose
// AwardId stays 0 are skipped afterwards. OnInterface only changes CurrPage, and OnUpdate fades
// the pages towards it. The text classes here are picked by the same 0 or 1 that says whether the
// award is achieved.
std::array<TTextClassPtr, 2> AwardTitleClasses, AwardDescrClasses;
TAppPopUpPtr AwardsScreen;

TAwardsScreenPtr AwardsPopUp() { return std::dynamic_pointer_cast<TAwardsScreen>(AwardsScreen); }

void TAwardsScreen::OnSetup() {
  // Comes first because the slots below are filled from the loaded awards.
  LoadAwards();
  AwardTitleClasses = {GetTextClass("AwardTitle_NotAchieved"), GetTextClass("AwardTitle_Achieved")};
  AwardDescrClasses = {GetTextClass("AwardDescr_NotAchieved"), GetTextClass("AwardDescr_Achieved")};
  ButtonOK = FindGameObject("Button_Ok");
  ButtonPrev = FindGameObject("Prev");
  ButtonNext = FindGameObject("Next");
  for (int p = 0; p < AwardsPages; ++p) {
    auto& page = Page[static_cast<size_t>(p)];
    page = FindGameObject("Page" + std::to_string(p));
    if (!page) ReportWarning("The awards pop-up has no 'Page" + std::to_string(p) + "'.");
    for (int n = 0; n < AwardsPerPage; ++n) {
      TSlot& slot = Slots[static_cast<size_t>(p)][static_cast<size_t>(n)];
      // Drops the widgets and id of an earlier setup, so a slot that is skipped below does not
      // keep an old award.
      slot = TSlot{};
      slot.Object = page ? page->FindGameObject("Award-" + std::to_string(n)) : nullptr;
      if (!slot.Object) continue;
      slot.Title = std::dynamic_pointer_cast<TUILabel>(slot.Object->FindObject("Title"));
      slot.Descr = std::dynamic_pointer_cast<TUITextBox>(slot.Object->FindObject("Descr"));
      slot.Icon = std::dynamic_pointer_cast<TUIImage>(slot.Object->FindObject("Icon"));
      // The position gives the id: page 2, slot 3 is 4 * 2 + 3 + 1 = 12, and the last slot of page
      // 7 is 32.
      const TAwardPtr award = GetAwardById(AwardsPerPage * p + n + 1);
      if (!award) {
        slot.Object->Disable();
        continue;
      }
      slot.Object->Enable();
      slot.AwardId = award->id;
      if (slot.Title) slot.Title->SetText(award->Name);
      if (slot.Descr) slot.Descr->SetText(award->Descr);
      // A Variable of -1, from a refused condition, takes icon 0.
      const std::string icon = BaseFolder + "Awards/Icon-" + std::to_string(std::max(award->Variable, 0));
      slot.IconOn = LoadAppImage(icon + ".png");
      slot.IconOff = LoadAppImage(icon + "-Off.png");
    }
  }
}

void TAwardsScreen::OnPrepare() {
  CurrPage = std::clamp(CurrPage, 0, AwardsPages - 1);
  // The alphas are set outright, so the pop-up opens on its page without a cross-fade.
  for (int p = 0; p < AwardsPages; ++p)
    if (const auto& page = Page[static_cast<size_t>(p)]) page->RGB.a = p == CurrPage ? 1.0f : 0.0f;
}

void TAwardsScreen::OnUpdate() {
  // With a FrameDelta of 1 a full fade takes about 20 updates.
  const float step = 0.05f * FrameDelta;
  for (int p = 0; p < AwardsPages; ++p) {
    const auto& page = Page[static_cast<size_t>(p)];
    if (!page) continue;
    page->RGB.a = p == CurrPage ? std::min(1.0f, page->RGB.a + step) : std::max(0.0f, page->RGB.a - step);
    // A page faded out takes no room in the draw.
    if (page->RGB.a > 0)
      page->Enable();
    else
      page->Disable();
    for (TSlot& slot : Slots[static_cast<size_t>(p)]) {
      if (!slot.AwardId) continue;
      // IsAwardAchieved compares ids only, so an otherwise empty award is enough to ask with.
      TAward probe;
      probe.id = slot.AwardId;
      const size_t a = IsAwardAchieved(probe) ? 1 : 0;
      // A text class that was not found leaves the slot's present style.
      if (slot.Title && AwardTitleClasses[a]) slot.Title->SetClass(AwardTitleClasses[a]);
      if (slot.Descr && AwardDescrClasses[a]) slot.Descr->SetClass(AwardDescrClasses[a]);
      if (slot.Icon) {
        const TAppImagePtr& img = a ? slot.IconOn : slot.IconOff;
        // Set only on a change, so the image is not handed over again at every update.
        if (img && slot.Icon->Image != img) slot.Icon->SetImage(img, 0);
      }
    }
  }
}

void TAwardsScreen::OnInterface() {
  const auto clicked = GetClickedUI();
  // Needed before the comparisons: a button that was not found is null too and would match no
  // click at all.
  if (!clicked) return;
  if (clicked == ButtonOK) {
    HideMe();
  } else if (clicked == ButtonPrev) {
    // Wraps round, from page 0 back to page 7; Next goes from 7 to 0.
    CurrPage = CurrPage <= 0 ? AwardsPages - 1 : CurrPage - 1;
  } else if (clicked == ButtonNext) {
    CurrPage = CurrPage >= AwardsPages - 1 ? 0 : CurrPage + 1;
  }
}

TAwardsScreenPtr CreateAwardsScreen() {
  auto popup = std::make_shared<TAwardsScreen>();
  popup->Init(2345234, "Awards");
  // The global shares ownership, so the pop-up lives on when the caller drops the result.
  AwardsScreen = popup;
  return popup;
}

void RegisterAwardsScreenClasses() {
  RegisterClass<TAwardsScreen, TPopUp>();
  RegisterAwardToastClass();
}

void ResetAwardsScreenForTests() {
  // Drops the global's hold on the pop-up and the text classes; the loaded awards stay.
  AwardsScreen = nullptr;
  AwardTitleClasses = {};
  AwardDescrClasses = {};
}
