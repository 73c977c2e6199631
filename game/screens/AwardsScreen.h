// The awards pop-up: 32 awards on eight pages of four, each slot styled as achieved or not by
// the current profile, pages cross-fading; the page last viewed is kept between openings.
#pragma once
#include <array>
#include <memory>

#include "engine/core/assets/Images.h"
#include "engine/presentation/text/TextClass.h"
#include "game/screens/GameScreen.h"

class TUIImage;
class TUILabel;
class TUITextBox;

constexpr int AwardsPages = 8;
constexpr int AwardsPerPage = 4;

// Index 0 the not-achieved style, 1 the achieved one (filled when the pop-up is set up).
extern std::array<TTextClassPtr, 2> AwardTitleClasses, AwardDescrClasses;

class TAwardsScreen : public TPopUp {
  APP_CLASS(TAwardsScreen)

 public:
  struct TSlot {
    std::shared_ptr<TGameObject> Object;
    std::shared_ptr<TUILabel> Title;
    std::shared_ptr<TUITextBox> Descr;
    std::shared_ptr<TUIImage> Icon;
    TAppImagePtr IconOn, IconOff;
    int AwardId = 0;  // 0: no award for this slot, which stays empty
  };

  std::shared_ptr<TGameObject> ButtonOK, ButtonPrev, ButtonNext;
  std::array<std::shared_ptr<TGameObject>, AwardsPages> Page;
  std::array<std::array<TSlot, AwardsPerPage>, AwardsPages> Slots;
  int CurrPage = 0;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void OnInterface() override;
};
using TAwardsScreenPtr = std::shared_ptr<TAwardsScreen>;

// The pop-up, as the title's Awards button opens it; AwardsPopUp() gives it as a TAwardsScreen.
extern TAppPopUpPtr AwardsScreen;
TAwardsScreenPtr AwardsPopUp();
// Creates the pop-up (id 2345234, "Awards").
TAwardsScreenPtr CreateAwardsScreen();
void RegisterAwardsScreenClasses();
void ResetAwardsScreenForTests();
