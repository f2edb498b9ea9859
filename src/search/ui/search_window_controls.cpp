// The search window's controls: made, given their names and captions, set in
// their places and tab order, and connected to the window's handlers.
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

#include "common/error_reporter.h"
#include "search/search_traces.h"
#include "search/ui/search_window.h"
#include "shell/shell_state.h"
#include "shell/ui/image_control.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// The captions of the criteria, keyword first, in the order of their rows.
constexpr std::array<TextId, 14> kCriterionCaptions = {TextId::Keyword,
                                                       TextId::ManufacturerCriterion,
                                                       TextId::YearCriterion,
                                                       TextId::GenreCriterion,
                                                       TextId::CategoryCriterion,
                                                       TextId::StatusCriterion,
                                                       TextId::Players,
                                                       TextId::ButtonsCriterion,
                                                       TextId::ControlCriterion,
                                                       TextId::Available,
                                                       TextId::Clones,
                                                       TextId::Mature,
                                                       TextId::OrientationCriterion,
                                                       TextId::DriverCriterion};

// The caption of a button: "&" marks its key.
QString Caption(const ShellState& shell, TextId id) { return DisplayText(shell.texts(id)); }

// Every criterion, picker and choice box is editable so a value can be typed into it, but NoInsert
// keeps typed text out of the list itself; twenty entries drop down at once.
QComboBox* MakeCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(20);
  return combo;
}

// The text may be left empty here and given later by SetCaptions, which needs the label to exist
// first.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

// PressableLabel takes its object name in its constructor instead of through setObjectName; the
// pointing-hand cursor shows the caption can be clicked like the control beside it.
PressableLabel* MakePressable(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new PressableLabel(parent, name);
  label->setText(text);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

// The caption may be given now or set later by SetCaptions; a "&" in it marks the button's key.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text = {}) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

// The criteria and web choices form the left column and the result area the right one; only the
// right column stretches, and inside it only the list does, so widening or heightening the window
// grows the list. SetTabOrder comes after every Build function because it links controls they
// make.
void SearchWindow::BuildControls() {
  auto* left = new QVBoxLayout;
  left->addLayout(BuildCriteria());
  left->addLayout(BuildWebChoices());

  // The result list on the right: count and tools above, actions below.
  auto* right = new QVBoxLayout;
  right->addLayout(BuildResultTools());
  right->addLayout(BuildSortBar());
  right->addWidget(BuildResultList(), 1);
  right->addLayout(BuildPickers());
  right->addLayout(BuildActions());

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right, 1);
  SetTabOrder();
  // The action buttons start disabled, while the list is still empty.
  SetActionButtons(false);
  // The starting size; the list's minimum of 460 by 300 pixels holds whatever the window is shrunk
  // to.
  resize(980, 640);
}

