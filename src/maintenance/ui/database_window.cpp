/*
 * A top-level database window made of full-size frames, of which ShowPage shows one at a time: a
 * menu, update buttons, downloads, two path pages and a selective-update page. The constructor
 * builds every page before connecting its signals. It then installs the window as event filter on
 * itself and on every child, so keys drive the menu highlight and focus changes select or keep
 * path-box text. Load restores the position, texts, pictures and enabled buttons. Closing saves
 * the position, paths and download addresses, then shows the menu panel. Handlers run inside the
 * error reporter's guard.
 */
#include "maintenance/ui/database_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "common/file_utilities.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "downloads/site_addresses.h"
#include "maintenance/database_update.h"
#include "maintenance/maintenance_traces.h"
#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// This is how far a shadow label sits right and down from its caption, and how far a pressed
// caption moves onto its shadow.
constexpr int kShadowPixels = 1;  // 10 twips, at least one pixel

// Pages and path boxes keep their position in the "index" property; a control without it gives 0,
// because an invalid QVariant converts to 0.
int IndexOf(const QObject* control) { return control->property("index").toInt(); }

// Only the WindowText role is changed, on a copy of the palette, so the label's other colours
// stay.
void SetTextColour(QWidget* label, const QColor& colour) {
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colour);
  label->setPalette(colours);
}

}  // namespace

DatabaseWindow::DatabaseWindow(const MaintenanceLinks& links) : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kDatabaseWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(QSize(kWidth, kHeight));
  // Every frame shares the object name "Frame1"; the index property is what tells them apart.
  for (int page = 0; page < kPageCount; ++page) {
    pages_[page] = new QFrame(this);
    pages_[page]->setObjectName("Frame1");
    pages_[page]->setProperty("index", page);
    pages_[page]->setGeometry(QRect(QPoint(0, 0), QSize(kWidth, kHeight)));
    pages_[page]->hide();
  }
  // Every page is built before any connection is made, because the connections need their controls
  // to exist.
  BuildMenuPage();
  BuildUpdatePage();
  BuildDownloadPage();
  BuildPathsPages();
  BuildSelectivePage();

  ConnectMenu();
  ConnectUpdatePage();
  ConnectDownloadPage();
  ConnectPathsPages();
  ConnectSelectivePage();

  // The window previews the keys and focus changes of all its controls.
  installEventFilter(this);
  // Only the children present now get the filter; a control created later is not previewed.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void DatabaseWindow::ConnectMenu() {
  ErrorReporter& errors = links_.shell.errors;
  // A caption and its shadow both work as the item.
  for (int item = 0; item < kMenuItems; ++item) {
    // The caption and its shadow get the same three handlers, so pressing either one moves the
    // caption and picture alike.
    for (PressableLabel* label : {menuCaptions_[item], menuShadows_[item]}) {
      connect(label, &PressableLabel::pressed, this,
              [this, item, &errors] { errors.GuardVoid(kTraceDatabaseMenuCaptionDown, [&] { PressMenuItem(item); }); });
      connect(label, &PressableLabel::released, this,
              [this, item, &errors] { errors.GuardVoid(kTraceDatabaseMenuCaptionUp, [&] { ReleaseMenuItem(item); }); });
      connect(label, &PressableLabel::clicked, this, [this, item, &errors] {
        errors.GuardVoid(kTraceDatabaseMenuCaptionClick, [&] { ChooseMenuItem(item); });
      });
    }
  }
  // The picture buttons drive the same three actions as the captions, under their own trace ids.
  for (int item = 0; item < kMenuItems; ++item) {
    connect(menuButtons_[item], &ImageControl::pressed, this,
            [this, item, &errors] { errors.GuardVoid(kTraceDatabaseMenuButtonDown, [&] { PressMenuItem(item); }); });
    connect(menuButtons_[item], &ImageControl::released, this,
            [this, item, &errors] { errors.GuardVoid(kTraceDatabaseMenuButtonUp, [&] { ReleaseMenuItem(item); }); });
    connect(menuButtons_[item], &ImageControl::clicked, this,
            [this, item, &errors] { errors.GuardVoid(kTraceDatabaseMenuButtonClick, [&] { ChooseMenuItem(item); }); });
  }
}

