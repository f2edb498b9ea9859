#pragma once
// Folder listings with the Windows wildcard rules the program's users know:
// "*" any run of characters, "?" one character, names compared without regard to
// case, "*.*" every name, results sorted by name.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::platform {

bool MatchesWildcard(std::string_view name, std::string_view pattern);

// True when `pattern` holds "*" or "?".
bool HasWildcards(std::string_view pattern);

enum class EntryKind { Files, Folders, Both };

// Names (not paths) of the entries of `folder` matching `pattern`, sorted by name
// ignoring case (ties by bytes). A missing or unreadable folder gives an empty list.
// "." and ".." are never listed; links count as what they point to, and one
// that points nowhere is left out.
std::vector<std::string> ListMatching(const std::filesystem::path& folder, std::string_view pattern,
                                      EntryKind kind = EntryKind::Files);

}  // namespace zentrova::platform
