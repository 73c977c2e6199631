// Animators from scene files in the real frame loop, on the fake clock: clips played, looped,
// stopped and chained; copies; a pop-up entering and leaving through its "Center" clips; the
// advanced animator of a fixture object.
#include "engine/presentation/animation/AdvAnimator.h"
#include "engine/presentation/animation/Animator.h"

#include <cmath>
#include <functional>

#include "engine/core/base/Maths.h"
#include "engine/core/screens/PopUp.h"
#include "tests/engine/core/scene/SceneTestUtil.h"

using namespace scenetest;

namespace {

// A game object that counts and forwards its OnAnimEnd hook.
class TAnimWatcher : public TGameObject {
  APP_CLASS(TAnimWatcher)

 public:
  int AnimEnds = 0;
  std::function<void(TAnimWatcher&)> onAnimEnd;
  void OnAnimEnd() override {
    ++AnimEnds;
    if (onAnimEnd) onAnimEnd(*this);
  }
};

// A pop-up as the game's pop-ups work: it enters by clip 0 of its "Center" animator, leaves by
// clip 1 and closes when that clip has ended; it takes no input while either runs.
class TFixturePopUp : public TAppPopUp {
  APP_CLASS(TFixturePopUp)

 public:
  TGameObjectPtr Center;
  int isHiding = 0, isShowing = 0;
  int ShowAnimTime = 500, HideAnimTime = 500;
  int Inputs = 0;

  TAppAnimator* CenterAnimator() const { return Center ? GetAnimator(*Center) : nullptr; }
  void OnShow() override {
    if (!Center) Center = FindGameObject("Center");
    isHiding = 0;
    isShowing = 1;
    if (TAppAnimator* a = CenterAnimator()) a->PlayAnimInd(0, ShowAnimTime, 0);
    Calculate();
    CalculateChildren();
  }
  void HideMe() {
    isHiding = 1;
    isShowing = 0;
    if (TAppAnimator* a = CenterAnimator()) a->PlayAnimInd(1, HideAnimTime, 0);
  }
  void OnUpdate() override {
    TAppAnimator* a = CenterAnimator();
    if (!a) return;
    if (isHiding && a->isAnimEnd())
      ClosePopUp(std::static_pointer_cast<TAppPopUp>(shared_from_this()));
    else if (isShowing && a->isAnimEnd())
      isShowing = 0;
  }
  void Interface() override {
    if (!isHiding && !isShowing) ++Inputs;
  }
};

class AnimatorTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    RegisterClass<TAnimWatcher, TGameObject>();
    RegisterClass<TFixturePopUp, TAppPopUp>();
    RegisterAnimationComponents();
    InstallScreenHooks();
    CreateDefaultScreenCrosser();
    stage = std::make_shared<TAppScreen>();
    stage->Init(1, "Stage");
    dialog = std::make_shared<TFixturePopUp>();
    dialog->Init(2, "Dialog");
    while (!Loader::LoadNext()) {
    }
    ChangeScreenInstantly(stage);
  }
  void TearDown() override {
    stage.reset();
    dialog.reset();
    SceneTest::TearDown();
  }
  std::shared_ptr<TAnimWatcher> Watcher(const std::string& name) const {
    return std::dynamic_pointer_cast<TAnimWatcher>(stage->FindGameObject(name));
  }
  int Now() { return static_cast<int>(clock.Millisecs()); }
  // One frame of the loop, paced to 60 a second on the fake clock.
  void Frame() { MainLoop::RunFrame(); }

  std::shared_ptr<TAppScreen> stage;
  std::shared_ptr<TFixturePopUp> dialog;
};

