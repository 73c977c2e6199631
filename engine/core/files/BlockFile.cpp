// Block files: the engine's text data format of named blocks and typed entries; tree, tokenizer, parser, writer.
#include "engine/core/files/BlockFile.h"

#include "engine/core/base/Report.h"
#include "engine/core/base/Scrambler.h"
#include "engine/core/files/Url.h"
#include "platform/Files.h"
#include "platform/Utf8.h"
#include "platform/Zip.h"

#include <array>
#include <cstdio>
#include <ostream>

namespace {

// Text runs through a queue that cuts it into tokens on demand, then a parser that builds a tree
// of blocks and entries; a writer walks such a tree back to text. The queue works one token ahead,
// because a following '{' or '=' decides what a name stands for. Tokens are views into the source
// text, which must outlive the parse, while the tree holds its own strings. In nodes, MyType 0 is
// a block with children and 1 an entry with values; token types are a separate numbering. Loading,
// saving, copying and path lookups are built on these parts.
int gParseErrors = 0;
// The name of the file being parsed, for the error lines ("" for texts of no file).
thread_local std::string_view gParsingName;

// Characters with codes below 33 are cut at both ends.
std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) < 33) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) < 33) --e;
  return s.substr(b, e - b);
}

// An unquoted one-character token with this text.
bool Is(const TToken& t, char c) { return !t.Quoted && t.T.size() == 1 && t.T[0] == c; }

// Separators outside quotes (each a token of its own).
constexpr std::array<bool, 256> MakeSeparators() {
  std::array<bool, 256> a{};
  for (unsigned char c : {' ', ',', '\t', '=', '{', '}', '\\', ';'}) a[c] = true;
  return a;
}
constexpr std::array<bool, 256> kSeparator = MakeSeparators();

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters:
// a two-byte letter is one column.
bool IsLeadByte(unsigned char b) { return (b & 0xC0) != 0x80; }

TBlockFilePtr MakeNode(std::string name, int type) {
  auto n = std::make_shared<TBlockFile>();
  n->name = std::move(name);
  n->MyType = type;
  return n;
}

} // namespace

// ---------------------------------------------------------------------------- TBlockFile

TBlockFile::~TBlockFile() {
  // Letting nested shared pointers destroy each other would recurse once per level, so descendants
  // are moved to a flat list and released one at a time.
  if (SubFiles.empty()) return;
  std::vector<TBlockFilePtr> pending = std::move(SubFiles);
  while (!pending.empty()) {
    TBlockFilePtr p = std::move(pending.back());
    pending.pop_back();
    // A count of 1 means this list holds the last owner, so the children may be taken away. A node
    // that is still owned elsewhere must keep them.
    if (p && p.use_count() == 1 && !p->SubFiles.empty()) {
      for (auto& c : p->SubFiles) pending.push_back(std::move(c));
      p->SubFiles.clear();
    }
  }
}

int TBlockFile::SaveData(std::ostream& out) const {
  // name, kind, then the children or (type, text, marker) per value, then "#}#".
  struct Frame {
    const TBlockFile* node;
    size_t next;
  };
  std::vector<Frame> stack{{this, 0}};
  out << name << '\n' << MyType << '\n';
  while (!stack.empty()) {
    Frame& f = stack.back();
    const TBlockFile* n = f.node;
    // An entry writes its values and goes straight on to the end marker. A block comes back here
    // once per child and reaches the marker when none is left.
    if (n->MyType == 1) {
      for (size_t i = 0; i < n->Value.size(); ++i) out << n->typ[i] << '\n' << n->Value[i] << '\n' << "#,#\n";
    } else if (f.next < n->SubFiles.size()) {
      // The index advances before the push below, because push_back may move the frames and leave
      // f dangling.
      const TBlockFile* c = n->SubFiles[f.next++].get();
      if (c) {
        out << c->name << '\n' << c->MyType << '\n';
        stack.push_back({c, 0});
      }
      continue;
    }
    out << "#}#\n";
    stack.pop_back();
  }
  return out.good() ? 1 : 0;
}

