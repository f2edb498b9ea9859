#pragma once
// What the trash tests share: file systems of their own, and the desktop's own
// trash tools (trash-cli) as the outside reader of what the trash holds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/process_runner.h"
#include "support/own_mounts.h"

extern char** environ;

namespace zentrova::testing {

// The desktop's trash tools, run with `scratch` (a folder of the test) for
// their input and output files.
class TrashTools {
 public:
  explicit TrashTools(std::filesystem::path scratch) : scratch_(std::move(scratch)) {
    std::filesystem::create_directories(scratch_);
  }

  // What trash-list prints: one "<date> <time> <original path>" line per item.
  std::string List() const {
    platform::ProcessRequest request{"trash-list", {}, scratch_ / "list.txt", {}};
    platform::ProcessResult run = platform::RunAndWait(request);
    if (!run.Succeeded()) return "trash-list failed: " + run.error;
    return platform::ReadFileBytes(scratch_ / "list.txt").value_or("");
  }

  // True when trash-list names an item trashed from `original`.
  bool Lists(const std::filesystem::path& original) const {
    std::string listed = List();
    const std::string tail = " " + original.string() + "\n";
    for (size_t at = listed.find(tail); at != std::string::npos; at = listed.find(tail, at + 1)) {
      bool lineStart = at == 19 || (at > 19 && listed[at - 20] == '\n');
      if (lineStart && listed[at - 3] == ':' && listed[at - 6] == ':') return true;
    }
    return false;
  }

  // Asks trash-restore to put back the one item trashed from `original`; what
  // went wrong, empty on success.
  std::string Restore(const std::filesystem::path& original) const {
    if (!platform::WriteFileAtomically(scratch_ / "answer.txt", "0\n")) return "cannot write the answer";
    const int code =
        RunAnswering({"trash-restore", original.string()}, scratch_ / "answer.txt", scratch_ / "restore.txt");
    std::string said = platform::ReadFileBytes(scratch_ / "restore.txt").value_or("");
    if (code != 0) return "trash-restore failed (" + std::to_string(code) + "): " + said;
    if (said.find("No files trashed") != std::string::npos) return said;
    return {};
  }

 private:
  // Runs the program and arguments of `command` (looked up on PATH) with its
  // standard input read from `answers` and its output written to `output`: its
  // exit code, or -1 when it did not start or end by itself.
  static int RunAnswering(const std::vector<std::string>& command, const std::filesystem::path& answers,
                          const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, answers.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int started = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (started != 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::filesystem::path scratch_;
};

}  // namespace zentrova::testing
