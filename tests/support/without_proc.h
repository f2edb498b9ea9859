#pragma once
// A system without /proc (some containers and chroots), inside a test's own
// mounts (own_mounts.h): an empty file system covers /proc there. And the real
// programs run in it, from their path or from an open descriptor of their file,
// which leaves the kernel no path of theirs that can be resolved without /proc.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace zentrova::testing {

// Covers /proc with an empty file system; false when it cannot be covered, or
// still shows this process.
inline bool CoverProc() {
  return ::mount("tmpfs", "/proc", "tmpfs", 0, "size=1m") == 0 && !std::filesystem::exists("/proc/self");
}

// Why a program built with a sanitizer cannot be run as it would run without
// /proc: the sanitizer's runtime reads its options there (so none given to it
// apply) and its leak check fails without it. Empty for a plain build.
inline const char* SanitizedProgramsNeedProc() {
#if defined(__SANITIZE_ADDRESS__)
  return "a sanitizer's runtime reads its options and checks leaks through /proc";
#else
  return "";
#endif
}

enum class StartedAs {
  kPath,        // execv of the program's path
  kDescriptor,  // fexecve of an open descriptor: the kernel knows it as /dev/fd/<n>
};

inline const char* Named(StartedAs how) { return how == StartedAs::kPath ? "from its path" : "from a descriptor"; }

// How a program run ended and what it wrote on its standard error.
struct ProgramRun {
  int status = -1;  // as waitpid gives it; -1 when it could not start
  std::string errors;

  bool ExitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Starts `program` with `arguments` in the folder `folder`, with `environment`
// added to this process's, and without waiting: the child's process id, its
// standard error going into `errorsFile`.
inline pid_t StartProgram(const std::filesystem::path& program, std::vector<std::string> arguments, StartedAs how,
                          const std::filesystem::path& folder, const std::filesystem::path& errorsFile,
                          const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child != 0) return child;
  const int errors = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (errors < 0 || ::dup2(errors, 2) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
  for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
  std::string name = program.string();
  std::vector<char*> argv{name.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  if (how == StartedAs::kPath) {
    ::execv(name.c_str(), argv.data());
  } else {
    const int file = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0) ::fexecve(file, argv.data(), environ);
  }
  ::_exit(127);
}

// Runs the program as StartProgram starts it, to its end; one still running
// after a minute is killed, and its status is then -1.
inline ProgramRun RunProgram(const std::filesystem::path& program, std::vector<std::string> arguments, StartedAs how,
                             const std::filesystem::path& folder,
                             const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  const std::filesystem::path errorsFile = folder.parent_path() / (folder.filename().string() + ".errors.txt");
  ProgramRun run;
  const pid_t child = StartProgram(program, std::move(arguments), how, folder, errorsFile, environment);
  if (child < 0) return run;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (::waitpid(child, &run.status, WNOHANG) != child) {
    if (std::chrono::steady_clock::now() > limit) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, nullptr, 0) < 0) {
      }
      run.status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (FILE* said = std::fopen(errorsFile.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, said)) > 0;) run.errors.append(buffer, n);
    std::fclose(said);
  }
  std::filesystem::remove(errorsFile);
  return run;
}

}  // namespace zentrova::testing
