// Image assets: the asset base, the shared texture cache, whole images and atlas regions,
// animated images, grid packs and frame textures, region files (XML or text), the loaders
// and the null-safe drawing helpers.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Values.h"
#include "platform/Image.h"

// A loadable asset: a url and its loaded and freeable flags.
class TAppAsset {
 public:
  virtual ~TAppAsset() = default;
  std::string Url;
  int isLoaded = 0;
  int isFreeable = 1;

  virtual void OnFree() {}
  void Free();  // when freeable: isLoaded := 0, then OnFree
  virtual void OnLoad() {}
  void Load();  // when not loaded: isLoaded := 1, then OnLoad
};
using TAppAssetPtr = std::shared_ptr<TAppAsset>;

class TAppTexture;
class TAppImage;
using TAppTexturePtr = std::shared_ptr<TAppTexture>;
using TAppImagePtr = std::shared_ptr<TAppImage>;

// A picture: a whole image file (isSingle 1, or one frame of it) or a named region of a
// texture atlas. The texture is held by the image cache; the image refers to it weakly.
class TAppImage : public TAppAsset {
 public:
  std::weak_ptr<TAppTexture> Texture;
  int Flags = -1;
  int isSingle = 0;
  int isMidHandled = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int Handle_X = 0, Handle_Y = 0;
  float DrawScaleX = 1.0f, DrawScaleY = 1.0f;
  int Frame = 0;

  TAppTexturePtr GetTexture() const { return Texture.lock(); }
  void OnFree() override;
  void OnLoad() override;
  // cols x rows new regions of this one, row by row.
  std::vector<TAppImagePtr> CutInto(int cols, int rows);
  std::string GetTheUrl() const { return Url; }
  void SetHandle(int hx, int hy);
  void MidHandle();
  void DrawNoTex(float x, float y);
  void DrawNotLoaded(float x, float y);
  void DrawNoWH(float x, float y);
  // The part (sx, sy, sw, sh) into the rectangle (x, y, w, h), without the draw scale.
  void DrawSub(float x, float y, float w, float h, float sx, float sy, float sw, float sh, float hx, float hy);
  // The image at (x, y) with the current drawing state times its draw scale. `a` and `b` have no effect.
  virtual void Draw(float x, float y, int a = 0, int b = 0);
  int GetWidth(int raw = 0) const;
  int GetHeight(int raw = 0) const;
  int GetHandleX() const { return Handle_X; }
  int GetHandleY() const { return Handle_Y; }
  void SetDrawScale(float sx, float sy) {
    DrawScaleX = sx;
    DrawScaleY = sy;
  }
  // Turns the image into a whole image of its url (a region url changes nothing).
  void Reload();
};

// Steps of images drawn one after the other, each for its time.
class TAppImageAnim : public TAppImage {
 public:
  std::vector<int> Frames;
  std::vector<TAppImagePtr> FramesImage;
  std::vector<int> FramesTime;
  int CurrFrame = 0;
  int CurrTime = 0;
  void Draw(float x, float y, int a = 0, int b = 0) override;
};
using TAppImageAnimPtr = std::shared_ptr<TAppImageAnim>;

// An image file shared by every image drawn from it, with its regions.
class TAppTexture : public std::enable_shared_from_this<TAppTexture> {
 public:
  virtual ~TAppTexture() = default;
  std::string Url;
  int Flags = -1;
  std::vector<TAppImagePtr> images;
  plat::ImagePtr Img;
  int isLoaded = 0;

  void Free();
  void LoadDataXML(const std::string& url);
  void LoadDataTXT(const std::string& url);
  // The region file beside the image: base + ".xml" when it exists, else base + ".txt".
  void LoadData();
  virtual void Load();
  // First region whose name equals the trimmed name exactly; null when none.
  TAppImagePtr GetImage(const std::string& name) const;
  std::vector<TAppImagePtr> GetImageArray() const { return images; }
  TAppImagePtr CreateSingle();
  std::string ToString() const;
};

// A texture cut into an even grid of Cols x Rows regions named "1", "2", ...
class TAppImagePack : public TAppTexture {
 public:
  std::vector<TAppImagePtr> Array;
  int Cols = 0, Rows = 0;
  float ScaleX = 1.0f, ScaleY = 1.0f;
  virtual void LoadFirst();
  void Load() override;
};
using TAppImagePackPtr = std::shared_ptr<TAppImagePack>;

