#include "frontend/replace_keeping_backup.h"

#include "platform/atomic_file.h"
#include "platform/file_operations.h"

namespace zentrova {

namespace fs = std::filesystem;

std::string ReplaceKeepingBackup(const fs::path& target, const fs::path& backup, std::string_view bytes) {
  platform::AtomicFileWriter writer(target);
  writer.Write(bytes);
  if (!writer.ok()) return writer.error();
  std::error_code ec;
  if (!backup.empty() && backup != target && fs::is_regular_file(target, ec)) {
    if (fs::is_directory(backup, ec)) return "cannot keep " + target.string() + " as " + backup.string() + ": a folder";
    if (platform::PlatformResult copied = platform::CopyItem(target, backup); !copied) return copied.error;
  }
  if (platform::PlatformResult committed = writer.Commit(); !committed) return committed.error;
  return {};
}

}  // namespace zentrova
