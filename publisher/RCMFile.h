// The nested key/value text store ("RCM"): named groups of entries and sub-groups, read from and
// written to a text file as a whole. Every group read is written back, also those of other games.
#pragma once
#include <memory>
#include <string>
#include <vector>

// One entry: a key with one or more values, all texts (type 0) or all numbers (type 1).
class TRCMEntry {
 public:
  std::string _id;
  std::vector<std::string> _value;
  int _type = 0;

  // key + " = " + the values (texts quoted, numbers bare), separated by ", ".
  std::string toTxt() const;
  // Value `index` := value; the array grows to index + 1 values when shorter. A negative index
  // or one beyond kMaxRCMValues changes nothing.
  void setValue(const std::string& value, int index);
  void createArray(int n);
};
using TRCMEntryPtr = std::shared_ptr<TRCMEntry>;

class TRCMGroup;
using TRCMGroupPtr = std::shared_ptr<TRCMGroup>;

class TRCMGroup {
 public:
  std::string _id;
  int _pos = 0;  // while reading: offset just after the closing "}"
  std::vector<TRCMGroupPtr> _listaGrup;
  std::vector<TRCMEntryPtr> _listaWpisow;

  std::string save(const std::string& indent) const;
  void showGroup(const std::string& indent) const;
  // First sub-group / entry of that name, ignoring case; null when none.
  TRCMGroupPtr getGroup(const std::string& name) const;
  TRCMEntryPtr getEntry(const std::string& name) const;
  void setStringEntry(const std::string& key, const std::string& value, int index);
  void setFloatEntry(const std::string& key, float value, int index);
  TRCMEntryPtr _addEntry(const std::string& key, const std::string& value, int index);
};

// Groups deeper than this make a file unreadable (nothing of it is taken).
constexpr int kMaxRCMDepth = 64;
// Values per entry that a setter or a file may create.
constexpr int kMaxRCMValues = 4096;

class TRCMFile {
 public:
  TRCMGroupPtr _grupa = std::make_shared<TRCMGroup>();
  std::string _path;
  std::string _realPath;
  std::string _txt;

  std::string ToString() const;
  // Writes the store atomically; false (and reported) when it could not be written.
  bool save(const std::string& path) const;
  // True when the file was read into a new tree. A missing, unreadable or damaged file
  // (unbalanced braces, a group left open, nesting beyond kMaxRCMDepth) keeps the old tree.
  bool Load(const std::string& path);
  // Loads from a text already in memory (what Load does after reading the file).
  bool LoadFromText(const std::string& text);

  // Values along "::"-separated paths; the last piece is the key.
  void setString(const std::string& path, const std::string& value, int index);
  void setFloat(const std::string& path, float value, int index);
  // "" / 0 for a missing group, entry or value; nothing is created.
  std::string getString(const std::string& path, int index) const;
  float getFloat(const std::string& path, int index, int show = 0) const;
  TRCMGroupPtr getGroup(const std::vector<std::string>& pieces) const;
  TRCMGroupPtr getGroupSet(const std::vector<std::string>& pieces);

  static std::string myTrim(const std::string& text);
  static TRCMEntryPtr readEntry(const std::string& line);
  void mPrintAll() const;
  void errorMsg(const std::string& text) const;
};
using TRCMFilePtr = std::shared_ptr<TRCMFile>;

TRCMFilePtr CreateRCMFile();
TRCMFilePtr LoadRCMFile(const std::string& path);
// True when the file exists and reads as a whole.
bool CanReadTextFile(const std::string& path);
