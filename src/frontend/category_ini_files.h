#pragma once
// The front end's category INI files, made from the game store in memory: one
// file per list criterion (manufacturer, year, genre ...) with a section per
// value of its list, in list order, holding the rom names of the games that have
// that value; and four files of one section for a yes/no property (available,
// clones, mature, savestate). A value no game has still gets its header. Every
// line ends with CR LF.
//
// All chosen files are made in one pass over the games, then each is written
// whole; the file it replaces is kept as x.bak (CategoryIniBackupPath). A value
// listed twice in its list is one value: both headers get all its games. Games
// whose list field holds no position of the list appear in no section.
//
// A rom name that an INI reader would misread (see IsIniEntryName) is left out
// of every file and listed, so the caller can say so (IniLeftOutNote). (List values cannot break
// a header: the store keeps no line end in them.)
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

class GameDatabase;

inline constexpr int kCategoryIniCount = 15;

// The file names, in the window's order (index 0 manufacturer.ini ... 14 mamever.ini).
extern const std::array<std::string_view, kCategoryIniCount> kCategoryIniNames;

// How the rom names of a section are ordered.
enum class RomOrder {
  None = 0,    // record order
  ByRom = 1,   // rom names in byte order
  ByName = 2,  // descriptions in byte order, equal descriptions by rom name
};

// The text of each chosen file (an empty text for a file not chosen), made in
// one pass over the games; `leftOut` (when given) gets the rom names left out,
// in record order. False
// when the progress object was cancelled: then `texts` must not be used.
[[nodiscard]] bool ComposeCategoryInis(const GameDatabase& db, const std::array<bool, kCategoryIniCount>& chosen,
                                       RomOrder order, Progress& progress,
                                       std::array<std::string, kCategoryIniCount>& texts,
                                       std::vector<std::string>* leftOut = nullptr);

// The name a replaced file is kept under: the path's last three characters
// replaced by "bak" when its fourth character from the end is "." (x.ini gives
// x.bak); empty (no backup) for any other path.
std::filesystem::path CategoryIniBackupPath(const std::filesystem::path& path);

// The path of one file when each file has a path of its own, from what its box
// holds: empty or "-1" gives the program folder and the file name; a text ending
// with "/" or "\" is a folder and gets the file name; any other text is the path.
std::string CategoryIniPathFromBox(std::string_view boxText, std::string_view fileName,
                                   const std::filesystem::path& programFolder);

struct CategoryIniTarget {
  int index = 0;  // 0 .. kCategoryIniCount - 1
  std::filesystem::path path;
};

struct CategoryIniFailure {
  std::filesystem::path path;
  std::string error;                       // in English
  platform::PlatformFailure failure = {};  // the same, for a window to word
};

struct [[nodiscard]] CategoryIniRun {
  bool cancelled = false;  // files not written yet keep their content
  std::vector<std::filesystem::path> written;
  std::vector<CategoryIniFailure> failed;  // the old file of each is untouched
  std::vector<std::string> leftOut;        // rom names no file could hold
};

// Makes and writes the targets' files. A cancel during the pass over the games
// writes nothing; a cancel between files keeps the files written so far. A file
// that cannot be written is reported and the others are still written.
CategoryIniRun WriteCategoryInis(const GameDatabase& db, const std::vector<CategoryIniTarget>& targets, RomOrder order,
                                 Progress& progress);

}  // namespace zentrova
