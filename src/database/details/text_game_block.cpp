/*
 * Parses one game's block of the text list into GameDetails and its detail lists.
 * ParseTextGameBlock cuts the block into lines, strips tabs and blanks, and stops at a lone ")" or
 * at the next game's header. It hands every other line to TextBlockReader, which tries each
 * keyword as a prefix of the line. Scalar facts go straight into the details; rom, chip and
 * dipswitch lines add entries that are kept until the end. SplitTextTokens turns the rest of a
 * line into words, with quoted text kept whole. The lists are written only when the block is
 * complete.
 */
#include <algorithm>
#include <functional>
#include <optional>

#include "database/details/detail_entry.h"
#include "database/details/game_block.h"
#include "platform/text_trim.h"

namespace zentrova {

namespace {

// Every occurrence is removed, not just those at the ends, so quotes inside a description
// disappear too.
std::string WithoutChar(std::string_view text, char drop) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != drop) out += c;
  }
  return out;
}

// A line that opens a game of the text list: "game (", "resource (", "machine (".
bool IsBlockHeader(std::string_view line) {
  // The "(" must be the line's last character; a header with more text after "(" on the same line
  // is not recognised.
  if (line.empty() || line.back() != '(') return false;
  std::string_view word = platform::TrimBlanks(line.substr(0, line.size() - 1));
  return word == "game" || word == "resource" || word == "machine";
}

class TextBlockReader {
 public:
  TextBlockReader(GameDetails& details, BlockParseResult& result) : d_(details), result_(result) {}

  void Line(std::string_view line) {
    Keyword(line, "name", [&](std::string_view rest) { d_.RomName = rest; });
    Keyword(line, "description", [&](std::string_view rest) { d_.GameName = WithoutChar(rest, '"'); });
    Keyword(line, "year", [&](std::string_view rest) { d_.Year = rest; });
    Keyword(line, "manufacturer", [&](std::string_view rest) { d_.Manufacturer = rest; });
    Keyword(line, "romof", [&](std::string_view rest) { d_.RomOf = rest; });
    Keyword(line, "cloneof", [&](std::string_view rest) { d_.CloneOf = rest; });
    Keyword(line, "sampleof", [&](std::string_view rest) { d_.SampleOf = rest; });
    Keyword(line, "sound", [&](std::string_view rest) {
      // The second token is taken whatever the first one is; "sound ( channels 2 )" gives "2".
      auto tokens = SplitTextTokens(rest);
      if (tokens.size() >= 2)
        d_.SoundChannels = tokens[1];
      else
        Drop("a sound line without channels");
    });
    Keyword(line, "dipswitch", [&](std::string_view rest) { DipSwitch(SplitTextTokens(rest)); });
    Keyword(line, "driver", [&](std::string_view rest) {
      Keys(SplitTextTokens(rest), "driver", {"status", "color", "sound", "palettesize"},
           [&](std::string_view key, const std::string& value) {
             // "palettesize" is the only key left for the final else, so its value goes to Colors.
             if (key == "status")
               d_.DriverStatus = value;
             else if (key == "color")
               d_.DriverColor = value;
             else if (key == "sound")
               d_.DriverSound = value;
             else
               d_.Colors = value;
           });
    });
    Keyword(line, "input", [&](std::string_view rest) {
      Keys(SplitTextTokens(rest), "input", {"buttons", "coins", "control", "service", "tilt"},
           [&](std::string_view key, const std::string& value) {
             if (key == "buttons")
               d_.InputButtons = value;
             else if (key == "coins")
               d_.InputCoins = value;
             else if (key == "control")
               d_.InputControlType = value;
             else if (key == "service")
               d_.InputService = value;
             else
               d_.InputTilt = value;
           });
    });
    Keyword(line, "video", [&](std::string_view rest) {
      Keys(SplitTextTokens(rest), "video", {"screen", "orientation", "x", "y", "aspectx", "aspecty", "freq"},
           [&](std::string_view key, const std::string& value) {
             // The x and y values are joined in the order they come: "x 224 y 288" gives
             // "224x288", and a y with no x gives "x288". The aspect values are joined the same
             // way: "aspectx 4 aspecty 3" gives "4:3".
             if (key == "screen")
               d_.DisplayType = value;
             else if (key == "orientation")
               d_.DisplayRotate = value;
             else if (key == "x")
               d_.Resolution = value;
             else if (key == "y")
               d_.Resolution += "x" + value;
             else if (key == "aspectx")
               d_.DisplayAspect = value;
             else if (key == "aspecty")
               d_.DisplayAspect += ":" + value;
             else
               d_.DisplayRefresh = value;
           });
    });
    // "name" starts a new entry, and each other key fills the field of that number in the 10-field
    // layout above. The sha1, merge and status fields have no key here.
    Keyword(line, "rom", [&](std::string_view rest) {
      // name; size; crc; sha1; region; offset; bios; merge; status; dispose
      Entries(SplitTextTokens(rest), "rom", roms_, 10,
              {{"size", 1}, {"crc", 2}, {"region", 4}, {"offs", 5}, {"bios", 6}, {"flags", 9}}, "name");
    });
    Keyword(line, "chip", [&](std::string_view rest) {
      // For example, "chip ( type cpu name Z80 clock 3072000 )" adds one entry whose fields 1 and
      // 2 are Z80 and 3072000.
      Entries(SplitTextTokens(rest), "chip", chips_, 3, {{"name", 1}, {"clock", 2}}, "type");
    });
  }

