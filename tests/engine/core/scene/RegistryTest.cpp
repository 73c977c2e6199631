// Class registry: every engine class can be made and set up; fields and methods by name.
#include <climits>
#include <cmath>

#include "tests/engine/core/scene/SceneTestUtil.h"

using namespace scenetest;

namespace {

// Checks the table that turns names and type codes into classes, objects, fields and methods. The
// first test rebuilds it with the engine's scene classes alone and creates each of them; the
// others use the classes from SceneTestUtil.h, above all TRecorder. A class is looked up first,
// then its TField or TMethod descriptions, which hold no object themselves and are given one with
// each Get, Set or Invoke. Lookups through the class return null for an unknown name, while the
// same mistake through an object ends the program.
class RegistryTest : public SceneTest {};

TEST_F(RegistryTest, EveryRegisteredEngineClassIsCreatedAndSetUp) {
  // Drops the test classes that SetUp registered, so that just the engine's scene classes are
  // walked through.
  ClassRegistry::ClearForTests();
  RegisterSceneClasses();
  const auto all = ClassRegistry::All();
  // A lower bound only, so new classes don't break the test; it keeps an empty registry from
  // passing because the loop had nothing to do.
  ASSERT_GE(all.size(), 5u);
  std::vector<int> codes;
  for (const TClassInfo* c : all) {
    SCOPED_TRACE(c->Name);
    EXPECT_EQ(ClassRegistry::Find(c->Name), c);
    // The chain of bases ends at TAppObj.
    const TClassInfo* root = c;
    while (root->Base) root = root->Base;
    EXPECT_EQ(root->Name, "TAppObj");
    // Either both are missing or both are there: a class that names a base which was not linked to
    // a class fails here.
    EXPECT_EQ(c->BaseName.empty(), c->Base == nullptr);
    // A negative code marks a class without one; those are left out, as several classes may share
    // it.
    if (c->TypeCode >= 0) codes.push_back(c->TypeCode);
    ASSERT_TRUE(c->Factory);
    std::shared_ptr<TAppObj> obj = c->Factory();
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->ClassName(), c->Name);
    EXPECT_EQ(ClassRegistry::Of(*obj), c);
    // Null for nodes that are no game objects; they are created but skip the game object set-up.
    if (TGameObject* g = obj->AsGameObject()) {
      InitNewGameObject(*g);
      EXPECT_FALSE(g->Name.empty());
      EXPECT_EQ(c->IsA("TGameObject"), true);
    }
  }
  // adjacent_find compares neighbours only, so the codes have to be sorted first: in 4, 0, 4 the
  // repeated 4 would go unnoticed.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "type codes are unique";
  EXPECT_EQ(ClassRegistry::FindByTypeCode(0)->Name, "TGameObject");
  EXPECT_EQ(ReportErrorCount(), 0);
}

TEST_F(RegistryTest, ClassesByExactNameFirstThenIgnoringCase) {
  EXPECT_EQ(ClassRegistry::Find("TRecorder")->Name, "TRecorder");
  EXPECT_EQ(ClassRegistry::Find("trecorder")->Name, "TRecorder");
  EXPECT_EQ(ClassRegistry::Find("TNothing"), nullptr);
  // An unknown name gives null here, unlike CreateGameObjectOfType, which falls back to a
  // TGameObject.
  EXPECT_EQ(ClassRegistry::Create("TNothing"), nullptr);
  auto r = std::make_shared<TRecorder>();
  EXPECT_TRUE(ClassRegistry::IsKindOf(*r, "TGameObject"));
  EXPECT_TRUE(ClassRegistry::IsKindOf(*r, "TAppObj"));
  EXPECT_FALSE(ClassRegistry::IsKindOf(*r, "TAppScreen"));
}

