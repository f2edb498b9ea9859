/*
 * Turns the text of classification files into per-game values for a sink. Each parser wraps the
 * sink and result in a ValueEmitter and walks the bytes with a LineReader, keeping the current
 * section in a local. Game lines go out through Put and odd lines through Note with a LineIssue,
 * and Finish runs once the whole text is read. Loops on NextShownLine follow the header's progress
 * and cancel rule, while loops on NextLine tick progress themselves and, as the comment in
 * ParseMatureText says, do not look at a cancel.
 */
#include "database/datafiles/classification_files.h"

#include <string>

#include "database/datafiles/line_reader.h"
#include "database/datafiles/value_emitter.h"

namespace zentrova {

namespace {

// Expects trimmed text, since a ';' after leading blanks would not count; an empty text is never a
// comment.
bool IsComment(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == ';'; }

// A line without the "=" its format needs: noted unless it is a header or a comment.
void NoteNoSeparator(ValueEmitter& out, std::string_view trimmed, const TextLine& line) {
  // Headers and comments lack '=' by nature, and empty lines say nothing, so only other lines are
  // noted.
  if (!trimmed.empty() && trimmed.front() != '[' && !IsComment(trimmed)) out.Note(LineIssue::NoSeparator, line);
}

}  // namespace

void ParseSectionListText(std::string_view bytes, DataField field, DataSink& sink, ReadResult& result,
                          Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  std::string_view section;
  while (NextShownLine(reader, line, result, progress)) {
    std::string_view text = TrimBlanks(line.text);
    if (text.empty() || IsComment(text)) continue;
    if (text.front() == '[') {
      // Drops the first and last characters without checking for ']': '[Shooter]' gives 'Shooter',
      // and a lone '[' gives the empty value.
      section = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
      continue;
    }
    out.Put(field, text, section, line);
  }
  Finish(result);
}

void ParseMatureText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  // Up to the first header a cancel stops the reading; after it, it is not looked at.
  while (NextShownLine(reader, line, result, progress)) {
    std::string_view text = TrimBlanks(line.text);
    if (!text.empty() && text.front() == '[') break;
  }
  // A cancel before the first header returns without calling Finish.
  if (result.cancelled) return;
  while (NextLine(reader, line, result)) {
    TickLine(progress, line);
    std::string_view text = TrimBlanks(line.text);
    // Later headers are skipped, so every section after the first reads as one list.
    if (text.empty() || IsComment(text) || text.front() == '[') continue;
    out.Put(DataField::Mature, text, "*Mature*", line);
  }
  Finish(result);
}

void ParseCatVerText(std::string_view bytes, bool skipCategories, DataSink& sink, ReadResult& result,
                     Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  bool inVersions = false;
  if (skipCategories) {
    // Straight to the version part, without turning the window.
    while (NextLine(reader, line, result)) {
      if (progress) progress->ProgressValue += static_cast<int64_t>(line.text.size());
      // Matched case-sensitively anywhere in the raw line. If the marker never appears, the reader
      // is left at the end and both loops below read nothing.
      if (line.text.find("[VerAdded]") != std::string_view::npos) {
        inVersions = true;
        break;
      }
    }
  }
  if (!inVersions) {
    result.logTexts.push_back("  for categories.");
    bool inCategories = false;
    while (NextShownLine(reader, line, result, progress)) {
      if (!inCategories) {
        // The header matches in any case, and its own line is consumed rather than parsed.
        if (ContainsIgnoreCase(line.text, "[category]")) {
          inCategories = true;
        } else if (line.text.find('=') != std::string_view::npos && !IsComment(TrimBlanks(line.text))) {
          out.Note(LineIssue::OutsideSection, line);
        }
        continue;
      }
      // Must match exactly; the marker line is consumed and reading falls through to the version
      // loop.
      if (line.text.find("[VerAdded]") != std::string_view::npos) break;
      std::string_view text = TrimBlanks(line.text);
      std::string_view rom, value;
      if (!SplitPair(text, '=', rom, value)) {
        NoteNoSeparator(out, text, line);
        continue;
      }
      // Comments are recognised only after splitting: one holding '=' is dropped silently, and one
      // without '=' reaches NoteNoSeparator, which skips it too.
      if (!IsComment(text)) out.Put(DataField::Category, rom, value, line);
    }
    // A cancel here returns before the version log text and Finish.
    if (result.cancelled) return;
  }
  result.logTexts.push_back("  for Mame version added.");
  while (NextShownLine(reader, line, result, progress)) {
    std::string_view text = TrimBlanks(line.text);
    std::string_view rom, value;
    if (!SplitPair(text, '=', rom, value)) {
      NoteNoSeparator(out, text, line);
      continue;
    }
    if (!IsComment(text)) out.Put(DataField::VerAdded, rom, value, line);
  }
  Finish(result);
}

