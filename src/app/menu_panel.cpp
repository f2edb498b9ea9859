/*
 * Builds and drives the menu panel. It has nine picture buttons, each with a caption label and a
 * shadow label, laid out in twips and converted with Px. The constructor creates the widgets and
 * hidden stock pictures. Load fills in pictures, texts, tool tips, colours, the shadows' places,
 * the saved position and the database line. Presses and releases from a picture or a label swap
 * the button's picture and shift its caption, and a click goes through RunMenuItem, which opens a
 * tool window or the notes file, or closes the main window. Keys move a highlight kept in
 * highlighted_, and closing saves the panel's position.
 */
#include "app/menu_panel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <cmath>

#include "app/app_traces.h"
#include "common/error_reporter.h"
#include "common/file_utilities.h"
#include "database/details/notes_format.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/notes_file.h"
#include "shell/shell_state.h"
#include "shell/shell_traces.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/escape_close.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"

namespace zentrova {

namespace {

// Layout in twips, as the panel was drawn.
constexpr int kButtonLeft = 120;
constexpr int kButtonTop = 720;
// Vertical distance between buttons: button n's top is kButtonTop + n * kButtonStep.
constexpr int kButtonStep = 600;
constexpr int kCaptionLeft = 840;
constexpr int kCaptionWidth = 4935;
constexpr int kCaptionHeight = 375;
// How far a shadow sits from its caption, and how far a pressed caption moves, to the right and
// down.
constexpr int kShadowOffset = 10;

// Twips to pixels; a non-zero distance stays at least one pixel.
int Px(int twips) {
  int px = static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
  // A distance that rounds to zero pixels but is not zero twips becomes 1, or -1 when negative;
  // zero stays zero.
  return px == 0 && twips != 0 ? (twips > 0 ? 1 : -1) : px;
}

struct PanelButton {
  TextId caption;
  TextId tip;
  const char* window;  // null: handled by the panel itself
};
// A button's number is its place in this table, which kNotesButton, kQuitButton, UpPicture and
// DownPicture rely on.
constexpr PanelButton kButtons[MenuPanel::kButtonCount] = {
    {TextId::SearchDatabase, TextId::MulticriteriaResearch, given_names::kSearchWindow},
    {TextId::GameDatabase, TextId::CreateUpdateDatabase, given_names::kDatabaseWindow},
    {TextId::CreateNewList, TextId::MakeINITXTHTML, given_names::kListWindow},
    {TextId::MyNotes, TextId::PersonalNotesIncludedDatabase, nullptr},
    {TextId::Translation, TextId::TranslateDataFiles, given_names::kTranslationWindow},
    {TextId::ZipUnzip, TextId::RomUtility, given_names::kRomZipWindow},
    {TextId::Images, TextId::OrganizeImagesArtworks, given_names::kArtworkWindow},
    {TextId::Options, TextId::ZentrovasOptions, given_names::kOptionsWindow},
    {TextId::Quit, TextId::QuitZentrova, nullptr},
};
// The two buttons with no window name; RunMenuItem checks for them before looking a window up.
constexpr int kNotesButton = 3;
constexpr int kQuitButton = 8;

}  // namespace

MenuPanel::MenuPanel(ShellState& shell, WindowHost& host)
    : QWidget(host.parent, Qt::Window), shell_(shell), host_(host) {
  setObjectName(given_names::kMenuPanel);
  // Closing deletes the panel.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Zentrova");
  setFocusPolicy(Qt::StrongFocus);
  // The panel is the way to every window: Escape must not close it (see keyPressEvent).
  setProperty(kOwnEscape, true);
  // Wide enough for the caption column plus a margin. The height leaves room under the last button
  // for the database line.
  const int width = Px(kCaptionLeft + kCaptionWidth) + 12;
  const int labelTop = Px(kButtonTop + kButtonStep * kButtonCount);
  setFixedSize(width, labelTop + 30);

  // Stock pictures are drawn once and stay hidden; the buttons copy their pictures from them on
  // Load, press and release.
  auto hidden = [this](const char* name, ButtonColour colour, bool pressed) {
    auto* picture = new ImageControl(this, name);
    picture->SetPicture(QPixmap::fromImage(DrawPanelButton(colour, pressed)));
    picture->hide();
    return picture;
  };
  redUpPicture_ = hidden("RougeUp", ButtonColour::Red, false);
  redDownPicture_ = hidden("RougeDn", ButtonColour::Red, true);
  yellowUpPicture_ = hidden("JauneUp", ButtonColour::Yellow, false);
  yellowDownPicture_ = hidden("JauneDn", ButtonColour::Yellow, true);
  whiteUpPicture_ = hidden("BlancUp", ButtonColour::White, false);
  whiteDownPicture_ = hidden("BlancDn", ButtonColour::White, true);

  logoPicture_ = new ImageControl(this, "Image1");
  logoPicture_->SetPicture(QPixmap::fromImage(DrawPanelLogo()));
  logoPicture_->move((width - logoPicture_->width()) / 2, 5);

  QFont captionFont = font();
  // Captions are a quarter larger than the panel's font, and bold.
  captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
  captionFont.setBold(true);
  // Shadows first, so each caption lies over its shadow.
  for (int index = 2 * kButtonCount - 1; index >= 0; --index) {
    // Index 0..8 is a caption and 9..17 is its shadow. Both map to the same button, so pressing
    // either one presses that button.
    int button = index % kButtonCount;
    auto* label = new PressableLabel(this, "Label2");
    label->setProperty("index", index);
    label->setFont(captionFont);
    // Caption and shadow start at the same place; Load moves each shadow by kShadowOffset.
    label->setGeometry(Px(kCaptionLeft), Px(kButtonTop + kButtonStep * button), Px(kCaptionWidth), Px(kCaptionHeight));
    label->setFocusPolicy(Qt::NoFocus);
    captionLabels_[index] = label;
    connect(label, &PressableLabel::pressed, this,
            [this, index] { shell_.errors.GuardVoid(kTraceMenuCaptionPress, [&] { PressButton(index); }); });
    connect(label, &PressableLabel::released, this,
            [this, index] { shell_.errors.GuardVoid(kTraceMenuCaptionRelease, [&] { ReleaseButton(index); }); });
    connect(label, &PressableLabel::clicked, this, [this, index] {
      // A click on a shadow runs its button too, through index % kButtonCount.
      shell_.errors.GuardVoid(kTraceMenuCaptionClick, [&] { RunMenuItem(index % kButtonCount); });
    });
  }
  for (int button = 0; button < kButtonCount; ++button) {
    auto* image = new ImageControl(this, "Image2");
    image->setProperty("index", button);
    image->move(Px(kButtonLeft), Px(kButtonTop + kButtonStep * button));
    buttonPictures_[button] = image;
    connect(image, &ImageControl::pressed, this,
            [this, button] { shell_.errors.GuardVoid(kTraceMenuPicturePress, [&] { PressButton(button); }); });
    connect(image, &ImageControl::released, this,
            [this, button] { shell_.errors.GuardVoid(kTraceMenuPictureRelease, [&] { ReleaseButton(button); }); });
    connect(image, &ImageControl::clicked, this,
            [this, button] { shell_.errors.GuardVoid(kTraceMenuPictureClick, [&] { RunMenuItem(button); }); });
  }

  databaseLine_ = new QLabel(this);
  databaseLine_->setObjectName("Label1");
  // The database line sits at labelTop, just below the last button.
  databaseLine_->setGeometry(Px(kButtonLeft), labelTop, width - Px(kButtonLeft) - 6, 22);
  // A dark grey that stays readable on the panel: the desktop's disabled text
  // colour is too faint for a line meant to be read.
  const QColor text = palette().color(QPalette::WindowText), panel = palette().color(QPalette::Window);
  // Six parts text colour to four parts background. With text 0 and background 240, a channel
  // gives (0*6 + 240*4) / 10 = 96.
  auto mix = [](int t, int p) { return (t * 6 + p * 4) / 10; };
  QPalette grey = databaseLine_->palette();
  grey.setColor(QPalette::WindowText,
                QColor(mix(text.red(), panel.red()), mix(text.green(), panel.green()), mix(text.blue(), panel.blue())));
  databaseLine_->setPalette(grey);
}

void MenuPanel::Load() {
  shell_.errors.GuardVoid(kTraceMenuLoad, [&] {
    // Clears the highlight and resets every picture and caption colour, so each Load starts from
    // the same look.
    highlighted_ = -1;
    for (int button = 0; button < kButtonCount; ++button)
      buttonPictures_[button]->SetPicture(UpPicture(button)->Picture());
    for (int index = 0; index < 2 * kButtonCount; ++index) {
      const PanelButton& b = kButtons[index % kButtonCount];
      captionLabels_[index]->setText(LabelText(shell_.texts(b.caption)));
      QString tip = DisplayText(shell_.texts(b.tip));
      captionLabels_[index]->setToolTip(tip);
      if (index < kButtonCount) buttonPictures_[index]->setToolTip(tip);
      SetCaptionColour(index, false);
      if (index >= kButtonCount) {
        QLabel* caption = captionLabels_[index - kButtonCount];
        // Shadow i is placed kShadowOffset right and down of caption i - 9; presses move only the
        // captions, never the shadows.
        captionLabels_[index]->move(caption->x() + Px(kShadowOffset), caption->y() + Px(kShadowOffset));
      }
    }
    databaseLine_->clear();
    // The panel is centred first, then each saved coordinate above zero replaces the centred one.
    // A first launch centres again, ignoring what was read.
    CenterForm(this);
    int top = shell_.settings.ReadInt(settings_keys::kMenuPanelTop, kTwipsSetting);
    int left = shell_.settings.ReadInt(settings_keys::kMenuPanelLeft, kTwipsSetting);
    if (top > 0) move(x(), top / kTwipsPerPixel);
    if (left > 0) move(left / kTwipsPerPixel, y());
    if (host_.parent) setWindowIcon(host_.parent->windowIcon());
    if (shell_.FirstLaunch) CenterForm(this);
    // An empty line leaves the label as cleared above, since ShowDatabaseLine ignores empty text.
    ShowDatabaseLine(host_.index.MameVersionLine ? host_.index.MameVersionLine() : std::string());
  });
}

void MenuPanel::ShowDatabaseLine(const std::string& versionLine) {
  if (!versionLine.empty()) {
    databaseLine_->setText(DisplayText(shell_.texts(TextId::SourceDatabase)) + " : " + DisplayText(versionLine));
  }
}

ImageControl* MenuPanel::UpPicture(int button) const {
  // Buttons 0..6 are red, 7 yellow and 8 white; a number above 8 also gets white.
  return button < 7 ? redUpPicture_ : (button == 7 ? yellowUpPicture_ : whiteUpPicture_);
}
ImageControl* MenuPanel::DownPicture(int button) const {
  return button < 7 ? redDownPicture_ : (button == 7 ? yellowDownPicture_ : whiteDownPicture_);
}

void MenuPanel::SetCaptionColour(int index, bool highlighted) {
  QPalette colours = captionLabels_[index]->palette();
  // The highlight is the desktop's highlight colour: the panel's own background
  // colour would make the caption vanish.
  QPalette::ColorRole role =
      index >= kButtonCount ? QPalette::Dark : (highlighted ? QPalette::Highlight : QPalette::ButtonText);
  colours.setColor(QPalette::WindowText, palette().color(role));
  captionLabels_[index]->setPalette(colours);
}

void MenuPanel::PressButton(int index) {
  shell_.errors.GuardVoid(kTraceMenuPressButton, [&] {
    // Index 12, the shadow of button 3, becomes 3; anything still outside 0..8 does nothing.
    if (index >= kButtonCount) index -= kButtonCount;
    if (index < 0 || index >= kButtonCount) return;
    buttonPictures_[index]->SetPicture(DownPicture(index)->Picture());
    // Moving the caption onto its shadow shows the button pressed. ReleaseButton moves it back by
    // the same amount, so presses and releases must come in pairs.
    captionLabels_[index]->move(captionLabels_[index]->pos() + QPoint(Px(kShadowOffset), Px(kShadowOffset)));
  });
}

void MenuPanel::ReleaseButton(int index) {
  shell_.errors.GuardVoid(kTraceMenuReleaseButton, [&] {
    if (index >= kButtonCount) index -= kButtonCount;
    if (index < 0 || index >= kButtonCount) return;
    buttonPictures_[index]->SetPicture(UpPicture(index)->Picture());
    captionLabels_[index]->move(captionLabels_[index]->pos() - QPoint(Px(kShadowOffset), Px(kShadowOffset)));
  });
}

void MenuPanel::RunMenuItem(int index) {
  shell_.errors.GuardVoid(kTraceMenuRunItem, [&] {
    if (index < 0 || index >= kButtonCount) return;
    // Notes and quit are handled here; every other button opens the window named in kButtons.
    if (index == kNotesButton) {
      OpenNotes();
    } else if (index == kQuitButton) {
      // This closes the main window, whose close handler refuses while a long operation runs.
      if (host_.parent) host_.parent->close();
    } else {
      OpenToolWindow(kButtons[index].window);
    }
  });
}

void MenuPanel::OpenToolWindow(const char* name) {
  // A window not built yet opens nothing, and the panel stays.
  if (host_.windows.Show(name)) close();
}

void MenuPanel::OpenNotes() {
  shell_.errors.GuardVoid(kTraceMenuOpenNotes, [&] {
    auto notes = shell_.folder.File(notes_format::kFileName);
    // An existing notes file is opened as it is and never rebuilt here.
    if (FileExists(notes.string())) {
      ShellOpen(notes.string());
      return;
    }
    std::vector<NotesGame> games;
    // Without an index link the list stays empty, and the user is told the database is empty.
    if (host_.index.NotesGames) games = host_.index.NotesGames();
    if (games.empty()) {
      MsgBox(this,
             MessageText(shell_.texts(TextId::DatabaseEmpty)) + "\n" + MessageText(shell_.texts(TextId::CantContinue)) +
                 ".",
             MsgButtons::Ok, MsgIcon::Information);
      return;
    }
    // While another long operation runs, the click does nothing.
    if (LongOperation::Running()) return;
    NotesResult result;
    {
      LongOperation operation(shell_, this, shell_.texts(TextId::CreateNotesTxtFile));
      result = CreateNotesFile(notes, games, operation.progress());
    }
    if (result.outcome == NotesOutcome::Failed) {
      shell_.errors.LogError({kFileAccessError, result.error});
      // The log is often on the same disk as the notes: the user hears of it here.
      const UiText& t = shell_.texts;
      MsgBox(this,
             DisplayText(FailureText(t(TextId::NotesFileNotMade), notes.string(),
                                     PlatformFailureText(t.language, result.failure))),
             MsgButtons::Ok, MsgIcon::Critical);
    }
    // Only a written file is opened; any other outcome besides a failure ends without a word.
    if (result.outcome == NotesOutcome::Written) ShellOpen(notes.string());
  });
}

void MenuPanel::keyPressEvent(QKeyEvent* event) {
  shell_.errors.GuardVoid(kTraceMenuKeyPress, [&] {
    // Escape only removes the highlight. The panel stays open, as the kOwnEscape property set in
    // the constructor asks.
    if (event->key() == Qt::Key_Escape) {
      if (highlighted_ != -1) SetCaptionColour(highlighted_, false);
      highlighted_ = -1;
      return;
    }
    // The first other key only highlights button 0, whatever that key is.
    if (highlighted_ == -1) {
      highlighted_ = 0;
      SetCaptionColour(highlighted_, true);
      return;
    }
    // The colour is reset before moving. After Enter the caption stays unhighlighted, while
    // highlighted_ still holds the button.
    SetCaptionColour(highlighted_, false);
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        RunMenuItem(highlighted_);
        return;
      case Qt::Key_Up:
        // Wraps around: Up from 0 goes to 8 and Down from 8 goes to 0. Any other key highlights
        // the same button again.
        highlighted_ = highlighted_ == 0 ? kButtonCount - 1 : highlighted_ - 1;
        break;
      case Qt::Key_Down:
        highlighted_ = highlighted_ == kButtonCount - 1 ? 0 : highlighted_ + 1;
        break;
      default:
        break;
    }
    SetCaptionColour(highlighted_, true);
  });
}

void MenuPanel::closeEvent(QCloseEvent* event) {
  shell_.errors.GuardVoid(kTraceMenuUnload, [&] {
    // Saved in twips and read back by Load, which ignores values not above zero.
    shell_.settings.WriteSetting(settings_keys::kMenuPanelTop, y() * kTwipsPerPixel);
    shell_.settings.WriteSetting(settings_keys::kMenuPanelLeft, x() * kTwipsPerPixel);
  });
  // The close is accepted whether or not the settings were written.
  event->accept();
}

}  // namespace zentrova
