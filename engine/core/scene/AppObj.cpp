// Scene tree node: local and world placement, children, layers, life cycle and finders.
#include "engine/core/scene/AppObj.h"

#include <climits>
#include <cmath>

#include "engine/core/base/AppClock.h"
#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Prefabs.h"
#include "engine/core/scene/SceneRoot.h"
#include "platform/Graphics.h"
#include "platform/Utf8.h"

// Implements the node of a scene tree, which holds its children by shared pointer and its parent
// by a raw back pointer. Placement flows downwards: a node's world values are its parent's
// combined with its own local ones, so a parent has to be calculated before its children. Draw,
// update, setup, start and leave passes go down the same tree and call virtual hooks at fixed
// points. Many of them walk a snapshot of the child list, so hooks may add or remove nodes
// meanwhile. The globals below hold the parent values used by the latest Calculate.
float ParentX = 0, ParentY = 0, ParentRotation = 0, ParentScaleX = 1, ParentScaleY = 1, ParentAlpha = 1;
int ReportMissingObjects = 0;
const char* const DefaultFlagsString = "1 0";

namespace {

// One shared empty list lets Children return a reference even for a node that has never had a
// child.
const TAppObj::ChildList& EmptyChildren() {
  static const TAppObj::ChildList empty;
  return empty;
}

// Marks a timer slot that has not begun; 0 would not do, because it can be a real clock reading.
constexpr int kWaitUnset = INT_MIN;

}  // namespace

TAppObj::TAppObj() { RGB.r = RGB.g = RGB.b = 255; }

TAppObj::~TAppObj() {
  // Children that live on (held elsewhere) must not point at a dead parent.
  if (!children_) return;
  for (const Ptr& c : *children_)
    if (c->Parent == this) c->Parent = nullptr;
}

// Children ------------------------------------------------------------------

const TAppObj::ChildList& TAppObj::Children() const { return children_ ? *children_ : EmptyChildren(); }

// A pass that holds its own pointer to the list raises the use count, so the edit goes to a fresh
// copy. Loops straight over Children() don't raise it, so their bodies must not change this node's
// list.
TAppObj::ChildList& TAppObj::MutableChildren() {
  if (!children_)
    children_ = std::make_shared<ChildList>();
  else if (children_.use_count() > 1)  // a pass is walking it: leave that one alone
    children_ = std::make_shared<ChildList>(*children_);
  return *children_;
}

int TAppObj::InsertChild(const Ptr& child, bool first) {
  if (!child || child->isFreed) return 0;
  // Walks from this node up to the root. If the child were found there, adding it would close a
  // ring and parent walks such as GetRoot would never end.
  for (const TAppObj* a = this; a; a = a->Parent) {
    if (a == child.get()) {
      ReportError("Can't add object \"" + child->Name + "\" to itself or to one of its children!");
      return 0;
    }
  }
  Ptr keep = child;
  // A child already under this node is taken out as well, so adding it again moves it: with A, B,
  // C, AddChild(A) gives B, C, A. The list is fetched only afterwards, because the removal may
  // replace it.
  if (child->Parent) child->Parent->RemoveChild(child.get());
  ChildList& list = MutableChildren();
  if (first)
    list.insert(list.begin(), child);
  else
    list.push_back(child);
  child->Parent = this;
  if (TSceneRoot* s = GetSceneRoot(); s && s->KeepsLoadIds()) s->NoteLoadIds(*child);
  // The new child's subtree is placed at once (the siblings are placed already).
  Calculate();
  child->CalculateChildren();
  TreeChanged();
  OnAddChild(child.get());
  return 1;
}

int TAppObj::AddChild(const Ptr& child) { return InsertChild(child, false); }
int TAppObj::AddChildFirst(const Ptr& child) { return InsertChild(child, true); }

