/*
 * The list window puts three pages in the same spot: a start page with three buttons, the TXT/DAT
 * page, and the HTML site page. ShowListPage hides all three and then shows one. Load fills in
 * every caption and restores the stored choices, and SaveSettings writes them back when the window
 * closes; a stored "-1" reads as unset. Each build runs through RunListExport or RunSite. Both
 * hide the window while a LongOperation shows progress, then report the result in a message box
 * and in the log.
 */
#include "export/ui/list_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/fast_text.h"
#include "common/file_utilities.h"
#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "downloads/site_addresses.h"
#include "export/dat_list.h"
#include "export/export_note_text.h"
#include "export/export_traces.h"
#include "export/html_site.h"
#include "export/list_export_note.h"
#include "export/list_games.h"
#include "export/skin.h"
#include "export/txt_list.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/count_text.h"

namespace zentrova {

namespace {

// Makes a named child button with fixed geometry, 28 px high unless told otherwise. The parent
// widget owns it.
QPushButton* Button(QWidget* parent, const char* name, int x, int y, int w, int h = 28) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setGeometry(x, y, w, h);
  return button;
}

// Same as Button for captions, with a default height of 22 px.
QLabel* Label(QWidget* parent, const char* name, int x, int y, int w, int h = 22) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(x, y, w, h);
  return label;
}

// QString::toStdString gives UTF-8 bytes, which is the form the settings and the export code
// receive.
std::string Bytes(const QString& text) { return text.toStdString(); }

}  // namespace

// WA_DeleteOnClose deletes the window once a close is accepted. The dialog hooks default to the Qt
// file dialog, the folder browser and the desktop opener. The file dialog hook drops its title
// argument.
ListWindow::ListWindow(const ListWindowLinks& links) : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kListWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(560, 470);
  BuildControls();
  dialogs.fileDialog = [this](std::string_view fileName, bool save, std::string_view filter, std::string_view) {
    return ShowFileDialog(this, fileName, save, filter);
  };
  dialogs.browseFolder = [this](std::string_view start, std::string_view title) {
    return BrowseFolder(this, start, title, true);
  };
  dialogs.openPage = [](const std::string& target) { ShellOpen(target); };
}

