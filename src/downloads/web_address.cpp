#include "downloads/web_address.h"

#include "platform/path_names.h"

namespace zentrova {

bool IsWebAddress(std::string_view url) {
  std::string lower = platform::AsciiLower(url.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

std::string FileNameFromUrl(std::string_view url) {
  size_t end = url.find_first_of("?#");
  std::string_view path = url.substr(0, end);
  size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.find('%') != std::string_view::npos || name.find(':') != std::string_view::npos) return {};
  if (!platform::IsPlainFileName(name)) return {};
  return std::string(name);
}

}  // namespace zentrova
