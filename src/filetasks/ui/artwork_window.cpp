/*
 * Runs the artwork window as two pages stacked in one fixed-size widget. The choice page picks how
 * the rom list is built and which task to prepare. The task page picks an image kind and its
 * folders and runs the task. OnPrepareTask fills romList_ and sets imageTask_ (1 copy/move, 2
 * delete) before showing page 1, and OnRunTask dispatches on imageTask_, so the task page is only
 * meaningful after a preparation. Each kind's folders live in sourceFolders_ and destFolders_ at
 * index kind - 1; Load reads them and closeEvent writes them back.
 */
#include "filetasks/ui/artwork_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "common/file_utilities.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "filetasks/artwork_task.h"
#include "filetasks/file_task_texts.h"
#include "filetasks/filetasks_traces.h"
#include "filetasks/ui/file_task_feedback.h"
#include "filetasks/ui/file_task_window_parts.h"
#include "settings/image_kinds.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

// Makes a named push button at fixed coordinates inside `parent`, which owns it as Qt parents own
// their children.
QPushButton* Button(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setGeometry(x, y, w, h);
  return button;
}

}  // namespace

// Builds both pages over the same area with fixed geometry and wires every control; until Load
// runs, the captions are empty and the kind combo holds no items.
ArtworkWindow::ArtworkWindow(ShellState& shell, WindowHost& host, GameDatabase& database)
    : QWidget(host.parent, Qt::Window), shell_(shell), host_(host), database_(database) {
  setObjectName(given_names::kArtworkWindow);
  // The window deletes itself once closed, so closeEvent is the last point where its settings can
  // be stored.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(520, 330);
  choicePage_ = new QWidget(this);
  choicePage_->setObjectName("choicePage");
  taskPage_ = new QWidget(this);
  taskPage_->setObjectName("taskPage");

  explanationLabel_ = new QLabel(choicePage_);
  explanationLabel_->setGeometry(12, 8, 496, 150);
  explanationLabel_->setWordWrap(true);
  std::tie(useFolderCheck_, useFolderLabel_) = AddCheckRow(choicePage_, "useFolder", 176);
  copyMoveCommand_ = Button(choicePage_, "copyMoveCommand", 12, 270, 160, 32);
  deleteUnneededCommand_ = Button(choicePage_, "deleteUnneededCommand", 180, 270, 160, 32);
  closeCommand_ = Button(choicePage_, "closeCommand", 348, 270, 160, 32);

  kindLabel_ = new QLabel(taskPage_);
  kindLabel_->setGeometry(12, 12, 100, 24);
  kindCombo_ = new QComboBox(taskPage_);
  kindCombo_->setObjectName("kindCombo");
  kindCombo_->setGeometry(120, 12, 200, 24);
  std::tie(sourceLabel_, sourceText_, sourceBrowseCommand_) = AddFolderRow(taskPage_, "source", 46);
  std::tie(destinationLabel_, destinationText_, destinationBrowseCommand_) =
      AddFolderRow(taskPage_, "destination", 100);
  std::tie(fromPacksCheck_, fromPacksLabel_) = AddCheckRow(taskPage_, "fromPacks", 160);
  std::tie(moveCheck_, moveLabel_) = AddCheckRow(taskPage_, "move", 190);
  summaryLabel_ = new QLabel(taskPage_);
  summaryLabel_->setObjectName("summaryLabel");
  summaryLabel_->setGeometry(12, 220, 496, 40);
  summaryLabel_->setWordWrap(true);
  taskCommand_ = Button(taskPage_, "taskCommand", 12, 270, 160, 32);
  backCommand_ = Button(taskPage_, "backCommand", 348, 270, 160, 32);

  // Each check row toggles from both its picture box and its label, under the error guard traced
  // as kTraceArtworkToggle.
  auto toggle = [this](ImageControl* box) {
    shell_.errors.GuardVoid(kTraceArtworkToggle, [box] { ToggleCheck(box, false); });
  };
  for (auto [check, label] : {std::pair{useFolderCheck_, useFolderLabel_}, std::pair{fromPacksCheck_, fromPacksLabel_},
                              std::pair{moveCheck_, moveLabel_}}) {
    ImageControl* box = check;  // a lambda can capture a variable, not a structured binding, in every compiler
    connect(box, &ImageControl::clicked, this, [toggle, box] { toggle(box); });
    connect(label, &PressableLabel::clicked, this, [toggle, box] { toggle(box); });
  }
  // The two choice commands pass task 0 or 1; OnPrepareTask keeps it plus one in imageTask_.
  connect(copyMoveCommand_, &QPushButton::clicked, this, [this] { OnPrepareTask(0); });
  connect(deleteUnneededCommand_, &QPushButton::clicked, this, [this] { OnPrepareTask(1); });
  connect(closeCommand_, &QPushButton::clicked, this, [this] { OnClose(); });
  // QComboBox::activated fires only on a user's pick, so the setCurrentIndex(-1) in Load does not
  // fill the folder boxes.
  connect(kindCombo_, &QComboBox::activated, this, [this] { OnKindChosen(); });
  connect(sourceBrowseCommand_, &QPushButton::clicked, this, [this] { OnBrowse(true); });
  connect(destinationBrowseCommand_, &QPushButton::clicked, this, [this] { OnBrowse(false); });
  // The task command runs whatever OnPrepareTask prepared; back returns to page 0.
  connect(taskCommand_, &QPushButton::clicked, this, [this] { OnRunTask(); });
  connect(backCommand_, &QPushButton::clicked, this, [this] { OnBack(); });
}

