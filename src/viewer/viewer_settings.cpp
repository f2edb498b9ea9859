/*
 * Reads and writes the viewer's key=value settings texts. SplitSettingLine cuts each line into a
 * key line or a flag line. ReadMainInf, ReadViewerInf and ReadDisplaySettings each walk the lines
 * of one text and fold the keys they know into structs passed by the caller, so calling them one
 * after another lets later files override earlier ones. ComposeViewerInf goes the other way and
 * writes the current paths and display settings as file text. Small helpers convert colour names,
 * path separators and leading numbers.
 */
#include "viewer/viewer_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/path_names.h"
#include "platform/text_trim.h"
#include "settings/image_kinds.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace zentrova::viewer {

namespace {

// One line of a settings file: its key (trimmed) and the text between the first
// and the second "=", or a flag line.
struct SettingLine {
  bool isKey = false;
  std::string_view key;
  std::string_view value;
  std::string_view flag;
};

// E.g. "SnapPath=C:\snap=x" gives key "SnapPath" and value "C:\snap". Anything after a second "="
// is ignored, and the value is not trimmed.
SettingLine SplitSettingLine(std::string_view line) {
  SettingLine result;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) {
    result.flag = platform::TrimBlanks(line);
    return result;
  }
  result.isKey = true;
  result.key = platform::TrimBlanks(line.substr(0, eq));
  std::string_view rest = line.substr(eq + 1);
  // With no second "=", find gives npos and substr keeps the whole rest.
  result.value = rest.substr(0, rest.find('='));
  return result;
}

bool KeyIs(std::string_view key, std::string_view name) { return platform::EqualsIgnoreCase(key, name); }

bool EndsWithSeparator(std::string_view path) { return !path.empty() && (path.back() == '/' || path.back() == '\\'); }

// A path key: backslashes become "/", and a folder gets `fileName`.
std::string CompletePath(std::string_view value, std::string_view fileName) {
  // Slashes are converted before the separator test, e.g. "D:\dats\" becomes
  // "D:/dats/history.dat", while "D:\dats" stays the file path "D:/dats".
  std::string path = platform::ToForwardSlashes(value);
  if (EndsWithSeparator(path)) path += fileName;
  return path;
}

// A leading digit or sign means a number. Otherwise only the word English gives 1, so "French" or
// any other word gives 0.
int LanguageFromText(std::string_view value) {
  std::string_view text = platform::TrimBlanks(value);
  bool numeric = !text.empty() &&
                 (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' || text.front() == '+');
  if (numeric) return WholeNumberIn(text, kAnyIntSetting);
  return platform::EqualsIgnoreCase(text, "English") ? 1 : 0;
}

// A setting the main program never made reads "-1" there; it names no folder.
bool IsUnset(std::string_view value) { return value.empty() || value == "-1"; }

// Each colour has an upper-case match key, the spelling ColorToName writes back, and its Windows
// colour number with blue in the high byte, so RED is 0x0000FF.
struct ColorName {
  std::string_view upper;
  std::string_view shown;
  int32_t value;
};
constexpr std::array<ColorName, 8> kColorNames = {{{"WHITE", "White", 0xFFFFFF},
                                                   {"BLACK", "Black", 0},
                                                   {"RED", "Red", 0x0000FF},
                                                   {"GREEN", "Green", 0x00FF00},
                                                   {"BLUE", "Blue", 0xFF0000},
                                                   {"CYAN", "Cyan", 0xFFFF00},
                                                   {"MAGENTA", "Magenta", 0xFF00FF},
                                                   {"YELLOW", "Yellow", 0x00FFFF}}};

}  // namespace

// Matching is caseless and stops at the first hit. DefaultRtf is not in the table, so a settings
// file cannot turn it on.
bool SetFlagByName(ViewerFlags& flags, std::string_view name) {
  struct Flag {
    std::string_view name;
    bool ViewerFlags::*member;
  };
  static constexpr std::array<Flag, 9> kFlags = {{{"Center", &ViewerFlags::center},
                                                  {"NoImage", &ViewerFlags::noImage},
                                                  {"NoTitle", &ViewerFlags::noTitle},
                                                  {"NoFlyer", &ViewerFlags::noFlyer},
                                                  {"NoMarquee", &ViewerFlags::noMarquee},
                                                  {"NoSnap", &ViewerFlags::noSnap},
                                                  {"NoCabinet", &ViewerFlags::noCabinet},
                                                  {"NoCpanel", &ViewerFlags::noCpanel},
                                                  {"OnTop", &ViewerFlags::onTop}}};
  for (const Flag& flag : kFlags) {
    if (platform::EqualsIgnoreCase(name, flag.name)) {
      flags.*flag.member = true;
      return true;
    }
  }
  return false;
}

