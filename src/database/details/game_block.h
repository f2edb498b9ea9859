#pragma once
// The block of one game in the cached MAME list, turned into the facts of
// GameDetails that the index record does not carry and into the five detail
// lists. The block is the stretch of the list from the game's offset in its
// record; it may run on past the game (devices, the next game), and only the
// first game in it is read, up to its end.
//
// XML source (what "-listxml" prints): the first <machine> (or, in older lists,
// <game>) element and its direct children rom, disk, biosset, chip, sample,
// display, sound, input, driver and dipswitch with its dipvalue children; every
// other element (diplocation, condition, port, slot, feature, device_ref, ...)
// is passed over with all it holds. Attribute values are decoded once.
// Text source (what "-listinfo" printed): the lines up to the ")" line that
// closes the game; LF, CR LF and CR line ends alike.
//
// Malformed input is a result: what could be read is set, what was left out is
// listed in `dropped`. A block that ends before the game does gives
// complete = false unless `atBlockEnd` says no more bytes follow, so a caller
// that read only the start of a long block can read more and parse again (into
// fresh records: what an incomplete parse set is no result).
#include <string>
#include <string_view>
#include <vector>

#include "database/details/game_details.h"

namespace zentrova {

struct [[nodiscard]] BlockParseResult {
  bool complete = false;             // the game's end was read, or the block had no more bytes
  std::vector<std::string> dropped;  // what was left out, and why
};

// Sets SampleOf, RomOf, SampleName, Runnable (true unless the game element says
// runnable="no"), SoundChannels, DisplayType, Resolution ("width"x"height"),
// DisplayAspect (the reduced ratio of the last display with a height),
// DisplayRefresh, InputPlayers, InputCoins, InputService, InputTilt and the
// Driver... fields given by the driver element, and fills `lists` (replaced
// whole). When `romName` is not empty and the game element names another game,
// the block is not the game's (a list that no longer matches the index): nothing
// is set and that is reported.
BlockParseResult ParseXmlGameBlock(std::string_view block, std::string_view romName, bool atBlockEnd,
                                   GameDetails& details, GameDetailLists& lists);

// Sets, from the lines that give them, RomName, GameName (without double quotes),
// Year, Manufacturer (as written), CloneOf, RomOf, SampleOf, SoundChannels, the
// video facts (DisplayType, DisplayRotate, Resolution, DisplayAspect,
// DisplayRefresh), the input facts (InputButtons, InputCoins, InputControlType,
// InputService, InputTilt) and DriverStatus, DriverColor, DriverSound and Colors,
// and fills `lists` (replaced whole; rom entries have no sha1, merge or status,
// and the flags value lands in the dispose field). A dip switch gives one entry
// per setting, the default in the last one. Runnable is left alone.
BlockParseResult ParseTextGameBlock(std::string_view block, bool atBlockEnd, GameDetails& details,
                                    GameDetailLists& lists);

// The words of a text-list group, "( name x size 4 )" without its parentheses:
// split at blanks; a double-quoted text is one word without its quotes, blanks and
// parentheses kept ("entry "1 Coin (2 Credits)"" gives entry and 1 Coin (2 Credits)).
std::vector<std::string> SplitTextTokens(std::string_view rest);

}  // namespace zentrova
