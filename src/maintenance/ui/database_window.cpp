#include "maintenance/ui/database_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "database/game_database.h"
#include "database/index_file.h"
#include "shell/file_utilities.h"
#include "shell/shell_state.h"
#include "shell/site_addresses.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceKeyDown = 327;
constexpr int kTraceLoad = 339;
constexpr int kTraceUnload = 341;
constexpr int kTraceImageClick = 345;
constexpr int kTraceMenuChoose = 346;
constexpr int kTraceImageDown = 347;
constexpr int kTraceImageUp = 348;
constexpr int kTraceLabelClick = 349;
constexpr int kTraceLabelDown = 350;
constexpr int kTraceLabelUp = 351;
constexpr int kTraceText1Focus = 352;
constexpr int kTraceText1LostFocus = 353;
constexpr int kTraceText2Focus = 354;
constexpr int kTraceShowPage = 355;
constexpr int kTraceShowUpdateButtons = 356;
constexpr int kTraceChk1Click = 324;
constexpr int kTraceChk1TxtClick = 325;
constexpr int kTraceCommand10 = 330;
constexpr int kTraceCommand2 = 331;
constexpr int kTraceCommand3 = 332;
constexpr int kTraceCommand4 = 333;
constexpr int kTraceCommand5 = 334;
constexpr int kShadowPixels = 1;  // 10 twips, at least one pixel

int IndexOf(const QObject* control) { return control->property("index").toInt(); }

}  // namespace

DatabaseWindow::DatabaseWindow(const MaintenanceLinks& links) : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kDatabaseWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(QSize(kWidth, kHeight));
  for (int page = 0; page < kPageCount; ++page) {
    Frame1[page] = new QFrame(this);
    Frame1[page]->setObjectName("Frame1");
    Frame1[page]->setProperty("index", page);
    Frame1[page]->setGeometry(QRect(QPoint(0, 0), QSize(kWidth, kHeight)));
    Frame1[page]->hide();
  }
  BuildMenuPage();
  BuildUpdatePage();
  BuildDownloadPage();
  BuildPathsPages();
  BuildSelectivePage();

  ErrorReporter& errors = links_.shell.errors;
  for (int index = 0; index < 2 * kMenuItems; ++index) {
    PressableLabel* label = Label6[index];
    connect(label, &PressableLabel::pressed, this,
            [this, index, &errors] { errors.GuardVoid(kTraceLabelDown, [&] { MenuButtonDown(index % kMenuItems); }); });
    connect(label, &PressableLabel::released, this,
            [this, index, &errors] { errors.GuardVoid(kTraceLabelUp, [&] { MenuButtonUp(index % kMenuItems); }); });
    connect(label, &PressableLabel::clicked, this,
            [this, index, &errors] { errors.GuardVoid(kTraceLabelClick, [&] { MenuChoose(index % kMenuItems); }); });
  }
  for (int item = 0; item < kMenuItems; ++item) {
    connect(Image2[item], &ImageControl::pressed, this,
            [this, item, &errors] { errors.GuardVoid(kTraceImageDown, [&] { MenuButtonDown(item); }); });
    connect(Image2[item], &ImageControl::released, this,
            [this, item, &errors] { errors.GuardVoid(kTraceImageUp, [&] { MenuButtonUp(item); }); });
    connect(Image2[item], &ImageControl::clicked, this,
            [this, item, &errors] { errors.GuardVoid(kTraceImageClick, [&] { MenuChoose(item); }); });
    connect(Command11[item], &QPushButton::clicked, this, [this, item] { Command11_Click(item); });
  }
  for (int row = 0; row < kDownloadRows; ++row) {
    connect(Chk1[row], &ImageControl::clicked, this,
            [this, row, &errors] { errors.GuardVoid(kTraceChk1Click, [&] { ToggleCheck(Chk1[row], false); }); });
    connect(Chk1Txt[row], &PressableLabel::clicked, this,
            [this, row, &errors] { errors.GuardVoid(kTraceChk1TxtClick, [&] { ToggleCheck(Chk1[row], false); }); });
    connect(Command8[row], &QPushButton::clicked, this, [this, row] { Command8_Click(row); });
  }
  for (int index = 0; index < 12; ++index) {
    connect(Command1[index], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
  }
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(Command2, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceCommand2, [&] { ShowPage(4); }); });
  connect(Command5, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceCommand5, [&] { ShowPage(3); }); });
  connect(Command3, &QPushButton::clicked, this, [this, &errors] {
    errors.GuardVoid(kTraceCommand3, [&] {
      SavePaths();
      ShowPage(0);
    });
  });
  connect(Command4, &QPushButton::clicked, this, [this, &errors] {
    errors.GuardVoid(kTraceCommand4, [&] {
      SavePaths();
      ShowPage(0);
    });
  });
  connect(Command10, &QPushButton::clicked, this, [this, &errors] {
    errors.GuardVoid(kTraceCommand10, [&] {
      Label5->clear();
      ShowPage(1);
    });
  });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });

  // The window previews the keys and focus changes of all its controls.
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void DatabaseWindow::Form_Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceLoad, [&] {
    for (ImageControl* box : Chk1) {
      box->SetCheck(PictureCheck::Unchecked);
      SetCheckPicture(box, false);
    }
    MenuKeyIndex = -1;
    int top = static_cast<int>(std::lround(shell.settings.ReadNumber("Form3Top")));
    int left = static_cast<int>(std::lround(shell.settings.ReadNumber("Form3Left")));
    QPoint place = pos();
    if (top >= 0) place.setY(top / kTwipsPerPixel);
    if (left >= 0) place.setX(left / kTwipsPerPixel);
    move(place);
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    if (shell.FirstLaunch) CenterForm(this, links_.host.parent);
    FlattenControls(this);
    ShowPage(0);
    setWindowTitle(DisplayText(shell.texts(TextId::Database)));
    FillPaths();
    FillDownloadRows();
    // Without an index only a creation can be started.
    bool hasIndex = FileExists(IndexFilePath(shell.folder).string());
    for (int index = 1; index <= 3; ++index) Command11[index]->setEnabled(hasIndex);
    List1->clear();
    for (const char* source :
         {"Catlist.ini", "Catver.ini", "Cheat.dat", "Command.dat", "Hiscore.dat", "History.dat", "Mameinfo.dat",
          "Mature.ini", "Multiplayer.ini", "Nplayers.ini", "Version.ini", "Wizsort.ini"}) {
      List1->addItem(source);
    }
    List1->addItem(DisplayText(shell.texts(TextId::AvailableRoms)));
    Label5->clear();
    SetCaptions();
    for (int k = kMenuItems; k < 2 * kMenuItems; ++k) {
      Label6[k]->setText(Label6[k - kMenuItems]->text());
      Label6[k]->move(Label6[k - kMenuItems]->pos() + QPoint(kShadowPixels, kShadowPixels));
    }
    for (int item = 0; item < kMenuItems; ++item) {
      Image2[item]->SetPicture((item < 4 ? JauneUp : BlancUp)->Picture());
      SetMenuColour(item, false);
      SetMenuColour(item + kMenuItems, false);
    }
  });
}

