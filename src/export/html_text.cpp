/*
 * Turns raw text into page-ready pieces. AppendEscapedHtml is the one escaper, driven by the
 * kEscaped table, and EscapeHtml, AppendHtmlValue, EscapeHistoryText and Anchor all go through it.
 * Names become file names through SafeFileName and NumberedFileName, and then address segments
 * through HrefSegment, which GamePageHref chains for a rom. Link and AppendLink put an address
 * around text that is already prepared, so callers escape that text themselves. No state is shared
 * beyond the constant tables.
 */
#include "export/html_text.h"

#include <array>
#include <cctype>

#include "platform/display_text.h"

namespace zentrova {

namespace {

// The bytes that EscapeHtml writes as entities.
constexpr std::array<bool, 256> kEscaped = [] {
  // Built at compile time, so each byte of a scan costs one lookup; the four bytes set here must
  // match the cases of the switch in AppendEscapedHtml.
  std::array<bool, 256> table{};
  for (unsigned char c : {'&', '<', '>', '"'}) table[c] = true;
  return table;
}();

}  // namespace

void AppendEscapedHtml(std::string& out, std::string_view text) {
  // Runs of plain bytes are appended in one piece, and `done` marks the first byte not yet copied:
  // "a<b" appends "a", then "&lt;", then "b".
  size_t done = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!kEscaped[static_cast<unsigned char>(text[i])]) continue;
    std::string_view entity;
    switch (text[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      default:
        continue;
    }
    out.append(text.substr(done, i - done));
    out.append(entity);
    done = i + 1;
  }
  out.append(text.substr(done));
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  // Reserves an eighth more for entities; any further growth is left to the string.
  out.reserve(text.size() + text.size() / 8);
  AppendEscapedHtml(out, text);
  return out;
}

void AppendHtmlValue(std::string& out, std::string_view bytes) {
  // Plain ASCII is its own display text: only non-ASCII bytes need decoding,
  // and a value with neither those nor markup goes over as it is.
  bool ascii = true;
  bool markup = false;
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    ascii &= u < 0x80;
    markup |= kEscaped[u];
  }
  // Non-ASCII input is decoded for display first, so the escaper sees the decoded text rather than
  // the raw bytes.
  if (!ascii)
    AppendEscapedHtml(out, platform::DecodeForDisplay(bytes));
  else if (markup)
    AppendEscapedHtml(out, bytes);
  else
    out.append(bytes);
}

std::string HtmlValue(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  AppendHtmlValue(out, bytes);
  return out;
}

namespace {

bool StartsWithAt(std::string_view text, size_t at, std::string_view what) {
  // The size check comes first so that compare never reads past the end; the callers here pass an
  // `at` no greater than the size.
  return text.size() - at >= what.size() && text.compare(at, what.size(), what) == 0;
}

// The length of a link of the allowed form starting at `at`, 0 when there is none.
size_t AllowedLinkLength(std::string_view text, size_t at, std::string_view& address, std::string_view& label) {
  constexpr std::string_view kOpen = "<a href=\"";
  if (!StartsWithAt(text, at, kOpen)) return 0;
  size_t begin = at + kOpen.size();
  // Only absolute http or https addresses qualify; any other scheme leaves the tag to be escaped
  // as text.
  if (!StartsWithAt(text, begin, "http://") && !StartsWithAt(text, begin, "https://")) return 0;
  size_t end = begin;
  while (end < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[end]);
    // The address stops at a quote, an angle bracket, a blank or a control byte, and it must then
    // be closed by exactly "\">", or the whole tag is rejected.
    if (c == '"' || c == '<' || c == '>' || c <= ' ') break;
    ++end;
  }
  if (!StartsWithAt(text, end, "\">")) return 0;
  address = text.substr(begin, end - begin);
  size_t labelBegin = end + 2;
  size_t close = text.find("</a>", labelBegin);
  if (close == std::string_view::npos) return 0;
  label = text.substr(labelBegin, close - labelBegin);
  // A label holding any "<" is rejected, so no nested markup survives; the caller escapes the
  // label anyway.
  if (label.find('<') != std::string_view::npos) return 0;
  return close + 4 - at;
}

}  // namespace

std::string EscapeHistoryText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  size_t done = 0;
  // Each "<" is tried as the start of a link; a rejected one stays in the pending text and is
  // escaped with it later.
  for (size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p + 1)) {
    std::string_view address, label;
    size_t length = AllowedLinkLength(text, p, address, label);
    if (length == 0) continue;
    out += EscapeHtml(text.substr(done, p - done));
    out += Link(address, EscapeHtml(label));
    done = p + length;
    // Setting p to done - 1 makes the next find start right after the accepted link, so a "<"
    // inside it is not tried again.
    p = done - 1;
  }
  // The tail after the last accepted link, or the whole text when none was found.
  out += EscapeHtml(text.substr(done));
  return out;
}

