/*
 * Builds the first-launch language dialog at fixed positions and fills its editable list from the
 * choices found in the program folder. On Ok, it turns the text shown into a language choice and
 * applies that choice to the shell's texts and settings. Load and ApplyChoice each run inside the
 * shell error reporter's GuardVoid under a trace of their own.
 */
#include "shell/ui/language_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "common/error_reporter.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/shell_traces.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "shell/version.h"
#include "texts/language_choice.h"
#include "texts/language_template.h"

namespace zentrova {

bool SystemIsFrench() { return QLocale::system().language() == QLocale::French; }

LanguageDialog::LanguageDialog(ShellState& shell, QWidget* parent) : QDialog(parent), shell_(shell) {
  setObjectName(given_names::kLanguageDialog);
  setWindowTitle("Language");
  setFixedSize(340, 112);
  iconPicture_ = new ImageControl(this, "Image1");
  iconPicture_->SetPicture(QPixmap::fromImage(DrawLanguageIcon(64)));
  iconPicture_->move(14, 14);
  promptLabel_ = new QLabel("Please, choose your language :", this);
  promptLabel_->setObjectName("Label1");
  promptLabel_->setGeometry(92, 14, 236, 20);
  languageCombo_ = new QComboBox(this);
  languageCombo_->setObjectName("Combo1");
  languageCombo_->setEditable(true);
  // Typed text is never added to the list; ApplyChoice reads it as it stands.
  languageCombo_->setInsertPolicy(QComboBox::NoInsert);
  languageCombo_->setGeometry(92, 40, 236, 26);
  okButton_ = new QPushButton("&Ok", this);
  okButton_->setObjectName("Command1");
  okButton_->setGeometry(248, 76, 80, 26);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &LanguageDialog::ApplyChoice);
}

void LanguageDialog::Load(bool frenchSystem) {
  shell_.errors.GuardVoid(kTraceLanguageLoad, [&] {
    languageCombo_->clear();
    // Each entry keeps the bytes of its name; a file name made on Windows shows decoded.
    for (const auto& choice : LanguageChoices(shell_.folder.AppPath())) {
      languageCombo_->addItem(DisplayText(choice), QByteArray::fromStdString(choice));
    }
    // When this text matches an entry, that entry becomes current; otherwise it stays in the edit
    // as if typed.
    languageCombo_->setCurrentText(QString::fromUtf8(frenchSystem ? kChoiceFrench.data() : kChoiceEnglish.data()));
  });
}

void LanguageDialog::ApplyChoice() {
  shell_.errors.GuardVoid(kTraceLanguageOk, [&] {
    QString shown = languageCombo_->currentText();
    // An exact, case-sensitive match takes the entry's stored bytes, so a name shown decoded still
    // names its file; any other text is taken as typed, in UTF-8.
    int item = languageCombo_->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    std::string text = item >= 0 ? languageCombo_->itemData(item).toByteArray().toStdString() : shown.toStdString();
    LanguageChoice choice = ChooseLanguage(text);
    // Set before the template step, which loads the texts and writes the template from them.
    shell_.texts.language = choice.uiLanguage;
    if (choice.writeTemplate) {
      shell_.texts.LoadLanguage(shell_.folder.AppPath(), shell_.settings, &shell_.errors);
      std::string error = WriteLanguageTemplate(shell_.folder.AppPath(), shell_.texts, ZentrovaVersion(),
                                                TemplateEnd::AtFirstBlankEntry);
      if (!error.empty()) {
        shell_.errors.LogError({kFileAccessError, error});
        // Returning skips accept, so the dialog stays open, but the language set above is kept.
        return;
      }
      MsgBox(this, QString::fromUtf8(kLanguageTemplateMessage.data(), kLanguageTemplateMessage.size()), MsgButtons::Ok,
             MsgIcon::Information);
    }
    // Only a language-file choice records its file name, in the texts and in the settings.
    if (choice.uiLanguage == UiLanguage::LanguageFile) {
      shell_.texts.LngFile = choice.lngFile;
      shell_.settings.WriteSetting(settings_keys::kLanguageFile, choice.lngFile);
    }
    accept();
  });
}

}  // namespace zentrova
