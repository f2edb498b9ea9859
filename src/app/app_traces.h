/*
 * Gives the program's top its trace numbers. One constexpr TraceTable named "app" holds a list of
 * number ranges and each handler's name with its number. The constants below look up each number
 * by name while compiling, so handlers use a constant and never write a number themselves. Every
 * number the 37 entries use lies in one of the ranges, and together they fill each range exactly
 * once.
 */
#pragma once
// The trace numbers of the program's top (start-up, main window, menu panel);
// trace_table.h says what they are for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

// The ranges are 14 alone, 154 to 166, 513 to 523 and 525 to 536. Every number inside them is
// already taken, so an added entry finds no free number there, and 524 lies outside every range.
inline constexpr TraceTable kAppTraces{
    "app",
    {{14, 14}, {154, 166}, {513, 523}, {525, 536}},
    {
        // Start-up
        {"Startup", 14},

        // MenuPanel
        {"MenuKeyPress", 154},
        {"MenuLoad", 155},
        {"MenuUnload", 156},
        {"MenuPictureClick", 157},
        {"MenuPicturePress", 158},
        {"MenuPressButton", 159},
        {"MenuReleaseButton", 160},
        {"MenuRunItem", 161},
        {"MenuPictureRelease", 162},
        {"MenuCaptionClick", 163},
        {"MenuCaptionPress", 164},
        {"MenuCaptionRelease", 165},
        {"MenuOpenNotes", 166},

        // MainWindow
        {"MainLoad", 513},
        {"MainCloseRequest", 514},
        {"MainUnload", 515},
        {"MainShowMenu", 516},
        {"MainAbout", 517},
        {"MainLayouts", 518},
        {"MainCopyTasks", 519},
        {"MainHelp", 520},
        {"MainPriority", 521},
        {"MainQuit", 522},
        {"MainFind", 523},
        {"MainOpenSite", 528},

        // The thanks entries of the "?" menu, each with its own number.
        {"ThanksHistorySite", 525},
        {"ThanksCommunitySite", 526},
        {"ThanksMameSite", 527},
        {"ThanksPlayersSite", 529},
        {"ThanksCheatSite", 530},
        {"ThanksCommandSite", 531},
        {"ThanksControlsSite", 532},
        {"ThanksSearchSite", 533},
        {"ThanksFrontEndSite", 534},
        {"MainUpdateData", 535},
        {"MainXmlToList", 536},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceStartup = kAppTraces.Number("Startup");
// The menu panel's 13 constants, 154 to 166 in table order; the lookup goes by the string, so
// renaming an entry in the table means renaming it here too.
inline constexpr int kTraceMenuKeyPress = kAppTraces.Number("MenuKeyPress");
inline constexpr int kTraceMenuLoad = kAppTraces.Number("MenuLoad");
inline constexpr int kTraceMenuUnload = kAppTraces.Number("MenuUnload");
inline constexpr int kTraceMenuPictureClick = kAppTraces.Number("MenuPictureClick");
inline constexpr int kTraceMenuPicturePress = kAppTraces.Number("MenuPicturePress");
inline constexpr int kTraceMenuPressButton = kAppTraces.Number("MenuPressButton");
inline constexpr int kTraceMenuReleaseButton = kAppTraces.Number("MenuReleaseButton");
inline constexpr int kTraceMenuRunItem = kAppTraces.Number("MenuRunItem");
inline constexpr int kTraceMenuPictureRelease = kAppTraces.Number("MenuPictureRelease");
inline constexpr int kTraceMenuCaptionClick = kAppTraces.Number("MenuCaptionClick");
inline constexpr int kTraceMenuCaptionPress = kAppTraces.Number("MenuCaptionPress");
inline constexpr int kTraceMenuCaptionRelease = kAppTraces.Number("MenuCaptionRelease");
inline constexpr int kTraceMenuOpenNotes = kAppTraces.Number("MenuOpenNotes");
// The main window's numbers run from 513 to 523 without a gap.
inline constexpr int kTraceMainLoad = kAppTraces.Number("MainLoad");
inline constexpr int kTraceMainCloseRequest = kAppTraces.Number("MainCloseRequest");
inline constexpr int kTraceMainUnload = kAppTraces.Number("MainUnload");
inline constexpr int kTraceMainShowMenu = kAppTraces.Number("MainShowMenu");
inline constexpr int kTraceMainAbout = kAppTraces.Number("MainAbout");
inline constexpr int kTraceMainLayouts = kAppTraces.Number("MainLayouts");
inline constexpr int kTraceMainCopyTasks = kAppTraces.Number("MainCopyTasks");
inline constexpr int kTraceMainHelp = kAppTraces.Number("MainHelp");
inline constexpr int kTraceMainPriority = kAppTraces.Number("MainPriority");
inline constexpr int kTraceMainQuit = kAppTraces.Number("MainQuit");
inline constexpr int kTraceMainFind = kAppTraces.Number("MainFind");
// MainOpenSite takes 528, a number from the thanks range rather than from the main window's block.
inline constexpr int kTraceMainOpenSite = kAppTraces.Number("MainOpenSite");
// The thanks entries take 525 to 527 and 529 to 534, around MainOpenSite's 528.
inline constexpr int kTraceThanksHistorySite = kAppTraces.Number("ThanksHistorySite");
inline constexpr int kTraceThanksCommunitySite = kAppTraces.Number("ThanksCommunitySite");
inline constexpr int kTraceThanksMameSite = kAppTraces.Number("ThanksMameSite");
inline constexpr int kTraceThanksPlayersSite = kAppTraces.Number("ThanksPlayersSite");
inline constexpr int kTraceThanksCheatSite = kAppTraces.Number("ThanksCheatSite");
inline constexpr int kTraceThanksCommandSite = kAppTraces.Number("ThanksCommandSite");
inline constexpr int kTraceThanksControlsSite = kAppTraces.Number("ThanksControlsSite");
inline constexpr int kTraceThanksSearchSite = kAppTraces.Number("ThanksSearchSite");
inline constexpr int kTraceThanksFrontEndSite = kAppTraces.Number("ThanksFrontEndSite");
// MainUpdateData and MainXmlToList close the last range at 535 and 536, though they are not thanks
// entries.
inline constexpr int kTraceMainUpdateData = kAppTraces.Number("MainUpdateData");
inline constexpr int kTraceMainXmlToList = kAppTraces.Number("MainXmlToList");

}  // namespace zentrova
