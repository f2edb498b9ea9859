#pragma once
// Tool windows inside the main window's workspace, as sub-windows: no click on
// the frame and no closed message box can put them behind it. A hosted window
// keeps working in its own terms: its place (read and saved by the window
// itself) is a place in the workspace, and a window that hides or closes itself
// takes its sub-window with it.
#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace zentrova {

// Puts a tool window, placed by its own load, into a sub-window of `workspace`:
// its place is read as a place in the workspace, the sub-window is sized to it
// and moved (and, when larger, shrunk) wholly into view. The window saves the
// sub-window's place when it closes; when the user never moved it, the place it
// asked for, so a stored place survives a smaller screen.
QMdiSubWindow* HostInWorkspace(QMdiArea* workspace, QWidget* window);

// The sub-window around a hosted window, or the window itself.
[[nodiscard]] QWidget* WindowFrame(QWidget* window);

// The workspace that `form` is or will be shown in: the one around it, or the
// one of the main window that owns it as a tool window. Null for any other window.
[[nodiscard]] QMdiArea* WorkspaceFor(const QWidget* form);

// The size `form` takes on the screen or in its workspace, its frame included.
[[nodiscard]] QSize HostedSize(QWidget* form);

// The inside of the workspace, laid out first when the frame is not shown yet.
[[nodiscard]] QSize WorkspaceSize(QMdiArea* workspace);

// Shows the window, restored when minimised, raised and active: in its workspace
// (moved back into view when the workspace shrank) for a hosted window, on the
// desktop for any other.
void BringToFront(QWidget* window);

}  // namespace zentrova
