// The controls of the database window's six pages and where they sit.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "maintenance/ui/database_window.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"

namespace zentrova {

namespace {

// The two buttons at the foot of a page.
const QRect kFirstFootButton(350, 408, 110, 30);
const QRect kSecondFootButton(472, 408, 110, 30);

// A page's path row: its label, then the box with its browse button below it.
void PathRow(DatabaseWindow& form, QWidget* page, int index, int label, int top) {
  form.Label1[label]->setGeometry(15, top, 570, 18);
  form.Text1[index] = new QLineEdit(page);
  form.Text1[index]->setObjectName("Text1");
  form.Text1[index]->setProperty("index", index);
  form.Text1[index]->setGeometry(15, top + 20, 520, 24);
  form.Command1[index] = new QPushButton("...", page);
  form.Command1[index]->setObjectName("Command1");
  form.Command1[index]->setProperty("index", index);
  form.Command1[index]->setGeometry(540, top + 20, 42, 24);
}

}  // namespace

QPushButton* DatabaseWindow::Button(QWidget* page, const char* name, const QRect& place) {
  auto* button = new QPushButton(page);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

QLabel* DatabaseWindow::Text(QWidget* page, const char* name, const QRect& place, bool wrap) {
  auto* label = new QLabel(page);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setWordWrap(wrap);
  if (wrap) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void DatabaseWindow::BuildMenuPage() {
  QWidget* page = Frame1[0];
  auto hidden = [&](const char* name, ButtonColour colour, bool pressed) {
    auto* picture = new ImageControl(page, name);
    picture->SetPicture(QPixmap::fromImage(DrawPanelButton(colour, pressed)));
    picture->hide();
    return picture;
  };
  JauneUp = hidden("JauneUp", ButtonColour::Yellow, false);
  JauneDn = hidden("JauneDn", ButtonColour::Yellow, true);
  BlancUp = hidden("BlancUp", ButtonColour::White, false);
  BlancDn = hidden("BlancDn", ButtonColour::White, true);

  QFont captionFont = font();
  captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
  captionFont.setBold(true);
  // Shadows first, so each caption lies over its shadow.
  for (int index = 2 * kMenuItems - 1; index >= 0; --index) {
    int item = index % kMenuItems;
    auto* label = new PressableLabel(page, "Label6");
    label->setProperty("index", index);
    label->setFont(captionFont);
    label->setGeometry(200, 92 + 64 * item, 340, 26);
    label->setFocusPolicy(Qt::NoFocus);
    Label6[index] = label;
  }
  for (int item = 0; item < kMenuItems; ++item) {
    auto* image = new ImageControl(page, "Image2");
    image->setProperty("index", item);
    image->move(148, 86 + 64 * item);
    Image2[item] = image;
  }
}

void DatabaseWindow::BuildUpdatePage() {
  QWidget* page = Frame1[1];
  for (int index = 0; index < kMenuItems; ++index) {
    Command11[index] = Button(page, "Command11", QRect(150, 60 + 64 * index, 300, 40));
    Command11[index]->setProperty("index", index);
  }
  Label3 = Text(page, "Label3", QRect(60, 60, 480, 300), true);
  Label3->hide();
}

void DatabaseWindow::BuildDownloadPage() {
  QWidget* page = Frame1[2];
  Label1[13] = Text(page, "Label1", QRect(15, 8, 570, 62), true);
  Label1[13]->setProperty("index", 13);
  Label7 = Text(page, "Label7", QRect(132, 74, 200, 18));
  static const char* const kRowNames[kDownloadRows] = {"History",  "Catver",     "Cat32",    "Wizsort",
                                                       "Nplayers", "Nplayers32", "MameInfo", "Cheat",
                                                       "Command",  "Hiscore",    "Controls"};
  for (int row = 0; row < kDownloadRows; ++row) {
    const int top = 94 + 28 * row;
    Chk1[row] = new ImageControl(page, "Chk1");
    Chk1[row]->setProperty("index", row);
    Chk1[row]->move(15, top + 6);
    Chk1Txt[row] = new PressableLabel(page, "Chk1Txt");
    Chk1Txt[row]->setProperty("index", row);
    Chk1Txt[row]->setText(kRowNames[row]);
    Chk1Txt[row]->setGeometry(34, top + 2, 94, 22);
    Text2[row] = new QLineEdit(page);
    Text2[row]->setObjectName("Text2");
    Text2[row]->setProperty("index", row);
    Text2[row]->setGeometry(132, top, 390, 24);
    Command8[row] = Button(page, "Command8", QRect(528, top, 54, 24));
    Command8[row]->setProperty("index", row);
    Command8[row]->setText("Site");
  }
  Command6 = Button(page, "Command6", kFirstFootButton);
  Command7 = Button(page, "Command7", kSecondFootButton);
}

void DatabaseWindow::BuildPathsPages() {
  for (int index = 0; index < 15; ++index) {
    if (index == 13) continue;
    Label1[index] = Text(Frame1[index <= 5 ? 3 : 4], "Label1", QRect());
    Label1[index]->setProperty("index", index);
  }
  for (int index = 0; index <= 5; ++index) PathRow(*this, Frame1[3], index, index, 8 + 54 * index);
  Label2 = Text(Frame1[3], "Label2", QRect(15, 340, 570, 44), true);
  Command3 = Button(Frame1[3], "Command3", kFirstFootButton);
  Command3->setText("&Ok");
  Command2 = Button(Frame1[3], "Command2", kSecondFootButton);

  QWidget* page = Frame1[4];
  for (int index = 6; index <= 9; ++index) PathRow(*this, page, index, index, 8 + 54 * (index - 6));
  Label1[10]->setGeometry(15, 228, 570, 18);
  Label1[11]->setGeometry(15, 254, 90, 24);
  Combo1 = new QComboBox(page);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(110, 252, 200, 26);
  PathRow(*this, page, 10, 12, 284);
  PathRow(*this, page, 11, 14, 338);
  Command5 = Button(page, "Command5", kFirstFootButton);
  Command4 = Button(page, "Command4", kSecondFootButton);
  Command4->setText("&Ok");
}

void DatabaseWindow::BuildSelectivePage() {
  QWidget* page = Frame1[5];
  Label4 = Text(page, "Label4", QRect(15, 10, 570, 20));
  List1 = new QListWidget(page);
  List1->setObjectName("List1");
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  List1->setGeometry(15, 38, 250, 350);
  Label5 = Text(page, "Label5", QRect(285, 38, 297, 350), true);
  Command9 = Button(page, "Command9", kFirstFootButton);
  Command10 = Button(page, "Command10", kSecondFootButton);
}

}  // namespace zentrova
