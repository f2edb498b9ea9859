#include "database/details/xml_element.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zentrova {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of a construct that opens with `open` and closes with `close`; npos when
// the text ends first.
size_t EndOf(std::string_view text, size_t from, std::string_view close) {
  size_t p = text.find(close, from);
  return p == std::string_view::npos ? p : p + close.size();
}

std::optional<uint32_t> CodePoint(std::string_view digits, int base) {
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
    size_t open = nextOpen_ != std::string_view::npos && nextOpen_ >= pos_ ? nextOpen_ : text_.find('<', pos_);
    nextOpen_ = std::string_view::npos;
    if (open == std::string_view::npos) {
      pos_ = text_.size();
      return false;
    }
    std::string_view rest = text_.substr(open);
    char second = rest.size() > 1 ? rest[1] : '\0';
    size_t end;
    if (second == '!' && rest.starts_with("<!--")) {
      end = EndOf(text_, open + 4, "-->");
    } else if (second == '!' && rest.starts_with("<![CDATA[")) {
      end = EndOf(text_, open + 9, "]]>");
    } else if (second == '?') {
      end = EndOf(text_, open + 2, "?>");
    } else if (second == '!' || second == '/') {
      end = EndOf(text_, open + 2, ">");
      if (end != std::string_view::npos && second == '/') {
        std::string_view inner = text_.substr(open + 2, end - 1 - (open + 2));
        size_t n = 0;
        while (n < inner.size() && !IsBlank(inner[n])) ++n;
        tag = {XmlTag::Kind::End, inner.substr(0, n), inner.substr(0, n), false};
        pos_ = end;
        return true;
      }
    } else {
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
          size_t close = text_.substr(0, limit).find(c, i + 1);
          i = close == std::string_view::npos ? limit : close + 1;
          continue;
        }
        ++i;
      }
      if (i >= text_.size()) {
        cutShort_ = true;
        return false;
      }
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
    if (quote != '"' && quote != '\'') {
      ++dropped;
      while (i < text.size() && !IsBlank(text[i])) ++i;
      continue;
    }
    size_t close = text.find(quote, i + 1);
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
      out += '&';
      done = amp + 1;
    }
    amp = raw.find('&', done);
  }
  out.append(raw.substr(done));
  return out;
}

}  // namespace zentrova
