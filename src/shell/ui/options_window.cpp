#include "shell/ui/options_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/language_choice.h"
#include "shell/language_template.h"
#include "shell/path_wizard.h"
#include "shell/shell_state.h"
#include "shell/site_addresses.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"
#include "shell/version.h"

namespace zentrova {

namespace {

constexpr int kTraceCombo2 = 190;
constexpr int kTraceCombo3 = 191;
constexpr int kTraceCombo4 = 192;
constexpr int kTraceCombo5 = 193;
constexpr int kTraceCommand1 = 194;
constexpr int kTraceCommand2 = 195;
constexpr int kTraceCommand3 = 196;
constexpr int kTraceCommand4 = 197;
constexpr int kTraceSave = 198;
constexpr int kTraceCancel = 199;
constexpr int kTraceAddSite = 200;
constexpr int kTraceLoad = 201;
constexpr int kTraceUnload = 203;
constexpr int kTraceText3Change = 206;
constexpr int kTraceText4Change = 208;
constexpr int kTraceText5LostFocus = 211;
constexpr int kTraceText6LostFocus = 213;
constexpr int kFileAccessError = 75;

// The box's text as bytes: text shown from a file keeps its bytes while it is not edited.
std::string BoxBytes(const QLineEdit* box) {
  QVariant original = box->property("bytes");
  if (original.isValid() && DisplayText(original.toByteArray().toStdString()) == box->text()) {
    return original.toByteArray().toStdString();
  }
  return box->text().toStdString();
}

void ShowBytes(QLineEdit* box, const std::string& bytes) {
  box->setProperty("bytes", QByteArray::fromStdString(bytes));
  box->setText(DisplayText(bytes));
  box->setCursorPosition(0);  // a long address shows its start
}

}  // namespace

OptionsWindow::OptionsWindow(ShellState& shell, WindowHost& host, SiteAddresses& sites, PathDialogs dialogs)
    : QWidget(host.parent, Qt::Window), shell_(shell), host_(host), sites_(sites), dialogs_(std::move(dialogs)) {
  setObjectName(given_names::kOptionsWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Options");
  setFixedSize(560, 400);

  auto label = [this](const char* name, int x, int y, int w) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 20);
    return l;
  };
  auto box = [this](const char* name, int x, int y, int w, int focusTrace) {
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    b->setProperty("focusTrace", focusTrace);
    b->setGeometry(x, y, w, 24);
    b->installEventFilter(this);
    return b;
  };
  auto combo = [this](const char* name, int x, int y, int w) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setGeometry(x, y, w, 24);
    return c;
  };
  auto button = [this](const char* name, const char* caption, int x, int y, int w) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 24);
    return b;
  };

  Image1 = new ImageControl(this, "Image1");
  Image1->SetPicture(QPixmap::fromImage(DrawLanguageIcon(48)));
  Image1->move(14, 12);
  Label1 = label("Label1", 76, 14, 200);
  Combo1 = combo("Combo1", 76, 36, 220);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);

  const int left = 14, width = 532, browse = 32;
  for (int i = 0; i < 6; ++i) Label2[i] = label("Label2", left, 72 + 50 * i, width);
  for (int i = 0; i < 6; ++i) Label2[i]->setProperty("index", i);
  Text1 = box("Text1", left, 94, width - browse - 6, 204);
  Command1 = button("Command1", "...", left + width - browse, 94, browse);
  Text2 = box("Text2", left, 144, width - browse - 6, 205);
  Command2 = button("Command2", "...", left + width - browse, 144, browse);
  Combo2 = combo("Combo2", left, 194, 190);
  Text3 = box("Text3", left + 196, 194, width - 196 - browse - 6, 207);
  Command3 = button("Command3", "...", left + width - browse, 194, browse);
  Combo3 = combo("Combo3", left, 244, 190);
  Text4 = box("Text4", left + 196, 244, width - 196 - browse - 6, 209);
  Command4 = button("Command4", "...", left + width - browse, 244, browse);
  Combo4 = combo("Combo4", left, 294, 190);
  Text5 = box("Text5", left + 196, 294, width - 196, 210);
  Combo5 = combo("Combo5", left, 344, 190);
  Text6 = box("Text6", left + 196, 344, width - 196 - 66, 212);
  Command7 = button("Command7", "New", left + width - 60, 344, 60);
  Command5 = button("Command5", "", 356, 36, 90);
  Command5->setDefault(true);
  Command6 = button("Command6", "", 456, 36, 90);

  connect(Combo2, qOverload<int>(&QComboBox::activated), this, &OptionsWindow::Combo2_Click);
  connect(Combo3, qOverload<int>(&QComboBox::activated), this, &OptionsWindow::Combo3_Click);
  connect(Combo4, qOverload<int>(&QComboBox::activated), this, &OptionsWindow::Combo4_Click);
  connect(Combo5, qOverload<int>(&QComboBox::activated), this, &OptionsWindow::Combo5_Click);
  connect(Command1, &QPushButton::clicked, this, &OptionsWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &OptionsWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &OptionsWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &OptionsWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &OptionsWindow::SaveOptions);
  connect(Command6, &QPushButton::clicked, this, &OptionsWindow::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &OptionsWindow::AddSearchSite);
  connect(Text3, &QLineEdit::textEdited, this, &OptionsWindow::Text3_Change);
  connect(Text4, &QLineEdit::textEdited, this, &OptionsWindow::Text4_Change);
}