void ListWindow::BuildControls() {
  // All three pages cover the whole window from its corner. Only the one that ShowListPage leaves
  // visible can be seen.
  for (int i = 0; i < 3; ++i) {
    pages[i] = new QWidget(this);
    pages[i]->setObjectName(QString("Frame1_%1").arg(i));
    pages[i]->setGeometry(0, 0, width(), height());
  }
  QWidget* start = pages[0];
  txtPageButton = Button(start, "Command8_0", 160, 110, 240, 40);
  htmlPageButton = Button(start, "Command8_1", 160, 170, 240, 40);
  closeButton = Button(start, "Command8_2", 160, 230, 240, 40);

  QWidget* txt = pages[1];
  fieldsLabel = Label(txt, "Label2", 12, 8, 250);
  fieldList = new QListWidget(txt);
  fieldList->setObjectName("List1");
  fieldList->setGeometry(12, 32, 250, 330);
  fieldList->setSelectionMode(QAbstractItemView::MultiSelection);
  separatorLabel = Label(txt, "Label1", 280, 8, 260);
  // The separator rows run 0 Tab, 1 ";", 2 ",", 3 blank, 4 Other, matching the caption order in
  // Load. The rows are 26 px apart, so row 2's radio sits at y 90. The radio and its caption both
  // select the same index.
  for (int i = 0; i < 5; ++i) {
    separatorRadios[i] = new ImageControl(txt, QString("Radio_%1").arg(i));
    separatorRadios[i]->move(284, 38 + i * 26);
    separatorLabels[i] = new PressableLabel(txt, QString("RadioTxt_%1").arg(i));
    separatorLabels[i]->setGeometry(306, 34 + i * 26, 120, 22);
    connect(separatorRadios[i], &ImageControl::clicked, this, [this, i] { SelectSeparator(i); });
    connect(separatorLabels[i], &PressableLabel::clicked, this, [this, i] { SelectSeparator(i); });
  }
  // y 138 puts the Other text box on the fifth row (34 + 4 × 26), beside its caption.
  otherSeparatorEdit = new QLineEdit(txt);
  otherSeparatorEdit->setObjectName("Text1");
  otherSeparatorEdit->setGeometry(430, 138, 40, 22);
  quoteBox = new ImageControl(txt, "Chk1");
  quoteBox->move(284, 180);
  quoteLabel = new PressableLabel(txt, "ChkTxt1");
  quoteLabel->setGeometry(306, 176, 230, 22);
  iniLabel = Label(txt, "Label6", 280, 204, 270, 54);
  iniLabel->setWordWrap(true);
  iniEdit = new QLineEdit(txt);
  iniEdit->setObjectName("Text4");
  iniEdit->setGeometry(280, 258, 230, 24);
  iniBrowseButton = Button(txt, "Command7", 514, 258, 32, 24);
  iniBrowseButton->setText("...");
  buildTxtButton = Button(txt, "Command1", 280, 300, 130);
  buildDatButton = Button(txt, "Command9", 416, 300, 130);
  scanDirButton = Button(txt, "Command10", 280, 334, 130);
  backButton = Button(txt, "Command2", 416, 334, 130);

  QWidget* html = pages[2];
  skinLabel = Label(html, "Label3", 12, 12, 170);
  skinCombo = new QComboBox(html);
  skinCombo->setObjectName("Combo1");
  skinCombo->setEditable(true);
  skinCombo->setGeometry(186, 10, 300, 26);
  destinationLabel = Label(html, "Label4", 12, 48, 170);
  destinationEdit = new QLineEdit(html);
  destinationEdit->setObjectName("Text2");
  destinationEdit->setGeometry(186, 46, 314, 26);
  destinationBrowseButton = Button(html, "Command3", 506, 46, 36, 26);
  destinationBrowseButton->setText("...");
  // A caption runs to the next box on its row, or near the page's edge.
  auto box = [&](const char* name, const char* labelName, int x, int y, int width, ImageControl*& b,
                 PressableLabel*& l) {
    // The picture box sits 4 px lower than its caption so the two line up; the caption starts 22
    // px to the right of the box.
    b = new ImageControl(html, name);
    b->move(x, y + 4);
    l = new PressableLabel(html, labelName);
    l->setGeometry(x + 22, y, width, 22);
  };
  box("Chk2", "Chk2Txt", 12, 90, 500, skipClonesBox, skipClonesLabel);
  box("Chk3", "Chk3Txt", 12, 118, 500, availableOnlyBox, availableOnlyLabel);
  box("Chk4", "Chk4Txt", 12, 146, 500, copyImagesBox, copyImagesLabel);
  // The six image kinds form two columns of three rows. An even k goes at x 40 and an odd k at x
  // 290, with the row at y 176 + 28 × (k / 2); for example k = 5 lands at (290, 232). Left
  // captions are 224 px wide, so they end at x 286, before the right column.
  for (int k = 0; k < 6; ++k) {
    std::string name = "Chk" + std::to_string(5 + k);
    std::string label = "ChkTxt" + std::to_string(5 + k);
    box(name.c_str(), label.c_str(), 40 + (k % 2) * 250, 176 + (k / 2) * 28, k % 2 == 0 ? 224 : 236, kindBoxes[k],
        kindLabels[k]);
  }
  box("Chk11", "Label5", 12, 266, 500, imagesOnlineBox, imagesOnlineLabel);
  buildSiteButton = Button(html, "Command4", 12, 320, 530, 32);
  buildFromIniButton = Button(html, "Command6", 12, 358, 530, 32);
  htmlCloseButton = Button(html, "Command5", 12, 396, 530, 32);

  ErrorReporter& errors = links_.shell.errors;
  // Each call gives a handler that flips one box inside the error guard, so a box and its caption
  // can share the same action.
  auto toggle = [&errors](ImageControl* target) {
    return [target, &errors] { errors.GuardVoid(kTraceListToggle, [&] { ToggleCheck(target, false); }); };
  };
  connect(txtPageButton, &QPushButton::clicked, this, [this] { ShowListPage(1); });
  connect(htmlPageButton, &QPushButton::clicked, this, [this] { ShowListPage(2); });
  connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
  connect(backButton, &QPushButton::clicked, this, [this] { ShowListPage(0); });
  connect(htmlCloseButton, &QPushButton::clicked, this, [this] { ShowListPage(0); });
  connect(buildTxtButton, &QPushButton::clicked, this, [this] { BuildTxtList(); });
  connect(buildDatButton, &QPushButton::clicked, this, [this] { BuildDatList(); });
  connect(scanDirButton, &QPushButton::clicked, this, [this] { ShowScanDir(); });
  connect(iniBrowseButton, &QPushButton::clicked, this, [this] { BrowseIniFilter(); });
  connect(destinationBrowseButton, &QPushButton::clicked, this, [this] { BrowseHtmlDestination(); });
  connect(buildSiteButton, &QPushButton::clicked, this, [this] { BuildFullHtmlList(); });
  connect(buildFromIniButton, &QPushButton::clicked, this, [this] { BuildHtmlListFromIni(); });
  // Only these three boxes and the six kind boxes toggle alone. Copy images and Images online have
  // their own handlers because each one changes other controls.
  for (auto [b, l] : {std::pair{quoteBox, quoteLabel}, std::pair{skipClonesBox, skipClonesLabel},
                      std::pair{availableOnlyBox, availableOnlyLabel}}) {
    connect(b, &ImageControl::clicked, this, toggle(b));
    connect(l, &PressableLabel::clicked, this, toggle(b));
  }
  for (int k = 0; k < 6; ++k) {
    connect(kindBoxes[k], &ImageControl::clicked, this, toggle(kindBoxes[k]));
    connect(kindLabels[k], &PressableLabel::clicked, this, toggle(kindBoxes[k]));
  }
  connect(copyImagesBox, &ImageControl::clicked, this, [this] { UpdateImageOptions(); });
  connect(copyImagesLabel, &PressableLabel::clicked, this, [this] { UpdateImageOptions(); });
  connect(imagesOnlineBox, &ImageControl::clicked, this, [this] { ToggleImagesOnline(); });
  connect(imagesOnlineLabel, &PressableLabel::clicked, this, [this] { ToggleImagesOnline(); });
}