std::string LineEndsToBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 32);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      // A CR followed by an LF is one line end: "a\r\nb" gives "a<br>b", not two breaks.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "<br>";
    } else if (c == '\n') {
      out += "<br>";
    } else {
      out += c;
    }
  }
  return out;
}

std::string SafeFileName(std::string_view name) {
  // Replaces byte for byte, so the length stays the same and bytes at or above 0x80, which are
  // never replaced, keep UTF-8 characters whole.
  std::string out(name);
  for (char& c : out) {
    switch (c) {
      case '\\':
      case '/':
      case '|':
        c = '!';
        break;
      case ':':
        c = '_';
        break;
      case '*':
        c = '#';
        break;
      case '?':
        c = '&';
        break;
      case '"':
        c = '\'';
        break;
      case '<':
        c = '(';
        break;
      case '>':
        c = ')';
        break;
      default:
        break;
    }
  }
  return out;
}

namespace {

void PercentByte(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::string HrefSegment(std::string_view fileName) {
  // Everything outside this set and the letters and digits is encoded, "/", "#", "%", "&" and
  // blanks among them: "a b#.htm" becomes "a%20b%23.htm".
  static constexpr std::string_view kKept = "-._~!$'()+,;=@";
  std::string out;
  out.reserve(fileName.size() + 8);
  for (char ch : fileName) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || kKept.find(ch) != std::string_view::npos)
      out += ch;
    else
      PercentByte(out, c);
  }
  return out;
}

std::string PathToFileUrl(std::string_view path) {
  std::string slashed(path);
  for (char& c : slashed)
    if (c == '\\') c = '/';
  std::string lower5;
  for (size_t i = 0; i < slashed.size() && i < 8; ++i)
    lower5 += static_cast<char>(std::tolower(static_cast<unsigned char>(slashed[i])));
  if (lower5.starts_with("http:") || lower5.starts_with("https:")) return slashed;
  // The drive and network checks look at the path as given, before the backslashes were turned.
  bool drive = path.size() >= 2 && path[1] == ':';
  bool network = path.starts_with("\\\\");
  std::string out = drive || network ? "file:///" : "file://";
  for (char ch : slashed) {
    if (ch == ' ' || ch == '#' || ch == '%' || ch == '?')
      PercentByte(out, static_cast<unsigned char>(ch));
    else
      out += ch;
  }
  return out;
}

void AppendLink(std::string& out, std::string_view address, std::string_view text) {
  out += "<a href=\"";
  size_t done = 0;
  for (size_t i = 0; i < address.size(); ++i) {
    // Only the double quote and "&" are rewritten, which keeps the address inside the attribute;
    // the text is appended unchanged.
    if (address[i] != '"' && address[i] != '&') continue;
    out.append(address.substr(done, i - done));
    out += address[i] == '"' ? "%22" : "&amp;";
    done = i + 1;
  }
  out.append(address.substr(done));
  out += "\">";
  out += text;
  out += "</a>";
}

std::string Link(std::string_view address, std::string_view text) {
  std::string out;
  out.reserve(address.size() + text.size() + 15);
  AppendLink(out, address, text);
  return out;
}

std::string Anchor(std::string_view name) { return "<a name=\"" + EscapeHtml(name) + "\">"; }

std::string GroupPageName(std::string_view value) {
  // An empty value is named "0", and n = 1 gives the plain name with no "~" suffix.
  return NumberedFileName(SafeFileName(value.empty() ? std::string_view("0") : value), 1, ".htm");
}

std::string NumberedFileName(std::string_view stem, int n, std::string_view extension) {
  constexpr size_t kMaxName = 255;
  // The "~n" suffix starts at n = 2: n = 3 with ".htm" gives "stem~3.htm".
  const std::string suffix = (n < 2 ? std::string() : "~" + std::to_string(n)) + std::string(extension);
  std::string name(stem);
  if (name.size() + suffix.size() > kMaxName) {
    // The cut leaves room for the suffix, and the loop then steps back over UTF-8 continuation
    // bytes (10xxxxxx) so that the stem ends before a whole character; a 300-byte stem with ".htm"
    // keeps at most 251 bytes.
    size_t cut = suffix.size() < kMaxName ? kMaxName - suffix.size() : 0;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name + suffix;
}

// The rom name is made file-safe first and then percent-encoded, so the link matches a page saved
// as SafeFileName(rom) + ".htm".
std::string GamePageHref(std::string_view romName) { return HrefSegment(SafeFileName(romName) + ".htm"); }

}  // namespace zentrova
