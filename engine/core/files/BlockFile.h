// Block files: the engine's text data format of named blocks and typed entries; tree, tokenizer, parser, writer.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Convert.h"

class TBlockFile;
using TBlockFilePtr = std::shared_ptr<TBlockFile>;

// Value type codes of an entry.
enum : int { BLOCK_STRING = 0, BLOCK_INT = 1, BLOCK_FLOAT = 2, BLOCK_BOOL = 3 };

// One node: a block (MyType 0, child nodes) or an entry (MyType 1, a list of typed values).
class TBlockFile {
public:
  std::vector<TBlockFilePtr> SubFiles;
  int MyType = 0;
  std::string name;
  std::vector<std::string> Value;
  std::vector<int> typ;

  TBlockFile() = default;
  TBlockFile(const TBlockFile&) = default;
  TBlockFile& operator=(const TBlockFile&) = default;
  // Frees deep subtrees without deep recursion.
  ~TBlockFile();

  // Binary dump of the node and its subtree (nothing reads it back). 1 when the stream took it.
  int SaveData(std::ostream& out) const;
  int isABlock() const { return Value.empty() ? 1 : 0; }
  int isIndex(int i) const { return i >= 0 && static_cast<size_t>(i) < Value.size() ? 1 : 0; }
  // First child named `name` ignoring case; nullptr when none.
  TBlockFilePtr isBlock(std::string_view childName) const;
  // As isBlock, but a new empty node (not attached to the tree) when none matches.
  TBlockFilePtr GetBlock(std::string_view childName) const;
  TBlockFilePtr GetBlockNO_NEW(std::string_view childName) const { return isBlock(childName); }
  std::string GetString(int i) const;
  float GetFloat(int i) const;
  int GetInt(int i) const;
  // 1 for "TRUE", 0 for "FALSE" (trimmed, any case), else the value as an int; 0 when missing.
  int GetBool(int i) const;
  int AddBlock(TBlockFilePtr child);
  // Sets value i and its type code, growing both lists to i + 1 first when needed.
  int AddEntry(std::string value, int i, int type);
  int Resize(int n);
  int GetSize() const { return static_cast<int>(Value.size()); }
  // Text form of the node and its subtree, each line starting with `indent`.
  std::string ToString2(const std::string& indent) const;
};

// One token of a block file's text. `T` views the text given to the tokenizer.
struct TToken {
  int Char = 0;     // column of the token's first character
  int Line = 0;     // from 1
  std::string_view T;
  int MyType = 0;   // 0 text, 1 entry name, 2 block name, 3 "{", 4 "}", 5 ";" or line break,
                    // 6 "=", 7 double quote, 8 ","
  bool Quoted = false;  // made of text between double quotes: always a plain text token

  // Value type code of the token's text (0 string, 1 int, 2 float, 3 bool).
  int GetEntryType() const;
  static int EntryTypeOf(std::string_view text);
  // Types this token by its text and re-types the token before it.
  void FindType(TToken& previous);
  std::string ToString() const;
};

// The tokens of a text as a queue, produced on demand (a token's type is final once the
// token after it exists). The text must outlive the queue.
class TTokenQueue {
public:
  explicit TTokenQueue(std::string_view text);
  // True when the queue holds at least k + 1 tokens.
  bool Has(size_t k);
  bool Empty() { return !Has(0); }
  // Token k from the front (valid until the next Has).
  TToken& At(size_t k) { return ring_[(head_ + k) & (ring_.size() - 1)]; }
  void PopFront();

private:
  void Produce();
  void Flush(bool quoted);
  void AddSpecial(size_t at);
  void AddToken(const TToken& t);

  std::string_view text_;
  size_t pos_ = 0;
  int column_ = 1;
  int line_ = 1;
  bool inQuote_ = false;
  size_t pendingStart_ = 0;
  size_t pendingLen_ = 0;
  int pendingChars_ = 0;
  bool hasLast_ = false;
  std::vector<TToken> ring_;  // power-of-two ring; holds only the few tokens not yet consumed
  size_t head_ = 0;
  size_t count_ = 0;
};

// The tokenizer: the whole token list of a text.
class TokenCreator {
public:
  static std::vector<TToken> CreateTokens(std::string_view text);
  static TToken CreateToken(std::string_view text, int column, int line);
};

