#include <string>
#include <vector>

#include "platform/desktop.h"
#include "viewer/ui/zvette_program.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return zentrova::viewer::RunZvette(argc > 0 ? argv[0] : "Zvette", arguments,
                                     zentrova::platform::ExecutableFolder());
}
