// The credits: a column of centred lines in three styles from "CreditsTexts.txt", scrolling up
// from the bottom of the screen; and TRectFrame, a resizable frame drawn from nine pieces.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets/Images.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/text/TextClass.h"
#include "game/screens/GameScreen.h"

// Styles "Credits-1", "Credits-2", "Credits-3".
extern std::array<TTextClassPtr, 3> CreditsClasses;
// Pixels a frame-delta unit.
extern float CreditsScrollSpeed;

class TCreditText {
 public:
  int ClassIndex = 0;
  std::string Text;
  float Height = 0;

  // Draws the line centred on x with its top at y; gives its height.
  int Draw(float x, float y) const;
};

// One line of the credits file: "" a gap, "$" a heading, "#" a subheading, else plain text.
TCreditText ParseCreditLine(const std::string& line);
// BaseFolder + "local/" + LanguageCode + "/txt/CreditsTexts.txt".
std::string CreditsTextsFile();

class TCreditsObject : public TGameObject {
  APP_CLASS(TCreditsObject)

 public:
  std::vector<TCreditText> Texts;
  int Height = 0;
  float CurrY = 0;
  // Lines are drawn only while wholly between these screen heights (the scene's paper bands).
  int ClipTop = 0;
  int ClipBottom = 1080;

  void OnRegisterFields() override;
  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
};
using TCreditsObjectPtr = std::shared_ptr<TCreditsObject>;

class TCredits : public TPopUp {
  APP_CLASS(TCredits)

 public:
  TCreditsObjectPtr CreditsObject;

  void OnSetup() override;
  // A click, Escape, Enter or Space goes back to the title.
  void OnInterface() override;
  // As the current screen (after the campaign) the same input leads back.
  void Interface() override;
};
using TCreditsPtr = std::shared_ptr<TCredits>;

// The nine frame pieces: 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom,
// 6 bottom-left, 7 left, 8 middle.
extern std::array<TAppImagePtr, 9> FrameImages;
void LoadFrameImages();

class TRectFrame : public TGameObject {
  APP_CLASS(TRectFrame)

 public:
  void OnSetup() override;
  void OnDraw() override;
};

TCreditsPtr CreateCreditsScreen();
void ResetCreditsForTests();
