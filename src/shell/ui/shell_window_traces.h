#pragma once
// The trace numbers of the shell's windows. Each guarded handler stores its own
// before it runs, and a run-time error's block in the log names the handler by
// it, so a number keeps its meaning for good and no two handlers share one.
namespace zentrova {

// PriorityWindow
inline constexpr int kTracePriorityApply = 122;
inline constexpr int kTracePriorityLoad = 216;
inline constexpr int kTracePriorityPicturePicked = 218;
inline constexpr int kTracePriorityCaptionPicked = 219;
inline constexpr int kTracePriorityMark = 220;

// DoneDialog and ShowDone
inline constexpr int kTraceShowDone = 28;
inline constexpr int kTraceDoneOk = 187;
inline constexpr int kTraceDoneLoad = 188;

// OptionsWindow
inline constexpr int kTraceOptionsDataFilePicked = 190;
inline constexpr int kTraceOptionsArtworkKindPicked = 191;
inline constexpr int kTraceOptionsOnlineKindPicked = 192;
inline constexpr int kTraceOptionsSearchSitePicked = 193;
inline constexpr int kTraceOptionsBrowseMame = 194;
inline constexpr int kTraceOptionsBrowseRomFolder = 195;
inline constexpr int kTraceOptionsBrowseDataFile = 196;
inline constexpr int kTraceOptionsBrowseArtworkFolder = 197;
inline constexpr int kTraceOptionsSave = 198;
inline constexpr int kTraceOptionsCancel = 199;
inline constexpr int kTraceOptionsAddSite = 200;
inline constexpr int kTraceOptionsLoad = 201;
inline constexpr int kTraceOptionsUnload = 203;
inline constexpr int kTraceOptionsMameBoxFocus = 204;
inline constexpr int kTraceOptionsRomFolderBoxFocus = 205;
inline constexpr int kTraceOptionsDataFileEdited = 206;
inline constexpr int kTraceOptionsDataFileBoxFocus = 207;
inline constexpr int kTraceOptionsArtworkFolderEdited = 208;
inline constexpr int kTraceOptionsArtworkFolderBoxFocus = 209;
inline constexpr int kTraceOptionsOnlineTemplateBoxFocus = 210;
inline constexpr int kTraceOptionsOnlineTemplateLeft = 211;
inline constexpr int kTraceOptionsSearchSiteBoxFocus = 212;
inline constexpr int kTraceOptionsSearchSiteLeft = 213;

// PictureHolder
inline constexpr int kTracePictureHolderLoad = 214;

// LanguageDialog
inline constexpr int kTraceLanguageOk = 290;
inline constexpr int kTraceLanguageLoad = 291;

// PathWizardWindow
inline constexpr int kTraceWizardContinue = 362;
inline constexpr int kTraceWizardShowStep = 363;
inline constexpr int kTraceWizardClose = 364;
inline constexpr int kTraceWizardBrowse = 365;
inline constexpr int kTraceWizardPrevious = 366;
inline constexpr int kTraceWizardLoad = 367;
inline constexpr int kTraceWizardPathBoxFocus = 369;

// AboutDialog
inline constexpr int kTraceAboutSystemSummary = 493;
inline constexpr int kTraceAboutOk = 494;
inline constexpr int kTraceAboutLoad = 495;

// ProgressWindow
inline constexpr int kTraceProgressCancel = 509;
inline constexpr int kTraceProgressLoad = 510;
inline constexpr int kTraceProgressUnload = 511;
inline constexpr int kTraceProgressTick = 512;

}  // namespace zentrova
