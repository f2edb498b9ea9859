// The search window's criteria: their lists filled from the game store, cleared,
// and read back as the search form the engine takes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "database/game_database.h"
#include "search/search_request.h"
#include "search/ui/search_window.h"
#include "shell/shell_state.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// toStdString encodes the Qt text as UTF-8 bytes.
std::string ToBytes(const QString& text) { return text.toStdString(); }

// Fills a criterion combo: "All", then the items; no item chosen and no text.
void FillCombo(QComboBox* combo, const QString& all, const std::vector<std::string>& items) {
  QStringList texts;
  // The extra place is for the leading "All" item.
  texts.reserve(static_cast<qsizetype>(items.size()) + 1);
  texts << all;
  // Each item is shown through DisplayText; State maps a chosen position back to the item's stored
  // bytes.
  for (const std::string& item : items) texts << DisplayText(item);
  combo->clear();
  combo->addItems(texts);
  // With no index and no edit text, the combo starts empty rather than on "All".
  combo->setCurrentIndex(-1);
  combo->setEditText(QString());
}

// The position of the item whose text the combo shows, -1 for a typed text.
int ListIndex(const QComboBox* combo) {
  // The match is exact and case-sensitive, so "capcom" typed against an item "Capcom" gives -1;
  // index 0 is "All", and duplicate texts resolve to the first match.
  return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Position k of the combo, for k from 1 to the item count, maps to bytes[k - 1] because "All"
// occupies position 0; index 3 gives bytes[2]. "All", a typed text, a position out of range, or a
// call with no bytes (the fixed combos) yields the shown text.
ComboState State(const QComboBox* combo, const std::vector<std::string>* bytes = nullptr) {
  ComboState state;
  state.listIndex = ListIndex(combo);
  // A chosen item keeps its bytes; a typed text is taken as the user wrote it.
  if (bytes && state.listIndex >= 1 && state.listIndex <= static_cast<int>(bytes->size())) {
    state.text = (*bytes)[static_cast<size_t>(state.listIndex) - 1];
  } else {
    state.text = ToBytes(combo->currentText());
  }
  return state;
}

}  // namespace

// This order must match the lists array in ReadForm, which pairs the two by index and fills
// form.lists in the same positions.
std::array<QComboBox*, 8> SearchWindow::ValueListCombos() const {
  return {manufacturerCombo_, yearCombo_,    genreCombo_,   categoryCombo_,
          statusCombo_,       playersCombo_, buttonsCombo_, controlsCombo_};
}

// Resets the keyword, every criterion combo and the count label; the comparison combo keeps its
// choice.
void SearchWindow::ClearCriteria() {
  keywordEdit_->clear();
  for (QComboBox* combo : ValueListCombos()) {
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
  }
  // The fixed-choice, orientation, driver, picker, savestate and version combos are reset the same
  // way as the value-list ones.
  for (QComboBox* combo : {availableCombo_, clonesCombo_, matureCombo_, orientationCombo_, driverCombo_, romPicker_,
                           titlePicker_, savestateCombo_, versionCombo_}) {
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
  }
  countLabel_->clear();
}

// Each combo's items must be built with the same CriterionItems flag that ReadForm uses for it
// (false only for savestates), so that a chosen position maps back to the same bytes.
void SearchWindow::FillCriteriaLists() {
  const QString all = Text(TextId::All);
  FillCombo(versionCombo_, all, CriterionItems(database_.VerAddedList, true));
  FillCombo(manufacturerCombo_, all, CriterionItems(database_.ManufacturerList, true));
  FillCombo(yearCombo_, all, CriterionItems(database_.YearList, true));
  FillCombo(genreCombo_, all, CriterionItems(database_.GenreList, true));
  FillCombo(categoryCombo_, all, CriterionItems(database_.CategoryList, true));
  FillCombo(statusCombo_, all, CriterionItems(database_.StatusList, true));
  FillCombo(playersCombo_, all, CriterionItems(database_.PlayersList, true));
  FillCombo(buttonsCombo_, all, CriterionItems(database_.ButtonsList, true));
  FillCombo(controlsCombo_, all, CriterionItems(database_.ControlsList, true));
  // The three fixed choices: "All", then the two texts that follow `first`.
  auto fixed = [this, &all](QComboBox* combo, TextId first) {
    combo->clear();
    combo->addItems({all, Text(first), Text(first + 1)});
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
  };
  fixed(availableCombo_, TextId::AvailableRomsChoice);
  fixed(clonesCombo_, TextId::OnlyClones);
  fixed(matureCombo_, TextId::OnlyMatureGames);
  FillCombo(orientationCombo_, all, CriterionItems(database_.OrientationList, true));
  FillCombo(driverCombo_, all, CriterionItems(database_.DriverList, true));
  FillCombo(savestateCombo_, all, CriterionItems(database_.SavestateList, false));
}

// The items are rebuilt from the database with the same flags used when filling, so positions line
// up only while the database lists are unchanged since FillCriteriaLists.
SearchForm SearchWindow::ReadForm() const {
  SearchForm form;
  form.keyword = ToBytes(keywordEdit_->text());
  // lists[i] goes with combos[i]: ManufacturerList with manufacturerCombo_, and so on through
  // ControlsList with controlsCombo_.
  const ValueList* lists[] = {&database_.ManufacturerList, &database_.YearList,    &database_.GenreList,
                              &database_.CategoryList,     &database_.StatusList,  &database_.PlayersList,
                              &database_.ButtonsList,      &database_.ControlsList};
  const std::array<QComboBox*, 8> combos = ValueListCombos();
  for (size_t i = 0; i < combos.size(); ++i) {
    std::vector<std::string> items = CriterionItems(*lists[i], true);
    form.lists[i] = State(combos[i], &items);
  }
  // The fixed combos are read without bytes: their text is the shown translated text, and their
  // index is 0 to 2 or -1.
  form.available = State(availableCombo_);
  form.clones = State(clonesCombo_);
  form.mature = State(matureCombo_);
  std::vector<std::string> orientations = CriterionItems(database_.OrientationList, true);
  std::vector<std::string> drivers = CriterionItems(database_.DriverList, true);
  std::vector<std::string> savestates = CriterionItems(database_.SavestateList, false);
  std::vector<std::string> versions = CriterionItems(database_.VerAddedList, true);
  form.orientation = State(orientationCombo_, &orientations);
  form.driver = State(driverCombo_, &drivers);
  form.savestate = State(savestateCombo_, &savestates);
  form.version = State(versionCombo_, &versions);
  // The comparison is taken only as its shown text, with no list position.
  form.comparison = ToBytes(comparisonCombo_->currentText());
  return form;
}

}  // namespace zentrova
