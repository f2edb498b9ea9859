#pragma once
// The simple layouts window: one click downloads, or downloads and installs,
// every missing layout of the chosen orientation, with a running log in the
// window, a summary in the activity log and a closing message. A button opens
// the expert window instead. The folders and addresses are saved on close.
#include <QWidget>

#include "frontend/layout_places.h"
#include "frontend/ui/layouts/layout_links.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zentrova {

class SimpleLayoutsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SimpleLayoutsWindow(const LayoutLinks& links);

  void Load();
  const LayoutPlaces& places() const { return places_; }

  void OnInstallAllMissing() { RunMissingLayouts(true); }
  void OnDownloadAllMissing() { RunMissingLayouts(false); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RunMissingLayouts(bool install);
  void AppendLog(const std::string& line);
  void ShowLog(bool shown);
  void OnExpertMode();

  LayoutLinks links_;
  LayoutPlaces places_;
  QLabel* explanationLabel_;        // "Label1"
  QRadioButton* horizontalOption_;  // "Option1"
  QRadioButton* verticalOption_;    // "Option2"
  QPushButton* installButton_;      // "Command1"
  QPushButton* downloadButton_;     // "Command2"
  QPushButton* expertButton_;       // "Command3"
  QPushButton* quitButton_;         // "Command4"
  QPlainTextEdit* logBox_;          // "Text1"
  QPushButton* hideLogButton_;      // "Command5"
};

}  // namespace zentrova
