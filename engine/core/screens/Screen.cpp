// Screens: the root of a scene tree with its scene file, text lines, pop-up stack, layered lists, widget hits and lock.
#include "engine/core/screens/Screen.h"

#include <algorithm>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Colors.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/base/TimedLines.h"
#include "engine/core/files/AppSwitches.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/TextFiles.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/screens/PopUp.h"
#include "engine/core/screens/ScreenRegistry.h"
#include "platform/Files.h"
#include "platform/Input.h"

// Runs a scene tree from loading to drawing. Setup runs once and reads the text and scene files,
// Prepare runs on each entry, and then UpdateScreen and DrawScreen walk the layered lists. Those
// lists are snapshots, rebuilt when the dirty flags are set, while treeVersion_ tells a running
// pass that the tree has changed. Widget hits are cleared at the start of an update and read
// through getters that give null while the screen is locked. Pop-ups sit on a stack: the top one
// is updated, and all are drawn.
std::function<void(TGameObject*)> ScreenClickedUIHook;
std::function<void(TGameObject*)> ScreenOverUIHook;
std::function<void(TAppObj&)> PublishToScriptsHook;

namespace {

const TAppObj::ChildList& EmptyList() {
  static const TAppObj::ChildList empty;
  return empty;
}

}  // namespace

TAppScreen::TAppScreen() = default;
TAppScreen::~TAppScreen() = default;

// Registration -------------------------------------------------------------------------

void TAppScreen::Init(int id, const std::string& name) {
  Id = id;
  Name = name;
  RegisterVariables();
  // Only a shared screen can be registered.
  if (auto self = weak_from_this().lock())
    MainLoopAddScreen(std::static_pointer_cast<TAppScreen>(self));
  else
    ReportError("Screen '" + name + "' is not shared and can't be registered!");
}

std::string TAppScreen::GetUrl() const { return ScreensFolder + Name + "/"; }

// Layered lists ---------------------------------------------------------------------------

void TAppScreen::MarkLayersDirty() {
  drawDirty_ = updateDirty_ = true;
  // Lets a pass already walking a list notice that some of its nodes may have left the tree.
  ++treeVersion_;
}

void TAppScreen::BuildDrawObjectsList() {
  // A new list is built instead of refilling the old one, because a running pass may still be
  // walking that. Objects on layer 0 are left out.
  auto list = std::make_shared<ChildList>();
  for (const Ptr& o : FindAllObjects2())
    if (o->DrawLayer != 0) list->push_back(o);
  // The sort must be stable to keep tree order within a layer: A on 2, B on 1 and C on 2 come out
  // as B, A, C.
  std::stable_sort(list->begin(), list->end(), [](const Ptr& a, const Ptr& b) { return a->DrawLayer < b->DrawLayer; });
  objectsDraw_ = list;
  drawDirty_ = false;
}

void TAppScreen::BuildUpdateObjectsList() {
  auto list = std::make_shared<ChildList>();
  for (const Ptr& o : FindAllObjects2())
    if (o->UpdateLayer != 0) list->push_back(o);
  std::stable_sort(list->begin(), list->end(),
                   [](const Ptr& a, const Ptr& b) { return a->UpdateLayer < b->UpdateLayer; });
  objectsUpdate_ = list;
  updateDirty_ = false;
}

void TAppScreen::RefreshLayers() {
  if (drawDirty_) BuildDrawObjectsList();
  if (updateDirty_) BuildUpdateObjectsList();
}

// The reference points into the current list, so it must not be kept across a rebuild, which may
// free that list.
const TAppObj::ChildList& TAppScreen::Objects_Draw() {
  RefreshLayers();
  return objectsDraw_ ? *objectsDraw_ : EmptyList();
}

const TAppObj::ChildList& TAppScreen::Objects_Update() {
  RefreshLayers();
  return objectsUpdate_ ? *objectsUpdate_ : EmptyList();
}

bool TAppScreen::Holds(TAppObj* node) { return !node->isFreed && node->GetRoot() == this; }

void TAppScreen::OnAddChild(TAppObj* /*child*/) { MarkLayersDirty(); }

void TAppScreen::StartType() {
  BuildDrawObjectsList();
  BuildUpdateObjectsList();
}

// Frame passes ------------------------------------------------------------------------------

void TAppScreen::UpdateType() {
  ResetUI();
  UpdateLock();
}

