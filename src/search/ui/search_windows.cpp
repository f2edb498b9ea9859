/*
 * Registers under the name "Form6" a factory that builds a Form6 on the heap from the shared links
 * each time it is called, and runs its Form_Load before returning it.
 */
#include "search/ui/search_windows.h"

#include "search/ui/Form6.h"
#include "shell/ui/MDIForm1.h"

namespace zentrova {

void InstallSearchWindows(MDIForm1& main, ShellState& shell, GameDatabase& database, SiteAddresses& sites) {
  SearchWindowLinks links{shell, database, sites, main};
  main.windows().Register("Form6", [links] {
    auto* form = new Form6(links);
    form->Form_Load();
    return form;
  });
}

}  // namespace zentrova
