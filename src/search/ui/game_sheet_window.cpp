/*
 * Builds and runs the game sheet window. The constructor makes three overlapping page frames of
 * fixed controls. Load places and captions them from the settings and fills every text box once
 * from a GameDetailsReader. Page 1 draws artwork found by FindArtwork, through a PNG decoder made
 * on first use or through Qt's reader for JPEG files. Each handler runs inside
 * shell_.errors.GuardVoid with its trace number. Long handlers hold a BusyScope on busy_, which
 * closeEvent checks before allowing a close; showingArtwork_ keeps artwork drawing from
 * re-entering while processEvents turns the event loop.
 */
#include "search/ui/game_sheet_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "artwork/artwork_lookup.h"
#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "downloads/download.h"
#include "downloads/site_addresses.h"
#include "platform/path_names.h"
#include "png/load_png.h"
#include "png/ui/png_widgets.h"
#include "search/artwork_download.h"
#include "search/game_sheet.h"
#include "search/search_traces.h"
#include "search/ui/form_helpers.h"
#include "search/ui/sheet_pictures.h"
#include "settings/image_kinds.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// All sizes and places here are in twips; Px converts them to pixels with integer division, so
// each one is truncated to whole pixels.
constexpr int kFormWidth = 11745;
constexpr int kFormHeight = 7590;
constexpr int kFrameWidth = 11535;
constexpr int kFrameHeight = 7215;
// The size the artwork label takes back whenever it shows the logo instead of a picture.
constexpr int kPlaceholderWidth = 3135;
constexpr int kPlaceholderHeight = 650;

int Px(int twips) { return twips / kTwipsPerPixel; }
QRect Place(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

// Texts from files and the sheet's own CR LF lines, shown with plain line ends.
QString SheetText(const std::string& bytes) {
  QString text = DisplayText(bytes);
  // CR LF pairs are replaced first, because replacing lone CRs first would turn each CR LF into
  // two line ends. Example: "a\r\nb\rc" becomes "a\nb\nc".
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

// The one window, never shown, whose pixels lie under translucent artwork on
// every sheet; it lives while a sheet holds it.
std::shared_ptr<QWidget> SharedBackdropWindow() {
  // A weak_ptr keeps the window alive only while some sheet's backdropWindow_ holds it; once the
  // last holder releases it, the next DrawArtwork makes a fresh one.
  static std::weak_ptr<QWidget> shared;
  std::shared_ptr<QWidget> window = shared.lock();
  if (!window) {
    window = std::make_shared<QWidget>();
    window->setObjectName("Form5Backdrop");
    window->setAutoFillBackground(true);
    shared = window;
  }
  return window;
}

QPlainTextEdit* MakeTextBox(QWidget* page, const char* name, QRect place, bool scroll) {
  auto* box = new QPlainTextEdit(page);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setGeometry(place);
  // Boxes made with scroll always show their vertical bar; the others show it only when the text
  // overflows.
  box->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  return box;
}

QPushButton* MakeButton(QWidget* page, const char* name, QRect place) {
  auto* button = new QPushButton(page);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

}  // namespace

GameSheetWindow::GameSheetWindow(ShellState& shell, const GameDatabase& database, const SiteAddresses& sites,
                                 WindowHost& host)
    : QWidget(host.parent, Qt::Window),
      shell_(shell),
      database_(database),
      sites_(sites),
      host_(host),
      artworkUnzip_(shell.folder.AppPath(), artworkProgress_, &shell.errors) {
  setObjectName(given_names::kGameSheetWindow);
  // Qt deletes the window once a close is accepted; closeEvent ignores the close while busy_ is
  // above zero, which keeps the window alive.
  setAttribute(Qt::WA_DeleteOnClose);
  artworkUnzip_.OutputLimit = kArtworkPictureOutputLimit;
  // Callers may replace this member before a download. DownloadArtwork copies whatever it holds
  // into the hooks at each call, and by default it passes the shell's progress and
  // kSmallDownloadCap as the byte limit.
  downloader = [this](const std::string& url, const std::string& path) {
    DownloadOptions options;
    options.progress = &shell_.progress;
    options.maxBytes = kSmallDownloadCap;
    return DownloadFile(url, path, true, options);
  };
  BuildControls();
  // Sheets still open when the program ends save their place as they close.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { close(); });
}

GameSheetWindow::~GameSheetWindow() = default;

void GameSheetWindow::BuildControls() {
  setFixedSize(Px(kFormWidth), Px(kFormHeight));
  // All three frames take the same place at the origin, and ShowSheetPage shows just one of them;
  // the index property tells them apart, since they share one object name.
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i] = new QFrame(this);
    pages_[i]->setObjectName("Frame1");
    pages_[i]->setProperty("index", static_cast<int>(i));
    pages_[i]->setGeometry(Place(0, 0, kFrameWidth, kFrameHeight));
  }
  BuildFactsPage(pages_[0]);
  BuildArtworkPage(pages_[1]);
  BuildListsPage(pages_[2]);
  // Connecting comes after the three pages are built, because it needs the button pointers they
  // create.
  ConnectPageButtons();
}