// A stored "-1" is treated as not set and comes back empty; every other value is returned
// unchanged.
std::string ListWindow::Setting(std::string_view key) const {
  std::string value = links_.shell.settings.ReadSetting(key);
  return value == "-1" ? std::string() : value;
}

void ListWindow::Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceListLoad, [&] {
    const UiText& t = shell.texts;
    auto text = [&](TextId id) { return DisplayText(t(id)); };
    setWindowTitle(text(TextId::BuildingList));
    txtPageButton->setText(text(TextId::CreateTXTList));
    htmlPageButton->setText(text(TextId::CreateHTMLList));
    // Every "&" is taken out of the Close text for this button only. The HTML page's close button
    // gets the text as it is.
    closeButton->setText(DisplayText(FastReplace(t(TextId::Close), "&", "")));
    fieldsLabel->setText(text(TextId::SelectFieldsUse));
    separatorLabel->setText(text(TextId::Separator));
    const TextId separatorTexts[] = {TextId::Tab, TextId::Semicolon, TextId::Comma, TextId::Space, TextId::Other};
    for (int i = 0; i < 5; ++i) separatorLabels[i]->setText(text(separatorTexts[i]));
    quoteLabel->setText(text(TextId::UseQuotationMarks));
    iniLabel->setText(text(TextId::WishCanUseINI));
    buildTxtButton->setText(text(TextId::Build));
    buildDatButton->setText(".&DAT");
    scanDirButton->setText("&Scan Dir");
    // Scan Dir works only when the host has a folder scan window; ShowScanDir checks this again
    // before showing it.
    scanDirButton->setEnabled(links_.host.windows.Has(given_names::kFolderScanWindow));
    backButton->setText(text(TextId::Previous));
    skinLabel->setText("Skin :");
    destinationLabel->setText(text(TextId::DestinationPath));
    skipClonesLabel->setText(text(TextId::SkipClones));
    availableOnlyLabel->setText(text(TextId::OnlyAvailableRoms));
    copyImagesLabel->setText(text(TextId::CopyImages));
    const TextId kindTexts[] = {TextId::TitlesTitles, TextId::SnapSnap,     TextId::MarqueesMarquees,
                                TextId::CabsCabinets, TextId::PanelsCpanel, TextId::FlyersFlyers};
    for (int k = 0; k < 6; ++k) kindLabels[k]->setText(text(kindTexts[k]));
    imagesOnlineLabel->setText("Images online");
    buildSiteButton->setText(text(TextId::BuildCompleteListDatabase));
    buildFromIniButton->setText(text(TextId::UseINIFileBuild));
    htmlCloseButton->setText(text(TextId::Close));
    iniEdit->clear();

    for (ImageControl* radio : separatorRadios) SetCheckPicture(radio, true);
    // The position is stored in twips and turned into pixels. A negative value leaves that
    // coordinate where it is. Top and left are applied separately, so each one keeps the other's
    // current value.
    int top = shell.settings.ReadInt(settings_keys::kListWindowTop, kTwipsSetting);
    int left = shell.settings.ReadInt(settings_keys::kListWindowLeft, kTwipsSetting);
    if (top > -1) move(x(), top / kTwipsPerPixel);
    if (left > -1) move(left / kTwipsPerPixel, y());

    otherSeparatorEdit->clear();
    std::string other = Setting(settings_keys::kListWindowOtherSeparator);
    // Only the first character of the stored Other text is shown.
    if (!other.empty()) otherSeparatorEdit->setText(DisplayText(other.substr(0, 1)));
    // Quotes are ticked whenever the stored value is set and is not "-1".
    quoteBox->SetCheck(Setting(settings_keys::kListWindowQuotes).empty() ? PictureCheck::Unchecked
                                                                         : PictureCheck::Checked);
    // The separator is read raw, so "-1" is not emptied here. ";" and "," are tested before Other,
    // so a stored ";" selects Semicolon even when the Other text is also ";". An empty or blank
    // value selects Space. A value that matches nothing leaves every radio as it was.
    std::string separator = shell.settings.ReadSetting(settings_keys::kListWindowSeparator);
    int chosen = separator == ";"                                 ? 1
                 : separator == ","                               ? 2
                 : separator.empty() || separator == " "          ? 3
                 : separator == "TAB"                             ? 0
                 : separator == Bytes(otherSeparatorEdit->text()) ? 4
                                                                  : -1;
    if (chosen >= 0) SelectSeparator(chosen);
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    ShowListPage(0);

    // The index is loaded before the field list is filled, so IndexFromXml reflects the store when
    // deciding how many fields to offer.
    EnsureDatabase();
    fieldList->clear();
    const int offered = TxtListOfferedFieldCount(links_.database.IndexFromXml);
    for (int i = 0; i < offered; ++i) fieldList->addItem(QString::fromStdString(std::string(TxtListFieldNames()[i])));
    // The stored flags hold one character per offered field, and only '1' selects it. For example,
    // "101" selects fields 0 and 2. A shorter string leaves the rest unselected, and characters
    // beyond the offered count are ignored.
    std::string flags = Setting(settings_keys::kListWindowFields);
    for (int i = 0; i < static_cast<int>(flags.size()) && i < offered; ++i)
      fieldList->item(i)->setSelected(flags[static_cast<size_t>(i)] == '1');

    // The combo starts with nothing picked, then shows the stored skin, or the default skin for
    // the interface language when none is stored. Because the combo is editable, a stored name
    // missing from the list still appears.
    skinCombo->clear();
    const std::vector<std::string> skins = ListSkins(shell.folder.File("HTML"));
    for (const std::string& skin : skins) skinCombo->addItem(DisplayText(skin));
    skinCombo->setCurrentIndex(-1);
    const std::string saved = Setting(settings_keys::kListWindowSkin);
    skinCombo->setEditText(DisplayText(saved.empty() ? DefaultSkin(skins, t.language) : saved));
    destinationEdit->setText(DisplayText(Setting(settings_keys::kListWindowFolder)));

    // As designed: the kinds ticked and hidden, "Images online" ticked.
    for (int k = 0; k < 6; ++k) {
      kindBoxes[k]->SetCheck(PictureCheck::Checked);
      kindBoxes[k]->setVisible(false);
      kindLabels[k]->setVisible(false);
    }
    imagesOnlineBox->SetCheck(PictureCheck::Checked);
    for (ImageControl* b : {quoteBox, skipClonesBox, availableOnlyBox, copyImagesBox, imagesOnlineBox})
      SetCheckPicture(b, false);
    for (ImageControl* b : kindBoxes) SetCheckPicture(b, false);
    FlattenControls(this);
  });
}

