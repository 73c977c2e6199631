// Screens: scene and text files, set-up and prepare, layered lists, lock, pop-up stack, registry.
#include "tests/engine/core/scene/SceneTestUtil.h"

#include "engine/core/assets/Sounds.h"
#include "platform/Files.h"

using namespace scenetest;

namespace {

// Screens and pop-ups are followed here from their files to drawing, input and closing. Recorder
// objects write their hooks to a shared log, and a test clears that log before a pass whose exact
// order it compares. Setup reads the scene and text files, after which Start takes effect once and
// Prepare on every call. Init enters screens and pop-ups in the global lists, where the lookups
// find them. The pop-up stack belongs to the current screen, so SetScreen has to come before
// OpenPopUp for a pop-up to be stacked.
class ScreenTest : public SceneTest {
 protected:
  std::shared_ptr<TTestScreen> MakeScreen(const std::string& name, int id = 1) {
    auto s = std::make_shared<TTestScreen>();
    s->Init(id, name);
    return s;
  }
  std::shared_ptr<TTestPopUp> MakePopUp(const std::string& name, int id = 1) {
    auto p = std::make_shared<TTestPopUp>();
    p->Init(id, name);
    return p;
  }
  // Whatever an earlier run left is deleted first, so checks for missing or newly written files
  // start from an empty folder. The path ends in a slash, so callers can append a file name
  // directly.
  std::string TempFolder(const std::string& name) {
    const std::string f = std::string(TEST_BIN_DIR) + "/scene_tmp/" + name + "/";
    plat::DeleteFolder(f);
    plat::CreateFolders(f);
    return f;
  }
};

TEST_F(ScreenTest, SetupLoadsTheSceneAndTextFilesAndResolvesRequests) {
  auto s = MakeScreen("First");
  s->Setup();
  s->Setup();  // once only
  EXPECT_EQ(Joined(), "First.setup");
  EXPECT_EQ(s->FileUrl, Fixture("Screens/First/First.AppScreen"));
  EXPECT_EQ(s->TextUrl, Fixture("Local/txt/First.txt"));
  EXPECT_EQ(s->GetTxt(1), "Welcome");
  EXPECT_EQ(s->GetTxt(2), "Press any key");
  // Texts are numbered from 1. With two of them, both 0 and 3 are out of range and give an empty
  // string.
  EXPECT_EQ(s->GetTxt(0), "");
  EXPECT_EQ(s->GetTxt(3), "");
  EXPECT_EQ(s->GetTxtArray().size(), 2u);

  auto logo = std::dynamic_pointer_cast<TRecorder>(s->FindGameObject("Logo"));
  ASSERT_TRUE(logo);
  auto button = s->FindGameObject("Button");
  ASSERT_TRUE(button);
  EXPECT_EQ(logo->Count, 2);
  EXPECT_EQ(logo->Title, "first");
  EXPECT_EQ(logo->Target, button);  // bound after all objects existed
  ASSERT_EQ(logo->Items.size(), 2u);
  EXPECT_EQ(logo->Items[0], button);
  // The entry that could not be resolved stays in the list as null, so the list keeps the length
  // given in the file.
  EXPECT_EQ(logo->Items[1], nullptr);  // no object 9
  EXPECT_EQ(logo->GetTxt(1), "Welcome");
  EXPECT_EQ(button->RGB.g, 0);
  EXPECT_EQ(s->FindGameObject("Hidden")->isEnabled, 0);
  EXPECT_EQ(s->Objects_Draw().size(), 1u);  // Shine
  EXPECT_EQ(ScreenBeingLoaded, nullptr);
  EXPECT_EQ(ReportErrorCount(), 0);
}

TEST_F(ScreenTest, AScreenWithoutFilesKeepsItsObjects) {
  auto s = MakeScreen("Nowhere");
  s->AddChild(Rec("Own"));
  s->Setup();
  EXPECT_EQ(s->Children().size(), 1u);
  EXPECT_EQ(s->GetTxt(1), "");
  // A missing text file leaves one empty string in the array, so its size is 1 and not 0.
  EXPECT_EQ(s->GetTxtArray(), std::vector<std::string>{""});
  EXPECT_FALSE(plat::FolderExists(Fixture("Screens/Nowhere")));  // folder creation is off
  EXPECT_EQ(ReportErrorCount(), 0);
}

TEST_F(ScreenTest, SavedScreensLoadBackTheSame) {
  auto s = MakeScreen("First");
  s->Setup();
  const std::string folder = TempFolder("save");
  // The path is changed before saving so that the fixture file the screen was loaded from is not
  // overwritten.
  s->FileUrl = folder + "Copy.AppScreen";
  ASSERT_EQ(s->SaveScreen(0), 1);
  std::string first;
  ASSERT_TRUE(plat::LoadText(s->FileUrl, first));

  auto again = std::make_shared<TTestScreen>();
  again->Name = "Copy";
  again->FileUrl = s->FileUrl;
  again->LoadScreen();
  auto logo = std::dynamic_pointer_cast<TRecorder>(again->FindGameObject("Logo"));
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Target, again->FindGameObject("Button"));
  again->FileUrl = folder + "Copy2.AppScreen";
  ASSERT_EQ(again->SaveScreen(0), 1);
  std::string second;
  ASSERT_TRUE(plat::LoadText(again->FileUrl, second));
  // Comparing the two saved texts covers everything the format stores, without naming each field.
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("Flags = \"1 0 0 0 1 0\""), std::string::npos) << first;
}

