#pragma once
// The viewer's RTF reader: groups, the font and colour tables, \par \line \tab,
// bold, italic, underline, sizes, colours, alignment, \'hh in code page 1252,
// \uN with its \ucN fallback, and pictures (\pngblip and \jpegblip; pictures of
// other kinds and unknown "\*" destinations are skipped). Any byte string is
// read: a malformed file gives what could be read, with what was passed over in
// RtfDocument::dropped. Groups nested deeper than a fixed limit are read as text
// of the enclosing group, so depth costs no stack.
#include <string_view>

#include "viewer/rtf_document.h"

namespace zentrova::viewer {

RtfDocument ReadRtf(std::string_view rtf);

// The Unicode code point of byte `byte` in code page 1252 (undefined bytes map to
// themselves, as Windows does).
uint32_t Cp1252ToUnicode(unsigned char byte);

}  // namespace zentrova::viewer