int TAppObj::RemoveChild(TAppObj* child) {
  if (!child) return 0;
  const ChildList& list = Children();
  size_t i = 0;
  while (i < list.size() && list[i].get() != child) ++i;
  if (i == list.size()) {
    ReportError("Can't remove child \"" + child->Name + "\" (" + std::to_string(child->Id) +
                ") \\2- not on the children list!");
    return 0;
  }
  // Erasing the entry may drop the last other owner, and the child is still used below.
  Ptr keep = list[i];
  TreeChanged();  // while the child is still under the screen
  ChildList& mlist = MutableChildren();
  mlist.erase(mlist.begin() + static_cast<long>(i));
  child->Parent = nullptr;
  OnRemoveChild(child);
  return 1;
}

void TAppObj::RemoveChildren(bool free) {
  if (!children_) return;
  // The snapshot keeps the loop valid and the children alive while RemoveChild edits the real
  // list. Children that are not game objects stay, and one that a hook has already detached is
  // skipped.
  auto snap = children_;
  for (const Ptr& c : *snap) {
    if (!c->AsGameObject() || c->Parent != this) continue;
    RemoveChild(c.get());
    if (free) c->Free();
  }
}

void TAppObj::TreeChanged() {
  if (TSceneRoot* s = GetSceneRoot()) s->MarkLayersDirty();
}

// Finders --------------------------------------------------------------------

namespace {

// Tests a node before its descendants and never tests the starting node itself. With
// gameObjectsOnly set, a plain node is skipped together with its whole subtree, so a game object
// below it is not found.
template <class Pred>
TAppObj::Ptr FindIn(const TAppObj& node, bool gameObjectsOnly, const Pred& pred) {
  for (const TAppObj::Ptr& c : node.Children()) {
    if (gameObjectsOnly && !c->AsGameObject()) continue;
    if (pred(*c)) return c;
    if (TAppObj::Ptr found = FindIn(*c, gameObjectsOnly, pred)) return found;
  }
  return nullptr;
}

}  // namespace

TAppObj::Ptr TAppObj::FindObjectId(int id) const {
  return FindIn(*this, false, [id](const TAppObj& o) { return o.Id == id; });
}

TAppObj::Ptr TAppObj::FindObject(const std::string& name) const {
  return FindIn(*this, false, [&name](const TAppObj& o) { return o.Name == name; });
}

std::shared_ptr<TGameObject> TAppObj::FindGameObjectId(int id) const {
  // The static cast relies on the search returning only nodes whose AsGameObject is not null.
  return std::static_pointer_cast<TGameObject>(
      FindIn(*this, true, [id](const TAppObj& o) { return o.Id == id; }));
}

std::shared_ptr<TGameObject> TAppObj::FindGameObject(const std::string& name) const {
  return std::static_pointer_cast<TGameObject>(
      FindIn(*this, true, [&name](const TAppObj& o) { return o.Name == name; }));
}

// Appends without clearing the list, each node ahead of its own children: A holding B, followed by
// C, gives A, B, C.
void TAppObj::FindAllObjects(ChildList& list) const {
  for (const Ptr& c : Children()) {
    list.push_back(c);
    c->FindAllObjects(list);
  }
}

TAppObj::ChildList TAppObj::FindAllObjects2() const {
  ChildList list;
  FindAllObjects(list);
  return list;
}

void TAppObj::FindUIObjects(ChildList& list) const {
  for (const Ptr& c : Children()) {
    if (!ClassRegistry::IsKindOf(*c, "TUIObject")) continue;
    list.push_back(c);
    c->FindUIObjects(list);
  }
}

TAppObj::ChildList TAppObj::FindUIObjects2() const {
  ChildList list;
  FindUIObjects(list);
  return list;
}

const TField* TAppObj::FindField(const std::string& name) const {
  const TClassInfo* c = ClassRegistry::Of(*this);
  return c ? c->FindField(name) : nullptr;
}

// Looks at every depth, not just at direct children; the node itself doesn't count.
int TAppObj::isChild(const TAppObj* obj) const {
  for (const Ptr& c : Children())
    if (c.get() == obj || c->isChild(obj)) return 1;
  return 0;
}

