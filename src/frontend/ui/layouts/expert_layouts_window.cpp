/*
 * Shows a resizable window that lists layouts from a downloaded layout list, with a details text,
 * an optional preview picture and downloading of the selected entries. Load fetches the list
 * through places_, reads the list file into lines_ with ChargeLayoutTXT and fills layoutList_ row
 * by row, so row i of the widget stands for lines_[i]. Sorting, the orientation filter and the
 * missing-only toggle each rewrite lines_ and then refill the widget to keep that match. Clicking
 * a row copies that line's fields into fields_, which the details text and the preview then read.
 * closeEvent saves the ticks, addresses, folders and window size.
 */
#include "frontend/ui/layouts/expert_layouts_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "common/file_utilities.h"
#include "frontend/frontend_traces.h"
#include "frontend/ini_entry_name.h"
#include "frontend/layout_details.h"
#include "frontend/layout_download_run.h"
#include "frontend/layout_fetch.h"
#include "frontend/layout_list_save.h"
#include "frontend/ui/layouts/window_room.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"

namespace zentrova {

namespace {

// The window's smallest size, in twips as the settings keep it.
constexpr int kMinWidthTwips = 11460;
constexpr int kMinHeightTwips = 5370;
// The preview picture is always drawn at this fixed pixel size; DrawPreview stretches every image
// to it without keeping the aspect ratio.
constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 240;

// Only spaces and tabs count as blank, and an empty string is blank too because no character is
// found at all.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// A folder typed in a box: "" stays "" (never the root), else it ends with a separator.
std::string FolderFromBox(const QLineEdit* box) {
  std::string text = box->text().toStdString();
  return IsBlank(text) ? std::string() : AddPathSeparator(text);
}

// Does nothing when no progress window is loaded, so it can be handed to the download run as its
// status callback at any time.
void SetStatus(const std::string& text) {
  if (ProgressWindow* window = ProgressWindow::Loaded()) window->SetMessage(DisplayText(text));
}

}  // namespace

ExpertLayoutsWindow::ExpertLayoutsWindow(const LayoutLinks& links)
    : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kExpertLayoutsWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  // The minimum is set in pixels from the twip constants; Load later raises the width to
  // LeastWidth once the captions are known.
  setMinimumSize(kMinWidthTwips / kTwipsPerPixel, kMinHeightTwips / kTwipsPerPixel);
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  auto button = [this](const char* name, const QString& text = {}) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    return b;
  };
  listCaption_ = label("Label8");
  listCaption_->setText("Layouts:");
  layoutList_ = new QListWidget(this);
  layoutList_->setObjectName("List1");
  // Extended selection lets several rows be chosen for one download; DownloadSelected reads each
  // row's selection state.
  layoutList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  sortCaption_ = label("Label4");
  sortCombo_ = new QComboBox(this);
  sortCombo_->setObjectName("Combo1");
  // Both combo boxes are editable, so their handlers look up the typed text among the items rather
  // than using the current index.
  sortCombo_->setEditable(true);
  orientationCombo_ = new QComboBox(this);
  orientationCombo_->setObjectName("Combo2");
  orientationCombo_->setEditable(true);
  missingOnlyButton_ = button("Command6");
  detailsBox_ = new QPlainTextEdit(this);
  detailsBox_->setObjectName("Text2");
  detailsBox_->setReadOnly(true);
  previewTick_ = new ImageControl(this, "Chk1");
  previewCaption_ = new PressableLabel(this, "Label2");
  previewCaption_->setText("Preview");
  previewBox_ = label("Picture2");
  previewBox_->setFixedSize(kPreviewWidth, kPreviewHeight);
  previewBox_->setFrameShape(QFrame::Box);
  previewProgress_ = new ImageControl(this, "Image2");
  layoutsFolderCaption_ = label("Label1");
  layoutsFolderBox_ = new QLineEdit(this);
  layoutsFolderBox_->setObjectName("Text1");
  layoutsBrowse_ = button("Command1", "...");
  downloadFolderCaption_ = label("Label5");
  downloadFolderBox_ = new QLineEdit(this);
  downloadFolderBox_->setObjectName("Text3");
  downloadBrowse_ = button("Command5", "...");
  downloadButton_ = button("Command2", "&Download");
  downloadUnzipButton_ = button("Command3", "Download && &Unzip");
  saveListButton_ = button("Command4");
  deleteAfterTick_ = new ImageControl(this, "Chk2");
  deleteAfterCaption_ = new PressableLabel(this, "Label7");
  pageLink_ = new PressableLabel(this, "Label6");
  pageLink_->setCursor(Qt::PointingHandCursor);
  // The event filter selects all the text in the two folder boxes whenever they gain focus.
  layoutsFolderBox_->installEventFilter(this);
  downloadFolderBox_->installEventFilter(this);

  ErrorReporter& errors = links_.shell.errors;
  // guarded wraps a body in errors.GuardVoid under the given trace id; it is used here for the
  // handlers that do not guard themselves, while the On... methods guard inside.
  auto guarded = [&errors](int trace, auto body) { return [&errors, trace, body] { errors.GuardVoid(trace, body); }; };
  connect(downloadButton_, &QPushButton::clicked, this, [this] { OnDownload(); });
  connect(downloadUnzipButton_, &QPushButton::clicked, this, [this] { OnDownloadAndUnzip(); });
  connect(saveListButton_, &QPushButton::clicked, this, [this] { OnSaveList(); });
  connect(sortCombo_, &QComboBox::activated, this, [this] { OnSort(); });
  connect(orientationCombo_, &QComboBox::activated, this, [this] { OnOrientation(); });
  connect(missingOnlyButton_, &QPushButton::clicked, this, [this] { OnToggleMissingOnly(); });
  connect(layoutList_, &QListWidget::itemClicked, this, [this] { OnShowDetails(); });
  connect(layoutsBrowse_, &QPushButton::clicked, this, [this] { OnBrowseLayouts(); });
  connect(downloadBrowse_, &QPushButton::clicked, this, [this] { OnBrowseDownload(); });
  connect(previewTick_, &ImageControl::clicked, this, guarded(kTraceExpertPreviewTick, [this] { TogglePreview(); }));
  connect(previewCaption_, &PressableLabel::clicked, this,
          guarded(kTraceExpertPreviewTick, [this] { TogglePreview(); }));
  // The tick and its caption share one toggle, so clicking either flips the same setting.
  auto toggleDelete = guarded(kTraceExpertDeleteAfterTick, [this] { ToggleCheck(deleteAfterTick_, false); });
  connect(deleteAfterTick_, &ImageControl::clicked, this, toggleDelete);
  connect(deleteAfterCaption_, &PressableLabel::clicked, this, toggleDelete);
  // The page is opened only when an address is known.
  connect(pageLink_, &PressableLabel::clicked, this, guarded(kTraceExpertOpenPage, [this] {
            if (!places_.atomicPageUrl.empty()) ShellOpen(places_.atomicPageUrl);
          }));
}

