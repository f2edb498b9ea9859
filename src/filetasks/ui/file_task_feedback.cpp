#include "filetasks/ui/file_task_feedback.h"

#include <QLabel>

#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

void ShowStepText(std::string_view text) {
  if (ProgressWindow* working = ProgressWindow::Loaded()) working->SetMessage(DisplayText(text));
}

bool ReportFailures(ShellState& shell, std::string_view task, const std::vector<std::string>& failures) {
  if (failures.empty()) return false;
  std::string message;
  constexpr size_t kShown = 20;
  for (size_t i = 0; i < failures.size(); ++i) {
    shell.errors.WriteLog(std::string(task) + ": " + failures[i]);
    if (i < kShown) message += (message.empty() ? "" : "\n") + failures[i];
  }
  if (failures.size() > kShown) {
    const auto more = static_cast<int64_t>(failures.size() - kShown);
    message += "\n... " + std::to_string(more) + shell.texts.ForCount(more, TextId::MoreLinesInLog) +
               shell.errors.logFile().string();
  }
  ShowDone(shell, false, message, {}, 16);
  return true;
}

void ReportRunEnd(ShellState& shell, std::string_view task, const std::string& refused,
                  const std::vector<std::string>& failures, bool sayDone) {
  if (!refused.empty()) {
    ShowDone(shell, false, refused, {}, 48);
  } else if (!ReportFailures(shell, task, failures) && sayDone) {
    ShowDone(shell, false);
  }
}

}  // namespace zentrova
