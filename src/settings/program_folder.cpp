/*
 * Finds names under the program folder without regard to case and manages the run's temporary
 * folder, made either in the system temporary folder or as the program's own "Temp". Folder
 * creation, deletion and resource writing run inside the reporter's GuardVoid with a trace number,
 * and their failures are thrown as RunTimeError with an access or not-found code. InitTempFolder
 * reports its failure by returning a path instead. TempFolder and DeleteTempFolder act only on
 * what InitTempFolder stored.
 */
#include "settings/program_folder.h"

#include <cerrno>
#include <system_error>

#include "common/error_reporter.h"
#include "common/file_utilities.h"
#include "platform/atomic_file.h"
#include "platform/recorded_folder.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/temporary_name.h"
#include "resources/embedded.h"
#include "settings/settings_traces.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {}  // namespace

ProgramFolder::ProgramFolder(fs::path appPath) : appPath_(std::move(appPath)) {}

fs::path ProgramFolder::File(std::string_view relative) const {
  return platform::ResolveCaseInsensitive(appPath_, relative);
}

std::filesystem::path ProgramFolder::FileToRead(std::string_view relative) const {
  return platform::ResolveCaseInsensitiveFile(appPath_, relative);
}

void ProgramFolder::CreateAppFolders(std::string_view helpPage, ErrorReporter& reporter) const {
  reporter.GuardVoid(kTraceCreateAppFolders, [&] {
    for (const char* name : {"Downloads", "DataFiles", "HTML"}) {
      fs::path folder = File(name);
      // Only a folder that is missing and cannot be made raises an error; an existing folder is
      // left as it is.
      if (!FolderExists(folder.string()) && !MakeFolder(folder.string())) {
        throw RunTimeError(kFileAccessError, "Path/File access error: " + folder.string());
      }
    }
    fs::path help = File("HTML/help.htm");
    // An existing help page is never rewritten, so edits made to it stay.
    if (!FileExists(help.string())) {
      platform::PlatformResult written = platform::WriteFileAtomically(help, helpPage);
      if (!written) throw RunTimeError(kFileAccessError, written.error);
    }
  });
}

std::string ProgramFolder::InitTempFolder(const fs::path& systemTemp) {
  // An empty systemTemp, or a recorded folder that could not be made (an empty path), falls
  // through to the program's own "Temp".
  if (!systemTemp.empty()) {
    fs::path made = platform::MakeRecordedWorkFolder(systemTemp, tempRecord_);
    if (!made.empty()) {
      // The trailing "/" lets callers append a file name directly.
      tempFolder_ = made.string() + "/";
      return {};
    }
  }
  // The program's own "Temp" folder: emptied and made again, private to the user.
  // It stays out of the record: a later run clears only items named in the
  // program's own forms, never a plain "Temp"; this emptying clears it instead.
  fs::path own = File("Temp");
  (void)platform::DeletePermanently(own);  // a folder that cannot go shows below as not made
  std::error_code ec;
  // Permissions are narrowed to the owner only when this call created the folder; any error lands
  // in ec and is caught by the existence check below.
  if (fs::create_directory(own, ec)) fs::permissions(own, fs::perms::owner_all, ec);
  // On failure tempFolder_ stays as it was and the caller gets the path that could not be made.
  if (!FolderExists(own.string())) return own.string();
  tempFolder_ = own.string() + "/";
  return {};
}

void ProgramFolder::DeleteTempFolder(ErrorReporter& reporter) {
  reporter.GuardVoid(kTraceDeleteTempFolder, [&] {
    std::string folder = RemoveBackslash(tempFolder_);
    // An empty or root path is never passed to DeletePermanently.
    if (folder.empty() || folder == "/") return;
    platform::PlatformResult deleted = platform::DeletePermanently(folder);
    if (!deleted) throw RunTimeError(kFileAccessError, deleted.error);
    // The path and the record are cleared only after a successful delete, so a failed one leaves
    // both as they were.
    tempFolder_.clear();
    tempRecord_.Done();
  });
}

void ProgramFolder::WriteResourceWhenMissing(std::string_view relative, std::string_view bytes, unsigned mode,
                                             int trace, ErrorReporter& reporter) const {
  reporter.GuardVoid(trace, [&] {
    fs::path target = File(relative);
    std::error_code ec;
    // symlink_status looks at the entry itself, so a broken link or a folder of that name also
    // counts as present and is left alone.
    if (fs::exists(fs::symlink_status(target, ec))) return;
    // Empty resource bytes raise a not-found error instead of creating an empty file.
    if (bytes.empty()) throw RunTimeError(kFileNotFoundError, "File not found: resource for " + std::string(relative));
    platform::PlatformResult written = platform::WriteFileAtomically(target, bytes, mode);
    if (!written) throw RunTimeError(kFileAccessError, written.error);
  });
}

void ProgramFolder::ExtractZipTool(ErrorReporter& reporter) const {
  // Mode 0777 lets the zip tool be run; the two skins below are written with 0666.
  WriteResourceWhenMissing("Plico", resources::ResourceBytes(resources::kZipToolProgram), 0777, kTraceExtractZipTool,
                           reporter);
}

void ProgramFolder::ExtractSkinFR(ErrorReporter& reporter) const {
  WriteResourceWhenMissing("HTML/Default_FR.skin.zip", resources::ResourceBytes(resources::kSkinFrench), 0666,
                           kTraceExtractSkinFR, reporter);
}

void ProgramFolder::ExtractSkinEN(ErrorReporter& reporter) const {
  WriteResourceWhenMissing("HTML/Default_EN.skin.zip", resources::ResourceBytes(resources::kSkinEnglish), 0666,
                           kTraceExtractSkinEN, reporter);
}

}  // namespace zentrova