void OptionsWindow::Form_Load() {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    FlattenControls(this);
    sites_.LoadUrlFile();
    const UiText& t = shell_.texts;
    Label1->setText(DisplayText(t(TextId::Language)) + " :");
    Label2[0]->setText(DisplayText(t(TextId::PathMAMEMame32Any)));
    Label2[1]->setText(DisplayText(t(TextId::RomsFolder)) + " :");
    Label2[2]->setText(DisplayText(t(TextId::DataFile)));
    Label2[3]->setText(DisplayText(t(TextId::ImagesFolders)) + " :");
    Label2[4]->setText(DisplayText(t(TextId::OnlineImages)));
    Label2[5]->setText(DisplayText(t(TextId::NameSite)));
    Command5->setText(DisplayText(t(TextId::Save)));
    Command6->setText(DisplayText(t(TextId::CancelKey)));

    Combo1->clear();
    for (const auto& choice : LanguageChoices(shell_.folder.AppPath())) {
      Combo1->addItem(DisplayText(choice), QByteArray::fromStdString(choice));
    }
    Combo1->setCurrentText(DisplayText(LanguageComboText(t.language, t.LngFile)));

    edits_ = LoadOptionsPaths(shell_.settings);
    ShowBytes(Text1, edits_.mameExecutable);
    ShowBytes(Text2, edits_.romPath);
    Combo2->clear();
    for (const char* item : kOptionsDataFileItems) Combo2->addItem(item);
    Combo3->clear();
    Combo4->clear();
    for (const char* item : kOptionsImageKindItems) {
      Combo3->addItem(item);
      Combo4->addItem(item);
    }
    Combo5->clear();
    for (int i = 1; i <= sites_.SearchSiteCount && i < static_cast<int>(sites_.SearchSites.size()); ++i) {
      Combo5->addItem(DisplayText(SearchSiteName(sites_.SearchSites[static_cast<size_t>(i)])));
    }
    for (QComboBox* list : {Combo2, Combo3, Combo4, Combo5}) list->setCurrentIndex(-1);
    for (QLineEdit* text : {Text3, Text4, Text5, Text6}) text->clear();
  });
}

void OptionsWindow::Combo2_Click() {
  shell_.errors.GuardVoid(kTraceCombo2, [&] {
    int item = Combo2->currentIndex();
    if (item >= 0 && item < kOptionsDataFileCount) ShowBytes(Text3, edits_.DataFileEdits[item]);
  });
}

void OptionsWindow::Combo3_Click() {
  shell_.errors.GuardVoid(kTraceCombo3, [&] {
    int item = Combo3->currentIndex();
    if (item >= 0 && item < kOptionsImageKindCount) ShowBytes(Text4, edits_.ImageFolderEdits[item]);
  });
}

void OptionsWindow::Combo4_Click() {
  shell_.errors.GuardVoid(kTraceCombo4, [&] {
    int item = Combo4->currentIndex();
    if (item >= 0 && item < kOptionsImageKindCount) ShowBytes(Text5, sites_.OnlineImageUrls[item + 1]);
  });
}

void OptionsWindow::Combo5_Click() {
  shell_.errors.GuardVoid(kTraceCombo5, [&] {
    size_t item = static_cast<size_t>(Combo5->currentIndex()) + 1;
    if (Combo5->currentIndex() >= 0 && item < sites_.SearchSites.size()) {
      ShowBytes(Text6, SearchSiteAddress(sites_.SearchSites[item]));
    }
  });
}

void OptionsWindow::Text3_Change() {
  shell_.errors.GuardVoid(kTraceText3Change, [&] {
    int item = Combo2->currentIndex();
    if (item >= 0 && item < kOptionsDataFileCount) edits_.DataFileEdits[item] = BoxBytes(Text3);
  });
}

void OptionsWindow::Text4_Change() {
  shell_.errors.GuardVoid(kTraceText4Change, [&] {
    int item = Combo3->currentIndex();
    if (item >= 0 && item < kOptionsImageKindCount) edits_.ImageFolderEdits[item] = BoxBytes(Text4);
  });
}

void OptionsWindow::Text5_LostFocus() {
  shell_.errors.GuardVoid(kTraceText5LostFocus, [&] {
    int item = Combo4->currentIndex();
    if (item >= 0 && item < kOptionsImageKindCount) sites_.OnlineImageUrls[item + 1] = BoxBytes(Text5);
  });
}

void OptionsWindow::Text6_LostFocus() {
  shell_.errors.GuardVoid(kTraceText6LostFocus, [&] {
    size_t item = static_cast<size_t>(Combo5->currentIndex()) + 1;
    if (Combo5->currentIndex() < 0 || item >= sites_.SearchSites.size()) return;
    // The name is kept, the address replaced.
    sites_.SearchSites[item] = SearchSiteName(sites_.SearchSites[item]) + ":" + BoxBytes(Text6);
  });
}

