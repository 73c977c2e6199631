// The nested key/value text store: tree, text form, paths and file access.
#include "publisher/RCMFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/base/Convert.h"
#include "engine/core/base/Report.h"
#include "engine/core/base/Strings.h"
#include "platform/Files.h"
#include "platform/Utf8.h"

namespace {

// Keeps settings as a tree of named groups and turns it into text and back. Loading checks the
// brace balance first, then ReadGroup builds the tree recursively and readEntry parses each
// finished line; saving walks the tree through the groups' save and the entries' toTxt. The
// setters and getters split a "::" path, follow its groups and use the last piece as the key, with
// names compared regardless of ASCII case. Reader and writer depend on each other's exact spacing
// and quoting, so a change to one needs the matching change in the other.
bool SameName(const std::string& a, const std::string& b) { return plat::UpperAscii(a) == plat::UpperAscii(b); }

// Path pieces between "::".
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t at = path.find("::", start);
    if (at == std::string::npos) {
      pieces.push_back(path.substr(start));
      return pieces;
    }
    pieces.push_back(path.substr(start, at - start));
    start = at + 2;
  }
}

// Pieces at `separator`, which does not split inside double quotes.
std::vector<std::string> SplitOutsideQuotes(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  pieces.push_back(piece);
  return pieces;
}

// A number value as written: whole values as plain digits, others as stored, empty as "0".
std::string NumberText(const std::string& stored) {
  if (TrimText(stored).empty()) return "0";
  const double value = TextToFloat(stored);
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15) {
    return std::to_string(static_cast<long long>(value));
  }
  return stored;
}

// Reads one group from text[start, end): entries up to each line feed, sub-groups at "{",
// the end at "}". Braces and "=" inside double quotes are plain characters, as the brace
// check counts them. False for a group left open or nested too deep.
bool ReadGroup(const std::string& text, size_t start, size_t end, int depth, TRCMGroup& group, bool isRoot) {
  if (depth > kMaxRCMDepth) return false;
  std::string nameText, lineText;
  bool hasEquals = false, quoted = false;
  size_t i = start;
  while (i < end) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (c == '{' && !quoted) {
      auto sub = std::make_shared<TRCMGroup>();
      sub->_id = TrimText(nameText);
      // The end shrinks by one per level, which leaves room for the parent's own "}". For the
      // root's groups that last character is the line feed LoadFromText adds: "A{}" becomes 4
      // characters long, and the group reads up to offset 3 and finds its "}" at 2.
      if (end == 0 || !ReadGroup(text, i + 1, end - 1, depth + 1, *sub, false)) return false;
      group._listaGrup.push_back(sub);
      // Continues just after the sub-group's "}", so its contents are not read a second time as
      // part of this group.
      i = static_cast<size_t>(sub->_pos);
      nameText.clear();
      lineText.clear();
      hasEquals = false;
      continue;
    }
    if (c == '}' && !quoted) {
      group._pos = static_cast<int>(i + 1);
      return true;
    }
    if (c == '\n') {
      // A quote left open ends with its line, just as in the brace count of LoadFromText; the two
      // must agree.
      quoted = false;
      if (hasEquals) {
        // readEntry gives null when the only "=" stands inside quotes; such a line is dropped.
        if (auto entry = TRCMFile::readEntry(TRCMFile::myTrim(lineText))) group._listaWpisow.push_back(entry);
        nameText.clear();
        lineText.clear();
        hasEquals = false;
      }
    } else {
      if (c == '=') hasEquals = true;
      nameText += c;
      lineText += c;
    }
    ++i;
  }
  group._pos = static_cast<int>(end);
  // Running out of text is the normal end for the root, but means a missing "}" for any other
  // group.
  return isRoot;
}

}  // namespace

std::string TRCMEntry::toTxt() const {
  std::string out = _id + " = ";
  // An entry of another type is written with its key alone.
  if (_type != 0 && _type != 1) return out;
  for (size_t i = 0; i < _value.size(); ++i) {
    if (i > 0) out += ", ";
    out += _type == 0 ? "\"" + _value[i] + "\"" : NumberText(_value[i]);
  }
  return out;
}

// Index 4095 is the last one accepted. Values skipped over while growing are empty texts.
void TRCMEntry::setValue(const std::string& value, int index) {
  if (index < 0 || index >= kMaxRCMValues) return;
  if (static_cast<int>(_value.size()) < index + 1) _value.resize(static_cast<size_t>(index) + 1);
  _value[static_cast<size_t>(index)] = value;
}

