/*
 * Turns one index record into a GameDetails and its detail lists. LoadGameDetails finds the record
 * by rom name or record number. DecodeRecord reads the fields that point into value lists, and
 * ReadBlock parses the game's block from the XML or text list. A shared lambda then reads the
 * history, command and mameinfo entries by offset and length. The kept files, the buffer_ and
 * block_ strings and lists_ are reused from call to call. Problems go to report_: dropped for data
 * left out, faults for file errors, which also go to the ErrorReporter when one was given.
 */
#include "database/details/game_details_reader.h"

#include <algorithm>
#include <optional>

#include "common/error_reporter.h"
#include "database/database_traces.h"
#include "database/details/data_texts.h"
#include "database/details/file_range.h"
#include "database/details/game_block.h"
#include "database/details/notes_format.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "platform/path_names.h"
#include "settings/data_file_names.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Most blocks fit in the first read; a long one (the last game before the
// devices at the end of the list) is read on in growing steps up to its end.
constexpr uint64_t kFirstBlockRead = 64 * 1024;

// Returns the byte two places after where Find puts `letter`; DecodeRecord tests it for '1' or
// '#'. Gives nullopt when the letter is absent or that byte lies past the record's text.
std::optional<char> CharAfterMarker(const RecordFields& record, char letter) {
  size_t p = record.Find(letter);
  if (p == std::string_view::npos || p + 2 >= record.text().size()) return std::nullopt;
  return record.text()[p + 2];
}

// The file a slot's setting names, found without regard to case; `otherwise`
// when the setting is missing or empty.
fs::path StoredFile(const SettingsStore& settings, const ProgramFolder& folder, int slot, const fs::path& otherwise) {
  std::string stored = settings.ReadSetting(DataFileSettingKey(slot));
  // A stored "-1" counts as no setting, just like an empty one.
  if (stored.empty() || stored == "-1") return otherwise;
  return platform::ResolveCaseInsensitiveFile(folder.AppPath(), stored);
}

}  // namespace

DetailSources ProgramFolderDetailSources(const ProgramFolder& folder) {
  DetailSources s;
  // Each list has two candidate paths; ReadBlock hands both to UseFirst. History, command and
  // mameinfo are single paths.
  s.listXml = {folder.FileToRead("DataFiles/ListXML"), folder.FileToRead("listxml.txt")};
  s.listInfo = {folder.FileToRead("DataFiles/ListInfo"), folder.FileToRead("listinfo.txt")};
  s.history = folder.FileToRead("DataFiles/history.dat");
  s.command = folder.FileToRead("DataFiles/command.dat");
  s.mameinfo = folder.FileToRead("DataFiles/mameinfo.dat");
  s.notes = {folder.FileToRead(notes_format::kFileName), folder.FileToRead(notes_format::kInDataFiles)};
  return s;
}

fs::path MameInfoLookupPath(const SettingsStore& settings, const ProgramFolder& folder) {
  return StoredFile(settings, folder, kSlotMameinfo, folder.FileToRead("DataFiles/mameinfo.dat"));
}

DetailSources SheetDetailSources(const SettingsStore& settings, const ProgramFolder& folder) {
  DetailSources sources = ProgramFolderDetailSources(folder);
  // Settings replace only the three data files; the list and notes paths stay those of the program
  // folder.
  sources.history = StoredFile(settings, folder, kSlotHistory, sources.history);
  sources.mameinfo = StoredFile(settings, folder, kSlotMameinfo, sources.mameinfo);
  sources.command = StoredFile(settings, folder, kSlotCommand, sources.command);
  return sources;
}

GameDetailsReader::GameDetailsReader(const GameDatabase& db, DetailSources sources, ErrorReporter* reporter)
    : db_(db), sources_(std::move(sources)), reporter_(reporter) {}

void GameDetailsReader::Drop(std::string why) { report_.dropped.push_back(std::move(why)); }

void GameDetailsReader::Fault(const std::string& why) {
  report_.faults.push_back(why);
  if (reporter_ != nullptr) reporter_->LogError({kFileAccessError, why});
}