  // The text list holds no disks or BIOS sets, so each of those lists gets exactly one empty
  // string.
  void Store(GameDetailLists& lists) const {
    StoreEntries(roms_, lists.GameRoms);
    lists.GameDisks.assign(1, std::string());
    lists.GameBiosSets.assign(1, std::string());
    StoreEntries(chips_, lists.GameChips);
    StoreEntries(dips_, lists.GameDipSwitches);
  }

  void Drop(std::string why) { result_.dropped.push_back(std::move(why)); }

 private:
  struct FieldKey {
    std::string_view key;
    size_t field;
  };
  using KeyHandler = std::function<void(std::string_view key, const std::string& value)>;
  using KeyNames = std::vector<std::string_view>;

  // Every test whose keyword begins the line applies ("romof" is also a "rom" line).
  template <class F>
  void Keyword(std::string_view line, std::string_view keyword, F&& apply) {
    if (line.starts_with(keyword)) apply(platform::TrimBlanks(line.substr(keyword.size())));
  }

  // Walks key/value tokens: each of `keys` takes the token after it as its value,
  // and that token is not read as a key in turn.
  void Keys(const std::vector<std::string>& tokens, std::string_view group, const KeyNames& keys,
            const KeyHandler& handle) {
    // The first key without a value is reported, and the rest of the line is not read.
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (std::find(keys.begin(), keys.end(), tokens[i]) == keys.end()) continue;
      if (i + 1 >= tokens.size()) {
        Drop("a " + std::string(group) + " key \"" + tokens[i] + "\" without value");
        break;
      }
      handle(tokens[i], tokens[i + 1]);
      ++i;
    }
  }

  // A group of one list's entries: `first` starts an entry, the other keys fill
  // fields of the entry started last on this line.
  void Entries(const std::vector<std::string>& tokens, std::string_view group, std::vector<DetailEntry>& entries,
               size_t fieldCount, std::initializer_list<FieldKey> fields, std::string_view first) {
    KeyNames keys = {first};
    for (const auto& f : fields) keys.push_back(f.key);
    bool started = false;
    bool orphan = false;
    // One line may hold several entries, each starting at `first`. Keys that come before any
    // `first` are reported once for the whole line.
    Keys(tokens, group, keys, [&](std::string_view key, const std::string& value) {
      if (key == first) {
        entries.emplace_back(fieldCount, value);
        started = true;
        return;
      }
      for (const auto& f : fields) {
        if (key != f.key) continue;
        if (started)
          entries.back().Fill(f.field, value);
        else
          orphan = true;
      }
    });
    if (orphan) Drop("a " + std::string(group) + " line with values before its " + std::string(first));
  }

  void DipSwitch(const std::vector<std::string>& tokens) {
    // An index, not a reference, because push_back and emplace_back may move the entries.
    std::optional<size_t> current;
    bool orphan = false;
    Keys(tokens, "dipswitch", {"name", "entry", "default"}, [&](std::string_view key, const std::string& value) {
      if (key == "name") {
        dips_.emplace_back(3, WithoutChar(value, '"'));
        current = dips_.size() - 1;
      } else if (!current) {
        orphan = true;
      } else if (key == "default") {
        dips_[*current].Fill(2, value);
      } else if (!dips_[*current].Filled(1)) {
        dips_[*current].Fill(1, value);
      } else {
        // One entry per setting, each with the switch's name.
        DetailEntry next(3, dips_[*current].Field(0));
        next.Fill(1, value);
        dips_.push_back(std::move(next));
        current = dips_.size() - 1;
      }
    });
    if (orphan) Drop("a dipswitch line with settings before its name");
  }

  GameDetails& d_;
  BlockParseResult& result_;
  std::vector<DetailEntry> roms_, chips_, dips_;
};

}  // namespace

