#include "export/skin.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/desktop.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/wildcard.h"
#include "shell/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

std::vector<std::string> ListSkins(const fs::path& htmlFolder) {
  std::vector<std::string> skins = platform::ListMatching(htmlFolder, "*.skin", platform::EntryKind::Both);
  for (std::string& name : platform::ListMatching(htmlFolder, "*.skin.zip")) skins.push_back(std::move(name));
  return skins;
}

SkinFolder OpenSkin(const fs::path& htmlFolder, std::string_view name, const fs::path& tempFolder,
                    UnzipService& unzip) {
  SkinFolder skin;
  if (name.empty()) {
    skin.ok = true;
    skin.folder = htmlFolder;
    return skin;
  }
  if (!platform::IsPlainFileName(name)) {
    skin.message = "The skin name \"" + std::string(name) + "\" is no file name.";
    return skin;
  }
  fs::path path = platform::ResolveCaseInsensitive(htmlFolder, name);
  std::error_code ec;
  if (platform::AsciiLower(name).ends_with(".zip")) {
    if (!fs::is_regular_file(path, ec)) {
      skin.message = "The skin " + path.string() + " is missing.";
      return skin;
    }
    fs::path folder = platform::MakePrivateFolder(tempFolder, "skin-");
    if (folder.empty()) {
      skin.message = "No folder could be made in " + tempFolder.string() + " to unpack the skin.";
      return skin;
    }
    UnzipResult result = unzip.UnzipArchive(path.string(), folder.string(), true);
    if (!result) {
      skin.message = unzip.UnzipError;
      return skin;
    }
    skin.ok = true;
    skin.unpacked = true;
    skin.folder = folder;
    return skin;
  }
  if (!fs::is_directory(path, ec)) {
    skin.message = "The skin folder " + path.string() + " is missing.";
    return skin;
  }
  skin.ok = true;
  skin.folder = path;
  return skin;
}

fs::path FindSkinFile(const fs::path& skinFolder, std::string_view name) {
  std::vector<std::string> found = platform::ListMatching(skinFolder, name);
  return found.empty() ? fs::path() : skinFolder / found.front();
}

std::vector<fs::path> SkinCompanions(const fs::path& skinFolder, std::string_view base) {
  std::vector<fs::path> files;
  for (const std::string& name : platform::ListMatching(skinFolder, std::string(base) + "*.*"))
    files.push_back(skinFolder / name);
  return files;
}

std::vector<std::string> CopySkinCompanions(const fs::path& skinFolder, std::string_view base, const fs::path& target) {
  std::vector<std::string> failed;
  for (const fs::path& file : SkinCompanions(skinFolder, base)) {
    std::string error = platform::CopyItem(file, target / file.filename()).error;
    if (!error.empty()) failed.push_back(file.filename().string() + ": " + error);
  }
  return failed;
}

namespace {

enum class Linked { Done, Exists, Unsupported, Failed };

// A new page written into a nameless file of the target's folder, which gets
// its name only once it is whole: one directory entry instead of a temporary
// name and a rename. A target that exists, a file system without nameless
// files or no /proc leave the work to the temporary file and rename.
Linked WriteNewPage(const fs::path& target, std::string_view text, int& err) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return Linked::Unsupported;
  bool written = platform::WriteAll(fd, text.data(), text.size());
  err = errno;
  Linked result = Linked::Failed;
  if (written) {
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
      result = Linked::Done;
    else
      result = errno == EEXIST ? Linked::Exists : Linked::Unsupported;
  }
  if (::close(fd) != 0 && result == Linked::Done) {
    // A late write error: no page rather than a broken one.
    err = errno;
    ::unlink(target.c_str());
    result = Linked::Failed;
  }
  return result;
}

}  // namespace

std::string WritePageFile(const fs::path& target, std::string_view text) {
  int err = 0;
  switch (WriteNewPage(target, text, err)) {
    case Linked::Done:
      return {};
    case Linked::Failed:
      return "cannot write " + target.string() + ": " + std::strerror(err);
    case Linked::Exists:
    case Linked::Unsupported:
      break;
  }
  fs::path temp = target;
  temp += ".tmp~";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return "cannot create " + temp.string() + ": " + std::strerror(errno);
  bool written = platform::WriteAll(fd, text.data(), text.size());
  err = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    if (written) err = errno;
    ::unlink(temp.c_str());
    return "cannot write " + target.string() + ": " + std::strerror(err);
  }
  return {};
}

}  // namespace zentrova
