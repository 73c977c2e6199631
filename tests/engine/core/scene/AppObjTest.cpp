// Scene tree node: world placement, pass order with disabled and layered nodes, finders, life cycle, files.
#include "tests/engine/core/scene/SceneTestUtil.h"

#include <cmath>

using namespace scenetest;

namespace {

// Most trees here are built from Rec nodes, which write "name.hook" to a shared log when a hook
// runs. Joined gives that log as one line, so a test clears it between two passes it wants to
// compare.
class AppObjTest : public SceneTest {};

TEST_F(AppObjTest, WorldPlacementFollowsTheParent) {
  struct Case {
    const char* what;
    // The parent's world values: position, rotation, scale and alpha, then its red.
    float px, py, prot, psx, psy, pa;
    int pr;
    // The child's own local values, in the same order as the parent's.
    float cx, cy, crot, csx, csy, ca;
    int cr;
    // The world values expected of the child. Colour channels multiply as fractions of 255 and
    // lose the remainder: 100 * 128 / 255 = 50.2 gives 50.
    float x, y, rot, sx, sy, alpha;
    int red;
  } cases[] = {
      {"colour full parent", 0, 0, 0, 1, 1, 1, 255, 0, 0, 0, 1, 1, 1, 128, 0, 0, 0, 1, 1, 1, 128},
      {"colour truncated", 0, 0, 0, 1, 1, 1, 100, 0, 0, 0, 1, 1, 1, 128, 0, 0, 0, 1, 1, 1, 50},
      {"rotated parent", 50, 60, 90, 1, 1, 1, 255, 10, 0, 0, 1, 1, 1, 255, 50, 70, 90, 1, 1, 1, 255},
      {"scaled parent", 5, 5, 0, 2, 3, 1, 255, 10, 5, 15, 0.5f, 1, 1, 255, 25, 20, 15, 1, 3, 1, 255},
      {"alpha multiplies", 0, 0, 0, 1, 1, 0.5f, 255, 4, 4, 0, 1, 1, 0.5f, 255, 4, 4, 0, 1, 1, 0.25f, 255},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto parent = std::make_shared<TGameObject>();
    auto child = std::make_shared<TGameObject>();
    parent->AddChild(child);
    // The parent's own world values, as its Calculate left them.
    parent->x = k.px;
    parent->y = k.py;
    parent->Rotation = k.prot;
    parent->ScaleX = k.psx;
    parent->ScaleY = k.psy;
    parent->Alpha = k.pa;
    parent->ColorRed = k.pr;
    // The offset is scaled and turned by the parent before its position is added. Scaled: 5 + 10 *
    // 2 = 25 and 5 + 5 * 3 = 20. Turned by 90 degrees, (10, 0) becomes (0, 10), so a parent at
    // (50, 60) puts the child at (50, 70).
    child->Dim.SetData(k.cx, k.cy, 0, 0);
    // SetData takes the scale before the rotation, while the table lists the rotation first.
    child->TFR.SetData(k.csx, k.csy, k.crot, 0);
    child->RGB.SetData(k.cr, 255, 255, k.ca, 1, 0);
    // Only the child is calculated. Calculating the parent too would replace the world values set
    // by hand above.
    child->Calculate();
    EXPECT_NEAR(child->x, k.x, 1e-3);
    EXPECT_NEAR(child->y, k.y, 1e-3);
    EXPECT_NEAR(child->Rotation, k.rot, 1e-4);
    EXPECT_NEAR(child->ScaleX, k.sx, 1e-5);
    EXPECT_NEAR(child->ScaleY, k.sy, 1e-5);
    EXPECT_NEAR(child->Alpha, k.alpha, 1e-6);
    EXPECT_EQ(child->ColorRed, k.red);
  }
}

TEST_F(AppObjTest, RootsTakeTheDrawStateAndScreensSquareTheirScale) {
  auto root = std::make_shared<TGameObject>();
  root->Dim.SetData(10, 20, 0, 0);
  root->RGB.SetData(10, 20, 30, 0.5f, 1, 0);
  // A node without a parent takes the global draw state in the parent's place: x = 10 * 2 = 20 and
  // alpha = 0.5 * 0.5 = 0.25. Its colour stays its own.
  plat::SetRotation(0);
  plat::SetScale(2, 2);
  plat::SetAlpha(0.5f);
  root->Calculate();
  EXPECT_NEAR(root->x, 20, 1e-4);
  EXPECT_NEAR(root->ScaleX, 2, 1e-6);
  EXPECT_NEAR(root->Alpha, 0.25f, 1e-6);
  EXPECT_EQ(root->ColorRed, 10);
  EXPECT_EQ(root->ColorBlue, 30);

  auto screen = std::make_shared<TAppScreen>();
  screen->TFR.SetData(2, 3, 0, 0);
  screen->Dim.SetData(5, 5, 0, 0);
  screen->RGB.SetData(0, 0, 0, 1, 1, 0);
  screen->Calculate();
  // The screen's own scale counts twice, 2 * 2 and 3 * 3, but its position is scaled once: 5 * 2 =
  // 10 and 5 * 3 = 15. The draw scale of 2 set for the root has no part in it, or ScaleY would not
  // be 9.
  EXPECT_NEAR(screen->ScaleX, 4, 1e-6);
  EXPECT_NEAR(screen->ScaleY, 9, 1e-6);
  EXPECT_NEAR(screen->x, 10, 1e-4);
  EXPECT_NEAR(screen->y, 15, 1e-4);
  EXPECT_EQ(screen->ColorRed, 255);  // a screen's colour is not used
}

// Screen > P (disabled) > L2 (draw layer 2), A, C (update layer 1) > D; layered nodes come first.
TEST_F(AppObjTest, PassesSkipDisabledSubtreesAndRunLayeredNodesFirst) {
  auto screen = std::make_shared<TTestScreen>();
  screen->Name = "S";
  auto p = Rec("P"), l2 = Rec("L2"), a = Rec("A"), c = Rec("C"), d = Rec("D");
  screen->AddChild(p);
  p->AddChild(l2);
  screen->AddChild(a);
  screen->AddChild(c);
  c->AddChild(d);
  // Lower layers run first, so C in layer 1 comes before L2 in layer 2. Nodes without a layer
  // follow in tree order.
  l2->SetDrawLayer(2);
  l2->SetUpdateLayer(2);
  c->SetUpdateLayer(1);
  c->SetDrawLayer(1);
  // L2 itself stays enabled. It drops out of both passes because its parent is disabled, although
  // the screen lists it as a layered node.
  p->Disable();

  screen->UpdateScreen();
  // D has no layer of its own and runs right after C, as part of C's subtree.
  EXPECT_EQ(Joined(), "S.update C.update D.update A.update");
  Log().clear();
  screen->DrawScreen();
  EXPECT_EQ(Joined(), "C.draw D.draw A.draw");

  // Enabled, the layered child of P is reached from the list only, not again through P.
  p->Enable();
  Log().clear();
  screen->DrawScreen();
  EXPECT_EQ(Joined(), "C.draw D.draw L2.draw P.draw A.draw");
  Log().clear();
  screen->UpdateScreen();
  EXPECT_EQ(Joined(), "S.update C.update D.update L2.update P.update A.update");
}

TEST_F(AppObjTest, UpdatedWithDrawNodesUpdateOnlyWhileDrawing) {
  auto root = Rec("R");
  auto w = Rec("W");
  root->AddChild(w);
  w->isUpdatedWithDraw = 1;
  root->Update();
  // W is passed over by the update pass, then updated by the draw pass just before it is drawn.
  // Its update therefore depends on being drawn.
  EXPECT_EQ(Joined(), "R.update");
  Log().clear();
  root->Draw();
  EXPECT_EQ(Joined(), "R.draw W.update W.draw");
}

TEST_F(AppObjTest, FindersAreExactDepthFirstAndFirstMatchWins) {
  auto root = std::make_shared<TGameObject>();
  auto a = Rec("a", 1), a1 = Rec("Title", 2), b = Rec("Title", 3);
  // A plain TAppObj, not a TGameObject. The general finders go through it, while the game object
  // finders neither return it nor look below it.
  auto plain = std::make_shared<TAppObj>();
  plain->Name = "plain";
  auto hidden = Rec("Hidden", 4);
  root->AddChild(a);
  a->AddChild(a1);
  root->AddChild(b);
  root->AddChild(plain);
  plain->AddChild(hidden);

  EXPECT_EQ(root->FindObject("Title"), a1);  // inside a, before the later sibling
  EXPECT_EQ(root->FindGameObject("Title"), a1);
  EXPECT_EQ(root->FindObject("title"), nullptr);
  EXPECT_EQ(root->FindObjectId(3), b);
  EXPECT_EQ(root->FindObject("Hidden"), hidden);
  EXPECT_EQ(root->FindGameObject("Hidden"), nullptr);  // not inside a plain node
  EXPECT_EQ(root->FindGameObjectId(4), nullptr);
  EXPECT_EQ(root->FindObject("plain"), plain);
  EXPECT_EQ(root->FindGameObject("plain"), nullptr);
  // The root is not in its own list. The order is a, its child, b, plain, hidden.
  const auto all = root->FindAllObjects2();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[1], a1);
  EXPECT_EQ(all[4], hidden);
  EXPECT_TRUE(root->isChild(hidden.get()));
  EXPECT_EQ(hidden->GetRoot(), root.get());
}

