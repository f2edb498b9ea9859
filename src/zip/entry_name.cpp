/*
 * Splits a stored name at either slash into components, refusing names that would reach outside
 * the destination or exceed file system limits, and joins components back for messages and the
 * listing.
 */
#include "zip/entry_name.h"

#include <algorithm>

namespace zentrova::zip {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

NameProblem SplitEntryName(std::string_view name, EntryPath& out) {
  out = EntryPath{};
  if (name.size() > kMaxEntryNameBytes) return NameProblem::TooLong;
  if (name.find('\0') != std::string_view::npos) return NameProblem::NulByte;
  if (!name.empty() && IsSeparator(name.front())) return NameProblem::Absolute;
  // Only the first two bytes count: "C:x" is refused, while "a/C:x" keeps its component with ":"
  // made "_".
  if (name.size() >= 2 && IsLetter(name[0]) && name[1] == ':') return NameProblem::DriveLetter;

  std::vector<std::string> parts;
  size_t start = 0;
  // "<=" takes the text after the last separator even when empty: "a/" yields "a" then "", and the
  // empty part is dropped.
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string part(name.substr(start, end - start));
    if (part == "..") return NameProblem::ParentSegment;
    if (part.size() > kMaxComponentBytes) return NameProblem::TooLong;
    if (!part.empty() && part != ".") {
      // Checked before adding, so folders and file together may reach kMaxEntryDepth + 1 parts.
      if (parts.size() > kMaxEntryDepth) return NameProblem::TooDeep;  // a folder or file past the last folder allowed
      std::replace(part.begin(), part.end(), ':', '_');
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  if (parts.empty()) return NameProblem::Empty;
  // A trailing separator makes every part a folder and leaves file empty.
  bool folderEntry = IsSeparator(name.back());
  if (!folderEntry) {
    out.file = std::move(parts.back());
    parts.pop_back();
  }
  if (parts.size() > kMaxEntryDepth) return NameProblem::TooDeep;
  out.folders = std::move(parts);
  return NameProblem::None;
}

std::string ListingName(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

std::string JoinPath(const std::vector<std::string>& folders, std::string_view file) {
  std::string out;
  for (const auto& f : folders) {
    out += f;
    out += '/';
  }
  out += file;
  // Drops the trailing "/" of a folder path: {"a","b"} with "" gives "a/b".
  if (file.empty() && !out.empty()) out.pop_back();
  return out;
}

}  // namespace zentrova::zip
