// The settings file read and rewritten from any bytes: the input is the file,
// then after a NUL byte a key, then after another a value. A write changes one
// line or adds one, never more, and every other key reads as before.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "platform/atomic_file.h"
#include "settings/settings_store.h"

namespace {

std::string_view Part(std::string_view& input) {
  size_t nul = input.find('\0');
  std::string_view part = input.substr(0, nul);
  input = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  return part;
}

// A key as the store compares it: blanks and tabs around it dropped, ASCII case folded.
std::string Folded(std::string_view key) {
  while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
  std::string out(key);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view fileBytes = Part(input);
  std::string_view key = Part(input);
  std::string_view value = input;

  static const std::filesystem::path file = zentrova::fuzzing::FuzzFolder() / "Zentrova.inf";
  if (!zentrova::platform::WriteFileAtomically(file, fileBytes)) std::abort();
  zentrova::SettingsStore before(file, nullptr);
  before.LoadSettings();
  zentrova::SettingsStore store(file, nullptr);
  store.LoadSettings();
  if (!store.WriteSetting(key, value)) return 0;

  zentrova::SettingsStore after(file, nullptr);
  after.LoadSettings();
  size_t was = before.SettingsLines().size(), now = after.SettingsLines().size();
  if (now != was && now != was + 1) std::abort();
  const std::string written = Folded(key);
  for (const std::string& line : before.SettingsLines()) {
    std::string other = line.substr(0, line.find('='));
    if (Folded(other) == written) continue;
    if (after.ReadSetting(other) != before.ReadSetting(other)) std::abort();
  }
  return 0;
}
