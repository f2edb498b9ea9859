// Extracts an archive with the shell's zip reader, folders kept, files replaced:
// the reader's side of bench/zip.sh. Exit code 0 when every entry came out.
#include <cstdio>

#include "platform/progress.h"
#include "zip/zip_reader.h"

namespace {

struct PrintErrors : zentrova::zip::ZipReaderEvents {
  void ZipError(int number, std::string_view description) override {
    std::fprintf(stderr, "error %d: %.*s\n", number, static_cast<int>(description.size()), description.data());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ARCHIVE FOLDER\n", argv[0]);
    return 2;
  }
  PrintErrors events;
  zentrova::Progress progress;
  zentrova::zip::ZipReader reader(events, progress);
  if (!reader.ZipOpen(argv[1])) return 1;
  return reader.ExtractAllFiles(argv[2], true, true) ? 0 : 1;
}
