#pragma once
// A rich-text sheet as the viewer's RTF reader gives it and its writer takes it:
// paragraphs of runs, each run a text in one character format or one picture.
// Texts are UTF-8; "\n" inside a run is a line break within the paragraph, "\t" a
// tab. The window turns this into a Qt text document; nothing here uses Qt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrova::viewer {

struct RtfCharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 24;            // font size in half-points (RTF's \fs)
  std::string font;               // family name; empty: the document's default
  std::optional<uint32_t> color;  // 0xRRGGBB; none: the text colour
  bool operator==(const RtfCharFormat&) const = default;
};

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfPicture {
  enum class Kind { Png, Jpeg };
  Kind kind = Kind::Png;
  std::string data;        // the file's bytes
  int32_t pixelWidth = 0;  // \picw, \pich (0 when not given)
  int32_t pixelHeight = 0;
  int32_t goalWidth = 0;  // \picwgoal, \pichgoal in twips (0 when not given)
  int32_t goalHeight = 0;
  bool operator==(const RtfPicture&) const = default;
};

struct RtfRun {
  std::string text;
  RtfCharFormat format;
  std::optional<RtfPicture> picture;  // a picture run has no text
  bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
  RtfAlign align = RtfAlign::Left;
  std::vector<RtfRun> runs;
  bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
  // Never empty after reading: text after the last \par is the last paragraph.
  std::vector<RtfParagraph> paragraphs;
  // What the reader passed over (pictures of other kinds, a cut file), one line each.
  std::vector<std::string> dropped;
};

}  // namespace zentrova::viewer
