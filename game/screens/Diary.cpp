// The diary screen and its objects: pages, level buttons, page pictures, backgrounds and the
// reveal's flying cells, drawn from the state of TDiaryBook.
#include "game/screens/Diary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assets/Sounds.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Trig.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/scene/ClassRegistry.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/presentation/animation/Animator.h"
#include "engine/presentation/particles/Emitters.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/UIText.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameSounds.h"
#include "game/flow/Profile.h"
#include "game/puzzle/VarnelsLevel.h"
#include "platform/Graphics.h"

// Shows the pages of the diary and moves the cells of a newly solved picture from its button to
// the page. Set-up finds the scene objects by name, loads the shared images and gives the buttons
// and page pictures pointers into Book, whose state they draw. Prepare brings Book up to date from
// the profile before the page is shown; update then passes page progress to artwork, background
// and particles. The diary's draw pass publishes the button positions in DiaryLevelPosX and
// DiaryLevelPosY, which the buttons use for hit tests and drawing. Clicks on the screen's own
// buttons go to Book, and a page turn is followed by ShowScene.
std::vector<TRGBPtr> DiaryPalette;
TAppImagePtr DiaryPixImage;
std::array<TAppImagePtr, 2> DiaryPlateImages;
TAppImagePtr DiaryShadowImage;
std::array<int, DiaryPageLevels> DiaryLevelPosX{}, DiaryLevelPosY{};

namespace {

// Stops exactly at the target: 0.98 moving to 1 by 0.05 gives 1, not 1.03.
float MoveToward(float v, float target, float step) {
  if (v < target) return std::min(target, v + step);
  return std::max(target, v - step);
}

// Null when the object's root screen is not a diary, so callers must test the result.
TDiary* DiaryOf(TAppObj& obj) { return dynamic_cast<TDiary*>(obj.GetRootScreen()); }

// Draws `image` with its handle at the point, at `alpha` of the current alpha; additive when asked.
void DrawPlate(const TAppImagePtr& image, float x, float y, float alpha, bool additive = false) {
  if (!image || alpha <= 0) return;
  plat::DrawState& st = plat::GetDrawState();
  // The whole state is kept because scale, rotation, alpha and blend may all change here.
  const plat::DrawState saved = st;
  st.scaleX = st.scaleY = 1;
  st.rotation = 0;
  st.alpha = saved.alpha * alpha;
  if (additive) st.blend = plat::BlendMode::Light;
  image->SetHandle(0, 0);
  image->Draw(x, y);
  st = saved;
}

}  // namespace

// Cell values count from 1 and 0 means an empty cell, so value 1 takes palette entry 0. A value
// beyond the palette draws nothing.
void DrawDiaryCell(int v, float x, float y, float size, float alpha) {
  if (!DiaryPixImage || v <= 0 || v > static_cast<int>(DiaryPalette.size()) || size <= 0 || alpha <= 0) return;
  const TRGBPtr& c = DiaryPalette[static_cast<size_t>(v - 1)];
  const int w = AppImageWidth(DiaryPixImage), h = AppImageHeight(DiaryPixImage);
  if (!c || w <= 0 || h <= 0) return;
  plat::DrawState& st = plat::GetDrawState();
  const plat::DrawState saved = st;
  // Clamped before the cast, since 256 would otherwise wrap to 0 in eight bits.
  st.r = static_cast<uint8_t>(std::clamp(c->r, 0, 255));
  st.g = static_cast<uint8_t>(std::clamp(c->g, 0, 255));
  st.b = static_cast<uint8_t>(std::clamp(c->b, 0, 255));
  st.alpha = saved.alpha * alpha;
  // Scale is wanted size over image size: a 10-pixel cell from a 40-pixel image is drawn at 0.25.
  st.scaleX = size / static_cast<float>(w);
  st.scaleY = size / static_cast<float>(h);
  DiaryPixImage->MidHandle();
  DiaryPixImage->Draw(x, y);
  st = saved;
}

