/*
 * Splits a text into words, wraps them into lines for one style and draws those lines around a
 * centre point. MakeWords tags the words, MakeLines measures and wraps them, and CountMyDims
 * derives the height, so the style, width and spacing must be set first. Draw then works out the
 * corner and scale that DrawLines reads, and the alignments differ just in the two callbacks they
 * pass to it. Measuring depends on the global current style, which is why layout and drawing swap
 * in the box's own style for their duration.
 */
#include "engine/presentation/text/TextBox.h"

#include <cmath>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Strings.h"
#include "engine/core/base/Maths.h"
#include "platform/Graphics.h"

namespace {

constexpr const char* kHeightSample = "ABCDEFGHIJKLMNOPRSTUVWXYZabcdefghijklmnoprstuvwxyz01234556789()";

// Measures with the box's style and restores the caller's style.
struct StyleScope {
  // The member initialiser runs before the constructor body, so this holds the caller's style
  // before SetTextClass replaces it.
  TTextClassPtr saved = CurrentTextClass;
  explicit StyleScope(const TTextClassPtr& style) { SetTextClass(style); }
  ~StyleScope() { SetTextClass(saved); }
};

// Turns an offset around the origin, not around the box: (10, 0) at 90 degrees becomes (0, 10).
void Rotate(float dx, float dy, float degrees, float& ox, float& oy) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  ox = static_cast<float>(dx * c - dy * s);
  oy = static_cast<float>(dx * s + dy * c);
}

// Uses the current style, so the box's style must be in place. It leaves WasInitiated alone, so
// the first draw measures the word again.
float MeasureWord(TWord& w) {
  w.width = TextWidthWithClass(w.t);
  return w.width;
}

}  // namespace

float TWord::Draw(float px, float py) {
  if (!WasInitiated) {
    MeasureWord(*this);
    WasInitiated = 1;
  }
  if (isSpecialCharAtEnd) DrawTextWithClassSpecialChar(t, px, py, Tag.get());
  else DrawTextWithClass(t, px, py, Tag.get());
  return width;
}

// Relies on word widths already measured. Widths 10, 20 and 30 with a blank of 5 give 70, as no
// blank follows the last word.
float TWordLine::CountWidth() {
  float w = 0;
  const float blank = TextWidthWithClass(" ");
  for (size_t i = 0; i < words.size(); ++i) w += words[i]->width + (i + 1 < words.size() ? blank : 0);
  width = w;
  return w;
}

void TTextBox::Free() {
  Class.reset();
  lines.clear();
}

// The floor keeps the line step whole: a font height of 15 with VSpace 1.25 gives 18, and three
// lines are then 54 high. No lines give height 0.
void TTextBox::CountMyDims() {
  StyleScope scope(Class);
  standardHeight = std::floor(TextHeightWithClass(kHeightSample) * VSpace);
  height = static_cast<float>(lines.size()) * standardHeight;
}

// Greedy wrapping that appends to `lines`, so a fresh layout expects that list to be empty.
void TTextBox::MakeLines(std::vector<TWordPtr> words) {
  if (words.empty()) return;
  StyleScope scope(Class);
  const float blank = TextWidthWithClass(" ");
  auto line = std::make_shared<TWordLine>();
  MeasureWord(*words[0]);
  line->AddWord(words[0]);
  float lineWidth = words[0]->width;
  lines.push_back(line);
  for (size_t i = 1; i < words.size(); ++i) {
    MeasureWord(*words[i]);
    // With width 100, blank 5 and words of 40, 50 and 30, the second makes 95 and fits, while the
    // third would make 130 and starts a new line. An exact fit stays on the line. A word wider
    // than the box gets its own line and sticks out.
    if (blank + words[i]->width + lineWidth > width) {
      line = std::make_shared<TWordLine>();
      lines.push_back(line);
      line->AddWord(words[i]);
      lineWidth = words[i]->width;
    } else {
      line->AddWord(words[i]);
      lineWidth += blank + words[i]->width;
    }
  }
  for (const TWordLinePtr& l : lines) l->CountWidth();
}

void TTextBox::MakeWords() {
  std::vector<TWordPtr> words;
  if (!text.empty()) {
    for (const std::string& part : SplitWords(text)) {
      auto w = std::make_shared<TWord>();
      // Only a word of two or more characters can start with a format tag; a lone "\" is text.
      if (part.size() >= 2 && part[0] == '\\') {
        // A backslash, "r" and "Hello," joined in one word look up the two-character tag and keep
        // "Hello," as text, with the comma marked for the style colour. A bare tag leaves an empty
        // word that still takes a place in its line.
        w->Tag = FindFormat(part.substr(0, 2));
        w->t = TrimText(part.substr(2));
        if (!w->t.empty() && (w->t.back() == ',' || w->t.back() == '.')) w->isSpecialCharAtEnd = 1;
      } else {
        w->t = part;
      }
      words.push_back(w);
    }
  }
  MakeLines(std::move(words));
  CountMyDims();
}

