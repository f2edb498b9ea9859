/*
 * Turns the viewer's arguments into a CommandLine. ParseCommandLine takes off an optional leading
 * "--settings=" argument, joins the rest with single blanks and hands that text to
 * ParseCommandText. ParseCommandText finds the rom name and sets the option flags. Options are
 * found by substring search over an upper-cased copy, so their order, spacing and letter case do
 * not matter.
 */
#include "viewer/viewer_command_line.h"

#include <array>

#include "platform/path_names.h"
#include "platform/text_trim.h"

namespace zentrova::viewer {

namespace {

constexpr std::string_view kSettingsArgument = "--settings=";

// Upper-cases ASCII only: bytes outside a to z, non-ASCII ones included, pass through unchanged,
// so the caseless matches below fold only ASCII letters.
std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

}  // namespace

CommandLine ParseCommandText(std::string_view text) {
  CommandLine line;
  text = platform::TrimBlanks(text);
  // Blank input is the usage request rather than an error; the start-up then shows the usage text.
  if (text.empty()) {
    line.usageMode = true;
    return line;
  }
  // A trailing quote is dropped only when there was a leading one, e.g. "\"gng /nosnap\"" becomes
  // "gng /nosnap".
  if (text.front() == '"') {
    text = platform::TrimBlanks(text.substr(1));
    if (!text.empty() && text.back() == '"') text = platform::TrimBlanks(text.substr(0, text.size() - 1));
  }
  size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    line.romName = std::string(text);
  } else {
    // The rom name is whatever precedes the first slash, so "/nosnap" alone gives an empty rom
    // name with usageMode false, which the start-up logs and stops on.
    line.romName = std::string(platform::TrimBlanks(text.substr(0, slash)));
    const std::string upper = Upper(text);
    struct Option {
      std::string_view text;
      bool ViewerFlags::*flag;
    };
    static constexpr std::array<Option, 10> kOptions = {{{"/NOIMAGE", &ViewerFlags::noImage},
                                                         {"/NOTITLE", &ViewerFlags::noTitle},
                                                         {"/NOFLYER", &ViewerFlags::noFlyer},
                                                         {"/NOMARQUEE", &ViewerFlags::noMarquee},
                                                         {"/NOSNAP", &ViewerFlags::noSnap},
                                                         {"/NOCABINET", &ViewerFlags::noCabinet},
                                                         {"/NOCPANEL", &ViewerFlags::noCpanel},
                                                         {"/CENTER", &ViewerFlags::center},
                                                         {"/DEFAULTRTF", &ViewerFlags::defaultRtf},
                                                         {"/ONTOP", &ViewerFlags::onTop}}};
    // Every table entry is tested, so several options can be set at once. Matching is by plain
    // substring, so a longer word that contains an option's text also sets that option.
    for (const Option& option : kOptions) {
      if (upper.find(option.text) != std::string::npos) line.flags.*option.flag = true;
    }
  }
  // The ".zip" ending is stripped in any case after the option split, e.g. "GNG.Zip" becomes
  // "GNG". The size check keeps substr in range for names shorter than four characters.
  if (line.romName.size() >= 4 && Upper(line.romName.substr(line.romName.size() - 4)) == ".ZIP")
    line.romName = std::string(platform::TrimBlanks(std::string_view(line.romName).substr(0, line.romName.size() - 4)));
  return line;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  std::string settingsFile;
  size_t first = 0;
  // Only the first argument is checked for "--settings="; the same text in a later position
  // becomes part of the rom text.
  if (!arguments.empty() && arguments.front().starts_with(kSettingsArgument)) {
    settingsFile = arguments.front().substr(kSettingsArgument.size());
    first = 1;
  }
  std::string text;
  for (size_t i = first; i < arguments.size(); ++i) {
    if (i > first) text += ' ';
    text += arguments[i];
  }
  CommandLine line = ParseCommandText(text);
  // Set after parsing because ParseCommandText starts from a fresh CommandLine and has no way to
  // carry it.
  line.settingsFile = std::move(settingsFile);
  return line;
}

}  // namespace zentrova::viewer
