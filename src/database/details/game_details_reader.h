#pragma once
// Expands one game of the loaded store into GameDetails and its detail lists,
// and answers the three lookups of a game's sheet: its clones, its mameinfo
// text, the user's notes.
//
// The reader keeps a reference to the store (the caller keeps it alive) and the
// paths it reads, which the caller fills from the settings. It keeps the files
// it read open for the next game, opening one anew when its path names another
// file or its size or time changed, and reads only the game's own stretch of
// it, after checking the stretch against the file's size. What it builds once
// (the clone index, the notes file's markers) it keeps: call IndexChanged()
// after the store's records were replaced or changed; the notes file is read
// again when it changes.
//
// Malformed input (a record field that is no number, an offset past the end of
// its file, a broken game block) is never a run-time error: the details get what
// could be read and LastReport().dropped says what was left out. Only a file that
// is there but cannot be read is a fault, sent to the error reporter when one is
// given. A missing file only leaves its own text empty.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "database/details/clone_index.h"
#include "database/details/game_details.h"
#include "database/details/kept_file.h"
#include "database/details/user_notes.h"

namespace zentrova {

class RecordFields;

class ErrorReporter;
class GameDatabase;
class ProgramFolder;
class SettingsStore;

// The files the reader reads. For lists of paths the first existing file is used.
struct DetailSources {
  std::vector<std::filesystem::path> listXml;   // the cached "-listxml" output
  std::vector<std::filesystem::path> listInfo;  // the cached "-listinfo" output
  std::filesystem::path history;                // history.dat
  std::filesystem::path command;                // command.dat
  std::filesystem::path mameinfo;               // mameinfo.dat
  std::vector<std::filesystem::path> notes;     // the user's notes file
};

// The program folder's own places (names found without regard to case): the
// lists "DataFiles/ListXML" then "listxml.txt", "DataFiles/ListInfo" then
// "listinfo.txt"; the notes file, then the one under "DataFiles"; and the data
// files in "DataFiles". Callers put the data-file slots' paths over the last three.
DetailSources ProgramFolderDetailSources(const ProgramFolder& folder);

// The mameinfo file of GetMameInfoText: the setting "DataFile3" as it stands
// (even when no file is there), or "DataFiles/mameinfo.dat" of the program folder
// when the setting is missing or empty.
std::filesystem::path MameInfoLookupPath(const SettingsStore& settings, const ProgramFolder& folder);

// The places of a game's sheet: the program folder's own with the settings'
// history, mameinfo and command files ("DataFile2", "DataFile3", "DataFile5")
// over them where they are set.
DetailSources SheetDetailSources(const SettingsStore& settings, const ProgramFolder& folder);

struct [[nodiscard]] DetailsReport {
  bool fromXml = false;              // the game's block is in the XML list
  std::vector<std::string> dropped;  // malformed input left out, one line each
  std::vector<std::string> faults;   // files that are there but could not be read
};

// Whether LoadGameDetails reads the game's block in the list file.
enum class ListBlock {
  Read,
  // Left unread for a game of an XML list, for callers that want only what the
  // record holds: the block's facts and the detail lists stay empty. A text
  // list's block is read all the same, since it also gives the name, title,
  // year, manufacturer and parent.
  SkipXml,
};

// Whether LoadGameDetails reads the user's notes into MyNotes.
enum class NotesRead { Read, Skip };

class GameDetailsReader {
 public:
  GameDetailsReader(const GameDatabase& db, DetailSources sources, ErrorReporter* reporter = nullptr);

  void SetSources(DetailSources sources) { sources_ = std::move(sources); }
  const DetailSources& Sources() const { return sources_; }

  // The game whose rom name is `romName` or, when it is empty, the game of record
  // `recordNo`, whose rom name is then written into `romName` (with the text
  // list, the block's name line overwrites it). With `noHistory` no data file is
  // read: History, Command and MameInfo hold "True" when the record has an entry
  // for them. A game that is not there gives RecordNumber 0 and leaves the lists
  // as they were; otherwise the lists are refilled for this game.
  GameDetails LoadGameDetails(std::string& romName, int64_t recordNo, bool noHistory, ListBlock block = ListBlock::Read,
                              NotesRead notes = NotesRead::Read);

  // The detail lists of the game loaded last.
  const GameDetailLists& Lists() const { return lists_; }
  // What the last LoadGameDetails that found its game left out or could not read.
  const DetailsReport& LastReport() const { return report_; }

  // The clones of `romName` joined by ", ", as links with `asLinks`; empty when
  // it has none.
  std::string GetClonesList(std::string_view romName, bool asLinks);
  // The mameinfo text of `romName` from the file at `mameinfoPath`; empty when the
  // game, its entry or the file is missing, or the entry has length 0.
  std::string GetMameInfoText(std::string_view romName, const std::filesystem::path& mameinfoPath);
  // The user's notes of `romName` from `notesPath`, or from the sources' notes
  // file when it is empty.
  std::string ReadUserNotes(std::string_view romName, const std::filesystem::path& notesPath = {});

  // The store's records were replaced or changed.
  void IndexChanged() { clones_.Invalidate(); }

 private:
  void DecodeRecord(const RecordFields& record, GameDetails& d);
  void ReadBlock(const RecordFields& record, GameDetails& d, std::string& romName, ListBlock block);
  std::string ReadEntry(const std::filesystem::path& path, std::string_view fieldValue, std::string_view what);
  void Drop(std::string why);
  void Fault(const std::string& why);

  const GameDatabase& db_;
  DetailSources sources_;
  ErrorReporter* reporter_;
  GameDetailLists lists_;
  DetailsReport report_;
  CloneIndex clones_;
  UserNotesFile notes_;
  KeptFile list_, history_, command_, mameinfo_, mameinfoLookup_;
  std::string block_, buffer_;  // read into again for every game
};

}  // namespace zentrova