void ArtworkWindow::Load() {
  shell_.errors.GuardVoid(kTraceArtworkLoad, [&] {
    const UiText& t = shell_.texts;
    RestorePlace(this, shell_.settings, settings_keys::kArtworkWindowPrefix);
    if (host_.parent) setWindowIcon(host_.parent->windowIcon());
    ShowImagePage(0);
    // There is one entry per image kind in kImageKinds order, so combo index i is kind i + 1.
    // Index -1 leaves no kind chosen, and Kind() returns 0 until the user picks one.
    for (const ImageKind& kind : kImageKinds) kindCombo_->addItem(DisplayText(kind.folderName));
    kindCombo_->setCurrentIndex(-1);
    auto stored = [&](std::string_view key) { return StoredText(shell_.settings, key); };
    // Kinds are numbered from 1. A kind with no source stored for this window falls back to the
    // folder stored under its own folderKey; for example, kind 2 with an empty window key takes
    // the setting named by kImageKinds[1].folderKey.
    for (int kind = 1; kind <= kImageKindCount; ++kind) {
      std::string source = stored(settings_keys::KeyOf(settings_keys::kArtworkWindowSourceFolder, kind));
      sourceFolders_[kind - 1] = source.empty() ? stored(kImageKinds[static_cast<size_t>(kind - 1)].folderKey) : source;
      destFolders_[kind - 1] = stored(settings_keys::KeyOf(settings_keys::kArtworkWindowDestinationFolder, kind));
    }
    useFolderCheck_->SetSettingText(stored(settings_keys::kArtworkWindowUseFolder));
    fromPacksCheck_->SetSettingText(stored(settings_keys::kArtworkWindowFromPacks));
    // The move choice is never restored: each load starts with it unchecked, and closeEvent does
    // not store it.
    moveCheck_->SetCheck(PictureCheck::Unchecked);
    setWindowTitle(DisplayText(t(TextId::ImagesTitle)));
    explanationLabel_->setText(LabelText(t(TextId::ToolAllowsWorkImages)));
    useFolderLabel_->setText(DisplayText(t(TextId::UseFolderInsteadDatabase)));
    copyMoveCommand_->setText(DisplayText(t(TextId::CopyMoveImages)));
    deleteUnneededCommand_->setText(DisplayText(t(TextId::DeleteUnusefulImages)));
    closeCommand_->setText(DisplayText(t(TextId::Close)));
    kindLabel_->setText(DisplayText(t(TextId::ImagesLabel)));
    sourceLabel_->setText(DisplayText(t(TextId::SourcePath)));
    destinationLabel_->setText(DisplayText(t(TextId::DestinationPathLabel)));
    fromPacksLabel_->setText(DisplayText(t(TextId::ExtractImagesZipFiles)));
    moveLabel_->setText(DisplayText(t(TextId::DeleteSourceImagesExcept)));
    summaryLabel_->setText(DisplayText(t(TextId::OnlyImagesAvailableRoms)));
    backCommand_->setText(DisplayText(t(TextId::Close)));
    for (ImageControl* box : {useFolderCheck_, fromPacksCheck_, moveCheck_}) SetCheckPicture(box, false);
    FlattenControls(this);
    // The three choices share their row by the length of their captions.
    SpreadInRow({copyMoveCommand_, deleteUnneededCommand_, closeCommand_}, QRect(12, 270, 496, 32), 8);
  });
}

