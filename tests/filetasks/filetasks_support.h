#pragma once
// What the file-task tests share: a scratch folder whose desktop trash lies inside
// it, files written with their folders, and a reading of a whole tree.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "filetasks/rom_archive_failure_text.h"
#include "platform/atomic_file.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"

namespace zentrova::testing {

class ScratchWithTrash {
 public:
  std::filesystem::path Trash() const { return dir.path() / "data/Trash/files"; }
  std::filesystem::path Plico() const { return std::filesystem::path(ZENTROVA_PROGRAM_DIR) / "Plico"; }

  TempDir dir;

 private:
  ScopedTrash trash_{dir.path() / "data"};
};

// Zip all's and Unzip all's failures as the activity log words them.
inline std::vector<std::string> LoggedLines(const std::vector<RomArchiveFailure>& failures) {
  return RomArchiveFailureLines(UiLanguage::English, failures);
}

// Bytes that do not compress, the same for the same seed.
inline std::string NoiseBytes(size_t size, uint32_t seed) {
  std::string noise(size, '\0');
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
  return noise;
}

// Damages an archive by flipping one byte in the middle of its data.
inline void FlipMiddleByte(const std::filesystem::path& path) {
  const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(path) / 2);
  std::fstream archive(path, std::ios::in | std::ios::out | std::ios::binary);
  archive.seekg(middle);
  const char old = static_cast<char>(archive.get());
  archive.seekp(middle);
  archive.put(static_cast<char>(old ^ 0x55));
}

}  // namespace zentrova::testing
