#pragma once
// Trace numbers of the database's engine code: the error log names the failed
// step by its number, so a number, once given, never changes. File faults are
// reported under kFileAccessError (shell/error_reporter.h).
namespace zentrova {

inline constexpr int kTraceLoadIndex = 63;
inline constexpr int kTraceBuildIndex = 74;
inline constexpr int kTraceSaveIndex = 76;

}  // namespace zentrova
