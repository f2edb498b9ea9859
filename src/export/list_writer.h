#pragma once
// The run shared by the list exports: the head text, then one text per game,
// written through the atomic writer while the progress object counts the games
// and may cancel. A cancelled or failed run leaves the previous file as it was.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "database/details/game_details_reader.h"
#include "export/list_export_result.h"
#include "export/list_games.h"
#include "platform/progress.h"

namespace zentrova {

struct GameDetails;
struct GameDetailLists;

// Appends one game's text to its last argument.
using GameListText = std::function<void(const GameDetails&, const GameDetailLists&, std::string&)>;

// Fills `result` (outcome, problem, games written; the games' names not found
// and notes are added to what it holds). `block` says whether the texts need
// the games' blocks in the list.
void WriteGameList(const std::filesystem::path& output, std::string_view head, ListGames games,
                   GameDetailsReader& reader, ListBlock block, Progress& progress, const GameListText& gameText,
                   ListExportResult& result);

}  // namespace zentrova