TEST_F(AnimatorTest, DefaultClipFromTheSceneFilePlaysToItsEndAndHoldsUntilStopped) {
  auto mover = Watcher("Mover");
  ASSERT_TRUE(mover);
  TAppAnimator* a = GetAnimator(*mover);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->Anims.size(), 2u);
  EXPECT_EQ(a->DefaultAnim, a->Anims[0]);  // "drift" names "Drift" ignoring case
  EXPECT_EQ(a->CurrAnim, a->Anims[0]);     // started with the screen

  const int t0 = Now();
  std::vector<float> xs;
  int frames = 0;
  while (!a->isAnimEnd() && frames < 100) {
    Frame();
    ++frames;
    xs.push_back(mover->x);
    EXPECT_EQ(mover->isAnimatingNow(), a->isAnimEnd() ? 0 : 1);
  }
  const int elapsed = Now() - t0;
  EXPECT_GE(elapsed, 500);
  EXPECT_LE(elapsed, 500 + 34);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
  EXPECT_GE(xs.front(), 10);
  // End values: offsets added, scale multiplied, rotation added, colour replaced, and the
  // gradient's alpha 0.8 times the parent's 0.5.
  auto expectEnd = [&] {
    EXPECT_FLOAT_EQ(mover->x, 110);
    EXPECT_FLOAT_EQ(mover->y, 70);
    EXPECT_FLOAT_EQ(mover->ScaleX, 2);
    EXPECT_FLOAT_EQ(mover->ScaleY, 2);
    EXPECT_FLOAT_EQ(mover->Rotation, 90);
    EXPECT_EQ(mover->ColorRed, 0);
    EXPECT_EQ(mover->ColorBlue, 255);
    EXPECT_FLOAT_EQ(mover->Alpha, 0.4f);
  };
  expectEnd();
  // Finished: held every frame, and OnAnimEnd runs every frame.
  const int ends = mover->AnimEnds;
  for (int i = 0; i < 5; ++i) Frame();
  expectEnd();
  EXPECT_TRUE(a->isAnimEnd());
  EXPECT_EQ(mover->isAnimatingNow(), 0);
  EXPECT_EQ(mover->AnimEnds, ends + 5);
  // Stopped: the object's own placement again.
  a->Stop();
  Frame();
  EXPECT_FLOAT_EQ(mover->x, 10);
  EXPECT_FLOAT_EQ(mover->Alpha, 0.5f);
  EXPECT_EQ(mover->ColorRed, 255);
  EXPECT_EQ(mover->AnimEnds, ends + 5);
}

TEST_F(AnimatorTest, LoopedClipEndsOnceAtEveryWrapAndKeepsPlaying) {
  auto looper = Watcher("Looper");
  TAppAnimator* a = GetAnimator(*looper);
  ASSERT_TRUE(a && a->CurrAnim);
  int wrapFrames = 0, frames = 0;
  float last = -1;
  while (wrapFrames < 3 && frames < 200) {
    Frame();
    ++frames;
    if (a->isAnimEnd()) {
      ++wrapFrames;
      EXPECT_LT(looper->Rotation, last);  // wrapped back toward 0
      EXPECT_EQ(looper->isAnimatingNow(), 0);
    } else {
      EXPECT_EQ(looper->isAnimatingNow(), 1);
    }
    EXPECT_GE(looper->Rotation, 0);
    EXPECT_LT(looper->Rotation, 360);
    last = looper->Rotation;
  }
  EXPECT_EQ(wrapFrames, 3);
  EXPECT_GE(frames, 3 * 300 / 17);
  EXPECT_LE(frames, 3 * 300 / 16 + 2);
  // The hook runs in the update after each wrap: two so far, the third on the next frame.
  EXPECT_EQ(looper->AnimEnds, 2);
  Frame();
  EXPECT_EQ(looper->AnimEnds, 3);
  EXPECT_FALSE(a->isAnimEnd());
  EXPECT_TRUE(a->CurrAnim);
}

