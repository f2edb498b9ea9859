#pragma once
// What the program makes of a web address without fetching it: whether it is one
// it may fetch or open, and the file name it ends with.
#include <string>
#include <string_view>

namespace zentrova {

// The last path segment of an address when it is a plain file name (no query, no
// "..", no separators); empty otherwise.
[[nodiscard]] std::string FileNameFromUrl(std::string_view url);

// True for http:// and https:// addresses (any case), the only ones fetched or opened.
[[nodiscard]] bool IsWebAddress(std::string_view url);

}  // namespace zentrova
