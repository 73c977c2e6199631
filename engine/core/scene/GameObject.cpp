// Game objects: components, animated variables, reflected fields, requests, copying and creation by type.
#include "engine/core/scene/GameObject.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <typeinfo>

#include "engine/core/assets/AssetQueue.h"
#include "engine/core/assets/Images.h"
#include "engine/core/base/Colors.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Lists.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/base/TimedLines.h"
#include "engine/core/display/GraphicsSetup.h"
#include "engine/core/display/Mouse.h"
#include "engine/core/files/Url.h"
#include "engine/core/scene/Prefabs.h"
#include "engine/core/scene/SceneRoot.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

namespace {

// The longest array a "Fields" entry may set (a damaged count must not exhaust memory).
constexpr int kMaxFieldArrayLength = 65536;

// Does not return, so callers may use the pointer they have just tested without another null
// check.
[[noreturn]] void StopWithRuntimeError(const std::string& text) {
  ReportError(text);
  std::abort();
}

// The map is built on first use, so factories can be set during static initialisation in whatever
// order the files run. Keys are upper-case block names.
std::map<std::string, TComponentFactory>& ComponentFactories() {
  static std::map<std::string, TComponentFactory> factories;
  return factories;
}

// A component whose layer is not there: its block is kept and written back as it was read.
class TRawComponent : public TAppComponent {
 public:
  void Save(const TBlockFilePtr& block) const override {
    // Nothing was loaded, so nothing is written into the block that SaveComponent has already
    // created.
    if (!block_) return;
    for (const TBlockFilePtr& s : block_->SubFiles) block->SubFiles.push_back(CopyBlockFile(*s));
  }
  void Load(const TBlockFilePtr& block, TGameObject& /*owner*/) override { block_ = CopyBlockFile(*block); }
  TAppComponentPtr Copy(TGameObject& /*newOwner*/) const override {
    auto c = std::make_shared<TRawComponent>();
    // The block is shared, not duplicated; this class replaces it as a whole in Load and does not
    // edit it.
    c->block_ = block_;
    return c;
  }

 private:
  TBlockFilePtr block_;
};

TAppComponentPtr NewComponent(const std::string& blockName, const TBlockFilePtr& block, TGameObject& owner) {
  // Must use the same upper-casing as SetComponentFactory, or registered factories would not be
  // found.
  auto it = ComponentFactories().find(plat::UpperAscii(blockName));
  TAppComponentPtr c = it != ComponentFactories().end() && it->second ? it->second() : nullptr;
  // Also covers an empty factory and one that returned null, so callers get a component for every
  // block.
  if (!c) c = std::make_shared<TRawComponent>();
  c->Load(block, owner);
  return c;
}

void SaveComponent(const TAppComponentPtr& c, const std::string& name, const TBlockFilePtr& block) {
  // Tested before NewBlockFile, so a missing component leaves no empty block behind.
  if (c) c->Save(NewBlockFile(name, block));
}

// "a/b/c.txt" gives "a/b"; a path without a slash gives an empty text.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void SetComponentFactory(const std::string& blockName, TComponentFactory factory) {
  // A later call for the same name replaces the factory; an empty one sends the block back to the
  // raw component.
  ComponentFactories()[plat::UpperAscii(blockName)] = std::move(factory);
}

// Collider and viewport -----------------------------------------------------------------------

std::shared_ptr<TAppCollider> TAppCollider::Copy() const {
  auto c = std::make_shared<TAppCollider>();
  // Copied deeply, so changes to one collider's shape do not reach the other; a collider without a
  // shape copies as one without.
  if (Shape) c->Shape = Shape->Copy();
  return c;
}

void TAppCollider::Save(const TBlockFilePtr& block) const {
  if (Shape) Shape->Save(block);
}

void TAppCollider::Load(const TBlockFilePtr& block) {
  // A default shape is made even when the block is null or has no "Shape" entry, so Shape is set
  // after loading.
  Shape = std::make_shared<TAppShape>();
  if (TBlockFilePtr s = block ? block->isBlock("Shape") : nullptr) Shape->Load(s);
}

int TAppCollider::isPointInShape(float px, float py, float x, float y, float rotation, float scaleX,
                                 float scaleY) const {
  // PointIn takes the object's position before the tested point, the reverse of this method's
  // order.
  return Shape ? Shape->PointIn(x, y, px, py, rotation, scaleX, scaleY) : 0;
}

// Tests the mouse against the shape at the origin, unrotated and unscaled; isObjectOver uses the
// object's own placement.
int TAppCollider::isSimplyOver() const { return isPointInShape(static_cast<float>(Mouse::X), static_cast<float>(Mouse::Y), 0, 0, 0, 1, 1); }

std::shared_ptr<TAppCollider> CreateCollider() {
  auto c = std::make_shared<TAppCollider>();
  c->Shape = NewRectShape(64, 64, 0, 0);
  return c;
}

