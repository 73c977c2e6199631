// Image widget: one image of a screen, loaded from the screen's folder at once or on demand,
// drawn whole or as a sub-rectangle (bars, partial reveals).
#pragma once
#include <string>

#include "engine/core/assets/Images.h"
#include "engine/presentation/widgets/UIObject.h"

class TUIImage : public TUIObject {
  APP_CLASS(TUIImage)

 public:
  TAppImagePtr Image;
  std::string Url;        // as loaded (screen folder prefixed)
  std::string LoadedUrl;  // as written in the scene file
  float DrawScaleX = 1.0f, DrawScaleY = 1.0f;
  int HandleX = 0, HandleY = 0;
  int isMipMapped = 0;
  int isFiltered = 0;
  int isRectDraw = 0;
  int isLoadedOnDemand = 1;
  int isLoadNowOn = 0;
  int isMidHandled = 0;
  int DoLoadOnDemand = 0;
  float DrawRectW = 0, DrawRectH = 0;
  float DrawRectStartW = 0, DrawRectStartH = 0;
  int DrawRectSourceX = 0, DrawRectSourceY = 0;
  float DrawRectSourceW = 0, DrawRectSourceH = 0;

  int GetType() const override { return 2; }
  std::string GetClassString() const override { return "Image"; }
  void DrawType() override;
  // isEnabled, isMipMapped, isFiltered, isLoadNowOn, isMidHandled, isLoadedOnDemand.
  std::string GetFlagsString() const override;
  void SetFlagsFromString(const std::string& text) override;
  void ScaleAppObject_Own(float sx, float sy) override;
  void OnFree() override;
  void OnPrepareFirst() override;
  void FreeAsset() override;
  void SaveOwn(const TBlockFilePtr& block) override;
  void LoadOwn(const TBlockFilePtr& block) override;
  void PrepareAsset() override;
  void CopyOwn(TGameObject& target) const override;
  void LoadImagesNow() override;

  void CopyImageData(TUIImage& other) const;
  // Loads Url (lazily unless isLoadNowOn); Reload2 loads the pixels now.
  virtual void Reload();
  virtual void Reload2();
  void ClearRect() { isRectDraw = 0; }
  void SetHandle(int x, int y);
  void MidHandle() { isMidHandled = 1; }
  virtual void SetImage(const TAppImagePtr& image, int takeSettings);
  void SetRect(float w, float h, float sourceX, float sourceY, float sourceW, float sourceH);
  void SetRectPercent(float startW, float startH, float w, float h, float sourceX, float sourceY, float sourceW,
                      float sourceH);
  TAppImagePtr GetImage() const { return Image; }
  int GetImgWidth() const;
  int GetImgHeight() const;
  // 6 mip-mapped and filtered, 4 mip-mapped, 2 filtered, -1 the platform's default.
  int GetImageFlags() const;
  std::string GetRelativeUrl();
  void DrawRectOnly();

 protected:
  void ApplySettingsToImage();
};
using TUIImagePtr = std::shared_ptr<TUIImage>;

int UIImageWidth(const TUIImage& image);
int UIImageHeight(const TUIImage& image);
