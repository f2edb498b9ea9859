#pragma once
// The sheet as the window shows it and saves it: the filled RTF read into a
// document whose every text takes the text colour of the settings, whatever
// colours the template gave. Saving this document (not the filled template)
// keeps in the file what the user saw.
#include <cstdint>
#include <string_view>

#include "viewer/rtf_document.h"

namespace zentrova::viewer {

// `rtf` read, every run in `textColor` (a Windows colour number, blue in the
// high byte).
RtfDocument ShownSheet(std::string_view rtf, int32_t textColor);

}  // namespace zentrova::viewer