void DatabaseWindow::ConnectUpdatePage() {
  connect(updateButtons_[kCreateButton], &QPushButton::clicked, this, [this] { OnCompleteCreation(); });
  connect(updateButtons_[kUpdateFromDownloadsButton], &QPushButton::clicked, this, [this] { OnUpdateFromDownloads(); });
  connect(updateButtons_[kScanRomsButton], &QPushButton::clicked, this, [this] { OnScanRoms(); });
  connect(updateButtons_[kSelectiveButton], &QPushButton::clicked, this, [this] { OnOpenSelectiveUpdate(); });
  connect(updateButtons_[kBackButton], &QPushButton::clicked, this, [this] { OnBackToMenu(); });
}

void DatabaseWindow::ConnectDownloadPage() {
  ErrorReporter& errors = links_.shell.errors;
  for (int row = 0; row < kDownloadRows; ++row) {
    connect(downloadTicks_[row], &ImageControl::clicked, this, [this, row, &errors] {
      errors.GuardVoid(kTraceDatabaseDownloadTick, [&] { ToggleCheck(downloadTicks_[row], false); });
    });
    connect(downloadTickCaptions_[row], &PressableLabel::clicked, this, [this, row, &errors] {
      errors.GuardVoid(kTraceDatabaseDownloadTickCaption, [&] { ToggleCheck(downloadTicks_[row], false); });
    });
    connect(siteButtons_[row], &QPushButton::clicked, this, [this, row] { OnOpenSite(row); });
  }
  connect(downloadButton_, &QPushButton::clicked, this, [this] { OnDownload(); });
  connect(closeDownloadsButton_, &QPushButton::clicked, this, [this] { OnCloseDownloads(); });
}

void DatabaseWindow::ConnectPathsPages() {
  ErrorReporter& errors = links_.shell.errors;
  for (int box = 0; box < kPathBoxes; ++box) {
    connect(browseButtons_[box], &QPushButton::clicked, this, [this, box] {
      // The rom-folder box opens a folder chooser; every other box passes its index to the
      // data-file chooser.
      if (box == kRomFolderBox) {
        OnBrowseRomFolder();
      } else {
        OnBrowseDataFile(box);
      }
    });
  }
  // activated is emitted only on a user's choice, not when code changes the current item.
  connect(chosenFileCombo_, &QComboBox::activated, this, [this] { OnChooseDataFile(); });
  connect(nextPathsButton_, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceDatabasePathsNext, [&] { ShowPage(kSecondPathsPage); }); });
  connect(previousPathsButton_, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceDatabasePathsPrevious, [&] { ShowPage(kFirstPathsPage); }); });
  // Both path pages' OK buttons save every path and return to the menu.
  connect(firstPathsOkButton_, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceDatabaseFirstPathsOk, [&] { SavePathsAndShowMenu(); }); });
  connect(secondPathsOkButton_, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceDatabaseSecondPathsOk, [&] { SavePathsAndShowMenu(); }); });
}

void DatabaseWindow::ConnectSelectivePage() {
  ErrorReporter& errors = links_.shell.errors;
  connect(selectiveBackButton_, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceDatabaseSelectiveBack, [&] { OnLeaveSelectiveUpdate(); }); });
  connect(selectiveUpdateButton_, &QPushButton::clicked, this, [this] { OnRunSelectiveUpdate(); });
}

