// Class registry: classes by name with base class, factory, type code, reflected fields and methods.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/base/Convert.h"

class TAppObj;
class TAppImage;

// Gives a class its registered name; every class handed to the registry declares it.
#define APP_CLASS(Name)                                  \
 public:                                                 \
  static const char* StaticClassName() { return #Name; } \
  const char* ClassName() const override { return #Name; } \
  size_t ObjectSize() const override { return sizeof(Name); }

// A reflected field's value: nothing, an int, a float, a string, an object or an image.
using TFieldValue =
    std::variant<std::monostate, int, float, std::string, std::shared_ptr<TAppObj>, std::shared_ptr<TAppImage>>;

struct TField {
  std::string Name;
  // Declared type: "Int", "Float", "String" or a class name; arrays end in "[]".
  std::string TypeName;
  bool isArray = false;
  // Index is the element for array fields and ignored otherwise. A wrong object or
  // an index out of range reads as nothing.
  std::function<TFieldValue(const TAppObj&, int index)> Get;
  // False when the value does not fit: wrong kind, an object of another class, index out of range.
  std::function<bool(TAppObj&, int index, const TFieldValue&)> Set;
  // Arrays only: length, and resize (new elements default).
  std::function<int(const TAppObj&)> Length;
  std::function<void(TAppObj&, int)> Resize;
  // Type name without "[]".
  std::string ElementTypeName() const;
};

struct TMethod {
  std::string Name;
  std::function<int(TAppObj&)> Invoke;
};

struct TClassInfo {
  std::string Name;
  std::string BaseName;               // "" for the root class
  const TClassInfo* Base = nullptr;
  int TypeCode = -1;                  // -1: no type code of its own
  std::function<std::shared_ptr<TAppObj>()> Factory;  // empty for classes that cannot be made
  std::vector<TField> Fields;
  std::vector<TMethod> Methods;

  // This class or one of its bases has the name (exactly).
  bool IsA(std::string_view className) const;
  // Fields and methods of this class, then of its bases; names compared ignoring case.
  const TField* FindField(std::string_view name) const;
  const TMethod* FindMethod(std::string_view name) const;
  // Every field, base classes first.
  std::vector<const TField*> AllFields() const;
};

namespace ClassRegistry {

// Adds a class (replacing one of the same name). Its base must be registered first.
TClassInfo& Add(TClassInfo info);
// By name: exactly first, then ignoring case. Null when unknown.
const TClassInfo* Find(std::string_view name);
const TClassInfo* FindByTypeCode(int code);
// The class of an object (by its ClassName()); Null when not registered.
const TClassInfo* Of(const TAppObj& obj);
bool IsKindOf(const TAppObj& obj, std::string_view className);
// A new object of the named class; Null when unknown or not creatable.
std::shared_ptr<TAppObj> Create(std::string_view name);
// Every class in registration order.
std::vector<const TClassInfo*> All();
void ClearForTests();

}  // namespace ClassRegistry

// Registration helpers -------------------------------------------------------

namespace reflect_detail {

template <class M> struct FieldTraits;
template <> struct FieldTraits<int> {
  static std::string Name() { return "Int"; }
  static TFieldValue Get(const int& v) { return v; }
  static bool Set(int& v, const TFieldValue& x) {
    if (auto* i = std::get_if<int>(&x)) { v = *i; return true; }
    if (auto* f = std::get_if<float>(&x)) { v = TruncToInt(*f); return true; }
    return false;
  }
};
template <> struct FieldTraits<float> {
  static std::string Name() { return "Float"; }
  static TFieldValue Get(const float& v) { return v; }
  static bool Set(float& v, const TFieldValue& x) {
    if (auto* f = std::get_if<float>(&x)) { v = *f; return true; }
    if (auto* i = std::get_if<int>(&x)) { v = static_cast<float>(*i); return true; }
    return false;
  }
};
template <> struct FieldTraits<std::string> {
  static std::string Name() { return "String"; }
  static TFieldValue Get(const std::string& v) { return v; }
  static bool Set(std::string& v, const TFieldValue& x) {
    if (auto* s = std::get_if<std::string>(&x)) { v = *s; return true; }
    if (std::holds_alternative<std::monostate>(x)) { v.clear(); return true; }
    return false;
  }
};
template <class U> struct FieldTraits<std::shared_ptr<U>> {
  static_assert(std::is_base_of_v<TAppObj, U>, "object fields hold scene objects");
  static std::string Name() { return U::StaticClassName(); }
  static TFieldValue Get(const std::shared_ptr<U>& v) {
    return std::static_pointer_cast<TAppObj>(v);
  }
  static bool Set(std::shared_ptr<U>& v, const TFieldValue& x) {
    if (std::holds_alternative<std::monostate>(x)) { v.reset(); return true; }
    auto* p = std::get_if<std::shared_ptr<TAppObj>>(&x);
    if (!p) return false;
    if (!*p) { v.reset(); return true; }
    auto cast = std::dynamic_pointer_cast<U>(*p);
    if (!cast) return false;
    v = std::move(cast);
    return true;
  }
};

template <> struct FieldTraits<std::shared_ptr<TAppImage>> {
  static std::string Name() { return "TAppImage"; }
  static TFieldValue Get(const std::shared_ptr<TAppImage>& v) { return v; }
  static bool Set(std::shared_ptr<TAppImage>& v, const TFieldValue& x) {
    if (std::holds_alternative<std::monostate>(x)) { v.reset(); return true; }
    auto* p = std::get_if<std::shared_ptr<TAppImage>>(&x);
    if (!p) return false;
    v = *p;
    return true;
  }
};

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};

}  // namespace reflect_detail

template <class T>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo& info) : info_(info) {}

  // A member variable: int, float, std::string, std::shared_ptr<class> or a std::vector of one.
  template <class M>
  TClassBuilder& Field(const char* name, M T::*member) {
    TField f;
    f.Name = name;
    if constexpr (reflect_detail::IsVector<M>::value) {
      using E = typename M::value_type;
      using Tr = reflect_detail::FieldTraits<E>;
      f.TypeName = Tr::Name() + "[]";
      f.isArray = true;
      f.Get = [member](const TAppObj& o, int i) -> TFieldValue {
        auto* t = dynamic_cast<const T*>(&o);
        if (!t || i < 0 || i >= static_cast<int>((t->*member).size())) return {};
        return Tr::Get((t->*member)[static_cast<size_t>(i)]);
      };
      f.Set = [member](TAppObj& o, int i, const TFieldValue& v) {
        auto* t = dynamic_cast<T*>(&o);
        if (!t || i < 0 || i >= static_cast<int>((t->*member).size())) return false;
        return Tr::Set((t->*member)[static_cast<size_t>(i)], v);
      };
      f.Length = [member](const TAppObj& o) {
        auto* t = dynamic_cast<const T*>(&o);
        return t ? static_cast<int>((t->*member).size()) : 0;
      };
      f.Resize = [member](TAppObj& o, int n) {
        if (auto* t = dynamic_cast<T*>(&o)) (t->*member).resize(static_cast<size_t>(n < 0 ? 0 : n));
      };
    } else {
      using Tr = reflect_detail::FieldTraits<M>;
      f.TypeName = Tr::Name();
      f.Get = [member](const TAppObj& o, int) -> TFieldValue {
        auto* t = dynamic_cast<const T*>(&o);
        return t ? Tr::Get(t->*member) : TFieldValue{};
      };
      f.Set = [member](TAppObj& o, int, const TFieldValue& v) {
        auto* t = dynamic_cast<T*>(&o);
        return t && Tr::Set(t->*member, v);
      };
    }
    info_.Fields.push_back(std::move(f));
    return *this;
  }

  // A method without arguments returning int or nothing (which reads as 0).
  template <class R>
  TClassBuilder& Method(const char* name, R (T::*fn)()) {
    info_.Methods.push_back({name, [fn](TAppObj& o) -> int {
      auto* t = dynamic_cast<T*>(&o);
      if (!t) return 0;
      if constexpr (std::is_void_v<R>) {
        (t->*fn)();
        return 0;
      } else if constexpr (std::is_floating_point_v<R>) {
        return TruncToInt((t->*fn)());
      } else {
        return static_cast<int>((t->*fn)());
      }
    }});
    return *this;
  }

  TClassInfo& Info() { return info_; }

 private:
  TClassInfo& info_;
};

// Registers class T with base Base (void for the root) and an optional type code.
// T gets a factory when it can be made with no arguments.
template <class T, class Base>
TClassBuilder<T> RegisterClass(int typeCode = -1) {
  TClassInfo info;
  info.Name = T::StaticClassName();
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the base must be a base class");
    info.BaseName = Base::StaticClassName();
  }
  info.TypeCode = typeCode;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.Factory = [] { return std::static_pointer_cast<TAppObj>(std::make_shared<T>()); };
  }
  return TClassBuilder<T>(ClassRegistry::Add(std::move(info)));
}
