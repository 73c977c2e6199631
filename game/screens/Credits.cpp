// The credits and the nine-piece frame.
#include "game/screens/Credits.h"

#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/TextFiles.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "game/flow/GameScreens.h"
#include "game/screens/MenuHelpers.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

// Rolls a text file up the screen as credits and draws a frame that stretches to its object's
// size. Set-up turns the file into styled lines and adds up their heights, update moves the top
// edge up and wraps it, and draw walks down the lines from that edge. One input check serves the
// credits both as a pop-up and as the current screen. The frame is separate: its nine images are
// shared by the frame objects and loaded when the first one is found empty.
std::array<TTextClassPtr, 3> CreditsClasses;
float CreditsScrollSpeed = 1.0f;
std::array<TAppImagePtr, 9> FrameImages;

namespace {

constexpr float kVirtualHeight = 1080;
constexpr float kCentreX = 960;

bool LeaveCreditsInput() {
  return Mouse::Hit1 || MenuKeyHit(plat::Key::Escape) || MenuKeyHit(plat::Key::Enter) || MenuKeyHit(plat::Key::Space);
}

}  // namespace

std::string CreditsTextsFile() { return BaseFolder + "local/" + LanguageCode + "/txt/CreditsTexts.txt"; }

// The marker is cut off and picks style and height: "$Team" becomes "Team" in style 0, 64 high. An
// empty line keeps a height of 28, so it still takes up room.
TCreditText ParseCreditLine(const std::string& line) {
  TCreditText t;
  if (line.empty()) {
    t.ClassIndex = 0;
    t.Height = 28;
  } else if (line[0] == '$') {
    t.ClassIndex = 0;
    t.Text = line.substr(1);
    t.Height = 64;
  } else if (line[0] == '#') {
    t.ClassIndex = 1;
    t.Text = line.substr(1);
    t.Height = 52;
  } else {
    t.ClassIndex = 2;
    t.Text = line;
    t.Height = 40;
  }
  return t;
}

int TCreditText::Draw(float x, float y) const {
  const TTextClassPtr& style = CreditsClasses[ClassIndex];
  if (style && !Text.empty()) {
    SetTextClass(style);
    const int w = TruncToInt(TextWidthWithClass(Text));
    DrawTextWithClass(Text, x - static_cast<float>(w / 2), y);
  }
  return TruncToInt(Height);
}

void TCreditsObject::OnSetup() {
  // Without this reset a second set-up would append the lines again.
  Texts.clear();
  Height = 0;
  const std::string url = CreditsTextsFile();
  if (!plat::FileExists(url)) {
    // No credits text: an empty roll, not a read error.
    ReportWarning("No credits text '" + url + "'; the credits are empty.");
  } else {
    const auto file = LoadTxtFile(url);
    for (int n = 1; file && n <= file->Lines(); ++n) {
      Texts.push_back(ParseCreditLine(GetTxtLine(file, n)));
      // Truncated as in OnDraw, so that the total equals the distance the lines really take up.
      Height += TruncToInt(Texts.back().Height);
    }
  }
  CreditsClasses = {GetTextClass("Credits-1"), GetTextClass("Credits-2"), GetTextClass("Credits-3")};
}

void TCreditsObject::OnPrepare() { Dim.y = kVirtualHeight; }

void TCreditsObject::OnUpdate() {
  // With a Height of 500 the roll runs from 1080 down to -500, when the last line has left the
  // top, and then starts again.
  Dim.y -= CreditsScrollSpeed * FrameDelta;
  if (Dim.y < -static_cast<float>(Height)) Dim.y = kVirtualHeight;
}

void TCreditsObject::OnRegisterFields() {
  RegisterField("ClipTop");
  RegisterField("ClipBottom");
}

void TCreditsObject::OnDraw() {
  CurrY = y;
  for (const TCreditText& t : Texts) {
    const float h = static_cast<float>(TruncToInt(t.Height));
    if (CurrY >= static_cast<float>(ClipTop) && CurrY + h <= static_cast<float>(ClipBottom)) t.Draw(kCentreX, CurrY);
    CurrY += h;
  }
}

void TCredits::OnSetup() { CreditsObject = FindMenuObject<TCreditsObject>(*this, "Credits"); }

void TCredits::OnInterface() {
  if (LeaveCreditsInput()) ChangeGameScreen(TitleScreen);
}

void TCredits::Interface() {
  // Shown as a screen rather than a pop-up it has no entrance of its own.
  if (!GetCurrScreen() || GetCurrScreen().get() != this) {
    TPopUp::Interface();
    return;
  }
  if (LeaveCreditsInput()) ChangeGameScreen(TitleScreen);
}

void LoadFrameImages() {
  for (int n = 0; n < 9; ++n) {
    FrameImages[n] = LoadAppImage(BaseFolder + "common/Frame_" + std::to_string(n) + ".png", 6);
  }
  // A handle of 31 pushes the top and left pieces outwards, so the border lies outside the
  // object's rectangle.
  const std::pair<int, int> handles[9] = {{31, 31}, {0, 31}, {0, 31}, {0, 0}, {0, 0}, {0, 0}, {31, 0}, {31, 0}, {0, 0}};
  for (int n = 0; n < 9; ++n)
    if (FrameImages[n]) FrameImages[n]->SetHandle(handles[n].first, handles[n].second);
}

void TRectFrame::OnSetup() {
  if (!FrameImages[0]) LoadFrameImages();
}

void TRectFrame::OnDraw() {
  if (!FrameImages[0]) LoadFrameImages();
  // One missing image suppresses the whole frame.
  for (const auto& image : FrameImages)
    if (!image) return;
  const float W = Dim.w * ScaleX;
  const float H = Dim.h * ScaleY;
  plat::DrawState& st = plat::GetDrawState();
  // The pieces overwrite the shared draw scale, so it is put back at the end.
  const float sx = st.scaleX, sy = st.scaleY;
  auto piece = [&](int n, float px, float py, float scaleX, float scaleY) {
    st.scaleX = scaleX;
    st.scaleY = scaleY;
    FrameImages[n]->Draw(px, py);
  };
  piece(0, x, y, ScaleX, ScaleY);
  piece(2, x + W, y, ScaleX, ScaleY);
  piece(4, x + W, y + H, ScaleX, ScaleY);
  piece(6, x, y + H, ScaleX, ScaleY);
  // Edges stretch along one axis only: a W of 320 gives a scale of 10, which spans the side with a
  // 32-pixel piece.
  piece(1, x, y, W / 32, ScaleY);
  piece(5, x, y + H, W / 32, ScaleY);
  piece(3, x + W, y, ScaleX, H / 32);
  piece(7, x, y, ScaleX, H / 32);
  // Both sizes are divisors below, hence the test for zero.
  const int mw = FrameImages[8]->GetWidth(), mh = FrameImages[8]->GetHeight();
  // The middle reaches one pixel under the right and bottom pieces, so that no seam shows
  // between them whatever the scale.
  if (mw > 0 && mh > 0) piece(8, x, y, (W + 1) / static_cast<float>(mw), (H + 1) / static_cast<float>(mh));
  st.scaleX = sx;
  st.scaleY = sy;
}

TCreditsPtr CreateCreditsScreen() {
  auto screen = std::make_shared<TCredits>();
  screen->Init(9889, "Credits");
  return screen;
}

void ResetCreditsForTests() {
  // Emptying the styles makes lines draw nothing until the next set-up.
  CreditsClasses = {};
  CreditsScrollSpeed = 1.0f;
  FrameImages = {};
}
