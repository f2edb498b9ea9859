#pragma once
// The community data-file readers of the index build and of the database window's
// update commands. Each finds its file (data_file_paths.h), reads it whole in one
// go, puts back its fields when asked (ResetFirst, only once the file is found),
// parses it into the sink and returns what happened: readToEnd is the reader's
// answer (false for no file, a cancel, a file that could not be read, and the
// cases its parser names). The caller writes result.logTexts through
// ErrorReporter::WriteLog, one call each, in order; a missing file gives none.
//
// A file that cannot be read, or a failure inside the reading, ends only that
// reader: its result says why (failure, also the last log text) and the fields it
// filled so far stay. Nothing here is a run-time error toward the error reporter.
//
// The caller keeps the settings, the program folder, the progress and the sink
// alive during each call.
#include <string>

#include "database/datafiles/classification_files.h"
#include "database/datafiles/data_sink.h"
#include "database/datafiles/read_result.h"
#include "platform/progress.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"

namespace zentrova {

struct ReaderContext {
  const SettingsStore& settings;
  const ProgramFolder& folder;
  // Progress and cancel of the readers that show them (all but the history,
  // mameinfo and command readers); may be null.
  Progress* progress = nullptr;
  // The time written in the log lines; empty: the current local time.
  std::string timeText;
};

// History, mameinfo and command files ("DataFile2", "DataFile3", "DataFile5").
ReadResult ParseHistoryDat(bool resetFirst, const ReaderContext& context, DataSink& sink);
ReadResult ParseMameInfoDat(bool resetFirst, const ReaderContext& context, DataSink& sink);
ReadResult ParseCommandDat(bool resetFirst, const ReaderContext& context, DataSink& sink);

// Genre, category, version and mature files.
ReadResult ParseGenreInf(bool resetFirst, const ReaderContext& context, DataSink& sink);
ReadResult ParseCatlistIni(bool resetFirst, const ReaderContext& context, DataSink& sink);
// With resetFirst, skipCategories is set to false before reading.
ReadResult ParseCatVerIni(bool& skipCategories, bool resetFirst, const ReaderContext& context, DataSink& sink);
ReadResult ParseMatureInf(bool resetFirst, const ReaderContext& context, DataSink& sink);
// Reads mameinfo.dat's version data instead when that file exists.
ReadResult ParseVersionInf(bool resetFirst, const ReaderContext& context, DataSink& sink);
// Version data of mameinfo.dat (`mameInfoPath`, or "DataFile3" when empty), then,
// when the version list holds "?", every version*.ini of the version file's folder.
// With resetFirst the version field is put back before anything else.
ReadResult ParseVersionAdded(const std::string& mameInfoPath, bool resetFirst, const ReaderContext& context,
                             DataSink& sink);
// The options follow the build: readDriver = not IndexFromXml; readVersions = not
// (SkipVerAdded or VerAddedFromInis).
ReadResult ParseWizsortIni(bool resetFirst, const WizsortOptions& options, const ReaderContext& context,
                           DataSink& sink);

// Players, cheat and hiscore files.
ReadResult ParseMultiplayerIni(bool resetFirst, const ReaderContext& context, DataSink& sink);
ReadResult ParseNPlayersIni(bool resetFirst, const ReaderContext& context, DataSink& sink);
ReadResult ParseCheatDat(bool resetFirst, const ReaderContext& context, DataSink& sink);
ReadResult ParseHiscoreDat(bool resetFirst, const ReaderContext& context, DataSink& sink);

// The current local time as the log lines write it.
std::string LogTimeText();

}  // namespace zentrova
