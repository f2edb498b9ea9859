#pragma once
// What the database commands work on, in a temporary program folder: its
// settings file, activity log, progress and game store.
#include <filesystem>

#include "common/error_reporter.h"
#include "database/game_database.h"
#include "platform/progress.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

struct ProgramFolderFixture {
  TempDir dir;
  ProgramFolder folder{dir.path()};
  SettingsStore settings{dir / "Zentrova.inf", nullptr};
  ErrorReporter reporter{dir / "Zentrova.log.txt", [](const std::filesystem::path&) {}};
  Progress progress;
  GameDatabase db;
};

}  // namespace zentrova::testing