GameDetails GameDetailsReader::LoadGameDetails(std::string& romName, int64_t recordNo, bool noHistory, ListBlock block,
                                               NotesRead notes) {
  GameDetails d;
  // The report is emptied on each call, so it describes only the game loaded now.
  report_.dropped.clear();
  report_.faults.clear();
  int32_t n = 0;
  // With an empty romName the game is found by record number (1 to GameCount), and its rom name is
  // written back into romName. With a name given, recordNo is not used.
  if (romName.empty()) {
    if (recordNo >= 1 && recordNo <= db_.GameCount()) n = static_cast<int32_t>(recordNo);
    if (n > 0) romName = db_.RomNames()[static_cast<size_t>(n)];
  } else {
    n = db_.FindRomIndex(romName);
  }
  // No game found: the details stay default, with RecordNumber 0.
  if (n == 0) return d;

  d.RomName = romName;
  d.RecordNumber = n;
  const RecordFields record(db_.Record(n));
  DecodeRecord(record, d);
  // Clearing the lists before ReadBlock means a block that is skipped or fails leaves only element
  // 0 in each list.
  lists_.Clear();
  ReadBlock(record, d, romName, block);

  // history, command and mameinfo: where the record keeps an entry for them.
  auto text = [&](char letter, KeptFile& file, const fs::path& path, std::string_view what, auto trim) -> std::string {
    auto value = record.Value(letter);
    if (!value) return {};
    EntrySpan span;
    SpanState state = ParseEntrySpan(*value, span);
    if (state == SpanState::Malformed)
      Drop("the " + std::string(what) + " entry \"" + std::string(*value) + "\" is no offset and length");
    if (state != SpanState::Found) return {};
    if (noHistory) return "True";
    file.Use(path);
    if (!file.exists()) return {};
    if (!file.ok()) {
      Fault(file.fault());
      return {};
    }
    // A zero length at or past the end goes on to Read, which then appends nothing.
    if (span.offset >= file.size() && span.length > 0) {
      Drop("the " + std::string(what) + " entry at " + std::to_string(span.offset) + " lies past the end of " +
           path.string());
      return {};
    }
    // buffer_ is shared by the three entries and GetMameInfoText; trim copies the text out before
    // the next use.
    std::string& bytes = buffer_;
    bytes.clear();
    // A failed read is reported, yet the bytes read before the failure still go through the name
    // check and trim.
    if (!file.Read(span.offset, span.length, bytes)) Fault(file.fault());
    // An empty read skips the name check and gives trim an empty entry.
    if (!bytes.empty() && !EntryNamesGame(bytes, d.RomName)) {
      Drop("the " + std::string(what) + " entry at " + std::to_string(span.offset) + " of " + path.string() +
           " names other games: the file changed since the database was built (update the database)");
      return {};
    }
    return trim(bytes);
  };
  d.History = text('Q', history_, sources_.history, "history", HistoryText);
  d.Command = text('T', command_, sources_.command, "command", CommandText);
  d.MameInfo = text('U', mameinfo_, sources_.mameinfo, "mameinfo", MameInfoText);
  d.GotIt = record.Find('U') != std::string::npos && HasAvailabilityMark(record.text());
  // With no path given, ReadUserNotes uses the first existing notes source.
  if (notes == NotesRead::Read) d.MyNotes = ReadUserNotes(d.RomName);
  return d;
}

void GameDetailsReader::DecodeRecord(const RecordFields& record, GameDetails& d) {
  // Reads a list position from the field. The '#' placeholder gives position 0, which still reads
  // element 0 of the list. A value that is no number, or a position above UpperBound, is dropped
  // and leaves text and index unchanged.
  auto fromList = [&](char letter, std::string& text, int32_t* index = nullptr) {
    auto value = record.Value(letter);
    if (!value) return;
    auto position = FieldIndexValue(*value);
    const ValueList* list = db_.ListForField(letter);
    if (!position) {
      Drop(std::string("field ;") + letter + " \"" + std::string(*value) + "\" is no list position");
      return;
    }
    if (*position > list->UpperBound()) {
      Drop(std::string("field ;") + letter + " points past the end of its list");
      return;
    }
    text = (*list)[*position];
    if (index != nullptr) *index = static_cast<int32_t>(*position);
  };
  fromList('M', d.Bios);
  fromList('J', d.Category, &d.CategoryIndex);
  d.Cheat = CharAfterMarker(record, 'R') == '1';
  auto clone = record.Value('S');
  // A ;S value starting with '#' is the placeholder and leaves CloneOf empty.
  if (clone && !clone->starts_with('#')) d.CloneOf = *clone;
  fromList('G', d.InputControlType);
  if (auto title = record.Value('B')) d.GameName = *title;
  fromList('N', d.Driver);
  fromList('H', d.DriverStatus);
  fromList('I', d.Genre, &d.GenreIndex);
  auto hiscore = CharAfterMarker(record, 'P');
  // Hiscore and Mature are set by any byte other than '#' after their marker; Cheat only by '1'.
  d.Hiscore = hiscore && *hiscore != '#';
  fromList('F', d.InputButtons);
  fromList('C', d.Manufacturer, &d.ManufacturerIndex);
  auto mature = CharAfterMarker(record, 'L');
  d.Mature = mature && *mature != '#';
  fromList('O', d.nPlayers);
  fromList('E', d.DisplayRotate);
  fromList('D', d.Year, &d.YearIndex);
  fromList('K', d.VerAdded, &d.VerAddedIndex);
}

