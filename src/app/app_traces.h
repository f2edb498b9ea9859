#pragma once
// The trace numbers of the program's top. Each guarded handler stores its own
// before it runs, and a run-time error's block in the log names the handler by
// it, so a number keeps its meaning for good and no two handlers share one. The
// error numbers the windows write are in shell/ui/shell_window_traces.h.
namespace zentrova {

// Start-up
inline constexpr int kTraceStartup = 14;

// MenuPanel
inline constexpr int kTraceMenuKeyPress = 154;
inline constexpr int kTraceMenuLoad = 155;
inline constexpr int kTraceMenuUnload = 156;
inline constexpr int kTraceMenuPictureClick = 157;
inline constexpr int kTraceMenuPicturePress = 158;
inline constexpr int kTraceMenuPressButton = 159;
inline constexpr int kTraceMenuReleaseButton = 160;
inline constexpr int kTraceMenuRunItem = 161;
inline constexpr int kTraceMenuPictureRelease = 162;
inline constexpr int kTraceMenuCaptionClick = 163;
inline constexpr int kTraceMenuCaptionPress = 164;
inline constexpr int kTraceMenuCaptionRelease = 165;
inline constexpr int kTraceMenuOpenNotes = 166;

// MainWindow
inline constexpr int kTraceMainLoad = 513;
inline constexpr int kTraceMainCloseRequest = 514;
inline constexpr int kTraceMainUnload = 515;
inline constexpr int kTraceMainShowMenu = 516;
inline constexpr int kTraceMainAbout = 517;
inline constexpr int kTraceMainLayouts = 518;
inline constexpr int kTraceMainCopyTasks = 519;
inline constexpr int kTraceMainHelp = 520;
inline constexpr int kTraceMainPriority = 521;
inline constexpr int kTraceMainQuit = 522;
inline constexpr int kTraceMainFind = 523;
inline constexpr int kTraceMainOpenSite = 528;
// The thanks entries of the "?" menu, each with its own number.
inline constexpr int kTraceThanksHistorySite = 525;
inline constexpr int kTraceThanksCommunitySite = 526;
inline constexpr int kTraceThanksMameSite = 527;
inline constexpr int kTraceThanksPlayersSite = 529;
inline constexpr int kTraceThanksCheatSite = 530;
inline constexpr int kTraceThanksCommandSite = 531;
inline constexpr int kTraceThanksControlsSite = 532;
inline constexpr int kTraceThanksSearchSite = 533;
inline constexpr int kTraceThanksFrontEndSite = 534;
inline constexpr int kTraceMainUpdateData = 535;
inline constexpr int kTraceMainXmlToList = 536;

}  // namespace zentrova
