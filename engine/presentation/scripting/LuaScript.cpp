// Lua behaviour scripts: loading, the sandbox's view of scene objects, calls and failures.
#include "engine/presentation/scripting/LuaScript.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/base/FrameDelta.h"
#include "engine/core/base/Report.h"
#include "engine/core/files/Url.h"
#include "engine/core/screens/Screen.h"
#include "platform/Files.h"

namespace {

// Runs Lua files as components of game objects and lets them reach engine objects through numeric
// handles instead of pointers. Start and Update lead to Reload, which creates the handle table and
// a sandbox that is given a pointer to it, and to Invoke, which sets the globals and calls one
// script function. While that function runs, the sandbox can come back through Get, Set and Call,
// which check the handle before touching an object. A failure goes through Fail, which switches
// the component off; a sandbox still in use is dropped once its outermost call has returned.
bool deltaTimePublished = false;
plat::LuaLimits scriptLimits;

// A Lua value as a value of the declared field type; false when it does not fit.
template <class Resolve>
bool ToFieldValue(const plat::LuaValue& v, const TField& field, TFieldValue& out, std::string& error,
                  Resolve&& resolve) {
  const std::string type = field.ElementTypeName();
  if (std::holds_alternative<std::monostate>(v)) {
    // Nil passes for every field type here; whether the field accepts it is decided by its setter.
    out = std::monostate{};
  } else if (const bool* b = std::get_if<bool>(&v)) {
    out = *b ? 1 : 0;
  } else if (const double* d = std::get_if<double>(&v)) {
    if (std::isnan(*d)) {
      error = "'" + field.Name + "' cannot be NaN";
      return false;
    }
    if (type == "Int") {
      // The range is checked before the cast because converting an out-of-range double to int is
      // undefined: 2147483647 passes, 2147483648 is refused. The cast then cuts the fraction, so
      // 3.9 becomes 3 and -3.9 becomes -3.
      if (*d < static_cast<double>(INT_MIN) || *d > static_cast<double>(INT_MAX)) {
        error = "number out of range for '" + field.Name + "'";
        return false;
      }
      out = static_cast<int>(*d);
    } else {
      // Values too large for a float are clamped, not refused: 1e300 and infinity both become
      // FLT_MAX.
      out = static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, *d)));
    }
  } else if (const std::string* s = std::get_if<std::string>(&v)) {
    out = *s;
  } else if (const plat::LuaHandle* h = std::get_if<plat::LuaHandle>(&v)) {
    std::shared_ptr<TAppObj> obj = resolve(h->id);
    if (!obj) {
      error = "the object given for '" + field.Name + "' is freed";
      return false;
    }
    out = obj;
  }
  return true;
}

}  // namespace

// Handles ------------------------------------------------------------------------------------------

uint64_t TScriptObjects::Publish(const std::shared_ptr<TAppObj>& obj) {
  if (!obj) return 0;
  // An address can be reused after its object is destroyed, so a hit in ids_ counts only if the
  // weak pointer still leads to this same object. Otherwise the newcomer gets a fresh handle and
  // the old one stays dead.
  if (auto it = ids_.find(obj.get()); it != ids_.end() && objects_[it->second - 2].lock() == obj) return it->second;
  objects_.push_back(obj);
  // Handles 0 (null) and 1 (the screen table) are reserved: the first object sits at index 0 and
  // gets handle 2. Entries are not removed, so a handle cannot pass to another object.
  const uint64_t id = objects_.size() + 1;
  ids_[obj.get()] = id;
  return id;
}

std::shared_ptr<TAppObj> TScriptObjects::Resolve(uint64_t handle) const {
  if (handle < 2 || handle - 2 >= objects_.size()) return nullptr;
  std::shared_ptr<TAppObj> obj = objects_[handle - 2].lock();
  return obj && !obj->isFreed ? obj : nullptr;
}