void ExpertLayoutsWindow::Load() {
  ShellState& shell = links_.shell;
  const UiText& t = shell.texts;
  // Stays true unless ChargeLayoutTXT reports failure, so the error box after the guard appears
  // only when the list file could not be loaded.
  bool loaded = true;
  shell.errors.GuardVoid(kTraceExpertLoad, [&] {
    // Clears the fields of any layout shown before, since the details and the preview read
    // fields_.
    fields_ = LayoutFields();
    setWindowTitle("AToMic Layouts");
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    places_ = links_.OpenPlaces();
    layoutsFolderBox_->setText(DisplayText(places_.layoutsFolder));
    downloadFolderBox_->setText(DisplayText(places_.downloadFolder));
    previewTick_->SetSettingText(shell.settings.ReadSetting(settings_keys::kLayoutPreview));
    deleteAfterTick_->SetSettingText(shell.settings.ReadSetting(settings_keys::kDeleteLayoutZipAfter));
    SetCheckPicture(previewTick_, false);
    SetCheckPicture(deleteAfterTick_, false);
    layoutsFolderCaption_->setText(DisplayText(t(TextId::FolderLayouts) + ":"));
    sortCaption_->setText(DisplayText(t(TextId::SortByCaption)));
    downloadFolderCaption_->setText(DisplayText(t(TextId::FolderDownloading)));
    missingOnlyButton_->setText(DisplayText(t(TextId::ShowOnlyMissing)));
    previewProgress_->hide();
    SetProgressPicture(previewProgress_, 0);
    deleteAfterCaption_->setText(DisplayText(t(TextId::DeleteZipCaption)));
    for (QWidget* w : std::initializer_list<QWidget*>{deleteAfterCaption_, deleteAfterTick_}) {
      w->setToolTip(DisplayText(t(TextId::DeleteZipFileAfter)));
    }
    sortCombo_->clear();
    sortCombo_->addItem("Rom");
    // Rom comes first and then the four TextId choices; OnSort hands SortLayoutLines the position
    // of the chosen item, so positions in this order are what it receives.
    for (TextId id : {TextId::TitleSortChoice, TextId::DateSortChoice, TextId::Modif, TextId::AuthorSortChoice}) {
      sortCombo_->addItem(DisplayText(t(id)));
    }
    sortCombo_->setCurrentIndex(0);
    FlattenControls(this);
    // The minimum width is set before the stored size is applied, so a stored width below
    // LeastWidth still opens at least that wide.
    setMinimumWidth(LeastWidth());
    int width = shell.settings.ReadInt(settings_keys::kExpertLayoutsWindowWidth, kTwipsSetting);
    int height = shell.settings.ReadInt(settings_keys::kExpertLayoutsWindowHeight, kTwipsSetting);
    // A size kept from a larger screen shrinks to what this one has room for.
    const QSize room = ToolWindowRoom(*this);
    // A stored side of zero or less falls back to the minimum, and each side is then capped by
    // ToolWindowRoom: a stored width of 0 becomes kMinWidthTwips / kTwipsPerPixel pixels, or the
    // room's width if that is smaller.
    resize(std::min((width < 1 ? kMinWidthTwips : width) / kTwipsPerPixel, room.width()),
           std::min((height < 1 ? kMinHeightTwips : height) / kTwipsPerPixel, room.height()));
    CenterForm(this, links_.host.parent);
    {
      // FetchLayoutList reports into this operation's progress first; the steps after it are set
      // by hand to 50 and then 75.
      LongOperation operation(shell, this, "Downloading list of layouts...", 100);
      // Without a list address nothing is fetched and the details say so; the list file already on
      // disk is still loaded below.
      if (places_.listUrl.empty()) {
        detailsBox_->setPlainText(DisplayText(t(TextId::NoLayoutsSite)));
      } else {
        LayoutFetch fetched = FetchLayoutList(places_, &operation.progress());
        // The log gets the raw error, while the details show the translated result plus a local
        // reason when LayoutFetchLocalReason finds one.
        if (!fetched) shell.errors.WriteLog("Can't download list of layouts : " + fetched.error);
        const std::string why = LayoutFetchLocalReason(t.language, fetched);
        detailsBox_->setPlainText(
            DisplayText(t(fetched ? TextId::ListLayoutsDownloadedUpdated : TextId::ErrorCantDownloadList) +
                        (why.empty() ? "" : "\n" + why)));
      }
      operation.progress().ProgressValue = 50;
      SetStatus("Loading list of layouts...");
      operation.progress().YieldNow();
      // A failed fetch does not stop this step: ChargeLayoutTXT reads whatever list file is
      // present, and only its own failure clears loaded.
      loaded = ChargeLayoutTXT();
      if (loaded) AppendDetails("\n\n" + std::to_string(lines_.size()) + " layouts listed.");
      // The orientation items are added in the order AllOrientations, Vertical, Horizontal, which
      // are the choices 0..2 that OnOrientation accepts.
      orientationCombo_->clear();
      for (TextId id : {TextId::AllOrientations, TextId::Vertical, TextId::Horizontal}) {
        orientationCombo_->addItem(DisplayText(t(id)));
      }
      orientationCombo_->setCurrentIndex(0);
      saveListButton_->setText(DisplayText(t(TextId::SaveList)));
      operation.progress().ProgressValue = 75;
      operation.progress().YieldNow();
      FillLayoutList();
    }
  });
  // The captions of the list are in now.
  PlaceControls();
  if (!loaded) {
    MsgBox(this, DisplayText(t(TextId::ImpossibleLoadListLayouts) + "\n" + t(TextId::PleaseCheckZentrovaLOG)),
           MsgButtons::Ok, MsgIcon::Critical);
  }
}

