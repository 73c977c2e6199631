/*
 * Loads and draws the picture of an image widget. LoadOwn turns the url from the scene block into
 * a full one, then either loads it and registers the asset or defers the work to PrepareAsset,
 * OnPrepareFirst or LoadImagesNow. Scale and handle live in the widget and are pushed to the image
 * object after loading and again before drawing, since several widgets can share one image.
 * Drawing covers the whole image, or a rectangle once SetRect or SetRectPercent has switched that
 * on.
 */
#include "engine/presentation/widgets/UIImage.h"

#include "engine/core/base/Strings.h"
#include "engine/core/files/Url.h"
#include "engine/core/screens/Loader.h"
#include "engine/core/screens/Screen.h"
#include "platform/Graphics.h"
#include "platform/Utf8.h"

namespace {

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && plat::UpperAscii(text.substr(0, prefix.size())) == plat::UpperAscii(prefix);
}

// Gives an empty folder when the object has no screen, so a url built from it stays as written.
std::string ScreenUrlOf(TAppObj& obj) {
  TAppScreen* s = obj.GetRootScreen();
  return s ? s->GetUrl() : std::string();
}

}  // namespace

void TUIImage::DrawType() {
  if (!Image || plat::GetDrawState().alpha == 0) return;
  // Handle and scale are set on every draw because CopyImageData shares the image object, and
  // another widget may have left its own values there.
  if (isMidHandled) Image->MidHandle();
  else Image->SetHandle(HandleX, HandleY);
  Image->SetDrawScale(DrawScaleX, DrawScaleY);
  if (isRectDraw) DrawRectOnly();
  else Image->Draw(x, y);
}

void TUIImage::DrawRectOnly() {
  if (!Image) return;
  Image->DrawSub(x + DrawRectStartW, y + DrawRectStartH, DrawRectW, DrawRectH, static_cast<float>(DrawRectSourceX),
                 static_cast<float>(DrawRectSourceY), DrawRectSourceW, DrawRectSourceH, static_cast<float>(HandleX),
                 static_cast<float>(HandleY));
}

std::string TUIImage::GetFlagsString() const {
  return std::to_string(isEnabled) + " " + std::to_string(isMipMapped) + " " + std::to_string(isFiltered) + " " +
         std::to_string(isLoadNowOn) + " " + std::to_string(isMidHandled) + " " + std::to_string(isLoadedOnDemand);
}

// The order must match GetFlagsString. A shorter text leaves the later flags alone: "1 0 1" sets
// isEnabled, isMipMapped and isFiltered and keeps the other three.
void TUIImage::SetFlagsFromString(const std::string& text) {
  int* fields[] = {&isEnabled, &isMipMapped, &isFiltered, &isLoadNowOn, &isMidHandled, &isLoadedOnDemand};
  const std::vector<std::string> words = SplitWords(TrimText(text));
  for (size_t i = 0; i < words.size() && i < 6; ++i) *fields[i] = TextToInt(words[i]);
}

// Scaling accumulates: a scale of 2 scaled by 1.5 becomes 3.
void TUIImage::ScaleAppObject_Own(float sx, float sy) {
  DrawScaleX *= sx;
  DrawScaleY *= sy;
  if (Image) Image->SetDrawScale(DrawScaleX, DrawScaleY);
}

void TUIImage::FreeAsset() {
  if (Image) Image->Free();
  Image.reset();
}

void TUIImage::OnFree() {
  FreeAsset();
  TUIObject::OnFree();
}

// Covers both ways an image can be unready: never created, because loading was deferred, or
// created lazily by Reload without its pixels.
void TUIImage::OnPrepareFirst() {
  if (!Image) Reload2();
  else if (!Image->isLoaded) Image->Load();
}

void TUIImage::PrepareAsset() {
  // Acts just for widgets that LoadOwn deferred, and once an image exists it does nothing.
  if (DoLoadOnDemand && !Image) Reload2();
}

void TUIImage::LoadImagesNow() {
  if (Url.empty()) return;
  if (!Image) Reload2();
  else if (!Image->isLoaded) Image->Load();
}

void TUIImage::ApplySettingsToImage() {
  if (!Image) return;
  Image->SetDrawScale(DrawScaleX, DrawScaleY);
  Image->SetHandle(HandleX, HandleY);
}

void TUIImage::Reload() {
  // An empty Url keeps the present image, so one given through SetImage survives a reload.
  if (Url.empty()) return;
  Image = LoadAppImage(ExpandUrl(Url), GetImageFlags(), isLoadNowOn ? 0 : 1, 1, 1);
  ApplySettingsToImage();
}

void TUIImage::Reload2() {
  if (Url.empty()) return;
  Image = LoadAppImage(ExpandUrl(Url), GetImageFlags(), 0, 1, 1);
  ApplySettingsToImage();
}

void TUIImage::SetHandle(int hx, int hy) {
  HandleX = hx;
  HandleY = hy;
  // Without this DrawType would go on centring the handle and ignore the new values.
  isMidHandled = 0;
}

// With takeSettings the widget adopts the image's handle and scale; otherwise its own values are
// applied to the image at the next draw. Url is not changed, and a null image just empties the
// widget.
void TUIImage::SetImage(const TAppImagePtr& image, int takeSettings) {
  Image = image;
  if (takeSettings && image) {
    HandleX = image->Handle_X;
    HandleY = image->Handle_Y;
    DrawScaleX = image->DrawScaleX;
    DrawScaleY = image->DrawScaleY;
  }
}

void TUIImage::SetRect(float w, float h, float sourceX, float sourceY, float sourceW, float sourceH) {
  isRectDraw = 1;
  DrawRectW = w;
  DrawRectH = h;
  DrawRectSourceX = TruncToInt(sourceX);
  DrawRectSourceY = TruncToInt(sourceY);
  DrawRectSourceW = sourceW;
  DrawRectSourceH = sourceH;
}

