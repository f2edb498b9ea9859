#include "viewer/rtf_writer.h"

#include <algorithm>
#include <vector>

#include "viewer/rtf_reader.h"

namespace zentrova::viewer {

namespace {

// The next code point of `text` at `pos` (advanced); a byte that starts no valid
// UTF-8 sequence is read as code page 1252.
uint32_t NextCodePoint(std::string_view text, size_t& pos) {
  auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return byte;
  }
  // Lead bytes 0x80 through 0xC1 give length 0 and fall through to the code page 1252 reading.
  int length = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 && byte < 0xE0 ? 2 : 0;
  if (length > 0 && pos + static_cast<size_t>(length) <= text.size()) {
    // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    uint32_t code = byte & (0xFF >> (length + 1));
    bool valid = true;
    for (int i = 1; i < length; ++i) {
      auto next = static_cast<unsigned char>(text[pos + static_cast<size_t>(i)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Two-byte overlong forms are already excluded by the 0xC2 lower bound.
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (valid && !overlong && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
      pos += static_cast<size_t>(length);
      return code;
    }
  }
  // E.g. a lone 0xE9 followed by ASCII fails the continuation check and becomes U+00E9.
  ++pos;
  return Cp1252ToUnicode(byte);
}

void AppendUnicodeEscape(std::string& out, uint32_t unit) {
  auto value = static_cast<int32_t>(unit);
  if (value > 32767) value -= 65536;
  out += "\\u";
  out += std::to_string(value);
  out += '?';
}

// With paragraphs, line breaks become \par and CRLF counts as one break; otherwise they become
// \line and a lone CR is dropped. Other control characters are dropped.
std::string Escape(std::string_view utf8, bool paragraphs) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  size_t pos = 0;
  while (pos < utf8.size()) {
    uint32_t code = NextCodePoint(utf8, pos);
    switch (code) {
      case '\\':
        out += "\\\\";
        continue;
      case '{':
        out += "\\{";
        continue;
      case '}':
        out += "\\}";
        continue;
      case '\t':
        out += "\\tab ";
        continue;
      case '\r':
        if (paragraphs) {
          if (pos < utf8.size() && utf8[pos] == '\n') ++pos;
          out += "\\par ";
        }
        continue;
      case '\n':
        out += paragraphs ? "\\par " : "\\line ";
        continue;
      default:
        break;
    }
    if (code < 0x20) continue;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x10000) {
      AppendUnicodeEscape(out, code);
    } else {
      uint32_t v = code - 0x10000;
      AppendUnicodeEscape(out, 0xD800 + (v >> 10));
      AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
    }
  }
  return out;
}

void AppendHex(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out.reserve(out.size() + bytes.size() * 2 + bytes.size() / 64 + 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A CRLF comes before every 64 bytes (128 digits), including the first; the reader ignores
    // non-hex bytes inside a picture.
    if (i % 64 == 0) out += "\r\n";
    auto byte = static_cast<unsigned char>(bytes[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
}

std::string PictureGroup(const RtfPicture& picture) {
  std::string out = picture.kind == RtfPicture::Kind::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
  // Sizes are written only when positive; the reader treats absent sizes as 0.
  if (picture.pixelWidth > 0) out += "\\picw" + std::to_string(picture.pixelWidth);
  if (picture.pixelHeight > 0) out += "\\pich" + std::to_string(picture.pixelHeight);
  if (picture.goalWidth > 0) out += "\\picwgoal" + std::to_string(picture.goalWidth);
  if (picture.goalHeight > 0) out += "\\pichgoal" + std::to_string(picture.goalHeight);
  AppendHex(out, picture.data);
  out += "}";
  return out;
}

// A linear search that appends the value when missing; the second pass in WriteRtf only finds
// entries the first pass added.
template <class T>
size_t IndexOf(std::vector<T>& list, const T& value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) return static_cast<size_t>(found - list.begin());
  list.push_back(value);
  return list.size() - 1;
}

}  // namespace

std::string EscapeRtfText(std::string_view utf8) { return Escape(utf8, false); }

std::string EscapeRtfParagraphs(std::string_view utf8) { return Escape(utf8, true); }

std::string PngPictureGroup(std::string_view pngBytes, uint32_t width, uint32_t height) {
  RtfPicture picture;
  picture.kind = RtfPicture::Kind::Png;
  picture.data = std::string(pngBytes);
  picture.pixelWidth = static_cast<int32_t>(width);
  picture.pixelHeight = static_cast<int32_t>(height);
  // 15 twips per pixel (1440 / 96); e.g. 200 pixels give 3000 twips.
  picture.goalWidth = static_cast<int32_t>(std::min<uint64_t>(uint64_t{width} * 15, INT32_MAX));
  picture.goalHeight = static_cast<int32_t>(std::min<uint64_t>(uint64_t{height} * 15, INT32_MAX));
  return PictureGroup(picture);
}

std::string WriteRtf(const RtfDocument& document) {
  std::vector<std::string> fonts;
  std::vector<uint32_t> colors;
  for (const RtfParagraph& paragraph : document.paragraphs) {
    for (const RtfRun& run : paragraph.runs) {
      IndexOf(fonts, run.format.font);
      if (run.format.color) IndexOf(colors, *run.format.color);
    }
  }
  // At least one font entry exists so that \deff0 refers to one.
  if (fonts.empty()) fonts.emplace_back();
  std::string body;
  for (size_t p = 0; p < document.paragraphs.size(); ++p) {
    const RtfParagraph& paragraph = document.paragraphs[p];
    static constexpr const char* kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
    body += "\\pard";
    // Indexed in the order of RtfAlign: Left, Center, Right, Justify.
    body += kAlign[static_cast<int>(paragraph.align)];
    body += ' ';
    for (const RtfRun& run : paragraph.runs) {
      const RtfCharFormat& f = run.format;
      // \plain at the start of each run group resets the previous run's formatting before this
      // run's properties are set.
      body += "{\\plain\\f" + std::to_string(IndexOf(fonts, f.font)) + "\\fs" + std::to_string(f.halfPoints);
      if (f.bold) body += "\\b";
      if (f.italic) body += "\\i";
      if (f.underline) body += "\\ul";
      // Entry 0 of the colour table is the empty automatic colour, so indexes start at 1.
      if (f.color) body += "\\cf" + std::to_string(IndexOf(colors, *f.color) + 1);
      body += ' ';
      body += run.picture ? PictureGroup(*run.picture) : EscapeRtfText(run.text);
      body += '}';
    }
    // \par goes only between paragraphs, because the reader turns the text after the last \par
    // into the last paragraph.
    if (p + 1 < document.paragraphs.size()) body += "\\par\r\n";
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    // ";" ends a name in the font table, so one inside a name is written as a byte.
    std::string name = EscapeRtfText(fonts[i]);
    // The search resumes at the replacement, which contains no ";".
    for (size_t at = name.find(';'); at != std::string::npos; at = name.find(';', at)) name.replace(at, 1, "\\'3b");
    out += "{\\f" + std::to_string(i) + " " + name + ";}";
  }
  out += "}";
  if (!colors.empty()) {
    out += "{\\colortbl;";
    for (uint32_t color : colors) {
      out += "\\red" + std::to_string((color >> 16) & 0xFF) + "\\green" + std::to_string((color >> 8) & 0xFF) +
             "\\blue" + std::to_string(color & 0xFF) + ";";
    }
    out += "}";
  }
  out += "\r\n";
  out += body;
  out += "}";
  return out;
}

}  // namespace zentrova::viewer
