// The file tasks timed on a rom tree made by bench/file-tasks.sh: one step a run,
// chosen by the first argument, printing its wall time in seconds (and, for the
// list compare, milliseconds). The script times Info-ZIP beside it.
//   file_tasks_bench zip <plico> <roms> <zips>
//   file_tasks_bench verify <zips>
//   file_tasks_bench unzip <zips> <out>
//   file_tasks_bench compare
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "filetasks/copy_task.h"
#include "filetasks/rom_archive_unzip.h"
#include "filetasks/rom_folder_zip.h"
#include "filetasks/task_files.h"
#include "shell/unzip_service.h"
#include "zip/archive_test.h"

namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string step = argc > 1 ? argv[1] : "";
  zentrova::Progress progress;
  auto start = std::chrono::steady_clock::now();
  if (step == "zip" && argc == 5) {
    zentrova::RomZipReport report =
        zentrova::ZipRomFolders({argv[3], argv[4], false}, zentrova::PlicoRunner(argv[2], progress), progress);
    if (!report.failures.empty() || !report.refused.empty()) {
      std::fprintf(stderr, "zip failed: %s\n",
                   report.failures.empty() ? report.refused.c_str() : report.failures.front().c_str());
      return 1;
    }
  } else if (step == "verify" && argc == 3) {
    for (const std::string& name : zentrova::ListVisible(argv[2], "*.zip", zentrova::platform::EntryKind::Files)) {
      if (!zentrova::zip::TestArchive(fs::path(argv[2]) / name, &progress).ok) {
        std::fprintf(stderr, "%s does not test\n", name.c_str());
        return 1;
      }
    }
  } else if (step == "unzip" && argc == 4) {
    zentrova::UnzipService unzip(fs::current_path(), progress, nullptr);
    zentrova::RomUnzipReport report = zentrova::UnzipRomArchives({argv[2], argv[3], false}, unzip, progress);
    if (!report.failures.empty() || !report.refused.empty()) {
      std::fprintf(stderr, "unzip failed\n");
      return 1;
    }
  } else if (step == "compare") {
    std::vector<std::string> roms, compare;
    for (int i = 0; i < 40000; ++i) {
      roms.push_back("rom" + std::to_string(i * 7919 % 40000));
      compare.push_back("rom" + std::to_string(i + 20000));
    }
    start = std::chrono::steady_clock::now();
    size_t matches = zentrova::MatchNames(roms, compare).size();
    double ms = Seconds(start) * 1000;
    std::printf("%.3f %zu\n", ms, matches);
    return 0;
  } else {
    std::fprintf(stderr, "usage: file_tasks_bench zip|verify|unzip|compare ...\n");
    return 2;
  }
  std::printf("%.3f\n", Seconds(start));
  return 0;
}
