/*
 * Opens the file as a FileByteSource and runs the chosen stream parser over it. When the open or a
 * read fails, it copies the source's error text and failure into the result.
 */
#include "database/listparse/list_file.h"

#include <algorithm>

namespace zentrova {

ListParseResult ParseListFile(const std::filesystem::path& path, ListStreamParser parser, const ListGameSink& sink,
                              Progress* progress, const ListParseOptions& options) {
  FileByteSource source(path);
  if (!source.ok()) {
    ListParseResult result;
    result.outcome = source.exists() ? ListOutcome::ReadFailed : ListOutcome::Missing;
    if (source.exists()) {
      result.error = source.error();
      result.failure = source.failure();
    }
    return result;
  }
  ListParseResult result = parser(source, sink, progress, options);
  // The parser sees only a ByteSource, so a read error's words live in the source and are copied
  // here.
  if (result.outcome == ListOutcome::ReadFailed) {
    result.error = source.error();
    result.failure = source.failure();
  }
  // A cancelled run stops early; the file's end is still where the file system says.
  if (result.outcome == ListOutcome::Cancelled) result.fileSize = std::max(result.fileSize, source.size());
  return result;
}

}  // namespace zentrova