TEST_F(AppObjTest, StartRunsOnceEvenAfterLeave) {
  auto root = Rec("R");
  auto kid = Rec("K");
  root->AddChild(kid);
  root->Start();
  root->Start();
  root->Leave();
  // Leave does not make the node ready to start again, so this call adds nothing to the log.
  root->Start();
  EXPECT_EQ(Joined(), "R.start K.start R.leave K.leave");
  EXPECT_EQ(root->Starts, 1);
}

TEST_F(AppObjTest, WaitTimeFiresOncePerPeriodAndCatchesUp) {
  TAppObj o;
  // The first call on a slot starts its period and gives 0, however late the clock is.
  EXPECT_EQ(o.CheckWaitTime(0, 500), 0);
  clock.Advance(499);
  EXPECT_EQ(o.CheckWaitTime(0, 500), 0);
  clock.Advance(2);
  EXPECT_EQ(o.CheckWaitTime(0, 500), 1);
  EXPECT_EQ(o.CheckWaitTime(0, 500), 0);
  clock.Advance(1200);  // two periods behind: two in a row
  // The clock is at 1701 ms after the start. The periods that ended around 1000 and 1500 are both
  // overdue, and each call pays out one of them.
  EXPECT_EQ(o.CheckWaitTime(0, 500), 1);
  EXPECT_EQ(o.CheckWaitTime(0, 500), 1);
  EXPECT_EQ(o.CheckWaitTime(0, 500), 0);
  // A negative slot gives 0 and does not fail.
  EXPECT_EQ(o.CheckWaitTime(-1, 500), 0);
  EXPECT_EQ(o.CheckWaitTime(3, 100), 0);  // other slots start on their own
}

