/*
 * Builds the options window from fixed-position child widgets, fills it from the settings and the
 * shared site lists in Load, and routes each list pick and box edit through small handlers. The
 * executable and rom-folder paths are read from their boxes only at Save. The per-kind data-file
 * and artwork-folder paths live in edits_, are updated as the user types or browses, and are
 * written to the settings only by SaveOptions. Online templates and search-site addresses go
 * straight into sites_ when their box loses focus or the window closes, and closeEvent then writes
 * the address file. Each handler runs inside shell_.errors.GuardVoid under its own trace number.
 */
#include "shell/ui/options_window.h"
#include "settings/image_kinds.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/error_reporter.h"
#include "downloads/site_addresses.h"
#include "settings/window_names.h"
#include "shell/path_wizard.h"
#include "shell/shell_state.h"
#include "shell/shell_traces.h"
#include "shell/ui/address_file_save.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/escape_close.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "shell/version.h"
#include "texts/language_choice.h"
#include "texts/language_template.h"

namespace zentrova {

namespace {

// The box's text as bytes: text shown from a file keeps its bytes while it is not edited.
std::string BoxBytes(const QLineEdit* box) {
  // The raw bytes stored by ShowBytes are returned only while the box still shows exactly their
  // display form. Once the user changes the text, the typed text is returned as UTF-8 instead, so
  // a path whose bytes DisplayText cannot show one-to-one survives an unedited round trip through
  // the box.
  QVariant original = box->property("bytes");
  if (original.isValid() && DisplayText(original.toByteArray().toStdString()) == box->text()) {
    return original.toByteArray().toStdString();
  }
  return box->text().toStdString();
}

// Pairs with BoxBytes: the raw bytes go in the "bytes" property and only their display form goes
// in the visible text. setText raises no textEdited, so showing an entry never writes it back into
// edits_.
void ShowBytes(QLineEdit* box, const std::string& bytes) {
  box->setProperty("bytes", QByteArray::fromStdString(bytes));
  box->setText(DisplayText(bytes));
  box->setCursorPosition(0);  // a long address shows its start
}

}  // namespace

OptionsWindow::OptionsWindow(ShellState& shell, WindowHost& host, SiteAddresses& sites, PathDialogs dialogs)
    : QWidget(host.parent, Qt::Window), shell_(shell), host_(host), sites_(sites), dialogs_(std::move(dialogs)) {
  setObjectName(given_names::kOptionsWindow);
  setProperty(kOwnEscape, true);  // Escape cancels, back to the panel
  // Qt deletes the window after it closes, which is why CloseToPanel is the last step of
  // SaveOptions and Cancel.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Options");
  setFixedSize(560, 400);

  // Each helper makes a child control with the given object name at a fixed position; labels are
  // 20 pixels high, the other controls 24.
  auto label = [this](const char* name, int x, int y, int w) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 20);
    return l;
  };
  // Entering a box selects its text, under the box's own trace number.
  auto box = [this](const char* name, int x, int y, int w, int focusTrace) {
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    // eventFilter reads this property back to run SelectAllText under the box's own trace;
    // installing the filter is what sends the box's focus events there.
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

  // The given names stay: the flat look picks the "Text" and "Command" controls by them.
  iconPicture_ = new ImageControl(this, "Image1");
  iconPicture_->SetPicture(QPixmap::fromImage(DrawLanguageIcon(48)));
  iconPicture_->move(14, 12);
  languageLabel_ = label("Label1", 76, 14, 200);
  languageCombo_ = combo("Combo1", 76, 36, 220);
  // The list is editable so that a language not in it can be typed; NoInsert keeps typed text out
  // of the items, and SaveOptions uses the typed text when it matches no item.
  languageCombo_->setEditable(true);
  languageCombo_->setInsertPolicy(QComboBox::NoInsert);

  const int left = 14, width = 532, browse = 32;
  // Six captions share the name "Label2" and are told apart by their "index" property. Each sits
  // 22 pixels above its row, and rows are 50 pixels apart: caption 2 is at y 172 for the data-file
  // row at 194.
  for (int i = 0; i < 6; ++i) captionLabels_[i] = label("Label2", left, 72 + 50 * i, width);
  for (int i = 0; i < 6; ++i) captionLabels_[i]->setProperty("index", i);
  // A box with a browse button gives up the button's 32 pixels plus a 6-pixel gap, and the button
  // sits flush at the right edge: the box is 532 - 38 = 494 wide and the button is at x 514.
  mameBox_ = box("Text1", left, 94, width - browse - 6, kTraceOptionsMameBoxFocus);
  browseMameButton_ = button("Command1", "...", left + width - browse, 94, browse);
  romFolderBox_ = box("Text2", left, 144, width - browse - 6, kTraceOptionsRomFolderBoxFocus);
  browseRomFolderButton_ = button("Command2", "...", left + width - browse, 144, browse);
  dataFileCombo_ = combo("Combo2", left, 194, 190);
  dataFileBox_ = box("Text3", left + 196, 194, width - 196 - browse - 6, kTraceOptionsDataFileBoxFocus);
  browseDataFileButton_ = button("Command3", "...", left + width - browse, 194, browse);
  artworkKindCombo_ = combo("Combo3", left, 244, 190);
  artworkFolderBox_ = box("Text4", left + 196, 244, width - 196 - browse - 6, kTraceOptionsArtworkFolderBoxFocus);
  browseArtworkFolderButton_ = button("Command4", "...", left + width - browse, 244, browse);
  onlineKindCombo_ = combo("Combo4", left, 294, 190);
  // The template box has no button, so it runs to the right edge; the search-site box leaves 66
  // pixels for the New button.
  onlineTemplateBox_ = box("Text5", left + 196, 294, width - 196, kTraceOptionsOnlineTemplateBoxFocus);
  searchSiteCombo_ = combo("Combo5", left, 344, 190);
  searchSiteBox_ = box("Text6", left + 196, 344, width - 196 - 66, kTraceOptionsSearchSiteBoxFocus);
  newSiteButton_ = button("Command7", "New", left + width - 60, 344, 60);
  saveButton_ = button("Command5", "", 356, 36, 90);
  saveButton_->setDefault(true);
  cancelButton_ = button("Command6", "", 456, 36, 90);

  // activated fires only when the user picks an item, not on setCurrentIndex, so Load resetting
  // the lists to -1 runs none of these handlers.
  connect(dataFileCombo_, qOverload<int>(&QComboBox::activated), this, &OptionsWindow::OnDataFilePicked);
  connect(artworkKindCombo_, qOverload<int>(&QComboBox::activated), this, &OptionsWindow::OnArtworkKindPicked);
  connect(onlineKindCombo_, qOverload<int>(&QComboBox::activated), this, &OptionsWindow::OnOnlineKindPicked);
  connect(searchSiteCombo_, qOverload<int>(&QComboBox::activated), this, &OptionsWindow::OnSearchSitePicked);
  connect(browseMameButton_, &QPushButton::clicked, this, &OptionsWindow::BrowseMame);
  connect(browseRomFolderButton_, &QPushButton::clicked, this, &OptionsWindow::BrowseRomFolder);
  connect(browseDataFileButton_, &QPushButton::clicked, this, &OptionsWindow::BrowseDataFile);
  connect(browseArtworkFolderButton_, &QPushButton::clicked, this, &OptionsWindow::BrowseArtworkFolder);
  connect(saveButton_, &QPushButton::clicked, this, &OptionsWindow::SaveOptions);
  connect(cancelButton_, &QPushButton::clicked, this, &OptionsWindow::Cancel);
  connect(newSiteButton_, &QPushButton::clicked, this, &OptionsWindow::AddSearchSite);
  // textEdited fires on typing but not on setText. The two boxes whose entries live in edits_
  // follow every keystroke, while the template and search-site boxes are kept on focus-out
  // instead.
  connect(dataFileBox_, &QLineEdit::textEdited, this, &OptionsWindow::OnDataFileEdited);
  connect(artworkFolderBox_, &QLineEdit::textEdited, this, &OptionsWindow::OnArtworkFolderEdited);
}

