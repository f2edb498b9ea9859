#pragma once
// The search window's HTML sheet: the page of one game written into the run's
// temporary folder and opened with the desktop's opener. A skin that cannot be
// opened or unpacked is told in a message box and no page is opened.
#include <functional>
#include <string>

class QWidget;

namespace zentrova {

struct ShellState;
class GameDatabase;
class SiteAddresses;

using HtmlSheetOpener = std::function<void(const std::string& rom, const std::string& skin, bool imagesOnline)>;

// `owner` (may be null) parents the message box. `open` opens the page; the
// desktop's opener when empty.
HtmlSheetOpener MakeHtmlSheetOpener(ShellState& shell, GameDatabase& database, SiteAddresses& sites, QWidget* owner,
                                    std::function<void(const std::string& page)> open = {});

}  // namespace zentrova
