/*
 * Implements the search window: it reads the criteria form, runs searches against the game
 * database, and shows the rows. rows_ holds the ResultRow list, and SetRows keeps model_ line for
 * line in step with it, so a view row number indexes rows_ directly. Handlers that run long work
 * check Busy() and hold a BusyScope on busy_, which makes nested re-entry return and makes close
 * wait. Most handlers run their body inside shell_.errors.GuardVoid with a trace id, so exceptions
 * thrown by the list, rom and artwork helpers are reported there. Closing only hides the window
 * unless shell_.SearchWindowClosesForGood is set.
 */
#include "search/ui/search_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <algorithm>

#include "artwork/web_addresses.h"
#include "common/error_reporter.h"
#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "database/text_fold.h"
#include "downloads/site_addresses.h"
#include "export/skin.h"
#include "platform/text_trim.h"
#include "search/game_sheet.h"
#include "search/list_files.h"
#include "search/pickers.h"
#include "search/result_line.h"
#include "search/result_sort.h"
#include "search/search_traces.h"
#include "search/ui/form_helpers.h"
#include "search/ui/game_sheet_window.h"
#include "search/ui/list_file_actions.h"
#include "search/ui/missing_artwork_download.h"
#include "search/ui/rom_file_actions.h"
#include "search/ui/search_window_actions.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// QString::toStdString gives UTF-8 bytes, the form the database and settings helpers take.
std::string ToBytes(const QString& text) { return text.toStdString(); }

}  // namespace

// Qt::Window makes the window top-level while keeping the host's parent. Each reference in `links`
// must outlive the window.
SearchWindow::SearchWindow(const SearchWindowLinks& links, SearchWindowActions& actions)
    : QWidget(links.host.parent, Qt::Window),
      shell_(links.shell),
      database_(links.database),
      sites_(links.sites),
      host_(links.host),
      actions_(actions) {
  setObjectName(given_names::kSearchWindow);
  // When a close is accepted Qt deletes the window. closeEvent therefore ignores the event for the
  // hide-only path to keep the window alive.
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  ConnectControls();
}

SearchWindow::~SearchWindow() = default;

QString SearchWindow::Text(TextId id) const { return DisplayText(shell_.texts(id)); }

// True while a handler here holds a BusyScope, or while any LongOperation is running anywhere.
bool SearchWindow::Busy() const { return busy_ > 0 || LongOperation::Running(); }

// ---- loading and settings ----

void SearchWindow::Load() {
  // Held through the whole load, so a close request or a second guarded handler arriving from a
  // nested event loop is turned away.
  BusyScope busy(busy_);
  viewerButton_->setEnabled(actions_.StartsViewer());
  shell_.errors.GuardVoid(kTraceSearchLoad, [&] {
    DrawSortRadios();
    ReadSavedChoices();
    if (host_.parent) setWindowIcon(host_.parent->windowIcon());
    ClearCriteria();
    SetCaptions();

    // Cancel is disabled because criteria loading cannot stop halfway. The window title is changed
    // only when the progress window is loaded.
    LongOperation loading(shell_, this, shell_.texts(TextId::NextTimeItllFaster));
    if (ProgressWindow* working = ProgressWindow::Loaded()) {
      working->setWindowTitle(Text(TextId::InitialingSearch));
      working->SetCancelEnabled(false);
    }
    // Lets the progress window paint before FillCriteria, which can take a while on a first load.
    loading.progress().YieldNow();
    FillCriteria();
    FlattenControls(this);
  });
}

