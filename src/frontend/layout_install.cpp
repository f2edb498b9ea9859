#include "frontend/layout_install.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "maintenance/archive_unpack.h"
#include "platform/path_names.h"
#include "shell/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// A folder's entries, links included.
std::vector<fs::directory_entry> FolderEntries(const fs::path& folder, std::error_code& ec) {
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  return entries;
}

// Why the staged tree may not be moved into `destination`, "" when it may: a
// staged file where a folder is, or the reverse, would stop the move half done.
std::string KindClash(const fs::path& staged, const fs::path& destination) {
  std::error_code readError;
  for (const fs::directory_entry& entry : FolderEntries(staged, readError)) {
    std::error_code ec;
    fs::path target = platform::ResolveCaseInsensitive(destination, entry.path().filename().string());
    fs::file_status status = fs::symlink_status(target, ec);
    if (!fs::exists(status)) continue;
    bool stagedFolder = entry.is_directory(ec) && !entry.is_symlink(ec);
    if (stagedFolder != fs::is_directory(status)) {
      return target.string() +
             (stagedFolder ? " is a file where the zip has a folder" : " is a folder where the zip has a file");
    }
    if (stagedFolder) {
      if (std::string clash = KindClash(entry.path(), target); !clash.empty()) return clash;
    }
  }
  return readError ? "cannot read " + staged.string() + ": " + readError.message() : std::string();
}

// Why the staged files may not be installed, "" when they may.
std::string RefusedStaging(const fs::path& staging, const fs::path& layouts, std::string_view layoutFolder) {
  std::error_code ec;
  std::vector<fs::directory_entry> top = FolderEntries(staging, ec);
  if (ec) return "cannot read " + staging.string() + ": " + ec.message();
  if (top.empty()) return "the zip holds no layout";
  if (!layoutFolder.empty()) {
    for (const fs::directory_entry& entry : top) {
      std::string name = entry.path().filename().string();
      if (!entry.is_directory(ec) || !platform::EqualsIgnoreCase(name, layoutFolder)) {
        return "the zip holds " + name + " outside the layout's folder " + std::string(layoutFolder);
      }
    }
  }
  return KindClash(staging, layouts);
}

}  // namespace

LayoutFetch InstallLayoutZip(UnzipService& unzip, std::string_view zipPath, std::string_view layoutsFolder,
                             std::string_view layoutFolder) {
  // An empty destination would mean the program folder.
  if (layoutsFolder.find_first_not_of(" \t") == std::string_view::npos) {
    return {false, "no layouts folder to install " + std::string(zipPath) + " into"};
  }
  const fs::path layouts(layoutsFolder);
  const fs::path staging = layouts / kLayoutStagingName;
  UnpackResult result;
  {
    ScopedOutputLimit limit(unzip, layoutFolder.empty() ? kLayoutPackOutputLimit : kLayoutZipOutputLimit);
    result = UnpackArchive(unzip, fs::path(zipPath), layouts, staging, false,
                           [&](const fs::path& staged) { return RefusedStaging(staged, layouts, layoutFolder); });
  }
  if (result.ok) return {true, {}};
  return {false, result.error.empty() ? "unzip failed" : result.error};
}

LayoutFetch InstallDownloadedLayout(UnzipService& unzip, const std::string& zipPath, std::string_view layoutsFolder,
                                    std::string_view layoutFolder, bool deleteAfter) {
  LayoutFetch installed = InstallLayoutZip(unzip, zipPath, layoutsFolder, layoutFolder);
  // A cancelled install says nothing against the zip: it stays for the next run.
  if (installed ? !deleteAfter : unzip.progress().CancelRequested) return installed;
  // Removed by its own name: a rom name may hold what a wildcard delete would widen.
  std::error_code ec;
  fs::remove(zipPath, ec);
  if (!installed) installed.error += "; " + zipPath + (ec ? " could not be deleted: " + ec.message() : " deleted");
  return installed;
}

}  // namespace zentrova