plat::LuaObjectBridge::Found TScriptObjects::Get(uint64_t handle, const std::string& key, plat::LuaValue& out) {
  if (handle == kScreenTable) {
    // Objects of the owner's screen by name, and the screen itself by its own name.
    if (!owner_ || owner_->isFreed) return Found::Gone;
    TAppObj* root = owner_->GetRootScreen();
    // An owner outside any screen searches from its topmost object instead.
    if (!root) root = owner_->GetRoot();
    if (!root) return Found::Missing;
    std::shared_ptr<TAppObj> found;
    // The root's own name is compared first, so it wins over an object below it with the same
    // name.
    if (root->Name == key)
      found = root->weak_from_this().lock();
    else
      found = root->FindGameObject(key);
    if (!found || found->isFreed) return Found::Missing;
    out = plat::LuaHandle{Publish(found)};
    return Found::Value;
  }
  std::shared_ptr<TAppObj> obj = Resolve(handle);
  if (!obj) return Found::Gone;
  const TClassInfo* info = ClassRegistry::Of(*obj);
  if (!info) return Found::Missing;
  if (const TField* f = info->FindField(key)) {
    if (f->isArray || !f->Get) return Found::Missing;
    // Both number types reach Lua as double. An object field that is empty or holds a freed object
    // gives handle 0.
    const TFieldValue v = f->Get(*obj, 0);
    if (const int* i = std::get_if<int>(&v))
      out = static_cast<double>(*i);
    else if (const float* x = std::get_if<float>(&v))
      out = static_cast<double>(*x);
    else if (const std::string* s = std::get_if<std::string>(&v))
      out = *s;
    else if (const auto* o = std::get_if<std::shared_ptr<TAppObj>>(&v))
      out = plat::LuaHandle{*o && !(*o)->isFreed ? Publish(*o) : 0};
    else
      out = std::monostate{};
    return Found::Value;
  }
  // Methods come after fields, so a field hides a method of the same name.
  if (info->FindMethod(key)) return Found::Method;
  return Found::Missing;
}

bool TScriptObjects::Set(uint64_t handle, const std::string& key, const plat::LuaValue& value, std::string& error) {
  std::shared_ptr<TAppObj> obj = handle == kScreenTable ? nullptr : Resolve(handle);
  if (!obj) {
    error = handle == kScreenTable ? "the screen table cannot be changed" : "the object is freed";
    return false;
  }
  const TClassInfo* info = ClassRegistry::Of(*obj);
  const TField* f = info ? info->FindField(key) : nullptr;
  if (!f || f->isArray || !f->Set) {
    error = std::string("no field '") + key + "' in " + obj->ClassName();
    return false;
  }
  TFieldValue v;
  if (!ToFieldValue(value, *f, v, error, [this](uint64_t h) { return Resolve(h); })) return false;
  // The setter has the last word on the type: ToFieldValue passes strings and objects on without
  // comparing them with the field's type.
  if (!f->Set(*obj, 0, v)) {
    error = "wrong value for '" + f->Name + "' of " + obj->ClassName();
    return false;
  }
  return true;
}

bool TScriptObjects::Call(uint64_t handle, const std::string& method, plat::LuaValue& result, std::string& error) {
  // The shared pointer keeps the object in memory until the method returns, even if the method
  // removes it from the scene.
  std::shared_ptr<TAppObj> obj = Resolve(handle);
  if (!obj) {
    error = "the object is freed";
    return false;
  }
  const TClassInfo* info = ClassRegistry::Of(*obj);
  const TMethod* m = info ? info->FindMethod(method) : nullptr;
  if (!m || !m->Invoke) {
    error = "no method '" + method + "' in " + obj->ClassName();
    return false;
  }
  result = static_cast<double>(m->Invoke(*obj));
  return true;
}

// Scripts ------------------------------------------------------------------------------------------

void TAppLuaScript::Clear() {
  // A call into the sandbox may be running (an engine method called by the script): the
  // sandbox goes when that call returns.
  if (depth_ > 0) {
    isClearPending_ = 1;
    return;
  }
  // The sandbox goes first because it was created with a raw pointer to Objects.
  Lua.reset();
  Objects.reset();
}

void TAppLuaScript::Fail(const std::string& message) {
  ReportError("Lua script '" + ScriptUrl + "' stopped: " + message);
  // Blocks Reload and Invoke from now on; without it the next Update would load the failing file
  // again.
  isSwitchedOff = 1;
  Clear();
}

