// Loading a layouts list far larger than any real one:
//   layout_list_bench [MEGABYTES [whole]]
// Writes a generated list of about MEGABYTES MB (226 when not given), loads it as the simple window
// does, and prints its size, the lines kept, whether it was cut, the time and
// the peak memory. With "whole" the limits are raised past the file, to show
// what a list loaded whole costs beside its size.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "frontend/layout_list.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using zentrova::LayoutListKind, zentrova::LayoutListLimits, zentrova::LayoutListLoad, zentrova::bench::Clock;
  const uint64_t wanted = (argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 226) << 20;
  const bool whole = argc > 2 && std::string(argv[2]) == "whole";
  fs::path file = fs::temp_directory_path() / ("zentrova-bench-layouts-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(file, std::ios::binary);
    std::string line;
    for (uint64_t written = 0, i = 0; written < wanted; written += line.size(), ++i) {
      line = "rom" + std::to_string(i) + ";Title of game " + std::to_string(i) +
             ";Author;01/02/03;a note;http://127.0.0.1/zips/;;Modifier;04/05/06;mame\r\n";
      out << line;
    }
  }
  const uint64_t size = fs::file_size(file);
  LayoutListLimits limits;
  if (whole) limits = {size + 1, INT64_MAX};
  const long before = zentrova::bench::PeakRssKb();
  auto start = Clock::now();
  std::optional<LayoutListLoad> load = zentrova::LoadLayoutListFile(file, LayoutListKind::Simple, limits);
  double seconds = zentrova::bench::Seconds(start);
  fs::remove(file);
  if (!load) return 1;
  std::printf("file_bytes %ju\n", static_cast<uintmax_t>(size));
  std::printf("lines %zu cut %d\n", load->lines.size(), load->cut ? 1 : 0);
  std::printf("load_seconds %.3f\n", seconds);
  std::printf("peak_rss_kb %ld (before the load %ld)\n", zentrova::bench::PeakRssKb(), before);
  return 0;
}
