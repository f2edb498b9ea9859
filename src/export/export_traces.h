#pragma once
// The trace numbers of the export windows; common/trace_table.h says what they are
// for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

inline constexpr TraceTable kExportTraces{
    "export",
    {{901, 910}},
    {
        // The list window.
        {"ListLoad", 901},
        {"ListUnload", 902},
        {"ListBuildTxt", 903},
        {"ListBuildDat", 904},
        {"ListBuildSite", 905},
        {"ListBuildSiteFromIni", 906},
        {"ListBrowse", 907},
        {"ListToggle", 908},

        // The search window's HTML sheet.
        {"HtmlSheet", 910},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceListLoad = kExportTraces.Number("ListLoad");
inline constexpr int kTraceListUnload = kExportTraces.Number("ListUnload");
inline constexpr int kTraceListBuildTxt = kExportTraces.Number("ListBuildTxt");
inline constexpr int kTraceListBuildDat = kExportTraces.Number("ListBuildDat");
inline constexpr int kTraceListBuildSite = kExportTraces.Number("ListBuildSite");
inline constexpr int kTraceListBuildSiteFromIni = kExportTraces.Number("ListBuildSiteFromIni");
inline constexpr int kTraceListBrowse = kExportTraces.Number("ListBrowse");
inline constexpr int kTraceListToggle = kExportTraces.Number("ListToggle");
inline constexpr int kTraceHtmlSheet = kExportTraces.Number("HtmlSheet");

}  // namespace zentrova