void TAppViewPort::OpenViewPort() {
  // Without an owner nothing is saved or changed, and open_ stays false, which CloseViewPort
  // relies on.
  if (!Obj) return;
  // Has to be read before the new viewport is set, since CloseViewPort restores these values.
  plat::GetViewport(saved_[0], saved_[1], saved_[2], saved_[3]);
  open_ = true;
  // In game-area units: the letterbox offset and the border clip apply.
  SetVirtualViewport(static_cast<float>(TruncToInt(Obj->x + View.x)), static_cast<float>(TruncToInt(Obj->y + View.y)),
                     static_cast<float>(TruncToInt(View.w * Obj->ScaleX)),
                     static_cast<float>(TruncToInt(View.h * Obj->ScaleY)));
}

void TAppViewPort::CloseViewPort() {
  if (open_) {
    // Back to the viewport of before (the game area, borders still clipped).
    plat::SetViewport(saved_[0], saved_[1], saved_[2], saved_[3]);
    // Cleared so that a further close without an open does not restore the stale values.
    open_ = false;
    return;
  }
  // There is no saved viewport to return to, so the whole display is used.
  SetViewportToDisplay();
}

// Only the rectangle is stored; the owner is set again by whoever loads it.
void TAppViewPort::Save(const TBlockFilePtr& block) const { SetBlockString(block, "Dim", View.ToString()); }

void TAppViewPort::Load(const TBlockFilePtr& block) {
  const std::string text = GetBlockString(block, "Dim", 0);
  // A missing or empty entry keeps the current View.
  if (!text.empty()) View = *DimFromString(text);
}

std::shared_ptr<TAppViewPort> CreateViewPort(TGameObject* obj) {
  auto v = std::make_shared<TAppViewPort>();
  // A raw back pointer: the object shares ownership of its viewport, and the viewport must not be
  // opened after the object is gone.
  v->Obj = obj;
  if (obj) obj->ViewPort = v;
  return v;
}

// Requests --------------------------------------------------------------------------------------

void TAppRequest_FieldObject::Run() {
  // The request holds the object weakly, so one destroyed since the request was made is simply
  // skipped. The local pointer keeps it alive during the assignment.
  std::shared_ptr<TAppObj> obj = Obj.lock();
  if (obj && TheField && Screen && !obj->isFreed) {
    // Id 0 means no reference, so no search is made and the field keeps its value.
    TAppObj::Ptr found = ReqId != 0 ? Screen->RootObject().FindObjectId(ReqId) : nullptr;
    // An Id that finds nothing passes without a warning; only a found object that the field
    // refuses is reported.
    if (found && !SetFieldObject(*TheField, *obj, found, Ind))
      ReportWarning("Field '" + TheField->Name + "' of '" + obj->Name + "' can't hold object '" + found->Name +
                    "' of class " + found->ClassName() + "!");
  }
  // Runs on both paths, so a request is used up whether or not it could be fulfilled.
  Free();
}

void RequestFieldObject(TSceneRoot* screen, const TField* field, const std::shared_ptr<TAppObj>& obj, int id,
                        int index) {
  // LoadFields passes null and relies on this fallback to reach the scene whose file is being
  // read.
  if (!screen) screen = ScreenBeingLoaded;
  if (!screen) {
    ReportError("No screen defined and no screen currently loaded for request!");
    return;
  }
  auto r = std::make_shared<TAppRequest_FieldObject>();
  r->Obj = obj;
  r->Screen = screen;
  r->TheField = field;
  r->ReqId = id;
  r->Ind = index;
  // Queued rather than resolved now, because the wanted object may come later in the same scene
  // file.
  screen->Requests.push_back(r);
}

bool SetFieldObject(const TField& field, TAppObj& obj, const TFieldValue& value, int index) {
  // Gives false both for a field without a setter and for a value the setter rejects. The index is
  // forced to 0 for single fields.
  return field.Set && field.Set(obj, field.isArray ? index : 0, value);
}

TFieldValue GetFieldObject(const TField& field, const TAppObj& obj, int index) {
  return field.Get ? field.Get(obj, field.isArray ? index : 0) : TFieldValue{};
}

bool IsArrayField(const TField& field) { return field.isArray; }

int GetArrayFieldLength(const TField& field, const TAppObj& obj) {
  // Single fields have no Length function, so they are tested first and count as length 0.
  return field.isArray && field.Length ? field.Length(obj) : 0;
}

// TGameObject -----------------------------------------------------------------------------------

TGameObject::TGameObject() {
  // The common set-up as seen from this constructor: only the base class is in effect,
  // so a new object is named after it; subclass hooks run from InitNewGameObject later.
  if (Name.empty()) Name = "TGameObject";
}

TGameObject::~TGameObject() = default;

std::shared_ptr<TGameObject> TGameObject::Instantiate() { return NewObjectOfSameType(*this); }

