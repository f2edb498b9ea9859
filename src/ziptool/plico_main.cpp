// Plico: writes one zip archive per run, from the request on its command line or
// in its request file (kSyncOption first, alone, asks for the archive synced
// before the answer). No window; the exit code is 0 when the request (if any)
// succeeded and 1 when it failed; an archive that took the place of one with
// other bytes says so on the standard error. Asked to stop (SIGTERM, SIGINT, SIGHUP), it
// ends as a failed run ends: nothing of its own is left.
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/desktop.h"
#include "ziptool/plico_request.h"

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

}  // namespace

int main(int argc, char** argv) {
  HandleStopSignals();
  // The request is the text after the program's name; blanks inside belong to it.
  int first = 1;
  const bool syncAsked = argc > 1 && argv[1] == zentrova::kSyncOption;
  if (syncAsked) ++first;
  std::string commandLine;
  for (int i = first; i < argc; ++i) {
    if (i > first) commandLine += ' ';
    commandLine += argv[i];
  }
  auto outcome = zentrova::RunPlico(commandLine, zentrova::platform::ExecutableFolder(), syncAsked, &stopAsked);
  if (outcome.hadRequest && !outcome.succeeded) {
    std::fprintf(stderr, "Plico: %s\n", outcome.error.c_str());
    return 1;
  }
  if (outcome.keptOld) {
    std::fprintf(stderr, "Plico: %.*s\n", static_cast<int>(zentrova::kOlderArchiveInTrash.size()),
                 zentrova::kOlderArchiveInTrash.data());
  }
  return 0;
}
