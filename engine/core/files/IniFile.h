// INI files: sections of key/value pairs, read line-insensitively and upper-cased.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One key and value pair.
class TIniParam {
public:
  std::string id;
  std::string data;

  std::string ToString() const { return id + " = " + data; }
  int GetBool() const;
  float GetFloat() const;
  int GetInt() const;
};
using TIniParamPtr = std::shared_ptr<TIniParam>;

// One section.
class TIniBlock {
public:
  std::string name;
  std::vector<TIniParamPtr> params;

  // Data of the first pair whose id equals key ignoring case; "" when none.
  std::string GetParam(std::string_view key) const;
  int GetParamInt(std::string_view key) const;
  float GetParamFloat(std::string_view key) const;
  int SetParamInt(const std::string& key, int value);
  // The float in the form "%#.9g".
  int SetParamFloat(const std::string& key, float value);
  // Replaces the data of the first pair with that key (ignoring case), else appends a pair;
  // key and value are kept as given.
  int SetParam(const std::string& key, const std::string& value);
  std::string ToString() const;
};
using TIniBlockPtr = std::shared_ptr<TIniBlock>;
using TIniFile = std::vector<TIniBlockPtr>;

// The sections of a file in file order; an unreadable file gives none and a reported error.
TIniFile LoadIni(const std::string& url);
// The sections of a decoded text.
TIniFile ParseIniText(std::string_view text);
// Reads one section whose header token is given; takes its pairs off the front of the tokens
// (from index `pos`, which it advances) up to the next "[" token.
TIniBlockPtr ParseIniBlock(const std::string& header, const std::vector<std::string>& tokens, size_t& pos);
// Words split at blanks, "=" (a token of its own) and line feeds, trimmed; empty words dropped.
std::vector<std::string> SplitIniText(std::string_view text);
// A pair with key and value upper-cased.
TIniParamPtr NewIniParam(const std::string& key, const std::string& value);
TIniBlockPtr NewIniBlock(const std::string& name);
// The text SaveIni writes.
std::string IniText(const TIniFile& blocks);
// Writes the sections atomically (Latin-1, or UTF-16LE with its mark when a character
// exceeds 255). True on success; a failure is reported.
bool SaveIni(const TIniFile& blocks, const std::string& url);