void DatabaseWindow::Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceDatabaseLoad, [&] {
    // The download tick boxes start unchecked on every Load.
    for (ImageControl* box : downloadTicks_) {
      box->SetCheck(PictureCheck::Unchecked);
      SetCheckPicture(box, false);
    }
    // -1 means no menu item has been lit by the keys yet; the first key lights item 0.
    menuKeyIndex_ = -1;
    // Positions are stored in twips and converted with integer division; a negative stored value
    // keeps the current coordinate.
    int top = shell.settings.ReadInt(settings_keys::kDatabaseWindowTop, kTwipsSetting);
    int left = shell.settings.ReadInt(settings_keys::kDatabaseWindowLeft, kTwipsSetting);
    QPoint place = pos();
    if (top >= 0) place.setY(top / kTwipsPerPixel);
    if (left >= 0) place.setX(left / kTwipsPerPixel);
    move(place);
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    // On a first launch, centring overrides any stored position.
    if (shell.FirstLaunch) CenterForm(this, links_.host.parent);
    FlattenControls(this);
    ShowPage(kMenuPage);
    setWindowTitle(DisplayText(shell.texts(TextId::Database)));
    FillPaths();
    FillDownloadRows();
    // Without an index only a creation can be started.
    bool hasIndex = FileExists(IndexFilePath(shell.folder).string());
    for (int button : {kUpdateFromDownloadsButton, kScanRomsButton, kSelectiveButton}) {
      updateButtons_[button]->setEnabled(hasIndex);
    }
    FillSelectiveSources();
    selectiveReport_->clear();
    SetCaptions();
    for (int item = 0; item < kMenuItems; ++item) {
      // The shadows copy the captions' text, so this must come after SetCaptions.
      menuShadows_[item]->setText(menuCaptions_[item]->text());
      menuShadows_[item]->move(menuCaptions_[item]->pos() + QPoint(kShadowPixels, kShadowPixels));
    }
    for (int item = 0; item < kMenuItems; ++item) {
      // The exit item uses the white pictures; every other item uses the yellow ones.
      menuButtons_[item]->SetPicture((item == kExitItem ? whiteUp_ : yellowUp_)->Picture());
      SetCaptionColour(item, false);
      SetShadowColour(item);
    }
  });
}

void DatabaseWindow::FillSelectiveSources() {
  selectiveSources_->clear();
  // One row is added per source below kSelectiveRomScanRow, and the available-roms row is added
  // last.
  for (int row = 0; row < kSelectiveRomScanRow; ++row) selectiveSources_->addItem(SelectiveSourceName(row));
  selectiveSources_->addItem(DisplayText(links_.shell.texts(TextId::AvailableRoms)));
}

