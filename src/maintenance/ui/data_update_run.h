#pragma once
// The online data-update check with the program's windows: its questions and
// messages are message boxes, its progress the progress window (whose Cancel
// stops a download), its notice NewVersionNotice. From the first progress shown to its end
// the check is the running long operation: `owner` is disabled and refuses to
// close, and nothing else starts. A search window is closed before the database
// is replaced, and the menu panel's database line follows the new database.
#include "maintenance/data_update_check.h"
#include "maintenance/ui/maintenance_links.h"

class QWidget;

namespace zentrova {

[[nodiscard]] UpdateCheckResult RunUpdateCheck(bool noPrompt, const MaintenanceLinks& links, QWidget* owner);

// At the main window's start: every time without asking when kDataUpdateCheck is
// 1, else with the question on the first launch only.
void RunStartupUpdateCheck(const MaintenanceLinks& links);

}  // namespace zentrova
