/*
 * Decodes XML's five named entities and numeric character references, and leaves any other '&' as
 * written. CharacterReference parses and range-checks the digits, and AppendUtf8 writes the result
 * as UTF-8.
 */
#include "database/listparse/xml_entities.h"

#include <cstdint>
#include <cstring>

#include "platform/display_text.h"

namespace zentrova {
namespace {

// These are XML 1.0's allowed characters; NUL and surrogates fall outside them, so references to
// them stay undecoded.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The character named by the reference body (what lies between "&#" and ";"),
// or 0 when it is not a valid one.
uint32_t CharacterReference(std::string_view body) {
  bool hex = !body.empty() && body[0] == 'x';
  if (hex) body.remove_prefix(1);
  // Eight digits keep the value within uint32_t: at most 0xFFFFFFFF in hex and 99999999 in
  // decimal.
  if (body.empty() || body.size() > 8) return 0;
  uint32_t value = 0;
  for (char c : body) {
    uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<uint32_t>(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      digit = static_cast<uint32_t>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else
      return 0;
    value = value * (hex ? 16 : 10) + digit;
  }
  // 0 is never an XML character, so it can stand for failure.
  return IsXmlChar(value) ? value : 0;
}

}  // namespace

std::string DecodeXmlEntities(std::string_view text) {
  size_t amp = text.find('&');
  if (amp == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t done = 0;
  while (amp != std::string_view::npos) {
    out.append(text.substr(done, amp - done));
    done = amp + 1;
    // The longest reference we decode, "&#x10FFFF;", has 8 characters between & and ;.
    size_t semicolon = text.find(';', amp + 1);
    // Example: in "&#x10FFFF;" the ';' lies 9 bytes after the '&', within the limit; a ';' further
    // on is not taken as this reference's end.
    if (semicolon != std::string_view::npos && semicolon - amp <= 10) {
      std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
      const char* named = name == "amp"    ? "&"
                          : name == "lt"   ? "<"
                          : name == "gt"   ? ">"
                          : name == "quot" ? "\""
                          : name == "apos" ? "'"
                                           : nullptr;
      uint32_t c = (named == nullptr && name.size() > 1 && name[0] == '#') ? CharacterReference(name.substr(1)) : 0;
      if (named != nullptr || c != 0) {
        if (named != nullptr)
          out += named;
        else
          platform::AppendUtf8(out, c);
        done = semicolon + 1;
      }
    }
    // When done is still just past the '&', nothing was decoded: the '&' is kept and the search
    // resumes after it.
    if (done == amp + 1) out += '&';
    amp = text.find('&', done);
  }
  out.append(text.substr(done));
  return out;
}

}  // namespace zentrova
