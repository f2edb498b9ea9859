#pragma once
// What the file tasks say when an extraction failed: the reader's errors and,
// when the limit stopped it, that limit. The limits themselves are the unzip
// service's (kRomArchiveOutputLimit, kArtworkPackOutputLimit).
#include <cstdint>
#include <string>

#include "texts/text_id.h"

namespace zentrova {

class UnzipService;
struct UnzipResult;
enum class UiLanguage;

// The reader's errors of the last call, on one line, as the reader gave them;
// empty when the call left none.
[[nodiscard]] std::string UnzipReaderWords(const UnzipService& unzip);

// True when the output limit in force stopped the call that gave `result` (an
// error number of the result, not a search of the text).
[[nodiscard]] bool StoppedByOutputLimit(const UnzipResult& result);

// " (<kind> may unpack to <limit> at most)" in `language`; `kindLead` is the
// text that names the kind of archive (ArtworkPackMayUnpackTo, RomArchiveMayUnpackTo).
[[nodiscard]] std::string UnpackLimitNote(UiLanguage language, TextId kindLead, uint64_t limit);

}  // namespace zentrova
