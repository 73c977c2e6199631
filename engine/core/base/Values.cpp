// Value types of the scene tree and their text forms.
#include "engine/core/base/Values.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Maths.h"

namespace {

// Every piece between commas; the empty piece after a trailing comma is none.
std::vector<std::string_view> CommaPieces(std::string_view text) {
  // The pieces are views into text, not copies, so the string behind it must outlive them.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      // "a,,b" gives "a", "" and "b", and "a,b," gives just "a" and "b". A text with no characters
      // still gives one empty piece, because nothing was collected before it.
      if (pieces.empty() || start < text.size()) pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

void AppendFloat(std::string& out, float v) { out += FloatToShortText(v); }
void AppendInt(std::string& out, int v) { out += std::to_string(v); }

// Assigns piece i to the i-th field when the piece exists.
class PieceReader {
 public:
  // Keeps views only, so a reader must not outlive its text; each FromString builds one and drops
  // it before returning.
  explicit PieceReader(std::string_view text) : pieces_(CommaPieces(text)) {}
  void Float(size_t i, float& field) const {
    if (i < pieces_.size()) field = TextToFloat(pieces_[i]);
  }
  void Int(size_t i, int& field) const {
    if (i < pieces_.size()) field = TextToInt(pieces_[i]);
  }

 private:
  std::vector<std::string_view> pieces_;
};

// Radius and direction kept by CountRotatedX for CountRotatedY; without rotation the position
// itself is kept (no trigonometry, and exact).
double RotatedRadius = 0;
// Held in degrees because SinDeg and CosDeg take degrees and are exact at multiples of 90.
double RotatedDirection = 0;
// Rewritten by each CountRotatedX call: true when that call had angle 0, which lets CountRotatedY
// answer from UnturnedY.
bool RotatedUnturned = false;
float UnturnedY = 0;

constexpr double kDegToRad = std::numbers::pi / 180.0;

} // namespace

std::string TDim::ToString() const {
  const bool noExtras = x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0 && position == 0 && isBezier == 0 &&
                        isSplaszczenie == 0;
  std::string out;
  // The short forms leave out only zeros, which are also the defaults of a new TDim, so
  // DimFromString restores the same record. Reading a short form into a record already in use
  // keeps its old values in the omitted fields.
  if (noExtras && w == 0 && h == 0) {
    AppendFloat(out, x);
    out += ',';
    AppendFloat(out, y);
    return out;
  }
  if (noExtras) {
    for (float v : {x, y, w, h}) {
      if (!out.empty()) out += ',';
      AppendFloat(out, v);
    }
    return out;
  }
  // This order is the index order FromString reads by, so both must change together. The closing
  // comma adds no twelfth piece, since CommaPieces drops an empty tail.
  for (float v : {x, y, w, h, x1, y1, x2, y2, position}) {
    AppendFloat(out, v);
    out += ',';
  }
  AppendInt(out, isBezier);
  out += ',';
  AppendInt(out, isSplaszczenie);
  out += ',';
  return out;
}

std::shared_ptr<TDim> TDim::Copy() const { return std::make_shared<TDim>(*this); }

// Takes over all eleven fields, whereas SetData touches only x, y, w and h.
void TDim::SetDataFromOtherDim(const TDim& other) { *this = other; }

void TDim::SetData(float nx, float ny, float nw, float nh) {
  x = nx;
  y = ny;
  w = nw;
  h = nh;
}

// Reuses the fields of the Bezier handles, so a track key loses its handles here. With x = 10 and
// w = 30, x1 becomes 10 and x2 becomes 40. Later changes to x, y, w or h don't update the corners.
void TDim::CountCorners() {
  x1 = x;
  y1 = y;
  x2 = x + w;
  y2 = y + h;
}

void TDim::FromString(std::string_view text) {
  const PieceReader p(text);
  // Position in this array is the piece number: "5,7" sets x and y and leaves the other nine
  // fields alone.
  float* floats[] = {&x, &y, &w, &h, &x1, &y1, &x2, &y2, &position};
  for (size_t i = 0; i < 9; ++i) p.Float(i, *floats[i]);
  p.Int(9, isBezier);
  p.Int(10, isSplaszczenie);
}

// Turns the point into radius and direction, adds the angle and converts back. For (3, 4) the
// radius is 5 and the direction about 53.13; at 90 degrees x becomes -4, and CountRotatedY(90)
// then gives 3.
float TDim::CountRotatedX(float angle) const {
  RotatedUnturned = angle == 0;
  if (RotatedUnturned) {
    UnturnedY = y;
    return x;
  }
  // Widening to double before multiplying keeps the squares of large floats from overflowing.
  RotatedRadius = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
  RotatedDirection = std::atan2(static_cast<double>(y), static_cast<double>(x)) / kDegToRad;
  return static_cast<float>(CosDeg(RotatedDirection + angle) * RotatedRadius);
}

// Call it right after CountRotatedX with the same angle: it reads the shared module state and not
// this record's x and y, so a CountRotatedX for another point in between changes the result.
float TDim::CountRotatedY(float angle) const {
  if (RotatedUnturned && angle == 0) return UnturnedY;
  return static_cast<float>(SinDeg(angle + RotatedDirection) * RotatedRadius);
}

std::string TTFR::ToString() const {
  std::string out;
  auto f = [&out](float v) {
    AppendFloat(out, v);
    out += ',';
  };
  auto i = [&out](int v) {
    AppendInt(out, v);
    out += ',';
  };
  // Here isSplaszczenie comes before isBezier, the reverse of TDim, and FromString relies on these
  // positions.
  f(sx);
  f(sy);
  f(Rotation);
  f(Position);
  i(isSplaszczenie);
  i(isBezier);
  for (float v : {mx1, my1, mx2, my2, mrot1, mrot2}) f(v);
  return out;
}

std::shared_ptr<TTFR> TTFR::Copy() const { return std::make_shared<TTFR>(*this); }

// Leaves the easing selector, the Bezier flag and the six handles as they were.
void TTFR::SetData(float nsx, float nsy, float nRotation, float nPosition) {
  sx = nsx;
  sy = nsy;
  Rotation = nRotation;
  Position = nPosition;
}

void TTFR::SetDataFromOtherTFR(const TTFR& other) { *this = other; }

// At t = 0.5 selectors 1 to 6 give about 0.707, 1, 0, 0.707, 0 and -1. Selectors 4 to 6 start at 1
// instead of 0, and selector 2 is back at 0 when t reaches 1, so callers can't assume a rise from
// 0 to 1.
float TTFR::GetSplatPer(float t) const {
  const double d = t;
  switch (isSplaszczenie) {
    case 0: return t;
    case 1: return static_cast<float>(SinDeg(90 * d));
    case 2: return static_cast<float>(SinDeg(180 * d));
    case 3: return static_cast<float>(SinDeg(360 * d));
    case 4: return static_cast<float>(CosDeg(90 * d));
    case 5: return static_cast<float>(CosDeg(180 * d));
    case 6: return static_cast<float>(CosDeg(360 * d));
    default: return 0;
  }
}

void TTFR::FromString(std::string_view text) {
  const PieceReader p(text);
  p.Float(0, sx);
  p.Float(1, sy);
  p.Float(2, Rotation);
  p.Float(3, Position);
  p.Int(4, isSplaszczenie);
  p.Int(5, isBezier);
  float* handles[] = {&mx1, &my1, &mx2, &my2, &mrot1, &mrot2};
  // Handles are pieces 6 to 11; a text with only the first six values leaves them unchanged.
  for (size_t i = 0; i < 6; ++i) p.Float(6 + i, *handles[i]);
}

std::string TRGB::ToString() const {
  std::string out;
  AppendInt(out, r);
  out += ',';
  AppendInt(out, g);
  out += ',';
  AppendInt(out, b);
  out += ',';
  AppendFloat(out, a);
  out += ',';
  AppendFloat(out, position);
  out += ',';
  AppendInt(out, Index);
  return out;
}

std::shared_ptr<TRGB> TRGB::Copy() const { return std::make_shared<TRGB>(*this); }

// Stores the channels without limiting them to 0..255; RGBToPacked later keeps just their low 8
// bits, so 256 packs as 0.
void TRGB::SetData(int nr, int ng, int nb, float na, float nposition, int nIndex) {
  r = nr;
  g = ng;
  b = nb;
  a = na;
  position = nposition;
  Index = nIndex;
}

void TRGB::SetDataFromOtherRGB(const TRGB& other) { *this = other; }

void TRGB::FromString(std::string_view text) {
  const PieceReader p(text);
  p.Int(0, r);
  p.Int(1, g);
  p.Int(2, b);
  p.Float(3, a);
  p.Float(4, position);
  p.Int(5, Index);
}

// The position argument comes before the handles, while the text form puts it after them.
// isSplaszczenie has no argument and stays 0.
std::shared_ptr<TDim> NewDim(float x, float y, float w, float h, float position, float x1, float y1, float x2,
                             float y2, int isBezier) {
  auto d = std::make_shared<TDim>();
  d->SetData(x, y, w, h);
  d->position = position;
  d->x1 = x1;
  d->y1 = y1;
  d->x2 = x2;
  d->y2 = y2;
  d->isBezier = isBezier;
  return d;
}

std::shared_ptr<TDim> DimFromString(std::string_view text) {
  auto d = std::make_shared<TDim>();
  d->FromString(text);
  return d;
}

std::shared_ptr<TDim> DimFromString2(std::string_view text) { return DimFromString(text); }

// The six curve handles aren't arguments and stay 0, even when isBezier is set.
std::shared_ptr<TTFR> NewTFR(float sx, float sy, float Rotation, float Position, int isSplaszczenie, int isBezier) {
  auto t = std::make_shared<TTFR>();
  t->SetData(sx, sy, Rotation, Position);
  t->isSplaszczenie = isSplaszczenie;
  t->isBezier = isBezier;
  return t;
}

// Starts from a new record, so missing pieces keep its defaults: "2" gives sx = 2 but sy = 1.
std::shared_ptr<TTFR> TFRFromString(std::string_view text) {
  auto t = std::make_shared<TTFR>();
  t->FromString(text);
  return t;
}

std::shared_ptr<TTFR> TFRFromString2(std::string_view text) { return TFRFromString(text); }

std::shared_ptr<TRGB> NewRGB(int r, int g, int b, float a, float position, int Index) {
  auto c = std::make_shared<TRGB>();
  c->SetData(r, g, b, a, position, Index);
  return c;
}

// Alpha and position stay at their default of 1 when the text holds only the three channels.
std::shared_ptr<TRGB> RGBFromString(std::string_view text) {
  auto c = std::make_shared<TRGB>();
  c->FromString(text);
  return c;
}

std::shared_ptr<TRGB> RGBFromString2(std::string_view text) { return RGBFromString(text); }