// Builds a fresh object of the same class and fills it in stages. The data is copied before
// InitNewGameObject, so OnCreate in the copy already sees it.
std::shared_ptr<TGameObject> TGameObject::Copy() {
  std::shared_ptr<TGameObject> c = Instantiate();
  if (!c) return nullptr;
  CopyStandardData(*c);
  CopyVariables(*c);
  CopyFlags(*c);
  CopyChildren(*c);
  CopyComponents(*c);
  CopyOwn(*c);
  // The source's Id must not be carried over. InitNewGameObject assigns a new one only when the
  // copy has a scene root; otherwise it stays 0.
  c->Id = 0;
  InitNewGameObject(*c);
  c->Start();
  return c;
}

void TGameObject::CopyVariables(TGameObject& target) const {
  // A pointer into this object moves to the same place in the copy (a copy of the same class);
  // one that lies elsewhere is shared.
  const auto from = reinterpret_cast<uintptr_t>(dynamic_cast<const void*>(this));
  // The cast to void gives the start of the whole object rather than of this base part, which is
  // what ObjectSize measures from.
  const auto to = reinterpret_cast<uintptr_t>(dynamic_cast<void*>(&target));
  const size_t size = ObjectSize();
  // Offsets mean the same member only when both objects have exactly the same class.
  const bool sameClass = typeid(*this) == typeid(target);
  for (const auto& v : GameObjectSpecialVars) {
    auto cv = v->Copy();
    if (cv->Pointer) {
      const auto at = reinterpret_cast<uintptr_t>(cv->Pointer);
      // With this object at 1000 and the copy at 5000, a pointer to 1040 becomes 5040. The lower
      // bound is tested first because the unsigned subtraction would wrap, and sizeof(float) keeps
      // the whole float inside the object.
      if (at >= from && at - from + sizeof(float) <= size)
        cv->Pointer = sameClass ? reinterpret_cast<float*>(to + (at - from)) : nullptr;
    }
    // Runs after the offset step, so variables with PointerType 1 to 4 are bound to the target
    // even if their pointer was just cleared.
    cv->UpdatePointerType(&target);
    target.GameObjectSpecialVars.push_back(cv);
  }
}

void TGameObject::CopyComponents(TGameObject& target) const {
  if (Collider) target.Collider = Collider->Copy();
  if (Animator) target.Animator = Animator->Copy(target);
  if (AdvAnimator) target.AdvAnimator = AdvAnimator->Copy(target);
  // Scripts without a copy are left out, because the passes over Script call each entry without a
  // null test.
  for (const auto& s : Script)
    if (auto c = s->Copy(target)) target.Script.push_back(c);
}

void TGameObject::Prepare() {
  PrepareAsset();
  // The variables are reset before OnPrepare, so the hook sees their starting values and can
  // override them; children follow afterwards.
  PrepareVars();
  OnPrepare();
  ForEachChild([](TAppObj& c) {
    if (TGameObject* g = c.AsGameObject()) g->Prepare();
  });
}

// Walks the same tree as Prepare but loads assets only, without resetting variables or calling
// hooks.
void TGameObject::PrepareAssets() {
  PrepareAsset();
  for (const Ptr& c : Children())
    if (TGameObject* g = c->AsGameObject()) g->PrepareAssets();
}

void TGameObject::PrepareVars() {
  // Sets value and target together, so an earlier movement does not carry on after preparing.
  for (const auto& v : GameObjectSpecialVars) v->SetBoth(v->ValueOnPrepare);
}

void TGameObject::AddLuaScript(const TAppComponentPtr& script) {
  if (script) Script.push_back(script);
}

void TGameObject::RemoveLuaScript(const TAppComponentPtr& script) {
  Script.erase(std::remove(Script.begin(), Script.end(), script), Script.end());
}

void TGameObject::AddTrigger(const TAppComponentPtr& trigger) {
  if (!trigger) return;
  // Triggers holds the originals; a working copy goes to TriggersToPlay, where it is dropped once
  // finished. StartComponents can therefore make new copies later.
  Triggers.push_back(trigger);
  if (auto c = trigger->Copy(*this)) TriggersToPlay.push_back(c);
}

void TGameObject::RemoveTrigger(const TAppComponentPtr& trigger) {
  Triggers.erase(std::remove(Triggers.begin(), Triggers.end(), trigger), Triggers.end());
  TriggersToPlay.erase(std::remove(TriggersToPlay.begin(), TriggersToPlay.end(), trigger), TriggersToPlay.end());
}

void TGameObject::FreeComponents() {
  // Free is called while this object still holds the components; the resets below then release its
  // share of them.
  if (Animator) Animator->Free();
  if (AdvAnimator) AdvAnimator->Free();
  if (Collider) Collider->Free();
  Animator.reset();
  AdvAnimator.reset();
  ViewPort.reset();
  Collider.reset();
  for (auto& s : Script) s->Free();
  for (auto& t : Triggers) t->Free();
  Script.clear();
  Triggers.clear();
}

int TGameObject::isAnimatingNow() {
  // Animator has precedence: when both are present, AdvAnimator is not asked.
  if (Animator) return Animator->isAnimatingNow();
  if (AdvAnimator) return AdvAnimator->isAnimatingNow();
  return 0;
}

