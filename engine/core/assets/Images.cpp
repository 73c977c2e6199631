// Image assets: texture cache, regions and region files, packs, frames, loaders and drawing.
#include "engine/core/assets/Images.h"

#include <algorithm>

#include "engine/core/assets/AssetQueue.h"
#include "engine/core/assets/DrawHelpers.h"
#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Url.h"
#include "platform/Draw.h"
#include "platform/Files.h"
#include "platform/Utf8.h"
#include "platform/Xml.h"
#include "platform/Zip.h"

// Turns urls into drawable images that share picture files. A loader finds or makes a texture, or
// builds a grid pack, and returns images that refer to it weakly, while Textures and Packs keep it
// alive. With lazy loading the regions can exist before the picture is read by a later Load.
// Drawing scales the global drawing state for the length of the call, and shows a text where a
// texture has no picture.
std::vector<TAppTexturePtr> ImagesManager::Textures;
std::vector<TAppTexturePtr> ImagesManager::Packs;
int ImagesManager::CountSwaps = 0;
int ImagesManager::Swaps = 0;

namespace {

const TAppTexture* LastDrawnTexture = nullptr;

bool UrlExists(const std::string& url) {
  return plat::IsZipUrl(url) ? plat::ZipEntryExists(url) : plat::FileExists(url);
}

std::string Upper(std::string_view s) { return plat::UpperAscii(s); }

// Restores the drawing scale when a draw returns.
struct ScaleGuard {
  float sx, sy;
  ScaleGuard() : sx(plat::GetDrawState().scaleX), sy(plat::GetDrawState().scaleY) {}
  ~ScaleGuard() {
    plat::GetDrawState().scaleX = sx;
    plat::GetDrawState().scaleY = sy;
  }
};

// The texture's list owns its regions, so a region points back weakly; a strong pointer would make
// a cycle that keeps both alive. isSingle stays 0, so Draw cuts the rectangle out of the picture.
TAppImagePtr NewRegion(const TAppTexturePtr& texture, const std::string& name, int x, int y, int w, int h) {
  auto img = std::make_shared<TAppImage>();
  img->Texture = texture;
  img->Url = name;
  img->Flags = texture->Flags;
  img->x = x;
  img->y = y;
  img->w = w;
  img->h = h;
  return img;
}

} // namespace

// ---- TAppAsset ----

void TAppAsset::Free() {
  if (!isFreeable) return;
  isLoaded = 0;
  OnFree();
}

void TAppAsset::Load() {
  if (isLoaded) return;
  isLoaded = 1;
  OnLoad();
}

// ---- TAppTexture ----

void TAppTexture::Free() {
  if (!isLoaded) return;
  Img.reset();
  isLoaded = 0;
}

bool ParseRegionXml(std::string_view bytes, std::vector<TRegionRecord>& out) {
  out.clear();
  std::vector<plat::XmlElement> elements;
  if (!plat::ReadXmlRootChildren(bytes, elements)) return false;
  // Names are stored in upper case because LoadAppImage looks them up with an upper-cased url and
  // GetImage compares exactly.
  for (const auto& e : elements)
    out.push_back({Upper(TrimText(e.Attribute("name"))), TextToInt(e.Attribute("x")), TextToInt(e.Attribute("y")),
                   TextToInt(e.Attribute("width")), TextToInt(e.Attribute("height"))});
  return true;
}

std::vector<TRegionRecord> ParseRegionText(std::string_view text) {
  std::vector<TRegionRecord> out;
  const std::vector<std::string> lines = Explode(TrimText(text), "\n");
  // Line 0 holds the count (not used). An incomplete last group is not read.
  for (size_t i = 1; i + 5 <= lines.size(); i += 5)
    out.push_back({Upper(TrimText(lines[i])), TextToInt(lines[i + 1]), TextToInt(lines[i + 2]),
                   TextToInt(lines[i + 3]), TextToInt(lines[i + 4])});
  return out;
}

void TAppTexture::LoadDataXML(const std::string& url) {
  images.clear();
  std::string bytes;
  std::vector<TRegionRecord> records;
  if (!plat::LoadUrlBytes(url, bytes) || !ParseRegionXml(bytes, records)) {
    ReportError("Can't read the region file '" + url + "'!");
    return;
  }
  const TAppTexturePtr self = shared_from_this();
  for (const auto& r : records) images.push_back(NewRegion(self, r.name, r.x, r.y, r.w, r.h));
}