// Both pages cover the whole window, and only the one matching `page` (0 choice, 1 task) is
// visible; page_ records it for CurrentPage.
void ArtworkWindow::ShowImagePage(int page) {
  page_ = page;
  choicePage_->setGeometry(0, 0, width(), height());
  taskPage_->setGeometry(0, 0, width(), height());
  choicePage_->setVisible(page == 0);
  taskPage_->setVisible(page == 1);
}

// Returns the combo index plus one: 0 when nothing is chosen, else 1..kImageKindCount. Callers
// check that range before indexing the folder arrays with kind - 1.
int ArtworkWindow::Kind() const { return kindCombo_->currentIndex() + 1; }

void ArtworkWindow::OnKindChosen() {
  shell_.errors.GuardVoid(kTraceArtworkKind, [&] {
    int kind = Kind();
    if (kind < 1 || kind > kImageKindCount) return;
    sourceText_->setText(DisplayText(sourceFolders_[kind - 1]));
    destinationText_->setText(DisplayText(destFolders_[kind - 1]));
  });
}

void ArtworkWindow::OnBrowse(bool source) {
  shell_.errors.GuardVoid(kTraceArtworkBrowse, [&] {
    int kind = Kind();
    if (kind < 1 || kind > kImageKindCount) return;
    QLineEdit* box = source ? sourceText_ : destinationText_;
    std::string title = shell_.texts(source ? TextId::ImagesSourceFolder : TextId::ImagesDestinationFolder) + " " +
                        std::string(kImageKinds[static_cast<size_t>(kind - 1)].folderName);
    std::string chosen = dialogs.Folder(this, box->text().toStdString(), title, true);
    // An empty answer, "\\" or "-1" counts as no choice and leaves both the box and the stored
    // folder unchanged.
    if (chosen.empty() || chosen == "\\" || chosen == "-1") return;
    // Only a browsed folder is written into the kind's stored folder here; a typed path reaches
    // sourceFolders_ or destFolders_ only through a copy run.
    box->setText(DisplayText(chosen));
    (source ? sourceFolders_ : destFolders_)[kind - 1] = chosen;
  });
}

// Asks for a rom folder, starting at the last one chosen or else at the rom path setting ("-1"
// counts as not stored). It fills romList_ with the roms found there and returns false when the
// dialog is dismissed or the search is cancelled.
bool ArtworkWindow::LoadRomListFromFolder() {
  std::string start = shell_.settings.ReadSetting(settings_keys::kArtworkWindowLastFolder);
  if (start.empty() || start == "-1") start = shell_.settings.ReadSetting(settings_keys::kRomPath);
  if (start == "-1") start.clear();
  std::string folder = dialogs.Folder(this, start, shell_.texts(TextId::RomsFolder), true);
  if (folder.empty() || folder == "-1") return false;
  // The folder is remembered before the search, so it is the next starting folder even if the
  // search is then cancelled.
  shell_.settings.WriteSetting(settings_keys::kArtworkWindowLastFolder, folder);
  RomNameList list;
  {
    // The operation ends with this scope, so the progress window is closed before the result is
    // examined.
    LongOperation operation(shell_, this, shell_.texts(TextId::SearchingRomsEllipsis));
    list = RomListFromFolder(UserFolder(folder), operation.progress());
  }
  if (list.cancelled) return false;
  romList_ = std::move(list.names);
  return true;
}

bool ArtworkWindow::LoadDatabaseRomList() {
  // A failure went to the error reporter; the empty store is told just below.
  if (database_.GameCount() == 0) (void)LoadIndex(database_, IndexFilePath(shell_.folder), &shell_.errors);
  if (database_.GameCount() == 0) {
    MsgBox(this, MessageText(NoRomInDatabaseText(shell_.texts) + "|" + shell_.texts(TextId::CantContinue) + "."),
           MsgButtons::Ok, MsgIcon::Warning);
    return false;
  }
  const auto& names = database_.RomNames();
  // RomNames holds the names from index 1: with GameCount 3 the list copies names[1], names[2] and
  // names[3] and skips names[0].
  romList_.assign(names.begin() + 1, names.begin() + 1 + database_.GameCount());
  return true;
}

