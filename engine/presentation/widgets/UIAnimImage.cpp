/*
 * Shows one image at a time from a set of frames, chosen by a timed animation. Loading reads how
 * the images are packed, builds the animations and then fills Frames, either at once or on first
 * demand. UpdateType moves CurrFrame on by the clock, and DrawType turns that step into an image
 * through the step's ImageIndex. Animations hold indexes and not images, so several steps can
 * reuse one frame and Frames can be rebuilt without touching them.
 */
#include "engine/presentation/widgets/UIAnimImage.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Url.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/Screen.h"
#include "platform/Graphics.h"

// Without `force` a present animation stays, even one that has finished, but its pause is lifted
// all the same. A forced null stops playback, and the first image is shown.
void TUIAnimImage::PlayAnimObj(const TRasterAnimPtr& anim, int looped, int force) {
  CurrAnimPaused = 0;
  if (!force && CurrAnim) return;
  CurrAnim = anim;
  CurrFrame = 0;
  CurrAnimLooped = looped;
  isCurrAnimFinished = 0;
  // The deadline of the first step: started at 1000 with a FrameTime of 80, it ends after 1080.
  NextFrameTime = AppMilliSecs() + (anim && !anim->Frames.empty() ? anim->Frames[0]->FrameTime : 0);
}

void TUIAnimImage::PlayAnimInd(int index, int looped, int force) {
  // An index out of range is ignored and the current animation goes on.
  if (index < 0 || index >= static_cast<int>(Anims.size())) return;
  PlayAnimObj(Anims[static_cast<size_t>(index)], looped, force);
}

void TUIAnimImage::RemoveAnim(const TRasterAnimPtr& anim) {
  // Takes out every entry equal to this pointer. CurrAnim and DefaultAnim keep their own
  // references, so a removed animation that is playing goes on.
  Anims.erase(std::remove(Anims.begin(), Anims.end(), anim), Anims.end());
}

// A negative count is raised to 0, since converting it to size_t would give a huge size.
void TUIAnimImage::ResizeUrls(int n) { urls.resize(static_cast<size_t>(std::max(0, n))); }

void TUIAnimImage::SetTheUrl(const std::string& url, int index) {
  if (index < 0) return;
  // Grows the list up to the index, leaving empty strings in between. Reload reads just the first
  // url, so setting index 1 in an empty list loads nothing yet.
  if (static_cast<int>(urls.size()) < index + 1) urls.resize(static_cast<size_t>(index) + 1);
  urls[static_cast<size_t>(index)] = url;
  Reload();
}

void TUIAnimImage::SetDrawScale(float sx, float sy) {
  DrawScaleX = sx;
  DrawScaleY = sy;
  for (const auto& f : Frames)
    if (f) f->SetDrawScale(sx, sy);
}

// Multiplies the present scale, unlike SetDrawScale, which replaces it. Just the current image is
// told here; DrawType gives the scale to whichever frame it draws next.
void TUIAnimImage::ScaleAppObject_Own(float sx, float sy) {
  DrawScaleX *= sx;
  DrawScaleY *= sy;
  if (Image) Image->SetDrawScale(DrawScaleX, DrawScaleY);
}

// Requires a current animation. The step is clamped in case the animation now has fewer steps, and
// an image index outside Frames falls back to the first image.
TAppImagePtr TUIAnimImage::GetImageFrame_ByAnim() {
  if (CurrAnim->Frames.empty()) return Frames.empty() ? nullptr : Frames[0];
  CurrFrame = std::clamp(CurrFrame, 0, static_cast<int>(CurrAnim->Frames.size()) - 1);
  const int index = CurrAnim->Frames[static_cast<size_t>(CurrFrame)]->ImageIndex;
  if (Frames.empty()) return nullptr;
  return index >= 0 && index < static_cast<int>(Frames.size()) ? Frames[static_cast<size_t>(index)] : Frames[0];
}

// Also sets CurrDrawDir for DrawType, so the size getters, which call this, update it too.
TAppImagePtr TUIAnimImage::GetImageFrame() {
  CurrDrawDir = 0;
  if (!CurrAnim) return Frames.empty() ? nullptr : Frames[0];
  if (!CurrAnim->Frames.empty())
    CurrDrawDir = CurrAnim->Frames[static_cast<size_t>(std::clamp(CurrFrame, 0, static_cast<int>(CurrAnim->Frames.size()) - 1))]
                      ->DrawDir;
  return GetImageFrame_ByAnim();
}

