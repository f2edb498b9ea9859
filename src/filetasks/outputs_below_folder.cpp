/*
 * Keeps, for each folder level below an open top folder, a RunOutputs of the names recorded so
 * far, and walks "/"-separated paths through them with openat. Walk opens each parent part and
 * reuses the spelling first met for it, so both spellings share one Folder node. OneWith asks the
 * last level for an earlier name and returns its recorded path; Record adds the file name and its
 * path.
 */
#include "filetasks/outputs_below_folder.h"

#include <fcntl.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "filetasks/run_outputs.h"

namespace zentrova {

struct OutputsBelowFolder::Folder {
  explicit Folder(std::string below) : path(std::move(below)) {}
  std::string path;  // below the top, as first met; empty for the top
  // Walk hands it the level's descriptor through Reopened before every use.
  RunOutputs names{-1};
  // Keyed by the first spelling met, so a later spelling that the level takes for the same name
  // reaches the same node.
  std::unordered_map<std::string, std::unique_ptr<Folder>> folders;  // by the name first met under
  std::unordered_map<std::string, std::string> pathOf;               // each name of `names`: its path below the top
};

struct OutputsBelowFolder::Place {
  Folder* folder;
  // Owns the deepest opened folder's descriptor, which stays open as long as the Place lives.
  platform::OwnedFd open;  // -1 for the top, which the caller keeps open
  std::string file;
};

OutputsBelowFolder::OutputsBelowFolder(int folderFd) : folderFd_(folderFd), top_(std::make_unique<Folder>("")) {}

OutputsBelowFolder::~OutputsBelowFolder() = default;

std::optional<OutputsBelowFolder::Place> OutputsBelowFolder::Walk(const std::string& path) {
  std::vector<std::string> parts;
  // Empty parts are dropped: "a//b/" gives "a" and "b".
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  // A path with no parts makes OneWith return "" and Record do nothing.
  if (parts.empty()) return std::nullopt;
  Place place{top_.get(), {}, parts.back()};
  int fd = folderFd_;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& name = parts[i];
    Folder& folder = *place.folder;
    folder.names.Reopened(fd);
    std::string met = folder.names.OneWith(name);
    // O_NOFOLLOW refuses a symbolic link, and a part that is not an existing folder ends the walk.
    platform::OwnedFd next(::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) return std::nullopt;
    // A part met for the first time is added under its own spelling, with its path below the top.
    if (met.empty()) {
      met = name;
      folder.names.Add(name);
      folder.pathOf.try_emplace(name, folder.path.empty() ? name : folder.path + "/" + name);
    }
    std::unique_ptr<Folder>& below = folder.folders[met];
    if (!below) below = std::make_unique<Folder>(folder.pathOf[met]);
    place.folder = below.get();
    // Moving `next` in closes the previous level's descriptor, which is no longer needed.
    place.open = std::move(next);
    fd = place.open.get();
  }
  place.folder->names.Reopened(fd);
  return place;
}

std::string OutputsBelowFolder::OneWith(const std::string& path) {
  std::optional<Place> place = Walk(path);
  if (!place) return {};
  const std::string earlier = place->folder->names.OneWith(place->file);
  if (earlier.empty()) return {};
  const auto recorded = place->folder->pathOf.find(earlier);
  // A name without a recorded path is returned bare.
  return recorded != place->folder->pathOf.end() ? recorded->second : earlier;
}

void OutputsBelowFolder::Record(const std::string& path) {
  std::optional<Place> place = Walk(path);
  if (!place) return;
  place->folder->names.Add(place->file);
  // try_emplace keeps the first path recorded for a name.
  place->folder->pathOf.try_emplace(place->file, path);
}

}  // namespace zentrova
