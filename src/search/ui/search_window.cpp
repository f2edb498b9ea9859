#include "search/ui/search_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/wildcard.h"
#include "search/artwork_download.h"
#include "search/game_sheet.h"
#include "search/list_files.h"
#include "search/pickers.h"
#include "search/result_line.h"
#include "search/result_sort.h"
#include "search/rom_archives.h"
#include "search/ui/form_helpers.h"
#include "search/ui/game_sheet_window.h"
#include "search/web_addresses.h"
#include "shell/download.h"
#include "shell/error_reporter.h"
#include "shell/file_utilities.h"
#include "shell/shell_state.h"
#include "shell/site_addresses.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceLoad = 384;
constexpr int kTraceFillCriteria = 385;
constexpr int kTraceSearch = 386;
constexpr int kTraceSort = 387;
constexpr int kTraceChk1 = 388;
constexpr int kTraceChk2 = 389;
constexpr int kTraceFillPickers = 390;
constexpr int kTraceCombo14 = 391;
constexpr int kTraceCombo15 = 392;
constexpr int kTraceCommand10 = 393;
constexpr int kTraceText1Focus = 394;
constexpr int kTraceClear = 395;
constexpr int kTraceClose = 396;
constexpr int kTraceQueryUnload = 397;
constexpr int kTraceUnload = 398;
constexpr int kTraceShowSelected = 399;
constexpr int kTraceGo = 400;
constexpr int kTraceOnline = 402;
constexpr int kTraceDownload = 403;
constexpr int kTraceClipboard = 404;
constexpr int kTraceSaveList = 405;
constexpr int kTraceOptions = 406;
constexpr int kTraceDelete = 407;
constexpr int kTraceMove = 408;
constexpr int kTraceCopy = 409;
constexpr int kTraceIni = 410;
constexpr int kTraceRomList = 411;
constexpr int kTraceDrawRadios = 414;

constexpr int kMaxArtworkGames = 10;

// The caption of a button: "&" marks its key.
QString Caption(const ShellState& shell, TextId id) { return DisplayText(shell.texts(id)); }

std::string WithoutAmpersand(std::string text) {
  std::erase(text, '&');
  return text;
}

std::string ToBytes(const QString& text) { return text.toStdString(); }

QComboBox* MakeCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(20);
  return combo;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

PressableLabel* MakePressable(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new PressableLabel(parent, name);
  label->setText(text);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text = {}) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

// Fills a criterion combo: "All", then the items; no item chosen and no text.
void FillCombo(QComboBox* combo, const QString& all, const std::vector<std::string>& items) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()) + 1);
  texts << all;
  for (const std::string& item : items) texts << DisplayText(item);
  combo->clear();
  combo->addItems(texts);
  combo->setCurrentIndex(-1);
  combo->setEditText(QString());
}

