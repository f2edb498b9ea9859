#include "frontend/replace_keeping_backup.h"

#include "platform/atomic_file.h"
#include "platform/file_operations.h"

namespace zentrova {

namespace fs = std::filesystem;

platform::PlatformResult ReplaceKeepingBackup(const fs::path& target, const fs::path& backup, std::string_view bytes) {
  std::error_code ec;
  const bool backedUp = !backup.empty() && backup != target && fs::is_regular_file(target, ec);
  // Without a backup the old file's bytes are kept in the trash instead.
  platform::AtomicFileWriter writer(target, 0666,
                                    backedUp ? platform::OldFile::kReplace : platform::OldFile::kKeepInTrash);
  writer.Write(bytes);
  if (!writer.ok()) return writer.Commit();  // says the failure, and keeps the old file
  if (backedUp) {
    if (fs::is_directory(backup, ec)) {
      return platform::KindFailure(platform::FailureKind::FolderStandsThere, backup.string());
    }
    if (platform::PlatformResult copied = platform::CopyItem(target, backup); !copied) return copied;
  }
  return writer.Commit();
}

}  // namespace zentrova
