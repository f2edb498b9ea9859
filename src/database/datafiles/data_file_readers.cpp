/*
 * Holds the entry points that read each data file into the sink and return a ReadResult. Each one
 * finds its file through data_file_paths and logs an "Analysing" line, then optionally resets its
 * fields. It then reads the file whole and passes the bytes to a text parser. RunReader and
 * RunShownReader hold that shared frame, and ReadAndParse turns read failures and exceptions into
 * a failure on the result. Readers given progress set its maximum to the file size, and shown
 * readers fill the bar when done. Version data comes from mameinfo.dat, topped up from
 * version*.ini files while unknown versions remain.
 */
#include "database/datafiles/data_file_readers.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "common/file_utilities.h"
#include "database/datafiles/data_file_paths.h"
#include "database/datafiles/entry_files.h"
#include "database/datafiles/players_marks_files.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/wildcard.h"
#include "settings/data_file_names.h"

namespace zentrova {

namespace fs = std::filesystem;

std::string LogTimeText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct, so no shared buffer is involved; "%X" is the locale's
  // time form.
  localtime_r(&now, &local);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%X", &local);
  return buffer;
}

namespace {

// A non-empty timeText is used as given, so a caller can fix the time each log line shows.
std::string TimeOf(const ReaderContext& context) { return context.timeText.empty() ? LogTimeText() : context.timeText; }

// " 12:00:00 Analysing <path>", with `after` (which begins with CR LF) appended.
std::string AnalysingText(const ReaderContext& context, const fs::path& path, std::string_view after = {}) {
  std::string text = " " + TimeOf(context) + " Analysing " + path.string();
  text.append(after);
  return text;
}

// Marks the read as incomplete and logs the reason indented by two spaces.
void Fail(ReadResult& result, std::string why) {
  result.readToEnd = false;
  result.failure = std::move(why);
  result.logTexts.push_back("  " + result.failure);
}

// Reads `path` whole and runs `parse` over it; a file that cannot be read or a
// failure while parsing ends this reading only.
template <class Parse>
void ReadAndParse(const fs::path& path, ReadResult& result, Progress* progress, Parse&& parse) {
  try {
    platform::BoundedRead read = platform::ReadBoundedFile(path, platform::FileKind::kDataFile);
    if (!read) {
      // A failed read is reported as a non-regular file when it is one, and otherwise with the
      // reader's error text.
      if (platform::IsNonRegularFile(path)) return Fail(result, "The file is not a regular file: " + path.string());
      return Fail(result, "The file could not be read: " + read.error);
    }
    // The view passed to `parse` points into `read`, which lives until the try block ends, so it
    // outlasts the parse.
    const std::string* bytes = &*read.bytes;
    if (progress) {
      // Progress is measured in bytes to match the per-line length ticks of the parsers.
      progress->ProgressMax = static_cast<int64_t>(bytes->size());
      progress->ProgressValue = 0;
    }
    parse(std::string_view(*bytes));
  } catch (const std::exception& e) {
    Fail(result, std::string("Reading stopped: ") + e.what());
  }
}

void FillProgress(Progress* progress) {
  if (!progress) return;
  progress->ProgressValue = progress->ProgressMax;
  progress->YieldNow();
}

void ResetFields(DataSink& sink, std::initializer_list<DataField> fields) {
  for (DataField field : fields) sink.Reset(field);
}

// The frame most readers share: find the file, log, reset, read, parse.
template <class Parse>
ReadResult RunReader(const fs::path& path, std::string_view logAfter, bool resetFirst,
                     std::initializer_list<DataField> fields, const ReaderContext& context, DataSink& sink,
                     Progress* progress, Parse&& parse) {
  ReadResult result;
  // No file: found stays false, nothing is logged and the sink keeps its fields.
  if (path.empty()) return result;
  result.found = true;
  result.path = path.string();
  result.logTexts.push_back(AnalysingText(context, path, logAfter));
  // The reset comes before reading, so a file that then fails to read still leaves its fields
  // cleared.
  if (resetFirst) ResetFields(sink, fields);
  ReadAndParse(path, result, progress, [&](std::string_view bytes) { parse(bytes, result); });
  return result;
}

// A reader that shows progress: the bar is filled at the end, and at once when
// there is no file unless `fillWhenMissing` is false.
template <class Parse>
ReadResult RunShownReader(const fs::path& path, std::string_view logAfter, bool resetFirst,
                          std::initializer_list<DataField> fields, const ReaderContext& context, DataSink& sink,
                          Parse&& parse, bool fillWhenMissing = true) {
  ReadResult result =
      RunReader(path, logAfter, resetFirst, fields, context, sink, context.progress, std::forward<Parse>(parse));
  // With `fillWhenMissing` false, a missing file leaves the bar as it was.
  if (result.found || fillWhenMissing) FillProgress(context.progress);
  return result;
}

// Begins with CR LF because it is appended to the "Analysing" line.
constexpr std::string_view kVersionsLog = "\r\n  for Mame version added.";

}  // namespace

