#pragma once
// The sheet's RTF template and how it is filled. The template is the user's
// "Zvette.rtf" in the viewer's folder (any RTF holding placeholders, read byte
// for byte) or the built-in one, French or English, made from the font name and
// size. Values go in escaped (so "{", "}", "\" and non-ASCII text cannot break
// the sheet), the two long texts first, so placeholders that they hold are
// filled too. The six picture placeholders are filled later, when the window
// shows, with picture groups.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "viewer/sheet_fields.h"

namespace zentrova::viewer {

// The picture placeholders in the order of the image kinds.
inline constexpr std::array<std::string_view, kImageKindCount> kPicturePlaceholders = {"#SCRTITLE", "#SNAP", "#MARQUEE",
                                                                                       "#CABINET",  "#CPO",  "#FLYER"};

// The built-in template: French when `language` is 0, English otherwise.
std::string BuiltInTemplate(int language, std::string_view fontName, int sizeHalfPoints);

// Every occurrence of `find` in `text` replaced by `replacement`.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// The template with every field placeholder filled and the history headings in
// bold; the picture placeholders stay. Truth values are worded in `language`
// (0 French, else English).
std::string FillSheet(std::string_view sheetTemplate, const SheetFields& fields, int language);

// The picture placeholders filled: kind i's by `groups[i]` (empty: removed).
std::string FillPictures(std::string_view sheet, const std::array<std::string, kImageKindCount>& groups);

// The user's template "Zvette.rtf" of `viewerFolder` (found without regard to
// case); nullopt-like empty `found` when there is none or it cannot be read.
struct UserTemplate {
  bool found = false;
  std::string text;
};
UserTemplate ReadUserTemplate(const std::filesystem::path& viewerFolder);

// The template to fill: the user's, unless `defaultRtf` or there is none, then
// the built-in one.
std::string SheetTemplate(const std::filesystem::path& viewerFolder, bool defaultRtf, int language,
                          std::string_view fontName, int sizeHalfPoints);

// Writes the built-in template (Arial, 10 points, in `language`) as the whole
// "Zvette.rtf" of `viewerFolder`. A template there that differs from it (the
// user's own) is kept first as "Zvette.bak"; one equal to it (left by an earlier
// call) is simply replaced, so the user's backup survives a second call.
// Returns an empty text, else what went wrong (nothing is lost then).
std::string WriteDefaultTemplate(const std::filesystem::path& viewerFolder, int language);

// Saves the finished sheet as "ZVT_" + rom + ".rtf" in `saveFolder`; the rom
// name must be a plain file name. Returns an empty text, else why not.
std::string SaveSheet(const std::filesystem::path& saveFolder, std::string_view rom, std::string_view sheet);

}  // namespace zentrova::viewer
