// Lua behaviour scripts in screens run by the real frame loop: a script that moves its object,
// hostile scripts that are stopped and reported while the game goes on, freed objects, copies.
#include "tests/engine/presentation/scripting/ScriptingTestUtil.h"

#include "platform/Files.h"

using namespace scenetest;
using namespace scripttest;

namespace {

using LuaScriptTest = ScriptingTest;

// Null when the screen has no object of that name or when the object is not a TRecorder, so both
// mistakes show up in the caller's ASSERT_TRUE.
std::shared_ptr<TRecorder> RecorderOf(const TAppScreenPtr& s, const std::string& name) {
  return std::dynamic_pointer_cast<TRecorder>(s->FindGameObject(name));
}

TEST_F(LuaScriptTest, AScriptMovesItsObjectEveryFrame) {
  auto s = Enter("Scripted");
  auto mover = RecorderOf(s, "Mover");
  ASSERT_TRUE(mover);
  ASSERT_EQ(mover->Script.size(), 1u);
  Frames(1);
  EXPECT_EQ(mover->Title, "started");
  const float x1 = mover->Dim.x;
  const int bumps1 = mover->Count;
  EXPECT_GE(bumps1, 1);
  // Every run of the script moves the object by 1 and bumps Count once, so the position can be
  // derived from the count: 100 plus the bumps so far.
  EXPECT_FLOAT_EQ(x1, 100.0f + static_cast<float>(bumps1));
  Frames(5);
  EXPECT_EQ(mover->Count, bumps1 + 5) << "the method reached through the registry";
  EXPECT_FLOAT_EQ(mover->Dim.x, x1 + 5);
  EXPECT_FLOAT_EQ(mover->Speed, FrameDelta);
  // GoogleTest evaluates the streamed part only when the check fails, and then errors is not
  // empty, so front() is valid.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LuaScriptTest, HostileScriptsAreStoppedAndReportedAndTheGameGoesOn) {
  // Set before the screen is entered, because the "ran too long" and "out of memory" cases depend
  // on these limits. The first one, size_t{2} << 20, is 2097152.
  SetLuaScriptLimits({size_t{2} << 20, 200000});
  // A file left by an earlier run would otherwise fail the FileExists check at the end.
  plat::DeleteFile("/tmp/varnels-lua-escaped");
  auto s = Enter("Hostile");
  Frames(3);
  auto victim = RecorderOf(s, "Victim");
  ASSERT_TRUE(victim);
  EXPECT_FLOAT_EQ(RecorderOf(s, "Keeper")->Speed, 3.0f) << "reads a living object";
  // The kept object is freed: reads give nil, the write is refused and reported.
  victim->Free();
  // Drops the test's own reference as well, so the test does not keep the freed object alive while
  // Keeper's script goes on for three more frames.
  victim.reset();
  Frames(3);

  struct Case {
    const char* object;
    const char* error;  // the report names the script, its line and the cause
    int count;          // Count as the script left it
  };
  // An empty error text marks a script that has to finish without a report; for such a row only
  // Count is checked.
  const Case cases[] = {
      {"Forever", "forever.lua:3: script ran too long", 1},
      {"Hog", "hog.lua:4: out of memory", 1},
      {"Shell", "shell.lua:3: attempt to index global 'os'", 1},
      {"Files", "files.lua:3: attempt to index global 'io'", 1},
      {"BadStart", "badstart.lua:3: cannot start", 1},
      {"Keeper", "keeper.lua:10: the object is freed", 0},
      {"Loader", "", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    auto obj = RecorderOf(s, c.object);
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->Count, c.count);
    if (*c.error) {
      // Exactly one report although the loop ran six frames: a script that failed is switched off
      // and does not fail again. The message tests for an empty list because this check can also
      // fail when nothing was reported.
      EXPECT_EQ(ErrorsWith(c.error), 1) << (errors.empty() ? "" : errors.back());
      auto script = std::dynamic_pointer_cast<TAppLuaScript>(obj->Script.at(0));
      ASSERT_TRUE(script);
      EXPECT_EQ(script->isSwitchedOff, 1);
      EXPECT_FALSE(script->Lua) << "its interpreter is gone";
    }
  }
  EXPECT_EQ(RecorderOf(s, "Keeper")->Title, "gone");
  EXPECT_FALSE(plat::FileExists("/tmp/varnels-lua-escaped"));
  // One for each row with an error text, so a report from Loader, Good or any other object would
  // show here.
  EXPECT_EQ(errors.size(), 6u);
  // The good script ran in every frame, before and after the others failed.
  EXPECT_EQ(RecorderOf(s, "Good")->Count, 6);
}

TEST_F(LuaScriptTest, MissingScriptFilesAreReportedOnce) {
  auto s = Enter("Scripted");
  auto extra = Rec("Extra");
  s->AddChild(extra);
  auto script = AttachLuaScript(*extra, Fixture("Screens/Scripted/none.lua"));
  // Two frames, so that a report repeated in each of them would be counted twice.
  Frames(2);
  EXPECT_EQ(ErrorsWith("none.lua' stopped: the file cannot be read"), 1);
  EXPECT_EQ(script->isSwitchedOff, 1);
}

TEST_F(LuaScriptTest, ACopiedObjectKeepsItsScript) {
  auto s = Enter("Scripted");
  Frames(1);
  auto mover = RecorderOf(s, "Mover");
  auto copy = std::dynamic_pointer_cast<TRecorder>(mover->Copy());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Script.size(), 1u);
  auto script = std::dynamic_pointer_cast<TAppLuaScript>(copy->Script[0]);
  // The copy holds the url with its folder prefix, not a resolved path.
  EXPECT_EQ(script->ScriptUrl, "[SCR]mover.lua");
  s->AddChild(copy);
  copy->Title.clear();
  copy->Start();
  // Compared as a difference, since the copy need not begin at zero: Mover had already counted in
  // the first frame.
  const int before = copy->Count;
  Frames(2);
  // Counting on the copy itself shows that its script acts on the copy and not on Mover, and that
  // it runs once a frame.
  EXPECT_EQ(copy->Count, before + 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LuaScriptTest, ScriptsRoundTripThroughTheSceneFile) {
  auto s = Enter("Scripted");
  TBlockFilePtr block = NewBlockFile("Object");
  s->FindGameObject("Mover")->Save(block);
  const std::string text = BlockFileText(block);
  // The prefixed form has to reach the file, so the entry does not depend on where the fixture
  // folder lies.
  EXPECT_NE(text.find("url = \"[SCR]mover.lua\""), std::string::npos) << text;
  auto again = CreateGameObjectOfType(0, "TRecorder");
  // Reads the block filled by Save, not the text, which is only searched for the url.
  again->Load(block);
  ASSERT_EQ(again->Script.size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<TAppLuaScript>(again->Script[0])->ScriptUrl, "[SCR]mover.lua");
}

}  // namespace
