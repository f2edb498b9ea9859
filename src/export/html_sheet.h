#pragma once
// The search window's one-game HTML sheet: the chosen skin's "search.htm" (made
// from the built-in game page where the skin lacks it) filled for one game and
// written as "Found.htm" into the run's temporary folder, with the skin's
// "search*.*" companion files beside it.
#include <filesystem>
#include <string>

#include "export/export_note.h"
#include "export/game_page.h"

namespace zentrova {

struct HtmlSheetRequest {
  std::string rom;
  std::string skin;  // as listed in the "HTML" folder; empty for none
  bool imagesOnline = false;
  int uiLanguage = 1;
};

struct [[nodiscard]] HtmlSheetResult {
  bool ok = false;
  std::filesystem::path page;
  ExportNote problem;  // why there is no page; or, with one, a companion file that could not be copied
};

// `context` needs its settings, unzip service and temporary folder.
HtmlSheetResult WriteHtmlSheet(const HtmlSheetRequest& request, GamePageContext& context);

}  // namespace zentrova
