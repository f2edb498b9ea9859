/*
 * Implements the tag scanner, the attribute parsers and entity decoding declared in xml_element.h.
 * Next finds each "<" and sorts the construct by the byte after it: comments, CDATA, processing
 * instructions and "<!" declarations become Other tags, end tags yield their name, and start tags
 * go first through the one-pass ReadPlainStartTag and, when that declines, through a quote-aware
 * search for ">". The scanner keeps its place in pos_, a "<" already found past the last start tag
 * in nextOpen_, and the attributes read from the last plain tag, which Attributes hands back
 * instead of parsing that tag again. ParseXmlAttributes builds "element_attribute" keys on top of
 * ParseRawXmlAttributes and decodes each value with DecodeXmlAttributeValue.
 */
#include "database/details/xml_element.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentrova {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Characters of an element or attribute name in a plain start tag.
constexpr std::array<bool, 256> kNameChars = [] {
  // Every byte is a name byte except blanks and the markup bytes listed, so bytes from 0x80 up, as
  // in UTF-8 names, pass.
  std::array<bool, 256> table{};
  table.fill(true);
  for (unsigned char c : std::string_view(" \t\r\n<>/\"'=")) table[c] = false;
  return table;
}();

bool IsNameChar(char c) { return kNameChars[static_cast<unsigned char>(c)]; }

// The first `a`, `b` or `c` in s[from, end); end when there is none. Sixteen
// bytes at a time where the processor can, as most of a list's bytes are values.
size_t FindAnyOf(const char* s, size_t from, size_t end, char a, char b, char c) {
#if defined(__SSE2__)
  // Each chunk byte is compared with all three wanted bytes; movemask sets one bit per matching
  // byte, and the lowest set bit is the first hit, so a hit at chunk byte 5 returns from + 5.
  const __m128i wantA = _mm_set1_epi8(a);
  const __m128i wantB = _mm_set1_epi8(b);
  const __m128i wantC = _mm_set1_epi8(c);
  // Only whole 16-byte chunks are loaded, so no load reads past `end`; the remaining tail goes
  // through the byte loop below.
  while (end - from >= 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + from));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB)),
                               _mm_cmpeq_epi8(chunk, wantC));
    int hits = _mm_movemask_epi8(hit);
    if (hits != 0) return from + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    from += 16;
  }
#endif
  while (from < end && s[from] != a && s[from] != b && s[from] != c) ++from;
  return from;
}

// The end of a construct that opens with `open` and closes with `close`; npos when
// the text ends first.
size_t EndOf(std::string_view text, size_t from, std::string_view close) {
  size_t p = text.find(close, from);
  // The result points past the closing sequence: for "<!-- x -->" searched from 4, "-->" is found
  // at 7 and 10 is returned.
  return p == std::string_view::npos ? p : p + close.size();
}