// The position is saved in twips, the reverse of the conversion in Load. The field flags get one
// '1' or '0' per listed row, in list order. The separator is not saved here; BuildTxtList stores
// it on each TXT build.
void ListWindow::SaveSettings() {
  SettingsStore& s = links_.shell.settings;
  s.WriteSetting(settings_keys::kListWindowTop, std::to_string(y() * kTwipsPerPixel));
  s.WriteSetting(settings_keys::kListWindowLeft, std::to_string(x() * kTwipsPerPixel));
  s.WriteSetting(settings_keys::kListWindowOtherSeparator, Bytes(otherSeparatorEdit->text()));
  s.WriteSetting(settings_keys::kListWindowQuotes, quoteBox->SettingText());
  s.WriteSetting(settings_keys::kListWindowSkin, Bytes(skinCombo->currentText()));
  s.WriteSetting(settings_keys::kListWindowFolder, Bytes(destinationEdit->text()));
  std::string flags;
  for (int i = 0; i < fieldList->count(); ++i) flags += fieldList->item(i)->isSelected() ? '1' : '0';
  s.WriteSetting(settings_keys::kListWindowFields, flags);
}

void ListWindow::closeEvent(QCloseEvent* event) {
  // A close is refused only while a long operation runs and the window is visible. The builds hide
  // the window for the length of their run.
  if (LongOperation::Running() && !isHidden()) {
    event->ignore();
    return;
  }
  links_.shell.errors.GuardVoid(kTraceListUnload, [&] {
    SaveSettings();
    links_.host.windows.Show(given_names::kMenuPanel);
  });
  event->accept();
}

