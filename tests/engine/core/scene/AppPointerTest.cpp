// Registered globals and value pointers: live globals, replacing registrations, exact names,
// field and method pointers through chains, and the warnings of paths that do not resolve.
#include "engine/core/runtime/TestReset.h"
#include "engine/core/scene/AppPointer.h"

#include <gtest/gtest.h>

#include "engine/core/base/Report.h"
#include "engine/core/scene/AppObj.h"
#include "engine/core/screens/ScreenRegistry.h"

namespace {

// Has one member of each kind a pointer can end on: whole number, decimal number, text and method.
class TPtrInner : public TAppObj {
  APP_CLASS(TPtrInner)
  int Hits = 0;
  float Ratio = 0.5f;
  // Begins with digits, so that reading the text as a number gives 12.
  std::string Label = "12 apples";
  int Bump() { return ++Hits; }
};

// Each field lets a chain go on or stop in its own way: a live object, an empty object pointer, a
// plain number and a list.
class TPtrOuter : public TAppObj {
  APP_CLASS(TPtrOuter)
  std::shared_ptr<TPtrInner> Inner = std::make_shared<TPtrInner>();
  std::shared_ptr<TPtrInner> Empty;
  int Count = 4;
  std::vector<std::shared_ptr<TPtrInner>> List;
};

class AppPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class registry outlives a single test, so the scene classes are registered once. TAppObj
    // has to be known before the two classes below name it as their base.
    if (!ClassRegistry::Find("TAppObj")) RegisterSceneClasses();
    RegisterClass<TPtrInner, TAppObj>()
        .Field("Hits", &TPtrInner::Hits)
        .Field("Ratio", &TPtrInner::Ratio)
        .Field("Label", &TPtrInner::Label)
        .Method("Bump", &TPtrInner::Bump);
    RegisterClass<TPtrOuter, TAppObj>()
        .Field("Inner", &TPtrOuter::Inner)
        .Field("Empty", &TPtrOuter::Empty)
        .Field("Count", &TPtrOuter::Count)
        .Field("List", &TPtrOuter::List);
    // Clears globals and reports left by an earlier test. The classes just registered must survive
    // this, since the tests resolve their fields.
    ResetEngineCoreForTests();
  }
  void TearDown() override {
    ResetEngineCoreForTests();
  }
};

TEST_F(AppPointerTest, GlobalPointersReadTheLiveValue) {
  int lives = 3;
  float speed = -2.75f;
  RegisterGlobalInt(&lives, "Lives");
  RegisterGlobalFloat(&speed, "Speed");
  const TAppPointerPtr l = CreatePointer("Lives");
  const TAppPointerPtr s = CreatePointer("Speed");
  ASSERT_TRUE(l && s);
  lives = 7;
  EXPECT_EQ(l->GetValue(), "7");
  EXPECT_EQ(l->GetValueInt(), 7);
  EXPECT_EQ(l->GetValueFloat(), 7.0f);
  // Decimal numbers are written with nine significant digits, here and in the 0.500000000 further
  // down.
  EXPECT_EQ(s->GetValue(), "-2.75000000");
  EXPECT_EQ(s->GetValueInt(), -2);  // toward zero
  EXPECT_EQ(s->GetValueFloat(), -2.75f);
  EXPECT_EQ(s->Run(), 0);
  EXPECT_EQ(s->GetObject(), nullptr);

  // A second registration of the same kind and name replaces the address.
  int other = 40;
  RegisterGlobalInt(&other, "Lives");
  EXPECT_EQ(RegisteredInts.size(), 1u);
  // The pointer made before the second registration follows it to the new address, so it holds the
  // registry entry and not the address of the first variable.
  EXPECT_EQ(l->GetValueInt(), 40);
  l->Free();
  // A freed pointer can still be asked. It gives zero and no warning.
  EXPECT_EQ(l->GetValue(), "0");
  EXPECT_EQ(ReportWarningCount(), 0);
}

