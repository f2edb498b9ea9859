#include "platform/case_by_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "platform/owned_fd.h"
#include "platform/path_names.h"

namespace zentrova::platform {

namespace {

// Whether the open folder finds `name`: an entry, none (ENOENT), or no answer.
enum class Lookup { Found, Missing, Unknown };

Lookup LookUp(int folderFd, const std::string& name) {
  struct stat st {};
  if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return Lookup::Found;
  return errno == ENOENT ? Lookup::Missing : Lookup::Unknown;
}

// A spelling of `name` that is neither `name` nor `besides`: one letter of
// `name` in its other case, the first one unless that gives `besides`. None
// when the name has no letter, or one and `besides` already turns it.
std::optional<std::string> AnotherSpelling(std::string name, const std::string& besides) {
  for (char& c : name) {
    const char kept = c;
    c = TurnedCase(c);
    if (c != kept && name != besides) return name;
    c = kept;
  }
  return std::nullopt;
}

// True when the folder finds `name` but not `other`, another spelling of it.
bool FindsOnlyAsSpelled(int folderFd, const std::string& name, const std::string& other) {
  return LookUp(folderFd, name) == Lookup::Found && LookUp(folderFd, other) == Lookup::Missing;
}

// The first folder on `below` under `a` whose entry's name has a letter, as
// long as it lies on the file system of `folderFd`: whether it finds that name
// alone, not another spelling of it.
bool FolderBelowTellsApart(int folderFd, const std::string& a, const std::filesystem::path& below) {
  struct stat top {};
  if (::fstat(folderFd, &top) != 0) return false;
  OwnedFd folder(::openat(folderFd, a.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  for (const std::filesystem::path& part : below) {
    struct stat here {};
    if (!folder || ::fstat(folder.get(), &here) != 0 || here.st_dev != top.st_dev) return false;
    const std::string name = part.string();
    if (const std::optional<std::string> other = AnotherSpelling(name, name)) {
      return FindsOnlyAsSpelled(folder.get(), name, *other);
    }
    folder = OwnedFd(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  return false;
}

}  // namespace

bool LookupsTellSpellingsApart(int folderFd, const std::string& a, const std::string& b,
                               const std::filesystem::path& below) {
  if (const std::optional<std::string> third = AnotherSpelling(a, b)) {
    // Found, the third spelling may be a third entry as well as this one: nothing told.
    return FindsOnlyAsSpelled(folderFd, a, *third);
  }
  return FolderBelowTellsApart(folderFd, a, below);
}

}  // namespace zentrova::platform