// Each page is hidden and moved back to the corner first. An index outside 0 to 2 leaves every
// page hidden, and CurrentPage then returns -1.
void ListWindow::ShowListPage(int index) {
  for (QWidget* page : pages) {
    page->hide();
    page->move(0, 0);
  }
  if (index >= 0 && index < 3) pages[index]->show();
}

int ListWindow::CurrentPage() const {
  for (int i = 0; i < 3; ++i)
    if (!pages[i]->isHidden()) return i;
  return -1;
}

// Exactly one radio ends up checked. An index outside 0 to 4 unchecks them all.
void ListWindow::SelectSeparator(int index) {
  for (int i = 0; i < 5; ++i) {
    separatorRadios[i]->SetCheck(i == index ? PictureCheck::Checked : PictureCheck::Unchecked);
    SetCheckPicture(separatorRadios[i], true);
  }
}

// ChooseTxtSeparator begins with the Other text, so radio 4 needs no flag of its own. For example,
// Other with "|" gives "|", and Other with an empty box gives a blank.
std::string ListWindow::Separator() const {
  auto on = [this](int i) { return separatorRadios[i]->IsChecked(); };
  return ChooseTxtSeparator(on(0), on(1), on(2), on(3), Bytes(otherSeparatorEdit->text()));
}

// The flip runs first, and then the six kind boxes are shown only while Copy images is ticked.
// Ticking Copy images unticks Images online, so the two are never both ticked after this.
void ListWindow::UpdateImageOptions() {
  links_.shell.errors.GuardVoid(kTraceListToggle, [&] {
    ToggleCheck(copyImagesBox, false);
    bool copy = copyImagesBox->IsChecked();
    for (int k = 0; k < 6; ++k) {
      kindBoxes[k]->setVisible(copy);
      kindLabels[k]->setVisible(copy);
    }
    if (copy) {
      imagesOnlineBox->SetCheck(PictureCheck::Unchecked);
      SetCheckPicture(imagesOnlineBox, false);
    }
  });
}

// Trace: Copy images is ticked and Images online is not. A click ticks Images online, and
// UpdateImageOptions then flips Copy images off and hides the kinds. Since Copy images is now off,
// Images online stays ticked.
void ListWindow::ToggleImagesOnline() {
  links_.shell.errors.GuardVoid(kTraceListToggle, [&] {
    ToggleCheck(imagesOnlineBox, false);
    if (imagesOnlineBox->IsChecked() && copyImagesBox->IsChecked()) UpdateImageOptions();
  });
}

// With no hook set the result is empty, and every caller treats that the same as a cancelled
// dialog.
std::string ListWindow::FileDialog(std::string_view fileName, bool save, std::string_view filter,
                                   std::string_view title) {
  return dialogs.fileDialog ? dialogs.fileDialog(fileName, save, filter, title) : std::string();
}

