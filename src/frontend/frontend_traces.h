/*
 * Names every trace number of the front-end support windows in one TraceTable called "frontend",
 * and turns each name into a constant below. The table gives four number ranges and then the name
 * and number pairs, grouped by window; each constant takes its number from the table through
 * Number with the same name string. A handler's number therefore lives in the table alone, and the
 * constants follow it when it changes.
 */
#pragma once
// The trace numbers of the front-end support windows (category ini, layouts,
// folder scan, game list to list); common/trace_table.h says what they are for and
// what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

// Each range pair has both of its ends in use: category ini 221 to 228, expert 243 to 258 and
// simple 275 to 280. Folder scan (292 to 295) and game list to list (298 to 301) share the last
// range, where 296 and 297 are inside it but given to no name. Within each group the numbers run
// one by one with no gaps.
inline constexpr TraceTable kFrontendTraces{
    "frontend",
    {{221, 228}, {243, 258}, {275, 280}, {292, 301}},
    {
        // The category ini window.
        {"CategoryIniLoad", 221},
        {"CategoryIniUnload", 222},
        {"CategoryIniGenerate", 223},
        {"CategoryIniBrowse", 224},
        {"CategoryIniFileClick", 225},
        {"CategoryIniDestination", 226},
        {"CategoryIniSort", 227},
        {"CategoryIniLayouts", 228},

        // The expert layouts window.
        {"ExpertLoad", 243},
        {"ExpertResize", 244},
        {"ExpertClose", 245},
        {"ExpertBrowseLayouts", 246},
        {"ExpertBrowseDownload", 247},
        {"ExpertDownload", 248},
        {"ExpertSaveList", 249},
        {"ExpertDeleteAfterTick", 250},
        {"ExpertOpenPage", 251},
        {"ExpertSort", 252},
        {"ExpertOrientation", 253},
        {"ExpertMissingOnly", 254},
        {"ExpertDetails", 255},
        {"ExpertPreview", 256},
        {"ExpertPreviewTick", 257},
        {"ExpertLoadList", 258},

        // The simple layouts window.
        {"SimpleLoad", 275},
        {"SimpleClose", 276},
        {"SimpleRun", 277},
        {"SimpleExpert", 278},
        {"SimpleQuit", 279},
        {"SimpleHideLog", 280},

        // The folder scan window.
        {"FolderScanLoad", 292},
        {"FolderScanUnload", 293},
        {"FolderScanBrowse", 294},
        {"FolderScanRun", 295},

        // The game list to list window.
        {"XmlToListLoad", 298},
        {"XmlToListUnload", 299},
        {"XmlToListBrowse", 300},
        {"XmlToListMakeList", 301},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceCategoryIniLoad = kFrontendTraces.Number("CategoryIniLoad");
// Each constant is found by its exact name string, so renaming an entry in the table means
// renaming the string here too; "CategoryIniUnload" gives 222, one after Load's 221.
inline constexpr int kTraceCategoryIniUnload = kFrontendTraces.Number("CategoryIniUnload");
inline constexpr int kTraceCategoryIniGenerate = kFrontendTraces.Number("CategoryIniGenerate");
inline constexpr int kTraceCategoryIniBrowse = kFrontendTraces.Number("CategoryIniBrowse");
inline constexpr int kTraceCategoryIniFileClick = kFrontendTraces.Number("CategoryIniFileClick");
inline constexpr int kTraceCategoryIniDestination = kFrontendTraces.Number("CategoryIniDestination");
inline constexpr int kTraceCategoryIniSort = kFrontendTraces.Number("CategoryIniSort");
inline constexpr int kTraceCategoryIniLayouts = kFrontendTraces.Number("CategoryIniLayouts");
// The expert window's constants start here, at 243 for "ExpertLoad", and run in table order up to
// 258 for "ExpertLoadList".
inline constexpr int kTraceExpertLoad = kFrontendTraces.Number("ExpertLoad");
inline constexpr int kTraceExpertResize = kFrontendTraces.Number("ExpertResize");
inline constexpr int kTraceExpertClose = kFrontendTraces.Number("ExpertClose");
inline constexpr int kTraceExpertBrowseLayouts = kFrontendTraces.Number("ExpertBrowseLayouts");
inline constexpr int kTraceExpertBrowseDownload = kFrontendTraces.Number("ExpertBrowseDownload");
inline constexpr int kTraceExpertDownload = kFrontendTraces.Number("ExpertDownload");
inline constexpr int kTraceExpertSaveList = kFrontendTraces.Number("ExpertSaveList");
inline constexpr int kTraceExpertDeleteAfterTick = kFrontendTraces.Number("ExpertDeleteAfterTick");
inline constexpr int kTraceExpertOpenPage = kFrontendTraces.Number("ExpertOpenPage");
inline constexpr int kTraceExpertSort = kFrontendTraces.Number("ExpertSort");
inline constexpr int kTraceExpertOrientation = kFrontendTraces.Number("ExpertOrientation");
inline constexpr int kTraceExpertMissingOnly = kFrontendTraces.Number("ExpertMissingOnly");
inline constexpr int kTraceExpertDetails = kFrontendTraces.Number("ExpertDetails");
inline constexpr int kTraceExpertPreview = kFrontendTraces.Number("ExpertPreview");
inline constexpr int kTraceExpertPreviewTick = kFrontendTraces.Number("ExpertPreviewTick");
inline constexpr int kTraceExpertLoadList = kFrontendTraces.Number("ExpertLoadList");
// The simple window's six constants, 275 to 280, begin here, in the table's order.
inline constexpr int kTraceSimpleLoad = kFrontendTraces.Number("SimpleLoad");
inline constexpr int kTraceSimpleClose = kFrontendTraces.Number("SimpleClose");
inline constexpr int kTraceSimpleRun = kFrontendTraces.Number("SimpleRun");
inline constexpr int kTraceSimpleExpert = kFrontendTraces.Number("SimpleExpert");
inline constexpr int kTraceSimpleQuit = kFrontendTraces.Number("SimpleQuit");
inline constexpr int kTraceSimpleHideLog = kFrontendTraces.Number("SimpleHideLog");
// The folder scan window's four numbers, 292 to 295, are the first part of the last range.
inline constexpr int kTraceFolderScanLoad = kFrontendTraces.Number("FolderScanLoad");
inline constexpr int kTraceFolderScanUnload = kFrontendTraces.Number("FolderScanUnload");
inline constexpr int kTraceFolderScanBrowse = kFrontendTraces.Number("FolderScanBrowse");
inline constexpr int kTraceFolderScanRun = kFrontendTraces.Number("FolderScanRun");
// The game list to list window's numbers, 298 to 301, end at the top of the last range, past the
// unused 296 and 297.
inline constexpr int kTraceXmlToListLoad = kFrontendTraces.Number("XmlToListLoad");
inline constexpr int kTraceXmlToListUnload = kFrontendTraces.Number("XmlToListUnload");
inline constexpr int kTraceXmlToListBrowse = kFrontendTraces.Number("XmlToListBrowse");
inline constexpr int kTraceXmlToListMakeList = kFrontendTraces.Number("XmlToListMakeList");

}  // namespace zentrova
