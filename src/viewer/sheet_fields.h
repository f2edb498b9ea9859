#pragma once
// One game's sheet as the viewer shows it: the fields of its index record, the
// history and mameinfo texts, the user's notes and the artwork files, gathered
// before any window exists.
//
// The index is read with the database engine's loader; the history and mameinfo
// entries are read at the record's offsets (counted from 0, as the engine writes
// them), checked against the file's size and against the game's name in the
// entry's first line, so a data file replaced since the index was built shows no
// text rather than another game's. Texts keep the files' bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/viewer_settings.h"

namespace zentrova {
class GameDatabase;
}

namespace zentrova::viewer {

struct SheetFields {
  std::string rom;  // as typed, without ".zip"
  std::string title;
  std::string cloneOf;  // the parent's rom name; empty for a parent
  std::string manufacturer, year, orientation, buttons, controls, driverStatus, genre, category, verAdded, bios, driver,
      players, savestate;
  bool mature = false;
  bool hiscore = false;
  bool cheat = false;
  bool gotIt = false;
  std::string history;
  std::string mameInfo;
  std::string notes;
};

// The fields of record `recordNo` of `db` (the list values, the flags, the
// history and mameinfo texts from `paths`); what was left out goes to `dropped`.
SheetFields SheetFieldsOf(const GameDatabase& db, int32_t recordNo, const ViewerPaths& paths,
                          std::vector<std::string>& dropped);

// The user's notes of `rom`: the notes file (notes_format.h) in `viewerFolder`,
// else under "DataFiles" there (names found without regard to case).
std::string ViewerNotes(std::string_view viewerFolder, std::string_view rom);

// For each kind, the first of the rom's ".png", ".jpg" and ".gif" files in the
// kind's folder (file names found without regard to case); without one, the
// first of the rom's own sub-folder's "NNNN.png" and "NNNN.jpg" (four digits,
// lowest number first), where MAME writes its snapshots; "" when there is none,
// the folder is empty, or the rom name is no plain file name.
std::array<std::string, kImageKindCount> FindArtwork(const std::array<std::string, kImageKindCount>& folders,
                                                     std::string_view rom);

struct [[nodiscard]] LookupResult {
  enum class [[nodiscard]] Outcome { Found, NoIndex, IndexUnreadable, RomNotFound };
  Outcome outcome = Outcome::NoIndex;
  std::string message;  // the log line for a failure
  SheetFields fields;
  std::vector<std::string> dropped;
};

// The index file used: the first of `paths.index`, "DataFiles/Index" and "Index"
// of `viewerFolder` that is a file; empty when none is.
std::string FindIndexFile(const ViewerPaths& paths, std::string_view viewerFolder);

// The whole lookup of `rom` (case counts; a rom known in another case is named
// in the not-found message): the index, the record, its fields and
// texts, the notes. A history or mameinfo path that is no file falls back to
// "DataFiles/history.dat" or "DataFiles/mameinfo.dat" of the viewer's folder.
LookupResult LookUpRom(const ViewerPaths& paths, std::string_view viewerFolder, std::string_view rom);

}  // namespace zentrova::viewer
