#include "filetasks/unzip_limit.h"

#include <algorithm>

#include "unzip/unzip_service.h"
#include "zip/zip_reader.h"

namespace zentrova {

namespace {

std::string SizeText(uint64_t bytes) {
  constexpr uint64_t kMega = uint64_t{1} << 20;
  if (bytes >= 1024 * kMega && bytes % (1024 * kMega) == 0) return std::to_string(bytes >> 30) + " GB";
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string UnzipFailureText(const UnzipService& unzip, const UnzipResult& result, std::string_view what) {
  std::string text = unzip.ReaderErrors;
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) return text;
  text = "; " + text;
  if (result.HadError(zip::kErrOutputLimit)) {
    text += " (" + std::string(what) + " may unpack to " + SizeText(unzip.OutputLimit) + " at most)";
  }
  return text;
}

}  // namespace zentrova
