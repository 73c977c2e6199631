// Text styles and text boxes: the style table, words and formats, wrapping, alignment,
// fitting, justify, batching, and the look of outlined and shadowed text.
#include "tests/engine/presentation/widgets/WidgetTestUtil.h"

#include <algorithm>
#include <cmath>

using namespace widgettest;

namespace {

class TextBoxTest : public WidgetTest {
 protected:
  TTextClassPtr Style(const std::string& name) {
    TTextClassPtr s = GetTextClass(name);
    EXPECT_TRUE(s) << name;
    return s;
  }
  float Width(const std::string& style, const std::string& text) {
    SetTextClass(Style(style));
    return TextWidthWithClass(text);
  }
  static std::string Lines(const TTextBox& box) {
    std::string out;
    for (const auto& l : box.lines) {
      if (!out.empty()) out += "|";
      std::string line;
      for (size_t i = 0; i < l->words.size(); ++i) line += (i ? " " : "") + l->words[i]->t;
      out += line;
    }
    return out;
  }
  // Clears to the colour, runs draw, and returns the pixels of the area.
  template <class F>
  std::vector<uint8_t> Render(int x, int y, int w, int h, std::array<int, 3> bg, F draw) {
    plat::SetClsColor(bg[0], bg[1], bg[2]);
    plat::Cls();
    plat::ResetDrawState();
    draw();
    std::vector<uint8_t> px;
    EXPECT_TRUE(plat::GrabPixels(x, y, w, h, px));
    return px;
  }
};

TEST_F(TextBoxTest, StyleTableFromTheFile) {
  EXPECT_EQ(TextClassList.size(), 5u);
  ASSERT_TRUE(DefaultTextClass);
  EXPECT_FALSE(DefaultTextClass->Font);
  EXPECT_TRUE(GetTextClass("Red"));
  EXPECT_FALSE(GetTextClass("red"));  // exact names
  const TTextClassPtr red = Style("Red");
  ASSERT_TRUE(red->Color && red->Font && red->Font->Font);
  EXPECT_EQ(red->Color->r, 255);
  EXPECT_EQ(red->Font->Size, 20);
  EXPECT_FALSE(red->Outline);
  EXPECT_EQ(Style("Shadowed")->Shadow->x, 6);
  // A missing file is reported and leaves the table as it was.
  const int errors = ReportErrorCount();
  AppDataFolder = "/nonexistent/";
  LoadClassesFile();
  EXPECT_EQ(ReportErrorCount(), errors + 1);
  EXPECT_EQ(TextClassList.size(), 5u);
  // A copy shares the font, owns its colours and has no name.
  auto copy = std::dynamic_pointer_cast<TTextClass>(red->Copy());
  EXPECT_EQ(copy->Font, red->Font);
  EXPECT_NE(copy->Color, red->Color);
  EXPECT_EQ(copy->Name, "");
}

TEST_F(TextBoxTest, WordsAndFormats) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
    std::vector<int> tagged, special;
  };
  const std::vector<Case> cases = {
      {"one two", {"one", "two"}, {0, 0}, {0, 0}},
      {"a  b", {"a", "", "b"}, {0, 0, 0}, {0, 0, 0}},          // two blanks: an empty word
      {"\\rRed, \\gdone.", {"Red,", "done."}, {1, 1}, {1, 1}},  // the stop keeps the style colour
      {"\\ \\r x", {"\\", "", "x"}, {0, 1, 0}, {0, 0, 0}},       // a lone backslash is plain text
      {"\\zunknown", {"unknown"}, {0}, {0}},                     // no such format: plain colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto box = CreateTextBox(c.text, Style("Plain"), 10000, 1);
    ASSERT_EQ(box->lines.size(), 1u);
    const auto& words = box->lines[0]->words;
    ASSERT_EQ(words.size(), c.words.size());
    for (size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(words[i]->t, c.words[i]);
      EXPECT_EQ(words[i]->Tag != nullptr, c.tagged[i] != 0);
      EXPECT_EQ(words[i]->isSpecialCharAtEnd, c.special[i]);
    }
  }
  // The empty word still adds a blank's width.
  auto spaced = CreateTextBox("a  b", Style("Plain"), 10000, 1);
  EXPECT_FLOAT_EQ(spaced->lines[0]->width, Width("Plain", "a") + Width("Plain", "b") + 2 * Width("Plain", " "));
}

