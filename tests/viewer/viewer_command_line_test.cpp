/*
 * Checks ParseCommandLine against a table of argument lists, comparing for each the rom name,
 * whether usage mode is on, the settings file and the flags set. FlagNames turns the flag struct
 * into a list of names, so a single vector comparison checks every flag at once, including that no
 * unexpected flag is set.
 */
#include "viewer/viewer_command_line.h"

#include <gtest/gtest.h>

namespace zentrova::viewer {
namespace {

// One expected outcome: the arguments as given, then the rom name, usage mode, settings file and
// flag names the parse must yield.
struct LineCase {
  std::vector<std::string> arguments;
  std::string rom;
  bool usage;
  std::string settingsFile;
  std::vector<std::string> flags;  // names of the flags set
};

// Names come out in this fixed field order, not the order given on the command line, so each
// expected list is written in this order; the ONTOP/Center case shows this.
std::vector<std::string> FlagNames(const ViewerFlags& f) {
  std::vector<std::string> names;
  if (f.noImage) names.push_back("noImage");
  if (f.noTitle) names.push_back("noTitle");
  if (f.noFlyer) names.push_back("noFlyer");
  if (f.noMarquee) names.push_back("noMarquee");
  if (f.noSnap) names.push_back("noSnap");
  if (f.noCabinet) names.push_back("noCabinet");
  if (f.noCpanel) names.push_back("noCpanel");
  if (f.center) names.push_back("center");
  if (f.onTop) names.push_back("onTop");
  if (f.defaultRtf) names.push_back("defaultRtf");
  return names;
}

TEST(ViewerCommandLine, FollowsTheRulesOfTheOneText) {
  // Each case runs through the same checks. Everything before the first "/" becomes the rom name,
  // so "/NoTitle gng" leaves the rom empty, and "x/nosnapx" after "gng" gives "gng x". A ".zip"
  // ending is dropped even when it is a separate argument. "--settings=" is taken only as the
  // first argument; later it stays in the rom text.
  const LineCase cases[] = {
      {{}, "", true, "", {}},
      {{"   "}, "", true, "", {}},
      {{"gng"}, "gng", false, "", {}},
      {{"gng.zip"}, "gng", false, "", {}},
      {{"GNG.ZIP"}, "GNG", false, "", {}},
      {{"gng", "/nosnap"}, "gng", false, "", {"noSnap"}},
      {{"gng", "/nocabinets"}, "gng", false, "", {"noCabinet"}},
      {{"gng/noimage"}, "gng", false, "", {"noImage"}},
      {{"/NoTitle", "gng"}, "", false, "", {"noTitle"}},
      {{"/center"}, "", false, "", {"center"}},
      {{"/defaultrtf"}, "", false, "", {"defaultRtf"}},
      {{"gng", "/ONTOP", "/Center", "/noflyer", "/nomarquee", "/nocpanel"},
       "gng",
       false,
       "",
       {"noFlyer", "noMarquee", "noCpanel", "center", "onTop"}},
      // An option's text inside a longer word counts.
      {{"gng", "/xnosnapx"}, "gng", false, "", {}},
      {{"gng", "x/nosnapx"}, "gng x", false, "", {"noSnap"}},
      {{"\"gng\""}, "gng", false, "", {}},
      {{"\"gng\"", "/nosnap"}, "gng\"", false, "", {"noSnap"}},
      {{"\"", "gng.zip", "\""}, "gng", false, "", {}},
      {{"gng", ".zip"}, "gng", false, "", {}},
      {{"--settings=/tmp/a/b.inf", "pacman"}, "pacman", false, "/tmp/a/b.inf", {}},
      {{"--settings=/tmp/x/center.inf"}, "", true, "/tmp/x/center.inf", {}},
      {{"pacman", "--settings=/tmp/x.inf"}, "pacman --settings=", false, "", {}},
  };
  for (const LineCase& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments);
    std::string shown;
    // Brackets around each argument make empty and all-space arguments visible in a failure
    // message.
    for (const auto& a : c.arguments) shown += "[" + a + "]";
    EXPECT_EQ(line.romName, c.rom) << shown;
    EXPECT_EQ(line.usageMode, c.usage) << shown;
    EXPECT_EQ(line.settingsFile, c.settingsFile) << shown;
    EXPECT_EQ(FlagNames(line.flags), c.flags) << shown;
  }
}

}  // namespace
}  // namespace zentrova::viewer
