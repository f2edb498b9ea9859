#pragma once
// The XML-to-list tool: a plain list made from MAME's XML game list, one line
// per game in the list's order: its rom name (optionally with ".zip"), its title,
// or both as rom ";" title. Every line ends with CR LF.
//
// The list is read by the game-list parser: <machine> and <game> entries alike,
// devices (isdevice="yes") left out, BIOS sets kept; each title's entities
// decoded once, line breaks and tabs in it turned into blanks, blanks at both
// ends removed. With noClones, clones (entries with a cloneof) are left out, so
// the list holds the parents and the games without clones, whichever names are
// chosen.
//
// An entry the parser cannot read as a game (no rom name, a name with a blank,
// ';' or a control byte, a broken start tag) is left out of the list and
// counted, the first few kept, so the window can say which.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "database/listparse/list_game.h"
#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

enum class XmlListNames { Roms, Titles, Both };

struct XmlToListRequest {
  std::filesystem::path source;
  XmlListNames names = XmlListNames::Roms;
  bool addZip = false;
  bool noClones = false;
};

enum class [[nodiscard]] XmlToListOutcome{
    Written,           // the list replaced the destination (the old one kept as ".bak")
    Cancelled,         // nothing written; the destination is untouched
    SourceMissing,     // no file at the source path: nothing written
    SourceUnreadable,  // the source could not be read: nothing written; see error
    Failed,            // the list could not be written; see error
};

struct [[nodiscard]] XmlToListResult {
  XmlToListOutcome outcome = XmlToListOutcome::Failed;
  size_t lines = 0;
  size_t devicesSkipped = 0;
  size_t clonesSkipped = 0;
  bool sourceCutShort = false;             // the source ends inside a game: the games read are listed
  size_t gamesLeftOut = 0;                 // entries of the source that could not be read as games
  std::vector<ListDrop> leftOut;           // the first of them, in source order
  std::string error;                       // the system's own words, when it gave any
  platform::PlatformFailure failure = {};  // the same, for a window to word
};

// The line telling how many games were left out and naming the first five:
// the count, then `reason` (a text that opens with a blank), then each rom name
// between double quotes (control bytes shown as "?"), or `entryAt` and the
// entry's byte offset for an entry without a name. "" when none was left out.
[[nodiscard]] std::string XmlListLeftOutNote(const XmlToListResult& result, std::string_view reason,
                                             std::string_view entryAt);

// The list's text; outcome Written means only "read". `text` is unusable unless
// the outcome is Written.
XmlToListResult XmlListText(const XmlToListRequest& request, Progress& progress, std::string& text);

// Reads the source and writes the list whole to `destination`, keeping the old
// one as destination + ".bak".
XmlToListResult MakeListFromXml(const XmlToListRequest& request, const std::filesystem::path& destination,
                                Progress& progress);

}  // namespace zentrova
