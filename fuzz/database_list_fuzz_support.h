#pragma once
// Shared by the list parser fuzz targets: the first two input bytes choose the
// read size and the element limit, the rest is the list. Each input is parsed in
// one read and in small reads; both runs must agree, and every game must point
// where it should. Any disagreement traps, so the fuzzer reports it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/listparse/chunked_input.h"
#include "database/listparse/list_game.h"
#include "database/listparse/list_names.h"
#include "database/listparse/xml_entities.h"

namespace zentrova::fuzzing {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

inline std::string Flatten(const ListGame& g) {
  std::string s = g.name + '\x1f' + std::to_string(g.offset) + '\x1f' + g.cloneOf + '\x1f' + g.romOf + '\x1f' +
                  g.description + '\x1f' + g.year + '\x1f' + g.manufacturer + '\x1f' + g.sourceFile + '\x1f' +
                  g.status + '\x1f' + g.savestate + '\x1f' + g.orientation + '\x1f' + g.buttons + '\x1f' + g.players +
                  '\x1f' + (g.isBios ? "b" : "") + (g.runnable ? "r" : "");
  for (const auto& c : g.controls) s += '\x1f' + c;
  return s;
}

struct Run {
  ListParseResult result;
  std::vector<std::string> games;
};

template <class Parser>
Run ParseWith(Parser parser, std::string_view list, size_t step, size_t limit,
              bool (*offsetOk)(std::string_view, const ListGame&)) {
  Run run;
  MemoryByteSource source(list, step);
  ListParseOptions options;
  options.chunkBytes = step;
  options.maxElementBytes = limit;
  run.result = parser(
      source,
      [&](const ListGame& g) {
        Check(IsStorableRomName(g.name));
        Check(g.offset < list.size() && offsetOk(list, g));
        Check(DecodeXmlEntities(g.description).size() <= g.description.size());
        run.games.push_back(Flatten(g));
      },
      nullptr, options);
  return run;
}

template <class Parser>
void FuzzOne(Parser parser, const uint8_t* data, size_t size, bool (*offsetOk)(std::string_view, const ListGame&)) {
  if (size < 2) return;
  size_t step = data[0] % 32 + 1;
  size_t limit = 64 + size_t(data[1]) * 4;
  std::string_view list(reinterpret_cast<const char*>(data + 2), size - 2);
  // One read of the whole list, into a window of its size: a 1 MB window, taken
  // and freed for each input under the sanitizers, held the fuzzer to about a
  // hundred inputs a second.
  Run whole = ParseWith(parser, list, list.size() + 1, limit, offsetOk);
  Run pieces = ParseWith(parser, list, step, limit, offsetOk);
  Check(whole.result.fileSize == list.size());
  Check(whole.result.outcome == pieces.result.outcome);
  Check(whole.games == pieces.games);
  Check(whole.result.games == whole.games.size());
  Check(whole.result.devicesSkipped == pieces.result.devicesSkipped);
  Check(whole.result.dropCount == pieces.result.dropCount);
  Check(whole.result.drops.size() == pieces.result.drops.size());
  for (size_t i = 0; i < whole.result.drops.size(); ++i) {
    Check(whole.result.drops[i].offset == pieces.result.drops[i].offset);
    Check(whole.result.drops[i].reason == pieces.result.drops[i].reason);
    Check(whole.result.drops[i].offset < list.size());
  }
}

}  // namespace zentrova::fuzzing
