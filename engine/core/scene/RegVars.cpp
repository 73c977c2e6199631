// Registered variables and functions: engine and game values and callbacks reached by name.
#include "engine/core/scene/RegVars.h"

#include <vector>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/IniFile.h"
#include "engine/core/files/Url.h"
#include "engine/core/scene/Prefabs.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

namespace {

// Lets ini files and callers reach engine values and callbacks by name through process-wide lists.
// The Register functions store an upper-cased name with a plain address or a callback, the Find
// functions upper-case what they are given and return the first match, and ini values are written
// straight through the address. A key with no registered variable is passed over and not kept, so
// variables must be registered before LoadGlobalVariables runs. Later writes win: the extra files
// apply in the order added, then GlobalVariables.ini.
std::vector<TRegVarPtr> RegisteredVars;
std::vector<TRegFuncPtr> RegisteredFuncs;
std::vector<std::string> VariablesFiles;

}  // namespace

std::string TRegVarFloat::GetValueString() const { return v ? FloatToText9(*v) : std::string(); }
void TRegVarFloat::SetValue(const std::string& text) { SetFloatV(TextToFloat(text)); }

std::string TRegVarInt::GetValueString() const { return v ? std::to_string(*v) : std::string(); }
void TRegVarInt::SetValue(const std::string& text) { SetIntV(TextToInt(text)); }

// With no address this reads "false", where the int and float versions give an empty text.
std::string TRegVarBool::GetValueString() const { return v && *v ? "true" : "false"; }

void TRegVarBool::SetValue(const std::string& text) {
  const std::string t = plat::UpperAscii(TrimText(text));
  if (t == "TRUE")
    SetIntV(1);
  else if (t == "FALSE")
    SetIntV(0);
  else
    SetIntV(TextToInt(text));
}

// Duplicates are accepted, but FindVar returns the first, so a later variable of the same name is
// not reached by name. The name must already be upper case, as the RegisterXxxVar functions make
// it.
void GlobalAccessManager::Register(const TRegVarPtr& var) {
  if (var) RegisteredVars.push_back(var);
}

void GlobalAccessManager::Register(const TRegFuncPtr& func) {
  if (func) RegisteredFuncs.push_back(func);
}

// Runs duplicates too, in registration order, where FindFunction stops at the first. The name is
// compared as given: for a function registered as "Start", only "START" matches.
void GlobalAccessManager::RunFunction(const std::string& name) {
  // Iterates over a copy, because a callback may register or clear functions, which would
  // invalidate iterators into the shared list.
  const auto funcs = RegisteredFuncs;
  for (const auto& f : funcs)
    if (f->Name == name) f->Run();
}

TRegFuncPtr GlobalAccessManager::FindFunction(const std::string& name) {
  const std::string up = plat::UpperAscii(name);
  for (const auto& f : RegisteredFuncs)
    if (f->Name == up) return f;
  return nullptr;
}

TRegVarPtr GlobalAccessManager::FindVar(const std::string& name) {
  const std::string up = plat::UpperAscii(name);
  for (const auto& v : RegisteredVars)
    if (v->name == up) return v;
  return nullptr;
}

void RegisterFloatVar(float* address, const std::string& name) {
  auto v = std::make_shared<TRegVarFloat>();
  v->v = address;
  v->name = plat::UpperAscii(name);
  GlobalAccessManager::Register(v);
}

void RegisterIntVar(int* address, const std::string& name) {
  auto v = std::make_shared<TRegVarInt>();
  v->v = address;
  v->name = plat::UpperAscii(name);
  GlobalAccessManager::Register(v);
}

void RegisterBoolVar(int* address, const std::string& name) {
  auto v = std::make_shared<TRegVarBool>();
  v->v = address;
  v->name = plat::UpperAscii(name);
  GlobalAccessManager::Register(v);
}

void RegisterFunction(std::function<void()> func, const std::string& name) {
  auto f = std::make_shared<TRegFunc>();
  f->Func = std::move(func);
  f->Name = plat::UpperAscii(name);
  GlobalAccessManager::Register(f);
}

std::function<void()> GetRegisteredFunction(const std::string& name) {
  TRegFuncPtr f = GlobalAccessManager::FindFunction(name);
  // An unknown name gives an empty std::function; test it before the call, since calling an empty
  // one throws.
  return f ? f->Func : nullptr;
}

TRegFuncPtr FindRegisteredFunction(const std::string& name) { return GlobalAccessManager::FindFunction(name); }
TRegVarPtr FindRegisteredVar(const std::string& name) { return GlobalAccessManager::FindVar(name); }
const std::vector<TRegVarPtr>& RegisteredVariables() { return RegisteredVars; }
void RunRegisteredFunction(const std::string& name) { GlobalAccessManager::RunFunction(name); }

// Section names play no part, as the loaders pass each block of a file here. If a key is repeated,
// the last value stays.
void ApplyIniToVariables(const TIniBlock& section) {
  for (const TIniParamPtr& p : section.params) {
    if (!p) continue;
    const TRegVarPtr var = GlobalAccessManager::FindVar(TrimText(p->id));
    if (!var) continue;
    if (auto* f = dynamic_cast<TRegVarFloat*>(var.get()))
      f->SetFloatV(p->GetFloat());
    else if (auto* b = dynamic_cast<TRegVarBool*>(var.get()))
      b->SetIntV(p->GetBool());
    else if (auto* i = dynamic_cast<TRegVarInt*>(var.get()))
      i->SetIntV(p->GetInt());
  }
}

void AddVariablesFile(const std::string& url) { VariablesFiles.push_back(url); }

void LoadVariablesFiles() {
  for (const std::string& url : VariablesFiles) {
    const std::string path = ExpandUrl(url);
    if (!plat::FileExists(ResolveUrl(path))) {
      ReportWarning("Variables File '" + path + "' not found!");
      // One missing file costs only a warning; the rest still apply.
      continue;
    }
    for (const TIniBlockPtr& b : LoadIni(path))
      if (b) ApplyIniToVariables(*b);
  }
}

void LoadGlobalVariables() {
  LoadVariablesFiles();
  // Applied last, so values in the user data folder override those from the extra files.
  const std::string path = AppDataFolder + "GlobalVariables.ini";
  if (!plat::FileExists(path)) plat::SaveText(path, "");
  if (!plat::FileExists(path)) return;
  for (const TIniBlockPtr& b : LoadIni(path))
    if (b) ApplyIniToVariables(*b);
}

// The stored addresses may point to variables of a finished test, so the lists are emptied.
void ResetRegVarsForTests() {
  RegisteredVars.clear();
  RegisteredFuncs.clear();
  VariablesFiles.clear();
}