// The position of the item whose text the combo shows, -1 for a typed text.
int ListIndex(const QComboBox* combo) {
  return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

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

SearchWindow::SearchWindow(const SearchWindowLinks& links)
    : QWidget(links.host.parent, Qt::Window),
      shell_(links.shell),
      database_(links.database),
      sites_(links.sites),
      host_(links.host) {
  setObjectName(given_names::kSearchWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  downloader = [](const std::string& url, const std::string& path) { return DownloadFile(url, path, true).status; };
  dialogs.browseFolder = [this](std::string_view start, std::string_view title) {
    return BrowseFolder(this, start, title, true);
  };
  dialogs.fileDialog = [this](std::string_view fileName, bool save, std::string_view filter, std::string_view) {
    return ShowFileDialog(this, fileName, save, filter);
  };
  dialogs.inputBox = [this](std::string_view prompt, std::string_view title,
                            std::string_view answer) -> std::optional<std::string> {
    bool ok = false;
    QString text = QInputDialog::getText(this, DisplayText(title), DisplayText(prompt), QLineEdit::Normal,
                                         DisplayText(answer), &ok);
    if (!ok) return std::nullopt;
    return ToBytes(text);
  };
  BuildControls();
  ConnectControls();
}

SearchWindow::~SearchWindow() = default;

QString SearchWindow::Text(TextId id) const { return DisplayText(shell_.texts(id)); }

bool SearchWindow::Busy() const { return busy_ > 0 || LongOperation::Running(); }

void SearchWindow::BuildControls() {
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  QComboBox** numbered[] = {&Combo1,  &Combo2,  &Combo3,  &Combo4,  &Combo5,  &Combo6,  &Combo7,
                            &Combo8,  &Combo9,  &Combo10, &Combo11, &Combo12, &Combo13, &Combo14,
                            &Combo15, &Combo16, &Combo17, &Combo18, &Combo19, &Combo20};
  for (int i = 0; i < 20; ++i) {
    std::string name = "Combo" + std::to_string(i + 1);
    *numbered[i] = MakeCombo(this, name.c_str());
  }
  for (QComboBox* picker : {Combo14, Combo15}) {
    if (auto* view = qobject_cast<QListView*>(picker->view())) view->setUniformItemSizes(true);
  }
  Combo20->addItems({"=", ">", "<"});
  Combo20->setCurrentIndex(0);
  Combo20->setFixedWidth(48);
  for (int i = 0; i < 16; ++i) {
    if (i == 14) continue;
    Label1[i] = MakeLabel(this, "Label1");
    Label1[i]->setProperty("index", i);
  }
  LabelRom = MakeLabel(this, "LabelRom", "Rom :");
  LabelSave = MakeLabel(this, "LabelSave", "SaveState :");
  LabelVersion = MakeLabel(this, "LabelVersion", "Mame ver :");
  Label2 = MakePressable(this, "Label2", "Images online");
  Label3 = MakeLabel(this, "Label3");
  Label4 = MakePressable(this, "Label4", "HTML");
  Label5 = MakeLabel(this, "Label5");
  Label6 = MakePressable(this, "Label6", "roms");
  Label7 = MakePressable(this, "Label7");
  for (int i = 0; i < 2; ++i) {
    Radio[i] = new ImageControl(this, "Radio");
    Radio[i]->setProperty("index", i);
  }
  Chk1 = new ImageControl(this, "Chk1");
  Chk2 = new ImageControl(this, "Chk2");
  auto icon = [this](const char* name, QStyle::StandardPixmap pixmap) {
    auto* image = new ImageControl(this, name);
    image->SetPicture(style()->standardIcon(pixmap).pixmap(24, 24));
    image->setCursor(Qt::PointingHandCursor);
    return image;
  };
  Image1 = icon("Image1", QStyle::SP_FileDialogDetailedView);
  Image2 = icon("Image2", QStyle::SP_DialogSaveButton);
  Image3 = icon("Image3", QStyle::SP_FileDialogContentsView);

  List1 = new QListView(this);
  List1->setObjectName("List1");
  model_ = new QStringListModel(this);
  List1->setModel(model_);
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List1->setUniformItemSizes(true);
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  if (!QFontInfo(fixed).fixedPitch()) fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  List1->setFont(fixed);
  List1->setMinimumSize(460, 300);

  Command1 = MakeButton(this, "Command1");
  Command2 = MakeButton(this, "Command2");
  Command3 = MakeButton(this, "Command3");
  Command4 = MakeButton(this, "Command4");
  Command5 = MakeButton(this, "Command5");
  Command6 = MakeButton(this, "Command6");
  Command7 = MakeButton(this, "Command7");
  Command8 = MakeButton(this, "Command8", "&Go");
  Command9 = MakeButton(this, "Command9", "G&o");
  Command10 = MakeButton(this, "Command10");
  Command11 = MakeButton(this, "Command11", "&Search online");
  Command12 = MakeButton(this, "Command12");
  Command13 = MakeButton(this, "Command13", "+");
  Command14 = MakeButton(this, "Command14", "-");
  Command15 = MakeButton(this, "Command15", "Zvet");
  Command16 = MakeButton(this, "Command16", "Clear");
  Command13->setFixedWidth(28);
  Command14->setFixedWidth(28);

  // Criteria on the left, one row each.
  auto* criteria = new QGridLayout;
  criteria->setVerticalSpacing(3);
  auto row = [&](int r, QWidget* label, QWidget* field) {
    criteria->addWidget(label, r, 0);
    criteria->addWidget(field, r, 1, 1, 2);
  };
  row(0, Label1[0], Text1);
  QComboBox* byLabel[] = {nullptr, Combo1, Combo2, Combo3,  Combo4,  Combo5,  Combo6,
                          Combo7,  Combo8, Combo9, Combo10, Combo11, Combo12, Combo13};
  for (int i = 1; i <= 13; ++i) row(i, Label1[i], byLabel[i]);
  row(14, LabelSave, Combo16);
  criteria->addWidget(LabelVersion, 15, 0);
  criteria->addWidget(Combo20, 15, 1);
  criteria->addWidget(Combo17, 15, 2);
  criteria->addWidget(Command1, 16, 1, 1, 2);
  criteria->setColumnStretch(2, 1);
  criteria->setRowStretch(17, 1);

  // The HTML and online-search choices under the criteria.
  auto* html = new QHBoxLayout;
  html->addWidget(Chk1);
  html->addWidget(Label4);
  html->addWidget(Combo18, 1);
  auto* online = new QHBoxLayout;
  online->addWidget(Chk2);
  online->addWidget(Label2);
  online->addStretch(1);
  auto* sites = new QHBoxLayout;
  sites->addWidget(Command11);
  sites->addWidget(Combo19, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(criteria);
  left->addLayout(html);
  left->addLayout(online);
  left->addLayout(sites);
  left->addWidget(Command12);

  // The result list on the right: count and tools above, actions below.
  auto* top = new QHBoxLayout;
  top->addWidget(Label3, 1);
  top->addWidget(Image1);
  top->addWidget(Image2);
  top->addWidget(Image3);
  auto* sort = new QHBoxLayout;
  sort->addWidget(Label5);
  sort->addWidget(Radio[0]);
  sort->addWidget(Label6);
  sort->addWidget(Radio[1]);
  sort->addWidget(Label7);
  sort->addStretch(1);
  sort->addWidget(Command13);
  sort->addWidget(Command14);
  sort->addWidget(Command16);
  auto* actions = new QHBoxLayout;
  for (QPushButton* button : {Command2, Command15, Command3, Command4, Command5, Command6}) actions->addWidget(button);
  actions->addStretch(1);
  actions->addWidget(Command7);
  // The two pickers share one place; one of them is shown at a time.
  auto* pickers = new QGridLayout;
  pickers->addWidget(LabelRom, 0, 0);
  pickers->addWidget(Combo14, 0, 1);
  pickers->addWidget(Command8, 0, 2);
  pickers->addWidget(Label1[15], 0, 0);
  pickers->addWidget(Combo15, 0, 1);
  pickers->addWidget(Command9, 0, 2);
  pickers->addWidget(Command10, 0, 3);
  pickers->setColumnStretch(1, 1);
  auto* right = new QVBoxLayout;
  right->addLayout(top);
  right->addLayout(sort);
  right->addWidget(List1, 1);
  right->addLayout(pickers);
  right->addLayout(actions);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right, 1);
  Label1[15]->hide();
  Combo15->hide();
  Command9->hide();
  SetActionButtons(false);
  Command15->setEnabled(false);  // the viewer start is not linked in yet
  resize(980, 640);
}

void SearchWindow::ConnectControls() {
  auto guard = [this](int trace, auto body) { return [this, trace, body] { shell_.errors.GuardVoid(trace, body); }; };
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  for (int i = 0; i < 2; ++i) connect(Radio[i], &ImageControl::clicked, this, [this, i] { SortResults(i); });
  connect(Label6, &PressableLabel::clicked, this, [this] { SortResults(0); });
  connect(Label7, &PressableLabel::clicked, this, [this] { SortResults(1); });
  connect(Chk1, &ImageControl::clicked, this, [this] { Chk1_Click(); });
  connect(Label4, &PressableLabel::clicked, this, [this] { Chk1_Click(); });
  connect(Chk2, &ImageControl::clicked, this, [this] { Chk2_Click(); });
  connect(Label2, &PressableLabel::clicked, this, [this] { Chk2_Click(); });
  connect(Combo14, qOverload<int>(&QComboBox::activated), this, [this] { Combo14_Click(); });
  connect(Combo15, qOverload<int>(&QComboBox::activated), this, [this] { Combo15_Click(); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  connect(Command16, &QPushButton::clicked, this, guard(kTraceClear, [this] { SetLines({}); }));
  connect(Command7, &QPushButton::clicked, this, guard(kTraceClose, [this] { close(); }));
  connect(Command2, &QPushButton::clicked, this, [this] { ShowSelectedRom(); });
  connect(List1, &QListView::doubleClicked, this, [this] { ShowSelectedRom(); });
  connect(Command8, &QPushButton::clicked, this, [this] { ShowPicked(14); });
  connect(Command9, &QPushButton::clicked, this, [this] { ShowPicked(15); });
  connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
  connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
  connect(Image1, &ImageControl::clicked, this, [this] { Image1_Click(); });
  connect(Image2, &ImageControl::clicked, this, [this] { Image2_Click(); });
  connect(Image3, &ImageControl::clicked, this, [this] { Image3_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command13, &QPushButton::clicked, this, [this] { RomList_Click(false); });
  connect(Command14, &QPushButton::clicked, this, [this] { RomList_Click(true); });
  Text1->installEventFilter(this);
  Combo14->installEventFilter(this);
  Combo15->installEventFilter(this);
  Combo14->lineEdit()->installEventFilter(this);
  Combo15->lineEdit()->installEventFilter(this);
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == Text1) {
      // After the click that gave the focus has placed the cursor.
      QMetaObject::invokeMethod(
          this, [this] { shell_.errors.GuardVoid(kTraceText1Focus, [&] { SelectAllText(Text1); }); },
          Qt::QueuedConnection);
    } else if (watched == Combo14 || watched == Combo15 || watched == Combo14->lineEdit() ||
               watched == Combo15->lineEdit()) {
      FillRomPickers();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- loading and settings ----

void SearchWindow::Form_Load() {
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    DrawSortRadios();
    Image1->setToolTip(Text(TextId::CopyListClipboard));
    Image2->setToolTip(Text(TextId::SaveListTextFile));
    MoveToSavedPlace(this, shell_.settings, given_names::kSearchWindow);
    Chk1->Tag = QString::fromStdString(shell_.settings.ReadSetting("Form6HTML"));
    SetCheckPicture(Chk1, false);
    Chk2->Tag = QString::fromStdString(shell_.settings.ReadSetting("Form6ImagesOnline"));
    SetCheckPicture(Chk2, false);
    bool html = !Chk1->Tag.isEmpty();
    Combo18->setVisible(html);
    Chk2->setVisible(html);
    Label2->setVisible(html);
    // The HTML sheet is not linked in yet: its choices are kept but cannot be changed.
    bool htmlLinked = static_cast<bool>(showHtmlSheet);
    for (QWidget* control : std::initializer_list<QWidget*>{Chk1, Label4, Chk2, Label2, Combo18}) {
      control->setEnabled(htmlLinked);
    }
    if (host_.parent) setWindowIcon(host_.parent->windowIcon());
    Text1->clear();
    for (QComboBox* combo : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6, Combo7, Combo8, Combo9, Combo10, Combo11,
                             Combo12, Combo13, Combo14, Combo15, Combo16, Combo17}) {
      combo->setCurrentIndex(-1);
      combo->setEditText(QString());
    }
    Label3->clear();
    setWindowTitle(Text(TextId::Find));
    Command1->setText("&" + Text(TextId::Find));
    for (int i = 0; i <= 13; ++i) Label1[i]->setText(Text(TextId::Keyword + i) + " :");
    for (int i = 0; i < 5; ++i) {
      QPushButton* buttons[] = {Command2, Command3, Command4, Command5, Command6};
      buttons[i]->setText(Caption(shell_, TextId::Show + i));
    }
    Command7->setText(Caption(shell_, TextId::Close));
    Command10->setText(Text(TextId::TitleRom));
    Label1[15]->setText(Text(TextId::TitleLabel));
    Command12->setText(Text(TextId::DownloadMissingImages));
    Label5->setText(Text(TextId::Sort));
    Label7->setText(Text(TextId::Names));

    LongOperation loading(shell_, this, shell_.texts(TextId::NextTimeItllFaster));
    if (ProgressWindow* working = ProgressWindow::Loaded()) {
      working->setWindowTitle(Text(TextId::InitialingSearch));
      working->Command1->setEnabled(false);
    }
    loading.progress().YieldNow();
    FillCriteria();
    FlattenControls(this);
  });
}

void SearchWindow::FillCriteria() {
  shell_.errors.GuardVoid(kTraceFillCriteria, [&] {
    Combo18->clear();
    Combo18->setEditText(QString());
    const std::filesystem::path htmlFolder = shell_.folder.File("HTML");
    QStringList skins;
    for (const std::string& name : platform::ListMatching(htmlFolder, "*.skin", platform::EntryKind::Both)) {
      skins << DisplayText(name);
    }
    for (const std::string& name : platform::ListMatching(htmlFolder, "*.skin.zip")) skins << DisplayText(name);
    Combo18->addItems(skins);
    Combo18->setCurrentIndex(-1);
    std::string skin = shell_.settings.ReadSetting("Frm7Skin");
    Combo18->setEditText(skin == "-1" ? QString() : DisplayText(skin));

    if (database_.GameCount() == 0) LoadIndex(database_, IndexFilePath(shell_.folder), &shell_.errors);
    if (database_.GameCount() == 0) return;

    const QString all = Text(TextId::All);
    FillCombo(Combo17, all, CriterionItems(database_.VerAddedList, true));
    FillCombo(Combo1, all, CriterionItems(database_.ManufacturerList, true));
    FillCombo(Combo2, all, CriterionItems(database_.YearList, true));
    FillCombo(Combo3, all, CriterionItems(database_.GenreList, true));
    FillCombo(Combo4, all, CriterionItems(database_.CategoryList, true));
    FillCombo(Combo5, all, CriterionItems(database_.StatusList, true));
    FillCombo(Combo6, all, CriterionItems(database_.PlayersList, true));
    FillCombo(Combo7, all, CriterionItems(database_.ButtonsList, true));
    FillCombo(Combo8, all, CriterionItems(database_.ControlsList, true));
    auto fixed = [this, &all](QComboBox* combo, TextId first) {
      combo->clear();
      combo->addItems({all, Text(first), Text(first + 1)});
      combo->setCurrentIndex(-1);
      combo->setEditText(QString());
    };
    fixed(Combo9, TextId::AvailableRomsAt263);
    fixed(Combo10, TextId::OnlyClones);
    fixed(Combo11, TextId::OnlyMatureGames);
    FillCombo(Combo12, all, CriterionItems(database_.OrientationList, true));
    FillCombo(Combo13, all, CriterionItems(database_.DriverList, true));
    FillCombo(Combo16, all, CriterionItems(database_.SavestateList, false));
    Image3->setToolTip(Text(TextId::VizezozeOptions));

    EnsureSearchSites(sites_);
    Combo19->clear();
    for (int i = 1; i <= sites_.SearchSiteCount && i < static_cast<int>(sites_.SearchSites.size()); ++i) {
      Combo19->addItem(DisplayText(SearchSiteLabel(sites_.SearchSites[static_cast<size_t>(i)])));
    }
    int chosen = std::max(0, static_cast<int>(shell_.settings.ReadNumber("Frm6nSearch")));
    // A choice past the last site leaves none chosen; a search then uses the first.
    Combo19->setCurrentIndex(chosen < Combo19->count() ? chosen : -1);
  });
}

void SearchWindow::closeEvent(QCloseEvent* event) {
  // Even an unload waits until the running handler has ended.
  if (busy_ > 0) {
    event->ignore();
    return;
  }
  if (!shell_.AllowForm6Unload) {
    shell_.errors.GuardVoid(kTraceQueryUnload, [&] {
      hide();
      host_.windows.Show(given_names::kMenuPanel);
    });
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

void SearchWindow::Form_Unload() {
  shell_.errors.GuardVoid(kTraceUnload, [&] {
    shell_.settings.WriteSetting("Frm7Skin", ToBytes(Combo18->currentText()));
    SavePlace(this, shell_.settings, given_names::kSearchWindow);
    shell_.settings.WriteSetting("Form6HTML", ToBytes(Chk1->Tag));
    shell_.settings.WriteSetting("Form6ImagesOnline", ToBytes(Chk2->Tag));
    shell_.settings.WriteSetting("Frm6nSearch", Combo19->currentIndex());
  });
  shell_.AllowForm6Unload = false;
}

// ---- the search and the result list ----

SearchForm SearchWindow::ReadForm() const {
  SearchForm form;
  form.keyword = ToBytes(Text1->text());
  const ValueList* lists[] = {&database_.ManufacturerList, &database_.YearList,    &database_.GenreList,
                              &database_.CategoryList,     &database_.StatusList,  &database_.PlayersList,
                              &database_.ButtonsList,      &database_.ControlsList};
  QComboBox* combos[] = {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6, Combo7, Combo8};
  for (size_t i = 0; i < 8; ++i) {
    std::vector<std::string> items = CriterionItems(*lists[i], true);
    form.lists[i] = State(combos[i], &items);
  }
  form.available = State(Combo9);
  form.clones = State(Combo10);
  form.mature = State(Combo11);
  std::vector<std::string> orientations = CriterionItems(database_.OrientationList, true);
  std::vector<std::string> drivers = CriterionItems(database_.DriverList, true);
  std::vector<std::string> savestates = CriterionItems(database_.SavestateList, false);
  std::vector<std::string> versions = CriterionItems(database_.VerAddedList, true);
  form.orientation = State(Combo12, &orientations);
  form.driver = State(Combo13, &drivers);
  form.savestate = State(Combo16, &savestates);
  form.version = State(Combo17, &versions);
  form.comparison = ToBytes(Combo20->currentText());
  return form;
}

void SearchWindow::Command1_Click() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSearch, [&] {
    SearchRequest request = ReadSearchForm(ReadForm(), database_, shell_.texts(TextId::All));
    LongOperation searching(shell_, this, shell_.texts(TextId::Searching));
    if (ProgressWindow* working = ProgressWindow::Loaded()) working->Command1->setEnabled(false);
    std::vector<std::string> shown = lines_;
    shown.push_back(shell_.texts(TextId::Searching));
    SetLines(std::move(shown));
    searching.progress().YieldNow();
    SearchOutcome outcome = RunSearch(database_, request, searching.progress());
    if (outcome.comparisonReset) Combo20->setEditText("=");
    DrawSortRadios();
    if (!outcome.lines.empty()) {
      Label3->setText(DisplayText(CountCaption(outcome.lines.size())));
      SetLines(std::move(outcome.lines));
      SetActionButtons(true);
    } else {
      SetLines({shell_.texts(TextId::NOROMFound)});
      SetActionButtons(false);
      Label3->clear();
    }
  });
}

std::string SearchWindow::CountCaption(size_t count) const {
  return std::to_string(count) + shell_.texts(TextId::RomsWereFoundThese);
}

void SearchWindow::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(lines_.size()));
  for (const std::string& line : lines_) shown << DisplayText(line);
  model_->setStringList(shown);
}

void SearchWindow::SetActionButtons(bool enabled) {
  for (QPushButton* button : {Command2, Command3, Command4, Command5, Command6, Command11}) button->setEnabled(enabled);
}

void SearchWindow::DrawSortRadios() {
  shell_.errors.GuardVoid(kTraceDrawRadios, [&] {
    for (ImageControl* radio : Radio) {
      radio->Tag.clear();
      SetCheckPicture(radio, true);
    }
  });
}

void SearchWindow::SortResults(int index) {
  if (index < 0 || index > 1 || Busy()) return;
  shell_.errors.GuardVoid(kTraceSort, [&] {
    if (lines_.size() < 2 || Radio[static_cast<size_t>(index)]->Tag == "1") return;
    Radio[static_cast<size_t>(index)]->Tag = "1";
    Radio[static_cast<size_t>(1 - index)]->Tag.clear();
    for (ImageControl* radio : Radio) SetCheckPicture(radio, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::string> sorted = lines_;
    SortResultLines(sorted, index == 0 ? ResultOrder::ByRom : ResultOrder::ByName, database_.MaxRomNameLen());
    SetLines(std::move(sorted));
    QApplication::restoreOverrideCursor();
  });
}

void SearchWindow::Chk1_Click() {
  shell_.errors.GuardVoid(kTraceChk1, [&] {
    ToggleCheck(Chk1, false);
    bool html = !Chk1->Tag.isEmpty();
    Combo18->setVisible(html);
    Chk2->setVisible(html);
    Label2->setVisible(html);
  });
}

void SearchWindow::Chk2_Click() {
  shell_.errors.GuardVoid(kTraceChk2, [&] { ToggleCheck(Chk2, false); });
}

// ---- the pickers ----

void SearchWindow::FillRomPickers() {
  shell_.errors.GuardVoid(kTraceFillPickers, [&] {
    if (pickersFilled_) return;
    pickersFilled_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PickerItems items = MakePickerItems(database_);
    auto fill = [](QComboBox* combo, std::vector<std::string>& texts) {
      // The pickers list their items sorted, as the user looks them up.
      std::sort(texts.begin(), texts.end());
      QStringList shown;
      shown.reserve(static_cast<qsizetype>(texts.size()));
      for (const std::string& text : texts) shown << DisplayText(text);
      QString typed = combo->currentText();
      combo->addItems(shown);
      combo->setCurrentIndex(-1);
      combo->setEditText(typed);
    };
    fill(Combo14, items.byRom);
    fill(Combo15, items.byTitle);
    QApplication::restoreOverrideCursor();
  });
}

void SearchWindow::Combo14_Click() {
  shell_.errors.GuardVoid(kTraceCombo14, [&] {
    if (auto game = ParseRomPickerText(ToBytes(Combo14->currentText()))) {
      Combo15->setEditText(DisplayText(TitlePickerText(*game)));
    }
  });
}

void SearchWindow::Combo15_Click() {
  shell_.errors.GuardVoid(kTraceCombo15, [&] {
    if (auto game = ParseTitlePickerText(ToBytes(Combo15->currentText()))) {
      Combo14->setEditText(DisplayText(RomPickerText(*game)));
    }
  });
}

void SearchWindow::Command10_Click() {
  shell_.errors.GuardVoid(kTraceCommand10, [&] {
    bool titleShown = Label1[15]->isVisible();
    Label1[15]->setVisible(!titleShown);
    Combo15->setVisible(!titleShown);
    Command9->setVisible(!titleShown);
    LabelRom->setVisible(titleShown);
    Combo14->setVisible(titleShown);
    Command8->setVisible(titleShown);
  });
}

// ---- reading the list ----

std::string SearchWindow::RomOf(const std::string& line) const { return RomOfLine(line, database_.MaxRomNameLen()); }

int SearchWindow::CurrentRow() const {
  QModelIndex current = List1->currentIndex();
  return current.isValid() ? current.row() : -1;
}

std::vector<int> SearchWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : List1->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::string SearchWindow::CurrentLine() const {
  int row = CurrentRow();
  return row >= 0 && row < static_cast<int>(lines_.size()) ? lines_[static_cast<size_t>(row)] : std::string();
}

std::vector<std::string> SearchWindow::LinesActedOn() const {
  std::vector<int> rows = SelectedRows();
  if (rows.empty()) return lines_;
  std::vector<std::string> chosen;
  for (int row : rows) {
    if (row < static_cast<int>(lines_.size())) chosen.push_back(lines_[static_cast<size_t>(row)]);
  }
  return chosen;
}

std::vector<std::string> SearchWindow::RomsActedOn() const {
  std::vector<std::string> roms;
  for (const std::string& line : LinesActedOn()) roms.push_back(RomOf(line));
  return roms;
}

// ---- showing games ----

void SearchWindow::OpenSheet(const std::string& rom) {
  // Ticked is "1"; a box never set reads "-1" from the settings and counts as clear.
  if (showHtmlSheet && Chk1->Tag == "1") {
    showHtmlSheet(rom, ToBytes(Combo18->currentText()), Chk2->Tag == "1");
    return;
  }
  auto* sheet = new GameSheetWindow(shell_, database_, sites_, host_);
  sheet->InternalName = rom;
  std::erase_if(sheets_, [](const QPointer<QWidget>& open) { return !open; });
  sheets_.emplace_back(sheet);
  sheet->Form_Load(Details());
  sheet->show();
  QApplication::processEvents();
}

GameDetailsReader& SearchWindow::Details() {
  DetailSources sources = SheetDetailSources(shell_.settings, shell_.folder);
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
  shell_.errors.GuardVoid(kTraceShowSelected, [&] {
    std::string line = CurrentLine();
    if (line.empty() || line == shell_.texts(TextId::NOROMFound)) return;
    LongOperation showing(shell_, this, "");
    OpenSheet(RomOf(line));
  });
}

void SearchWindow::ShowPicked(int picker) {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceGo, [&] {
    std::string text = ToBytes(picker == 14 ? Combo14->currentText() : Combo15->currentText());
    if (text.empty()) return;
    std::optional<PickedGame> game = picker == 14 ? ParseRomPickerText(text) : ParseTitlePickerText(text);
    if (!game || game->rom.empty()) return;
    LongOperation showing(shell_, this, "");
    OpenSheet(game->rom);
  });
}

void SearchWindow::Command11_Click() {
  shell_.errors.GuardVoid(kTraceOnline, [&] {
    std::string line = CurrentLine();
    if (line == shell_.texts(TextId::NOROMFound)) return;
    std::string rom = RomOf(line);
    if (rom.empty()) return;
    EnsureSearchSites(sites_);
    int entry = ChosenSearchSite(Combo19->currentIndex(), sites_.SearchSiteCount);
    if (entry < 1 || entry >= static_cast<int>(sites_.SearchSites.size())) return;
    std::string address = SearchSiteAddress(sites_.SearchSites[static_cast<size_t>(entry)], rom,
                                            TitleOfLine(line, database_.MaxRomNameLen()));
    if (!address.empty()) ShellOpen(address);
  });
}

void SearchWindow::Command12_Click() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceDownload, [&] {
    std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
      ShowDone(shell_, false, shell_.texts(TextId::SelectOneRomeLeast));
      return;
    }
    if (rows.size() > kMaxArtworkGames) {
      MsgBox(this, MessageText(shell_.texts(TextId::CantDownloadMoreThan)), MsgButtons::Ok, MsgIcon::Warning,
             "Limitation");
      return;
    }
    std::vector<ArtworkGame> games;
    games.reserve(lines_.size());
    for (const std::string& line : lines_) games.push_back({RomOf(line), TitleOfLine(line, database_.MaxRomNameLen())});
    for (int row : rows) {
      if (row < static_cast<int>(games.size())) games[static_cast<size_t>(row)].selected = true;
    }
    LongOperation downloading(shell_, this, "Searching...");
    DownloadMissingArtwork(games, ArtworkFolders(shell_.settings), sites_.OnlineImageUrls,
                           ProgressWindowDownloadHooks(shell_, downloader), downloading.progress());
  });
}

