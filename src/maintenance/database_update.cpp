/*
 * Refreshes the game store from the community data files, either every reader in a fixed order or
 * the rows the user ticks. Both entry points copy the store into a work copy and give it to a
 * ReaderRun, whose StoreSink and ReaderContext every reader writes through. The shared Progress is
 * checked for a cancel between readers. Only an uncancelled run swaps the work copy into the
 * caller's store, so a cancelled one leaves it as it was.
 */
#include "maintenance/database_update.h"

#include "common/error_reporter.h"
#include "database/datafiles/data_file_readers.h"
#include "database/game_database.h"
#include "database/store_sink.h"
#include "maintenance/maintenance_traces.h"
#include "maintenance/rom_scan.h"
#include "platform/progress.h"
#include "settings/data_file_names.h"

namespace zentrova {

namespace {

// One data-file row of the selective update: its file and how it is read. The
// players slot serves two rows, one with its other file.
struct SelectiveSource {
  DataFileSlot slot;
  // True only for the Multiplayer row, which reads the players slot's other file instead of its
  // proposed one.
  bool otherFile;
  ReadResult (*read)(const GameDatabase& work, const ReaderContext& context, DataSink& sink);
};

// A reader that puts its fields back first.
template <ReadResult (*Parse)(bool, const ReaderContext&, DataSink&)>
ReadResult Afresh(const GameDatabase&, const ReaderContext& context, DataSink& sink) {
  return Parse(true, context, sink);
}

// Catlist.ini's categories stay: this row gives the versions alone.
ReadResult CatVerVersions(const GameDatabase&, const ReaderContext& context, DataSink& sink) {
  bool skipCategories = true;
  return ParseCatVerIni(skipCategories, false, context, sink);
}

ReadResult Wizsort(const GameDatabase& work, const ReaderContext& context, DataSink& sink) {
  // The second option is always true here, as UpdateFromDownloads sets it when no version-added
  // file was read whole.
  return ParseWizsortIni(true, {!work.IndexFromXml, true}, context, sink);
}

// Indexed by selective rows 0 to 11; row 12, the rom scan, has no entry here.
constexpr SelectiveSource kSources[kSelectiveSourceCount - 1] = {
    {kSlotCatlist, false, Afresh<ParseCatlistIni>},
    {kSlotCatver, false, CatVerVersions},
    {kSlotCheat, false, Afresh<ParseCheatDat>},
    {kSlotCommand, false, Afresh<ParseCommandDat>},
    {kSlotHiscore, false, Afresh<ParseHiscoreDat>},
    {kSlotHistory, false, Afresh<ParseHistoryDat>},
    {kSlotMameinfo, false, Afresh<ParseMameInfoDat>},
    {kSlotMature, false, Afresh<ParseMatureInf>},
    {kSlotPlayers, true, Afresh<ParseMultiplayerIni>},
    {kSlotPlayers, false, Afresh<ParseNPlayersIni>},
    {kSlotVersion, false, Afresh<ParseVersionInf>},
    {kSlotWizsort, false, Wizsort},
};

// Runs a reader and writes its activity lines; true when it read its file to the end.
class ReaderRun {
 public:
  ReaderRun(GameDatabase& work, const DataUpdateContext& context)
      : sink_(work), context_{context.settings, context.folder, &context.progress, {}}, reporter_(context.reporter) {}

  // The reader's log texts are written whether or not it reached the end; the result steers which
  // reader comes next.
  bool operator()(const ReadResult& read) {
    for (const auto& text : read.logTexts) reporter_.WriteLog(text);
    return read.readToEnd;
  }
  StoreSink& sink() { return sink_; }
  const ReaderContext& context() const { return context_; }

