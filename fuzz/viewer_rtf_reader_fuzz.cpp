// The viewer's RTF reader on any bytes; what it reads must survive the writer:
// reading the written document gives the same paragraphs.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "viewer/rtf_reader.h"
#include "viewer/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  zentrova::viewer::RtfDocument document = zentrova::viewer::ReadRtf(input);
  zentrova::viewer::RtfDocument again = zentrova::viewer::ReadRtf(zentrova::viewer::WriteRtf(document));
  if (again.paragraphs != document.paragraphs) std::abort();
  return 0;
}