ReadResult ParseHistoryDat(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotHistory);
  // Passes no progress, so these readers neither set nor fill the bar.
  return RunReader(path, "\r\n  for History data.", resetFirst, {DataField::History}, context, sink, nullptr,
                   [&](std::string_view bytes, ReadResult& result) { ParseHistoryText(bytes, sink, result); });
}

ReadResult ParseMameInfoDat(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotMameinfo);
  return RunReader(path, "\r\n  for MameInfo data.", resetFirst, {DataField::MameInfo}, context, sink, nullptr,
                   [&](std::string_view bytes, ReadResult& result) { ParseMameInfoText(bytes, sink, result); });
}

ReadResult ParseCommandDat(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotCommand);
  return RunReader(path, "\r\n  for Command data.", resetFirst, {DataField::Command}, context, sink, nullptr,
                   [&](std::string_view bytes, ReadResult& result) { ParseCommandText(bytes, sink, result); });
}

ReadResult ParseGenreInf(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotGenre);
  return RunShownReader(path, "\r\n  for genres.", resetFirst, {DataField::Genre}, context, sink,
                        [&](std::string_view bytes, ReadResult& result) {
                          ParseSectionListText(bytes, DataField::Genre, sink, result, context.progress);
                        });
}

ReadResult ParseCatlistIni(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotCatlist);
  return RunShownReader(path, "\r\n  for categories.", resetFirst, {DataField::Category}, context, sink,
                        [&](std::string_view bytes, ReadResult& result) {
                          ParseSectionListText(bytes, DataField::Category, sink, result, context.progress);
                        });
}

ReadResult ParseCatVerIni(bool& skipCategories, bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotCatver);
  // `skipCategories` is in/out: a reset of a found file turns it off so categories are read again.
  // The lambda captures the copy `skip`.
  if (!path.empty() && resetFirst) skipCategories = false;
  bool skip = skipCategories;
  // No log suffix is passed, because ParseCatVerText appends its own lines.
  return RunReader(path, {}, resetFirst, {DataField::VerAdded, DataField::Category}, context, sink, context.progress,
                   [&](std::string_view bytes, ReadResult& result) {
                     ParseCatVerText(bytes, skip, sink, result, context.progress);
                   });
}

ReadResult ParseMatureInf(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotMature);
  return RunReader(
      path, "\r\n  for mature games.", resetFirst, {DataField::Mature}, context, sink, context.progress,
      [&](std::string_view bytes, ReadResult& result) { ParseMatureText(bytes, sink, result, context.progress); });
}

ReadResult ParseVersionAdded(const std::string& mameInfoPath, bool resetFirst, const ReaderContext& context,
                             DataSink& sink) {
  // Resets before the file is looked for, so VerAdded is cleared even when no mameinfo.dat exists.
  if (resetFirst) sink.Reset(DataField::VerAdded);
  fs::path path = mameInfoPath.empty() ? FindMameInfoForVersions(context.settings, context.folder)
                                       : SettingPath(mameInfoPath, context.folder);
  // Returns a default result, with found false, when no file exists.
  if (path.empty() || !FileExists(path.string())) return {};
  ReadResult result = RunReader(
      path, kVersionsLog, false, {}, context, sink, context.progress,
      [&](std::string_view bytes, ReadResult& r) { ParseMameInfoVersionText(bytes, sink, r, context.progress); });
  if (context.progress) context.progress->YieldNow();
  // A failed or cancelled mameinfo read skips the version*.ini files.
  if (!result.readToEnd) return result;

  if (sink.HoldsUnknownVersion()) {
    std::string folder = VersionIniFolder(context.settings, context.folder);
    // Each file gets its own ReadResult and its own ProgressMax, so the bar restarts for every
    // file.
    for (const std::string& name : platform::ListMatching(folder, "version*.ini")) {
      fs::path file = fs::path(folder) / name;
      if (!FileExists(file.string())) continue;
      // The folder ends with a separator, so plain concatenation gives the full path.
      result.logTexts.push_back("Analysing for VerAdded : " + folder + name);
      ReadResult part;
      ReadAndParse(file, part, context.progress,
                   [&](std::string_view bytes) { ParseVersionIniText(bytes, sink, part, context.progress); });
      // A version file that fails is left out; the others are still read.
      for (std::string& text : part.logTexts) result.logTexts.push_back(std::move(text));
      result.lines += part.lines;
      result.values += part.values;
      result.taken += part.taken;
      for (size_t i = 0; i < kLineIssueCount; ++i) result.issues[i] += part.issues[i];
      for (const LineNote& note : part.notes) {
        // Notes merge only up to kMaxNotes.
        if (result.notes.size() < ReadResult::kMaxNotes) result.notes.push_back(note);
      }
      // A cancel returns without filling the bar; found and path still describe the mameinfo.dat.
      if (part.cancelled) {
        result.cancelled = true;
        result.readToEnd = false;
        return result;
      }
    }
  }
  FillProgress(context.progress);
  return result;
}

