/*
 * Keeps the table of named text styles and draws text in layers of shadow, outline and coloured
 * fill. A draw saves the caller's colour and alpha with PushData, queues glyphs with AddToPasses,
 * and ends with FlushPasses, which draws the batches back to front and restores the saved values.
 * Callers can run this sequence for many texts at once, as long as they keep that order. The free
 * functions work through the global current style and fall back to plain platform drawing when it
 * is null.
 */
#include "engine/presentation/text/TextClass.h"

#include "engine/core/base/Report.h"
#include "engine/core/files/Folders.h"
#include "engine/core/files/Url.h"
#include "engine/core/runtime/MainLoop.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Utf8.h"

std::vector<TClassPtr> TextClassList;
// Starts as an empty style, not null, so text can be drawn before a style is loaded; without a
// font it uses whatever drawing font is selected.
TTextClassPtr CurrentTextClass = std::make_shared<TTextClass>();
TTextClassPtr DefaultTextClass;

namespace {

// A single shared slot: a second PushData before PopData overwrites the first, so draws can't be
// nested.
struct TSavedDrawData {
  float alpha = 1;
  int r = 255, g = 255, b = 255;
} gSaved;

// The text before its last code point, and that last code point.
void SplitLast(std::string_view text, std::string_view& head, std::string_view& last) {
  size_t cut = text.size();
  while (cut > 0) {
    --cut;
    // UTF-8 continuation bytes have the top bits 10, so the loop steps back over them to the lead
    // byte. For "né" (6E C3 A9) it passes A9 and stops at C3, giving "n" and "é". Empty text gives
    // two empty views.
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80) break;
  }
  head = text.substr(0, cut);
  last = text.substr(cut);
}

}  // namespace

void TTextClass::PushData() {
  const plat::DrawState& st = plat::GetDrawState();
  gSaved = {st.alpha, st.r, st.g, st.b};
}

void TTextClass::PopData() {
  plat::SetAlpha(gSaved.alpha);
  plat::SetColor(gSaved.r, gSaved.g, gSaved.b);
}

std::shared_ptr<TClass> TTextClass::Copy() const {
  auto c = std::make_shared<TTextClass>();
  c->Font = Font;
  if (Color) c->Color = std::make_shared<TRGB>(*Color);
  if (Outline) c->Outline = std::make_shared<TRGB>(*Outline);
  if (Shadow) c->Shadow = std::make_shared<TDim>(*Shadow);
  return c;
}

// Parts that are null write no entry, which lets Load leave them unset in a new style.
void TTextClass::Save(const TBlockFilePtr& block) const {
  SetBlockString(block, "name", Name);
  if (Font) {
    SetBlockString(block, "Font", MakeRelativeUrl(Font->url));
    SetBlockInt(block, "Size", Font->Size);
  }
  if (Color) SetBlockString(block, "Color", Color->ToString());
  if (Outline) SetBlockString(block, "Outline", Outline->ToString());
  if (Shadow) SetBlockString(block, "Shadow", Shadow->ToString());
}

void TTextClass::Load(const TBlockFilePtr& block) {
  Name = GetBlockString(block, "name");
  const std::string font = GetBlockString(block, "Font");
  if (!font.empty()) {
    SetFontData(ExpandUrl(font), GetBlockInt(block, "size"));
    // A font that fails to load is reported, but the style is kept and the rest of it is still
    // read.
    if (!Font || !Font->Font) ReportError("Text style '" + Name + "': font '" + font + "' can't be read!");
  }
  // The key is tested first, so an absent entry leaves the present value alone.
  if (block->isBlock("Color")) Color = RGBFromString(GetBlockString(block, "Color"));
  if (block->isBlock("Outline")) Outline = RGBFromString(GetBlockString(block, "Outline"));
  if (block->isBlock("Shadow")) Shadow = DimFromString(GetBlockString(block, "Shadow"));
}

void TTextClass::SetFontData(const std::string& url, int size) { Font = GetAppFont(url, size); }