void DrawLevelMiniature(int id, float x, float y, float pitch, float alpha) {
  const TDiaryPicture& p = GetLevelMiniature(id);
  for (int r = 0; r < p.Rows; ++r) {
    for (int c = 0; c < p.Cols; ++c) {
      // Offsets are taken from the middle of the grid: 5 columns at pitch 10 run from -20 to 20,
      // and 4 columns from -15 to 15.
      const float cx = x + (static_cast<float>(c) - static_cast<float>(p.Cols - 1) / 2) * pitch;
      const float cy = y + (static_cast<float>(r) - static_cast<float>(p.Rows - 1) / 2) * pitch;
      DrawDiaryCell(p.At(r, c), cx, cy, pitch, alpha);
    }
  }
}

// --- page picture ---

void TDiaryMiniPic::OnRegisterFields() {
  RegisterField("HandleX");
  RegisterField("HandleY");
  RegisterField("RealLevelNumber");
  RegisterField("AnimTimePlay");
}

// A scale of exactly 1 by 1 counts as not set by the scene. A picture of 10 columns and 20 rows
// then gets the smaller of 23 and 11.5, so both sides fit the 230 box. The state must be linked
// first, or nothing is fitted.
void TDiaryMiniPic::Fit() {
  if (!State || State->Pic.isEmpty()) return;
  const TDiaryPicture& p = State->Pic;
  if (TFR.sx == 1 && TFR.sy == 1) {
    const float pitch = std::min(DiaryPageBox / static_cast<float>(p.Cols), DiaryPageBox / static_cast<float>(p.Rows));
    TFR.sx = TFR.sy = pitch;
  }
  // The handle is measured in cells, not pixels: 5 columns give 2, the middle column. A handle set
  // in the scene is kept.
  if (HandleX == 0 && HandleY == 0) {
    HandleX = static_cast<float>(p.Cols - 1) / 2;
    HandleY = static_cast<float>(p.Rows - 1) / 2;
  }
}

// The cell's distance from the handle is scaled first and then rotated about the object's
// position. At 90 degrees an offset of (10, 0) becomes (0, 10). The reveal reaches this through
// PageCellPos, so flying cells and drawn cells agree on the place.
TDiaryPoint TDiaryMiniPic::CellPos(int row, int col) const {
  const float dx = (static_cast<float>(col) - HandleX) * ScaleX;
  const float dy = (static_cast<float>(row) - HandleY) * ScaleY;
  const float c = static_cast<float>(CosDeg(Rotation)), s = static_cast<float>(SinDeg(Rotation));
  return {x + dx * c - dy * s, y + dx * s + dy * c};
}

void TDiaryMiniPic::OnDraw() {
  if (!State || State->Pic.isEmpty()) return;
  const TDiaryPicture& p = State->Pic;
  // Integer halves pick a real cell: a 4 by 4 picture uses row 2, column 2, which lies just past
  // the exact middle.
  const TDiaryPoint mid = CellPos(p.Rows / 2, p.Cols / 2);
  CenterX = mid.x;
  CenterY = mid.y;
  for (int r = 0; r < p.Rows; ++r) {
    for (int c = 0; c < p.Cols; ++c) {
      const int v = p.At(r, c);
      // Cells that the state does not yet report as shown are left out, which lets the picture
      // fill up during a reveal.
      if (v == 0 || !State->Shown(r, c)) continue;
      const TDiaryPoint pos = CellPos(r, c);
      DrawDiaryCell(v, pos.x, pos.y, ScaleX, 1);
    }
  }
}

// A nonzero AnimTimePlay on the picture wins over the page's time. Without an animator or an
// animation 0 the call does nothing.
void TDiaryMiniPic::AnimatePic(int time) {
  if (TAppAnimator* a = GetAnimator(*this); a && a->GetAnimByInd(0))
    a->PlayAnimInd(0, AnimTimePlay ? AnimTimePlay : time, 0);
}

// --- level button ---

void TDiaryMiniLevel::OnRegisterFields() {
  RegisterField("LevelObj");
  RegisterField("NumberIndex");
}

