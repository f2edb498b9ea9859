#include "shell/ui/picture_holder.h"

#include <QImageReader>

#include "platform/path_names.h"
#include "shell/error_reporter.h"
#include "shell/file_utilities.h"
#include "shell/ui/image_control.h"
#include "shell/ui/window_names.h"

namespace zentrova {

namespace {

constexpr int kTraceLoad = 214;
PictureHolder* g_loaded = nullptr;

}  // namespace

PictureHolder::PictureHolder(QWidget* parent) : QWidget(parent), previous_(g_loaded) {
  setObjectName(given_names::kPictureHolder);
  auto make = [this](const char* name, const QImage& image) {
    auto* control = new ImageControl(this, name);
    control->SetPicture(QPixmap::fromImage(image));
    control->hide();
    return control;
  };
  RadioOFF = make("RadioOFF", DrawRadioButton(false));
  RadioON = make("RadioON", DrawRadioButton(true));
  Checked = make("Checked", DrawCheckBox(true));
  Unchecked = make("Unchecked", DrawCheckBox(false));
  for (int i = 0; i < kProgressFrameCount; ++i) {
    ProgressBar[i] = make("ProgressBar", DrawProgressFrame(i));
    ProgressBar[i]->setProperty("index", i);
  }
  g_loaded = this;
}

PictureHolder::~PictureHolder() {
  if (g_loaded == this) g_loaded = previous_;
}

const PictureHolder* PictureHolder::Loaded() { return g_loaded; }

void PictureHolder::Load(const std::filesystem::path& programFolder, ErrorReporter& reporter) {
  reporter.GuardVoid(kTraceLoad, [&] {
    const std::pair<const char*, ImageControl*> pictures[] = {
        {"checked.gif", Checked}, {"unchecked.gif", Unchecked}, {"radioon.gif", RadioON}, {"radiooff.gif", RadioOFF}};
    for (const auto& [name, control] : pictures) {
      auto path = platform::ResolveCaseInsensitive(programFolder, std::string("datafiles/") + name);
      if (!FileExists(path.string())) continue;
      QImageReader reader(QString::fromStdString(path.string()));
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
