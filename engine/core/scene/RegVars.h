// Registered variables and functions: engine and game values and callbacks reached by name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TIniBlock;

class TRegVar {
 public:
  virtual ~TRegVar() = default;
  std::string name;  // upper case
  virtual std::string GetValueString() const { return ""; }
  virtual void SetValue(const std::string& /*text*/) {}
  std::string ToString() const { return name + " = " + GetValueString(); }
};

class TRegVarFloat : public TRegVar {
 public:
  float* v = nullptr;
  std::string GetValueString() const override;  // "%#.9g"
  void SetValue(const std::string& text) override;
  void SetFloatV(float f) {
    if (v) *v = f;
  }
};

class TRegVarInt : public TRegVar {
 public:
  int* v = nullptr;
  std::string GetValueString() const override;
  void SetValue(const std::string& text) override;
  void SetIntV(int i) {
    if (v) *v = i;
  }
};

class TRegVarBool : public TRegVarInt {
 public:
  std::string GetValueString() const override;  // "true" when not 0
  // "TRUE" 1, "FALSE" 0 in any case, else the number.
  void SetValue(const std::string& text) override;
};

class TRegFunc {
 public:
  std::string Name;  // upper case
  std::function<void()> Func;
  void Run() const {
    if (Func) Func();
  }
};

using TRegVarPtr = std::shared_ptr<TRegVar>;
using TRegFuncPtr = std::shared_ptr<TRegFunc>;

// Registered under the upper-cased name. The variable must outlive its registration.
void RegisterFloatVar(float* address, const std::string& name);
void RegisterIntVar(int* address, const std::string& name);
void RegisterBoolVar(int* address, const std::string& name);
void RegisterFunction(std::function<void()> func, const std::string& name);
std::function<void()> GetRegisteredFunction(const std::string& name);
TRegFuncPtr FindRegisteredFunction(const std::string& name);
TRegVarPtr FindRegisteredVar(const std::string& name);
// Every registered variable, in registration order.
const std::vector<TRegVarPtr>& RegisteredVariables();
void RunRegisteredFunction(const std::string& name);
// Sets each registered variable named by a key of the section (ignoring case).
void ApplyIniToVariables(const TIniBlock& section);
// Extra variables files applied before "GlobalVariables.ini".
void AddVariablesFile(const std::string& url);
void LoadVariablesFiles();
// The variables files, then AppDataFolder + "GlobalVariables.ini" (made empty when missing).
void LoadGlobalVariables();

void ResetRegVarsForTests();