void ArtworkWindow::OnPrepareTask(int task) {
  shell_.errors.GuardVoid(kTraceArtworkPrepare, [&] {
    // A request made while a long operation runs is ignored.
    if (LongOperation::Running()) return;
    imageTask_ = task + 1;
    // Emptying the list first means a failed load leaves no list from an earlier preparation
    // behind.
    romList_.clear();
    const UiText& t = shell_.texts;
    const bool fromFolder = useFolderCheck_->IsChecked();
    if (fromFolder) {
      // When loading fails, the user was already told or dismissed the dialog, so the window
      // simply stays on the choice page.
      if (!LoadRomListFromFolder()) return;
    } else if (!LoadDatabaseRomList()) {
      return;
    }
    // An empty list, such as a rom folder holding no roms, is reported and the window stays on
    // page 0.
    if (romList_.empty()) {
      ShowDone(shell_, false, t(TextId::NoRomAvailable), {}, 48);
      return;
    }
    const bool deleting = imageTask_ == 2;
    if (deleting) {
      summaryLabel_->setText(DisplayText(t(TextId::OnlyImagesUnavailableRoms)));
      taskCommand_->setText(DisplayText(t(TextId::Delete)));
    } else {
      // The copy summary names the count: with 120 roms it joins the OnlyImages text, "120" and
      // the text ForCount picks for 120, worded for a folder list or a database list.
      summaryLabel_->setText(
          DisplayText(t(TextId::OnlyImages) + " " + std::to_string(romList_.size()) + " " +
                      t.ForCount(static_cast<int64_t>(romList_.size()),
                                 fromFolder ? TextId::ListedRomsCopied : TextId::AvailableRomsCopied)));
      taskCommand_->setText(DisplayText(t(TextId::Copy)));
    }
    // Deleting needs only the source, so the destination, packs and move controls are hidden;
    // preparing a copy/move shows them again.
    for (QWidget* control :
         std::initializer_list<QWidget*>{destinationLabel_, destinationText_, destinationBrowseCommand_,
                                         fromPacksCheck_, fromPacksLabel_, moveCheck_, moveLabel_}) {
      control->setVisible(!deleting);
    }
    ShowImagePage(1);
  });
}

void ArtworkWindow::OnRunTask() {
  shell_.errors.GuardVoid(kTraceArtworkRun, [&] {
    if (LongOperation::Running()) return;
    // Any prepared value other than 2 runs the copy/move task.
    if (imageTask_ == 2) {
      DeleteUnneededImages();
    } else {
      CopyMoveImages();
    }
  });
}

bool ArtworkWindow::TaskFieldsReady(bool withDestination) {
  const UiText& t = shell_.texts;
  // The kind is checked first, so a missing kind is reported before any missing folder.
  if (Kind() < 1 || Kind() > kImageKindCount) {
    kindCombo_->setFocus();
    MsgBox(this, DisplayText(ImageTaskRefusalText(t, ImageTaskRefusal::NoImageKind)), MsgButtons::Ok, MsgIcon::Warning);
    return false;
  }
  // The boxes are checked in order, source before destination. FirstMissingFolder returns the
  // warning for the first that fails, or "" when all name folders.
  std::vector<std::pair<QLineEdit*, TextId>> boxes = {{sourceText_, TextId::ImagesSourceFolder}};
  if (withDestination) boxes.emplace_back(destinationText_, TextId::ImagesDestinationFolder);
  const std::string missing = FirstMissingFolder(t, boxes);
  if (missing.empty()) return true;
  MsgBox(this, DisplayText(missing), MsgButtons::Ok, MsgIcon::Warning);
  return false;
}

