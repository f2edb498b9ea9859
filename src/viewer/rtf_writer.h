#pragma once
// The viewer's RTF writer: a document back to RTF text that the reader reads to
// the same document, and the escaping of values put into an RTF template.
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/rtf_document.h"

namespace zentrova::viewer {

// The whole document as RTF (code page 1252 declared, every non-ASCII character
// as \uN with a "?" fallback).
std::string WriteRtf(const RtfDocument& document);

// UTF-8 text as RTF text: "\", "{" and "}" escaped, non-ASCII as \uN?, tabs as
// \tab, line breaks as \line, other control bytes dropped. Bytes that are not
// valid UTF-8 are read as code page 1252.
std::string EscapeRtfText(std::string_view utf8);

// The same, but each line end (CR LF, LF or CR) becomes a paragraph mark "\par ".
std::string EscapeRtfParagraphs(std::string_view utf8);

// A picture group "{\pict\pngblip...}" holding PNG file bytes, shown at
// width x height pixels.
std::string PngPictureGroup(std::string_view pngBytes, uint32_t width, uint32_t height);

}  // namespace zentrova::viewer
