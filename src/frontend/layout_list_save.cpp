/*
 * Turns the listed layout lines into rom names and writes them either as the front end's list INI
 * or as a CR LF list of zip names that replaces the old file, keeping a backup. A cancel is
 * checked only after the names are made, and it writes nothing.
 */
#include "frontend/layout_list_save.h"

#include "frontend/front_end_list_ini.h"
#include "frontend/layout_list.h"
#include "frontend/replace_keeping_backup.h"
#include "platform/progress.h"

namespace zentrova {

LayoutListSave SaveLayoutList(const std::filesystem::path& path, const std::vector<std::string>& lines,
                              Progress& progress) {
  LayoutListSave result;
  const bool ini = IsIniListName(path.string());
  progress.Begin(static_cast<int64_t>(lines.size()) - 1);
  std::vector<std::string> names = LayoutListNames(lines, ini, &result.leftOut);
  // The names come out of one call, so the bar is set straight to its end before the single cancel
  // check.
  progress.ProgressValue = progress.ProgressMax;
  progress.YieldNow();
  if (progress.CancelRequested) {
    result.cancelled = true;
    return result;
  }
  platform::PlatformResult written;
  if (ini) {
    written = WriteFrontEndListIni(path, names);
  } else {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    written = ReplaceKeepingBackup(path, FrontEndListBackupPath(path), text);
  }
  result.error = written.error;
  result.failure = written.failure;
  return result;
}

}  // namespace zentrova