// The title, the facts and the rom files.
void GameSheetWindow::BuildFactsPage(QWidget* page) {
  titleLabel_ = new QLabel(page);
  titleLabel_->setObjectName("Label1");
  titleLabel_->setGeometry(Place(120, 240, 11295, 495));
  QFont title = titleLabel_->font();
  title.setPointSize(18);
  title.setBold(true);
  titleLabel_->setFont(title);
  factsText_ = MakeTextBox(page, "Text1", Place(120, 840, 4335, 6255), false);
  technicsText_ = MakeTextBox(page, "Text2", Place(4560, 840, 4335, 6255), false);
  romFilesText_ = MakeTextBox(page, "Text8", Place(9000, 840, 2445, 5775), true);
  factsCloseButton_ = MakeButton(page, "Command2", Place(9600, 6720, 855, 375));
  factsNextButton_ = MakeButton(page, "Command1", Place(10560, 6720, 855, 375));
}

// The history beside the artwork, its kind buttons and its download.
void GameSheetWindow::BuildArtworkPage(QWidget* page) {
  historyText_ = MakeTextBox(page, "Text3", Place(120, 240, 4575, 6735), true);
  for (size_t i = 0; i < artworkKindButtons_.size(); ++i) {
    const int index = static_cast<int>(i);
    // Initial lefts step 960 twips apart; for example, button 2 starts at 4800 + 1920 = 6720.
    // PlaceButtonRows spaces them again by caption width.
    artworkKindButtons_[i] = MakeButton(page, "Command5", Place(4800 + 960 * index, 240, 855, 330));
    artworkKindButtons_[i]->setProperty("index", index);
  }
  downloadButton_ = MakeButton(page, "Command6", Place(10560, 240, 975, 330));
  downloadButton_->setText("Download");
  logoPicture_ = new QLabel(page);
  logoPicture_->setObjectName("Picture2");
  logoPicture_->setGeometry(Place(4920, 4320, 3135, 615));
  // The logo is drawn once into this hidden label, and ShowPlaceholder copies it from here each
  // time no picture is shown.
  logoPicture_->setPixmap(QPixmap::fromImage(DrawSheetLogo()));
  logoPicture_->hide();
  artworkPicture_ = new QLabel(page);
  artworkPicture_->setObjectName("Picture1");
  artworkPicture_->setGeometry(Place(4800, 600, 3135, 2175));
  artworkPicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The artwork label starts out showing the logo.
  artworkPicture_->setPixmap(logoPicture_->pixmap());
  artworkHintLabel_ = new QLabel(page);
  artworkHintLabel_->setObjectName("Label2");
  artworkHintLabel_->setGeometry(Place(4920, 5760, 6495, 855));
  artworkHintLabel_->setWordWrap(true);
  artworkHintLabel_->hide();
  progressStrip_ = new ImageControl(page, "Image2");
  progressStrip_->move(Px(4920), Px(6720));
  cabinetImage_ = new ImageControl(page, "Image1");
  cabinetImage_->SetPicture(QPixmap::fromImage(DrawCabinet()));
  cabinetImage_->move(Px(9000), Px(1320));
  // A large picture reaches over the sketch: the picture is drawn whole, above it.
  cabinetImage_->stackUnder(artworkPicture_);
  artworkCloseButton_ = MakeButton(page, "Command3", Place(8640, 6720, 855, 375));
  artworkPreviousButton_ = MakeButton(page, "Command4", Place(9600, 6720, 855, 375));
  artworkNextButton_ = MakeButton(page, "Command10", Place(10560, 6720, 855, 375));
}

