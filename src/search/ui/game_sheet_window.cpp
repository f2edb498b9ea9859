#include "search/ui/game_sheet_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "png/load_png.h"
#include "png/ui/png_widgets.h"
#include "search/artwork_download.h"
#include "search/artwork_lookup.h"
#include "search/game_sheet.h"
#include "search/search_traces.h"
#include "search/ui/form_helpers.h"
#include "search/ui/sheet_pictures.h"
#include "shell/download.h"
#include "shell/shell_state.h"
#include "shell/site_addresses.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kFormWidth = 11745;
constexpr int kFormHeight = 7590;
constexpr int kFrameWidth = 11535;
constexpr int kFrameHeight = 7215;
constexpr int kPlaceholderWidth = 3135;
constexpr int kPlaceholderHeight = 650;

int Px(int twips) { return twips / kTwipsPerPixel; }
QRect Place(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

// Texts from files and the sheet's own CR LF lines, shown with plain line ends.
QString SheetText(const std::string& bytes) {
  QString text = DisplayText(bytes);
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

// The one window, never shown, whose pixels lie under translucent artwork on
// every sheet; it lives while a sheet holds it.
std::shared_ptr<QWidget> SharedBackdropWindow() {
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
  setAttribute(Qt::WA_DeleteOnClose);
  downloader = [this](const std::string& url, const std::string& path) {
    DownloadOptions options;
    options.progress = &shell_.progress;
    return DownloadFile(url, path, true, options).status;
  };
  BuildControls();
  // Sheets still open when the program ends save their place as they close.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { close(); });
}

GameSheetWindow::~GameSheetWindow() = default;

void GameSheetWindow::BuildControls() {
  setFixedSize(Px(kFormWidth), Px(kFormHeight));
  for (int i = 0; i < 3; ++i) {
    Frame1[i] = new QFrame(this);
    Frame1[i]->setObjectName("Frame1");
    Frame1[i]->setProperty("index", i);
    Frame1[i]->setGeometry(Place(0, 0, kFrameWidth, kFrameHeight));
  }
  auto text = [](QWidget* page, const char* name, QRect place, bool scroll) {
    auto* box = new QPlainTextEdit(page);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setGeometry(place);
    box->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    return box;
  };
  auto button = [](QWidget* page, const char* name, QRect place) {
    auto* b = new QPushButton(page);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
  };
  QWidget* page0 = Frame1[0];
  Label1 = new QLabel(page0);
  Label1->setObjectName("Label1");
  Label1->setGeometry(Place(120, 240, 11295, 495));
  QFont title = Label1->font();
  title.setPointSize(18);
  title.setBold(true);
  Label1->setFont(title);
  Text1 = text(page0, "Text1", Place(120, 840, 4335, 6255), false);
  Text2 = text(page0, "Text2", Place(4560, 840, 4335, 6255), false);
  Text8 = text(page0, "Text8", Place(9000, 840, 2445, 5775), true);
  Command2 = button(page0, "Command2", Place(9600, 6720, 855, 375));
  Command1 = button(page0, "Command1", Place(10560, 6720, 855, 375));

  QWidget* page1 = Frame1[1];
  Text3 = text(page1, "Text3", Place(120, 240, 4575, 6735), true);
  for (int i = 0; i < 6; ++i) {
    Command5[i] = button(page1, "Command5", Place(4800 + 960 * i, 240, 855, 330));
    Command5[i]->setProperty("index", i);
    connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
  }
  Command6 = button(page1, "Command6", Place(10560, 240, 975, 330));
  Command6->setText("Download");
  connect(Command6, &QPushButton::clicked, this, [this] { DownloadArtwork(); });
  Picture2 = new QLabel(page1);
  Picture2->setObjectName("Picture2");
  Picture2->setGeometry(Place(4920, 4320, 3135, 615));
  Picture2->setPixmap(QPixmap::fromImage(DrawSheetLogo()));
  Picture2->hide();
  Picture1 = new QLabel(page1);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(Place(4800, 600, 3135, 2175));
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setPixmap(Picture2->pixmap());
  Label2 = new QLabel(page1);
  Label2->setObjectName("Label2");
  Label2->setGeometry(Place(4920, 5760, 6495, 855));
  Label2->setWordWrap(true);
  Label2->hide();
  Image2 = new ImageControl(page1, "Image2");
  Image2->move(Px(4920), Px(6720));
  Image1 = new ImageControl(page1, "Image1");
  Image1->SetPicture(QPixmap::fromImage(DrawCabinet()));
  Image1->move(Px(9000), Px(1320));
  Command3 = button(page1, "Command3", Place(8640, 6720, 855, 375));
  Command4 = button(page1, "Command4", Place(9600, 6720, 855, 375));
  Command10 = button(page1, "Command10", Place(10560, 6720, 855, 375));

  QWidget* page2 = Frame1[2];
  Text4 = text(page2, "Text4", Place(120, 240, 5685, 3135), true);
  Text5 = text(page2, "Text5", Place(240, 3480, 5565, 3135), true);
  Text6 = text(page2, "Text6", Place(5880, 240, 5565, 3135), true);
  Text7 = text(page2, "Text7", Place(5880, 3480, 5565, 3135), true);
  Command9 = button(page2, "Command9", Place(10560, 6720, 855, 375));
  Command8 = button(page2, "Command8", Place(9600, 6720, 855, 375));

  for (QPushButton* closing : {Command2, Command3, Command9}) {
    connect(closing, &QPushButton::clicked, this,
            [this] { shell_.errors.GuardVoid(kTraceSheetClose, [&] { close(); }); });
  }
  connect(Command1, &QPushButton::clicked, this, [this] {
    shell_.errors.GuardVoid(kTraceSheetNextToArtwork, [&] {
      if (showingArtwork_) return;
      BusyScope busy(busy_);
      ShowSheetPage(1);
      QApplication::processEvents();
      ShowArtwork(InternalName, romOf_, CurrentKind);
    });
  });
  connect(Command10, &QPushButton::clicked, this, [this] { ShowSheetPage(2); });
  connect(Command4, &QPushButton::clicked, this, [this] { ShowSheetPage(0); });
  connect(Command8, &QPushButton::clicked, this, [this] { ShowSheetPage(1); });
}

void GameSheetWindow::Form_Load(GameDetailsReader& reader) {
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSheetLoad, [&] {
    Image2->hide();
    SetProgressPicture(Image2, 0);
    MoveToSavedPlace(this, shell_.settings, given_names::kGameSheetWindow);
    // A saved word that names no kind (edited by hand) shows titles.
    const ArtworkKind* kind = FindArtworkKind(shell_.settings.ReadSetting("Frm5Artwork"));
    CurrentKind = kind ? std::string(kind->word) : "Titles";

    std::string fontName = shell_.settings.ReadSetting("Frm5FontName");
    QFont textFont("Arial");
    textFont.setPointSize(9);
    if (!fontName.empty() && fontName != "-1") {
      textFont.setFamily(DisplayText(fontName));
      int size = static_cast<int>(shell_.settings.ReadNumber("Frm5FontSize"));
      if (size > 0) textFont.setPointSize(size);
    } else {
      shell_.settings.WriteSetting("Frm5FontName", "Arial");
      shell_.settings.WriteSetting("Frm5FontSize", "9");
    }
    for (QPlainTextEdit* box : {Text1, Text2, Text3}) box->setFont(textFont);

    std::string titleName = shell_.settings.ReadSetting("Frm5TitreFntName");
    QFont title = Label1->font();
    if (!titleName.empty() && titleName != "-1") {
      title.setFamily(DisplayText(titleName));
      int size = static_cast<int>(shell_.settings.ReadNumber("Frm5TitreFntSize"));
      if (size > 0) title.setPointSize(size);
      Label1->setFont(title);
    } else {
      shell_.settings.WriteSetting("Frm5TitreFntName", title.family().toStdString());
      shell_.settings.WriteSetting("Frm5TitreFntSize", title.pointSize());
    }

    setWindowTitle(DisplayText(shell_.texts(TextId::File)));
    for (int i = 0; i < 6; ++i) Command5[i]->setText(DisplayText(shell_.texts(TextId::Title + i)));
    for (QPushButton* close : {Command2, Command3, Command9}) close->setText(DisplayText(shell_.texts(TextId::Close)));
    for (QPushButton* previous : {Command4, Command8}) previous->setText(DisplayText(shell_.texts(TextId::Previous)));
    for (QPushButton* next : {Command1, Command10}) next->setText(DisplayText(shell_.texts(TextId::Next)));
    if (host_.parent) setWindowIcon(host_.parent->windowIcon());
    ShowSheetPage(0);
    FlattenControls(this);
    ShowGameSheet(reader);
  });
}

void GameSheetWindow::ShowGameSheet(GameDetailsReader& reader) {
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSheetShowGame, [&] {
    if (database_.GameCount() == 0) return;
    GameSheetTexts sheet = LoadGameSheet(reader, InternalName, MameInfoLookupPath(shell_.settings, shell_.folder),
                                         shell_.texts, shell_.progress);
    InternalName = sheet.romName;
    gameName_ = sheet.gameName;
    cloneOf_ = sheet.cloneOf;
    romOf_ = sheet.romOf;
    Label1->setText(DisplayText(sheet.title));
    QPlainTextEdit* boxes[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8};
    const std::string* texts[] = {&sheet.facts, &sheet.technics,    &sheet.history, &sheet.biosSets,
                                  &sheet.chips, &sheet.dipSwitches, &sheet.disks,   &sheet.romFiles};
    for (size_t i = 0; i < 8; ++i) boxes[i]->setPlainText(SheetText(*texts[i]));
  });
}

