#pragma once
// The search window's one-game HTML sheet: the chosen skin's "search.htm" (made
// from the built-in game page where the skin lacks it) filled for one game and
// written as "Found.htm" into the run's temporary folder, with the skin's
// "search*.*" companion files beside it.
#include <filesystem>
#include <string>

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
  bool skinFailed = false;  // the skin could not be opened or unpacked
  std::filesystem::path page;
  std::string message;
};

// `context` needs its settings, unzip service and temporary folder.
HtmlSheetResult WriteHtmlSheet(const HtmlSheetRequest& request, GamePageContext& context);

}  // namespace zentrova
