// The site-address file of any bytes: it loads, is written back, and loading and
// writing that again changes nothing; the program site never holds a line break.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "downloads/site_addresses.h"
#include "fuzz_files.h"
#include "platform/atomic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  static const std::filesystem::path folder = zentrova::fuzzing::FuzzFolder();
  const std::filesystem::path urlFile = folder / "Zentrova.url.inf", mawsFile = folder / "maws.inf";
  if (!zentrova::platform::WriteFileAtomically(urlFile, input)) std::abort();
  zentrova::ReadProgramSite(urlFile);

  zentrova::SiteAddresses first(urlFile, mawsFile, nullptr);
  first.LoadUrlFile();
  if (!first.WriteUrlFile()) std::abort();
  std::string written = zentrova::platform::ReadFileBytes(urlFile).value_or(std::string());
  zentrova::SiteAddresses second(urlFile, mawsFile, nullptr);
  second.LoadUrlFile();
  if (second.ProgramSite.find_first_of("\r\n") != std::string::npos) std::abort();
  if (!second.WriteUrlFile()) std::abort();
  if (zentrova::platform::ReadFileBytes(urlFile).value_or(std::string()) != written) std::abort();
  return 0;
}
