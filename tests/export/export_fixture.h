#pragma once
// The search fixture's program folder set up for the page filler and the site:
// settings, texts in English, a details reader, an unzip service and a
// temporary folder, joined in a GamePageContext.
#include <filesystem>
#include <string>

#include "database/details/game_details_reader.h"
#include "export/game_page.h"
#include "platform/progress.h"
#include "search_fixture.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova::testing {

class ExportFixture {
 public:
  ExportFixture()
      : program(f.dir.path()),
        settings(f.dir / "Zentrova.inf", nullptr),
        reader(f.db, {}),
        unzip(f.dir.path(), progress, nullptr),
        context{f.db, reader, texts, {}, MameInfoLookupPath(settings, program), f.dir.path(), "Zentrova v2.20"} {
    reader.SetSources(SheetDetailSources(settings, program));
    texts.LoadLanguage(f.dir.path(), settings, nullptr);
    std::filesystem::create_directories(f.dir / "temp");
    context.settings = &settings;
    context.unzip = &unzip;
    context.tempFolder = (f.dir / "temp/").string();
  }

  SearchFixture f;
  ProgramFolder program;
  SettingsStore settings;
  GameDetailsReader reader;
  UiText texts;
  Progress progress;
  UnzipService unzip;
  GamePageContext context;
};

}  // namespace zentrova::testing
