#pragma once
// Opens a list file for one of the parsers and turns what the file system says
// into a ListParseResult: Missing for no file, ReadFailed (with the system's
// text) for one that cannot be opened or read, Empty for zero bytes.
#include <filesystem>

#include "database/listparse/chunked_input.h"
#include "database/listparse/list_game.h"
#include "platform/progress.h"

namespace zentrova {

using ListStreamParser = ListParseResult (*)(ByteSource&, const ListGameSink&, Progress*, const ListParseOptions&);

// Runs one parser class (constructed from the input, sink, progress and result,
// with a Run()) over a stream.
template <class Parser>
ListParseResult ParseListStream(ByteSource& source, const ListGameSink& sink, Progress* progress,
                                const ListParseOptions& options) {
  ListParseResult result;
  ChunkedInput in(source, options.chunkBytes, options.maxElementBytes);
  Parser(in, sink, progress, result).Run();
  return result;
}

ListParseResult ParseListFile(const std::filesystem::path& path, ListStreamParser parser, const ListGameSink& sink,
                              Progress* progress, const ListParseOptions& options);

}  // namespace zentrova