// The state may not be linked yet, which leaves the scale at 0; SetupMiniPics sets it again when
// it links the state.
void TDiaryMiniLevel::OnSetup() { PixScale = State ? DiaryPixScale(State->Pic) : 0; }

// The profile counts levels from 1, hence the added 1. Without a profile the flags keep their last
// values.
void TDiaryMiniLevel::UpdateFlags() {
  if (!CurrentProfile) return;
  _isUnlocked = CurrentProfile->isLevelUnlocked(NumberIndex + 1, Stage);
  _isPlayed = CurrentProfile->isLevelPlayed(NumberIndex + 1, Stage);
  RGB.a = _isUnlocked ? 1.0f : 0.6f;
}

void TDiaryMiniLevel::OnPrepare() {
  UpdateFlags();
  if (isNew) ShowA = 0;
}

// Leaving in the middle of the fade ends it; with isNew at 0 the picture is drawn at full
// strength.
void TDiaryMiniLevel::OnLeave() {
  isNew = 0;
  ShowA = 0;
}

void TDiaryMiniLevel::OnUpdate() {
  UpdateFlags();
  if (isNew) {
    // The fade takes 40 frame-delta units, after which isNew is dropped and the button draws
    // normally.
    ShowA = std::min(1.0f, ShowA + 0.025f * FrameDelta);
    if (ShowA >= 1) isNew = 0;
  }
  // NumberIndex is a registered field, so it is clamped before it indexes the position arrays.
  const int index = std::clamp(NumberIndex, 0, DiaryPageLevels - 1);
  const int px = DiaryLevelPosX[static_cast<size_t>(index)], py = DiaryLevelPosY[static_cast<size_t>(index)];
  TDiary* diary = DiaryOf(*this);
  // Buttons ignore the mouse during a reveal, under a pop-up and while the diary is not the
  // current screen. Outside a diary nothing counts as busy.
  const bool busy =
      diary && (diary->Book.Reveal.isAnimatingNow() || diary->isPopUpShowed() || diary != GetCurrScreen().get());
  if (_isUnlocked && !busy && Mouse::InRect(px, py, 200, 200)) {
    dOverA = 1;
    if (Mouse::Hit1 && CurrentProfile) {
      // The click is used up before the level starts, so that code reading the mouse later in the
      // frame does not act on it too.
      Mouse::Hit1 = 0;
      CurrentProfile->FLOW_PlayLevelFromDiary(Stage, NumberIndex + 1);
    }
  } else {
    dOverA = 0;
  }
  // The highlight needs 20 frame-delta units to go fully on or off.
  OverA = MoveToward(OverA, dOverA, 0.05f * FrameDelta);
}

// Top left corner of the picture, centred in its box on the plate: 10 columns at a PixScale of 8
// start 40 pixels left of the box's middle. Truncation puts the corner on a whole pixel.
TDiaryPoint TDiaryMiniLevel::Origin() const {
  const int index = std::clamp(NumberIndex, 0, DiaryPageLevels - 1);
  const float px = static_cast<float>(DiaryLevelPosX[static_cast<size_t>(index)]);
  const float py = static_cast<float>(DiaryLevelPosY[static_cast<size_t>(index)]);
  const float cols = State ? static_cast<float>(State->Pic.Cols) : 0,
              rows = State ? static_cast<float>(State->Pic.Rows) : 0;
  return {static_cast<float>(TruncToInt(MiniLevelPicOffsetX + px + MiniLevelBoxSize / 2 - PixScale * cols / 2)),
          static_cast<float>(TruncToInt(MiniLevelPicOffsetY + py + MiniLevelBoxSize / 2 - PixScale * rows / 2))};
}

// Cells are drawn about their centres, hence the half: at a PixScale of 8, column 0 lies 4 pixels
// from the origin and column 1 lies 12. ButtonCellPos hands the same points to the reveal as
// positions in the button.
TDiaryPoint TDiaryMiniLevel::CellPos(int row, int col) const {
  const TDiaryPoint o = Origin();
  return {o.x + (static_cast<float>(col) + 0.5f) * PixScale, o.y + (static_cast<float>(row) + 0.5f) * PixScale};
}

