/*
 * Builds the viewer window: a read-only QTextEdit inset in the window, sized and coloured from the
 * display settings, showing either the usage text or the filled sheet. The constructor loads the
 * settings, then the sheet without pictures. The first showEvent queues CompletePictures, which
 * turns each artwork file into an RTF picture group at the box's current room and fills the groups
 * into `sheet_`. It then shows the sheet again through the shared ShownPictures cache and saves
 * the shown document. Keys reach HandleKey from the window itself and, through the event filter,
 * from the box and its viewport.
 */
#include "viewer/ui/sheet_window.h"

#include <malloc.h>

#include <QBuffer>
#include <QByteArray>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>

#include "downloads/site_addresses.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "viewer/rtf_writer.h"
#include "viewer/sheet_pictures.h"
#include "viewer/sheet_template.h"
#include "viewer/shown_sheet.h"
#include "viewer/ui/rtf_text_document.h"
#include "viewer/usage_text.h"

namespace zentrova::viewer {

namespace fs = std::filesystem;

namespace {

// 100 twips, the sheet box's margin, in pixels (15 twips a pixel).
constexpr int kMargin = 7;

QSize ScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, 1024x768 is assumed, as FreeScreenArea also does.
  return screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
}

// The screen without the desktop's panels.
QSize FreeScreenArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
}

// The largest window that opens wholly on the screen: its free area less the
// window's frame and title bar.
QSize WindowRoom() {
  constexpr int kFrame = 4;
  constexpr int kTitleBar = 32;
  const QSize free = FreeScreenArea();
  // Takes the frame off both sides and the title bar plus the bottom frame off the height: a
  // 1920x1040 free area gives 1912x1004.
  return {free.width() - 2 * kFrame, free.height() - kTitleBar - kFrame};
}

// JPEG, GIF and the other kinds Qt reads, at the size shown within `room` (a
// JPEG is decoded at that scale straight away), laid over the background colour.
bool DecodeWithQt(const std::string& path, int32_t backColor, PictureSize room, Pixels& pixels, std::string& error) {
  // Read through the program's own reader (regular files only, size first), then decoded from memory.
  std::optional<std::string> bytes = ReadPictureFile(path, error);
  if (!bytes) return false;
  QByteArray data = QByteArray::fromStdString(*bytes);
  // The file bytes are freed once copied, so two copies of a large file are not held while it
  // decodes.
  bytes.reset();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  // A zero or invalid header size skips scaling, and the image is read at its full size.
  if (size.width() > 0 && size.height() > 0) {
    PictureSize shown = FitWithin({uint32_t(size.width()), uint32_t(size.height())}, room);
    // Only a size that FitWithin changed is set on the reader; otherwise the image is read as is.
    if (shown != PictureSize{uint32_t(size.width()), uint32_t(size.height())})
      reader.setScaledSize(QSize(static_cast<int>(shown.width), static_cast<int>(shown.height)));
  }
  QImage image = reader.read();
  if (image.isNull()) return false;
  // Drawing onto an opaque RGB32 image filled with the background colour blends translucent pixels
  // with the sheet's colour and leaves no alpha.
  QImage opaque(image.size(), QImage::Format_RGB32);
  opaque.fill(WindowsColor(backColor));
  QPainter painter(&opaque);
  painter.drawImage(0, 0, image);
  painter.end();
  // The decoded image is freed before the rows are copied, so only the opaque copy and the pixel
  // array are held together.
  image = QImage();
  pixels.width = static_cast<uint32_t>(opaque.width());
  pixels.height = static_cast<uint32_t>(opaque.height());
  pixels.argb.resize(size_t{pixels.width} * pixels.height);
  // Each RGB32 pixel is a 0xffRRGGBB uint32_t, copied into `argb` one scan line at a time.
  for (int y = 0; y < opaque.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(opaque.constScanLine(y));
    std::copy(row, row + opaque.width(), pixels.argb.begin() + static_cast<ptrdiff_t>(size_t(y) * pixels.width));
  }
  return true;
}

}  // namespace

