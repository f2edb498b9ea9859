#include "platform/temporary_name.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/file_name_bytes.h"
#include "platform/random_hex.h"

namespace zentrova::platform {

namespace {

constexpr TemporaryKind kKinds[] = {TemporaryKind::kPart, TemporaryKind::kTmp, TemporaryKind::kOld,
                                    TemporaryKind::kUnzip};
// mkdtemp's "XXXXXX".
constexpr size_t kPrivateTagLength = 6;
// The hex digits of a process's tag in its temporaries' names.
constexpr size_t kProcessTagDigits = 8;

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

// This process's tag: 1 << 32 and its value once drawn, 0 before.
std::atomic<uint64_t> processTag{0};
// The serial of the names this process gives, shared by every form.
std::atomic<unsigned long> nameSerial{0};

// Eight hex digits drawn once per process, and again in a forked child: runs of
// separate pid namespaces sharing one home have the same process ids, never the
// same tag.
std::string ProcessTag() {
  [[maybe_unused]] static const int forgetInChild =
      ::pthread_atfork(nullptr, nullptr, [] { processTag.store(0, std::memory_order_relaxed); });
  uint64_t tag = processTag.load(std::memory_order_relaxed);
  if (tag == 0) {
    const uint64_t drawn = (uint64_t{1} << 32) | (RandomBits() & 0xFFFF'FFFF);
    tag = processTag.compare_exchange_strong(tag, drawn, std::memory_order_relaxed) ? drawn : tag;
  }
  return HexDigits(tag, kProcessTagDigits);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Takes "-<digits>" off the end of `text`; false when it does not end so.
bool TakeNumberOff(std::string_view& text) {
  size_t digits = 0;
  while (digits < text.size() && IsDigit(text[text.size() - 1 - digits])) ++digits;
  if (digits == 0 || digits == text.size() || text[text.size() - 1 - digits] != '-') return false;
  text.remove_suffix(digits + 1);
  return true;
}

// Takes "-<the hex digits of a process tag>" off the end of `text`; false when it does not end so.
bool TakeTagOff(std::string_view& text) {
  if (text.size() <= kProcessTagDigits || text[text.size() - kProcessTagDigits - 1] != '-') return false;
  for (char c : text.substr(text.size() - kProcessTagDigits)) {
    if (!IsHexDigit(c)) return false;
  }
  text.remove_suffix(kProcessTagDigits + 1);
  return true;
}

// ".<target>.<kind>", its cut form with "~", or ".<kind>".
bool HasKindHead(std::string_view name) {
  for (TemporaryKind kind : kKinds) {
    const std::string_view text = KindText(kind);
    if (!name.ends_with(text)) continue;
    const std::string_view head = name.substr(0, name.size() - text.size());
    if (head == "." || (head.size() >= 3 && head.front() == '.' && (head.back() == '.' || head.back() == '~'))) {
      return true;
    }
  }
  return false;
}

// The tagged form (".<target>.<kind>-<pid>-<tag>-<serial>"), or the form of
// older runs, which had no tag.
bool HasTemporaryForm(std::string_view name) {
  if (HasTaggedTemporaryForm(name)) return true;
  return TakeNumberOff(name) && TakeNumberOff(name) && HasKindHead(name);
}

// "-<pid>-<tag>-<serial>": what follows a stem in a name that carries a run's tag.
std::string RunTagTail() {
  return "-" + std::to_string(::getpid()) + "-" + ProcessTag() + "-" + std::to_string(nameSerial++);
}

// "<stem>-<pid>-<tag>-<serial>".
bool HasTaggedStemForm(std::string_view name, std::string_view stem) {
  return TakeNumberOff(name) && TakeTagOff(name) && TakeNumberOff(name) && name == stem;
}

// The folders of old layouts of older runs: the stem, or "<stem>-<n>".
bool HasOlderAsideFolderForm(std::string_view name) {
  if (!name.starts_with(kAsideFolderStem)) return false;
  name.remove_prefix(std::string_view(kAsideFolderStem).size());
  return name.empty() || (TakeNumberOff(name) && name.empty());
}

bool HasPrivateFolderForm(std::string_view name) {
  if (!name.starts_with(kPrivateFolderPrefix)) return false;
  name.remove_prefix(std::string_view(kPrivateFolderPrefix).size());
  if (name.size() != kPrivateTagLength) return false;
  for (char c : name) {
    if (!IsLetterOrDigit(c)) return false;
  }
  return true;
}

}  // namespace

std::string TemporaryName(std::string_view targetName, TemporaryKind kind) {
  const std::string tail = std::string(KindText(kind)) + RunTagTail();
  if (targetName.empty()) return "." + tail;
  const size_t room = kMaxFileNameBytes - 2 - tail.size();  // the leading dot and the separator
  const std::string_view kept = CutBetweenCharacters(targetName, room);
  return "." + std::string(kept) + (kept.size() == targetName.size() ? "." : "~") + tail;
}

std::string StagingFolderName() { return kLayoutStagingFolder + RunTagTail(); }

std::string AsideFolderName() { return kAsideFolderStem + RunTagTail(); }

bool HasStagingFolderForm(std::string_view name) {
  return name == kLayoutStagingFolder || HasTaggedStemForm(name, kLayoutStagingFolder);
}

bool HasOwnItemForm(std::string_view name) {
  return HasTemporaryForm(name) || HasOlderAsideFolderForm(name) || HasTaggedStemForm(name, kAsideFolderStem) ||
         HasPrivateFolderForm(name) || HasStagingFolderForm(name);
}

bool CarriesRunTag(std::string_view name) {
  return HasTaggedTemporaryForm(name) || HasTaggedStemForm(name, kAsideFolderStem) ||
         HasTaggedStemForm(name, kLayoutStagingFolder) || HasPrivateFolderForm(name);
}

bool HasTaggedTemporaryForm(std::string_view name) {
  return TakeNumberOff(name) && TakeTagOff(name) && TakeNumberOff(name) && HasKindHead(name);
}

}  // namespace zentrova::platform