void TDiaryMiniLevel::OnDraw() {
  const int index = std::clamp(NumberIndex, 0, DiaryPageLevels - 1);
  const float px = static_cast<float>(DiaryLevelPosX[static_cast<size_t>(index)]);
  const float py = static_cast<float>(DiaryLevelPosY[static_cast<size_t>(index)]);
  DrawPlate(DiaryShadowImage, px - 14, py - 2, 1);
  const TAppImagePtr& plate = _isPlayed ? DiaryPlateImages[1] : DiaryPlateImages[0];
  DrawPlate(plate, px, py, 1);
  // The unplayed plate fades out on top of the played one. At a ShowA of 0.5 it still has about
  // 0.29 of its strength, while the cells below already have 0.71.
  if (_isPlayed && isNew) DrawPlate(DiaryPlateImages[0], px, py, 1 - static_cast<float>(SinDeg(90 * ShowA)));
  // The same plate is added as light, so the highlight follows its shape.
  if (OverA > 0) DrawPlate(plate, px, py, 0.4f * OverA, true);
  if (!_isPlayed || !State || State->Pic.isEmpty()) return;
  // A cell is in the button until it flies, and again once it has landed on the page.
  const float alpha = isNew ? static_cast<float>(SinDeg(90 * ShowA)) : 1.0f;
  const TDiaryPicture& p = State->Pic;
  for (int r = 0; r < p.Rows; ++r) {
    for (int c = 0; c < p.Cols; ++c) {
      const int v = p.At(r, c);
      // The flags are stored row by row: row 2, column 3 of a picture 10 wide is entry 23.
      const size_t k = static_cast<size_t>(r * p.Cols + c);
      if (v == 0 || (State->TileLevShow[k] && !State->TileSHow[k])) continue;
      const TDiaryPoint pos = CellPos(r, c);
      DrawDiaryCell(v, pos.x, pos.y, PixScale, alpha);
    }
  }
}

// --- page ---

void TDiaryScene::OnRegisterFields() {
  RegisterField("AnimationTime");
  RegisterField("Background");
}

// Scene names count from 1 and slots from 0, so "Level1" fills slot 0. A missing object leaves its
// slot null after a warning, so users of Levels and Pics must test for it. Stage has to be set
// beforehand, because it is copied to the buttons.
void TDiaryScene::SetupScene() {
  const auto minis = FindGameObject("Minis");
  const auto pics = FindGameObject("Pics");
  for (int i = 0; i < DiaryPageLevels; ++i) {
    const std::string name = "Level" + std::to_string(i + 1);
    Levels[static_cast<size_t>(i)] =
        minis ? std::dynamic_pointer_cast<TDiaryMiniLevel>(minis->FindObject(name)) : nullptr;
    Pics[static_cast<size_t>(i)] = pics ? std::dynamic_pointer_cast<TDiaryMiniPic>(pics->FindObject(name)) : nullptr;
    if (const auto& level = Levels[static_cast<size_t>(i)]) {
      level->NumberIndex = i;
      level->Stage = Stage;
    } else {
      ReportWarning("Diary page " + std::to_string(Stage) + " has no level button '" + name + "'.");
    }
    if (!Pics[static_cast<size_t>(i)])
      ReportWarning("Diary page " + std::to_string(Stage) + " has no picture '" + name + "'.");
  }
}

void TDiaryScene::AnimateScene() {
  // TDiary::OnUpdate calls this every frame while the page is animated; the flag keeps the
  // animations from starting over each time.
  if (isAnimated) return;
  isAnimated = 1;
  const auto pics = FindGameObject("Pics");
  if (!pics) return;
  for (const auto& child : pics->Children()) {
    if (auto pic = std::dynamic_pointer_cast<TDiaryMiniPic>(child)) {
      // Level pictures may replace the page's time with their own, while the other artwork below
      // uses AnimationTime as it is.
      pic->AnimatePic(AnimationTime);
    } else if (TGameObject* g = child->AsGameObject()) {
      if (TAppAnimator* a = GetAnimator(*g); a && a->GetAnimByInd(0)) a->PlayAnimInd(0, AnimationTime, 1);
    }
  }
}