TEST_F(AnimatorTest, ClipsChainFromTheEndHookAndStop) {
  auto chain = Watcher("Chain");
  TAppAnimator* a = GetAnimator(*chain);
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->CurrAnim);  // no default clip
  chain->onAnimEnd = [](TAnimWatcher& w) {
    TAppAnimator* an = GetAnimator(w);
    if (an->CurrAnim == an->Anims[0])
      an->PlayAnimInd(1, 0, 0);
    else
      an->Stop();
  };
  a->PlayAnimInd(0, 0, 0);  // its StandardPlayTime, 200 ms
  EXPECT_EQ(a->AnimTimer.Time, 200);
  float peak = 0;
  int frames = 0;
  while (a->CurrAnim && frames < 100) {
    Frame();
    ++frames;
    peak = std::max(peak, chain->x);
  }
  EXPECT_FLOAT_EQ(peak, 110);
  EXPECT_GE(frames, 400 / 17);
  EXPECT_LE(frames, 400 / 16 + 4);
  EXPECT_EQ(chain->AnimEnds, 2);
  Frame();
  EXPECT_FLOAT_EQ(chain->x, 10);
  EXPECT_EQ(chain->AnimEnds, 2);
}

TEST_F(AnimatorTest, ClipsThatAreNotFoundPlayNothingWithAWarning) {
  auto chain = Watcher("Chain");
  TAppAnimator* a = GetAnimator(*chain);
  a->PlayAnimInd(0, 1000, 0);
  const TAppAnimPtr playing = a->CurrAnim;
  struct Case {
    std::function<void()> play;
    const char* warning;
  };
  const Case cases[] = {
      {[&] { a->PlayAnimInd(-1, 0, 0); }, "Animation at index '-1' not found!"},
      {[&] { a->PlayAnimInd(2, 0, 0); }, "Animation at index '2' not found!"},
      {[&] { a->PlayAnim("Sideways", 0, 0); }, "Animation 'Sideways' not founed!"},
      {[&] { a->PlayAnimId(9, 0, 0); }, "Animation with id '9' not found!"},
  };
  for (const Case& c : cases) {
    const int warnings = ReportWarningCount();
    c.play();
    EXPECT_EQ(ReportWarningCount(), warnings + 1) << c.warning;
    EXPECT_EQ(LastReportedWarning(), c.warning);
    EXPECT_EQ(a->CurrAnim, playing) << c.warning;
  }
  Frame();
  EXPECT_TRUE(a->isAnimatingNow());
  a->PlayAnim("back", 0, 0);
  EXPECT_EQ(a->CurrAnim, a->Anims[1]);
}

TEST_F(AnimatorTest, ClipsWithoutKeysOrWithPausedTimersLeaveTheObjectAlone) {
  auto still = stage->FindGameObject("Still");
  TAppAnimator* a = GetAnimator(*still);
  ASSERT_TRUE(a);
  ASSERT_TRUE(a->CurrAnim);
  ASSERT_TRUE(a->CurrAnim->Track);
  ASSERT_TRUE(a->CurrAnim->Gradient);
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_FLOAT_EQ(still->x, 40);
    EXPECT_FLOAT_EQ(still->y, 40);
    EXPECT_FLOAT_EQ(still->Alpha, 1);
  }
  // Paused, the mover keeps its percent while time runs; resumed, it goes on from there.
  auto mover = Watcher("Mover");
  TAppAnimator* m = GetAnimator(*mover);
  m->PlayAnimInd(0, 1000, 0);
  for (int i = 0; i < 10; ++i) Frame();
  m->Pause();
  const float x = mover->x;
  clock.Advance(2000);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FLOAT_EQ(mover->x, x);
  m->Pause();
  Frame();
  EXPECT_GT(mover->x, x);
  EXPECT_LT(mover->x, x + 5);
  EXPECT_FALSE(m->isAnimEnd());
}