// The criteria on the left, one row each, and the search button under them.
QLayout* SearchWindow::BuildCriteria() {
  keywordEdit_ = new QLineEdit(this);
  keywordEdit_->setObjectName("Text1");
  manufacturerCombo_ = MakeCombo(this, "Combo1");
  yearCombo_ = MakeCombo(this, "Combo2");
  genreCombo_ = MakeCombo(this, "Combo3");
  categoryCombo_ = MakeCombo(this, "Combo4");
  statusCombo_ = MakeCombo(this, "Combo5");
  playersCombo_ = MakeCombo(this, "Combo6");
  buttonsCombo_ = MakeCombo(this, "Combo7");
  controlsCombo_ = MakeCombo(this, "Combo8");
  availableCombo_ = MakeCombo(this, "Combo9");
  clonesCombo_ = MakeCombo(this, "Combo10");
  matureCombo_ = MakeCombo(this, "Combo11");
  orientationCombo_ = MakeCombo(this, "Combo12");
  driverCombo_ = MakeCombo(this, "Combo13");
  // The numbering skips Combo14 and Combo15, which BuildPickers gives to the two quick pickers;
  // Combo18 and Combo19 go to the skin and search-site boxes.
  savestateCombo_ = MakeCombo(this, "Combo16");
  versionCombo_ = MakeCombo(this, "Combo17");
  comparisonCombo_ = MakeCombo(this, "Combo20");
  // The comparison box holds just the three operators with "=" chosen, and is fixed at 48 pixels
  // because it shares the version row with the version box in the next column.
  comparisonCombo_->addItems({"=", ">", "<"});
  comparisonCombo_->setCurrentIndex(0);
  comparisonCombo_->setFixedWidth(48);
  // All fourteen criterion labels share the object name "Label1" and are told apart by their
  // "index" property, 0 to 13; the title picker's label reuses the name with index 15, so anything
  // finding "Label1" must look at the index too.
  for (size_t i = 0; i < criterionLabels_.size(); ++i) {
    criterionLabels_[i] = MakeLabel(this, "Label1");
    criterionLabels_[i]->setProperty("index", static_cast<int>(i));
  }
  savestateLabel_ = MakeLabel(this, "LabelSave", "SaveState :");
  versionLabel_ = MakeLabel(this, "LabelVersion", "Mame ver :");
  findButton_ = MakeButton(this, "Command1");

  auto* criteria = new QGridLayout;
  criteria->setVerticalSpacing(3);
  // A criterion row puts the label in column 0 and spreads the field over columns 1 and 2, which
  // the version row splits between the comparison and the version box.
  auto row = [&](int r, QWidget* label, QWidget* field) {
    criteria->addWidget(label, r, 0);
    criteria->addWidget(field, r, 1, 1, 2);
  };
  QWidget* fields[] = {keywordEdit_, manufacturerCombo_, yearCombo_,        genreCombo_,    categoryCombo_,
                       statusCombo_, playersCombo_,      buttonsCombo_,     controlsCombo_, availableCombo_,
                       clonesCombo_, matureCombo_,       orientationCombo_, driverCombo_};
  // Labels, fields and kCriterionCaptions pair by position: row 2, for example, gets yearCombo_
  // and the YearCriterion caption, so reordering one of the three without the others puts captions
  // beside the wrong fields.
  for (int i = 0; i < 14; ++i) row(i, criterionLabels_[static_cast<size_t>(i)], fields[i]);
  row(14, savestateLabel_, savestateCombo_);
  criteria->addWidget(versionLabel_, 15, 0);
  criteria->addWidget(comparisonCombo_, 15, 1);
  criteria->addWidget(versionCombo_, 15, 2);
  // Column 2 takes the spare width and the empty row 17 the spare height, so the rows stay packed
  // at the top.
  criteria->addWidget(findButton_, 16, 1, 1, 2);
  criteria->setColumnStretch(2, 1);
  criteria->setRowStretch(17, 1);
  return criteria;
}

// The HTML and online-search choices under the criteria.
QLayout* SearchWindow::BuildWebChoices() {
  htmlCheck_ = new ImageControl(this, "Chk1");
  htmlLabel_ = MakePressable(this, "Label4", "HTML");
  skinCombo_ = MakeCombo(this, "Combo18");
  imagesOnlineCheck_ = new ImageControl(this, "Chk2");
  imagesOnlineLabel_ = MakePressable(this, "Label2", "Images online");
  searchOnlineButton_ = MakeButton(this, "Command11", "&Search online");
  searchSiteCombo_ = MakeCombo(this, "Combo19");
  downloadArtworkButton_ = MakeButton(this, "Command12");

  // Unticking HTML hides the skin and "Images online"; they keep their room, so
  // the HTML caption stays beside its box and nothing below it moves.
  for (QWidget* choice : std::initializer_list<QWidget*>{skinCombo_, imagesOnlineCheck_, imagesOnlineLabel_}) {
    QSizePolicy policy = choice->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    choice->setSizePolicy(policy);
  }
  auto* html = new QHBoxLayout;
  html->addWidget(htmlCheck_);
  html->addWidget(htmlLabel_);
  // The skin box takes the spare width of the HTML row.
  html->addWidget(skinCombo_, 1);
  auto* online = new QHBoxLayout;
  online->addWidget(imagesOnlineCheck_);
  online->addWidget(imagesOnlineLabel_);
  online->addStretch(1);
  auto* sites = new QHBoxLayout;
  sites->addWidget(searchOnlineButton_);
  sites->addWidget(searchSiteCombo_, 1);
  auto* choices = new QVBoxLayout;
  choices->addLayout(html);
  choices->addLayout(online);
  choices->addLayout(sites);
  choices->addWidget(downloadArtworkButton_);
  return choices;
}