void TDiaryScene::StopAnimations() {
  // Clearing the flag is what allows the next AnimateScene to play again.
  isAnimated = 0;
  for (const auto& obj : FindAllObjects2()) {
    if (TGameObject* g = obj->AsGameObject())
      if (TAppAnimator* a = GetAnimator(*g)) a->Stop();
  }
}

// --- background and effect ---

void TDiaryBackground::DrawType() {
  // An open page is drawn a little dim; a completed one brightens to the full picture.
  plat::DrawState& st = plat::GetDrawState();
  const plat::DrawState saved = st;
  // Per runs from 0 to 1 and gives 0.9 to 1.0: a colour part of 200 is drawn as 180 on an
  // unfinished page. Multiplying the current colour keeps a tint that is already set.
  const float k = 0.9f + 0.1f * std::clamp(Per, 0.0f, 1.0f);
  st.r = static_cast<uint8_t>(saved.r * k);
  st.g = static_cast<uint8_t>(saved.g * k);
  st.b = static_cast<uint8_t>(saved.b * k);
  TUIImage::DrawType();
  st = saved;
}

void TDiaryShowEffect::OnUpdate() {
  // A true result from the reveal's update is the signal for the sound. Reveal is null until the
  // diary's set-up links it.
  if (Reveal && Reveal->Update(AppMilliSecs(), FrameDelta)) GameSounds::PictureShow();
}

void TDiaryShowEffect::OnDraw() {
  if (!Reveal || !Reveal->EffectIsStarted) return;
  // Cells still waiting for their start are not drawn here; until then the button draws them.
  for (const TDSETile& t : Reveal->Tiles)
    if (t.isStarted) DrawDiaryCell(t.v, t.x, t.y, t.Scale, t.Alpha);
}

// --- the screen ---

void TDiary::SetupMiniPics() {
  DiaryPalette = LoadRGBSPalette(BaseFolder + "MainGame/VarnelsData/RGBS.txt");
  DiaryPixImage = LoadAppImage(BaseFolder + "Diary/Pix.png");
  DiaryPlateImages = {LoadAppImage(BaseFolder + "Diary/MiniLevel.png"),
                      LoadAppImage(BaseFolder + "Diary/MiniLevel-2.png")};
  DiaryShadowImage = LoadAppImage(BaseFolder + "Diary/MiniLevel-Shadow.png");
  // The palette must be loaded before this, since its size is passed on. Pictures that are already
  // loaded are kept.
  if (DiaryPictures.empty()) LoadDiaryPictures(static_cast<int>(DiaryPalette.size()));
  // Comes before the loop, because Fit and DiaryPixScale read the pictures through the states.
  Book.Setup(DiaryPictures);
  for (int p = 0; p < DiaryPages; ++p) {
    const auto& scene = Scenes[static_cast<size_t>(p)];
    if (!scene) continue;
    for (int l = 0; l < DiaryPageLevels; ++l) {
      // A plain pointer into Book: the state must stay in place for as long as the scene objects
      // use it.
      TDiaryPicState* state = &Book.Pages[static_cast<size_t>(p)].Pics[static_cast<size_t>(l)];
      if (const auto& pic = scene->Pics[static_cast<size_t>(l)]) {
        pic->State = state;
        pic->Fit();
      }
      if (const auto& level = scene->Levels[static_cast<size_t>(l)]) {
        level->State = state;
        level->PixScale = DiaryPixScale(state->Pic);
      }
    }
  }
}