void ListWindow::BrowseIniFilter() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceListBrowse, [&] {
    const UiText& t = shell.texts;
    std::string chosen =
        FileDialog("Folder.ini", false, t(TextId::IniFiles) + " (*.ini)|*.ini|" + t(TextId::AllFiles) + " |*.*|",
                   t(TextId::INIFileUse));
    // A path that does not name an existing file leaves the INI box unchanged.
    if (!chosen.empty() && FileExists(chosen)) iniEdit->setText(DisplayText(chosen));
  });
}

void ListWindow::BrowseHtmlDestination() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceListBrowse, [&] {
    // With no folder hook set, nothing happens.
    if (!dialogs.browseFolder) return;
    std::string chosen =
        dialogs.browseFolder(Bytes(destinationEdit->text()), shell.texts(TextId::DestinationPathHTMLList));
    if (!chosen.empty()) destinationEdit->setText(DisplayText(chosen));
  });
}

// The index is loaded only while the store is empty. The load's own result is ignored, and the
// game count alone decides the answer.
bool ListWindow::EnsureDatabase() {
  GameDatabase& db = links_.database;
  // A failure went to the error reporter; the empty store answers below.
  if (db.GameCount() == 0) (void)LoadIndex(db, IndexFilePath(links_.shell.folder), &links_.shell.errors);
  return db.GameCount() > 0;
}

namespace {

// What a run left out, in the interface's language for the window and in
// English for the log; "" when nothing was.
std::string LeftOutNote(const UiText& t, const std::vector<std::string>& notInDatabase,
                        const std::vector<ExportNote>& notes) {
  // Both counts are worded for their number through ForCount, so the note reads correctly for one
  // name or for many.
  return ListLeftOutNote(notInDatabase, ExportNoteTexts(t, notes),
                         t.ForCount(static_cast<int64_t>(notInDatabase.size()), TextId::NamesNotInDatabase),
                         t.ForCount(static_cast<int64_t>(notes.size()), TextId::ThingsLeftOutSeeLog));
}

// Names missing from the database go into a single log line with English count wording. Each note
// then gets a line of its own, every line prefixed with the list kind.
void LogLeftOut(ShellState& shell, std::string_view kind, const std::vector<std::string>& notInDatabase,
                const std::vector<ExportNote>& notes) {
  if (!notInDatabase.empty())
    shell.errors.WriteLog(
        std::string(kind) + ": " +
        ListLeftOutNote(
            notInDatabase, {},
            EnglishCountText(static_cast<int64_t>(notInDatabase.size()), TextId::NamesNotInDatabase), {}));
  for (const ExportNote& note : notes) shell.errors.WriteLog(std::string(kind) + ": " + ExportNoteLogLine(note));
}

// The end of a run that wrote its file: "Done.", or "Done." over what it left
// out, with the warning icon.
void TellDone(ShellState& shell, QWidget* owner, const std::string& done, const std::string& leftOut) {
  // When nothing was left out, the plain done dialog is shown. Otherwise a warning box shows
  // "Done." above the left-out text.
  if (leftOut.empty()) {
    ShowDone(shell, false, done, {}, 64);
    return;
  }
  MsgBox(owner, DisplayText(done + "\n" + leftOut), MsgButtons::Ok, MsgIcon::Warning);
}

// Every list run is told: what it wrote and left out, or why it wrote nothing.
void TellListResult(ShellState& shell, QWidget* owner, const ListExportResult& result, std::string_view kind) {
  const UiText& t = shell.texts;
  // Cancelled and NothingChosen report nothing. A missing game list gets a warning, while Failed
  // and MaskMalformed get a critical box with the Error caption. Every problem case is logged in
  // English as well.
  switch (result.outcome) {
    case ListExportOutcome::Written:
      LogLeftOut(shell, kind, result.notInDatabase, result.notes);
      TellDone(shell, owner, t(TextId::Done) + ".", LeftOutNote(t, result.notInDatabase, result.notes));
      break;
    case ListExportOutcome::GameListMissing:
      shell.errors.WriteLog(std::string(kind) + ": " + ExportNoteLogLine(result.problem));
      MsgBox(owner, DisplayText(ExportNoteText(t, result.problem)), MsgButtons::Ok, MsgIcon::Warning);
      break;
    case ListExportOutcome::Failed:
    case ListExportOutcome::MaskMalformed:
      shell.errors.WriteLog(std::string(kind) + ": " + ExportNoteLogLine(result.problem));
      MsgBox(owner, DisplayText(ExportNoteText(t, result.problem)), MsgButtons::Ok, MsgIcon::Critical,
             DisplayText(shell.texts(TextId::Error)));
      break;
    case ListExportOutcome::Cancelled:
    case ListExportOutcome::NothingChosen:
      break;
  }
}

}  // namespace

