#pragma once
// The dialogs of the path windows (options, first-run wizard), replaceable so that
// window tests answer them without a screen. Every answer is "" when cancelled,
// except the folder dialog, which answers as BrowseFolder does.
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace zentrova {

struct PathDialogs {
  std::function<std::string(QWidget* owner, std::string_view prompt, std::string_view title)> InputBox;
  std::function<std::string(QWidget* owner, std::string_view current, std::string_view title, bool emptyOnCancel)>
      Folder;
  std::function<std::string(QWidget* owner, std::string_view fileName, std::string_view title, std::string_view filter)>
      OpenFile;

  // The real dialogs.
  static PathDialogs System();
};

}  // namespace zentrova
