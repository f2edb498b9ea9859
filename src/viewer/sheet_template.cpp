/*
 * Builds and fills the RTF sheet. It makes the built-in template from a row table, or takes the
 * user's file. It then replaces placeholders one after another through ReplaceAll with escaped
 * values, bolds the history headings, and later puts in picture groups. It also writes the default
 * template over the user's file, backing that file up first when it differs, and saves finished
 * sheets.
 */
#include "viewer/sheet_template.h"

#include <system_error>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/display_text.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "texts/truth_text.h"
#include "viewer/rtf_writer.h"

namespace zentrova::viewer {

namespace fs = std::filesystem;

namespace {

// `marks` is the number of "\par " written after the row's text.
struct TemplateRow {
  std::string_view english;
  std::string_view french;  // RTF: non-ASCII letters as \'hh of code page 1252
  int marks;
};

// The rows appear in the built-in sheet in this order.
constexpr std::array<TemplateRow, 34> kRows = {{
    {"Name of Rom : #ROMNAME", "Nom de la Rom : #ROMNAME", 1},
    {"Rom available : #GOTIT", "Rom disponible : #GOTIT", 2},
    {"Manufacturer : #MANUFACTURER", "\\'c9diteur : #MANUFACTURER", 1},
    {"Year : #YEAR", "Ann\\'e9e : #YEAR", 1},
    {"Genre : #GENRE", "Genre : #GENRE", 1},
    {"Category : #CATEGORY", "Cat\\'e9gorie : #CATEGORY", 1},
    {"Mature : #MATURE", "Class\\'e9 adulte : #MATURE", 1},
    {"Number of players : #NPLAYERS", "Nombre de joueurs : #NPLAYERS", 2},
    {"Savestate driver : #SAVESTATE", "Support Savestate : #SAVESTATE", 1},
    {"Highscore.dat support : #HIGHSCORE", "Support Highscore.dat : #HIGHSCORE", 1},
    {"Cheat.dat support : #CHEAT", "Support Cheat.dat : #CHEAT", 2},
    {"Driver : #DRIVER", "Driver : #DRIVER", 2},
    {"Driver status : #DRIVERSTATUS", "Statut du driver : #DRIVERSTATUS", 2},
    {"Clone of : #CLONES", "Clone de : #CLONES", 2},
    {"Orientation : #ORIENTATION", "Orientation : #ORIENTATION", 2},
    {"Controls : #CONTROLS", "Contr\\'f4leurs : #CONTROLS", 1},
    {"Buttons : #BUTTONS", "Boutons : #BUTTONS", 2},
    {"Version added : #VERADDED", "Ajout\\'e9 dans MAME : #VERADDED", 2},
    {"Notes :", "Notes personnelles :", 1},
    {"#MYNOTES", "#MYNOTES", 2},
    {"Flyer :", "Flyer :", 1},
    {"#FLYER", "#FLYER", 2},
    {"Title screen :", "\\'c9cran titre :", 1},
    {"#SCRTITLE", "#SCRTITLE", 2},
    {"#HISTORY", "#HISTORY", 2},
    {"Marquee :", "Marquee :", 1},
    {"#MARQUEE", "#MARQUEE", 2},
    {"#MAMEINFO", "#MAMEINFO", 2},
    {"Cabinet :", "Borne :", 1},
    {"#CABINET", "#CABINET", 2},
    {"Snap :", "Snap :", 1},
    {"#SNAP", "#SNAP", 2},
    {"CPO:", "CPO:", 1},
    {"#CPO", "#CPO", 2},
}};

// French rows start with a blank, except the notes and the two long texts.
bool FrenchRowIndented(std::string_view french) {
  // Only these four rows lose the leading space added to the French rows.
  return french != "Notes personnelles :" && french != "#MYNOTES" && french != "#HISTORY" && french != "#MAMEINFO";
}

// FillSheet bolds each of these wherever it appears, in the template or in a filled text.
constexpr std::array<std::string_view, 9> kHistoryHeadings = {"- TECHNICAL -", "- TRIVIA -",          "- SERIES -",
                                                              "- SOURCES -",   "- TIPS AND TRICKS -", "- STAFF -",
                                                              "- PORTS -",     "- SCORING -",         "- UPDATES -"};

// A value from the index or a data file, as RTF text.
std::string Value(std::string_view bytes) { return EscapeRtfText(platform::DecodeForDisplay(bytes)); }
// Bytes are decoded for display before escaping. This variant turns line ends into paragraph
// marks, whereas Value turns them into \line.
std::string Paragraphs(std::string_view bytes) { return EscapeRtfParagraphs(platform::DecodeForDisplay(bytes)); }

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

// Language 0 gives French and any other value gives English. The title is bold at sizeHalfPoints +
// 8: for example, 20 gives \fs28 for the title, then \fs20 for the rest.
std::string BuiltInTemplate(int language, std::string_view fontName, int sizeHalfPoints) {
  const bool french = language == 0;
  std::string font = EscapeRtfText(fontName);
  // ';' ends a font table entry, so it is written as \'3b. The search restarts at the replaced
  // spot, and the replacement holds no ';', so the loop ends.
  for (size_t at = font.find(';'); at != std::string::npos; at = font.find(';', at)) font.replace(at, 1, "\\'3b");
  std::string text =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 " + font + ";}} ";
  text +=
      "{\\*\\generator Msftedit 5.41.15.1507;}\\viewkind4\\uc1\\pard\\b\\f0\\fs" + std::to_string(sizeHalfPoints + 8);
  text += french ? "  #TITLE\\par \\b0\\fs" : " #TITLE\\par \\b0\\fs";
  text += std::to_string(sizeHalfPoints) + "\\par ";
  for (const TemplateRow& row : kRows) {
    if (french) {
      if (FrenchRowIndented(row.french)) text += ' ';
      text += row.french;
    } else {
      text += row.english;
    }
    // Two marks leave an empty line after the row.
    for (int i = 0; i < row.marks; ++i) text += "\\par ";
  }
  text += "}";
  return text;
}

