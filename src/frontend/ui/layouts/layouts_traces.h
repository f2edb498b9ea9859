#pragma once
// The trace numbers of the layout windows: the error log names a fault by its
// number, so a number never changes and is never given to a second place.
namespace zentrova {

// The expert window.
inline constexpr int kTraceExpertLoad = 243;
inline constexpr int kTraceExpertResize = 244;
inline constexpr int kTraceExpertClose = 245;
inline constexpr int kTraceExpertBrowseLayouts = 246;
inline constexpr int kTraceExpertBrowseDownload = 247;
inline constexpr int kTraceExpertDownload = 248;
inline constexpr int kTraceExpertSaveList = 249;
inline constexpr int kTraceExpertDeleteAfterTick = 250;
inline constexpr int kTraceExpertOpenPage = 251;
inline constexpr int kTraceExpertSort = 252;
inline constexpr int kTraceExpertOrientation = 253;
inline constexpr int kTraceExpertMissingOnly = 254;
inline constexpr int kTraceExpertDetails = 255;
inline constexpr int kTraceExpertPreview = 256;
inline constexpr int kTraceExpertPreviewTick = 257;
inline constexpr int kTraceExpertLoadList = 258;

// The simple window.
inline constexpr int kTraceSimpleLoad = 275;
inline constexpr int kTraceSimpleClose = 276;
inline constexpr int kTraceSimpleRun = 277;
inline constexpr int kTraceSimpleExpert = 278;
inline constexpr int kTraceSimpleQuit = 279;
inline constexpr int kTraceSimpleHideLog = 280;

}  // namespace zentrova