// The INI file and the output into the request, then the run with the window
// hidden and the progress shown, and its result told.
template <typename Request, typename Build>
void ListWindow::RunListExport(Request& request, const std::string& output, std::string_view kind, Build build) {
  ShellState& shell = links_.shell;
  // The INI file is used only when the trimmed text names an existing file. Otherwise the request
  // keeps its empty path, which means every game.
  std::string ini = Bytes(iniEdit->text().trimmed());
  if (!ini.empty() && FileExists(ini)) request.iniFile = ini;
  request.output = output;
  // The reader is made before hiding and lives through the run, because the build receives it by
  // reference.
  GameDetailsReader reader(links_.database, SheetDetailSources(shell.settings, shell.folder), &shell.errors);
  ListExportResult result;
  hide();
  {
    LongOperation operation(shell, this, shell.texts(TextId::BuildingTheList));
    // The inner scope ends the LongOperation before show(), so the progress window is gone before
    // the result is reported on the visible window.
    result = build(request, reader, operation.progress());
  }
  show();
  TellListResult(shell, this, result, kind);
}

// Field numbers are the list rows, which follow the order of TxtListFieldNames.
void ListWindow::BuildTxtList() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceListBuildTxt, [&] {
    if (LongOperation::Running()) return;
    TxtListRequest request;
    request.separator = Separator();
    // The separator is stored before the field check, so even a click with no fields selected
    // saves it.
    shell.settings.WriteSetting(settings_keys::kListWindowSeparator, SeparatorSettingText(request.separator));
    request.quote = quoteBox->IsChecked();
    for (int i = 0; i < fieldList->count(); ++i)
      if (fieldList->item(i)->isSelected()) request.fields.push_back(i);
    // An empty field selection returns without any message.
    if (request.fields.empty()) return;
    const UiText& t = shell.texts;
    std::string output =
        FileDialog("List.txt", true, t(TextId::TextFile) + " (txt)|*.txt|" + t(TextId::AllFiles) + "|*.*|",
                   t(TextId::BuildingListTitle));
    // The database is checked only after a file is chosen. An empty store ends the run silently.
    if (output.empty() || !EnsureDatabase()) return;
    RunListExport(request, output, "TXT list", [this](const TxtListRequest& r, GameDetailsReader& reader, Progress& p) {
      return zentrova::BuildTxtList(r, links_.database, reader, p);
    });
  });
}

void ListWindow::BuildDatList() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceListBuildDat, [&] {
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    std::string output = FileDialog(
        "List.dat", true, t(TextId::TextFile) + " (dat)|*.dat|" + t(TextId::AllFiles) + "|*.*|", t(TextId::DatFiles));
    if (output.empty() || !EnsureDatabase()) return;
    DatListRequest request;
    // The mask file is taken from the program folder, and the site address has its blanks trimmed.
    request.maskFile = shell.folder.File("zr_mask.dat");
    request.site = platform::TrimBlanks(links_.sites.ProgramSite);
    RunListExport(request, output, "DAT list", [this](const DatListRequest& r, GameDetailsReader& reader, Progress& p) {
      return zentrova::BuildDatList(r, links_.database, reader, p);
    });
  });
}

void ListWindow::ShowScanDir() {
  if (links_.host.windows.Has(given_names::kFolderScanWindow)) links_.host.windows.Show(given_names::kFolderScanWindow);
}

// With fromList false and no names, RunSite builds from the whole store.
void ListWindow::BuildFullHtmlList() {
  links_.shell.errors.GuardVoid(kTraceListBuildSite, [&] { RunSite(false, {}, {}); });
}

void ListWindow::BuildHtmlListFromIni() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceListBuildSiteFromIni, [&] {
    if (LongOperation::Running()) return;
    std::string chosen = FileDialog("folder.ini", false, "Fichiers ini (*.ini)|*.ini|Tous les fichies|*.*|",
                                    shell.texts(TextId::SelectIniFile));
    if (chosen.empty() || !FileExists(chosen) || !EnsureDatabase()) return;
    // An unreadable or empty file returns silently.
    auto bytes = platform::ReadBoundedFile(chosen, platform::FileKind::kNameList).bytes;
    if (!bytes || bytes->empty()) return;
    std::vector<std::string> roms, notInDatabase;
    // A positive index counts as found. Any other name goes to notInDatabase, which is reported
    // only if the site is built.
    for (std::string& name : IniRomNames(*bytes))
      (links_.database.FindRomIndex(name) > 0 ? roms : notInDatabase).push_back(std::move(name));
    RunSite(true, std::move(roms), notInDatabase);
  });
}