void OptionsWindow::Command1_Click() {
  shell_.errors.GuardVoid(kTraceCommand1, [&] {
    std::string answer = dialogs_.OpenFile(this, BoxBytes(Text1), shell_.texts(TextId::ExecutableMAMEMame32),
                                           ExecutableDialogFilter(shell_.texts));
    if (!answer.empty()) Text1->setText(DisplayText(answer));
  });
}

void OptionsWindow::Command2_Click() {
  shell_.errors.GuardVoid(kTraceCommand2, [&] {
    std::string answer = dialogs_.Folder(this, BoxBytes(Text2), shell_.texts(TextId::PathRomsAt102), false);
    if (!answer.empty()) Text2->setText(DisplayText(answer));
  });
}

void OptionsWindow::Command3_Click() {
  shell_.errors.GuardVoid(kTraceCommand3, [&] {
    int item = Combo2->currentIndex();
    if (item < 0 || item >= kOptionsDataFileCount || Combo2->currentText().isEmpty()) return;
    std::string answer = dialogs_.OpenFile(this, BoxBytes(Text3), "Chemin de " + Combo2->currentText().toStdString(),
                                           DataFileDialogFilter(shell_.texts));
    if (answer.empty()) return;
    ShowBytes(Text3, answer);
    edits_.DataFileEdits[item] = answer;
  });
}

void OptionsWindow::Command4_Click() {
  shell_.errors.GuardVoid(kTraceCommand4, [&] {
    int item = Combo3->currentIndex();
    if (item < 0 || item >= kOptionsImageKindCount || Combo3->currentText().isEmpty()) return;
    std::string answer =
        dialogs_.Folder(this, BoxBytes(Text4), "Chemin de " + Combo3->currentText().toStdString(), true);
    if (!IsFolderAnswer(answer)) return;
    ShowBytes(Text4, answer);
    edits_.ImageFolderEdits[item] = answer;
  });
}

void OptionsWindow::AddSearchSite() {
  shell_.errors.GuardVoid(kTraceAddSite, [&] {
    std::string name =
        dialogs_.InputBox(this, shell_.texts(TextId::GiveNameDatabaseSite), shell_.texts(TextId::NameSite));
    if (name.empty()) return;
    std::string address = dialogs_.InputBox(this, shell_.texts(TextId::EnterURLSiteUse), "URL");
    if (address.empty()) return;
    if (!zentrova::AddSearchSite(sites_, name, address)) {
      PlayBeep(48);  // a ":" in the name would split the entry in the wrong place
      return;
    }
    Combo5->addItem(DisplayText(name));
  });
}

void OptionsWindow::SaveOptions() {
  shell_.errors.GuardVoid(kTraceSave, [&] {
    edits_.mameExecutable = BoxBytes(Text1);
    edits_.romPath = BoxBytes(Text2);
    QString shown = Combo1->currentText();
    int item = Combo1->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    std::string language = item >= 0 ? Combo1->itemData(item).toByteArray().toStdString() : shown.toStdString();
    OptionsSaveResult result = zentrova::SaveOptions(shell_.settings, shell_.texts, shell_.folder.AppPath(),
                                                     &shell_.errors, edits_, language, ZentrovaVersion());
    if (!result.templateError.empty()) shell_.errors.LogError({kFileAccessError, result.templateError});
    if (result.templateWritten) {
      MsgBox(this, QString::fromUtf8(kLanguageTemplateMessage.data(), kLanguageTemplateMessage.size()), MsgButtons::Ok,
             MsgIcon::Information);
    }
    if (result.languageChanged) {
      // The search window is built anew with the new texts when it next opens.
      CloseSearchWindowForGood(shell_, host_);
    }
    CloseToPanel();
  });
}

void OptionsWindow::Command6_Click() {
  shell_.errors.GuardVoid(kTraceCancel, [&] { CloseToPanel(); });
}

void OptionsWindow::CloseToPanel() {
  host_.windows.Show(given_names::kMenuPanel);
  close();
}

void OptionsWindow::closeEvent(QCloseEvent* event) {
  // A template or address being typed still counts.
  if (Text5->hasFocus()) Text5_LostFocus();
  if (Text6->hasFocus()) Text6_LostFocus();
  shell_.errors.GuardVoid(kTraceUnload, [&] { sites_.WriteUrlFile(); });
  event->accept();
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      shell_.errors.GuardVoid(box->property("focusTrace").toInt(), [&] { SelectAllText(box); });
    }
  } else if (event->type() == QEvent::FocusOut) {
    if (watched == Text5) Text5_LostFocus();
    if (watched == Text6) Text6_LostFocus();
  }
  return QWidget::eventFilter(watched, event);
}

void OptionsWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      SaveOptions();
      return;
    case Qt::Key_Escape:
      Command6_Click();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace zentrova