void OptionsWindow::Load() {
  shell_.errors.GuardVoid(kTraceOptionsLoad, [&] {
    FlattenControls(this);
    // The site file is read first, because the search-site list and the online templates shown
    // below come from sites_.
    sites_.LoadUrlFile();
    const UiText& t = shell_.texts;
    languageLabel_->setText(DisplayText(t(TextId::Language)) + " :");
    captionLabels_[0]->setText(DisplayText(t(TextId::PathMAMEMame32Any)));
    captionLabels_[1]->setText(DisplayText(t(TextId::RomsFolder)) + " :");
    captionLabels_[2]->setText(DisplayText(t(TextId::DataFile)));
    captionLabels_[3]->setText(DisplayText(t(TextId::ImagesFolders)) + " :");
    captionLabels_[4]->setText(DisplayText(t(TextId::OnlineImages)));
    captionLabels_[5]->setText(DisplayText(t(TextId::NameSite)));
    saveButton_->setText(DisplayText(t(TextId::Save)));
    cancelButton_->setText(DisplayText(t(TextId::CancelKey)));

    languageCombo_->clear();
    for (const auto& choice : LanguageChoices(shell_.folder.AppPath())) {
      // Each item shows the display form and carries the raw choice bytes as its data; SaveOptions
      // passes those bytes on instead of the shown text.
      languageCombo_->addItem(DisplayText(choice), QByteArray::fromStdString(choice));
    }
    // On an editable combo this sets the edit text, so a language that is not among the choices is
    // still shown.
    languageCombo_->setCurrentText(DisplayText(LanguageComboText(t.language, t.LngFile)));

    // edits_ is the working copy of the paths; nothing reaches the settings until SaveOptions.
    edits_ = LoadOptionsPaths(shell_.settings);
    ShowBytes(mameBox_, edits_.mameExecutable);
    ShowBytes(romFolderBox_, edits_.romPath);
    dataFileCombo_->clear();
    // Combo index k names data file k + kFirstOptionsDataFile, while edits_.DataFileEdits is
    // indexed by the combo index itself.
    for (int k = 0; k < kOptionsDataFileCount; ++k)
      dataFileCombo_->addItem(OptionsListDataFileName(k + kFirstOptionsDataFile));
    artworkKindCombo_->clear();
    onlineKindCombo_->clear();
    // Both kind lists hold the same items in the same order, so one combo index selects an entry
    // in ImageFolderEdits and, shifted by one, in OnlineImageUrls.
    for (const ImageKind& kind : kImageKinds) {
      artworkKindCombo_->addItem(DisplayText(kind.word));
      onlineKindCombo_->addItem(DisplayText(kind.word));
    }
    searchSiteCombo_->clear();
    // Search sites are numbered from 1, so combo item i - 1 is SearchSites[i]. The loop stops at
    // SearchSiteCount or at the vector's end, whichever comes first: with SearchSiteCount 3 and a
    // vector of size 3, only sites 1 and 2 are listed.
    for (int i = 1; i <= sites_.SearchSiteCount && i < static_cast<int>(sites_.SearchSites.size()); ++i) {
      searchSiteCombo_->addItem(DisplayText(SearchSiteName(sites_.SearchSites[static_cast<size_t>(i)])));
    }
    // With no pick and empty boxes, nothing is shown or edited until the user picks an entry; the
    // edit and Keep handlers ignore index -1.
    for (QComboBox* list : {dataFileCombo_, artworkKindCombo_, onlineKindCombo_, searchSiteCombo_})
      list->setCurrentIndex(-1);
    for (QLineEdit* text : {dataFileBox_, artworkFolderBox_, onlineTemplateBox_, searchSiteBox_}) text->clear();
  });
}