namespace {

enum class WizSection { None, Genre, Category, Driver, Manufacturer, Resolution, Set, VerAdded, Year, Mature, Bios };

struct WizHeader {
  std::string_view lowerText;
  WizSection section;
};
// Searched in table order, and the first match wins: a line holding '[category] [genre]' opens
// Genre, because [genre] comes first.
constexpr WizHeader kWizHeaders[] = {
    {"[genre]", WizSection::Genre},           {"[category]", WizSection::Category},
    {"[driver]", WizSection::Driver},         {"[manufacturer]", WizSection::Manufacturer},
    {"[resolution]", WizSection::Resolution}, {"[set]", WizSection::Set},
    {"[veradded]", WizSection::VerAdded},     {"[year]", WizSection::Year},
    {"[mature]", WizSection::Mature},         {"[bios]", WizSection::Bios},
};

}  // namespace

void ParseWizsortText(std::string_view bytes, const WizsortOptions& options, DataSink& sink, ReadResult& result,
                      Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  WizSection section = WizSection::None;
  std::string version;  // reused: "0" before a version that begins with "."
  while (NextShownLine(reader, line, result, progress)) {
    std::string_view text = TrimBlanks(line.text);
    // Only lines holding '[' are tested. The header line then goes on to the '=' check like any
    // other line.
    if (text.find('[') != std::string_view::npos) {
      for (const WizHeader& header : kWizHeaders) {
        if (ContainsIgnoreCase(text, header.lowerText)) {
          section = header.section;
          break;
        }
      }
    }
    std::string_view rom, value;
    if (!SplitPair(text, '=', rom, value)) {
      // Lines without '=' before any known header are dropped without a note.
      if (section != WizSection::None) NoteNoSeparator(out, text, line);
      continue;
    }
    if (IsComment(text)) continue;
    DataField field;
    switch (section) {
      case WizSection::None:
        out.Note(LineIssue::OutsideSection, line);
        continue;
      case WizSection::Resolution:
      case WizSection::Set:
        out.Note(LineIssue::IgnoredSection, line);
        continue;
      case WizSection::Driver:
        if (!options.readDriver) {
          out.Note(LineIssue::IgnoredSection, line);
          continue;
        }
        field = DataField::Driver;
        break;
      case WizSection::VerAdded:
        if (!options.readVersions) {
          out.Note(LineIssue::IgnoredSection, line);
          continue;
        }
        // '.37b5' becomes '0.37b5'; `value` then views `version`, one buffer kept outside the loop
        // for every such line.
        if (!value.empty() && value.front() == '.') {
          version.clear();
          version.push_back('0');
          version.append(value);
          value = version;
        }
        field = DataField::VerAdded;
        break;
      case WizSection::Genre:
        field = DataField::Genre;
        break;
      case WizSection::Category:
        field = DataField::Category;
        break;
      case WizSection::Manufacturer:
        field = DataField::Manufacturer;
        break;
      case WizSection::Year:
        field = DataField::Year;
        break;
      case WizSection::Mature:
        field = DataField::Mature;
        break;
      case WizSection::Bios:
        field = DataField::Bios;
        break;
      default:
        continue;
    }
    out.Put(field, rom, value, line);
  }
  Finish(result);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A version line: its first word is a version number, digits "." digits and then
// letters and digits only (0.37b5, 0.106u2). Notes that begin with a digit, such
// as the numbered steps "1) ..." of translated files, are not.
bool IsVersionLine(std::string_view text) {
  // Trace of '0.106u2 [x]': the digits stop at '.' at index 1, '106' runs to index 5 and 'u2' to
  // index 7, where a blank accepts the line. '1) step' fails at ')', and '0.' fails for lack of
  // digits after the dot.
  size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == 0 || i >= text.size() || text[i] != '.') return false;
  size_t digits = ++i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == digits) return false;
  while (i < text.size() && IsAlnum(text[i])) ++i;
  return i == text.size() || IsBlank(text[i]) || text[i] == '[';
}

