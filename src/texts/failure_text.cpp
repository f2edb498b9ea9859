/*
 * Joins the lead with the subject after one space and the system words on a new line, each added
 * only when not empty.
 */
#include "texts/failure_text.h"

namespace zentrova {

std::string FailureText(std::string_view lead, std::string_view subject, std::string_view systemWords) {
  std::string text(lead);
  if (!subject.empty()) {
    text += ' ';
    text += subject;
  }
  if (!systemWords.empty()) {
    text += '\n';
    text += systemWords;
  }
  return text;
}

}  // namespace zentrova