TAppObj* TAppObj::GetRoot() {
  TAppObj* n = this;
  while (n->Parent) n = n->Parent;
  return n;
}

TAppScreen* TAppObj::GetRootScreen() { return GetRoot()->AsScreen(); }

// Null while the top of the tree is not a scene root, as in a subtree that is still detached.
TSceneRoot* TAppObj::GetSceneRoot() { return GetRoot()->AsSceneRoot(); }

int TAppObj::isAnyParentDisabled() const {
  for (const TAppObj* p = Parent; p; p = p->Parent)
    if (!p->isEnabled) return 1;
  return 0;
}

// Switches ---------------------------------------------------------------------

void TAppObj::Enable() {
  // The switch hook runs only on a real change and still sees the old flag; OnEnable runs on every
  // call, after the flag is set. Disable mirrors this.
  if (!isEnabled) OnSwitchEnabled();
  isEnabled = 1;
  OnEnable();
}

void TAppObj::Disable() {
  if (isEnabled) OnSwitchDisable();
  isEnabled = 0;
  OnDisable();
}

std::string TAppObj::GetFlagsString() const {
  return std::to_string(isEnabled) + " " + std::to_string(isUpdatedWithDraw);
}

void TAppObj::SetFlagsFromString(const std::string& text) {
  const std::vector<std::string> parts = SplitAtBlanks(text);
  // Parts that are missing leave their flag as it was, so "0" disables the node and keeps
  // isUpdatedWithDraw.
  if (parts.size() > 0) isEnabled = TextToInt(parts[0]);
  if (parts.size() > 1) isUpdatedWithDraw = TextToInt(parts[1]);
}

void TAppObj::SetDrawLayer(int layer) {
  DrawLayer = layer;
  TreeChanged();
}

void TAppObj::SetUpdateLayer(int layer) {
  UpdateLayer = layer;
  TreeChanged();
}

// Timers -------------------------------------------------------------------------

void TAppObj::ResizeArrWaitTime(int size) {
  // Only ever grows, so timers already running keep their start times.
  if (size > static_cast<int>(ArrWaitTime.size())) ArrWaitTime.resize(static_cast<size_t>(size), kWaitUnset);
}

int TAppObj::CheckWaitTime(int index, int ms) {
  // The upper bound keeps a stray index from growing the array without limit.
  if (index < 0 || index > 100000) return 0;
  ResizeArrWaitTime(index + 1);
  const int now = AppMilliSecs();
  int& slot = ArrWaitTime[static_cast<size_t>(index)];
  if (slot == kWaitUnset) slot = now;
  // The first call only starts the timer. With ms 100 and a start at 1000, a call at 1100 still
  // gives 0 and one at 1101 gives 1. The sum is made in long long so that it can't overflow an
  // int.
  if (static_cast<long long>(slot) + ms >= now) return 0;
  // Advances by ms rather than to the current time, which keeps the rhythm. After a gap the missed
  // periods are paid out one per call: start 1000, ms 100, time 1350 gives 1 three times, then 0.
  slot += ms;
  return 1;
}

// Scaling and fields ---------------------------------------------------------------

void TAppObj::ScaleAppObject(float sx, float sy) {
  // Only local values change here; the world placement isn't recomputed by this method. Children
  // scale their own offsets too, so the layout keeps its proportions.
  Dim.x *= sx;
  Dim.w *= sx;
  Dim.y *= sy;
  Dim.h *= sy;
  ScaleAppObject_Own(sx, sy);
  ScaleAppObject_GameObject(sx, sy);
  ScaleAppObject_Children(sx, sy);
}

void TAppObj::ScaleAppObject_Children(float sx, float sy) {
  if (!children_) return;
  auto snap = children_;
  for (const Ptr& c : *snap) c->ScaleAppObject(sx, sy);
}

