/*
 * Checks trace tables, which give each named handler of a subsystem a number inside that
 * subsystem's ranges. CheckTraceTable validates one table and CheckTraceTables several side by
 * side. Each returns a TraceCheck naming the fault, the number involved and two names. SampleTable
 * builds tables at run time so faulty ones can be made, while TraceTable is built at compile time
 * and looked up with Number.
 */
#include "common/trace_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

// A table written out at run time, so that faulty tables can be checked.
struct SampleTable {
  std::string_view subsystem;
  // Each range is an inclusive pair of first and last number: 19 is accepted in 10 to 19.
  std::vector<TraceRange> ranges;
  std::vector<Trace> traces;

  TraceTableView View() const { return {subsystem, ranges, traces}; }
};

// A default Expected means no fault. The number and the names are compared only when a fault is
// expected.
struct Expected {
  TraceFault fault = TraceFault::kNone;
  int number = 0;
  std::string_view first;
  std::string_view second;
};

void ExpectCheck(const TraceCheck& check, const Expected& expected, const std::string& label) {
  EXPECT_EQ(check.fault, expected.fault) << label;
  if (expected.fault == TraceFault::kNone) {
    EXPECT_TRUE(check.ok()) << label;
    return;
  }
  EXPECT_FALSE(check.ok()) << label;
  EXPECT_EQ(check.number, expected.number) << label;
  EXPECT_EQ(check.first, expected.first) << label;
  EXPECT_EQ(check.second, expected.second) << label;
}

// For a number given twice, the names are the two handlers in table order. For a name given twice,
// the number is the later one's. For a number outside every range, the second name is the
// subsystem. For range faults, both names are the subsystem. A range whose last is below its first
// is empty, and since ends are inclusive, two ranges sharing 19 overlap.
TEST(TraceTableTest, OneTableFindsEachFault) {
  struct Case {
    const char* label;
    SampleTable table;
    Expected expected;
  };
  const std::vector<Case> cases = {
      {"numbers at both ends of two ranges",
       {"sample", {{10, 19}, {30, 39}}, {{"Load", 10}, {"Unload", 19}, {"Browse", 30}, {"Close", 39}}},
       {}},
      {"no handlers yet", {"sample", {{10, 19}}, {}}, {}},
      {"a number given twice",
       {"sample", {{10, 19}}, {{"Load", 12}, {"Unload", 13}, {"Browse", 12}}},
       {TraceFault::kNumberGivenTwice, 12, "Load", "Browse"}},
      {"a name given twice",
       {"sample", {{10, 19}}, {{"Load", 12}, {"Load", 13}}},
       {TraceFault::kNameGivenTwice, 13, "Load", "Load"}},
      {"a number between two ranges",
       {"sample", {{10, 19}, {30, 39}}, {{"Load", 10}, {"Unload", 20}}},
       {TraceFault::kNumberOutsideRanges, 20, "Unload", "sample"}},
      {"a number just below the first range",
       {"sample", {{10, 19}}, {{"Load", 9}}},
       {TraceFault::kNumberOutsideRanges, 9, "Load", "sample"}},
      {"a number and no range", {"sample", {}, {{"Load", 1}}}, {TraceFault::kNumberOutsideRanges, 1, "Load", "sample"}},
      {"a range that ends before it starts",
       {"sample", {{19, 10}}, {}},
       {TraceFault::kEmptyRange, 19, "sample", "sample"}},
      {"two ranges sharing their end",
       {"sample", {{10, 19}, {19, 25}}, {}},
       {TraceFault::kRangesOverlap, 19, "sample", "sample"}},
  };
  for (const Case& c : cases) ExpectCheck(CheckTraceTable(c.table.View()), c.expected, c.label);
}

TEST(TraceTableTest, TablesSideBySideFindNumbersAndRangesTwoSubsystemsShare) {
  // The list window and the rom zip window once both gave 901 to 907.
  const SampleTable lists{"export", {{901, 910}}, {{"ListLoad", 901}, {"ListUnload", 902}}};
  // Handler numbers collide with lists at 901.
  const SampleTable sharedRange{"filetasks", {{901, 937}}, {{"RomZipLoad", 901}, {"RomZipUnload", 932}}};
  // 905 to 937 overlaps 901 to 910, though no handler number is shared.
  const SampleTable overlapping{"filetasks", {{905, 937}}, {{"RomZipLoad", 931}}};
  // 911 starts right after 910, so the ranges touch without overlapping.
  const SampleTable apart{"filetasks", {{911, 937}}, {{"RomZipLoad", 931}}};
  // Passes against lists but gives 931 twice within itself.
  const SampleTable faulty{"filetasks", {{911, 937}}, {{"RomZipLoad", 931}, {"RomZipClose", 931}}};

  struct Case {
    const char* label;
    std::vector<const SampleTable*> tables;
    Expected expected;
  };
  // The shared-range case has overlapping ranges too, yet the shared number is what gets reported.
  // Names come in the order the tables are given.
  const std::vector<Case> cases = {
      {"ranges apart", {&lists, &apart}, {}},
      {"one number in two subsystems",
       {&lists, &sharedRange},
       {TraceFault::kNumberGivenTwice, 901, "ListLoad", "RomZipLoad"}},
      {"ranges overlapping, numbers apart",
       {&lists, &overlapping},
       {TraceFault::kRangesOverlap, 905, "export", "filetasks"}},
      {"a table's own fault", {&lists, &faulty}, {TraceFault::kNumberGivenTwice, 931, "RomZipLoad", "RomZipClose"}},
  };
  for (const Case& c : cases) {
    std::vector<TraceTableView> views;
    for (const SampleTable* table : c.tables) views.push_back(table->View());
    ExpectCheck(CheckTraceTables(views), c.expected, c.label);
  }
}

TEST(TraceTableTest, BuiltTableGivesEachNameItsNumber) {
  // Being constexpr lets static_assert evaluate Number at compile time.
  static constexpr TraceTable kSample{
      "sample",
      {{1, 5}, {20, 29}},
      {
          {"Load", 1},
          {"Close", 5},
          {"Browse", 20},
      },
  };
  static_assert(kSample.Number("Close") == 5);
  static_assert(kSample.Number("Browse") == 20);

  const TraceTableView view = kSample.View();
  EXPECT_EQ(view.subsystem, "sample");
  ASSERT_EQ(view.ranges.size(), 2u);
  EXPECT_EQ(view.ranges[1].first, 20);
  EXPECT_EQ(view.ranges[1].last, 29);
  ASSERT_EQ(view.traces.size(), 3u);
  EXPECT_EQ(view.traces[0].name, "Load");
  EXPECT_EQ(view.traces[2].number, 20);
}

}  // namespace
}  // namespace zentrova
