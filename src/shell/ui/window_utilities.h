#pragma once
// Window-side helpers shared by every form: placement in twips, dialogs, beeps,
// the flat look, and message boxes that turn "|" into line breaks.
#include <QString>
#include <string>
#include <string_view>

class QWidget;
class QLineEdit;

namespace zentrova {

inline constexpr int kTwipsPerPixel = 15;

// Moves `form` to the centre of `owner` (the screen when null), a little above the middle;
// a tool window of the frame, to the centre of the frame's workspace.
void CenterForm(QWidget* form, QWidget* owner = nullptr);
// Trims the box's text and selects all of it.
void SelectAllText(QLineEdit* box);
// The system sound of a message kind (16 error, 48 warning, other information).
void PlayBeep(int kind);
// Flat borders for the form's controls whose names hold "Text" or "Command".
void FlattenControls(QWidget* form);

// The folder dialog; see BrowseResult for what cancel gives.
std::string BrowseFolder(QWidget* owner, std::string_view currentPath, std::string_view title, bool emptyOnCancel);
// The open or save dialog with a filter written "Name|*.a;*.b|Other|*.c"; an
// empty filter shows TXT files. Cancel gives "".
std::string ShowFileDialog(QWidget* owner, std::string_view fileName, bool saveDialog, std::string_view filter);
// Qt's filter text for a filter written "Name|*.a;*.b|Other|*.c".
QString ToQtFilter(std::string_view filter);

// Text from files made readable: UTF-8, else Windows-1252.
QString DisplayText(std::string_view bytes);
// A table text for a message box: readable, every "|" a line break.
QString MessageText(std::string_view text);
// A caption text for a label: readable, "&&" shows one "&", a single "&" marks nothing.
QString LabelText(std::string_view text);

}  // namespace zentrova
