/*
 * Drives the widgets that change their look with the mouse. A four-state button draws nothing
 * itself: it finds image and text children by layer name, then on each update picks the current
 * state, sets a target opacity per layer, moves the present opacities toward the targets and
 * writes them to the children. The lookup must run before any fade can show, and both OnStart and
 * MakeButton do it. A light button instead draws a single image and adds a second, brighter pass
 * while hovered.
 */
#include "engine/presentation/widgets/UIButton.h"

#include <sstream>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Maths.h"
#include "engine/core/base/Strings.h"
#include "platform/Graphics.h"

namespace {

constexpr const char* kImageLayers[4] = {"NormalImg", "OverImg", "ClickImg", "UnactiveImg"};
constexpr const char* kTextLayers[4] = {"NormalTxt", "OverTxt", "ClickTxt", "UnactiveTxt"};

std::string JoinInts(const int* v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::to_string(v[i]) + " ";
  return TrimText(out);
}

// Fills exactly n values: words beyond n are ignored and missing ones become 0, so "300 200" read
// with n = 8 gives 300, 200 and six zeros.
void ReadInts(const std::string& text, int* v, int n) {
  const std::vector<std::string> words = SplitWords(TrimText(text));
  int k = 0;
  for (const std::string& w : words) {
    if (w.empty()) continue;
    if (k >= n) break;
    v[k++] = TextToInt(w);
  }
  for (; k < n; ++k) v[k] = 0;
}

}  // namespace

TUIButton::TUIButton() {
  isHoverable = 1;
  isClickable = 1;
  InitTimeTable();
  for (auto& row : DontHideWhen)
    for (int& v : row) v = 0;
  InitHideTable();
}

void TUIButton::InitTimeTable() {
  for (auto& row : ChangeTime) row[0] = row[1] = 500;
}

// The normal layer keeps its full target in all four states, so the other layers fade in and out
// while it stays shown.
void TUIButton::InitHideTable() {
  for (int s = 0; s < 4; ++s) DontHideWhen[0][s] = 1;
}

// A child that is missing or of another type leaves a null slot, which is why the code using these
// arrays tests every pointer. Run it again after adding or renaming layer children.
void TUIButton::InitSubButtonObjects() {
  for (int i = 0; i < 4; ++i) {
    Image[i] = std::dynamic_pointer_cast<TUIImage>(FindObject(kImageLayers[i]));
    Text[i] = std::dynamic_pointer_cast<TUITextBox>(FindObject(kTextLayers[i]));
  }
}

void TUIButton::ResetButton() {
  StatePer = {1, 0, 0, 0};
  dStatePer = {1, 0, 0, 0};
}

void TUIButton::OnStart() {
  InitSubButtonObjects();
  ResetButton();
  UpdateSubSettings();
}

// Forgets the cached layer, so later updates no longer fade a child that has left the button.
void TUIButton::OnRemoveChild(TAppObj* child) {
  for (int i = 0; i < 4; ++i) {
    if (Image[i].get() == child) Image[i].reset();
    if (Text[i].get() == child) Text[i].reset();
  }
}

int TUIButton::CurrStateId() const {
  // Held is tested before over because UpdateOver also sets isOver while the widget is held.
  // Testing isClicked keeps the pressed look in the update of the release, when isHolded is
  // already 0.
  if (isHolded || isClicked) return 2;
  if (isOver) return 1;
  return isActivated ? 0 : 3;
}

void TUIButton::UpdateStates() {
  const int s = CurrStateId();
  // With the default table, state 1 gives the targets {1, 1, 0, 0}: normal stays by its table
  // entry and over is the current state.
  for (int i = 0; i < 4; ++i) dStatePer[i] = i == s ? 1.0f : static_cast<float>(DontHideWhen[i][s]);
}

void TUIButton::UpdatePers() {
  for (int i = 0; i < 4; ++i) {
    // The target chooses the time: a layer heading for a nonzero opacity uses its fade-in time,
    // one heading for 0 its fade-out time. A time of 0 jumps straight to the target.
    const int t = dStatePer[i] != 0 ? ChangeTime[i][0] : ChangeTime[i][1];
    StatePer[i] = t == 0 ? dStatePer[i] : MoveTowardsInTime(StatePer[i], dStatePer[i], static_cast<float>(t));
  }
}

void TUIButton::UpdateSubSettings() {
  for (int i = 0; i < 4; ++i) {
    if (Image[i]) Image[i]->RGB.a = StatePer[i];
    if (Text[i]) Text[i]->RGB.a = StatePer[i];
  }
}

void TUIButton::UpdateUIType() {
  UpdateStates();
  UpdatePers();
  UpdateSubSettings();
}

void TUIButton::SetText(const std::string& text) {
  for (const auto& t : Text)
    if (t) t->SetText(text);
}

void TUIButton::SetTag(const std::string& tag) {
  for (const auto& t : Text)
    if (t) t->SetTag(tag);
}

void TUIButton::SetClass(const TTextClassPtr& style) {
  for (const auto& t : Text)
    if (t) t->SetClass(style);
}

void TUIButton::SetLine(int n) {
  // Without a screen nothing changes, TextLine included.
  if (!GetRootScreen()) return;
  TextLine = n;
  for (const auto& t : Text)
    if (t) t->SetLine(n);
}

