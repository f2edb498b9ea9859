#include <cstdio>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/program_file.h"
#include "viewer/ui/zvette_program.h"

int main(int argc, char** argv) {
  // Its log and settings live in its own folder: without it, it ends and says why.
  const std::filesystem::path folder = zentrova::platform::ExecutableFolder();
  if (folder.empty()) {
    const std::string_view why = zentrova::platform::kProgramFolderNotFound;
    std::fprintf(stderr, "Zvette: %.*s.\n", static_cast<int>(why.size()), why.data());
    return 1;
  }
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return zentrova::viewer::RunZvette(argc > 0 ? argv[0] : "Zvette", arguments, folder);
}