TEST_F(ScreenTest, LoadingGivesDuplicateIdsANewOne) {
  // Objects with the ids 7, 7 (nested), 3 (held before loading), 9 and 9 (siblings), 0; the
  // second 7 becomes 8, 3 becomes 9, so both 9s move on.
  const std::string folder = TempFolder("ids");
  auto obj = [](const char* name, int id, const std::string& inner = "") {
    return std::string("Object{\n Type = 0, \"\"\n Base = \"") + name + "\", " + std::to_string(id) + "\n" +
           inner + "}\n";
  };
  const std::string text = "Data{\n Type = 0\n}\n" + obj("A", 7, obj("B", 7)) + obj("C", 3) + obj("D", 9) +
                           obj("E", 9) + obj("F", 0);
  ASSERT_TRUE(plat::SaveText(folder + "Ids.AppScreen", text));
  auto s = std::make_shared<TTestScreen>();
  s->Name = "Ids";
  s->FileUrl = folder + "Ids.AppScreen";
  s->AddChild(Rec("Old", 3));
  const int warnings = ReportWarningCount();
  s->LoadScreen();
  // The four warnings are for B (7 to 8), C (3 to 9), D (9 to 10) and E (9 to 11). A taken id is
  // replaced by one above the highest in use, which is why C gets 9 and not 4. Old keeps 3 because
  // it was there first, and F may keep 0 without a warning.
  EXPECT_EQ(ReportWarningCount(), warnings + 4);
  std::vector<int> ids;
  for (const char* n : {"Old", "A", "B", "C", "D", "E", "F"}) ids.push_back(s->FindGameObject(n)->Id);
  EXPECT_EQ(ids, (std::vector<int>{3, 7, 8, 9, 10, 11, 0}));
  // After loading, new ids are checked against the tree again.
  auto late = std::make_shared<TGameObject>();
  // The object joins the tree before it loads, so its id 11 can be compared with the one E already
  // holds.
  s->AddChild(late);
  auto b = NewBlockFile("Object");
  SetBlockInt(b, "Base", 11, 1);
  late->Load(b);
  EXPECT_EQ(late->Id, 12);
}

TEST_F(ScreenTest, MusicIsAGlobalMusicByNameOrTheScreensOwn) {
  auto theme = std::make_shared<TAppMusic>();
  theme->Name = "Theme";
  SoundManager::AddGlobalMusic(theme);
  auto s = MakeScreen("S");
  s->LoadData(ParseBlockFileText("Data{\n Music = \"Theme\"\n}\n", "x"));
  // A plain name in the file is looked up among the global musics and gives the same shared
  // object, not a copy. Saving such a screen writes the name back, while a screen with its own
  // music writes a whole block.
  EXPECT_EQ(s->ScreenMusic, theme);
  auto out = NewBlockFile("Data");
  s->SaveData(out);
  EXPECT_EQ(GetBlockString(out, "Music", 0), "Theme");

  auto missing = MakeScreen("M");
  missing->LoadData(ParseBlockFileText("Data{\n Music = \"Nothing\"\n}\n", "x"));
  EXPECT_EQ(missing->ScreenMusic, nullptr);

  auto own = MakeScreen("O");
  own->LoadData(ParseBlockFileText("Data{\n Music{\n  Name = \"Mine\"\n  Volume = 0.5\n }\n}\n", "x"));
  ASSERT_TRUE(own->ScreenMusic);
  EXPECT_EQ(own->ScreenMusic->Name, "Mine");
  auto out2 = NewBlockFile("Data");
  own->SaveData(out2);
  EXPECT_EQ(GetBlockString(out2, "Music::Name", 0), "Mine");
  // Global musics outlive the screens, so the registered theme is dropped before other tests run.
  ResetSoundsForTests();
}

