// Game objects: creation by type, reflected fields and requests, variables, components, copies, object files.
#include "tests/engine/core/scene/SceneTestUtil.h"

#include <array>

#include "engine/core/display/GraphicsSetup.h"

using namespace scenetest;

namespace {

// Stands in for a widget class that registers a built-in type code.
class TCodeFour : public TGameObject {
  APP_CLASS(TCodeFour)
 public:
  // Returns the same 4 that SetUp hands to RegisterClass, so an object made from type code 4 also
  // reports 4.
  int GetType() const override { return 4; }
};

// A component of a later layer: counts its calls and is copied.
class TCountingPart : public TAppComponent {
 public:
  int starts = 0, updates = 0, calcs = 0;
  int finishAfter = 0;  // as a trigger: done after this many updates (0: never)
  void Start(TGameObject&) override { ++starts; }
  // The counter goes up before the comparison, so finishAfter = 2 gives 0 on the first update and
  // 1 on the second. With finishAfter = 0 the first comparison is already 1 against 0, so the part
  // keeps running.
  int Update(TGameObject&) override { return ++updates == finishAfter ? 1 : 0; }
  void Calculate(TGameObject&) override { ++calcs; }
  // Copies the whole part, counters included: a copy of a part that has already run one update
  // needs one update less to reach finishAfter.
  TAppComponentPtr Copy(TGameObject&) const override { return std::make_shared<TCountingPart>(*this); }
};

// Adds a class with a built-in type code to the registry that SceneTest prepares, so the tests can
// create objects by code, by class name and by prototype type. The tests drive objects directly
// through calls such as Start, Update and Calculate, without the frame loop.
class GameObjectTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Has to follow SceneTest::SetUp, which empties the class registry; registered before it,
    // TCodeFour would be lost and code 4 would be unknown.
    RegisterClass<TCodeFour, TGameObject>(4);
  }
};

TEST_F(GameObjectTest, CreationByCodeAndClassName) {
  // Added in descending type order, 1002 before 1001, so the two prototype rows below also depend
  // on SortPrototypes having put the list in order.
  AddPrototype(std::make_shared<TProtoB>());
  AddPrototype(std::make_shared<TProtoA>());
  SortPrototypes();
  struct Case {
    int code;
    const char* className;
    const char* made;
    const char* error;
  } cases[] = {
      {0, "", "TGameObject", ""},
      {3, "", "TGameObject", "Unknown GameObject type '3'!"},
      {19, "", "TGameObject", "Unknown GameObject type '19'!"},
      {4, "", "TCodeFour", ""},
      {0, "TRecorder", "TRecorder", ""},
      {4, "trecorder", "TRecorder", ""},  // the class name wins
      {0, "TMissing", "TGameObject", "Unknown GameObject class 'TMissing'!"},
      {0, "TAppScreen", "TGameObject", "Unknown GameObject class 'TAppScreen'!"},
      {1001, "", "TProtoA", ""},
      {1002, "", "TProtoB", ""},
      {1005, "", "TGameObject", "No user defined GameObject Type '1005'!"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.code) + " " + k.className);
    // Reports are reset for each row. Otherwise the error of the code 19 row would still be there
    // for the code 4 row, which expects an empty text and a count of 0.
    ResetReportsForTests();
    TGameObjectPtr o = CreateGameObjectOfType(k.code, k.className);
    // Rows with an error also expect an object: an unknown code or class falls back to a plain
    // TGameObject, not to null.
    ASSERT_TRUE(o);
    EXPECT_STREQ(o->ClassName(), k.made);
    EXPECT_EQ(LastReportedError(), k.error);
    // The first character of the expected text decides the count: an empty text starts with its
    // terminator, which is 0, so no error is expected, and other texts expect exactly one.
    EXPECT_EQ(ReportErrorCount(), *k.error ? 1 : 0);
  }
  // Ends the test here if the list is empty, because front() on an empty container is undefined.
  ASSERT_FALSE(SpecialInfoList.empty());
  EXPECT_EQ(SpecialInfoList.front()->Text, "No user definded GameObject type '1005'!");
}