// The window's place and the HTML and online-pictures ticks.
void SearchWindow::ReadSavedChoices() {
  MoveToSavedPlace(this, shell_.settings, given_names::kSearchWindow);
  htmlCheck_->SetSettingText(shell_.settings.ReadSetting(settings_keys::kSearchWindowHtml));
  SetCheckPicture(htmlCheck_, false);
  imagesOnlineCheck_->SetSettingText(shell_.settings.ReadSetting(settings_keys::kSearchWindowImagesOnline));
  SetCheckPicture(imagesOnlineCheck_, false);
  // The skin box and the online-pictures tick are visible only while the HTML box is ticked.
  ShowHtmlChoices(htmlCheck_->IsChecked());
  // Without the HTML sheet its choices are kept but cannot be changed.
  bool htmlLinked = actions_.ShowsHtmlSheets();
  for (QWidget* control :
       std::initializer_list<QWidget*>{htmlCheck_, htmlLabel_, imagesOnlineCheck_, imagesOnlineLabel_, skinCombo_}) {
    control->setEnabled(htmlLinked);
  }
}

void SearchWindow::ShowHtmlChoices(bool html) {
  skinCombo_->setVisible(html);
  imagesOnlineCheck_->setVisible(html);
  imagesOnlineLabel_->setVisible(html);
}

void SearchWindow::FillCriteria() {
  shell_.errors.GuardVoid(kTraceSearchFillCriteria, [&] {
    FillSkins();
    // A failure went to the error reporter; an empty store leaves the lists empty.
    if (database_.GameCount() == 0) (void)LoadIndex(database_, IndexFilePath(shell_.folder), &shell_.errors);
    // Checked again because LoadIndex can fail and leave the store empty. In that case the
    // criteria, tooltip and sites stay unfilled.
    if (database_.GameCount() == 0) return;
    FillCriteriaLists();
    frontEndOptionsIcon_->setToolTip(Text(TextId::VizezozeOptions));
    FillSearchSites();
  });
}

// The HTML skins: the folders and packs in "HTML", the one kept chosen.
void SearchWindow::FillSkins() {
  skinCombo_->clear();
  skinCombo_->setEditText(QString());
  // skins_ and the combo rows are filled in the same order, so a position in skins_ is a combo
  // index, which ShowSkinInUse relies on.
  skins_ = ListSkins(shell_.folder.File("HTML"));
  for (const std::string& name : skins_) skinCombo_->addItem(DisplayText(name));
  skinCombo_->setCurrentIndex(-1);
  std::string skin = shell_.settings.ReadSetting(settings_keys::kListWindowSkin);
  // "-1" is the value of a never-saved setting and shows as an empty box, which ShowSkinInUse then
  // fills with the default.
  skinCombo_->setEditText(skin == "-1" ? QString() : DisplayText(skin));
  ShowSkinInUse();
}

// With no skin chosen the HTML sheet takes the default skin, and the box says so.
void SearchWindow::ShowSkinInUse() {
  // Acts only when the box is empty and at least one skin exists. Otherwise the typed or saved
  // skin stays.
  if (!skinCombo_->currentText().isEmpty() || skins_.empty()) return;
  const auto chosen = std::find(skins_.begin(), skins_.end(), DefaultSkin(skins_, shell_.texts.language));
  skinCombo_->setCurrentIndex(static_cast<int>(chosen - skins_.begin()));
}

void SearchWindow::FillSearchSites() {
  EnsureSearchSites(sites_);
  searchSiteCombo_->clear();
  // Entry 0 of SearchSites is never listed, so combo row r shows site r+1. The loop stops at
  // SearchSiteCount or at the vector's end, whichever comes first.
  for (int i = 1; i <= sites_.SearchSiteCount && i < static_cast<int>(sites_.SearchSites.size()); ++i) {
    searchSiteCombo_->addItem(DisplayText(SearchSiteLabel(sites_.SearchSites[static_cast<size_t>(i)])));
  }
  int chosen = shell_.settings.ReadInt(settings_keys::kSearchWindowSite, {0, INT_MAX, 0});
  // A choice past the last site leaves none chosen; a search then uses the first.
  searchSiteCombo_->setCurrentIndex(chosen < searchSiteCombo_->count() ? chosen : -1);
}

