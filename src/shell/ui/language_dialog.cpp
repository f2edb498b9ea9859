#include "shell/ui/language_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "shell/language_choice.h"
#include "shell/language_template.h"
#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"
#include "shell/version.h"

namespace zentrova {

namespace {

constexpr int kTraceOk = 290;
constexpr int kTraceLoad = 291;
constexpr int kFileAccessError = 75;

}  // namespace

bool SystemIsFrench() { return QLocale::system().language() == QLocale::French; }

LanguageDialog::LanguageDialog(ShellState& shell, QWidget* parent) : QDialog(parent), shell_(shell) {
  setObjectName(given_names::kLanguageDialog);
  setWindowTitle("Language");
  setFixedSize(340, 112);
  Image1 = new ImageControl(this, "Image1");
  Image1->SetPicture(QPixmap::fromImage(DrawLanguageIcon(64)));
  Image1->move(14, 14);
  Label1 = new QLabel("Please, choose your language :", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(92, 14, 236, 20);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setGeometry(92, 40, 236, 26);
  Command1 = new QPushButton("&Ok", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(248, 76, 80, 26);
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &LanguageDialog::Command1_Click);
}

void LanguageDialog::Form_Load(bool frenchSystem) {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    Combo1->clear();
    // Each entry keeps the bytes of its name; a file name made on Windows shows decoded.
    for (const auto& choice : LanguageChoices(shell_.folder.AppPath())) {
      Combo1->addItem(DisplayText(choice), QByteArray::fromStdString(choice));
    }
    Combo1->setCurrentText(QString::fromUtf8(frenchSystem ? kChoiceFrench.data() : kChoiceEnglish.data()));
  });
}

void LanguageDialog::Command1_Click() {
  shell_.errors.GuardVoid(kTraceOk, [&] {
    QString shown = Combo1->currentText();
    int item = Combo1->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    std::string text = item >= 0 ? Combo1->itemData(item).toByteArray().toStdString() : shown.toStdString();
    LanguageChoice choice = ChooseLanguage(text);
    shell_.texts.language = choice.uiLanguage;
    if (choice.writeTemplate) {
      shell_.texts.LoadLanguage(shell_.folder.AppPath(), shell_.settings, &shell_.errors);
      std::string error = WriteLanguageTemplate(shell_.folder.AppPath(), shell_.texts, ZentrovaVersion(),
                                                TemplateEnd::AtFirstBlankEntry);
      if (!error.empty()) {
        shell_.errors.LogError({kFileAccessError, error});
        return;
      }
      MsgBox(this, QString::fromUtf8(kLanguageTemplateMessage.data(), kLanguageTemplateMessage.size()), MsgButtons::Ok,
             MsgIcon::Information);
    }
    if (choice.uiLanguage == UiLanguage::LanguageFile) {
      shell_.texts.LngFile = choice.lngFile;
      shell_.settings.WriteSetting("LngFile", choice.lngFile);
    }
    accept();
  });
}

}  // namespace zentrova