TEST_F(GameObjectTest, NewObjectsAreSetUpOnceAndNumberedInsideAScreen) {
  TGameObjectPtr o = CreateGameObjectOfType(0, "TRecorder");
  // Named while only the base class was in effect.
  EXPECT_EQ(o->Name, "TGameObject");
  // Five is the number of names TRecorder::OnRegisterFields registers: count, Speed, TITLE, Target
  // and Items. Buddy and Picture are known to the class registry but not registered on the object,
  // so a change to that hook changes this number.
  EXPECT_EQ(o->RegisteredFields.size(), 5u);
  InitNewGameObject(*o);  // fields already registered: not again
  EXPECT_EQ(o->RegisteredFields.size(), 5u);

  auto screen = std::make_shared<TAppScreen>();
  // The id 4 is what makes 5 the expected id of the newcomer below.
  screen->AddChild(Rec("a", 4));
  auto n = std::make_shared<TRecorder>();
  // Drops the name given during construction, so that InitNewGameObject has to find one. By then
  // the object is a complete TRecorder, hence the name "TRecorder" and not "TGameObject" as above.
  n->Name.clear();
  // The object joins the screen before it is set up, because its number is taken in relation to
  // the objects already there.
  screen->AddChild(n);
  InitNewGameObject(*n);
  EXPECT_EQ(n->Name, "TRecorder");
  EXPECT_EQ(n->Id, 5);
}

TEST_F(GameObjectTest, FieldsAreWrittenByTypeAndReadBackWithRequests) {
  auto screen = std::make_shared<TAppScreen>();
  auto r = Rec("R", 1);
  // The ids matter as much as the objects: references are written to the file as 5 and 7 and
  // looked up again by those numbers.
  auto five = Rec("Five", 5), seven = Rec("Seven", 7);
  for (auto& o : {r, five, seven}) screen->AddChild(o);
  r->Count = -3;
  r->Speed = 0.5f;
  r->Title = "a b";
  r->Target = seven;
  // The null in the middle checks that an empty slot keeps its place instead of shifting the
  // objects after it.
  r->Items = {five, nullptr, seven};

  auto b = NewBlockFile("Object");
  r->SaveFields(b);
  const std::string text = BlockFileText(b);
  EXPECT_NE(text.find("Speed = 0.500000000"), std::string::npos) << text;
  // An array is written as its length and then one entry per slot: 3 slots, id 5, an empty string
  // for the null, id 7.
  EXPECT_NE(text.find("Items = 3, 5, \"\", 7"), std::string::npos) << text;
  EXPECT_NE(text.find("Target = 7"), std::string::npos) << text;
  EXPECT_NE(text.find("Title = \"a b\""), std::string::npos) << text;

  // Load into a fresh object while the screen counts as loading; requests wait for the end.
  auto back = ParseBlockFileText(text, "x");
  auto l = Rec("L", 2);
  // The loading object sits in the same screen as Five and Seven, so their ids can be found when
  // the requests are resolved.
  screen->AddChild(l);
  // Marks the screen that collects the requests. It is a raw pointer, cleared right after the load
  // so that later requests don't end up in this screen.
  ScreenBeingLoaded = screen.get();
  l->LoadFields(back);
  ScreenBeingLoaded = nullptr;
  EXPECT_EQ(l->Count, -3);
  EXPECT_EQ(l->Speed, 0.5f);
  EXPECT_EQ(l->Title, "a b");
  EXPECT_EQ(l->Target, nullptr);
  // The array has its full length at once, though its objects are still to come; the requests fill
  // slots that already exist.
  ASSERT_EQ(l->Items.size(), 3u);
  // Three requests: Target, Items[0] and Items[2]. The empty slot asks for nothing.
  EXPECT_EQ(screen->Requests.size(), 3u);
  screen->ResolveRequests();
  EXPECT_TRUE(screen->Requests.empty());
  EXPECT_EQ(l->Target, seven);
  EXPECT_EQ(l->Items[0], five);
  EXPECT_EQ(l->Items[1], nullptr);
  EXPECT_EQ(l->Items[2], seven);
}

