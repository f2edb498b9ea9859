#pragma once
// The French locale for the whole process, as Qt sets it from a French desktop:
// its decimal separator is a comma, which the C library's number functions obey.
// The previous locale comes back at the end. scripts/install-dependencies.sh
// generates the locale; a test fails, never skips, when it is missing.
#include <clocale>
#include <string>

namespace zentrova::testing {

class FrenchLocale {
 public:
  FrenchLocale() {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    previous_ = previous ? previous : "C";
    set_ = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
  }
  ~FrenchLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  FrenchLocale(const FrenchLocale&) = delete;
  FrenchLocale& operator=(const FrenchLocale&) = delete;

  // True when the locale is in force with its decimal comma.
  bool InForce() const { return set_ && std::string(std::localeconv()->decimal_point) == ","; }

  static constexpr const char* kMissing =
      "the locale fr_FR.UTF-8 cannot be set: run scripts/install-dependencies.sh, which generates it";

 private:
  std::string previous_;
  bool set_ = false;
};

}  // namespace zentrova::testing