void ExpertLayoutsWindow::AppendDetails(const std::string& text) {
  detailsBox_->setPlainText(detailsBox_->toPlainText() + DisplayText(text));
}

// Reads the expert list file into lines_. On failure it logs and returns false and leaves lines_
// as it was, so the widget still matches the previous list. Notes from the read go to the log, and
// a cut list adds a note to the details.
bool ExpertLayoutsWindow::ChargeLayoutTXT() {
  ShellState& shell = links_.shell;
  return shell.errors.Guard(kTraceExpertLoadList, [&] {
    std::optional<LayoutListLoad> load = LoadLayoutListFile(places_.ListFile(), LayoutListKind::Expert);
    if (!load) {
      shell.errors.WriteLog("ChargeLayoutTXT - Couldn't find " + places_.ListFile().string());
      return false;
    }
    for (const std::string& note : LayoutListLoadNotes(*load)) shell.errors.WriteLog(note);
    if (load->cut) AppendDetails("\n" + LayoutListCutNote(shell.texts.language, *load));
    lines_ = std::move(load->lines);
    return true;
  });
}

void ExpertLayoutsWindow::FillLayoutList() {
  layoutList_->clear();
  // Each row shows field 2 of its line, and rows are added in lines_ order, which the row-to-line
  // lookups in the other handlers rely on.
  for (const std::string& line : lines_) layoutList_->addItem(DisplayText(LayoutFields(line)[2]));
}

