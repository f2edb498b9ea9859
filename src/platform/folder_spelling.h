#pragma once
// How a folder spells its entries. On a file system that ignores case (a FAT
// stick, some FUSE and network file systems) every spelling of a name reaches
// the one entry, and some such file systems even give each spelling an inode
// number of its own: only the folder's listing tells the spelling the entry
// has, and whether two spellings are two entries.
#include <optional>
#include <string>
#include <vector>

namespace zentrova::platform {

// The names the open folder `folderFd` lists, in listing order; nullopt (errno
// set) when it cannot be read to its end. The listing every function here reads.
[[nodiscard]] std::optional<std::vector<std::string>> ListedNames(int folderFd);

// The names the open folder `folderFd` lists that equal `name` but for letter
// case, as a disk may fold it beyond ASCII (case_folding.h), `name` itself
// included when listed, in listing order; nullopt (errno set) when the folder
// cannot be read to its end.
[[nodiscard]] std::optional<std::vector<std::string>> ListedSpellings(int folderFd, const std::string& name);

// True when the open folder `folderFd` lists both `a` and `b`, two names, as
// entries of their own, even when they lead to one file (hard links); false
// when it lists one of them at most, or cannot be read to its end.
[[nodiscard]] bool ListsBoth(int folderFd, const std::string& a, const std::string& b);

// The spelling under which the open folder lists the entry that `name` reaches:
// `name` itself, unless the folder ignores case and lists that entry under
// another spelling. The folder is read only when the name in the other case
// leads somewhere too; otherwise, and when the folder cannot tell, `name`.
[[nodiscard]] std::string SpellingInFolder(int folderFd, const std::string& name);

namespace test_seam {
// For tests only: stands in for the listing of a folder, as a file system that
// ignores case would give it (the kernels at hand hold none that shows its fault).
extern std::optional<std::vector<std::string>> (*listedNames)(int folderFd);
}  // namespace test_seam

}  // namespace zentrova::platform