TEST_F(GameObjectTest, ImageFieldsKeepUrlHandleFlagsAndScaleAndLoadThroughTheLoader) {
  auto r = Rec("R");
  // TRecorder leaves Picture out of its own registration, so each object in this test that loads
  // or saves it registers it first.
  r->RegisterField("Picture");
  // The parts between the stars are the path, handle x 4, handle y 5, flags 2 and scale x 0.5. A
  // sixth part, scale y, is left out on purpose.
  auto b = ParseBlockFileText("Fields{\n Picture = \"pics/Star.png*4*5*2*0.5\"\n}\n", "x");
  r->LoadFields(b);
  ASSERT_TRUE(r->Picture);
  EXPECT_EQ(r->Picture->Handle_X, 4);
  EXPECT_EQ(r->Picture->Handle_Y, 5);
  EXPECT_EQ(r->Picture->DrawScaleX, 0.5f);
  EXPECT_EQ(r->Picture->DrawScaleY, 1.0f);  // missing: 1
  // Handle and scale are already readable while the picture itself is still waiting in the
  // loader's queue.
  EXPECT_EQ(LoaderQueuedCount(), 1);
  auto out = NewBlockFile("Object");
  r->SaveFields(out);
  const std::string text = BlockFileText(out);
  // Saving writes the sixth part that the input lacked. Both scales come out with nine significant
  // digits, which is why 0.5 has one more decimal than 1.
  EXPECT_NE(text.find("*4*5*2*0.500000000*1.00000000\""), std::string::npos) << text;
  // Fewer than four parts, or NULL, set nothing.
  for (const char* bad : {"pics/Star.png*4*5", "NULL*0*0*0*1*1", ""}) {
    auto l = Rec("L");
    l->RegisterField("Picture");
    // "NULL*0*0*0*1*1" has enough parts, so it is the word NULL that must stop it;
    // "pics/Star.png*4*5" has a real path but only three parts.
    l->LoadFields(ParseBlockFileText(std::string("Fields{\n Picture = \"") + bad + "\"\n}\n", "x"));
    EXPECT_EQ(l->Picture, nullptr) << bad;
  }
  r->Picture.reset();
  auto none = NewBlockFile("Object");
  r->SaveFields(none);
  EXPECT_NE(BlockFileText(none).find("Picture = \"NULL\""), std::string::npos);
}

TEST_F(GameObjectTest, DamagedOrUnknownFieldEntriesAreHarmless) {
  auto r = Rec("R");
  // Four different troubles in one block: a name that is no field, an array that claims 999999999
  // slots but lists one entry, a text for an int, and a reference by id while the object is in no
  // screen and none is loading.
  auto b = ParseBlockFileText("Fields{\n Nope = 4\n Items = 999999999, 3\n Count = \"x\"\n Target = 2\n}\n", "x");
  r->LoadFields(b);
  EXPECT_EQ(r->Items.size(), 65536u);  // a damaged length is cut
  EXPECT_EQ(r->Count, 0);
  // A request without any screen to hold it.
  EXPECT_EQ(LastReportedError(), "No screen defined and no screen currently loaded for request!");
  EXPECT_EQ(r->Target, nullptr);
}