void ExpertLayoutsWindow::OnSort() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceExpertSort, [&] {
    if (LongOperation::Running()) return;
    LongOperation operation(shell, this, "Sorting...");
    // findText gives the position of the exact typed text, or -1 when it matches no item, and that
    // number goes to SortLayoutLines as the sort choice.
    SortLayoutLines(lines_, sortCombo_->findText(sortCombo_->currentText(), Qt::MatchExactly));
    FillLayoutList();
  });
}

void ExpertLayoutsWindow::OnOrientation() {
  links_.shell.errors.GuardVoid(kTraceExpertOrientation, [&] {
    int choice = orientationCombo_->findText(orientationCombo_->currentText(), Qt::MatchExactly);
    // The filter starts from a fresh read of the list file, so an earlier sort or missing-only
    // filter is dropped; a choice outside 0..2, or a failed read, leaves lines_ as it is and the
    // widget is only refilled.
    if (choice >= 0 && choice <= 2 && ChargeLayoutTXT()) FilterLayoutOrientation(lines_, choice);
    FillLayoutList();
  });
}

void ExpertLayoutsWindow::OnToggleMissingOnly() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceExpertMissingOnly, [&] {
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    places_.layoutsFolder = FolderFromBox(layoutsFolderBox_);
    LongOperation operation(shell, this, "Working...");
    // The button's own caption holds the state: any text other than the show-only-missing text
    // means the missing-only view is on, so this click reloads the full list and restores that
    // caption.
    if (missingOnlyButton_->text() != DisplayText(t(TextId::ShowOnlyMissing))) {
      ChargeLayoutTXT();
      missingOnlyButton_->setText(DisplayText(t(TextId::ShowOnlyMissing)));
    } else {
      // Without a layouts folder every layout is missing.
      if (!places_.layoutsFolder.empty()) KeepMissingLayouts(lines_, places_.layoutsFolder);
      missingOnlyButton_->setText(DisplayText(t(TextId::ShowAll)));
      // When nothing is missing, the widget is cleared and the method returns early, leaving the
      // details box unchanged.
      if (lines_.empty()) {
        layoutList_->clear();
        return;
      }
    }
    FillLayoutList();
    // The count comes from the widget, which FillLayoutList has just made match lines_.
    detailsBox_->setPlainText(QString::number(layoutList_->count()) + " layouts listed.");
  });
}

