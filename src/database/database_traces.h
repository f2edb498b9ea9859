#pragma once
// Trace numbers of the database's engine code, and the error number it reports
// file faults under: the error log names the failed step by its number, so a
// number, once given, never changes.
namespace zentrova {

inline constexpr int kTraceLoadIndex = 63;
inline constexpr int kTraceBuildIndex = 74;
inline constexpr int kTraceSaveIndex = 76;

inline constexpr int kFileAccessError = 75;  // "Path/File access error"

}  // namespace zentrova
