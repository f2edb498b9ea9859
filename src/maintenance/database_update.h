#pragma once
// Refreshing a built database from the community data files without running
// MAME: every reader again in the build's order (the update from downloaded
// data), or the sources the user picks (the selective update). Each works on a
// copy of the store that takes its place only when the run was not cancelled.
#include <array>
#include <string>

#include "maintenance/rom_scan.h"
#include "platform/progress.h"

namespace zentrova {

class ErrorReporter;
class GameDatabase;
class ProgramFolder;
class SettingsStore;

struct DataUpdateContext {
  GameDatabase& db;
  const SettingsStore& settings;
  const ProgramFolder& folder;
  Progress& progress;
  ErrorReporter& reporter;  // the readers' activity lines go to its log
};

struct [[nodiscard]] DataUpdateResult {
  bool done = false;       // ran to its end; the store holds the new values
  bool cancelled = false;  // nothing changed
};

// Every reader, each first putting its fields back (the update from downloads).
[[nodiscard]] DataUpdateResult UpdateFromDownloads(const DataUpdateContext& context);

// The thirteen sources of the selective update, in row order; the last one is
// the rom scan (its row text comes from the interface texts).
inline constexpr int kSelectiveSourceCount = 13;
inline constexpr int kSelectiveRomScanRow = 12;
// Row text of sources 0..11 ("Catlist.ini" ...).
const char* SelectiveSourceName(int row);

struct [[nodiscard]] SelectiveUpdateResult {
  bool changed = false;           // some row was selected: the store should be saved
  bool cancelled = false;         // nothing changed
  bool romFolderMissing = false;  // the rom scan row ran without a rom folder
  bool romScanRan = false;        // the rom scan row was selected and ran
  RomScanResult romScan;          // what it found, when it ran
  std::string report;             // one "<name> = Ok" line (CR LF) per source that read its file
};

[[nodiscard]] SelectiveUpdateResult RunSelectiveUpdate(const DataUpdateContext& context,
                                                       const std::array<bool, kSelectiveSourceCount>& selected,
                                                       const std::string& romPath);

}  // namespace zentrova
