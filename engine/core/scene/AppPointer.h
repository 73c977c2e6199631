// Registered globals (objects, ints and floats by exact name) and value pointers: a dotted
// path resolved once into a pointer that reads a global, a reflected field or a method.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/ClassRegistry.h"

class TAppObj;

class TAppRegisteredGlobal {
 public:
  virtual ~TAppRegisteredGlobal() = default;
  std::string name;
};
class TAppRegisteredObject : public TAppRegisteredGlobal {
 public:
  std::shared_ptr<TAppObj> obj;
};
// Read through the address, so a pointer always shows the variable's current value.
class TAppRegisteredInt : public TAppRegisteredGlobal {
 public:
  int* TheVar = nullptr;
};
class TAppRegisteredFloat : public TAppRegisteredGlobal {
 public:
  float* TheVar = nullptr;
};
using TAppRegisteredGlobalPtr = std::shared_ptr<TAppRegisteredGlobal>;
using TAppRegisteredObjectPtr = std::shared_ptr<TAppRegisteredObject>;
using TAppRegisteredIntPtr = std::shared_ptr<TAppRegisteredInt>;
using TAppRegisteredFloatPtr = std::shared_ptr<TAppRegisteredFloat>;

extern std::vector<TAppRegisteredObjectPtr> RegisteredObjects;
extern std::vector<TAppRegisteredIntPtr> RegisteredInts;
extern std::vector<TAppRegisteredFloatPtr> RegisteredFloats;

// Each replaces the value of the registration of its kind with that name, else appends one.
void RegisterGlobalObject(const std::shared_ptr<TAppObj>& obj, const std::string& name);
void RegisterGlobalInt(int* address, const std::string& name);
void RegisterGlobalFloat(float* address, const std::string& name);
// Objects, then ints, then floats, names compared exactly. When nothing is found and `warn`
// is set: the warning "Registered global 'NAME' not found!".
TAppRegisteredGlobalPtr FindRegisteredGlobal(const std::string& name, bool warn);

class TAppPointer {
 public:
  virtual ~TAppPointer() = default;
  // Drops what the pointer holds.
  virtual int Free() { return 0; }
  virtual std::string GetValue() { return ""; }
  virtual int GetValueInt() { return 0; }
  virtual float GetValueFloat() { return 0.0f; }
  virtual std::shared_ptr<TAppObj> GetObject() { return nullptr; }
  virtual int Run() { return 0; }
};
using TAppPointerPtr = std::shared_ptr<TAppPointer>;

class TAppGlobalPointer : public TAppPointer {};

class TAppGlobalPointerInt : public TAppGlobalPointer {
 public:
  TAppRegisteredIntPtr RegisteredInt;
  int Free() override;
  std::string GetValue() override;  // decimal
  int GetValueInt() override;
  float GetValueFloat() override;
};

class TAppGlobalPointerFloat : public TAppGlobalPointer {
 public:
  TAppRegisteredFloatPtr RegisteredFloat;
  int Free() override;
  std::string GetValue() override;  // "%#.9g"
  int GetValueInt() override;       // truncated toward zero
  float GetValueFloat() override;
};

class TAppMemberPointer : public TAppPointer {
 public:
  std::shared_ptr<TAppObj> Obj;  // holds the member
};

class TAppFieldPointer : public TAppMemberPointer {
 public:
  std::optional<TField> _field;  // a copy: stays valid whatever the registry does
  int Free() override;
  // The field as text (ints in decimal, floats "%#.9g"), as int (floats truncated, texts
  // parsed) or as float; objects and nothing read as "", 0, 0.0.
  std::string GetValue() override;
  int GetValueInt() override;
  float GetValueFloat() override;
};

class TAppMethodPointer : public TAppMemberPointer {
 public:
  std::optional<TMethod> _method;
  int Free() override;
  // Reflected methods give ints, never text: runs the method and gives "".
  std::string GetValue() override;
  int GetValueInt() override { return 0; }
  float GetValueFloat() override { return 0.0f; }
  // Invokes the method on Obj; its result.
  int Run() override;
};

std::shared_ptr<TAppGlobalPointerInt> NewGlobalPointerInt(const TAppRegisteredIntPtr& registered);
std::shared_ptr<TAppGlobalPointerFloat> NewGlobalPointerFloat(const TAppRegisteredFloatPtr& registered);

// "name" reads a registered int or float; "object.field.field..." follows object fields from
// a registered object to a last field or method. Null (with warnings) when it does not resolve.
TAppPointerPtr CreatePointer(const std::string& path);
TAppPointerPtr CreateGlobalPointer(const std::string& name);
TAppPointerPtr CreateMemberPointer(const std::vector<std::string>& names);

void ResetRegisteredGlobalsForTests();
