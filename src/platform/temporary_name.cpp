#include "platform/temporary_name.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace zentrova::platform {

namespace {

constexpr size_t kNameMax = 255;

constexpr std::string_view KindText(TemporaryKind kind) {
  switch (kind) {
    case TemporaryKind::kPart:
      return "part";
    case TemporaryKind::kTmp:
      return "tmp";
    case TemporaryKind::kOld:
      return "old";
    case TemporaryKind::kUnzip:
      return "unzip";
  }
  return "tmp";
}

// The first `limit` bytes of `name` at most, never ending inside a UTF-8 character.
std::string_view CutBetweenCharacters(std::string_view name, size_t limit) {
  if (name.size() <= limit) return name;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

}  // namespace

std::string TemporaryName(std::string_view targetName, TemporaryKind kind) {
  static std::atomic<unsigned long> serial{0};
  const std::string tail =
      std::string(KindText(kind)) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  if (targetName.empty()) return "." + tail;
  const size_t room = kNameMax - 2 - tail.size();  // the leading dot and the separator
  const std::string_view kept = CutBetweenCharacters(targetName, room);
  return "." + std::string(kept) + (kept.size() == targetName.size() ? "." : "~") + tail;
}

}  // namespace zentrova::platform
