// Text styles: a named font, colour, outline and shadow; the style table read from
// "Classes.txt"; the current style and the drawing and measuring functions that use it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets/Fonts.h"
#include "engine/core/base/Values.h"
#include "engine/core/files/BlockFile.h"
#include "platform/Font.h"

// Base of the engine's named styles.
class TClass {
 public:
  virtual ~TClass() = default;
  std::string Name;
  virtual std::string GetType() const { return ""; }
  virtual std::shared_ptr<TClass> Copy() const { return nullptr; }
  virtual void Save(const TBlockFilePtr& /*block*/) const {}
  virtual void Load(const TBlockFilePtr& /*block*/) {}
};
using TClassPtr = std::shared_ptr<TClass>;

class TTextClass : public TClass {
 public:
  TAppFontPtr Font;
  std::shared_ptr<TRGB> Color;
  std::shared_ptr<TRGB> Outline;
  std::shared_ptr<TDim> Shadow;  // x, y: offset; w: alpha factor

  std::string GetType() const override { return "TextClass"; }
  // Same font object, own copies of the colours; the copy has no name.
  std::shared_ptr<TClass> Copy() const override;
  void Save(const TBlockFilePtr& block) const override;
  void Load(const TBlockFilePtr& block) override;
  void SetFontData(const std::string& url, int size);
  // Shadow, outline, then the text in the style colour (a format's colour wins); the caller's
  // colour and alpha are back afterwards.
  void DrawTextXY(std::string_view text, float x, float y, const TAppTextFormat* format) const;
  // With a format, the last character keeps the style colour.
  void DrawTextXYSpecialChar(std::string_view text, float x, float y, const TAppTextFormat* format) const;

  // Adds the passes of one text to the batches: shadow, outline and fill. `fillColour` and
  // `lastColour` are chosen by the caller; the text is split before its last character when
  // `splitLast` is set. Batches are flushed by FlushPasses.
  struct TPasses {
    plat::TextBatch shadow, outline;
    struct Fill {
      int r, g, b;
      float a;
      plat::TextBatch batch;
    };
    std::vector<Fill> fills;
    plat::TextBatch& FillFor(int r, int g, int b, float a);
  };
  void AddToPasses(TPasses& p, std::string_view text, float x, float y, const TAppTextFormat* format,
                   bool specialCharAtEnd) const;
  // Draws the passes in order (shadow, outline, fills) and restores the caller's colour and alpha.
  void FlushPasses(TPasses& p) const;

  // One saved copy of the drawing alpha and colour (not a stack).
  static void PushData();
  static void PopData();
};
using TTextClassPtr = std::shared_ptr<TTextClass>;

class ClassManager {
 public:
  static void AddClass(const TClassPtr& style);
  // First style named exactly so; null when none.
  static TClassPtr GetClass(const std::string& name);
  // Every style under a new root, written to AppDataFolder + "Classes.txt".
  static int SaveClasses();
};

extern std::vector<TClassPtr> TextClassList;
extern TTextClassPtr CurrentTextClass;
extern TTextClassPtr DefaultTextClass;

// AppDataFolder + "Classes.txt": every "TextClass" block, in order.
void LoadClassesFile();
void LoadTextClasses(const std::vector<TBlockFilePtr>& blocks);
TTextClassPtr GetTextClass(const std::string& name);
void SetTextClass(const TTextClassPtr& style);
void DrawTextWithClass(std::string_view text, float x, float y, const TAppTextFormat* format = nullptr);
void DrawTextWithClassSpecialChar(std::string_view text, float x, float y, const TAppTextFormat* format = nullptr);
// The current style's font becomes the drawing font (and stays so).
float TextWidthWithClass(std::string_view text);
float TextHeightWithClass(std::string_view text);
TTextClassPtr NewTextClassDefault();
TTextClassPtr NewTextClass(const TAppFontPtr& font, const std::shared_ptr<TRGB>& color,
                           const std::shared_ptr<TRGB>& outline, const std::shared_ptr<TDim>& shadow);
std::vector<TTextClassPtr> NewTextClassArray(int n);

void ResetTextClassesForTests();
