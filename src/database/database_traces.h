#pragma once
// The trace numbers of the database's engine code; common/trace_table.h says what
// they are for and what keeps them apart. File faults are reported under
// kFileAccessError (common/error_reporter.h).
#include "common/trace_table.h"

namespace zentrova {

inline constexpr TraceTable kDatabaseTraces{
    "database",
    {{63, 63}, {74, 76}},
    {
        {"LoadIndex", 63},
        {"BuildIndex", 74},
        {"SaveIndex", 76},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceLoadIndex = kDatabaseTraces.Number("LoadIndex");
inline constexpr int kTraceBuildIndex = kDatabaseTraces.Number("BuildIndex");
inline constexpr int kTraceSaveIndex = kDatabaseTraces.Number("SaveIndex");

}  // namespace zentrova
