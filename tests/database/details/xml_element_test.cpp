/*
 * Tests three XML helpers. DecodeXmlAttributeValue expands entities in a value. ParseXmlAttributes
 * splits a start tag's text into pairs keyed "element_attribute" and counts the attributes it
 * drops. XmlTagScanner walks tags, reporting start, end and other tags, text cut off at the end,
 * and broken tags. The scanner's own attribute reading must give the same names, raw values and
 * drop counts as ParseRawXmlAttributes for every tag form listed.
 */
#include "database/details/xml_element.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

// Decoding is one level only, so "&amp;lt;" becomes "&lt;". Numeric references in decimal, or in
// hex with "x" or "X", are expanded. Zero, surrogate, out-of-range or malformed references,
// unknown names and a bare "&" stay as written.
TEST(DecodeXmlAttributeValue, Table) {
  struct Case {
    const char* raw;
    const char* decoded;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"a &amp; b", "a & b"},
      {"&lt;tag&gt;", "<tag>"},
      {"say &quot;hi&quot; &apos;there&apos;", "say \"hi\" 'there'"},
      {"&amp;lt; stays one level", "&lt; stays one level"},
      {"&amp;amp;", "&amp;"},
      {"&#65;&#x42;&#X43;", "ABC"},
      {"caf&#233;", "caf\xc3\xa9"},
      {"&#x20AC;", "\xe2\x82\xac"},
      {"&#x1F600;", "\xf0\x9f\x98\x80"},
      {"&#10;", "\n"},
      {"&unknown; kept", "&unknown; kept"},
      {"AT&T", "AT&T"},
      {"&#0; &#xD800; &#x110000; &#; &#x; &#12a;", "&#0; &#xD800; &#x110000; &#; &#x; &#12a;"},
      {"& amp; &amp", "& amp; &amp"},
      {"end &", "end &"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeXmlAttributeValue(c.raw), c.decoded) << c.raw;
}

// Wraps ParseXmlAttributes; the dropped count is reported only when the caller asks for it.
std::vector<XmlAttribute> Pairs(std::string_view tag, size_t* dropped = nullptr) {
  std::vector<XmlAttribute> pairs;
  size_t bad = ParseXmlAttributes(tag, pairs);
  if (dropped) *dropped = bad;
  return pairs;
}

TEST(ParseXmlAttributes, KeysAreElementAndAttribute) {
  // Starts at 9, so the test can see that the parse wrote its count.
  size_t dropped = 9;
  // Covers a single-quoted value, a tab separator, blanks around "=" and an empty value. Each key
  // is the element name, "_" and the attribute name.
  auto pairs = Pairs("rom name=\"a.bin\" size='16'\tcrc = \"0f\" sha1=\"\"", &dropped);
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[0].key, "rom_name");
  EXPECT_EQ(pairs[0].value, "a.bin");
  EXPECT_EQ(pairs[1].key, "rom_size");
  EXPECT_EQ(pairs[1].value, "16");
  EXPECT_EQ(pairs[2].key, "rom_crc");
  EXPECT_EQ(pairs[2].value, "0f");
  EXPECT_EQ(pairs[3].key, "rom_sha1");
  EXPECT_EQ(pairs[3].value, "");
  EXPECT_EQ(dropped, 0u);
}

TEST(ParseXmlAttributes, DecodedQuotesAndAmpersandsNeverSplitAnAttribute) {
  // Values are split on their real quotes before decoding, so the decoded "\"" and "=" stay inside
  // the first value.
  auto pairs = Pairs("dipvalue name=\"&quot;A&quot; &amp; B=C\" value=\"1\"");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].value, "\"A\" & B=C");
  EXPECT_EQ(pairs[1].key, "dipvalue_value");
  EXPECT_EQ(pairs[1].value, "1");
  // A single quote inside double quotes, and the other way round.
  pairs = Pairs("x a=\"it's\" b='say \"no\"'");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].value, "it's");
  EXPECT_EQ(pairs[1].value, "say \"no\"");
}

TEST(ParseXmlAttributes, MalformedAttributesAreLeftOutAndCounted) {
  struct Case {
    const char* tag;
    std::vector<std::string> keys;
    size_t dropped;
  };
  // An unquoted value, a name without "=", a missing name, an unclosed quote and a missing value
  // are each dropped and counted as 1. A well-formed attribute after a dropped one is still kept,
  // as "rom_size" shows.
  const Case cases[] = {
      {"sound", {}, 0},
      {"sound ", {}, 0},
      {"rom name=a.bin size=\"4\"", {"rom_size"}, 1},
      {"rom bare name=\"a\"", {"rom_name"}, 1},
      {"rom =\"x\" name=\"a\"", {"rom_name"}, 1},
      {"rom name=\"a\" size=\"4", {"rom_name"}, 1},
      {"rom name=\"a\" size=", {"rom_name"}, 1},
  };
  for (const auto& c : cases) {
    size_t dropped = 0;
    auto pairs = Pairs(c.tag, &dropped);
    std::vector<std::string> keys;
    for (const auto& p : pairs) keys.push_back(p.key);
    EXPECT_EQ(keys, c.keys) << c.tag;
    EXPECT_EQ(dropped, c.dropped) << c.tag;
  }
}

