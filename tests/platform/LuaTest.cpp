// The Lua sandbox: source only, budgets that stop a script and leave the interpreter usable,
// globals set past a script's metatables, and object handles answered by a bridge.
#include "platform/Lua.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One object (handle 7) with a number field "n" and a method "twice" that doubles it.
class TestBridge : public plat::LuaObjectBridge {
 public:
  double n = 1;
  // Once set, the object acts as destroyed: Get answers Gone, and Set and Call fail.
  bool gone = false;
  // The return value tells the cases apart, and out is written only for Value; a method name is
  // reported as Method without being run.
  Found Get(uint64_t h, const std::string& key, plat::LuaValue& out) override {
    if (h != 7 || gone) return Found::Gone;
    if (key == "n") {
      out = n;
      return Found::Value;
    }
    return key == "twice" ? Found::Method : Found::Missing;
  }
  bool Set(uint64_t h, const std::string& key, const plat::LuaValue& v, std::string& error) override {
    // Gives null for any value that is not a number, and the check below comes before the
    // dereference, so text is refused and n keeps its value.
    const double* d = std::get_if<double>(&v);
    if (h != 7 || gone || key != "n" || !d) {
      error = "refused";
      return false;
    }
    n = *d;
    return true;
  }
  bool Call(uint64_t h, const std::string& method, plat::LuaValue& result, std::string& error) override {
    if (h != 7 || gone || method != "twice") {
      error = "no such method";
      return false;
    }
    n *= 2;
    result = n;
    return true;
  }
};

class LuaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The limits are 1 MiB of memory and a run budget of 100000, small enough for runaway scripts
    // to be stopped quickly.
    lua = plat::LuaSandbox::Create(&bridge, {size_t{1} << 20, 100000});
    ASSERT_TRUE(lua);
  }
  // Runs text; "" when it ran, else the error.
  std::string Run(const std::string& text) {
    std::string error;
    return lua->Run(text, "test.lua", error) ? "" : error;
  }
  // Folds the outcome into one string: "missing" for an absent function, "" for success, otherwise
  // the error text.
  std::string Call(const std::string& name) {
    std::string error;
    const auto r = lua->Call(name, error);
    return r == plat::LuaSandbox::CallResult::Missing ? "missing" : error;
  }
  // The sandbox holds a pointer to this bridge. Members are destroyed in reverse order, so the
  // bridge has to be declared before lua to outlive it.
  TestBridge bridge;
  std::unique_ptr<plat::LuaSandbox> lua;
};

TEST_F(LuaTest, BudgetsStopAScriptAndTheInterpreterGoesOn) {
  EXPECT_EQ(Run("function Spin() while true do end end\n"
                "function Hoard() local t = {} while true do t[#t + 1] = string.rep('y', 1000) .. #t end end\n"
                "function Fine() ok = (ok or 0) + 1 end"),
            "");
  // Each function stands on its own line of the chunk, so the line number in the message shows
  // which one was stopped.
  EXPECT_NE(Call("Spin").find("test.lua:1: script ran too long"), std::string::npos);
  EXPECT_NE(Call("Hoard").find("test.lua:2: out of memory"), std::string::npos);
  // What Hoard gathered must not leave the interpreter stuck at its limit, or Fine could not run.
  EXPECT_LT(lua->MemoryInUse(), size_t{1} << 20);
  EXPECT_EQ(Call("Fine"), "");
  EXPECT_EQ(Call("Nothing"), "missing");
  // Neither a caught budget error nor an endless loop inside the library goes on.
  ASSERT_EQ(Run("function Sneaky() while true do pcall(function() while true do end end) end end\n"
                "function Nothing() return string.rep('', 1e15) .. ('x'):rep(0) end\n"
                "function Huge() return string.rep('ab', 1e15) end"),
            "");
  // The script catches the budget error with pcall and loops again, yet the error must still end
  // the call.
  EXPECT_NE(Call("Sneaky").find("script ran too long"), std::string::npos);
  // An empty string repeated 1e15 times is still empty, so it has to come back at once and not be
  // counted through.
  EXPECT_EQ(Call("Nothing"), "");
  // The result would take 2e15 bytes; it is refused by its length, with an error other than "out
  // of memory".
  EXPECT_NE(Call("Huge").find("test.lua:3: string.rep result too long"), std::string::npos);
}