// An unknown or empty name falls back to black rather than failing, e.g. "Orange" gives 0.
int32_t ColorFromName(std::string_view name) {
  std::string_view trimmed = platform::TrimBlanks(name);
  for (const ColorName& color : kColorNames) {
    if (platform::EqualsIgnoreCase(trimmed, color.upper)) return color.value;
  }
  return kBlack;
}

// Reverse lookup by exact value. A colour outside the table is written as an empty value, which
// ColorFromName reads back as black.
std::string ColorToName(int32_t color) {
  for (const ColorName& name : kColorNames) {
    if (name.value == color) return std::string(name.shown);
  }
  return {};
}

std::string AppendSeparator(std::string_view path) {
  std::string result = platform::ToForwardSlashes(path);
  // Empty stays empty, so an unset folder never becomes "/". A path already ending in "/" is left
  // alone, and backslashes were converted first.
  if (!result.empty() && result.back() != '/') result += '/';
  return result;
}

std::string GetFolder(std::string_view path) {
  // Both separator kinds count, and the separator itself is kept, e.g. "a/b\c.dat" gives "a/b\".
  size_t last = path.find_last_of("/\\");
  if (last == std::string_view::npos) return std::string(path);
  return std::string(path.substr(0, last + 1));
}

int64_t LeadingWholeNumber(std::string_view text) {
  double value = LeadingDecimal(text);
  // The negated comparison also sends NaN to 0, and the 1e15 bound keeps the cast to int64_t in
  // range.
  if (!(std::fabs(value) < 1e15)) return 0;
  // The cast truncates toward zero, e.g. "-7.9px" gives -7.
  return static_cast<int64_t>(value);
}

double LeadingDecimal(std::string_view text) {
  // The shell's reader gives the leading number with its decimals.
  double value = LeadingNumber(text);
  // An infinite or NaN reading counts as no number.
  return std::isfinite(value) ? value : 0.0;
}

ViewerPaths DefaultViewerPaths(std::string_view folder) {
  ViewerPaths paths;
  std::filesystem::path base(folder);
  paths.index = platform::ResolveCaseInsensitiveFile(base, "DataFiles/Index").string();
  paths.history = platform::ResolveCaseInsensitiveFile(base, "DataFiles/history.dat").string();
  paths.mameinfo = platform::ResolveCaseInsensitiveFile(base, "DataFiles/mameinfo.dat").string();
  return paths;
}

void ReadMainInf(std::string_view text, ViewerPaths& paths) {
  int recognised = 0;
  for (const std::string& line : SplitLines(text)) {
    // Reading stops after nine recognised key lines, which covers history, mameinfo, language and
    // the six image folders. A repeated key counts each time it appears; unknown lines never
    // count.
    if (recognised >= 9) break;
    SettingLine setting = SplitSettingLine(line);
    if (!setting.isKey) continue;
    std::string_view key = setting.key;
    std::string_view value = setting.value;
    bool known = true;
    if (KeyIs(key, "DATAFILE2")) {
      // A value of "-1" or empty leaves the default file in place rather than clearing it.
      if (!IsUnset(value)) paths.history = platform::ToForwardSlashes(value);
    } else if (KeyIs(key, "DATAFILE3")) {
      if (!IsUnset(value)) paths.mameinfo = platform::ToForwardSlashes(value);
    } else if (KeyIs(key, settings_keys::kLanguage)) {
      // Language is taken without the unset check that the path keys get.
      paths.language = WholeNumberIn(value, kAnyIntSetting);
    } else {
      known = false;
      // The loop does not break on a match; a key matching any image kind marks the line as known.
      for (int kind = 0; kind < kImageKindCount; ++kind) {
        if (KeyIs(key, kImageKinds[static_cast<size_t>(kind)].folderKey)) {
          known = true;
          if (!IsUnset(value)) paths.imageFolders[static_cast<size_t>(kind)] = AppendSeparator(value);
        }
      }
    }
    if (known) ++recognised;
  }
}

