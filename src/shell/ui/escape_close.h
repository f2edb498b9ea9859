#pragma once
// Escape closes a tool window, as it closes a dialog: the window's own close
// handling still decides (a window busy with a long operation refuses). A window
// that gives Escape a meaning of its own sets the property kOwnEscape.
class QWidget;

namespace zentrova {

inline constexpr const char* kOwnEscape = "ownEscape";

// Installs the Escape key on `window` once; dialogs keep Qt's own.
void CloseOnEscape(QWidget* window);

}  // namespace zentrova
