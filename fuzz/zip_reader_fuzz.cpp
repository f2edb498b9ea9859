// Any bytes as a zip archive: open, list, extract everything. Nothing may crash,
// and nothing may land outside the destination folder.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_files.h"
#include "platform/progress.h"
#include "zip/zip_reader.h"

namespace {

namespace fs = std::filesystem;

// A folder of the target's own home, which goes with it.
const fs::path& Sandbox() {
  static const fs::path sandbox = [] {
    fs::path folder = zentrova::fuzzing::FuzzFolder() / "zip-sandbox";
    std::error_code ec;
    if (!fs::create_directory(folder, ec)) std::abort();
    return folder;
  }();
  return sandbox;
}

// The sandbox holds the archive and the destination, and nothing else.
bool OnlyArchiveAndDestination() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(Sandbox())) {
    std::string name = entry.path().filename().string();
    if (name != "input.zip" && name != "dest") return false;
    ++count;
  }
  return count <= 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::path archive = Sandbox() / "input.zip";
  fs::path dest = Sandbox() / "dest";
  {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  zentrova::zip::ZipReaderEvents quiet;
  zentrova::Progress progress;
  zentrova::zip::ZipReader reader(quiet, progress);
  if (reader.ZipOpen(archive.string())) {
    for (int64_t i = 1; i <= reader.FileCount(); ++i) {
      (void)reader.filename(i);
      (void)reader.FileDateAndTime(i);
    }
    // Failing is allowed; only what lands outside the destination is a finding.
    (void)reader.ExtractAllFiles(dest.string(), true, true);
    (void)reader.ExtractSingleFile(1, dest.string(), false, false);
  }
  reader.ZipClose();
  if (!OnlyArchiveAndDestination()) __builtin_trap();
  std::error_code ec;
  fs::remove_all(dest, ec);
  return 0;
}
