// Sandboxed Lua 5.1 interpreters and the handle binding of engine objects.
//
// Lua reports errors by longjmp. Only protected calls (lua_pcall, luaL_loadbuffer) are made from
// frames that own C++ objects; the C functions below keep their C++ work in helpers that return
// before any Lua call that may raise, and the memory cap is lifted outside script calls so that
// the engine's own pushes cannot fail.
#include "platform/Lua.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace plat {

namespace {

constexpr int kHookEvery = 1000;  // instructions between budget checks
constexpr int kMaxDepth = 8;      // engine calls into the same script nested inside each other
const char kHandleMetaKey = 0;    // registry key (its address) of the handles' metatable

LuaSandbox* Self(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return static_cast<LuaSandbox*>(ud);
}

// The handle of the value at idx when it is one of ours, else 0. Does not allocate.
uint64_t HandleAt(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA || lua_objlen(L, idx) != sizeof(uint64_t)) return 0;
  if (!lua_getmetatable(L, idx)) return 0;
  lua_pushlightuserdata(L, const_cast<char*>(&kHandleMetaKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  const bool ours = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  if (!ours) return 0;
  uint64_t id = 0;
  std::memcpy(&id, lua_touserdata(L, idx), sizeof id);
  return id;
}

// The C++ halves of the metamethods: results and errors go into the sandbox's scratch members.
int GetInto(LuaSandbox* sb, uint64_t id, const char* key, size_t len) noexcept {
  try {
    sb->scratchValue = {};
    return static_cast<int>(sb->Bridge()->Get(id, std::string(key, len), sb->scratchValue));
  } catch (...) {
    return static_cast<int>(LuaObjectBridge::Found::Missing);
  }
}

bool SetFrom(lua_State* L, LuaSandbox* sb, uint64_t id, const char* key, size_t len, int idx) noexcept {
  try {
    LuaValue v;
    switch (lua_type(L, idx)) {
      case LUA_TNIL: break;
      case LUA_TBOOLEAN: v = lua_toboolean(L, idx) != 0; break;
      case LUA_TNUMBER: v = static_cast<double>(lua_tonumber(L, idx)); break;
      case LUA_TSTRING: {
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        v = std::string(s, n);
        break;
      }
      case LUA_TUSERDATA:
        if (const uint64_t h = HandleAt(L, idx)) {
          v = LuaHandle{h};
          break;
        }
        [[fallthrough]];
      default:
        sb->scratchText = "cannot store a " + std::string(lua_typename(L, lua_type(L, idx))) + " in '" +
                          std::string(key, len) + "'";
        return false;
    }
    sb->scratchText.clear();
    return sb->Bridge()->Set(id, std::string(key, len), v, sb->scratchText);
  } catch (...) {
    sb->scratchText = "engine error";
    return false;
  }
}

bool CallInto(LuaSandbox* sb, uint64_t id, const char* key, size_t len) noexcept {
  try {
    sb->scratchValue = {};
    sb->scratchText.clear();
    return sb->Bridge()->Call(id, std::string(key, len), sb->scratchValue, sb->scratchText);
  } catch (...) {
    sb->scratchText = "engine error";
    return false;
  }
}

// Raises the scratch text as an error at the calling script's line.
int RaiseScratch(lua_State* L, LuaSandbox* sb) {
  luaL_where(L, 1);
  lua_pushlstring(L, sb->scratchText.data(), sb->scratchText.size());
  lua_concat(L, 2);
  return lua_error(L);
}

int MethodCall(lua_State* L) {
  LuaSandbox* sb = Self(L);
  const uint64_t id = static_cast<uint64_t>(lua_tonumber(L, lua_upvalueindex(1)));
  size_t len = 0;
  const char* key = lua_tolstring(L, lua_upvalueindex(2), &len);
  if (!CallInto(sb, id, key, len)) return RaiseScratch(L, sb);
  PushLuaValue(L, sb->scratchValue);
  return 1;
}

int ObjIndex(lua_State* L) {
  LuaSandbox* sb = Self(L);
  const uint64_t id = HandleAt(L, 1);
  if (!id || lua_type(L, 2) != LUA_TSTRING) {
    lua_pushnil(L);
    return 1;
  }
  size_t len = 0;
  const char* key = lua_tolstring(L, 2, &len);
  switch (static_cast<LuaObjectBridge::Found>(GetInto(sb, id, key, len))) {
    case LuaObjectBridge::Found::Value:
      PushLuaValue(L, sb->scratchValue);
      return 1;
    case LuaObjectBridge::Found::Method:
      lua_pushnumber(L, static_cast<lua_Number>(id));
      lua_pushvalue(L, 2);
      lua_pushcclosure(L, MethodCall, 2);
      return 1;
    default:
      lua_pushnil(L);
      return 1;
  }
}

int ObjNewIndex(lua_State* L) {
  LuaSandbox* sb = Self(L);
  const uint64_t id = HandleAt(L, 1);
  if (!id || lua_type(L, 2) != LUA_TSTRING) return luaL_error(L, "object keys are names");
  size_t len = 0;
  const char* key = lua_tolstring(L, 2, &len);
  if (!SetFrom(L, sb, id, key, len, 3)) return RaiseScratch(L, sb);
  return 0;
}

int ObjToString(lua_State* L) {
  lua_pushfstring(L, "object %d", static_cast<int>(HandleAt(L, 1)));
  return 1;
}

int ObjEq(lua_State* L) {
  const uint64_t a = HandleAt(L, 1), b = HandleAt(L, 2);
  lua_pushboolean(L, a != 0 && a == b);
  return 1;
}

// print: to standard error, tagged as script output.
int SafePrint(lua_State* L) {
  const int n = lua_gettop(L);
  lua_getglobal(L, "tostring");
  std::fputs("Lua:", stderr);
  for (int i = 1; i <= n; ++i) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    const char* s = lua_tostring(L, -1);
    std::fputs(" ", stderr);
    std::fputs(s ? s : "?", stderr);
    lua_pop(L, 1);
  }
  std::fputs("\n", stderr);
  return 0;
}

// loadstring for source texts only.
int SafeLoadString(lua_State* L) {
  size_t len = 0;
  const char* s = luaL_checklstring(L, 1, &len);
  const char* name = luaL_optstring(L, 2, "=loadstring");
  if (len > 0 && s[0] == LUA_SIGNATURE[0]) {
    lua_pushnil(L);
    lua_pushliteral(L, "precompiled chunks are not allowed");
    return 2;
  }
  if (luaL_loadbuffer(L, s, len, name) == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

// Worst-case steps of a pattern search: the matcher backtracks over the text once for each
// repeated item, and gsub, gmatch and unanchored searches try every start. The instruction
// budget cannot stop a search inside the library, so a costly one is refused up front.
double PatternCost(const char* p, size_t len, size_t textLen, bool everyStart) {
  const double n = static_cast<double>(textLen) + 1;
  double cost = 1;
  size_t i = 0;
  if (len > 0 && p[0] == '^') {
    everyStart = false;
    i = 1;
  }
  while (i < len) {
    const char c = p[i++];
    if (c == '%' && i < len) {
      const char e = p[i++];
      if (e == 'b') {
        i += 2;
        cost *= n;
        continue;
      }
      if (e == 'f' && i < len && p[i] == '[') {
        ++i;
        while (i < len && p[i] != ']') i += p[i] == '%' ? 2 : 1;
        ++i;
        continue;
      }
    } else if (c == '[') {
      if (i < len && p[i] == '^') ++i;
      if (i < len && p[i] == ']') ++i;
      while (i < len && p[i] != ']') i += p[i] == '%' ? 2 : 1;
      ++i;
    } else if (c == '(' || c == ')') {
      continue;
    }
    if (i < len && (p[i] == '*' || p[i] == '+' || p[i] == '-')) {
      cost *= n;
      ++i;
    } else if (i < len && p[i] == '?') {
      cost *= 2;
      ++i;
    }
    if (cost > 1e30) break;
  }
  return everyStart ? cost * n : cost;
}

constexpr double kMaxPatternCost = 5e7;

// string.find, match, gmatch and gsub: upvalue 1 is the library's function, upvalue 2 true when
// its fourth argument asks for a plain search.
int GuardedPattern(lua_State* L) {
  size_t textLen = 0, patLen = 0;
  const char* text = lua_tolstring(L, 1, &textLen);
  const char* pat = lua_tolstring(L, 2, &patLen);
  const bool plain = lua_toboolean(L, lua_upvalueindex(2)) != 0 && lua_toboolean(L, 4) != 0;
  if (text && pat && !plain && PatternCost(pat, patLen, textLen, true) > kMaxPatternCost)
    return luaL_error(L, "pattern too costly for a text of %d characters", static_cast<int>(textLen));
  const int n = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, n, LUA_MULTRET);
  return lua_gettop(L);
}

// string.rep (upvalue 1) without its endless loops: repeating nothing gives nothing, and a
// result past the memory cap fails before the loop.
int GuardedRep(lua_State* L) {
  size_t len = 0;
  luaL_checklstring(L, 1, &len);
  const lua_Number n = luaL_checknumber(L, 2);
  if (len == 0 || !(n >= 1)) {
    lua_pushliteral(L, "");
    return 1;
  }
  if (static_cast<double>(len) * n > static_cast<double>(Self(L)->Limits().memoryBytes))
    return luaL_error(L, "string.rep result too long");
  const int top = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, top, 1);
  return 1;
}

int Panic(lua_State* L) {
  const char* s = lua_tostring(L, -1);
  std::fprintf(stderr, "Lua: unprotected error: %s\n", s ? s : "?");
  std::abort();
}

void OpenLib(lua_State* L, lua_CFunction open, const char* name) {
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

void ClearGlobal(lua_State* L, const char* name) {
  lua_pushstring(L, name);
  lua_pushnil(L);
  lua_rawset(L, LUA_GLOBALSINDEX);
}

}  // namespace

void PushLuaValue(lua_State* L, const LuaValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) {
    lua_pushboolean(L, *b ? 1 : 0);
  } else if (const double* d = std::get_if<double>(&value)) {
    lua_pushnumber(L, *d);
  } else if (const std::string* s = std::get_if<std::string>(&value)) {
    lua_pushlstring(L, s->data(), s->size());
  } else if (const LuaHandle* h = std::get_if<LuaHandle>(&value); h && h->id != 0) {
    void* p = lua_newuserdata(L, sizeof(uint64_t));
    std::memcpy(p, &h->id, sizeof h->id);
    lua_pushlightuserdata(L, const_cast<char*>(&kHandleMetaKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_setmetatable(L, -2);
  } else {
    lua_pushnil(L);
  }
}

LuaSandbox::LuaSandbox(LuaObjectBridge* bridge, const LuaLimits& limits) : bridge_(bridge), limits_(limits) {}

std::unique_ptr<LuaSandbox> LuaSandbox::Create(LuaObjectBridge* bridge, const LuaLimits& limits) {
  std::unique_ptr<LuaSandbox> sb(new LuaSandbox(bridge, limits));
  sb->L_ = lua_newstate(&LuaSandbox::Alloc, sb.get());
  if (!sb->L_) return nullptr;
  lua_atpanic(sb->L_, Panic);
  sb->OpenLibraries();
  return sb;
}

LuaSandbox::~LuaSandbox() {
  if (L_) lua_close(L_);
}

void* LuaSandbox::Alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* self = static_cast<LuaSandbox*>(ud);
  if (nsize == 0) {
    std::free(ptr);
    self->used_ -= osize;
    return nullptr;
  }
  if (nsize > osize && self->enforce_ && self->used_ - osize + nsize > self->limits_.memoryBytes) return nullptr;
  void* p = std::realloc(ptr, nsize);
  if (!p) return nullptr;
  self->used_ = self->used_ - osize + nsize;
  return p;
}

void LuaSandbox::Hook(lua_State* L, lua_Debug* ar) {
  LuaSandbox* self = Self(L);
  const bool known = lua_getinfo(L, "Sl", ar) != 0 && ar->currentline > 0;
  if (known) self->lastLine_ = ar->currentline;
  self->steps_ += kHookEvery;
  if (self->steps_ <= self->limits_.instructions) return;
  // From now on every instruction fails, so that a script cannot catch the error and go on.
  lua_sethook(L, &LuaSandbox::Hook, LUA_MASKCOUNT, 1);
  // The running function is at level 0 here: name its place ourselves.
  if (known)
    lua_pushfstring(L, "%s:%d: script ran too long (more than %d instructions)", ar->short_src, ar->currentline,
                    static_cast<int>(self->limits_.instructions));
  else
    lua_pushfstring(L, "script ran too long (more than %d instructions)", static_cast<int>(self->limits_.instructions));
  lua_error(L);
}

void LuaSandbox::OpenLibraries() {
  lua_State* L = L_;
  OpenLib(L, luaopen_base, "");
  OpenLib(L, luaopen_table, LUA_TABLIBNAME);
  OpenLib(L, luaopen_string, LUA_STRLIBNAME);
  OpenLib(L, luaopen_math, LUA_MATHLIBNAME);
  // The base library's ways to files, bytecode, other environments and coroutines.
  for (const char* name : {"dofile", "loadfile", "load", "getfenv", "setfenv", "newproxy", "coroutine", "gcinfo"})
    ClearGlobal(L, name);
  lua_pushstring(L, "loadstring");
  lua_pushcfunction(L, SafeLoadString);
  lua_rawset(L, LUA_GLOBALSINDEX);
  lua_pushstring(L, "print");
  lua_pushcfunction(L, SafePrint);
  lua_rawset(L, LUA_GLOBALSINDEX);
  lua_getglobal(L, LUA_STRLIBNAME);
  lua_pushstring(L, "dump");
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_getfield(L, -1, "rep");
  lua_pushcclosure(L, GuardedRep, 1);
  lua_setfield(L, -2, "rep");
  // Searches that could outlast the instruction budget are refused (plain finds are cheap).
  for (const char* name : {"find", "match", "gmatch", "gsub"}) {
    lua_getfield(L, -1, name);
    lua_pushboolean(L, std::strcmp(name, "find") == 0);
    lua_pushcclosure(L, GuardedPattern, 2);
    lua_setfield(L, -2, name);
  }
  lua_pop(L, 1);
  // The metatable of object handles.
  lua_pushlightuserdata(L, const_cast<char*>(&kHandleMetaKey));
  lua_newtable(L);
  lua_pushcfunction(L, ObjIndex);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, ObjNewIndex);
  lua_setfield(L, -2, "__newindex");
  lua_pushcfunction(L, ObjToString);
  lua_setfield(L, -2, "__tostring");
  lua_pushcfunction(L, ObjEq);
  lua_setfield(L, -2, "__eq");
  lua_pushliteral(L, "locked");
  lua_setfield(L, -2, "__metatable");
  lua_rawset(L, LUA_REGISTRYINDEX);
}

