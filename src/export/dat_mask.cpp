#include "export/dat_mask.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>

#include "common/fast_text.h"
#include "database/details/game_details.h"
#include "export/list_games.h"
#include "platform/text_trim.h"
#include "settings/settings_store.h"

namespace zentrova {
namespace {

bool StartsWithMarker(std::string_view line, std::string_view marker) {
  std::string_view t = platform::TrimBlanks(line);
  if (t.size() < marker.size()) return false;
  for (size_t i = 0; i < marker.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(t[i])) != marker[i]) return false;
  }
  return true;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A flag's replacement: a keyword, then the value, always quoted or only when
// it must be; or, for a flag whose value is empty, nothing, the flag going with
// the blank after it (a flag with no blank after it stays).
struct Replacement {
  std::string_view keyword;
  std::string_view value;
  bool quoted = false;
  bool remove = false;
};

constexpr Replacement kRemoval{{}, {}, false, true};

// DAT readers split a line at blanks, tabs and parentheses: a bare value holding
// one would be read as several words, so it goes between double quotes. So does
// an empty value, which would leave its key without one, and a value that
// begins with a double quote, which would open a quoted text.
bool NeedsQuotes(std::string_view value) {
  if (value.empty() || value.front() == '"') return true;
  for (char c : value)
    if (c == ' ' || c == '\t' || c == '(' || c == ')') return true;
  return false;
}

// DAT files have no escape for a double quote inside a quoted value: it would end
// the value early, so it is written as a single quote.
void AppendInsideQuotes(std::string& out, std::string_view value) {
  size_t from = out.size();
  out.append(value);
  for (size_t i = from; i < out.size(); ++i)
    if (out[i] == '"') out[i] = '\'';
}

void AppendQuoted(std::string& out, std::string_view value) {
  out += '"';
  AppendInsideQuotes(out, value);
  out += '"';
}

void AppendValue(std::string& out, std::string_view value, bool alwaysQuoted) {
  if (alwaysQuoted || NeedsQuotes(value))
    AppendQuoted(out, value);
  else
    out.append(value);
}

std::string Quoted(std::string_view value) {
  std::string out;
  AppendQuoted(out, value);
  return out;
}

// Replaces, in `line`, every whole-word `flag` by `replacement`. `scratch` is
// work space kept by the caller, so a game's many lines need no new memory.
void ReplaceFlag(std::string& line, std::string& scratch, std::string_view flag, const Replacement& replacement) {
  size_t p = line.find(flag);
  if (p == std::string::npos) return;
  scratch.clear();
  size_t from = 0;
  bool replaced = false;
  for (; p != std::string::npos; p = line.find(flag, p + 1)) {
    size_t end = p + flag.size();
    if (end < line.size() && IsWordChar(line[end])) continue;
    if (replacement.remove) {
      if (end >= line.size() || line[end] != ' ') continue;
      ++end;
    }
    scratch.append(line, from, p - from);
    if (!replacement.remove) {
      scratch.append(replacement.keyword);
      AppendValue(scratch, replacement.value, replacement.quoted);
    }
    from = end;
    p = end - 1;
    replaced = true;
  }
  if (!replaced) return;
  scratch.append(line, from);
  line.swap(scratch);
}

// The values a plain line takes, in this order; the quoted ones are marked.
enum PlainValue { kRomName, kGameName, kYear, kManufacturer, kDriver, kCloneOf, kRomOf, kSampleOf, kSampleName };
constexpr size_t kPlainValues = 9;
using PlainValues = std::array<std::string_view, kPlainValues>;
constexpr std::array<bool, kPlainValues> kQuotedPlainValue = {false, true,  false, true, false,
                                                              false, false, false, false};

PlainValues PlainValuesOf(const GameDetails& d) {
  return {d.RomName, d.GameName, d.Year, d.Manufacturer, d.Driver, d.CloneOf, d.RomOf, d.SampleOf, d.SampleName};
}

bool IsBios(const GameDetails& d) {
  bool bios = d.Genre.size() == 4;
  for (size_t i = 0; bios && i < 4; ++i) bios = std::toupper(static_cast<unsigned char>(d.Genre[i])) == "BIOS"[i];
  return bios;
}

// The flags of a plain line are replaced one after the other, each in the line
// as the ones before left it.
void PlainLine(const std::string& templ, const PlainValues& v, bool bios, std::string& line, std::string& scratch) {
  line.assign(templ);
  ReplaceFlag(line, scratch, "#name", {"name ", v[kRomName]});
  if (bios) {
    line = FastReplace(line, "game (", "resource (");
    line = FastReplace(line, "game(", "resource(");
  }
  ReplaceFlag(line, scratch, "#description", {"description ", v[kGameName], true});
  struct Optional {
    std::string_view flag;
    std::string_view keyword;
    PlainValue value;
  } optional[] = {
      {"#year", "year ", kYear},
      {"#manufacturer", "manufacturer ", kManufacturer},
      {"#sourcefile", "sourcefile ", kDriver},
      {"#cloneof", "cloneof ", kCloneOf},
      {"#romof", "romof ", kRomOf},
      {"#sampleof", "sampleof ", kSampleOf},
      {"#sample", "sample ", kSampleName},
  };
  for (const Optional& o : optional) {
    std::string_view value = v[o.value];
    if (value.empty()) continue;
    ReplaceFlag(line, scratch, o.flag, {o.keyword, value, kQuotedPlainValue[o.value]});
  }
}

struct EntryFlag {
  std::string_view flag;
  size_t part;
  std::string_view keyword;
};

constexpr std::array<EntryFlag, 6> kRomFlags = {{{"#rom_name", 0, "name "},
                                                 {"#rom_merge", 7, "merge "},
                                                 {"#rom_size", 1, "size "},
                                                 {"#rom_crc", 2, "crc "},
                                                 {"#rom_sha1", 3, "sha1 "},
                                                 {"#rom_flags", 8, "flags "}}};
constexpr std::array<EntryFlag, 4> kDiskFlags = {{{"#disk_name", 0, "name "},
                                                  {"#disk_merge", 3, "merge "},
                                                  {"#disk_sha1", 2, "sha1 "},
                                                  {"#disk_flags", 6, "flags "}}};

// The first parts of an entry split at ";"; the parts it lacks are empty.
constexpr size_t kEntryParts = 10;
std::array<std::string_view, kEntryParts> EntryParts(std::string_view entry) {
  std::array<std::string_view, kEntryParts> parts{};
  size_t start = 0;
  for (size_t k = 0; k < kEntryParts; ++k) {
    size_t end = entry.find(';', start);
    parts[k] = entry.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

template <size_t N>
void EntryLine(const std::string& templ, const std::array<std::string_view, kEntryParts>& parts,
               const std::array<EntryFlag, N>& flags, std::string& line, std::string& scratch) {
  line.assign(templ);
  for (const EntryFlag& f : flags) {
    std::string_view value = parts[f.part];
    if (value.empty())
      ReplaceFlag(line, scratch, f.flag, kRemoval);
    else
      ReplaceFlag(line, scratch, f.flag, {f.keyword, value});
  }
}

// A mask line filled for one game and kind of values, values left out: each
// value's place holds one mark byte, kFirstMark + the value's number. Filling
// the plan gives the same line as replacing the flags one after the other,
// since with no "#" in the values every flag is found in the same place either
// way (keywords hold no "#" and end with a blank). Games whose values hold a
// "#", or masks holding a mark byte, take the slow way.
constexpr char kFirstMark = '\x10';
constexpr size_t kMarks = 10;  // as many as an entry has parts

bool HoldsMark(std::string_view text) {
  for (char c : text)
    if (c >= kFirstMark && c < kFirstMark + static_cast<char>(kMarks)) return true;
  return false;
}

std::string_view MarkOf(size_t value) {
  static constexpr char kMarkBytes[kMarks] = {'\x10', '\x11', '\x12', '\x13', '\x14',
                                              '\x15', '\x16', '\x17', '\x18', '\x19'};
  return {&kMarkBytes[value], 1};
}

template <size_t N>
void FillPlan(const std::string& plan, const std::array<std::string_view, N>& values, const std::array<bool, N>& quoted,
              std::string& out) {
  size_t from = 0;
  for (size_t i = 0; i < plan.size(); ++i) {
    auto byte = static_cast<unsigned char>(plan[i]);
    if (byte < static_cast<unsigned char>(kFirstMark) || byte >= static_cast<unsigned char>(kFirstMark) + N) continue;
    size_t mark = byte - static_cast<unsigned char>(kFirstMark);
    out.append(plan, from, i - from);
    // An always quoted value has its quotes in the plan already.
    if (quoted[mark])
      AppendInsideQuotes(out, values[mark]);
    else
      AppendValue(out, values[mark], false);
    from = i + 1;
  }
  out.append(plan, from);
}

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int MonthOf(std::string_view word) {
  if (word.size() < 3) return 0;
  std::string upper;
  for (char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 12> kFull = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                             "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                             "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
  for (size_t m = 0; m < 12; ++m) {
    if (upper == kMonths[m] || upper == kFull[m]) return static_cast<int>(m) + 1;
  }
  return 0;
}

std::optional<int> NumberOf(std::string_view word) {
  if (word.empty() || word.size() > 4) return std::nullopt;
  int n = 0;
  for (char c : word) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<std::string> DateText(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1000 || month < 1 || month > 12 || day < 1) return std::nullopt;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return std::string(text);
}

std::optional<std::string> ParseDate(std::string_view text) {
  std::vector<std::string_view> words;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ' || text[i] == ',' || text[i] == '-' || text[i] == '/' || text[i] == '\t') {
      if (i > start) words.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (words.size() != 3) return std::nullopt;
  auto a = NumberOf(words[0]), b = NumberOf(words[1]), c = NumberOf(words[2]);
  if (a && b && c && words[0].size() == 4) return DateText(*a, *b, *c);    // 2008-02-04
  if (int m = MonthOf(words[0]); m && b && c) return DateText(*c, m, *b);  // Feb 4 2008
  if (int m = MonthOf(words[1]); m && a && c) return DateText(*c, m, *a);  // 4 Feb 2008
  return std::nullopt;
}

}  // namespace

DatMask ParseDatMask(std::string_view text) {
  DatMask mask;
  enum { kBefore, kHeader, kGame } part = kBefore;
  for (std::string& line : SplitLines(text)) {
    if (part == kBefore) {
      if (StartsWithMarker(line, "#START_HEAD")) part = kHeader;
    } else if (part == kHeader) {
      if (StartsWithMarker(line, "#END_HEAD"))
        part = kGame;
      else
        mask.header.push_back(std::move(line));
    } else {
      int index = static_cast<int>(mask.game.size());
      if (Contains(line, "rom(") || Contains(line, "rom ("))
        mask.romLine = index;
      else if (Contains(line, "disk(") || Contains(line, "disk ("))
        mask.diskLine = index;
      mask.game.push_back(std::move(line));
    }
  }
  mask.found = part != kBefore;
  if (part == kHeader) {
    mask.notes.push_back({ExportNoteKind::MaskWithoutEndHead, {}, {}});
  }
  return mask;
}

std::string DatHeaderText(const DatMask& mask) {
  std::string out;
  for (const std::string& line : mask.header) out += line + "\r\n";
  return out + "\r\n";
}

DatGameWriter::DatGameWriter(const DatMask& mask) : mask_(mask), plans_(mask.game.size()) {
  for (const std::string& line : mask.game) planned_.push_back(!HoldsMark(line));
}

template <typename MakePlan>
const DatGameWriter::Plan& DatGameWriter::PlanOf(size_t lineIndex, uint32_t kind, const MakePlan& make) {
  auto [at, made] = plans_[lineIndex].try_emplace(kind);
  Plan& plan = at->second;
  if (made) {
    make(plan.text);
    plan.leftOut = Contains(plan.text, "#") && plan.text == mask_.game[lineIndex];
  }
  return plan;
}

void DatGameWriter::AppendEntries(size_t lineIndex, const std::vector<std::string>& entries, std::string& out) {
  const std::string& templ = mask_.game[lineIndex];
  auto append = [&](const auto& flags) {
    static constexpr std::array<bool, kEntryParts> kUnquoted{};
    for (size_t i = 1; i < entries.size(); ++i) {
      std::array<std::string_view, kEntryParts> parts = EntryParts(entries[i]);
      bool planned = planned_[lineIndex];
      uint32_t kind = 0;
      for (size_t f = 0; f < flags.size(); ++f) {
        std::string_view value = parts[flags[f].part];
        if (!value.empty()) kind |= 1u << f;
        if (Contains(value, "#")) planned = false;
      }
      if (planned) {
        const Plan& plan = PlanOf(lineIndex, kind, [&](std::string& text) {
          std::array<std::string_view, kEntryParts> marks{};
          for (const EntryFlag& f : flags)
            if (!parts[f.part].empty()) marks[f.part] = MarkOf(f.part);
          EntryLine(templ, marks, flags, text, scratch_);
        });
        FillPlan(plan.text, parts, kUnquoted, out);
      } else {
        EntryLine(templ, parts, flags, line_, scratch_);
        out += line_;
      }
      out += "\r\n";
    }
  };
  if (static_cast<int>(lineIndex) == mask_.romLine)
    append(kRomFlags);
  else
    append(kDiskFlags);
}

void DatGameWriter::Append(const GameDetails& d, const GameDetailLists& lists, std::string& out) {
  PlainValues values = PlainValuesOf(d);
  bool bios = IsBios(d);
  // A "#" in a value, or "game" in the rom name of a BIOS (the line is searched
  // for "game (" after the name is in), could be found by a later replacement.
  bool planned = !(bios && Contains(d.RomName, "game"));
  uint32_t kind = bios ? 1u << kPlainValues : 0;
  for (size_t v = 0; v < kPlainValues; ++v) {
    if (!values[v].empty()) kind |= 1u << v;
    if (Contains(values[v], "#")) planned = false;
  }
  for (size_t i = 0; i < mask_.game.size(); ++i) {
    const std::string& templ = mask_.game[i];
    if (static_cast<int>(i) == mask_.romLine) {
      AppendEntries(i, lists.GameRoms, out);
    } else if (static_cast<int>(i) == mask_.diskLine) {
      AppendEntries(i, lists.GameDisks, out);
    } else if (planned && planned_[i]) {
      const Plan& plan = PlanOf(i, kind, [&](std::string& text) {
        PlainValues marks{};
        for (size_t v = 0; v < kPlainValues; ++v)
          if (!values[v].empty() || v == kRomName || v == kGameName) marks[v] = MarkOf(v);
        PlainLine(templ, marks, bios, text, scratch_);
      });
      if (plan.leftOut) continue;
      FillPlan(plan.text, values, kQuotedPlainValue, out);
      out += "\r\n";
    } else {
      PlainLine(templ, values, bios, line_, scratch_);
      // A line whose flags stayed unfilled (or a "#" comment) is left out.
      if (Contains(line_, "#") && line_ == templ) continue;
      out += line_;
      out += "\r\n";
    }
  }
}

std::string DatGameText(const DatMask& mask, const GameDetails& d, const GameDetailLists& lists) {
  std::string out;
  DatGameWriter(mask).Append(d, lists, out);
  return out;
}

std::string DatVersionDate(std::string_view line) {
  size_t open = line.find('(');
  size_t close = open == std::string_view::npos ? open : line.find(')', open);
  if (close != std::string_view::npos) {
    if (auto date = ParseDate(platform::TrimBlanks(line.substr(open + 1, close - open - 1)))) return *date;
  }
  return "20080205";
}

std::string DefaultDatMaskText(std::string_view versionLine, std::string_view site) {
  std::string_view v1 = versionLine;
  if (size_t open = versionLine.find('('); open != std::string_view::npos) {
    v1 = platform::TrimBlanks(versionLine.substr(0, open));
  }
  // The version follows " v" ("MAME v0.251 (mame0251)"); a fixed ten-character
  // name would cut "MAME v0.25" off the front of today's lines.
  size_t v = versionLine.find(" v");
  std::string_view v2 = v != std::string_view::npos ? versionLine.substr(v + 2)
                        : versionLine.size() > 10   ? versionLine.substr(10)
                                                    : std::string_view();
  if (size_t close = v2.find(')'); close != std::string_view::npos) v2 = v2.substr(0, close + 1);

  std::vector<std::string> lines = {
      "; This is the file used by Zentrova to create .dat files.",
      "; Put between the flags #START_HEAD and #END_HEAD the lines you want to be placed",
      "; at the beginning of the file.",
      "; Then, the following lines are used for the games' information.",
      "; You can use the following flags :",
  };
  for (std::string_view flag : {"#name", "#description", "#year", "#manufacturer", "#sourcefile", "#rom_name",
                                "#rom_size", "#rom_crc", "#rom_sha1", "#rom_merge", "#rom_flags", "#disk_name",
                                "#disk_merge", "#disk_sha1", "#disk_flags", "#cloneof", "#romof", "#sample"}) {
    lines.push_back(";   " + std::string(flag));
  }
  std::vector<std::string> rest = {
      ";",
      "#START_HEAD",
      "clrmamepro (",
      "\tname MAME",
      "\tDescription " + Quoted(v1),
      "\tCategory \"Multi Game Arcade Emulator\"",
      "\tversion " + DatVersionDate(versionLine),
      "\tauthor " + Quoted(site.empty() ? std::string("Zentrova") : "Zentrova, " + std::string(site)),
      ")",
      "",
      "emulator (",
      "\tname \"mame\"",
      "\tversion " + Quoted(v2),
      "\tdebug \"no\"",
      ")",
      "",
      "#END_HEAD",
      "game (",
      "\t#name",
      "\t#description",
      "\t#year",
      "\t#manufacturer",
      "\t#sourcefile",
      "\t#cloneof",
      "\t#romof",
      "\trom ( #rom_name #rom_merge #rom_size #rom_crc #rom_sha1 #rom_flags )",
      "\tdisk ( #disk_name #disk_merge #disk_sha1 #disk_flags )",
      "\t#sampleof",
      "\t#sample",
      ")",
      "",
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace zentrova
