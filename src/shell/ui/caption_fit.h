#pragma once
// Sizes that let controls show their whole captions, measured with each
// control's own font and style, so a longer translation or a wider desktop font
// never cuts a caption.
#include <QRect>
#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace zentrova {

// The least width at which `control` shows its whole caption: a label's text, a
// button's, check box's or radio button's text beside what its style draws
// around it. Other controls answer their width as it is.
[[nodiscard]] int CaptionWidth(const QWidget& control);

// Places `controls` side by side in `row`, gap pixels apart: each gets its
// caption width, and the room left over is shared out evenly. When the row is
// too narrow the controls keep their caption widths and run past its end.
void SpreadInRow(const std::vector<QWidget*>& controls, QRect row, int gap);

// The least width of a window whose title bar shows `title` whole: the title in
// a bold title-bar font beside the frame's icon and three buttons. The window
// manager draws the bar with fonts of its own, so this is a generous guess.
[[nodiscard]] int WindowTitleWidth(const QString& title);

// `text` shortened with "…" so that `label` shows all of it at its size, for
// status lines that change while a window shows them: a word wider than the
// label (a path) keeps its two ends, and text past the label's last line is cut
// at its end. Text that fits comes back as it is.
[[nodiscard]] QString FitToLabel(const QLabel& label, const QString& text);

}  // namespace zentrova