void DatabaseWindow::SetCaptions() {
  const UiText& t = links_.shell.texts;
  const TextId menu[kMenuItems] = {TextId::UpdateDatabase, TextId::DownloadData, TextId::DefinePathsData,
                                   TextId::MakeAccessDatabase, TextId::Exit};
  for (int item = 0; item < kMenuItems; ++item) Label6[item]->setText(LabelText(t(menu[item])));
  for (int index = 0; index < 4; ++index) {
    Command11[index]->setText(DisplayText(t(TextId::CompleteCreationDatabase + 2 * index)));
    Command11[index]->setToolTip(DisplayText(t(TextId::DatabaseErasedReCreated + 2 * index)));
  }
  Command11[4]->setText(DisplayText(t(TextId::Exit)));
  Label1[13]->setText(DisplayText(t(TextId::SelectFilesDownloadOnce)));
  Command7->setText(DisplayText(t(TextId::Close)));
  Command6->setText(DisplayText(t(TextId::Download)));
  Command5->setText(DisplayText(t(TextId::Previous)));
  Command10->setText(DisplayText(t(TextId::Previous)));
  Command2->setText(DisplayText(t(TextId::Next)));
  Label2->setText(DisplayText(t(TextId::AllFilesOptionalBut)));
  Label1[0]->setText(DisplayText(t(TextId::PathMAMEMame32Any)));
  const char* const files[] = {"History.dat",
                               "Mameinfo.dat",
                               "Cheat.dat",
                               "Command.dat",
                               "Hiscore.dat",
                               "Wizsort.ini",
                               "Nplayers.ini / Multiplayer.ini"};
  for (int index = 1; index <= 7; ++index) Label1[index]->setText(DisplayText(t(TextId::Path)) + files[index - 1]);
  const QString unused = QString::fromUtf8("(n'est plus utilisé par Zentrova)");
  Label1[8]->setText(DisplayText(t(TextId::Path)) + "Aspect.ini " + unused);
  Label1[9]->setText(DisplayText(t(TextId::Path)) + "Controls.ini " + unused);
  Label1[10]->setText(DisplayText(t(TextId::DontWizsortIniMay)));
  Label1[11]->setText(DisplayText(t(TextId::DataFile)));
  Label1[12]->setText(DisplayText(t(TextId::PathLabel)));
  Label1[14]->setText(DisplayText(t(TextId::PathRoms)));
  Command9->setText("&" + DisplayText(t(TextId::Update)));
  Label4->setText(DisplayText(t(TextId::SelectSourcesWantUse)));
  Label7->setText("URL :");
}

