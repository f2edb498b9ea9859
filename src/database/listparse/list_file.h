#pragma once
// Opens a list file for one of the parsers and turns what the file system says
// into a ListParseResult: Missing for no file, ReadFailed (with the system's
// text) for one that cannot be opened or read, Empty for zero bytes.
#include <filesystem>

#include "database/listparse/chunked_input.h"
#include "database/listparse/list_game.h"
#include "shell/progress.h"

namespace zentrova::database {

using ListStreamParser = ListParseResult (*)(ByteSource&, const ListGameSink&, Progress*, const ListParseOptions&);

ListParseResult ParseListFile(const std::filesystem::path& path, ListStreamParser parser, const ListGameSink& sink,
                              Progress* progress, const ListParseOptions& options);

}  // namespace zentrova::database
