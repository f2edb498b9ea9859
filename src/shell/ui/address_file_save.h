#pragma once
// Saving the site addresses a window edits, as that window closes. The log that
// would keep a failure lies beside the address file, often on the same full
// disk, so the user is told in a message box.
class QWidget;

namespace zentrova {

class SiteAddresses;
class UiText;

// Writes the site-address file; a save that did not land is told in a message
// box parented to `parent`, naming the file and the system's reason in the
// interface's language. The edits stay in `sites` for the next save.
void SaveAddresses(QWidget* parent, const UiText& texts, SiteAddresses& sites);

}  // namespace zentrova