void DatabaseWindow::ShowPage(int page) {
  links_.shell.errors.GuardVoid(kTraceShowPage, [&] {
    if (page < 0 || page >= kPageCount) return;
    for (QFrame* frame : Frame1) {
      frame->hide();
      frame->setFrameShape(QFrame::NoFrame);
      frame->move(0, 0);
    }
    Frame1[page]->show();
    page_ = page;
  });
}

void DatabaseWindow::ShowUpdateButtons(bool show) {
  links_.shell.errors.GuardVoid(kTraceShowUpdateButtons, [&] {
    for (QPushButton* button : Command11) button->setVisible(show);
  });
}

void DatabaseWindow::MenuChoose(int index) {
  links_.shell.errors.GuardVoid(kTraceMenuChoose, [&] {
    // Nothing else starts while an operation runs.
    if (LongOperation::Running()) return;
    switch (index) {
      case 0:
        ShowPage(1);
        break;
      case 1:
        ShowPage(2);
        break;
      case 2:
        ShowPage(3);
        break;
      case 3:
        ShowDone(links_.shell, false, "This option has been removed.");
        break;
      case 4:
        close();
        break;
      default:
        break;
    }
  });
}

void DatabaseWindow::MenuButtonDown(int index) {
  if (index < 0 || index >= kMenuItems) return;
  Image2[index]->SetPicture((index < 4 ? JauneDn : BlancDn)->Picture());
  Label6[index]->move(Label6[index]->pos() + QPoint(kShadowPixels, kShadowPixels));
}

void DatabaseWindow::MenuButtonUp(int index) {
  if (index < 0 || index >= kMenuItems) return;
  Image2[index]->SetPicture((index < 4 ? JauneUp : BlancUp)->Picture());
  Label6[index]->move(Label6[index]->pos() - QPoint(kShadowPixels, kShadowPixels));
}

void DatabaseWindow::SetMenuColour(int index, bool highlighted) {
  QPalette colours = Label6[index]->palette();
  QPalette::ColorRole role =
      index >= kMenuItems ? QPalette::Dark : (highlighted ? QPalette::Base : QPalette::ButtonText);
  colours.setColor(QPalette::WindowText, palette().color(role));
  Label6[index]->setPalette(colours);
}

bool DatabaseWindow::Form_KeyDown(int key) {
  return links_.shell.errors.Guard(kTraceKeyDown, [&] {
    if (MenuKeyIndex == -1) {
      MenuKeyIndex = 0;
      SetMenuColour(0, true);
      return false;
    }
    SetMenuColour(MenuKeyIndex, false);
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        MenuChoose(MenuKeyIndex);
        return true;
      case Qt::Key_Up:
        MenuKeyIndex = MenuKeyIndex == 0 ? kMenuItems - 1 : MenuKeyIndex - 1;
        break;
      case Qt::Key_Down:
        MenuKeyIndex = MenuKeyIndex == kMenuItems - 1 ? 0 : MenuKeyIndex + 1;
        break;
      default:
        break;
    }
    SetMenuColour(MenuKeyIndex, true);
    return false;
  });
}

bool DatabaseWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // A key goes first to the control with the focus and then up to its
      // parents; the preview takes it once, at the first of them.
      QWidget* first = focusWidget() ? focusWidget() : this;
      if (watched == first && Form_KeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
      break;
    }
    case QEvent::FocusIn:
      if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        int trace = box->objectName() == "Text1" ? kTraceText1Focus : kTraceText2Focus;
        links_.shell.errors.GuardVoid(trace, [&] { SelectAllText(box); });
      }
      break;
    case QEvent::FocusOut:
      if (watched->objectName() == "Text1") {
        int index = IndexOf(watched);
        links_.shell.errors.GuardVoid(kTraceText1LostFocus, [&] { Text1_LostFocus(index); });
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void DatabaseWindow::closeEvent(QCloseEvent* event) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceUnload, [&] {
    shell.settings.WriteSetting("Form3Top", y() * kTwipsPerPixel);
    shell.settings.WriteSetting("Form3Left", x() * kTwipsPerPixel);
    SavePaths();
    for (int row = 0; row < kDownloadRows; ++row) links_.sites.DataFileUrls[row] = Text2[row]->text().toStdString();
    links_.sites.WriteUrlFile();
  });
  event->accept();
  links_.host.windows.Show(given_names::kMenuPanel);
}

void DatabaseWindow::UnloadSearchWindow() { CloseSearchWindowForGood(links_.shell, links_.host); }

}  // namespace zentrova