void DatabaseWindow::SetCaptions() {
  const UiText& t = links_.shell.texts;
  const TextId menu[kMenuItems] = {TextId::UpdateDatabase, TextId::DownloadData, TextId::DefinePathsData,
                                   TextId::MakeAccessDatabase, TextId::Exit};
  for (int item = 0; item < kMenuItems; ++item) menuCaptions_[item]->setText(LabelText(t(menu[item])));
  // The first four buttons have a caption and a tip each.
  const std::pair<TextId, TextId> buttons[] = {
      {TextId::CompleteCreationDatabase, TextId::DatabaseErasedReCreated},
      {TextId::UpdateDownloadedData, TextId::UsePreviouslyDownloadedFiles},
      {TextId::UpdateListRoms, TextId::RomsListedDatabase},
      {TextId::SelectedUpdates, TextId::SelectFilesUseUpdate},
  };
  // The pairs are indexed by the button constant itself, so kCreateButton through kSelectiveButton
  // must be the first four positions, in order.
  for (int button = kCreateButton; button <= kSelectiveButton; ++button) {
    updateButtons_[button]->setText(DisplayText(t(buttons[button].first)));
    updateButtons_[button]->setToolTip(DisplayText(t(buttons[button].second)));
  }
  updateButtons_[kBackButton]->setText(DisplayText(t(TextId::Exit)));
  downloadIntro_->setText(DisplayText(t(TextId::SelectFilesDownloadOnce)));
  closeDownloadsButton_->setText(DisplayText(t(TextId::Close)));
  downloadButton_->setText(DisplayText(t(TextId::Download)));
  previousPathsButton_->setText(DisplayText(t(TextId::Previous)));
  selectiveBackButton_->setText(DisplayText(t(TextId::Previous)));
  nextPathsButton_->setText(DisplayText(t(TextId::Next)));
  pathsHint_->setText(DisplayText(t(TextId::AllFilesOptionalBut)));
  pathLabels_[0]->setText(DisplayText(t(TextId::PathMAMEMame32Any)));
  // Box b holds slot b + 1; the last two slots are no longer read.
  for (int box = 1; box <= 9; ++box) {
    QString label = DisplayText(t(TextId::Path)) + PathsPageDataFileName(box + 1);
    if (box + 1 >= kSlotAspect) label += " " + QString::fromUtf8("(n'est plus utilisé par Zentrova)");
    pathLabels_[box]->setText(label);
  }
  wizsortNote_->setText(DisplayText(t(TextId::DontWizsortIniMay)));
  chosenFileLabel_->setText(DisplayText(t(TextId::DataFile)));
  pathLabels_[kChosenFileBox]->setText(DisplayText(t(TextId::PathLabel)));
  pathLabels_[kRomFolderBox]->setText(DisplayText(t(TextId::PathRoms)));
  // The leading "&" makes the first letter the button's keyboard shortcut.
  selectiveUpdateButton_->setText("&" + DisplayText(t(TextId::Update)));
  selectiveHeading_->setText(DisplayText(t(TextId::SelectSourcesWantUse)));
  addressHeading_->setText("URL :");
}

void DatabaseWindow::ShowPage(int page) {
  links_.shell.errors.GuardVoid(kTraceDatabaseShowPage, [&] {
    // A page number out of range leaves the current page showing.
    if (page < 0 || page >= kPageCount) return;
    for (QFrame* frame : pages_) {
      frame->hide();
      // Each frame's shape and position are reset every time, not only on the page being shown.
      frame->setFrameShape(QFrame::NoFrame);
      frame->move(0, 0);
    }
    pages_[page]->show();
    page_ = page;
  });
}

void DatabaseWindow::ShowUpdateButtons(bool show) {
  links_.shell.errors.GuardVoid(kTraceDatabaseShowUpdateButtons, [&] {
    for (QPushButton* button : updateButtons_) button->setVisible(show);
  });
}

void DatabaseWindow::ChooseMenuItem(int item) {
  links_.shell.errors.GuardVoid(kTraceDatabaseMenuChoice, [&] {
    // Nothing else starts while an operation runs.
    if (LongOperation::Running()) return;
    switch (item) {
      case kUpdateItem:
        ShowPage(kUpdatePage);
        break;
      case kDownloadItem:
        ShowPage(kDownloadPage);
        break;
      case kPathsItem:
        ShowPage(kFirstPathsPage);
        break;
      case kAccessItem:
        // The access item only shows a notice.
        ShowDone(links_.shell, false, "This option has been removed.");
        break;
      case kExitItem:
        // close() runs closeEvent, which saves and shows the menu panel; the attribute then
        // deletes the window.
        close();
        break;
      default:
        break;
    }
  });
}

void DatabaseWindow::PressMenuItem(int item) {
  if (item < 0 || item >= kMenuItems) return;
  // Press and release must come in pairs, or the caption drifts by kShadowPixels each time.
  menuButtons_[item]->SetPicture((item == kExitItem ? whiteDown_ : yellowDown_)->Picture());
  menuCaptions_[item]->move(menuCaptions_[item]->pos() + QPoint(kShadowPixels, kShadowPixels));
}

void DatabaseWindow::ReleaseMenuItem(int item) {
  if (item < 0 || item >= kMenuItems) return;
  menuButtons_[item]->SetPicture((item == kExitItem ? whiteUp_ : yellowUp_)->Picture());
  menuCaptions_[item]->move(menuCaptions_[item]->pos() - QPoint(kShadowPixels, kShadowPixels));
}