// Finds the batch of this exact colour or adds one. The reference holds just until the next new
// colour, because growing the vector can move the batches; use it at once.
plat::TextBatch& TTextClass::TPasses::FillFor(int r, int g, int b, float a) {
  for (Fill& f : fills)
    if (f.r == r && f.g == g && f.b == b && f.a == a) return f.batch;
  fills.push_back({r, g, b, a, {}});
  return fills.back().batch;
}

// Needs a PushData beforehand, as the fill colour and alpha start from the saved values. Nothing
// is drawn until FlushPasses.
void TTextClass::AddToPasses(TPasses& p, std::string_view text, float x, float y, const TAppTextFormat* format,
                             bool specialCharAtEnd) const {
  if (text.empty()) return;
  if (Font && Font->Font) plat::SetImageFont(Font->Font);
  if (Shadow) p.shadow.Add(text, x + Shadow->x, y + Shadow->y);
  if (Outline) {
    // The outline is four copies of the text, each shifted diagonally by one unit that doesn't
    // grow with the draw scale.
    p.outline.Add(text, x - 1, y - 1);
    p.outline.Add(text, x + 1, y - 1);
    p.outline.Add(text, x - 1, y + 1);
    p.outline.Add(text, x + 1, y + 1);
  }
  // Fill colours relative to the caller's colour and alpha saved by the caller's PushData.
  int r = gSaved.r, g = gSaved.g, b = gSaved.b;
  float a = gSaved.alpha;
  if (Color) {
    r = Color->r;
    g = Color->g;
    b = Color->b;
    // Alphas multiply: a caller's 0.5 and a style's 0.8 give 0.4. A format replaces the colour but
    // keeps this alpha.
    a *= Color->a;
  }
  // A format without a colour counts as no format.
  const bool formatted = format && format->rgb;
  if (!formatted) {
    p.FillFor(r, g, b, a).Add(text, x, y);
    return;
  }
  const TRGB& f = *format->rgb;
  if (!specialCharAtEnd) {
    p.FillFor(f.r, f.g, f.b, a).Add(text, x, y);
    return;
  }
  std::string_view head, last;
  // "Hello," puts "Hello" in the format's colour and the comma in the style's.
  SplitLast(text, head, last);
  p.FillFor(f.r, f.g, f.b, a).Add(head, x, y);
  // TextWidth is unscaled, so the last character's position needs the scale: x 100, a head of 40
  // and scaleX 1.5 put it at 160.
  p.FillFor(r, g, b, a).Add(last, x + static_cast<float>(plat::TextWidth(head)) * plat::GetDrawState().scaleX, y);
}

void TTextClass::FlushPasses(TPasses& p) const {
  const float A = gSaved.alpha;
  if (Shadow && p.shadow.Quads()) {
    // The shadow is black at its own factor times the caller's alpha: 0.5 of 0.8 gives 0.4.
    plat::SetAlpha(Shadow->w * A);
    plat::SetColor(0, 0, 0);
    plat::SetBlend(plat::BlendMode::Alpha);
    p.shadow.Flush();
  }
  if (Outline && p.outline.Quads()) {
    plat::SetAlpha(Outline->a * A);
    plat::SetColor(Outline->r, Outline->g, Outline->b);
    p.outline.Flush();
  }
  // Fills come out in the order their colours were first used, above the shadow and outline of the
  // whole batch.
  for (TPasses::Fill& f : p.fills) {
    plat::SetColor(f.r, f.g, f.b);
    plat::SetAlpha(f.a);
    f.batch.Flush();
  }
  p.fills.clear();
  // Closes the PushData made by the caller, so the caller must not pop again.
  PopData();
}

void TTextClass::DrawTextXY(std::string_view text, float x, float y, const TAppTextFormat* format) const {
  PushData();
  TPasses p;
  AddToPasses(p, text, x, y, format, false);
  FlushPasses(p);
}

void TTextClass::DrawTextXYSpecialChar(std::string_view text, float x, float y, const TAppTextFormat* format) const {
  PushData();
  TPasses p;
  AddToPasses(p, text, x, y, format, true);
  FlushPasses(p);
}