std::optional<uint32_t> CodePoint(std::string_view digits, int base) {
  // Eight digits at most keep the value within 32 bits in either base; zero, surrogates and values
  // beyond U+10FFFF are then refused, so "&#0;" stays as written.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  // One to four bytes by range; for example U+00E9 takes two: 0xC0|3 = 0xC3, then 0x80|0x29 =
  // 0xA9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool XmlTagScanner::Next(XmlTag& tag) {
  while (true) {
    // A "<" noted by the previous start tag is reused only if it is not behind pos_, and only
    // once.
    size_t open = nextOpen_ != std::string_view::npos && nextOpen_ >= pos_ ? nextOpen_ : FindOpen(pos_);
    nextOpen_ = std::string_view::npos;
    if (open == std::string_view::npos) {
      pos_ = text_.size();
      return false;
    }
    std::string_view rest = text_.substr(open);
    char second = rest.size() > 1 ? rest[1] : '\0';
    size_t end;
    // Comments, CDATA and processing instructions end at their own closing sequence; other "<!"
    // constructs and end tags end at the first ">".
    if (second == '!' && rest.starts_with("<!--")) {
      end = EndOf(text_, open + 4, "-->");
    } else if (second == '!' && rest.starts_with("<![CDATA[")) {
      end = EndOf(text_, open + 9, "]]>");
    } else if (second == '?') {
      end = EndOf(text_, open + 2, "?>");
    } else if (second == '!' || second == '/') {
      end = EndOf(text_, open + 2, ">");
      if (end != std::string_view::npos && second == '/') {
        // For "</rom >" the inner text is "rom " and the name stops at the blank, giving "rom".
        std::string_view inner = text_.substr(open + 2, end - 1 - (open + 2));
        size_t n = 0;
        while (n < inner.size() && !IsBlank(inner[n])) ++n;
        tag = {XmlTag::Kind::End, inner.substr(0, n), inner.substr(0, n), false};
        pos_ = end;
        return true;
      }
    } else {
      if (ReadPlainStartTag(open, tag)) return true;
      // A start tag ends at the first ">" outside quotes; a "<" before it means
      // the tag was broken off. The next "<" bounds the search, and is where the
      // next tag begins when this one ends well.
      size_t limit = text_.find('<', open + 1);
      if (limit == std::string_view::npos) limit = text_.size();
      size_t i = open + 1;
      while (i < limit) {
        char c = text_[i];
        if (c == '>') break;
        if (c == '"' || c == '\'') {
          // The closing quote is looked for only before `limit`, so an unclosed quote carries i to
          // `limit` and the tag counts as broken.
          size_t close = text_.substr(0, limit).find(c, i + 1);
          i = close == std::string_view::npos ? limit : close + 1;
          continue;
        }
        ++i;
      }
      // Neither ">" nor a later "<" exists, so the text ended inside this tag; pos_ stays put, so
      // the construct is not passed over.
      if (i >= text_.size()) {
        cutShort_ = true;
        return false;
      }
      // A "<" came first: the tag is counted, left out, and scanning resumes at that "<".
      if (i == limit) {
        ++brokenTags_;
        pos_ = i;
        nextOpen_ = i;
        continue;
      }
      std::string_view inner = text_.substr(open + 1, i - open - 1);
      bool selfClosing = !inner.empty() && inner.back() == '/';
      if (selfClosing) inner.remove_suffix(1);
      size_t n = 0;
      while (n < inner.size() && !IsBlank(inner[n])) ++n;
      tag = {XmlTag::Kind::Start, inner, inner.substr(0, n), selfClosing};
      pos_ = i + 1;
      // The "<" that bounded the search is where the next tag starts, so it is kept to spare a
      // search.
      if (limit < text_.size()) nextOpen_ = limit;
      return true;
    }
    if (end == std::string_view::npos) {
      cutShort_ = true;
      return false;
    }
    tag = {XmlTag::Kind::Other, text_.substr(open, end - open), {}, false};
    pos_ = end;
    return true;
  }
}

// Tags are mostly apart by a line end and an indent, which a look is quicker
// to pass over than a search.
size_t XmlTagScanner::FindOpen(size_t from) const {
  size_t p = from;
  while (p < text_.size() && IsBlank(text_[p])) ++p;
  if (p < text_.size() && text_[p] == '<') return p;
  return text_.find('<', p);
}

// The lists MAME writes hold only plain start tags, so reading their attributes
// while looking for the tag's end saves a second pass over every tag. Whatever
// is not plain is left to the general scan and ParseRawXmlAttributes, which
// give the same result for the plain ones.
bool XmlTagScanner::ReadPlainStartTag(size_t open, XmlTag& tag) {
  const char* s = text_.data();
  const size_t limit = text_.size();
  size_t p = open + 1;
  while (p < limit && IsNameChar(s[p])) ++p;
  // An empty name, as in "<>" or "< a", is not plain.
  if (p == open + 1) return false;
  std::string_view name(s + open + 1, p - open - 1);
  // Cleared at once, so a refusal below leaves no attributes that Attributes could match.
  attributes_.clear();
  attributesOf_ = {};
  while (true) {
    while (p < limit && IsBlank(s[p])) ++p;
    if (p >= limit) return false;
    if (s[p] == '>' || (s[p] == '/' && p + 1 < limit && s[p + 1] == '>')) break;
    size_t nameStart = p;
    while (p < limit && IsNameChar(s[p])) ++p;
    // The name must be followed at once by "=" and a quote; blanks around "=" make the tag not
    // plain, and the general parser, which allows them, takes it.
    if (p == nameStart || p + 1 >= limit || s[p] != '=') return false;
    size_t equals = p++;
    char quote = s[p];
    if (quote != '"' && quote != '\'') return false;
    // A "<" before the closing quote breaks the tag. An "&" is noted on the way,
    // so values without one need no second look.
    size_t closeAt = FindAnyOf(s, p + 1, limit, quote, '<', '&');
    bool entity = false;
    // Each "&" only marks the value and the search goes on after it, so values without one are
    // scanned a single time.
    while (closeAt < limit && s[closeAt] == '&') {
      entity = true;
      closeAt = FindAnyOf(s, closeAt + 1, limit, quote, '<', '&');
    }
    // Reaching the end or a "<" inside a value is left to the general scan to call cut short or
    // broken.
    if (closeAt >= limit || s[closeAt] == '<') return false;
    attributes_.push_back(
        {std::string_view(s + nameStart, equals - nameStart), std::string_view(s + p + 1, closeAt - p - 1), entity});
    p = closeAt + 1;
  }
  bool selfClosing = s[p] == '/';
  std::string_view inner(s + open + 1, p - open - 1);
  tag = {XmlTag::Kind::Start, inner, name, selfClosing};
  attributesOf_ = inner;
  // Past ">" or past both bytes of "/>".
  pos_ = selfClosing ? p + 2 : p + 1;
  return true;
}

