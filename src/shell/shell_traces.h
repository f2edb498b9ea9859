#pragma once
// Trace numbers of the shell's engine code: the error log names the step that
// failed by its number, so a number, once given, never changes.
namespace zentrova {

// Program folder
inline constexpr int kTraceExtractZipTool = 15;
inline constexpr int kTraceExtractSkinFR = 16;
inline constexpr int kTraceExtractSkinEN = 17;
inline constexpr int kTraceCreateAppFolders = 24;
inline constexpr int kTraceDeleteTempFolder = 524;

// Settings
inline constexpr int kTraceReadSetting = 18;
inline constexpr int kTraceWriteSetting = 19;
inline constexpr int kTraceLoadSettings = 20;

// Site addresses
inline constexpr int kTraceInitUrlFile = 34;
inline constexpr int kTraceLoadUrlFile = 35;
inline constexpr int kTraceApplyMawsBase = 36;
inline constexpr int kTraceWriteUrlFile = 37;

// Unzip service
inline constexpr int kTraceUnzipArchive = 56;
inline constexpr int kTraceUnzipArchiveFile = 57;
inline constexpr int kTraceExtractAll = 500;
inline constexpr int kTraceListEntries = 501;
inline constexpr int kTraceExtractOneFile = 502;
inline constexpr int kTraceExtractEndingWith = 503;
inline constexpr int kTraceReadComment = 504;
inline constexpr int kTraceReadContents = 505;

// Error log: a log file other than the program's own cannot be written.
inline constexpr int kTraceWriteOtherLog = 73;

}  // namespace zentrova