// Matches are found left to right without overlap, and inserted text is never searched again. For
// example, "aaa" with "aa" replaced by "X" gives "Xa". An empty `find` returns the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  std::string out;
  if (find.empty()) return std::string(text);
  size_t start = 0;
  for (size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, start)) {
    out.append(text.substr(start, at - start));
    out.append(replacement);
    start = at + find.size();
  }
  // `start` stays 0 only when nothing matched, because any match moves it to at least find.size().
  if (start == 0) return std::string(text);
  out.append(text.substr(start));
  return out;
}

std::string FillSheet(std::string_view sheetTemplate, const SheetFields& f, int language) {
  auto word = [language](bool value) { return std::string(TruthText(value, language)); };
  // The order matters. #DRIVERSTATUS comes before #DRIVER, since "#DRIVER" is a prefix of it and
  // would otherwise leave "STATUS" behind. Values are filled in sequence, so a placeholder that
  // appears inside an earlier value is also replaced.
  const std::pair<std::string_view, std::string> values[] = {
      {"#MAMEINFO", "\\b MAMEINFO \\b0 \\par " + Paragraphs(f.mameInfo)},
      {"#HISTORY", "\\b HISTORY \\b0 \\par " + Paragraphs(f.history)},
      {"#MYNOTES", Paragraphs(f.notes)},
      {"#VERADDED", Value(f.verAdded)},
      {"#BUTTONS", Value(f.buttons)},
      {"#CONTROLS", Value(f.controls)},
      {"#ORIENTATION", Value(f.orientation)},
      {"#CLONES", Value(f.cloneOf)},
      {"#DRIVERSTATUS", Value(f.driverStatus)},
      {"#DRIVER", Value(f.driver)},
      {"#CHEAT", word(f.cheat)},
      {"#HIGHSCORE", word(f.hiscore)},
      {"#SAVESTATE", Value(f.savestate)},
      {"#NPLAYERS", Value(f.players)},
      {"#MATURE", word(f.mature)},
      {"#CATEGORY", Value(f.category)},
      {"#GENRE", Value(f.genre)},
      {"#YEAR", Value(f.year)},
      {"#MANUFACTURER", Value(f.manufacturer)},
      {"#GOTIT", word(f.gotIt)},
      {"#ROMNAME", Value(f.rom)},
      {"#TITLE", Value(f.title)},
  };
  std::string text(sheetTemplate);
  for (const auto& [placeholder, value] : values) text = ReplaceAll(text, placeholder, value);
  // Headings are bolded after the long texts are in, so headings inside history text are caught.
  for (std::string_view heading : kHistoryHeadings)
    text = ReplaceAll(text, heading, "\\b " + std::string(heading) + "\\b0 ");
  return text;
}