void TAppTexture::LoadDataTXT(const std::string& url) {
  images.clear();
  std::string text;
  if (!plat::LoadUrlText(url, text)) {
    ReportError("Can't read the region file '" + url + "'!");
    return;
  }
  const TAppTexturePtr self = shared_from_this();
  for (const auto& r : ParseRegionText(text)) images.push_back(NewRegion(self, r.name, r.x, r.y, r.w, r.h));
}

void TAppTexture::LoadData() {
  const size_t slash = Url.find_last_of('/');
  const size_t dot = Url.find_last_of('.');
  // The dot counts only behind the last slash: "A/PIC.PNG" gives "A/PIC", but "A.B/PIC" has its
  // dot at 1 and its slash at 3 and stays whole.
  const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? Url.substr(0, dot) : Url;
  if (UrlExists(base + ".xml")) LoadDataXML(base + ".xml");
  else if (UrlExists(base + ".txt")) LoadDataTXT(base + ".txt");
}

void TAppTexture::Load() {
  if (isLoaded) return;
  // Also set when reading the picture fails: Img is then null, and further calls do nothing until
  // Free clears the flag.
  isLoaded = 1;
  Img = plat::LoadImage(ExpandUrl(Url), Flags);
}

TAppImagePtr TAppTexture::GetImage(const std::string& name) const {
  const std::string n = TrimText(name);
  for (const auto& img : images)
    if (img->Url == n) return img;
  return nullptr;
}

// Each call makes a new image outside `images`, so whole images of one file have their own scale
// and handle, unlike regions, which are shared objects.
TAppImagePtr TAppTexture::CreateSingle() {
  auto img = std::make_shared<TAppImage>();
  img->Texture = shared_from_this();
  img->isSingle = 1;
  img->Url = Url;
  return img;
}

std::string TAppTexture::ToString() const {
  std::string s = "Texture: " + Url + "\n";
  for (const auto& img : images) s += img->Url + "\n";
  return s;
}

// ---- packs and frames ----

void TAppImagePack::LoadFirst() {
  images.clear();
  const TAppTexturePtr self = shared_from_this();
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) images.push_back(NewRegion(self, std::to_string(r * Cols + c + 1), c, r, 0, 0));
}

void TAppImagePack::Load() {
  if (isLoaded) return;
  isLoaded = 1;
  Img = plat::LoadImage(Url, Flags);
  if (!Img || Cols <= 0 || Rows <= 0) return;
  // Whole-number division: a picture 100 wide in 3 columns has cells of 33 at x = 0, 33 and 66,
  // and the last pixel column belongs to no cell.
  const int cw = Img->Width() / Cols, ch = Img->Height() / Rows;
  // Cells follow the regions' order, so loading again after a free gives the same grid.
  for (size_t i = 0; i < images.size(); ++i) {
    TAppImage& r = *images[i];
    r.x = static_cast<int>(i % Cols) * cw;
    r.y = static_cast<int>(i / Cols) * ch;
    r.w = cw;
    r.h = ch;
    r.Handle_X = cw / 2;
    r.Handle_Y = ch / 2;
    r.SetDrawScale(ScaleX, ScaleY);
  }
}

void TAppImageArray::MakeArray() { Array = images; }

void TAppImageFrames::LoadFirst() {
  TAppImagePack::LoadFirst();
  for (auto& img : images) img->SetDrawScale(ScaleX, ScaleY);
  CellCount = static_cast<int>(images.size());
  CellWidth = Cols > 0 ? Width / Cols : 0;
  CellHeight = Rows > 0 ? Height / Rows : 0;
}

void TAppImageFrames::MakeArray() {
  Array = images;
  for (size_t i = 0; i < Array.size(); ++i) {
    // As a whole image the cell is drawn by its Frame number, not by cutting out x, y, w, h.
    // `images` holds the same objects.
    Array[i]->isSingle = 1;
    Array[i]->Frame = static_cast<int>(i);
  }
}

void TAppImageFrames::Load() {
  if (isLoaded) return;
  isLoaded = 1;
  // The image holds CellCount frames of CellWidth x CellHeight; each frame image draws one.
  Img = CellCount > 0 && CellWidth > 0 && CellHeight > 0
            ? plat::LoadAnimImage(Url, CellWidth, CellHeight, 0, CellCount, Flags)
            : nullptr;
  if (!Img) return;
  for (auto& img : images) {
    img->w = CellWidth;
    img->h = CellHeight;
  }
}

