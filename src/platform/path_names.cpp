#include "path_names.h"

#include <algorithm>
#include <system_error>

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
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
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
std::string FindEntryIgnoringCase(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  if (fs::exists(folder / component, ec)) return component;
  fs::directory_iterator it(folder, ec);
  if (ec) return {};
  std::string found;
  // The error-code form of increment: a folder that fails part-way ends the search, never throws.
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (EqualsIgnoreCase(name, component)) {
      // Several spellings can exist side by side; take the smallest for a stable answer.
      if (found.empty() || name < found) found = name;
    }
  }
  return found;
}

}  // namespace

fs::path ResolveCaseInsensitive(const fs::path& base, std::string_view relative) {
  std::string rel = ToForwardSlashes(relative);
  fs::path current = (!rel.empty() && rel[0] == '/') ? fs::path("/") : base;
  bool missing = false;
  size_t pos = 0;
  while (pos <= rel.size()) {
    size_t next = rel.find('/', pos);
    if (next == std::string::npos) next = rel.size();
    std::string component = rel.substr(pos, next - pos);
    pos = next + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      current = current.parent_path();
      continue;
    }
    if (!missing) {
      std::string onDisk = FindEntryIgnoringCase(current, component);
      if (!onDisk.empty()) {
        current /= onDisk;
        continue;
      }
      missing = true;
    }
    current /= component;
  }
  return current;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace zentrova::platform
