#pragma once
// A size as the interface words it: whole gigabytes or megabytes where it is
// one, else bytes ("16 GB", "512 Mo", "1024 octets").
#include <cstdint>
#include <string>

namespace zentrova {

enum class UiLanguage;

[[nodiscard]] std::string SizeText(UiLanguage language, uint64_t bytes);

}  // namespace zentrova
