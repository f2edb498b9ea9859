#pragma once
// Readers of the players file nplayers.ini and of the cheat.dat and hiscore.dat
// files, which only tell that a game is known to them. (multiplayer.ini is a
// section list: ParseSectionListText with DataField::Players.) Each reads the file
// held in `bytes` in one pass and puts one value per game line; rom names have the
// blanks around them removed; comment lines (";") and empty lines name no game.
// `progress` (may be null) gets each line's length and is asked for a cancel per
// line, which stops the reading with readToEnd false; otherwise readToEnd is true.
#include <string_view>

#include "database/datafiles/data_sink.h"
#include "database/datafiles/read_result.h"
#include "platform/progress.h"

namespace zentrova {

// nplayers.ini: the lines up to and including the first one whose first character
// is "[" are passed over; then each "rom = players" line gives the game its
// players text. Lines without "=" name no game.
void ParseNPlayersText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress);

// cheat.dat: "rom:cpu:address:data:type:description", with or without a ":" in
// front (the older and the later layout); the game gets "1". A run of lines of
// one game is put once.
void ParseCheatText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress);

// hiscore.dat: a line that holds ":" and does not begin with "0" (a data line of
// the old layout) or "@" (a data line of the later layout) names the game whose
// rom name is the text before the ":"; the game gets "1".
void ParseHiscoreText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress);

}  // namespace zentrova
