// Text boxes: a text split into words of one style, wrapped at a width into lines, drawn
// around a centre point aligned left, centre, right or justified; single words coloured by
// the text colour formats ("\r" and the like). Sizes need no renderer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/presentation/text/TextClass.h"

class TWord {
 public:
  std::string t;  // without its format tag
  int c = 0;
  float width = 0;
  int WasInitiated = 0;
  TAppTextFormatPtr Tag;
  int isSpecialCharAtEnd = 0;  // the last character keeps the style colour
  // Draws the word alone at (x, y) with the current style; returns its width.
  float Draw(float x, float y);
};
using TWordPtr = std::shared_ptr<TWord>;

class TWordLine {
 public:
  std::vector<TWordPtr> words;
  float width = 0;
  void AddWord(const TWordPtr& word) { words.push_back(word); }
  // The words' widths plus a blank between each two.
  float CountWidth();
};
using TWordLinePtr = std::shared_ptr<TWordLine>;

class TTextBox {
 public:
  std::string text;
  std::vector<TWordLinePtr> lines;
  float width = 0;
  float height = 0;
  float VSpace = 1.0f;
  float standardHeight = 0;
  TTextClassPtr Class;
  float BaseX = 0, baseY = 0;
  float _dx = 0, _dy = 0;
  float ScX = 0, ScY = 0;
  float TheLastX = 0, TheLastY = 0;

  void Free();
  void CountMyDims();
  void MakeLines(std::vector<TWordPtr> words);
  void MakeWords();
  void Draw_Left(int snap);
  void Draw_Right(int snap);
  void Draw_Center(int snap);
  // Gaps spread so that every line but the last fills the width; the last is left-aligned.
  void Draw_Justify(int snap);
  // Centred on (x, y); align 0 left, 1 centre, 2 right, 3 justify.
  void Draw(float x, float y, int align, int snap);
  void DrawBox();

 private:
  // Draws every line; `start` gives a line's pen offset, `gap` the extra space after each word.
  template <class Start, class Gap>
  void DrawLines(int snap, Start start, Gap gap);
};
using TTextBoxPtr = std::shared_ptr<TTextBox>;

TTextBoxPtr CreateTextBox(const std::string& text, const TTextClassPtr& style, float width, float vSpace);
// The first box whose height fits, trying the styles in order; else the one of the last style
// (a box without a style when the list is empty).
TTextBoxPtr FitTextBox(const std::string& text, const std::vector<TTextClassPtr>& styles, float width,
                       float maxHeight, float vSpace);
