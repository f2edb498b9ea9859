#pragma once
// Reads MAME's older text game list (what "mame -listinfo" printed) in one pass.
// A game is a block that opens with a "game (" line (a BIOS set: "resource (")
// and closes with a ")" line; inside it, lines of a key, blanks and a value
// ("name", "description", "year", "manufacturer", "cloneof", "romof", the latter
// two quoted values without their quotes) and groups of words ("video ( ...
// orientation vertical ... )", "input ( ... control joy8way buttons 2 ... )",
// "driver ( status good ... )"). Lines end with LF, CR LF or CR alike.
//
// Each game goes to the sink when its block closes. Its offset is the file
// offset of the first byte of its name line. Values are the file's bytes with
// surrounding blanks (and for quoted values, the quotes) removed.
//
// Malformed input is a result: a block without a usable name is dropped and
// reported; lines outside a block are passed over; a line longer than
// ListParseOptions::maxElementBytes is skipped (reported when it held a value of
// a game); a file that ends inside a block gives Truncated with that game still
// handed out. Progress as for the XML list: Tick(0) per game and per read.
#include <filesystem>

#include "database/listparse/chunked_input.h"
#include "database/listparse/list_game.h"
#include "platform/progress.h"

namespace zentrova {

ListParseResult ParseListInfo(const std::filesystem::path& path, const ListGameSink& sink, Progress* progress = nullptr,
                              const ListParseOptions& options = {});
ListParseResult ParseListInfo(ByteSource& source, const ListGameSink& sink, Progress* progress = nullptr,
                              const ListParseOptions& options = {});

}  // namespace zentrova