TEST_F(ScreenTest, StartOnceAndPrepareEveryTime) {
  auto s = MakeScreen("First");
  s->Setup();
  Log().clear();
  for (int i = 0; i < 2; ++i) {
    s->Start();
    s->Prepare();
  }
  EXPECT_EQ(Joined(), "First.start Logo.start First.prepare Logo.prepare First.prepare Logo.prepare");
}

TEST_F(ScreenTest, LayeredObjectsDrawInLayerOrderBeforeTheTree) {
  auto s = MakeScreen("S");
  auto a = Rec("A3"), b = Rec("B1"), c = Rec("C3"), d = Rec("D0");
  for (auto& r : {a, b, c, d}) s->AddChild(r);
  a->SetDrawLayer(3);
  b->SetDrawLayer(1);
  c->SetDrawLayer(3);
  s->DrawScreen();
  // Layers are drawn in rising order, and A3 stays ahead of C3 within layer 3. D0 has no layer and
  // is drawn with the tree afterwards.
  EXPECT_EQ(Joined(), "B1.draw A3.draw C3.draw D0.draw");
  // The lists follow later changes before the next pass.
  Log().clear();
  c->SetDrawLayer(0);
  s->AddChildFirst(Rec("E2"));
  s->FindGameObject("E2")->DrawLayer = 2;
  // DrawLayer was written directly, without SetDrawLayer, so the lists are marked for rebuilding
  // by hand.
  s->MarkLayersDirty();
  s->DrawScreen();
  EXPECT_EQ(Joined(), "B1.draw E2.draw A3.draw C3.draw D0.draw");
}

TEST_F(ScreenTest, FlagsTextSetsOnlyTheNumbersGiven) {
  auto s = MakeScreen("S");
  s->isAutoSetup = 0;
  s->isNotSuspentionAware = 1;
  s->SetFlagsFromString("1 0 0 1");
  EXPECT_EQ(s->isAutoFindFields, 1);
  EXPECT_EQ(s->isAutoSetup, 0);
  EXPECT_EQ(s->isNotSuspentionAware, 1);
  // Only four of the six numbers were given, so the last two flags keep the values set above and
  // the text ends in 0 1.
  EXPECT_EQ(s->GetFlagsString(), "1 0 0 1 0 1");
}

TEST_F(ScreenTest, LocksBlockHitsUntilUnlockedOrTimedOut) {
  auto s = MakeScreen("S");
  auto w = Rec("W");
  s->Clicked_UIObject = w;
  // A time of 0 means no time limit: even 100000 ms later only Unlock releases the screen. With
  // Lock(500) the lock still holds at 499 ms and ends at exactly 500.
  s->Lock(0);
  EXPECT_EQ(s->GetClickedUI(), nullptr);
  clock.Advance(100000);
  s->UpdateLock();
  EXPECT_EQ(s->isLocked, 1);
  s->Unlock();
  EXPECT_EQ(s->GetClickedUI(), w);

  s->Lock(500);
  clock.Advance(499);
  s->UpdateScreen();
  EXPECT_EQ(s->isLocked, 1);
  clock.Advance(1);
  s->UpdateScreen();
  EXPECT_EQ(s->isLocked, 0);
  // Suspended time does not count.
  s->Lock(500);
  RestartAppClock();
  clock.Advance(10000);
  s->UpdateScreen();
  EXPECT_EQ(s->isLocked, 1);
}

TEST_F(ScreenTest, ObjectsCannotMoveIntoTheirOwnSubtree) {
  auto s = MakeScreen("S");
  auto a = Rec("A"), b = Rec("B"), c = Rec("C");
  s->AddChild(a);
  a->AddChild(b);
  s->AddChild(c);
  // B is a child of A, so this move would close a loop and cut both off from the screen. A refused
  // move returns 0 and leaves the parent as it was.
  EXPECT_EQ(s->MoveObject(a, b.get()), 0);
  EXPECT_EQ(s->MoveObject(a, a.get()), 0);
  ASSERT_FALSE(SpecialInfoList.empty());
  EXPECT_EQ(SpecialInfoList.front()->Text, "Object 'A' can't be moved into one of it's children!");
  EXPECT_EQ(a->Parent, s.get());
  EXPECT_EQ(s->MoveObject(a, c.get()), 1);
  EXPECT_EQ(a->Parent, c.get());
  EXPECT_EQ(b->GetRoot(), s.get());
}

TEST_F(ScreenTest, AutoSavedTextFilesAreCreatedOnlyWhenSwitchedOn) {
  LocalFolder = TempFolder("local");
  auto off = MakeScreen("Quiet");
  off->Setup();
  EXPECT_FALSE(plat::FileExists(LocalFolder + "txt/Quiet.txt"));
  // The switch is read during Setup, so the quiet screen has to be set up before this line.
  AUTOSAVESCREENSTEXTFILES = 1;
  auto on = MakeScreen("Talky");
  on->Setup();
  EXPECT_TRUE(plat::FileExists(LocalFolder + "txt/Talky.txt"));
}