void GameSheetWindow::ShowSheetPage(int page) {
  shell_.errors.GuardVoid(kTraceSheetShowPage, [&] {
    if (page < 0 || page > 2) return;
    for (QFrame* frame : Frame1) {
      frame->hide();
      frame->setFrameShape(QFrame::NoFrame);
      frame->move(0, 0);
    }
    Frame1[static_cast<size_t>(page)]->show();
    page_ = page;
  });
}

void GameSheetWindow::closeEvent(QCloseEvent* event) {
  if (busy_ > 0) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

void GameSheetWindow::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  shell_.errors.GuardVoid(kTraceSheetUnload, [&] {
    SavePlace(this, shell_.settings, given_names::kGameSheetWindow);
    shell_.settings.WriteSetting("Frm5Artwork", CurrentKind);
    if (decoder_) decoder_->BackgroundPicture(nullptr);
    backdrop_.reset();
    backdropWindow_.reset();
  });
}

// ---- artwork ----

void GameSheetWindow::Command5_Click(int index) {
  if (showingArtwork_) return;
  shell_.errors.GuardVoid(kTraceSheetArtworkKind, [&] {
    const ArtworkKind* kind = ArtworkKindOfButton(index);
    if (kind == nullptr) return;
    ShowArtwork(InternalName, cloneOf_, std::string(kind->word));
    CurrentKind = kind->word;
  });
}

