#pragma once
// The viewer's settings: a few keys of the main program's "Zentrova.inf" and the
// viewer's own "Zvette.inf", which overrides them and adds the display settings
// and the flag lines. Both files are plain "key=value" lines; the readers here
// take the text of a file (read once by the caller) and never fail: a line they
// do not know is passed over.
//
// Rules of "Zvette.inf": a line with "=" is a key line, its key the text before
// the first "=" (trimmed, any case, matched whole) and its value the text between
// the first and the second "=" (kept as it is); a line without "=" is a flag line,
// its trimmed text a flag name in any case. A flag is only ever set.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/image_kinds.h"

namespace zentrova::viewer {

struct ViewerFlags {
  bool noImage = false;
  bool noTitle = false;
  bool noFlyer = false;
  bool noMarquee = false;
  bool noSnap = false;
  bool noCabinet = false;
  bool noCpanel = false;
  bool center = false;
  bool onTop = false;
  bool defaultRtf = false;  // command line only
};

// Sets the flag named `name` (any case, "Center", "NoSnap" ...; "DefaultRtf" is no
// flag name here); false for any other word.
bool SetFlagByName(ViewerFlags& flags, std::string_view name);

// Colours are Windows colour numbers (blue in the high byte).
inline constexpr int32_t kGreen = 0x00FF00;
inline constexpr int32_t kBlack = 0;
inline constexpr int32_t kWhite = 0xFFFFFF;

// WHITE, BLACK, RED, GREEN, BLUE, CYAN, MAGENTA, YELLOW (trimmed, any case); any
// other name gives black.
int32_t ColorFromName(std::string_view name);
// The eight colours back to "White" ... "Yellow"; any other value gives "".
std::string ColorToName(int32_t color);

struct ViewerPaths {
  std::string index;     // the index file
  std::string history;   // history.dat
  std::string mameinfo;  // mameinfo.dat
  // One folder per kind, each ending with a separator, or empty for none.
  std::array<std::string, kImageKindCount> imageFolders;
  std::string savePath;  // folder for the saved sheets, ending with a separator; empty: none
  int language = -1;     // -1 until a file sets it; 0 French, else English
};

// The display settings, read when the window is made.
struct DisplaySettings {
  int width = -1;  // logical pixels; -1: the screen's
  int height = -1;
  std::string font = "Arial";
  int sizeHalfPoints = 20;
  int32_t color = kGreen;
  int32_t backColor = kBlack;
};

// "/" unless `path` already ends with "/" or "\"; an empty path stays empty (so
// an unset folder never becomes the root).
std::string AppendSeparator(std::string_view path);
// `path` up to and including its last separator; unchanged when it holds none.
std::string GetFolder(std::string_view path);
// The leading whole number of a text after blanks (an optional sign, digits and
// decimals cut); 0 when there is none.
int64_t LeadingWholeNumber(std::string_view text);
// The leading number with decimals; 0 when there is none.
double LeadingDecimal(std::string_view text);

// The defaults before any file is read: the index, history and mameinfo files in
// `folder`'s "DataFiles", no image folders, no save folder.
ViewerPaths DefaultViewerPaths(std::string_view folder);

// Reads the main program's keys from the text of "Zentrova.inf": DATAFILE2
// (history), DATAFILE3 (mameinfo), the six image folders and LANGUAGE, each key
// whole, until nine such lines have been read. Empty and "-1" values (a setting
// never made) are passed over. Backslashes in paths become "/".
void ReadMainInf(std::string_view text, ViewerPaths& paths);

// Reads the path keys, Language and SavePath of the text of "Zvette.inf". A path
// key ending with a separator is completed with "Index", "history.dat" or
// "mameinfo.dat"; image folders and SavePath get a final separator. Language is a
// number, else the word English (any case) gives 1 and any other word 0.
void ReadViewerInf(std::string_view text, ViewerPaths& paths);

// Reads the display keys and the flag lines of the text of "Zvette.inf". Width and
// Height are taken only when `takeSize`.
void ReadDisplaySettings(std::string_view text, bool takeSize, DisplaySettings& display, ViewerFlags& flags);

// The text of "Zvette.inf" as the viewer writes it at close: the paths in use,
// the configured folders, SavePath when set, the language, the screen's size,
// the font, its size in points and the colour names; CR LF after each line.
std::string ComposeViewerInf(const ViewerPaths& paths, const DisplaySettings& display, int screenWidth,
                             int screenHeight);

}  // namespace zentrova::viewer
