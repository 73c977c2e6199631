// The game's start-up program on the shipped data, headless, run frame by frame through the real
// loop to the title; input goes in as platform events (mouse moves and buttons in game units,
// keys and typed characters).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "engine/core/screens/Transition.h"
#include "game/flow/FlowReset.h"
#include "game/flow/GameScreens.h"
#include "game/flow/ProfileStore.h"
#include "game/screens/GameScreen.h"
#include "game/startup/Startup.h"
#include "platform/ImageCodec.h"
#include "platform/Input.h"
#include "tests/engine/core/runtime/StartupFixture.h"

class MenusTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_EQ(::symlink(TEST_DATA_FOLDER, (root_ + "/DataFolder").c_str()), 0);
  }
  void TearDown() override {
    ResetGameFlowForTests();
    ResetStartupForTests();
    StartupTest::TearDown();
  }

  // The program up to the title's first frame and update (profiles as the per-user folder holds them).
  void StartToTitle() {
    PrepareGameProgram();
    for (int i = 0; i < 3000 && GetCurrScreen() != TitleScreen; ++i) ASSERT_EQ(Frame(), -1);
    ASSERT_EQ(GetCurrScreen(), TitleScreen);
    // The title's first update (which asks for the first player when there is none).
    ASSERT_EQ(Frame(), -1);
  }

  // One frame of the real loop, 16 ms later; a program end comes back as its exit code.
  int Frame() {
    clock_.Advance(16);
    try {
      MainLoop::RunFrame();
    } catch (const ProgramEnded& e) {
      return e.code;
    }
    return -1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(Frame(), -1);
  }
  // Frames until no pop-up animates and no transition runs (at most five seconds).
  void Settle() {
    for (int i = 0; i < 300; ++i) {
      const TAppPopUpPtr top = GetTopPopUp();
      auto* p = dynamic_cast<TPopUp*>(top.get());
      if (GetCurrScreen() != ScreenCrosser && (!p || !p->isPopUpAnimating())) {
        Frames(2);
        return;
      }
      ASSERT_EQ(Frame(), -1);
    }
    FAIL() << "the menus never settled";
  }

  // The pointer to a game position, then a press and a release over two frames.
  void ClickAt(float x, float y) {
    MoveLetterboxMouse(x, y);
    Frames(1);
    plat::PostInputEvent({plat::InputEvent::ButtonDown, 1});
    Frames(1);
    plat::PostInputEvent({plat::InputEvent::ButtonUp, 1});
    Frames(2);
  }
  // A click in the middle of the object.
  void ClickObject(const std::shared_ptr<TGameObject>& obj) {
    ASSERT_TRUE(obj);
    ClickAt(obj->x + obj->Dim.w * obj->ScaleX / 2, obj->y + obj->Dim.h * obj->ScaleY / 2);
  }
  // One player, "ANNA", listed in the index before the program starts.
  void OnePlayerListed() {
    const std::string folder = root_ + "/home/.local/share/HeskPlovikVarnelsDromeli";
    plat::CreateFolders(folder);
    Write(folder + "/Profiles.dat", "Profile{\n\tName = \"ANNA\"\n}\n");
  }
  std::string UserFile(const std::string& name) {
    std::string text;
    plat::LoadText(root_ + "/home/.local/share/HeskPlovikVarnelsDromeli/" + name, text);
    return text;
  }
  // The program ended and started again over the same folders.
  void Restart() {
    ResetGameFlowForTests();
    ResetStartupForTests();
    ResetAll();
    plat::CloseGraphics();
    StartToTitle();
  }
  // A click in the middle of the named object of the top pop-up (or of the screen).
  void Click(const std::string& name) {
    const TAppPopUpPtr top = GetTopPopUp();
    TAppScreen* where = top ? top.get() : GetCurrScreen().get();
    ASSERT_TRUE(where);
    const auto obj = where->FindGameObject(name);
    ASSERT_TRUE(obj) << name << " on " << where->Name;
    ClickAt(obj->x + obj->Dim.w * obj->ScaleX / 2, obj->y + obj->Dim.h * obj->ScaleY / 2);
  }
  void Key(int code) {
    plat::PostInputEvent({plat::InputEvent::KeyDown, code});
    plat::PostInputEvent({plat::InputEvent::KeyUp, code});
    Frames(2);
  }
  // Characters, one a frame (the name entry takes one a frame).
  void Type(const std::u32string& text) {
    for (char32_t c : text) {
      plat::PostInputEvent({plat::InputEvent::Char, static_cast<int>(c)});
      Frames(1);
    }
  }
  std::string TopName() {
    const TAppPopUpPtr top = GetTopPopUp();
    return top ? top->Name : std::string();
  }

  // With LOOK_DIR set, the frame is kept there as a picture for a look.
  void Look(const std::string& name) {
    const char* dir = std::getenv("LOOK_DIR");
    if (!dir) return;
    const std::string path = MainLoop::GetScreenshotPath();
    std::string jpeg, png;
    plat::Pixels pixels;
    if (!MainLoop::SaveScreenshot() || !plat::LoadBytes(path, jpeg) || !plat::DecodeImage(jpeg, pixels)) return;
    if (plat::EncodePng(pixels, png)) plat::SaveBytesAtomic(std::string(dir) + "/" + name + ".png", png);
    plat::DeleteFile(path);
  }
};
