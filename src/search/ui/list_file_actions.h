#pragma once
// The search window's list files, each asked for in a dialog: the result list
// saved as text, the folder INI file of the games acted on, and the rom list file
// read to add to or withdraw from the results. Saving asks whether the roms take
// ".zip"; a cancelled dialog does nothing. A file that cannot be written or read
// throws RunTimeError for the caller's error guard.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/list_files.h"
#include "search/result_line.h"

class QWidget;

namespace zentrova {

struct ShellState;
class GameDatabase;
class SearchWindowActions;

// The count caption, then the rows (list_files.h SavedListText); "Done." after.
void SaveFoundList(ShellState& shell, SearchWindowActions& actions, QWidget* owner, std::string_view countCaption,
                   const std::vector<ResultRow>& rows, int32_t maxRomNameLen);
// Asks the folder's name, then the file (an existing one is replaced only on "Yes").
void SaveFolderIni(ShellState& shell, SearchWindowActions& actions, QWidget* owner,
                   const std::vector<std::string>& roms);
// The roms of the rom list file chosen; nullopt when no file was chosen or the
// read was cancelled, for a cancelled read is no list.
[[nodiscard]] std::optional<RomListRead> ReadChosenRomList(ShellState& shell, SearchWindowActions& actions,
                                                           QWidget* owner, const GameDatabase& database,
                                                           RomListAction action);

}  // namespace zentrova
