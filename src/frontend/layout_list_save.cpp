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
  progress.ProgressValue = progress.ProgressMax;
  progress.YieldNow();
  if (progress.CancelRequested) {
    result.cancelled = true;
    return result;
  }
  if (ini) {
    result.error = WriteFrontEndListIni(path, names);
  } else {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    result.error = ReplaceKeepingBackup(path, FrontEndListBackupPath(path), text);
  }
  return result;
}

}  // namespace zentrova
