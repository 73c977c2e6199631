/*
 * Checks how numbers and the dimension, transform and colour records are written as text and read
 * back, along with their copies, setters and small calculations. Text is a comma-separated list of
 * fields in a fixed order. Writing a record and reading the text again must give back the same
 * floats, while damaged or short text must still give defined values.
 */
#include "engine/core/base/Values.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(NumberTextTest, ShortTextWritesWholeValuesAsInts) {
  // Nine significant digits are enough to tell any two floats apart. 2147483520 is the largest
  // float below 2^31, so it is the last one written as an int.
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {2.0, "2"},
      {-3.0, "-3"},
      {0.0, "0"},
      {-0.0, "0"},
      {2.5, "2.50000000"},
      {0.5, "0.500000000"},
      {0.1f, "0.100000001"},
      {2147483520.0f, "2147483520"},
      {-2147483648.0f, "-2147483648"},
      // Whole but past the int range, and non-finite: the float form, no undefined cast.
      {2147483648.0f, "2.14748365e+09"},
      {1e20f, "1.00000002e+20"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToShortText(c.value), c.text) << c.value;
}

TEST(NumberTextTest, TruncationIsDefinedEverywhere) {
  EXPECT_EQ(TruncToInt(2.9), 2);
  EXPECT_EQ(TruncToInt(-2.9), -2);
  // A plain C++ cast is undefined for values outside the int range and for NaN, so these clamp to
  // the nearest end or give 0.
  EXPECT_EQ(TruncToInt(1e20), INT_MAX);
  EXPECT_EQ(TruncToInt(-1e20), INT_MIN);
  EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(TruncToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
  EXPECT_TRUE(IsWholeInt(-7));
  EXPECT_FALSE(IsWholeInt(7.5));
  EXPECT_FALSE(IsWholeInt(std::numeric_limits<double>::infinity()));
}

TEST(ValuesTest, DimTextFormsByContent) {
  // The form grows with the content: two fields, four with a size, or all eleven with a trailing
  // comma once a later field is set. The fifth argument of NewDim is position, though the text
  // puts it ninth, after the corner fields.
  struct Case {
    std::shared_ptr<TDim> dim;
    const char* text;
  } cases[] = {
      {NewDim(3, 4), "3,4"},
      {NewDim(3, 4, 10, 2), "3,4,10,2"},
      {NewDim(0.5f, -2), "0.500000000,-2"},
      {NewDim(1, 2, 0, 0, 0.25f), "1,2,0,0,0,0,0,0,0.250000000,0,0,"},
      {NewDim(0, 0, 0, 0, 0, 0, 0, 0, 0, 1), "0,0,0,0,0,0,0,0,0,1,0,"},
      {NewDim(1, 2, 3, 4, 0, 5), "1,2,3,4,5,0,0,0,0,0,0,"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.dim->ToString(), c.text);
  TDim eased;
  eased.isSplaszczenie = 3;
  EXPECT_EQ(eased.ToString(), "0,0,0,0,0,0,0,0,0,0,3,");
}

TEST(ValuesTest, TfrAndRgbTextForms) {
  EXPECT_EQ(TTFR().ToString(), "1,1,0,0,0,0,0,0,0,0,0,0,");
  auto t = NewTFR(2, 0.5f, 90, 1, 4, 2);
  t->mx1 = 1.5f;
  t->mrot2 = -7;
  EXPECT_EQ(t->ToString(), "2,0.500000000,90,1,4,2,1.50000000,0,0,0,0,-7,");
  EXPECT_EQ(NewRGB(255, 128, 0, 1, 1)->ToString(), "255,128,0,1,1,0");
  EXPECT_EQ(NewRGB(1, 2, 3, 0.5f, 0.25f, 9)->ToString(), "1,2,3,0.500000000,0.250000000,9");
}

TEST(ValuesTest, TextFormsRoundTrip) {
  // Chosen to strain the text form: fractions without an exact binary value, a very small number
  // and a whole number past the int range.
  TDim d;
  d.x = 0.1f;
  d.y = -12345.678f;
  d.w = 3;
  d.h = 1e-7f;
  d.x1 = 1;
  d.y1 = 2.5f;
  d.x2 = -3;
  d.y2 = 4e9f;
  d.position = 0.3333333f;
  d.isBezier = 1;
  d.isSplaszczenie = 6;
  auto back = DimFromString(d.ToString());
  EXPECT_EQ(back->ToString(), d.ToString());
  // Exact equality is meant here; a tolerance would hide digits lost in the text.
  EXPECT_EQ(back->y, d.y);
  EXPECT_EQ(back->h, d.h);
  EXPECT_EQ(back->y2, d.y2);
  EXPECT_EQ(back->position, d.position);
  EXPECT_EQ(back->isSplaszczenie, 6);

  auto t = NewTFR(1.25f, 0.7f, -33.3f, 0.9f, 5, 1);
  t->my2 = 0.01f;
  auto tb = TFRFromString2(t->ToString());
  EXPECT_EQ(tb->ToString(), t->ToString());
  EXPECT_EQ(tb->sy, 0.7f);
  EXPECT_EQ(tb->isSplaszczenie, 5);

  auto c = NewRGB(10, 20, 30, 0.123f, 0.6f, 42);
  auto cb = RGBFromString2(c->ToString());
  EXPECT_EQ(cb->ToString(), c->ToString());
  EXPECT_EQ(cb->a, 0.123f);
}

TEST(ValuesTest, FromStringKeepsFieldsWithoutPieces) {
  TDim d = *NewDim(1, 2, 3, 4, 0.5f);
  d.FromString("7,8");
  // Pieces overwrite just the fields they stand for, so w, h and position survive.
  EXPECT_EQ(d.ToString(), "7,8,3,4,0,0,0,0,0.500000000,0,0,");
  // The empty text is one empty piece: only the first field changes.
  d.FromString("");
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 8);
  // The empty piece after a trailing comma is no piece: the next field keeps its value; an
  // empty piece in the middle still counts.
  struct Case {
    const char* text;
    float x, y, w, h;
  } cases[] = {
      {"1,2,", 1, 2, 3, 4}, {"1,2,,", 1, 2, 0, 4}, {",5", 0, 5, 3, 4}, {"1,,9,", 1, 0, 9, 4},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, so kept values are those of NewDim(1, 2, 3, 4).
    TDim e = *NewDim(1, 2, 3, 4);
    e.FromString(c.text);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array<float, 4>{e.x, e.y, e.w, e.h}), (std::array<float, 4>{c.x, c.y, c.w, c.h})) << c.text;
  }
  TTFR t;
  t.SetData(2, 3, 45, 0);
  t.FromString("0.5,");
  EXPECT_EQ(t.sy, 3);
  TRGB k;
  k.SetData(1, 2, 3, 0.5f, 1, 0);
  k.FromString("9,8,");
  EXPECT_EQ(k.b, 3);

  TRGB c;
  c.FromString("9");
  // Alpha and position keep the 1 they had from construction.
  EXPECT_EQ(c.ToString(), "9,0,0,1,1,0");
  auto fresh = DimFromString("5,6");
  EXPECT_EQ(fresh->ToString(), "5,6");
}

