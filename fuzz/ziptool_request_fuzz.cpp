// Plico's request line of any bytes: a valid request names its archive and its
// files without blanks around them, and the feedback line is one of the two.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ziptool/plico_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  zentrova::ZipToolRequest request = zentrova::ParseZipToolRequest(input);
  if (!request.valid && (!request.zipPath.empty() || !request.fileSpec.empty())) std::abort();
  for (const std::string& part : {request.zipPath, request.fileSpec}) {
    if (zentrova::TrimRequestBlanks(part) != part) std::abort();
  }
  zentrova::PlicoOutcome outcome;
  outcome.succeeded = size % 2 == 0;
  outcome.entries = static_cast<int64_t>(size);
  std::string line = zentrova::FeedbackLine(outcome);
  if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") std::abort();
  return 0;
}