// Windows colour numbers keep red in the low byte: 0x00336699 gives red 0x99, green 0x66 and blue
// 0x33.
QColor WindowsColor(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// The display settings load before the sheet because LoadSheet uses display_'s colours and font.
// The filters on both the box and its viewport catch keys before the QTextEdit acts on them.
SheetWindow::SheetWindow(ViewerRun run, ViewerLog& log, QWidget* parent)
    : QWidget(parent), run_(std::move(run)), log_(log), flags_(run_.command.flags) {
  setWindowTitle(QStringLiteral("Zentrovette"));
  setObjectName(QStringLiteral("ZVTForm1"));
  sheetBox_ = new QTextEdit(this);
  sheetBox_->setObjectName(QStringLiteral("RT"));
  sheetBox_->setReadOnly(true);
  sheetBox_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sheetBox_->setFrameShape(QFrame::NoFrame);
  sheetBox_->installEventFilter(this);
  sheetBox_->viewport()->installEventFilter(this);
  LoadDisplaySettings();
  LoadSheet();
}

void SheetWindow::LoadDisplaySettings() {
  const QSize screen = ScreenSize();
  try {
    // An error writing the default template is logged, and loading goes on.
    if (flags_.defaultRtf) {
      std::string error = WriteDefaultTemplate(run_.folder, run_.paths.language);
      if (!error.empty()) log_.WriteError('E', 1, error);
    }
    // An exception here is logged with code E, and the size handling below still runs with
    // whatever display_ holds.
    ReadDisplaySettings(run_.viewerInfText, !run_.command.usageMode, display_, flags_);
  } catch (const std::exception& error) {
    log_.WriteError('E', 1, error.what());
  }
  // A size kept from a larger screen shrinks to what fits; the whole screen is
  // the desktop's to give, as a maximised window that keeps its title bar.
  if (display_.width <= 0 && display_.height <= 0) {
    resize(FreeScreenArea());
    setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    const QSize room = WindowRoom();
    int width = display_.width > 0 ? display_.width : screen.width();
    int height = display_.height > 0 ? display_.height : screen.height();
    resize(std::min(width, room.width()), std::min(height, room.height()));
  }
  // The box is placed now, so PictureRoom, used by ShowRtf from LoadSheet, already sees its size.
  PlaceSheetBox();
  if (flags_.onTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void SheetWindow::LoadSheet() {
  try {
    QPalette palette = sheetBox_->palette();
    // Base and Window both take the background, and so does the window's own Window role, so the
    // page, its edges and the margin around the box share one colour.
    palette.setColor(QPalette::Base, WindowsColor(display_.backColor));
    palette.setColor(QPalette::Window, WindowsColor(display_.backColor));
    sheetBox_->setPalette(palette);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, WindowsColor(display_.backColor));
    setPalette(own);
    setAutoFillBackground(true);
    // Usage mode shows plain text in white 10-point Courier New, with no pictures and no later
    // picture step.
    if (run_.command.usageMode) {
      QFont font(QStringLiteral("Courier New"));
      font.setStyleHint(QFont::Monospace);
      font.setPointSize(10);
      sheetBox_->setFont(font);
      palette.setColor(QPalette::Text, WindowsColor(kWhite));
      sheetBox_->setPalette(palette);
      // The site is read from Zentrova.url.inf in the program folder, whatever the letter case of
      // its name.
      std::string site = ReadProgramSite(platform::ResolveCaseInsensitive(run_.folder, "Zentrova.url.inf"));
      sheetBox_->setPlainText(QString::fromStdString(BuildUsageText(site)));
    } else {
      std::string sheetTemplate;
      try {
        sheetTemplate =
            SheetTemplate(run_.folder, flags_.defaultRtf, run_.paths.language, display_.font, display_.sizeHalfPoints);
      } catch (const std::exception& error) {
        // A failed template read is logged with code J and leaves the template empty; that empty
        // template is still filled and shown.
        log_.WriteError('J', 1, error.what());
      }
      // sheet_ keeps the filled RTF without pictures; CompletePictures later puts the pictures
      // into it.
      sheet_ = FillSheet(sheetTemplate, run_.fields, run_.paths.language);
      ShowRtf(sheet_);
    }
    // Centring comes after the sheet is loaded, using the window size already set.
    if (flags_.center) CenterOnScreen();
  } catch (const std::exception& error) {
    log_.WriteError('H', 1, error.what());
  }
}

RtfDocument SheetWindow::ShowRtf(const std::string& rtf) {
  // The whole sheet takes the text colour, as the settings say.
  RtfDocument document = ShownSheet(rtf, display_.color);
  const PictureSize room = PictureRoom();
  // The room is measured anew for each showing, so a box resized between the two showings gives
  // new cache keys and the pictures are decoded again.
  picturesShown_ =
      FillTextDocument(*sheetBox_->document(), document,
                       QSize(static_cast<int>(room.width), static_cast<int>(room.height)), &shownPictures_);
  // Moves the cursor to the start, so the box shows the top of the sheet.
  sheetBox_->moveCursor(QTextCursor::Start);
  return document;
}

PictureSize SheetWindow::PictureRoom() const {
  // The sheet box less its vertical scroll bar and the document's margins, and
  // a little more, so a picture shown whole needs no scrolling sideways. Taken
  // from the box's own size, which holds before the window is first laid out.
  const int margin = static_cast<int>(2 * sheetBox_->document()->documentMargin()) + 4;
  const int scrollBar = sheetBox_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sheetBox_);
  const QSize page = sheetBox_->contentsRect().size() - QSize(scrollBar, 0);
  return {static_cast<uint32_t>(std::max(page.width() - margin, 16)),
          static_cast<uint32_t>(std::max(page.height() - margin, 16))};
}

void SheetWindow::PlaceSheetBox() {
  QRect box(0, 0, width(), height());
  // Insets the box by kMargin on a side only when the window is wider than 42 or taller than 31;
  // otherwise the box fills that side.
  if (width() > 42) box.setLeft(kMargin), box.setWidth(width() - 2 * kMargin);
  if (height() > 31) box.setTop(kMargin), box.setHeight(height() - 2 * kMargin);
  sheetBox_->setGeometry(box);
}

void SheetWindow::CenterOnScreen() {
  const QSize screen = ScreenSize();
  int left = screen.width() / 2 - width() / 2;
  // The top sits at 90% of half the screen height: a 1080 screen and a 600-pixel window give
  // 540*0.9-300 = 186. Negative positions clamp to 0.
  int top = static_cast<int>((screen.height() / 2) * 0.9) - height() / 2;
  move(std::max(left, 0), std::max(top, 0));
}

void SheetWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Keeps the box inset after every resize.
  PlaceSheetBox();
}

void SheetWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus goes to the box, so keys pass through the event filter first.
  sheetBox_->setFocus();
  // Queues the picture step once: not when it is done or already queued, and never in usage mode.
  if (activated_ || activationQueued_ || run_.command.usageMode) return;
  activationQueued_ = true;
  // After the window has been drawn: the pictures take a moment.
  QTimer::singleShot(0, this, [this] {
    activationQueued_ = false;
    CompletePictures();
  });
}

std::string SheetWindow::PictureGroupOfFile(const std::string& path, PictureSize room) {
  try {
    Pixels pixels;
    std::string error;
    // Only a .png extension, in any letter case, goes to the PNG decoder; every other file goes to
    // Qt.
    bool isPng = platform::AsciiLower(fs::path(path).extension().string()) == ".png";
    bool decoded = isPng ? DecodePngFile(path, display_.backColor, room, pixels, error)
                         : DecodeWithQt(path, display_.backColor, room, pixels, error);
    if (!decoded) {
      // A file that cannot be decoded is logged and gives an empty group, so the sheet goes
      // without that picture.
      log_.Write("Can't show the picture " + path + (error.empty() ? std::string() : ": " + error));
      return {};
    }
    return PictureGroupOf(pixels);
  } catch (const std::exception& error) {
    log_.WriteError('F', 1, error.what());
    return {};
  }
}

