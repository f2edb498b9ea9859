#include "file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "atomic_file.h"
#include "regular_file.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

PlatformResult ErrnoFailure(const std::string& what, int err) {
  return PlatformResult::Failure(what + ": " + std::strerror(err));
}

dev_t DeviceOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_dev : static_cast<dev_t>(-1);
}

fs::path HomeTrash() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome == '/') return fs::path(dataHome) / "Trash";
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') return {};
  return fs::path(home) / ".local/share/Trash";
}

// The mount point holding `p`: the highest ancestor on the same device.
fs::path TopFolderOf(const fs::path& p) {
  dev_t dev = DeviceOf(p);
  fs::path current = fs::absolute(p).parent_path();
  while (current.has_parent_path() && current != current.parent_path()) {
    if (DeviceOf(current.parent_path()) != dev) break;
    current = current.parent_path();
  }
  return current;
}

std::string PercentEncodePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool EnsurePrivateFolder(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

PlatformResult CopyFile(const fs::path& source, const fs::path& target) {
  int in = OpenRegularFile(source);
  if (in < 0) return ErrnoFailure("cannot read " + source.string(), errno);
  struct stat st {};
  ::fstat(in, &st);
  AtomicFileWriter writer(target, st.st_mode & 07777);
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(in);
      writer.Abandon();
      return ErrnoFailure("cannot read " + source.string(), err);
    }
    if (n == 0) break;
    writer.Write(buffer, static_cast<size_t>(n));
    if (!writer.ok()) break;
  }
  ::close(in);
  return writer.Commit();
}

PlatformResult CopyTree(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) return PlatformResult::Failure("cannot create " + target.string() + ": " + ec.message());
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    fs::path to = target / it->path().filename();
    std::error_code typeError;
    if (it->is_symlink(typeError)) continue;  // links are not followed out of the tree
    PlatformResult copied = it->is_directory(typeError) ? CopyTree(it->path(), to) : CopyFile(it->path(), to);
    if (!copied) return copied;
  }
  if (ec) return PlatformResult::Failure("cannot read " + source.string() + ": " + ec.message());
  return PlatformResult::Success();
}

}  // namespace

fs::path TrashFolderFor(const fs::path& item) {
  fs::path home = HomeTrash();
  if (!home.empty()) {
    fs::path existing = home;
    while (!existing.empty() && DeviceOf(existing) == static_cast<dev_t>(-1)) existing = existing.parent_path();
    if (!existing.empty() && DeviceOf(existing) == DeviceOf(item)) return home;
  }
  return TopFolderOf(item) / (".Trash-" + std::to_string(::getuid()));
}

PlatformResult MoveToTrash(const fs::path& item) {
  struct stat st {};
  if (::lstat(item.c_str(), &st) != 0) return ErrnoFailure("cannot delete " + item.string(), errno);
  fs::path absolute = fs::absolute(item);
  fs::path trash = TrashFolderFor(absolute);
  if (!EnsurePrivateFolder(trash / "files") || !EnsurePrivateFolder(trash / "info")) {
    return PlatformResult::Failure("cannot delete " + item.string() + ": no trash folder can be used (" +
                                   trash.string() + ")");
  }
  std::string base = absolute.filename().string();
  for (int attempt = 0; attempt < 10000; ++attempt) {
    std::string name = attempt == 0 ? base : base + "." + std::to_string(attempt);
    fs::path info = trash / "info" / (name + ".trashinfo");
    int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return ErrnoFailure("cannot delete " + item.string(), errno);
    }
    char when[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
    std::string record = "[Trash Info]\nPath=" + PercentEncodePath(absolute.string()) + "\nDeletionDate=" + when + "\n";
    bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(fd);
    fs::path target = trash / "files" / name;
    if (!written || ::rename(absolute.c_str(), target.c_str()) != 0) {
      int err = errno;
      ::unlink(info.c_str());
      return ErrnoFailure("cannot move " + item.string() + " to the trash", written ? err : EIO);
    }
    return PlatformResult::Success();
  }
  return PlatformResult::Failure("cannot delete " + item.string() + ": the trash holds too many items of that name");
}

PlatformResult DeletePermanently(const fs::path& item) {
  if (item.empty()) return PlatformResult::Failure("refused to delete an empty path");
  std::error_code ec;
  fs::path absolute = fs::absolute(item, ec);
  if (ec || absolute == absolute.root_path() || absolute.relative_path().empty()) {
    return PlatformResult::Failure("refused to delete " + item.string());
  }
  fs::remove_all(item, ec);
  if (ec) return PlatformResult::Failure("cannot delete " + item.string() + ": " + ec.message());
  return PlatformResult::Success();
}

PlatformResult CopyItem(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  fs::path target = destination;
  if (fs::is_directory(destination, ec) && !fs::is_directory(source, ec)) target = destination / source.filename();
  if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) {
    return PlatformResult::Failure("cannot copy " + source.string() + " onto itself");
  }
  if (fs::is_directory(source, ec)) {
    fs::path into = fs::is_directory(destination, ec) ? destination / source.filename() : destination;
    fs::path absSource = fs::weakly_canonical(source, ec);
    fs::path absInto = fs::weakly_canonical(into, ec);
    auto rel = absInto.lexically_relative(absSource);
    if (!rel.empty() && *rel.begin() != "..")
      return PlatformResult::Failure("cannot copy " + source.string() + " into itself");
    return CopyTree(source, into);
  }
  if (!fs::exists(source, ec)) return PlatformResult::Failure("cannot copy " + source.string() + ": it does not exist");
  return CopyFile(source, target);
}

PlatformResult MoveItem(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  fs::path target = destination;
  if (fs::is_directory(destination, ec)) target = destination / source.filename();
  if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) {
    return PlatformResult::Failure("cannot move " + source.string() + " onto itself");
  }
  if (::rename(source.c_str(), target.c_str()) == 0) return PlatformResult::Success();
  if (errno != EXDEV) return ErrnoFailure("cannot move " + source.string(), errno);
  if (PlatformResult copied = CopyItem(source, target); !copied) return copied;
  if (!fs::is_directory(source, ec)) {
    if (fs::file_size(source, ec) != fs::file_size(target, ec) || ec) {
      return PlatformResult::Failure("cannot move " + source.string() +
                                     ": the copy does not match, the original is kept");
    }
  }
  fs::remove_all(source, ec);
  if (ec)
    return PlatformResult::Failure("copied " + source.string() + " but cannot remove the original: " + ec.message());
  return PlatformResult::Success();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::is_directory(a, ec) && fs::is_directory(b, ec) && fs::equivalent(a, b, ec);
}

bool SameFileBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  auto sizeA = fs::file_size(a, ec);
  if (ec) return false;
  auto sizeB = fs::file_size(b, ec);
  if (ec || sizeA != sizeB) return false;
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  if (!first || !second) return false;
  std::string bufferA(1 << 18, '\0');
  std::string bufferB(1 << 18, '\0');
  for (;;) {
    first.read(bufferA.data(), static_cast<std::streamsize>(bufferA.size()));
    second.read(bufferB.data(), static_cast<std::streamsize>(bufferB.size()));
    auto n = first.gcount();
    if (n != second.gcount()) return false;
    if (std::memcmp(bufferA.data(), bufferB.data(), static_cast<size_t>(n)) != 0) return false;
    if (!first || !second) return first.eof() && second.eof();
  }
}

}  // namespace zentrova::platform
