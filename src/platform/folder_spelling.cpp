/*
 * Tells how a folder spells its entries by reading its listing, through the test hook when one is
 * set. SpellingInFolder first probes the name with each ASCII letter's case turned. Only when that
 * other spelling reaches something does it read the listing and keep the names that fold equal to
 * the given one. It answers with a listed spelling only when exactly one such name is there.
 */
#include "platform/folder_spelling.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/case_folding.h"
#include "platform/folder_listing.h"
#include "platform/path_names.h"

namespace zentrova::platform {

std::optional<std::vector<std::string>> (*test_seam::listedNames)(int folderFd) = nullptr;

namespace {

// `name` with the case of each ASCII letter turned: on a file system that tells
// case apart, a name that seldom stands there.
std::string OtherCase(std::string name) {
  for (char& c : name) c = TurnedCase(c);
  return name;
}

}  // namespace

std::optional<std::vector<std::string>> ListedNames(int folderFd) {
  return test_seam::listedNames ? test_seam::listedNames(folderFd) : NamesInFolder(folderFd);
}

std::optional<std::vector<std::string>> ListedSpellings(int folderFd, const std::string& name) {
  std::optional<std::vector<std::string>> names = ListedNames(folderFd);
  if (names) {
    std::erase_if(*names, [&name](const std::string& listed) { return !EqualsUnicodeCaseFolded(listed, name); });
  }
  return names;
}

bool ListsBoth(int folderFd, const std::string& a, const std::string& b) {
  const std::optional<std::vector<std::string>> names = ListedNames(folderFd);
  if (!names) return false;
  const auto lists = [&names](const std::string& name) {
    return std::find(names->begin(), names->end(), name) != names->end();
  };
  // A name given twice is one entry, not two, so equal names fail here even when listed.
  return a != b && lists(a) && lists(b);
}

std::string SpellingInFolder(int folderFd, const std::string& name) {
  const std::string other = OtherCase(name);
  struct stat st {};
  // A name with no ASCII letters turns into itself and can tell nothing, so it is kept as given;
  // for example "Foo" is probed as "fOO", while "123" is returned at once.
  if (other == name || ::fstatat(folderFd, other.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return name;
  std::optional<std::vector<std::string>> spellings = ListedSpellings(folderFd, name);
  if (!spellings || spellings->size() != 1) return name;  // none, or `name` beside another
  return spellings->front();
}

}  // namespace zentrova::platform
