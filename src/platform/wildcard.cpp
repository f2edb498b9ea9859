#include "wildcard.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "path_names.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool HasWildcards(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative glob with one backtrack point: linear in practice, never exponential.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && Fold(pattern[p]) == Fold(name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // "name." matches a name without extension, as Windows has it ("*." lists such names).
  if (p + 1 == pattern.size() && pattern[p] == '.' && name.find('.') == std::string_view::npos) return true;
  return p == pattern.size();
}

std::vector<std::string> ListMatching(const fs::path& folder, std::string_view pattern, EntryKind kind) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !MatchesWildcard(name, pattern)) continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      // A link counts as what it points to; one that points nowhere is left out.
      struct stat st {};
      if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) continue;
      isFolder = S_ISDIR(st.st_mode);
    }
    if (kind == EntryKind::Files && isFolder) continue;
    if (kind == EntryKind::Folders && !isFolder) continue;
    names.emplace_back(name);
  }
  ::closedir(dir);
  // By the names folded to lower case, then by the names as they are; no
  // folded copy is made per comparison.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
      const auto fa = static_cast<unsigned char>(Fold(a[i])), fb = static_cast<unsigned char>(Fold(b[i]));
      if (fa != fb) return fa < fb;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return names;
}

}  // namespace zentrova::platform