// ---- TAppImage ----

void TAppImage::OnFree() {
  // The picture belongs to the texture, so freeing one image takes it from the others that share
  // it; they draw "NO TEX LOADED" until it is loaded again.
  if (auto t = GetTexture()) t->Free();
}

void TAppImage::OnLoad() {
  const TAppTexturePtr t = GetTexture();
  if (!t) return;
  t->Load();
  if (isSingle) {
    // A whole image without its picture ends the program here, while a region only draws a text
    // later.
    if (!t->Img) FatalImageError(Url);
    w = t->Img->Width();
    h = t->Img->Height();
  }
  if (isMidHandled) SetHandle(w / 2, h / 2);
  else SetHandle(Handle_X, Handle_Y);
}

std::vector<TAppImagePtr> TAppImage::CutInto(int cols, int rows) {
  std::vector<TAppImagePtr> out;
  if (cols <= 0 || rows <= 0) return out;
  const int cw = w / cols, ch = h / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      auto img = std::make_shared<TAppImage>();
      img->Texture = Texture;
      img->Url = Url;
      img->Flags = Flags;
      // Counted from this image's own x and y, so a region can be cut too: x 10 and width 100 in 3
      // columns give pieces 33 wide at 10, 43 and 76.
      img->x = x + c * cw;
      img->y = y + r * ch;
      img->w = cw;
      img->h = ch;
      img->DrawScaleX = DrawScaleX;
      img->DrawScaleY = DrawScaleY;
      img->isMidHandled = isMidHandled;
      out.push_back(img);
    }
  return out;
}

void TAppImage::SetHandle(int hx, int hy) {
  const TAppTexturePtr t = GetTexture();
  if (isSingle && t && t->Img) t->Img->SetHandle(static_cast<float>(hx), static_cast<float>(hy));
  Handle_X = hx;
  Handle_Y = hy;
}

void TAppImage::MidHandle() {
  // For a whole image whose picture is not read yet only this flag is set; OnLoad centres the
  // handle once the size is known.
  isMidHandled = 1;
  const TAppTexturePtr t = GetTexture();
  if (!isSingle) {
    Handle_X = w / 2;
    Handle_Y = h / 2;
  } else if (t && t->Img) {
    Handle_X = t->Img->Width() / 2;
    Handle_Y = t->Img->Height() / 2;
    t->Img->SetHandle(static_cast<float>(Handle_X), static_cast<float>(Handle_Y));
  }
}

void TAppImage::DrawNoTex(float px, float py) { DrawTextOutlined("NO TEX", px, py); }
void TAppImage::DrawNotLoaded(float px, float py) { DrawTextOutlined("NO TEX LOADED", px, py); }
void TAppImage::DrawNoWH(float px, float py) { DrawTextOutlined("No Dimensions!", px, py); }

void TAppImage::DrawSub(float dx, float dy, float dw, float dh, float sx, float sy, float sw, float sh, float hx,
                        float hy) {
  const TAppTexturePtr t = GetTexture();
  if (!t || !t->Img || sw <= 0 || sh <= 0) return;
  if (isSingle) {
    plat::DrawSubImageRect(*t->Img, dx, dy, dw, dh, sx, sy, sw, sh, hx, hy, Frame);
    return;
  }
  // The region's own handle is in its pixels; the centre of the destination is converted.
  float ox = static_cast<float>(Handle_X), oy = static_cast<float>(Handle_Y);
  // A piece from CutInto can be mid-handled while its handle is still 0. Half the destination is
  // then converted to source pixels: dw 100 and sw 50 give 50 * 50 / 100 = 25.
  if (Handle_X == 0 && Handle_Y == 0 && isMidHandled && dw != 0 && dh != 0) {
    ox = static_cast<float>(TruncToInt(dw / 2)) * sw / dw;
    oy = static_cast<float>(TruncToInt(dh / 2)) * sh / dh;
  }
  plat::DrawSubImageRect(*t->Img, dx, dy, dw, dh, static_cast<float>(x) + sx, static_cast<float>(y) + sy, sw, sh, ox,
                         oy, Frame);
}