void SearchWindow::closeEvent(QCloseEvent* event) {
  // Even an unload waits until the running handler has ended.
  if (busy_ > 0) {
    event->ignore();
    return;
  }
  // Without the flag the close becomes a hide that brings the menu panel back, and nothing is
  // saved.
  if (!shell_.SearchWindowClosesForGood) {
    shell_.errors.GuardVoid(kTraceSearchHide, [&] {
      hide();
      host_.windows.Show(given_names::kMenuPanel);
    });
    event->ignore();
    return;
  }
  SaveSettings();
  // Reset so that a later window's close goes back to hiding.
  shell_.SearchWindowClosesForGood = false;
  event->accept();
}

void SearchWindow::SaveSettings() {
  shell_.errors.GuardVoid(kTraceSearchUnload, [&] {
    // The skin is stored as its shown text. An empty box stores an empty string, not "-1".
    shell_.settings.WriteSetting(settings_keys::kListWindowSkin, ToBytes(skinCombo_->currentText()));
    SavePlace(this, shell_.settings, given_names::kSearchWindow);
    shell_.settings.WriteSetting(settings_keys::kSearchWindowHtml, htmlCheck_->SettingText());
    shell_.settings.WriteSetting(settings_keys::kSearchWindowImagesOnline, imagesOnlineCheck_->SettingText());
    shell_.settings.WriteSetting(settings_keys::kSearchWindowSite, searchSiteCombo_->currentIndex());
  });
}

// ---- the search and the result list ----

void SearchWindow::OnFind() {
  // This check comes before BusyScope, so a Find pressed from inside a nested event loop does
  // nothing.
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearchFind, [&] {
    SearchRequest request = ReadSearchForm(ReadForm(), database_, shell_.texts(TextId::All));
    LongOperation searching(shell_, this, shell_.texts(TextId::Searching));
    if (ProgressWindow* working = ProgressWindow::Loaded()) working->SetCancelEnabled(false);
    // The old rows stay on show with a "Searching" line appended until the results replace them.
    std::vector<ResultRow> shown = rows_;
    shown.push_back(MakeMessageRow(shell_.texts(TextId::Searching)));
    SetRows(std::move(shown));
    searching.progress().YieldNow();
    SearchOutcome outcome = RunSearch(database_, request, searching.progress());
    if (outcome.comparisonReset) comparisonCombo_->setEditText("=");
    DrawSortRadios();
    if (!outcome.rows.empty()) {
      // For three results the caption is "3" followed by the ForCount text that fits a count of
      // three.
      countLabel_->setText(DisplayText(CountCaption(outcome.rows.size())));
      SetRows(std::move(outcome.rows));
      SetActionButtons(true);
    } else {
      // An empty result becomes a single message row. Because CurrentGame skips message rows, the
      // show and online actions find no game there.
      SetRows({MakeMessageRow(shell_.texts(TextId::NoRomFoundCaps))});
      SetActionButtons(false);
      countLabel_->clear();
    }
  });
}

std::string SearchWindow::CountCaption(size_t count) const {
  return std::to_string(count) + shell_.texts.ForCount(static_cast<int64_t>(count), TextId::RomsWereFoundThese);
}

void SearchWindow::SetRows(std::vector<ResultRow> rows) {
  // The model is rebuilt in full from rows_ on every change, so the two never drift apart.
  rows_ = std::move(rows);
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(rows_.size()));
  for (const ResultRow& row : rows_) shown << DisplayText(row.line);
  model_->setStringList(shown);
}

std::vector<std::string> SearchWindow::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(rows_.size());
  for (const ResultRow& row : rows_) lines.push_back(row.line);
  return lines;
}

void SearchWindow::SetActionButtons(bool enabled) {
  for (QPushButton* button :
       {showButton_, deleteButton_, moveButton_, copyButton_, folderIniButton_, searchOnlineButton_}) {
    button->setEnabled(enabled);
  }
}

// Unticks both sort radios, so a fresh list shows no order and either order can then be applied.
void SearchWindow::DrawSortRadios() {
  shell_.errors.GuardVoid(kTraceSearchDrawSortRadios, [&] {
    for (ImageControl* radio : sortRadios_) {
      radio->SetCheck(PictureCheck::Unchecked);
      SetCheckPicture(radio, true);
    }
  });
}