void ClassManager::AddClass(const TClassPtr& style) {
  // Keeps null out of the list, since lookup and saving dereference entries without a test.
  if (style) TextClassList.push_back(style);
}

TClassPtr ClassManager::GetClass(const std::string& name) {
  for (const TClassPtr& c : TextClassList)
    if (c->Name == name) return c;
  return nullptr;
}

int ClassManager::SaveClasses() {
  const TBlockFilePtr root = NewBlockFile(AppDataFolder + "Classes.txt");
  // The type name becomes the block name, and loading picks blocks by the name "TextClass".
  for (const TClassPtr& c : TextClassList) c->Save(NewBlockFile(c->GetType(), root));
  return SaveBlockFile(root);
}

void LoadClassesFile() {
  const std::string path = AppDataFolder + "Classes.txt";
  // A missing file is reported and leaves the list and the default style as they were.
  if (!plat::FileExists(path)) {
    ReportFileReadError(path, "");
    return;
  }
  const TBlockFilePtr root = LoadBlockFile(path);
  LoadTextClasses(GetBlocksNamed(root, "TextClass"));
}

// Appends to the list, so on a duplicate name the earlier style is still the one found.
void LoadTextClasses(const std::vector<TBlockFilePtr>& blocks) {
  DefaultTextClass = NewTextClassDefault();
  for (const TBlockFilePtr& b : blocks) {
    auto c = std::make_shared<TTextClass>();
    c->Load(b);
    ClassManager::AddClass(c);
  }
}

TTextClassPtr GetTextClass(const std::string& name) {
  // The cast gives null both for an unknown name and for a style of another type.
  return std::dynamic_pointer_cast<TTextClass>(ClassManager::GetClass(name));
}

// Null is accepted and switches the drawing functions to plain text, where formats have no effect.
void SetTextClass(const TTextClassPtr& style) { CurrentTextClass = style; }

void DrawTextWithClass(std::string_view text, float x, float y, const TAppTextFormat* format) {
  if (!CurrentTextClass) plat::DrawText(text, x, y);
  else CurrentTextClass->DrawTextXY(text, x, y, format);
}

void DrawTextWithClassSpecialChar(std::string_view text, float x, float y, const TAppTextFormat* format) {
  if (!CurrentTextClass) plat::DrawText(text, x, y);
  else CurrentTextClass->DrawTextXYSpecialChar(text, x, y, format);
}

float TextWidthWithClass(std::string_view text) {
  if (CurrentTextClass && CurrentTextClass->Font && CurrentTextClass->Font->Font)
    plat::SetImageFont(CurrentTextClass->Font->Font);
  return static_cast<float>(plat::TextWidth(text));
}

// The text is ignored: the height is that of the font, the same for any string.
float TextHeightWithClass(std::string_view /*text*/) {
  if (CurrentTextClass && CurrentTextClass->Font && CurrentTextClass->Font->Font)
    plat::SetImageFont(CurrentTextClass->Font->Font);
  return static_cast<float>(plat::TextHeight());
}

TTextClassPtr NewTextClassDefault() { return std::make_shared<TTextClass>(); }

// The parts are shared, not copied, so a later change to a passed colour shows in this style,
// unlike with Copy.
TTextClassPtr NewTextClass(const TAppFontPtr& font, const std::shared_ptr<TRGB>& color,
                           const std::shared_ptr<TRGB>& outline, const std::shared_ptr<TDim>& shadow) {
  auto c = std::make_shared<TTextClass>();
  c->Font = font;
  c->Color = color;
  c->Outline = outline;
  c->Shadow = shadow;
  return c;
}

// Makes separate objects, so changing one style leaves the others alone; zero or a negative count
// gives an empty list.
std::vector<TTextClassPtr> NewTextClassArray(int n) {
  std::vector<TTextClassPtr> out;
  for (int i = 0; i < n; ++i) out.push_back(NewTextClassDefault());
  return out;
}

void ResetTextClassesForTests() {
  TextClassList.clear();
  CurrentTextClass = std::make_shared<TTextClass>();
  DefaultTextClass.reset();
}
