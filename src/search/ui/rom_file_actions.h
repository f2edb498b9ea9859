#pragma once
// The rom archives of the found games deleted, copied or moved for the user: the
// question or the destination folder asked first, the work under the progress
// window, then one box with the failures, the group each rom ended in when not
// every one was done, and what went to the trash besides (or the reason nothing
// was done). A "No" or a cancelled folder choice does nothing. `roms` are the
// games acted on; `owner` is the window the boxes and dialogs sit on.
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace zentrova {

struct ShellState;
class SearchWindowActions;

// Asks first; the question names the selected roms when `selectionOnly`, else every listed rom.
void DeleteFoundRoms(ShellState& shell, QWidget* owner, bool selectionOnly, const std::vector<std::string>& roms);
void CopyOrMoveFoundRoms(ShellState& shell, SearchWindowActions& actions, QWidget* owner,
                         const std::vector<std::string>& roms, bool move);

}  // namespace zentrova