// The BIOS sets, chips, dip switches and disks.
void GameSheetWindow::BuildListsPage(QWidget* page) {
  biosSetsText_ = MakeTextBox(page, "Text4", Place(120, 240, 5685, 3135), true);
  chipsText_ = MakeTextBox(page, "Text5", Place(240, 3480, 5565, 3135), true);
  dipSwitchesText_ = MakeTextBox(page, "Text6", Place(5880, 240, 5565, 3135), true);
  disksText_ = MakeTextBox(page, "Text7", Place(5880, 3480, 5565, 3135), true);
  listsCloseButton_ = MakeButton(page, "Command9", Place(10560, 6720, 855, 375));
  listsPreviousButton_ = MakeButton(page, "Command8", Place(9600, 6720, 855, 375));
}

void GameSheetWindow::ConnectPageButtons() {
  for (size_t i = 0; i < artworkKindButtons_.size(); ++i) {
    // i is captured by value, so each button passes its own index 0 to 5.
    connect(artworkKindButtons_[i], &QPushButton::clicked, this,
            [this, i] { OnArtworkKindButton(static_cast<int>(i)); });
  }
  connect(downloadButton_, &QPushButton::clicked, this, [this] { DownloadArtwork(); });
  for (QPushButton* closing : {factsCloseButton_, artworkCloseButton_, listsCloseButton_}) {
    // A close can still be refused by closeEvent while a handler holds busy_.
    connect(closing, &QPushButton::clicked, this,
            [this] { shell_.errors.GuardVoid(kTraceSheetClose, [&] { close(); }); });
  }
  connect(factsNextButton_, &QPushButton::clicked, this, [this] { OnNextToArtwork(); });
  // These page buttons only switch pages; Next on page 0 is the only one that also loads artwork.
  connect(artworkNextButton_, &QPushButton::clicked, this, [this] { ShowSheetPage(2); });
  connect(artworkPreviousButton_, &QPushButton::clicked, this, [this] { ShowSheetPage(0); });
  connect(listsPreviousButton_, &QPushButton::clicked, this, [this] { ShowSheetPage(1); });
}

void GameSheetWindow::OnNextToArtwork() {
  shell_.errors.GuardVoid(kTraceSheetNextToArtwork, [&] {
    // Ignored while artwork is being drawn, since a click can arrive during the processEvents
    // calls of ShowArtwork.
    if (showingArtwork_) return;
    BusyScope busy(busy_);
    // The page is shown and painted through processEvents before the artwork lookup starts.
    ShowSheetPage(1);
    QApplication::processEvents();
    ShowArtwork(InternalName, romOf_, CurrentKind);
  });
}

void GameSheetWindow::Load(GameDetailsReader& reader) {
  // Held for the whole load, so a close requested meanwhile is ignored.
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSheetLoad, [&] {
    progressStrip_->hide();
    // The strip is reset to 0 and stays hidden until ShowArtwork shows it.
    SetProgressPicture(progressStrip_, 0);
    MoveToSavedPlace(this, shell_.settings, given_names::kGameSheetWindow);
    // A saved word that names no kind (edited by hand) shows titles.
    const ArtworkKind* kind = FindArtworkKind(shell_.settings.ReadSetting(settings_keys::kGameSheetArtwork));
    CurrentKind = std::string(kind ? kind->word : kImageKinds[kTitlesKind].word);
    ApplySavedFonts();
    SetCaptions();
    if (host_.parent) setWindowIcon(host_.parent->windowIcon());
    ShowSheetPage(0);
    FlattenControls(this);
    // Captions and fonts are set beforehand, because the rows are sized by each button's caption.
    PlaceButtonRows();
    ShowGameSheet(reader);
  });
}

