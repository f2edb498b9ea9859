/*
 * Spells paths the same way whatever separators and letter case they are given. The folding
 * helpers change only ASCII letters, so the hash and the equality agree and can be used together
 * for maps. Resolve walks the path one component at a time, lists a folder only when the exact
 * spelling does not fit, and stops looking once a component is missing.
 */
#include "path_names.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "platform/regular_file.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

std::string ToForwardSlashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes outside A–Z, including every byte of a multibyte UTF-8 character, are left as they
    // are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

size_t CaseFoldedHash::operator()(std::string_view text) const {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : text) {
    // Folds exactly as EqualsIgnoreCase does, so any two names it calls equal get the same hash,
    // which a transparent map needs.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}

char TurnedCase(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Folding never changes a length, so names of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace {

// The entry of `folder` named `component` ignoring case, or empty when none.
// With `regularFile`, a regular file among the spellings comes first.
std::string FindEntryIgnoringCase(const fs::path& folder, const std::string& component, bool regularFile) {
  std::error_code ec;
  const bool exact = fs::exists(folder / component, ec);
  // The exact spelling saves listing the folder, but when a regular file is wanted it wins only if
  // it is one.
  if (exact && (!regularFile || IsRegularFile(folder / component))) return component;
  fs::directory_iterator it(folder, ec);
  // An unreadable folder falls back to the exact spelling if it exists; an empty answer makes the
  // caller treat the component as missing.
  if (ec) return exact ? component : std::string();
  std::string found;
  std::string foundFile;
  // The error-code form of increment: a folder that fails part-way ends the search, never throws.
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (!EqualsIgnoreCase(name, component)) continue;
    // Several spellings can exist side by side; take the smallest for a stable answer.
    if (found.empty() || name < found) found = name;
    if (regularFile && (foundFile.empty() || name < foundFile) && IsRegularFile(it->path())) foundFile = name;
  }
  if (!foundFile.empty()) return foundFile;
  // With no regular file found, an existing exact spelling still beats a case-folded one. For
  // example, if "Data" is a folder and "data" a file, asking for a file named "Data" returns
  // "data".
  return exact ? component : found;
}

fs::path Resolve(const fs::path& base, std::string_view relative, bool regularFile) {
  std::string rel = ToForwardSlashes(relative);
  fs::path current = (!rel.empty() && rel[0] == '/') ? fs::path("/") : base;
  // Where the last component starts: for "a/b/c.txt" this is 4, so only "c.txt" gets the
  // preference for a regular file.
  const size_t lastStart = rel.find_last_of('/') == std::string::npos ? 0 : rel.find_last_of('/') + 1;
  bool missing = false;
  size_t pos = 0;
  // Using `<=` lets the text after the last separator be handled; `pos = next + 1` then goes past
  // the end and ends the loop.
  while (pos <= rel.size()) {
    size_t next = rel.find('/', pos);
    if (next == std::string::npos) next = rel.size();
    std::string component = rel.substr(pos, next - pos);
    const bool last = pos == lastStart;
    pos = next + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // Goes up by spelling alone, with no lookup on disk.
      current = current.parent_path();
      continue;
    }
    if (!missing) {
      std::string onDisk = FindEntryIgnoringCase(current, component, regularFile && last);
      if (!onDisk.empty()) {
        current /= onDisk;
        continue;
      }
      // Below a missing component nothing can exist, so every later component keeps the spelling
      // it was given.
      missing = true;
    }
    current /= component;
  }
  return current;
}

}  // namespace

fs::path ResolveCaseInsensitive(const fs::path& base, std::string_view relative) {
  return Resolve(base, relative, false);
}

fs::path ResolveCaseInsensitiveFile(const fs::path& base, std::string_view relative) {
  return Resolve(base, relative, true);
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // One pass over the bytes: find_first_of would search the set for each byte.
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

}  // namespace zentrova::platform
