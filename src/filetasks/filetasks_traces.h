/*
 * Defines the file-task windows' trace numbers: one TraceTable named "filetasks" covering 911 to
 * 937 that pairs a name with each number, and one constant per name, read back from that table.
 * The windows take blocks of ten: the artwork window 911–918, the copy task window 921–925 and the
 * rom zip window 931–937.
 */
#pragma once
// The trace numbers of the file task windows; common/trace_table.h says what they
// are for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

// Every number listed here lies within the declared range 911–937; 919–920 and 926–930 are not
// used by any entry.
inline constexpr TraceTable kFiletasksTraces{
    "filetasks",
    {{911, 937}},
    {
        // The artwork window.
        {"ArtworkLoad", 911},
        {"ArtworkUnload", 912},
        {"ArtworkPrepare", 913},
        {"ArtworkRun", 914},
        {"ArtworkBrowse", 915},
        {"ArtworkKind", 916},
        {"ArtworkClose", 917},
        {"ArtworkToggle", 918},

        // The copy task window.
        {"CopyTaskLoad", 921},
        {"CopyTaskUnload", 922},
        {"CopyTaskGo", 923},
        {"CopyTaskBrowse", 924},
        {"CopyTaskCancel", 925},

        // The rom zip window.
        {"RomZipLoad", 931},
        {"RomZipUnload", 932},
        {"RomZipZipAll", 933},
        {"RomZipUnzipAll", 934},
        {"RomZipBrowse", 935},
        {"RomZipToggle", 936},
        {"RomZipClose", 937},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceArtworkLoad = kFiletasksTraces.Number("ArtworkLoad");
// Each constant is read from the table by its string in a constant expression, so renaming an
// entry above means changing the string here as well.
inline constexpr int kTraceArtworkUnload = kFiletasksTraces.Number("ArtworkUnload");
inline constexpr int kTraceArtworkPrepare = kFiletasksTraces.Number("ArtworkPrepare");
inline constexpr int kTraceArtworkRun = kFiletasksTraces.Number("ArtworkRun");
inline constexpr int kTraceArtworkBrowse = kFiletasksTraces.Number("ArtworkBrowse");
inline constexpr int kTraceArtworkKind = kFiletasksTraces.Number("ArtworkKind");
inline constexpr int kTraceArtworkClose = kFiletasksTraces.Number("ArtworkClose");
inline constexpr int kTraceArtworkToggle = kFiletasksTraces.Number("ArtworkToggle");
// The copy task window's five numbers, 921 to 925.
inline constexpr int kTraceCopyTaskLoad = kFiletasksTraces.Number("CopyTaskLoad");
inline constexpr int kTraceCopyTaskUnload = kFiletasksTraces.Number("CopyTaskUnload");
inline constexpr int kTraceCopyTaskGo = kFiletasksTraces.Number("CopyTaskGo");
inline constexpr int kTraceCopyTaskBrowse = kFiletasksTraces.Number("CopyTaskBrowse");
inline constexpr int kTraceCopyTaskCancel = kFiletasksTraces.Number("CopyTaskCancel");
// The rom zip window's seven numbers, 931 to 937.
inline constexpr int kTraceRomZipLoad = kFiletasksTraces.Number("RomZipLoad");
inline constexpr int kTraceRomZipUnload = kFiletasksTraces.Number("RomZipUnload");
inline constexpr int kTraceRomZipZipAll = kFiletasksTraces.Number("RomZipZipAll");
inline constexpr int kTraceRomZipUnzipAll = kFiletasksTraces.Number("RomZipUnzipAll");
inline constexpr int kTraceRomZipBrowse = kFiletasksTraces.Number("RomZipBrowse");
inline constexpr int kTraceRomZipToggle = kFiletasksTraces.Number("RomZipToggle");
inline constexpr int kTraceRomZipClose = kFiletasksTraces.Number("RomZipClose");

}  // namespace zentrova
