#pragma once
// The names an open folder holds, for code that walks folders through
// descriptors so that no link on the way is followed.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentrova::platform {

// The names in the open folder `folderFd` ("." and ".." left out, in no set
// order), read through a descriptor of its own so `folderFd` keeps its place;
// nullopt (errno set) when the folder cannot be read to its end.
[[nodiscard]] std::optional<std::vector<std::string>> NamesInFolder(int folderFd);

// The resolved path of an open folder, as the kernel knows it now; empty when
// it has none (a folder removed meanwhile, or not reachable from here). Where
// /proc is not mounted, found by climbing ".." and finding the folder in each
// parent by its device and inode.
[[nodiscard]] std::filesystem::path PathOfOpenFolder(int folderFd);

}  // namespace zentrova::platform
