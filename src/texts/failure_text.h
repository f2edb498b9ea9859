#pragma once
// A failure as the windows tell it: the text table's words and what they are
// about ("The list could not be written: /x/List.ini"), then the system's own
// words, as the system gives them, on a line of their own.
#include <string>
#include <string_view>

namespace zentrova {

[[nodiscard]] std::string FailureText(std::string_view lead, std::string_view subject, std::string_view systemWords);

}  // namespace zentrova