// Drops the values held before; a count below 0 gives none, one above 4096 gives 4096.
void TRCMEntry::createArray(int n) { _value.assign(static_cast<size_t>(std::clamp(n, 0, kMaxRCMValues)), ""); }

// Writes a group's entries before its sub-groups. A group without a name adds neither braces nor
// an indent level, so its contents stay at the caller's level.
std::string TRCMGroup::save(const std::string& indent) const {
  std::string out;
  const bool named = !_id.empty();
  const std::string inner = named ? indent + "\t" : indent;
  if (named) {
    out += indent + _id + " {\n";
    if (_listaWpisow.empty()) out += "\n";
  }
  for (const auto& entry : _listaWpisow) out += inner + entry->toTxt() + "\n";
  for (const auto& group : _listaGrup) out += group->save(inner);
  if (named) out += indent + "}\n\n";
  return out;
}

void TRCMGroup::showGroup(const std::string& indent) const { DebugPrint(save(indent)); }

TRCMGroupPtr TRCMGroup::getGroup(const std::string& name) const {
  for (const auto& group : _listaGrup) {
    if (SameName(group->_id, name)) return group;
  }
  return nullptr;
}

TRCMEntryPtr TRCMGroup::getEntry(const std::string& name) const {
  for (const auto& entry : _listaWpisow) {
    if (SameName(entry->_id, name)) return entry;
  }
  return nullptr;
}

// An entry that already exists keeps its type; only a new one is marked as text.
void TRCMGroup::setStringEntry(const std::string& key, const std::string& value, int index) {
  if (auto entry = getEntry(key)) {
    entry->setValue(value, index);
    return;
  }
  _addEntry(key, value, index)->_type = 0;
}

// Stores the number as text. As with setStringEntry, only a new entry gets its type here.
void TRCMGroup::setFloatEntry(const std::string& key, float value, int index) {
  const std::string text = FloatToShortText(value);
  if (auto entry = getEntry(key)) {
    entry->setValue(text, index);
    return;
  }
  _addEntry(key, text, index)->_type = 1;
}

// The caller sets the type afterwards. A new number entry at index 2 gets three values, and the
// first two, being empty, are written as 0.
TRCMEntryPtr TRCMGroup::_addEntry(const std::string& key, const std::string& value, int index) {
  auto entry = std::make_shared<TRCMEntry>();
  entry->_id = key;
  entry->setValue(value, index);
  _listaWpisow.push_back(entry);
  return entry;
}

std::string TRCMFile::ToString() const {
  std::string out;
  // Starts at the root's groups, so the root's own name "MAINGROUP" does not appear in the file.
  for (const auto& group : _grupa->_listaGrup) out += group->save("");
  return out;
}

bool TRCMFile::save(const std::string& path) const {
  if (!plat::SaveText(path, ToString())) {
    ReportError("Can't save the store '" + path + "'.");
    return false;
  }
  return true;
}

// Both paths are recorded before the file is checked, so they name the last file tried even after
// a failure.
bool TRCMFile::Load(const std::string& path) {
  _path = path;
  std::error_code ec;
  // With the error code this overload reports a failure instead of throwing it; the path is then
  // kept as given.
  const auto absolute = std::filesystem::absolute(path, ec);
  _realPath = ec ? path : absolute.string();
  if (!plat::FileExists(path)) {
    errorMsg("File '" + path + "' not found.");
    return false;
  }
  std::string text;
  if (!plat::LoadText(path, text)) {
    errorMsg("File '" + path + "' can't be read.");
    return false;
  }
  return LoadFromText(text);
}

bool TRCMFile::LoadFromText(const std::string& text) {
  _txt = text;
  // An empty text counts as success and leaves the current tree in place.
  if (_txt.empty()) return true;
  // ReadGroup leaves the last character out of a top-level group's range, so a closing "}" must
  // not be that character.
  if (_txt.back() == '}') _txt += '\n';
  int opens = 0, closes = 0;
  bool quoted = false;
  for (char c : _txt) {
    if (c == '"') quoted = !quoted;
    if (c == '\n') quoted = false;
    if (!quoted && c == '{') ++opens;
    if (!quoted && c == '}') ++closes;
  }
  if (opens != closes) {
    errorMsg("Unbalanced groups: " + std::to_string(opens) + " '{' and " + std::to_string(closes) + " '}'.");
    return false;
  }
  // Builds a separate tree and assigns it only at the end, so a failed read leaves the old one
  // whole.
  auto root = std::make_shared<TRCMGroup>();
  root->_id = "MAINGROUP";
  if (!ReadGroup(_txt, 0, _txt.size(), 0, *root, true)) {
    errorMsg("Groups nested too deep or left open.");
    return false;
  }
  _grupa = root;
  return true;
}