void ExpertLayoutsWindow::OnShowDetails() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceExpertDetails, [&] {
    int row = layoutList_->currentRow();
    // A current row alone is not enough, because with extended selection it can be left
    // unselected; details are shown only when something is selected and the row indexes an
    // existing line.
    if (layoutList_->selectedItems().isEmpty() || row < 0 || row >= static_cast<int>(lines_.size())) return;
    fields_ = LayoutFields(lines_[static_cast<size_t>(row)]);
    detailsBox_->setPlainText(DisplayText(LayoutDetailsText(fields_, places_, shell.texts)));
    if (previewTick_->IsChecked()) {
      ShowLayoutPreview();
    } else {
      previewBox_->clear();
    }
  });
}

void ExpertLayoutsWindow::TogglePreview() {
  // Flips the tick, then shows or clears the preview to match the new state.
  ToggleCheck(previewTick_, false);
  if (previewTick_->IsChecked()) {
    ShowLayoutPreview();
  } else {
    previewBox_->clear();
  }
}

void ExpertLayoutsWindow::DrawPreview(const std::string& file) {
  QPixmap picture(QString::fromStdString(file));
  // A file that does not load as a picture leaves whatever preview was shown before.
  if (picture.isNull()) return;
  previewBox_->setPixmap(
      picture.scaled(kPreviewWidth, kPreviewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ExpertLayoutsWindow::ShowLayoutPreview() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceExpertPreview, [&] {
    previewProgress_->show();
    // fields_[1] is the rom name used to find the local preview file; without it nothing is drawn
    // or fetched.
    const std::string& rom = fields_[1];
    if (rom.empty()) return;
    SetProgressPicture(previewProgress_, 10);
    std::string local = LayoutPreviewFile(places_, rom);
    // An empty local path leaves no place to keep a preview, so nothing is drawn or fetched.
    if (!local.empty()) {
      // Any preview already on disk is drawn first; a fresh one is then fetched into the same path
      // and drawn again if the fetch succeeds, and canShow rejects a download that does not decode
      // as an image.
      if (FileExists(local)) DrawPreview(local);
      SetProgressPicture(previewProgress_, 30);
      auto canShow = [](const std::string& file) { return !QImage(QString::fromStdString(file)).isNull(); };
      LayoutFetch fetched = FetchLayoutPreview(fields_[7], places_, rom, nullptr, canShow);
      if (fetched) {
        SetProgressPicture(previewProgress_, 80);
        DrawPreview(local);
      } else {
        shell.errors.WriteLog("Can't download preview : " + fetched.error);
      }
    }
    // The progress picture steps through 10, 30 and 80 as the work goes, then returns to 0 and is
    // hidden.
    SetProgressPicture(previewProgress_, 0);
    previewProgress_->hide();
  });
}

void ExpertLayoutsWindow::DownloadSelected(bool unzip) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceExpertDownload, [&] {
    // Nothing happens while another long operation runs or when no row is selected.
    if (LongOperation::Running() || layoutList_->selectedItems().isEmpty()) return;
    const UiText& t = shell.texts;
    places_.layoutsFolder = FolderFromBox(layoutsFolderBox_);
    // The layouts folder may become empty, but the download folder is replaced only by a non-empty
    // box, so clearing that box keeps the previous folder.
    if (std::string download = FolderFromBox(downloadFolderBox_); !download.empty()) places_.downloadFolder = download;
    // There is one flag per line of lines_, each set from the widget row with the same index; rows
    // past the end of lines_ are ignored.
    std::vector<bool> selected(lines_.size(), false);
    for (int row = 0; row < layoutList_->count() && row < static_cast<int>(selected.size()); ++row) {
      selected[static_cast<size_t>(row)] = layoutList_->item(row)->isSelected();
    }
    LongOperation operation(shell, this, "Downloading...");
    detailsBox_->clear();
    LayoutRunOutput out;
    out.show = [this](const std::string& line) { AppendDetails(line + "\n"); };
    out.log = [&shell](const std::string& line) { shell.errors.WriteLog(line); };
    out.status = SetStatus;
    LayoutDownloadRequest request;
    request.unzip = unzip;
    request.deleteZipAfter = deleteAfterTick_->IsChecked();
    request.offerPack = [this, &t](int64_t members) {
      // The progress window stays on top: it steps aside while the question waits.
      QPointer<ProgressWindow> progressWindow = ProgressWindow::Loaded();
      if (progressWindow) progressWindow->hide();
      // The count goes before the translated text, ForCount picks the text that fits that count,
      // and the answer Yes is returned to the download run as true.
      bool yes =
          MsgBox(this, MessageText(std::to_string(members) + t.ForCount(members, TextId::LayoutsWereNotDownloaded)),
                 MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
      if (progressWindow) progressWindow->show();
      return yes;
    };
    // Each file's fate was shown as it went and the totals went to the log.
    (void)DownloadLayouts(lines_, selected, places_, request, shell.unzip, operation.progress(), t, out);
  });
}