void SheetWindow::CompletePictures() {
  if (activated_ || run_.command.usageMode) return;
  try {
    // One artwork path per kind, in the same order as `off`.
    std::array<std::string, kImageKindCount> files = run_.artwork;
    // Kinds switched off by the options: titles, snap, marquees, cabinets, control panels, flyers.
    const bool off[kImageKindCount] = {flags_.noTitle,   flags_.noSnap,   flags_.noMarquee,
                                       flags_.noCabinet, flags_.noCpanel, flags_.noFlyer};
    std::array<std::string, kImageKindCount> groups;
    const PictureSize room = PictureRoom();
    for (size_t kind = 0; kind < files.size(); ++kind) {
      // noImage switches off every kind; an empty path means there is no file of that kind.
      if (flags_.noImage || off[kind] || files[kind].empty()) continue;
      groups[kind] = PictureGroupOfFile(files[kind], room);
      // Handles events between files, so the window keeps repainting during long decodes.
      QCoreApplication::processEvents();
    }
    sheet_ = FillPictures(sheet_, groups);
    // The second showing takes the template's own pictures from the cache. The returned document,
    // in the text colour, is what gets saved.
    RtfDocument shown = ShowRtf(sheet_);
    // Set only after both showings; an exception before this leaves it false, so a later call runs
    // the pictures again.
    activated_ = true;
    ::malloc_trim(0);  // the decoders' large buffers, kept for reuse until now
    if (!run_.paths.savePath.empty()) {
      // Saves the shown document rather than `sheet_`, so the file keeps the single text colour
      // the window showed.
      std::string error = SaveSheet(fs::path(run_.paths.savePath), run_.command.romName, WriteRtf(shown));
      if (!error.empty()) log_.Write("Can't save the sheet: " + error);
    }
  } catch (const std::exception& error) {
    log_.WriteError('G', 1, error.what());
  }
}

bool SheetWindow::HandleKey(int key, const QString& text) {
  // "&" closes the window just as Escape does.
  if (key == Qt::Key_Escape || text == QStringLiteral("&")) {
    close();
    return true;
  }
  QScrollBar* bar = sheetBox_->verticalScrollBar();
  switch (key) {
    // Right and Left page down and up, like PageDown and PageUp.
    case Qt::Key_Right:
    case Qt::Key_PageDown:
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return true;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
      bar->triggerAction(QAbstractSlider::SliderPageStepSub);
      return true;
    case Qt::Key_Down:
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return true;
    case Qt::Key_Up:
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return true;
    case Qt::Key_Home:
      bar->triggerAction(QAbstractSlider::SliderToMinimum);
      return true;
    case Qt::Key_End:
      bar->triggerAction(QAbstractSlider::SliderToMaximum);
      return true;
    default:
      return false;
  }
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Handled keys are consumed, so the box does not also act on them; any other event goes to the
    // default filter.
    if (HandleKey(key->key(), key->text())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SheetWindow::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the window directly go through the same HandleKey table.
  if (!HandleKey(event->key(), event->text())) QWidget::keyPressEvent(event);
}

void SheetWindow::closeEvent(QCloseEvent* event) {
  fs::path inf = ViewerInfPath(run_.folder);
  std::error_code ec;
  // Settings read from a named file (the main program's one-launch file) are
  // not the user's: they never become the viewer's own file.
  if (run_.command.settingsFile.empty() && !fs::exists(inf, ec)) {
    const QSize screen = ScreenSize();
    std::string error =
        platform::WriteFileAtomically(inf, ComposeViewerInf(run_.paths, display_, screen.width(), screen.height()))
            .error;
    if (!error.empty()) log_.Write("Can't write Zvette.inf: " + error);
  }
  // The window closes even when writing the settings failed.
  event->accept();
}

}  // namespace zentrova::viewer
