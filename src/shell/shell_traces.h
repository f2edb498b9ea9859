/*
 * Lists, under the name "shell", the number ranges the shell may use and the name of each trace
 * number. The handler constants below each take their number from this table by name at compile
 * time.
 */
#pragma once
// The trace numbers of the shell's own engine code and of its windows;
// common/trace_table.h says what they are for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

// Each listed number lies within one of the ranges. Some numbers inside a range carry no name:
// 189, 202, 215, 217 and 368, plus 496..499. Entries are grouped by window, not sorted by number,
// so PriorityApply (122) comes before ShowDone (28).
inline constexpr TraceTable kShellTraces{
    "shell",
    {{28, 28}, {122, 122}, {187, 220}, {290, 291}, {362, 369}, {493, 499}, {509, 512}},
    {
        // PriorityWindow
        {"PriorityApply", 122},
        {"PriorityLoad", 216},
        {"PriorityPicturePicked", 218},
        {"PriorityCaptionPicked", 219},
        {"PriorityMark", 220},

        // DoneDialog and ShowDone
        {"ShowDone", 28},
        {"DoneOk", 187},
        {"DoneLoad", 188},

        // OptionsWindow
        {"OptionsDataFilePicked", 190},
        {"OptionsArtworkKindPicked", 191},
        {"OptionsOnlineKindPicked", 192},
        {"OptionsSearchSitePicked", 193},
        {"OptionsBrowseMame", 194},
        {"OptionsBrowseRomFolder", 195},
        {"OptionsBrowseDataFile", 196},
        {"OptionsBrowseArtworkFolder", 197},
        {"OptionsSave", 198},
        {"OptionsCancel", 199},
        {"OptionsAddSite", 200},
        {"OptionsLoad", 201},
        {"OptionsUnload", 203},
        {"OptionsMameBoxFocus", 204},
        {"OptionsRomFolderBoxFocus", 205},
        {"OptionsDataFileEdited", 206},
        {"OptionsDataFileBoxFocus", 207},
        {"OptionsArtworkFolderEdited", 208},
        {"OptionsArtworkFolderBoxFocus", 209},
        {"OptionsOnlineTemplateBoxFocus", 210},
        {"OptionsOnlineTemplateLeft", 211},
        {"OptionsSearchSiteBoxFocus", 212},
        {"OptionsSearchSiteLeft", 213},

        // PictureHolder
        {"PictureHolderLoad", 214},

        // LanguageDialog
        {"LanguageOk", 290},
        {"LanguageLoad", 291},

        // PathWizardWindow
        {"WizardContinue", 362},
        {"WizardShowStep", 363},
        {"WizardClose", 364},
        {"WizardBrowse", 365},
        {"WizardPrevious", 366},
        {"WizardLoad", 367},
        {"WizardPathBoxFocus", 369},

        // AboutDialog
        {"AboutSystemSummary", 493},
        {"AboutOk", 494},
        {"AboutLoad", 495},

        // ProgressWindow
        {"ProgressCancel", 509},
        {"ProgressLoad", 510},
        {"ProgressUnload", 511},
        {"ProgressTick", 512},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTracePriorityApply = kShellTraces.Number("PriorityApply");
// PriorityLoad is 216 and sits in the range 187..220, alongside the Done and Options numbers.
inline constexpr int kTracePriorityLoad = kShellTraces.Number("PriorityLoad");
inline constexpr int kTracePriorityPicturePicked = kShellTraces.Number("PriorityPicturePicked");
inline constexpr int kTracePriorityCaptionPicked = kShellTraces.Number("PriorityCaptionPicked");
inline constexpr int kTracePriorityMark = kShellTraces.Number("PriorityMark");
// ShowDone uses 28, which has a range of its own, {28, 28}.
inline constexpr int kTraceShowDone = kShellTraces.Number("ShowDone");
inline constexpr int kTraceDoneOk = kShellTraces.Number("DoneOk");
inline constexpr int kTraceDoneLoad = kShellTraces.Number("DoneLoad");
// The Options numbers run from 190 to 213, with 202 unnamed between OptionsLoad (201) and
// OptionsUnload (203).
inline constexpr int kTraceOptionsDataFilePicked = kShellTraces.Number("OptionsDataFilePicked");
inline constexpr int kTraceOptionsArtworkKindPicked = kShellTraces.Number("OptionsArtworkKindPicked");
inline constexpr int kTraceOptionsOnlineKindPicked = kShellTraces.Number("OptionsOnlineKindPicked");
inline constexpr int kTraceOptionsSearchSitePicked = kShellTraces.Number("OptionsSearchSitePicked");
inline constexpr int kTraceOptionsBrowseMame = kShellTraces.Number("OptionsBrowseMame");
inline constexpr int kTraceOptionsBrowseRomFolder = kShellTraces.Number("OptionsBrowseRomFolder");
inline constexpr int kTraceOptionsBrowseDataFile = kShellTraces.Number("OptionsBrowseDataFile");
inline constexpr int kTraceOptionsBrowseArtworkFolder = kShellTraces.Number("OptionsBrowseArtworkFolder");
// OptionsSave gets 198, inside the range 187..220.
inline constexpr int kTraceOptionsSave = kShellTraces.Number("OptionsSave");
inline constexpr int kTraceOptionsCancel = kShellTraces.Number("OptionsCancel");
inline constexpr int kTraceOptionsAddSite = kShellTraces.Number("OptionsAddSite");
inline constexpr int kTraceOptionsLoad = kShellTraces.Number("OptionsLoad");
inline constexpr int kTraceOptionsUnload = kShellTraces.Number("OptionsUnload");
inline constexpr int kTraceOptionsMameBoxFocus = kShellTraces.Number("OptionsMameBoxFocus");
inline constexpr int kTraceOptionsRomFolderBoxFocus = kShellTraces.Number("OptionsRomFolderBoxFocus");
inline constexpr int kTraceOptionsDataFileEdited = kShellTraces.Number("OptionsDataFileEdited");
inline constexpr int kTraceOptionsDataFileBoxFocus = kShellTraces.Number("OptionsDataFileBoxFocus");
inline constexpr int kTraceOptionsArtworkFolderEdited = kShellTraces.Number("OptionsArtworkFolderEdited");
inline constexpr int kTraceOptionsArtworkFolderBoxFocus = kShellTraces.Number("OptionsArtworkFolderBoxFocus");
inline constexpr int kTraceOptionsOnlineTemplateBoxFocus = kShellTraces.Number("OptionsOnlineTemplateBoxFocus");
inline constexpr int kTraceOptionsOnlineTemplateLeft = kShellTraces.Number("OptionsOnlineTemplateLeft");
inline constexpr int kTraceOptionsSearchSiteBoxFocus = kShellTraces.Number("OptionsSearchSiteBoxFocus");
inline constexpr int kTraceOptionsSearchSiteLeft = kShellTraces.Number("OptionsSearchSiteLeft");
// PictureHolderLoad is 214, between OptionsSearchSiteLeft (213) and PriorityLoad (216).
inline constexpr int kTracePictureHolderLoad = kShellTraces.Number("PictureHolderLoad");
// The language dialog's two numbers, 290 and 291, fill the range 290..291 exactly.
inline constexpr int kTraceLanguageOk = kShellTraces.Number("LanguageOk");
inline constexpr int kTraceLanguageLoad = kShellTraces.Number("LanguageLoad");
// The wizard uses 362..367 and 369 within the range 362..369, leaving 368 unnamed.
inline constexpr int kTraceWizardContinue = kShellTraces.Number("WizardContinue");
inline constexpr int kTraceWizardShowStep = kShellTraces.Number("WizardShowStep");
inline constexpr int kTraceWizardClose = kShellTraces.Number("WizardClose");
inline constexpr int kTraceWizardBrowse = kShellTraces.Number("WizardBrowse");
inline constexpr int kTraceWizardPrevious = kShellTraces.Number("WizardPrevious");
inline constexpr int kTraceWizardLoad = kShellTraces.Number("WizardLoad");
inline constexpr int kTraceWizardPathBoxFocus = kShellTraces.Number("WizardPathBoxFocus");
// The About dialog uses 493..495 within the range 493..499.
inline constexpr int kTraceAboutSystemSummary = kShellTraces.Number("AboutSystemSummary");
inline constexpr int kTraceAboutOk = kShellTraces.Number("AboutOk");
inline constexpr int kTraceAboutLoad = kShellTraces.Number("AboutLoad");
// The progress window uses 509..512, the whole of its range.
inline constexpr int kTraceProgressCancel = kShellTraces.Number("ProgressCancel");
inline constexpr int kTraceProgressLoad = kShellTraces.Number("ProgressLoad");
inline constexpr int kTraceProgressUnload = kShellTraces.Number("ProgressUnload");
inline constexpr int kTraceProgressTick = kShellTraces.Number("ProgressTick");

}  // namespace zentrova