void TAppObj::AutoRegisterFields() {
  static const char* const kTypes[] = {"TUIIMAGE", "TUITEXTBOX", "TUILABEL", "TUIANIMIMAGE", "TUIBUTTON",
                                       "TUILIGHTBUTTON", "TUITEXTBUTTON", "TGAMEOBJECT", "TUIOBJECT"};
  // Objects are matched to fields by name at any depth. If two share a name, Set is called for
  // both at index 0, the later one in pre-order last.
  for (const Ptr& o : FindAllObjects2()) {
    if (!o->AsGameObject()) continue;
    const TField* f = FindField(o->Name);
    if (!f) continue;
    const std::string type = plat::UpperAscii(f->TypeName);
    bool known = false;
    for (const char* t : kTypes) known = known || type == t;
    // Besides the listed types, a field that is not an array may have a prototype class as its
    // type.
    known = known || (!f->isArray && IsPrototypeClassName(f->TypeName));
    if (!known) {
      ReportWarning("Field of '" + Name + "' is not registered type!");
      continue;
    }
    if (!f->Set(*this, 0, o))
      ReportWarning("Field '" + f->Name + "' of '" + Name + "' can't hold object '" + o->Name + "' of class " +
                    o->ClassName() + "!");
  }
}

// Frame passes ------------------------------------------------------------------------

void TAppObj::DrawSettings() {
  plat::SetColor(ColorRed, ColorGreen, ColorBlue);
  // A Blend outside 1 to 5 falls back to alpha blending, so the cast never sees another number.
  plat::SetBlend(Blend >= 1 && Blend <= 5 ? static_cast<plat::BlendMode>(Blend) : plat::BlendMode::Alpha);
  plat::SetRotation(Rotation);
  plat::SetScale(ScaleX, ScaleY);
  plat::SetAlpha(Alpha);
}

void TAppObj::Draw() {
  if (!isEnabled || isFreed) return;
  if (isUpdatedWithDraw) Update2();
  // A node with a layer is not drawn from its parent's DrawChildren, so a disabled ancestor would
  // not stop it without this test. Nodes on layer 0 are simply not reached.
  if (DrawLayer != 0 && isAnyParentDisabled()) return;
  DrawSettings();
  DrawObjectBegin();
  OnDraw();
  // Applied again because OnDraw may have changed the colour, blend, rotation, scale or alpha.
  DrawSettings();
  DrawType();
  DrawChildren();
  OnDrawEnd();
  DrawObjectEnd();
}

void TAppObj::Update() {
  // Nodes updated from Draw are left out here, so they don't update twice in a frame; Draw uses
  // Update2, which lacks that test.
  if (isEnabled && !isUpdatedWithDraw && !isFreed) UpdateTheObject();
}

void TAppObj::Update2() {
  if (isEnabled && !isFreed) UpdateTheObject();
}

void TAppObj::UpdateTheObject() {
  OnUpdateStart();
  UpdateType();
  UpdateComponents();
  UpdateOwn();
  OnUpdate();
  UpdateChildren();
  OnUpdateEnd();
}

void TAppObj::DrawChildren() {
  if (isFreed) return;
  ForEachChild([](TAppObj& c) {
    // Children with a layer are collected by DrawChildrenOnList instead, at every level, so none
    // is drawn a second time through its parent.
    if (c.DrawLayer == 0) c.Draw();
  });
}

void TAppObj::UpdateChildren() {
  if (isFreed) return;
  ForEachChild([](TAppObj& c) {
    if (c.UpdateLayer == 0) c.Update();
  });
}

void TAppObj::DrawChildrenOnList(ChildList& list) const {
  for (const Ptr& c : Children()) {
    if (c->DrawLayer == 0) continue;
    list.push_back(c);
    c->DrawChildrenOnList(list);
  }
}

void TAppObj::UpdateChildrenOnList(ChildList& list) const {
  for (const Ptr& c : Children()) {
    if (c->UpdateLayer == 0) continue;
    list.push_back(c);
    c->UpdateChildrenOnList(list);
  }
}