int TGameObject::isSimplyOver() const { return Collider ? Collider->isSimplyOver() : 0; }

int TGameObject::isObjectOver() const {
  if (Collider) return Collider->isPointInShape(static_cast<float>(Mouse::X), static_cast<float>(Mouse::Y), x, y, Rotation, ScaleX, ScaleY);
  // Without a collider the plain rectangle is tested: a width of 100 at ScaleX 1.5 covers 150.
  // Rotation plays no part here.
  return Mouse::InRect(TruncToInt(x), TruncToInt(y), TruncToInt(Dim.w * ScaleX), TruncToInt(Dim.h * ScaleY));
}

void TGameObject::RegisterField(const std::string& name) {
  const TField* f = FindField(name);
  // An unknown name ends the program, so the pointer stored below is not null.
  if (!f) StopWithRuntimeError("Registering unknown field '" + plat::UpperAscii(name) + "'!");
  // Registering the same field twice is ignored; a second entry would be saved twice by
  // SaveFields.
  if (std::find(RegisteredFields.begin(), RegisteredFields.end(), f) == RegisteredFields.end())
    RegisteredFields.push_back(f);
}

// Searches the class and its bases. A missing method ends the program, so callers need no null
// test.
const TMethod* TGameObject::FindMethod(const std::string& name) const {
  const TClassInfo* c = ClassRegistry::Of(*this);
  const TMethod* m = c ? c->FindMethod(name) : nullptr;
  if (!m) StopWithRuntimeError("No method '" + plat::UpperAscii(name) + "' found!");
  return m;
}

// Variables ---------------------------------------------------------------------------------------

void TGameObject::AddAppVar(const std::shared_ptr<TAppVar>& var) {
  if (!var) return;
  GameObjectSpecialVars.push_back(var);
  // Taken after the push, so the first variable gets Id 1. An Id set earlier is overwritten.
  var->Id = static_cast<int>(GameObjectSpecialVars.size());
}

void TGameObject::RemAppVar(const std::shared_ptr<TAppVar>& var) {
  auto& v = GameObjectSpecialVars;
  v.erase(std::remove(v.begin(), v.end(), var), v.end());
}

void TGameObject::SetAppVarDValue_Id(int id, float v) {
  // The setters change every variable that matches, while the getters below stop at the first one.
  for (auto& var : GameObjectSpecialVars)
    if (var->Id == id) var->SetDValue(v);
}

void TGameObject::SetAppVarDVAlue(const std::string& name, float v) {
  for (auto& var : GameObjectSpecialVars)
    if (var->Name == name) var->SetDValue(v);
}

void TGameObject::SetAppVarValue_Id(int id, float v) {
  for (auto& var : GameObjectSpecialVars)
    if (var->Id == id) var->SetValue(v);
}

void TGameObject::SetAppVarValue(const std::string& name, float v) {
  for (auto& var : GameObjectSpecialVars)
    if (var->Name == name) var->SetValue(v);
}

float TGameObject::GetAppVarValue(const std::string& name) const {
  auto v = GetAppVar(name);
  // An unknown name reads as 0, so callers that must tell it from a real 0 should use GetAppVar.
  return v ? v->Value() : 0.0f;
}

float TGameObject::GetAppVarValue_id(int id) const {
  auto v = GetAppVar_Id(id);
  return v ? v->Value() : 0.0f;
}

std::shared_ptr<TAppVar> TGameObject::GetAppVar(const std::string& name) const {
  for (const auto& var : GameObjectSpecialVars)
    if (var->Name == name) return var;
  return nullptr;
}

std::shared_ptr<TAppVar> TGameObject::GetAppVar_Id(int id) const {
  for (const auto& var : GameObjectSpecialVars)
    if (var->Id == id) return var;
  return nullptr;
}

void TGameObject::UpdateVars() {
  for (const auto& v : GameObjectSpecialVars) v->Update();
}

std::string TGameObject::GetTxt(int index) {
  TSceneRoot* s = GetSceneRoot();
  return s ? s->GetTxt(index) : std::string();
}

// Passes ------------------------------------------------------------------------------------------

void TGameObject::UpdateComponents() {
  // Indexes and a fresh size test are used because a script may add or remove scripts while it
  // runs, which would invalidate iterators.
  for (size_t i = 0; i < Script.size(); ++i) {
    // This copy keeps the script alive even if it removes itself from the list during Update.
    TAppComponentPtr s = Script[i];
    s->Update(*this);
  }
  for (size_t i = 0; i < TriggersToPlay.size();) {
    TAppComponentPtr t = TriggersToPlay[i];
    // A nonzero result means the trigger is finished. The slot is checked again because Update may
    // have changed the list. After an erase i stays put: removing B from A, B, C at i = 1 brings C
    // to index 1.
    if (t->Update(*this) && i < TriggersToPlay.size() && TriggersToPlay[i] == t)
      TriggersToPlay.erase(TriggersToPlay.begin() + static_cast<long>(i));
    else
      ++i;
  }
  // Comes last, so targets set by scripts and triggers take effect in the same frame.
  UpdateVars();
}

