#pragma once
// Where each entry's bytes lie in the archive. An honest archive gives every
// entry its own stretch; several directory records pointing into one stretch are
// how a small archive is made to unpack into far more than it holds.
#include <cstdint>
#include <string>

#include "zip/zip_directory.h"

namespace zentrova::zip {

// True when two entries share a byte. Each entry is taken to hold at least its
// local header and its compressed data from its offset on (names, extra fields
// and data descriptors only make it longer), so no sound archive is refused.
// Entries whose offset is outside the data are left to fail on their own.
bool HasOverlappingEntries(const ZipDirectory& directory);

// The sum of the uncompressed sizes of the entries that are not folders, held at
// UINT64_MAX instead of wrapping. The decoder refuses an entry whose output is
// not exactly its declared size, so this is what an extraction writes at most.
uint64_t DeclaredOutputSize(const ZipDirectory& directory);

// A size for the reader's (French) messages, in megabytes with at most one
// decimal ("4096 Mo", "12,5 Mo"); under a megabyte in bytes ("1500 octets").
// A size that passes a limit is rounded up and the limit itself down, so
// the two never read as the same number.
enum class Rounding { Down, Up };
std::string MegabyteText(uint64_t bytes, Rounding rounding);

}  // namespace zentrova::zip