void TAppImage::Draw(float px, float py, int, int) {
  // Puts the scale back on each return below; without it the next draw would start from this
  // image's scale. A state scale of 2 and a draw scale of 0.5 draw at 1.
  ScaleGuard guard;
  plat::DrawState& st = plat::GetDrawState();
  st.scaleX *= DrawScaleX;
  st.scaleY *= DrawScaleY;
  const TAppTexturePtr t = GetTexture();
  if (!t) return;
  ImagesManager::CheckTextureSwap(t.get());
  if (isSingle && t->Img) {
    // The platform image is shared by the whole images of this texture and may still have another
    // one's handle, so this image's own is set before each draw.
    t->Img->SetHandle(static_cast<float>(Handle_X), static_cast<float>(Handle_Y));
    plat::DrawImage(*t->Img, px, py, Frame);
    return;
  }
  if (isSingle) DrawNotLoaded(static_cast<float>(TruncToInt(px)), static_cast<float>(TruncToInt(py)));
  if (!t->isLoaded) {
    DrawNotLoaded(px, py);
    return;
  }
  if (w == 0 || h == 0) {
    DrawNoWH(px, py);
    return;
  }
  if (!t->Img) {
    DrawNotLoaded(px, py);
    return;
  }
  plat::DrawSubImageRect(*t->Img, px, py, static_cast<float>(w), static_cast<float>(h), static_cast<float>(x),
                         static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                         static_cast<float>(Handle_X), static_cast<float>(Handle_Y), Frame);
}

int TAppImage::GetWidth(int raw) const { return raw ? w : TruncToInt(static_cast<double>(w) * DrawScaleX); }
int TAppImage::GetHeight(int raw) const { return raw ? h : TruncToInt(static_cast<double>(h) * DrawScaleY); }

void TAppImage::Reload() {
  const std::vector<std::string> parts = Explode(Url, "|");
  const std::string first = parts.empty() ? Url : parts[0];
  const TAppTexturePtr fresh = ImagesManager::GetAppTexture(first, Flags, 0);
  if (parts.size() >= 2) return;
  if (!isSingle) {
    if (const TAppTexturePtr old = GetTexture()) {
      auto& list = old->images;
      // The list may hold the last shared pointer to this image, so the caller must keep one of
      // its own while Reload runs.
      list.erase(std::remove_if(list.begin(), list.end(), [this](const TAppImagePtr& p) { return p.get() == this; }),
                 list.end());
    }
  }
  Texture = fresh;
  if (fresh->Img) {
    w = fresh->Img->Width();
    h = fresh->Img->Height();
  }
  isSingle = 1;
}

void TAppImageAnim::Draw(float px, float py, int, int) {
  if (Frames.empty() || FramesImage.empty()) return;
  CurrFrame = std::clamp(CurrFrame, 0, static_cast<int>(Frames.size()) - 1);
  const int index = Frames[static_cast<size_t>(CurrFrame)];
  if (index >= 0 && static_cast<size_t>(index) < FramesImage.size() && FramesImage[static_cast<size_t>(index)])
    FramesImage[static_cast<size_t>(index)]->Draw(px, py);
  const int now = AppMilliSecs();
  // CurrTime is the time up to which the step stays, and a call advances by one step at most. With
  // times 100 and 200, a first draw at 1000 shows step 0 and sets step 1 until 1200; a draw at
  // 1201 still shows step 1, then sets step 0 until 1301.
  if (CurrTime < now) {
    CurrFrame = (CurrFrame + 1) % static_cast<int>(Frames.size());
    const int t = static_cast<size_t>(CurrFrame) < FramesTime.size() ? FramesTime[static_cast<size_t>(CurrFrame)] : 0;
    CurrTime = now + t;
  }
}

// ---- ImagesManager ----

TAppTexturePtr ImagesManager::GetAppTexture(const std::string& url, int flags, int lazy) {
  const std::string key = Upper(url);
  // A hit is returned as it is: `flags` and `lazy` matter only for the first request of a url, so
  // the texture may still be unloaded.
  for (const auto& t : Textures)
    if (Upper(t->Url) == key) return t;
  auto t = std::make_shared<TAppTexture>();
  t->Url = url;
  t->Flags = flags;
  // Done for lazy textures too, because LoadAppImage looks a region up by name before the picture
  // is needed.
  t->LoadData();
  if (lazy == 0) t->Load();
  Textures.push_back(t);
  return t;
}