const std::vector<XmlRawAttribute>& XmlTagScanner::Attributes(const XmlTag& tag, size_t& dropped) {
  dropped = 0;
  // The views are compared by address and length, not content, so only the tag ReadPlainStartTag
  // just read reuses its pairs; any other is parsed again, and those pairs keep mayHoldEntity
  // true.
  if (tag.text.data() == attributesOf_.data() && tag.text.size() == attributesOf_.size()) return attributes_;
  attributes_.clear();
  dropped = ParseRawXmlAttributes(tag.text, attributes_);
  attributesOf_ = tag.text;
  return attributes_;
}

size_t ParseRawXmlAttributes(std::string_view text, std::vector<XmlRawAttribute>& pairs) {
  size_t i = 0;
  while (i < text.size() && !IsBlank(text[i])) ++i;
  size_t dropped = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) break;
    size_t nameStart = i;
    while (i < text.size() && text[i] != '=' && !IsBlank(text[i])) ++i;
    std::string_view name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool hasValue = i < text.size() && text[i] == '=';
    if (!hasValue) {
      ++dropped;  // a bare word: nothing to pair
      continue;
    }
    ++i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) {
      ++dropped;
      break;
    }
    char quote = text[i];
    // An unquoted value is passed over up to the next blank and counted.
    if (quote != '"' && quote != '\'') {
      ++dropped;
      while (i < text.size() && !IsBlank(text[i])) ++i;
      continue;
    }
    size_t close = text.find(quote, i + 1);
    // With no closing quote the rest of the tag is dropped as one attribute.
    if (close == std::string_view::npos) {
      ++dropped;
      break;
    }
    if (name.empty()) {
      ++dropped;  // a value without a name
      i = close + 1;
      continue;
    }
    pairs.push_back({name, text.substr(i + 1, close - i - 1)});
    i = close + 1;
  }
  return dropped;
}

size_t ParseXmlAttributes(std::string_view text, std::vector<XmlAttribute>& pairs) {
  // The element name runs to the first blank, or the whole text when there is none, so "rom
  // name=\"a\"" gives the key "rom_name".
  std::string_view element = text.substr(0, std::min(text.size(), text.find_first_of(" \t\r\n")));
  std::vector<XmlRawAttribute> raw;
  size_t dropped = ParseRawXmlAttributes(text, raw);
  for (const XmlRawAttribute& r : raw) {
    XmlAttribute pair;
    pair.key.reserve(element.size() + 1 + r.name.size());
    pair.key.append(element).append(1, '_').append(r.name);
    pair.value = DecodeXmlAttributeValue(r.raw);
    pairs.push_back(std::move(pair));
  }
  return dropped;
}

std::string DecodeXmlAttributeValue(std::string_view raw) {
  size_t amp = raw.find('&');
  if (amp == std::string_view::npos) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  size_t done = 0;
  while (amp != std::string_view::npos) {
    out.append(raw.substr(done, amp - done));
    size_t semi = raw.find(';', amp + 1);
    bool replaced = false;
    // Up to 12 bytes from "&" to ";" allows names of up to 11 bytes; "&#x1F600;" spans 8.
    if (semi != std::string_view::npos && semi - amp <= 12) {
      std::string_view name = raw.substr(amp + 1, semi - amp - 1);
      replaced = true;
      if (name == "amp")
        out += '&';
      else if (name == "lt")
        out += '<';
      else if (name == "gt")
        out += '>';
      else if (name == "quot")
        out += '"';
      else if (name == "apos")
        out += '\'';
      else if (name.size() > 1 && name[0] == '#') {
        // name[1] exists since the name is longer than one byte; "&#x;" leaves no digits and stays
        // as written.
        bool hex = name[1] == 'x' || name[1] == 'X';
        auto cp = CodePoint(name.substr(hex ? 2 : 1), hex ? 16 : 10);
        if (cp)
          AppendUtf8(out, *cp);
        else
          replaced = false;
      } else {
        replaced = false;
      }
    }
    if (replaced) {
      done = semi + 1;
    } else {
      // An unreplaced "&" is copied and the search resumes right after it, so "&&amp;" becomes
      // "&&": the first "&" reaches ";" with the unknown name "&amp", and the second decodes.
      out += '&';
      done = amp + 1;
    }
    amp = raw.find('&', done);
  }
  out.append(raw.substr(done));
  return out;
}

}  // namespace zentrova