void OptionsWindow::OnDataFilePicked() {
  shell_.errors.GuardVoid(kTraceOptionsDataFilePicked, [&] {
    int item = dataFileCombo_->currentIndex();
    // The box shows the working copy for the picked data file, not the stored setting, so
    // switching back to a kind shows the text typed for it earlier.
    if (item >= 0 && item < kOptionsDataFileCount) ShowBytes(dataFileBox_, edits_.DataFileEdits[item]);
  });
}

void OptionsWindow::OnArtworkKindPicked() {
  shell_.errors.GuardVoid(kTraceOptionsArtworkKindPicked, [&] {
    int item = artworkKindCombo_->currentIndex();
    if (item >= 0 && item < kOptionsImageKindCount) ShowBytes(artworkFolderBox_, edits_.ImageFolderEdits[item]);
  });
}

void OptionsWindow::OnOnlineKindPicked() {
  shell_.errors.GuardVoid(kTraceOptionsOnlineKindPicked, [&] {
    int item = onlineKindCombo_->currentIndex();
    // Templates are numbered from 1 in OnlineImageUrls, so kind item 0 shows OnlineImageUrls[1].
    if (item >= 0 && item < kOptionsImageKindCount) ShowBytes(onlineTemplateBox_, sites_.OnlineImageUrls[item + 1]);
  });
}

void OptionsWindow::OnSearchSitePicked() {
  shell_.errors.GuardVoid(kTraceOptionsSearchSitePicked, [&] {
    // With no pick, -1 cast to size_t plus one wraps to 0, which would pass the size test; the
    // separate currentIndex check is what rejects it.
    size_t item = static_cast<size_t>(searchSiteCombo_->currentIndex()) + 1;
    if (searchSiteCombo_->currentIndex() >= 0 && item < sites_.SearchSites.size()) {
      ShowBytes(searchSiteBox_, SearchSiteAddress(sites_.SearchSites[item]));
    }
  });
}