TEST(ValuesTest, MalformedTextGivesSafeDefaults) {
  // The pieces go to the fields in text order. Unreadable ones give 0, 1.5x keeps its leading
  // number, junk lands on isBezier, %101 is binary 5 for isSplaszczenie, and the remaining pieces
  // are ignored.
  auto d = DimFromString("abc,1.5x,,--3,$10,,,,,junk,%101,extra,,");
  EXPECT_EQ(d->x, 0);
  EXPECT_EQ(d->y, 1.5f);
  EXPECT_EQ(d->w, 0);
  EXPECT_EQ(d->h, 0);
  EXPECT_EQ(d->x1, 0);  // a float piece does not take the int forms
  EXPECT_EQ(d->isBezier, 0);
  EXPECT_EQ(d->isSplaszczenie, 5);
  auto c = RGBFromString(" 12 ,nan,inf,,,$ff");
  EXPECT_EQ(c->r, 12);
  EXPECT_EQ(c->g, 0);
  EXPECT_EQ(c->b, 0);
  EXPECT_EQ(c->a, 0);
  EXPECT_EQ(c->position, 0);
  // The last field is an int, so it accepts the hexadecimal form: $ff is 255.
  EXPECT_EQ(c->Index, 255);
  auto t = TFRFromString(",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,");
  // Empty pieces in the middle count as 0, so even the scales that default to 1 become 0. Commas
  // beyond the twelfth field are ignored.
  EXPECT_EQ(t->ToString(), "0,0,0,0,0,0,0,0,0,0,0,0,");
}