TBlockFilePtr TBlockFile::isBlock(std::string_view childName) const {
  // The first match in order wins, whether block or entry. Later ones of the same name are reached
  // through GetBlocksNamed and GetEntriesNamed.
  for (const auto& c : SubFiles)
    if (c && plat::EqualsIgnoreCase(c->name, childName)) return c;
  return nullptr;
}

TBlockFilePtr TBlockFile::GetBlock(std::string_view childName) const {
  TBlockFilePtr b = isBlock(childName);
  // The new node is not attached to this tree: reading it gives zeros and empty texts, and
  // anything added to it does not reach the tree.
  return b ? b : std::make_shared<TBlockFile>();
}

std::string TBlockFile::GetString(int i) const { return isIndex(i) ? Value[static_cast<size_t>(i)] : std::string(); }

float TBlockFile::GetFloat(int i) const { return isIndex(i) ? TextToFloat(Value[static_cast<size_t>(i)]) : 0.0f; }

int TBlockFile::GetInt(int i) const { return isIndex(i) ? TextToInt(Value[static_cast<size_t>(i)]) : 0; }

int TBlockFile::GetBool(int i) const {
  if (!isIndex(i)) return 0;
  const std::string& v = Value[static_cast<size_t>(i)];
  const std::string_view t = Trim(v);
  if (plat::EqualsIgnoreCase(t, "TRUE")) return 1;
  if (plat::EqualsIgnoreCase(t, "FALSE")) return 0;
  // Other text is read as a number, so "2" gives 2; the result is not limited to 0 and 1.
  return TextToInt(v);
}

int TBlockFile::AddBlock(TBlockFilePtr child) {
  SubFiles.push_back(std::move(child));
  return 1;
}

int TBlockFile::AddEntry(std::string value, int i, int type) {
  // Value and typ are parallel and must change together. An index equal to the size appends, a
  // smaller one overwrites, and a larger one first fills the gap: with one value present, index 3
  // makes four values, of which 1 and 2 are empty with type 0.
  if (i < 0) return 0;
  const auto at = static_cast<size_t>(i);
  if (at == Value.size()) {
    Value.push_back(std::move(value));
    typ.push_back(type);
    return 1;
  }
  if (at > Value.size()) Resize(i + 1);
  Value[at] = std::move(value);
  typ[at] = type;
  return 1;
}

int TBlockFile::Resize(int n) {
  // A negative size counts as 0; a smaller size drops values from the end.
  const size_t size = n < 0 ? 0 : static_cast<size_t>(n);
  Value.resize(size);
  typ.resize(size, 0);
  return 1;
}

namespace {

void AppendValue(std::string& out, const TBlockFile& entry, size_t i) {
  const std::string& v = entry.Value[i];
  switch (entry.typ[i]) {
    case BLOCK_INT:
      // Numbers are parsed and printed again, so the output has the writer's number format and not
      // necessarily the characters that were read.
      out += IntToText(TextToInt(v));
      break;
    case BLOCK_FLOAT:
      out += FloatToText9(TextToFloat(v));
      break;
    case BLOCK_BOOL:
      out += v;
      break;
    default: {
      // There is no escape form: a double quote would end the string and a line break the entry.
      out += '"';
      bool mended = false;
      for (char c : v) {
        if (c == '"') {
          out += '\'';
          mended = true;
        } else if (c == '\n') {
          out += ' ';
          mended = true;
        } else {
          out += c;
        }
      }
      out += '"';
      if (mended)
        ReportWarning("Block file entry '" + entry.name +
                      "': double quote written as ' and line break as a blank");
      break;
    }
  }
}

void AppendNode(std::string& out, const TBlockFile& root, const std::string& baseIndent) {
  struct Frame {
    const TBlockFile* node;
    size_t next;
  };
  std::string indent = baseIndent;
  std::vector<Frame> stack;
  // An entry is written whole at once; only a block gets a frame. If the root is an entry, the
  // loop below has nothing to do.
  auto open = [&](const TBlockFile& n) {
    if (n.MyType == 1) {
      // An entry without values leaves no trace in the text, so it is gone after saving and
      // loading.
      if (n.Value.empty()) return;
      out += indent;
      out += n.name;
      out += " = ";
      for (size_t i = 0; i < n.Value.size(); ++i) {
        if (i) out += ", ";
        AppendValue(out, n, i);
      }
      out += '\n';
      return;
    }
    out += indent;
    out += n.name;
    out += "{\n";
    indent += '\t';
    stack.push_back({&n, 0});
  };
  open(root);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < f.node->SubFiles.size()) {
      const TBlockFile* c = f.node->SubFiles[f.next++].get();
      if (c) open(*c);
      continue;
    }
    stack.pop_back();
    // One tab comes off before the brace is written, which lines the brace up with the block's
    // name.
    indent.pop_back();
    out += indent;
    out += "}\n";
  }
}

} // namespace

