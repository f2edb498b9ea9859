/*
 * Shows how a file task is going and how it ended, using the shared progress window and the done
 * dialog. ShowStepText updates the progress window's text. ReportRunEnd picks exactly one outcome,
 * in order: the refusal, the failures (through ReportFailures), "Done.", or the notes alone. It
 * then shows that outcome as a single message.
 */
#include "filetasks/ui/file_task_feedback.h"

#include <QLabel>

#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_utilities.h"
#include "texts/ui_text.h"

namespace zentrova {

void ShowStepText(std::string_view text) {
  // With no progress window loaded the call does nothing, so tasks may report steps whether or not
  // one is shown.
  if (ProgressWindow* working = ProgressWindow::Loaded()) working->SetMessage(DisplayText(text));
}

bool ReportFailures(ShellState& shell, std::string_view task, const std::vector<std::string>& failures,
                    std::string_view notes, const std::vector<std::string>* logged) {
  if (failures.empty()) return false;
  std::string message;
  // Every failure is logged, but only the first 20 go into the message. With 25 failures the
  // message lists 20, then "... 5", the count text and the log file's path.
  constexpr size_t kShown = 20;
  for (size_t i = 0; i < failures.size(); ++i) {
    // `logged` is read at the same index as `failures`, so it must hold at least as many entries.
    shell.errors.WriteLog(std::string(task) + ": " + (logged ? (*logged)[i] : failures[i]));
    if (i < kShown) message += (message.empty() ? "" : "\n") + failures[i];
  }
  if (failures.size() > kShown) {
    const auto more = static_cast<int64_t>(failures.size() - kShown);
    message += "\n... " + std::to_string(more) + shell.texts.ForCount(more, TextId::MoreLinesInLog) +
               shell.errors.logFile().string();
  }
  ShowDone(shell, false, message + std::string(notes), {}, 16);
  return true;
}

void ReportRunEnd(ShellState& shell, std::string_view task, const std::string& refused,
                  const std::vector<std::string>& failures, bool sayDone, std::string_view notes,
                  const std::vector<std::string>* logged) {
  // A refusal is shown alone and ends the report: no failures, "Done." or notes follow it.
  if (!refused.empty()) {
    ShowDone(shell, false, refused, {}, 48);
    return;
  }
  if (ReportFailures(shell, task, failures, notes, logged)) return;
  if (sayDone) {
    ShowDone(shell, false, shell.texts(TextId::Done) + "." + std::string(notes));
  } else if (!notes.empty()) {
    // Notes begin with a line break by rule, so the first character is dropped when they stand
    // alone.
    ShowDone(shell, false, notes.substr(1));  // without the line break that leads it
  }
}

}  // namespace zentrova