template <class Start, class Gap>
void TTextBox::DrawLines(int snap, Start start, Gap gap) {
  StyleScope scope(Class);
  const TTextClassPtr style = Class ? Class : nullptr;
  const float rot = plat::GetDrawState().rotation;
  const float blank = TextWidthWithClass(" ");
  // AddToPasses reads the colour and alpha saved here, so this must come before the loop;
  // FlushPasses restores them.
  TTextClass::PushData();
  // One set of batches serves the whole box, so shadows and outlines of later words can't cover
  // the letters of earlier ones.
  TTextClass::TPasses passes;
  float lineY = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    TWordLine& line = *lines[li];
    float penX = start(line);
    for (size_t wi = 0; wi < line.words.size(); ++wi) {
      TWord& w = *line.words[wi];
      if (!w.WasInitiated) {
        MeasureWord(w);
        w.WasInitiated = 1;
      }
      float ox = 0, oy = 0;
      // The pen moves along unrotated axes and the offset is turned afterwards, so lines stay
      // parallel at any angle.
      Rotate(penX, lineY, rot, ox, oy);
      float px = BaseX + ox, py = baseY + oy;
      if (snap) {
        px = std::trunc(px);
        py = std::trunc(py);
      }
      if (style) style->AddToPasses(passes, w.t, px, py, w.Tag.get(), w.isSpecialCharAtEnd != 0);
      else w.Draw(px, py);
      // Widths are unscaled, so the step is scaled here: a blank of 5 and a word of 40 at ScX 2
      // move the pen by 90. The `start` callback returns an offset already scaled.
      penX += (blank + w.width + gap(line, li, wi)) * ScX;
    }
    lineY += standardHeight * ScY;
  }
  if (style) style->FlushPasses(passes);
}

void TTextBox::Draw_Left(int snap) {
  DrawLines(snap, [](TWordLine&) { return 0.0f; }, [](TWordLine&, size_t, size_t) { return 0.0f; });
}

void TTextBox::Draw_Center(int snap) {
  // A line of 60 in a box of 100 starts at 20, or at 40 when ScX is 2.
  DrawLines(snap, [this](TWordLine& l) { return (width / 2 - l.width / 2) * ScX; },
            [](TWordLine&, size_t, size_t) { return 0.0f; });
}

void TTextBox::Draw_Right(int snap) {
  DrawLines(snap, [this](TWordLine& l) { return (width - l.width) * ScX; },
            [](TWordLine&, size_t, size_t) { return 0.0f; });
}

void TTextBox::Draw_Justify(int snap) {
  const size_t last = lines.empty() ? 0 : lines.size() - 1;
  DrawLines(snap, [](TWordLine&) { return 0.0f; }, [this, last](TWordLine& l, size_t li, size_t) {
    // Lines with one word have no gap to widen, and the test also prevents a division by zero
    // below. A line of 70 with three words in a width of 100 gets 15 extra per gap.
    if (li == last || l.words.size() < 2 || l.width >= width) return 0.0f;
    return (width - l.width) / static_cast<float>(l.words.size() - 1);
  });
}

void TTextBox::Draw(float x, float y, int align, int snap) {
  // A box drawn twice at the same position snaps to whole pixels, while a moving one keeps its
  // fractions unless the caller asks for snapping.
  if (x == TheLastX && y == TheLastY) snap = 1;
  const plat::DrawState& st = plat::GetDrawState();
  ScX = st.scaleX;
  ScY = st.scaleY;
  _dx = x;
  _dy = y;
  float ox = 0, oy = 0;
  // From the centre to the top-left corner: a 200 by 40 box at (300, 100), unscaled and unrotated,
  // starts at (200, 80).
  Rotate(-width / 2 * ScX, -height / 2 * ScY, st.rotation, ox, oy);
  BaseX = x + ox;
  baseY = y + oy;
  if (snap) {
    BaseX = std::trunc(BaseX);
    baseY = std::trunc(baseY);
  }
  TheLastX = x;
  TheLastY = y;
  // Words are placed by the box itself: the draw state's rotation and scale apply to the glyphs only.
  switch (align) {
    case 0: Draw_Left(snap); break;
    case 1: Draw_Center(snap); break;
    case 2: Draw_Right(snap); break;
    case 3: Draw_Justify(snap); break;
    default: break;
  }
}

// Frames the box at the corner left by the last Draw, without rotation or scale. The caller's
// alpha stays in force, and the full state is written back at the end.
void TTextBox::DrawBox() {
  plat::DrawState& st = plat::GetDrawState();
  const plat::DrawState saved = st;
  st.r = st.g = st.b = 255;
  st.rotation = 0;
  st.scaleX = st.scaleY = 1;
  st.handleX = st.handleY = 0;
  plat::DrawRect(BaseX, baseY, width, 1);
  plat::DrawRect(BaseX, baseY + height - 1, width, 1);
  plat::DrawRect(BaseX, baseY, 1, height);
  plat::DrawRect(BaseX + width - 1, baseY, 1, height);
  st = saved;
}

TTextBoxPtr CreateTextBox(const std::string& text, const TTextClassPtr& style, float width, float vSpace) {
  auto box = std::make_shared<TTextBox>();
  box->Class = style;
  box->width = width;
  box->text = text;
  box->VSpace = vSpace;
  // Wrapping reads the style, width and spacing, so they must be set before this call.
  box->MakeWords();
  return box;
}

TTextBoxPtr FitTextBox(const std::string& text, const std::vector<TTextClassPtr>& styles, float width,
                       float maxHeight, float vSpace) {
  if (styles.empty()) return CreateTextBox(text, nullptr, width, vSpace);
  TTextBoxPtr box;
  for (const TTextClassPtr& s : styles) {
    // Wrapping depends on the font, so every try needs a full layout: heights 90, 70 and 50
    // against a limit of 75 return the second box.
    box = CreateTextBox(text, s, width, vSpace);
    if (box->height <= maxHeight) return box;
  }
  return box;
}
