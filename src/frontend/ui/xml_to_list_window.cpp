/*
 * Builds the fixed-size window that turns an XML file into a list of names. Load restores the
 * source path and four tick boxes from settings, and closing writes them back. Make List asks for
 * a destination and checks that the source exists. It then runs MakeListFromXml under a
 * LongOperation with its progress and reports the result's outcome in a message box, logging in
 * English any games left out. Request gathers the controls into an XmlToListRequest, and the event
 * filter selects the source box's text when it gets the focus.
 */
#include "frontend/ui/xml_to_list_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/file_utilities.h"
#include "frontend/frontend_traces.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/count_text.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"

namespace zentrova {

// Captions here are fixed English text, not taken from the shell's texts.
XmlToListWindow::XmlToListWindow(const FrontEndLinks& links) : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kXmlToListWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(460, 230);
  introLabel_ = new QLabel("This simple option allows to extract a list from a XML file.", this);
  introLabel_->setObjectName("LabelIntro");
  introLabel_->setGeometry(12, 8, 436, 24);
  sourceLabel_ = new QLabel("Source file :", this);
  sourceLabel_->setObjectName("LabelSource");
  sourceLabel_->setGeometry(12, 40, 100, 24);
  sourceEdit_ = new QLineEdit(this);
  sourceEdit_->setObjectName("TextSource");
  sourceEdit_->setGeometry(116, 40, 286, 24);
  browseButton_ = new QPushButton("...", this);
  browseButton_->setObjectName("CommandBrowse");
  browseButton_->setGeometry(408, 40, 40, 24);
  romNamesBox_ = new QCheckBox("Rom names", this);
  romNamesBox_->setObjectName("romNamesBox");
  romNamesBox_->setGeometry(12, 80, 200, 24);
  gameNamesBox_ = new QCheckBox("Game names", this);
  gameNamesBox_->setObjectName("gameNamesBox");
  gameNamesBox_->setGeometry(12, 106, 200, 24);
  addZipBox_ = new QCheckBox("Add .zip to the names", this);
  addZipBox_->setObjectName("addZipBox");
  addZipBox_->setGeometry(230, 80, 220, 24);
  noCloneBox_ = new QCheckBox("No clone", this);
  noCloneBox_->setObjectName("noCloneBox");
  noCloneBox_->setGeometry(230, 106, 220, 24);
  makeButton_ = new QPushButton("Make List", this);
  makeButton_->setObjectName("CommandMakeList");
  makeButton_->setGeometry(330, 180, 118, 32);
  // The window filters the source box's events so that focus can select its text.
  sourceEdit_->installEventFilter(this);
  connect(browseButton_, &QPushButton::clicked, this, [this] { OnBrowse(); });
  connect(makeButton_, &QPushButton::clicked, this, [this] { OnMakeList(); });
}

void XmlToListWindow::Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceXmlToListLoad, [&] {
    setWindowTitle("XML to List");
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    CenterForm(this, links_.host.parent);
    FlattenControls(this);
    const SettingsStore& settings = shell.settings;
    std::string source = settings.ReadSetting(settings_keys::kXmlToListWindowSource);
    // -1 means no stored source, so the box is left empty.
    sourceEdit_->setText(source == "-1" ? QString() : DisplayText(source));
    const std::pair<std::string_view, QCheckBox*> boxes[] = {{settings_keys::kXmlToListWindowRomNames, romNamesBox_},
                                                             {settings_keys::kXmlToListWindowGameNames, gameNamesBox_},
                                                             {settings_keys::kXmlToListWindowAddZip, addZipBox_},
                                                             {settings_keys::kXmlToListWindowNoClones, noCloneBox_}};
    for (const auto& [key, box] : boxes) {
      // ReadNumber gives -1 for a missing value, and the box then keeps its unchecked default; 1
      // checks it and any other number unchecks it.
      double value = settings.ReadNumber(key);
      if (value != -1) box->setChecked(value == 1);
    }
  });
}

XmlToListRequest XmlToListWindow::Request() const {
  XmlToListRequest request;
  request.source = sourceEdit_->text().toStdString();
  const bool roms = romNamesBox_->isChecked();
  const bool titles = gameNamesBox_->isChecked();
  // Both boxes ticked gives Both; only game names gives Titles; rom names alone, or neither, gives
  // Roms. For example, roms off and titles on gives Titles.
  request.names = roms && titles ? XmlListNames::Both : (titles ? XmlListNames::Titles : XmlListNames::Roms);
  request.addZip = addZipBox_->isChecked();
  request.noClones = noCloneBox_->isChecked();
  return request;
}

