#include "app/trace_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zentrova {
namespace {

// "subsystem/Name" of each handler, walked here on its own so that a clash is
// told with every handler it concerns.
std::map<int, std::vector<std::string>> HandlersByNumber() {
  std::map<int, std::vector<std::string>> handlers;
  for (const TraceTableView& table : kAllTraceTables) {
    for (const Trace& trace : table.traces) {
      handlers[trace.number].push_back(std::string(table.subsystem) + "/" + std::string(trace.name));
    }
  }
  return handlers;
}

TEST(TraceTablesTest, NoNumberIsGivenToTwoHandlers) {
  for (const auto& [number, names] : HandlersByNumber()) {
    std::string list;
    for (const std::string& name : names) list += " " + name;
    EXPECT_EQ(names.size(), 1u) << "trace number " << number << " is given to" << list;
  }
}

TEST(TraceTablesTest, EachNumberLiesInItsSubsystemsRanges) {
  for (const TraceTableView& table : kAllTraceTables) {
    for (const Trace& trace : table.traces) {
      bool held = false;
      for (const TraceRange& range : table.ranges) held = held || range.Holds(trace.number);
      EXPECT_TRUE(held) << table.subsystem << "/" << trace.name << " has " << trace.number
                        << ", outside its subsystem's ranges";
    }
  }
}

TEST(TraceTablesTest, NoTwoSubsystemsClaimTheSameRange) {
  for (std::size_t a = 0; a < kAllTraceTables.size(); ++a) {
    for (std::size_t b = a + 1; b < kAllTraceTables.size(); ++b) {
      for (const TraceRange& left : kAllTraceTables[a].ranges) {
        for (const TraceRange& right : kAllTraceTables[b].ranges) {
          EXPECT_FALSE(left.Overlaps(right))
              << kAllTraceTables[a].subsystem << " " << left.first << "-" << left.last << " and "
              << kAllTraceTables[b].subsystem << " " << right.first << "-" << right.last << " overlap";
        }
      }
    }
  }
}

}  // namespace
}  // namespace zentrova
