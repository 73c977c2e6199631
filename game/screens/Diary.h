// The diary screen: 20 pages of six level buttons and six page pictures, the page marks, the
// reveal of a newly solved picture and the buttons Exit, Left, Right and Play. The state lives
// in TDiaryBook; the objects here come from the scene file "Diary/Diary.AppScreen" and draw it.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"
#include "engine/presentation/animation/Curves.h"
#include "engine/core/scene/GameObject.h"
#include "engine/presentation/widgets/UIImage.h"
#include "game/screens/DiaryBook.h"
#include "game/screens/GameScreen.h"

class TUILabel;
class TUILightButton;
class TDiary;

// Palette, cell image, plates and shadow of the diary (loaded at its set-up).
extern std::vector<TRGBPtr> DiaryPalette;
extern TAppImagePtr DiaryPixImage;
extern std::array<TAppImagePtr, 2> DiaryPlateImages;
extern TAppImagePtr DiaryShadowImage;
extern std::array<int, DiaryPageLevels> DiaryLevelPosX, DiaryLevelPosY;
constexpr float MiniLevelPicOffsetX = 22, MiniLevelPicOffsetY = 20;
constexpr float DiaryPageBox = 230;  // a page picture without a scale of its own fits this box

// Draws one cell: the cell image tinted with palette colour v - 1, centred, `size` pixels wide.
void DrawDiaryCell(int v, float x, float y, float size, float alpha);

// Draws the picture of level id 1-120 around (x, y), `pitch` pixels per cell (the map's markers).
void DrawLevelMiniature(int id, float x, float y, float pitch, float alpha = 1);

// A page picture: cells at the object's transform (its scale is the cell pitch).
class TDiaryMiniPic : public TGameObject {
  APP_CLASS(TDiaryMiniPic)

 public:
  float HandleX = 0, HandleY = 0;
  int RealLevelNumber = 0, AnimTimePlay = 0;
  TDiaryPicState* State = nullptr;
  float CenterX = 0, CenterY = 0;

  void OnRegisterFields() override;
  void OnDraw() override;
  // Without a scale of its own, the picture fits DiaryPageBox around its position.
  void Fit();
  // The cell's screen position at the current transform.
  TDiaryPoint CellPos(int row, int col) const;
  float Pitch() const { return ScaleX; }
  void AnimatePic(int time);
};

// A level button: plate, shadow and the level's picture once solved; a click plays the level.
class TDiaryMiniLevel : public TGameObject {
  APP_CLASS(TDiaryMiniLevel)

 public:
  std::shared_ptr<TGameObject> LevelObj;  // the page picture of the same level
  int NumberIndex = 0;                    // 0-5
  int Stage = 0;
  float PixScale = 0;
  float OverA = 0, dOverA = 0, ShowA = 0;
  int isNew = 0, _isUnlocked = 0, _isPlayed = 0;
  TDiaryPicState* State = nullptr;

  void OnRegisterFields() override;
  void OnSetup() override;
  void OnUpdate() override;
  void OnPrepare() override;
  void OnLeave() override;
  void OnDraw() override;
  TDiaryPoint Origin() const;
  TDiaryPoint CellPos(int row, int col) const;

 private:
  void UpdateFlags();
};

// A page: its buttons under "Minis", its pictures and artwork under "Pics".
class TDiaryScene : public TGameObject {
  APP_CLASS(TDiaryScene)

 public:
  int Stage = 0;
  int AnimationTime = 1000;
  std::shared_ptr<TGameObject> Background;
  std::array<std::shared_ptr<TDiaryMiniLevel>, DiaryPageLevels> Levels;
  std::array<std::shared_ptr<TDiaryMiniPic>, DiaryPageLevels> Pics;
  int isAnimated = 0;

  void OnRegisterFields() override;
  void SetupScene();
  // Plays the page artwork's animation 0 (looped) once until the page is reset.
  void AnimateScene();
  void StopAnimations();
};

// The page background: its image, a little dim until the page completes (Per follows the page).
class TDiaryBackground : public TUIImage {
  APP_CLASS(TDiaryBackground)

 public:
  float Per = 0, dPer = 0;
  void DrawType() override;
};
class TDiaryStarBackground : public TDiaryBackground {
  APP_CLASS(TDiaryStarBackground)
};

// Draws the reveal's flying cells and advances them each frame.
class TDiaryShowEffect : public TGameObject {
  APP_CLASS(TDiaryShowEffect)

 public:
  TDiaryReveal* Reveal = nullptr;
  void OnUpdate() override;
  void OnDraw() override;
};

class TDiary : public TGameScreen {
  APP_CLASS(TDiary)

 public:
  TDiaryBook Book;
  std::array<std::shared_ptr<TUIImage>, DiaryPages> Backgrounds;
  std::array<std::shared_ptr<TDiaryScene>, DiaryPages> Scenes;
  std::array<std::shared_ptr<TGameObject>, DiaryPages> ScenePoints, ScenePointsCurr;
  std::array<std::shared_ptr<TGameObject>, DiaryPageLevels> LevelPosition;
  std::shared_ptr<TGameObject> ButtonExit, ButtonLeft, ButtonRight, ButtonPlay;
  std::shared_ptr<TDiaryShowEffect> ShowEffect;
  std::shared_ptr<TGameObject> Particles;
  std::shared_ptr<TUILabel> SceneNumberLabel, SceneTitleLabel;

  void OnSetup() override;
  void OnPrepare() override;
  void OnUpdate() override;
  void OnDraw() override;
  void Interface() override;
  // Shows the book's current page with its background, labels and marks.
  void ShowScene();
  std::shared_ptr<TDiaryScene> CurrScene() const { return Scenes[static_cast<size_t>(Book.CurrSceneInd)]; }

 private:
  void SetupMiniPics();
  void StopAllAnimations();
  // Sparkles over the picture being revealed while its cells fly.
  void UpdateParticles();
};
using TDiaryPtr = std::shared_ptr<TDiary>;

// The diary screen (id 101, "Diary"); sets ShowDiaryNewPicture.
TDiaryPtr CreateDiaryScreen();
// Opens the diary with `back` as the screen Exit returns to (the map does this).
void OpenDiaryFrom(const std::shared_ptr<TAppScreen>& back);
void RegisterDiaryClasses();
void ResetDiaryForTests();