void ImagesManager::CheckTextureSwap(const TAppTexture* texture) {
  if (!CountSwaps) return;
  if (texture != LastDrawnTexture) ++Swaps;
  LastDrawnTexture = texture;
}

void ImagesManager::Reset() {
  Swaps = 0;
  LastDrawnTexture = nullptr;
}

void ImagesManager::mPrintSwaps() { DebugPrint("Texture swaps: " + std::to_string(Swaps)); }

// ---- loaders ----

TAppImagePtr LoadAppImage(const std::string& url, int flags, int lazy, float scaleX, float scaleY) {
  if (url.empty()) return nullptr;
  const std::string key = Upper(ResolveUrl(ExpandUrl(Upper(url))));
  const size_t bar = key.find('|');
  const std::string textureUrl = key.substr(0, bar);
  const TAppTexturePtr texture = ImagesManager::GetAppTexture(textureUrl, flags, lazy);
  if (bar != std::string::npos) {
    TAppImagePtr img = texture->GetImage(key.substr(bar + 1));
    if (!img) return nullptr;
    // The region is the texture's own object, not a copy, so the new scale and flags also reach
    // those who got it earlier.
    img->SetDrawScale(scaleX, scaleY);
    img->Flags = flags;
    if (lazy == 0) img->OnLoad();
    return img;
  }
  TAppImagePtr img = texture->CreateSingle();
  img->SetDrawScale(scaleX, scaleY);
  img->Flags = flags;
  if (lazy != 0) return img;
  // Needed when an earlier lazy request cached the texture without its picture. A picture that
  // can't be read gives null here and does not end the program as in OnLoad.
  if (!texture->Img) texture->Load();
  if (!texture->Img) return nullptr;
  img->w = texture->Img->Width();
  img->h = texture->Img->Height();
  return img;
}

std::vector<TAppImagePtr> LoadTextureImages(const std::string& url, int flags, int lazy, float scaleX, float scaleY) {
  const TAppTexturePtr texture = ImagesManager::GetAppTexture(ResolveUrl(url), flags, lazy);
  for (auto& img : texture->images) {
    img->SetDrawScale(scaleX, scaleY);
    img->Flags = flags;
  }
  if (lazy != 0 && !texture->Img) texture->Load();
  return texture->GetImageArray();
}

namespace {

template <class Pack>
std::shared_ptr<Pack> NewPack(const std::string& url, int cols, int rows, int flags, float scaleX, float scaleY) {
  auto pack = std::make_shared<Pack>();
  pack->Url = ResolveUrl(url);
  pack->Flags = flags;
  pack->Cols = std::max(cols, 0);
  pack->Rows = std::max(rows, 0);
  pack->ScaleX = scaleX;
  pack->ScaleY = scaleY;
  // Images refer to the pack only weakly, so this list must keep it; otherwise it would be gone
  // when LoadImageArray returns and its images would draw nothing. Packs are not looked up by url:
  // each call makes a new one.
  ImagesManager::Packs.push_back(pack);
  return pack;
}

} // namespace

std::vector<TAppImagePtr> LoadImageArray(const std::string& url, int cols, int rows, int flags, int lazy, float scaleX,
                                         float scaleY) {
  auto pack = NewPack<TAppImageArray>(url, cols, rows, flags, scaleX, scaleY);
  // The order matters: LoadFirst makes the cells, MakeArray copies their pointers, and Load writes
  // the sizes into the same objects. After a lazy call, loading one cell reads the picture and
  // sizes all of them through the pack's Load.
  pack->LoadFirst();
  pack->MakeArray();
  if (lazy == 0) pack->Load();
  return pack->Array;
}

std::vector<TAppImagePtr> LoadImageFrames(const std::string& url, int width, int height, int cols, int rows,
                                          int flags, int lazy, float scaleX, float scaleY) {
  auto pack = NewPack<TAppImageFrames>(url, cols, rows, flags, scaleX, scaleY);
  pack->Width = width;
  pack->Height = height;
  pack->LoadFirst();
  pack->MakeArray();
  if (lazy == 0) pack->Load();
  return pack->Array;
}

TAppImagePackPtr LoadImagePack(const std::string& url, int cols, int rows, int flags, int lazy, float scaleX,
                               float scaleY) {
  auto pack = NewPack<TAppImagePack>(url, cols, rows, flags, scaleX, scaleY);
  pack->LoadFirst();
  if (lazy == 0) pack->Load();
  return pack;
}

