#pragma once
// The XML-to-list window: a plain list of rom names, titles or both, made from a
// MAME XML game list (xml_to_list.h). Its texts are fixed English ones, but for
// the line that tells the games left out, which follows the interface's
// language (the log gets it in English). The source and the four boxes are
// kept in the settings (kXmlToListWindow... keys) when it closes.
#include <QWidget>

#include "frontend/ui/front_end_links.h"
#include "frontend/xml_to_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrova {

class XmlToListWindow : public QWidget {
  Q_OBJECT

 public:
  explicit XmlToListWindow(const FrontEndLinks& links);

  void Load();
  void OnBrowse();
  void OnMakeList();

  // The list as the controls ask for it.
  XmlToListRequest Request() const;

  FrontEndDialogs& dialogs() { return links_.dialogs; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FrontEndLinks links_;
  QLabel* introLabel_ = nullptr;
  QLabel* sourceLabel_ = nullptr;
  QLineEdit* sourceEdit_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QCheckBox* romNamesBox_ = nullptr;
  QCheckBox* gameNamesBox_ = nullptr;
  QCheckBox* addZipBox_ = nullptr;
  QCheckBox* noCloneBox_ = nullptr;
  QPushButton* makeButton_ = nullptr;
};

}  // namespace zentrova