TEST_F(AnimatorTest, CopiesOwnTheirClipsAndTheirDefaultClip) {
  auto mover = Watcher("Mover");
  TAppAnimator* a = GetAnimator(*mover);
  TGameObjectPtr copy = mover->Copy();  // started: its default clip plays
  TAppAnimator* c = GetAnimator(*copy);
  ASSERT_TRUE(c && c != a);
  ASSERT_EQ(c->Anims.size(), 2u);
  EXPECT_EQ(c->Obj, copy.get());
  EXPECT_EQ(c->DefaultAnim, c->Anims[0]);
  EXPECT_EQ(c->CurrAnim, c->Anims[0]);
  EXPECT_NE(c->Anims[0], a->Anims[0]);
  EXPECT_NE(c->Anims[0]->Track, a->Anims[0]->Track);
  EXPECT_EQ(c->Anims[0]->Id, 2);
  EXPECT_EQ(c->Anims[1]->Id, 6);
  // The source's id is not the copy's; the index is.
  c->PlayAnimId(1, 0, 0);
  EXPECT_EQ(LastReportedWarning(), "Animation with id '1' not found!");
  c->PlayAnimInd(1, 0, 0);
  EXPECT_EQ(c->CurrAnim, c->Anims[1]);
  // Editing the copy's curves leaves the source's alone.
  c->Anims[0]->Track->dim[1]->x = 999;
  EXPECT_FLOAT_EQ(a->Anims[0]->Track->dim[1]->x, 100);
  // Without a parent the gradient keeps the object's alpha.
  c->PlayAnimInd(0, 100, 0);
  clock.Advance(200);
  plat::ResetDrawState();
  copy->Calculate();
  EXPECT_FLOAT_EQ(copy->Alpha, 1);
  EXPECT_EQ(copy->ColorBlue, 255);
  EXPECT_EQ(copy->ColorRed, 0);
  copy->Free();
}

TEST_F(AnimatorTest, AnimatorsSaveWhatTheyLoad) {
  auto mover = Watcher("Mover");
  TBlockFilePtr saved = NewBlockFile("Mover");
  mover->Save(saved);
  TBlockFilePtr block = saved->isBlock("Animator");
  ASSERT_TRUE(block);
  EXPECT_EQ(GetBlockString(block, "DefaultAnim"), "Drift");
  const std::vector<TBlockFilePtr> clips = GetBlocksNamed(block, "Anim");
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(GetBlockInt(clips[0], "StandardPlayTime"), 500);
  EXPECT_TRUE(clips[1]->isBlock("Track"));
  EXPECT_FALSE(clips[1]->isBlock("Transform"));
  EXPECT_FALSE(clips[1]->isBlock("Gradient"));

  // Loaded again, the object saves the same text and its clips give the same values.
  auto again = std::make_shared<TAnimWatcher>();
  InitNewGameObject(*again);
  again->Load(saved);
  TBlockFilePtr resaved = NewBlockFile("Mover");
  again->Save(resaved);
  EXPECT_EQ(BlockFileText(resaved), BlockFileText(saved));
  TAppAnimator* b = GetAnimator(*again);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Obj, again.get());
  for (float p : {0.0f, 0.3f, 1.0f}) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GetAnimator(*mover)->Anims[0]->PutXY(x0, y0, p);
    b->Anims[0]->PutXY(x1, y1, p);
    EXPECT_FLOAT_EQ(x0, x1);
    EXPECT_FLOAT_EQ(y0, y1);
  }
  again->Free();
}