int TUIAnimImage::GetFrameWidth() {
  const TAppImagePtr img = GetImageFrame();
  return img ? img->GetWidth() : 0;
}

int TUIAnimImage::GetFrameHeight() {
  const TAppImagePtr img = GetImageFrame();
  return img ? img->GetHeight() : 0;
}

std::string TUIAnimImage::GetRelativeUrls(int index) {
  if (index < 0 || index >= static_cast<int>(urls.size())) return "";
  TAppScreen* s = GetRootScreen();
  return StripBaseFolders(urls[static_cast<size_t>(index)], s ? s->GetUrl() : "");
}

void TUIAnimImage::UpdateType() {
  if (isAnimDisabled || !CurrAnim) return;
  // The finished flag is cleared on each update that has an enabled animation, so it lasts from
  // the update that reached the end until the next one. A looped animation raises it at every
  // wrap.
  isCurrAnimFinished = 0;
  if (CurrAnimPaused || AppMilliSecs() <= NextFrameTime) return;
  const int count = static_cast<int>(CurrAnim->Frames.size());
  ++CurrFrame;
  if (CurrFrame >= count) {
    // With three steps, going past step 2 returns to 0 when looped and stays on 2 otherwise. An
    // empty animation stays on 0.
    CurrFrame = CurrAnimLooped ? 0 : std::max(0, count - 1);
    isCurrAnimFinished = 1;
  }
  // Timed from now and not from the old deadline, so a long delay moves the animation by one step
  // instead of skipping several.
  NextFrameTime = AppMilliSecs() + (count > 0 ? CurrAnim->Frames[static_cast<size_t>(CurrFrame)]->FrameTime : 0);
}

void TUIAnimImage::DrawType() {
  Image = GetImageFrame();
  // Image is already set at this point, so it stays current even when nothing is drawn at alpha 0.
  if (!Image || plat::GetDrawState().alpha == 0) return;
  // Handle and scale are set again at each draw, because copied widgets point to the same frame
  // images and may have other values.
  if (isMidHandled) Image->MidHandle();
  else Image->SetHandle(HandleX, HandleY);
  Image->SetDrawScale(DrawScaleX, DrawScaleY);
  if (isRectDraw) {
    DrawRectOnly();
    return;
  }
  plat::DrawState& st = plat::GetDrawState();
  // Direction 1 mirrors the image through a negative x scale, which is put back right after the
  // draw.
  if (CurrDrawDir == 1) {
    const float sx = st.scaleX;
    st.scaleX = -sx;
    Image->Draw(x, y);
    st.scaleX = sx;
  } else {
    Image->Draw(x, y);
  }
}

void TUIAnimImage::OnStart() {
  // Looped but not forced, so an animation begun before the start keeps playing.
  if (DefaultAnim) PlayAnimObj(DefaultAnim, 1, 0);
}

// Builds the frames from the first url. Every early return leaves the existing Frames in place, as
// the new ones are gathered in `made` and moved over at the end.
void TUIAnimImage::Reload() {
  if (urls.empty() || urls[0].empty()) return;
  const std::string url = urls[0];
  const int lazy = isLoadNowOn ? 0 : 1;
  const int flags = GetImageFlags();
  std::vector<TAppImagePtr> made;
  switch (LoadingTechnic) {
    case 0:
      if (Cols == 0 || Rows == 0) return;
      made = LoadImageArray(url, Cols, Rows, flags, lazy, DrawScaleX, DrawScaleY);
      break;
    case 1:
      // This technique needs the frame size as well as the grid, so a zero in any of the four
      // stops it.
      if (Cols == 0 || Rows == 0 || FrameW == 0 || FrameH == 0) return;
      made = LoadImageFrames(url, FrameW, FrameH, Cols, Rows, flags, lazy, DrawScaleX, DrawScaleY);
      break;
    case 2:
      made = LoadTextureImages(url, flags, lazy, DrawScaleX, DrawScaleY);
      break;
    default:
      return;  // technique 3 loads nothing
  }
  Frames = std::move(made);
  for (const auto& f : Frames)
    if (f) f->SetHandle(HandleX, HandleY);
}