// The kind buttons and the download share the row over the artwork, and each
// page's closing buttons the row under it, each as wide as its caption needs.
void GameSheetWindow::PlaceButtonRows() {
  std::vector<QWidget*> kinds(artworkKindButtons_.begin(), artworkKindButtons_.end());
  kinds.push_back(downloadButton_);
  // The row runs from 4800 twips to the frame's right edge, 11535 - 4800 = 6735 twips wide, with
  // 105 twips between buttons.
  SpreadInRow(kinds, Place(4800, 240, kFrameWidth - 4800, 330), Px(105));
  const int gap = Px(105);
  // The facts row ends at 9600 + 1815 = 11415, and the artwork row ends at 8640 + 2775 = 11415, so
  // all three closing rows share one right edge.
  SpreadInRow({factsCloseButton_, factsNextButton_}, Place(9600, 6720, 1815, 375), gap);
  SpreadInRow({artworkCloseButton_, artworkPreviousButton_, artworkNextButton_}, Place(8640, 6720, 2775, 375), gap);
  SpreadInRow({listsPreviousButton_, listsCloseButton_}, Place(9600, 6720, 1815, 375), gap);
}

// The fonts of the texts and of the title; a first run keeps the defaults as settings.
void GameSheetWindow::ApplySavedFonts() {
  std::string fontName = shell_.settings.ReadSetting(settings_keys::kGameSheetFontName);
  QFont textFont("Arial");
  textFont.setPointSize(9);
  // An empty name or "-1" counts as no saved font; Arial at 9 points is then used and written
  // back. A size that is not read back as positive keeps 9 points.
  if (!fontName.empty() && fontName != "-1") {
    textFont.setFamily(DisplayText(fontName));
    int size = shell_.settings.ReadInt(settings_keys::kGameSheetFontSize, {1, 500, -1});
    if (size > 0) textFont.setPointSize(size);
  } else {
    shell_.settings.WriteSetting(settings_keys::kGameSheetFontName, "Arial");
    shell_.settings.WriteSetting(settings_keys::kGameSheetFontSize, "9");
  }
  // Only these three boxes take the text font; the rom files and page 2 boxes keep their default
  // font.
  for (QPlainTextEdit* box : {factsText_, technicsText_, historyText_}) box->setFont(textFont);

  std::string titleName = shell_.settings.ReadSetting(settings_keys::kGameSheetTitleFontName);
  QFont title = titleLabel_->font();
  // Without a saved title font, the 18-point bold font set in BuildFactsPage stays, and its family
  // and size are stored.
  if (!titleName.empty() && titleName != "-1") {
    title.setFamily(DisplayText(titleName));
    int size = shell_.settings.ReadInt(settings_keys::kGameSheetTitleFontSize, {1, 500, -1});
    if (size > 0) title.setPointSize(size);
    titleLabel_->setFont(title);
  } else {
    shell_.settings.WriteSetting(settings_keys::kGameSheetTitleFontName, title.family().toStdString());
    shell_.settings.WriteSetting(settings_keys::kGameSheetTitleFontSize, title.pointSize());
  }
}

void GameSheetWindow::SetCaptions() {
  auto text = [this](TextId id) { return DisplayText(shell_.texts(id)); };
  setWindowTitle(text(TextId::File));
  // In the order of the kind buttons (ArtworkKind::button).
  const TextId kinds[] = {TextId::Title, TextId::Snap, TextId::Flyer, TextId::Cab, TextId::Marquee, TextId::Cpanel};
  for (size_t i = 0; i < artworkKindButtons_.size(); ++i) artworkKindButtons_[i]->setText(text(kinds[i]));
  for (QPushButton* close : {factsCloseButton_, artworkCloseButton_, listsCloseButton_}) {
    close->setText(text(TextId::Close));
  }
  for (QPushButton* previous : {artworkPreviousButton_, listsPreviousButton_})
    previous->setText(text(TextId::Previous));
  for (QPushButton* next : {factsNextButton_, artworkNextButton_}) next->setText(text(TextId::Next));
}

