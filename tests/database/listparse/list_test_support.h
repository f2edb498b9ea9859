/*
 * Helpers shared by the list parser tests. XmlParser and TextParser give both parser entry points
 * one signature, so the ParseBytes template can run either parser over a MemoryByteSource that
 * hands out a set number of bytes per read. The games it collects and the result are returned
 * together as Parsed, and Describe flattens a game into one comparable line.
 */
#pragma once
// Shared by the list parser tests: collecting games, a readable form of one,
// and the fixtures.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "database/listparse/chunked_input.h"
#include "database/listparse/list_game.h"
#include "database/listparse/text_list_parser.h"
#include "database/listparse/xml_list_parser.h"
#include "platform/atomic_file.h"

namespace zentrova::testing {

// Fixture lists live under database/lists in the ZENTROVA_FIXTURES directory.
inline std::string FixturePath(std::string_view name) {
  return std::string(ZENTROVA_FIXTURES) + "/database/lists/" + std::string(name);
}

// A read failure fails the test and returns an empty string, so the test can still go on.
inline std::string ReadFixture(std::string_view name) {
  auto bytes = platform::ReadFileBytes(FixturePath(name));
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or("");
}

// Every field on one line, so a failed comparison shows what differs.
inline std::string Describe(const ListGame& g) {
  std::string controls;
  for (const auto& c : g.controls) controls += (controls.empty() ? "" : ",") + c;
  return g.name + " @" + std::to_string(g.offset) + " clone=" + g.cloneOf + " romof=" + g.romOf +
         " desc=" + g.description + " year=" + g.year + " manu=" + g.manufacturer + " src=" + g.sourceFile +
         " status=" + g.status + " save=" + g.savestate + " orient=" + g.orientation + " buttons=" + g.buttons +
         " players=" + g.players + " controls=" + controls + (g.isBios ? " bios" : "") +
         (g.runnable ? "" : " not-runnable");
}

// Plain functions instead of the parser names themselves, so that one overload is chosen and each
// can be passed as a template argument.
inline ListParseResult XmlParser(ByteSource& s, const ListGameSink& k, Progress* p, const ListParseOptions& o) {
  return ParseListXml(s, k, p, o);
}
inline ListParseResult TextParser(ByteSource& s, const ListGameSink& k, Progress* p, const ListParseOptions& o) {
  return ParseListInfo(s, k, p, o);
}

struct Parsed {
  ListParseResult result;
  std::vector<ListGame> games;
  // Drop reasons in the order the parser reported them, for comparing with a case's list.
  std::vector<ListDropReason> DropReasons() const {
    std::vector<ListDropReason> reasons;
    for (const auto& d : result.drops) reasons.push_back(d.reason);
    return reasons;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& g : games) names.push_back(g.name);
    return names;
  }
};

// Parses bytes with the given parser, handing them over `step` bytes per read.
template <class Parser>
Parsed ParseBytes(Parser parser, std::string_view bytes, size_t step = SIZE_MAX, ListParseOptions options = {},
                  Progress* progress = nullptr) {
  // With step at SIZE_MAX the source hands over all the bytes in one read.
  Parsed out;
  MemoryByteSource source(bytes, step);
  out.result = parser(
      source, [&](const ListGame& g) { out.games.push_back(g); }, progress, options);
  return out;
}

}  // namespace zentrova::testing