void TDiary::OnSetup() {
  const auto scenes = FindGameObject("Scenes");
  const auto stages = FindGameObject("Stages");
  for (int i = 0; i < DiaryPages; ++i) {
    const std::string n = std::to_string(i + 1);
    Backgrounds[static_cast<size_t>(i)] = std::dynamic_pointer_cast<TUIImage>(FindObject("Background" + n));
    auto& scene = Scenes[static_cast<size_t>(i)];
    scene = scenes ? std::dynamic_pointer_cast<TDiaryScene>(scenes->FindObject("Scene" + n)) : nullptr;
    if (scene) {
      // Set before SetupScene, which copies it to the buttons and names it in its warnings.
      scene->Stage = i + 1;
      scene->SetupScene();
    } else {
      ReportWarning("The diary has no page 'Scene" + n + "'.");
    }
    const auto stage = stages ? stages->FindGameObject("Stage" + n) : nullptr;
    ScenePoints[static_cast<size_t>(i)] = stage ? stage->FindGameObject("Light") : nullptr;
    ScenePointsCurr[static_cast<size_t>(i)] = stage ? stage->FindGameObject("LightCurr") : nullptr;
  }
  // These names count from 0, unlike those of the pages and stages.
  for (int i = 0; i < DiaryPageLevels; ++i)
    LevelPosition[static_cast<size_t>(i)] = FindGameObject("LevelPosition" + std::to_string(i));
  ButtonExit = FindGameObject("Button_Exit");
  ButtonLeft = FindGameObject("Button_Left");
  ButtonRight = FindGameObject("Button_Right");
  ButtonPlay = FindGameObject("Button_Play");
  ShowEffect = std::dynamic_pointer_cast<TDiaryShowEffect>(FindObject("ShowEffect"));
  if (ShowEffect) ShowEffect->Reveal = &Book.Reveal;
  Particles = FindGameObject("Particles");
  SceneNumberLabel = std::dynamic_pointer_cast<TUILabel>(FindObject("SceneNumberLabel"));
  SceneTitleLabel = std::dynamic_pointer_cast<TUILabel>(FindObject("SceneTitleLabel"));
  // Needs the pages found above, since it links states only to the buttons and pictures already in
  // their slots.
  SetupMiniPics();
  // The book works with positions through these callbacks and needs no knowledge of scene objects.
  // A missing page or button gives an empty function, which the receiver has to test for.
  Book.ButtonCellPos = [this](int p, int l) -> TDiaryReveal::TCellPos {
    const auto& scene = Scenes[static_cast<size_t>(p)];
    const auto level = scene ? scene->Levels[static_cast<size_t>(l)] : nullptr;
    if (!level) return nullptr;
    // The function shares ownership of the button and works out the place at each call, so it
    // follows a button that moves.
    return [level](int r, int c) { return level->CellPos(r, c); };
  };
  Book.PageCellPos = [this](int p, int l) -> TDiaryReveal::TCellPos {
    const auto& scene = Scenes[static_cast<size_t>(p)];
    const auto pic = scene ? scene->Pics[static_cast<size_t>(l)] : nullptr;
    if (!pic) return nullptr;
    return [pic](int r, int c) { return pic->CellPos(r, c); };
  };
  Book.PageCellScale = [this](int p, int l) {
    const auto& scene = Scenes[static_cast<size_t>(p)];
    const auto pic = scene ? scene->Pics[static_cast<size_t>(l)] : nullptr;
    // Takes the scale that Fit has set, so cells land at the size of the page's own; without a
    // picture it is 1.
    return pic ? pic->TFR.sx : 1.0f;
  };
}

void TDiary::StopAllAnimations() {
  for (const auto& scene : Scenes)
    if (scene) scene->StopAnimations();
}

void TDiary::OnPrepare() {
  // Also clears the isAnimated flags of the pages, without which AnimateScene below would return
  // at once.
  StopAllAnimations();
  SoundManager::FinishMusicIntermission();
  if (!CurrentProfile) {
    ReportError("The diary opened without a current profile; it shows nothing.");
    return;
  }
  // Must run before the lines below, which read the page flags and the reveal from Book.
  Book.Prepare(*CurrentProfile);
  for (int i = 0; i < DiaryPages; ++i) {
    const auto& scene = Scenes[static_cast<size_t>(i)];
    if (scene && Book.Pages[static_cast<size_t>(i)].isAnimated) scene->AnimateScene();
  }
  // Stage and level of the reveal count from 1, and a stage of 0 means that there is none.
  if (Book.RevealStage) {
    const auto& scene = Scenes[static_cast<size_t>(Book.RevealStage - 1)];
    if (const auto level = scene ? scene->Levels[static_cast<size_t>(Book.RevealLevel - 1)] : nullptr) {
      // Starts the button's fade from the unplayed to the played look.
      level->isNew = 1;
      level->ShowA = 0;
    }
  }
  ShowScene();
  CurrentProfile->Save();
  PlayMusicSound(FindGlobalMusicById(12), 1.0f, 0);
}

