#pragma once
// The trace numbers of the unzip service;
// common/trace_table.h says what they are for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

inline constexpr TraceTable kUnzipTraces{
    "unzip",
    {{56, 57}, {500, 508}},
    {
        // Unzip service
        {"UnzipArchive", 56},
        {"UnzipArchiveFile", 57},
        {"ExtractAll", 500},
        {"ListEntries", 501},
        {"ExtractOneFile", 502},
        {"ExtractEndingWith", 503},
        {"ReadComment", 504},
        {"ReadContents", 505},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceUnzipArchive = kUnzipTraces.Number("UnzipArchive");
inline constexpr int kTraceUnzipArchiveFile = kUnzipTraces.Number("UnzipArchiveFile");
inline constexpr int kTraceExtractAll = kUnzipTraces.Number("ExtractAll");
inline constexpr int kTraceListEntries = kUnzipTraces.Number("ListEntries");
inline constexpr int kTraceExtractOneFile = kUnzipTraces.Number("ExtractOneFile");
inline constexpr int kTraceExtractEndingWith = kUnzipTraces.Number("ExtractEndingWith");
inline constexpr int kTraceReadComment = kUnzipTraces.Number("ReadComment");
inline constexpr int kTraceReadContents = kUnzipTraces.Number("ReadContents");

}  // namespace zentrova
