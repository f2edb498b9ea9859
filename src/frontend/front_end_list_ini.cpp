/*
 * Builds the list INI's text in memory, five fixed header lines and then one name per line, and
 * writes it with ReplaceKeepingBackup under a backup name made by adding ".bak" to the whole path.
 */
#include "frontend/front_end_list_ini.h"

#include "frontend/replace_keeping_backup.h"

namespace zentrova {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeader[] = {"[FOLDER_SETTINGS]", "RootFolderIcon = cust1.ico", "SubFolderIcon = cust2.ico",
                                        "", "[ROOT_FOLDER]"};

}  // namespace

std::string FrontEndListIniText(const std::vector<std::string>& names) {
  size_t size = 80;
  // Reserves the names' bytes plus one CR LF each, on top of a fixed allowance for the header, so
  // most appends need no reallocation.
  for (const std::string& name : names) size += name.size() + kLineEnd.size();
  std::string text;
  text.reserve(size);
  for (std::string_view line : kHeader) {
    text += line;
    text += kLineEnd;
  }
  for (const std::string& name : names) {
    text += name;
    text += kLineEnd;
  }
  return text;
}

std::filesystem::path FrontEndListBackupPath(const std::filesystem::path& path) {
  std::filesystem::path backup = path;
  // Appending, not replace_extension, keeps the old extension in the backup name, unlike
  // CategoryIniBackupPath, which swaps "ini" for "bak".
  backup += ".bak";
  return backup;
}

platform::PlatformResult WriteFrontEndListIni(const std::filesystem::path& path,
                                              const std::vector<std::string>& names) {
  // The whole text is built before the replace starts, so a write never begins with a partial
  // list.
  return ReplaceKeepingBackup(path, FrontEndListBackupPath(path), FrontEndListIniText(names));
}

}  // namespace zentrova