void SearchWindow::SortResults(ResultOrder order) {
  if (Busy()) return;
  shell_.errors.GuardVoid(kTraceSearchSort, [&] {
    ImageControl* chosen = sortRadios_[order == ResultOrder::ByRom ? 0 : 1];
    ImageControl* other = sortRadios_[order == ResultOrder::ByRom ? 1 : 0];
    // Does nothing for fewer than two rows or when the chosen order is already ticked, which
    // avoids a needless re-sort.
    if (rows_.size() < 2 || chosen->IsChecked()) return;
    chosen->SetCheck(PictureCheck::Checked);
    other->SetCheck(PictureCheck::Unchecked);
    for (ImageControl* radio : sortRadios_) SetCheckPicture(radio, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Sorts a copy and passes it through SetRows so the model is rebuilt with the new order.
    std::vector<ResultRow> sorted = rows_;
    SortResultRows(sorted, order);
    SetRows(std::move(sorted));
    QApplication::restoreOverrideCursor();
  });
}

void SearchWindow::OnHtmlCheck() {
  shell_.errors.GuardVoid(kTraceSearchHtmlCheck, [&] {
    ToggleCheck(htmlCheck_, false);
    ShowHtmlChoices(htmlCheck_->IsChecked());
  });
}

void SearchWindow::OnImagesOnlineCheck() {
  shell_.errors.GuardVoid(kTraceSearchImagesOnlineCheck, [&] { ToggleCheck(imagesOnlineCheck_, false); });
}

// ---- the pickers ----

void SearchWindow::FillRomPickers() {
  shell_.errors.GuardVoid(kTraceSearchFillPickers, [&] {
    // The pickers are filled once per window. Later calls return at once.
    if (pickersFilled_) return;
    pickersFilled_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PickerItems items = MakePickerItems(database_);
    auto fill = [](QComboBox* combo, std::vector<std::string>& texts) {
      // The pickers list their items sorted as the user looks them up: without
      // regard to case or accents.
      std::sort(texts.begin(), texts.end(), ReaderOrderLess);
      QStringList shown;
      shown.reserve(static_cast<qsizetype>(texts.size()));
      for (const std::string& text : texts) shown << DisplayText(text);
      // addItems and setCurrentIndex(-1) would replace what the user had typed, so the typed text
      // is saved and put back.
      QString typed = combo->currentText();
      combo->addItems(shown);
      combo->setCurrentIndex(-1);
      combo->setEditText(typed);
    };
    fill(romPicker_, items.byRom);
    fill(titlePicker_, items.byTitle);
    QApplication::restoreOverrideCursor();
  });
}

void SearchWindow::OnRomPicked() {
  shell_.errors.GuardVoid(kTraceSearchRomPicked, [&] {
    // Keeps both pickers on the same game: a parsed rom entry writes its title form into the title
    // picker. An unparsable text changes nothing.
    if (auto game = ParseRomPickerText(ToBytes(romPicker_->currentText()))) {
      titlePicker_->setEditText(DisplayText(TitlePickerText(*game)));
    }
  });
}

void SearchWindow::OnTitlePicked() {
  shell_.errors.GuardVoid(kTraceSearchTitlePicked, [&] {
    if (auto game = ParseTitlePickerText(ToBytes(titlePicker_->currentText()))) {
      romPicker_->setEditText(DisplayText(RomPickerText(*game)));
    }
  });
}

void SearchWindow::OnSwitchPicker() {
  shell_.errors.GuardVoid(kTraceSearchSwitchPicker, [&] {
    // The two picker sets are always shown opposite to each other, and this swaps which one is
    // visible.
    bool titleShown = titlePickerLabel_->isVisible();
    titlePickerLabel_->setVisible(!titleShown);
    titlePicker_->setVisible(!titleShown);
    showTitlePickedButton_->setVisible(!titleShown);
    romPickerLabel_->setVisible(titleShown);
    romPicker_->setVisible(titleShown);
    showRomPickedButton_->setVisible(titleShown);
  });
}

// ---- reading the list ----

int SearchWindow::CurrentRow() const {
  QModelIndex current = resultList_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

std::vector<int> SearchWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : resultList_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // Sorted ascending because DownloadMissingArtworkOfSelection binary-searches these positions.
  std::sort(rows.begin(), rows.end());
  return rows;
}

const ResultRow* SearchWindow::CurrentGame() const {
  int row = CurrentRow();
  // Returns null for no current row, a row outside rows_, or a message row.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  const ResultRow& current = rows_[static_cast<size_t>(row)];
  return current.IsGame() ? &current : nullptr;
}

// ---- showing games ----

void SearchWindow::OpenSheet(const std::string& rom) {
  // Both boxes act as drawn: a box never saved reads "-1", which draws it ticked.
  if (actions_.ShowsHtmlSheets() && htmlCheck_->IsChecked()) {
    // Fills an empty skin box with the default first, so the sheet gets a skin name rather than an
    // empty one.
    ShowSkinInUse();
    actions_.ShowHtmlSheet(this, rom, ToBytes(skinCombo_->currentText()), imagesOnlineCheck_->IsChecked());
    return;
  }
  auto* sheet = new GameSheetWindow(shell_, database_, sites_, host_);
  sheet->InternalName = rom;
  // QPointer turns null once its sheet is destroyed. Dead entries are pruned here before the new
  // sheet is added.
  std::erase_if(sheets_, [](const QPointer<QWidget>& open) { return !open; });
  sheets_.emplace_back(sheet);
  // Each load refreshes the detail sources from the current settings while reusing a single
  // reader.
  sheet->Load(Details());
  host_.windows.ShowOther(sheet);
  // Lets the new sheet paint before the handler returns.
  QApplication::processEvents();
}

GameDetailsReader& SearchWindow::Details() {
  DetailSources sources = SheetDetailSources(shell_.settings, shell_.folder);
  // The first call creates the reader. Later calls only swap in the new sources.
  if (!details_) {
    details_ = std::make_unique<GameDetailsReader>(database_, std::move(sources), &shell_.errors);
  } else {
    details_->SetSources(std::move(sources));
  }
  return *details_;
}

std::vector<QWidget*> SearchWindow::OpenSheets() const {
  std::vector<QWidget*> open;
  for (const QPointer<QWidget>& sheet : sheets_) {
    if (sheet) open.push_back(sheet.data());
  }
  return open;
}

void SearchWindow::ShowSelectedRom() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearchShowSelected, [&] {
    const ResultRow* game = CurrentGame();
    if (!game) return;
    LongOperation showing(shell_, this, "");
    OpenSheet(game->rom);
  });
}

