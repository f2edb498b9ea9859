#include "shell/process_priority.h"

#include "common/error_reporter.h"
#include "platform/process_priority.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

class SystemPriorityControl : public PriorityControl {
 public:
  int ThreadNice() override { return platform::CurrentThreadNice(); }
  int ProcessNice() override { return platform::CurrentProcessNice(); }
  std::string SetNice(int nice) override { return platform::SetProcessNice(nice).error; }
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

std::string SignedNumber(int value) { return (value < 0 ? "" : " ") + std::to_string(value); }

PriorityControl& SystemPriority() {
  static SystemPriorityControl control;
  return control;
}

PriorityOutcome ApplyPriority(PriorityLevel level, PriorityControl& control, ErrorReporter& log) {
  std::optional<int> nice = NiceForLevel(level);
  if (!nice) return {};
  log.WriteLog("Current Thread Priority:" + SignedNumber(control.ThreadNice()));
  log.WriteLog("Current Priority Class:" + SignedNumber(control.ProcessNice()));
  log.WriteLog("PRIORITY=" + std::to_string(static_cast<int>(level)));
  std::string reason = control.SetNice(*nice);
  const int threadNow = control.ThreadNice();
  log.WriteLog("New Thread Priority:" + SignedNumber(threadNow));
  log.WriteLog("New Priority Class:" + SignedNumber(control.ProcessNice()));
  // A change the system said it made but did not is a refusal too.
  if (reason.empty() && threadNow != *nice) reason = "the system kept nice value " + std::to_string(threadNow);
  if (!reason.empty()) return {PriorityOutcome::Result::Refused, reason};
  return {PriorityOutcome::Result::Applied, {}};
}

std::string PriorityRefusedMessage(UiLanguage language, const std::string& keptLevelName, const std::string& reason) {
  if (language == UiLanguage::French) {
    return "La priorité n'a pas pu être changée (" + reason +
           ").\nAugmenter la priorité demande des droits d'administrateur.\nZentrova garde la priorité \"" +
           keptLevelName + "\".";
  }
  return "The priority could not be changed (" + reason +
         ").\nRaising the priority needs administrator rights.\nZentrova keeps the priority \"" + keptLevelName + "\".";
}

}  // namespace zentrova
