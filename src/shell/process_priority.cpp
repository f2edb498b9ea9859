/*
 * Applies a priority level as a process nice value and builds the user's message when it is
 * refused. NiceForLevel maps the level, and ApplyPriority sets it through a PriorityControl,
 * normally SystemPriority's forwarder to the platform calls. It logs the thread and process values
 * before and after, then sorts the outcome into applied or refused. PriorityRefusedMessage turns a
 * refused outcome into text.
 */
#include "shell/process_priority.h"

#include <utility>

#include "common/error_reporter.h"
#include "platform/process_priority.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

class SystemPriorityControl : public PriorityControl {
 public:
  int ThreadNice() override { return platform::CurrentThreadNice(); }
  int ProcessNice() override { return platform::CurrentProcessNice(); }
  platform::PlatformResult SetNice(int nice) override { return platform::SetProcessNice(nice); }
};

}  // namespace

std::optional<int> NiceForLevel(PriorityLevel level) {
  switch (level) {
    case PriorityLevel::Idle:
      return 19;
    case PriorityLevel::Normal:
      return 0;
    case PriorityLevel::High:
      return -10;
    default:
      return std::nullopt;
  }
}

// A non-negative value gets a leading space so it lines up with a minus sign: 5 gives " 5", -10
// gives "-10".
std::string SignedNumber(int value) { return (value < 0 ? "" : " ") + std::to_string(value); }

PriorityControl& SystemPriority() {
  // A function-local static, so every caller shares one instance.
  static SystemPriorityControl control;
  return control;
}

PriorityOutcome ApplyPriority(PriorityLevel level, PriorityControl& control, ErrorReporter& log) {
  std::optional<int> nice = NiceForLevel(level);
  // An unknown level keeps the default UnknownLevel outcome, with nothing logged or set.
  if (!nice) return {};
  log.WriteLog("Current Thread Priority:" + SignedNumber(control.ThreadNice()));
  log.WriteLog("Current Priority Class:" + SignedNumber(control.ProcessNice()));
  log.WriteLog("PRIORITY=" + std::to_string(static_cast<int>(level)));
  platform::PlatformResult set = control.SetNice(*nice);
  const int threadNow = control.ThreadNice();
  log.WriteLog("New Thread Priority:" + SignedNumber(threadNow));
  log.WriteLog("New Priority Class:" + SignedNumber(control.ProcessNice()));
  // A change the system said it made but did not is a refusal too.
  if (set && threadNow != *nice) return {PriorityOutcome::Result::Refused, {}, threadNow};
  if (!set) return {PriorityOutcome::Result::Refused, std::move(set.failure), {}};
  return {PriorityOutcome::Result::Applied, {}, {}};
}

std::string PriorityRefusedMessage(UiLanguage language, const std::string& keptLevelName,
                                   const PriorityOutcome& outcome) {
  auto text = [language](TextId id) { return std::string(BuiltInText(language, id)); };
  // A kept value selects the kept-value wording; otherwise the platform failure is put into words.
  const std::string why = outcome.keptNice ? text(TextId::SystemKeptNiceValue) + " " + std::to_string(*outcome.keptNice)
                                           : PlatformFailureText(language, outcome.reason);
  return text(TextId::PriorityNotChanged) + " " + why + "\n" + text(TextId::PriorityNeedsAdministrator) + "\n" +
         text(TextId::PriorityKept) + " \"" + keptLevelName + "\".";
}

}  // namespace zentrova
