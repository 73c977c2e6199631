// Picture sources of the levels: small text grids with a colour line (assets/levels/FORMAT.md).
#include "game/puzzle/solver/VarnelsPicture.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "engine/core/base/Strings.h"
#include "game/puzzle/VarnelsSizes.h"
#include "platform/Utf8.h"

namespace {

// A whole decimal int, optionally signed; false for anything else.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here. A
  // lone "+" then leaves b == e and is refused.
  if (*b == '+') ++b;
  const auto [p, ec] = std::from_chars(b, e, out);
  // p == e refuses trailing text: "12a" stops at the 'a' and fails. A number too large for an int
  // comes back as an error in ec.
  return ec == std::errc() && p == e && b != e;
}

// "key: value" at the start of a line: letters, then a colon.
bool SplitKey(const std::string& line, std::string& key, std::string& value) {
  size_t i = 0;
  while (i < line.size() && std::isalpha(static_cast<unsigned char>(line[i]))) ++i;
  // Without a letter before the colon the line is no key and ParseVarnelsPicture takes it as a
  // grid row.
  if (i == 0 || i >= line.size() || line[i] != ':') return false;
  key = plat::LowerAscii(line.substr(0, i));
  value = TrimText(line.substr(i + 1));
  return true;
}

// Leaves out the characters the format gives a meaning: '.' is an empty cell, '#' starts a comment
// line, ':' ends a key and '=' splits a colour entry. Blanks and bytes above ASCII are out because
// a cell is exactly one byte and entries are split at white space.
bool IsColorChar(char ch) {
  const unsigned char u = static_cast<unsigned char>(ch);
  return u > ' ' && u < 127 && ch != '.' && ch != '#' && ch != ':' && ch != '=';
}

} // namespace

// r and c must lie inside the grid; At does no range check.
int TVarnelsPicture::PaletteNumberAt(int r, int c) const {
  const int v = Grid.At(r, c);
  return v < 0 ? 0 : ColorNumbers[static_cast<size_t>(v)];
}