std::string TBlockFile::ToString2(const std::string& indent) const {
  std::string out;
  AppendNode(out, *this, indent);
  return out;
}

// ---------------------------------------------------------------------------- TToken

int TToken::GetEntryType() const { return EntryTypeOf(T); }

int TToken::EntryTypeOf(std::string_view text) {
  // The trimmed copy serves only the tests for emptiness and for TRUE or FALSE; the loop examines
  // the raw text. So "-12" is an integer and "1.50" a float, but "1e5" and "12 " are strings
  // because of the letter and the blank.
  const std::string_view t = Trim(text);
  if (t.empty()) return BLOCK_STRING;
  if (plat::EqualsIgnoreCase(t, "TRUE") || plat::EqualsIgnoreCase(t, "FALSE")) return BLOCK_BOOL;
  bool dot = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= '0' && c <= '9') continue;
    if (c == '.') {
      dot = true;
      continue;
    }
    if (c == ' ') return BLOCK_STRING;
    if (c < 33) continue;
    if (c == '-' && i == 0) continue;
    return BLOCK_STRING;
  }
  return dot ? BLOCK_FLOAT : BLOCK_INT;
}

void TToken::FindType(TToken& previous) {
  // Quoted text is always plain text and never re-types its neighbour.
  if (Quoted || T.size() != 1) return;
  switch (T[0]) {
    case '{':
      MyType = 3;
      // The brace decides the type of the token before it: in "Menu{" the name becomes 2, a block
      // start, as '=' makes a name 1, an entry start. A token's type is therefore final only once
      // its successor has been queued.
      if (!previous.Quoted) previous.MyType = 2;
      break;
    case '}':
      MyType = 4;
      break;
    case '=':
      MyType = 6;
      if (!previous.Quoted) previous.MyType = 1;
      break;
    case ';':
    case '\n':
      MyType = 5;
      break;
    case '"':
      MyType = 7;
      break;
    case ',':
      MyType = 8;
      break;
    default:
      break;
  }
}

std::string TToken::ToString() const {
  return "<LINE " + std::to_string(Line) + " CHAR " + std::to_string(Char) + " TYPE = " + std::to_string(MyType) +
         " > " + std::string(T);
}

// ---------------------------------------------------------------------------- tokenizer

TTokenQueue::TTokenQueue(std::string_view text) : text_(text), ring_(8) {}

bool TTokenQueue::Has(size_t k) {
  // One token beyond k, so that token k's type is final.
  while (count_ <= k + 1 && pos_ <= text_.size()) Produce();
  // Fewer tokens than asked for means that the end of the text was reached.
  return count_ > k;
}

void TTokenQueue::PopFront() {
  if (count_ == 0) return;
  // The ring starts with 8 places and only doubles, so its size stays a power of two and the mask
  // wraps the index: from 7 the head goes to 0.
  head_ = (head_ + 1) & (ring_.size() - 1);
  --count_;
}

