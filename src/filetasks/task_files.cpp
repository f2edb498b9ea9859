/*
 * Shared checks for the folder tasks. Names starting with a dot count as hidden and are dropped
 * from listings. A source and destination pair is refused when either is not a folder, when the
 * destination cannot be resolved, or when it lies inside the source. Each refusal has its display
 * text, and a typed folder path is normalized before use.
 */
#include "filetasks/task_files.h"

#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace fs = std::filesystem;

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

std::vector<std::string> ListVisible(const fs::path& folder, std::string_view pattern, platform::EntryKind kind) {
  std::vector<std::string> names = platform::ListMatching(folder, pattern, kind);
  std::erase_if(names, [](const std::string& name) { return IsHiddenName(name); });
  return names;
}

FolderPairRefusal CheckFolderPair(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  // With the error code, a folder that cannot be looked at counts as missing instead of throwing.
  if (!fs::is_directory(source, ec)) return FolderPairRefusal::SourceMissing;
  if (!fs::is_directory(destination, ec)) return FolderPairRefusal::DestinationMissing;
  // Checked first because the same folder gives a relative path of ".", which the next test would
  // refuse.
  if (platform::SameFolder(source, destination)) return FolderPairRefusal::None;
  std::error_code resolveError;
  fs::path from = fs::weakly_canonical(fs::absolute(source, resolveError), resolveError);
  fs::path to = fs::weakly_canonical(fs::absolute(destination, resolveError), resolveError);
  if (resolveError) return FolderPairRefusal::DestinationUnresolved;
  auto rel = to.lexically_relative(from);
  // From /roms, /roms/out gives "out" and is refused; /backup gives "../backup" and passes; an
  // empty result means no relation was found.
  if (!rel.empty() && *rel.begin() != "..") return FolderPairRefusal::DestinationInsideSource;
  // Another spelling of the source, or of a folder in it, on a disk that ignores case.
  if (platform::LiesInsideFolder(to, from)) return FolderPairRefusal::DestinationInsideSource;
  return FolderPairRefusal::None;
}

std::string FolderPairRefusalText(const UiText& texts, FolderPairRefusal refusal, const fs::path& source,
                                  const fs::path& destination) {
  switch (refusal) {
    case FolderPairRefusal::None:
      return {};
    case FolderPairRefusal::SourceMissing:
      return texts(TextId::SourceFolderMissing) + " " + source.string();
    case FolderPairRefusal::DestinationMissing:
      return texts(TextId::DestinationFolderMissing) + " " + destination.string();
    case FolderPairRefusal::DestinationUnresolved:
      return texts(TextId::DestinationFolderUnresolved) + " " + destination.string();
    case FolderPairRefusal::DestinationInsideSource:
      return texts(TextId::DestinationInsideSource);
  }
  return {};
}

fs::path UserFolder(std::string_view text) {
  std::string path = platform::ToForwardSlashes(text);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return fs::path(path);
}

}  // namespace zentrova
