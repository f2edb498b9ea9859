#pragma once
// What the windows that edit the site addresses show when the address file's
// disk is full, in each language.
#include <cerrno>
#include <string>

#include "texts/platform_failure_text.h"

namespace zentrova::testing {

inline std::string AddressesNotSavedOnAFullDisk(UiLanguage language, const std::string& file) {
  if (language == UiLanguage::French) {
    return "Les adresses des sites n'ont pas pu être enregistrées : " + file + "\nimpossible d'écrire " + file +
           " : " + SystemErrorWords(language, ENOSPC);
  }
  return "The site addresses could not be saved: " + file + "\ncannot write " + file + ": " +
         SystemErrorWords(language, ENOSPC);
}

}  // namespace zentrova::testing
