// Triggers run by the real frame loop: conditions and actions over frames, a repeated delay,
// the fixture scene's trigger, and the "Triggers" block written and read back.
#include "engine/presentation/scripting/Triggers.h"

#include "tests/engine/presentation/scripting/ScriptingTestUtil.h"

using namespace scenetest;
using namespace scripttest;

namespace {

using TriggersTest = ScriptingTest;

// With toPosition 0 the action adds x and y to the object's place, so a repeated move of 5 gives
// 5, 10, 15; with 1 it sets the place, so a repeated move to 7 stays at 7.
std::shared_ptr<TATA_MoveObject> Move(const TGameObjectPtr& obj, float x, float y, int toPosition = 0) {
  auto a = std::make_shared<TATA_MoveObject>();
  a->Obj.Set(obj);
  a->x = x;
  a->y = y;
  a->toPosition = toPosition;
  return a;
}

// Used with "Bump", whose action is not done after one frame: it runs again in the next one, and
// actions added after it are not reached.
std::shared_ptr<TATA_RunSimpleMethod> Method(const TGameObjectPtr& obj, const std::string& name) {
  auto a = std::make_shared<TATA_RunSimpleMethod>();
  a->Obj.Set(obj);
  a->Meth = name;
  return a;
}

// No test here clicks the mouse, so reversed 0 gives a condition that holds the trigger back and 1
// gives one that lets it run.
std::shared_ptr<TATC_MouseHit> MouseHit(int reversed) {
  auto c = std::make_shared<TATC_MouseHit>();
  c->isLogicReversed = reversed;
  return c;
}

TEST_F(TriggersTest, ConditionsAndActionsOverFrames) {
  auto s = Enter("Scripted");
  struct Case {
    const char* name;
    std::function<void(TAppTrigger&, const std::shared_ptr<TRecorder>&)> build;
    const char* frames;  // "x/count" of the object after each of three frames
  };
  // The order matters at both ends: the checks after the loop take the first entry as a trigger
  // that finishes and the last as the one without actions.
  const Case cases[] = {
      {"move once", [](TAppTrigger& t, auto o) { t.AddAction(Move(o, 5, 0)); }, "5/0 5/0 5/0"},
      {"move repeated",
       [](TAppTrigger& t, auto o) {
         t.isRepeatable = 1;
         t.AddAction(Move(o, 5, 0));
       },
       "5/0 10/0 15/0"},
      {"move to a place",
       [](TAppTrigger& t, auto o) {
         t.isRepeatable = 1;
         t.AddAction(Move(o, 7, 1, 1));
       },
       "7/0 7/0 7/0"},
      {"no click, reversed",
       [](TAppTrigger& t, auto o) {
         t.isRepeatable = 1;
         t.AddCondition(MouseHit(1));
         t.AddAction(Move(o, 5, 0));
       },
       "5/0 10/0 15/0"},
      {"no click",
       [](TAppTrigger& t, auto o) {
         t.AddCondition(MouseHit(0));
         t.AddAction(Move(o, 5, 0));
       },
       "0/0 0/0 0/0"},
      {"method never finishes",
       [](TAppTrigger& t, auto o) {
         // Count rises by one a frame while x stays 0, which shows that actions run in order and
         // an unfinished one blocks the Move behind it.
         t.AddAction(Method(o, "Bump"));
         t.AddAction(Move(o, 5, 0));
       },
       "0/1 0/2 0/3"},
      {"object without the method",
       [](TAppTrigger& t, auto o) {
         // A missing method does not count as done either: the Move behind it never runs, and the
         // test's last check shows that no error is reported.
         t.AddAction(Method(o, "NoSuchMethod"));
         t.AddAction(Move(o, 5, 0));
       },
       "0/0 0/0 0/0"},
      {"delay then move",
       [](TAppTrigger& t, auto o) {
         // With frames of 16 ms, the 20 ms are not yet over in the second frame but are in the
         // third, and the Move follows within that same frame.
         auto d = std::make_shared<TATA_Delay>();
         d->Time = 20;
         t.AddAction(d);
         t.AddAction(Move(o, 5, 0));
       },
       "0/0 0/0 5/0"},
      {"no actions", [](TAppTrigger&, auto) {}, "0/0 0/0 0/0"},
  };
  std::vector<std::shared_ptr<TRecorder>> objs;
  for (const Case& c : cases) {
    auto o = Rec(c.name);
    s->AddChild(o);
    TAppTriggerPtr t = CreateTrigger(*o);
    // The object plays a copy made when the trigger was added: build the one it plays.
    o->TriggersToPlay.clear();
    c.build(*t, o);
    // The copy is taken only after build has filled t; one taken earlier would lack the case's
    // conditions and actions.
    o->TriggersToPlay.push_back(t->Copy(*o));
    objs.push_back(o);
  }
  std::vector<std::string> seen(objs.size());
  for (int f = 0; f < 3; ++f) {
    // One frame serves all the objects at once, so every case is sampled at the same three
    // moments.
    Frames(1);
    for (size_t i = 0; i < objs.size(); ++i)
      seen[i] += (f ? " " : "") + IntToText(TruncToInt(objs[i]->Dim.x)) + "/" + IntToText(objs[i]->Count);
  }
  for (size_t i = 0; i < objs.size(); ++i) EXPECT_EQ(seen[i], cases[i].frames) << cases[i].name;
  // A finished trigger leaves the play list; one without actions stays at its first action.
  EXPECT_TRUE(objs[0]->TriggersToPlay.empty());
  auto idle = std::dynamic_pointer_cast<TAppTrigger>(objs.back()->TriggersToPlay.at(0));
  EXPECT_EQ(idle->isRun, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TriggersTest, ARepeatedDelayRunsItsFunctionAboutEveryDelay) {
  auto s = Enter("Scripted");
  std::vector<int> calls;
  // Registered as "Ping" but loaded below as "ping": the lookup has to find it despite the
  // different case.
  RegisterFunction([&] { calls.push_back(AppMilliSecs()); }, "Ping");
  auto o = Rec("Pinger");
  s->AddChild(o);
  auto t = std::make_shared<TAppTrigger>();
  t->isRepeatable = 1;
  auto delay = std::make_shared<TATA_Delay>();
  delay->Time = 500;
  t->AddAction(delay);
  auto run = std::make_shared<TATA_RunFunction>();
  run->Load({"20003", "ping", "0"});
  ASSERT_TRUE(run->Func);
  t->AddAction(run);
  // Added last because the object plays a copy made at this point, so later changes to t would not
  // reach it.
  o->AddTrigger(t);
  // 140 frames make 2240 ms, enough for four rounds even at the longest gap allowed below, 560 ms.
  Frames(140);  // 16 ms each
  ASSERT_GE(calls.size(), 3u);
  for (size_t i = 1; i < calls.size(); ++i) {
    // The delay may end late but not early. At 16 ms a frame, 500 ms is first passed after 32
    // frames, or 512 ms, so the upper limit of 560 leaves three frames for starting the next
    // round.
    EXPECT_GE(calls[i] - calls[i - 1], 500);
    EXPECT_LE(calls[i] - calls[i - 1], 560);
  }
}

TEST_F(TriggersTest, TheFixtureTriggerMovesItsTargetOnceAfterItsDelay) {
  auto s = Enter("Scripted");
  auto box = s->FindGameObject("Box");
  ASSERT_TRUE(box);
  // Only 32 ms have passed here, so the box must still be at its starting place.
  Frames(2);
  EXPECT_FLOAT_EQ(box->Dim.x, 4);
  Frames(4);  // past 50 ms
  EXPECT_FLOAT_EQ(box->Dim.x, 9);
  EXPECT_FLOAT_EQ(box->Dim.y, 11);
  // More frames after the move show that the trigger does not run a second time.
  Frames(4);
  EXPECT_FLOAT_EQ(box->Dim.x, 9);
}

TEST_F(TriggersTest, TriggersRoundTripThroughTheTriggersBlock) {
  auto s = Enter("Scripted");
  auto owner = std::dynamic_pointer_cast<TRecorder>(s->FindGameObject("Mover"));
  // Mover already has a trigger from the fixture, so this one becomes the second: index 1, Id 2
  // and the name "Trigger-2" below.
  TAppTriggerPtr t = CreateTrigger(*owner);
  t->isRepeatable = 1;
  auto rect = std::make_shared<TATC_MouseInRect>();
  rect->Dim = NewDim(1, 2, 3, 4);
  rect->isLogicReversed = 1;
  t->AddCondition(rect);
  auto key = std::make_shared<TATC_KeyHit>();
  key->KeyCode = 32;
  t->AddCondition(key);
  auto delay = std::make_shared<TATA_Delay>();
  delay->Time = 250;
  t->AddAction(delay);
  t->AddAction(Method(owner, "Bump"));
  t->AddAction(Move(s->FindGameObject("Ball"), 1.5f, -2, 1));
  auto turn = std::make_shared<TATA_TransformObject>();
  turn->Obj.Set(s->FindGameObject("Box"));
  turn->Sx = 0.5f;
  turn->Rotation = 90;
  turn->toSet = 1;
  t->AddAction(turn);

  TBlockFilePtr block = NewBlockFile("Object");
  owner->Save(block);
  // The text is kept before the block is loaded, as the reference for the second save at the end.
  const std::string text = BlockFileText(block);
  auto again = CreateGameObjectOfType(0, "TRecorder");
  again->Load(block);
  ASSERT_EQ(again->Triggers.size(), 2u);
  auto back = std::dynamic_pointer_cast<TAppTrigger>(again->Triggers[1]);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Name, "Trigger-2");
  EXPECT_EQ(back->Id, 2);
  EXPECT_EQ(back->isRepeatable, 1);
  ASSERT_EQ(back->Conditions.size(), 2u);
  ASSERT_EQ(back->Actions.size(), 4u);
  EXPECT_EQ(back->Conditions[0]->isLogicReversed, 1);
  // The condition's own text holds just its type number and rectangle; the reversed flag is not in
  // it and is checked separately above.
  EXPECT_EQ(back->Conditions[0]->Save(), "10001 1,2,3,4");
  EXPECT_EQ(back->Actions[2]->Save(), t->Actions[2]->Save());
  auto moved = std::dynamic_pointer_cast<TATA_MoveObject>(back->Actions[2]);
  // The loaded object was not put on a screen, so the check is on the stored id of Ball, not on a
  // resolved object.
  EXPECT_EQ(moved->Obj.ObjId, 3);
  EXPECT_FLOAT_EQ(moved->x, 1.5f);
  TBlockFilePtr second = NewBlockFile("Object");
  again->Save(second);
  // Comparing the whole text also covers what has no check of its own, such as the delay's time
  // and the scale and rotation of the transform action.
  EXPECT_EQ(BlockFileText(second), text);
}

TEST_F(TriggersTest, DamagedTriggerEntriesAreSkippedOrKeepDefaults) {
  TBlockFilePtr block = ParseBlockFileText(
      "Triggers{\n Trigger{\n  Name = \"T\"\n  Condition = \"999 1\", 0\n  Condition = \"10002\", 0\n"
      "  Action = \"\"\n  Action = \"20004 x\"\n  Action = \"20001 abc\"\n }\n}\n",
      "obj");
  auto o = CreateGameObjectOfType(0, "TRecorder");
  o->Load(block);
  ASSERT_EQ(o->Triggers.size(), 1u);
  auto t = std::dynamic_pointer_cast<TAppTrigger>(o->Triggers[0]);
  // Of the two conditions the one with the unknown type 999 is dropped, while "10002" without a
  // value stays and gets 1.
  ASSERT_EQ(t->Conditions.size(), 1u);
  EXPECT_EQ(t->Conditions[0]->Save(), "10002 1");
  ASSERT_EQ(t->Actions.size(), 2u);
  // The unreadable "x" becomes 0 and the absent values read as 0 too, so the action is kept; only
  // the empty action text is dropped.
  EXPECT_EQ(t->Actions[0]->Save(), "20004 0 " + FloatToText9(0) + " " + FloatToText9(0) + " 0");
  EXPECT_EQ(t->Actions[1]->Save(), "20001 0");
  // Two entries were dropped and two warnings are expected; the three kept with defaults add none
  // to that count.
  EXPECT_EQ(ReportWarningCount(), 2);
}

}  // namespace