TEST_F(GameObjectTest, RequestsAndNameBindingSetOnlyObjectsOfTheFieldsClass) {
  // By id: a plain node found under the id is no TGameObject.
  auto screen = std::make_shared<TAppScreen>();
  auto r = Rec("R");
  // Only the base class TAppObj, so it can live in the tree and have an id, but can't be held by a
  // TGameObject field.
  auto node = std::make_shared<TAppObj>();
  node->Id = 9;
  screen->AddChild(r);
  screen->AddChild(node);
  // Id 9 does exist in the screen, so the lookup succeeds and the refusal has to come from the
  // class check when the requests are resolved.
  RequestFieldObject(screen.get(), r->FindField("Target"), r, 9, 0);
  screen->ResolveRequests();
  EXPECT_EQ(r->Target, nullptr);
  EXPECT_NE(LastReportedWarning().find("can't hold object"), std::string::npos);

  // By name: a field of a prototype's class takes only an object of that class.
  AddPrototype(std::make_shared<TRecorder>());
  auto holder = Rec("Holder");
  auto buddy = Rec("Buddy");
  auto impostor = std::make_shared<TGameObject>();
  // Matches the field name Buddy apart from case, but the object is a TGameObject and the field
  // holds a TRecorder. As it is added after the real one, a binding that ignored the class could
  // overwrite the right object.
  impostor->Name = "buddy";
  holder->AddChild(buddy);
  holder->AddChild(impostor);
  ResetReportsForTests();
  holder->AutoRegisterFields();
  EXPECT_EQ(holder->Buddy, buddy);
  // The single warning belongs to the impostor; the matching Buddy is bound without one.
  EXPECT_EQ(ReportWarningCount(), 1);
  // A field whose type is no object type is not bound by name.
  auto count = std::make_shared<TGameObject>();
  // Count is an int field of TRecorder, so here a child has the name of a field that can't hold an
  // object.
  count->Name = "Count";
  holder->AddChild(count);
  ResetReportsForTests();
  holder->AutoRegisterFields();
  EXPECT_EQ(LastReportedWarning(), "Field of 'Holder' is not registered type!");
}

TEST_F(GameObjectTest, VariablesMoveTowardTheirTargetAndRoundTrip) {
  auto r = Rec("R");
  // The two numbers are the steps up and down per update: 0.1 shows in the value below, and 0.2 is
  // read back as speedDec after loading.
  auto v = NewAppVar("Glow", 0.1f, 0.2f);
  // Pointer type 1 ties the variable to RGB.a of its owner. The type has to be set before
  // UpdatePointerType, which turns it into an address inside that object.
  v->PointerType = 1;
  v->UpdatePointerType(r.get());
  r->AddAppVar(v);
  r->AddAppVar(NewAppVar("Other", 0.05f, 0.05f));
  // Ids count from 1 in the order of adding: Glow is 1, Other is 2, and so id 3 finds nothing
  // below.
  EXPECT_EQ(r->GetAppVar("Other")->Id, 2);
  // Sets the target, not the value. With FrameDelta 1 a single Update moves the value from 0 by
  // one step to 0.1, and RGB.a follows.
  r->SetAppVarDVAlue("Glow", 1);
  r->Update();
  EXPECT_NEAR(r->GetAppVarValue("Glow"), 0.1f, 1e-6);
  EXPECT_NEAR(r->RGB.a, 0.1f, 1e-6);
  EXPECT_EQ(r->GetAppVarValue("missing"), 0);
  EXPECT_EQ(r->GetAppVar_Id(3), nullptr);

  auto b = NewBlockFile("Object");
  r->SaveVars(b);
  auto back = ParseBlockFileText(BlockFileText(b), "x");
  auto l = Rec("L");
  l->LoadVars(back);
  ASSERT_EQ(l->GameObjectSpecialVars.size(), 2u);
  auto lv = l->GetAppVar("Glow");
  ASSERT_TRUE(lv);
  EXPECT_EQ(lv->Id, 1);
  // Compared exactly, not nearly: the saved text must have enough digits to give back the same
  // float.
  EXPECT_EQ(lv->speedDec, 0.2f);
  EXPECT_EQ(lv->Pointer, &l->RGB.a);  // bound to the new owner
  // Prepare is expected to put this number into both value and target; with the target left
  // elsewhere the variable would start to drift at the next update.
  lv->ValueOnPrepare = 0.25f;
  l->Prepare();
  EXPECT_EQ(lv->Value(), 0.25f);
  EXPECT_EQ(lv->DValue(), 0.25f);
}