void SearchWindow::Image3_Click() {
  shell_.errors.GuardVoid(kTraceOptions, [&] { host_.windows.Show(given_names::kViewerOptionsWindow); });
}

// ---- the list as text ----

void SearchWindow::Image1_Click() {
  shell_.errors.GuardVoid(kTraceClipboard, [&] {
    Image1->hide();
    QApplication::processEvents();
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(DisplayText(ClipboardText(ToBytes(Label3->text()), lines_)));
    QApplication::processEvents();
    Image1->show();
  });
}

void SearchWindow::Image2_Click() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSaveList, [&] {
    std::string filter = shell_.texts(TextId::TextFile) + " (*.txt)|*.txt|" + shell_.texts(TextId::AllFiles) + " |*.*|";
    std::string file = dialogs.fileDialog("", true, filter, shell_.texts(TextId::SaveListTextFile));
    if (file.empty()) return;
    bool addZip = MsgBox(this, MessageText(shell_.texts(TextId::WantAddZipExtension)), MsgButtons::YesNo,
                         MsgIcon::Question) == MsgAnswer::Yes;
    std::string text = SavedListText(ToBytes(Label3->text()), lines_, database_.MaxRomNameLen(), addZip);
    std::string error = platform::WriteFileAtomically(platform::ToForwardSlashes(file), text);
    if (!error.empty()) throw RunTimeError(75, error);
    ShowDone(shell_, false);
  });
}

