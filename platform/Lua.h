// Sandboxed Lua 5.1: one interpreter per script with only the base, table, string and math
// libraries, source texts only (no bytecode), an instruction budget per call and a memory cap.
// Engine objects appear in Lua as handles; a bridge of the caller's answers field reads,
// writes and method calls on them. Every error is caught and handed back as text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

struct lua_State;
struct lua_Debug;

namespace plat {

// An engine object seen from Lua, named by a handle the bridge gave out (0: none).
struct LuaHandle {
  uint64_t id = 0;
};
using LuaValue = std::variant<std::monostate, bool, double, std::string, LuaHandle>;

// The engine side of the published objects. Its calls must not throw.
class LuaObjectBridge {
 public:
  enum class Found { Missing, Value, Method, Gone };
  virtual ~LuaObjectBridge() = default;
  // Reads a key: a value, a method (called later through Call), nothing, or the object is gone.
  virtual Found Get(uint64_t handle, const std::string& key, LuaValue& out) = 0;
  // Writes a key; false with the reason in error.
  virtual bool Set(uint64_t handle, const std::string& key, const LuaValue& value, std::string& error) = 0;
  // Invokes a method without arguments; false with the reason in error.
  virtual bool Call(uint64_t handle, const std::string& method, LuaValue& result, std::string& error) = 0;
};

struct LuaLimits {
  size_t memoryBytes = size_t{8} << 20;  // all the interpreter's memory
  long instructions = 2'000'000;         // per call from the engine
};

class LuaSandbox {
 public:
  enum class CallResult { Ok, Missing, Failed };

  // Null when the interpreter cannot be made.
  static std::unique_ptr<LuaSandbox> Create(LuaObjectBridge* bridge, const LuaLimits& limits);
  ~LuaSandbox();
  LuaSandbox(const LuaSandbox&) = delete;
  LuaSandbox& operator=(const LuaSandbox&) = delete;

  // Compiles the source text and runs it once (it defines the script's functions). Precompiled
  // chunks are refused. Errors name chunkName and the line.
  bool Run(const std::string& text, const std::string& chunkName, std::string& error);
  // Calls the global function of that name without arguments; Missing when there is none.
  CallResult Call(const std::string& name, std::string& error);
  // Sets a global without running script code (metatables of the globals are bypassed).
  void SetGlobal(const std::string& name, const LuaValue& value);
  size_t MemoryInUse() const { return used_; }
  const LuaLimits& Limits() const { return limits_; }

  // Internal use of the C functions of the binding.
  LuaObjectBridge* Bridge() const { return bridge_; }
  LuaValue scratchValue;
  std::string scratchText;

 private:
  LuaSandbox(LuaObjectBridge* bridge, const LuaLimits& limits);
  static void* Alloc(void* ud, void* ptr, size_t osize, size_t nsize);
  static void Hook(lua_State* L, lua_Debug* ar);
  bool Protected(int status, std::string& error);
  void OpenLibraries();
  void BeginCall();
  void EndCall();

  lua_State* L_ = nullptr;
  LuaObjectBridge* bridge_;
  LuaLimits limits_;
  size_t used_ = 0;
  bool enforce_ = false;  // the memory cap holds only while script code runs
  long steps_ = 0;
  int depth_ = 0;
  int lastLine_ = 0;
  std::string lastSource_;
};

// Pushes a value of the sandbox's kinds (for the binding's C functions).
void PushLuaValue(lua_State* L, const LuaValue& value);

} // namespace plat