// Placement ------------------------------------------------------------------------------

void TAppObj::Calculate() {
  if (isFreed) return;
  // The parent values go into the globals first, because CalculateType may read them; they hold
  // only until the next node is calculated.
  if (Parent) {
    ParentX = Parent->x;
    ParentY = Parent->y;
    ParentRotation = Parent->Rotation;
    ParentScaleX = Parent->ScaleX;
    ParentScaleY = Parent->ScaleY;
    ParentAlpha = Parent->Alpha;
    // Integer arithmetic truncates exactly: 100 * 128 / 255 is 50.
    ColorRed = Parent->ColorRed * RGB.r / 255;
    ColorGreen = Parent->ColorGreen * RGB.g / 255;
    ColorBlue = Parent->ColorBlue * RGB.b / 255;
  } else {
    ColorRed = RGB.r;
    ColorGreen = RGB.g;
    ColorBlue = RGB.b;
    // A node without a parent starts at 0, 0 but takes rotation, scale and alpha from the current
    // draw state, so that state must be right when a root is calculated.
    const plat::DrawState& ds = plat::GetDrawState();
    ParentX = ParentY = 0;
    ParentRotation = ds.rotation;
    ParentScaleX = ds.scaleX;
    ParentScaleY = ds.scaleY;
    ParentAlpha = ds.alpha;
  }
  x = ParentX + Dim.CountRotatedX(ParentRotation) * ParentScaleX;
  y = ParentY + Dim.CountRotatedY(ParentRotation) * ParentScaleY;
  // Scales and alpha multiply while rotation adds: a parent alpha of 0.5 and an own alpha of 0.5
  // give 0.25.
  ScaleX = ParentScaleX * TFR.sx;
  ScaleY = ParentScaleY * TFR.sy;
  Rotation = ParentRotation + TFR.Rotation;
  Alpha = ParentAlpha * RGB.a;
  CalculateType();
}

void TAppObj::CalculateChildren() {
  if (isFreed) return;
  Calculate();
  ForEachChild([](TAppObj& c) { c.CalculateChildren(); });
}

void TAppObj::CalculateLocalXY(float lx, float ly, float& outX, float& outY) const {
  // Turns the point into length and angle, adds the node's rotation, then scales and moves it.
  // With rotation 90, both scales 2 and the node at 100, 50, the point 10, 0 lands at 100, 70.
  const double r = std::sqrt(static_cast<double>(lx) * lx + static_cast<double>(ly) * ly);
  const double a = std::atan2(ly, lx) * 180.0 / M_PI;
  const double rad = (a + Rotation) * M_PI / 180.0;
  outX = static_cast<float>(std::cos(rad) * r * ScaleX + x);
  outY = static_cast<float>(std::sin(rad) * r * ScaleY + y);
}

// Ids ---------------------------------------------------------------------------------------

void TAppObj::CheckId() {
  if (Id == 0) return;
  TSceneRoot* screen = GetSceneRoot();
  if (!screen) return;
  // While the screen loads, an id that no game object of it holds needs no search.
  if (screen->KeepsLoadIds() && !screen->LoadIdMayBeTaken(Id)) {
    // Noted even without a search, so that the next object with the same id does get one.
    if (AsGameObject()) screen->NoteLoadId(Id);
    return;
  }
  for (const Ptr& o : screen->RootObject().FindAllObjects2()) {
    if (o.get() == this || !o->AsGameObject() || o->Id != Id) continue;
    ReportWarning("Duplicate Object Id '" + std::to_string(Id) + "'!");
    Id = screen->GetNewId();  // one above the largest: unique
    break;
  }
  if (AsGameObject()) screen->NoteLoadId(Id);
}

// Life cycle --------------------------------------------------------------------------------------

void TAppObj::Setup() {
  // Children are set up before their parent's own hooks, the reverse of Start, where OnStart comes
  // first.
  SetupChildren();
  SetupScript();
  OnSetup();
}