void TGameObject::StartComponents() {
  if (Animator) Animator->Start(*this);
  if (AdvAnimator) AdvAnimator->Start(*this);
  // Refilled only when no copy is left, so starting again does not double triggers that are still
  // waiting or playing.
  if (TriggersToPlay.empty())
    for (const auto& t : Triggers)
      if (auto c = t->Copy(*this)) TriggersToPlay.push_back(c);
}

void TGameObject::StartScript() {
  // Same guarded loop as in UpdateComponents, since Start may change the script list too.
  for (size_t i = 0; i < Script.size(); ++i) {
    TAppComponentPtr s = Script[i];
    s->Start(*this);
  }
}

void TGameObject::CalculateType() {
  if (Collider) Collider->Update(*this);
  // Only one animator drives the object; AdvAnimator is used when Animator is absent.
  if (Animator)
    Animator->Calculate(*this);
  else if (AdvAnimator)
    AdvAnimator->Calculate(*this);
}

void TGameObject::DrawObjectBegin() {
  // Has to be paired with DrawObjectEnd, which puts back the viewport saved here.
  if (ViewPort) ViewPort->OpenViewPort();
}

void TGameObject::DrawObjectEnd() {
  if (ViewPort) ViewPort->CloseViewPort();
}

void TGameObject::ScaleAppObject_GameObject(float sx, float sy) {
  if (Animator) Animator->ScaleObject(sx, sy);
  if (Collider) Collider->ScaleObject(sx, sy);
}

void TGameObject::FreeGameObject() {
  FreeComponents();
  GameObjectSpecialVars.clear();
  RegisteredFields.clear();
  TriggersToPlay.clear();
}

// Scene-file entries -------------------------------------------------------------------------------

void TGameObject::SaveComponents(const TBlockFilePtr& block) {
  if (Collider) Collider->Save(NewBlockFile("Collider", block));
  SaveComponent(Animator, "Animator", block);
  SaveComponent(AdvAnimator, "AdvAnimator", block);
  if (ViewPort) ViewPort->Save(NewBlockFile("ViewPort", block));
  // Each script gets its own "LuaScript" block, in list order, so loading keeps the order in which
  // they run.
  for (const auto& s : Script) SaveComponent(s, "LuaScript", block);
  // Written where the reader looks for them.
  if (!Triggers.empty()) {
    TBlockFilePtr tb = NewBlockFile("Triggers", block);
    for (const auto& t : Triggers) SaveComponent(t, "Trigger", tb);
  }
}

void TGameObject::LoadComponents(const TBlockFilePtr& block) {
  // An entry of that name that is not a block is ignored, and the collider the object already has
  // stays.
  if (TBlockFilePtr b = block->isBlock("Collider"); b && b->isABlock()) {
    Collider = std::make_shared<TAppCollider>();
    Collider->Load(b);
  }
  if (TBlockFilePtr b = block->isBlock("Animator"); b && b->isABlock()) Animator = NewComponent("Animator", b, *this);
  if (TBlockFilePtr b = block->isBlock("AdvAnimator"); b && b->isABlock())
    AdvAnimator = NewComponent("AdvAnimator", b, *this);
  if (TBlockFilePtr b = block->isBlock("ViewPort"); b && b->isABlock()) {
    ViewPort = std::make_shared<TAppViewPort>();
    // OpenViewPort does nothing without this owner, and the file does not store it.
    ViewPort->Obj = this;
    ViewPort->Load(b);
  }
  const std::vector<TBlockFilePtr> scripts = GetBlocksNamed(block, "LuaScript");
  if (!scripts.empty()) {
    // Scripts in the file replace the present ones; a file without any leaves them as they are.
    Script.clear();
    for (const TBlockFilePtr& b : scripts) Script.push_back(NewComponent("LuaScript", b, *this));
  }
  // Triggers are added to those already present, and AddTrigger also queues a copy of each for
  // playing.
  if (TBlockFilePtr tb = block->isBlock("Triggers"); tb && tb->isABlock())
    for (const TBlockFilePtr& b : GetBlocksNamed(tb, "Trigger")) AddTrigger(NewComponent("Trigger", b, *this));
}

void TGameObject::SaveFieldsAndVars(const TBlockFilePtr& block) {
  SaveFields(block);
  SaveVars(block);
}

void TGameObject::LoadFieldsAndVars(const TBlockFilePtr& block) {
  LoadFields(block);
  LoadVars(block);
}