void GameSheetWindow::ShowGameSheet(GameDetailsReader& reader) {
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSheetShowGame, [&] {
    // An empty database leaves every box as it is.
    if (database_.GameCount() == 0) return;
    // The sheet is loaded for InternalName, and the rom name it returns then replaces
    // InternalName.
    GameSheetTexts sheet = LoadGameSheet(reader, InternalName, MameInfoLookupPath(shell_.settings, shell_.folder),
                                         shell_.texts, shell_.progress);
    InternalName = sheet.romName;
    gameName_ = sheet.gameName;
    cloneOf_ = sheet.cloneOf;
    romOf_ = sheet.romOf;
    // A title longer than the sheet is shortened, whole in its tooltip.
    titleLabel_->setText(FitToLabel(*titleLabel_, DisplayText(sheet.title)));
    titleLabel_->setToolTip(DisplayText(sheet.title));
    QPlainTextEdit* boxes[] = {factsText_, technicsText_,    historyText_, biosSetsText_,
                               chipsText_, dipSwitchesText_, disksText_,   romFilesText_};
    const std::string* texts[] = {&sheet.facts, &sheet.technics,    &sheet.history, &sheet.biosSets,
                                  &sheet.chips, &sheet.dipSwitches, &sheet.disks,   &sheet.romFiles};
    // boxes and texts are paired by index, so reordering one array means reordering the other the
    // same way.
    for (size_t i = 0; i < 8; ++i) boxes[i]->setPlainText(SheetText(*texts[i]));
  });
}

void GameSheetWindow::ShowSheetPage(int page) {
  shell_.errors.GuardVoid(kTraceSheetShowPage, [&] {
    // A page outside 0 to 2 is ignored, and the current page stays shown.
    if (page < 0 || page > 2) return;
    for (QFrame* frame : pages_) {
      frame->hide();
      // Every frame is hidden, stripped of its border and put back at the origin before the chosen
      // one is shown.
      frame->setFrameShape(QFrame::NoFrame);
      frame->move(0, 0);
    }
    pages_[static_cast<size_t>(page)]->show();
    page_ = page;
  });
}

void GameSheetWindow::closeEvent(QCloseEvent* event) {
  // An ignored close leaves the window open, and SaveAndRelease does not run.
  if (busy_ > 0) {
    event->ignore();
    return;
  }
  SaveAndRelease();
  event->accept();
}

void GameSheetWindow::SaveAndRelease() {
  // unloaded_ makes the save and release happen once, even if a close is accepted more than once.
  if (unloaded_) return;
  unloaded_ = true;
  shell_.errors.GuardVoid(kTraceSheetUnload, [&] {
    SavePlace(this, shell_.settings, given_names::kGameSheetWindow);
    shell_.settings.WriteSetting(settings_keys::kGameSheetArtwork, CurrentKind);
    // The decoder is detached before backdrop_ is reset, because DrawArtwork handed it backdrop_'s
    // raw pointer.
    if (decoder_) decoder_->BackgroundPicture(nullptr);
    backdrop_.reset();
    // The shared window goes last, after the backdrop made over it.
    backdropWindow_.reset();
  });
}

// ---- artwork ----

void GameSheetWindow::OnArtworkKindButton(int index) {
  // Checked before the guarded block, so a click arriving during another drawing does nothing.
  if (showingArtwork_) return;
  shell_.errors.GuardVoid(kTraceSheetArtworkKind, [&] {
    const ArtworkKind* kind = ArtworkKindOfButton(index);
    if (kind == nullptr) return;
    ShowArtwork(InternalName, cloneOf_, std::string(kind->word));
    // Set whether or not a picture was found, so SaveAndRelease stores this kind for the next
    // sheet.
    CurrentKind = kind->word;
  });
}

void GameSheetWindow::StepArtwork(int percent) {
  SetProgressPicture(progressStrip_, percent);
  // The event loop turns here, so the strip repaints, and clicks are handled in the middle of
  // ShowArtwork.
  QApplication::processEvents();
}

void GameSheetWindow::ShowPlaceholder() {
  artworkPicture_->setPixmap(logoPicture_->pixmap());
  artworkPicture_->resize(Px(kPlaceholderWidth), Px(kPlaceholderHeight));
}