class TAppImageArray : public TAppImagePack {
 public:
  void MakeArray();
};

class TAppImageFramesInside : public TAppImagePack {};

// A multi-frame image: each frame image draws one frame of CellWidth x CellHeight.
class TAppImageFrames : public TAppImagePack {
 public:
  int Width = 0, Height = 0, CellWidth = 0, CellHeight = 0, CellCount = 0;
  void LoadFirst() override;
  void MakeArray();
  void Load() override;
};

// The texture cache: every texture ever requested, plus every pack, never removed.
class ImagesManager {
 public:
  static std::vector<TAppTexturePtr> Textures;
  static std::vector<TAppTexturePtr> Packs;
  // The cached texture of that url (letter case ignored, whatever the flags), else a new one
  // with its region file read, loaded at once unless lazy.
  static TAppTexturePtr GetAppTexture(const std::string& url, int flags, int lazy);
  // Debug counter of texture changes between draws, on when CountSwaps is set (nothing sets it).
  static int CountSwaps;
  static int Swaps;
  static void CheckTextureSwap(const TAppTexture* texture);
  static void Reset();
  static void mPrintSwaps();
};

TAppImagePtr LoadAppImage(const std::string& url, int flags = -1, int lazy = 0, float scaleX = 1, float scaleY = 1);
std::vector<TAppImagePtr> LoadTextureImages(const std::string& url, int flags = -1, int lazy = 0, float scaleX = 1,
                                            float scaleY = 1);
std::vector<TAppImagePtr> LoadImageArray(const std::string& url, int cols, int rows, int flags = -1, int lazy = 0,
                                         float scaleX = 1, float scaleY = 1);
std::vector<TAppImagePtr> LoadImageFrames(const std::string& url, int width, int height, int cols, int rows,
                                          int flags = -1, int lazy = 0, float scaleX = 1, float scaleY = 1);
TAppImagePackPtr LoadImagePack(const std::string& url, int cols, int rows, int flags = -1, int lazy = 0,
                               float scaleX = 1, float scaleY = 1);
// `frameList`: steps separated by blanks, each "index,time" (a step without a time keeps the previous one).
TAppImageAnimPtr LoadImageAnim(const std::string& url, int cols, int rows, const std::string& frameList,
                               int flags = -1, int lazy = 0, float scaleX = 1, float scaleY = 1);
std::vector<TAppImagePtr> LoadImageCut(const std::string& url, int cols, int rows);

// Null-safe helpers: nothing (or 0) for a null image.
void DrawAppImage(const TAppImagePtr& image, float x, float y, int a = 0, int b = 0);
void DrawAppImageSub(const TAppImagePtr& image, float x, float y, float w, float h, float sx, float sy, float sw,
                     float sh, float hx, float hy);
void MidHandleAppImage(const TAppImagePtr& image);
void SetAppImageHandle(const TAppImagePtr& image, int hx, int hy);
int AppImageWidth(const TAppImagePtr& image, int raw = 0);
int AppImageHeight(const TAppImagePtr& image, int raw = 0);

// The drawing state from value types.
void SetColorRGB(const TRGB& rgb);
void SetColorRGBA(const TRGB& rgb);
void SetScaleRotation(const TTFR& tfr);
void AddTransform(const TTFR& tfr);
void AddRotation(float angle);
void AddScale(float dx, float dy);
void MulTransform(const TTFR& tfr);
void MulRotation(float angle);
void MulScale(float dx, float dy);

// Region files: one record per region, the name trimmed and upper-cased.
struct TRegionRecord {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
};
// XML: each child element of the root with the attributes "name", "x", "y", "width",
// "height". False for text that is not well-formed XML.
bool ParseRegionXml(std::string_view bytes, std::vector<TRegionRecord>& out);
// Text: a count line (not used), then groups of five lines: name, x, y, width, height.
std::vector<TRegionRecord> ParseRegionText(std::string_view text);

// Ends the program with the message box of an unreadable whole image (through the
// injectable end of the fatal start-up messages).
[[noreturn]] void FatalImageError(const std::string& url);

// Empties the cache (tests).
void ResetImagesForTests();
