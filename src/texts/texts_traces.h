#pragma once
// The trace numbers of the interface texts;
// common/trace_table.h says what they are for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

inline constexpr TraceTable kTextsTraces{
    "texts",
    {{21, 23}},
    {
        // Interface texts
        {"LoadLanguage", 21},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceLoadLanguage = kTextsTraces.Number("LoadLanguage");

}  // namespace zentrova
