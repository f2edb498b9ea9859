#include "filetasks/unzip_limit.h"

#include <algorithm>

#include "texts/ui_text.h"
#include "unzip/unzip_service.h"
#include "zip/zip_reader.h"

namespace zentrova {

namespace {

std::string SizeText(UiLanguage language, uint64_t bytes) {
  constexpr uint64_t kMega = uint64_t{1} << 20;
  const auto unit = [language](TextId id) { return std::string(BuiltInText(language, id)); };
  if (bytes >= 1024 * kMega && bytes % (1024 * kMega) == 0)
    return std::to_string(bytes >> 30) + unit(TextId::GigabytesUnit);
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes >> 20) + unit(TextId::MegabytesUnit);
  return std::to_string(bytes) + unit(TextId::BytesUnit);
}

}  // namespace

std::string UnzipReaderWords(const UnzipService& unzip) {
  std::string text = unzip.ReaderErrors;
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool StoppedByOutputLimit(const UnzipResult& result) { return result.HadError(zip::kErrOutputLimit); }

std::string UnpackLimitNote(UiLanguage language, TextId kindLead, uint64_t limit) {
  return std::string(BuiltInText(language, kindLead)) + SizeText(language, limit) +
         std::string(BuiltInText(language, TextId::UnpackLimitEnd));
}

}  // namespace zentrova