void ReadViewerInf(std::string_view text, ViewerPaths& paths) {
  for (const std::string& line : SplitLines(text)) {
    SettingLine setting = SplitSettingLine(line);
    if (!setting.isKey) continue;
    std::string_view key = setting.key;
    std::string_view value = setting.value;
    // Unlike ReadMainInf, every value is taken here, empty ones included, so "IndexPath=" clears
    // the path. There is no limit on the number of lines read.
    if (KeyIs(key, "IndexPath")) {
      paths.index = CompletePath(value, "Index");
    } else if (KeyIs(key, "HistoryPath")) {
      paths.history = CompletePath(value, "history.dat");
    } else if (KeyIs(key, "MameinfoPath")) {
      paths.mameinfo = CompletePath(value, "mameinfo.dat");
    } else if (KeyIs(key, "SavePath")) {
      paths.savePath = AppendSeparator(value);
    } else if (KeyIs(key, "Language")) {
      paths.language = LanguageFromText(value);
    } else {
      for (int kind = 0; kind < kImageKindCount; ++kind) {
        if (KeyIs(key, kImageKinds[static_cast<size_t>(kind)].folderKey))
          paths.imageFolders[static_cast<size_t>(kind)] = AppendSeparator(value);
      }
    }
  }
}

void ReadDisplaySettings(std::string_view text, bool takeSize, DisplaySettings& display, ViewerFlags& flags) {
  for (const std::string& line : SplitLines(text)) {
    SettingLine setting = SplitSettingLine(line);
    // Flag lines are handled only in this reader; an unknown flag word is ignored.
    if (!setting.isKey) {
      if (!setting.flag.empty()) SetFlagByName(flags, setting.flag);
      continue;
    }
    std::string_view key = setting.key;
    std::string_view value = setting.value;
    if (KeyIs(key, "Width")) {
      // Clamped to 0..65536, e.g. "Width=-20" gives 0 and "Width=800.7" gives 800. Without
      // takeSize the line is passed over and the default -1 stays.
      if (takeSize) display.width = static_cast<int>(std::clamp<int64_t>(LeadingWholeNumber(value), 0, 1 << 16));
    } else if (KeyIs(key, "Height")) {
      if (takeSize) display.height = static_cast<int>(std::clamp<int64_t>(LeadingWholeNumber(value), 0, 1 << 16));
    } else if (KeyIs(key, "Font")) {
      // The font name is kept exactly as written, blanks included.
      display.font = std::string(value);
    } else if (KeyIs(key, "Size")) {
      // Stored in half points after clamping to 0..1000 points: "Size=10.5" gives 21, and
      // "Size=12.3" gives round(24.6) = 25.
      double halfPoints = std::round(2.0 * std::clamp(LeadingDecimal(value), 0.0, 1000.0));
      display.sizeHalfPoints = static_cast<int>(halfPoints);
    } else if (KeyIs(key, "Color")) {
      display.color = ColorFromName(value);
    } else if (KeyIs(key, "BackColor")) {
      display.backColor = ColorFromName(value);
    }
  }
}

std::string ComposeViewerInf(const ViewerPaths& paths, const DisplaySettings& display, int screenWidth,
                             int screenHeight) {
  std::string text;
  auto line = [&text](std::string_view key, std::string_view value) {
    text.append(key).append("=").append(value).append("\r\n");
  };
  line("IndexPath", paths.index);
  line("HistoryPath", paths.history);
  line("MameinfoPath", paths.mameinfo);
  for (int kind = 0; kind < kImageKindCount; ++kind)
    line(kImageKinds[static_cast<size_t>(kind)].folderKey, paths.imageFolders[static_cast<size_t>(kind)]);
  // SavePath is written only when set; every other key is always written, possibly with an empty
  // value.
  if (!paths.savePath.empty()) line("SavePath", paths.savePath);
  // A language never set is written as 1, the same value the start-up uses.
  line("Language", std::to_string(paths.language < 0 ? 1 : paths.language));
  // Width and Height come from the caller's screen arguments, not from display.width or
  // display.height.
  line("Width", std::to_string(screenWidth));
  line("Height", std::to_string(screenHeight));
  line("Font", display.font);
  // Half points back to points: 21 gives "10" plus ".5", and 25 gives "12.5", so a size read as
  // 12.3 is written back as 12.5.
  std::string size = std::to_string(display.sizeHalfPoints / 2);
  if (display.sizeHalfPoints % 2 != 0) size += ".5";
  line("Size", size);
  line("Color", ColorToName(display.color));
  line("BackColor", ColorToName(display.backColor));
  return text;
}

}  // namespace zentrova::viewer
