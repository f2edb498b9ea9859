// The game block readers over any bytes: the XML reader, whole and as the start
// of a longer block, and the text reader; and the tag scanner, whose attributes
// of each start tag must be the ones the attribute reader finds in its text.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "database/details/game_block.h"
#include "database/details/xml_element.h"

using namespace zentrova;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view block(reinterpret_cast<const char*>(data), size);

  XmlTagScanner scanner(block);
  XmlTag tag;
  std::vector<XmlRawAttribute> expected;
  while (scanner.Next(tag)) {
    if (tag.kind != XmlTag::Kind::Start) continue;
    expected.clear();
    size_t expectedDropped = ParseRawXmlAttributes(tag.text, expected);
    size_t dropped = 0;
    const std::vector<XmlRawAttribute>& got = scanner.Attributes(tag, dropped);
    if (dropped != expectedDropped || got.size() != expected.size()) std::abort();
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i].name != expected[i].name || got[i].raw != expected[i].raw) std::abort();
      if (!got[i].mayHoldEntity && got[i].raw.find('&') != std::string_view::npos) std::abort();
    }
  }

  GameDetails whole;
  GameDetailLists wholeLists;
  (void)ParseXmlGameBlock(block, {}, true, whole, wholeLists);
  GameDetails start;
  GameDetailLists startLists;
  (void)ParseXmlGameBlock(block, "galforce", false, start, startLists);
  GameDetails text;
  GameDetailLists textLists;
  (void)ParseTextGameBlock(block, true, text, textLists);
  return 0;
}
