#include "platform/temporary_name.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "platform/file_name_bytes.h"

namespace zentrova::platform {

namespace {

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

}  // namespace

std::string TemporaryName(std::string_view targetName, TemporaryKind kind) {
  static std::atomic<unsigned long> serial{0};
  const std::string tail =
      std::string(KindText(kind)) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  if (targetName.empty()) return "." + tail;
  const size_t room = kMaxFileNameBytes - 2 - tail.size();  // the leading dot and the separator
  const std::string_view kept = CutBetweenCharacters(targetName, room);
  return "." + std::string(kept) + (kept.size() == targetName.size() ? "." : "~") + tail;
}

}  // namespace zentrova::platform