// Blanks, tabs and parentheses separate words, and a quoted run is one word without its quotes.
// For example, ( name "Pac Man" year 1980 ) gives name, Pac Man, year, 1980. An unclosed quote
// takes the rest of the text.
std::vector<std::string> SplitTextTokens(std::string_view rest) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < rest.size()) {
    char c = rest[i];
    if (c == ' ' || c == '\t' || c == '(' || c == ')') {
      ++i;
      continue;
    }
    if (c == '"') {
      size_t close = rest.find('"', i + 1);
      if (close == std::string_view::npos) close = rest.size();
      tokens.emplace_back(rest.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    size_t start = i;
    while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t' && rest[i] != '(' && rest[i] != ')') ++i;
    tokens.emplace_back(rest.substr(start, i - start));
  }
  return tokens;
}

// With atBlockEnd false, more data may follow, so an unfinished last line or a missing ")" returns
// without `complete`.
BlockParseResult ParseTextGameBlock(std::string_view block, bool atBlockEnd, GameDetails& details,
                                    GameDetailLists& lists) {
  BlockParseResult result;
  TextBlockReader reader(details, result);
  bool closed = false;
  bool readAny = false;
  size_t pos = 0;
  while (pos < block.size()) {
    size_t end = block.find_first_of("\r\n", pos);
    // A trailing CR may be the first half of a CR LF that was not read yet.
    if ((end == std::string_view::npos || (block[end] == '\r' && end + 1 == block.size())) && !atBlockEnd) {
      return result;  // the line may go on past what was read
    }
    if (end == std::string_view::npos) end = block.size();
    std::string line = WithoutChar(block.substr(pos, end - pos), '\t');
    pos = end;
    // CR LF, LF and a lone CR each end one line.
    if (pos < block.size()) {
      bool cr = block[pos] == '\r';
      ++pos;
      if (cr && pos < block.size() && block[pos] == '\n') ++pos;
    }

    std::string_view l = platform::TrimBlanks(line);
    if (l == ")") {
      closed = true;
      break;
    }
    if (IsBlockHeader(l)) {
      // A header before any content is this game's own header and is skipped; one after content
      // means the game ended without its ")".
      if (readAny) {
        reader.Drop("the next game begins before this one ends");
        closed = true;
        break;
      }
      continue;
    }
    if (!l.empty()) readAny = true;
    reader.Line(l);
  }
  // The lists stay as they were, but the fields the reader already wrote into `details` keep their
  // new values.
  if (!closed && !atBlockEnd) return result;
  // Once no more data can come, a block without its ")" is still stored, and the drop is recorded.
  if (!closed) reader.Drop("the block ends before the game does");
  reader.Store(lists);
  result.complete = true;
  return result;
}

}  // namespace zentrova