// The rom name of an "$info=rom" line, trimmed; empty without "=".
std::string_view InfoRom(std::string_view text) {
  // Callers pass only lines starting with '$info', so skipping five characters stays in range.
  // '$info = pacman' gives 'pacman'; '$info' alone or '$infox=a' gives empty.
  std::string_view rest = TrimBlanks(text.substr(5));
  if (rest.empty() || rest.front() != '=') return {};
  return TrimBlanks(rest.substr(1));
}

// The version a version line gives: the text before any "[", trimmed; "?" when
// nothing is left.
std::string_view VersionOf(std::string_view text) {
  // With no '[', find returns npos and substr keeps the whole text, so '0.37b5 [note]' gives
  // '0.37b5'.
  std::string_view version = TrimBlanks(text.substr(0, text.find('[')));
  return version.empty() ? std::string_view("?") : version;
}

}  // namespace

void ParseMameInfoVersionText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  TextLine look;
  // Kept across entries and replaced by each '$info' line. An '$info' without '=' empties it, so
  // that entry is noted as having no rom name.
  std::string_view rom;
  while (NextShownLine(reader, line, result, progress)) {
    if (StartsWith(line.text, "$info")) {
      rom = InfoRom(line.text);
      continue;
    }
    if (!StartsWith(line.text, "$mame")) continue;
    // A '$mame' on the last line puts no value at all.
    if (reader.Position() >= reader.Size()) break;  // no line left to give a version
    // The version search: inside this entry only.
    std::string_view version = "?";
    while (NextLine(reader, look, result)) {
      if (progress) progress->ProgressValue += static_cast<int64_t>(look.text.size());
      if (StartsWith(look.text, "$info")) {
        // Hands the next entry's '$info' back to the outer loop, undoing the line count and
        // progress the look-ahead added so the line counts once.
        reader.Rewind(look);
        --result.lines;
        if (progress) progress->ProgressValue -= static_cast<int64_t>(look.text.size());
        break;
      }
      if (StartsWith(look.text, "$end")) break;
      if (TrimBlanks(look.text) == "BIOS:") break;
      if (IsVersionLine(look.text)) {
        version = VersionOf(look.text);
        break;
      }
    }
    // Checked after the search, so the entry's lines are consumed whether or not a rom is known.
    if (rom.empty()) {
      out.Note(LineIssue::NoRomName, line);
      continue;
    }
    out.Put(DataField::VerAdded, rom, version, line);
  }
  Finish(result);
}

void ParseVersionIniText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress) {
  ValueEmitter out(sink, result);
  LineReader reader(bytes);
  TextLine line;
  std::string_view version;
  while (NextShownLine(reader, line, result, progress)) {
    std::string_view text = TrimBlanks(line.text);
    if (text.empty() || IsComment(text)) continue;
    // Unlike the section list, a header needs a closing ']', so '[0.37b5' reads as a rom name; rom
    // names before any header get the empty version.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
      version = TrimBlanks(text.substr(1, text.size() - 2));
      continue;
    }
    // Built directly so its last member can be set true; the header says these values only replace
    // the unknown version '?'.
    DataValue value{DataField::VerAdded, text, version, {}, true};
    out.Put(value, line);
  }
  Finish(result);
}

}  // namespace zentrova
