#pragma once
// Reads MAME's XML game list (what "mame -listxml" prints) in one pass over large
// chunks, looking only at the game start tags (<machine>, or <game> in older
// lists) and the few children a game record needs: description, year,
// manufacturer, display, input, control and driver. Everything else is skipped
// unread; no tree is built.
//
// Each game goes to the sink when its end tag is met (or the next game starts).
// Its offset is the file offset of the '<' that opens its start tag, whatever the
// line ends. Entries marked isdevice="yes" are devices, not games: counted in
// devicesSkipped, never handed out. Attributes are found by name in any order,
// in single or double quotes. Values are the file's bytes, entities undecoded.
//
// Malformed input is a result, never a fault: an entry that cannot be read is
// dropped and reported. A start tag is broken where it stops being attribute
// syntax or where a value holds '<' (a quote left open runs no further than
// that): a game's broken tag drops that entry alone, a child's loses its values,
// and reading goes on from the fault, so a '<' there opens the next element and
// the next entry is read. A file that ends inside an element or a game gives
// Truncated, with the open game still handed out if its start tag was whole; a
// file without games gives Complete with games 0. The progress object, when
// given, gets Tick(0) after each game and each read (its position is left
// alone); a cancel stops the reading with Cancelled.
#include <filesystem>

#include "database/listparse/chunked_input.h"
#include "database/listparse/list_game.h"
#include "platform/progress.h"

namespace zentrova {

ListParseResult ParseListXml(const std::filesystem::path& path, const ListGameSink& sink, Progress* progress = nullptr,
                             const ListParseOptions& options = {});
ListParseResult ParseListXml(ByteSource& source, const ListGameSink& sink, Progress* progress = nullptr,
                             const ListParseOptions& options = {});

}  // namespace zentrova
