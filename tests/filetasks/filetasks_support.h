#pragma once
// What the file-task tests share: a scratch folder whose desktop trash lies inside
// it, files written with their folders, and a reading of a whole tree.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/atomic_file.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

class ScratchWithTrash {
 public:
  std::filesystem::path Trash() const { return dir.path() / "data/Trash/files"; }
  std::filesystem::path Plico() const { return std::filesystem::path(ZENTROVA_PROGRAM_DIR) / "Plico"; }

  TempDir dir;

 private:
  ScopedTrash trash_{dir.path() / "data"};
};

}  // namespace zentrova::testing