// Switches lazy loading off for one Reload and then restores the setting.
void TUIAnimImage::Reload2() {
  const int saved = isLoadNowOn;
  isLoadNowOn = 1;
  Reload();
  isLoadNowOn = saved;
}

// Without frames they are built and loaded at once; otherwise just those not yet loaded are
// loaded.
void TUIAnimImage::OnPrepareFirst() {
  if (Frames.empty()) Reload2();
  else
    for (const auto& f : Frames)
      if (f && !f->isLoaded) f->Load();
}

void TUIAnimImage::PrepareAsset() {
  // The on-demand counterpart of Load_AssetData: once Frames is filled, later calls do nothing.
  if (DoLoadOnDemand && Frames.empty()) Reload2();
}

void TUIAnimImage::LoadImagesNow() {
  if (urls.empty() || urls[0].empty()) return;
  OnPrepareFirst();
}

void TUIAnimImage::Load_FramesData(const TBlockFilePtr& block) {
  // The technique decides what each PackData position means: the url is at 2 for technique 0, at 5
  // for technique 1 and at 0 for technique 2.
  LoadingTechnic = GetBlockInt(block, "LoadingTechnic");
  std::string url;
  switch (LoadingTechnic) {
    case 0:
      Cols = GetBlockInt(block, "PackData", 0);
      Rows = GetBlockInt(block, "PackData", 1);
      url = GetBlockString(block, "PackData", 2);
      break;
    case 1:
      Cols = GetBlockInt(block, "PackData", 0);
      Rows = GetBlockInt(block, "PackData", 1);
      FrameW = GetBlockInt(block, "PackData", 2);
      FrameH = GetBlockInt(block, "PackData", 3);
      FramesCount = GetBlockInt(block, "PackData", 4);
      url = GetBlockString(block, "PackData", 5);
      break;
    case 2:
      url = GetBlockString(block, "PackData", 0);
      break;
    default:
      break;
  }
  // Cleared even when no url was read, so Reload then returns early.
  urls.clear();
  if (!url.empty()) {
    TAppScreen* s = GetRootScreen();
    urls.push_back(s ? ExpandUrl(url, s->GetUrl()) : ExpandUrl(url));
  }
}

void TUIAnimImage::Load_Animations(const TBlockFilePtr& block) {
  Anims.clear();
  for (const TBlockFilePtr& e : GetEntriesNamed(block, "Anim")) {
    auto a = std::make_shared<TRasterAnim>();
    a->Load(e->GetString(0));
    Anims.push_back(a);
  }
  DefaultAnim.reset();
  if (block->isBlock("DefaultAnim")) {
    const int i = GetBlockInt(block, "DefaultAnim");
    // DefaultAnim is stored as a position in the list just read, so the animations must come
    // first. A position out of range leaves it null, and OnStart plays nothing.
    if (i >= 0 && i < static_cast<int>(Anims.size())) DefaultAnim = Anims[static_cast<size_t>(i)];
  }
}

void TUIAnimImage::Load_AssetData() {
  TAppScreen* screen = GetRootScreen();
  // Either the screen or the widget itself can ask for on-demand loading; the frames are then left
  // to PrepareAsset.
  DoLoadOnDemand = (screen && screen->isLoadingOnDemand) || isLoadedOnDemand ? 1 : 0;
  if (DoLoadOnDemand) return;
  Reload();
  for (const auto& f : Frames) {
    if (!f) continue;
    // The frames go to the screen's assets, or to the general queue when the widget has no root
    // screen.
    if (screen) screen->AddAsset(f);
    else QueueAsset(f);
  }
}

