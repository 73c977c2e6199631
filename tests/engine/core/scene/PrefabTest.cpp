// Prefabs, prototypes, registered variables and functions.
#include "tests/engine/core/scene/SceneTestUtil.h"

#include "engine/core/files/IniFile.h"
#include "platform/Files.h"

using namespace scenetest;

namespace {

// Checks the way from prefab and settings files to objects and values in use. LoadPrefabs builds a
// tree of folders and prefabs, GlobalAccessManager searches it, and InstantiatePrefab or a
// screen's LoadChildren makes copies that remember their prefab. Prototypes, registered variables
// and registered functions are tested beside it, each filled by the test before it is looked up.
// BaseFolder is shared state behind it all: paths that start with [BDIR] resolve against it, so it
// points at the fixtures during a test and is cleared afterwards.
class PrefabTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    BaseFolder = Fixture("");
  }
  void TearDown() override {
    BaseFolder.clear();
    SceneTest::TearDown();
  }
  std::vector<std::string> Names(const std::vector<TGameObjectPrefabPtr>& list) {
    std::vector<std::string> out;
    // Objects are listed by file name because two prefabs share the name Star and one holds no
    // object to ask. For a Url without a slash, rfind gives npos, npos + 1 wraps to 0, and the
    // whole Url is used.
    for (const auto& p : list) out.push_back(p->IsFolder() ? p->GetName() : p->Url.substr(p->Url.rfind('/') + 1));
    return out;
  }
};

TEST_F(PrefabTest, PrefabTreeIsBuiltFromItsFileAndFailedImportsAreSkipped) {
  LoadPrefabs();
  const auto folders = GlobalAccessManager::GetAllPrefabFolders();
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0]->GetName(), "Effects");
  EXPECT_EQ(folders[1]->GetName(), "Sparks");
  // Sparks lies inside Effects and still comes before UI, so the list runs depth first.
  EXPECT_EQ(folders[1]->Belongs, folders[0].get());
  EXPECT_EQ(folders[2]->GetName(), "UI");
  // Folder indexes count from 1 while the list counts from 0: folders[2] has Index 3, and index 2
  // finds folders[1].
  EXPECT_EQ(folders[2]->Index, 3);
  EXPECT_EQ(GlobalAccessManager::GetPrefabFolderByIndex(2), folders[1]);
  // Orb names a folder that does not exist: it is left out.
  EXPECT_EQ(Names(GlobalAccessManager::GetAllPrefabObjects()),
            (std::vector<std::string>{"Star.GameObject", "Star2.GameObject", "Missing.GameObject", "Box.GameObject"}));

  // Two prefabs of the same name: the first depth first.
  auto star = GlobalAccessManager::GetPrefabByName("star");
  ASSERT_TRUE(star);
  // Both prefabs answer to the name star, so the x of 1 is what tells which of them was found.
  EXPECT_EQ(star->Obj->Dim.x, 1);
  EXPECT_EQ(GlobalAccessManager::GetPrefabByObject(star->Obj.get()), star);
  // Differs from the stored Url in case and in the spaces around it; the lookup must ignore both.
  EXPECT_EQ(GlobalAccessManager::GetPrefabByUrl(" [bdir]prefabs/STAR2.GameObject "),
            GlobalAccessManager::GetAllPrefabObjects()[1]);
  // The prefab whose object file is missing holds nothing and is found by nothing.
  const auto missing = GlobalAccessManager::GetAllPrefabObjects()[2];
  // The prefab keeps its place in the list though its object is null, so code that walks the list
  // has to check Obj.
  EXPECT_EQ(missing->Obj, nullptr);
  EXPECT_EQ(missing->Instantiate(), nullptr);
  EXPECT_EQ(GlobalAccessManager::GetPrefabByUrl("[BDIR]Prefabs/Missing.GameObject"), nullptr);
  EXPECT_EQ(InstantiatePrefab("Missing"), nullptr);
  EXPECT_EQ(LastReportedError(), "Prefab 'Missing' not found!");
}

TEST_F(PrefabTest, InstancesAreIndependentUnsavedCopies) {
  LoadPrefabs();
  auto a = InstantiatePrefab("Box");
  auto b = InstantiatePrefab("BOX");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_STREQ(a->ClassName(), "TRecorder");
  EXPECT_EQ(a->isNotSaved, 1);
  EXPECT_EQ(a->isStarted, 1);
  // The instance keeps a link to its prefab, and the lookup by name must give that same prefab
  // object.
  EXPECT_EQ(a->IsPrefab, GlobalAccessManager::GetPrefabByName("Box"));
  a->Dim.x = 99;
  // 3 is the x loaded from the prefab's file. Moving one instance must change neither the other
  // instance nor the prefab's own object.
  EXPECT_EQ(b->Dim.x, 3);
  EXPECT_EQ(GlobalAccessManager::GetPrefabByName("Box")->Obj->Dim.x, 3);
  auto star = InstantiatePrefab("Star");
  ASSERT_EQ(star->Children().size(), 1u);
  // The copy goes down the tree: sharing a child would let one instance change the prefab.
  EXPECT_NE(star->Children()[0], GlobalAccessManager::GetPrefabByName("Star")->Obj->Children()[0]);
}

