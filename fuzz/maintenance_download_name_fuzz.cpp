// The file name a download takes from its address, for any address: empty, or a
// plain name of its own that stays in the Downloads folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "maintenance/data_file_download.h"
#include "maintenance/download_places.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string address(reinterpret_cast<const char*>(data), size);
  for (const std::string& name : {zentrova::DownloadFileName(address), zentrova::DownloadNameFromUrl(address)}) {
    if (name.empty()) continue;
    if (name.find_first_of(std::string_view("/\\\0%:?#", 7)) != std::string::npos) std::abort();
    if (name.front() == '.') std::abort();  // "..", the staging folder, temporary files
  }
  return 0;
}
