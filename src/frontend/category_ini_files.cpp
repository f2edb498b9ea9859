/*
 * Writes the category ini files, which list rom names under section headers, from the game
 * database. For each chosen file a FileKind says whether games group by the value of a list field
 * or by a yes/no property. PrepareGroups sets up the buckets, one pass over the records fills them
 * through AddGame, and FileText renders the sections in the RomOrder chosen. WriteCategoryInis
 * composes every chosen text before replacing any target file, keeping a ".bak" beside each.
 * Progress ticks once per game and once per target, and a cancelled tick stops the work.
 */
#include "frontend/category_ini_files.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "database/game_database.h"
#include "database/game_record.h"
#include "frontend/ini_entry_name.h"
#include "frontend/replace_keeping_backup.h"
#include "platform/progress.h"

namespace zentrova {

namespace fs = std::filesystem;

// Entry i here names the file whose kind is kKinds[i], so both tables must keep the same order.
const std::array<std::string_view, kCategoryIniCount> kCategoryIniNames = {
    "manufacturer.ini", "year.ini",        "genre.ini",   "category.ini",  "status.ini",
    "players.ini",      "buttons.ini",     "control.ini", "available.ini", "clones.ini",
    "mature.ini",       "orientation.ini", "driver.ini",  "savestate.ini", "mamever.ini"};

namespace {

// Every line written ends with CR LF.
constexpr std::string_view kLineEnd = "\r\n";

enum class Property { None, Available, Clone, Mature, Savestate };

// What file i sorts its games by: a list field, or a yes/no property.
struct FileKind {
  char letter;        // the list field, or 0 for a property
  Property property;  // Property::None for a list file
  std::string_view section;
};

// List files give a field letter and Property::None. Property files give letter 0 and a fixed
// section header.
constexpr FileKind kKinds[kCategoryIniCount] = {
    {'C', Property::None, {}},
    {'D', Property::None, {}},
    {'I', Property::None, {}},
    {'J', Property::None, {}},
    {'H', Property::None, {}},
    {'O', Property::None, {}},
    {'F', Property::None, {}},
    {'G', Property::None, {}},
    {0, Property::Available, "[Available]"},
    {0, Property::Clone, "[Clones]"},
    {0, Property::Mature, "[Mature]"},
    {'E', Property::None, {}},
    {'N', Property::None, {}},
    {0, Property::Savestate, "[Savestate]"},
    {'K', Property::None, {}},
};

// The savestate list's value of games whose state can be saved.
constexpr std::string_view kSavestateSupported = "supported";

// A field that holds a value of its own (not its "#" placeholder).
bool FieldFilled(std::string_view record, char letter) {
  std::optional<std::string_view> value = FieldValue(record, letter);
  // A value that starts with '#' is a placeholder and counts as empty.
  return value && !value->empty() && value->front() != '#';
}

// The games of one file: for a list file one group per list position (the
// first position of each value text), for a property file the one group 0.
struct FileGroups {
  const ValueList* list = nullptr;
  // Duplicate value texts share one bucket. If positions 2 and 5 both hold "Puzzle",
  // firstPosition[5] is 2 and the games of both land in games[2].
  std::vector<int32_t> firstPosition;  // position -> first position of the same text
  std::vector<std::vector<int32_t>> games;
};

FileGroups PrepareGroups(const GameDatabase& db, const FileKind& kind) {
  FileGroups groups;
  if (kind.property != Property::None) {
    groups.games.resize(1);
    return groups;
  }
  groups.list = db.ListForField(kind.letter);
  const int32_t upper = groups.list->UpperBound();
  // Slot 0 is unused because list positions start at 1.
  groups.firstPosition.resize(static_cast<size_t>(upper) + 1, 0);
  for (int32_t p = 1; p <= upper; ++p) {
    int32_t first = groups.list->Find((*groups.list)[p]);
    // When Find gives no positive position, the position keeps its own bucket.
    groups.firstPosition[static_cast<size_t>(p)] = first > 0 ? first : p;
  }
  groups.games.resize(static_cast<size_t>(upper) + 1);
  return groups;
}

bool HasProperty(const GameDatabase& db, std::string_view record, Property property) {
  switch (property) {
    case Property::Available:
      return HasAvailabilityMark(record);
    case Property::Clone:
      return FieldFilled(record, 'S');
    case Property::Mature:
      return FieldFilled(record, 'L');
    case Property::Savestate: {
      int32_t position = FieldListPosition(record, 'V');
      // A position of 0 or less means the record has no savestate value.
      return position > 0 && db.SavestateList[position] == kSavestateSupported;
    }
    case Property::None:
      break;
  }
  return false;
}

void AddGame(const GameDatabase& db, std::string_view record, int32_t recordNo, const FileKind& kind,
             FileGroups& groups) {
  if (kind.property != Property::None) {
    if (HasProperty(db, record, kind.property)) groups.games[0].push_back(recordNo);
    return;
  }
  int32_t position = MarkedPosition(record, kind.letter);
  // A position of 0, below 0 or past the list's upper bound leaves the game out of this file.
  if (position <= 0 || position >= static_cast<int32_t>(groups.firstPosition.size())) return;
  groups.games[static_cast<size_t>(groups.firstPosition[static_cast<size_t>(position)])].push_back(recordNo);
}

// The section's games in the chosen order; `descriptions` is filled for ByName.
std::vector<int32_t> Ordered(const GameDatabase& db, std::vector<int32_t> games, RomOrder order,
                             const std::vector<std::string>& descriptions) {
  const std::vector<std::string>& roms = db.RomNames();
  if (order == RomOrder::ByRom) {
    // stable_sort keeps record order among equal rom names.
    std::stable_sort(games.begin(), games.end(),
                     [&](int32_t a, int32_t b) { return roms[static_cast<size_t>(a)] < roms[static_cast<size_t>(b)]; });
  } else if (order == RomOrder::ByName) {
    std::stable_sort(games.begin(), games.end(), [&](int32_t a, int32_t b) {
      const std::string& da = descriptions[static_cast<size_t>(a)];
      const std::string& dbs = descriptions[static_cast<size_t>(b)];
      // Equal descriptions fall back to the rom name.
      if (da != dbs) return da < dbs;
      return roms[static_cast<size_t>(a)] < roms[static_cast<size_t>(b)];
    });
  }
  // Any other order keeps the games in record order, the order AddGame collected them in.
  return games;
}

void AppendSection(std::string& text, std::string_view header, const GameDatabase& db,
                   const std::vector<int32_t>& games, RomOrder order, const std::vector<std::string>& descriptions) {
  text += header;
  text += kLineEnd;
  for (int32_t recordNo : Ordered(db, games, order, descriptions)) {
    text += db.RomNames()[static_cast<size_t>(recordNo)];
    text += kLineEnd;
  }
}

std::string FileText(const GameDatabase& db, const FileKind& kind, const FileGroups& groups, RomOrder order,
                     const std::vector<std::string>& descriptions) {
  std::string text;
  if (kind.property != Property::None) {
    AppendSection(text, kind.section, db, groups.games[0], order, descriptions);
    return text;
  }
  // Sections follow list positions, and a position with no games still writes its header with no
  // names under it.
  for (int32_t p = 1; p <= groups.list->UpperBound(); ++p) {
    std::string header = "[" + (*groups.list)[p] + "]";
    AppendSection(text, header, db, groups.games[static_cast<size_t>(groups.firstPosition[static_cast<size_t>(p)])],
                  order, descriptions);
  }
  return text;
}

}  // namespace

bool ComposeCategoryInis(const GameDatabase& db, const std::array<bool, kCategoryIniCount>& chosen, RomOrder order,
                         Progress& progress, std::array<std::string, kCategoryIniCount>& texts,
                         std::vector<std::string>* leftOut) {
  std::vector<std::string> dropped;
  std::vector<int> files;
  for (int i = 0; i < kCategoryIniCount; ++i) {
    // All texts are cleared first, so files that were not chosen come back empty.
    texts[static_cast<size_t>(i)].clear();
    if (chosen[static_cast<size_t>(i)]) files.push_back(i);
  }
  std::vector<FileGroups> groups;
  groups.reserve(files.size());
  // groups runs parallel to files: groups[f] belongs to file files[f].
  for (int i : files) groups.push_back(PrepareGroups(db, kKinds[i]));

  const int32_t games = db.GameCount();
  const std::vector<std::string>& records = db.GameRecords();
  std::vector<std::string> descriptions;
  // Descriptions are indexed by record number from 1 and are filled only for ByName.
  if (order == RomOrder::ByName) descriptions.resize(static_cast<size_t>(games) + 1);
  const std::vector<std::string>& roms = db.RomNames();
  for (int32_t r = 1; r <= games; ++r) {
    const std::string& record = records[static_cast<size_t>(r)];
    // A rom whose name is not a valid ini entry is left out of every file and reported in leftOut.
    // It still ticks, so the count stays in step with ProgressMax.
    if (!IsIniEntryName(roms[static_cast<size_t>(r)])) {
      dropped.push_back(roms[static_cast<size_t>(r)]);
      // On cancel, leftOut is left untouched and the texts may be partly built.
      if (!progress.Tick()) return false;
      continue;
    }
    for (size_t f = 0; f < files.size(); ++f) AddGame(db, record, r, kKinds[files[f]], groups[f]);
    if (order == RomOrder::ByName) descriptions[static_cast<size_t>(r)] = db.GetRomDescription(r);
    if (!progress.Tick()) return false;
  }
  for (size_t f = 0; f < files.size(); ++f) {
    texts[static_cast<size_t>(files[f])] = FileText(db, kKinds[files[f]], groups[f], order, descriptions);
    if (!progress.Tick(0)) return false;
  }
  // leftOut is set only when the whole composition succeeded.
  if (leftOut) *leftOut = std::move(dropped);
  return true;
}

fs::path CategoryIniBackupPath(const fs::path& path) {
  const std::string& text = path.native();
  // Only a path whose fourth-last character is a dot gets a backup: "genre.ini" gives "genre.bak".
  // Any other path gives an empty path.
  if (text.size() < 4 || text[text.size() - 4] != '.') return {};
  return fs::path(text.substr(0, text.size() - 3) + "bak");
}

std::string CategoryIniPathFromBox(std::string_view boxText, std::string_view fileName, const fs::path& programFolder) {
  // An empty box, or "-1" for a setting never written, means the file in the program folder.
  if (boxText.empty() || boxText == "-1") return (programFolder / fileName).string();
  // A box ending in a separator is a folder, so "C:\inis\" becomes "C:\inis\genre.ini". Any other
  // text is taken as the full file path.
  if (boxText.back() == '/' || boxText.back() == '\\') return std::string(boxText) + std::string(fileName);
  return std::string(boxText);
}

CategoryIniRun WriteCategoryInis(const GameDatabase& db, const std::vector<CategoryIniTarget>& targets, RomOrder order,
                                 Progress& progress) {
  CategoryIniRun run;
  // Targets with an index out of range are skipped here and again when writing.
  std::array<bool, kCategoryIniCount> chosen{};
  for (const CategoryIniTarget& target : targets) {
    if (target.index >= 0 && target.index < kCategoryIniCount) chosen[static_cast<size_t>(target.index)] = true;
  }
  // One tick per game while composing, then one per target before it is written.
  progress.ProgressMax = static_cast<int64_t>(db.GameCount()) + static_cast<int64_t>(targets.size());
  progress.ProgressValue = 0;
  std::array<std::string, kCategoryIniCount> texts;
  // A cancelled composition writes no file.
  if (!ComposeCategoryInis(db, chosen, order, progress, texts, &run.leftOut)) {
    run.cancelled = true;
    return run;
  }
  for (const CategoryIniTarget& target : targets) {
    if (target.index < 0 || target.index >= kCategoryIniCount) continue;
    // A cancel here returns the files already written in run.written along with the cancelled
    // flag.
    if (!progress.Tick()) {
      run.cancelled = true;
      return run;
    }
    platform::PlatformResult written =
        ReplaceKeepingBackup(target.path, CategoryIniBackupPath(target.path), texts[static_cast<size_t>(target.index)]);
    if (written) {
      run.written.push_back(target.path);
    } else {
      // A failed write keeps its path with the error and failure it gave, and the remaining
      // targets are still tried.
      run.failed.push_back({target.path, written.error, written.failure});
    }
  }
  return run;
}

}  // namespace zentrova
