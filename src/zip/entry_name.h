#pragma once
// Turns a stored entry name into path components that stay inside the
// destination: "\" and "/" both separate; absolute names, drive letters, ".."
// segments and NUL bytes are refused; empty and "." segments are dropped; every
// other ":" becomes "_". Names no file system takes are refused too: longer than
// kMaxEntryNameBytes, a component longer than kMaxComponentBytes, or more than
// kMaxEntryDepth folders deep (an entry thousands of folders deep only costs the
// walks that follow).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::zip {

enum class [[nodiscard]] NameProblem { None, Empty, Absolute, DriveLetter, ParentSegment, NulByte, TooLong, TooDeep };

inline constexpr size_t kMaxEntryNameBytes = 4095;  // PATH_MAX less its NUL
inline constexpr size_t kMaxComponentBytes = 255;   // NAME_MAX
inline constexpr size_t kMaxEntryDepth = 128;

struct EntryPath {
  std::vector<std::string> folders;  // the folders, outermost first
  std::string file;                  // the last component; empty for a folder entry
};

NameProblem SplitEntryName(std::string_view name, EntryPath& out);

// `name` with every "/" turned into "\", as the listing shows entry names.
std::string ListingName(std::string_view name);

// The components joined with "/", for messages.
std::string JoinPath(const std::vector<std::string>& folders, std::string_view file);

}  // namespace zentrova::zip