TEST_F(TextBoxTest, WrappingAtTheWidth) {
  struct Case {
    const char* text;
    const char* fits;  // the box is as wide as this text ...
    float extra;       // ... plus this
    const char* lines;
  };
  const std::vector<Case> cases = {
      {"aaa bbb ccc", "aaa bbb ccc", 0, "aaa bbb ccc"},
      {"aaa bbb ccc", "aaa bbb ccc", -1, "aaa bbb|ccc"},
      {"aaa bbb ccc", "aaa bbb", 0, "aaa bbb|ccc"},
      {"aaa bbb ccc", "aaa", 0, "aaa|bbb|ccc"},
      {"tremendously a b", "a b", 0, "tremendously|a b"},  // a wider word stands alone, unsplit
      {"x", "", 0, "x"},
      {"", "aaa", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + c.fits);
    const float w = Width("Plain", c.fits) + c.extra;
    auto box = CreateTextBox(c.text, Style("Plain"), w, 1);
    EXPECT_EQ(Lines(*box), c.lines);
    EXPECT_EQ(box->height, box->lines.size() * box->standardHeight);
  }
  // The line height is the font's, scaled by VSpace and cut to whole pixels; no renderer needed.
  plat::CloseGraphics();
  auto box = CreateTextBox("aaa bbb", Style("Plain"), 1, 1.5f);
  SetTextClass(Style("Plain"));
  EXPECT_EQ(box->standardHeight, std::floor(TextHeightWithClass("A") * 1.5f));
  EXPECT_EQ(box->height, 2 * box->standardHeight);
}

TEST_F(TextBoxTest, FitTextBoxTakesTheFirstStyleThatFits) {
  const std::vector<TTextClassPtr> styles = {Style("Title"), Style("Plain")};
  const std::string text = "one two three four five six";
  const float w = Width("Title", "one two three");
  auto big = CreateTextBox(text, Style("Title"), w, 1);
  auto small = CreateTextBox(text, Style("Plain"), w, 1);
  ASSERT_GT(big->height, small->height);
  struct Case {
    float maxHeight;
    TTextClassPtr expect;
  };
  for (const Case& c : std::vector<Case>{{big->height, Style("Title")},
                                         {big->height - 1, Style("Plain")},
                                         {1, Style("Plain")}}) {  // none fits: the last style's box
    auto box = FitTextBox(text, styles, w, c.maxHeight, 1);
    EXPECT_EQ(box->Class, c.expect) << c.maxHeight;
  }
  EXPECT_EQ(FitTextBox(text, {}, w, 100, 1)->Class, nullptr);
}

// Ink columns (any channel above 128) of each line band of a red-on-black render.
struct Ink {
  int left = 1 << 30, right = -1;
};

TEST_F(TextBoxTest, AlignmentAndJustifyAsDrawn) {
  const std::string text = "wide words wrap here and there until the box is full and then they go on to the next line of it";
  const TTextClassPtr red = Style("Red");
  const float w = 400;
  auto box = CreateTextBox(text, red, w, 1);
  ASSERT_GE(box->lines.size(), 3u);
  const int lineH = static_cast<int>(box->standardHeight);
  const int cx = 600, cy = 300;
  const int left = cx - static_cast<int>(w / 2);
  for (int align : {0, 1, 2, 3}) {
    SCOPED_TRACE("align " + std::to_string(align));
    const int top = cy - static_cast<int>(box->height / 2);
    const std::vector<uint8_t> px =
        Render(0, 0, 1200, 600, {0, 0, 0}, [&] { box->Draw(static_cast<float>(cx), static_cast<float>(cy), align, 1); });
    EXPECT_EQ(box->BaseX, left);
    for (size_t li = 0; li < box->lines.size(); ++li) {
      Ink ink;
      for (int yy = top + static_cast<int>(li) * lineH; yy < top + static_cast<int>(li + 1) * lineH; ++yy)
        for (int xx = 0; xx < 1200; ++xx)
          if (px[(static_cast<size_t>(yy) * 1200 + xx) * 4] > 128) {
            ink.left = std::min(ink.left, xx);
            ink.right = std::max(ink.right, xx);
          }
      const float lw = box->lines[li]->width;
      const bool last = li + 1 == box->lines.size();
      float expectLeft = static_cast<float>(left), expectRight = left + lw;
      if (align == 1) expectLeft = left + (w - lw) / 2, expectRight = expectLeft + lw;
      if (align == 2) expectLeft = left + w - lw, expectRight = static_cast<float>(left) + w;
      if (align == 3 && !last) expectRight = static_cast<float>(left) + w;
      EXPECT_NEAR(ink.left, expectLeft, 4) << "line " << li;
      EXPECT_NEAR(ink.right, expectRight, 4) << "line " << li;
    }
  }
}