TEST_F(LuaTest, PatternSearchesThatWouldOutlastTheBudgetAreRefused) {
  ASSERT_EQ(Run("big = string.rep('a', 20000)\n"
                "function Costly() return string.find(big, '.-.-.-b') end\n"
                "function Cheap()\n"
                "  assert(('  hi  '):match('^%s*(.-)%s*$') == 'hi')\n"
                "  assert(select(2, ('a,b,c'):gsub(',', ';')) == 2)\n"
                "  assert(big:find('b', 1, true) == nil and big:find('aaa') == 1)\n"
                "  for w in ('x y z'):gmatch('%a+') do n = (n or 0) + 1 end\n"
                "  assert(n == 3)\n"
                "end"),
            "");
  // The text has no b, so the three lazy wildcards would try a vast number of splits before the
  // search could fail.
  EXPECT_NE(Call("Costly").find("test.lua:2: pattern too costly"), std::string::npos);
  // Ordinary patterns must still work, even on the same 20000 characters, so length alone is no
  // ground for refusal.
  EXPECT_EQ(Call("Cheap"), "");
}

TEST_F(LuaTest, PrecompiledChunksAreRefused) {
  // Escape followed by "Lua" is the signature of a compiled chunk.
  EXPECT_NE(Run(std::string("\x1bLua\x51") + std::string(8, '\0')).find("precompiled"), std::string::npos);
  // A script may raise any value, here a table; the caller must still receive a text.
  EXPECT_NE(Run("error({})").find("not a string"), std::string::npos);
}

TEST_F(LuaTest, GlobalsAreSetPastTheScriptsMetatables) {
  ASSERT_EQ(Run("function Read() local seen = Obj.n end\n"
                "setmetatable(_G, {__newindex = function() error('no') end, __index = function() error('no') end})"),
            "");
  // The script's __newindex raises an error on new globals, so this only works if the value is
  // written raw. Read then finds Obj directly and __index is not triggered.
  lua->SetGlobal("Obj", plat::LuaHandle{7});
  EXPECT_EQ(Call("Read"), "");
  // Looking up the function must bypass __index too, or this would report the script's error in
  // place of "missing".
  EXPECT_EQ(Call("Missing"), "missing");
}

TEST_F(LuaTest, HandlesReadWriteAndCallThroughTheBridge) {
  lua->SetGlobal("Obj", plat::LuaHandle{7});
  ASSERT_EQ(Run("function Go() Obj.n = Obj.n + 2; Obj:twice(); same = (Obj == Obj) end\n"
                "function Bad() Obj.n = 'text' end\n"
                "function Meta() return getmetatable(Obj) end\n"
                "function Later() if Obj.n ~= nil then error('seen') end Obj:twice() end"),
            "");
  EXPECT_EQ(Call("Go"), "");
  // Starting from 1, adding 2 gives 3 and twice makes it 6.
  EXPECT_DOUBLE_EQ(bridge.n, 6);
  // The bridge's own error text reaches the caller with the script's name and line in front.
  EXPECT_EQ(Call("Bad"), "test.lua:2: refused");
  EXPECT_EQ(Call("Meta"), "");
  // The script still holds its handle. Reading n must now give nil rather than an error, and twice
  // is nil as well, so Lua itself complains about the call.
  bridge.gone = true;
  EXPECT_NE(Call("Later").find("test.lua:4: attempt to call method 'twice'"), std::string::npos);
}

}  // namespace
