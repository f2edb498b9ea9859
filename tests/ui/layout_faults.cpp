/*
 * Finds layout faults in a shown Qt window so that tests can assert there are none. LayoutFaults
 * checks the window's size against the room given and then hands the window to CollectFaults.
 * CollectFaults walks the visible child controls, descending into each one unless it lays out its
 * own inner parts. For every control it reports running past the parent's edge, overlapping a
 * sibling and a caption that needs more room than it has. Each fault is one readable line, so an
 * empty list means no fault was found.
 */
#include "ui/layout_faults.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace zentrova::testing {

namespace {

// Uses the object name, or the class name when that is empty, and appends any "index" property.
// For example, an unnamed push button with index 3 becomes "QPushButton(3)".
QString Name(const QWidget& widget) {
  QString name = widget.objectName().isEmpty() ? QString(widget.metaObject()->className()) : widget.objectName();
  QVariant index = widget.property("index");
  if (index.isValid()) name += QString("(%1)").arg(index.toInt());
  return name;
}

// Writes a size as width x height, for example "120x24".
QString Size(QSize size) { return QString("%1x%2").arg(size.width()).arg(size.height()); }

// Qt's compound controls place their own inner parts; only what the windows
// place is looked at.
bool PlacesItsOwnParts(const QWidget& widget) {
  // These controls still get the edge, overlap and caption checks, but their children are not
  // walked.
  return qobject_cast<const QAbstractScrollArea*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
         qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
         qobject_cast<const QTabBar*>(&widget) || qobject_cast<const QMenuBar*>(&widget);
}

// Fills the style option the style needs in order to place a button's parts. The flat and default
// features change the push button frame, and so the room left for text.
QStyleOptionButton ButtonOption(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  if (auto* push = qobject_cast<const QPushButton*>(&button)) {
    if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
    if (push->autoDefault() || push->isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  }
  return option;
}

// The text's room inside a button, check box or radio button, by its style.
QRect ButtonTextRoom(const QAbstractButton& button) {
  QStyleOptionButton option = ButtonOption(button);
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button)) element = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) element = QStyle::SE_RadioButtonContents;
  QRect room = button.style()->subElementRect(element, &option, &button);
  // An icon moves the text room's left edge by the icon width plus 4; a 16-pixel icon moves it by
  // 20.
  if (!button.icon().isNull()) room.setLeft(room.left() + button.iconSize().width() + 4);
  return room;
}

// The width a wrapped label needs for its longest word, which no line break splits.
int LongestWordWidth(const QLabel& label) {
  int widest = 0;
  // Static, so the pattern is built once for all labels.
  static const QRegularExpression kSpaces("\\s+");
  for (const QString& word : label.text().split(kSpaces, Qt::SkipEmptyParts)) {
    widest = std::max(widest, label.fontMetrics().horizontalAdvance(word));
  }
  const QMargins margins = label.contentsMargins();
  // Adds both contents margins, the label margin on each side and the indent; a negative indent
  // adds nothing.
  return widest + margins.left() + margins.right() + 2 * label.margin() + std::max(0, label.indent());
}

// Gives an empty string when a caption fits or the caption is empty. Otherwise it gives a message
// with the room needed and the room the control has. Widgets that are not labels, buttons or group
// boxes always give an empty string.
QString CaptionFault(const QWidget& widget) {
  if (auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty()) return {};
    QSize need = label->sizeHint();
    // A wrapped caption needs its longest word on one line, and its lines.
    if (label->wordWrap()) need = QSize(LongestWordWidth(*label), label->heightForWidth(label->width()));
    if (need.width() <= label->width() && need.height() <= label->height()) return {};
    return QString("label %1 \"%2\" needs %3, has %4")
        .arg(Name(widget), label->text(), Size(need), Size(label->size()));
  }
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    if (button->text().isEmpty()) return {};
    // TextShowMnemonic measures the text as the button draws it, with access-key marks removed and
    // "&&" shown as one "&".
    QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    QRect room = ButtonTextRoom(*button);
    if (need.width() <= room.width() && need.height() <= room.height()) return {};
    return QString("button %1 \"%2\" needs %3, has %4")
        .arg(Name(widget), button->text(), Size(need), Size(room.size()));
  }
  if (auto* box = qobject_cast<const QGroupBox*>(&widget)) {
    if (box->title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // Asks the style for the title rectangle, and the title fits only when that rectangle lies
    // wholly inside the box.
    QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (box->rect().contains(title)) return {};
    return QString("group box %1 \"%2\" needs %3, has %4")
        .arg(Name(widget), box->title(), Size(title.size()), Size(box->size()));
  }
  return {};
}

// Takes only direct children that are widgets, visible and not windows of their own. Deeper levels
// are reached by recursion in CollectFaults.
std::vector<QWidget*> ShownControls(const QWidget& parent) {
  std::vector<QWidget*> shown;
  for (QObject* object : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && !widget->isWindow() && widget->isVisible()) shown.push_back(widget);
  }
  return shown;
}

// A caption drawn twice a pixel or two apart is one caption over its shadow.
bool CaptionOverItsShadow(const QWidget& one, const QWidget& other) {
  auto* first = qobject_cast<const QLabel*>(&one);
  auto* second = qobject_cast<const QLabel*>(&other);
  if (!first || !second || first->text().isEmpty() || first->text() != second->text()) return false;
  QPoint offset = first->geometry().topLeft() - second->geometry().topLeft();
  // Up to 2 pixels on each axis counts as a shadow, so labels at (10,10) and (11,12) pass.
  return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
}

// Geometry is in the parent's coordinates, so the edge check uses the parent's own rect. Because j
// starts after i, each pair of siblings is compared once.
void CollectFaults(const QWidget& parent, QStringList& faults) {
  std::vector<QWidget*> controls = ShownControls(parent);
  for (size_t i = 0; i < controls.size(); ++i) {
    const QWidget& control = *controls[i];
    if (!parent.rect().contains(control.geometry())) {
      faults << QString("%1 runs past the edge of %2").arg(Name(control), Name(parent));
    }
    for (size_t j = i + 1; j < controls.size(); ++j) {
      if (control.geometry().intersects(controls[j]->geometry()) && !CaptionOverItsShadow(control, *controls[j])) {
        faults << QString("%1 and %2 overlap in %3").arg(Name(control), Name(*controls[j]), Name(parent));
      }
    }
    if (QString fault = CaptionFault(control); !fault.isEmpty()) faults << fault;
    // Faults from every level go into the same list.
    if (!PlacesItsOwnParts(control)) CollectFaults(control, faults);
  }
}

}  // namespace

// The window's own position is not checked, only its size against room. The window itself is
// walked unless it is one of the compound controls.
QStringList LayoutFaults(const QWidget& window, QSize room) {
  QStringList faults;
  QSize size = window.size();
  if (size.width() > room.width() || size.height() > room.height()) {
    faults << QString("%1 is %2, larger than the room of %3").arg(Name(window), Size(size), Size(room));
  }
  if (!PlacesItsOwnParts(window)) CollectFaults(window, faults);
  return faults;
}

}  // namespace zentrova::testing
