#include "app/trace_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {
namespace {

// The real tables copied where a fault can be planted in one of them; the
// program-wide check then runs over the copies. Since the real tables pass when
// the program is built, each test plants what a slip in a real table would be
// and asserts that the check tells it, with the right handlers and subsystems.
class PlantedTables {
 public:
  PlantedTables() {
    for (const TraceTableView& table : kAllTraceTables) {
      subsystems_.push_back(table.subsystem);
      ranges_.emplace_back(table.ranges.begin(), table.ranges.end());
      traces_.emplace_back(table.traces.begin(), table.traces.end());
    }
  }

  void AddTrace(std::size_t table, const Trace& trace) { traces_[table].push_back(trace); }
  void AddRange(std::size_t table, const TraceRange& range) { ranges_[table].push_back(range); }

  [[nodiscard]] TraceCheck Check() const {
    std::vector<TraceTableView> views;
    for (std::size_t i = 0; i < subsystems_.size(); ++i) views.push_back({subsystems_[i], ranges_[i], traces_[i]});
    return CheckTraceTables(views);
  }

 private:
  std::vector<std::string_view> subsystems_;
  std::vector<std::vector<TraceRange>> ranges_;
  std::vector<std::vector<Trace>> traces_;
};

constexpr std::string_view kPlanted = "Planted";

bool AnyHandlerHas(int number) {
  for (const TraceTableView& table : kAllTraceTables) {
    for (const Trace& trace : table.traces) {
      if (trace.number == number) return true;
    }
  }
  return false;
}

bool HeldBy(const TraceTableView& table, int number) {
  return std::any_of(table.ranges.begin(), table.ranges.end(),
                     [number](const TraceRange& range) { return range.Holds(number); });
}

void ExpectFault(const TraceCheck& check, TraceFault fault, int number, std::string_view first,
                 std::string_view second, const std::string& label) {
  EXPECT_EQ(check.fault, fault) << label;
  EXPECT_EQ(check.number, number) << label;
  EXPECT_EQ(check.first, first) << label;
  EXPECT_EQ(check.second, second) << label;
}

TEST(TraceTablesTest, AHandlerTakingAnotherSubsystemsNumberIsTold) {
  // The first and the last handler of each subsystem, their numbers given again
  // to a new handler of every other subsystem.
  for (std::size_t owner = 0; owner < kAllTraceTables.size(); ++owner) {
    const TraceTableView& table = kAllTraceTables[owner];
    if (table.traces.empty()) continue;
    for (const Trace& taken : {table.traces.front(), table.traces.back()}) {
      for (std::size_t taker = 0; taker < kAllTraceTables.size(); ++taker) {
        if (taker == owner) continue;
        PlantedTables tables;
        tables.AddTrace(taker, {kPlanted, taken.number});
        // The tables are walked in their order, so the one listed first is named first.
        const bool ownerFirst = owner < taker;
        ExpectFault(tables.Check(), TraceFault::kNumberGivenTwice, taken.number, ownerFirst ? taken.name : kPlanted,
                    ownerFirst ? kPlanted : taken.name,
                    std::string(table.subsystem) + "/" + std::string(taken.name) + " in " +
                        std::string(kAllTraceTables[taker].subsystem));
      }
    }
  }
}

TEST(TraceTablesTest, AHandlerNumberedOutsideItsSubsystemsRangesIsTold) {
  int lowest = kAllTraceTables.front().ranges.front().first;
  int highest = lowest;
  for (const TraceTableView& table : kAllTraceTables) {
    for (const TraceRange& range : table.ranges) {
      lowest = std::min(lowest, range.first);
      highest = std::max(highest, range.last);
    }
  }
  for (std::size_t taker = 0; taker < kAllTraceTables.size(); ++taker) {
    const std::string_view subsystem = kAllTraceTables[taker].subsystem;
    // Numbers no subsystem claims, just past either end of all ranges.
    for (const int number : {lowest - 1, highest + 1}) {
      PlantedTables tables;
      tables.AddTrace(taker, {kPlanted, number});
      ExpectFault(tables.Check(), TraceFault::kNumberOutsideRanges, number, kPlanted, subsystem,
                  std::string(subsystem) + " given " + std::to_string(number));
    }
    // A number still free in another subsystem's ranges: the easy slip of
    // taking a free number from the wrong table.
    for (std::size_t owner = 0; owner < kAllTraceTables.size(); ++owner) {
      if (owner == taker) continue;
      for (const TraceRange& range : kAllTraceTables[owner].ranges) {
        int free = range.first;
        while (free <= range.last && AnyHandlerHas(free)) ++free;
        if (free > range.last || HeldBy(kAllTraceTables[taker], free)) continue;
        PlantedTables tables;
        tables.AddTrace(taker, {kPlanted, free});
        ExpectFault(tables.Check(), TraceFault::kNumberOutsideRanges, free, kPlanted, subsystem,
                    std::string(subsystem) + " given " + std::string(kAllTraceTables[owner].subsystem) + "'s free " +
                        std::to_string(free));
      }
    }
  }
}

TEST(TraceTablesTest, ARangeClaimedByTwoSubsystemsIsTold) {
  // Each end of each subsystem's ranges claimed again by every other subsystem,
  // as a range of that one number: sharing a single number is an overlap too.
  for (std::size_t owner = 0; owner < kAllTraceTables.size(); ++owner) {
    for (const TraceRange& range : kAllTraceTables[owner].ranges) {
      for (const int number : {range.first, range.last}) {
        for (std::size_t claimer = 0; claimer < kAllTraceTables.size(); ++claimer) {
          if (claimer == owner) continue;
          PlantedTables tables;
          tables.AddRange(claimer, {number, number});
          ExpectFault(tables.Check(), TraceFault::kRangesOverlap, number,
                      kAllTraceTables[std::min(owner, claimer)].subsystem,
                      kAllTraceTables[std::max(owner, claimer)].subsystem,
                      std::string(kAllTraceTables[claimer].subsystem) + " claiming " + std::to_string(number) + " of " +
                          std::string(kAllTraceTables[owner].subsystem));
        }
      }
    }
  }
}

TEST(TraceTablesTest, EverySubsystemsTableIsListed) {
  // A subsystem's table is <subsystem>/<subsystem>_traces.h; one left out of
  // the list would be checked against no other.
  std::set<std::string> written;
  const std::filesystem::path sources = std::filesystem::path(ZENTROVA_FIXTURES) / ".." / ".." / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const std::string file = entry.path().filename().string();
    constexpr std::string_view kEnding = "_traces.h";
    if (file.size() > kEnding.size() && file.ends_with(kEnding)) {
      written.insert(file.substr(0, file.size() - kEnding.size()));
    }
  }
  std::set<std::string> listed;
  for (const TraceTableView& table : kAllTraceTables) listed.insert(std::string(table.subsystem));
  EXPECT_FALSE(written.empty()) << "no table found under " << sources;
  for (const std::string& subsystem : written) {
    EXPECT_TRUE(listed.contains(subsystem)) << subsystem << "_traces.h is not in kAllTraceTables";
  }
  for (const std::string& subsystem : listed) {
    EXPECT_TRUE(written.contains(subsystem)) << subsystem << " is listed but has no " << subsystem << "_traces.h";
  }
}

}  // namespace
}  // namespace zentrova