void SearchWindow::ShowRomPicked() { ShowPicked(romPicker_, ParseRomPickerText); }
void SearchWindow::ShowTitlePicked() { ShowPicked(titlePicker_, ParseTitlePickerText); }

void SearchWindow::ShowPicked(const QComboBox* picker, std::optional<PickedGame> (*parse)(std::string_view)) {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearchShowPicked, [&] {
    std::string text = ToBytes(picker->currentText());
    if (text.empty()) return;
    std::optional<PickedGame> game = parse(text);
    if (!game || game->rom.empty()) return;
    LongOperation showing(shell_, this, "");
    OpenSheet(game->rom);
  });
}

void SearchWindow::OnStartViewer() {
  if (!actions_.StartsViewer()) return;
  // A selected game line wins over whatever is in the rom picker.
  if (const ResultRow* game = CurrentGame()) return actions_.StartViewer(game->rom);
  // No game line to act on: the rom typed or picked in the rom picker.
  std::string typed = ToBytes(romPicker_->currentText());
  if (platform::TrimBlanks(typed).empty()) return;
  std::string rom = FindTypedRom(database_, typed);
  // FindTypedRom returns an empty string when no rom matches the typed text.
  if (rom.empty()) {
    MsgBox(this, MessageText(shell_.texts(TextId::NoRomFoundCaps)), MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  actions_.StartViewer(rom);
}

void SearchWindow::OnSearchOnline() {
  shell_.errors.GuardVoid(kTraceSearchOnline, [&] {
    const ResultRow* game = CurrentGame();
    if (!game || game->rom.empty()) return;
    EnsureSearchSites(sites_);
    int entry = ChosenSearchSite(searchSiteCombo_->currentIndex(), sites_.SearchSiteCount);
    // Matches FillSearchSites: combo rows stand for entries 1 and up, so 0 and anything past the
    // vector are rejected.
    if (entry < 1 || entry >= static_cast<int>(sites_.SearchSites.size())) return;
    std::string address = SearchSiteAddress(sites_.SearchSites[static_cast<size_t>(entry)], game->rom, game->title);
    if (!address.empty()) ShellOpen(address);
  });
}

void SearchWindow::OnDownloadArtwork() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearchDownloadArtwork, [&] {
    DownloadMissingArtworkOfSelection(shell_, sites_, actions_, this, rows_, SelectedRows());
  });
}