 private:
  StoreSink sink_;
  ReaderContext context_;
  ErrorReporter& reporter_;
};

}  // namespace

const char* SelectiveSourceName(int row) {
  // The rom scan row and any row outside 0 to 11 give "".
  if (row < 0 || row >= kSelectiveSourceCount - 1) return "";
  const SelectiveSource& source = kSources[row];
  return source.otherFile ? OtherDataFileName(source.slot) : ProposedDataFileName(source.slot);
}

DataUpdateResult UpdateFromDownloads(const DataUpdateContext& context) {
  DataUpdateResult result;
  context.reporter.ProcTraceNumber = kTraceUpdateFromDownloads;
  Progress& progress = context.progress;
  GameDatabase work;
  work.CopyFrom(context.db);
  ReaderRun run(work, context);
  auto& sink = run.sink();
  const auto& ctx = run.context();
  // Copies the cancel flag into the result each time, so `cancelled` is true exactly when the run
  // stopped for it.
  auto cancelled = [&] {
    result.cancelled = progress.CancelRequested;
    return result.cancelled;
  };

  // Its outcome decides Wizsort's second option and, later, whether Version.inf is needed.
  bool verAddedFound = run(ParseVersionAdded("", false, ctx, sink));
  if (cancelled()) return result;
  WizsortOptions wizsort{!work.IndexFromXml, !verAddedFound};
  // A Wizsort file read to the end stands in for CatVer, Catlist, Version, Mature and Genre, so
  // this whole block is skipped.
  if (!run(ParseWizsortIni(true, wizsort, ctx, sink))) {
    if (cancelled()) return result;
    // As in a build, Catlist.ini's categories win over CatVer.ini's: CatVer.ini is
    // read first whole, then Catlist.ini, when found, puts the categories back and
    // gives its own. One that fails half-way is completed from CatVer.ini, as a
    // build does.
    bool skipCategories = false;
    bool catver = run(ParseCatVerIni(skipCategories, true, ctx, sink));
    if (cancelled()) return result;
    ReadResult catlist = ParseCatlistIni(true, ctx, sink);
    // Only a Catlist that was found but failed half-way is completed from CatVer; a missing one
    // leaves CatVer's categories standing.
    if (!run(catlist) && catlist.found && !cancelled()) run(ParseCatVerIni(skipCategories, false, ctx, sink));
    if (cancelled()) return result;
    // Version.inf is read only when neither CatVer nor the version-added file was read whole.
    if (!catver && !verAddedFound) run(ParseVersionInf(true, ctx, sink));
    if (cancelled()) return result;
    run(ParseMatureInf(true, ctx, sink));
    if (cancelled()) return result;
    run(ParseGenreInf(true, ctx, sink));  // as in a build: a genre the new file no longer gives goes
  }
  if (cancelled()) return result;
  // NPlayers.ini is read only when Multiplayer.ini was not read whole.
  if (!run(ParseMultiplayerIni(true, ctx, sink))) {
    if (cancelled()) return result;
    run(ParseNPlayersIni(true, ctx, sink));
  }
  using Reader = ReadResult (*)(bool, const ReaderContext&, DataSink&);
  for (Reader reader : {Reader(ParseCheatDat), Reader(ParseHiscoreDat), Reader(ParseCommandDat),
                        Reader(ParseHistoryDat), Reader(ParseMameInfoDat)}) {
    if (cancelled()) return result;
    run(reader(true, ctx, sink));
  }
  if (cancelled()) return result;
  // The old store ends up in `work` and is dropped with it on return.
  context.db.Swap(work);
  result.done = true;
  return result;
}

SelectiveUpdateResult RunSelectiveUpdate(const DataUpdateContext& context,
                                         const std::array<bool, kSelectiveSourceCount>& selected,
                                         const std::string& romPath) {
  SelectiveUpdateResult result;
  context.reporter.ProcTraceNumber = kTraceSelectiveUpdate;
  Progress& progress = context.progress;
  GameDatabase work;
  work.CopyFrom(context.db);
  ReaderRun run(work, context);
  auto& sink = run.sink();
  const auto& ctx = run.context();
  // Cancel is checked after every row, selected or not, so it takes effect before the next row.
  for (int row = 0; row < kSelectiveSourceCount; ++row) {
    if (selected[static_cast<size_t>(row)]) {
      result.changed = true;
      bool ok = false;
      if (row == kSelectiveRomScanRow) {
        result.romScan = ScanRoms(work, romPath, progress);
        result.romScanRan = true;
        result.romFolderMissing = result.romScan.outcome == RomScanResult::Outcome::NoRomFolder;
        ok = result.romScan.ok();
      } else {
        ok = run(kSources[row].read(work, ctx, sink));
      }
      // A failed row adds no report line but still sets `changed`, so what it did to the work copy
      // is swapped in.
      if (ok) {
        result.report += row == kSelectiveRomScanRow ? "Roms disponibles" : SelectiveSourceName(row);
        result.report += " = Ok\r\n";
      }
    }
    // Clearing `changed` tells the caller there is nothing to save; the work copy is dropped
    // unswapped.
    if (progress.CancelRequested) {
      result.cancelled = true;
      result.changed = false;
      return result;
    }
  }
  if (result.changed) context.db.Swap(work);
  return result;
}

}  // namespace zentrova
