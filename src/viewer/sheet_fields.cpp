/*
 * Builds the data for one game's sheet by loading the index, finding the rom's record and decoding
 * its fields. List fields are turned from positions into the text of the database's value lists,
 * and flag fields are read from the single character after their marker. The history and mameinfo
 * texts are read at the offsets stored in the record. Anything skipped along the way is added to
 * `dropped` as an English line rather than stopping the lookup. LookUpRom runs the steps in order:
 * index file, load, record, data-file fallbacks, fields, notes, then the loader's warnings.
 */
#include "viewer/sheet_fields.h"

#include <filesystem>
#include <system_error>

#include "common/numbered_snapshot.h"
#include "database/details/data_texts.h"
#include "database/details/file_range.h"
#include "database/details/notes_format.h"
#include "database/details/user_notes.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "database/index_file.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"

namespace zentrova::viewer {

namespace fs = std::filesystem;

namespace {

// An empty path is false without touching the filesystem. The error_code overload turns filesystem
// errors into false instead of throwing.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// A missing field yields "" silently. A value FieldIndexValue cannot read, or a letter with no
// list, is noted in `dropped`. UpperBound is inclusive: with bound 2, position 2 is read and
// position 3 is noted as past the end.
std::string ListValue(const GameDatabase& db, std::string_view record, char letter, std::vector<std::string>& dropped) {
  auto value = FieldValue(record, letter);
  if (!value) return {};
  auto position = FieldIndexValue(*value);
  const ValueList* list = db.ListForField(letter);
  if (!position || list == nullptr) {
    dropped.push_back(std::string("field ;") + letter + " \"" + std::string(*value) + "\" is no list position");
    return {};
  }
  if (*position > list->UpperBound()) {
    dropped.push_back(std::string("field ;") + letter + " points past the end of its list");
    return {};
  }
  return (*list)[*position];
}

// Returns the byte two places after the marker's start, which is the first byte of the value. It
// returns '\0' when there is no marker or the record ends before that byte.
char CharAfter(std::string_view record, char letter) {
  size_t at = FindFieldMarker(record, letter);
  if (at == std::string_view::npos || at + 2 >= record.size()) return '\0';
  return record[at + 2];
}

// The entry of `rom` at the field's offset and length, trimmed by `trim`.
template <class Trim>
std::string EntryText(std::string_view record, char letter, const std::string& path, std::string_view rom,
                      std::string_view what, Trim trim, std::vector<std::string>& dropped) {
  // A malformed span is noted and then falls through to the empty return. An absent span or a zero
  // length gives "" with no note.
  auto value = FieldValue(record, letter);
  if (!value) return {};
  EntrySpan span;
  SpanState state = ParseEntrySpan(*value, span);
  if (state == SpanState::Malformed)
    dropped.push_back("the " + std::string(what) + " entry \"" + std::string(*value) + "\" is no offset and length");
  if (state != SpanState::Found || span.length == 0) return {};
  // The file is opened anew for each entry. A failed open with an empty fault adds nothing to
  // `dropped`.
  RangeFile file(path);
  if (!file.ok()) {
    if (!file.fault().empty()) dropped.push_back(file.fault());
    return {};
  }
  // The offset is checked before reading. For example, offset 5000 in a 4000-byte file is noted
  // and gives "".
  if (span.offset >= file.size()) {
    dropped.push_back("the " + std::string(what) + " entry at " + std::to_string(span.offset) +
                      " lies past the end of " + path);
    return {};
  }
  std::string bytes;
  if (!file.Read(span.offset, span.length, bytes)) {
    dropped.push_back(file.fault());
    return {};
  }
  // Empty bytes skip the name check and still go through `trim`.
  if (!bytes.empty() && !EntryNamesGame(bytes, rom)) {
    dropped.push_back("the " + std::string(what) + " entry at " + std::to_string(span.offset) + " of " + path +
                      " names other games: the file changed since the database was built");
    return {};
  }
  return trim(bytes);
}

// The configured path is used only when it is a regular file. Otherwise the name under "DataFiles"
// of the viewer folder is used, found without regard to case.
std::string DataFileOrDefault(const std::string& path, std::string_view viewerFolder, std::string_view name) {
  if (IsFile(path)) return path;
  return platform::ResolveCaseInsensitiveFile(fs::path(viewerFolder), "DataFiles/" + std::string(name)).string();
}

// The index's spelling of `rom` when it differs only in letter case; empty when
// there is none.
std::string RomNameInOtherCase(const GameDatabase& db, std::string_view rom) {
  const std::vector<std::string>& names = db.RomNames();
  // The loop starts at 1, in line with LookUpRom's treatment of 0 as "no record". The first name
  // equal to `rom` ignoring case is returned.
  for (size_t n = 1; n < names.size(); ++n) {
    if (platform::EqualsIgnoreCase(names[n], rom)) return names[n];
  }
  return {};
}

}  // namespace

SheetFields SheetFieldsOf(const GameDatabase& db, int32_t recordNo, const ViewerPaths& paths,
                          std::vector<std::string>& dropped) {
  SheetFields f;
  const std::string& record = db.Record(recordNo);
  f.rom = std::string(RecordRomName(record));
  // A title equal to the field's placeholder is left empty.
  if (auto title = FieldValue(record, 'B'); title && *title != FieldPlaceholder('B')) f.title = *title;
  // A clone value starting with '#' marks a parent, so cloneOf stays empty.
  if (auto clone = FieldValue(record, 'S'); clone && !clone->starts_with('#')) f.cloneOf = *clone;
  f.manufacturer = ListValue(db, record, 'C', dropped);
  f.year = ListValue(db, record, 'D', dropped);
  f.orientation = ListValue(db, record, 'E', dropped);
  f.buttons = ListValue(db, record, 'F', dropped);
  f.controls = ListValue(db, record, 'G', dropped);
  f.driverStatus = ListValue(db, record, 'H', dropped);
  f.genre = ListValue(db, record, 'I', dropped);
  f.category = ListValue(db, record, 'J', dropped);
  f.verAdded = ListValue(db, record, 'K', dropped);
  f.bios = ListValue(db, record, 'M', dropped);
  f.driver = ListValue(db, record, 'N', dropped);
  f.players = ListValue(db, record, 'O', dropped);
  f.savestate = ListValue(db, record, 'V', dropped);
  char mature = CharAfter(record, 'L');
  // Any character other than '\0' or '#' counts as mature, whereas hiscore and cheat need exactly
  // '1'.
  f.mature = mature != '\0' && mature != '#';
  f.hiscore = CharAfter(record, 'P') == '1';
  f.cheat = CharAfter(record, 'R') == '1';
  f.gotIt = HasAvailabilityMark(record);
  // Each text is trimmed by its own function, HistoryText or MameInfoText.
  f.history = EntryText(record, 'Q', paths.history, f.rom, "history", HistoryText, dropped);
  f.mameInfo = EntryText(record, 'U', paths.mameinfo, f.rom, "mameinfo", MameInfoText, dropped);
  return f;
}

std::string ViewerNotes(std::string_view viewerFolder, std::string_view rom) {
  fs::path base(viewerFolder);
  // The notes file directly in the folder wins over the one under "DataFiles". A file that cannot
  // be read gives "".
  fs::path path = FirstExistingFile({platform::ResolveCaseInsensitiveFile(base, notes_format::kFileName),
                                     platform::ResolveCaseInsensitiveFile(base, notes_format::kInDataFiles)});
  if (path.empty()) return {};
  auto text = platform::ReadBoundedFile(path, platform::FileKind::kNotes).bytes;
  return text ? NotesInText(*text, rom) : std::string();
}

std::array<std::string, kImageKindCount> FindArtwork(const std::array<std::string, kImageKindCount>& folders,
                                                     std::string_view rom) {
  std::array<std::string, kImageKindCount> found;
  // A rom rejected by IsPlainFileName leaves every kind "" before any folder is searched.
  if (!platform::IsPlainFileName(rom)) return found;
  for (size_t kind = 0; kind < folders.size(); ++kind) {
    if (folders[kind].empty()) continue;
    // The extensions are tried in this order and the first match ends the search, so a ".png"
    // hides a ".jpg" of the same rom.
    for (std::string_view extension : {".png", ".jpg", ".gif"}) {
      fs::path path =
          platform::ResolveCaseInsensitiveFile(fs::path(folders[kind]), std::string(rom) + std::string(extension));
      if (IsFile(path.string())) {
        found[kind] = path.string();
        break;
      }
    }
    // The fallback looks in the sub-folder named after the rom.
    if (found[kind].empty())
      found[kind] = FirstNumberedSnapshot(platform::ResolveCaseInsensitive(fs::path(folders[kind]), rom));
  }
  return found;
}

std::string FindIndexFile(const ViewerPaths& paths, std::string_view viewerFolder) {
  fs::path base(viewerFolder);
  // An empty `paths.index` fails IsFile, so the search moves on to the folder's own files.
  for (const std::string& candidate :
       {paths.index, platform::ResolveCaseInsensitiveFile(base, "DataFiles/Index").string(),
        platform::ResolveCaseInsensitiveFile(base, "Index").string()}) {
    if (IsFile(candidate)) return candidate;
  }
  return {};
}

LookupResult LookUpRom(const ViewerPaths& paths, std::string_view viewerFolder, std::string_view rom) {
  LookupResult result;
  std::string indexFile = FindIndexFile(paths, viewerFolder);
  if (indexFile.empty()) {
    result.outcome = LookupResult::Outcome::NoIndex;
    result.message = "Can't find the index. file. Please use Zentrova to create it. [END]";
    return result;
  }
  GameDatabase db;
  IndexLoadResult load = LoadIndex(db, indexFile);
  if (!load.ok) {
    result.outcome = LookupResult::Outcome::IndexUnreadable;
    result.message = "Can't read the index. file " + indexFile + ": " + load.message;
    return result;
  }
  // FindRomIndex gives 0 when the rom is not in the index.
  int32_t recordNo = db.FindRomIndex(rom);
  if (recordNo == 0) {
    result.outcome = LookupResult::Outcome::RomNotFound;
    result.message = "Can't find the rom '" + std::string(rom) + "' into the index. file.";
    std::string other = RomNameInOtherCase(db, rom);
    if (!other.empty()) result.message += " Rom names count their letter case: did you mean '" + other + "'?";
    return result;
  }
  // The paths are copied so that the caller's `paths` keeps its unresolved values.
  ViewerPaths used = paths;
  used.history = DataFileOrDefault(paths.history, viewerFolder, "history.dat");
  used.mameinfo = DataFileOrDefault(paths.mameinfo, viewerFolder, "mameinfo.dat");
  result.outcome = LookupResult::Outcome::Found;
  result.fields = SheetFieldsOf(db, recordNo, used, result.dropped);
  // The name is replaced by the rom as typed, in place of the record's spelling.
  result.fields.rom = std::string(rom);
  result.fields.notes = ViewerNotes(viewerFolder, rom);
  // The loader's warnings go after the field notes.
  result.dropped.insert(result.dropped.end(), load.warnings.begin(), load.warnings.end());
  return result;
}

}  // namespace zentrova::viewer
