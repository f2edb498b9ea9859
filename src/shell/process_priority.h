#pragma once
// The program's priority level and how it is applied:
// each level is a nice value for every thread of the process, and every change
// writes its before and after values to the activity log. A level the system
// refuses (raising the priority needs privileges) is reported as refused, never
// as applied, and the priority in force stays as it was.
#include <optional>
#include <string>

#include "platform/platform_result.h"

namespace zentrova {

class ErrorReporter;
enum class UiLanguage;

// The numbers are the ones the activity log shows ("PRIORITY=1").
enum class PriorityLevel { Idle = 0, Normal = 1, High = 2 };

// Idle 19, normal 0, high -10; no value for any other level.
[[nodiscard]] std::optional<int> NiceForLevel(PriorityLevel level);

// A number with a sign position: " 0", " 19", "-10".
std::string SignedNumber(int value);

// Reads and sets the nice values; tests put a system that refuses in its place.
class PriorityControl {
 public:
  virtual ~PriorityControl() = default;
  virtual int ThreadNice() = 0;
  virtual int ProcessNice() = 0;
  // Success when applied, else the system's reason.
  [[nodiscard]] virtual platform::PlatformResult SetNice(int nice) = 0;
};

// The running process's own priority.
PriorityControl& SystemPriority();

struct [[nodiscard]] PriorityOutcome {
  enum class [[nodiscard]] Result { Applied, Refused, UnknownLevel };
  Result result = Result::UnknownLevel;
  platform::PlatformFailure reason;  // why the system refused; empty when it said yes
  std::optional<int> keptNice;       // the nice value a system kept while it said yes
};

// Applies `level` and logs, each line through `log.WriteLog`: "Current Thread
// Priority:", "Current Priority Class:", "PRIORITY=<level>", "New Thread
// Priority:", "New Priority Class:" (thread and process nice values). A level
// numbered outside 0..2 does nothing. Errors reading the values are thrown for
// the caller's guard.
[[nodiscard]] PriorityOutcome ApplyPriority(PriorityLevel level, PriorityControl& control, ErrorReporter& log);

// What the user is told when a level was refused, in `language`: the reason
// (the system's words in that language) and the level kept.
std::string PriorityRefusedMessage(UiLanguage language, const std::string& keptLevelName,
                                   const PriorityOutcome& outcome);

}  // namespace zentrova
