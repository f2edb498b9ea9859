#pragma once
// Whether a text can stand on a line of one of the front end's INI files and be
// read back as itself: an INI reader takes a line opening with "[" for a section
// header, one opening with ";" or "#" for a comment, splits a line at "=" into a
// key and a value, trims blanks at both ends and ends a line at CR or LF.
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

enum class UiLanguage;

// A name that none of the above would change and that holds no control byte
// (below 0x20, or DEL), so one entry line holds it.
[[nodiscard]] bool IsIniEntryName(std::string_view name);

// The line telling how many names were left out of an INI file for that, with
// the first few (control bytes shown as "?"), in French for a French interface
// and in English otherwise (the log's language); "" when none were.
[[nodiscard]] std::string IniLeftOutNote(UiLanguage language, const std::vector<std::string>& leftOut);

}  // namespace zentrova