// Arguments are fractions, the destination measured against GetWidth and GetHeight and the source
// against the image's w and h. If GetWidth gives 200 and w is 100, a width of 0.5 draws 100 wide
// and a sourceX of 0.25 starts at 25. The results are stored as absolute sizes, so call it again
// when the image or its scale changes. Without an image nothing is set, not even isRectDraw.
void TUIImage::SetRectPercent(float startW, float startH, float w, float h, float sourceX, float sourceY,
                              float sourceW, float sourceH) {
  if (!Image) return;
  isRectDraw = 1;
  const float W = static_cast<float>(Image->GetWidth()), H = static_cast<float>(Image->GetHeight());
  const float RW = static_cast<float>(Image->w), RH = static_cast<float>(Image->h);
  DrawRectStartW = startW * W;
  DrawRectStartH = startH * H;
  DrawRectW = W * w;
  DrawRectH = H * h;
  DrawRectSourceX = TruncToInt(RW * sourceX);
  DrawRectSourceY = TruncToInt(RH * sourceY);
  DrawRectSourceW = RW * sourceW;
  DrawRectSourceH = RH * sourceH;
}

int TUIImage::GetImgWidth() const { return Image ? Image->GetWidth() : 0; }
int TUIImage::GetImgHeight() const { return Image ? Image->GetHeight() : 0; }

int TUIImage::GetImageFlags() const {
  if (isMipMapped && isFiltered) return 6;
  if (isMipMapped) return 4;
  if (isFiltered) return 2;
  return -1;
}

// Cuts the screen's folder off the front: with folder "ui/", "ui/bar.png" gives "bar.png". Any
// other url comes back whole.
std::string TUIImage::GetRelativeUrl() {
  const std::string folder = ScreenUrlOf(*this);
  if (!folder.empty() && Url.compare(0, folder.size(), folder) == 0) return Url.substr(folder.size());
  return Url;
}

void TUIImage::SaveOwn(const TBlockFilePtr& block) {
  // Saving also rewrites the widget's own LoadedUrl in relative form. The full Url is not stored,
  // since LoadOwn rebuilds it.
  LoadedUrl = MakeRelativeUrl(LoadedUrl);
  SetBlockFloat(block, "DrawScale", DrawScaleX, 0);
  SetBlockFloat(block, "DrawScale", DrawScaleY, 1);
  SetBlockString(block, "Url", LoadedUrl);
  SetBlockInt(block, "Handle", HandleX, 0);
  SetBlockInt(block, "Handle", HandleY, 1);
}

void TUIImage::LoadOwn(const TBlockFilePtr& block) {
  // Flags come first because isLoadedOnDemand and isLoadNowOn decide below whether and how the
  // image is loaded.
  if (block->isBlock("Flags")) SetFlagsFromString(GetBlockString(block, "Flags"));
  DrawScaleX = GetBlockFloat(block, "DrawScale", 0);
  DrawScaleY = GetBlockFloat(block, "DrawScale", 1);
  // A zero scale counts as not given: "0 0" becomes 1, 1, "2 0" becomes 2, 2 and "0 3" becomes 1,
  // 3.
  if (DrawScaleX == 0) DrawScaleX = 1;
  else if (DrawScaleY == 0) DrawScaleY = DrawScaleX;
  if (DrawScaleY == 0) DrawScaleY = 1;
  LoadedUrl = GetBlockString(block, "Url");
  Url.clear();
  if (!LoadedUrl.empty()) {
    // Both prefixes compare without regard to case, like every other url prefix.
    if (StartsWithIgnoringCase(LoadedUrl, "[BDIR]") || StartsWithIgnoringCase(LoadedUrl, "zip::"))
      Url = StartsWithIgnoringCase(LoadedUrl, "[BDIR]") ? "[BDIR]" + LoadedUrl.substr(6) : LoadedUrl;
    else
      Url = ScreenUrlOf(*this) + LoadedUrl;
    // A non-empty redirect replaces the url, so later reloads use it too.
    const std::string zipped = ZipRedirect(ExpandUrl(Url));
    if (!zipped.empty()) Url = zipped;
  }
  HandleX = GetBlockInt(block, "Handle", 0);
  HandleY = GetBlockInt(block, "Handle", 1);
  TAppScreen* screen = GetRootScreen();
  // Either the screen or the widget can ask for deferral, and isLoadedOnDemand starts as 1, so a
  // widget loads here only if its flags turn that off and the screen does not defer.
  DoLoadOnDemand = (screen && screen->isLoadingOnDemand) || isLoadedOnDemand ? 1 : 0;
  if (DoLoadOnDemand) return;
  Reload();
  if (Image && !Url.empty()) {
    if (screen) screen->AddAsset(Image);
    else QueueAsset(Image);
  }
}

// The copy shares the image object rather than loading another. The rectangle, centring and
// loading flags are not passed on.
void TUIImage::CopyImageData(TUIImage& o) const {
  o.Image = Image;
  o.Url = Url;
  o.LoadedUrl = LoadedUrl;
  o.DrawScaleX = DrawScaleX;
  o.DrawScaleY = DrawScaleY;
  o.HandleX = HandleX;
  o.HandleY = HandleY;
  o.isMipMapped = isMipMapped;
  o.isFiltered = isFiltered;
}

void TUIImage::CopyOwn(TGameObject& target) const {
  TUIObject::CopyOwn(target);
  if (auto* t = dynamic_cast<TUIImage*>(&target)) CopyImageData(*t);
}

int UIImageWidth(const TUIImage& image) { return image.GetImgWidth(); }
int UIImageHeight(const TUIImage& image) { return image.GetImgHeight(); }
