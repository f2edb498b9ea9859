#pragma once
// The paths one extraction's own entries took: the files written and every
// folder they lie in. Where one entry meets another of the same archive at the
// destination (a file "a" and a file "a/b", in either order), the failure is the
// archive's, not the disk's: these tell it. Names are compared without regard to
// ASCII case, as a disk that folds case meets them; the reader asks only once
// the disk showed the clash, so a disk that keeps case never sees one refused.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/path_names.h"

namespace zentrova::zip {

class OwnEntries {
 public:
  void Clear();
  // The entry's file `folders`/`file` stands now.
  void Written(const std::vector<std::string>& folders, std::string_view file);
  // The folder entry `folders` was made.
  void FolderMade(const std::vector<std::string>& folders);

  // The file of this extraction ("/"-separated) that stands where `folders`
  // needs a folder; empty when none does.
  [[nodiscard]] std::string FileInTheWay(const std::vector<std::string>& folders) const;
  // True when `folders`/`file` is a folder that this extraction's entries lie in.
  [[nodiscard]] bool IsOwnFolder(const std::vector<std::string>& folders, std::string_view file) const;

 private:
  using Names = std::unordered_set<std::string, platform::CaseFoldedHash, platform::CaseFoldedEqual>;
  Names files_;
  Names folders_;
};

}  // namespace zentrova::zip