void ListWindow::RunSite(bool fromList, std::vector<std::string> roms, const std::vector<std::string>& notInDatabase) {
  ShellState& shell = links_.shell;
  // The running check is repeated here because BuildFullHtmlList reaches this point without one.
  if (LongOperation::Running()) return;
  const UiText& t = shell.texts;
  SiteRequest request;
  request.destination = Bytes(destinationEdit->text());
  request.skin = Bytes(skinCombo->currentText());
  request.fromList = fromList;
  request.roms = std::move(roms);
  request.skipClones = skipClonesBox->IsChecked();
  request.onlyAvailable = availableOnlyBox->IsChecked();
  request.copyImages = copyImagesBox->IsChecked();
  for (int k = 0; k < 6; ++k) request.imageKinds[static_cast<size_t>(k)] = kindBoxes[k]->IsChecked();
  request.imagesOnline = imagesOnlineBox->IsChecked();
  // An empty store stops only a full build. A build from a list carries on, and BuildHtmlSite
  // decides whether it has any games.
  if (!EnsureDatabase() && !fromList) {
    ShowDone(shell, false, t(TextId::NoRomWereFound), {}, 48);
    return;
  }

  GameDetailsReader reader(links_.database, SheetDetailSources(shell.settings, shell.folder), &shell.errors);
  GamePageContext context{links_.database,
                          reader,
                          t,
                          links_.sites.OnlineImageUrls,
                          MameInfoLookupPath(shell.settings, shell.folder),
                          shell.folder.AppPath(),
                          "Zentrova v" + shell.ProgramVersion};
  context.settings = &shell.settings;
  context.unzip = &shell.unzip;
  context.tempFolder = shell.folder.TempFolder();
  // Without a temporary folder, the program folder with a trailing separator is used instead.
  if (context.tempFolder.empty()) context.tempFolder = AddPathSeparator(shell.folder.AppPath().string());
  SiteResult result;
  hide();
  {
    LongOperation operation(shell, this, t(TextId::Initialization));
    // The caption callback writes into the progress window only while one is loaded; otherwise it
    // does nothing.
    SiteServices services{context, operation.progress(), LanguageNumber(t.language), [](const std::string& caption) {
                            if (ProgressWindow* working = ProgressWindow::Loaded())
                              working->SetMessage(DisplayText(caption));
                          }};
    result = BuildHtmlSite(request, services);
  }
  show();
  // The site's notes are always logged. The names missing from the database are logged only when
  // the site was built.
  if (result.outcome == SiteOutcome::Done) {
    LogLeftOut(shell, "HTML list", notInDatabase, result.notes);
  } else {
    for (const ExportNote& note : result.notes) shell.errors.WriteLog("HTML list: " + ExportNoteLogLine(note));
  }
  switch (result.outcome) {
    case SiteOutcome::Done:
      // The index page is opened before the done message is shown.
      if (dialogs.openPage) dialogs.openPage(result.indexPage.string());
      TellDone(shell, this, t(TextId::Done), LeftOutNote(t, notInDatabase, result.notes));
      break;
    case SiteOutcome::NoGames:
      ShowDone(shell, false, t(TextId::NoRomWereFound), {}, 48);
      break;
    case SiteOutcome::Cancelled:
      MsgBox(this, DisplayText(ExportNoteText(t, result.problem)), MsgButtons::Ok, MsgIcon::Information);
      break;
    case SiteOutcome::Failed: {
      // The first thing that went wrong on the way, under the count of pages it cost.
      std::string text = ExportNoteText(t, result.problem);
      if (result.problem.kind == ExportNoteKind::PagesNotWritten && !result.notes.empty())
        text += "\n" + ExportNoteText(t, result.notes.front());
      shell.errors.WriteLog("HTML list: " + ExportNoteLogLine(result.problem));
      MsgBox(this, DisplayText(text), MsgButtons::Ok, MsgIcon::Critical, DisplayText(t(TextId::Error)));
      break;
    }
  }
}

}  // namespace zentrova