TEST_F(AnimatorTest, PopUpEntersAndLeavesThroughItsCenterClips) {
  Frame();
  OpenPopUp(dialog);
  ASSERT_TRUE(dialog->Center);
  TAppAnimator* a = dialog->CenterAnimator();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->CurrAnim, a->Anims[0]);
  EXPECT_EQ(a->AnimTimer.Time, 500);  // the pop-up's time, not the clip's 1000
  // The first frame is already placed: high above, small and clear.
  EXPECT_NEAR(dialog->Center->y, 140, 20);
  EXPECT_NEAR(dialog->Center->ScaleX, 0.5f, 0.05f);
  EXPECT_NEAR(dialog->Center->Alpha, 0, 0.05f);

  // Entering: it comes down, grows and fades in; the title follows it; no input meanwhile.
  auto title = dialog->FindGameObject("Title");
  const int t0 = Now();
  float lastY = dialog->Center->y;
  while (dialog->isShowing && Now() - t0 < 2000) {
    Frame();
    EXPECT_GE(dialog->Center->y, lastY);
    EXPECT_FLOAT_EQ(title->y, dialog->Center->y - 100 * dialog->Center->ScaleY);
    lastY = dialog->Center->y;
    if (dialog->isShowing) EXPECT_EQ(dialog->Inputs, 0);
  }
  EXPECT_GE(Now() - t0, 500);
  EXPECT_LE(Now() - t0, 500 + 51);
  EXPECT_FLOAT_EQ(dialog->Center->y, 540);
  EXPECT_FLOAT_EQ(dialog->Center->ScaleX, 1);
  EXPECT_FLOAT_EQ(dialog->Center->Alpha, 1);
  EXPECT_EQ(dialog->Inputs, 1);  // from the frame that saw the entrance end
  Frame();
  EXPECT_EQ(dialog->Inputs, 2);

  // Leaving: it goes down and fades out, then closes.
  dialog->HideMe();
  EXPECT_EQ(a->CurrAnim, a->Anims[1]);
  const int t1 = Now();
  float lastAlpha = 1;
  while (GetCurrScreenPopUp() == dialog && Now() - t1 < 2000) {
    Frame();
    if (GetCurrScreenPopUp() != dialog) break;
    EXPECT_LE(dialog->Center->Alpha, lastAlpha);
    lastAlpha = dialog->Center->Alpha;
  }
  EXPECT_NE(GetCurrScreenPopUp(), dialog);
  EXPECT_GE(Now() - t1, 500);
  EXPECT_LE(Now() - t1, 500 + 51);
  EXPECT_FLOAT_EQ(dialog->Center->y, 940);
  EXPECT_FLOAT_EQ(lastAlpha, 0);
  EXPECT_EQ(dialog->Inputs, 2);

  // Shown again, it enters again from the top.
  OpenPopUp(dialog);
  EXPECT_EQ(a->CurrAnim, a->Anims[0]);
  EXPECT_NEAR(dialog->Center->y, 140, 20);
}

TEST_F(AnimatorTest, AdvancedAnimatorOfAFixtureObjectPlaysFromSceneData) {
  auto big = stage->FindGameObject("Big");
  ASSERT_TRUE(big);
  auto spinner = std::dynamic_pointer_cast<TAnimWatcher>(ImportGameObject(Fixture("Objects/Spinner.GameObject"), big.get()));
  ASSERT_TRUE(spinner);
  TAppAdvAnimator* a = GetAdvAnimator(*spinner);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->Anims.size(), 2u);
  EXPECT_EQ(a->DefaultAnim, a->Anims[1]);  // "PULSE" ignoring case
  spinner->Start();
  ASSERT_EQ(a->CurrAnim, a->Anims[1]);
  EXPECT_EQ(a->AnimTimer.Time, 1000);  // the clip's standard time

  std::vector<float> xs;
  int frames = 0;
  while (!a->isAnimEnd() && frames < 200) {
    Frame();
    ++frames;
    xs.push_back(spinner->x);
    // x is the controller's value times the parent's scale (2), not an offset; y is computed;
    // red is 127.9 truncated; alpha 0.5 times the parent's 0.6.
    const float per = a->AnimTimer.Per;
    EXPECT_NEAR(spinner->x, 200 * per * 2, 1e-3);
    EXPECT_FLOAT_EQ(spinner->y, 80);
    EXPECT_EQ(spinner->ColorRed, 127);
    EXPECT_EQ(spinner->ColorGreen, 255);
    EXPECT_FLOAT_EQ(spinner->Alpha, 0.3f);
    EXPECT_FLOAT_EQ(spinner->ScaleX, 2);
    const float rot = per < 0.5f ? 180 * per : BezierQuadF(90, 0, 180, (per - 0.5f) * 2);
    EXPECT_NEAR(spinner->Rotation, rot, 1e-3);
  }
  EXPECT_GE(frames, 1000 / 17);
  EXPECT_LE(frames, 1000 / 16 + 2);
  EXPECT_FLOAT_EQ(spinner->x, 400);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
  // Finished, the end values hold; the hook runs every frame; stopped, placement is its own.
  Frame();
  EXPECT_FLOAT_EQ(spinner->x, 400);
  EXPECT_GE(spinner->AnimEnds, 1);
  a->Stop();
  Frame();
  EXPECT_FLOAT_EQ(spinner->x, 60);
  EXPECT_FLOAT_EQ(spinner->Alpha, 0.6f);
  // Named clips and reported misses.
  a->PlayAnim("wobble", 0, 1);
  Frame();
  EXPECT_FLOAT_EQ(spinner->ScaleY, 6);
  EXPECT_FLOAT_EQ(spinner->ScaleX, 2);
  const int errors = ReportErrorCount();
  a->PlayAnimInd(5, 0, 0);
  a->PlayAnimInd(-2, 0, 0);
  EXPECT_EQ(ReportErrorCount(), errors + 2);
  EXPECT_EQ(LastReportedError(), "Animation at index '-2' not found!");
  EXPECT_EQ(a->CurrAnim, a->Anims[0]);
}

