// The file tasks timed on a rom tree made by bench/file-tasks.sh: one step a run,
// chosen by the first argument, printing its wall time in seconds (and, for the
// list compare, milliseconds). The script times Info-ZIP beside it.
//   file_tasks_bench zip <plico> <roms> <zips>
//   file_tasks_bench verify <zips>
//   file_tasks_bench unzip <zips> <out>
//   file_tasks_bench compare
//   file_tasks_bench art <list> <datadir> <work> [<loadfile>]
//   file_tasks_bench unzip-spellings <work> [<count>]
//   file_tasks_bench zip-spellings <plico> <work> [<count>]
// The artwork step builds the index of a MAME list (with the data files of
// <datadir> in their slots, as a user's program folder has them), fills <work>/snap with 3,000
// pictures (1,000 named after real roms, the others after no rom), writes the
// 1,000 names to <work>/art-names.txt and copies the rom pictures into
// <work>/art-out against the index's rom list, as the Images window does. It
// prints the best of FILE_TASKS_RUNS runs (3 when unset); with <loadfile>, also
// the best of as many runs made while another process (dd) writes 1 GB to
// <loadfile>, on the same disk as <work>: each copy starts once 64 MB of it are
// written, and the writer is then waited for and its file removed, untimed.
// The spelling steps time one run's outputs whose names are one name in other
// letter cases against as many distinct names, each the best of
// FILE_TASKS_RUNS runs, and print both times and their ratio: Unzip all of one
// archive of <count> entries (2048 when unset: every spelling of an 11-letter
// name), Zip all of <count> folders (500 when unset) of one small file each.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "filetasks/artwork_task.h"
#include "filetasks/copy_task.h"
#include "filetasks/file_task_texts.h"
#include "filetasks/rom_archive_failure_text.h"
#include "filetasks/rom_archive_unzip.h"
#include "filetasks/rom_folder_zip.h"
#include "filetasks/task_files.h"
#include "platform/atomic_file.h"
#include "settings/settings_store.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"
#include "zip/archive_test.h"
#include "zip/zip_writer.h"

namespace fs = std::filesystem;

