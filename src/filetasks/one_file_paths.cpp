/*
 * Maps each written path to the index of the first path that leads to the same file.
 * OutputsBelowFolder recognises a spelling that the destination takes for the same item.
 */
#include "filetasks/one_file_paths.h"

#include <fcntl.h>

#include <unordered_map>

#include "filetasks/outputs_below_folder.h"
#include "platform/owned_fd.h"

namespace zentrova {

std::vector<size_t> FirstOfOneFile(const std::filesystem::path& folder, const std::vector<std::string>& paths) {
  std::vector<size_t> first(paths.size());
  const platform::OwnedFd open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  OutputsBelowFolder files(open.get());
  // The paths that lead to files of their own so far.
  std::unordered_map<std::string, size_t> own;
  for (size_t i = 0; i < paths.size(); ++i) {
    first[i] = i;
    // An exact repeat gets the index stored when it was first recorded.
    if (const auto same = own.find(paths[i]); same != own.end()) {
      first[i] = same->second;
      continue;
    }
    // Only an earlier recorded path counts, e.g. "A.rom" maps to the index of "a.rom".
    if (const std::string earlier = files.OneWith(paths[i]); !earlier.empty() && own.contains(earlier)) {
      first[i] = own[earlier];
      continue;
    }
    files.Record(paths[i]);
    own.emplace(paths[i], i);
  }
  return first;
}

}  // namespace zentrova
