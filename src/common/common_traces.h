#pragma once
// The trace numbers of the error log;
// common/trace_table.h says what they are for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

inline constexpr TraceTable kCommonTraces{
    "common",
    {{73, 73}},
    {
        // Error log: a log file other than the program's own cannot be written.
        {"WriteOtherLog", 73},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceWriteOtherLog = kCommonTraces.Number("WriteOtherLog");

}  // namespace zentrova