TEST_F(GameObjectTest, ComponentsRunAtTheirPointsAndLayerlessOnesSurviveSaving) {
  auto r = Rec("R");
  auto anim = std::make_shared<TCountingPart>();
  auto adv = std::make_shared<TCountingPart>();
  auto script = std::make_shared<TCountingPart>();
  auto trigger = std::make_shared<TCountingPart>();
  // The running copy starts with this limit and a count of 0, so it goes on after the first of the
  // two updates below and ends on the second.
  trigger->finishAfter = 2;
  r->Animator = anim;
  r->AdvAnimator = adv;
  r->AddLuaScript(script);
  r->AddTrigger(trigger);
  r->Start();
  EXPECT_EQ(anim->starts, 1);
  EXPECT_EQ(script->starts, 1);
  r->Update();
  r->Update();
  EXPECT_EQ(script->updates, 2);
  EXPECT_TRUE(r->TriggersToPlay.empty());  // the running copy finished
  r->Calculate();
  EXPECT_EQ(anim->calcs, 1);
  EXPECT_EQ(adv->calcs, 0);  // with both animators only the clip animator advances

  // Triggers are written where the reader looks for them.
  auto withTriggers = ParseBlockFileText("Triggers{\n Trigger{\n  when = 1\n }\n Trigger{\n  when = 2\n }\n}\n", "x");
  auto t = Rec("T");
  t->LoadComponents(withTriggers);
  ASSERT_EQ(t->Triggers.size(), 2u);
  auto saved = NewBlockFile("Object");
  t->SaveComponents(saved);
  auto t2 = Rec("T2");
  // The saved block is turned into text and parsed again, so a fault in writing or in reading
  // would both show in the count.
  t2->LoadComponents(ParseBlockFileText(BlockFileText(saved), "x"));
  EXPECT_EQ(t2->Triggers.size(), 2u);

  // Without their layer, component blocks are kept as read and written back.
  auto thing = ImportGameObject(Fixture("Objects/Thing.GameObject"), nullptr);
  ASSERT_TRUE(thing);
  // An animator is there although the test gives the object none: it comes from the file's own
  // block.
  ASSERT_TRUE(thing->Animator);
  auto b = NewBlockFile("Object");
  thing->Save(b);
  const std::string text = BlockFileText(b);
  // The expected text has an entry with two values and a nested block, so order, depth and quoting
  // must all survive the way through the object.
  EXPECT_NE(text.find("Animator{\n\tclip = \"walk\", 3\n\tSTEP{\n\t\tms = 500\n\t}\n}"), std::string::npos) << text;
}

TEST_F(GameObjectTest, CopiesAreIndependentAndStarted) {
  auto r = Rec("R", 12);
  r->Dim.SetData(1, 2, 3, 4);
  auto v = NewAppVar("Spin", 1, 1);
  // Pointer type 4 drives TFR.Rotation, which the checks on the copy and the original below rely
  // on.
  v->PointerType = 4;
  v->UpdatePointerType(r.get());
  r->AddAppVar(v);
  r->Collider = CreateCollider();
  r->Animator = std::make_shared<TCountingPart>();
  r->AddTrigger(std::make_shared<TCountingPart>());
  r->AddChild(Rec("Kid", 13));

  // The cast does not check the class at run time, so the class name is compared before anything
  // else is read from the copy.
  auto c = std::static_pointer_cast<TRecorder>(r->Copy());
  ASSERT_TRUE(c);
  EXPECT_STREQ(c->ClassName(), "TRecorder");
  // The copy does not take over id 12, nor its child id 13: references go by id, and two objects
  // with one id would make them ambiguous.
  EXPECT_EQ(c->Id, 0);
  EXPECT_EQ(c->Name, "R");
  EXPECT_EQ(c->isStarted, 1);
  // The original was not started, so the count of 1 comes from the copy's own start.
  EXPECT_EQ(c->Starts, 1);
  // Triggers stay behind, whereas the animator and the collider are copied into parts of their
  // own.
  EXPECT_TRUE(c->Triggers.empty());
  ASSERT_TRUE(c->Animator);
  EXPECT_NE(c->Animator, r->Animator);
  EXPECT_NE(c->Collider, r->Collider);
  ASSERT_EQ(c->Children().size(), 1u);
  EXPECT_NE(c->Children()[0], r->Children()[0]);
  EXPECT_EQ(c->Children()[0]->Id, 0);
  // The copy's variable drives the copy, not the original.
  c->SetAppVarDVAlue("Spin", 30);
  // One update at step 1 turns the copy from 0 to 1 on its way to 30. Were the variable still
  // bound to the original, r would turn instead.
  c->Update();
  EXPECT_EQ(c->TFR.Rotation, 1);
  EXPECT_EQ(r->TFR.Rotation, 0);
  c->Dim.x = 50;
  EXPECT_EQ(r->Dim.x, 1);
}

