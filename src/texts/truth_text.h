#pragma once
// A truth value in words, as a system of the interface's language converts it
// to text: "Vrai" and "Faux" in French, "True" and "False" in English. Pages,
// game sheets and the viewer show these; lists that other programs read (TXT,
// DAT) keep the English words whatever the language.
#include <string_view>

namespace zentrova {

// `language` is the setting's number: 0 French, anything else English.
[[nodiscard]] std::string_view TruthText(bool value, int language);

}  // namespace zentrova