// ---- rom archives and rom lists ----

void SearchWindow::ShowRomFileFailures(const std::vector<std::string>& failures, std::string_view refused) {
  if (!refused.empty()) {
    MsgBox(this, DisplayText(refused), MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  if (failures.empty()) return;
  QString text;
  for (const std::string& failure : failures) text += DisplayText(failure) + "\n";
  MsgBox(this, text.trimmed(), MsgButtons::Ok, MsgIcon::Critical);
}

void SearchWindow::Command3_Click() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceDelete, [&] {
    TextId question = SelectedRows().empty() ? TextId::AllListedRomsDeleted : TextId::AllSelectedRomsDeleted;
    if (MsgBox(this, MessageText(shell_.texts(question)), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
      return;
    }
    std::vector<std::string> roms = RomsActedOn();
    RomFilesReport report;
    {
      LongOperation deleting(shell_, this, shell_.texts(TextId::DeletingRoms), static_cast<int64_t>(roms.size()));
      report = DeleteRomArchives(RomFolder(shell_.settings, shell_.folder), roms, deleting.progress());
    }
    ShowRomFileFailures(report.failures, report.refused);
  });
}

void SearchWindow::CopyOrMove(bool move) {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(move ? kTraceMove : kTraceCopy, [&] {
    shell_.progress.CancelRequested = false;
    const std::string folder = RomFolder(shell_.settings, shell_.folder);
    std::string destination = dialogs.browseFolder(folder, shell_.texts(TextId::FolderWhereRomsCopied));
    if (destination.empty()) {
      shell_.progress.CancelRequested = true;
      return;
    }
    std::vector<std::string> roms = RomsActedOn();
    RomFilesReport report;
    {
      LongOperation copying(shell_, this, shell_.texts(TextId::CopyingRoms), static_cast<int64_t>(roms.size()));
      if (move) {
        report = MoveRomArchives(folder, destination, roms, copying.progress(), [this] {
          if (ProgressWindow* working = ProgressWindow::Loaded()) working->Label1->setText(Text(TextId::DeletingRoms));
        });
      } else {
        report = CopyRomArchives(folder, destination, roms, copying.progress());
      }
    }
    ShowRomFileFailures(report.failures, report.refused);
  });
}

void SearchWindow::Command4_Click() { CopyOrMove(true); }
void SearchWindow::Command5_Click() { CopyOrMove(false); }

void SearchWindow::Command6_Click() {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceIni, [&] {
    std::optional<std::string> folderName =
        dialogs.inputBox(shell_.texts(TextId::FolderName), WithoutAmpersand(shell_.texts(TextId::MakeINI)), "folder");
    if (!folderName || folderName->empty()) {
      ShowDone(shell_, false, shell_.texts(TextId::FirstMustEnterFolder), "", 48);
      return;
    }
    std::string filter = shell_.texts(TextId::IniFiles) + " (*.ini)|*.ini|" + shell_.texts(TextId::AllFiles) + " |*.*|";
    std::string file = dialogs.fileDialog(*folderName + ".ini", true, filter, shell_.texts(TextId::SaveINIFile));
    if (file.empty()) return;
    if (FileExists(file) && MsgBox(this, MessageText(shell_.texts(TextId::INIFileAlreadyExists)), MsgButtons::YesNo,
                                   MsgIcon::Question) != MsgAnswer::Yes) {
      return;
    }
    bool addZip = MsgBox(this, MessageText(shell_.texts(TextId::WantAddZipExtension)), MsgButtons::YesNo,
                         MsgIcon::Question) == MsgAnswer::Yes;
    std::vector<std::string> roms;
    for (const std::string& line : LinesActedOn()) roms.push_back(IniRomOfLine(line));
    std::string error =
        platform::WriteFileAtomically(platform::ToForwardSlashes(file), FolderIniText(*folderName, roms, addZip));
    if (!error.empty()) throw RunTimeError(75, error);
    ShowDone(shell_, false);
  });
}

void SearchWindow::RomList_Click(bool withdraw) {
  if (Busy()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceRomList, [&] {
    std::string filter = shell_.texts(TextId::IniFiles) + " (*.ini)|*.ini|" + shell_.texts(TextId::AllFiles) + " |*.*|";
    std::string file =
        dialogs.fileDialog("", false, filter, shell_.texts(withdraw ? TextId::WithdrawListRoms : TextId::AddListRoms));
    if (file.empty()) return;
    std::optional<std::string> bytes = platform::ReadFileBytes(platform::ToForwardSlashes(file));
    if (!bytes) throw RunTimeError(53, "cannot read " + file);
    std::vector<std::string> lines = lines_;
    {
      LongOperation working(shell_, this, "Working...", 100);
      RomListRead read = ReadRomList(*bytes, database_, working.progress());
      ApplyRomList(lines, read.records, withdraw ? RomListAction::Withdraw : RomListAction::Add, database_,
                   shell_.texts(TextId::NOROMFound));
    }
    SetLines(std::move(lines));
    if (!lines_.empty()) Command6->setEnabled(true);
    Label3->setText(DisplayText(CountCaption(lines_.size())));
  });
}

}  // namespace zentrova
