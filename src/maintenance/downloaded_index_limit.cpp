/*
 * Sets the size limit for a downloaded index from the larger of the ListXML and ListInfo files, at
 * a quarter of it. Missing or non-regular files count as size zero, so the 16 MB floor applies
 * then.
 */
#include "maintenance/downloaded_index_limit.h"

#include <algorithm>
#include <system_error>

#include "platform/path_names.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// 16 << 20 = 16,777,216 bytes. For comparison, a 270 MB list gives a limit of 67.5 MB.
constexpr uint64_t kLeastLimit = uint64_t{16} << 20;

uint64_t SizeOrZero(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return 0;
  uint64_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

}  // namespace

uint64_t DownloadedIndexLimit(const fs::path& dataFiles) {
  uint64_t list = std::max(SizeOrZero(platform::ResolveCaseInsensitive(dataFiles, "ListXML")),
                           SizeOrZero(platform::ResolveCaseInsensitive(dataFiles, "ListInfo")));
  return std::max(kLeastLimit, list / 4);
}

std::string DownloadedIndexProblem(const fs::path& index, const fs::path& dataFiles) {
  uint64_t size = SizeOrZero(index), limit = DownloadedIndexLimit(dataFiles);
  // A size equal to the limit passes; a missing index counts as zero bytes and also passes.
  if (size <= limit) return {};
  return "the index holds " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
         " bytes an index of the game list here can take";
}

}  // namespace zentrova