ReadResult ParseVersionInf(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  // Any mameinfo.dat found for versions is used instead of version.inf.
  if (!FindMameInfoForVersions(context.settings, context.folder).empty()) {
    return ParseVersionAdded({}, resetFirst, context, sink);
  }
  fs::path path = FindDataFile(context.settings, context.folder, kSlotVersion);
  return RunShownReader(path, kVersionsLog, resetFirst, {DataField::VerAdded}, context, sink,
                        [&](std::string_view bytes, ReadResult& result) {
                          ParseSectionListText(bytes, DataField::VerAdded, sink, result, context.progress);
                        });
}

ReadResult ParseWizsortIni(bool resetFirst, const WizsortOptions& options, const ReaderContext& context,
                           DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotWizsort);
  std::initializer_list<DataField> fields = {DataField::Category,     DataField::Genre,    DataField::Driver,
                                             DataField::Manufacturer, DataField::VerAdded, DataField::Year,
                                             DataField::Mature,       DataField::Bios};
  // With readDriver false, the Driver field filled by the XML list is not reset.
  bool keepDriver = !options.readDriver;  // the XML list filled the driver field
  return RunShownReader(
      path, {}, false, {}, context, sink,
      [&](std::string_view bytes, ReadResult& result) {
        // The reset runs inside the parse step, so fields are cleared only once the file has been
        // read whole, not when it is missing or unreadable.
        if (resetFirst) {
          for (DataField field : fields) {
            if (!(field == DataField::Driver && keepDriver)) sink.Reset(field);
          }
        }
        if (context.progress) context.progress->YieldNow();
        result.logTexts.push_back("  for Genres, Categories, Drivers, Manufacturers, VerAdded, Years, Mature, Bios.");
        ParseWizsortText(bytes, options, sink, result, context.progress);
      },
      false);
}

ReadResult ParseMultiplayerIni(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindPlayersFile(context.settings, context.folder, "multiplayer.ini");
  return RunShownReader(path, "\r\n  for number of players.", resetFirst, {DataField::Players}, context, sink,
                        [&](std::string_view bytes, ReadResult& result) {
                          ParseSectionListText(bytes, DataField::Players, sink, result, context.progress);
                        });
}

ReadResult ParseNPlayersIni(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindPlayersFile(context.settings, context.folder, "nplayers.ini");
  return RunShownReader(
      path, "\r\n  for number of players.", resetFirst, {DataField::Players}, context, sink,
      [&](std::string_view bytes, ReadResult& result) { ParseNPlayersText(bytes, sink, result, context.progress); });
}

ReadResult ParseCheatDat(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotCheat);
  return RunShownReader(
      path, "\r\n  for Cheat data.", resetFirst, {DataField::Cheat}, context, sink,
      [&](std::string_view bytes, ReadResult& result) { ParseCheatText(bytes, sink, result, context.progress); });
}

ReadResult ParseHiscoreDat(bool resetFirst, const ReaderContext& context, DataSink& sink) {
  fs::path path = FindDataFile(context.settings, context.folder, kSlotHiscore);
  return RunShownReader(
      path, "\r\n  for Hiscore data.", resetFirst, {DataField::Hiscore}, context, sink,
      [&](std::string_view bytes, ReadResult& result) { ParseHiscoreText(bytes, sink, result, context.progress); });
}

}  // namespace zentrova
