// Mouse sampling, hit tests and the cursor image.
#include "engine/core/display/Mouse.h"
#include "engine/core/base/Convert.h"

#include "engine/core/base/Maths.h"
#include "engine/core/base/Report.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Settings.h"
#include "engine/core/files/Url.h"
#include "platform/Graphics.h"
#include "platform/ImageCodec.h"
#include "platform/Input.h"
#include "platform/Zip.h"

// Update takes one sample of the pointer into static fields, and the hit tests and Draw then read
// those fields instead of asking the platform, so they agree with each other until the next
// sample. Positions pass through the letterbox mapping before they are stored. The cursor picture
// takes two steps: SetCursorImage records the path and handle, and LoadCursorImage turns the path
// into the texture that Draw uses.
int Mouse::X = 0, Mouse::Y = 0, Mouse::Z = 0;
int Mouse::MoveX = 0, Mouse::MoveY = 0, Mouse::MoveZ = 0;
int Mouse::LastX = 0, Mouse::LastY = 0, Mouse::LastZ = 0;
int Mouse::Hit1 = 0, Mouse::Hit2 = 0, Mouse::Hit3 = 0;
int Mouse::Down1 = 0, Mouse::Down2 = 0, Mouse::Down3 = 0;
int Mouse::RightAsLeft = 0;

namespace {
std::string CursorUrl;
int CursorHandleX = 0, CursorHandleY = 0;
plat::TexturePtr CursorImage;
} // namespace

void Mouse::Clear() {
  Hit1 = Hit2 = Hit3 = 0;
  Down1 = Down2 = Down3 = 0;
  plat::FlushMouse();
}

void Mouse::ResetVectors() {
  MoveX = MoveY = MoveZ = 0;
  LastX = LastY = LastZ = 0;
}

void Mouse::Update() {
  plat::PollSystem();
  X = TruncToInt(LetterboxMouseX());
  Y = TruncToInt(LetterboxMouseY());
  // A positive result becomes 1, so the hit fields are flags and not click counts.
  Hit1 = plat::MouseHit(1) > 0 ? 1 : 0;
  Hit2 = plat::MouseHit(2) > 0 ? 1 : 0;
  Hit3 = plat::MouseHit(3) > 0 ? 1 : 0;
  Down1 = plat::MouseDown(1) ? 1 : 0;
  Down2 = plat::MouseDown(2) ? 1 : 0;
  Down3 = plat::MouseDown(3) ? 1 : 0;
  // The merge comes after sampling and leaves Hit2 and Down2 as they are, so a right click shows
  // up in both buttons.
  if (RightAsLeft) {
    if (Hit2) Hit1 = 1;
    if (Down2) Down1 = 1;
  }
  Z = plat::MouseZ();
  // Movement must be taken before the last values are overwritten: with LastX 100 and X 130 it is
  // 30.
  MoveX = X - LastX;
  MoveY = Y - LastY;
  MoveZ = Z - LastZ;
  LastX = X;
  LastY = Y;
  LastZ = Z;
}

void Mouse::Draw() {
  plat::PollSystem();
  // State left by earlier drawing would otherwise scale, turn or tint the cursor.
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  plat::SetColor(255, 255, 255);
  plat::SetBlend(plat::BlendMode::Alpha);
  plat::SetAlpha(1);
  if (!CustomCursor || !CursorImage) {
    plat::ShowPointer(true);
    return;
  }
  plat::DrawTexturedQuad(CursorImage.get(), static_cast<float>(X), static_cast<float>(Y),
                         static_cast<float>(CursorImage->Width()),
                         static_cast<float>(CursorImage->Height()),
                         static_cast<float>(CursorHandleX), static_cast<float>(CursorHandleY));
  plat::ShowPointer(false);
}

int Mouse::InRect(int x, int y, int w, int h) {
  // With x 10 and w 5, X from 10 to 15 passes, so touching rectangles share their common edge.
  return X >= x && X <= x + w && Y >= y && Y <= y + h ? 1 : 0;
}

int Mouse::InPoly(const std::vector<float>& xs, const std::vector<float>& ys) {
  return PointInPolygon(static_cast<float>(X), static_cast<float>(Y), xs, ys) ? 1 : 0;
}

int Mouse::InDim(const TDim& d) {
  // Each field is truncated by itself: x 10.9 with w 5.9 tests 10 to 15.
  return InRect(TruncToInt(d.x), TruncToInt(d.y), TruncToInt(d.w), TruncToInt(d.h));
}

int Mouse::InPoint(int x, int y) { return InRect(x - 4, y - 4, 8, 8); }

int Mouse::InDimPoint(const TDim& d) { return InPoint(TruncToInt(d.x), TruncToInt(d.y)); }

void SetCursorImage(const std::string& url, int handleX, int handleY) {
  // The new handle applies at the next Draw, the new picture only after LoadCursorImage.
  CursorUrl = url;
  CursorHandleX = handleX;
  CursorHandleY = handleY;
}

void LoadCursorImage() {
  // Dropped first, so an empty path or a failed load leaves no old picture behind.
  CursorImage = nullptr;
  if (CursorUrl.empty()) return;
  const std::string url = ResolveUrl(BaseFolder + CursorUrl);
  std::string bytes;
  plat::Pixels px;
  if (!plat::LoadUrlBytes(url, bytes) || !plat::DecodeImage(bytes, px)) {
    // Not fatal: the system pointer stays.
    ReportWarning("Couldn't load the cursor image '" + BaseFolder + CursorUrl + "'!");
    return;
  }
  CursorImage = plat::CreateTexture(px.width, px.height, px.rgba.data(), true);
}

bool IsCursorImageLoaded() { return CursorImage != nullptr; }

void ToggleCustomCursor() { CustomCursor = CustomCursor ? 0 : 1; }

void ResetMouseForTests() {
  Mouse::X = Mouse::Y = Mouse::Z = 0;
  Mouse::ResetVectors();
  Mouse::Hit1 = Mouse::Hit2 = Mouse::Hit3 = 0;
  Mouse::Down1 = Mouse::Down2 = Mouse::Down3 = 0;
  Mouse::RightAsLeft = 0;
  CursorUrl.clear();
  CursorHandleX = CursorHandleY = 0;
  CursorImage = nullptr;
}
