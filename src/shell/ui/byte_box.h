#pragma once
// A path box that shows bytes read from the settings (UTF-8 or Windows-1252) and
// gives the same bytes back while the user has not changed its text, so that
// closing a window never rewrites a stored Windows-1252 path as UTF-8.
#include <string>
#include <string_view>

class QLineEdit;

namespace zentrova {

void ShowBoxBytes(QLineEdit* box, std::string_view bytes);
// The bytes shown, while the text is as shown; else the text as UTF-8.
std::string BoxBytes(const QLineEdit* box);

}  // namespace zentrova
