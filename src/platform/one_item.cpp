#include "platform/one_item.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/case_by_lookup.h"
#include "platform/case_folding.h"
#include "platform/file_identity.h"
#include "platform/folder_listing.h"
#include "platform/folder_spelling.h"
#include "platform/owned_fd.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether `a` and `b`, which both lead somewhere in the open folder `folderFd`
// (-1 when it cannot be opened; opened for lookups alone is enough), reach one
// entry of it: the same name, or two spellings of one name that the folder does
// not list side by side. A folder that cannot be read is asked by lookups
// (case_by_lookup.h, with `below`, the path that follows `a`); what they cannot
// tell is taken as one.
bool OneEntryOfFolder(int folderFd, const std::string& a, const std::string& b, const fs::path& below = {}) {
  if (a == b) return true;
  if (!EqualsUnicodeCaseFolded(a, b)) return false;
  if (folderFd < 0) return true;  // cannot tell: taken as one
  const std::optional<std::vector<std::string>> listed = ListedSpellings(folderFd, a);
  if (!listed) return !LookupsTellSpellingsApart(folderFd, a, b, below);
  return !(Lists(*listed, a) && Lists(*listed, b));
}

// The components of `path` after `at`, one of them.
fs::path After(const fs::path& path, fs::path::iterator at) {
  fs::path rest;
  while (++at != path.end()) rest /= *at;
  return rest;
}

// Whether the absolute paths `a` and `b`, free of links, "." and "..", both of
// which lead somewhere, name one entry: each pair of names one entry of the
// folder the two paths share up to there. Only a folder where they differ is read.
bool OneListedPath(const fs::path& a, const fs::path& b) {
  auto ia = a.begin();
  auto ib = b.begin();
  fs::path folder;
  for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
    if (*ia != *ib) {
      if (!EqualsUnicodeCaseFolded(ia->string(), ib->string())) return false;  // no folder to read
      OwnedFd open(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!OneEntryOfFolder(open.get(), ia->string(), ib->string(), After(a, ia))) return false;
    }
    folder /= *ia;
  }
  return ia == a.end() && ib == b.end();
}

}  // namespace

bool IsOneItem(const fs::path& a, const fs::path& b) {
  struct stat sa {};
  struct stat sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  if (SameItem(sa, sb)) return true;
  if (sa.st_dev != sb.st_dev) return false;  // one entry lies on one file system
  std::error_code ec;
  const fs::path resolvedA = fs::canonical(a, ec);
  if (ec) return false;
  const fs::path resolvedB = fs::canonical(b, ec);
  return !ec && OneListedPath(resolvedA, resolvedB);
}

bool IsOneEntryAt(int folderA, const std::string& nameA, int folderB, const std::string& nameB) {
  struct stat sa {};
  struct stat sb {};
  if (::fstatat(folderA, nameA.c_str(), &sa, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstatat(folderB, nameB.c_str(), &sb, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  if (SameItem(sa, sb)) return true;
  if (sa.st_dev != sb.st_dev || !EqualsUnicodeCaseFolded(nameA, nameB)) return false;
  struct stat fa {};
  struct stat fb {};
  if (::fstat(folderA, &fa) == 0 && ::fstat(folderB, &fb) == 0 && SameItem(fa, fb)) {
    return OneEntryOfFolder(folderA, nameA, nameB);
  }
  const fs::path pathA = PathOfOpenFolder(folderA);
  const fs::path pathB = PathOfOpenFolder(folderB);
  if (pathA.empty() || pathB.empty()) return true;  // cannot tell: taken as one
  return OneListedPath(pathA / nameA, pathB / nameB);
}

}  // namespace zentrova::platform
