#pragma once
// The built-in page templates, used where a skin lacks its own file of the same
// role: the group page ("list.htm"), the complete list ("listroms.htm"), the main
// menu ("index.htm") and the game page ("rom.htm", also the default "search.htm").
// They are files of resources/pages carried in the program; each call returns a
// copy of one, byte for byte. `uiLanguage` is the interface language: 0 gives
// the French page, any other value (1 English, 2 a language file over English)
// the English one. The placeholders they hold are filled by the game page filler
// and the site generator. Nothing here can fail but an allocation; a caller that
// runs them inside `ErrorReporter::Guard` gets the empty text then.
#include <string>

namespace zentrova {

// One group page, the same in both languages, one line without line breaks:
// "#TITLE", "#LIST", "#HOME", "#VERMAME", "#VERZROVA".
std::string ListPageTemplate();

// The complete list: "#VERMAME", "#VERZROVA", "#COMPLETELIST", "#HOME", and a letter
// bar linking to the anchors "0" and "A" to "Z" that the inserted list carries.
// Begins with CR LF.
std::string CompleteListTemplate(int uiLanguage);

// The site's main menu: the five "#LIST..." group links, "#LISTROMS", "#HELP",
// "#VERMAME", "#VERZROVA". Begins with CR LF.
std::string MainMenuTemplate(int uiLanguage);

// One game's page with every game placeholder it shows and the navigation line
// "#PREVIOUS - #HOME - #NEXT". Begins with "<html>"; lines are joined by CR LF.
std::string GamePageTemplate(int uiLanguage);

}  // namespace zentrova
