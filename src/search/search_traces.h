/*
 * Gives each handler of the search window and the game sheet a trace number from one constant
 * table, then exposes each number as a named compile-time constant taken from that table. The
 * sheet's handlers pass their constant to shell_.errors.GuardVoid in game_sheet_window.cpp. A new
 * handler needs both a name and number pair in the table and a matching constant below it.
 */
#pragma once
// The trace numbers of the search window and the game sheet; common/trace_table.h
// says what they are for and what keeps them apart. 374, 401, 412 and 413 are free.
#include "common/trace_table.h"

namespace zentrova {

// The table is named "search" and given the range 370 to 414. The sheet's entries use 370 to 379
// and the window's use 384 to 414. Each entry pairs a handler name with its number, and the
// constants below look the number up by that exact name, so renaming an entry means renaming its
// lookup too.
inline constexpr TraceTable kSearchTraces{
    "search",
    {{370, 414}},
    {
        // The game sheet.
        {"SheetLoad", 370},
        {"SheetShowGame", 371},
        {"SheetShowPage", 372},
        {"SheetNextToArtwork", 373},
        {"SheetClose", 375},
        {"SheetUnload", 376},
        {"SheetShowArtwork", 377},
        {"SheetDownloadArtwork", 378},
        {"SheetArtworkKind", 379},

        // The search window.
        {"SearchLoad", 384},
        {"SearchFillCriteria", 385},
        {"SearchFind", 386},
        {"SearchSort", 387},
        {"SearchHtmlCheck", 388},
        {"SearchImagesOnlineCheck", 389},
        {"SearchFillPickers", 390},
        {"SearchRomPicked", 391},
        {"SearchTitlePicked", 392},
        {"SearchSwitchPicker", 393},
        {"SearchKeywordFocus", 394},
        {"SearchClear", 395},
        {"SearchClose", 396},
        {"SearchHide", 397},
        {"SearchUnload", 398},
        {"SearchShowSelected", 399},
        {"SearchShowPicked", 400},
        {"SearchOnline", 402},
        {"SearchDownloadArtwork", 403},
        {"SearchCopyToClipboard", 404},
        {"SearchSaveList", 405},
        {"SearchFrontEndOptions", 406},
        {"SearchDeleteRoms", 407},
        {"SearchMoveRoms", 408},
        {"SearchCopyRoms", 409},
        {"SearchFolderIni", 410},
        {"SearchRomList", 411},
        {"SearchDrawSortRadios", 414},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceSheetLoad = kSearchTraces.Number("SheetLoad");
// Used by ShowGameSheet. Every sheet constant down to kTraceSheetArtworkKind is passed by one
// handler of GameSheetWindow, and kTraceSheetLoad is passed by Load.
inline constexpr int kTraceSheetShowGame = kSearchTraces.Number("SheetShowGame");
inline constexpr int kTraceSheetShowPage = kSearchTraces.Number("SheetShowPage");
inline constexpr int kTraceSheetNextToArtwork = kSearchTraces.Number("SheetNextToArtwork");
// Shared by the Close buttons of all three pages, each connected to its own guarded lambda.
inline constexpr int kTraceSheetClose = kSearchTraces.Number("SheetClose");
// Used by SaveAndRelease, which closeEvent calls once the sheet is allowed to close.
inline constexpr int kTraceSheetUnload = kSearchTraces.Number("SheetUnload");
// Used by ShowArtwork, which also runs inside the download's show hook, so redraws during a
// download report under this number nested inside kTraceSheetDownloadArtwork.
inline constexpr int kTraceSheetShowArtwork = kSearchTraces.Number("SheetShowArtwork");
inline constexpr int kTraceSheetDownloadArtwork = kSearchTraces.Number("SheetDownloadArtwork");
inline constexpr int kTraceSheetArtworkKind = kSearchTraces.Number("SheetArtworkKind");
// From here on, the constants name the search window's handlers rather than the sheet's.
inline constexpr int kTraceSearchLoad = kSearchTraces.Number("SearchLoad");
inline constexpr int kTraceSearchFillCriteria = kSearchTraces.Number("SearchFillCriteria");
inline constexpr int kTraceSearchFind = kSearchTraces.Number("SearchFind");
inline constexpr int kTraceSearchSort = kSearchTraces.Number("SearchSort");
inline constexpr int kTraceSearchHtmlCheck = kSearchTraces.Number("SearchHtmlCheck");
inline constexpr int kTraceSearchImagesOnlineCheck = kSearchTraces.Number("SearchImagesOnlineCheck");
inline constexpr int kTraceSearchFillPickers = kSearchTraces.Number("SearchFillPickers");
inline constexpr int kTraceSearchRomPicked = kSearchTraces.Number("SearchRomPicked");
inline constexpr int kTraceSearchTitlePicked = kSearchTraces.Number("SearchTitlePicked");
inline constexpr int kTraceSearchSwitchPicker = kSearchTraces.Number("SearchSwitchPicker");
inline constexpr int kTraceSearchKeywordFocus = kSearchTraces.Number("SearchKeywordFocus");
inline constexpr int kTraceSearchClear = kSearchTraces.Number("SearchClear");
inline constexpr int kTraceSearchClose = kSearchTraces.Number("SearchClose");
inline constexpr int kTraceSearchHide = kSearchTraces.Number("SearchHide");
inline constexpr int kTraceSearchUnload = kSearchTraces.Number("SearchUnload");
inline constexpr int kTraceSearchShowSelected = kSearchTraces.Number("SearchShowSelected");
inline constexpr int kTraceSearchShowPicked = kSearchTraces.Number("SearchShowPicked");
inline constexpr int kTraceSearchOnline = kSearchTraces.Number("SearchOnline");
inline constexpr int kTraceSearchDownloadArtwork = kSearchTraces.Number("SearchDownloadArtwork");
inline constexpr int kTraceSearchCopyToClipboard = kSearchTraces.Number("SearchCopyToClipboard");
inline constexpr int kTraceSearchSaveList = kSearchTraces.Number("SearchSaveList");
inline constexpr int kTraceSearchFrontEndOptions = kSearchTraces.Number("SearchFrontEndOptions");
inline constexpr int kTraceSearchDeleteRoms = kSearchTraces.Number("SearchDeleteRoms");
inline constexpr int kTraceSearchMoveRoms = kSearchTraces.Number("SearchMoveRoms");
inline constexpr int kTraceSearchCopyRoms = kSearchTraces.Number("SearchCopyRoms");
inline constexpr int kTraceSearchFolderIni = kSearchTraces.Number("SearchFolderIni");
inline constexpr int kTraceSearchRomList = kSearchTraces.Number("SearchRomList");
// The last constant takes 414, the top of the table's range.
inline constexpr int kTraceSearchDrawSortRadios = kSearchTraces.Number("SearchDrawSortRadios");

}  // namespace zentrova
