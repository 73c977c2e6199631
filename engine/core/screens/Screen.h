// Screens: the root of a scene tree with its scene file, text lines, pop-up stack, layered lists, widget hits and lock.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/assets/Images.h"
#include "engine/core/assets/Sounds.h"
#include "engine/core/files/TextFiles.h"
#include "engine/core/scene/AppObj.h"
#include "engine/core/scene/SceneRoot.h"

class TAppPopUp;
class TAppRequest;
class TGameObject;

class TAppScreen : public TAppObj, public TSceneRoot {
  APP_CLASS(TAppScreen)

 public:
  TAppScreen();
  ~TAppScreen() override;
  TAppScreen* AsScreen() override { return this; }
  TSceneRoot* AsSceneRoot() override { return this; }
  TAppObj& RootObject() override { return *this; }

  std::string FileUrl;
  std::vector<TAppAssetPtr> Assets;
  std::shared_ptr<TTxtFile> TxtFile;  // the text file's lines; GetTxt(1) is the first
  std::string TextUrl;
  // Played as the next music when the screen is prepared: a global music or one of its own.
  TAppSoundPtr ScreenMusic;
  std::vector<std::shared_ptr<TAppPopUp>> PopUps;  // bottom first
  int AreAssetsLoadedGlobaly = 1;
  int isLoadingOnDemand = 0;
  int isAutoFindFields = 0;
  int isAutoSetup = 1;
  int isNotSuspentionAware = 0;
  int isMouseDrawed = 1;
  int isLocked = 0;
  int LockedTime = 0;
  // Widgets clicked, hovered, held, released and left this frame (set by the widgets).
  std::shared_ptr<TGameObject> Clicked_UIObject, Over_UIObject, Hold_UIObject, HoldEnd_UIObject, OverEnd_UIObject;
  int isSetupedAllready = 0;

  // Layered lists, ascending layer, tree order within a layer; rebuilt before a pass when the tree changed.
  const ChildList& Objects_Draw();
  const ChildList& Objects_Update();
  void BuildDrawObjectsList();
  void BuildUpdateObjectsList();
  void MarkLayersDirty() override;

  // Registers the screen with the main loop and queues it for the loader.
  virtual void Init(int id, const std::string& name);
  virtual void RegisterVariables() {}
  // The screen's folder: ScreensFolder + Name + "/".
  virtual std::string GetUrl() const;

  void UpdateLock();
  void UpdateScreen();
  void UpdateType() final;
  void DrawScreen();
  virtual void DrawFirst() {}
  void Calculate() override;

  // Widget hits: all null while locked.
  void ResetUI();
  void ClearUIObjects();
  std::shared_ptr<TGameObject> GetClickedUI();
  std::shared_ptr<TGameObject> GetHoldedUI();
  std::shared_ptr<TGameObject> GetOverUI();
  std::shared_ptr<TGameObject> GetReleasedUI();
  std::shared_ptr<TGameObject> GetLeftUI();

  std::string GetTxt(int index) const override;
  std::vector<std::string> GetTxtArray() const;
  // 1 + the largest Id of the tree's game objects.
  int GetNewId() const override;

  // Refused (with a timed message) when newParent is the object or inside its subtree.
  int MoveObject(const Ptr& obj, TAppObj* newParent);
  void ClearIds();
  void ClearLayers();
  void AutoIds();
  void AutoLayers();

  // Pop-up stack.
  void UpdatePopUps();
  void DrawPopUps();
  void AddPopUp(const std::shared_ptr<TAppPopUp>& popup);
  void RemovePopUp(const std::shared_ptr<TAppPopUp>& popup);
  void HideAllPopUps();
  int isPopUpShowed() const { return PopUps.empty() ? 0 : 1; }
  int isAnyPopUpHidingScreen() const;
  int isPopUp(const std::shared_ptr<TAppPopUp>& popup) const;

  virtual void OnPrepare() {}
  virtual void OnLock() {}
  virtual void OnUnlock() {}
  virtual void OnLoadAssets() {}
  virtual void Interface() {}

  // Set-up, once: folders, text, scene file, scripts, OnSetup, the children's Setup.
  void Setup() override;
  void SetupNow();
  void SetupFolders();
  void SetupText();
  void SetupFile();
  void SetupScript() override;
  void RegisterScriptsData();
  void SetupNowImageAssets();

  // Every time the screen is entered.
  void Prepare();
  void PrepareMusic();
  // Unless the assets are loaded globally: Load (Prepare) and Free (FreeAssets) every asset.
  void PrepareAssets();
  void FreeAssets() override;
  // Loaded at once when the assets are loaded globally.
  void AddAsset(const TAppAssetPtr& asset);
  void PrepareChildren();
  void ResolveRequests();

  void Lock(int ms);
  void Unlock();

  void LoadScreen();
  void LoadCheckIds() {}
  // Writes the scene file (scrambled when set). 1 on success.
  int SaveScreen(int scramble);

  std::string GetFlagsString() const override;
  void SetFlagsFromString(const std::string& text) override;
  void OnAddChild(TAppObj* child) override;
  void StartType() override;
  void SaveData(const TBlockFilePtr& block) override;
  void LoadData(const TBlockFilePtr& block) override;

 private:
  void RefreshLayers();
  // The node is still in this tree and not freed.
  bool Holds(TAppObj* node);
  std::shared_ptr<const ChildList> objectsDraw_, objectsUpdate_;
  bool drawDirty_ = true, updateDirty_ = true;
  unsigned treeVersion_ = 0;
};
using TAppScreenPtr = std::shared_ptr<TAppScreen>;


// Seams for the layers above, set by their start-up; all optional.
// Called by GetClickedUI and GetOverUI with the widget found (null: nothing hovered), so the
// widget layer can run its click and hover hooks for buttons.
extern std::function<void(TGameObject*)> ScreenClickedUIHook;
extern std::function<void(TGameObject*)> ScreenOverUIHook;
// Publishes an object to the script state under its name.
extern std::function<void(TAppObj&)> PublishToScriptsHook;
