#include "platform/case_folding.h"

#include <algorithm>
#include <cstdint>

#include "platform/case_folding_table.h"
#include "platform/display_text.h"

namespace zentrova::platform {

namespace {

// A unit of a folded name: a code point, or kRawByte plus a byte that begins
// no valid UTF-8 sequence, so such a byte never equals a code point.
constexpr uint32_t kRawByte = 0x110000;

uint32_t FoldCodePoint(uint32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  const CaseFoldRun* end = kCaseFoldRuns + kCaseFoldRunCount;
  const CaseFoldRun* run =
      std::upper_bound(kCaseFoldRuns, end, cp, [](uint32_t c, const CaseFoldRun& r) { return c < r.first; });
  if (run == kCaseFoldRuns) return cp;
  --run;
  const uint32_t offset = cp - run->first;
  if (offset % run->stride != 0 || offset / run->stride >= run->length) return cp;
  return static_cast<uint32_t>(static_cast<int64_t>(cp) + run->delta);
}

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The next unit of `text` from `at`, folded, and `at` moved past it. A valid
// sequence is the shortest form of a code point that is no surrogate.
uint32_t NextFolded(std::string_view text, size_t& at) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return FoldCodePoint(lead);
  }
  size_t length = 0;
  uint32_t cp = 0;
  unsigned char low = 0x80;  // the range the second byte must lie in
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  }
  bool valid = length != 0 && at + length <= text.size() && byte(at + 1) >= low && byte(at + 1) <= high;
  for (size_t i = 1; valid && i < length; ++i) {
    valid = Continues(byte(at + i));
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  if (!valid) {
    ++at;
    return kRawByte + lead;
  }
  at += length;
  return FoldCodePoint(cp);
}

void AppendUnit(std::string& out, uint32_t unit) {
  if (unit >= kRawByte) {
    out += static_cast<char>(unit - kRawByte);
  } else {
    AppendUtf8(out, static_cast<char32_t>(unit));
  }
}

}  // namespace

std::string UnicodeCaseFold(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t at = 0; at < name.size();) AppendUnit(out, NextFolded(name, at));
  return out;
}

bool EqualsUnicodeCaseFolded(std::string_view a, std::string_view b) {
  size_t atA = 0;
  size_t atB = 0;
  while (atA < a.size() && atB < b.size()) {
    if (NextFolded(a, atA) != NextFolded(b, atB)) return false;
  }
  return atA == a.size() && atB == b.size();
}

size_t UnicodeCaseFoldedHash::operator()(std::string_view text) const {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a, a unit at a time
  for (size_t at = 0; at < text.size();) hash = (hash ^ NextFolded(text, at)) * 1099511628211ull;
  return static_cast<size_t>(hash);
}

}  // namespace zentrova::platform
