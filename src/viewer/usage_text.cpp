/*
 * Builds the usage screen shown when the viewer gets no command line. It is made of three parts: a
 * fixed exit hint, a line naming the program with an optional site, and a fixed block of syntax,
 * option and settings-key lines. The site text is the only input; every other line is a
 * compile-time constant, returned as one string.
 */
#include "viewer/usage_text.h"

#include <array>

namespace zentrova::viewer {

std::string BuildUsageText(std::string_view site) {
  // The lines that follow the site line, in display order. Adding a line means raising the 43:
  // with more initializers than that the array does not compile, and with fewer the unused slots
  // are empty views that each add a blank line.
  static constexpr std::array<std::string_view, 43> kAfterSite = {
      "",
      " Zentrovette must be used with a command line. Use the following syntax :",
      "",
      " ZVETTE.EXE Romname [/noimage /notitle /noflyer /nomarquee /nosnap /nocabinet /nocpanel /center /defaultrtf]",
      "",
      "   Romname : the name of the rom in Mame. For example : 'gng' or 'gng.zip' for Ghosts'n Goblins.",
      "",
      " Options :",
      "   /ontop      : the window will always be on top.",
      "   /noimage    : none of the image will be displayed.",
      "   /notitle    : no title image will be displayed.",
      "   /noflyer    : no flyer image will be displayed.",
      "   /nomarquee  : no marquee image will be displayed.",
      "   /nosnap     : no snap image will be displayed.",
      "   /nocabinet  : no cabinet image will be displaed.",
      "   /nocpanel   : no cpanel image will be displayed.",
      "   /center     : forces the window to be displayed at the center of the screen.",
      "   /defaultrtf : saves the file Zvette.rtf which you can then modify as you wish.",
      "",
      " You can also edit the Zvette.inf file with the following flags :",
      "",
      "  IndexPath={path}\\[index.]          specify the path to the index file created by Zentrova. ",
      "  HistoryPath={path}\\[history.dat]   specify the path to the history.dat file used by Zentrova.",
      "  MameinfoPath={path}\\[mameinfo.dat] specify the path to the mameinfo.dat file used by Zentrova.",
      "  TitlesPath={path}\\                 specify where the titles images are.",
      "  SnapPath={path}\\                   specify where the snap images are.",
      "  MarqueesPath={path}\\               specify where the marquees images are.",
      "  CabinetsPath={path}\\               specify where the cabinets images are.",
      "  CpanelPath={path}\\                 specify where then Cpanel images are.",
      "  FlyersPath={path}\\                 specify where the flyers images are.",
      "  SavePath={path}\\                   enter a path if you wish to save the results to rtf files.",
      "  Language=0 or 1                    if 0, then French, if 1, then English.",
      "  Width=w                            w is the width of the window in pixels.",
      "  Height=h                           h is the height of the window in pixels.",
      "  Font={font name}                   specify the font to use in the window.",
      "  Size=s                             s is the size of the font (for example 12).",
      "  Color={color}                      specify the color of the font.",
      "  Backcolor={color}                  specify the color of the background.",
      "        {color} can be : white, black, blue, red, green, yellow, cyan or magenta.",
      " The last options in the Zvette.inf are the same as the ones in the command line, that is :",
      "  NoImage, NoTitle, NoFlyer, NoMarquee, NoSnap, NoCabinet, NoCpanel,OnTop and Center.",
      "",
      " While displaying, you can use up, down, left and right to scroll. Hit 'Esc' or '&' key to exit."};
  // The text opens with the exit hint and a blank line, so the site line is the third line of the
  // screen.
  std::string text = " [Press 'ESC' key to exit]\n\n";
  // With an empty site the sentence ends after the program name, with no dangling "See :". A site
  // S gives " Zentrovette is part of Zentrova. See : S" instead.
  text += site.empty() ? std::string(" Zentrovette is part of Zentrova.")
                       : " Zentrovette is part of Zentrova. See : " + std::string(site);
  text += '\n';
  // Lines are joined, not terminated: a newline goes only between entries, so the text ends with
  // the last line's characters and no trailing newline. The first entry is empty, which puts a
  // blank line right after the site line.
  for (size_t i = 0; i < kAfterSite.size(); ++i) {
    text += kAfterSite[i];
    if (i + 1 < kAfterSite.size()) text += '\n';
  }
  return text;
}

}  // namespace zentrova::viewer