TEST_F(AppPointerTest, NamesThatDoNotResolve) {
  int lives = 3;
  RegisterGlobalInt(&lives, "Lives");
  RegisterGlobalObject(std::make_shared<TPtrOuter>(), "Outer");
  // An empty name counts as no pointer wanted and is not reported.
  EXPECT_EQ(CreatePointer(""), nullptr);
  EXPECT_EQ(ReportWarningCount(), 0);
  // Letter case counts: two identical warnings, one for each kind asked.
  EXPECT_EQ(CreatePointer("lives"), nullptr);
  EXPECT_EQ(ReportWarningCount(), 2);
  EXPECT_EQ(LastReportedWarning(), "Registered global 'lives' not found!");
  EXPECT_EQ(CreatePointer("Outer"), nullptr);  // an object is no value
  // The name is found, but as an object, so the result is null without a new warning.
  EXPECT_EQ(ReportWarningCount(), 2);
  EXPECT_EQ(FindRegisteredGlobal("Outer", false), RegisteredObjects[0]);
  EXPECT_EQ(FindRegisteredGlobal("OUTER", false), nullptr);
}

TEST_F(AppPointerTest, MemberChainsToFieldsAndMethods) {
  auto outer = std::make_shared<TPtrOuter>();
  RegisterGlobalObject(outer, "Outer");
  // The global's own name must match exactly, unlike the field names after it.
  const TAppPointerPtr hits = CreatePointer("Outer.INNER.hits");  // field names in any case
  const TAppPointerPtr ratio = CreatePointer("Outer.Inner.Ratio");
  const TAppPointerPtr label = CreatePointer("Outer.Inner.Label");
  const TAppPointerPtr count = CreatePointer("Outer.Count");
  const TAppPointerPtr bump = CreatePointer("Outer.Inner.Bump");
  ASSERT_TRUE(hits && ratio && label && count && bump);
  EXPECT_EQ(hits->GetValue(), "0");
  EXPECT_EQ(bump->Run(), 1);
  EXPECT_EQ(bump->GetValue(), "");  // runs it: a method gives no text
  EXPECT_EQ(bump->GetValueInt(), 0);
  // Run and GetValue each called Bump once, which makes 2. GetValueInt gave 0 without calling it.
  EXPECT_EQ(hits->GetValueInt(), 2);
  EXPECT_EQ(ratio->GetValue(), "0.500000000");
  EXPECT_EQ(ratio->GetValueInt(), 0);
  EXPECT_EQ(label->GetValue(), "12 apples");
  EXPECT_EQ(label->GetValueInt(), 12);
  EXPECT_EQ(count->GetValueFloat(), 4.0f);
  EXPECT_EQ(ReportWarningCount(), 0);

  // Free drops the object.
  std::weak_ptr<TPtrInner> inner = outer->Inner;
  // The outer object lets go of the first inner object, so from here on the pointers are what
  // keeps it alive.
  outer->Inner = std::make_shared<TPtrInner>();
  EXPECT_EQ(hits->GetValueInt(), 2);  // still the object it was made on
  hits->Free();
  bump->Free();
  ratio->Free();
  label->Free();
  // All four pointers into the object had to be freed. One left over would still hold it.
  EXPECT_TRUE(inner.expired());
  EXPECT_EQ(hits->GetValue(), "");
  EXPECT_EQ(bump->Run(), 0);
}

TEST_F(AppPointerTest, ChainsThatStop) {
  RegisterGlobalObject(std::make_shared<TPtrOuter>(), "Outer");
  RegisterGlobalObject(nullptr, "Ghost");
  struct Case {
    const char* path;
    // An unknown global costs two warnings, one from the lookup and one from the chain. "Ghost" is
    // registered with a null object, so the lookup succeeds and the chain alone complains. A
    // missing last member gives null without any warning.
    int warnings;
    const char* last;
  } cases[] = {
      {"Outer.Empty.Hits", 1, "Field 'Empty' is not an object type! Pointer not created!"},
      {"Outer.Count.Hits", 1, "Field 'Count' is not an object type! Pointer not created!"},
      {"Outer.List.Hits", 1, "Field 'List' is not an object type! Pointer not created!"},
      {"Outer.Nope.Hits", 1, "No Field 'Nope' found! Pointer not created!"},
      {"Outer.Inner.Nope", 0, ""},
      {"Nobody.Inner", 2, "No object 'Nobody' found! Pointer not created!"},
      {"Ghost.Inner", 1, "No object 'Ghost' found! Pointer not created!"},
      {".Inner", 2, "No object '' found! Pointer not created!"},
  };
  for (const Case& c : cases) {
    // Makes the count and the last message belong to this path alone.
    ResetReportsForTests();
    EXPECT_EQ(CreatePointer(c.path), nullptr) << c.path;
    EXPECT_EQ(ReportWarningCount(), c.warnings) << c.path;
    EXPECT_EQ(LastReportedWarning(), c.last) << c.path;
  }
}

} // namespace
