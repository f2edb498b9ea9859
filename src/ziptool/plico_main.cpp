// Plico: writes one zip archive per run, from the request on its command line or
// in its request file. No window; the exit code is 0 when the request (if any)
// succeeded and 1 when it failed.
#include <cstdio>
#include <string>

#include "platform/desktop.h"
#include "ziptool/plico_request.h"

int main(int argc, char** argv) {
  // The request is the text after the program's name; blanks inside belong to it.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  auto outcome = zentrova::RunPlico(commandLine, zentrova::platform::ExecutableFolder());
  if (outcome.hadRequest && !outcome.succeeded) {
    std::fprintf(stderr, "Plico: %s\n", outcome.error.c_str());
    return 1;
  }
  return 0;
}