void TUIAnimImage::LoadOwn(const TBlockFilePtr& block) {
  if (block->isBlock("Flags")) SetFlagsFromString(GetBlockString(block, "Flags"));
  if (block->isBlock("DrawScale")) {
    DrawScaleX = GetBlockFloat(block, "DrawScale", 0);
    DrawScaleY = GetBlockFloat(block, "DrawScale", 1);
  }
  if (DrawScaleX == 0) DrawScaleX = 1;
  // Runs after the x test, so a zero y copies a valid x: 2 and 0 become 2 and 2, while 0 and 0
  // become 1 and 1.
  if (DrawScaleY == 0) DrawScaleY = DrawScaleX;
  if (block->isBlock("Handle")) {
    HandleX = GetBlockInt(block, "Handle", 0);
    HandleY = GetBlockInt(block, "Handle", 1);
  }
  // Load_AssetData must come last of the three, because its Reload uses the urls and grid read
  // here, as well as the flags, scale and handle read above.
  Load_FramesData(block);
  Load_Animations(block);
  Load_AssetData();
  SetDrawScale(DrawScaleX, DrawScaleY);
}

void TUIAnimImage::SaveOwn(const TBlockFilePtr& block) {
  LoadedUrl = MakeRelativeUrl(LoadedUrl);
  // A scale of 1 by 1 is left out, as LoadOwn turns a zero scale into 1.
  if (DrawScaleX != 1 || DrawScaleY != 1) {
    SetBlockFloat(block, "DrawScale", DrawScaleX, 0);
    SetBlockFloat(block, "DrawScale", DrawScaleY, 1);
  }
  SetBlockInt(block, "LoadingTechnic", LoadingTechnic);
  TAppScreen* s = GetRootScreen();
  const std::string url = urls.empty() ? "" : (s ? MakeRelativeUrl(urls[0], s->GetUrl()) : MakeRelativeUrl(urls[0]));
  if (LoadingTechnic == 0 && !urls.empty()) {
    SetBlockInt(block, "PackData", Cols, 0);
    SetBlockInt(block, "PackData", Rows, 1);
    SetBlockString(block, "PackData", url, 2);
  } else if (LoadingTechnic == 1 && !urls.empty()) {
    SetBlockInt(block, "PackData", Cols, 0);
    SetBlockInt(block, "PackData", Rows, 1);
    SetBlockInt(block, "PackData", FrameW, 2);
    SetBlockInt(block, "PackData", FrameH, 3);
    SetBlockInt(block, "PackData", FramesCount, 4);
    SetBlockString(block, "PackData", url, 5);
  } else if (LoadingTechnic == 2) {
    SetBlockString(block, "PackData", url, 0);
  }
  for (const auto& a : Anims) SetBlockString(block, "Anim", a->Save(), 0, 1);
  if (DefaultAnim) {
    // Saved as a position, which matches the order of the Anim entries written above. A default
    // that is no longer in the list is not written.
    const auto it = std::find(Anims.begin(), Anims.end(), DefaultAnim);
    if (it != Anims.end()) SetBlockInt(block, "DefaultAnim", static_cast<int>(it - Anims.begin()));
  }
  if (HandleX != 0 || HandleY != 0) {
    SetBlockInt(block, "Handle", HandleX, 0);
    SetBlockInt(block, "Handle", HandleY, 1);
  }
}

// Animations are duplicated so that each widget can change its own, while the frame images are
// shared. The playing animation and its step are not copied.
void TUIAnimImage::CopyAnimImageData(TUIAnimImage& o) const {
  o.Anims.clear();
  for (const auto& a : Anims) {
    auto c = a->Copy();
    o.Anims.push_back(c);
    // The default must point to the target's own copy, not to the source's animation.
    if (a == DefaultAnim) o.DefaultAnim = c;
  }
  o.Frames = Frames;
  o.Url = Url;
  o.LoadedUrl = LoadedUrl;
  o.DrawScaleX = DrawScaleX;
  o.DrawScaleY = DrawScaleY;
  o.HandleX = HandleX;
  o.HandleY = HandleY;
  o.isMipMapped = isMipMapped;
  o.isFiltered = isFiltered;
  o.LoadingTechnic = LoadingTechnic;
  o.Rows = Rows;
  o.Cols = Cols;
  o.FrameW = FrameW;
  o.FrameH = FrameH;
  o.FramesCount = FramesCount;
  o.urls = urls;
}

void TUIAnimImage::CopyOwn(TGameObject& target) const {
  TUIObject::CopyOwn(target);
  // A target of another type gets just the base part copied above.
  if (auto* t = dynamic_cast<TUIAnimImage*>(&target)) CopyAnimImageData(*t);
}