void DatabaseWindow::SetCaptionColour(int item, bool highlighted) {
  // The key highlight uses the palette's Base colour; otherwise ButtonText is used.
  SetTextColour(menuCaptions_[item], palette().color(highlighted ? QPalette::Base : QPalette::ButtonText));
}

void DatabaseWindow::SetShadowColour(int item) { SetTextColour(menuShadows_[item], palette().color(QPalette::Dark)); }

bool DatabaseWindow::HandleMenuKey(int key) {
  return links_.shell.errors.Guard(kTraceDatabaseMenuKey, [&] {
    // The first key is used only to light item 0 and is passed on, even when it is Enter.
    if (menuKeyIndex_ == -1) {
      menuKeyIndex_ = 0;
      SetCaptionColour(0, true);
      return false;
    }
    SetCaptionColour(menuKeyIndex_, false);
    switch (key) {
      // Enter chooses the lit item and is consumed; every other key is passed on after the
      // highlight moves.
      case Qt::Key_Return:
      case Qt::Key_Enter:
        ChooseMenuItem(menuKeyIndex_);
        return true;
      case Qt::Key_Up:
        // Up from item 0 wraps to the last item, and Down from the last wraps to 0.
        menuKeyIndex_ = menuKeyIndex_ == 0 ? kMenuItems - 1 : menuKeyIndex_ - 1;
        break;
      case Qt::Key_Down:
        menuKeyIndex_ = menuKeyIndex_ == kMenuItems - 1 ? 0 : menuKeyIndex_ + 1;
        break;
      default:
        break;
    }
    SetCaptionColour(menuKeyIndex_, true);
    return false;
  });
}

bool DatabaseWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool isPathBox = std::find(pathBoxes_.begin(), pathBoxes_.end(), watched) != pathBoxes_.end();
  switch (event->type()) {
    case QEvent::KeyPress: {
      // A key goes first to the control with the focus and then up to its
      // parents; the preview takes it once, at the first of them.
      QWidget* first = focusWidget() ? focusWidget() : this;
      // The key reaches the menu whichever page is showing.
      if (watched == first && HandleMenuKey(static_cast<QKeyEvent*>(event)->key())) return true;
      break;
    }
    case QEvent::FocusIn:
      if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        // Any line edit that is not a path box is traced as the address box.
        int trace = isPathBox ? kTraceDatabasePathBoxFocus : kTraceDatabaseAddressBoxFocus;
        links_.shell.errors.GuardVoid(trace, [&] { SelectAllText(box); });
      }
      break;
    case QEvent::FocusOut:
      if (isPathBox) {
        // The path box's index property tells KeepChosenPath which box it is.
        int box = IndexOf(watched);
        links_.shell.errors.GuardVoid(kTraceDatabasePathBoxLeft, [&] { KeepChosenPath(box); });
      }
      break;
    default:
      break;
  }
  // The base filter's answer is returned, so the event still reaches its control.
  return QWidget::eventFilter(watched, event);
}

void DatabaseWindow::closeEvent(QCloseEvent* event) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceDatabaseClose, [&] {
    // Positions are saved in twips, multiplying back what Load divided.
    shell.settings.WriteSetting(settings_keys::kDatabaseWindowTop, y() * kTwipsPerPixel);
    shell.settings.WriteSetting(settings_keys::kDatabaseWindowLeft, x() * kTwipsPerPixel);
    SavePaths();
    KeepDownloadAddresses();
  });
  // The close is accepted outside the guard, so the window closes even when saving fails.
  event->accept();
  // The menu panel is shown again after every close of this window.
  links_.host.windows.Show(given_names::kMenuPanel);
}

void DatabaseWindow::UnloadSearchWindow() { CloseSearchWindowForGood(links_.shell, links_.host); }

}  // namespace zentrova