TEST_F(RegistryTest, FieldsHaveTheirDeclaredTypeNamesAndReadAndWriteAsValues) {
  const TClassInfo* c = ClassRegistry::Find("TRecorder");
  struct Case {
    const char* name;
    const char* type;
    bool array;
  } cases[] = {{"count", "Int", false},         {"SPEED", "Float", false},
               {"Title", "String", false},      {"target", "TGameObject", false},
               {"Items", "TGameObject[]", true}, {"Buddy", "TRecorder", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const TField* f = c->FindField(k.name);
    // Ends the test on null, because the next lines read through the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TypeName, k.type);
    EXPECT_EQ(f->isArray, k.array);
  }
  EXPECT_EQ(c->FindField("Nope"), nullptr);

  auto r = Rec("r");
  auto g = std::make_shared<TGameObject>();
  EXPECT_TRUE(c->FindField("Count")->Set(*r, 0, 7));
  EXPECT_TRUE(c->FindField("Speed")->Set(*r, 0, 0.5f));
  EXPECT_TRUE(c->FindField("Title")->Set(*r, 0, std::string("hi")));
  // Objects travel as pointers to the base class TAppObj, whatever the field holds, so the class
  // check is left to Set.
  EXPECT_TRUE(c->FindField("Target")->Set(*r, 0, std::static_pointer_cast<TAppObj>(g)));
  EXPECT_EQ(r->Count, 7);
  EXPECT_EQ(r->Speed, 0.5f);
  EXPECT_EQ(r->Title, "hi");
  EXPECT_EQ(r->Target, g);
  // std::get throws if the value holds another kind, so this also checks that an int field reads
  // as an int.
  EXPECT_EQ(std::get<int>(c->FindField("Count")->Get(*r, 0)), 7);
  // A float into an int field truncates; NaN and values beyond the int range stay defined.
  const struct {
    float in;
    int out;
  } floats[] = {{2.9f, 2}, {-2.9f, -2}, {std::nanf(""), 0}, {1e20f, INT_MAX}, {-1e20f, INT_MIN}};
  for (const auto& k : floats) {
    // Converting NaN or 1e20 to int directly is undefined in C++, so Set has to handle them
    // itself: NaN becomes 0 and values too large stop at the nearest limit.
    EXPECT_TRUE(c->FindField("Count")->Set(*r, 0, k.in));
    EXPECT_EQ(r->Count, k.out) << k.in;
  }
  r->Count = 7;
  // A value of the wrong kind, or an object of another class, is refused and changes nothing.
  EXPECT_FALSE(c->FindField("Count")->Set(*r, 0, std::string("x")));
  // g is a plain TGameObject and Buddy holds a TRecorder; the same object was accepted for Target
  // above.
  EXPECT_FALSE(c->FindField("Buddy")->Set(*r, 0, std::static_pointer_cast<TAppObj>(g)));
  EXPECT_EQ(r->Buddy, nullptr);
  EXPECT_TRUE(c->FindField("Buddy")->Set(*r, 0, std::static_pointer_cast<TAppObj>(Rec("b"))));
  // Arrays: out of range reads nothing and writes nothing.
  const TField* items = c->FindField("Items");
  // Two slots make 0 and 1 the valid indexes, so 2 below is the first one past the end.
  items->Resize(*r, 2);
  EXPECT_EQ(items->Length(*r), 2);
  EXPECT_TRUE(items->Set(*r, 1, std::static_pointer_cast<TAppObj>(g)));
  EXPECT_FALSE(items->Set(*r, 2, std::static_pointer_cast<TAppObj>(g)));
  // An index out of range reads as the empty alternative, which a caller can tell apart from a
  // slot holding null.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(items->Get(*r, 5)));
  EXPECT_EQ(r->Items[1], g);
}

TEST_F(RegistryTest, MethodsRunByNameIgnoringCase) {
  auto r = Rec("r");
  const TMethod* m = r->FindMethod("bump");
  ASSERT_NE(m, nullptr);
  // Bump returns the raised Count, so 1 and then 2 show that both calls ran on the same object.
  EXPECT_EQ(m->Invoke(*r), 1);
  EXPECT_EQ(m->Invoke(*r), 2);
  // A method of a class the object is not of does nothing.
  TGameObject plain;
  EXPECT_EQ(m->Invoke(plain), 0);
}

TEST_F(RegistryTest, UnknownFieldOrMethodNameStopsTheProgram) {
  auto r = Rec("r");
  // The statement runs in a child process, so the program's end there leaves this test running and
  // the second check can follow. The messages show the name in upper case, whatever case was asked
  // for.
  EXPECT_DEATH(r->RegisterField("Missing"), "Registering unknown field 'MISSING'!");
  EXPECT_DEATH(r->FindMethod("fly"), "No method 'FLY' found!");
}

}  // namespace