void ExpertLayoutsWindow::OnSaveList() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceExpertSaveList, [&] {
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    std::string filter = t(TextId::IniFiles) + " (*.ini)|*.ini|" + t(TextId::AllFiles) + " |*.*|";
    std::string name = links_.dialogs.SaveFile(this, "List.ini", t(TextId::BuildingListTitle), filter);
    // An empty name means the dialog was cancelled.
    if (name.empty()) return;
    LayoutListSave saved;
    {
      // The operation is scoped to this block, so the progress ends before the result message
      // appears.
      LongOperation operation(shell, this, "Working...");
      saved = SaveLayoutList(name, lines_, operation.progress());
    }
    // A list that could not be written is said so, never "Done".
    if (!saved.error.empty()) {
      shell.errors.WriteLog("Save List: " + saved.error);
      MsgBox(this,
             DisplayText(FailureText(t(TextId::ListNotWritten), name, PlatformFailureText(t.language, saved.failure))),
             MsgButtons::Ok, MsgIcon::Critical);
    } else if (!saved.cancelled && !saved.leftOut.empty()) {
      shell.errors.WriteLog("Save List: " + IniLeftOutNote(UiLanguage::English, saved.leftOut));
      MsgBox(this, DisplayText(t(TextId::Done) + "\n" + IniLeftOutNote(t.language, saved.leftOut)), MsgButtons::Ok,
             MsgIcon::Warning);
    } else {
      // Reached on success with nothing left out, or on any cancel; a cancel shows the cancelled
      // message even when some entries were left out.
      MsgBox(this, DisplayText(t(saved.cancelled ? TextId::OperationCanceled : TextId::Done)), MsgButtons::Ok,
             MsgIcon::Information);
    }
  });
}

void ExpertLayoutsWindow::OnBrowseLayouts() {
  links_.shell.errors.GuardVoid(kTraceExpertBrowseLayouts, [&] {
    std::string chosen =
        links_.dialogs.Folder(this, layoutsFolderBox_->text().toStdString(), links_.shell.texts(TextId::FolderLayouts));
    // A cancelled dialog returns empty and a chosen folder that does not exist is ignored; either
    // way places_ is refreshed from the box, so a path typed by hand also takes effect.
    if (!chosen.empty()) {
      chosen = RemoveBackslash(chosen);
      if (FolderExists(chosen)) layoutsFolderBox_->setText(DisplayText(chosen));
    }
    places_.layoutsFolder = FolderFromBox(layoutsFolderBox_);
  });
}

