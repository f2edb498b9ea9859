#pragma once
// The trace numbers of the maintenance windows and engine, all in one place: the
// error log names a fault by its number, so a number never changes and is never
// given to a second place. The selective update shares one between its button and
// its engine run.
namespace zentrova {

// The data-update check as the windows run it.
inline constexpr int kTraceCheckDataUpdate = 33;

// The data-update window.
inline constexpr int kTraceDataUpdateTick = 237;
inline constexpr int kTraceDataUpdateToggle = 238;
inline constexpr int kTraceDataUpdateCheckButton = 239;
inline constexpr int kTraceDataUpdateLoad = 240;
inline constexpr int kTraceDataUpdateClose = 241;
inline constexpr int kTraceDataUpdateTickCaption = 242;

// The new-version notice.
inline constexpr int kTraceNewVersionOk = 271;
inline constexpr int kTraceNewVersionLoad = 272;
inline constexpr int kTraceNewVersionLink = 274;

// The database window.
inline constexpr int kTraceDatabaseDownloadTick = 324;
inline constexpr int kTraceDatabaseDownloadTickCaption = 325;
inline constexpr int kTraceDatabaseUpdateButton = 326;
inline constexpr int kTraceDatabaseMenuKey = 327;
inline constexpr int kTraceDatabaseChooseDataFile = 328;
inline constexpr int kTraceDatabaseBrowsePath = 329;
inline constexpr int kTraceDatabaseSelectiveBack = 330;
inline constexpr int kTraceDatabasePathsNext = 331;
inline constexpr int kTraceDatabaseFirstPathsOk = 332;
inline constexpr int kTraceDatabaseSecondPathsOk = 333;
inline constexpr int kTraceDatabasePathsPrevious = 334;
inline constexpr int kTraceDatabaseDownload = 335;
inline constexpr int kTraceDatabaseCloseDownloads = 336;
inline constexpr int kTraceDatabaseOpenSite = 337;
inline constexpr int kTraceSelectiveUpdate = 338;  // the window's button and the engine's run
inline constexpr int kTraceDatabaseLoad = 339;
inline constexpr int kTraceDatabaseClose = 341;
inline constexpr int kTraceDatabaseSavePaths = 342;
inline constexpr int kTraceDatabaseMenuButtonClick = 345;
inline constexpr int kTraceDatabaseMenuChoice = 346;
inline constexpr int kTraceDatabaseMenuButtonDown = 347;
inline constexpr int kTraceDatabaseMenuButtonUp = 348;
inline constexpr int kTraceDatabaseMenuCaptionClick = 349;
inline constexpr int kTraceDatabaseMenuCaptionDown = 350;
inline constexpr int kTraceDatabaseMenuCaptionUp = 351;
inline constexpr int kTraceDatabasePathBoxFocus = 352;
inline constexpr int kTraceDatabasePathBoxLeft = 353;
inline constexpr int kTraceDatabaseAddressBoxFocus = 354;
inline constexpr int kTraceDatabaseShowPage = 355;
inline constexpr int kTraceDatabaseShowUpdateButtons = 356;

// The engine's database runs.
inline constexpr int kTraceUpdateFromDownloads = 357;
inline constexpr int kTraceCreateDatabase = 358;

// The translation window.
inline constexpr int kTraceTranslationTick = 473;
inline constexpr int kTraceTranslationTickCaption = 474;
inline constexpr int kTraceTranslationBrowse = 475;
inline constexpr int kTraceTranslationEditDictionary = 476;
inline constexpr int kTraceTranslationRun = 477;
inline constexpr int kTraceTranslationCloseButton = 481;
inline constexpr int kTraceTranslationLoad = 482;
inline constexpr int kTraceTranslationClose = 483;

}  // namespace zentrova
