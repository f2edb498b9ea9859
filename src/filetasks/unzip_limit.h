#pragma once
// What the file tasks say when an extraction failed: the reader's errors and,
// when the limit stopped it, that limit. The limits themselves are the unzip
// service's (kRomArchiveOutputLimit, kArtworkPackOutputLimit).
#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova {

class UnzipService;

// The reader's errors of the last call, on one line after "; ", and when the
// limit in force stopped it, that limit (`what` names the kind of archive);
// empty when the call left no error.
std::string UnzipFailureText(const UnzipService& unzip, std::string_view what);

}  // namespace zentrova
