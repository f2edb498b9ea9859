/*
 * Checks DecodeXmlEntities against a table of inputs and expected outputs. The five named entities
 * and decimal or hexadecimal character references are replaced in a single pass, with numeric ones
 * written out as UTF-8. Anything that is not a complete, known and allowed reference is kept byte
 * for byte.
 */
#include "database/listparse/xml_entities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

TEST(DecodeXmlEntities, Table) {
  struct Case {
    std::string in, out;
  };
  // Tab and newline references decode, but references to 0, 1, a surrogate, FFFE or a value past
  // the Unicode range stay as text, as do uppercase names and an X prefix.
  const std::vector<Case> cases = {
      {"", ""},
      {"Pac-Man", "Pac-Man"},
      {"Tom &amp; Jerry", "Tom & Jerry"},
      {"&lt;&gt;&quot;&apos;", "<>\"'"},
      {"&#38;&#x26;&#60;", "&&<"},
      {"&#233;t&#xE9;", "\xC3\xA9t\xC3\xA9"},
      {"&#x20AC;&#x1F600;", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"&#10;&#9;&#59;", "\n\t;"},
      // Once only: what a decoded entity gives is not decoded again.
      {"&amp;lt;", "&lt;"},
      {"&amp;amp;&amp;#38;", "&amp;&#38;"},
      // Not references: left as they are.
      {"AT&T", "AT&T"},
      {"a & b", "a & b"},
      {"&amp", "&amp"},
      {"&unknown;", "&unknown;"},
      {"&AMP;", "&AMP;"},
      {"&#;&#x;&#12a;&#X41;", "&#;&#x;&#12a;&#X41;"},
      {"&#0;&#1;&#xD800;&#xFFFE;&#x110000;", "&#0;&#1;&#xD800;&#xFFFE;&#x110000;"},
      {"&#99999999999;", "&#99999999999;"},
      {"&&amp;;", "&&;"},
      {"trailing &", "trailing &"},
      {"&#65;&amp;", "A&"},
  };
  // The input is streamed after a failure to show which row failed.
  for (const auto& c : cases) EXPECT_EQ(DecodeXmlEntities(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zentrova