TEST(ValuesTest, DefaultsCopiesAndSetters) {
  EXPECT_EQ(TDim().ToString(), "0,0");
  EXPECT_EQ(TRGB().ToString(), "0,0,0,1,1,0");
  auto d = NewDim(1, 2, 3, 4);
  auto copy = d->Copy();
  copy->x = 9;
  EXPECT_EQ(d->x, 1);
  TDim other;
  other.SetDataFromOtherDim(*copy);
  EXPECT_EQ(other.ToString(), "9,2,3,4");
  // The far corner is the position plus the size: 9 + 3 = 12 and 2 + 4 = 6.
  other.CountCorners();
  EXPECT_EQ(other.x2, 12);
  EXPECT_EQ(other.y2, 6);
  TRGB c;
  c.SetDataFromOtherRGB(*NewRGB(1, 2, 3, 0.5f, 0, 4));
  EXPECT_EQ(c.ToString(), "1,2,3,0.500000000,0,4");
  TTFR t;
  t.SetDataFromOtherTFR(*NewTFR(2, 3, 4, 5, 1, 1));
  EXPECT_EQ(t.ToString(), "2,3,4,5,1,1,0,0,0,0,0,0,");
}

TEST(ValuesTest, RotatedPoint) {
  TDim p;
  p.x = 1;
  // CountRotatedX must come first, because it stores the radius and direction that CountRotatedY
  // then uses.
  EXPECT_NEAR(p.CountRotatedX(90), 0, 1e-6);
  EXPECT_NEAR(p.CountRotatedY(90), 1, 1e-6);
  TDim q;
  q.x = 3;
  q.y = 4;
  EXPECT_NEAR(q.CountRotatedX(180), -3, 1e-5);
  // CountRotatedY of another record uses the radius and direction just kept.
  EXPECT_NEAR(p.CountRotatedY(180), -4, 1e-5);
}

TEST(ValuesTest, EasingSelectors) {
  // The expected values fit sines of 90, 180 and 360 degrees times t for selectors 1 to 3 and the
  // matching cosines for 4 to 6. Selector 0 returns t unchanged, and the unknown selectors 7 and
  // -1 give 0.
  struct Case {
    int selector;
    float t, result;
  } cases[] = {
      {0, 0.3f, 0.3f}, {1, 1, 1},     {1, 0.5f, std::sqrt(0.5f)}, {2, 0.5f, 1}, {2, 1, 0},  {3, 0.25f, 1},
      {4, 0, 1},       {4, 1, 0},     {5, 1, -1},                 {6, 0.5f, -1}, {7, 0.5f, 0}, {-1, 0.5f, 0},
  };
  for (const Case& c : cases) {
    TTFR t;
    t.isSplaszczenie = c.selector;
    EXPECT_NEAR(t.GetSplatPer(c.t), c.result, 1e-6) << c.selector << " at " << c.t;
  }
}

} // namespace
