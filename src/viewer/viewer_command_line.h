#pragma once
// The viewer's command line: "Zvette [--settings=FILE] Romname [/noimage /notitle
// /noflyer /nomarquee /nosnap /nocabinet /nocpanel /center /defaultrtf /ontop]".
//
// A first argument "--settings=FILE" names the settings file to read instead of
// the viewer's own "Zvette.inf" (the main program passes a one-launch file so).
// The other arguments are joined with blanks and read as one text: blanks
// trimmed; a leading double quote dropped, then a trailing one; the rom name is
// the text before the first "/" (trimmed) and each option counts when its text
// occurs anywhere in the text, any case; a final ".zip" is dropped from the rom.
#include <string>
#include <string_view>
#include <vector>

#include "viewer/viewer_settings.h"

namespace zentrova::viewer {

struct CommandLine {
  std::string settingsFile;  // from "--settings="; empty when not given
  std::string romName;       // letter case kept, without ".zip"
  bool usageMode = false;    // nothing on the command line: show how to use it
  ViewerFlags flags;
};

// Reads the arguments after the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// Reads the command line as one text (the part after "--settings=").
CommandLine ParseCommandText(std::string_view text);

// The message logged when a command line holds options but no rom name.
inline constexpr std::string_view kRomNameEmptyMessage =
    "Rom name is empty. Please Type : ZVETTE.EXE Romname [/noimage /notitle /noflyer /nomarquee /nosnap /nocabinet "
    "/nocpanel /center /defaultrtf]";

}  // namespace zentrova::viewer
