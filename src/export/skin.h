#pragma once
// Skins: sets of page templates in the program's "HTML" folder, a folder named
// "<name>.skin" or an archive "<name>.skin.zip". An archive is unpacked into a
// fresh folder of its own inside the run's temporary folder, so no file of an
// earlier skin is ever taken for one of this skin, and writes at most
// kSkinArchiveOutputLimit (the unzip service). Templates and their
// companion files are found without regard to case.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_note.h"

namespace zentrova {

class UnzipService;
enum class UiLanguage;

struct [[nodiscard]] SkinFolder {
  bool ok = false;
  std::filesystem::path folder;  // where the templates are read from
  bool unpacked = false;         // made from an archive
  ExportNote problem;            // why it failed
};

// The skins of the "HTML" folder: "*.skin" folders, then "*.skin.zip" archives.
std::vector<std::string> ListSkins(const std::filesystem::path& htmlFolder);

// The skin of `skins` used while none is saved: the first in the interface's
// language, which a skin's name marks at its end ("Default_FR.skin.zip" for
// French, "..._EN" for English, in any case), else the first; "" for none.
std::string DefaultSkin(const std::vector<std::string>& skins, UiLanguage language);

// The folder of skin `name`: the "HTML" folder itself for no skin, the skin's
// folder, or a new folder under `tempFolder` holding the unpacked archive. A
// name that is no plain file name, or a missing skin, fails.
SkinFolder OpenSkin(const std::filesystem::path& htmlFolder, std::string_view name,
                    const std::filesystem::path& tempFolder, UnzipService& unzip);

// The template file `name` of the skin ("rom.htm"), found without regard to
// case; empty when the skin has none.
std::filesystem::path FindSkinFile(const std::filesystem::path& skinFolder, std::string_view name);

// The skin's files whose names begin with `base` ("rom" for "rom*.*").
std::vector<std::filesystem::path> SkinCompanions(const std::filesystem::path& skinFolder, std::string_view base);

// Copies the companions of `base` into `target`, replacing files there; a note
// for each that failed, its name and why. The companion named `madePage` (found
// without regard to case) is left out: the caller writes its own page under that
// name, and a page that then cannot be written keeps the earlier one rather than
// the raw template.
std::vector<ExportNote> CopySkinCompanions(const std::filesystem::path& skinFolder, std::string_view base,
                                           const std::filesystem::path& target, std::string_view madePage = {});

}  // namespace zentrova