void ArtworkWindow::CopyMoveImages() {
  // Validation comes before anything is stored, so a refused run changes no remembered folder.
  if (!TaskFieldsReady(true)) return;
  int kind = Kind();
  std::string source = TrimmedText(sourceText_);
  std::string destination = TrimmedText(destinationText_);
  // The folders are remembered with a trailing separator, while the request gets UserFolder's form
  // without one.
  sourceFolders_[kind - 1] = AddPathSeparator(source);
  destFolders_[kind - 1] = AddPathSeparator(destination);
  // The move and packs checks are read as they stand when the run starts; temporary files go to
  // the shell's temp folder.
  ImageTaskRequest request{kind,
                           UserFolder(source),
                           UserFolder(destination),
                           moveCheck_->IsChecked(),
                           fromPacksCheck_->IsChecked(),
                           shell_.folder.TempFolder()};
  ImageTaskReport report;
  {
    LongOperation operation(shell_, this, shell_.texts(TextId::WorkingEllipsis));
    report = zentrova::CopyMoveImages(request, romList_, shell_.unzip, operation.progress(),
                                      [](const std::string& text) { ShowStepText(text); });
  }
  // One note line is built for each report count (left out of packs, replaced, left aside), and
  // the three are joined into one notes text.
  const std::string notes = PicturesNoteLine(shell_.texts, PicturesNote::LeftOutOfPacks, report.skipped) +
                            PicturesNoteLine(shell_.texts, PicturesNote::Replaced, report.replaced) +
                            PicturesNoteLine(shell_.texts, PicturesNote::LeftAside, report.leftAside);
  // Failures are rendered twice: in English for the log (`logged`), and in the interface language
  // for the user.
  const std::vector<std::string> logged = ImageFailureLines(UiLanguage::English, report.failures);
  // ReportRunEnd gets the refusal text, both failure renderings, whether the run finished (not
  // cancelled) and the notes.
  ReportRunEnd(shell_, "Images", ImageTaskRefusalText(shell_.texts, report.refused),
               ImageFailureLines(shell_.texts.language, report.failures), !report.cancelled, notes, &logged);
}

void ArtworkWindow::DeleteUnneededImages() {
  if (!TaskFieldsReady(false)) return;
  std::string source = TrimmedText(sourceText_);
  // The unneeded images are found in the source folder against romList_ before any question is
  // asked.
  std::vector<std::string> unneeded = FindUnneededImages(UserFolder(source), romList_);
  if (unneeded.empty()) {
    ShowDone(shell_, false, NoImageToDeleteText(shell_.texts, source));
    return;
  }
  // The count first: a wrong rom list would otherwise empty the folder.
  const std::string question = DeleteImagesQuestion(shell_.texts, unneeded.size(), source, romList_.size());
  // Any answer but Yes leaves the folder untouched.
  if (MsgBox(this, MessageText(question), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) return;
  ImageTaskReport report;
  {
    LongOperation operation(shell_, this, shell_.texts(TextId::DeleteUnusefulImagesCaption));
    // Each step label is the DeleteLead text, a space and the image's name.
    const std::string lead = shell_.texts(TextId::DeleteLead) + " ";
    report = TrashImages(UserFolder(source), unneeded, operation.progress(),
                         [&lead](const std::string& name) { ShowStepText(lead + name); });
  }
  const std::vector<std::string> logged = ImageFailureLines(UiLanguage::English, report.failures);
  // The plain done message appears only when ReportFailures returns false and the run was not
  // cancelled.
  if (!ReportFailures(shell_, "Images", ImageFailureLines(shell_.texts.language, report.failures), {}, &logged) &&
      !report.cancelled) {
    ShowDone(shell_, false);
  }
}

// Going back keeps romList_ and imageTask_; preparing a task again rebuilds both.
void ArtworkWindow::OnBack() { ShowImagePage(0); }

void ArtworkWindow::OnClose() {
  shell_.errors.GuardVoid(kTraceArtworkClose, [&] { close(); });
}

void ArtworkWindow::closeEvent(QCloseEvent* event) {
  // Closing is ignored while a long operation runs. Otherwise the window's place, each kind's
  // folders and two checks are stored.
  if (LongOperation::Running()) {
    event->ignore();
    return;
  }
  shell_.errors.GuardVoid(kTraceArtworkUnload, [&] {
    StorePlace(this, shell_.settings, settings_keys::kArtworkWindowPrefix);
    // Folders are written back under kind numbers 1..kImageKindCount, the same keys Load reads.
    for (int kind = 1; kind <= kImageKindCount; ++kind) {
      shell_.settings.WriteSetting(settings_keys::KeyOf(settings_keys::kArtworkWindowSourceFolder, kind),
                                   sourceFolders_[kind - 1]);
      shell_.settings.WriteSetting(settings_keys::KeyOf(settings_keys::kArtworkWindowDestinationFolder, kind),
                                   destFolders_[kind - 1]);
    }
    shell_.settings.WriteSetting(settings_keys::kArtworkWindowUseFolder, useFolderCheck_->SettingText());
    shell_.settings.WriteSetting(settings_keys::kArtworkWindowFromPacks, fromPacksCheck_->SettingText());
  });
  // The menu panel is shown again outside the guard, so it returns even if storing failed.
  host_.windows.Show(given_names::kMenuPanel);
  event->accept();
}

}  // namespace zentrova