void GameSheetWindow::DrawArtwork(const std::string& file) {
  // MAME's own snapshots may be JPEG files, which the PNG decoder leaves to Qt.
  if (platform::AsciiLower(std::filesystem::path(file).extension().string()) == ".jpg") {
    QImage image(QFile::decodeName(QByteArray::fromStdString(file)));
    if (image.isNull()) return ShowPlaceholder();
    artworkPicture_->setPixmap(QPixmap::fromImage(image));
    artworkPicture_->resize(image.size());
    return;
  }
  // The decoder and its canvas are made on the first PNG and reused for every later one.
  if (!decoder_) {
    decoder_ = std::make_unique<png::PngDecoder>();
    canvas_ = std::make_unique<png::LabelCanvas>(artworkPicture_);
  }
  if (!backdropWindow_) {
    backdropWindow_ = SharedBackdropWindow();
    backdrop_ = std::make_unique<png::WidgetBackdrop>(backdropWindow_.get());
  }
  decoder_->SetCanvas(canvas_.get());
  decoder_->SetPlacement(false, 0, 0);
  decoder_->BackgroundPicture(backdrop_.get());
  decoder_->SetAlpha(true);
  decoder_->SetTrans(true);
  // A file that does not decode is a result, not a fault: the picture of another
  // kind or game must not stay in its place.
  if (decoder_->OpenPNG(file) != png::kPngNoError) ShowPlaceholder();
}

void GameSheetWindow::ShowArtwork(const std::string& rom, const std::string& parent, const std::string& kindWord) {
  if (showingArtwork_) return;
  showingArtwork_ = true;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSheetShowArtwork, [&] {
    // Before the lookup, the picture and history are put back to the default layout; after
    // drawing, FitArtwork recomputes both from the picture's actual width.
    artworkPicture_->move(Px(kArtworkPictureLeft), artworkPicture_->y());
    historyText_->resize(Px(kArtworkTextWidth), historyText_->height());
    progressStrip_->show();
    // Progress runs 10, then the lookup's own percentages, then 50, 75 and 100, after which the
    // strip is hidden again.
    StepArtwork(10);

    const ArtworkKind* kind = FindArtworkKind(kindWord);
    ArtworkLookup lookup;
    lookup.rom = rom;
    lookup.parent = parent;
    lookup.kind = kind;
    // With a word that names no kind, no folder is set and FindArtwork is not called, so found
    // keeps its default values.
    if (kind) lookup.folder = SheetArtworkFolder(shell_.settings, shell_.folder.AppPath(), *kind);
    lookup.tempFolder = shell_.folder.TempFolder();
    ArtworkFound found;
    if (kind) found = FindArtwork(lookup, artworkUnzip_, [this](int percent) { StepArtwork(percent); });
    StepArtwork(50);

    if (found.source != ArtworkSource::None) {
      DrawArtwork(found.path);
      artworkHintLabel_->hide();
    } else {
      // With no kind, the hint is empty, and the logo is still shown.
      std::string hint = kind ? MissingArtworkHint(shell_.texts, *kind, lookup.folder.setting) : std::string();
      artworkHintLabel_->setText(DisplayText(hint));
      artworkHintLabel_->show();
      ShowPlaceholder();
    }
    StepArtwork(75);

    // The label's width in pixels is turned into twips for FitArtwork, and the layout's twips are
    // turned back into pixels.
    ArtworkLayout layout = FitArtwork(artworkPicture_->width() * kTwipsPerPixel, kFrameWidth);
    artworkPicture_->move(Px(layout.pictureLeft), artworkPicture_->y());
    historyText_->resize(Px(layout.textWidth), historyText_->height());
    StepArtwork(100);
    progressStrip_->hide();
  });
  // Cleared only after the guarded block returns, so nothing from inside it can start a second
  // drawing.
  showingArtwork_ = false;
}

void GameSheetWindow::DownloadArtwork() {
  // Refused while artwork is drawing or while another long operation runs.
  if (showingArtwork_ || LongOperation::Running()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSheetDownloadArtwork, [&] {
    {
      // The inner block ends the long operation before the titles are redrawn below.
      LongOperation downloading(shell_, this, "Searching...", 6);
      ArtworkDownloadHooks hooks = ProgressWindowDownloadHooks(shell_, downloader);
      // Each kind is redrawn through ShowArtwork as the download reaches it.
      hooks.show = [this](const ArtworkKind& kind) { ShowArtwork(InternalName, cloneOf_, std::string(kind.word)); };
      // Cancelled or not, the sheet goes back to its titles below.
      static_cast<void>(DownloadGameArtwork({InternalName, gameName_, true}, ArtworkFolders(shell_.settings),
                                            sites_.OnlineImageUrls, hooks, downloading.progress()));
    }
    // Button 0 is the Titles button (see SetCaptions), so this also makes titles the CurrentKind.
    OnArtworkKindButton(0);
  });
}

}  // namespace zentrova