TEST_F(AnimatorTest, AdvancedClipsSaveOnlyTheirChannelsAndCopyWithTheirDefault) {
  auto spinner = ImportGameObject(Fixture("Objects/Spinner.GameObject"), nullptr);
  ASSERT_TRUE(spinner);
  TAppAdvAnimator* a = GetAdvAnimator(*spinner);
  TAdvAnimPtr clip = CreateAdvAnim(4, "Edge");
  clip->Cv[0] = ControllerFromString("0|1|0");
  clip->Cv[8] = ControllerFromString("0|0.25|0 1|1|0");
  a->AddAnim(clip);
  TBlockFilePtr block = NewBlockFile("AdvAnimator");
  a->Save(block);
  const std::vector<TBlockFilePtr> clips = GetBlocksNamed(block, "Anim");
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(GetBlockString(block, "DefaultAnim"), "Pulse");
  std::vector<std::string> names;
  for (const auto& e : clips[2]->SubFiles) names.push_back(e->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Base", "Ctrl0", "Ctrl8"}));
  EXPECT_EQ(GetBlockString(clips[2], "Ctrl8"), "0|0.250000000|0 1|1|0");

  TAppAdvAnimator loaded;
  loaded.Load(block, *spinner);
  ASSERT_EQ(loaded.Anims.size(), 3u);
  EXPECT_EQ(loaded.Anims[2]->Name, "Edge");
  EXPECT_EQ(loaded.Anims[2]->Id, 4);
  EXPECT_FLOAT_EQ(loaded.Anims[2]->GetValue(8, 0.5f), 0.625f);
  EXPECT_FLOAT_EQ(loaded.Anims[2]->GetValue(3, 0.5f), 0);
  EXPECT_EQ(loaded.DefaultAnim, loaded.Anims[1]);

  // A copy has copies of all three clips, its default among them.
  TAppComponentPtr copied = a->Copy(*spinner);
  auto* c = dynamic_cast<TAppAdvAnimator*>(copied.get());
  ASSERT_TRUE(c);
  ASSERT_EQ(c->Anims.size(), 3u);
  EXPECT_EQ(c->DefaultAnim, c->Anims[1]);
  EXPECT_NE(c->Anims[1], a->Anims[1]);
  EXPECT_NE(c->Anims[1]->Cv[0], a->Anims[1]->Cv[0]);
  EXPECT_EQ(c->Anims[2]->Id, 4);

  // The rotated pair.
  EXPECT_NEAR(TAppAdvAnimator::CountRotatedX(10, 0, 90), 0, 1e-4);
  EXPECT_NEAR(TAppAdvAnimator::CountRotatedY(0, 0, 90), 10, 1e-4);
  spinner->Free();
}

}  // namespace
