#pragma once
// Whether two names lead to one item: how "the same item" and "the same folder"
// are told everywhere. The same device and inode say so; but a file system
// that ignores case (a FAT stick through FUSE, some network file systems) may
// show each spelling of a name an inode number of its own, so two names that
// differ only in letter case, as a disk may fold it beyond ASCII ("É.zip" and
// "é.zip" on an exFAT stick, case_folding.h), are also one item when their
// folder lists one entry for both (folder_spelling.h). In a folder that cannot be read, such
// names are two items only where lookups show that it tells case apart
// (case_by_lookup.h); where they cannot tell, the names count as one item: a
// move or a copy is then refused, and nothing is dropped on a guess.
#include <filesystem>
#include <string>

namespace zentrova::platform {

// True when the paths `a` and `b` both lead to an existing item (links
// followed, as the kernel resolves them) and it is one item.
[[nodiscard]] bool IsOneItem(const std::filesystem::path& a, const std::filesystem::path& b);

// True when `nameA` inside the open folder `folderA` and `nameB` inside
// `folderB` (links not followed) both lead to an item and it is one entry of
// one folder. The folders' paths are asked of the kernel only when they are
// not plainly one folder.
[[nodiscard]] bool IsOneEntryAt(int folderA, const std::string& nameA, int folderB, const std::string& nameB);

}  // namespace zentrova::platform