void GameSheetWindow::StepArtwork(int percent) {
  SetProgressPicture(Image2, percent);
  QApplication::processEvents();
}

void GameSheetWindow::ShowPlaceholder() {
  Picture1->setPixmap(Picture2->pixmap());
  Picture1->resize(Px(kPlaceholderWidth), Px(kPlaceholderHeight));
}

void GameSheetWindow::DrawArtwork(const std::string& file) {
  if (!decoder_) {
    decoder_ = std::make_unique<png::LoadPNG>();
    canvas_ = std::make_unique<png::LabelCanvas>(Picture1);
  }
  if (!backdropWindow_) {
    backdropWindow_ = SharedBackdropWindow();
    backdrop_ = std::make_unique<png::WidgetBackdrop>(backdropWindow_.get());
  }
  decoder_->PicBox(canvas_.get());
  decoder_->SetToBkgrnd(false, 0, 0);
  decoder_->BackgroundPicture(backdrop_.get());
  decoder_->SetAlpha(true);
  decoder_->SetTrans(true);
  decoder_->OpenPNG(file);
  // A file that does not decode is a result, not a fault: the picture of another
  // kind or game must not stay in its place.
  if (decoder_->ErrorNumber() != png::kPngNoError) ShowPlaceholder();
}

void GameSheetWindow::ShowArtwork(const std::string& rom, const std::string& parent, const std::string& kindWord) {
  if (showingArtwork_) return;
  showingArtwork_ = true;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSheetShowArtwork, [&] {
    Picture1->move(Px(kArtworkPictureLeft), Picture1->y());
    Text3->resize(Px(kArtworkTextWidth), Text3->height());
    Image2->show();
    StepArtwork(10);

    const ArtworkKind* kind = FindArtworkKind(kindWord);
    ArtworkLookup lookup;
    lookup.rom = rom;
    lookup.parent = parent;
    lookup.kind = kind;
    if (kind) lookup.folder = SheetArtworkFolder(shell_.settings, shell_.folder.AppPath(), *kind);
    lookup.tempFolder = shell_.folder.TempFolder();
    ArtworkFound found;
    if (kind) found = FindArtwork(lookup, artworkUnzip_, [this](int percent) { StepArtwork(percent); });
    StepArtwork(50);

    if (found.source != ArtworkSource::None) {
      DrawArtwork(found.path);
      Label2->hide();
    } else {
      std::string hint = kind ? MissingArtworkHint(shell_.texts, *kind, lookup.folder.setting) : std::string();
      Label2->setText(DisplayText(hint));
      Label2->show();
      ShowPlaceholder();
    }
    StepArtwork(75);

    ArtworkLayout layout = FitArtwork(Picture1->width() * kTwipsPerPixel, kFrameWidth);
    Picture1->move(Px(layout.pictureLeft), Picture1->y());
    Text3->resize(Px(layout.textWidth), Text3->height());
    StepArtwork(100);
    Image2->hide();
  });
  showingArtwork_ = false;
}

void GameSheetWindow::DownloadArtwork() {
  if (showingArtwork_ || LongOperation::Running()) return;
  BusyScope busy(busy_);
  shell_.errors.GuardVoid(kTraceSheetDownloadArtwork, [&] {
    {
      LongOperation downloading(shell_, this, "Searching...", 6);
      ArtworkDownloadHooks hooks = ProgressWindowDownloadHooks(shell_, downloader);
      hooks.show = [this](const ArtworkKind& kind) { ShowArtwork(InternalName, cloneOf_, std::string(kind.word)); };
      // Cancelled or not, the sheet goes back to its titles below.
      static_cast<void>(DownloadGameArtwork({InternalName, gameName_, true}, ArtworkFolders(shell_.settings),
                                            sites_.OnlineImageUrls, hooks, downloading.progress()));
    }
    Command5_Click(0);
  });
}

}  // namespace zentrova
