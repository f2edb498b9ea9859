#include "ziptool/plico_program.h"

#include <signal.h>

#include <atomic>
#include <cstdio>

#include "platform/desktop.h"

namespace zentrova {

namespace {

std::atomic<bool> stopAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Only the flag: the run checks it between pieces of work and ends by itself.
extern "C" void AskStop(int) { stopAsked.store(true, std::memory_order_relaxed); }

void HandleStopSignals() {
  struct sigaction action {};
  action.sa_handler = AskStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads and writes go on; the flag is seen after them
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

std::string ToolLine(std::string_view said) { return "Plico: " + std::string(said) + "\n"; }

}  // namespace

std::string PlicoErrorOutput(const PlicoOutcome& outcome) {
  if (outcome.hadRequest && !outcome.succeeded) {
    return ToolLine(outcome.error);
  }
  std::string said;
  if (outcome.keptOld) said += ToolLine(kOlderArchiveInTrash);
  if (!outcome.note.empty()) said += ToolLine(outcome.note);
  return said;
}

int RunPlicoProgram(int argc, char** argv) {
  HandleStopSignals();
  // The request is the text after the program's name; blanks inside belong to it.
  int first = 1;
  const bool syncAsked = argc > 1 && argv[1] == kSyncOption;
  if (syncAsked) ++first;
  std::string commandLine;
  for (int i = first; i < argc; ++i) {
    if (i > first) commandLine += ' ';
    commandLine += argv[i];
  }
  const PlicoOutcome outcome = RunPlico(commandLine, platform::ExecutableFolder(), syncAsked, &stopAsked);
  const std::string said = PlicoErrorOutput(outcome);
  std::fputs(said.c_str(), stderr);
  return outcome.hadRequest && !outcome.succeeded ? 1 : 0;
}

}  // namespace zentrova