TEST_F(TextBoxTest, OutlineAndShadowAsExtraPasses) {
  const int X = 100, Y = 100, W = 300, H = 80;
  const std::array<int, 3> paper = {246, 238, 220};
  auto at = [&](const std::vector<uint8_t>& px, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * W + x) * 4;
    return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
  };
  auto isWhite = [](std::array<int, 3> c) { return c[0] > 252 && c[1] > 252 && c[2] > 252; };
  auto isPaper = [&](std::array<int, 3> c) { return std::abs(c[0] - paper[0]) < 8 && std::abs(c[2] - paper[2]) < 8; };
  // The fill alone: white text of the same font, no extra passes.
  auto fill = std::dynamic_pointer_cast<TTextClass>(Style("Outlined")->Copy());
  fill->Outline.reset();
  const std::string text = "HIT";
  const auto plain = Render(X, Y, W, H, paper, [&] { fill->DrawTextXY(text, X + 20, Y + 10, nullptr); });
  const auto outlined = Render(X, Y, W, H, paper, [&] { Style("Outlined")->DrawTextXY(text, X + 20, Y + 10, nullptr); });
  const auto shadowed = Render(X, Y, W, H, paper, [&] { Style("Shadowed")->DrawTextXY(text, X + 20, Y + 10, nullptr); });
  int fillPixels = 0, rim = 0, rimBlue = 0, shade = 0, shadeDark = 0;
  for (int y = 1; y < H - 1; ++y)
    for (int x = 1; x < W - 1; ++x) {
      const bool inFill = isWhite(at(plain, x, y));
      if (inFill) {
        ++fillPixels;
        EXPECT_TRUE(isWhite(at(outlined, x, y))) << x << "," << y;  // the fill is drawn last
        EXPECT_TRUE(isWhite(at(shadowed, x, y))) << x << "," << y;
        continue;
      }
      if (!isPaper(at(plain, x, y))) continue;  // anti-aliased edge
      // Paper next to the fill diagonally: the outline's place.
      if (isWhite(at(plain, x - 1, y - 1)) || isWhite(at(plain, x + 1, y + 1)) || isWhite(at(plain, x - 1, y + 1)) ||
          isWhite(at(plain, x + 1, y - 1))) {
        ++rim;
        const auto c = at(outlined, x, y);
        rimBlue += c[2] > 150 && c[0] < 120 && c[1] < 120;
      }
      // Paper whose point 6, 6 up and left is fill: the shadow's place.
      if (x >= 6 && y >= 6 && isWhite(at(plain, x - 6, y - 6))) {
        ++shade;
        const auto c = at(shadowed, x, y);
        shadeDark += c[0] < 40 && c[1] < 40 && c[2] < 40;
      }
    }
  ASSERT_GT(fillPixels, 300);
  ASSERT_GT(rim, 50);
  EXPECT_GT(rimBlue, rim * 9 / 10);
  ASSERT_GT(shade, 100);
  EXPECT_GT(shadeDark, shade * 9 / 10);
  // The caller's colour and alpha are back afterwards.
  plat::SetColor(10, 20, 30);
  plat::SetAlpha(0.5f);
  Style("Outlined")->DrawTextXY(text, 0, 0, nullptr);
  EXPECT_EQ(plat::GetDrawState().r, 10);
  EXPECT_EQ(plat::GetDrawState().b, 30);
  EXPECT_FLOAT_EQ(plat::GetDrawState().alpha, 0.5f);
}

TEST_F(TextBoxTest, FormatColoursAndBatchedPasses) {
  // A box of many words draws in one call per pass and colour: outline, white, red.
  std::string text;
  for (int i = 0; i < 60; ++i) text += (i ? " " : "") + std::string(i % 10 == 3 ? "\\rred," : "word");
  auto box = CreateTextBox(text, Style("Outlined"), 800, 1);
  ASSERT_GT(box->lines.size(), 3u);
  const long before = plat::TextBatch::Submissions();
  plat::Cls();
  box->Draw(960, 540, 0, 1);
  EXPECT_EQ(plat::TextBatch::Submissions() - before, 3);
  // The red word's comma keeps the style colour (white); its letters are red.
  auto one = CreateTextBox("\\rRR,", Style("Outlined"), 800, 1);
  const auto px = Render(0, 0, 400, 200, {0, 0, 0}, [&] { one->Draw(410, 100, 0, 1); });
  int red = 0, white = 0;
  for (size_t i = 0; i < px.size(); i += 4) {
    red += px[i] > 200 && px[i + 1] < 60 && px[i + 2] < 60;
    white += px[i] > 200 && px[i + 1] > 200 && px[i + 2] > 200;
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 5);
  EXPECT_LT(white, red / 3);
}

}  // namespace