void LuaSandbox::BeginCall() {
  if (depth_++ > 0) return;
  steps_ = 0;
  lastLine_ = 0;
  enforce_ = true;
  lua_sethook(L_, &LuaSandbox::Hook, LUA_MASKCOUNT, kHookEvery);
}

void LuaSandbox::EndCall() {
  if (--depth_ > 0) return;
  lua_sethook(L_, nullptr, 0, 0);
  enforce_ = false;
}

bool LuaSandbox::Protected(int status, std::string& error) {
  if (status == 0) return true;
  const char* msg = lua_tostring(L_, -1);
  error = msg ? msg : "(error object is not a string)";
  lua_pop(L_, 1);
  if (status == LUA_ERRMEM) {
    error = "out of memory (over " + std::to_string(limits_.memoryBytes) + " bytes)";
    if (lastLine_ > 0) error = lastSource_ + ":" + std::to_string(lastLine_) + ": " + error;
  }
  if (depth_ == 0) lua_gc(L_, LUA_GCCOLLECT, 0);
  return false;
}

bool LuaSandbox::Run(const std::string& text, const std::string& chunkName, std::string& error) {
  if (!text.empty() && text[0] == LUA_SIGNATURE[0]) {
    error = chunkName + ": precompiled chunks are not allowed";
    return false;
  }
  if (depth_ >= kMaxDepth) {
    error = chunkName + ": scripts call each other too deeply";
    return false;
  }
  lastSource_ = chunkName;
  const std::string name = "@" + chunkName;
  BeginCall();
  int status = luaL_loadbuffer(L_, text.data(), text.size(), name.c_str());
  if (status == 0) status = lua_pcall(L_, 0, 0, 0);
  EndCall();
  return Protected(status, error);
}

LuaSandbox::CallResult LuaSandbox::Call(const std::string& name, std::string& error) {
  lua_pushlstring(L_, name.data(), name.size());
  lua_rawget(L_, LUA_GLOBALSINDEX);
  if (lua_type(L_, -1) != LUA_TFUNCTION) {
    lua_pop(L_, 1);
    return CallResult::Missing;
  }
  if (depth_ >= kMaxDepth) {
    lua_pop(L_, 1);
    error = lastSource_ + ": scripts call each other too deeply";
    return CallResult::Failed;
  }
  BeginCall();
  const int status = lua_pcall(L_, 0, 0, 0);
  EndCall();
  return Protected(status, error) ? CallResult::Ok : CallResult::Failed;
}

void LuaSandbox::SetGlobal(const std::string& name, const LuaValue& value) {
  const bool enforce = enforce_;
  enforce_ = false;
  lua_pushlstring(L_, name.data(), name.size());
  PushLuaValue(L_, value);
  lua_rawset(L_, LUA_GLOBALSINDEX);
  enforce_ = enforce;
}

} // namespace plat