void TAppScreen::UpdateLock() {
  // LockedTime 0 marks a lock without an end, which only a call to Unlock lifts.
  if (isLocked && LockedTime != 0 && AppMilliSecs() >= LockedTime) Unlock();
}

void TAppScreen::UpdateScreen() {
  if (!isEnabled || isFreed) return;
  OnUpdateStart();
  // Clears the last frame's hits, so it must come before the object updates in which widgets set
  // new ones.
  UpdateType();
  UpdateOwn();
  OnUpdate();
  RefreshLayers();
  // This copy of the pointer keeps the list alive if an object's Update causes a rebuild. Objects
  // added during the pass wait for the next one.
  auto list = objectsUpdate_;
  const unsigned version = treeVersion_;
  if (list)
    for (const Ptr& o : *list) {
      // The walk up to the root is made only after the tree has changed. Without it, an object
      // removed by an earlier Update would still be updated here.
      if (treeVersion_ != version && !Holds(o.get())) continue;  // removed during this pass
      if (o->isAnyParentDisabled()) continue;  // a disabled subtree is not updated
      o->Update();
    }
  UpdateChildren();
  OnUpdateEnd();
}

void TAppScreen::DrawScreen() {
  if (!isEnabled || isFreed) return;
  // Positions are worked out before anything is drawn, so the layered objects use this frame's
  // values.
  Calculate();
  CalculateChildren();
  DrawSettings();
  DrawFirst();
  RefreshLayers();
  auto list = objectsDraw_;
  const unsigned version = treeVersion_;
  if (list)
    for (const Ptr& o : *list) {
      if (treeVersion_ != version && !Holds(o.get())) continue;
      o->Draw();
    }
  Draw();
}

void TAppScreen::Calculate() {
  // A root has no parent to inherit from, so neutral values stand in: full white, no offset, no
  // rotation and full alpha.
  ColorRed = ColorGreen = ColorBlue = 255;
  ParentX = ParentY = ParentRotation = 0;
  ParentScaleX = TFR.sx;
  ParentScaleY = TFR.sy;
  ParentAlpha = 1;
  x = Dim.CountRotatedX(0) * ParentScaleX;
  y = Dim.CountRotatedY(0) * ParentScaleY;
  ScaleX = ParentScaleX * TFR.sx;
  ScaleY = ParentScaleY * TFR.sy;
  Rotation = TFR.Rotation;
  Alpha = RGB.a;
}

// Widget hits ---------------------------------------------------------------------------------

void TAppScreen::ResetUI() {
  Clicked_UIObject.reset();
  Over_UIObject.reset();
  Hold_UIObject.reset();
  HoldEnd_UIObject.reset();
  OverEnd_UIObject.reset();
}

void TAppScreen::ClearUIObjects() {
  ResetUI();
  // Goes further than ResetUI: the nodes also clear their own widget state.
  for (const Ptr& o : FindAllObjects2()) o->UIClear();
}

std::shared_ptr<TGameObject> TAppScreen::GetClickedUI() {
  if (isLocked) return nullptr;
  // The hook runs on each call, so asking twice in a frame runs it twice. The member is read again
  // afterwards, so a hit cleared by the hook is returned as null.
  if (Clicked_UIObject && ScreenClickedUIHook) ScreenClickedUIHook(Clicked_UIObject.get());
  return Clicked_UIObject;
}

std::shared_ptr<TGameObject> TAppScreen::GetOverUI() {
  if (isLocked) return nullptr;
  // Unlike the click hook, this one also runs with null, which tells the widget layer that nothing
  // is hovered.
  if (ScreenOverUIHook) ScreenOverUIHook(Over_UIObject.get());
  return Over_UIObject;
}

std::shared_ptr<TGameObject> TAppScreen::GetHoldedUI() { return isLocked ? nullptr : Hold_UIObject; }
std::shared_ptr<TGameObject> TAppScreen::GetReleasedUI() { return isLocked ? nullptr : HoldEnd_UIObject; }
std::shared_ptr<TGameObject> TAppScreen::GetLeftUI() { return isLocked ? nullptr : OverEnd_UIObject; }

// Texts and ids ------------------------------------------------------------------------------------

std::string TAppScreen::GetTxt(int index) const { return GetTxtLine(TxtFile, index); }

std::vector<std::string> TAppScreen::GetTxtArray() const {
  // The result has at least one entry, so callers may read index 0 without a check.
  if (!TxtFile || TxtFile->txt.empty()) return {""};
  return TxtFile->txt;
}

