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
// The second foot button starts 12 px after the first ends (350 + 110 + 12 = 472) and ends at 582,
// the right edge the other rows use.
const QRect kSecondFootButton(472, 408, 110, 30);

}  // namespace

// A page's path row: its label, then the box with its browse button below it.
void DatabaseWindow::AddPathRow(QWidget* page, int box, int labelIndex, int top) {
  // The box and its browse button sit 20 px under the label and carry the box number as "index".
  // The label carries labelIndex, which is 12 for the chosen file's row and 14 for the rom
  // folder's. Callers space rows 54 px apart.
  pathLabels_[box] = Text(page, "Label1", QRect(15, top, 570, 18));
  pathLabels_[box]->setProperty("index", labelIndex);
  pathBoxes_[box] = new QLineEdit(page);
  pathBoxes_[box]->setObjectName("Text1");
  pathBoxes_[box]->setProperty("index", box);
  pathBoxes_[box]->setGeometry(15, top + 20, 520, 24);
  browseButtons_[box] = new QPushButton("...", page);
  browseButtons_[box]->setObjectName("Command1");
  browseButtons_[box]->setProperty("index", box);
  browseButtons_[box]->setGeometry(540, top + 20, 42, 24);
}

// The button is created without text; callers that need a caption set it themselves.
QPushButton* DatabaseWindow::Button(QWidget* page, const char* name, const QRect& place) {
  auto* button = new QPushButton(page);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

// A wrapping label is aligned top-left, so text of several lines starts at the top of its box
// instead of being centred.
QLabel* DatabaseWindow::Text(QWidget* page, const char* name, const QRect& place, bool wrap) {
  auto* label = new QLabel(page);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setWordWrap(wrap);
  if (wrap) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void DatabaseWindow::BuildMenuPage() {
  QWidget* page = pages_[kMenuPage];
  // Four hidden picture controls hold the drawn yellow and white panel buttons, up and down; they
  // are never shown by this code.
  auto hidden = [&](const char* name, ButtonColour colour, bool pressed) {
    auto* picture = new ImageControl(page, name);
    picture->SetPicture(QPixmap::fromImage(DrawPanelButton(colour, pressed)));
    picture->hide();
    return picture;
  };
  yellowUp_ = hidden("JauneUp", ButtonColour::Yellow, false);
  yellowDown_ = hidden("JauneDn", ButtonColour::Yellow, true);
  whiteUp_ = hidden("BlancUp", ButtonColour::White, false);
  whiteDown_ = hidden("BlancDn", ButtonColour::White, true);

  QFont captionFont = font();
  // The captions use the window font scaled by 1.25 and bold, e.g. 8 pt becomes 10 pt.
  captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
  captionFont.setBold(true);
  // Shadows first, so each caption lies over its shadow. Captions are "Label6"
  // 0..4, their shadows 5..9.
  auto caption = [&](int item, int index) {
    auto* label = new PressableLabel(page, "Label6");
    label->setProperty("index", index);
    label->setFont(captionFont);
    // Items are 64 px apart, so item 2's caption and shadow both sit at y = 92 + 128 = 220.
    label->setGeometry(200, 92 + 64 * item, 340, 26);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
  };
  // The shadow of item i gets index i + 5; for example, item 2's shadow is "Label6" index 7.
  for (int item = kMenuItems - 1; item >= 0; --item) menuShadows_[item] = caption(item, item + kMenuItems);
  for (int item = kMenuItems - 1; item >= 0; --item) menuCaptions_[item] = caption(item, item);
  // Each picture button starts 6 px above its caption row (86 against 92) and at x = 148, left of
  // the caption at 200.
  for (int item = 0; item < kMenuItems; ++item) {
    auto* image = new ImageControl(page, "Image2");
    image->setProperty("index", item);
    image->move(148, 86 + 64 * item);
    menuButtons_[item] = image;
  }
}

// Five buttons 64 px apart from y = 60: the last one starts at 316 and ends at 356.
void DatabaseWindow::BuildUpdatePage() {
  QWidget* page = pages_[kUpdatePage];
  for (int button = 0; button < kUpdateButtons; ++button) {
    updateButtons_[button] = Button(page, "Command11", QRect(120, 60 + 64 * button, 360, 40));
    updateButtons_[button]->setProperty("index", button);
  }
  // The notice covers the same area as the buttons (60 to 360) and is shown in their place while
  // an operation runs.
  updateNotice_ = Text(page, "Label3", QRect(60, 60, 480, 300), true);
  updateNotice_->hide();
}

void DatabaseWindow::BuildDownloadPage() {
  QWidget* page = pages_[kDownloadPage];
  // Room for four lines of the intro, as a larger desktop font needs.
  downloadIntro_ = Text(page, "Label1", QRect(15, 8, 570, 78), true);
  downloadIntro_->setProperty("index", 13);
  addressHeading_ = Text(page, "Label7", QRect(132, 88, 200, 18));
  // Rows are 26 px apart from 108. With eleven rows the last starts at 368 and ends at 392, above
  // the foot buttons at 408.
  for (int row = 0; row < kDownloadRows; ++row) {
    const int top = 108 + 26 * row;
    downloadTicks_[row] = new ImageControl(page, "Chk1");
    downloadTicks_[row]->setProperty("index", row);
    downloadTicks_[row]->move(15, top + 6);
    downloadTickCaptions_[row] = new PressableLabel(page, "Chk1Txt");
    downloadTickCaptions_[row]->setProperty("index", row);
    // The tick's caption comes from SiteAddresses for the same row number that indexes the
    // addresses.
    downloadTickCaptions_[row]->setText(SiteAddresses::DataFileCaption(row));
    downloadTickCaptions_[row]->setGeometry(34, top + 2, 94, 22);
    downloadAddresses_[row] = new QLineEdit(page);
    downloadAddresses_[row]->setObjectName("Text2");
    downloadAddresses_[row]->setProperty("index", row);
    downloadAddresses_[row]->setGeometry(132, top, 390, 24);
    siteButtons_[row] = Button(page, "Command8", QRect(528, top, 54, 24));
    siteButtons_[row]->setProperty("index", row);
    siteButtons_[row]->setText("Site");
  }
  downloadButton_ = Button(page, "Command6", kFirstFootButton);
  closeDownloadsButton_ = Button(page, "Command7", kSecondFootButton);
}

void DatabaseWindow::BuildPathsPages() {
  QWidget* first = pages_[kFirstPathsPage];
  // Boxes 0..5 fill the first page. Box 5's row starts at 278 and its box ends at 322, above the
  // hint at 340.
  for (int box = 0; box <= 5; ++box) AddPathRow(first, box, box, 8 + 54 * box);
  pathsHint_ = Text(first, "Label2", QRect(15, 340, 570, 44), true);
  firstPathsOkButton_ = Button(first, "Command3", kFirstFootButton);
  firstPathsOkButton_->setText("&Ok");
  nextPathsButton_ = Button(first, "Command2", kSecondFootButton);

  QWidget* second = pages_[kSecondPathsPage];
  // Boxes 6..9 restart at the top of the second page. Box 9's row starts at 170 and ends at 214,
  // above the note at 228.
  for (int box = 6; box <= 9; ++box) AddPathRow(second, box, box, 8 + 54 * (box - 6));
  wizsortNote_ = Text(second, "Label1", QRect(15, 228, 570, 18));
  wizsortNote_->setProperty("index", 10);
  chosenFileLabel_ = Text(second, "Label1", QRect(15, 254, 150, 24));
  chosenFileLabel_->setProperty("index", 11);
  chosenFileCombo_ = new QComboBox(second);
  chosenFileCombo_->setObjectName("Combo1");
  chosenFileCombo_->setGeometry(170, 252, 200, 26);
  // The chosen file's row sits under the combo. The rom folder's row starts at 338, and its box
  // ends at 382, above the foot buttons.
  AddPathRow(second, kChosenFileBox, 12, 284);
  AddPathRow(second, kRomFolderBox, 14, 338);
  previousPathsButton_ = Button(second, "Command5", kFirstFootButton);
  secondPathsOkButton_ = Button(second, "Command4", kSecondFootButton);
  secondPathsOkButton_->setText("&Ok");
}

// A multi-selection list of sources on the left, and the report label to its right; both are 334
// px high and end at 388.
void DatabaseWindow::BuildSelectivePage() {
  QWidget* page = pages_[kSelectivePage];
  selectiveHeading_ = Text(page, "Label4", QRect(15, 8, 570, 40), true);
  selectiveSources_ = new QListWidget(page);
  selectiveSources_->setObjectName("List1");
  // In this mode each click toggles an item without a modifier key, so several sources can be
  // picked.
  selectiveSources_->setSelectionMode(QAbstractItemView::MultiSelection);
  selectiveSources_->setGeometry(15, 54, 250, 334);
  selectiveReport_ = Text(page, "Label5", QRect(285, 54, 297, 334), true);
  selectiveUpdateButton_ = Button(page, "Command9", kFirstFootButton);
  selectiveBackButton_ = Button(page, "Command10", kSecondFootButton);
}

}  // namespace zentrova