// Everything is disabled first and the current page enabled afterwards; the other way round, the
// loop could switch off the background just chosen. It must be called after each change of
// CurrSceneInd made here, as Interface does.
void TDiary::ShowScene() {
  const int i = Book.CurrSceneInd;
  for (const auto& b : Backgrounds)
    if (b) b->Disable();
  for (const auto& s : Scenes)
    if (s) s->Disable();
  const auto scene = CurrScene();
  if (scene) scene->Enable();
  std::shared_ptr<TGameObject> back = scene ? scene->Background : nullptr;
  // A page without its own background uses the first one. OnUpdate makes the same choice, so
  // brightness goes to the image on show.
  if (!back) back = Backgrounds[0];
  if (back) back->Enable();
  if (SceneNumberLabel) SceneNumberLabel->SetText(GetTxt(1) + " " + std::to_string(i + 1));
  // Text 1 stands before the page number and the titles follow from text 2, so page index 3 shows
  // number 4 and text 5.
  if (SceneTitleLabel) SceneTitleLabel->SetText(GetTxt(i + 2));
  for (int k = 0; k < DiaryPages; ++k) {
    // Without a profile all availability marks are off.
    const bool open = CurrentProfile && CurrentProfile->isSceneAvailable(k + 1);
    if (const auto& mark = ScenePoints[static_cast<size_t>(k)]) open ? mark->Enable() : mark->Disable();
    if (const auto& mark = ScenePointsCurr[static_cast<size_t>(k)]) k == i ? mark->Enable() : mark->Disable();
  }
}

void TDiary::UpdateParticles() {
  auto emitter = std::dynamic_pointer_cast<TBasicEmitter>(Particles);
  if (!emitter) return;
  const TDiaryReveal& reveal = Book.Reveal;
  // Both numbers are tested because 1 is taken off them to index the pages and pictures below.
  const bool flying = reveal.isAnimatingNow() && reveal.EffectIsStarted && reveal.Stage >= 1 && reveal.Level >= 1;
  if (!flying) {
    emitter->EmitPerSecond = -1;
    return;
  }
  const auto& scene = Scenes[static_cast<size_t>(reveal.Stage - 1)];
  const auto pic = scene ? scene->Pics[static_cast<size_t>(reveal.Level - 1)] : nullptr;
  if (!pic) return;
  // Set again on every update, so the sparkles stay with a picture that moves.
  emitter->Dim.x = pic->x;
  emitter->Dim.y = pic->y;
  emitter->EmitPerSecond = 40;
}

void TDiary::OnUpdate() {
  // Runs ahead of the profile test, so the emitter is turned down even when there is no profile.
  UpdateParticles();
  if (!CurrentProfile) return;
  TDiaryPageState& page = Book.CurrPage();
  // A true result means that the page's sound is due. The call also comes before page.isAnimated
  // is read, so a change it makes takes effect in the same frame.
  if (Book.UpdatePage(page, *CurrentProfile)) GameSounds::SceneShow();
  const auto scene = CurrScene();
  if (!scene) return;
  if (page.isAnimated) scene->AnimateScene();
  std::shared_ptr<TGameObject> back = scene->Background ? scene->Background : Backgrounds[0];
  if (auto bg = std::dynamic_pointer_cast<TDiaryBackground>(back)) {
    bg->Per = page.BackPer;
    bg->dPer = page.BackDPer;
  }
}

