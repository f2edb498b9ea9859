#include "database/listparse/xml_list_parser.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "database/listparse/control_kinds.h"
#include "database/listparse/control_names.h"
#include "database/listparse/list_file.h"
#include "database/listparse/list_names.h"

namespace zentrova {
namespace {

using std::string_view;

// Longer element names are none of those we look for.
constexpr size_t kNameLookahead = 16;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool EndsName(char c) { return IsBlank(c) || c == '>' || c == '/' || c == '<'; }

struct Attribute {
  string_view name;
  string_view value;
};

enum class [[nodiscard]] TagStatus { Complete, Incomplete, Malformed };

struct TagScan {
  TagStatus status = TagStatus::Incomplete;
  const char* next = nullptr;  // where scanning goes on (Complete, Malformed)
  bool selfClosing = false;
};

// Reads name="value" pairs from s (just after the element name) up to the
// tag's '>'. Incomplete: the window ends first; Malformed: not attribute syntax.
TagScan ScanAttributes(const char* s, const char* e, std::vector<Attribute>& out) {
  out.clear();
  const char* q = s;
  for (;;) {
    while (q < e && IsBlank(*q)) ++q;
    if (q == e) return {};
    if (*q == '>') return {TagStatus::Complete, q + 1, false};
    if (*q == '/') {
      if (q + 1 == e) return {};
      if (q[1] == '>') return {TagStatus::Complete, q + 2, true};
      return {TagStatus::Malformed, q + 1, false};
    }
    const char* nameStart = q;
    while (q < e && !IsBlank(*q) && *q != '=' && *q != '>' && *q != '/' && *q != '<') ++q;
    if (q == e) return {};
    if (q == nameStart || *q == '<') return {TagStatus::Malformed, q, false};
    string_view name(nameStart, static_cast<size_t>(q - nameStart));
    while (q < e && IsBlank(*q)) ++q;
    if (q == e) return {};
    if (*q != '=') return {TagStatus::Malformed, q, false};
    ++q;
    while (q < e && IsBlank(*q)) ++q;
    if (q == e) return {};
    char quote = *q;
    if (quote != '"' && quote != '\'') return {TagStatus::Malformed, q, false};
    const char* valueStart = q + 1;
    const char* valueEnd = valueStart;
    while (valueEnd < e && *valueEnd != quote && *valueEnd != '<') ++valueEnd;
    if (valueEnd == e) return {};
    // A value never holds '<'. One that does is a quote left open (a name cut
    // at the line end), and its '<' most likely opens the next element: the
    // scan goes on from there, so the next entry is not swallowed.
    if (*valueEnd == '<') return {TagStatus::Malformed, valueEnd, false};
    out.push_back({name, string_view(valueStart, static_cast<size_t>(valueEnd - valueStart))});
    q = valueEnd + 1;
  }
}

string_view Find(const std::vector<Attribute>& attributes, string_view name) {
  for (const auto& a : attributes)
    if (a.name == name) return a.value;
  return {};
}

// Buttons as a number, for choosing the largest; -1 when not a plain number.
long ButtonCount(string_view v) {
  if (v.empty() || v.size() > 6) return -1;
  long n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

void SetOnce(std::string& field, string_view value) {
  if (field.empty() && !value.empty()) field.assign(value);
}

class XmlListParser {
 public:
  XmlListParser(ChunkedInput& in, const ListGameSink& sink, Progress* progress, ListParseResult& result)
      : in_(in), sink_(sink), progress_(progress), result_(result) {}

  void Run() {
    const char* p = in_.begin();
    while (!stop_) {
      const char* end = in_.end();
      auto* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
      if (lt == nullptr) {
        in_.Release(end);
        if (!Tick() || !in_.More()) break;
        p = in_.begin();
        continue;
      }
      p = Markup(lt);
    }
    Finish();
  }

 private:
  enum class GameState { None, Reading, Skipping };
  enum class Child { Display, Video, Input, Control, Driver };

  // Makes [p, p + n) readable, reading on as needed; p follows the window.
  // False when fewer bytes can come (end, read error or full window).
  bool Ensure(const char*& p, size_t n) {
    while (static_cast<size_t>(in_.end() - p) < n) {
      in_.Release(p);
      bool more = in_.More();
      p = in_.begin();
      if (!more) return false;
    }
    return true;
  }

  // The input ends inside markup at p.
  const char* Cut() {
    if (!in_.Failed()) truncated_ = true;
    stop_ = true;
    return in_.end();
  }

  bool Tick() {
    if (progress_ != nullptr && !progress_->Tick(0)) {
      cancelled_ = true;
      stop_ = true;
    }
    return !stop_;
  }

  const char* Markup(const char* p) {
    markupSeen_ = true;
    if (!Ensure(p, 2)) return Cut();
    switch (p[1]) {
      case '!':
        return Declaration(p);
      case '?':
        return SkipPast(p, 2, "?>");
      case '/':
        return EndTag(p);
      default:
        return StartTag(p);
    }
  }

  const char* Declaration(const char* p) {
    constexpr string_view comment = "<!--", cdata = "<![CDATA[";
    Ensure(p, cdata.size());  // fewer bytes only at the end of the input
    string_view have(p, std::min(static_cast<size_t>(in_.end() - p), cdata.size()));
    if (have.substr(0, comment.size()) == comment) return SkipPast(p, comment.size(), "-->");
    if (have == cdata) return SkipPast(p, cdata.size(), "]]>");
    if (have.size() < cdata.size() && (comment.substr(0, have.size()) == have || cdata.substr(0, have.size()) == have))
      return Cut();
    return SkipPast(p, 2, ">");  // <!DOCTYPE and the declarations inside it
  }

  // Skips from p + from to just past `terminator`, however far that is.
  const char* SkipPast(const char* p, size_t from, string_view terminator) {
    const char* s = p + from;
    for (;;) {
      const char* e = in_.end();
      if (s < e) {
        auto* hit =
            static_cast<const char*>(memmem(s, static_cast<size_t>(e - s), terminator.data(), terminator.size()));
        if (hit != nullptr) return hit + terminator.size();
      }
      // The terminator may start in the last bytes of the window.
      const char* keep = e - std::min(static_cast<size_t>(e - s), terminator.size() - 1);
      in_.Release(keep);
      if (!Tick() || !in_.More()) return stop_ ? in_.end() : Cut();
      s = in_.begin();
    }
  }

  // The element name after p + skip, or nothing when it is longer than any we
  // look for. Sets stop_ when the input ends inside it.
  string_view Name(const char*& p, size_t skip) {
    bool whole = Ensure(p, skip + kNameLookahead + 1);
    const char* s = p + skip;
    const char* limit = std::min(in_.end(), s + kNameLookahead + 1);
    const char* q = s;
    while (q < limit && !EndsName(*q)) ++q;
    if (q < limit) return string_view(s, static_cast<size_t>(q - s));
    if (!whole) Cut();
    return {};
  }

  const char* EndTag(const char* p) {
    if (!Ensure(p, 3)) return Cut();
    char first = p[2];
    bool rootEnd = rootSeen_ && !rootClosed_ && first == root_[0];
    if (!rootEnd && (state_ == GameState::None || (first != 'm' && first != 'g'))) return p + 2;
    string_view name = Name(p, 2);
    if (stop_) return in_.end();
    if (state_ != GameState::None && name == gameElement_) {
      CloseGame();
    } else if (rootEnd && name == root_) {
      CloseGame();  // a game left open ends with the list
      rootClosed_ = true;
    }
    return p + 2;
  }

  const char* StartTag(const char* p) {
    char first = p[1];
    bool inGame = state_ == GameState::Reading;
    if (first != 'm' && first != 'g' && rootSeen_ &&
        !(inGame && (first == 'd' || first == 'y' || first == 'i' || first == 'c' || first == 'v')))
      return p + 1;
    string_view name = Name(p, 1);
    if (stop_) return in_.end();
    if (name == "machine" || name == "game") return GameStart(p, name == "machine" ? "machine" : "game");
    if (inGame) {
      // Literal names from here: `name` points into the window, which may move.
      if (name == "description") return TextChild(p, "description", game_.description);
      if (name == "year") return TextChild(p, "year", game_.year);
      if (name == "manufacturer") return TextChild(p, "manufacturer", game_.manufacturer);
      if (name == "display") return AttributeChild(p, "display", Child::Display);
      if (name == "video") return AttributeChild(p, "video", Child::Video);
      if (name == "input") return AttributeChild(p, "input", Child::Input);
      if (name == "control") return AttributeChild(p, "control", Child::Control);
      if (name == "driver") return AttributeChild(p, "driver", Child::Driver);
    } else if (!rootSeen_ && state_ == GameState::None && !name.empty()) {
      rootSeen_ = true;
      root_.assign(name);
    }
    return p + 1;
  }

  // An element longer than the limit is given up whatever the read sizes, so
  // the outcome does not hang on where the chunks happen to end.
  bool TooLong(const char* p, const char* end) const { return static_cast<size_t>(end - p) > in_.maxHold(); }

  // Scans the whole start tag at p, reading on until it is complete. On
  // Incomplete the tag could not be completed or is too long: see tooLong_ and in_.
  TagScan WholeTag(const char*& p, size_t nameLength) {
    tooLong_ = false;
    for (;;) {
      TagScan scan = ScanAttributes(p + 1 + nameLength, in_.end(), attributes_);
      // Past the limit even a malformed tag is only too long: a smaller window
      // could not have seen the fault.
      if (scan.status != TagStatus::Incomplete && TooLong(p, scan.next)) {
        tooLong_ = true;
        return {};
      }
      if (scan.status != TagStatus::Incomplete) return scan;
      if (!Ensure(p, static_cast<size_t>(in_.end() - p) + 1)) {
        // The window may have moved: point the attributes read so far at it.
        ScanAttributes(p + 1 + nameLength, in_.end(), attributes_);
        tooLong_ = in_.Full();
        return scan;
      }
    }
  }

  const char* GameStart(const char* p, string_view element) {
    if (state_ != GameState::None) CloseGame();
    if (stop_) return in_.end();
    gameElement_ = element;
    gameSeen_ = true;
    TagScan scan = WholeTag(p, element.size());
    uint64_t offset = in_.OffsetOf(p);
    if (scan.status == TagStatus::Incomplete) {
      string_view name = Find(attributes_, "name");
      if (tooLong_) {
        result_.AddDrop(offset, ListDropReason::TooLong, name);
        // Where it ends is unknown in a small window, so it is not used in any.
        state_ = GameState::Skipping;
        return p + 1;
      }
      if (!in_.Failed()) result_.AddDrop(offset, ListDropReason::CutOff, name);
      return Cut();
    }
    state_ = GameState::Skipping;
    if (scan.status == TagStatus::Malformed) {
      result_.AddDrop(offset, ListDropReason::MalformedTag, Find(attributes_, "name"));
      return scan.next;
    }
    string_view name = Find(attributes_, "name");
    if (Find(attributes_, "isdevice") == "yes") {
      ++result_.devicesSkipped;
    } else if (name.empty()) {
      result_.AddDrop(offset, ListDropReason::NoName, {});
    } else if (!IsStorableRomName(name)) {
      result_.AddDrop(offset, ListDropReason::BadName, name);
    } else {
      game_.Clear();
      game_.name.assign(name);
      game_.offset = offset;
      game_.sourceFile.assign(Find(attributes_, "sourcefile"));
      game_.cloneOf.assign(Find(attributes_, "cloneof"));
      game_.romOf.assign(Find(attributes_, "romof"));
      game_.isBios = Find(attributes_, "isbios") == "yes";
      game_.runnable = Find(attributes_, "runnable") != "no";
      inputSeen_ = false;
      driverSeen_ = false;
      controlButtons_.clear();
      panelButtons_.clear();
      playerControlSeen_ = false;
      displaySeen_ = false;
      videoOrientation_.clear();
      state_ = GameState::Reading;
    }
    if (scan.selfClosing) CloseGame();
    return scan.next;
  }

  // A child's start tag or text could not be completed: why, and what next.
  const char* ChildCut(const char* p, string_view what) {
    if (tooLong_) {
      result_.AddDrop(in_.OffsetOf(p), ListDropReason::TooLong, game_.name, what);
      return p + 1;
    }
    return Cut();
  }

  // <description>, <year>, <manufacturer>: the text up to the next '<'.
  const char* TextChild(const char* p, string_view element, std::string& field) {
    if (!field.empty()) return p + 1;  // the first one counts
    size_t nameLength = element.size();
    for (;;) {
      TagScan scan = WholeTag(p, nameLength);
      if (scan.status == TagStatus::Incomplete) return ChildCut(p, element);
      if (scan.status == TagStatus::Malformed || scan.selfClosing) return scan.next;
      const char* e = in_.end();
      auto* lt = static_cast<const char*>(std::memchr(scan.next, '<', static_cast<size_t>(e - scan.next)));
      if (lt != nullptr && !TooLong(p, lt)) {
        field.assign(scan.next, lt);
        return lt;
      }
      tooLong_ = lt != nullptr;
      if (tooLong_ || !Ensure(p, static_cast<size_t>(e - p) + 1)) {
        tooLong_ = tooLong_ || in_.Full();
        return ChildCut(p, element);
      }
    }
  }

  const char* AttributeChild(const char* p, string_view element, Child child) {
    TagScan scan = WholeTag(p, element.size());
    if (scan.status == TagStatus::Incomplete) return ChildCut(p, element);
    if (scan.status == TagStatus::Malformed) return scan.next;
    switch (child) {
      case Child::Display:
        displaySeen_ = true;
        SetOnce(game_.orientation, Find(attributes_, "rotate"));
        break;
      case Child::Video:  // lists of the 0.7x-0.10x era: <video orientation="vertical">
        SetOnce(videoOrientation_, Find(attributes_, "orientation"));
        break;
      case Child::Input:
        if (!inputSeen_) {
          inputSeen_ = true;
          SetOnce(game_.buttons, Find(attributes_, "buttons"));
          SetOnce(game_.players, Find(attributes_, "players"));
          game_.AddControl(Find(attributes_, "control"));  // older lists: control="joy4way"
        }
        break;
      case Child::Control: {
        string_view type = Find(attributes_, "type");
        game_.AddControl(ControlWithWays(type, Find(attributes_, "ways")));
        string_view buttons = Find(attributes_, "buttons");
        bool panel = IsKeyPanel(type);
        playerControlSeen_ = playerControlSeen_ || !panel;
        std::string& most = panel ? panelButtons_ : controlButtons_;
        if (ButtonCount(buttons) > ButtonCount(most)) most.assign(buttons);
        break;
      }
      case Child::Driver:
        if (!driverSeen_) {
          driverSeen_ = true;
          game_.status.assign(Find(attributes_, "status"));
          game_.savestate.assign(Find(attributes_, "savestate"));
        }
        break;
    }
    return scan.next;
  }

  void CloseGame() {
    GameState was = std::exchange(state_, GameState::None);
    if (was != GameState::Reading) return;
    // Today's lists give buttons per control, older ones on <input>; a panel of
    // keys counts only for a game that has no player control.
    if (game_.buttons.empty()) game_.buttons = playerControlSeen_ ? controlButtons_ : panelButtons_;
    if (!displaySeen_ && game_.orientation.empty()) game_.orientation = videoOrientation_;
    sink_(game_);
    ++result_.games;
    Tick();
  }

  void Finish() {
    result_.fileSize = in_.bytesRead();
    if (in_.Failed()) {
      result_.outcome = ListOutcome::ReadFailed;
      return;
    }
    if (cancelled_) {
      result_.outcome = ListOutcome::Cancelled;
      return;
    }
    if (result_.fileSize == 0) {
      result_.outcome = ListOutcome::Empty;
      return;
    }
    if (state_ != GameState::None) {
      truncated_ = true;
      CloseGame();
      if (cancelled_) {
        result_.outcome = ListOutcome::Cancelled;
        return;
      }
    }
    // A document needs its root closed; a bare run of games needs none, but
    // declarations alone are the start of a list that never came.
    if (rootSeen_ ? !rootClosed_ : markupSeen_ && !gameSeen_) truncated_ = true;
    result_.outcome = truncated_ ? ListOutcome::Truncated : ListOutcome::Complete;
  }

  ChunkedInput& in_;
  const ListGameSink& sink_;
  Progress* progress_;
  ListParseResult& result_;

  ListGame game_;
  GameState state_ = GameState::None;
  string_view gameElement_;
  bool inputSeen_ = false;
  bool driverSeen_ = false;
  std::string controlButtons_;  // the most buttons of a player control
  std::string panelButtons_;    // the most keys of a panel
  bool playerControlSeen_ = false;
  bool displaySeen_ = false;
  std::string videoOrientation_;
  std::vector<Attribute> attributes_;

  std::string root_;
  bool rootSeen_ = false;
  bool rootClosed_ = false;
  bool markupSeen_ = false;
  bool tooLong_ = false;
  bool gameSeen_ = false;
  bool truncated_ = false;
  bool cancelled_ = false;
  bool stop_ = false;
};

}  // namespace

ListParseResult ParseListXml(ByteSource& source, const ListGameSink& sink, Progress* progress,
                             const ListParseOptions& options) {
  return ParseListStream<XmlListParser>(source, sink, progress, options);
}

ListParseResult ParseListXml(const std::filesystem::path& path, const ListGameSink& sink, Progress* progress,
                             const ListParseOptions& options) {
  return ParseListFile(path, static_cast<ListStreamParser>(&ParseListXml), sink, progress, options);
}

}  // namespace zentrova
