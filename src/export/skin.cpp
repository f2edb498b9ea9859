/*
 * Finds, opens and reads skins of page templates. ListSkins and DefaultSkin pick a skin name.
 * OpenSkin turns that name into the folder to read from: the HTML folder itself, a skin folder, or
 * a private temporary folder holding an unpacked archive. FindSkinFile, SkinCompanions and
 * CopySkinCompanions then work inside that folder. Names are compared in lower case or through the
 * platform wildcard lister.
 */
#include "export/skin.h"

#include <system_error>

#include "platform/atomic_file.h"
#include "platform/desktop.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/wildcard.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

std::vector<std::string> ListSkins(const fs::path& htmlFolder) {
  // Folders and files named *.skin both count. Archives follow them, so DefaultSkin's fallback
  // picks a *.skin entry first when there is one.
  std::vector<std::string> skins = platform::ListMatching(htmlFolder, "*.skin", platform::EntryKind::Both);
  for (std::string& name : platform::ListMatching(htmlFolder, "*.skin.zip")) skins.push_back(std::move(name));
  return skins;
}

std::string DefaultSkin(const std::vector<std::string>& skins, UiLanguage language) {
  // A language file's texts come with no skin of their own.
  const std::string_view mark = language == UiLanguage::French ? "_fr" : language == UiLanguage::English ? "_en" : "";
  for (const std::string& skin : skins) {
    // Only one suffix is stripped, and .skin.zip is tried before .skin. For example,
    // "Default_FR.skin.zip" gives the stem "default_fr", which ends with "_fr".
    std::string stem = platform::AsciiLower(skin);
    for (std::string_view kind : {".skin.zip", ".skin"}) {
      if (stem.ends_with(kind)) {
        stem.resize(stem.size() - kind.size());
        break;
      }
    }
    if (!mark.empty() && stem.ends_with(mark)) return skin;
  }
  return skins.empty() ? std::string() : skins.front();
}

SkinFolder OpenSkin(const fs::path& htmlFolder, std::string_view name, const fs::path& tempFolder,
                    UnzipService& unzip) {
  SkinFolder skin;
  // With no skin chosen, the templates sit directly in the HTML folder.
  if (name.empty()) {
    skin.ok = true;
    skin.folder = htmlFolder;
    return skin;
  }
  if (!platform::IsPlainFileName(name)) {
    skin.problem = {ExportNoteKind::SkinNameNotFileName, std::string(name), {}};
    return skin;
  }
  // Resolved without regard to case before any existence check.
  fs::path path = platform::ResolveCaseInsensitive(htmlFolder, name);
  std::error_code ec;
  // Only a name ending in .zip, in any case, is treated as an archive.
  if (platform::AsciiLower(name).ends_with(".zip")) {
    if (!fs::is_regular_file(path, ec)) {
      skin.problem = {ExportNoteKind::SkinMissing, path.string(), {}};
      return skin;
    }
    // Each archive gets a new folder under the temporary folder, so files from an earlier
    // unpacking never mix in.
    fs::path folder = platform::MakePrivateFolder(tempFolder, "skin-");
    if (folder.empty()) {
      skin.problem = {ExportNoteKind::NoSkinWorkFolder, tempFolder.string(), {}};
      return skin;
    }
    // The unpacking below is capped at kSkinArchiveOutputLimit while `limit` is alive.
    ScopedOutputLimit limit(unzip, kSkinArchiveOutputLimit);
    UnzipResult result = unzip.UnzipArchive(path.string(), folder.string(), true);
    if (!result) {
      // The reason comes from the unzip service's ReaderErrors; no path is stored with it.
      skin.problem = {ExportNoteKind::SkinNotUnpacked, {}, unzip.ReaderErrors};
      return skin;
    }
    skin.ok = true;
    skin.unpacked = true;
    skin.folder = folder;
    return skin;
  }
  // A name without .zip must be a folder; a plain file of that name counts as missing.
  if (!fs::is_directory(path, ec)) {
    skin.problem = {ExportNoteKind::SkinMissing, path.string(), {}};
    return skin;
  }
  skin.ok = true;
  skin.folder = path;
  return skin;
}

fs::path FindSkinFile(const fs::path& skinFolder, std::string_view name) {
  std::vector<std::string> found = platform::ListMatching(skinFolder, name);
  // When several case variants match, the first one listed wins.
  return found.empty() ? fs::path() : skinFolder / found.front();
}

std::vector<fs::path> SkinCompanions(const fs::path& skinFolder, std::string_view base) {
  std::vector<fs::path> files;
  for (const std::string& name : platform::ListMatching(skinFolder, std::string(base) + "*.*"))
    files.push_back(skinFolder / name);
  return files;
}

std::vector<ExportNote> CopySkinCompanions(const fs::path& skinFolder, std::string_view base, const fs::path& target,
                                           std::string_view madePage) {
  std::vector<ExportNote> failed;
  for (const fs::path& file : SkinCompanions(skinFolder, base)) {
    // Compared in lower case, so madePage "rom.htm" also skips a companion named "ROM.HTM".
    if (!madePage.empty() && platform::AsciiLower(file.filename().string()) == platform::AsciiLower(madePage)) continue;
    // A failed copy is noted, and copying goes on with the next file.
    if (platform::PlatformResult copied = platform::CopyItem(file, target / file.filename()); !copied)
      failed.push_back(SystemNote(copied, file.filename().string()));
  }
  return failed;
}

}  // namespace zentrova
