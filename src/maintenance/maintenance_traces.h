/*
 * Declares one constant table of trace numbers for the maintenance windows and engine. It holds a
 * name, five number ranges and name-to-number pairs. Below the table, each handler constant is
 * looked up by its name. Because each constant is an inline constexpr, every lookup is done while
 * compiling, and no table search happens at run time. A handler that uses one of these constants
 * depends on two strings matching: the name in the table and the string passed to Number().
 * Renaming a pair means changing both strings. Adding a handler means adding a pair whose number
 * lies inside a declared range, plus a constant below.
 */
#pragma once
// The trace numbers of the maintenance windows and engine; common/trace_table.h
// says what they are for and what keeps them apart. The selective update shares
// one between its button and its engine run.
#include "common/trace_table.h"

namespace zentrova {

// Every number listed lies inside one of the five ranges, and {33, 33} holds a single number. Some
// numbers inside the ranges are not used: 273, 340, 343, 344 and 478 to 480. The first range
// serves only the data-update check; the others serve the data-update window, the new-version
// notice, the database window with its engine runs, and the translation window, in that order.
inline constexpr TraceTable kMaintenanceTraces{
    "maintenance",
    {{33, 33}, {237, 242}, {271, 274}, {324, 358}, {473, 483}},
    {
        // The data-update check as the windows run it.
        {"CheckDataUpdate", 33},

        // The data-update window.
        {"DataUpdateTick", 237},
        {"DataUpdateToggle", 238},
        {"DataUpdateCheckButton", 239},
        {"DataUpdateLoad", 240},
        {"DataUpdateClose", 241},
        {"DataUpdateTickCaption", 242},

        // The new-version notice.
        {"NewVersionOk", 271},
        {"NewVersionLoad", 272},
        {"NewVersionLink", 274},

        // The database window.
        {"DatabaseDownloadTick", 324},
        {"DatabaseDownloadTickCaption", 325},
        {"DatabaseUpdateButton", 326},
        {"DatabaseMenuKey", 327},
        {"DatabaseChooseDataFile", 328},
        {"DatabaseBrowsePath", 329},
        {"DatabaseSelectiveBack", 330},
        {"DatabasePathsNext", 331},
        {"DatabaseFirstPathsOk", 332},
        {"DatabaseSecondPathsOk", 333},
        {"DatabasePathsPrevious", 334},
        {"DatabaseDownload", 335},
        {"DatabaseCloseDownloads", 336},
        {"DatabaseOpenSite", 337},
        {"SelectiveUpdate", 338},  // the window's button and the engine's run
        {"DatabaseLoad", 339},
        {"DatabaseClose", 341},
        {"DatabaseSavePaths", 342},
        {"DatabaseMenuButtonClick", 345},
        {"DatabaseMenuChoice", 346},
        {"DatabaseMenuButtonDown", 347},
        {"DatabaseMenuButtonUp", 348},
        {"DatabaseMenuCaptionClick", 349},
        {"DatabaseMenuCaptionDown", 350},
        {"DatabaseMenuCaptionUp", 351},
        {"DatabasePathBoxFocus", 352},
        {"DatabasePathBoxLeft", 353},
        {"DatabaseAddressBoxFocus", 354},
        {"DatabaseShowPage", 355},
        {"DatabaseShowUpdateButtons", 356},

        // The engine's database runs.
        {"UpdateFromDownloads", 357},
        {"CreateDatabase", 358},

        // The translation window.
        {"TranslationTick", 473},
        {"TranslationTickCaption", 474},
        {"TranslationBrowse", 475},
        {"TranslationEditDictionary", 476},
        {"TranslationRun", 477},
        {"TranslationCloseButton", 481},
        {"TranslationLoad", 482},
        {"TranslationClose", 483},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceCheckDataUpdate = kMaintenanceTraces.Number("CheckDataUpdate");
// The data-update window's constants, 575 to 580, take the consecutive numbers 237 to 242 in table
// order.
inline constexpr int kTraceDataUpdateTick = kMaintenanceTraces.Number("DataUpdateTick");
inline constexpr int kTraceDataUpdateToggle = kMaintenanceTraces.Number("DataUpdateToggle");
inline constexpr int kTraceDataUpdateCheckButton = kMaintenanceTraces.Number("DataUpdateCheckButton");
inline constexpr int kTraceDataUpdateLoad = kMaintenanceTraces.Number("DataUpdateLoad");
inline constexpr int kTraceDataUpdateClose = kMaintenanceTraces.Number("DataUpdateClose");
inline constexpr int kTraceDataUpdateTickCaption = kMaintenanceTraces.Number("DataUpdateTickCaption");
// The new-version notice uses 271, 272 and 274; 273 lies inside its range but has no name.
inline constexpr int kTraceNewVersionOk = kMaintenanceTraces.Number("NewVersionOk");
inline constexpr int kTraceNewVersionLoad = kMaintenanceTraces.Number("NewVersionLoad");
inline constexpr int kTraceNewVersionLink = kMaintenanceTraces.Number("NewVersionLink");
// From here to kTraceDatabaseShowUpdateButtons, the database window's handlers take numbers from
// 324 upward.
inline constexpr int kTraceDatabaseDownloadTick = kMaintenanceTraces.Number("DatabaseDownloadTick");
inline constexpr int kTraceDatabaseDownloadTickCaption = kMaintenanceTraces.Number("DatabaseDownloadTickCaption");
inline constexpr int kTraceDatabaseUpdateButton = kMaintenanceTraces.Number("DatabaseUpdateButton");
inline constexpr int kTraceDatabaseMenuKey = kMaintenanceTraces.Number("DatabaseMenuKey");
inline constexpr int kTraceDatabaseChooseDataFile = kMaintenanceTraces.Number("DatabaseChooseDataFile");
inline constexpr int kTraceDatabaseBrowsePath = kMaintenanceTraces.Number("DatabaseBrowsePath");
inline constexpr int kTraceDatabaseSelectiveBack = kMaintenanceTraces.Number("DatabaseSelectiveBack");
inline constexpr int kTraceDatabasePathsNext = kMaintenanceTraces.Number("DatabasePathsNext");
inline constexpr int kTraceDatabaseFirstPathsOk = kMaintenanceTraces.Number("DatabaseFirstPathsOk");
inline constexpr int kTraceDatabaseSecondPathsOk = kMaintenanceTraces.Number("DatabaseSecondPathsOk");
inline constexpr int kTraceDatabasePathsPrevious = kMaintenanceTraces.Number("DatabasePathsPrevious");
inline constexpr int kTraceDatabaseDownload = kMaintenanceTraces.Number("DatabaseDownload");
inline constexpr int kTraceDatabaseCloseDownloads = kMaintenanceTraces.Number("DatabaseCloseDownloads");
inline constexpr int kTraceDatabaseOpenSite = kMaintenanceTraces.Number("DatabaseOpenSite");
// The selective update's window button and its engine run share this one number, so its traces
// cannot show which of the two produced them.
inline constexpr int kTraceSelectiveUpdate = kMaintenanceTraces.Number("SelectiveUpdate");
// 339 is followed by 341 for the next constant; 340 is unused.
inline constexpr int kTraceDatabaseLoad = kMaintenanceTraces.Number("DatabaseLoad");
inline constexpr int kTraceDatabaseClose = kMaintenanceTraces.Number("DatabaseClose");
// 342 is followed by 345 for the next constant; 343 and 344 are unused.
inline constexpr int kTraceDatabaseSavePaths = kMaintenanceTraces.Number("DatabaseSavePaths");
inline constexpr int kTraceDatabaseMenuButtonClick = kMaintenanceTraces.Number("DatabaseMenuButtonClick");
inline constexpr int kTraceDatabaseMenuChoice = kMaintenanceTraces.Number("DatabaseMenuChoice");
inline constexpr int kTraceDatabaseMenuButtonDown = kMaintenanceTraces.Number("DatabaseMenuButtonDown");
inline constexpr int kTraceDatabaseMenuButtonUp = kMaintenanceTraces.Number("DatabaseMenuButtonUp");
inline constexpr int kTraceDatabaseMenuCaptionClick = kMaintenanceTraces.Number("DatabaseMenuCaptionClick");
inline constexpr int kTraceDatabaseMenuCaptionDown = kMaintenanceTraces.Number("DatabaseMenuCaptionDown");
inline constexpr int kTraceDatabaseMenuCaptionUp = kMaintenanceTraces.Number("DatabaseMenuCaptionUp");
inline constexpr int kTraceDatabasePathBoxFocus = kMaintenanceTraces.Number("DatabasePathBoxFocus");
inline constexpr int kTraceDatabasePathBoxLeft = kMaintenanceTraces.Number("DatabasePathBoxLeft");
inline constexpr int kTraceDatabaseAddressBoxFocus = kMaintenanceTraces.Number("DatabaseAddressBoxFocus");
inline constexpr int kTraceDatabaseShowPage = kMaintenanceTraces.Number("DatabaseShowPage");
inline constexpr int kTraceDatabaseShowUpdateButtons = kMaintenanceTraces.Number("DatabaseShowUpdateButtons");
// The engine's runs take the last two numbers of the database range, 357 and 358.
inline constexpr int kTraceUpdateFromDownloads = kMaintenanceTraces.Number("UpdateFromDownloads");
inline constexpr int kTraceCreateDatabase = kMaintenanceTraces.Number("CreateDatabase");
// The translation window's constants take 473 to 477 first.
inline constexpr int kTraceTranslationTick = kMaintenanceTraces.Number("TranslationTick");
inline constexpr int kTraceTranslationTickCaption = kMaintenanceTraces.Number("TranslationTickCaption");
inline constexpr int kTraceTranslationBrowse = kMaintenanceTraces.Number("TranslationBrowse");
inline constexpr int kTraceTranslationEditDictionary = kMaintenanceTraces.Number("TranslationEditDictionary");
inline constexpr int kTraceTranslationRun = kMaintenanceTraces.Number("TranslationRun");
// 478 to 480 are skipped, so the close button, load and close take 481 to 483.
inline constexpr int kTraceTranslationCloseButton = kMaintenanceTraces.Number("TranslationCloseButton");
inline constexpr int kTraceTranslationLoad = kMaintenanceTraces.Number("TranslationLoad");
inline constexpr int kTraceTranslationClose = kMaintenanceTraces.Number("TranslationClose");

}  // namespace zentrova
