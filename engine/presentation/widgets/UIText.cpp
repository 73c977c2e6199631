/*
 * Implements a wrapped text box and a one-line label that share the same rules for choosing,
 * saving and loading their text. Loading reads style and alignment first and sets the text last,
 * because the box lays its text out inside SetText with the style, width and spacing it holds at
 * that moment. The box keeps that layout between draws and must rebuild it after such a change,
 * while the label measures its text at each draw. Both turn their alignment offset by the current
 * draw rotation.
 */
#include "engine/presentation/widgets/UIText.h"

#include <cmath>

#include "engine/core/files/TextFiles.h"
#include "engine/core/screens/Screen.h"
#include "platform/Graphics.h"
#include "platform/Utf8.h"

namespace {

// Turns the vector (dx, dy) by degrees about the origin: (0, 10) at 90 degrees gives (-10, 0).
void Rotate(float dx, float dy, float degrees, float& ox, float& oy) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  ox = static_cast<float>(dx * c - dy * s);
  oy = static_cast<float>(dx * s + dy * c);
}

// The style named so, else the default style.
TTextClassPtr StyleNamed(const std::string& name) {
  TTextClassPtr c = GetTextClass(name);
  return c ? c : DefaultTextClass;
}

// Screen line, else tagged text, else the "Text" entry.
template <class W>
void ChooseText(W& w, const TBlockFilePtr& block) {
  // A non-zero TextLine wins even outside a screen, where the text then stays as it was.
  if (w.TextLine != 0) {
    if (TAppScreen* s = w.GetRootScreen()) w.SetText(s->GetTxt(w.TextLine));
  } else if (!w.Tag.empty()) {
    w.SetText(GetTaggedText(w.Tag));
  } else {
    w.SetText(GetBlockString(block, "Text"));
  }
}

// Writes just the source ChooseText would pick, in the same order, so a line or tag is looked up
// again on load and the literal text is stored when there is neither.
template <class W>
void SaveTextChoice(const W& w, const TBlockFilePtr& block) {
  if (w.TextLine != 0) SetBlockInt(block, "TextLine", w.TextLine);
  else if (!w.Tag.empty()) SetBlockString(block, "Tag", w.Tag);
  else SetBlockString(block, "Text", w.CurrText);
  if (w.Class) SetBlockString(block, "Class", w.Class->Name);
  // One entry holds both alignments: value 0 is horizontal, value 1 vertical.
  SetBlockInt(block, "Align", w.Align, 0);
  SetBlockInt(block, "Align", w.VAlign, 1);
}

template <class W>
void LoadCommon(W& w, const TBlockFilePtr& block) {
  // Without a Class or Align entry the widget keeps the values it already has.
  if (block->isBlock("Class")) w.Class = StyleNamed(GetBlockString(block, "Class"));
  if (block->isBlock("Align")) {
    w.Align = GetBlockInt(block, "Align", 0);
    w.VAlign = GetBlockInt(block, "Align", 1);
  }
  w.Tag = plat::UpperAscii(GetBlockString(block, "Tag"));
  w.TextLine = GetBlockInt(block, "TextLine");
}

}  // namespace

// Text box ----------------------------------------------------------------------------------

TUITextBox::TUITextBox() : Class(DefaultTextClass) {
  Dim.w = 128;
  CurrText = "Text";
}

void TUITextBox::SetText(const std::string& text) {
  CurrText = text;
  // The old layout is freed before its replacement is built from the current style, width and
  // spacing.
  if (TextBox) TextBox->Free();
  TextBox = CreateTextBox(text, Class, Dim.w, VSpace);
}

void TUITextBox::SetWidth(float w) {
  Dim.w = w;
  RecountWidth();
}

void TUITextBox::SetClass(const TTextClassPtr& style) {
  Class = style;
  SetText(CurrText);
}

void TUITextBox::SetTag(const std::string& tag) {
  Tag = plat::UpperAscii(tag);
  SetText(GetTaggedText(Tag));
}

void TUITextBox::DrawType() {
  if (!TextBox || plat::GetDrawState().alpha == 0) return;
  float cx = x, cy = y;
  // VAlign 1 draws at (x, y) itself; 0 moves the box down by half its scaled height and 2 moves it
  // up. Height 40 with ScaleY 1.5 gives 30 or -30.
  if (VAlign == 0 || VAlign == 2) {
    const float off = (VAlign == 0 ? 1.0f : -1.0f) * TextBox->height * 0.5f * ScaleY;
    float ox = 0, oy = 0;
    // The offset turns with the widget, so a rotated box still hangs from its anchor.
    Rotate(0, off, plat::GetDrawState().rotation, ox, oy);
    cx += ox;
    cy += oy;
  } else if (VAlign != 1) {
    return;
  }
  TextBox->Draw(cx, cy, Align, isInt);
}

void TUITextBox::SaveOwn(const TBlockFilePtr& block) {
  SaveTextChoice(*this, block);
  SetBlockFloat(block, "VSpace", VSpace);
  SetBlockInt(block, "isInt", isInt);
}