void XmlToListWindow::OnBrowse() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceXmlToListBrowse, [&] {
    const UiText& t = shell.texts;
    std::string start = sourceEdit_->text().toStdString();
    // With an empty box, the dialog starts at XMLFile.dat.
    if (start.empty()) start = "XMLFile.dat";
    // The filter is written as pipe-separated description and pattern pairs, ending with a pipe.
    std::string filter = t(TextId::DatFiles) + " (*.dat)|*.dat|" + t(TextId::AllFiles) + " |*.*|";
    std::string chosen = links_.dialogs.fileDialog(this, start, false, filter, "XML Source file");
    if (!chosen.empty()) sourceEdit_->setText(DisplayText(chosen));
  });
}

void XmlToListWindow::OnMakeList() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceXmlToListMakeList, [&] {
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    // With neither name box ticked, rom names are ticked, so the screen and the saved settings
    // match the Roms fallback in Request.
    if (!romNamesBox_->isChecked() && !gameNamesBox_->isChecked()) romNamesBox_->setChecked(true);
    std::string filter = t(TextId::IniFiles) + " (*.ini)|*.ini|" + t(TextId::AllFiles) + " |*.*|";
    std::string destination = links_.dialogs.fileDialog(this, "List.ini", true, filter, "Destination file");
    // An empty destination ends the command without a message.
    if (destination.empty()) return;
    XmlToListRequest request = Request();
    // The source is checked before the run, but MakeListFromXml can still report SourceMissing,
    // which is handled below.
    if (!FileExists(request.source.string())) {
      MsgBox(this, "Source file not found !", MsgButtons::Ok, MsgIcon::Warning);
      return;
    }
    XmlToListResult result;
    {
      LongOperation operation(shell, this, "Working");
      result = MakeListFromXml(request, destination, operation.progress());
    }
    switch (result.outcome) {
      case XmlToListOutcome::Written: {
        // A list cut short, or one without some games, is still written, but the user is told.
        QString done = "Done";
        if (result.sourceCutShort) done += "\n" + DisplayText(t(TextId::SourceEndsBeforeLastGame));
        // The note is built twice: in the user's language for the message box and in English for
        // the activity log. An empty note means a plain Done.
        const std::string leftOut =
            XmlListLeftOutNote(result, t.ForCount(static_cast<int64_t>(result.gamesLeftOut), TextId::GamesLeftOutUnreadable),
                               t(TextId::EntryAtByte));
        if (leftOut.empty()) {
          MsgBox(this, done);
          break;
        }
        shell.errors.WriteLog("XML to list: " + XmlListLeftOutNote(result, EnglishCountText(static_cast<int64_t>(result.gamesLeftOut), TextId::GamesLeftOutUnreadable),
                                                                   EnglishText(TextId::EntryAtByte)));
        MsgBox(this, done + "\n" + DisplayText(leftOut), MsgButtons::Ok, MsgIcon::Warning);
        break;
      }
      case XmlToListOutcome::Cancelled:
        MsgBox(this, MessageText(t(TextId::OperationCanceled)));
        break;
      case XmlToListOutcome::SourceMissing:
        MsgBox(this, "Source file not found !", MsgButtons::Ok, MsgIcon::Warning);
        break;
      case XmlToListOutcome::SourceUnreadable:
        // An unreadable source names the source file, while a failed write names the destination.
        MsgBox(this,
               DisplayText(FailureText(t(TextId::SourceFileUnreadable), request.source.string(),
                                       PlatformFailureText(t.language, result.failure))),
               MsgButtons::Ok, MsgIcon::Warning);
        break;
      case XmlToListOutcome::Failed:
        MsgBox(this,
               DisplayText(FailureText(t(TextId::ListNotWritten), destination,
                                       PlatformFailureText(t.language, result.failure))),
               MsgButtons::Ok, MsgIcon::Warning);
        break;
    }
  });
}

bool XmlToListWindow::eventFilter(QObject* watched, QEvent* event) {
  // Returning the base class result lets the focus event still reach the box as usual.
  if (watched == sourceEdit_ && event->type() == QEvent::FocusIn) SelectAllText(sourceEdit_);
  return QWidget::eventFilter(watched, event);
}

void XmlToListWindow::closeEvent(QCloseEvent* event) {
  ShellState& shell = links_.shell;
  // The tick boxes are saved as 1 or 0, which Load reads back. The close is accepted even if these
  // writes fail inside the guard.
  shell.errors.GuardVoid(kTraceXmlToListUnload, [&] {
    shell.settings.WriteSetting(settings_keys::kXmlToListWindowSource, sourceEdit_->text().toStdString());
    shell.settings.WriteSetting(settings_keys::kXmlToListWindowRomNames, romNamesBox_->isChecked() ? 1 : 0);
    shell.settings.WriteSetting(settings_keys::kXmlToListWindowGameNames, gameNamesBox_->isChecked() ? 1 : 0);
    shell.settings.WriteSetting(settings_keys::kXmlToListWindowAddZip, addZipBox_->isChecked() ? 1 : 0);
    shell.settings.WriteSetting(settings_keys::kXmlToListWindowNoClones, noCloneBox_->isChecked() ? 1 : 0);
  });
  event->accept();
}

}  // namespace zentrova