// The number is not reserved: two calls in a row return the same value until an object takes it.
// With Ids 3 and 7 in the tree the result is 8, and with no game objects it is 1.
int TAppScreen::GetNewId() const {
  int top = 0;
  for (const Ptr& o : FindAllObjects2())
    if (o->AsGameObject() && o->Id > top) top = o->Id;
  return top + 1;
}

int TAppScreen::MoveObject(const Ptr& obj, TAppObj* newParent) {
  if (!obj || !newParent) return 0;
  // Moving an object below itself would cut its subtree off from the root and close it into a
  // ring.
  if (newParent == obj.get() || obj->isChild(newParent)) {
    ShowSpecialInfo("Object '" + obj->Name + "' can't be moved into one of it's children!", *::ColorRed);
    return 0;
  }
  // Keeps the object alive while neither parent holds it.
  Ptr keep = obj;
  if (obj->Parent) obj->Parent->RemoveChild(obj.get());
  return newParent->AddChild(obj);
}

void TAppScreen::ClearIds() {
  for (const Ptr& o : FindAllObjects2())
    if (o->AsGameObject()) o->Id = 0;
}

// Run after ClearIds, this numbers the game objects 1, 2, 3 and so on in tree order.
void TAppScreen::AutoIds() {
  int next = 1;
  for (const Ptr& o : FindAllObjects2())
    if (o->AsGameObject() && o->Id == 0) o->Id = next++;
}

void TAppScreen::ClearLayers() {
  for (const Ptr& o : FindAllObjects2())
    if (o->AsGameObject()) o->DrawLayer = 0;
  // Only the draw list depends on DrawLayer, so the update list is left alone.
  BuildDrawObjectsList();
}

void TAppScreen::AutoLayers() {
  int next = 1;
  // Layers set earlier are overwritten. Each game object gets a layer of its own, so drawing
  // follows tree order.
  for (const Ptr& o : FindAllObjects2())
    if (o->AsGameObject()) o->DrawLayer = next++;
  BuildDrawObjectsList();
}

// Pop-up stack -------------------------------------------------------------------------------------

void TAppScreen::UpdatePopUps() {
  if (PopUps.empty()) return;
  // A copy of the pointer, because the pop-up may close itself during its update and the stack may
  // hold its last reference.
  std::shared_ptr<TAppPopUp> top = PopUps.back();
  // Through the screen update, so that its layered objects are updated too.
  top->UpdateScreen();
}

void TAppScreen::DrawPopUps() {
  // Drawn from a copy, so a change of the stack cannot upset the loop. Bottom first puts the top
  // pop-up over the others.
  const auto snap = PopUps;
  for (const auto& p : snap) p->DrawScreen();
}

void TAppScreen::AddPopUp(const std::shared_ptr<TAppPopUp>& popup) {
  // Drops key hits made before the change, so that the pop-up now taking input does not react to
  // them.
  plat::FlushKeys();
  if (popup) PopUps.push_back(popup);
}

void TAppScreen::RemovePopUp(const std::shared_ptr<TAppPopUp>& popup) {
  plat::FlushKeys();
  // Searches from the top and removes one entry only: with A, B, A on the stack, removing A leaves
  // A, B. The next step before base() is needed because base() of a reverse iterator points one
  // element past the one found.
  auto it = std::find(PopUps.rbegin(), PopUps.rend(), popup);
  if (it != PopUps.rend()) PopUps.erase(std::next(it).base());
}

void TAppScreen::HideAllPopUps() {
  plat::FlushKeys();
  const auto snap = PopUps;
  // Emptied before the Hide calls, so code run by Hide sees no open pop-ups and may open new ones
  // without losing them.
  PopUps.clear();
  for (const auto& p : snap) p->Hide();
}

int TAppScreen::isAnyPopUpHidingScreen() const {
  for (const auto& p : PopUps)
    if (!p->isScreenAtBackDrawed) return 1;
  return 0;
}

int TAppScreen::isPopUp(const std::shared_ptr<TAppPopUp>& popup) const {
  return std::find(PopUps.begin(), PopUps.end(), popup) != PopUps.end() ? 1 : 0;
}

// Set-up ------------------------------------------------------------------------------------------