void TAppObj::SetupChildren() {
  ForEachChild([](TAppObj& c) { c.Setup(); });
}

void TAppObj::Start() {
  if (isStarted || isFreed) return;
  // Set before the hooks, so a hook that calls Start again returns at once.
  isStarted = 1;
  OnStart();
  StartComponents();
  StartType();
  StartChildren();
  StartScript();
  OnStartEnd();
}

void TAppObj::StartChildren() {
  ForEachChild([](TAppObj& c) { c.Start(); });
}

void TAppObj::PrepareChildrenFirst() {
  // The node's own hook runs before those of its children, and only game-object children are
  // visited.
  OnPrepareFirst();
  ForEachChild([](TAppObj& c) {
    if (c.AsGameObject()) c.PrepareChildrenFirst();
  });
}

void TAppObj::Leave() {
  OnLeave();
  LeaveChildren();
  OnLeaveEnd();
}

void TAppObj::LeaveChildren() {
  ForEachChild([](TAppObj& c) { c.Leave(); });
}

void TAppObj::FinishLoading() {
  OnFinishLoad();
  FinishLoadingChildren();
}

void TAppObj::FinishLoadingChildren() {
  ForEachChild([](TAppObj& c) { c.FinishLoading(); });
}

void TAppObj::AppEndObj() {
  OnAppEnd();
  AppEndChildren();
}

void TAppObj::AppEndChildren() {
  ForEachChild([](TAppObj& c) { c.AppEndObj(); });
}

void TAppObj::Free() {
  if (isFreed) return;
  // Out of the tree first, so that no pass reaches the node again.
  Ptr keep;
  if (Parent) {
    // Finds the owning pointer in the parent's list and holds it, since RemoveChild may drop the
    // last other reference while this method is still running. Without a parent, the caller must
    // keep the node alive.
    for (const Ptr& c : Parent->Children())
      if (c.get() == this) keep = c;
    Parent->RemoveChild(this);
  }
  // At this point the node is already detached, but its children are still in place and isFreed is
  // still 0.
  OnFree();
  isFreed = 1;
  ArrWaitTime.clear();
  Parent = nullptr;
  IsPrefab.reset();
  // Must come before FreeChildren, which empties the list that this walks.
  FreeAssets();
  FreeChildren();
  OnFreeEnd();
  FreeGameObject();
}

void TAppObj::FreeAssets() {
  for (const Ptr& c : Children()) {
    if (!c->AsGameObject()) continue;
    c->FreeAsset();
    c->FreeAssets();
  }
}

void TAppObj::FreeChildren() {
  if (!children_) return;
  auto snap = children_;
  // Emptied before the loop, so hooks run by the children find no half-freed list here.
  children_.reset();
  for (const Ptr& c : *snap) {
    if (c->Parent != this) continue;
    // Cleared first so that the child's Free doesn't ask this node to remove it from a list that
    // no longer holds it, which would report an error.
    c->Parent = nullptr;
    c->Free();
  }
}

// Copy support ------------------------------------------------------------------------------------

void TAppObj::CopyStandardData(TAppObj& target) const {
  // Ids are meant to be unique within a screen, so a copy starts with 0, which CheckId treats as
  // having none.
  target.Id = 0;
  target.Name = Name;
  target.Dim = Dim;
  target.TFR = TFR;
  target.RGB = RGB;
  target.DrawLayer = DrawLayer;
  target.UpdateLayer = UpdateLayer;
  target.IsPrefab = IsPrefab;
  target.Blend = Blend;
}

void TAppObj::CopyFlags(TAppObj& target) const { target.isEnabled = isEnabled; }

void TAppObj::CopyChildren(TAppObj& target) const {
  for (const Ptr& c : Children()) {
    TGameObject* g = c->AsGameObject();
    // Only game objects are copied; other children are left out of the target, as is one whose
    // Copy returns null.
    if (!g) continue;
    if (std::shared_ptr<TGameObject> copy = g->Copy()) target.AddChild(copy);
  }
}