namespace {

// One value of a field at the entry's value index `at`.
void WriteFieldValue(const TBlockFilePtr& fb, const std::string& key, const std::string& type, const TFieldValue& v,
                     int at) {
  // Expects the type in upper case, as SaveFields passes it. A value of another kind is written as
  // the default, so the value positions still line up.
  if (type == "INT") {
    const int* i = std::get_if<int>(&v);
    SetBlockInt(fb, key, i ? *i : 0, at);
  } else if (type == "FLOAT") {
    const float* f = std::get_if<float>(&v);
    SetBlockFloat(fb, key, f ? *f : 0.0f, at);
  } else if (type == "STRING") {
    const std::string* s = std::get_if<std::string>(&v);
    SetBlockString(fb, key, s ? *s : std::string(), at);
  } else if (type == "TGAMEOBJECT") {
    // An object is stored as its Id only, and a null one as an empty text, which LoadFields leaves
    // unresolved.
    const auto* o = std::get_if<std::shared_ptr<TAppObj>>(&v);
    if (o && *o)
      SetBlockInt(fb, key, (*o)->Id, at);
    else
      SetBlockString(fb, key, "", at);
  } else if (type == "TAPPIMAGE") {
    const auto* i = std::get_if<std::shared_ptr<TAppImage>>(&v);
    const TAppImage* img = i ? i->get() : nullptr;
    // An image without a Url could not be found again on loading, so it is stored like a missing
    // one.
    if (!img || img->Url.empty())
      SetBlockString(fb, key, "NULL", at);
    else
      SetBlockString(fb, key,
                     img->Url + "*" + std::to_string(img->Handle_X) + "*" + std::to_string(img->Handle_Y) + "*" +
                         std::to_string(img->Flags) + "*" + FloatToText9(img->DrawScaleX) + "*" +
                         FloatToText9(img->DrawScaleY),
                     at);
  } else {
    // A placeholder for types without a text form; LoadFields ignores such entries.
    SetBlockString(fb, key, "", at);
  }
}

}  // namespace

void TGameObject::SaveFields(const TBlockFilePtr& block) const {
  // Returns before NewBlockFile, so objects with nothing to save get no empty "Fields" block.
  if (!isFieldsToBeSaved || RegisteredFields.empty()) return;
  TBlockFilePtr fb = NewBlockFile("Fields", block);
  for (const TField* f : RegisteredFields) {
    const std::string type = plat::UpperAscii(f->ElementTypeName());
    if (!f->isArray) {
      WriteFieldValue(fb, f->Name, type, f->Get(*this, 0), 0);
      continue;
    }
    const int n = f->Length(*this);
    // Value 0 holds the length and element i sits at i + 1: an array of 3 uses values 0 to 3.
    SetBlockInt(fb, f->Name, n, 0);
    for (int i = 0; i < n; ++i) WriteFieldValue(fb, f->Name, type, f->Get(*this, i), i + 1);
  }
}

namespace {

// "url*handleX*handleY*flags*scaleX*scaleY": loaded when the loader reaches it. Fewer than four
// parts give nothing; missing scales are 1.
TAppImagePtr LoadFieldImage(const std::string& text) {
  const std::vector<std::string> part = SplitToList(text, '*');
  // The size is tested first because part[0] and part[3] are read below.
  if (part.size() < 4 || plat::UpperAscii(part[0]) == "NULL") return nullptr;
  // The flags are the fourth part but are needed at creation; handle and scale are applied
  // afterwards.
  TAppImagePtr img = LoadAppImage(ExpandUrl(part[0]), TextToInt(part[3]), 1);
  if (!img) return nullptr;
  img->SetHandle(TextToInt(part[1]), TextToInt(part[2]));
  img->SetDrawScale(part.size() > 4 ? TextToFloat(part[4]) : 1.0f, part.size() > 5 ? TextToFloat(part[5]) : 1.0f);
  QueueAsset(img);
  return img;
}

}  // namespace

void TGameObject::LoadFields(const TBlockFilePtr& block) {
  if (!isFieldsToBeSaved || RegisteredFields.empty() || !block) return;
  TBlockFilePtr fb = block->isBlock("Fields");
  if (!fb) return;
  // Empty when no shared pointer owns this object. A field request would then find no object to
  // write to, so object fields need a shared owner.
  std::shared_ptr<TAppObj> self = weak_from_this().lock();
  for (const TBlockFilePtr& e : GetEntriesNamed(fb, "")) {
    const TField* f = FindField(e->name);
    // Entries for fields the class does not have are skipped, and the rest of the file still
    // loads.
    if (!f) continue;
    const std::string type = plat::UpperAscii(f->ElementTypeName());
    // Sets one element: slot is the place in the field, valueIndex the place in the entry. They
    // differ for arrays, where value 0 is the length.
    auto setOne = [&](int slot, int valueIndex) {
      if (type == "INT")
        f->Set(*this, slot, e->GetInt(valueIndex));
      else if (type == "FLOAT")
        f->Set(*this, slot, e->GetFloat(valueIndex));
      else if (type == "STRING")
        f->Set(*this, slot, e->GetString(valueIndex));
      else if (type == "TGAMEOBJECT") {
        // Read as text so that an empty value, meaning no object, can be told from a number.
        const std::string text = e->GetString(valueIndex);
        const int id = TextToInt(text);
        // Object fields are not set here; the request assigns them once the Id can be looked up in
        // the scene.
        if (!text.empty() && id != 0) RequestFieldObject(nullptr, f, self, id, slot);
      } else if (type == "TAPPIMAGE") {
        // When the image cannot be made, the field keeps what it had.
        if (TAppImagePtr img = LoadFieldImage(e->GetString(valueIndex))) f->Set(*this, slot, img);
      }
    };
    if (!f->isArray) {
      setOne(0, 0);
      continue;
    }
    // The length is value 0 (empty elements at the end hold no value in the file).
    int n = std::max(0, e->GetInt(0));
    // A count of 70000 is cut to 65536; a negative one has already become 0.
    if (n > kMaxFieldArrayLength) {
      ReportWarning("Array field '" + f->Name + "' of '" + Name + "' is longer than " +
                    std::to_string(kMaxFieldArrayLength) + " elements: cut!");
      n = kMaxFieldArrayLength;
    }
    // Must precede the loop, because Set refuses an index beyond the current size.
    f->Resize(*this, n);
    for (int i = 0; i < n; ++i) setOne(i, i + 1);
  }
}

