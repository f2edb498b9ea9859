#pragma once
// What the file tasks say when an extraction failed: the reader's errors and,
// when the limit stopped it, that limit. The limits themselves are the unzip
// service's (kRomArchiveOutputLimit, kArtworkPackOutputLimit).
#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova {

class UnzipService;
struct UnzipResult;

// The reader's errors of the call that gave `result`, on one line after "; ",
// and when the limit in force stopped it (an error number of the result, not a
// search of the text), that limit (`what` names the kind of archive); empty when
// the call left no error.
std::string UnzipFailureText(const UnzipService& unzip, const UnzipResult& result, std::string_view what);

}  // namespace zentrova
