/*
 * Decodes bytes into code points, folds capitals to lower case for search text, and orders texts
 * by folded, accent-free letters in three groups.
 */
#include "database/text_fold.h"

#include <vector>

#include "platform/display_text.h"

namespace zentrova {

namespace {

// Decodes valid UTF-8 (what DecodeForDisplay returns) into code points.
std::u32string CodePoints(std::string_view bytes) {
  std::string utf8 = HasNonAscii(bytes) ? platform::DecodeForDisplay(bytes) : std::string(bytes);
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the count of continuation bytes: 0xxxxxxx none, 110xxxxx one, 1110xxxx
    // two, 11110xxx three. Any other lead byte becomes U+FFFD, as does a sequence cut off by the
    // end.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= utf8.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: "é", as C3 A9, gives 0x03, then (0x03 << 6) |
    // 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The letter without its accent, for the lower-case Latin-1 letters; others as they are.
char32_t BaseLetter(char32_t c) {
  // U+00E0..U+00FF; 0 keeps the letter (÷, þ).
  static constexpr char kBase[33] = "aaaaaaaceeeeiiiidnooooo\0ouuuuy\0y";
  if (c < 0xE0 || c > 0xFF) return c;
  char base = kBase[c - 0xE0];
  return base == 0 ? c : static_cast<char32_t>(base);
}

// Punctuation and symbols, then digits, then letters.
int Group(char32_t c) {
  if (c >= '0' && c <= '9') return 1;
  // Every code point from U+00C0 on, Greek and Cyrillic included, counts as a letter except × and
  // ÷. Upper-case ASCII is not listed because ReaderOrderLess folds first.
  if ((c >= 'a' && c <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7)) return 2;
  return 0;
}

}  // namespace

char32_t FoldLetter(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;  // À..Þ, not ×
  if (c == 0x178) return 0xFF;                   // Ÿ
  // In this range capitals sit at even code points with their small letter next, so U+0100 gives
  // U+0101.
  if (c >= 0x100 && c <= 0x137) return c | 1;    // Ā..ķ: capitals even
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic А..Я
  if (c >= 0x400 && c <= 0x40F) return c + 80;                // Ѐ..Џ
  return c;
}

std::string FoldedText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char32_t c : CodePoints(bytes)) platform::AppendUtf8(out, FoldLetter(c));
  return out;
}

bool HasNonAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

bool ReaderOrderLess(std::string_view a, std::string_view b) {
  std::u32string x = CodePoints(a), y = CodePoints(b);
  size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    char32_t p = BaseLetter(FoldLetter(x[i])), q = BaseLetter(FoldLetter(y[i]));
    if (p == q) continue;
    int gp = Group(p), gq = Group(q);
    if (gp != gq) return gp < gq;
    return p < q;
  }
  // Texts equal after folding, such as "Éclair" and "eclair", fall back to byte order, so no two
  // different texts compare equal.
  if (x.size() != y.size()) return x.size() < y.size();
  return a < b;
}

}  // namespace zentrova
