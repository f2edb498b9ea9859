// Times the game-list parser alone on a real list: list_parse_bench LIST [--text]
// Prints the games read, the parse time and the peak resident memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/listparse/text_list_parser.h"
#include "database/listparse/xml_list_parser.h"

using namespace zentrova;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LIST [--text]\n", argv[0]);
    return 2;
  }
  // Anything other than exactly --text as the second argument leaves the XML parser chosen.
  bool text = argc > 2 && std::strcmp(argv[2], "--text") == 0;
  size_t games = 0, descriptionBytes = 0, controls = 0;
  uint64_t lastOffset = 0;
  // The sink touches every game it is handed, counting games and summing description and control
  // sizes, and keeps the offset of the last game delivered.
  auto sink = [&](const ListGame& g) {
    ++games;
    descriptionBytes += g.description.size();
    controls += g.controls.size();
    lastOffset = g.offset;
  };
  auto start = std::chrono::steady_clock::now();
  ListParseResult result = text ? ParseListInfo(argv[1], sink) : ParseListXml(argv[1], sink);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // ru_maxrss is the peak resident size of this process; on Linux it is counted in kilobytes,
  // which the printed label assumes.
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("outcome %s, %zu games, %zu devices skipped, %zu dropped, %llu bytes\n", ListOutcomeText(result.outcome),
              result.games, result.devicesSkipped, result.dropCount, static_cast<unsigned long long>(result.fileSize));
  std::printf("(%zu description bytes, %zu controls, last offset %llu)\n", descriptionBytes, controls,
              static_cast<unsigned long long>(lastOffset));
  std::printf("parse_seconds %.3f\n", seconds);
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  // Status 1 when the parser's own game count differs from the number of games the sink actually
  // received.
  return result.games == games ? 0 : 1;
}