// The tables are written flat, layer by layer, so ChangeTime reads in, out, in, out. LoadOwn
// relies on the same order and on the counts 8 and 16.
void TUIButton::SaveOwn(const TBlockFilePtr& block) {
  SetBlockString(block, "ChangeTime", JoinInts(&ChangeTime[0][0], 8));
  SetBlockString(block, "DontHideWhen", JoinInts(&DontHideWhen[0][0], 16));
}

void TUIButton::LoadOwn(const TBlockFilePtr& block) {
  ReadInts(GetBlockString(block, "ChangeTime"), &ChangeTime[0][0], 8);
  ReadInts(GetBlockString(block, "DontHideWhen"), &DontHideWhen[0][0], 16);
}

// The layer pointers are left out because they refer to this button's own children; the copy finds
// its own through InitSubButtonObjects.
void TUIButton::CopyOwn(TGameObject& target) const {
  TUIObject::CopyOwn(target);
  auto* t = dynamic_cast<TUIButton*>(&target);
  if (!t) return;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 2; ++k) t->ChangeTime[i][k] = ChangeTime[i][k];
    for (int k = 0; k < 4; ++k) t->DontHideWhen[i][k] = DontHideWhen[i][k];
  }
}

TUITextButton::TUITextButton() { Name = "TextButton"; }

// Image slots stay empty even if children with the image names exist, so this variant never fades
// them.
void TUITextButton::InitSubButtonObjects() {
  for (int i = 0; i < 4; ++i) {
    Image[i].reset();
    Text[i] = std::dynamic_pointer_cast<TUITextBox>(FindObject(kTextLayers[i]));
  }
}

// Light button -------------------------------------------------------------------------------

TUILightButton::TUILightButton() {
  isHoverable = 1;
  isClickable = 1;
  Name = "LightButton";
}

int TUILightButton::CurrStateId() const {
  if (isHolded || isClicked) return 2;
  if (isOver) return 1;
  return isActivated ? 0 : 3;
}

void TUILightButton::UpdateUIType() {
  switch (CurrStateId()) {
    case 1: dOverPer = 1; break;
    // An inactive button loses its glow at once, while leaving or pressing it lets the glow fade
    // through the default case.
    case 3: dOverPer = OverPer = 0; break;
    default: dOverPer = 0; break;
  }
  OverPer = MoveTowards(OverPer, dOverPer, OverSpeed, -1);
}

void TUILightButton::DrawType() {
  if (!Image || plat::GetDrawState().alpha == 0) return;
  Image->SetHandle(HandleX, HandleY);
  Image->SetDrawScale(DrawScaleX, DrawScaleY);
  Image->Draw(x, y);
  if (OverPer != 0) {
    plat::DrawState& st = plat::GetDrawState();
    // The alpha is copied before SetAlpha because st refers to the live draw state; it is put back
    // afterwards so that later drawing is not affected by the glow pass.
    const float alpha = st.alpha;
    plat::SetBlend(plat::BlendMode::Light);
    // The glow peaks at a quarter of the widget's alpha: Alpha 0.8 with OverPer 1 gives 0.2.
    plat::SetAlpha(Alpha * OverPer * 0.25f);
    Image->Draw(x, y);
    plat::SetBlend(plat::BlendMode::Alpha);
    st.alpha = alpha;
  }
}

void TUILightButton::CopyOwn(TGameObject& target) const {
  TUIImage::CopyOwn(target);
  if (auto* t = dynamic_cast<TUILightButton*>(&target)) t->OverSpeed = OverSpeed;
}

// Buttons made in code -----------------------------------------------------------------------

namespace {

// Builds a button whose first layers, up to the given count, get an image, and whose four layers
// all get a text box if asked. The children must be named and added before InitSubButtonObjects,
// which looks them up by name.
template <class B>
std::shared_ptr<B> MakeButton(int images, bool texts) {
  auto b = std::make_shared<B>();
  InitNewGameObject(*b);
  b->Collider = CreateCollider();
  for (int i = 0; i < 4; ++i) {
    if (i < images) {
      auto img = std::make_shared<TUIImage>();
      InitNewGameObject(*img);
      img->Name = kImageLayers[i];
      b->AddChild(img);
    }
    if (texts) {
      auto t = std::make_shared<TUITextBox>();
      InitNewGameObject(*t);
      t->Name = kTextLayers[i];
      b->AddChild(t);
    }
  }
  b->InitSubButtonObjects();
  return b;
}

}  // namespace

TUIButtonPtr CreateButtonWithTexts() { return MakeButton<TUIButton>(4, true); }
TUIButtonPtr CreateButtonFourImages() { return MakeButton<TUIButton>(4, false); }
// No UnactiveImg is made, so with the default table the inactive state shows the normal picture.
TUIButtonPtr CreateButtonThreeImages() { return MakeButton<TUIButton>(3, false); }
TUIButtonPtr CreateButtonTwoImages() { return MakeButton<TUIButton>(2, false); }
std::shared_ptr<TUITextButton> CreateTextButtonFourTexts() { return MakeButton<TUITextButton>(0, true); }