std::string TRCMFile::myTrim(const std::string& text) { return TrimText(text); }

TRCMEntryPtr TRCMFile::readEntry(const std::string& line) {
  // The key ends at the first "=" outside double quotes.
  size_t at = std::string::npos;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '=' && !quoted) {
      at = i;
      break;
    }
  }
  if (at == std::string::npos) return nullptr;
  auto entry = std::make_shared<TRCMEntry>();
  entry->_id = myTrim(line.substr(0, at));
  const std::string valueText = line.substr(at + 1);
  const std::string trimmed = myTrim(valueText);
  // A first character of 0-9 or "-" marks numbers. A quoted "12" begins with a quote and stays
  // text. The first value decides for the whole entry.
  entry->_type = (!trimmed.empty() && ((trimmed[0] >= '0' && trimmed[0] <= '9') || trimmed[0] == '-')) ? 1 : 0;
  for (std::string piece : SplitOutsideQuotes(valueText, ',')) {
    if (static_cast<int>(entry->_value.size()) >= kMaxRCMValues) break;
    if (entry->_type == 0) {
      // The blank before the value, its opening and its closing quote.
      piece = piece.size() >= 3 ? piece.substr(2, piece.size() - 3) : "";
    } else {
      // Blanks around a number would otherwise grow by one with every save.
      piece = myTrim(piece);
    }
    entry->_value.push_back(piece);
  }
  return entry;
}

// Creates the missing groups along the path, so the result is not null. The last piece is the key
// and gets no group.
TRCMGroupPtr TRCMFile::getGroupSet(const std::vector<std::string>& pieces) {
  TRCMGroupPtr group = _grupa;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    TRCMGroupPtr next = group->getGroup(pieces[i]);
    if (!next) {
      next = std::make_shared<TRCMGroup>();
      next->_id = pieces[i];
      group->_listaGrup.push_back(next);
    }
    group = next;
  }
  return group;
}

// Stops with null at the first missing group, so that reading leaves the tree unchanged.
TRCMGroupPtr TRCMFile::getGroup(const std::vector<std::string>& pieces) const {
  TRCMGroupPtr group = _grupa;
  for (size_t i = 0; group && i + 1 < pieces.size(); ++i) group = group->getGroup(pieces[i]);
  return group;
}

void TRCMFile::setString(const std::string& path, const std::string& value, int index) {
  const auto pieces = SplitPath(path);
  getGroupSet(pieces)->setStringEntry(pieces.back(), value, index);
}

void TRCMFile::setFloat(const std::string& path, float value, int index) {
  const auto pieces = SplitPath(path);
  getGroupSet(pieces)->setFloatEntry(pieces.back(), value, index);
}

std::string TRCMFile::getString(const std::string& path, int index) const {
  const auto pieces = SplitPath(path);
  const TRCMGroupPtr group = getGroup(pieces);
  const TRCMEntryPtr entry = group ? group->getEntry(pieces.back()) : nullptr;
  // A missing value and a stored empty text look the same to the caller.
  if (!entry || index < 0 || index >= static_cast<int>(entry->_value.size())) return "";
  return entry->_value[static_cast<size_t>(index)];
}

float TRCMFile::getFloat(const std::string& path, int index, int show) const {
  // A non-zero show prints the group holding the key before the value is read.
  if (show != 0) {
    if (const TRCMGroupPtr group = getGroup(SplitPath(path))) group->showGroup("");
  }
  return TextToFloat(getString(path, index));
}

void TRCMFile::mPrintAll() const { DebugPrint(ToString()); }

void TRCMFile::errorMsg(const std::string& text) const { DebugPrint(text); }

TRCMFilePtr CreateRCMFile() {
  auto file = std::make_shared<TRCMFile>();
  return file;
}

// The result of Load is not passed on: after a failure the caller still gets a store, with an
// empty tree.
TRCMFilePtr LoadRCMFile(const std::string& path) {
  auto file = CreateRCMFile();
  file->Load(path);
  return file;
}

// Reads the whole text and discards it, so the caller can tell an unreadable file from one with
// damaged contents before calling Load.
bool CanReadTextFile(const std::string& path) {
  std::string text;
  return plat::FileExists(path) && plat::LoadText(path, text);
}
