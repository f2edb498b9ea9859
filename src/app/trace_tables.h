#pragma once
// Every subsystem's trace table side by side. Each table keeps its own numbers
// apart and inside its own ranges when it is built; here the tables are checked
// against each other, so that no number is given by two subsystems and no two
// subsystems claim the same range. A subsystem with trace numbers has its table
// listed here.
#include <array>

#include "app/app_traces.h"
#include "common/common_traces.h"
#include "common/trace_table.h"
#include "database/database_traces.h"
#include "downloads/downloads_traces.h"
#include "export/export_traces.h"
#include "filetasks/filetasks_traces.h"
#include "frontend/frontend_traces.h"
#include "maintenance/maintenance_traces.h"
#include "search/search_traces.h"
#include "settings/settings_traces.h"
#include "shell/shell_traces.h"
#include "texts/texts_traces.h"
#include "unzip/unzip_traces.h"

namespace zentrova {

inline constexpr std::array kAllTraceTables{
    kAppTraces.View(),    kCommonTraces.View(),    kDatabaseTraces.View(), kDownloadsTraces.View(),
    kExportTraces.View(), kFiletasksTraces.View(), kFrontendTraces.View(), kMaintenanceTraces.View(),
    kSearchTraces.View(), kSettingsTraces.View(),  kShellTraces.View(),    kTextsTraces.View(),
    kUnzipTraces.View(),
};

static_assert(CheckTraceTables(kAllTraceTables).ok(),
              "two subsystems give the same trace number or claim the same range");

}  // namespace zentrova