TEST_F(ScreenTest, ScreensAndPopUpsAreFoundByNameIgnoringCaseScreensFirst) {
  auto title = MakeScreen("Title", 5);
  auto popTitle = MakePopUp("Title", 6);
  auto menu = MakePopUp("Menu", 7);
  EXPECT_EQ(FindScreen("title"), title);
  EXPECT_EQ(FindScreen("MENU"), menu);
  EXPECT_EQ(FindScreen("nothing"), nullptr);
  // The screen wins the shared name Title, so the pop-up of that name is reached by its id
  // instead.
  EXPECT_EQ(FindScreenId(6), popTitle);
  EXPECT_EQ(menu->GetUrl(), Fixture("PopUps/Menu/"));
  EXPECT_EQ(title->GetUrl(), Fixture("Screens/Title/"));
  EXPECT_EQ(ScreensList.size(), 1u);
  EXPECT_EQ(PopUpsList.size(), 2u);
}

TEST_F(ScreenTest, PopUpsHidingTheScreenAndTheirDrawOrder) {
  auto s = MakeScreen("S");
  s->AddChild(Rec("ScreenObj"));
  auto low = MakePopUp("Low"), high = MakePopUp("High");
  low->AddChild(Rec("LowObj"));
  high->AddChild(Rec("HighObj"));
  SetScreen(s);
  OpenPopUp(low);
  OpenPopUp(high);
  Log().clear();
  DrawCurrentScreen();
  EXPECT_EQ(Joined(), "ScreenObj.draw LowObj.draw HighObj.draw");
  // The flag is cleared on the lower pop-up, not the top one, and that is enough to hide the
  // screen. Both pop-ups are still drawn.
  low->isScreenAtBackDrawed = 0;
  Log().clear();
  DrawCurrentScreen();
  EXPECT_EQ(Joined(), "LowObj.draw HighObj.draw");
  // Only the top pop-up is updated and served.
  Log().clear();
  UpdateCurrentScreen();
  InterfaceCurrentScreen();
  EXPECT_EQ(Joined(), "High.update HighObj.update High.interface");
  EXPECT_EQ(InputPopUp, high);
  // A lock skips the whole input pass of the top pop-up, and the pass does not fall through to the
  // screen below.
  high->Lock(0);
  high->Clicked_UIObject = Rec("W");
  Log().clear();
  InterfaceCurrentScreen();
  EXPECT_EQ(Joined(), "");
  EXPECT_TRUE(high->Clicked_UIObject);  // no ResetUI either
  EXPECT_EQ(s->Interfaces, 0);
}

TEST_F(ScreenTest, ATopPopUpUpdatesItsLayeredObjectsToo) {
  auto s = MakeScreen("S");
  auto p = MakePopUp("P");
  auto layered = Rec("Layered"), plain = Rec("Plain");
  p->AddChild(plain);
  p->AddChild(layered);
  layered->SetUpdateLayer(1);
  SetScreen(s);
  OpenPopUp(p);
  Log().clear();
  UpdateCurrentScreen();
  // The layered object is updated before the plain one, although it was added after it.
  EXPECT_EQ(Joined(), "P.update Layered.update Plain.update");
}

TEST_F(ScreenTest, OpeningAndClosingPopUps) {
  auto s = MakeScreen("S");
  auto p = MakePopUp("P");
  // Without a current screen a pop-up is only shown.
  OpenPopUp(p);
  // The hooks have run but nothing was stacked. This first opening also used up the start, so the
  // log below begins with prepare.
  EXPECT_TRUE(s->PopUps.empty());
  SetScreen(s);
  Log().clear();
  OpenPopUp(p);
  OpenPopUp(p);
  EXPECT_EQ(Joined(), "P.prepare P.show P.prepare P.show");  // started only the first time
  EXPECT_EQ(s->PopUps.size(), 2u);
  EXPECT_EQ(GetTopPopUp(), p);
  EXPECT_EQ(GetCurrScreenPopUp(), p);
  Log().clear();
  // The pop-up was opened twice and is on the stack twice, so each close takes off one entry and
  // it takes two to empty the stack.
  ClosePopUp(p);
  ClosePopUp(p);
  ClosePopUp(p);  // not on the stack: the stack stays, Hide still runs
  EXPECT_EQ(Joined(), "P.leave P.leave P.leave");
  EXPECT_TRUE(s->PopUps.empty());
  // With the stack empty, the current screen itself is returned.
  EXPECT_EQ(GetCurrScreenPopUp(), s);
  EXPECT_EQ(GetCurrScreenName(), "S");
}

}  // namespace