TEST_F(AppObjTest, FlagsText) {
  TAppObj o;
  EXPECT_EQ(o.GetFlagsString(), "1 0");
  // A text with one number is accepted, and the second flag then reads 0.
  o.SetFlagsFromString("0");
  EXPECT_EQ(o.GetFlagsString(), "0 0");
  // Extra blanks before, between and after the numbers are skipped.
  o.SetFlagsFromString(" 1   1 ");
  EXPECT_EQ(o.GetFlagsString(), "1 1");
}

TEST_F(AppObjTest, ADefaultNodeSavesOnlyTypeAndBase) {
  auto o = std::make_shared<TGameObject>();
  o->Name = "Plain";
  auto b = NewBlockFile("Object");
  o->Save(b);
  // Values still at their defaults are left out of the block, so any further entry would mean that
  // a default was written.
  ASSERT_EQ(b->SubFiles.size(), 2u);
  EXPECT_EQ(GetBlockInt(b, "Type", 0), 0);
  EXPECT_EQ(GetBlockString(b, "Type", 1), "TGameObject");
  EXPECT_EQ(GetBlockString(b, "Base", 0), "Plain");
  EXPECT_EQ(GetBlockInt(b, "Base", 1), 0);
}

TEST_F(AppObjTest, NodesAndChildrenRoundTripThroughABlock) {
  auto o = Rec("Top", 7);
  o->Blend = 4;
  o->DrawLayer = 2;
  o->UpdateLayer = 3;
  o->RGB.SetData(10, 20, 30, 0.5f, 1, 0);  // State holds only the colour
  o->isUpdatedWithDraw = 1;
  auto kid = Rec("Kid", 8);
  kid->Dim.SetData(1.5f, 2, 3, 4);
  kid->TFR.SetData(2, 2, 45, 0);
  o->AddChild(kid);
  auto skipped = Rec("Skipped", 9);
  // Leaves this child out of the file, which is why one child is expected after loading.
  skipped->isNotSaved = 1;
  o->AddChild(skipped);

  auto b = NewBlockFile("Object");
  o->Save(b);
  // Going through text tests the writer and the parser as well, not just the block in memory.
  const std::string text = BlockFileText(b);
  auto back = ParseBlockFileText(text, "x");
  // The type has to be read first, because it decides which class is created. Load then fills that
  // object from the same block.
  auto loaded = CreateGameObjectOfType(GetBlockInt(back, "Type", 0), GetBlockString(back, "Type", 1));
  loaded->Load(back);
  EXPECT_STREQ(loaded->ClassName(), "TRecorder");
  EXPECT_EQ(loaded->Name, "Top");
  EXPECT_EQ(loaded->Id, 7);
  EXPECT_EQ(loaded->Blend, 4);
  EXPECT_EQ(loaded->DrawLayer, 2);
  EXPECT_EQ(loaded->UpdateLayer, 3);
  EXPECT_EQ(loaded->RGB.ToString(), o->RGB.ToString());
  EXPECT_EQ(loaded->Dim.ToString(), "0,0");
  EXPECT_EQ(loaded->isUpdatedWithDraw, 1);
  ASSERT_EQ(loaded->Children().size(), 1u);
  const auto& k = loaded->Children()[0];
  EXPECT_EQ(k->Name, "Kid");
  EXPECT_EQ(k->Dim.ToString(), kid->Dim.ToString());
  EXPECT_EQ(k->TFR.ToString(), kid->TFR.ToString());
  // Loading also links each child back to its new parent, which the file does not store as a
  // pointer.
  EXPECT_EQ(k->Parent, loaded.get());
  // Saved again, the file is the same.
  auto b2 = NewBlockFile("Object");
  loaded->Save(b2);
  EXPECT_EQ(BlockFileText(b2), text);
}