void TTokenQueue::AddToken(const TToken& t) {
  if (count_ == ring_.size()) {
    std::vector<TToken> bigger(ring_.size() * 2);
    // Tokens are copied in queue order, not ring order, which is why the head can restart at 0.
    for (size_t i = 0; i < count_; ++i) bigger[i] = At(i);
    ring_.swap(bigger);
    head_ = 0;
  }
  TToken& slot = At(count_);
  slot = t;
  if (hasLast_) {
    // If the predecessor has already been taken off, the dummy receives the type meant for it.
    TToken dummy;
    slot.FindType(count_ > 0 ? At(count_ - 1) : dummy);
  }
  ++count_;
  hasLast_ = true;
}

void TTokenQueue::Flush(bool quoted) {
  if (pendingLen_ == 0) return;
  const std::string_view s = text_.substr(pendingStart_, pendingLen_);
  pendingLen_ = 0;
  // Tokens that trim to nothing are dropped.
  bool visible = false;
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 33) {
      visible = true;
      break;
    }
  if (!visible) return;
  TToken t;
  t.T = s;
  // The column is already past the run, so it steps back by the length less one: column 13 and 5
  // characters give 9.
  t.Char = column_ - (pendingChars_ - 1);
  t.Line = line_;
  t.Quoted = quoted;
  AddToken(t);
}

void TTokenQueue::AddSpecial(size_t at) {
  ++column_;
  const std::string_view s = text_.substr(at, 1);
  // Blanks and tabs part tokens but are not queued, so in "Menu {" the name still stands directly
  // before the brace and FindType can reach it.
  if (s[0] != '\n' && static_cast<unsigned char>(s[0]) < 33) return;  // blank or tab
  TToken t;
  t.T = s;
  t.Char = column_;
  t.Line = line_;
  AddToken(t);
}

void TTokenQueue::Produce() {
  const size_t n = text_.size();
  const char* d = text_.data();
  // One step may queue nothing, as for a blank, or two tokens, a pending word and the separator
  // that ends it. The loop therefore waits for the count to change.
  const size_t before = count_;
  while (count_ == before) {
    if (pos_ >= n) {
      Flush(inQuote_);
      // Position n still means that pending text may need a flush; n + 1 tells Has that no more
      // will come.
      pos_ = n + 1;  // the end is reached
      return;
    }
    const auto c = static_cast<unsigned char>(d[pos_]);
    if (c == '"') {
      // The flush uses the state before the toggle: text ahead of an opening quote is unquoted,
      // text ahead of a closing one is quoted.
      Flush(inQuote_);
      AddSpecial(pos_);
      inQuote_ = !inQuote_;
      ++pos_;
    } else if (c == '\n') {
      // A line break ends the run even between quotes, but inQuote_ stays set, so text on the
      // following line still counts as quoted.
      Flush(inQuote_);
      AddSpecial(pos_);
      ++line_;
      column_ = 1;
      ++pos_;
    } else if (!inQuote_ && kSeparator[c]) {
      Flush(false);
      AddSpecial(pos_);
      ++column_;
      ++pos_;
    } else {
      // A run of plain characters joins the pending text.
      if (pendingLen_ == 0) {
        pendingStart_ = pos_;
        pendingChars_ = 0;
      }
      size_t p = pos_;
      int chars = 0;
      // Between quotes the separators are plain characters, so "a = b, c" in quotes becomes one
      // token.
      if (inQuote_) {
        while (p < n && d[p] != '"' && d[p] != '\n') chars += IsLeadByte(static_cast<unsigned char>(d[p++]));
      } else {
        while (p < n) {
          const auto b = static_cast<unsigned char>(d[p]);
          if (b == '"' || b == '\n' || kSeparator[b]) break;
          chars += IsLeadByte(b);
          ++p;
        }
      }
      pendingLen_ += p - pos_;
      // The length is in bytes, to cut the view; this count is in characters, for the columns in
      // error lines.
      pendingChars_ += chars;
      column_ += chars;
      pos_ = p;
    }
  }
}