void OptionsWindow::OnDataFileEdited() {
  shell_.errors.GuardVoid(kTraceOptionsDataFileEdited, [&] {
    int item = dataFileCombo_->currentIndex();
    // Each keystroke updates the entry of the data file picked at that moment; with no pick, the
    // typed text is stored nowhere.
    if (item >= 0 && item < kOptionsDataFileCount) edits_.DataFileEdits[item] = BoxBytes(dataFileBox_);
  });
}

void OptionsWindow::OnArtworkFolderEdited() {
  shell_.errors.GuardVoid(kTraceOptionsArtworkFolderEdited, [&] {
    int item = artworkKindCombo_->currentIndex();
    if (item >= 0 && item < kOptionsImageKindCount) edits_.ImageFolderEdits[item] = BoxBytes(artworkFolderBox_);
  });
}

void OptionsWindow::KeepOnlineTemplate() {
  shell_.errors.GuardVoid(kTraceOptionsOnlineTemplateLeft, [&] {
    // This writes into the shared sites_ lists, not edits_, so the change stands even after Cancel
    // and is written to the site file when the window closes.
    int item = onlineKindCombo_->currentIndex();
    if (item >= 0 && item < kOptionsImageKindCount) sites_.OnlineImageUrls[item + 1] = BoxBytes(onlineTemplateBox_);
  });
}

void OptionsWindow::KeepSearchSiteAddress() {
  shell_.errors.GuardVoid(kTraceOptionsSearchSiteLeft, [&] {
    size_t item = static_cast<size_t>(searchSiteCombo_->currentIndex()) + 1;
    // Same guard as in OnSearchSitePicked, needed because -1 + 1 wraps to 0; with no pick, the
    // box's text is dropped.
    if (searchSiteCombo_->currentIndex() < 0 || item >= sites_.SearchSites.size()) return;
    // The name is kept, the address replaced.
    sites_.SearchSites[item] = SearchSiteName(sites_.SearchSites[item]) + ":" + BoxBytes(searchSiteBox_);
  });
}

void OptionsWindow::BrowseMame() {
  shell_.errors.GuardVoid(kTraceOptionsBrowseMame, [&] {
    // The dialog opens at the box's current path. The answer is set as plain text, so unless the
    // same path is chosen, the old "bytes" no longer match and BoxBytes returns the chosen path at
    // Save. An empty answer leaves the box as it was.
    std::string answer = dialogs_.OpenFile(this, BoxBytes(mameBox_), shell_.texts(TextId::ExecutableMAMEMame32),
                                           ExecutableDialogFilter(shell_.texts));
    if (!answer.empty()) mameBox_->setText(DisplayText(answer));
  });
}

void OptionsWindow::BrowseRomFolder() {
  shell_.errors.GuardVoid(kTraceOptionsBrowseRomFolder, [&] {
    // With emptyOnCancel false, a cancel answers whatever BrowseFolder gives; only a non-empty
    // answer replaces the box text.
    std::string answer = dialogs_.Folder(this, BoxBytes(romFolderBox_), shell_.texts(TextId::PathToTheRoms), false);
    if (!answer.empty()) romFolderBox_->setText(DisplayText(answer));
  });
}

void OptionsWindow::BrowseDataFile() {
  shell_.errors.GuardVoid(kTraceOptionsBrowseDataFile, [&] {
    int item = dataFileCombo_->currentIndex();
    // Browsing needs a picked data file with a name, since both the dialog title and the entry to
    // update come from the pick.
    if (item < 0 || item >= kOptionsDataFileCount || dataFileCombo_->currentText().isEmpty()) return;
    std::string answer =
        dialogs_.OpenFile(this, BoxBytes(dataFileBox_), "Chemin de " + dataFileCombo_->currentText().toStdString(),
                          DataFileDialogFilter(shell_.texts));
    if (answer.empty()) return;
    // Both the box and edits_ are set because ShowBytes raises no textEdited, so OnDataFileEdited
    // would not store the answer.
    ShowBytes(dataFileBox_, answer);
    edits_.DataFileEdits[item] = answer;
  });
}

void OptionsWindow::BrowseArtworkFolder() {
  shell_.errors.GuardVoid(kTraceOptionsBrowseArtworkFolder, [&] {
    int item = artworkKindCombo_->currentIndex();
    if (item < 0 || item >= kOptionsImageKindCount || artworkKindCombo_->currentText().isEmpty()) return;
    std::string answer = dialogs_.Folder(this, BoxBytes(artworkFolderBox_),
                                         "Chemin de " + artworkKindCombo_->currentText().toStdString(), true);
    // The dialog was asked to answer empty on cancel; only an answer that IsFolderAnswer accepts
    // replaces the box and the entry.
    if (!IsFolderAnswer(answer)) return;
    ShowBytes(artworkFolderBox_, answer);
    edits_.ImageFolderEdits[item] = answer;
  });
}

