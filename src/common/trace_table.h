#pragma once
// A subsystem's trace numbers, written once as a table. Each guarded handler
// stores its number before it runs and a run-time error's block in the log names
// the handler by it, so a number keeps its handler for good and no two handlers
// anywhere share one.
//
// Each subsystem owns ranges of numbers, written in its table. A table does not
// compile when two of its handlers share a number or a name, when a number falls
// outside the table's ranges, or when its ranges are empty or overlap; a constant
// asking the table for a name it lacks does not compile either. That no two
// subsystems' ranges overlap is checked at the program's top, where every table
// is seen. A new handler takes a free number in its subsystem's ranges; a
// subsystem that runs out claims a new range no other table holds.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace zentrova {

// The numbers first to last, both included.
struct TraceRange {
  int first = 0;
  int last = 0;

  [[nodiscard]] constexpr bool Holds(int number) const { return first <= number && number <= last; }
  [[nodiscard]] constexpr bool Overlaps(const TraceRange& other) const {
    return first <= other.last && other.first <= last;
  }
};

// One handler: its role, as its constant is named without the kTrace prefix, and
// its number.
struct Trace {
  std::string_view name;
  int number = 0;
};

// A table seen without its sizes, so that tables of any length can be checked
// side by side.
struct TraceTableView {
  std::string_view subsystem;
  std::span<const TraceRange> ranges;
  std::span<const Trace> traces;
};

enum class TraceFault {
  kNone,
  kNumberGivenTwice,     // two handlers share `number`
  kNameGivenTwice,       // two handlers share a name
  kNumberOutsideRanges,  // `number` lies in none of its subsystem's ranges
  kEmptyRange,           // a range ends before it starts
  kRangesOverlap,        // two ranges share numbers from `number` on
};

// The first fault found: the handlers concerned (for a range fault, the
// subsystems) and the number at stake.
struct [[nodiscard]] TraceCheck {
  TraceFault fault = TraceFault::kNone;
  int number = 0;
  std::string_view first;
  std::string_view second;

  [[nodiscard]] constexpr bool ok() const { return fault == TraceFault::kNone; }
};

// The first fault of one table, or kNone.
[[nodiscard]] constexpr TraceCheck CheckTraceTable(const TraceTableView& table) {
  const auto& ranges = table.ranges;
  const auto& traces = table.traces;
  for (std::size_t i = 0; i < traces.size(); ++i) {
    for (std::size_t j = i + 1; j < traces.size(); ++j) {
      if (traces[i].number == traces[j].number)
        return {TraceFault::kNumberGivenTwice, traces[i].number, traces[i].name, traces[j].name};
      if (traces[i].name == traces[j].name)
        return {TraceFault::kNameGivenTwice, traces[j].number, traces[i].name, traces[j].name};
    }
  }
  for (const Trace& trace : traces) {
    bool held = false;
    for (const TraceRange& range : ranges) held = held || range.Holds(trace.number);
    if (!held) return {TraceFault::kNumberOutsideRanges, trace.number, trace.name, table.subsystem};
  }
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (ranges[i].last < ranges[i].first)
      return {TraceFault::kEmptyRange, ranges[i].first, table.subsystem, table.subsystem};
    for (std::size_t j = i + 1; j < ranges.size(); ++j) {
      if (ranges[i].Overlaps(ranges[j]))
        return {TraceFault::kRangesOverlap, ranges[j].first, table.subsystem, table.subsystem};
    }
  }
  return {};
}

// The first fault of several subsystems' tables: a number given twice anywhere
// first, then each table's own faults, then ranges two subsystems both claim.
[[nodiscard]] constexpr TraceCheck CheckTraceTables(std::span<const TraceTableView> tables) {
  for (std::size_t a = 0; a < tables.size(); ++a) {
    for (std::size_t b = a + 1; b < tables.size(); ++b) {
      for (const Trace& left : tables[a].traces) {
        for (const Trace& right : tables[b].traces) {
          if (left.number == right.number) return {TraceFault::kNumberGivenTwice, left.number, left.name, right.name};
        }
      }
    }
  }
  for (const TraceTableView& table : tables) {
    if (const TraceCheck check = CheckTraceTable(table); !check.ok()) return check;
  }
  for (std::size_t a = 0; a < tables.size(); ++a) {
    for (std::size_t b = a + 1; b < tables.size(); ++b) {
      for (const TraceRange& left : tables[a].ranges) {
        for (const TraceRange& right : tables[b].ranges) {
          if (left.Overlaps(right)) {
            const int shared = left.first > right.first ? left.first : right.first;
            return {TraceFault::kRangesOverlap, shared, tables[a].subsystem, tables[b].subsystem};
          }
        }
      }
    }
  }
  return {};
}

namespace trace_table_faults {
// Not constexpr on purpose: a table that reaches one of these while it is built
// at compile time stops the build, and the compiler's message names the fault.
inline void TraceNumberGivenTwice() {}
inline void TraceNameGivenTwice() {}
inline void TraceNumberOutsideItsRanges() {}
inline void TraceRangeIsEmpty() {}
inline void TraceRangesOverlap() {}
inline void NoTraceOfThisName() {}
}  // namespace trace_table_faults

// One subsystem's numbers, built at compile time only:
//   inline constexpr TraceTable kSearchTraces{"search", {{370, 414}}, {{"SheetLoad", 370}, ...}};
//   inline constexpr int kTraceSheetLoad = kSearchTraces.Number("SheetLoad");
template <std::size_t RangeCount, std::size_t TraceCount>
class TraceTable {
 public:
  consteval TraceTable(std::string_view subsystem, const TraceRange (&ranges)[RangeCount],
                       const Trace (&traces)[TraceCount])
      : subsystem_(subsystem) {
    for (std::size_t i = 0; i < RangeCount; ++i) ranges_[i] = ranges[i];
    for (std::size_t i = 0; i < TraceCount; ++i) traces_[i] = traces[i];
    switch (CheckTraceTable(View()).fault) {
      case TraceFault::kNone:
        break;
      case TraceFault::kNumberGivenTwice:
        trace_table_faults::TraceNumberGivenTwice();
        break;
      case TraceFault::kNameGivenTwice:
        trace_table_faults::TraceNameGivenTwice();
        break;
      case TraceFault::kNumberOutsideRanges:
        trace_table_faults::TraceNumberOutsideItsRanges();
        break;
      case TraceFault::kEmptyRange:
        trace_table_faults::TraceRangeIsEmpty();
        break;
      case TraceFault::kRangesOverlap:
        trace_table_faults::TraceRangesOverlap();
        break;
    }
  }

  // The number of the handler called `name`; a name the table lacks stops the build.
  [[nodiscard]] consteval int Number(std::string_view name) const {
    for (const Trace& trace : traces_) {
      if (trace.name == name) return trace.number;
    }
    trace_table_faults::NoTraceOfThisName();
    return 0;
  }

  [[nodiscard]] constexpr TraceTableView View() const { return {subsystem_, ranges_, traces_}; }

 private:
  std::string_view subsystem_;
  std::array<TraceRange, RangeCount> ranges_{};
  std::array<Trace, TraceCount> traces_{};
};

}  // namespace zentrova