std::string FillPictures(std::string_view sheet, const std::array<std::string, kImageKindCount>& groups) {
  std::string text(sheet);
  // An empty group removes its placeholder.
  for (size_t kind = 0; kind < groups.size(); ++kind) text = ReplaceAll(text, kPicturePlaceholders[kind], groups[kind]);
  return text;
}

UserTemplate ReadUserTemplate(const fs::path& viewerFolder) {
  UserTemplate result;
  fs::path path = platform::ResolveCaseInsensitive(viewerFolder, "Zvette.rtf");
  // Anything that is not a regular file, or a file the bounded read refuses, leaves `found` false.
  if (!IsFile(path)) return result;
  auto bytes = platform::ReadBoundedFile(path, platform::FileKind::kTemplate).bytes;
  if (!bytes) return result;
  result.found = true;
  result.text = std::move(*bytes);
  return result;
}

std::string SheetTemplate(const fs::path& viewerFolder, bool defaultRtf, int language, std::string_view fontName,
                          int sizeHalfPoints) {
  // With `defaultRtf` set, the user's file is not read at all.
  if (!defaultRtf) {
    UserTemplate user = ReadUserTemplate(viewerFolder);
    if (user.found) return user.text;
  }
  return BuiltInTemplate(language, fontName, sizeHalfPoints);
}

std::string WriteDefaultTemplate(const fs::path& viewerFolder, int language) {
  // A negative language gives English.
  const std::string text = BuiltInTemplate(language < 0 ? 1 : language, "Arial", 20);
  fs::path target = platform::ResolveCaseInsensitive(viewerFolder, "Zvette.rtf");
  if (IsFile(target)) {
    platform::BoundedRead read = platform::ReadBoundedFile(target, platform::FileKind::kTemplate);
    // If the existing file cannot be read, nothing is written.
    if (!read) return read.error;
    const std::optional<std::string>& old = read.bytes;
    // A backup is made only when the file differs from the built-in text. A failed backup returns
    // before the template is overwritten.
    if (*old != text) {
      fs::path backup = platform::ResolveCaseInsensitive(viewerFolder, "Zvette.bak");
      std::string error = platform::WriteFileAtomically(backup, *old).error;
      if (!error.empty()) return error;
    }
  }
  return platform::WriteFileAtomically(target, text).error;
}

std::string SaveSheet(const fs::path& saveFolder, std::string_view rom, std::string_view sheet) {
  if (!platform::IsPlainFileName(rom)) return "the rom name \"" + std::string(rom) + "\" is no plain file name";
  // For example, rom "pacman" is saved as "ZVT_pacman.rtf"; a file already there is replaced.
  return platform::WriteFileAtomically(saveFolder / ("ZVT_" + std::string(rom) + ".rtf"), sheet).error;
}

}  // namespace zentrova::viewer