void TAppScreen::Setup() {
  if (isSetupedAllready) return;
  // Set before the work starts, so a nested call returns at once.
  isSetupedAllready = 1;
  // Must come first, since it fills TextUrl and FileUrl for the next two steps. OnSetup comes
  // after the scene file, so it finds the loaded objects.
  SetupFolders();
  SetupText();
  SetupFile();
  SetupScript();
  OnSetup();
  SetupChildren();
}

void TAppScreen::SetupNow() {
  Setup();
  SetupNowImageAssets();
}

void TAppScreen::SetupNowImageAssets() {
  for (const Ptr& o : FindAllObjects2()) o->LoadImagesNow();
}

void TAppScreen::SetupFolders() {
  const std::string folder = GetUrl();
  // Made only when its parent exists and the switch of App.ini allows it.
  const int create = dynamic_cast<const TAppPopUp*>(this) ? AUTOCREATEPOPUPSFOLDER : AUTOCREATESCREENSFOLDER;
  if (create && !folder.empty() && !plat::FolderExists(folder)) {
    // The final slash is cut to find the parent: "data/screens/Menu/" gives "data/screens/", which
    // must exist. A path with no other slash is created without that test.
    const std::string bare = folder.substr(0, folder.size() - 1);
    const size_t slash = bare.find_last_of('/');
    if (slash == std::string::npos || plat::FolderExists(bare.substr(0, slash + 1))) plat::CreateFolders(folder);
  }
  FileUrl = folder + Name + ".AppScreen";
  TextUrl = LocalFolder + "txt/" + Name + ".txt";
  // An existing file is never overwritten. The empty one gives SetupText a file to load.
  if (AUTOSAVESCREENSTEXTFILES && !plat::FileExists(TextUrl)) {
    plat::CreateFolders(LocalFolder + "txt/");
    plat::SaveText(TextUrl, "");
  }
}

void TAppScreen::SetupText() {
  if (!TextUrl.empty() && plat::FileExists(TextUrl)) TxtFile = LoadTxtFile(TextUrl);
}

void TAppScreen::SetupFile() {
  if (plat::FileExists(FileUrl)) LoadScreen();
}

void TAppScreen::SetupScript() {
  if (PublishToScriptsHook) PublishToScriptsHook(*this);
}

void TAppScreen::RegisterScriptsData() {
  if (!PublishToScriptsHook) return;
  for (const Ptr& o : FindAllObjects2())
    if (o->AsGameObject()) PublishToScriptsHook(*o);
  PublishToScriptsHook(*this);
}

// Prepare ---------------------------------------------------------------------------------------

void TAppScreen::Prepare() {
  PrepareAssets();
  // Both lists are rebuilt whatever the dirty flags say, so a layer changed without marking them
  // still takes effect on entry.
  BuildDrawObjectsList();
  BuildUpdateObjectsList();
  PrepareMusic();
  PrepareChildrenFirst();
  OnPrepare();
  PrepareChildren();
  CalculateChildren();
  // Comes last, so the time spent preparing should not count as part of the first frame.
  ResetFrameDelta();
}

void TAppScreen::PrepareMusic() {
  if (ScreenMusic) PlayMusicSound(ScreenMusic, 0, 0);
}

void TAppScreen::PrepareAssets() {
  // With the flag set, AddAsset has already loaded the assets, and leaving a screen must not free
  // them.
  if (AreAssetsLoadedGlobaly) return;
  for (const auto& a : Assets) a->Load();
}

void TAppScreen::FreeAssets() {
  if (AreAssetsLoadedGlobaly) return;
  for (const auto& a : Assets) a->Free();
}

void TAppScreen::AddAsset(const TAppAssetPtr& asset) {
  if (!asset) return;
  Assets.push_back(asset);
  // The flag is read at this moment. If it is set only after an asset was added, neither this
  // method nor PrepareAssets loads that asset.
  if (AreAssetsLoadedGlobaly) asset->Load();
}

void TAppScreen::PrepareChildren() {
  ForEachChild([](TAppObj& c) {
    if (TGameObject* g = c.AsGameObject()) g->Prepare();
  });
}

void TAppScreen::ResolveRequests() {
  while (!Requests.empty()) {
    std::shared_ptr<TAppRequest> r = Requests.front();
    // Removed before Run, so a request may add others; the loop handles those in the same call.
    Requests.erase(Requests.begin());
    r->Run();
  }
}

// Lock -------------------------------------------------------------------------------------------

