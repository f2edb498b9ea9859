#pragma once
// The trace numbers of the site addresses;
// common/trace_table.h says what they are for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

inline constexpr TraceTable kDownloadsTraces{
    "downloads",
    {{34, 37}},
    {
        // Site addresses
        {"InitUrlFile", 34},
        {"LoadUrlFile", 35},
        {"ApplyMawsBase", 36},
        {"WriteUrlFile", 37},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceInitUrlFile = kDownloadsTraces.Number("InitUrlFile");
inline constexpr int kTraceLoadUrlFile = kDownloadsTraces.Number("LoadUrlFile");
inline constexpr int kTraceApplyMawsBase = kDownloadsTraces.Number("ApplyMawsBase");
inline constexpr int kTraceWriteUrlFile = kDownloadsTraces.Number("WriteUrlFile");

}  // namespace zentrova
