// Plico: writes one zip archive per run, from the request on its command line or
// in its request file (kSyncOption first, alone, asks for the archive synced
// before the answer). No window; the exit code is 0 when the request (if any)
// succeeded and 1 when it failed.
#include <cstdio>
#include <string>

#include "platform/desktop.h"
#include "ziptool/plico_request.h"

int main(int argc, char** argv) {
  // The request is the text after the program's name; blanks inside belong to it.
  int first = 1;
  const bool syncAsked = argc > 1 && argv[1] == zentrova::kSyncOption;
  if (syncAsked) ++first;
  std::string commandLine;
  for (int i = first; i < argc; ++i) {
    if (i > first) commandLine += ' ';
    commandLine += argv[i];
  }
  auto outcome = zentrova::RunPlico(commandLine, zentrova::platform::ExecutableFolder(), syncAsked);
  if (outcome.hadRequest && !outcome.succeeded) {
    std::fprintf(stderr, "Plico: %s\n", outcome.error.c_str());
    return 1;
  }
  return 0;
}