void TAppScreen::Lock(int ms) {
  // Stores an end time, not a duration: Lock(500) at clock 2000 gives 2500, and the first
  // UpdateLock at or after that unlocks. Lock(0) has no end. The fields are set before OnLock, so
  // the hook sees the locked state.
  LockedTime = ms != 0 ? AppMilliSecs() + ms : 0;
  isLocked = 1;
  OnLock();
}

void TAppScreen::Unlock() {
  LockedTime = 0;
  isLocked = 0;
  OnUnlock();
}

// Scene file ----------------------------------------------------------------------------------------

void TAppScreen::LoadScreen() {
  // Remembered because loads can nest, and put back on the last line. An early return added
  // between the two would leave this screen marked as loading.
  TSceneRoot* const previous = ScreenBeingLoaded;
  ScreenBeingLoaded = this;
  // Only the outermost load collects the Ids already in the tree, and only it clears them. A
  // nested load raises the depth to 2 and shares the same set.
  if (loadIdsDepth_++ == 0) {
    loadIds_.clear();
    for (const Ptr& o : FindAllObjects2())
      if (o->Id != 0 && o->AsGameObject()) loadIds_.insert(o->Id);
  }
  TBlockFilePtr root = LoadBlockFile(FileUrl);
  LoadData(root);
  LoadChildren(root);
  if (--loadIdsDepth_ == 0) loadIds_.clear();
  LoadCheckIds();
  RegisterScriptsData();
  FinishLoading();
  // Requests wait until the children are in place, so they can refer to objects that come later in
  // the file.
  ResolveRequests();
  if (isAutoFindFields) AutoRegisterFields();
  ScreenBeingLoaded = previous;
}

int TAppScreen::SaveScreen(int scramble) {
  // FileUrl is still empty when Setup has not run, so the same path is built here.
  if (FileUrl.empty()) FileUrl = GetUrl() + Name + ".AppScreen";
  TBlockFilePtr root = NewBlockFile(FileUrl);
  TBlockFilePtr data = NewBlockFile("Data", root);
  SetBlockInt(data, "Type", GetType());
  SaveData(data);
  SaveChildren(root);
  return SaveBlockFile(root, scramble);
}

void TAppScreen::SaveData(const TBlockFilePtr& block) {
  SetBlockString(block, "Flags", GetFlagsString());
  if (!ScreenMusic) return;
  // A global music is stored by name alone, while the screen's own music is written out as a
  // sub-block. LoadData tells the two forms apart by MyType.
  if (SoundManager::isMusicGlobal(ScreenMusic))
    SetBlockString(block, "Music", ScreenMusic->Name);
  else
    ScreenMusic->SaveData(NewBlockFile("Music", block));
}

void TAppScreen::LoadData(const TBlockFilePtr& root) {
  TBlockFilePtr data = root ? root->isBlock("Data") : nullptr;
  if (!data) return;
  // A missing entry leaves the present flags as they are, instead of clearing them.
  if (data->isBlock("Flags")) SetFlagsFromString(GetBlockString(data, "Flags", 0));
  TBlockFilePtr music = data->isBlock("Music");
  if (music && music->MyType == 1 && !music->GetString(0).empty()) {
    ScreenMusic = FindGlobalMusic(music->GetString(0));
  } else if (music && music->MyType == 0) {
    auto own = std::make_shared<TAppMusic>();
    own->LoadData(music);
    ScreenMusic = own;
  }
}

std::string TAppScreen::GetFlagsString() const {
  // The values have no names, so their order is the format and must match the fields array in
  // SetFlagsFromString.
  return std::to_string(isEnabled) + " " + std::to_string(isUpdatedWithDraw) + " " +
         std::to_string(isLoadingOnDemand) + " " + std::to_string(isAutoFindFields) + " " +
         std::to_string(isAutoSetup) + " " + std::to_string(isNotSuspentionAware);
}

void TAppScreen::SetFlagsFromString(const std::string& text) {
  const std::vector<std::string> p = SplitAtBlanks(text);
  int* const fields[] = {&isEnabled, &isUpdatedWithDraw, &isLoadingOnDemand,
                         &isAutoFindFields, &isAutoSetup, &isNotSuspentionAware};
  // Missing values leave their fields unchanged and extra ones are ignored: "1 0" sets isEnabled
  // and isUpdatedWithDraw only. A new flag belongs at the end of both lists, with the limit of 6
  // raised, or older files would be read into the wrong fields.
  for (size_t i = 0; i < p.size() && i < 6; ++i) *fields[i] = TextToInt(p[i]);
}
