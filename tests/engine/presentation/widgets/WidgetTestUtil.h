// Shared set-up of the widget tests: the scene fixture with the widget classes, the text
// styles of the fixture folder, a headless 1920 x 1080 surface, and the pointer driven
// through injected input events.
#pragma once
#include "tests/engine/core/scene/SceneTestUtil.h"

#include "engine/core/assets/Fonts.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/presentation/text/TextBox.h"
#include "engine/presentation/widgets/UIButton.h"
#include "engine/presentation/widgets/Widgets.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <array>

namespace widgettest {

class WidgetTest : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ResetWidgetsForTests();
    ResetTextClassesForTests();
    ResetFontsForTests();
    ResetImagesForTests();
    RegisterWidgetClasses();
    InstallWidgetHooks();
    InstallScreenHooks();
    ASSERT_TRUE(plat::OpenHeadlessGraphics(1920, 1080));
    SetLetterboxResolution(1920, 1080, ASPECT_LETTERBOX_BORDER);
    LoadFormats();
    LoadClassesFile();
  }
  void TearDown() override {
    SceneTest::TearDown();
    ResetWidgetsForTests();
    ResetTextClassesForTests();
    ResetFontsForTests();
    ResetImagesForTests();
    plat::SetImageFont(nullptr);
    plat::CloseGraphics();
    plat::SetHeadlessDisplay(nullptr);
  }

  static void Pointer(int x, int y) { plat::PostInputEvent({plat::InputEvent::MouseMove, 0, x, y}); }
  static void Button1(bool down) {
    plat::PostInputEvent({down ? plat::InputEvent::ButtonDown : plat::InputEvent::ButtonUp, 1});
  }
  // The screen becomes current at once (no transition) and has run one frame.
  template <class S>
  void MakeCurrent(const std::shared_ptr<S>& screen) {
    ChangeScreenInstantly(screen);
    MainLoop::RunFrame();
  }
  // One frame of the real loop (paced to 60 frames a second on the fake clock).
  static void Frame() { MainLoop::RunFrame(); }

  // RGBA of one pixel of the frame drawn last (before its flip: call from a draw hook, or
  // after drawing by hand).
  static std::array<int, 4> Pixel(int x, int y) {
    std::vector<uint8_t> px;
    if (!plat::GrabPixels(x, y, 1, 1, px)) return {-1, -1, -1, -1};
    return {px[0], px[1], px[2], px[3]};
  }
};

template <class W>
std::shared_ptr<W> Make(const std::string& name, float x, float y, float w, float h) {
  auto o = std::make_shared<W>();
  InitNewGameObject(*o);
  o->Name = name;
  o->Dim.SetData(x, y, w, h);
  return o;
}

}  // namespace widgettest
