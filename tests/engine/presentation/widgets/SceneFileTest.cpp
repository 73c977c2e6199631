// Widgets in scene files: made by type, loaded, saved and loaded again to the same text;
// copies that keep every field; text choice at load and the text widgets' entries.
#include "tests/engine/presentation/widgets/WidgetTestUtil.h"

#include <cmath>

using namespace widgettest;

namespace {

// Checks that widgets survive the trip between scene text and live objects. LoadScene parses text
// into a bare screen's children, and SaveScene and SaveObject turn objects back into text, so most
// comparisons are between two saved texts. Further tests cover which text a widget shows when its
// entries name a line of the screen's text file, and where a wrapped text box is drawn for each
// vertical alignment.
class WidgetSceneFileTest : public WidgetTest {
 protected:
  // The objects of a scene text loaded under a new screen (as a screen file loads them).
  std::shared_ptr<TAppScreen> LoadScene(const std::string& text) {
    auto s = std::make_shared<TAppScreen>();
    s->Name = "Scene";
    s->LoadChildren(ParseBlockFileText(text, "scene"));
    return s;
  }
  static std::string SaveScene(TAppScreen& s) {
    auto root = NewBlockFile("scene");
    s.SaveChildren(root);
    return BlockFileText(root);
  }
  static std::string SaveObject(TGameObject& o) {
    auto root = NewBlockFile("Object");
    o.Save(root);
    return BlockFileText(root);
  }
};

TEST_F(WidgetSceneFileTest, EveryWidgetRoundTrips) {
  // The entries go inside a common Object block, and the check runs twice: on the widget as first
  // loaded and on the one loaded from its own save.
  struct Case {
    const char* cls;
    const char* entries;
    std::function<void(TAppObj&)> check;
  };
  const std::vector<Case> cases = {
      {"TUIObject", "UI{\n OnClick = \"CLS\"\n OnOver = \"\"\n}\n",
       [](TAppObj& o) { EXPECT_EQ(dynamic_cast<TUIObject&>(o).StringOnClick, "CLS"); }},
      {"TUIImage", "Url = \"[bdir]pics/a.png\"\nDrawScale = 0.5\nHandle = 3, 4\nFlags = \"1 1 0 0 1 1\"\n",
       [](TAppObj& o) {
         auto& i = dynamic_cast<TUIImage&>(o);
         EXPECT_EQ(i.Url, "[BDIR]pics/a.png");  // the prefix is found whatever its case
         EXPECT_EQ(i.DrawScaleX, 0.5f);
         EXPECT_EQ(i.DrawScaleY, 0.5f);  // one value scales both axes
         EXPECT_EQ(i.HandleY, 4);
         EXPECT_EQ(i.isMipMapped, 1);
         EXPECT_EQ(i.isMidHandled, 1);
         EXPECT_FALSE(i.Image);  // loaded on demand
       }},
      {"TUITextBox", "Text = \"a b c\"\nClass = \"Red\"\nAlign = 2, 0\nVSpace = 1.5\nisInt = 1\n",
       [](TAppObj& o) {
         auto& t = dynamic_cast<TUITextBox&>(o);
         EXPECT_EQ(t.CurrText, "a b c");
         EXPECT_EQ(t.Class, GetTextClass("Red"));
         EXPECT_EQ(t.Align, 2);
         EXPECT_EQ(t.VAlign, 0);
         EXPECT_EQ(t.VSpace, 1.5f);
         EXPECT_EQ(t.isInt, 1);
         ASSERT_TRUE(t.TextBox);
         EXPECT_EQ(t.TextBox->width, 30);  // wraps at the object's width
       }},
      {"TUILabel", "Text = \"Hi\"\nClass = \"NoSuchStyle\"\nAlign = 1, 2\nIsInt = 1\nPointerName = \"Gold\"\n",
       [](TAppObj& o) {
         auto& l = dynamic_cast<TUILabel&>(o);
         EXPECT_EQ(l.CurrText, "Hi");
         EXPECT_EQ(l.Class, DefaultTextClass);  // a missing style falls back to the default one
         EXPECT_EQ(l.VAlign, 2);
         EXPECT_EQ(l.PointerName, "Gold");
       }},
      {"TUIButton", "ChangeTime = \"1 2 3 4 5 6 7 8\"\n",
       [](TAppObj& o) { EXPECT_EQ(dynamic_cast<TUIButton&>(o).ChangeTime[3][1], 8); }},
      {"TUITextButton", "DontHideWhen = \"0 0 0 0 1\"\n",
       [](TAppObj& o) {
         auto& b = dynamic_cast<TUITextButton&>(o);
         EXPECT_EQ(b.DontHideWhen[0][0], 0);
         // Rows hold four values here, so the fifth value is the first of row 1.
         EXPECT_EQ(b.DontHideWhen[1][0], 1);
         // No entry of this case sets it, so the value comes from the widget type itself.
         EXPECT_EQ(b.isClickable, 1);
       }},
      {"TUILightButton", "Url = \"zip::pack.AppData//b.png\"\n",
       [](TAppObj& o) { EXPECT_EQ(dynamic_cast<TUILightButton&>(o).Url, "zip::pack.AppData//b.png"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // State holds x, y, width and height. The 30 is the wrap width the text box case expects, and
    // the 40 is the height checked below for every class.
    const std::string text = std::string("Object{\nType = 0, \"") + c.cls + "\"\nBase = \"W\", 7\nState = \"10,20,30,40\"\n" +
                             c.entries + "}\n";
    auto first = LoadScene(text);
    ASSERT_EQ(first->Children().size(), 1u);
    TAppObj& w = *first->Children()[0];
    EXPECT_STREQ(w.ClassName(), c.cls);
    EXPECT_EQ(w.Dim.h, 40);
    c.check(w);
    const std::string saved = SaveScene(*first);
    auto second = LoadScene(saved);
    c.check(*second->Children()[0]);
    // The second save is compared with the first save, not with the input, because loading may
    // normalise an entry: "[bdir]" in the image case is held as "[BDIR]".
    EXPECT_EQ(SaveScene(*second), saved);
  }
  // By type code alone.
  auto coded = LoadScene("Object{\nType = 6\nBase = \"L\", 1\nText = \"x\"\n}\n");
  // Type has no class name after the code here, so 6 alone has to select the label.
  EXPECT_STREQ(coded->Children()[0]->ClassName(), "TUILabel");
}

TEST_F(WidgetSceneFileTest, CopiesKeepEveryField) {
  auto scene = LoadScene(
      "Object{\nType = 0, \"TUITextBox\"\nBase = \"T\", 1\nState = \"0,0,300\"\nText = \"copy me please\"\n"
      "Class = \"Red\"\nAlign = 3, 2\nVSpace = 1.25\nisInt = 1\nTag = \"tg\"\nUI{\n OnHold = \"CLS\"\n}\n}\n"
      "Object{\nType = 0, \"TUILabel\"\nBase = \"L\", 2\nText = \"x\"\nClass = \"Title\"\nAlign = 2, 1\nIsInt = 1\n"
      "PointerName = \"Gold\"\n}\n"
      "Object{\nType = 0, \"TUILightButton\"\nBase = \"B\", 3\nUrl = \"[BDIR]a.png\"\nHandle = 5, 6\n}\n");
  for (const auto& o : scene->Children()) {
    auto go = std::dynamic_pointer_cast<TGameObject>(o);
    SCOPED_TRACE(go->Name);
    auto copy = go->Copy();
    // The copy takes over the original's Id first, so that a differing Id cannot fail the
    // comparison of the saved texts.
    copy->Id = go->Id;
    EXPECT_EQ(SaveObject(*copy), SaveObject(*go));
  }
  // Equal saved texts say nothing about the laid-out text, so a fresh copy is also inspected
  // directly: it needs its own TextBox, wrapped at the 300 given as the third State value.
  auto box = std::dynamic_pointer_cast<TUITextBox>(scene->Children()[0]->AsGameObject()->Copy());
  EXPECT_EQ(box->isInt, 1);
  EXPECT_EQ(box->VSpace, 1.25f);
  ASSERT_TRUE(box->TextBox);
  EXPECT_EQ(box->TextBox->width, 300);
}

TEST_F(WidgetSceneFileTest, TextChoiceAndLines) {
  auto s = std::make_shared<TAppScreen>();
  s->Init(1, "Demo");
  s->SetupFolders();
  // The lines must be read before LoadChildren, since the widgets take their text while loading.
  // LoadScene skips this step, so it would not do here.
  s->SetupText();  // the fixture's two lines
  s->LoadChildren(ParseBlockFileText(
      "Object{\nType = 0, \"TUILabel\"\nBase = \"Past\", 1\nTextLine = 3\nText = \"never\"\n}\n"
      "Object{\nType = 0, \"TUITextBox\"\nBase = \"Line\", 2\nTextLine = 2\nText = \"never\"\n}\n",
      "scene"));
  auto past = std::dynamic_pointer_cast<TUILabel>(s->FindObject("Past"));
  auto line = std::dynamic_pointer_cast<TUITextBox>(s->FindObject("Line"));
  EXPECT_EQ(past->CurrText, "");  // beyond the file's lines
  EXPECT_EQ(line->CurrText, "Second line");
  // A new text keeps the line: saving writes the line, not the text.
  line->SetText("changed");
  auto block = NewBlockFile("Object");
  line->SaveOwn(block);
  EXPECT_EQ(GetBlockInt(block, "TextLine"), 2);
  EXPECT_FALSE(block->isBlock("Text"));
  // SetLine reads the screen's line; outside a screen nothing changes.
  line->SetLine(1);
  EXPECT_EQ(line->CurrText, "Lines come from the screen text file");
  auto loose = Make<TUILabel>("Loose", 0, 0, 0, 0);
  loose->SetLine(1);
  // This is the text a new label starts with; nothing in the test sets it.
  EXPECT_EQ(loose->CurrText, "Label");
  EXPECT_EQ(loose->TextLine, 0);
  s->RemoveChildren(true);
}

TEST_F(WidgetSceneFileTest, VerticalAlignmentOfTextBoxes) {
  auto box = Make<TUITextBox>("T", 500, 500, 400, 0);
  box->SetClass(GetTextClass("Red"));
  box->SetText("one two three four five six seven eight nine ten eleven twelve thirteen");
  // The text has to wrap at 400, so that the height used below spans several lines.
  ASSERT_GT(box->TextBox->lines.size(), 1u);
  const float h = box->GetHeight();
  struct Case {
    int valign;
    float top;  // expected top edge of the box; NAN: not drawn
  };
  // The object's y of 500 is the top, middle or bottom of the text for 0, 1 and 2. With a height
  // of 120 the tops would be 500, 440 and 380.
  for (const Case& c : std::vector<Case>{{0, 500}, {1, 500 - h / 2}, {2, 500 - h}, {3, NAN}}) {
    SCOPED_TRACE(c.valign);
    box->SetVAlign(c.valign);
    // Clears the position left by the previous case, so a stale value cannot pass as a new one.
    box->TextBox->baseY = -1;
    const long before = plat::TextBatch::Submissions();
    box->Calculate();
    box->DrawType();
    // NAN is unequal even to itself, so the undrawn case needs isnan rather than a comparison.
    if (std::isnan(c.top)) {
      EXPECT_EQ(plat::TextBatch::Submissions(), before);
    } else {
      EXPECT_NEAR(box->TextBox->baseY, c.top, 1);
      EXPECT_EQ(plat::TextBatch::Submissions(), before + 1);
    }
  }
}

}  // namespace
