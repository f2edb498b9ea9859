/*
 * Turns bytes of unknown encoding into valid UTF-8 for display. DecodeForDisplay walks the input
 * once: runs of ASCII and any sequence that ValidSequenceLength accepts are copied unchanged, and
 * each other byte is read alone as Windows-1252 and re-encoded by AppendUtf8. Nothing is shared
 * between calls.
 */
#include "display_text.h"

#include <cstdint>

namespace zentrova::platform {

namespace {

// Windows-1252 0x80-0x9F; the five undefined bytes map to themselves as C1 controls.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the valid UTF-8 sequence at `p`, or 0 when there is none.
size_t ValidSequenceLength(const unsigned char* p, size_t left) {
  unsigned char c = p[0];
  size_t len;
  char32_t min;
  // C0 and C1 are left out because any two-byte sequence they start is overlong. A continuation
  // byte (0x80-0xBF) or 0xF5-0xFF returns 0 here.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (left < len) return 0;
  // 0x7F >> len keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07. For C3 A9, 0x03 << 6
  // | 0x29 gives U+00E9.
  char32_t cp = c & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 gives 0, below 0x800), values past U+10FFFF (F4 90 80 80),
  // and surrogates (ED A0 80 gives U+D800).
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

// U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string DecodeForDisplay(std::string_view bytes) {
  std::string out;
  // The extra eighth allows for single bytes that grow to two or three bytes.
  out.reserve(bytes.size() + bytes.size() / 8);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = p[i];
    if (c < 0x80) {
      // A run of ASCII goes over as it is, in one piece.
      size_t run = i + 1;
      while (run < n && p[run] < 0x80) ++run;
      out.append(bytes.data() + i, run - i);
      i = run;
      continue;
    }
    // A sequence cut short by the end of the input gives 0, so its bytes are decoded one by one.
    size_t len = ValidSequenceLength(p + i, n - i);
    if (len > 0) {
      out.append(bytes.data() + i, len);
      i += len;
      continue;
    }
    // Bytes 0x80-0x9F are looked up at index c - 0x80. Bytes 0xA0-0xFF are the code point of the
    // same value, so a lone E9 becomes C3 A9.
    AppendUtf8(out, c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<char32_t>(c));
    ++i;
  }
  return out;
}

}  // namespace zentrova::platform