void ExpertLayoutsWindow::OnBrowseDownload() {
  links_.shell.errors.GuardVoid(kTraceExpertBrowseDownload, [&] {
    std::string chosen = links_.dialogs.Folder(this, downloadFolderBox_->text().toStdString(),
                                               links_.shell.texts(TextId::DownloadingFolder));
    if (!chosen.empty()) {
      chosen = RemoveBackslash(chosen);
      // Unlike the layouts box, the download box is given the folder with a trailing separator.
      if (FolderExists(chosen)) downloadFolderBox_->setText(DisplayText(AddPathSeparator(chosen)));
    }
    if (std::string folder = FolderFromBox(downloadFolderBox_); !folder.empty()) places_.downloadFolder = folder;
  });
}

bool ExpertLayoutsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == layoutsFolderBox_ || watched == downloadFolderBox_)) {
    auto* box = static_cast<QLineEdit*>(watched);
    // A zero-delay timer on the box runs the select-all after the focus event has been handled;
    // the event itself is passed on unchanged.
    QTimer::singleShot(0, box, [box] { SelectAllText(box); });
  }
  return QWidget::eventFilter(watched, event);
}

int ExpertLayoutsWindow::FolderCaptionWidth() const {
  // The width is at least 150 pixels, or wider if either folder caption needs more, so both folder
  // boxes start at the same x.
  return std::max({150, CaptionWidth(*layoutsFolderCaption_), CaptionWidth(*downloadFolderCaption_)});
}

// The folder rows on the left and the download buttons on the right share the
// bottom rows; the window is never narrower than both side by side.
int ExpertLayoutsWindow::LeastWidth() const {
  // With every caption within its least width and FolderCaptionWidth at 150: left = 150+10+250+60
  // = 470 and right = 6+66+4+18+110+4+72 = 280, so the width needed is 470+4+280 = 754, unless the
  // minimum from kMinWidthTwips is larger.
  const int left = FolderCaptionWidth() + 10 + 250 + std::max(60, CaptionWidth(*previewCaption_));
  const int right = 6 + std::max(66, CaptionWidth(*deleteAfterCaption_)) + 4 + 18 +
                    std::max(110, CaptionWidth(*downloadUnzipButton_)) + 4 +
                    std::max(72, CaptionWidth(*downloadButton_));
  return std::max(kMinWidthTwips / kTwipsPerPixel, left + 4 + right);
}

void ExpertLayoutsWindow::resizeEvent(QResizeEvent* event) {
  // Every resize lays the controls out again through PlaceControls.
  QWidget::resizeEvent(event);
  PlaceControls();
}

