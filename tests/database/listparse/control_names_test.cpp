/*
 * Table-driven test of ControlWithWays, which joins a control type and its ways value into the
 * control names that older lists use.
 */
#include "database/listparse/control_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

// Digits give type plus "way", "vertical" adds a leading "v", leading digits win in "5 (half8)",
// unknown ways leave the type alone, and an empty type gives an empty name.
TEST(ControlWithWays, OlderListsWording) {
  struct Case {
    std::string type, ways, out;
  };
  const std::vector<Case> cases = {
      {"joy", "8", "joy8way"},
      {"joy", "4", "joy4way"},
      {"joy", "2", "joy2way"},
      {"joy", "16", "joy16way"},
      {"joy", "vertical2", "vjoy2way"},
      {"doublejoy", "8", "doublejoy8way"},
      {"doublejoy", "vertical2", "vdoublejoy2way"},
      {"joy", "5 (half8)", "joy5way"},
      {"joy", "strange2", "joy"},
      {"dial", "", "dial"},
      {"joy4way", "", "joy4way"},
      {"", "8", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ControlWithWays(c.type, c.ways), c.out) << c.type << "/" << c.ways;
}

}  // namespace
}  // namespace zentrova