std::vector<TToken> TokenCreator::CreateTokens(std::string_view text) {
  std::vector<TToken> out;
  // The tokens returned are views into the given text, so the caller must keep it alive as long as
  // the vector is used.
  TTokenQueue q(text);
  while (q.Has(0)) {
    out.push_back(q.At(0));
    q.PopFront();
  }
  return out;
}

TToken TokenCreator::CreateToken(std::string_view text, int column, int line) {
  TToken t;
  t.T = text;
  t.Line = line;
  t.Char = column - (static_cast<int>(plat::Utf8Length(text)) - 1);
  return t;
}

// ---------------------------------------------------------------------------- parser

TBlockParser::TBlockParser() : BlockFile(std::make_shared<TBlockFile>()) {}

void TBlockParser::ParseError(const TToken& token, const std::string& message) {
  // An error is counted and printed but not thrown, so loading goes on with what could be read.
  ++gParseErrors;
  const std::string file = gParsingName.empty() ? "" : "in '" + std::string(gParsingName) + "' ";
  const std::string line = "ERROR " + file + "(Line " + std::to_string(token.Line) + " Char " +
                           std::to_string(token.Char) + "): " + message + "!\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// The count runs on over all parses, so one file's errors are the difference between the values
// before and after it.
int BlockParseErrorCount() { return gParseErrors; }

TBlockFilePtr TBlockParser::Parse(std::string_view name, TTokenQueue& tokens) {
  BlockFile->name = plat::UpperAscii(name);
  // Nested blocks go on an explicit stack, so deep nesting cannot exhaust the call stack.
  std::vector<TBlockFile*> open{BlockFile.get()};
  while (tokens.Has(0)) {
    const TToken& t = tokens.At(0);
    switch (t.MyType) {
      case 2: {
        TBlockFilePtr child = MakeNode(plat::UpperAscii(t.T), 0);
        tokens.PopFront();
        // The raw pointer outlives the move because the parent now owns the node, and a growing
        // child list moves only the pointers to nodes.
        TBlockFile* raw = child.get();
        open.back()->AddBlock(std::move(child));
        open.push_back(raw);
        break;
      }
      case 1: {
        // The name is a view into the source text and not into the queue's slot, so it stays good
        // after PopFront.
        const std::string_view entryName = t.T;
        tokens.PopFront();
        ReadEntry(*open.back(), entryName, tokens);
        break;
      }
      case 4:
        tokens.PopFront();
        // A '}' with no nested block open ends the parse and leaves the remaining tokens queued.
        // The inner parser of AddBlock relies on this to hand control back after its own block.
        if (open.size() == 1) return BlockFile;
        open.pop_back();
        break;
      // Line breaks, semicolons and stray words between items are passed over without an error.
      default:
        tokens.PopFront();
        break;
    }
  }
  // The end of the text closes any blocks still open, without an error.
  return BlockFile;
}

void TBlockParser::AddBlock(std::string_view name, TTokenQueue& tokens) {
  TBlockParser inner;
  BlockFile->AddBlock(inner.Parse(name, tokens));
}

void TBlockParser::AddEntry(std::string_view name, TTokenQueue& tokens) { ReadEntry(*BlockFile, name, tokens); }

void TBlockParser::ReadEntry(TBlockFile& block, std::string_view name, TTokenQueue& tokens) {
  // Entry names go to lower case and block names to upper case; lookups ignore case, so both are
  // found however they are spelled.
  TBlockFilePtr entryPtr = MakeNode(plat::LowerAscii(name), 1);
  TBlockFile& entry = *entryPtr;
  // Attached before its values are read, so an entry that ends in an error stays in the tree with
  // the values it got so far.
  block.AddBlock(std::move(entryPtr));
  // For "= 10, 20": '=' sets eqSeen, 10 is stored at index 0 and sets valueDone, the comma moves
  // on to index 1 and clears valueDone, and 20 is stored there.
  bool eqSeen = false, valueDone = false, inQuotes = false;
  int index = 0;
  // The visited token is `lag` places behind the front: a visited "}" is not taken off the
  // queue, so from then on each removal takes the token before the visited one.
  size_t lag = 0;
  while (tokens.Has(lag)) {
    // A copy, since the slot in the ring may be reused or moved once the token is taken off.
    const TToken t = tokens.At(lag);
    if (!Is(t, '}')) {
      tokens.PopFront();
    } else {
      // Parse needs the brace to close the block. In "a = 5 }" the value is done when the brace is
      // visited, so the function returns with the brace still at the front.
      ++lag;
    }
    // Type 5 is a semicolon or a line break, which ends the entry and is consumed with it.
    if (t.MyType == 5) return;
    if (Is(t, '"')) {
      // The closing quote completes the value even when nothing stood between the quotes. In "", 5
      // the 5 then goes to index 1, and AddEntry fills index 0 with an empty text.
      if (inQuotes) valueDone = true;
      inQuotes = !inQuotes;
      continue;
    }
    const bool eq = Is(t, '=');
    const bool comma = Is(t, ',');
    // Parse comes here only with '=' next in the queue, so this concerns direct callers of
    // AddEntry.
    if (!eqSeen && !eq) {
      ParseError(t, "No '=' character");
      return;
    }
    if (eqSeen && eq && !inQuotes) {
      ParseError(t, "Character '=' found again in the same entry");
      return;
    }
    if (comma && !valueDone) {
      ParseError(t, "Coma (',') before data entry!");
      return;
    }
    if (eq && !eqSeen) {
      eqSeen = true;
      continue;
    }
    if (comma) {
      ++index;
      valueDone = false;
      continue;
    }
    if (valueDone) return;
    if (entry.Value.empty()) {
      entry.Value.reserve(4);
      entry.typ.reserve(4);
    }
    // The type follows from the text alone, so a quoted "12" is stored as an integer and written
    // back without quotes.
    entry.AddEntry(std::string(t.T), index, t.GetEntryType());
    valueDone = true;
  }
}

// ---------------------------------------------------------------------------- module functions

TBlockFilePtr ParseBlockFileText(std::string_view text, std::string_view name) {
  std::string descrambled;
  if (text.size() >= 4 && text[0] == '%' && text[1] == '%' && plat::Utf8Length(text) >= 4) {
    descrambled = DescrambleText(text.substr(2));
    // From here on text views the local string, which is declared before the queue and so outlives
    // the tokens that point into it.
    text = descrambled;
  }
  TTokenQueue tokens(text);
  TBlockParser parser;
  const std::string_view outer = gParsingName;
  gParsingName = name;
  TBlockFilePtr root = parser.Parse(name, tokens);
  // Putting the outer name back lets parses nest, and keeps the view from outliving the string
  // behind name.
  gParsingName = outer;
  return root;
}

TBlockFilePtr LoadBlockFile(const std::string& url) {
  const std::string path = ResolveUrl(url);
  std::string text;
  if (!plat::LoadUrlText(path, text)) {
    ReportError("Can't read '" + path + "' - File not found! ");
    // An unreadable file gives an empty named block and not null, so callers can go on reading and
    // get zeros and empty texts.
    return MakeNode(plat::UpperAscii(path), 0);
  }
  return ParseBlockFileText(text, path);
}

std::string BlockFileText(const TBlockFilePtr& root, int scramble) {
  std::string text;
  // Only the children are written: the root's name is the file's, and parsing the text makes a new
  // root. A null root gives a single line break.
  if (root)
    for (const auto& c : root->SubFiles)
      if (c) AppendNode(text, *c, "");
  text += '\n';
  // The two percent signs are put in front after scrambling, in plain form, because
  // ParseBlockFileText looks for them before it descrambles.
  if (scramble) text = "%%" + ScrambleText(text);
  return text;
}

int SaveBlockFile(const TBlockFilePtr& root, int scramble) {
  if (!root) {
    ReportError("Couldn't save block file: no block given!");
    return 0;
  }
  // The root's name is the target path; a root made by the parser carries it in ASCII upper case.
  const std::string path = ResolveUrl(root->name);
  if (!plat::SaveText(path, BlockFileText(root, scramble))) {
    ReportError("Couldn't save block file '" + path + "'!");
    return 0;
  }
  return 1;
}

TBlockFilePtr NewBlockFile(const std::string& name, const TBlockFilePtr& parent) {
  // The name is kept as given, without the change of case the parser makes.
  TBlockFilePtr b = MakeNode(name, 0);
  if (parent) parent->AddBlock(b);
  return b;
}

TBlockFilePtr CopyBlockFile(const TBlockFile& node) {
  // Copies one node without its children; the loop below adds those, so the copy shares no node
  // with the source.
  auto copyNode = [](const TBlockFile& from) {
    auto c = std::make_shared<TBlockFile>();
    c->MyType = from.MyType;
    c->name = from.name;
    c->Value = from.Value;
    c->typ = from.typ;
    return c;
  };
  const TBlockFilePtr root = copyNode(node);
  std::vector<std::pair<const TBlockFile*, TBlockFile*>> pending{{&node, root.get()}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    to->SubFiles.reserve(from->SubFiles.size());
    for (const TBlockFilePtr& child : from->SubFiles) {
      if (!child) continue;
      to->SubFiles.push_back(copyNode(*child));
      // Both pointers stay valid while the lists grow, because the nodes themselves do not move.
      pending.emplace_back(child.get(), to->SubFiles.back().get());
    }
  }
  return root;
}

TBlockFilePtr AddBlockEntry(const TBlockFilePtr& block, const std::string& name) {
  TBlockFilePtr e = MakeNode(name, 1);
  if (block) block->AddBlock(e);
  return e;
}

namespace {

int SetValue(const TBlockFilePtr& block, const std::string& key, std::string text, int type, int index,
             int alwaysNew) {
  if (!block || index < 0) return 0;
  // Without alwaysNew the first child of that name is reused and its other indices are kept. With
  // it a further node is added behind, and isBlock still finds the first one.
  TBlockFilePtr node = alwaysNew ? nullptr : block->isBlock(key);
  if (!node) node = NewBlockFile(key, block);
  // A new node starts as a block, so it is turned into an entry here; so is a block found under
  // that name.
  node->MyType = 1;
  return node->AddEntry(std::move(text), index, type);
}

} // namespace

int SetBlockString(const TBlockFilePtr& block, const std::string& key, const std::string& value, int index,
                   int alwaysNew) {
  return SetValue(block, key, value, BLOCK_STRING, index, alwaysNew);
}

int SetBlockInt(const TBlockFilePtr& block, const std::string& key, int value, int index, int alwaysNew) {
  return SetValue(block, key, IntToText(value), BLOCK_INT, index, alwaysNew);
}

int SetBlockFloat(const TBlockFilePtr& block, const std::string& key, float value, int index, int alwaysNew) {
  return SetValue(block, key, FloatToText9(value), BLOCK_FLOAT, index, alwaysNew);
}

int SetBlockBool(const TBlockFilePtr& block, const std::string& key, int value, int index, int alwaysNew) {
  // Nonzero is stored as "true", so 5 comes back from GetBool as 1.
  return SetValue(block, key, value ? "true" : "false", BLOCK_BOOL, index, alwaysNew);
}

std::string GetBlockString(const TBlockFilePtr& block, std::string_view path, int index) {
  // A missing path and a bad index both give an empty text; HasBlockPath tells whether the path
  // exists.
  const TBlockFilePtr n = FindBlockByPath(block, path);
  return n ? n->GetString(index) : std::string();
}

int GetBlockInt(const TBlockFilePtr& block, std::string_view path, int index) {
  const TBlockFilePtr n = FindBlockByPath(block, path);
  return n ? n->GetInt(index) : 0;
}

float GetBlockFloat(const TBlockFilePtr& block, std::string_view path, int index) {
  const TBlockFilePtr n = FindBlockByPath(block, path);
  return n ? n->GetFloat(index) : 0.0f;
}

float GetBlockFloat2(const TBlockFilePtr& block, std::string_view path, int index) {
  return GetBlockFloat(block, path, index);
}

int GetBlockBool(const TBlockFilePtr& block, std::string_view path, int index) {
  const TBlockFilePtr n = FindBlockByPath(block, path);
  return n ? n->GetBool(index) : 0;
}

std::vector<std::string> SplitBlockPath(std::string_view path) {
  if (path.size() < 2) return {std::string(path)};
  // Only the first separator cuts: "A::B::C" gives "A" and "B::C".
  const size_t p = path.find("::");
  if (p == std::string_view::npos) return {std::string(path)};
  return {std::string(path.substr(0, p)), std::string(path.substr(p + 2))};
}

namespace {

// Walks the path; `create` gives detached empty nodes for missing levels.
TBlockFilePtr WalkPath(const TBlockFilePtr& block, std::string_view path, bool create) {
  if (!block) return create ? std::make_shared<TBlockFile>() : nullptr;
  TBlockFilePtr cur = block;
  std::string_view rest = path;
  while (true) {
    std::string_view head = rest, tail;
    if (rest.size() >= 2) {
      const size_t p = rest.find("::");
      if (p != std::string_view::npos) {
        head = rest.substr(0, p);
        tail = rest.substr(p + 2);
      }
    }
    head = Trim(head);
    tail = Trim(tail);
    // With create the result is not null: once a level is missing, the walk goes on through
    // detached empty nodes. Otherwise the first missing level ends it with null.
    cur = create ? cur->GetBlock(head) : cur->isBlock(head);
    // An empty tail ends the walk, so "A::" gives the same node as "A".
    if (!cur || tail.empty()) return cur;
    rest = tail;
  }
}

} // namespace

TBlockFilePtr GetBlockByPath(const TBlockFilePtr& block, std::string_view path) { return WalkPath(block, path, true); }

TBlockFilePtr FindBlockByPath(const TBlockFilePtr& block, std::string_view path) {
  return WalkPath(block, path, false);
}

int HasBlockPath(const TBlockFilePtr& block, std::string_view path) { return FindBlockByPath(block, path) ? 1 : 0; }

int HasChildBlock(const TBlockFilePtr& block, std::string_view name) {
  return block && block->GetBlockNO_NEW(name) ? 1 : 0;
}

std::vector<TBlockFilePtr> GetBlocksNamed(const TBlockFilePtr& block, std::string_view name) {
  std::vector<TBlockFilePtr> out;
  if (!block) return out;
  // Entries of the same name are left out here, unlike in isBlock, and only direct children are
  // searched.
  for (const auto& c : block->SubFiles)
    if (c && c->MyType == 0 && plat::EqualsIgnoreCase(c->name, name)) out.push_back(c);
  return out;
}

std::vector<TBlockFilePtr> GetChildBlocks(const TBlockFilePtr& block) {
  std::vector<TBlockFilePtr> out;
  if (!block) return out;
  for (const auto& c : block->SubFiles)
    if (c && c->MyType == 0) out.push_back(c);
  return out;
}

std::vector<TBlockFilePtr> GetEntriesNamed(const TBlockFilePtr& block, std::string_view name) {
  std::vector<TBlockFilePtr> out;
  if (!block) return out;
  // An empty name selects the entries of every name, in their order in the block.
  for (const auto& c : block->SubFiles)
    if (c && c->MyType == 1 && (name.empty() || plat::EqualsIgnoreCase(c->name, name))) out.push_back(c);
  return out;
}
