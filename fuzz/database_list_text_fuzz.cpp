// libFuzzer target for the text game-list parser.
#include "database/listparse/text_list_parser.h"
#include "database_list_fuzz_support.h"

using namespace zentrova;

namespace {
// A text list game must point at a line start, where the first non-blank text spells "name";
// FuzzOne checks that the offset is below the list size first, so list[g.offset - 1] and the
// search stay inside the list.
bool StartsANameLine(std::string_view list, const ListGame& g) {
  bool lineStart = g.offset == 0 || list[g.offset - 1] == '\n' || list[g.offset - 1] == '\r';
  size_t key = list.find_first_not_of(" \t", g.offset);
  return lineStart && key != std::string_view::npos && list.substr(key, 4) == "name";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzOne([](ByteSource& s, const ListGameSink& k, zentrova::Progress* p,
                      const ListParseOptions& o) { return ParseListInfo(s, k, p, o); },
                   data, size, StartsANameLine);
  return 0;
}