// Renders the walk as S(name), with "/" when self-closing, E(name), and O for comments,
// declarations and similar tags. It also passes out the scanner's cut-short flag and broken-tag
// count.
std::string Scan(std::string_view text, bool* cutShort = nullptr, int* broken = nullptr) {
  XmlTagScanner scanner(text);
  XmlTag tag;
  std::string out;
  while (scanner.Next(tag)) {
    switch (tag.kind) {
      case XmlTag::Kind::Start:
        out += "S(" + std::string(tag.name) + (tag.selfClosing ? "/" : "") + ")";
        break;
      case XmlTag::Kind::End:
        out += "E(" + std::string(tag.name) + ")";
        break;
      case XmlTag::Kind::Other:
        out += "O";
        break;
    }
  }
  if (cutShort) *cutShort = scanner.cutShort();
  if (broken) *broken = scanner.brokenTags();
  return out;
}

TEST(XmlTagScanner, WalksTagsAndSkipsTheRest) {
  struct Case {
    const char* text;
    const char* tags;
    bool cutShort;
    int broken;
  };
  // Quoted ">" and "/>" do not end a tag. Text that ends inside a tag or comment sets cutShort. A
  // tag that runs into a new "<" counts as broken, and scanning resumes at that "<".
  const Case cases[] = {
      {"<a x=\"1\"><b/>text<c >x</c ></a>", "S(a)S(b/)S(c)E(c)E(a)", false, 0},
      {"\t<rom name=\"a\" />\r\n", "S(rom/)", false, 0},
      {"<!-- <rom name=\"hidden\"/> --><a/>", "OS(a/)", false, 0},
      {"<?xml version=\"1.0\"?><![CDATA[<b>]]><!DOCTYPE x><a/>", "OOOS(a/)", false, 0},
      {"<a title=\"x > y\" v='/>'/>", "S(a/)", false, 0},
      {"<a name=\"cut", "", true, 0},
      {"<a/><!-- open comment", "S(a/)", true, 0},
      {"<a/></b", "S(a/)", true, 0},
      {"<rom name=\"a\"\n<rom name=\"b\"/>", "S(rom/)", false, 1},
      {"no tags at all", "", false, 0},
  };
  for (const auto& c : cases) {
    bool cutShort = false;
    int broken = 0;
    EXPECT_EQ(Scan(c.text, &cutShort, &broken), c.tags) << c.text;
    EXPECT_EQ(cutShort, c.cutShort) << c.text;
    EXPECT_EQ(broken, c.broken) << c.text;
  }
}

TEST(XmlTagScanner, StartTagTextHoldsNameAndAttributesWithoutTheClosingSlash) {
  XmlTagScanner scanner("<display type=\"raster\" width=\"320\" />");
  XmlTag tag;
  ASSERT_TRUE(scanner.Next(tag));
  // The text leaves out the "<" and the "/>" but keeps the blank before them, and
  // ParseXmlAttributes accepts it as it is.
  EXPECT_EQ(tag.text, "display type=\"raster\" width=\"320\" ");
  EXPECT_TRUE(tag.selfClosing);
  std::vector<XmlAttribute> pairs;
  EXPECT_EQ(ParseXmlAttributes(tag.text, pairs), 0u);
  EXPECT_EQ(pairs.size(), 2u);
}

// The scanner reads the attributes of plain tags as it goes and leaves the rest
// to ParseRawXmlAttributes: both ways must give the same pairs and counts.
TEST(XmlTagScanner, AttributesMatchTheAttributeReaderForEveryTagForm) {
  // Mixes well-formed and malformed forms, so both readers must agree on what they drop as well as
  // on what they keep.
  const char* tags[] = {
      "<rom name=\"a.bin\" size=\"16\" crc=\"0a1b2c3d\"/>",
      "<rom name='a' size=\"1\">",
      "<dipvalue name=\"On\" value=\"0x01\"default=\"yes\"/>",
      "<a x = \"1\" y=\"2\" />",
      "<a x=1 y=\"2\">",
      "<a x y=\"2\">",
      "<a =\"1\" b=\"2\">",
      "<a na\"me\"=\"x\" b=\"2\">",
      "<a title=\"x > y\" v='/>'/>",
      "<a x=\"1\" / >",
      "<a/b x=\"1\">",
      "<a=b x=\"1\">",
      "< a x=\"1\">",
      "<a\tx=\"&amp;\"\r\ny='&quot;'>",
      "<a>",
      "<a/>",
  };
  for (const char* text : tags) {
    XmlTagScanner scanner(text);
    XmlTag tag;
    ASSERT_TRUE(scanner.Next(tag)) << text;
    ASSERT_EQ(tag.kind, XmlTag::Kind::Start) << text;
    std::vector<XmlRawAttribute> expected;
    size_t expectedDropped = ParseRawXmlAttributes(tag.text, expected);
    // Starts at 99, so the test can see that Attributes wrote its count.
    size_t dropped = 99;
    const std::vector<XmlRawAttribute>& got = scanner.Attributes(tag, dropped);
    EXPECT_EQ(dropped, expectedDropped) << text;
    ASSERT_EQ(got.size(), expected.size()) << text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, expected[i].name) << text;
      EXPECT_EQ(got[i].raw, expected[i].raw) << text;
      // mayHoldEntity may be set without an "&" being present, but must be set whenever the raw
      // value holds one, or decoding would be skipped.
      EXPECT_TRUE(got[i].mayHoldEntity || got[i].raw.find('&') == std::string_view::npos) << text;
    }
  }
  // A "<" inside a value breaks the tag either way.
  int broken = 0;
  // The broken "<a" is not reported; the walk resumes at "<b/>" and yields that tag.
  EXPECT_EQ(Scan("<a x=\"1<b/>", nullptr, &broken), "S(b/)");
  EXPECT_EQ(broken, 1);
}

}  // namespace
}  // namespace zentrova