TEST_F(AppObjTest, CyclesAreRefusedAndChildrenMoveBetweenParents) {
  auto a = Rec("A"), b = Rec("B"), c = Rec("C");
  a->AddChild(b);
  b->AddChild(c);
  // Either call would close a loop and send the tree walks round without end. Both return 0,
  // report an error and leave the tree as it was.
  EXPECT_EQ(c->AddChild(a), 0);  // an ancestor
  EXPECT_EQ(a->AddChild(a), 0);  // itself
  EXPECT_EQ(ReportErrorCount(), 2);
  EXPECT_EQ(a->Parent, nullptr);
  // Adding a child of another node moves it.
  EXPECT_EQ(a->AddChild(c), 1);
  EXPECT_EQ(c->Parent, a.get());
  // The move took C off B's list, so no node is on two lists and would run twice in a pass.
  EXPECT_TRUE(b->Children().empty());
  ASSERT_EQ(a->Children().size(), 2u);

  // Clears the two errors from above, so that the message read next belongs to RemoveChild.
  ResetReportsForTests();
  // C now belongs to A. A refused removal must not touch the parent that really holds the child.
  EXPECT_EQ(b->RemoveChild(c.get()), 0);
  EXPECT_EQ(LastReportedError(), "Can't remove child \"C\" (0) \\2- not on the children list!");
  EXPECT_EQ(c->Parent, a.get());
}

TEST_F(AppObjTest, AChildOutlivingItsReleasedParentHasNoParent) {
  // The parent is removed (not freed) and let go while the child is still held elsewhere;
  // each use of the child afterwards must not reach the dead parent.
  const char* uses[] = {"root", "add elsewhere", "screen pass"};
  for (const char* use : uses) {
    SCOPED_TRACE(use);
    auto screen = std::make_shared<TAppScreen>();
    auto child = Rec("C");
    {
      auto parent = Rec("P");
      screen->AddChild(parent);
      parent->AddChild(child);
      // Set while the child is below the screen, so the screen lists it as a layered node. The
      // screen pass round shows that removing the parent also takes its descendants off that list.
      child->SetDrawLayer(1);
      // The screen lets go of its reference, and the local one goes at the closing brace. The
      // parent dies there while the child lives on.
      screen->RemoveChild(parent.get());
    }
    EXPECT_EQ(child->Parent, nullptr);
    if (std::string(use) == "root") {
      // With no parent left, the child is its own root.
      EXPECT_EQ(child->GetRoot(), child.get());
    } else if (std::string(use) == "add elsewhere") {
      auto other = Rec("O");
      EXPECT_EQ(other->AddChild(child), 1);
      EXPECT_EQ(child->Parent, other.get());
    } else {
      screen->DrawScreen();
      EXPECT_EQ(Joined().find("C.draw"), std::string::npos);
    }
    Log().clear();
  }
}