// The count of games found and the three tools of the list.
QLayout* SearchWindow::BuildResultTools() {
  countLabel_ = MakeLabel(this, "Label3");
  // Each tool is a 24-by-24 pixmap of one of the current style's standard icons, so its look
  // follows the platform style.
  auto icon = [this](const char* name, QStyle::StandardPixmap pixmap) {
    auto* image = new ImageControl(this, name);
    image->SetPicture(style()->standardIcon(pixmap).pixmap(24, 24));
    image->setCursor(Qt::PointingHandCursor);
    return image;
  };
  clipboardIcon_ = icon("Image1", QStyle::SP_FileDialogDetailedView);
  saveListIcon_ = icon("Image2", QStyle::SP_DialogSaveButton);
  frontEndOptionsIcon_ = icon("Image3", QStyle::SP_FileDialogContentsView);

  auto* tools = new QHBoxLayout;
  // The count takes the stretch, which pushes the three icons to the right end of the row.
  tools->addWidget(countLabel_, 1);
  tools->addWidget(clipboardIcon_);
  tools->addWidget(saveListIcon_);
  tools->addWidget(frontEndOptionsIcon_);
  return tools;
}

// The two sort orders, the rom-list buttons and the clearing of the list.
QLayout* SearchWindow::BuildSortBar() {
  sortLabel_ = MakeLabel(this, "Label5");
  // Both radios share the name "Radio" and differ by "index": 0 sorts by rom, 1 by name, as
  // ConnectResultTools wires them.
  for (size_t i = 0; i < sortRadios_.size(); ++i) {
    sortRadios_[i] = new ImageControl(this, "Radio");
    sortRadios_[i]->setProperty("index", static_cast<int>(i));
  }
  sortByRomLabel_ = MakePressable(this, "Label6", "roms");
  sortByNameLabel_ = MakePressable(this, "Label7");
  addRomListButton_ = MakeButton(this, "Command13", "+");
  withdrawRomListButton_ = MakeButton(this, "Command14", "-");
  clearButton_ = MakeButton(this, "Command16", "Clear");
  // The "+" and "-" buttons are held at 28 pixels so their one-character captions do not widen
  // them.
  addRomListButton_->setFixedWidth(28);
  withdrawRomListButton_->setFixedWidth(28);

  auto* sort = new QHBoxLayout;
  sort->addWidget(sortLabel_);
  sort->addWidget(sortRadios_[0]);
  sort->addWidget(sortByRomLabel_);
  sort->addWidget(sortRadios_[1]);
  sort->addWidget(sortByNameLabel_);
  sort->addStretch(1);
  sort->addWidget(addRomListButton_);
  sort->addWidget(withdrawRomListButton_);
  sort->addWidget(clearButton_);
  return sort;
}

QWidget* SearchWindow::BuildResultList() {
  resultList_ = new QListView(this);
  resultList_->setObjectName("List1");
  model_ = new QStringListModel(this);
  resultList_->setModel(model_);
  // Several rows can be selected at once with Shift and Ctrl, which the actions on the selected
  // games rely on.
  resultList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The rows cannot be edited in place, so the shown texts stay those decoded from the stored
  // rows.
  resultList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Uniform sizes let the view skip measuring each row, which keeps long result lists quick to lay
  // out.
  resultList_->setUniformItemSizes(true);
  // Courier New is asked for as a fixed-pitch font; when the font actually matched (what QFontInfo
  // reports) is not fixed-pitch, the system's fixed font is used instead, so the rom column keeps
  // its width on every line.
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  if (!QFontInfo(fixed).fixedPitch()) fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  resultList_->setFont(fixed);
  resultList_->setMinimumSize(460, 300);
  return resultList_;
}

