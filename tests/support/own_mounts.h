#pragma once
// File systems of a test's own, for any user: the test's body runs in a forked
// child with a mount namespace of its own (and, for a user other than root, a
// user namespace that maps the user to itself), where it may mount a small
// file system or show a folder again elsewhere. Nothing of these mounts shows
// outside the child, and they go with it. The child's failures fail the test;
// a kernel that refuses the namespaces skips it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace zentrova::testing {

class OwnMounts {
 public:
  // A new small file system (tmpfs) at `where`, made as needed, mounted with
  // `options` (tmpfs's, as mount -o takes them).
  bool NewDisk(const std::filesystem::path& where, const std::string& options = "size=16m,mode=0755") {
    std::filesystem::create_directories(where);
    return ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  // The file system this test mounted at `where`, from now on read-only: what
  // was written stays readable, and every write fails with EROFS.
  bool MakeReadOnly(const std::filesystem::path& where) {
    return ::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // The folder `folder` shown again at `where` (a bind mount: one device number).
  bool Bind(const std::filesystem::path& folder, const std::filesystem::path& where) {
    std::filesystem::create_directories(where);
    return ::mount(folder.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) == 0;
  }
};

inline constexpr const char* kNoMounts = "the kernel refuses a mount namespace of the test's own";

namespace own_mounts {

inline constexpr int kRefused = 77;
inline constexpr int kSkipped = 78;

inline bool WriteProcFile(const char* path, const std::string& text) {
  int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && written;
}

// This process in namespaces of its own where it may mount: only a mount
// namespace for root, else a user namespace too, with this user mapped to itself.
inline bool EnterOwnNamespaces() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
  } else {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!WriteProcFile("/proc/self/setgroups", "deny") && errno != ENOENT) return false;
    if (!WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
        !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n")) {
      return false;
    }
  }
  return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace own_mounts

// Runs `body` in a forked child with mounts of its own (see above).
inline void WithOwnMounts(const std::function<void(OwnMounts&)>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "cannot fork";
  if (child == 0) {
    int code = own_mounts::kRefused;
    if (own_mounts::EnterOwnNamespaces()) {
      OwnMounts mounts;
      body(mounts);
      code = ::testing::Test::HasFailure() ? 1 : ::testing::Test::IsSkipped() ? own_mounts::kSkipped : 0;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == own_mounts::kRefused) GTEST_SKIP() << kNoMounts;
  if (code == own_mounts::kSkipped) GTEST_SKIP() << "skipped inside its namespaces (see above)";
  EXPECT_EQ(code, 0) << "the test failed inside its own namespaces (see above)";
}

}  // namespace zentrova::testing
