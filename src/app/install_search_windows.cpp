/*
 * Registers the search window and gives it an actions object that uses the desktop's dialogs, but
 * opens game sheets through this program's HTML sheet opener and viewer.
 */
#include "app/install_windows.h"

#include <memory>

#include "export/ui/html_sheet_opener.h"
#include "search/ui/search_window.h"
#include "search/ui/search_window_actions.h"
#include "settings/window_names.h"
#include "shell/ui/window_host.h"
#include "viewer/ui/viewer_start.h"

namespace zentrova {

namespace {

// The desktop's dialogs, with the HTML sheet and the viewer of this program.
class ProgramSearchActions final : public DesktopSearchActions {
 public:
  explicit ProgramSearchActions(const SearchWindowLinks& links) : links_(links) {}
  // ShowsHtmlSheets and StartsViewer answer true on every call.
  [[nodiscard]] bool ShowsHtmlSheets() const override { return true; }
  void ShowHtmlSheet(QWidget* owner, const std::string& rom, const std::string& skin, bool imagesOnline) override {
    // A new opener is made on each call from the stored links and is called at once with the rom,
    // skin and online-images flag.
    MakeHtmlSheetOpener(links_.shell, links_.database, links_.sites, owner)(rom, skin, imagesOnline);
  }
  [[nodiscard]] bool StartsViewer() const override { return true; }
  void StartViewer(const std::string& rom) override { viewer::StartViewerOn(links_.shell, rom); }

 private:
  SearchWindowLinks links_;
};

}  // namespace

void InstallSearchWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites) {
  SearchWindowLinks links{shell, database, sites, host};
  // One actions object is made at registration and shared by every search window this factory
  // builds; the shared pointer held in the capture keeps it alive as long as the factory.
  host.windows.Register(given_names::kSearchWindow, [links, actions = std::make_shared<ProgramSearchActions>(links)] {
    auto* form = new SearchWindow(links, *actions);
    form->Load();
    return form;
  });
}

}  // namespace zentrova