// Draws nothing itself but copies the markers' positions, cut to whole pixels, into the shared
// arrays. Buttons thus work with the positions of the latest draw pass. A missing marker leaves
// its entry unchanged.
void TDiary::OnDraw() {
  for (int i = 0; i < DiaryPageLevels; ++i) {
    if (const auto& pos = LevelPosition[static_cast<size_t>(i)]) {
      DiaryLevelPosX[static_cast<size_t>(i)] = TruncToInt(pos->x);
      DiaryLevelPosY[static_cast<size_t>(i)] = TruncToInt(pos->y);
    }
  }
}

void TDiary::Interface() {
  // The screen's buttons are dead until the reveal has finished, so the page cannot be turned
  // under flying cells.
  if (Book.Reveal.isAnimatingNow() || !CurrentProfile) return;
  const auto clicked = GetClickedUI();
  // A button missing from the scene is null as well, so without this test no click at all would
  // match it.
  if (!clicked) return;
  if (clicked == ButtonExit) {
    Book.Exit(*CurrentProfile);
  } else if (clicked == ButtonLeft) {
    Book.Left(*CurrentProfile);
    // Book only changes its own state; this brings background, labels and marks into line.
    ShowScene();
  } else if (clicked == ButtonRight) {
    Book.Right(*CurrentProfile);
    ShowScene();
  } else if (clicked == ButtonPlay) {
    Book.PlayFirstUnplayed(*CurrentProfile);
  }
}

TDiaryPtr CreateDiaryScreen() {
  auto diary = std::make_shared<TDiary>();
  diary->Init(101, "Diary");
  DiaryScreen = diary;
  // The stored callback must not keep the diary alive; once the screen is gone, calling it does
  // nothing.
  std::weak_ptr<TDiary> weak = diary;
  ShowDiaryNewPicture = [weak](int stage, int level) {
    if (const auto d = weak.lock()) {
      d->Book.NewStage = stage;
      d->Book.NewLevel = level;
      // Drops a return screen left by an earlier OpenDiaryFrom. The callback only records the
      // picture and does not open the diary.
      d->Book.GoToScreen = nullptr;
    }
  };
  return diary;
}

void OpenDiaryFrom(const std::shared_ptr<TAppScreen>& back) {
  // Set before the switch, so the diary already knows its return screen when it opens.
  if (const auto diary = std::dynamic_pointer_cast<TDiary>(DiaryScreen)) diary->Book.GoToScreen = back;
  ChangeGameScreen(DiaryScreen);
}

// Ties the field names listed in the OnRegisterFields methods to the members that hold them; a
// renamed field has to be changed in both places.
void RegisterDiaryClasses() {
  RegisterClass<TDiaryMiniPic, TGameObject>()
      .Field("HandleX", &TDiaryMiniPic::HandleX)
      .Field("HandleY", &TDiaryMiniPic::HandleY)
      .Field("RealLevelNumber", &TDiaryMiniPic::RealLevelNumber)
      .Field("AnimTimePlay", &TDiaryMiniPic::AnimTimePlay);
  RegisterClass<TDiaryMiniLevel, TGameObject>()
      .Field("LevelObj", &TDiaryMiniLevel::LevelObj)
      .Field("NumberIndex", &TDiaryMiniLevel::NumberIndex);
  RegisterClass<TDiaryScene, TGameObject>()
      .Field("AnimationTime", &TDiaryScene::AnimationTime)
      .Field("Background", &TDiaryScene::Background);
  RegisterClass<TDiaryBackground, TUIImage>();
  RegisterClass<TDiaryStarBackground, TDiaryBackground>();
  RegisterClass<TDiaryShowEffect, TGameObject>();
  RegisterClass<TDiary, TGameScreen>();
}

// DiaryPictures is not touched here, so a later set-up finds it as it was left.
void ResetDiaryForTests() {
  DiaryPalette.clear();
  DiaryPixImage = nullptr;
  DiaryPlateImages = {};
  DiaryShadowImage = nullptr;
  DiaryLevelPosX = {};
  DiaryLevelPosY = {};
}
