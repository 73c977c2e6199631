// Registered globals and value pointers over globals, reflected fields and methods.
#include "engine/core/scene/AppPointer.h"

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/scene/AppObj.h"

// Keeps three process-wide lists of named globals and turns dotted paths into pointers that read
// them. A single name becomes a pointer that shares an int or float registration. A longer path
// starts at a registered object, follows object fields through the class registry and ends in a
// pointer to a field or method. Registering a name again updates the shared entry, so existing
// number pointers read the new address, while member pointers stay with the object they were
// resolved to. Names must be registered before a path that uses them is resolved.
std::vector<TAppRegisteredObjectPtr> RegisteredObjects;
std::vector<TAppRegisteredIntPtr> RegisteredInts;
std::vector<TAppRegisteredFloatPtr> RegisteredFloats;

namespace {

// The registration of that exact name in the list, appended when there is none.
template <class T>
std::shared_ptr<T> Registration(std::vector<std::shared_ptr<T>>& list, const std::string& name) {
  // Reusing the entry instead of replacing it keeps pointers that already share it in step with a
  // new address.
  for (const auto& r : list)
    if (r->name == name) return r;
  auto r = std::make_shared<T>();
  r->name = name;
  list.push_back(r);
  return r;
}

template <class T>
TAppRegisteredGlobalPtr FindIn(const std::vector<std::shared_ptr<T>>& list, const std::string& name) {
  for (const auto& r : list)
    if (r->name == name) return r;
  return nullptr;
}

// The field's value on obj; arrays are no single value.
TFieldValue ReadField(const TField* field, const std::shared_ptr<TAppObj>& obj) {
  // Calling an empty std::function throws, so a field without a getter reads as nothing, just like
  // a null object.
  if (!field || !obj || field->isArray || !field->Get) return {};
  return field->Get(*obj, 0);
}

const TClassInfo* ClassOf(const std::shared_ptr<TAppObj>& obj) {
  return obj ? ClassRegistry::Of(*obj) : nullptr;
}

} // namespace

// A null obj keeps the name registered, but CreateMemberPointer then treats it as not found.
void RegisterGlobalObject(const std::shared_ptr<TAppObj>& obj, const std::string& name) {
  Registration(RegisteredObjects, name)->obj = obj;
}

// The address is kept, not the value, so the variable must outlive every read through it.
void RegisterGlobalInt(int* address, const std::string& name) {
  Registration(RegisteredInts, name)->TheVar = address;
}

void RegisterGlobalFloat(float* address, const std::string& name) {
  Registration(RegisteredFloats, name)->TheVar = address;
}

TAppRegisteredGlobalPtr FindRegisteredGlobal(const std::string& name, bool warn) {
  // The search order decides between equal names: an int registration hides a float one.
  TAppRegisteredGlobalPtr found = FindIn(RegisteredObjects, name);
  if (!found) found = FindIn(RegisteredInts, name);
  if (!found) found = FindIn(RegisteredFloats, name);
  if (!found && warn) ReportWarning("Registered global '" + name + "' not found!");
  return found;
}

// --- Global pointers ---

int TAppGlobalPointerInt::Free() {
  // Drops only this pointer's share; the registration stays in its list and later reads here give
  // 0.
  RegisteredInt.reset();
  return 0;
}
// Covers both a freed pointer and a registration whose address is null.
int TAppGlobalPointerInt::GetValueInt() { return RegisteredInt && RegisteredInt->TheVar ? *RegisteredInt->TheVar : 0; }
std::string TAppGlobalPointerInt::GetValue() { return std::to_string(GetValueInt()); }
float TAppGlobalPointerInt::GetValueFloat() { return static_cast<float>(GetValueInt()); }

int TAppGlobalPointerFloat::Free() {
  RegisteredFloat.reset();
  return 0;
}
float TAppGlobalPointerFloat::GetValueFloat() {
  return RegisteredFloat && RegisteredFloat->TheVar ? *RegisteredFloat->TheVar : 0.0f;
}
std::string TAppGlobalPointerFloat::GetValue() { return FloatToText9(GetValueFloat()); }
// 2.9 reads as 2 and -2.9 as -2.
int TAppGlobalPointerFloat::GetValueInt() { return TruncToInt(GetValueFloat()); }

std::shared_ptr<TAppGlobalPointerInt> NewGlobalPointerInt(const TAppRegisteredIntPtr& registered) {
  auto p = std::make_shared<TAppGlobalPointerInt>();
  p->RegisteredInt = registered;
  return p;
}

std::shared_ptr<TAppGlobalPointerFloat> NewGlobalPointerFloat(const TAppRegisteredFloatPtr& registered) {
  auto p = std::make_shared<TAppGlobalPointerFloat>();
  p->RegisteredFloat = registered;
  return p;
}

// --- Member pointers ---