float SharedLevel = 0;  // a variable may also drive a value outside any object

TEST_F(GameObjectTest, CopiedVariablesPointIntoTheCopy) {
  struct Case {
    const char* what;
    float* (*field)(TRecorder&);  // null: the shared value
  } cases[] = {
      {"own field of the class", [](TRecorder& o) { return &o.Speed; }},
      {"base field", [](TRecorder& o) { return &o.Dim.x; }},
      {"outside the object", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The variable outlives the test, so it is set back to make each case start from 0.
    SharedLevel = 0;
    // Declared outside the inner block so that the copy outlives the original.
    std::shared_ptr<TRecorder> copy;
    {
      auto r = Rec("R");
      auto v = NewAppVar("Level", 1, 1);
      // Binds by a direct address instead of a pointer type, so copying has no type number to work
      // from.
      v->SetMyPointer(k.field ? k.field(*r) : &SharedLevel);
      r->AddAppVar(v);
      // An address inside r has to move to the same field of the copy: &r->Speed becomes
      // &copy->Speed, and Dim.x in the base part likewise. The address of SharedLevel lies outside
      // r and must stay as it is.
      copy = std::static_pointer_cast<TRecorder>(r->Copy());
      ASSERT_TRUE(copy);
      copy->SetAppVarDVAlue("Level", 1);
      copy->Update();
      if (k.field) EXPECT_EQ(*k.field(*r), 0);  // the original is left alone
    }
    // The original is gone: the copy writes only into itself.
    copy->Update();
    // The first update already reached the target 1 at step 1, so the second one must leave it at
    // 1, in the copy's own field or in the shared value.
    EXPECT_EQ(k.field ? *k.field(*copy) : SharedLevel, 1);
  }
}

TEST_F(GameObjectTest, ObjectFilesImportWithTheirOwnChildFiles) {
  auto parent = Rec("P");
  auto thing = ImportGameObject(Fixture("Objects/Thing.GameObject"), parent.get());
  ASSERT_TRUE(thing);
  EXPECT_STREQ(thing->ClassName(), "TRecorder");
  EXPECT_EQ(thing->Name, "Thing");
  EXPECT_EQ(thing->Dim.x, 5);
  EXPECT_EQ(thing->Parent, parent.get());
  // The folder of the object file with its closing slash, not the path of the file itself.
  EXPECT_EQ(thing->MyEIUrl, Fixture("Objects/"));
  ASSERT_EQ(thing->Children().size(), 1u);
  EXPECT_EQ(thing->Children()[0]->Name, "Sub");
  // Thing has one direct child, Sub, so this search has to go deeper than the first level.
  EXPECT_TRUE(thing->FindGameObject("SubKid"));

  for (const char* missing : {"Objects/Nothing.GameObject", "Objects/Empty.GameObject"}) {
    ResetReportsForTests();
    // Both files must end the same way, with null and the same warning, so a caller handles one
    // kind of failure.
    EXPECT_EQ(ImportGameObject(Fixture(missing), parent.get()), nullptr);
    EXPECT_EQ(LastReportedWarning(), "Couldn't load game object '" + Fixture(missing) + "'!");
  }
  // The one child is Thing; the two failed imports attached nothing to the parent.
  EXPECT_EQ(parent->Children().size(), 1u);
}

TEST_F(GameObjectTest, SelfLoadingOrDeeplyNestedFilesStopWithAnError) {
  auto loop = ImportGameObject(Fixture("Objects/Loop.GameObject"), nullptr);
  // Reaching the limit reports an error but does not throw away what was loaded up to there, so an
  // object is still returned.
  ASSERT_TRUE(loop);
  EXPECT_NE(LastReportedError().find("nested too deeply"), std::string::npos);
  std::string text;
  // 5000 levels are far beyond the limit, so the loader's own limit is tested and not the end of
  // the text.
  for (int i = 0; i < 5000; ++i) text += "Object{\n";
  for (int i = 0; i < 5000; ++i) text += "}\n";
  auto root = std::make_shared<TGameObject>();
  root->LoadChildren(ParseBlockFileText(text, "x"));
  int depth = 0;
  // Following the first child is enough, since each block holds at most one. The loop counts the
  // levels below root, so 200 levels are kept of the 5000 in the text.
  for (const TAppObj* o = root.get(); !o->Children().empty(); o = o->Children()[0].get()) ++depth;
  EXPECT_EQ(depth, 200);
}

TEST_F(GameObjectTest, PointerTestsUseTheColliderOrTheRectangle) {
  auto r = Rec("R");
  // Covers x from 100 to 150 and y from 100 to 120, so the pointer at 120, 110 is inside.
  r->Dim.SetData(100, 100, 50, 20);
  r->Calculate();
  Mouse::X = 120;
  Mouse::Y = 110;
  EXPECT_EQ(r->isObjectOver(), 1);
  EXPECT_EQ(r->isSimplyOver(), 0);
  // Half of 64 to each side of 100 gives 68 to 132 on both axes. The point 70, 70 is inside the
  // collider but outside the rectangle, and x = 60 is outside both.
  r->Collider = CreateCollider();  // 64 x 64 around the position
  Mouse::X = 70;
  Mouse::Y = 70;
  EXPECT_EQ(r->isObjectOver(), 1);
  Mouse::X = 60;
  EXPECT_EQ(r->isObjectOver(), 0);
}

TEST_F(GameObjectTest, ViewportsClipInsideTheLetterboxAndCloseBackToIt) {
  ASSERT_TRUE(plat::OpenHeadlessGraphics(1920, 1080));
  ResetGraphicsSetupForTests();
  // The area keeps its size in the middle of the window: (1920 - 1024) / 2 = 448 and (1080 - 768)
  // / 2 = 156.
  SetLetterboxResolution(1024, 768, ASPECT_BESTFIT_BORDER);  // game area at 448, 156
  using Rect = std::array<int, 4>;
  auto viewport = [] {
    Rect r{};
    plat::GetViewport(r[0], r[1], r[2], r[3]);
    return r;
  };
  const Rect area = viewport();
  // Stops the test if the area is elsewhere, as the clipped rectangle below is worked out from it.
  ASSERT_EQ(area, (Rect{448, 156, 1024, 768}));
  struct TClipped : TGameObject {
    Rect seen{};
    // Notes the viewport while the object draws; after Draw it is closed again and could not be
    // read from outside.
    void OnDraw() override { plat::GetViewport(seen[0], seen[1], seen[2], seen[3]); }
  };
  auto o = std::make_shared<TClipped>();
  InitNewGameObject(*o);
  o->Dim.SetData(100, 50, 0, 0);
  CreateViewPort(o.get())->View.SetData(0, 0, 128, 2000);
  o->Calculate();
  o->Draw();
  // Left is 448 + 100 = 548 and top is 156 + 50 = 206. The view asks for a height of 2000, but the
  // area ends at 156 + 768 = 924, which leaves 924 - 206 = 718.
  EXPECT_EQ(o->seen, (Rect{548, 206, 128, 718}));  // cut at the bottom border
  EXPECT_EQ(viewport(), area);  // the border clip holds for the rest of the frame
  ResetGraphicsSetupForTests();
}

}  // namespace