void GameDetailsReader::ReadBlock(const RecordFields& record, GameDetails& d, std::string& romName, ListBlock wanted) {
  // An 'A' field marks a game of the XML list; otherwise the text list's mark locates the block.
  bool xml = record.Find('A') != std::string::npos;
  char letter = xml ? 'A' : TextListMark;
  report_.fromXml = xml;
  // A game of an XML list runs unless its block says runnable="no": a block that
  // is missing or empty says nothing of the kind.
  if (xml) d.Runnable = true;
  // SkipXml returns before any file is touched, leaving Runnable true and the lists at element 0.
  if (xml && wanted == ListBlock::SkipXml) return;
  auto startText = record.Value(letter);
  if (!startText) {
    Drop("the record holds no place in a game list");
    return;
  }
  auto start = FieldIndexValue(*startText);
  // The block ends where the next record's block for the same list starts. A missing end, or an
  // end at or before the start, gives no block.
  auto endText = FieldValue(db_.Record(d.RecordNumber + 1), letter);
  auto end = endText ? FieldIndexValue(*endText) : std::nullopt;
  if (!start || !end || *end <= *start) {
    Drop("the game's block in the list cannot be told from the index");
    return;
  }
  KeptFile& list = list_;
  fs::path path = list.UseFirst(xml ? sources_.listXml : sources_.listInfo);
  // With no list path there is no block to read, and nothing is reported.
  if (path.empty()) return;
  if (!list.ok()) {
    if (!list.fault().empty()) Fault(list.fault());
    return;
  }
  auto from = static_cast<uint64_t>(*start);
  if (from >= list.size()) {
    Drop("the game's block at " + std::to_string(from) + " lies past the end of " + path.string());
    return;
  }
  // The end is clamped to the file's size: start 100, end 500 and a 300-byte file give a 200-byte
  // block.
  uint64_t blockLength = std::min(static_cast<uint64_t>(*end), list.size()) - from;

  std::string& block = block_;
  block.clear();
  // Reading starts at 64 KiB and grows fourfold (64, 256, 1024 KiB, and so on), capped at the
  // block's length, until the game ends in the bytes read.
  uint64_t want = std::min(blockLength, kFirstBlockRead);
  while (true) {
    // Each pass appends only the bytes after those already held, so earlier reads are not
    // repeated.
    if (!list.Read(from + block.size(), want - block.size(), block)) {
      Fault(list.fault());
      return;
    }
    // Fewer bytes than asked means the file has none left, so this parse is final too.
    bool atEnd = block.size() >= blockLength || block.size() < want;
    if (atEnd) {
      // No more bytes follow, so this parse is complete: it goes straight into
      // the details and the reader's lists (their memory is used again).
      BlockParseResult result =
          xml ? ParseXmlGameBlock(block, d.RomName, true, d, lists_) : ParseTextGameBlock(block, true, d, lists_);
      for (auto& why : result.dropped) Drop("game block: " + why);
      // A text block sets RomName from its own lines, and that name goes back to the caller.
      if (!xml) romName = d.RomName;
      return;
    }
    // Only the start of a long block: parse a copy, which counts only when the game ended in it.
    GameDetails trial = d;
    GameDetailLists trialLists;
    BlockParseResult result = xml ? ParseXmlGameBlock(block, d.RomName, false, trial, trialLists)
                                  : ParseTextGameBlock(block, false, trial, trialLists);
    if (result.complete) {
      d = std::move(trial);
      lists_ = std::move(trialLists);
      for (auto& why : result.dropped) Drop("game block: " + why);
      if (!xml) romName = d.RomName;
      return;
    }
    // With a 1 MiB block: 64 KiB, then 256 KiB, then the whole 1 MiB, where atEnd ends the loop.
    want = std::min(blockLength, want * 4);
  }
}

std::string GameDetailsReader::GetClonesList(std::string_view romName, bool asLinks) {
  // ClonesOf may rebuild the clone index before it returns the record numbers.
  return FormatClonesList(db_, clones_.ClonesOf(db_, romName), asLinks);
}

std::string GameDetailsReader::GetMameInfoText(std::string_view romName, const fs::path& mameinfoPath) {
  int32_t n = db_.FindRomIndex(romName);
  if (n == 0) return {};
  auto value = FieldValue(db_.Record(n), 'U');
  EntrySpan span;
  // A placeholder, a malformed span or a zero length gives empty text, with nothing reported.
  if (!value || ParseEntrySpan(*value, span) != SpanState::Found || span.length == 0) return {};
  KeptFile& file = mameinfoLookup_;
  file.Use(mameinfoPath);
  // A missing file sets no fault, so only an open or read failure is reported.
  if (!file.ok()) {
    if (!file.fault().empty()) Fault(file.fault());
    return {};
  }
  std::string& bytes = buffer_;
  bytes.clear();
  if (!file.Read(span.offset, span.length, bytes)) Fault(file.fault());
  return MameInfoText(bytes);
}

std::string GameDetailsReader::ReadUserNotes(std::string_view romName, const fs::path& notesPath) {
  // notes_ reads the notes for romName from the path and fills fault when that fails; the fault is
  // then reported.
  fs::path path = notesPath.empty() ? FirstExistingFile(sources_.notes) : notesPath;
  std::string fault;
  std::string notes = notes_.Notes(path, romName, fault);
  if (!fault.empty()) Fault(fault);
  return notes;
}

}  // namespace zentrova
