#include "shell/ui/caption_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace zentrova {

namespace {

// What the button's style keeps around its text: its width less the room for text.
int ButtonFrameWidth(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button)) element = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) element = QStyle::SE_RadioButtonContents;
  int frame = button.width() - button.style()->subElementRect(element, &option, &button).width();
  if (!button.icon().isNull()) frame += button.iconSize().width() + 4;
  return frame;
}

// The height `text` takes in `label` at the label's text width.
int TextHeight(const QLabel& label, const QString& text, int width) {
  const int flags = label.wordWrap() ? Qt::TextWordWrap : 0;
  return label.fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), flags, text).height();
}

}  // namespace

QString FitToLabel(const QLabel& label, const QString& text) {
  const QFontMetrics metrics = label.fontMetrics();
  const QRect room =
      label.contentsRect().marginsRemoved(QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
  const int width = std::max(1, room.width());
  QStringList lines = text.split('\n');
  for (QString& line : lines) {
    QStringList words = line.split(' ');
    for (QString& word : words) {
      if (metrics.horizontalAdvance(word) > width) word = metrics.elidedText(word, Qt::ElideMiddle, width);
    }
    line = words.join(' ');
    if (!label.wordWrap() && metrics.horizontalAdvance(line) > width) {
      line = metrics.elidedText(line, Qt::ElideMiddle, width);
    }
  }
  QString fitted = lines.join('\n');
  // Too many lines: cut the end, a little more each time, until the lines fit.
  for (int budget = width * std::max(1, room.height() / metrics.lineSpacing());
       TextHeight(label, fitted, width) > room.height() && budget > 0; budget -= std::max(1, width / 4)) {
    QString flat = fitted;
    flat.replace('\n', ' ');
    fitted = metrics.elidedText(flat, Qt::ElideRight, budget);
  }
  return fitted;
}

int CaptionWidth(const QWidget& control) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->sizeHint().width();
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + ButtonFrameWidth(*button);
  }
  return control.width();
}

void SpreadInRow(const std::vector<QWidget*>& controls, QRect row, int gap) {
  if (controls.empty()) return;
  int used = gap * static_cast<int>(controls.size() - 1);
  for (const QWidget* control : controls) used += CaptionWidth(*control);
  const int count = static_cast<int>(controls.size());
  const int spare = std::max(0, row.width() - used);
  int left = row.left();
  int index = 0;
  for (QWidget* control : controls) {
    // The first `spare % count` controls take one pixel more, so the row ends where it should.
    const int width = CaptionWidth(*control) + spare / count + (index < spare % count ? 1 : 0);
    control->setGeometry(left, row.top(), width, row.height());
    left += width + gap;
    ++index;
  }
}

int WindowTitleWidth(const QString& title) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The frame's icon and three buttons, their gaps and the title's own margins
  // take about nine line heights on common desktops (openbox among them).
  return metrics.horizontalAdvance(title) + 9 * metrics.height();
}

}  // namespace zentrova
