#include "filetasks/one_file_paths.h"

#include <unordered_map>

#include "platform/case_folding.h"
#include "platform/one_item.h"

namespace zentrova {

std::vector<size_t> FirstOfOneFile(const std::filesystem::path& folder, const std::vector<std::string>& paths) {
  std::vector<size_t> first(paths.size());
  // The paths that lead to files of their own so far, by their spelling case aside.
  std::unordered_map<std::string, std::vector<size_t>, platform::UnicodeCaseFoldedHash,
                     platform::UnicodeCaseFoldedEqual>
      bySpelling;
  for (size_t i = 0; i < paths.size(); ++i) {
    first[i] = i;
    std::vector<size_t>& spellings = bySpelling[paths[i]];
    for (size_t earlier : spellings) {
      if (paths[earlier] == paths[i] || platform::IsOneItem(folder / paths[earlier], folder / paths[i])) {
        first[i] = earlier;
        break;
      }
    }
    if (first[i] == i) spellings.push_back(i);
  }
  return first;
}

}  // namespace zentrova