// The two pickers share one place; one of them is shown at a time.
QLayout* SearchWindow::BuildPickers() {
  romPickerLabel_ = MakeLabel(this, "LabelRom", "Rom :");
  romPicker_ = MakeCombo(this, "Combo14");
  showRomPickedButton_ = MakeButton(this, "Command8", "&Go");
  titlePickerLabel_ = MakeLabel(this, "Label1");
  // Index 15 keeps this "Label1" apart from the fourteen criterion labels, 0 to 13.
  titlePickerLabel_->setProperty("index", 15);
  titlePicker_ = MakeCombo(this, "Combo15");
  showTitlePickedButton_ = MakeButton(this, "Command9", "G&o");
  switchPickerButton_ = MakeButton(this, "Command10");
  for (QComboBox* picker : {romPicker_, titlePicker_}) {
    // qobject_cast gives null when a picker's drop-down is not a QListView, and that picker is
    // then left as it is.
    if (auto* view = qobject_cast<QListView*>(picker->view())) view->setUniformItemSizes(true);
  }

  auto* pickers = new QGridLayout;
  // The rom and title pickers, their labels and their buttons take the very same cells of row 0;
  // only the switch button in column 3 has a cell of its own.
  pickers->addWidget(romPickerLabel_, 0, 0);
  pickers->addWidget(romPicker_, 0, 1);
  pickers->addWidget(showRomPickedButton_, 0, 2);
  pickers->addWidget(titlePickerLabel_, 0, 0);
  pickers->addWidget(titlePicker_, 0, 1);
  pickers->addWidget(showTitlePickedButton_, 0, 2);
  pickers->addWidget(switchPickerButton_, 0, 3);
  pickers->setColumnStretch(1, 1);
  // The title picker and its label and button start hidden, so the rom picker is the one shown
  // first.
  titlePickerLabel_->hide();
  titlePicker_->hide();
  showTitlePickedButton_->hide();
  return pickers;
}

// The actions on the found games, under the list.
QLayout* SearchWindow::BuildActions() {
  showButton_ = MakeButton(this, "Command2");
  deleteButton_ = MakeButton(this, "Command3");
  moveButton_ = MakeButton(this, "Command4");
  copyButton_ = MakeButton(this, "Command5");
  folderIniButton_ = MakeButton(this, "Command6");
  closeButton_ = MakeButton(this, "Command7");
  // The viewer button is made last but placed second in the row, after the Show button.
  viewerButton_ = MakeButton(this, "Command15", "Zvet");

  auto* actions = new QHBoxLayout;
  for (QPushButton* button : {showButton_, viewerButton_, deleteButton_, moveButton_, copyButton_, folderIniButton_}) {
    actions->addWidget(button);
  }
  // The stretch pushes the Close button to the right end, away from the other actions.
  actions->addStretch(1);
  actions->addWidget(closeButton_);
  return actions;
}

