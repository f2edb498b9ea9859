#pragma once
// What the two MAME game-list parsers hand out: one ListGame per game, in file
// order, to a sink, and a ListParseResult saying how the reading ended and what
// was dropped. Values are the list's own bytes (XML entities left in place; see
// xml_entities.h); an empty value means the list gave none for that game.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_result.h"

namespace zentrova {

struct ListGame {
  std::string name{};         // rom name; never empty, never holds ';' or bytes up to space
  uint64_t offset = 0;        // file offset: XML, the start tag's "<"; text, the name line
  std::string cloneOf{};      // parent's rom name for a clone
  std::string romOf{};        // set whose roms this one borrows (parent or BIOS)
  std::string description{};  // full title
  std::string year{};
  std::string manufacturer{};
  std::string sourceFile{};   // driver source file (XML lists only)
  std::string status{};       // driver emulation status
  std::string savestate{};    // savestate support (XML lists only)
  std::string orientation{};  // XML: rotate of the first display that has one; text: video orientation
  std::string buttons{};
  std::string players{};
  // Control types in the order met, each once; front() is the game's control.
  // A joystick's ways are folded in as older lists wrote them: "joy8way".
  std::vector<std::string> controls{};
  bool isBios = false;   // XML isbios="yes"; text list: a "resource" block
  bool runnable = true;  // false for runnable="no" (older lists mark BIOS sets so)

  void Clear();
  // Appends a control type unless it is empty or already listed.
  void AddControl(std::string_view control);
};

// Called once per game; the reference is only valid during the call.
using ListGameSink = std::function<void(const ListGame&)>;

enum class [[nodiscard]] ListOutcome {
  Complete,    // read to the end and the list was whole
  Truncated,   // read to the end, but the list stops inside an element or an open game
  Cancelled,   // the progress object asked to stop; the games so far were handed out
  Missing,     // no file at the path
  Empty,       // the file holds no byte
  ReadFailed,  // the file could not be opened or read; see `error`
};

enum class ListDropReason {
  NoName,        // entry without a rom name
  BadName,       // rom name holding ';', a blank or a control byte
  MalformedTag,  // a game's start tag that cannot be read as attributes
  CutOff,        // the file ends inside the game's start tag
  TooLong,       // a start tag or value longer than ListParseOptions::maxElementBytes
};

struct ListDrop {
  uint64_t offset = 0;  // where the dropped entry or value starts
  ListDropReason reason = ListDropReason::NoName;
  std::string name;  // the game's rom name when known (at most 64 bytes)
  std::string what;  // the element or key whose value was lost, for a value drop
};

struct [[nodiscard]] ListParseResult {
  ListOutcome outcome = ListOutcome::Complete;
  std::string error;            // for ReadFailed: what the system said, in English for the log
  uint64_t fileSize = 0;        // bytes in the file (the end of the last game's block)
  size_t games = 0;             // games handed to the sink
  size_t devicesSkipped = 0;    // XML entries marked isdevice="yes"
  size_t dropCount = 0;         // all drops, including those past `drops`' limit
  size_t gamesDropped = 0;      // the drops that left a whole entry out (those without `what`)
  std::vector<ListDrop> drops;  // the first kMaxKeptDrops of them
  static constexpr size_t kMaxKeptDrops = 100;
  // For ReadFailed: `error` as a failure of the file layer, for a window to word.
  platform::PlatformFailure failure;

  void AddDrop(uint64_t offset, ListDropReason reason, std::string_view name, std::string_view what = {});
};

struct ListParseOptions {
  size_t chunkBytes = 1 << 20;        // read size
  size_t maxElementBytes = 32 << 20;  // longest start tag, value or text line kept whole
};

const char* ListDropReasonText(ListDropReason reason);
const char* ListOutcomeText(ListOutcome outcome);

}  // namespace zentrova