void TGameObject::SaveVars(const TBlockFilePtr& block) const {
  if (GameObjectSpecialVars.empty()) return;
  TBlockFilePtr vb = NewBlockFile("Vars", block);
  // Each variable becomes its own "Var" entry, in the order the list holds them.
  for (const auto& v : GameObjectSpecialVars) SetBlockString(vb, "Var", v->Save(), 0, 1);
}

void TGameObject::LoadVars(const TBlockFilePtr& block) {
  TBlockFilePtr vb = block ? block->isBlock("Vars") : nullptr;
  if (!vb) return;
  for (const TBlockFilePtr& e : GetEntriesNamed(vb, "Var")) {
    auto v = std::make_shared<TAppVar>();
    // Also binds the variable to this object when its PointerType is 1 to 4.
    v->Load(e->GetString(0), this);
    // Pushed directly instead of through AddAppVar, which would replace the Id just read.
    GameObjectSpecialVars.push_back(v);
  }
}

// Creation ---------------------------------------------------------------------------------------------

void InitNewGameObject(TGameObject& obj) {
  if (obj.Name.empty()) obj.Name = obj.ClassName();
  // An object outside a scene keeps the Id it has.
  if (TSceneRoot* s = obj.GetSceneRoot()) obj.Id = s->GetNewId();
  obj.OnCreate();
  // Skipped when fields are registered already, for instance by OnCreate.
  if (obj.RegisteredFields.empty()) obj.OnRegisterFields();
}

TGameObjectPtr CreateGameObjectByClassName(const std::string& className) {
  const TClassInfo* c = ClassRegistry::Find(className);
  // Rejects classes that cannot be made and those that are not game objects, before anything is
  // constructed.
  if (!c || !c->Factory || !c->IsA("TGameObject")) return nullptr;
  auto obj = std::dynamic_pointer_cast<TGameObject>(c->Factory());
  if (!obj) return nullptr;
  InitNewGameObject(*obj);
  return obj;
}

// Gives a bare object of the same class: no data is copied and InitNewGameObject is not called,
// which is left to the caller.
TGameObjectPtr NewObjectOfSameType(const TGameObject& obj) {
  const TClassInfo* c = ClassRegistry::Of(obj);
  if (c && c->Factory)
    if (auto o = std::dynamic_pointer_cast<TGameObject>(c->Factory())) return o;
  ReportError(std::string("Class '") + obj.ClassName() + "' is not registered: copied as a TGameObject!");
  // The result is a plain object, so what the subclass adds is missing from it.
  return std::make_shared<TGameObject>();
}

TGameObjectPtr CreateGameObjectOfType(int code, const std::string& className) {
  TGameObjectPtr obj;
  // A class name has priority; the code is then not looked at, even when the name is unknown.
  if (!className.empty()) {
    obj = CreateGameObjectByClassName(className);
    // Returned directly because CreateGameObjectByClassName has already initialised it; going on
    // would run the hooks twice.
    if (obj) return obj;
    ReportError("Unknown GameObject class '" + className + "'!");
  } else if (code > 1000) {
    // Codes from 1001 up name prototypes rather than registered classes.
    if (TGameObjectPtr proto = FindPrototypeByType(code)) {
      // Only the prototype's class is taken over, not its contents.
      obj = NewObjectOfSameType(*proto);
    } else {
      ReportError("No user defined GameObject Type '" + std::to_string(code) + "'!");
      ShowSpecialInfo("No user definded GameObject type '" + std::to_string(code) + "'!", *ColorRed);
    }
  } else if (code != 0) {
    // Handles codes 1 to 1000. Negative codes find no class and end in the error; code 0 skips all
    // this and gives a plain object silently.
    const TClassInfo* c = ClassRegistry::FindByTypeCode(code);
    if (c && c->Factory && c->IsA("TGameObject")) obj = std::dynamic_pointer_cast<TGameObject>(c->Factory());
    if (!obj) ReportError("Unknown GameObject type '" + std::to_string(code) + "'!");
  }
  // Failed lookups end here too, so the caller gets an object even after an error.
  if (!obj) obj = std::make_shared<TGameObject>();
  InitNewGameObject(*obj);
  return obj;
}

