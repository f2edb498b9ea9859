/*
 * Keeps a hidden set of image controls that hold the check, radio and progress pictures. They are
 * first drawn in code, and Load can replace the check and radio ones with GIF files from the
 * program's datafiles folder. The newest holder is the one Loaded returns: each constructor
 * records the holder before it, and the destructor hands the role back only if it still holds it.
 * SetProgressPicture and SetCheckPicture read their pictures through Loaded.
 */
#include "shell/ui/picture_holder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <optional>

#include "common/error_reporter.h"
#include "common/file_utilities.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "settings/window_names.h"
#include "shell/shell_traces.h"
#include "shell/ui/image_control.h"

namespace zentrova {

namespace {

// The holder that Loaded returns, or null while none exists.
PictureHolder* g_loaded = nullptr;

// The pictures are small icons; a file larger than this is no icon of the program.
constexpr uint64_t kMaxIconFileBytes = uint64_t{16} << 20;

}  // namespace

// previous_ is captured before g_loaded is set at the end of the constructor, so destroying the
// newest holder makes the older one current again.
PictureHolder::PictureHolder(QWidget* parent) : QWidget(parent), previous_(g_loaded) {
  setObjectName(given_names::kPictureHolder);
  auto make = [this](const char* name, const QImage& image) {
    auto* control = new ImageControl(this, name);
    control->SetPicture(QPixmap::fromImage(image));
    control->hide();
    return control;
  };
  radioOffPicture_ = make("RadioOFF", DrawRadioButton(false));
  radioOnPicture_ = make("RadioON", DrawRadioButton(true));
  checkedPicture_ = make("Checked", DrawCheckBox(true));
  uncheckedPicture_ = make("Unchecked", DrawCheckBox(false));
  // All progress controls share the name "ProgressBar" and are told apart by "index"; slot i holds
  // drawn frame i.
  for (int i = 0; i < kProgressFrameCount; ++i) {
    progressPictures_[i] = make("ProgressBar", DrawProgressFrame(i));
    progressPictures_[i]->setProperty("index", i);
  }
  g_loaded = this;
}

PictureHolder::~PictureHolder() {
  if (g_loaded == this) g_loaded = previous_;
}

const PictureHolder* PictureHolder::Loaded() { return g_loaded; }

QPixmap PictureHolder::RadioPicture(bool on) const { return (on ? radioOnPicture_ : radioOffPicture_)->Picture(); }

QPixmap PictureHolder::CheckPicture(bool checked) const {
  return (checked ? checkedPicture_ : uncheckedPicture_)->Picture();
}

// frame must lie within 0 to kProgressFrameCount - 1, as ProgressFrameIndex gives; it is not
// checked here.
QPixmap PictureHolder::ProgressPicture(int frame) const { return progressPictures_[frame]->Picture(); }

void PictureHolder::Load(const std::filesystem::path& programFolder, ErrorReporter& reporter) {
  reporter.GuardVoid(kTracePictureHolderLoad, [&] {
    const std::pair<const char*, ImageControl*> pictures[] = {{"checked.gif", checkedPicture_},
                                                              {"unchecked.gif", uncheckedPicture_},
                                                              {"radioon.gif", radioOnPicture_},
                                                              {"radiooff.gif", radioOffPicture_}};
    for (const auto& [name, control] : pictures) {
      auto path = platform::ResolveCaseInsensitiveFile(programFolder, std::string("datafiles/") + name);
      // A missing file is skipped, and its drawn picture stays.
      if (!platform::IsRegularFile(path)) continue;
      // Read by the program's reader (a regular file, its size first), decoded from memory.
      std::optional<std::string> bytes = platform::ReadFileBytes(path, kMaxIconFileBytes);
      // A file that is unreadable, too large or undecodable is logged and ends the loop, so the
      // pictures after it in the list keep their drawn form.
      if (!bytes) {
        reporter.WriteLog("Picture not loaded (not readable or too large): " + path.string());
        return;
      }
      QByteArray encoded = QByteArray::fromStdString(*bytes);
      QBuffer buffer(&encoded);
      buffer.open(QIODevice::ReadOnly);
      // The buffer has no file name, so the reader detects the format from the bytes themselves.
      QImageReader reader(&buffer);
      QImage image = reader.read();
      if (image.isNull()) {
        reporter.WriteLog("Picture not loaded (" + reader.errorString().toStdString() + "): " + path.string());
        return;
      }
      control->SetPicture(QPixmap::fromImage(image));
    }
  });
}

}  // namespace zentrova
