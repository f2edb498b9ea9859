#pragma once
// A database built by the index build from a MAME list written for the test, in
// a program folder of the test's own ("DataFiles/ListXML"), with no data files.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/error_reporter.h"
#include "database/game_database.h"
#include "database/index_build.h"
#include "platform/progress.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

// False when the build made nothing.
[[nodiscard]] inline bool BuildIndexFromList(const TempDir& dir, std::string_view listXml, GameDatabase& db) {
  dir.Write("DataFiles/ListXML", std::string(listXml));
  ProgramFolder program(dir.path());
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  ErrorReporter reporter(dir / "Zentrova.log.txt", [](const std::filesystem::path&) {});
  Progress progress;
  IndexBuildRequest request;
  request.listXml = dir / "DataFiles/ListXML";
  request.settings = &settings;
  request.folder = &program;
  return BuildIndex(db, request, progress, reporter).built;
}

}  // namespace zentrova::testing