void ExpertLayoutsWindow::PlaceControls() {
  links_.shell.errors.GuardVoid(kTraceExpertResize, [&] {
    const int w = width();
    const int h = height();
    // The list takes what is left after a fixed right-hand part measured in twips; the details box
    // sits to its right and ends 8 pixels before the preview column at w - 5220 / kTwipsPerPixel.
    const int listWidth = w - 8325 / kTwipsPerPixel;
    listCaption_->setGeometry(8, 6, 120, 18);
    layoutList_->setGeometry(8, 28, listWidth, h - 1800 / kTwipsPerPixel);
    detailsBox_->setGeometry(w - 8100 / kTwipsPerPixel, 28, 8100 / kTwipsPerPixel - 5220 / kTwipsPerPixel - 8,
                             h - 1755 / kTwipsPerPixel);
    // At the minimum height the preview's top is 480 twips in pixels, and it moves down in
    // proportion as the window gets taller.
    previewBox_->move(w - 5220 / kTwipsPerPixel, h * 480 / kMinHeightTwips);
    // Rows from the right edge, each control as wide as its caption needs.
    int right = w - 6;
    // placeLeft puts each control against the running right edge, as wide as its caption or its
    // least width, then leaves a 4-pixel gap: with w = 800 and a 100-pixel missing-only button,
    // the button goes at x = 694 and right becomes 690.
    auto placeLeft = [&right](QWidget* control, int least, int top, int height) {
      const int width = std::max(least, CaptionWidth(*control));
      right -= width;
      control->setGeometry(right, top, width, height);
      right -= 4;
    };
    placeLeft(missingOnlyButton_, 100, 2, 24);
    placeLeft(orientationCombo_, 90, 2, 24);
    placeLeft(sortCombo_, 90, 2, 24);
    placeLeft(sortCaption_, 50, 4, 22);
    previewProgress_->move(w - 348, h * 480 / kMinHeightTwips + kPreviewHeight + 2);
    // The two folder rows are measured up from the bottom in twips, so they stay at the bottom as
    // the window is resized.
    const int bottom = h - 1170 / kTwipsPerPixel;
    const int second = h - 810 / kTwipsPerPixel;
    const int boxLeft = FolderCaptionWidth() + 10;
    layoutsFolderCaption_->setGeometry(8, bottom, boxLeft - 10, 22);
    layoutsFolderBox_->setGeometry(boxLeft, bottom, 200, 22);
    layoutsBrowse_->setGeometry(boxLeft + 204, bottom, 24, 22);
    previewTick_->move(boxLeft + 232, bottom + 3);
    previewCaption_->setGeometry(boxLeft + 250, bottom, std::max(60, CaptionWidth(*previewCaption_)), 22);
    // The right-hand run restarts at the edge for the bottom row; the delete tick sits 14 pixels
    // left of its caption's gap, and right then moves 18 pixels past the tick before the two
    // download buttons.
    right = w - 6;
    placeLeft(deleteAfterCaption_, 66, bottom, 22);
    deleteAfterTick_->move(right - 14, bottom + 3);
    right -= 18;
    placeLeft(downloadUnzipButton_, 110, bottom, 24);
    placeLeft(downloadButton_, 72, bottom, 24);
    downloadFolderCaption_->setGeometry(8, second, boxLeft - 10, 22);
    downloadFolderBox_->setGeometry(boxLeft, second, 200, 22);
    downloadBrowse_->setGeometry(boxLeft + 204, second, 24, 22);
    // Save List at the right edge leaves the page's address the rest of its row.
    const int saveListWidth = std::max(80, CaptionWidth(*saveListButton_));
    saveListButton_->setGeometry(w - 6 - saveListWidth, second + 6, saveListWidth, 24);
    const int linkLeft = boxLeft + 232;
    // The link's width is clamped at zero when the window leaves no room before Save List.
    pageLink_->setGeometry(linkLeft, h - 690 / kTwipsPerPixel, std::max(0, saveListButton_->x() - 6 - linkLeft), 22);
    // The address is fitted again on every layout because the fitted text depends on the link's
    // new width.
    ShowPageAddress();
  });
}

void ExpertLayoutsWindow::ShowPageAddress() {
  // An address longer than the room left of Save List shows both its ends, the
  // whole of it in the tooltip.
  const QString address = DisplayText(places_.atomicPageUrl);
  pageLink_->setText(FitToLabel(*pageLink_, address));
  pageLink_->setToolTip(address);
}

void ExpertLayoutsWindow::closeEvent(QCloseEvent* event) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceExpertClose, [&] {
    // The ticks, addresses and folders are saved first; the size is then written back in twips by
    // multiplying the pixel size by kTwipsPerPixel, the same unit Load divides by.
    shell.settings.WriteSetting(settings_keys::kLayoutPreview, previewTick_->SettingText());
    shell.settings.WriteSetting(settings_keys::kDeleteLayoutZipAfter, deleteAfterTick_->SettingText());
    SaveLayoutUrls(places_, shell.settings);
    // The folders as typed in their boxes.
    SaveLayoutPathsAtClose(shell.folder.AppPath(), downloadFolderBox_->text().toStdString(),
                           layoutsFolderBox_->text().toStdString(), shell.layoutPathsFault, shell.errors);
    shell.settings.WriteSetting(settings_keys::kExpertLayoutsWindowWidth, width() * kTwipsPerPixel);
    shell.settings.WriteSetting(settings_keys::kExpertLayoutsWindowHeight, height() * kTwipsPerPixel);
  });
  // The close is accepted after the guarded save, with no condition on what happened inside it.
  event->accept();
}

}  // namespace zentrova
