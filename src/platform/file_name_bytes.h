#pragma once
// The length of a file name: at most 255 bytes on the file systems users keep
// their files on, and a name made longer than that is cut between UTF-8
// characters so what stays still reads.
#include <cstddef>
#include <string_view>

namespace zentrova::platform {

inline constexpr size_t kMaxFileNameBytes = 255;

// The first `limit` bytes of `name` at most, never ending inside a UTF-8
// character (bytes that are no UTF-8 are cut at `limit`).
[[nodiscard]] std::string_view CutBetweenCharacters(std::string_view name, size_t limit);

}  // namespace zentrova::platform