void TAppLuaScript::Reload() {
  if (Lua || ScriptUrl.empty() || isSwitchedOff) return;
  TAppScreen* screen = Obj ? Obj->GetRootScreen() : nullptr;
  // A copy started before it was put into a screen loads with its first update there.
  if (!screen && ScriptUrl.find("[SCR]") != std::string::npos) return;
  const std::string path = ResolveUrl(screen ? ExpandUrl(ScriptUrl, screen->GetUrl()) : ExpandUrl(ScriptUrl));
  std::string text;
  if (!plat::LoadText(path, text)) {
    Fail("the file cannot be read");
    return;
  }
  Objects = std::make_unique<TScriptObjects>(Obj);
  Lua = plat::LuaSandbox::Create(Objects.get(), scriptLimits);
  if (!Lua) {
    Fail("no interpreter");
    return;
  }
  std::string error;
  // Running the file executes its top-level code, which can already call engine methods that end
  // in Clear. The raised depth makes Clear wait until Run has returned.
  ++depth_;
  const bool ran = Lua->Run(text, ScriptUrl, error);
  --depth_;
  if (!ran) Fail(error);
  if (depth_ == 0 && isClearPending_) {
    isClearPending_ = 0;
    Clear();
  }
}

void TAppLuaScript::Invoke(const char* name) {
  if (!Lua || !Obj || isSwitchedOff) return;
  // The globals are set again before each call, so the script sees the current owner and frame
  // delta even if it overwrote them.
  Lua->SetGlobal("GameObject", plat::LuaHandle{Objects->Publish(Obj->weak_from_this().lock())});
  Lua->SetGlobal("Screen", plat::LuaHandle{TScriptObjects::kScreenTable});
  if (deltaTimePublished) Lua->SetGlobal("DeltaTime", static_cast<double>(FrameDelta));
  std::string error;
  ++depth_;
  const plat::LuaSandbox::CallResult r = Lua->Call(name, error);
  --depth_;
  if (r == plat::LuaSandbox::CallResult::Failed) Fail(error);
  // Only the outermost call carries out a postponed Clear: in a nested call depth_ is still above
  // 0 and the outer one is using the same sandbox.
  if (depth_ == 0 && isClearPending_) {
    isClearPending_ = 0;
    Clear();
  }
}

void TAppLuaScript::Start(TGameObject& owner) {
  Obj = &owner;
  Reload();
  Invoke("OnStart");
}

int TAppLuaScript::Update(TGameObject& owner) {
  Obj = &owner;
  // A script dropped by Clear also comes through here, so it is loaded afresh and gets OnStart
  // again. If Reload still cannot load it, both Invoke calls do nothing.
  if (!Lua && !isSwitchedOff && !ScriptUrl.empty()) {
    // Its object started where the script could not be loaded yet: it starts now.
    Reload();
    Invoke("OnStart");
  }
  Invoke("OnUpdate");
  return 0;
}

void TAppLuaScript::ExecuteString(const std::string& name) { Invoke(name.c_str()); }

void TAppLuaScript::Save(const TBlockFilePtr& block) const { SetBlockString(block, "url", ScriptUrl); }

void TAppLuaScript::Load(const TBlockFilePtr& block, TGameObject& owner) {
  Obj = &owner;
  ScriptUrl = GetBlockString(block, "Url");
}

TAppComponentPtr TAppLuaScript::Copy(TGameObject& newOwner) const {
  // The copy gets neither the Lua state nor the switched-off mark, so it can load even when this
  // script has failed.
  auto s = std::make_shared<TAppLuaScript>();
  s->ScriptUrl = ScriptUrl;
  s->Obj = &newOwner;
  return s;
}

TAppLuaScriptPtr AttachLuaScript(TGameObject& obj, const std::string& url) {
  auto s = std::make_shared<TAppLuaScript>();
  // Owner and URL must be set before Init, because Reload takes the screen from one and the path
  // from the other. The file's top-level code therefore runs before the script is added to obj.
  s->Obj = &obj;
  s->ScriptUrl = url;
  s->Init();
  obj.AddLuaScript(s);
  return s;
}

void PublishDeltaTimeToLua() { deltaTimePublished = true; }

void SetLuaScriptLimits(const plat::LuaLimits& limits) { scriptLimits = limits; }

void ResetLuaScriptsForTests() {
  deltaTimePublished = false;
  scriptLimits = plat::LuaLimits{};
}