// Works in two passes: the first sorts the lines into keys and grid rows, the second turns the
// rows into layers once the first found no error. Problems are collected rather than stopping at
// the first, and success is judged by the growth of `errors`, so entries the caller already had in
// it do no harm.
bool ParseVarnelsPicture(const std::string& text, int paletteCount, TVarnelsPicture& out,
                         std::vector<std::string>& errors) {
  out = TVarnelsPicture();
  const size_t errorsBefore = errors.size();
  auto fail = [&errors](int line, const std::string& message) {
    errors.push_back(line > 0 ? "line " + std::to_string(line) + ": " + message : message);
  };
  // The rows wait here with their line numbers, so that the second pass can still say where a bad
  // cell stands.
  std::vector<std::pair<int, std::string>> rows;  // (line number, text)
  bool haveColors = false;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = TrimText(raw);
    if (line.empty() || line[0] == '#') continue;
    std::string key, value;
    if (SplitKey(line, key, value)) {
      // The first grid row closes the header: a key after it is reported and its value ignored.
      if (!rows.empty()) {
        fail(lineNo, "key \"" + key + "\" after the grid");
        continue;
      }
      if (key == "title") {
        out.Title = value;
      } else if (key == "colors") {
        if (haveColors) fail(lineNo, "second \"colors:\" line");
        haveColors = true;
        std::istringstream items(value);
        std::string item;
        while (items >> item) {
          const size_t eq = item.find('=');
          int number = 0;
          // eq must be 1, so exactly one character stands before the '='. It is tested first
          // because it also ensures the item has the two characters that item[0] and substr(2)
          // rely on. "A=3" gives 'A' and 3; "AB=3" has eq 2 and is refused.
          if (eq != 1 || !IsColorChar(item[0]) || !ParseInt(item.substr(2), number)) {
            fail(lineNo, "colour \"" + item + "\" is not CHARACTER=NUMBER");
            continue;
          }
          // A paletteCount of 0 or less switches the upper bound off; the lower bound of 1 stays.
          if (number < 1 || (paletteCount > 0 && number > paletteCount)) {
            fail(lineNo, "palette number " + std::to_string(number) + " is outside the palette (1-" +
                             std::to_string(paletteCount) + ")");
            continue;
          }
          // ColorChars and ColorNumbers grow together, one entry per accepted colour, so the same
          // index k is the layer in both. A character or a palette number used twice would make
          // two layers indistinguishable.
          bool duplicate = false;
          for (size_t k = 0; k < out.ColorNumbers.size(); ++k) {
            if (out.ColorChars[k] == item[0]) {
              fail(lineNo, std::string("character '") + item[0] + "' is given twice");
              duplicate = true;
            } else if (out.ColorNumbers[k] == number) {
              fail(lineNo, "palette number " + std::to_string(number) + " is given twice");
              duplicate = true;
            }
          }
          if (duplicate) continue;
          out.ColorChars += item[0];
          out.ColorNumbers.push_back(number);
        }
        // Counts the accepted entries only, so a line whose entries were all refused gets this
        // message as well.
        if (out.ColorNumbers.empty() || out.ColorNumbers.size() > 4) {
          fail(lineNo, "a picture has 1 to 4 colours, this one " +
                           std::to_string(out.ColorNumbers.size()));
        }
      } else if (key == "size" || key == "numbersize") {
        int v = 0;
        const int count = key == "size" ? TileSizesCount : NumberSizesCount;
        if (!ParseInt(value, v) || v < 0 || v >= count) {
          fail(lineNo, key + " must be 0 to " + std::to_string(count - 1));
        } else if (key == "size") {
          out.Size = v;
        } else {
          out.NumberSize = v;
        }
      } else if (key == "position") {
        std::string v = value;
        for (char& ch : v) {
          if (ch == ',') ch = ' ';
        }
        std::istringstream xy(v);
        std::string xs, ys, rest;
        xy >> xs >> ys;
        // The comma has become a blank, so "10, 20" and "10 20" read alike. A missing Y leaves ys
        // empty, which ParseInt refuses, and a third token makes the last test true.
        if (!ParseInt(xs, out.PositionX) || !ParseInt(ys, out.PositionY) || (xy >> rest)) {
          fail(lineNo, "position must be two whole numbers X, Y");
        } else {
          out.HasPosition = true;
        }
      } else {
        fail(lineNo, "unknown key \"" + key + "\"");
      }
      continue;
    }
    rows.emplace_back(lineNo, line);
  }
  if (!haveColors) fail(0, "no \"colors:\" line");
  if (rows.empty()) fail(0, "no grid");
  if (rows.size() > static_cast<size_t>(MaxClueNumber)) {
    fail(0, "the grid has " + std::to_string(rows.size()) + " rows, at most " +
                std::to_string(MaxClueNumber) + " fit");
  }
  // The second pass needs at least one row and a valid colour list, so it must not start after an
  // error above.
  if (errors.size() != errorsBefore) return false;

  // The first row sets the width that the others are held to.
  const int cols = static_cast<int>(rows[0].second.size());
  if (cols > MaxClueNumber) {
    fail(rows[0].first, "the grid has " + std::to_string(cols) + " columns, at most " +
                            std::to_string(MaxClueNumber) + " fit");
  }
  out.Grid.Rows = static_cast<int>(rows.size());
  out.Grid.Cols = cols;
  // Starting from -1 lets the loop skip '.' cells without writing them.
  out.Grid.Cell.assign(static_cast<size_t>(out.Grid.Rows * cols), -1);
  std::vector<int> used(out.ColorNumbers.size(), 0);
  for (int r = 0; r < out.Grid.Rows; ++r) {
    const auto& [ln, row] = rows[static_cast<size_t>(r)];
    if (static_cast<int>(row.size()) != cols) {
      fail(ln, "row has " + std::to_string(row.size()) + " cells, the first row " +
                   std::to_string(cols));
      continue;
    }
    for (int c = 0; c < cols; ++c) {
      const char ch = row[static_cast<size_t>(c)];
      if (ch == '.') continue;
      // The position in ColorChars is the layer number: with "A=3 B=7" a 'B' cell is stored as
      // layer 1, and PaletteNumberAt gives 7 for it.
      const size_t layer = out.ColorChars.find(ch);
      if (layer == std::string::npos) {
        fail(ln, std::string("column ") + std::to_string(c + 1) + ": character '" + ch +
                     "' is not in the colors line");
        continue;
      }
      out.Grid.Cell[static_cast<size_t>(r * cols + c)] = static_cast<int>(layer);
      ++used[layer];
    }
  }
  // A colour without a cell would become a layer with no runs at all, so it is an error.
  for (size_t k = 0; k < used.size(); ++k) {
    if (used[k] == 0) fail(0, std::string("colour '") + out.ColorChars[k] + "' is not used");
  }
  return errors.size() == errorsBefore;
}
