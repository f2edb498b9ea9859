// libFuzzer target for the XML game-list parser.
#include "database/listparse/xml_list_parser.h"
#include "database_list_fuzz_support.h"

using namespace zentrova;

namespace {
// The offset must sit exactly on "<machine" or "<game", with no blanks before it; FuzzOne checks
// the offset against the list size before calling this, so substr never throws.
bool StartsAGame(std::string_view list, const ListGame& g) {
  std::string_view at = list.substr(g.offset);
  return at.substr(0, 8) == "<machine" || at.substr(0, 5) == "<game";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzOne([](ByteSource& s, const ListGameSink& k, zentrova::Progress* p,
                      const ListParseOptions& o) { return ParseListXml(s, k, p, o); },
                   data, size, StartsAGame);
  return 0;
}