void TUITextBox::LoadOwn(const TBlockFilePtr& block) {
  LoadCommon(*this, block);
  isInt = GetBlockInt(block, "isInt");
  if (block->isBlock("VSpace")) VSpace = GetBlockFloat(block, "VSpace");
  // Comes last because SetText needs the loaded Class and VSpace for the layout.
  ChooseText(*this, block);
}

void TUITextBox::CopyTextData(TUITextBox& o) const {
  o.Class = Class;
  o.TextLine = TextLine;
  o.Align = Align;
  o.VAlign = VAlign;
  o.VSpace = VSpace;
  o.isInt = isInt;
  o.Tag = Tag;
  // Also last: the target builds its own layout from the fields copied above instead of sharing
  // this one.
  o.SetText(CurrText);
}

void TUITextBox::CopyOwn(TGameObject& target) const {
  TUIObject::CopyOwn(target);
  if (auto* t = dynamic_cast<TUITextBox*>(&target)) CopyTextData(*t);
}

// Label --------------------------------------------------------------------------------------

TUILabel::TUILabel() : Class(DefaultTextClass) { CurrText = "Label"; }

void TUILabel::SetText(const std::string& text) {
  CurrText = text;
  if (Class) SetTextClass(Class);
}

void TUILabel::SetClass(const TTextClassPtr& style) {
  Class = style;
  SetText(CurrText);
}

void TUILabel::SetTag(const std::string& tag) {
  Tag = plat::UpperAscii(tag);
  SetText(GetTaggedText(Tag));
}

float TUILabel::GetTextWidth() {
  // Measuring works with the global current style, so the label's own is swapped in and the
  // earlier one put back.
  const TTextClassPtr saved = CurrentTextClass;
  SetTextClass(Class);
  const float w = TextWidthWithClass(CurrText);
  SetTextClass(saved);
  return w;
}

// Frees the old pointer object before making one for PointerName; an empty name leaves none.
void TUILabel::RebuildPointer() {
  if (AppPointer) AppPointer->Free();
  AppPointer.reset();
  if (!PointerName.empty()) AppPointer = CreatePointer(PointerName);
}

void TUILabel::OnStart() { RebuildPointer(); }
void TUILabel::OnPrepare() { RebuildPointer(); }

void TUILabel::UpdateUIType() {
  if (AppPointer) SetText(AppPointer->GetValue());
}

void TUILabel::DrawType() {
  // Nothing is measured on this path, so Width and Height keep the values of the last real draw.
  if (CurrText.empty() || !Class || plat::GetDrawState().alpha == 0) return;
  const TTextClassPtr saved = CurrentTextClass;
  SetTextClass(Class);
  Width = TextWidthWithClass(CurrText);
  Height = TextHeightWithClass(CurrText);
  // Shift from the anchor: a width of 80 gives 0, -40 or -80 for Align 0, 1 or 2.
  const float dx = Align == 1 ? -Width * 0.5f : Align == 2 ? -Width : 0.0f;
  const float dy = VAlign == 1 ? -Height * 0.5f : VAlign == 2 ? -Height : 0.0f;
  const plat::DrawState& st = plat::GetDrawState();
  float ox = 0, oy = 0;
  Rotate(dx * st.scaleX, dy * st.scaleY, st.rotation, ox, oy);
  float px = x + ox, py = y + oy;
  if (isInt) {
    // std::trunc cuts towards zero, so 10.7 becomes 10 and -10.7 becomes -10.
    px = std::trunc(px);
    py = std::trunc(py);
  }
  DrawTextWithClass(CurrText, px, py);
  SetTextClass(saved);
}

void TUILabel::SaveOwn(const TBlockFilePtr& block) {
  SaveTextChoice(*this, block);
  SetBlockInt(block, "IsInt", isInt);
  if (!PointerName.empty()) SetBlockString(block, "PointerName", PointerName);
}

void TUILabel::LoadOwn(const TBlockFilePtr& block) {
  LoadCommon(*this, block);
  isInt = GetBlockInt(block, "IsInt");
  if (block->isBlock("PointerName")) PointerName = GetBlockString(block, "PointerName");
  ChooseText(*this, block);
}

void TUILabel::CopyLabelData(TUILabel& o) const {
  o.Class = Class;
  o.Width = Width;
  o.Height = Height;
  o.TextLine = TextLine;
  o.Align = Align;
  o.VAlign = VAlign;
  o.isInt = isInt;
  o.Tag = Tag;
  // The name is copied but AppPointer is not; the copy makes its own in RebuildPointer.
  o.PointerName = PointerName;
  o.CurrText = CurrText;
}

void TUILabel::CopyOwn(TGameObject& target) const {
  TUIObject::CopyOwn(target);
  if (auto* t = dynamic_cast<TUILabel*>(&target)) CopyLabelData(*t);
}