TGameObjectPtr CreateGameObject(float x, float y, TAppObj* parent, const std::string& name, int id) {
  TGameObjectPtr obj = CreateGameObjectOfType(0, "");
  obj->Dim.x = x;
  obj->Dim.y = y;
  // Overwrites the name and Id that initialisation gave, before the parent sees the object.
  obj->Name = name;
  obj->Id = id;
  if (parent) parent->AddChild(obj);
  return obj;
}

TGameObjectPtr ImportGameObject(const std::string& url, TAppObj* parent) {
  const std::string path = ExpandUrl(url);
  const std::string resolved = ResolveUrl(path);
  const bool packaged = plat::IsZipUrl(resolved);
  // Existence is checked first, so a missing file is not handed to the loader; packaged files
  // bypass the disk check.
  TBlockFilePtr root = (packaged || plat::FileExists(resolved)) ? LoadBlockFile(path) : nullptr;
  if (!root || root->SubFiles.empty()) {
    ReportGameObjectLoadFailure(path);
    return nullptr;
  }
  // The "Type" entry holds the numeric code as value 0 and the class name as value 1.
  TGameObjectPtr obj = CreateGameObjectOfType(GetBlockInt(root, "Type", 0), GetBlockString(root, "Type", 1));
  // Attached before loading, so the object already has its parent while its contents are read.
  if (parent) parent->AddChild(obj);
  // "Media/Hero.txt" gives "Media/". Set before Load, so the folder is known while the contents
  // are read.
  obj->MyEIUrl = FolderOf(path) + "/";
  obj->Load(root);
  obj->OnImport();
  return obj;
}

void TAppObj::InstantiateNewPrefab(const std::shared_ptr<TGameObject>& prefabTemplate) {
  if (!prefabTemplate) return;
  // A template that yields no copy adds no child.
  if (TGameObjectPtr copy = prefabTemplate->InstantiateANewPrefab()) AddChild(copy);
}

namespace {

// A float of the node's placement as a reflected field (what scripts may read and move).
TField PlacementField(const char* name, float& (*ref)(TAppObj&)) {
  // These floats lie inside the nested Dim and TFR members, which the builder's member pointers
  // cannot reach, so an accessor function stands in.
  TField f;
  f.Name = name;
  f.TypeName = "Float";
  // The accessor needs a non-const object, hence the cast; the getter only reads through it.
  f.Get = [ref](const TAppObj& o, int) -> TFieldValue { return ref(const_cast<TAppObj&>(o)); };
  // Integers are accepted and widened; other kinds return false and leave the value untouched.
  f.Set = [ref](TAppObj& o, int, const TFieldValue& v) {
    if (auto* x = std::get_if<float>(&v))
      ref(o) = *x;
    else if (auto* i = std::get_if<int>(&v))
      ref(o) = static_cast<float>(*i);
    else
      return false;
    return true;
  };
  return f;
}

}  // namespace

void RegisterGameObjectClasses() {
  // TAppObj must come first, because registering TGameObject looks up its base by name.
  TClassInfo& obj = RegisterClass<TAppObj, void>()
                        .Field("Name", &TAppObj::Name)
                        .Field("Id", &TAppObj::Id)
                        .Field("isEnabled", &TAppObj::isEnabled)
                        .Method("Enable", &TAppObj::Enable)
                        .Method("Disable", &TAppObj::Disable)
                        .Info();
  // Fields added here are also found on TGameObject and classes derived from it, since lookup
  // follows the base chain.
  obj.Fields.push_back(PlacementField("X", [](TAppObj& o) -> float& { return o.Dim.x; }));
  obj.Fields.push_back(PlacementField("Y", [](TAppObj& o) -> float& { return o.Dim.y; }));
  obj.Fields.push_back(PlacementField("W", [](TAppObj& o) -> float& { return o.Dim.w; }));
  obj.Fields.push_back(PlacementField("H", [](TAppObj& o) -> float& { return o.Dim.h; }));
  obj.Fields.push_back(PlacementField("Angle", [](TAppObj& o) -> float& { return o.TFR.Rotation; }));
  RegisterClass<TGameObject, TAppObj>(0);
}

std::vector<std::shared_ptr<TGameObject>> TextToObjects(std::string_view text, const TAppObj& root) {
  std::vector<std::shared_ptr<TGameObject>> out;
  for (int n : TextToInts(text)) {
    if (n == INT_MIN) continue;  // n - 1 would overflow; no Id lies below INT_MIN
    // A number in the text is one above the object's Id: 5 finds Id 4. Ids without an object are
    // skipped, so the result may be shorter than the list.
    if (auto obj = root.FindGameObjectId(n - 1)) out.push_back(std::move(obj));
  }
  return out;
}