TEST_F(AppObjTest, FreedOrRemovedNodesLeaveTheLayeredListsAndAreNeverDrawnAgain) {
  auto screen = std::make_shared<TAppScreen>();
  auto a = Rec("A"), b = Rec("B"), c = Rec("C");
  for (auto& r : {a, b, c}) screen->AddChild(r);
  b->SetDrawLayer(1);
  c->SetDrawLayer(2);
  c->SetUpdateLayer(2);
  // A has no layer and is not listed. B and C are.
  EXPECT_EQ(screen->Objects_Draw().size(), 2u);
  b->Free();
  screen->RemoveChild(c.get());
  EXPECT_TRUE(screen->Objects_Draw().empty());
  EXPECT_TRUE(screen->Objects_Update().empty());
  EXPECT_EQ(b->Parent, nullptr);
  screen->DrawScreen();
  screen->UpdateScreen();
  // The test still holds B, so calling it directly is valid, but a freed node does nothing: the
  // log has entries from A alone.
  b->Draw();
  b->Update();
  EXPECT_EQ(Joined(), "A.draw A.update");
}

TEST_F(AppObjTest, HooksThatChangeTheTreeDuringAPassWalkASnapshot) {
  auto screen = std::make_shared<TTestScreen>();
  screen->Name = "S";
  auto a = Rec("A"), b = Rec("B"), c = Rec("C"), lay = Rec("Lay");
  for (auto& r : {a, b, c}) screen->AddChild(r);
  screen->AddChild(lay);
  lay->SetUpdateLayer(1);
  // A frees B, removes the layered node and adds a new node during the update.
  a->onUpdate = [&](TRecorder&) {
    // B was already due in this pass when A frees it, so a node has to be checked again when its
    // turn comes.
    b->Free();
    screen->RemoveChild(lay.get());
    screen->AddChild(Rec("New"));
  };
  // Layered nodes run first, so C is gone before the walk over the plain children starts.
  lay->onUpdate = [&](TRecorder&) { screen->RemoveChild(c.get()); };
  screen->UpdateScreen();
  // B and C left the tree before their turn and are skipped. The node added by A waits for the
  // next pass.
  EXPECT_EQ(Joined(), "S.update Lay.update A.update");
  a->onUpdate = nullptr;
  lay->onUpdate = nullptr;
  Log().clear();
  screen->UpdateScreen();
  EXPECT_EQ(Joined(), "S.update A.update New.update");
}

TEST_F(AppObjTest, DuplicateIdsUnderAScreenGetANewOne) {
  auto screen = std::make_shared<TAppScreen>();
  screen->AddChild(Rec("one", 5));
  auto b = NewBlockFile("Object");
  SetBlockString(b, "Base", "two", 0);
  SetBlockInt(b, "Base", 5, 1);
  auto two = std::make_shared<TGameObject>();
  // The node has to be below the screen before it loads, since the ids in use are looked up there.
  screen->AddChild(two);
  two->Load(b);
  EXPECT_EQ(LastReportedWarning(), "Duplicate Object Id '5'!");
  // The id 5 from the file is taken, so the node gets the next free one, 6, and the screen goes on
  // with 7.
  EXPECT_EQ(two->Id, 6);
  EXPECT_EQ(screen->GetNewId(), 7);
}

TEST_F(AppObjTest, ScalingReachesTheSubtree) {
  auto a = Rec("A"), b = Rec("B");
  a->AddChild(b);
  a->Dim.SetData(10, 10, 4, 4);
  b->Dim.SetData(1, 2, 3, 4);
  // The first factor applies to x and width, the second to y and height. B's local values scale
  // the same way: 1,2,3,4 becomes 2,1,6,2.
  a->ScaleAppObject(2, 0.5f);
  EXPECT_EQ(a->Dim.ToString(), "20,5,8,2");
  EXPECT_EQ(b->Dim.ToString(), "2,1,6,2");
}

}  // namespace
