// Class registry: classes by name with base class, factory, type code, reflected fields and methods.
#include "engine/core/scene/ClassRegistry.h"

#include "engine/core/base/Report.h"
#include "engine/core/scene/AppObj.h"
#include "platform/Utf8.h"

namespace {

// Holds one description per class name and answers lookups by name, type code or object. Add links
// each class to its base, which must already be registered, and the member lookups walk that link
// from derived to base. Objects are matched through their ClassName. Entries are allocated one by
// one, so pointers to them survive growth of the list and end only with ClearForTests.
std::vector<std::unique_ptr<TClassInfo>>& Classes() {
  static std::vector<std::unique_ptr<TClassInfo>> classes;
  return classes;
}

TClassInfo* FindExact(std::string_view name) {
  for (auto& c : Classes())
    if (c->Name == name) return c.get();
  return nullptr;
}

}  // namespace

std::string TField::ElementTypeName() const {
  // "Int[]" has five characters, so the first three, "Int", remain.
  if (isArray && TypeName.size() >= 2) return TypeName.substr(0, TypeName.size() - 2);
  return TypeName;
}

bool TClassInfo::IsA(std::string_view className) const {
  // Starts at the class itself, so a class counts as its own kind.
  for (const TClassInfo* c = this; c; c = c->Base)
    if (c->Name == className) return true;
  return false;
}

// The nearest class wins, so a field redeclared in a derived class hides the one in its base.
const TField* TClassInfo::FindField(std::string_view name) const {
  for (const TClassInfo* c = this; c; c = c->Base)
    for (const TField& f : c->Fields)
      if (plat::EqualsIgnoreCase(f.Name, name)) return &f;
  return nullptr;
}

const TMethod* TClassInfo::FindMethod(std::string_view name) const {
  for (const TClassInfo* c = this; c; c = c->Base)
    for (const TMethod& m : c->Methods)
      if (plat::EqualsIgnoreCase(m.Name, name)) return &m;
  return nullptr;
}

std::vector<const TField*> TClassInfo::AllFields() const {
  std::vector<const TClassInfo*> chain;
  // Inserting at the front turns the derived-to-base walk around: TGameObject yields TAppObj, then
  // TGameObject.
  for (const TClassInfo* c = this; c; c = c->Base) chain.insert(chain.begin(), c);
  std::vector<const TField*> out;
  for (const TClassInfo* c : chain)
    for (const TField& f : c->Fields) out.push_back(&f);
  return out;
}

namespace ClassRegistry {

TClassInfo& Add(TClassInfo info) {
  if (!info.BaseName.empty()) {
    // With an unknown base the link stays null and the class is still added, so its lookups end at
    // the class itself.
    info.Base = FindExact(info.BaseName);
    if (!info.Base)
      ReportError("Class '" + info.Name + "' registered before its base class '" + info.BaseName + "'!");
  }
  // Replacing the contents also replaces Fields and Methods, so TField and TMethod pointers taken
  // before must be looked up again.
  if (TClassInfo* old = FindExact(info.Name)) {
    *old = std::move(info);  // in place: derived classes keep pointing at it
    return *old;
  }
  Classes().push_back(std::make_unique<TClassInfo>(std::move(info)));
  return *Classes().back();
}

const TClassInfo* Find(std::string_view name) {
  // The exact pass covers the whole list first, so two names differing only in case can each be
  // reached.
  if (const TClassInfo* c = FindExact(name)) return c;
  for (auto& c : Classes())
    if (plat::EqualsIgnoreCase(c->Name, name)) return c.get();
  return nullptr;
}

const TClassInfo* FindByTypeCode(int code) {
  // -1 marks classes without a code; without this test it would match the first of them.
  if (code < 0) return nullptr;
  for (auto& c : Classes())
    if (c->TypeCode == code) return c.get();
  return nullptr;
}

const TClassInfo* Of(const TAppObj& obj) { return FindExact(obj.ClassName()); }

bool IsKindOf(const TAppObj& obj, std::string_view className) {
  const TClassInfo* c = Of(obj);
  return c && c->IsA(className);
}

std::shared_ptr<TAppObj> Create(std::string_view name) {
  const TClassInfo* c = Find(name);
  // Abstract classes, and those without a default constructor, are registered with an empty
  // factory.
  if (!c || !c->Factory) return nullptr;
  return c->Factory();
}

std::vector<const TClassInfo*> All() {
  std::vector<const TClassInfo*> out;
  for (auto& c : Classes()) out.push_back(c.get());
  return out;
}

void ClearForTests() { Classes().clear(); }

}  // namespace ClassRegistry
