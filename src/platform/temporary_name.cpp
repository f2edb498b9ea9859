#include "platform/temporary_name.h"

#include <unistd.h>

#include <atomic>
#include <charconv>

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

constexpr TemporaryKind kKinds[] = {TemporaryKind::kPart, TemporaryKind::kTmp, TemporaryKind::kOld,
                                    TemporaryKind::kUnzip};

// The first `limit` bytes of `name` at most, never ending inside a UTF-8 character.
std::string_view CutBetweenCharacters(std::string_view name, size_t limit) {
  if (name.size() <= limit) return name;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

// A decimal number as to_chars writes it: digits only, no leading zero.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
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

std::optional<ParsedTemporaryName> ParseTemporaryName(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  name.remove_prefix(1);
  const size_t serialDash = name.rfind('-');
  if (serialDash == std::string_view::npos || serialDash == 0) return std::nullopt;
  if (!ParseNumber<unsigned long>(name.substr(serialDash + 1))) return std::nullopt;
  const size_t pidDash = name.rfind('-', serialDash - 1);
  if (pidDash == std::string_view::npos) return std::nullopt;
  std::optional<pid_t> pid = ParseNumber<pid_t>(name.substr(pidDash + 1, serialDash - pidDash - 1));
  if (!pid || *pid <= 0) return std::nullopt;
  const std::string_view head = name.substr(0, pidDash);  // "<target>.<kind>", "<cut>~<kind>" or "<kind>"
  for (TemporaryKind kind : kKinds) {
    const std::string_view text = KindText(kind);
    if (head == text) return ParsedTemporaryName{kind, *pid, {}, false};
    if (head.size() < text.size() + 2 || head.substr(head.size() - text.size()) != text) continue;
    const char separator = head[head.size() - text.size() - 1];
    if (separator != '.' && separator != '~') continue;
    return ParsedTemporaryName{kind, *pid, std::string(head.substr(0, head.size() - text.size() - 1)),
                               separator == '~'};
  }
  return std::nullopt;
}

}  // namespace zentrova::platform
