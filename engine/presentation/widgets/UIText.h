// Text widgets: a word-wrapped text box as wide as the object, and a one-line label that can
// show a registered value by its dotted name.
#pragma once
#include <string>

#include "engine/core/scene/AppPointer.h"
#include "engine/presentation/text/TextBox.h"
#include "engine/presentation/widgets/UIObject.h"

// Keeps its laid-out text between draws. A change of text, style, width or spacing reaches the
// layout through SetText, which SetClass, SetWidth and the Recount methods call; both alignments
// are applied at draw time and need no rebuild.
class TUITextBox : public TUIObject {
  APP_CLASS(TUITextBox)

 public:
  TUITextBox();

  // Built by SetText; while it is null GetHeight gives 0 and nothing is drawn.
  TTextBoxPtr TextBox;
  std::string CurrText;
  std::string Tag;  // upper case
  TTextClassPtr Class;
  // Used when the layout is built, so a new value shows after RecountVSpace.
  float VSpace = 1.0f;
  int Align = 1;   // 0 left, 1 centre, 2 right, 3 justify
  int VAlign = 1;  // 0 top, 1 centre, 2 bottom
  int isInt = 0;

  int GetType() const override { return 5; }
  std::string GetClassString() const override { return "TextBox"; }
  void DrawType() override;
  void SaveOwn(const TBlockFilePtr& block) override;
  void LoadOwn(const TBlockFilePtr& block) override;
  void CopyOwn(TGameObject& target) const override;
  void SetText(const std::string& text) override;
  float GetHeight() const { return TextBox ? TextBox->height : 0; }
  void CopyTextData(TUITextBox& other) const;
  void SetWidth(float w);
  void SetAlign(int a) { Align = a; }
  void SetVAlign(int a) { VAlign = a; }
  void SetClass(const TTextClassPtr& style);
  void SetTag(const std::string& tag);
  void RecountWidth() { SetText(CurrText); }
  void RecountVSpace() { SetText(CurrText); }
};
using TUITextBoxPtr = std::shared_ptr<TUITextBox>;

// Holds no layout, so changed alignment shows at the next draw. While AppPointer is set,
// UpdateUIType replaces the text with that pointer's value.
class TUILabel : public TUIObject {
  APP_CLASS(TUILabel)

 public:
  TUILabel();

  std::string CurrText;
  std::string Tag;
  TTextClassPtr Class;
  // 0 left, 1 centre, 2 right; any other value acts as 0, and VAlign works alike from top to
  // bottom.
  int Align = 0;
  int VAlign = 0;
  float Height = 0, Width = 0;  // measured at the last draw
  int isInt = 0;
  // A new name takes effect at the next RebuildPointer.
  std::string PointerName;
  TAppPointerPtr AppPointer;

  int GetType() const override { return 6; }
  std::string GetClassString() const override { return "Label"; }
  void DrawType() override;
  void OnStart() override;
  void SaveOwn(const TBlockFilePtr& block) override;
  void LoadOwn(const TBlockFilePtr& block) override;
  void OnPrepare() override;
  void CopyOwn(TGameObject& target) const override;
  void SetText(const std::string& text) override;
  void UpdateUIType() override;
  void CopyLabelData(TUILabel& other) const;
  void SetAlign(int a) { Align = a; }
  void SetVAlign(int a) { VAlign = a; }
  void SetTag(const std::string& tag);
  void SetClass(const TTextClassPtr& style);
  // Measures at once, without a draw, and leaves Width unchanged.
  float GetTextWidth();
  void RebuildPointer();
};
using TUILabelPtr = std::shared_ptr<TUILabel>;
