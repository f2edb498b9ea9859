/*
 * Holds ListGame's reset and control list, ListParseResult's drop bookkeeping, and the English
 * texts for drop reasons and outcomes.
 */
#include "database/listparse/list_game.h"

namespace zentrova {

// Resets every field for the next game; runnable goes back to true, its value when a list says
// nothing.
void ListGame::Clear() {
  name.clear();
  offset = 0;
  cloneOf.clear();
  romOf.clear();
  description.clear();
  year.clear();
  manufacturer.clear();
  sourceFile.clear();
  status.clear();
  savestate.clear();
  orientation.clear();
  buttons.clear();
  players.clear();
  controls.clear();
  isBios = false;
  runnable = true;
}

void ListGame::AddControl(std::string_view control) {
  if (control.empty()) return;
  // A linear search keeps first-seen order and refuses duplicates.
  for (const auto& c : controls)
    if (c == control) return;
  controls.emplace_back(control);
}

void ListParseResult::AddDrop(uint64_t offset, ListDropReason reason, std::string_view name, std::string_view what) {
  ++dropCount;
  // A drop without `what` stands for a whole entry left out; one with `what` stands for a single
  // lost value.
  if (what.empty()) ++gamesDropped;
  // Counts go on past the limit, but only the first kMaxKeptDrops drops are stored, with name and
  // what cut to 64 bytes.
  if (drops.size() >= kMaxKeptDrops) return;
  drops.push_back({offset, reason, std::string(name.substr(0, 64)), std::string(what.substr(0, 64))});
}

const char* ListDropReasonText(ListDropReason reason) {
  switch (reason) {
    case ListDropReason::NoName:
      return "entry without a name";
    case ListDropReason::BadName:
      return "name with a ';', a blank or a control character";
    case ListDropReason::MalformedTag:
      return "unreadable start tag";
    case ListDropReason::CutOff:
      return "file ends inside the entry's start tag";
    case ListDropReason::TooLong:
      return "element too long";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

const char* ListOutcomeText(ListOutcome outcome) {
  switch (outcome) {
    case ListOutcome::Complete:
      return "complete";
    case ListOutcome::Truncated:
      return "the list is cut off";
    case ListOutcome::Cancelled:
      return "cancelled";
    case ListOutcome::Missing:
      return "no list file";
    case ListOutcome::Empty:
      return "the list file is empty";
    case ListOutcome::ReadFailed:
      return "the list file could not be read";
  }
  return "";
}

}  // namespace zentrova
