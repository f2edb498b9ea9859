/*
 * Reads the RTF, sets every run to one colour converted from a Windows colour number, and merges
 * neighbouring text runs whose formats now match.
 */
#include "viewer/shown_sheet.h"

#include <vector>

#include "viewer/rtf_reader.h"

namespace zentrova::viewer {

RtfDocument ShownSheet(std::string_view rtf, int32_t textColor) {
  RtfDocument document = ReadRtf(rtf);
  const auto windows = static_cast<uint32_t>(textColor);
  // Swaps the red and blue bytes: Windows 0x00336699 (red 0x99, green 0x66, blue 0x33) becomes
  // 0x996633, with red in the high byte.
  const uint32_t rgb = ((windows & 0xFF) << 16) | (windows & 0xFF00) | ((windows >> 16) & 0xFF);
  for (RtfParagraph& paragraph : document.paragraphs) {
    // Runs that differed only in colour become one, as the reader gives them.
    std::vector<RtfRun> runs;
    runs.reserve(paragraph.runs.size());
    for (RtfRun& run : paragraph.runs) {
      run.format.color = rgb;
      if (!runs.empty() && !run.picture && !runs.back().picture && runs.back().format == run.format)
        runs.back().text += run.text;
      else
        runs.push_back(std::move(run));
    }
    paragraph.runs = std::move(runs);
  }
  return document;
}

}  // namespace zentrova::viewer
