/*
 * Parses the text game list line by line over a ChunkedInput. Run finds each line end and hands
 * whole lines to Line, releasing and refilling the window when a line spans reads. Line opens and
 * closes game blocks and fills the current ListGame, and CloseBlock checks its name and hands it
 * to the sink. Tick polls progress per read and per game, and a cancel sets stop_. Finish turns
 * the read state, the cancel and any open block into the outcome.
 */
#include "database/listparse/text_list_parser.h"

#include <algorithm>
#include <string_view>

#include "database/listparse/list_file.h"
#include "database/listparse/list_names.h"

namespace zentrova {
namespace {

using std::string_view;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

string_view Trim(string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` gets what follows it, blanks removed.
string_view FirstWord(string_view line, string_view& rest) {
  size_t n = 0;
  while (n < line.size() && !IsBlank(line[n])) ++n;
  rest = Trim(line.substr(n));
  return line.substr(0, n);
}

string_view Unquote(string_view s) {
  if (!s.empty() && s.front() == '"') s.remove_prefix(1);
  if (!s.empty() && s.back() == '"') s.remove_suffix(1);
  return s;
}

void SetOnce(std::string& field, string_view value) {
  if (field.empty() && !value.empty()) field.assign(value);
}

class TextListParser {
 public:
  TextListParser(ChunkedInput& in, const ListGameSink& sink, Progress* progress, ListParseResult& result)
      : in_(in), sink_(sink), progress_(progress), result_(result) {}

  void Run() {
    const char* p = in_.begin();
    size_t scanned = 0;  // bytes of the current line already known to hold no line end
    while (!stop_) {
      const char* e = in_.end();
      const char* q = p + scanned;
      while (q < e && !IsLineEnd(*q)) ++q;
      if (q < e) {
        // A line longer than the limit is given up whatever the read sizes.
        if (static_cast<size_t>(q - p) > in_.maxHold())
          ReportLongLine(p);
        else
          Line(p, q);
        // Stepping past the CR of a CR LF leaves the LF as an empty line, which Line passes over.
        p = q + 1;
        scanned = 0;
        continue;
      }
      // The next search starts where this one stopped, not at the line's start.
      scanned = static_cast<size_t>(q - p);
      in_.Release(p);
      if (!Tick()) break;
      bool more = in_.More();
      // More() may have moved the held bytes or replaced the buffer, so p is taken anew.
      p = in_.begin();
      if (more) continue;
      if (in_.Failed()) break;
      // Full means this one unfinished line alone exceeds maxHold.
      if (in_.Full()) {
        p = SkipLongLine(p);
        scanned = 0;
        continue;
      }
      if (p < in_.end()) Line(p, in_.end());  // the last line, without a line end
      break;
    }
    Finish();
  }

 private:
  bool Tick() {
    if (progress_ != nullptr && !progress_->Tick(0)) {
      cancelled_ = true;
      stop_ = true;
    }
    return !stop_;
  }

  // A "game (" or "resource (" line first closes any open block, so a block missing its ")" is
  // still handed out.
  void Line(const char* begin, const char* end) {
    string_view line = Trim(string_view(begin, static_cast<size_t>(end - begin)));
    if (line.empty()) return;
    string_view rest;
    string_view key = FirstWord(line, rest);
    bool group = !rest.empty() && rest.front() == '(';
    if ((key == "game" || key == "resource") && group) {
      CloseBlock();
      if (stop_) return;
      game_.Clear();
      game_.isBios = key == "resource";
      // This is where a nameless block's drop is reported; a named game's own offset is its name
      // line.
      blockOffset_ = in_.OffsetOf(begin);
      inBlock_ = true;
      return;
    }
    if (line == ")") {
      CloseBlock();
      return;
    }
    if (!inBlock_) return;
    if (key == "name") {
      if (game_.name.empty() && !rest.empty()) {
        game_.name.assign(rest);
        game_.offset = in_.OffsetOf(begin);
      }
    } else if (key == "description") {
      SetOnce(game_.description, Unquote(rest));
    } else if (key == "year") {
      SetOnce(game_.year, rest);
    } else if (key == "manufacturer") {
      SetOnce(game_.manufacturer, Unquote(rest));
    } else if (key == "cloneof") {
      SetOnce(game_.cloneOf, rest);
    } else if (key == "romof") {
      SetOnce(game_.romOf, rest);
    } else if (group && (key == "video" || key == "input" || key == "driver")) {
      // Only the words on this line are read as the group.
      Group(key, rest.substr(1));
    }
  }

  // The words of a group come in pairs: a key word, then its value.
  void Group(string_view group, string_view words) {
    string_view word, rest;
    for (;;) {
      word = FirstWord(Trim(words), rest);
      // Example: "orientation vertical )" gives the key orientation and the value vertical, and
      // then ")" ends the loop.
      if (word.empty() || word == ")") return;
      string_view value = FirstWord(rest, words);
      if (value.empty() || value == ")") return;  // the last word is never a key
      if (group == "video") {
        if (word == "orientation") SetOnce(game_.orientation, value);
      } else if (group == "input") {
        if (word == "control")
          game_.AddControl(value);
        else if (word == "buttons")
          SetOnce(game_.buttons, value);
        else if (word == "players")
          SetOnce(game_.players, value);
      } else if (word == "status") {
        SetOnce(game_.status, value);
      }
    }
  }

  // A line too long to keep is reported when it held a game's value.
  void ReportLongLine(const char* p) {
    if (!inBlock_) return;
    string_view rest;
    // The key is the first word within the line's first 64 bytes, which is enough for the drop
    // record.
    string_view key = FirstWord(Trim(string_view(p, std::min<size_t>(64, in_.end() - p))), rest);
    result_.AddDrop(in_.OffsetOf(p), ListDropReason::TooLong, game_.name, key);
  }

  // The window is full of one line: report it and pass over it to its end.
  const char* SkipLongLine(const char* p) {
    ReportLongLine(p);
    for (;;) {
      const char* e = in_.end();
      const char* q = p;
      while (q < e && !IsLineEnd(*q)) ++q;
      if (q < e) return q + 1;
      // Nothing of this line is kept, so the whole window is released before each refill.
      in_.Release(e);
      // An end, a read error or a cancel in mid-line stops the run; returning end() lets Run's
      // loop exit.
      if (!Tick() || !in_.More()) {
        stop_ = true;
        return in_.end();
      }
      p = in_.begin();
    }
  }

  void CloseBlock() {
    if (!inBlock_) return;
    inBlock_ = false;
    // A nameless block, and then one whose name cannot be stored, is dropped whole and not counted
    // in games.
    if (game_.name.empty()) {
      result_.AddDrop(blockOffset_, ListDropReason::NoName, {});
      return;
    }
    if (!IsStorableRomName(game_.name)) {
      result_.AddDrop(game_.offset, ListDropReason::BadName, game_.name);
      return;
    }
    sink_(game_);
    ++result_.games;
    // A cancel here sets stop_, which ends the run between games.
    Tick();
  }

  void Finish() {
    result_.fileSize = in_.bytesRead();
    if (in_.Failed()) {
      result_.outcome = ListOutcome::ReadFailed;
    } else if (cancelled_) {
      result_.outcome = ListOutcome::Cancelled;
    } else if (result_.fileSize == 0) {
      result_.outcome = ListOutcome::Empty;
    } else if (inBlock_) {
      // The open game is still handed out; a cancel from its Tick wins over Truncated.
      CloseBlock();
      result_.outcome = cancelled_ ? ListOutcome::Cancelled : ListOutcome::Truncated;
    } else {
      result_.outcome = ListOutcome::Complete;
    }
  }

  ChunkedInput& in_;
  const ListGameSink& sink_;
  Progress* progress_;
  ListParseResult& result_;

  ListGame game_;
  bool inBlock_ = false;
  uint64_t blockOffset_ = 0;
  bool cancelled_ = false;
  bool stop_ = false;
};

}  // namespace

ListParseResult ParseListInfo(ByteSource& source, const ListGameSink& sink, Progress* progress,
                              const ListParseOptions& options) {
  return ParseListStream<TextListParser>(source, sink, progress, options);
}

ListParseResult ParseListInfo(const std::filesystem::path& path, const ListGameSink& sink, Progress* progress,
                              const ListParseOptions& options) {
  // The cast picks the ByteSource overload as the stream parser.
  return ParseListFile(path, static_cast<ListStreamParser>(&ParseListInfo), sink, progress, options);
}

}  // namespace zentrova
