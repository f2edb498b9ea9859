#include "shell/ui/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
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

}  // namespace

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

}  // namespace zentrova
