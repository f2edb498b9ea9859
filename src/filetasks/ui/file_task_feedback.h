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

// Logs each failure under `task` and shows them in one message, followed by
// `notes`; true when there was any. `logged`, when given, holds the same
// failures in English for the activity log, in the same order.
bool ReportFailures(ShellState& shell, std::string_view task, const std::vector<std::string>& failures,
                    std::string_view notes = {}, const std::vector<std::string>* logged = nullptr);

// The end of a run told: why it was refused (a warning), else its failures, else
// "Done." when `sayDone`. `notes`, lines each led by a line break, say what the
// run did besides (files it replaced, pictures it left out): they follow the
// failures or "Done.", and are shown alone when neither is, so a run that failed
// in part or was cancelled still names what it sent to the trash.
void ReportRunEnd(ShellState& shell, std::string_view task, const std::string& refused,
                  const std::vector<std::string>& failures, bool sayDone, std::string_view notes = {},
                  const std::vector<std::string>* logged = nullptr);

}  // namespace zentrova