void SearchWindow::OnFrontEndOptions() {
  shell_.errors.GuardVoid(kTraceSearchFrontEndOptions, [&] { host_.windows.Show(given_names::kCategoryIniWindow); });
}

// ---- the list as text ----

void SearchWindow::OnCopyListToClipboard() {
  shell_.errors.GuardVoid(kTraceSearchCopyToClipboard, [&] {
    // The icon is hidden and shown around the copy, and processEvents draws each state, so the
    // flicker confirms the copy.
    clipboardIcon_->hide();
    QApplication::processEvents();
    QApplication::clipboard()->clear();
    // The text is the count caption followed by the rows, built by ClipboardText.
    QApplication::clipboard()->setText(DisplayText(ClipboardText(ToBytes(countLabel_->text()), rows_)));
    QApplication::processEvents();
    clipboardIcon_->show();
  });
}

void SearchWindow::OnSaveList() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearchSaveList, [&] {
    SaveFoundList(shell_, actions_, this, ToBytes(countLabel_->text()), rows_, database_.MaxRomNameLen());
  });
}

// ---- rom archives and rom lists ----

void SearchWindow::OnDeleteRoms() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearchDeleteRoms, [&] {
    // The selection is read twice. Nothing runs between the reads, so both see the same rows.
    DeleteFoundRoms(shell_, this, !SelectedRows().empty(), RomsActedOn(rows_, SelectedRows()));
  });
}

void SearchWindow::CopyOrMove(bool move) {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(move ? kTraceSearchMoveRoms : kTraceSearchCopyRoms, [&] {
    CopyOrMoveFoundRoms(shell_, actions_, this, RomsActedOn(rows_, SelectedRows()), move);
  });
}

void SearchWindow::OnMoveRoms() { CopyOrMove(true); }
void SearchWindow::OnCopyRoms() { CopyOrMove(false); }

void SearchWindow::OnMakeFolderIni() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearchFolderIni,
                          [&] { SaveFolderIni(shell_, actions_, this, RomsActedOn(rows_, SelectedRows())); });
}

void SearchWindow::OnAddRomList() { ApplyRomListFile(RomListAction::Add); }
void SearchWindow::OnWithdrawRomList() { ApplyRomListFile(RomListAction::Withdraw); }

void SearchWindow::ApplyRomListFile(RomListAction action) {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearchRomList, [&] {
    std::optional<RomListRead> read = ReadChosenRomList(shell_, actions_, this, database_, action);
    if (!read) return;
    // The rom list is applied to a copy, which then goes through SetRows so the model matches.
    std::vector<ResultRow> rows = rows_;
    ApplyRomList(rows, read->records, action, database_);
    SetRows(std::move(rows));
    // Only the folder INI button is enabled here. The other action buttons keep their state from
    // the last search.
    if (!rows_.empty()) folderIniButton_->setEnabled(true);
    // The caption counts every row now in rows_.
    countLabel_->setText(DisplayText(CountCaption(rows_.size())));
  });
}

}  // namespace zentrova