TAppImageAnimPtr LoadImageAnim(const std::string& url, int cols, int rows, const std::string& frameList, int flags,
                               int lazy, float scaleX, float scaleY) {
  auto anim = std::make_shared<TAppImageAnim>();
  anim->FramesImage = LoadImageArray(url, cols, rows, flags, lazy, scaleX, scaleY);
  int time = 0;
  for (const std::string& step : SplitAtBlanks(frameList)) {
    // "0,100 1 2,50" gives the images 0, 1, 2 with the times 100, 100, 50; a first step without a
    // time gets 0.
    const size_t comma = step.find(',');
    anim->Frames.push_back(TextToInt(step.substr(0, comma)));
    if (comma != std::string::npos) time = TextToInt(step.substr(comma + 1));
    anim->FramesTime.push_back(time);
  }
  if (!anim->FramesImage.empty()) {
    // The frame images carry the scale, so the animation takes their scaled size and keeps its own
    // scale at 1. After a lazy call the cells have no size yet and this is 0.
    anim->w = anim->FramesImage[0]->GetWidth(0);
    anim->h = anim->FramesImage[0]->GetHeight(0);
  }
  return anim;
}

std::vector<TAppImagePtr> LoadImageCut(const std::string& url, int cols, int rows) {
  const TAppImagePtr img = LoadAppImage(url, -1, 1);
  return img ? img->CutInto(cols, rows) : std::vector<TAppImagePtr>{};
}

// ---- helpers ----

void DrawAppImage(const TAppImagePtr& image, float x, float y, int a, int b) {
  if (image) image->Draw(x, y, a, b);
}

void DrawAppImageSub(const TAppImagePtr& image, float x, float y, float w, float h, float sx, float sy, float sw,
                     float sh, float hx, float hy) {
  if (image) image->DrawSub(x, y, w, h, sx, sy, sw, sh, hx, hy);
}

void MidHandleAppImage(const TAppImagePtr& image) {
  if (image) image->MidHandle();
}

void SetAppImageHandle(const TAppImagePtr& image, int hx, int hy) {
  if (image) image->SetHandle(hx, hy);
}

int AppImageWidth(const TAppImagePtr& image, int raw) { return image ? image->GetWidth(raw) : 0; }
int AppImageHeight(const TAppImagePtr& image, int raw) { return image ? image->GetHeight(raw) : 0; }

void SetColorRGB(const TRGB& rgb) { plat::SetColor(rgb.r, rgb.g, rgb.b); }

void SetColorRGBA(const TRGB& rgb) {
  plat::SetColor(rgb.r, rgb.g, rgb.b);
  plat::SetAlpha(rgb.a);
}

void SetScaleRotation(const TTFR& tfr) {
  plat::SetScale(tfr.sx, tfr.sy);
  plat::SetRotation(tfr.Rotation);
}

// Adds to the current state, so 0 changes nothing, while MulTransform needs 1 for that: from a
// scale of 2, 0.5 gives 2.5 here and 1 there. Neither restores the state afterwards; the caller
// has to.
void AddTransform(const TTFR& tfr) {
  AddRotation(tfr.Rotation);
  AddScale(tfr.sx, tfr.sy);
}

void AddRotation(float angle) { plat::GetDrawState().rotation += angle; }

void AddScale(float dx, float dy) {
  plat::GetDrawState().scaleX += dx;
  plat::GetDrawState().scaleY += dy;
}

void MulTransform(const TTFR& tfr) {
  MulRotation(tfr.Rotation);
  MulScale(tfr.sx, tfr.sy);
}

void MulRotation(float angle) { plat::GetDrawState().rotation *= angle; }

void MulScale(float dx, float dy) {
  plat::GetDrawState().scaleX *= dx;
  plat::GetDrawState().scaleY *= dy;
}

void FatalImageError(const std::string& url) { FatalStartupError("Couldn't load image asset:\n\n " + url); }

void ResetImagesForTests() {
  // Images still held elsewhere find no texture once its last shared pointer is gone, and their
  // Draw returns without drawing.
  ImagesManager::Textures.clear();
  ImagesManager::Packs.clear();
  ImagesManager::CountSwaps = 0;
  ImagesManager::Reset();
}
