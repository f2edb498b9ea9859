#pragma once
// The trace numbers of the search window and the game sheet: the number an
// error report and the error log carry to say which handler a fault came from.
// A number keeps its handler for good, so logs of any run read alike; 374, 401,
// 412 and 413 are not used.

namespace zentrova {

// The game sheet.
inline constexpr int kTraceSheetLoad = 370;
inline constexpr int kTraceSheetShowGame = 371;
inline constexpr int kTraceSheetShowPage = 372;
inline constexpr int kTraceSheetNextToArtwork = 373;
inline constexpr int kTraceSheetClose = 375;
inline constexpr int kTraceSheetUnload = 376;
inline constexpr int kTraceSheetShowArtwork = 377;
inline constexpr int kTraceSheetDownloadArtwork = 378;
inline constexpr int kTraceSheetArtworkKind = 379;

// The search window.
inline constexpr int kTraceSearchLoad = 384;
inline constexpr int kTraceSearchFillCriteria = 385;
inline constexpr int kTraceSearchFind = 386;
inline constexpr int kTraceSearchSort = 387;
inline constexpr int kTraceSearchHtmlCheck = 388;
inline constexpr int kTraceSearchImagesOnlineCheck = 389;
inline constexpr int kTraceSearchFillPickers = 390;
inline constexpr int kTraceSearchRomPicked = 391;
inline constexpr int kTraceSearchTitlePicked = 392;
inline constexpr int kTraceSearchSwitchPicker = 393;
inline constexpr int kTraceSearchKeywordFocus = 394;
inline constexpr int kTraceSearchClear = 395;
inline constexpr int kTraceSearchClose = 396;
inline constexpr int kTraceSearchHide = 397;
inline constexpr int kTraceSearchUnload = 398;
inline constexpr int kTraceSearchShowSelected = 399;
inline constexpr int kTraceSearchShowPicked = 400;
inline constexpr int kTraceSearchOnline = 402;
inline constexpr int kTraceSearchDownloadArtwork = 403;
inline constexpr int kTraceSearchCopyToClipboard = 404;
inline constexpr int kTraceSearchSaveList = 405;
inline constexpr int kTraceSearchViewerOptions = 406;
inline constexpr int kTraceSearchDeleteRoms = 407;
inline constexpr int kTraceSearchMoveRoms = 408;
inline constexpr int kTraceSearchCopyRoms = 409;
inline constexpr int kTraceSearchFolderIni = 410;
inline constexpr int kTraceSearchRomList = 411;
inline constexpr int kTraceSearchDrawSortRadios = 414;

}  // namespace zentrova
