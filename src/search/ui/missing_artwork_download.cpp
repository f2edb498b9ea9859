/*
 * Downloads the missing artwork of the selected search results under the progress window. An empty
 * selection gets a done dialog asking for a selection, and a selection above kMaxArtworkGames gets
 * a warning box. Otherwise every game row goes to DownloadMissingArtwork, each with a flag that
 * says whether it is selected.
 */
#include "search/ui/missing_artwork_download.h"

#include <algorithm>

#include "downloads/site_addresses.h"
#include "search/artwork_download.h"
#include "search/ui/form_helpers.h"
#include "search/ui/search_window_actions.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kMaxArtworkGames = 10;

}  // namespace

void DownloadMissingArtworkOfSelection(ShellState& shell, const SiteAddresses& sites, SearchWindowActions& actions,
                                       QWidget* owner, const std::vector<ResultRow>& rows,
                                       const std::vector<int>& selectedRows) {
  if (selectedRows.empty()) {
    ShowDone(shell, false, shell.texts(TextId::SelectOneRomeLeast));
    return;
  }
  // Counts selected positions, message rows included. Eleven selected rows are refused even when
  // some are message rows.
  if (selectedRows.size() > kMaxArtworkGames) {
    MsgBox(owner, MessageText(shell.texts(TextId::CantDownloadMoreThan)), MsgButtons::Ok, MsgIcon::Warning,
           "Limitation");
    return;
  }
  // Message rows stand for no game and fetch nothing.
  std::vector<ArtworkGame> games;
  // Every game row is passed, selected or not. Selection travels as the third field instead of
  // filtering the list.
  games.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].IsGame()) continue;
    // binary_search needs `selectedRows` ascending, which SearchWindow::SelectedRows guarantees by
    // sorting.
    bool selected = std::binary_search(selectedRows.begin(), selectedRows.end(), static_cast<int>(i));
    games.push_back({rows[i].rom, rows[i].title, selected});
  }
  LongOperation downloading(shell, owner, "Searching...");
  // Cancelled or not, what happened is in the log and the progress window.
  static_cast<void>(DownloadMissingArtwork(
      games, ArtworkFolders(shell.settings), sites.OnlineImageUrls,
      ProgressWindowDownloadHooks(
          shell, [&actions](const std::string& url, const std::string& path) { return actions.Download(url, path); }),
      downloading.progress()));
}

}  // namespace zentrova
