/*
 * Builds the expert window's details text for one layout from its fields, then adds lines from two
 * disk checks: an installed folder named after the rom, and the rom's zip in the download folder.
 */
#include "frontend/layout_details.h"

#include "common/file_utilities.h"
#include "platform/path_names.h"
#include "texts/ui_text.h"

namespace zentrova {

std::string LayoutDetailsText(const LayoutFields& fields, const LayoutPlaces& places, const UiText& t) {
  constexpr const char* br = "\r\n";
  // The vertical mark is stripped from field 1 for the shown rom and for the layouts folder check;
  // the zip check uses field 1 as it stands.
  std::string rom(WithoutVerticalMark(fields[1]));
  std::string text = "Rom: " + rom + br;
  text += t(TextId::LayoutTitleLabel) + " " + fields[2] + br + br;
  text += t(TextId::Author) + " " + fields[3] + br;
  text += t(TextId::Date) + " " + fields[4] + br;
  // The note line appears only when field 5 is non-empty, and the modified block only when field 8
  // is; that block's date comes from field 9.
  if (!fields[5].empty()) text += t(TextId::Note) + " " + fields[5] + br;
  if (!fields[8].empty()) {
    text += br + t(TextId::Modified) + " " + fields[8] + br;
    text += t(TextId::Date) + " " + fields[9] + br;
  }
  text += br;
  // Names from the list reach the disk only when they are plain names.
  if (platform::IsPlainFileName(rom) && !places.layoutsFolder.empty() &&
      FolderExists(AddPathSeparator(places.layoutsFolder) + rom)) {
    text += t(TextId::FolderLayoutExistsLayouts) + br;
  }
  // The download folder is joined with no separator added, unlike the layouts folder, as
  // DownloadLayouts also does, so it must already end with one.
  if (platform::IsPlainFileName(fields[1]) && FileExists(places.downloadFolder + fields[1] + ".zip")) {
    text += fields[1] + ".zip " + t(TextId::ExistsDownloadFolder);
  }
  return text;
}

}  // namespace zentrova
