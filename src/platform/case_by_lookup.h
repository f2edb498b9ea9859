#pragma once
// Whether a folder tells letter case apart, as lookups alone show it: for a
// folder that cannot be read (mode 0111 to a user who is not root), whose
// listing cannot say whether two spellings of a name are two entries. A file
// system that ignores case finds an existing name under each of its spellings;
// one that tells case apart finds no spelling that no entry has.
#include <filesystem>
#include <string>

namespace zentrova::platform {

// True when lookups show that `a` and `b`, spellings of one name that differ in
// letter case and both lead somewhere in the open folder `folderFd` (opened for
// lookups alone is enough), are two entries: the folder finds no third spelling
// of the name. A name with one letter has none; then the path `below`, which
// follows `a` down from it (empty when none), is asked: a folder under `a` on
// the same file system that finds no other spelling of its entry's name tells
// case apart, and so does `folderFd`, since a folder that ignores case passes
// that on to the folders made inside it. A parent tells nothing: a folder that
// ignores case may lie in one that does not. False when nothing tells, and the
// two names are then taken as one.
[[nodiscard]] bool LookupsTellSpellingsApart(int folderFd, const std::string& a, const std::string& b,
                                             const std::filesystem::path& below);

}  // namespace zentrova::platform