TEST_F(PrefabTest, ScreensLoadAndSavePrefabInstancesByUrl) {
  LoadPrefabs();
  auto screen = std::make_shared<TTestScreen>();
  auto root = ParseBlockFileText(
      "Object{\n Prefab = \"[BDIR]Prefabs/Box.GameObject\"\n Base = \"MyBox\", 4\n State = \"7,8\"\n}\n"
      "Object{\n Prefab = \"[BDIR]Prefabs/Nothing.GameObject\"\n Base = \"Gone\", 5\n}\n"
      "Object{\n Prefab = \"[BDIR]Prefabs/Missing.GameObject\"\n Base = \"Gone2\", 6\n}\n",
      "x");
  screen->LoadChildren(root);
  // Only Box is left. The second block names a Url that no prefab has, and the third one a prefab
  // without an object; neither leaves an empty object behind.
  ASSERT_EQ(screen->Children().size(), 1u);
  const auto& box = screen->Children()[0];
  EXPECT_EQ(box->Name, "MyBox");
  // The State entry of the screen file wins over the prefab's own x of 3.
  EXPECT_EQ(box->Dim.x, 7);
  auto out = NewBlockFile("Root");
  screen->SaveChildren(out);
  const std::string text = BlockFileText(out);
  EXPECT_NE(text.find("Prefab = \"[BDIR]Prefabs/Box.GameObject\""), std::string::npos) << text;
  EXPECT_EQ(text.find("Type ="), std::string::npos) << text;  // instances write no type or children
}

TEST_F(PrefabTest, AMissingPrefabFileIsCreatedEmpty) {
  const std::string folder = std::string(TEST_BIN_DIR) + "/scene_tmp/appdata/";
  // Removes what an earlier run may have written. With the files already there, the test would
  // pass without creating anything.
  plat::DeleteFolder(folder);
  plat::CreateFolders(folder);
  // Set after SetUp has pointed it at the fixtures, so the new files land in the temporary folder.
  AppDataFolder = folder;
  LoadPrefabs();
  LoadGlobalVariables();
  EXPECT_TRUE(plat::FileExists(folder + "Prefabs.BlockFile"));
  EXPECT_TRUE(plat::FileExists(folder + "GlobalVariables.ini"));
  EXPECT_TRUE(PrefabRoots.empty());
}

TEST_F(PrefabTest, PrototypesSortStablyByTypeAndMakeTheirClass) {
  // One object of the higher type and two of the same lower type: the first shows the sorting, the
  // equal pair shows that their order of adding is kept.
  TGameObjectPtr b = std::make_shared<TProtoB>(), a1 = std::make_shared<TProtoA>(), a2 = std::make_shared<TProtoA>();
  AddPrototype(b);
  AddPrototype(a1);
  AddPrototype(a2);
  SortPrototypes();
  ASSERT_EQ(PrototypeList.size(), 3u);
  EXPECT_EQ(PrototypeList[0], a1);
  EXPECT_EQ(PrototypeList[1], a2);
  EXPECT_EQ(PrototypeList[2], b);
  EXPECT_EQ(a1->Name, "TProtoA");
  EXPECT_EQ(FindPrototypeByType(1002), b);
  EXPECT_EQ(FindPrototypeByType(1003), nullptr);
  EXPECT_TRUE(IsPrototypeClassName("tprotob"));
  auto made = CreateGameObjectOfType(1002, "");
  EXPECT_STREQ(made->ClassName(), "TProtoB");
  // A prototype serves only as a pattern: creation by its type gives a new object of the same
  // class, not the listed one.
  EXPECT_NE(made, b);
}

TEST_F(PrefabTest, RegisteredVariablesAreSetFromTheIniAndByText) {
  // Registration hands over the addresses of these locals, so they must live as long as anything
  // can still set the variables.
  int lives = 3, soundOn = 0, hidden = 1;
  float speed = 1;
  RegisterIntVar(&lives, "lives");
  RegisterBoolVar(&soundOn, "SoundOn");
  RegisterFloatVar(&speed, "Speed");
  RegisterIntVar(&hidden, "Hidden");
  AddVariablesFile("[BDIR]App/NoSuch.ini");
  LoadGlobalVariables();
  // The missing file costs one warning, and the values below are still loaded.
  EXPECT_EQ(LastReportedWarning(), "Variables File '" + Fixture("App/NoSuch.ini") + "' not found!");
  EXPECT_EQ(lives, 7);
  EXPECT_EQ(soundOn, 1);
  EXPECT_FLOAT_EQ(speed, 2.5f);
  EXPECT_EQ(hidden, 1);

  auto var = GlobalAccessManager::FindVar("soundon");
  ASSERT_TRUE(var);
  // The raw 2 is stored as it is, yet reads back as "true"; the text shows only whether the value
  // is set.
  var->SetValue("2");
  EXPECT_EQ(soundOn, 2);
  EXPECT_EQ(var->GetValueString(), "true");
  var->SetValue("False");
  EXPECT_EQ(var->ToString(), "SOUNDON = false");
  // Floats are written with nine significant digits, hence eight decimals for 2.5.
  EXPECT_EQ(FindRegisteredVar("SPEED")->GetValueString(), "2.50000000");
  EXPECT_EQ(FindRegisteredVar("nothing"), nullptr);
}

TEST_F(PrefabTest, RegisteredFunctionsByNameRunOnlyByTheirExactName) {
  int runs = 0;
  // Registered as "Reward" but run below as "REWARD". The lookups accept either case, whereas
  // running takes only the upper-case name and does nothing for "Reward", so the count stays 0
  // until the second call.
  RegisterFunction([&] { ++runs; }, "Reward");
  EXPECT_TRUE(GlobalAccessManager::FindFunction("reward"));
  EXPECT_TRUE(GetRegisteredFunction("REWARD"));
  EXPECT_FALSE(GetRegisteredFunction("other"));
  RunRegisteredFunction("Reward");
  EXPECT_EQ(runs, 0);
  RunRegisteredFunction("REWARD");
  EXPECT_EQ(runs, 1);
}

}  // namespace
