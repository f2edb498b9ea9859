#pragma once
// What the file-task windows share: the progress window's text for the item under
// way, and the end of a run told to the user: failures listed (and written to the
// activity log), never answered with "Done.".
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

struct ShellState;

// Shows `text` on the progress window when it is loaded.
void ShowStepText(std::string_view text);

// Logs each failure under `task` and shows them in one message; true when there was any.
bool ReportFailures(ShellState& shell, std::string_view task, const std::vector<std::string>& failures);

// The end of a run told: why it was refused (a warning), else its failures, else
// "Done." when `sayDone`.
void ReportRunEnd(ShellState& shell, std::string_view task, const std::string& refused,
                  const std::vector<std::string>& failures, bool sayDone);

}  // namespace zentrova