int TAppFieldPointer::Free() {
  Obj.reset();
  // With the optional empty, the getters hand ReadField a null field and fall back to their
  // defaults.
  _field.reset();
  return 0;
}

std::string TAppFieldPointer::GetValue() {
  const TFieldValue v = ReadField(_field ? &*_field : nullptr, Obj);
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return FloatToText9(*f);
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return "";
}

int TAppFieldPointer::GetValueInt() {
  const TFieldValue v = ReadField(_field ? &*_field : nullptr, Obj);
  // The stored kind picks the conversion: an int 7 gives 7, a float 3.7 gives 3, and a text goes
  // through the parser.
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return TruncToInt(*f);
  if (const std::string* s = std::get_if<std::string>(&v)) return TextToInt(*s);
  return 0;
}

float TAppFieldPointer::GetValueFloat() {
  const TFieldValue v = ReadField(_field ? &*_field : nullptr, Obj);
  if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (const float* f = std::get_if<float>(&v)) return *f;
  if (const std::string* s = std::get_if<std::string>(&v)) return TextToFloat(*s);
  return 0.0f;
}

int TAppMethodPointer::Free() {
  Obj.reset();
  _method.reset();
  return 0;
}

std::string TAppMethodPointer::GetValue() {
  // Asking for the text has the side effect of running the method, and its int result is dropped.
  Run();
  return "";
}

int TAppMethodPointer::Run() {
  // A freed pointer or a method without a callable gives 0, the same as a method that returns 0.
  if (!Obj || !_method || !_method->Invoke) return 0;
  return _method->Invoke(*Obj);
}

// --- Resolving paths ---

TAppPointerPtr CreatePointer(const std::string& path) {
  const std::vector<std::string> names = Explode(path, ".");
  if (names.empty()) return nullptr;
  // "Score" is looked up as a number here; "Hero.Target.X" has three names and goes to
  // CreateMemberPointer.
  if (names.size() == 1) return CreateGlobalPointer(names[0]);
  return CreateMemberPointer(names);
}

TAppPointerPtr CreateGlobalPointer(const std::string& name) {
  // Objects are searched first, so a name held by an object matches neither cast and gives null.
  if (auto i = std::dynamic_pointer_cast<TAppRegisteredInt>(FindRegisteredGlobal(name, true)))
    return NewGlobalPointerInt(i);
  if (auto f = std::dynamic_pointer_cast<TAppRegisteredFloat>(FindRegisteredGlobal(name, true)))
    return NewGlobalPointerFloat(f);
  return nullptr;
}

TAppPointerPtr CreateMemberPointer(const std::vector<std::string>& names) {
  if (names.empty()) return nullptr;
  const auto registered = std::dynamic_pointer_cast<TAppRegisteredObject>(FindRegisteredGlobal(names[0], true));
  if (!registered || !registered->obj) {
    ReportWarning("No object '" + names[0] + "' found! Pointer not created!");
    return nullptr;
  }
  std::shared_ptr<TAppObj> obj = registered->obj;
  // Starts at 1 because names[0] was the registered object. For "Hero.Target.X", Target is
  // followed at i = 1 and X becomes the pointer at i = 2.
  for (size_t i = 1; i < names.size(); ++i) {
    const std::string& name = names[i];
    const TClassInfo* info = ClassOf(obj);
    const TField* field = info ? info->FindField(name) : nullptr;
    // On the last name a field wins over a method of the same name.
    if (i + 1 == names.size()) {
      if (field) {
        auto p = std::make_shared<TAppFieldPointer>();
        // Shares ownership of the object reached now; if a field along the path later refers to
        // another object, this pointer does not follow.
        p->Obj = obj;
        p->_field = *field;
        return p;
      }
      if (const TMethod* method = info ? info->FindMethod(name) : nullptr) {
        auto p = std::make_shared<TAppMethodPointer>();
        p->Obj = obj;
        p->_method = *method;
        return p;
      }
      return nullptr;
    }
    if (!field) {
      ReportWarning("No Field '" + name + "' found! Pointer not created!");
      return nullptr;
    }
    const TFieldValue value = ReadField(field, obj);
    const auto* next = std::get_if<std::shared_ptr<TAppObj>>(&value);
    // A number, text or array field fails here, and so does an object field that is currently
    // null.
    if (!next || !*next) {
      ReportWarning("Field '" + name + "' is not an object type! Pointer not created!");
      return nullptr;
    }
    // next points into value, which dies at the end of this pass, so the object is taken over
    // first.
    obj = *next;
  }
  // Reached only with a single name, when the loop never runs.
  return nullptr;
}

void ResetRegisteredGlobalsForTests() {
  // Pointers made earlier keep their old registrations alive, but names registered afterwards get
  // new entries those pointers do not see.
  RegisteredObjects.clear();
  RegisteredInts.clear();
  RegisteredFloats.clear();
}