void OptionsWindow::AddSearchSite() {
  shell_.errors.GuardVoid(kTraceOptionsAddSite, [&] {
    std::string name =
        dialogs_.InputBox(this, shell_.texts(TextId::GiveNameDatabaseSite), shell_.texts(TextId::NameSite));
    // Both answers must be non-empty, so cancelling either prompt adds nothing.
    if (name.empty()) return;
    std::string address = dialogs_.InputBox(this, shell_.texts(TextId::EnterURLSiteUse), "URL");
    if (address.empty()) return;
    if (!zentrova::AddSearchSite(sites_, name, address)) {
      PlayBeep(48);  // a ":" in the name would split the entry in the wrong place
      return;
    }
    // The name is listed only after AddSearchSite has taken the entry into sites_.
    searchSiteCombo_->addItem(DisplayText(name));
  });
}

void OptionsWindow::SaveOptions() {
  shell_.errors.GuardVoid(kTraceOptionsSave, [&] {
    // The executable and rom boxes have no edit handler, so their text is taken into edits_ only
    // here.
    edits_.mameExecutable = BoxBytes(mameBox_);
    edits_.romPath = BoxBytes(romFolderBox_);
    QString shown = languageCombo_->currentText();
    // A shown text that matches an item exactly, case included, stands for that item's raw bytes;
    // any other typed text is passed on as UTF-8.
    int item = languageCombo_->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    std::string language = item >= 0 ? languageCombo_->itemData(item).toByteArray().toStdString() : shown.toStdString();
    OptionsSaveResult result = zentrova::SaveOptions(shell_.settings, shell_.texts, shell_.folder.AppPath(),
                                                     &shell_.errors, edits_, language, ZentrovaVersion());
    // A failed template write is logged but stops neither the save nor the close.
    if (!result.templateError.empty()) shell_.errors.LogError({kFileAccessError, result.templateError});
    if (result.templateWritten) {
      MsgBox(this, QString::fromUtf8(kLanguageTemplateMessage.data(), kLanguageTemplateMessage.size()), MsgButtons::Ok,
             MsgIcon::Information);
    }
    if (result.languageChanged) {
      // The search window is built anew with the new texts when it next opens.
      CloseSearchWindowForGood(shell_, host_);
      // The host's callback is optional and runs only when it is set.
      if (host_.LanguageChanged) host_.LanguageChanged();
    }
    // Closing comes last: close() runs closeEvent, which writes the site file, and the window is
    // then deleted.
    CloseToPanel();
  });
}

void OptionsWindow::Cancel() {
  shell_.errors.GuardVoid(kTraceOptionsCancel, [&] { CloseToPanel(); });
}

void OptionsWindow::CloseToPanel() {
  // The panel is shown before close(), because after close() the window is on its way to deletion.
  host_.windows.Show(given_names::kMenuPanel);
  close();
}

void OptionsWindow::closeEvent(QCloseEvent* event) {
  // A template or address being typed still counts.
  if (onlineTemplateBox_->hasFocus()) KeepOnlineTemplate();
  if (searchSiteBox_->hasFocus()) KeepSearchSiteAddress();
  // The site file is written on every close, whether by Save, Cancel, Escape or the close box,
  // since each of them goes through close().
  shell_.errors.GuardVoid(kTraceOptionsUnload, [&] { SaveAddresses(this, shell_.texts, sites_); });
  event->accept();
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
  // On focus-in, any box made by the box helper selects its whole text under the trace number
  // stored on it. On focus-out, the two entries that have no textEdited handler are kept.
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      shell_.errors.GuardVoid(box->property("focusTrace").toInt(), [&] { SelectAllText(box); });
    }
  } else if (event->type() == QEvent::FocusOut) {
    if (watched == onlineTemplateBox_) KeepOnlineTemplate();
    if (watched == searchSiteBox_) KeepSearchSiteAddress();
  }
  // No event is consumed here: the base result is returned, so the boxes handle focus as usual.
  return QWidget::eventFilter(watched, event);
}

void OptionsWindow::keyPressEvent(QKeyEvent* event) {
  // Return and Enter save and Escape cancels, each consuming the key; other keys go to QWidget.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      SaveOptions();
      return;
    case Qt::Key_Escape:
      Cancel();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace zentrova