// Tab runs through the keyword, the lists of choices, the result list, then the buttons.
void SearchWindow::SetTabOrder() {
  QWidget* order[] = {keywordEdit_,
                      manufacturerCombo_,
                      yearCombo_,
                      genreCombo_,
                      categoryCombo_,
                      statusCombo_,
                      playersCombo_,
                      buttonsCombo_,
                      controlsCombo_,
                      availableCombo_,
                      clonesCombo_,
                      matureCombo_,
                      orientationCombo_,
                      driverCombo_,
                      romPicker_,
                      titlePicker_,
                      savestateCombo_,
                      versionCombo_,
                      skinCombo_,
                      searchSiteCombo_,
                      comparisonCombo_,
                      resultList_,
                      findButton_,
                      showButton_,
                      deleteButton_,
                      moveButton_,
                      copyButton_,
                      folderIniButton_,
                      closeButton_,
                      showRomPickedButton_,
                      showTitlePickedButton_,
                      switchPickerButton_,
                      searchOnlineButton_,
                      downloadArtworkButton_,
                      addRomListButton_,
                      withdrawRomListButton_,
                      viewerButton_,
                      clearButton_};
  // Each control is linked to the one after it, starting from the second, so the 38 controls take
  // 37 calls and Tab after a control reaches the next one listed.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Runs after BuildControls, since every connection uses the control pointers it sets.
void SearchWindow::ConnectControls() {
  ConnectCriteria();
  ConnectResultTools();
  ConnectActions();
}

void SearchWindow::ConnectCriteria() {
  connect(findButton_, &QPushButton::clicked, this, [this] { OnFind(); });
  connect(htmlCheck_, &ImageControl::clicked, this, [this] { OnHtmlCheck(); });
  connect(htmlLabel_, &PressableLabel::clicked, this, [this] { OnHtmlCheck(); });
  connect(imagesOnlineCheck_, &ImageControl::clicked, this, [this] { OnImagesOnlineCheck(); });
  connect(imagesOnlineLabel_, &PressableLabel::clicked, this, [this] { OnImagesOnlineCheck(); });
  // Enter in the keyword runs the search just like the Find button.
  connect(keywordEdit_, &QLineEdit::returnPressed, this, [this] { OnFind(); });
  // The window watches the keyword box's focus, so its text can be selected when it is entered.
  keywordEdit_->installEventFilter(this);
}

void SearchWindow::ConnectResultTools() {
  // Wraps a handler so it runs under shell_.errors.GuardVoid with the given trace number; the
  // handler is copied into the returned lambda, so each connection keeps its own.
  auto guard = [this](int trace, auto body) { return [this, trace, body] { shell_.errors.GuardVoid(trace, body); }; };
  connect(sortRadios_[0], &ImageControl::clicked, this, [this] { SortResults(ResultOrder::ByRom); });
  connect(sortRadios_[1], &ImageControl::clicked, this, [this] { SortResults(ResultOrder::ByName); });
  connect(sortByRomLabel_, &PressableLabel::clicked, this, [this] { SortResults(ResultOrder::ByRom); });
  connect(sortByNameLabel_, &PressableLabel::clicked, this, [this] { SortResults(ResultOrder::ByName); });
  // Clearing hands SetRows an empty vector, under the kTraceSearchClear guard.
  connect(clearButton_, &QPushButton::clicked, this, guard(kTraceSearchClear, [this] { SetRows({}); }));
  connect(clipboardIcon_, &ImageControl::clicked, this, [this] { OnCopyListToClipboard(); });
  connect(saveListIcon_, &ImageControl::clicked, this, [this] { OnSaveList(); });
  connect(frontEndOptionsIcon_, &ImageControl::clicked, this, [this] { OnFrontEndOptions(); });
  connect(addRomListButton_, &QPushButton::clicked, this, [this] { OnAddRomList(); });
  connect(withdrawRomListButton_, &QPushButton::clicked, this, [this] { OnWithdrawRomList(); });
  // A double-click on a row does the same as the Show button.
  connect(resultList_, &QListView::doubleClicked, this, [this] { ShowSelectedRom(); });
  // activated comes only from a choice the user makes, so setting a picker's index from code does
  // not run these handlers.
  connect(romPicker_, qOverload<int>(&QComboBox::activated), this, [this] { OnRomPicked(); });
  connect(titlePicker_, qOverload<int>(&QComboBox::activated), this, [this] { OnTitlePicked(); });
  connect(switchPickerButton_, &QPushButton::clicked, this, [this] { OnSwitchPicker(); });
  connect(showRomPickedButton_, &QPushButton::clicked, this, [this] { ShowRomPicked(); });
  connect(showTitlePickedButton_, &QPushButton::clicked, this, [this] { ShowTitlePicked(); });
  // The pickers are filled when one of them first takes the focus.
  for (QComboBox* picker : {romPicker_, titlePicker_}) {
    picker->installEventFilter(this);
    // lineEdit() is there because MakeCombo made both pickers editable; both the box and its line
    // edit are watched, so focus reaching either one counts.
    picker->lineEdit()->installEventFilter(this);
  }
}

void SearchWindow::ConnectActions() {
  auto guard = [this](int trace, auto body) { return [this, trace, body] { shell_.errors.GuardVoid(trace, body); }; };
  // The Close button goes through close(), so the same closeEvent runs as for closing from the
  // title bar.
  connect(closeButton_, &QPushButton::clicked, this, guard(kTraceSearchClose, [this] { close(); }));
  connect(showButton_, &QPushButton::clicked, this, [this] { ShowSelectedRom(); });
  connect(searchOnlineButton_, &QPushButton::clicked, this, [this] { OnSearchOnline(); });
  connect(downloadArtworkButton_, &QPushButton::clicked, this, [this] { OnDownloadArtwork(); });
  connect(deleteButton_, &QPushButton::clicked, this, [this] { OnDeleteRoms(); });
  connect(moveButton_, &QPushButton::clicked, this, [this] { OnMoveRoms(); });
  connect(copyButton_, &QPushButton::clicked, this, [this] { OnCopyRoms(); });
  connect(folderIniButton_, &QPushButton::clicked, this, [this] { OnMakeFolderIni(); });
  connect(viewerButton_, &QPushButton::clicked, this, [this] { OnStartViewer(); });
}

// Only FocusIn is acted on, and no event is swallowed: each goes on to the base filter, so the
// control still takes its focus.
bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == keywordEdit_) {
      // After the click that gave the focus has placed the cursor.
      QMetaObject::invokeMethod(
          this, [this] { shell_.errors.GuardVoid(kTraceSearchKeywordFocus, [&] { SelectAllText(keywordEdit_); }); },
          Qt::QueuedConnection);
    } else if (watched == romPicker_ || watched == titlePicker_ || watched == romPicker_->lineEdit() ||
               watched == titlePicker_->lineEdit()) {
      // Runs on each focus-in of either picker or its line edit; it is FillRomPickers that decides
      // what is left to fill.
      FillRomPickers();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Button captions go through Caption, which keeps the "&" that marks their key, while tips and
// labels take Text as it is; the Find button gets its "&" put in front here, so its key is the
// caption's first letter.
void SearchWindow::SetCaptions() {
  clipboardIcon_->setToolTip(Text(TextId::CopyListClipboard));
  saveListIcon_->setToolTip(Text(TextId::SaveListTextFile));
  setWindowTitle(Text(TextId::Find));
  findButton_->setText("&" + Text(TextId::Find));
  for (size_t i = 0; i < criterionLabels_.size(); ++i) {
    // kCriterionCaptions and criterionLabels_ both hold fourteen entries, so each index is in
    // range, and the " :" matches the fixed captions of the save-state and version labels.
    criterionLabels_[i]->setText(Text(kCriterionCaptions[i]) + " :");
  }
  showButton_->setText(Caption(shell_, TextId::Show));
  deleteButton_->setText(Caption(shell_, TextId::Delete));
  moveButton_->setText(Caption(shell_, TextId::Move));
  copyButton_->setText(Caption(shell_, TextId::Copy));
  folderIniButton_->setText(Caption(shell_, TextId::MakeINI));
  closeButton_->setText(Caption(shell_, TextId::Close));
  switchPickerButton_->setText(Text(TextId::TitleRom));
  titlePickerLabel_->setText(Text(TextId::TitleLabel));
  downloadArtworkButton_->setText(Text(TextId::DownloadMissingImages));
  sortLabel_->setText(Text(TextId::Sort));
  sortByNameLabel_->setText(Text(TextId::Names));
}

}  // namespace zentrova