namespace {

// The built-in English words, for what a failed run prints.
zentrova::UiText EnglishTexts() {
  zentrova::UiText texts;
  texts.language = zentrova::UiLanguage::English;
  texts.LoadLanguage({}, zentrova::SettingsStore("none.inf", nullptr), nullptr);
  return texts;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pictures of the artwork step: 1,000 rom names spread over the whole list,
// 2,000 names of no rom; sizes like snaps (8 to 40 KB).
std::vector<std::string> MakeSnapFolder(const std::vector<std::string>& romNames, const fs::path& work) {
  fs::remove_all(work / "snap");
  fs::create_directories(work / "snap");
  std::vector<std::string> chosen;
  const size_t games = romNames.size() - 1;  // element 0 is no game
  for (size_t i = 0; i < 1000 && games > 0; ++i) chosen.push_back(romNames[1 + i * games / 1000]);
  uint32_t seed = 251;
  auto write = [&](const std::string& name) {
    std::string bytes(8192 + (seed = seed * 1103515245 + 12345) % 32768, '\0');
    for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    if (!zentrova::platform::WriteFileAtomically(work / "snap" / name, bytes)) std::abort();
  };
  std::string names;
  for (const std::string& rom : chosen) {
    write(rom + ".png");
    names += rom + ".png\n";
  }
  for (int i = 0; i < 2000; ++i) write("nogame" + std::to_string(i) + ".png");
  if (!zentrova::platform::WriteFileAtomically(work / "art-names.txt", names)) std::abort();
  return chosen;
}

extern "C" char** environ;

// Another program writing 1 GB to `file` while it lives; waited for and its file
// removed at the end, with the disk's writes flushed, so the next run starts quiet.
class DiskLoad {
 public:
  explicit DiskLoad(const fs::path& file) : file_(file) {
    const std::string out = "of=" + file.string();
    const char* argv[] = {"dd",         "if=/dev/zero",   out.c_str(),   "bs=1M",
                          "count=1024", "conv=fdatasync", "status=none", nullptr};
    if (::posix_spawnp(&pid_, "dd", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) std::abort();
    std::error_code ec;
    for (int wait = 0; wait < 2000 && Running(); ++wait) {
      if (fs::file_size(file_, ec) >= (uint64_t{64} << 20) && !ec) break;
      ::usleep(500);
    }
  }
  ~DiskLoad() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    fs::remove(file_);
    ::sync();
  }
  DiskLoad(const DiskLoad&) = delete;
  DiskLoad& operator=(const DiskLoad&) = delete;

  // False once the writer ended.
  bool Running() const {
    int status = 0;
    return ::waitpid(pid_, &status, WNOHANG) == 0;
  }

 private:
  fs::path file_;
  pid_t pid_ = -1;
};

int Artwork(const fs::path& list, const fs::path& data, const fs::path& work, const fs::path& loadFile) {
  using namespace zentrova;
  fs::path program = bench::MakeBenchProgramFolder("zentrova-art-bench-");
  if (!platform::WriteFileAtomically(program / "Zentrova.inf", bench::DataFileLines(data, bench::kAllDataFiles))) {
    return 1;
  }
  bench::BenchIndex index(program);
  IndexBuildResult built = index.Build(list, "MAME v0.251 (bench)");
  if (!built.built) {
    std::fprintf(stderr, "no index: %s\n", built.message.c_str());
    return 1;
  }
  const std::vector<std::string>& names = index.db.RomNames();
  std::vector<std::string> roms(names.begin() + 1, names.begin() + 1 + index.db.GameCount());
  MakeSnapFolder(names, work);
  Progress progress;
  int64_t turns = 0;
  progress.SetYieldHook([&turns] { ++turns; });
  UnzipService unzip(program, progress, nullptr);
  size_t copied = 0;
  bool failed = false;
  auto copy = [&]() {
    fs::remove_all(work / "art-out");
    fs::create_directories(work / "art-out");
    turns = 0;
    auto start = std::chrono::steady_clock::now();
    ImageTaskReport report = CopyMoveImages({2, work / "snap", work / "art-out", false, false, program / "temp"}, roms,
                                            unzip, progress, [](const std::string&) {});
    double seconds = Seconds(start);
    if (!report.failures.empty() || report.refused != ImageTaskRefusal::None) {
      const std::string why = report.failures.empty() ? ImageTaskRefusalText(EnglishTexts(), report.refused)
                                                      : ImageFailureLines(UiLanguage::English, report.failures).front();
      std::fprintf(stderr, "artwork failed: %s\n", why.c_str());
      failed = true;
    }
    copied = report.done.size();
    return seconds;
  };
  const char* runsText = std::getenv("FILE_TASKS_RUNS");
  const int runs = runsText != nullptr && std::atoi(runsText) > 0 ? std::atoi(runsText) : 3;
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    double seconds = copy();
    if (run == 0 || seconds < best) best = seconds;
  }
  double loaded = 0;
  for (int run = 0; !loadFile.empty() && run < runs; ++run) {
    DiskLoad load(loadFile);
    double seconds = copy();
    if (!load.Running()) std::fprintf(stderr, "artwork: the load ended before the copy did\n");
    if (run == 0 || seconds < loaded) loaded = seconds;
  }
  std::fprintf(stderr, "artwork: %d roms, %zu pictures copied, %lld window turns\n", index.db.GameCount(), copied,
               static_cast<long long>(turns));
  fs::remove_all(program);
  if (loadFile.empty()) {
    std::printf("%.3f\n", best);
  } else {
    std::printf("%.3f %.3f\n", best, loaded);
  }
  return copied == 1000 && !failed ? 0 : 1;
}

// The name `base` with the letters that the bits of `spelling` pick in upper case.
std::string Spelling(const std::string& base, uint32_t spelling) {
  std::string name = base;
  for (size_t i = 0; i < name.size() && i < 32; ++i) {
    if ((spelling >> i) & 1u) name[i] = static_cast<char>(name[i] - 'a' + 'A');
  }
  return name;
}

// `count` names: spellings of one name of letters, or as many distinct names of that length.
std::vector<std::string> BenchNames(size_t count, bool spellings) {
  std::string base;
  while ((size_t{1} << base.size()) < count) base += static_cast<char>('a' + base.size() % 26);
  std::vector<std::string> names;
  for (size_t i = 0; i < count; ++i) {
    std::string distinct = std::to_string(i);
    names.push_back(spellings ? Spelling(base, static_cast<uint32_t>(i))
                              : std::string(base.size() - std::min(base.size(), distinct.size()), 'n') + distinct);
  }
  return names;
}

int BenchRuns() {
  const char* runsText = std::getenv("FILE_TASKS_RUNS");
  return runsText != nullptr && std::atoi(runsText) > 0 ? std::atoi(runsText) : 3;
}

// The best of BenchRuns() runs of `run`, which returns its seconds, or a negative number when it failed.
double BestOf(const std::function<double()>& run) {
  double best = -1;
  for (int i = 0; i < BenchRuns(); ++i) {
    const double seconds = run();
    if (seconds < 0) return -1;
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

void WriteOrAbort(const fs::path& file, const std::string& bytes) {
  if (!zentrova::platform::WriteFileAtomically(file, bytes)) std::abort();
}

// Unzip all of one archive of `names` (one small file each) into a fresh folder.
double UnzipNames(const fs::path& work, const std::vector<std::string>& names, const std::string& kind) {
  using namespace zentrova;
  const fs::path files = work / kind / "files";
  const fs::path zips = work / kind / "zips";
  fs::remove_all(work / kind);
  fs::create_directories(files);
  fs::create_directories(zips);
  for (const std::string& name : names) WriteOrAbort(files / (name + ".bin"), "rom bytes of " + name);
  zip::ZipWriter writer;
  writer.FileAdd((files / "*.*").string(), zip::kBareName);
  if (!writer.WriteZip((zips / "game.zip").string(), true)) std::abort();
  Progress progress;
  UnzipService unzip(work, progress, nullptr);
  return BestOf([&]() {
    fs::remove_all(work / kind / "out");
    fs::create_directories(work / kind / "out");
    const auto start = std::chrono::steady_clock::now();
    RomUnzipReport report = UnzipRomArchives({zips, work / kind / "out", false}, unzip, progress);
    const double seconds = Seconds(start);
    if (!report.failures.empty() || report.checked.size() != 1) {
      std::fprintf(stderr, "unzip of %s failed\n", kind.c_str());
      return -1.0;
    }
    return seconds;
  });
}

// Zip all of a folder of `names` (one small file each) into a fresh folder.
double ZipNames(const fs::path& plico, const fs::path& work, const std::vector<std::string>& names,
                const std::string& kind) {
  using namespace zentrova;
  const fs::path roms = work / kind / "roms";
  fs::remove_all(work / kind);
  for (const std::string& name : names) {
    fs::create_directories(roms / name);
    WriteOrAbort(roms / name / "a.bin", "rom bytes of " + name);
  }
  Progress progress;
  return BestOf([&]() {
    fs::remove_all(work / kind / "zips");
    fs::create_directories(work / kind / "zips");
    const auto start = std::chrono::steady_clock::now();
    RomZipReport report = ZipRomFolders({roms, work / kind / "zips", false}, PlicoRunner(plico, progress), progress);
    const double seconds = Seconds(start);
    if (!report.failures.empty() || report.zipped.size() != names.size()) {
      std::fprintf(stderr, "zip of %s failed\n", kind.c_str());
      return -1.0;
    }
    return seconds;
  });
}

// Prints the two times and their ratio; 1 when either failed.
int PrintSpellingTimes(double spellings, double distinct) {
  if (spellings < 0 || distinct < 0) return 1;
  std::printf("%.3f %.3f %.2f\n", spellings, distinct, spellings / distinct);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string step = argc > 1 ? argv[1] : "";
  zentrova::Progress progress;
  auto start = std::chrono::steady_clock::now();
  if (step == "zip" && argc == 5) {
    zentrova::RomZipReport report =
        zentrova::ZipRomFolders({argv[3], argv[4], false}, zentrova::PlicoRunner(argv[2], progress), progress);
    if (!report.failures.empty() || report.refused != zentrova::FolderPairRefusal::None) {
      const std::string why =
          report.failures.empty()
              ? zentrova::FolderPairRefusalText(EnglishTexts(), report.refused, argv[3], argv[4])
              : zentrova::RomArchiveFailureLines(zentrova::UiLanguage::English, report.failures).front();
      std::fprintf(stderr, "zip failed: %s\n", why.c_str());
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
    if (!report.failures.empty() || report.refused != zentrova::FolderPairRefusal::None) {
      std::fprintf(stderr, "unzip failed\n");
      return 1;
    }
  } else if (step == "unzip-spellings" && (argc == 3 || argc == 4)) {
    const size_t count = argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 2048;
    const double spellings = UnzipNames(argv[2], BenchNames(count, true), "unzip-spellings");
    return PrintSpellingTimes(spellings, UnzipNames(argv[2], BenchNames(count, false), "unzip-distinct"));
  } else if (step == "zip-spellings" && (argc == 4 || argc == 5)) {
    const size_t count = argc == 5 ? std::strtoul(argv[4], nullptr, 10) : 500;
    const double spellings = ZipNames(argv[2], argv[3], BenchNames(count, true), "zip-spellings");
    return PrintSpellingTimes(spellings, ZipNames(argv[2], argv[3], BenchNames(count, false), "zip-distinct"));
  } else if (step == "art" && (argc == 5 || argc == 6)) {
    return Artwork(argv[2], argv[3], argv[4], argc == 6 ? fs::path(argv[5]) : fs::path());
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
    std::fprintf(stderr, "usage: file_tasks_bench zip|verify|unzip|compare|art|unzip-spellings|zip-spellings ...\n");
    return 2;
  }
  std::printf("%.3f\n", Seconds(start));
  return 0;
}
