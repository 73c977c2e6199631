// Animated image widget: frames cut from a texture (a grid, cells of a size, or the regions of
// its region file), played by raster animations with a time per frame.
#pragma once
#include <vector>

#include "engine/presentation/animation/RasterAnim.h"
#include "engine/presentation/widgets/UIImage.h"

class TUIAnimImage : public TUIImage {
  APP_CLASS(TUIAnimImage)

 public:
  std::vector<TAppImagePtr> Frames;
  int Rows = 0, Cols = 0;
  int FrameW = 0, FrameH = 0;
  int FramesCount = 0;
  std::vector<std::string> urls;  // only the first is used
  int LoadingTechnic = 0;         // 0 grid, 1 cells of FrameW x FrameH, 2 region file, 3 nothing
  std::vector<TRasterAnimPtr> Anims;
  TRasterAnimPtr DefaultAnim;
  TRasterAnimPtr CurrAnim;
  int CurrFrame = 0;
  int NextFrameTime = 0;
  int CurrDrawDir = 0;
  int CurrAnimLooped = 0;
  int CurrAnimPaused = 0;
  int isCurrAnimFinished = 0;  // set in the update that reached or passed the end
  int isAnimDisabled = 0;

  int GetType() const override { return 15; }
  std::string GetClassString() const override { return "AnimImage"; }
  void DrawType() override;
  // The animation step only: an animated image takes no part in the hover model.
  void UpdateType() override;
  void OnStart() override;
  void OnPrepareFirst() override;
  void FreeAsset() override {}
  void SaveOwn(const TBlockFilePtr& block) override;
  void LoadOwn(const TBlockFilePtr& block) override;
  void PrepareAsset() override;
  void CopyOwn(TGameObject& target) const override;
  void LoadImagesNow() override;
  void ScaleAppObject_Own(float sx, float sy) override;
  void Reload() override;
  void Reload2() override;
  void SetImage(const TAppImagePtr& /*image*/, int /*takeSettings*/) override {}

  void CopyAnimImageData(TUIAnimImage& other) const;
  void PauseAnim() { CurrAnimPaused = 1; }
  void PlayAnimInd(int index, int looped, int force);
  void PlayAnimObj(const TRasterAnimPtr& anim, int looped, int force);
  void AddAnim(const TRasterAnimPtr& anim) { Anims.push_back(anim); }
  void RemoveAnim(const TRasterAnimPtr& anim);
  void ResizeUrls(int n);
  void SetTheUrl(const std::string& url, int index);
  void SetDrawScale(float sx, float sy);
  int GetFrameWidth();
  int GetFrameHeight();
  TAppImagePtr GetImageFrame();
  std::string GetRelativeUrls(int index);

 private:
  TAppImagePtr GetImageFrame_ByAnim();
  void Load_FramesData(const TBlockFilePtr& block);
  void Load_Animations(const TBlockFilePtr& block);
  void Load_AssetData();
};
using TUIAnimImagePtr = std::shared_ptr<TUIAnimImage>;
