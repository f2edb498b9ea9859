/*
 * Checks the two caption helpers. FitToLabel shortens a text until a label of a given size shows
 * all of it. SpreadInRow lays controls side by side in a row, each at least as wide as
 * CaptionWidth says. Each test calls testing::App() first, so the widgets and their font metrics
 * are available.
 */
#include "shell/ui/caption_fit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "ui_test_support.h"

namespace zentrova {
namespace {

constexpr QChar kEllipsis(0x2026);

// Whether `label` shows all of its text at its size.
bool Fits(const QLabel& label) {
  const QRect room = label.contentsRect();
  const int flags = label.wordWrap() ? Qt::TextWordWrap : 0;
  // The height of 1 << 20 lets the measure grow downward, so a text with more lines than the label
  // holds shows up as too tall instead of being cut at the box.
  const QRect used = label.fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, label.text());
  return used.width() <= room.width() && used.height() <= room.height();
}

TEST(FitToLabel, ShortensOnlyWhatDoesNotFitKeepingWhatMatters) {
  testing::App();
  const QString path = "/home/someone/games/arcade/emulators/mame/artwork/flyers/collection/galforce.png";
  struct Case {
    const char* what;
    QString text;
    bool wrap;
    int lines;
    bool shortened;
    QString start;
    QString end;
  } cases[] = {
      {"a short step", "Create Notes.txt file", true, 2, false, "Create", "file"},
      {"a path on one line keeps both ends", path, false, 1, true, "/home", "galforce.png"},
      {"a path among words keeps both ends", "Copying " + path + " now", true, 2, true, "Copying /home", "now"},
      {"a text past the last line ends in an ellipsis",
       QString("Downloading the pictures of every game, one after the other. ").repeated(4), true, 2, true,
       "Downloading", QString(kEllipsis)},
      {"lines of their own", "First line\nSecond line", true, 2, false, "First", "line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QLabel label;
    label.setWordWrap(c.wrap);
    // The label is 260 pixels wide and has room for `lines` line spacings of its font plus 2
    // pixels. With 2 lines, the sentence repeated four times cannot fit and must end in the
    // ellipsis.
    label.resize(260, label.fontMetrics().lineSpacing() * c.lines + 2);
    label.setText(FitToLabel(label, c.text));
    EXPECT_TRUE(Fits(label)) << label.text().toStdString();
    // A text that already fits must come back unchanged, and one that does not must come back
    // different.
    EXPECT_EQ(label.text() != c.text, c.shortened) << label.text().toStdString();
    EXPECT_TRUE(label.text().startsWith(c.start)) << label.text().toStdString();
    EXPECT_TRUE(label.text().endsWith(c.end)) << label.text().toStdString();
  }
}

TEST(FitToLabel, ALabelTooSmallForAnyTextGetsItShortened) {
  testing::App();
  QLabel label;
  label.setWordWrap(true);
  label.resize(3, 3);
  const QString text = "Downloading the pictures of every game";
  EXPECT_LT(FitToLabel(label, text).size(), text.size());
}

TEST(SpreadInRow, EachControlGetsItsCaptionAndTheRowIsShared) {
  testing::App();
  QWidget window;
  auto* shortButton = new QPushButton("Go", &window);
  auto* longButton = new QPushButton("Download && Unzip every archive", &window);
  auto* box = new QCheckBox("Delete when done", &window);
  for (int rowWidth : {200, 600}) {
    SCOPED_TRACE(rowWidth);
    const QRect row(10, 20, rowWidth, 28);
    SpreadInRow({shortButton, longButton, box}, row, 6);
    // Starting one gap left of the row makes the first control's expected x the row's left edge,
    // 10.
    int previousEnd = row.left() - 6;
    for (QWidget* control :
         {static_cast<QWidget*>(shortButton), static_cast<QWidget*>(longButton), static_cast<QWidget*>(box)}) {
      EXPECT_GE(control->width(), CaptionWidth(*control)) << "never narrower than its caption";
      EXPECT_EQ(control->x(), previousEnd + 6) << "side by side, a gap apart";
      EXPECT_EQ(control->geometry().top(), row.top());
      previousEnd = control->x() + control->width();
    }
    // The three caption widths plus the two gaps of 6 between them. Only when that sum fits is the
    // row expected to be filled exactly, which a 200-wide row may not allow.
    const int captions = CaptionWidth(*shortButton) + CaptionWidth(*longButton) + CaptionWidth(*box) + 12;
    if (captions <= rowWidth) {
      EXPECT_EQ(previousEnd, row.left() + row.width()) << "a wide row is filled to its end";
    }
  }
}

}  // namespace
}  // namespace zentrova