// Fills one block from the token queue.
class TBlockParser {
public:
  TBlockFilePtr BlockFile;
  TBlockParser();

  // Reads blocks and entries into BlockFile (named by the upper-cased name) until the queue
  // is empty or a "}" closes it.
  TBlockFilePtr Parse(std::string_view name, TTokenQueue& tokens);
  void AddBlock(std::string_view name, TTokenQueue& tokens);
  void AddEntry(std::string_view name, TTokenQueue& tokens);
  // Prints "ERROR in 'file' (Line L Char C): message!" to standard error ("ERROR (Line ..."
  // for a text of no name).
  static void ParseError(const TToken& token, const std::string& message);

private:
  static void ReadEntry(TBlockFile& block, std::string_view name, TTokenQueue& tokens);
};

// Parse-error lines printed since start (tools and tests read it).
int BlockParseErrorCount();

// Resolves the url, reads and (when it starts with "%%") descrambles the text, and parses
// it. An unreadable file gives an empty root and a reported error.
TBlockFilePtr LoadBlockFile(const std::string& url);
// The parse of a decoded text (descrambled first when it starts with "%%"); the root takes
// the upper-cased name, and parse errors name the file by `name`.
TBlockFilePtr ParseBlockFileText(std::string_view text, std::string_view name);
// The text SaveBlockFile writes for the root (before encoding).
std::string BlockFileText(const TBlockFilePtr& root, int scramble = 0);
// Writes the root's children to the file named by the root's name (atomically; Latin-1, or
// UTF-16LE with its mark when a character exceeds 255). 1 on success; a failure is reported.
int SaveBlockFile(const TBlockFilePtr& root, int scramble = 0);

TBlockFilePtr NewBlockFile(const std::string& name, const TBlockFilePtr& parent = nullptr);
TBlockFilePtr AddBlockEntry(const TBlockFilePtr& block, const std::string& name);
// An independent copy of a node and its whole subtree (no recursion: any depth).
TBlockFilePtr CopyBlockFile(const TBlockFile& node);

int SetBlockString(const TBlockFilePtr& block, const std::string& key, const std::string& value,
                   int index = 0, int alwaysNew = 0);
int SetBlockInt(const TBlockFilePtr& block, const std::string& key, int value, int index = 0,
                int alwaysNew = 0);
int SetBlockFloat(const TBlockFilePtr& block, const std::string& key, float value, int index = 0,
                  int alwaysNew = 0);
int SetBlockBool(const TBlockFilePtr& block, const std::string& key, int value, int index = 0,
                 int alwaysNew = 0);

std::string GetBlockString(const TBlockFilePtr& block, std::string_view path, int index = 0);
int GetBlockInt(const TBlockFilePtr& block, std::string_view path, int index = 0);
float GetBlockFloat(const TBlockFilePtr& block, std::string_view path, int index = 0);
float GetBlockFloat2(const TBlockFilePtr& block, std::string_view path, int index = 0);
int GetBlockBool(const TBlockFilePtr& block, std::string_view path, int index = 0);

// Walks a "::" path: never nullptr (a missing level gives a detached empty node).
TBlockFilePtr GetBlockByPath(const TBlockFilePtr& block, std::string_view path);
// Walks a "::" path: nullptr as soon as a level is missing.
TBlockFilePtr FindBlockByPath(const TBlockFilePtr& block, std::string_view path);
int HasBlockPath(const TBlockFilePtr& block, std::string_view path);
int HasChildBlock(const TBlockFilePtr& block, std::string_view name);
// Child blocks (MyType 0) named `name` ignoring case, in order.
std::vector<TBlockFilePtr> GetBlocksNamed(const TBlockFilePtr& block, std::string_view name);
std::vector<TBlockFilePtr> GetChildBlocks(const TBlockFilePtr& block);
// Child entries (MyType 1) named `name` ignoring case; every child entry when name is "".
std::vector<TBlockFilePtr> GetEntriesNamed(const TBlockFilePtr& block, std::string_view name);
// {head} for a path without "::" (or shorter than 2 characters), else {head, tail}.
std::vector<std::string> SplitBlockPath(std::string_view path);
