/*
 * Checks the RTF reader, the writer and the shown sheet against each other. ReadRtf turns RTF text
 * into paragraphs of runs, and each run holds text, a character format and an optional picture.
 * WriteRtf and the escape functions go the other way, and ShownSheet reads a template and
 * recolours it. The round-trip tests feed WriteRtf output back into ReadRtf and compare whole
 * paragraph lists, so the two must agree on every field they carry.
 */
#include <gtest/gtest.h>

#include "viewer/png_encode.h"
#include "viewer/rtf_reader.h"
#include "viewer/rtf_writer.h"
#include "viewer/shown_sheet.h"

namespace zentrova::viewer {
namespace {

// The text of a paragraph's runs.
std::string TextOf(const RtfParagraph& paragraph) {
  std::string text;
  // Runs are joined with nothing between them, so a format change inside a paragraph does not show
  // in the text.
  for (const RtfRun& run : paragraph.runs) text += run.text;
  return text;
}

// Gives one string per paragraph, in order, so a wrong paragraph count fails the comparison as
// well as wrong text.
std::vector<std::string> Texts(const RtfDocument& document) {
  std::vector<std::string> texts;
  for (const RtfParagraph& paragraph : document.paragraphs) texts.push_back(TextOf(paragraph));
  return texts;
}

TEST(RtfReader, TextOfEachKindOfInput) {
  struct Case {
    std::string rtf;
    std::vector<std::string> paragraphs;
  };
  const Case cases[] = {
      {"{\\rtf1 Hello}", {"Hello"}},
      {"{\\rtf1 a\\par b\\par }", {"a", "b", ""}},
      {"{\\rtf1 a\\line b\\tab c}", {"a\nb\tc"}},
      {"{\\rtf1 \\{x\\} \\\\}", {"{x} \\"}},
      {"{\\rtf1\\ansi\\ansicpg1252 Caf\\'e9 \\'80 \\'93q\\'94}",
       {"Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"}},
      {"{\\rtf1\\uc1 \\u233?t\\u-10179?\\u-8704?}", {"\xC3\xA9t\xF0\x9F\x98\x80"}},
      {"{\\rtf1\\uc2 \\u233XYz}", {"\xC3\xA9z"}},
      {"{\\rtf1\\uc1 \\u233\\'e9z}", {"\xC3\xA9z"}},
      {"{\\rtf1 {\\*\\generator Msftedit;}{\\*\\unknown hidden}shown}", {"shown"}},
      {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{x}}{\\info{\\title T}}body}",
       {"body"}},
      {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", {"link"}},
      {"{\\rtf1 a\r\nb\nc}", {"abc"}},
      {"{\\rtf1 x\\\ny}", {"x", "y"}},
      {"{\\rtf1 \\emdash\\bullet\\~}", {"\xE2\x80\x94\xE2\x80\xA2\xC2\xA0"}},
      // Malformed: cut, stray braces, a cut control word, a bad \' escape.
      {"{\\rtf1 cut {\\b bold", {"cut bold"}},
      {"}}{\\rtf1 a}}}b", {"ab"}},
      {"{\\rtf1 a\\", {"a"}},
      {"{\\rtf1 a\\'zz b}", {"azz b"}},
      {"{\\rtf1 \\bin4 {}{}x}", {"x"}},
      {"{\\rtf1 \\bin999999 abc}", {""}},
      {"", {""}},
  };
  // Malformed input must still give a document. \bin4 takes the four bytes {}{} as data rather
  // than as groups. \bin999999 swallows the rest and leaves one empty paragraph. Empty input gives
  // one empty paragraph. The RTF is printed on failure to name the case.
  for (const Case& c : cases) EXPECT_EQ(Texts(ReadRtf(c.rtf)), c.paragraphs) << c.rtf;
}

TEST(RtfReader, FormatsFontsColoursAndAlignment) {
  RtfDocument doc = ReadRtf(
      "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1 Courier New;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}"
      "\\pard\\qc\\b\\fs28 Title\\par \\pard\\b0\\fs20 plain {\\i\\ul\\f1\\cf2 styled}\\ulnone\\cf1  red\\par "
      "\\qr right{\\b0 x}}");
  // \par twice gives three paragraphs. \pard resets the second to left, and \qr makes the third
  // right-aligned.
  ASSERT_EQ(doc.paragraphs.size(), 3u);
  const RtfParagraph& title = doc.paragraphs[0];
  EXPECT_EQ(title.align, RtfAlign::Center);
  ASSERT_EQ(title.runs.size(), 1u);
  EXPECT_TRUE(title.runs[0].format.bold);
  EXPECT_EQ(title.runs[0].format.halfPoints, 28);
  const RtfParagraph& body = doc.paragraphs[1];
  EXPECT_EQ(body.align, RtfAlign::Left);
  // The group around styled carries its italic, underline, font and colour, so closing it returns
  // the third run to non-italic, and \cf1 then makes that run red.
  ASSERT_EQ(body.runs.size(), 3u);
  EXPECT_EQ(body.runs[0].text, "plain ");
  EXPECT_FALSE(body.runs[0].format.bold);
  EXPECT_EQ(body.runs[0].format.halfPoints, 20);
  EXPECT_EQ(body.runs[1].text, "styled");
  EXPECT_TRUE(body.runs[1].format.italic);
  EXPECT_TRUE(body.runs[1].format.underline);
  EXPECT_EQ(body.runs[1].format.font, "Courier New");
  // The colour table starts with an empty entry, so \cf2 picks its second colour: red 0, green 128
  // and blue 255 pack as 0x0080FF.
  EXPECT_EQ(body.runs[1].format.color, 0x0080FFu);
  EXPECT_EQ(body.runs[2].text, " red");
  EXPECT_FALSE(body.runs[2].format.italic);
  EXPECT_EQ(body.runs[2].format.color, 0xFF0000u);
  EXPECT_EQ(doc.paragraphs[2].align, RtfAlign::Right);
}

TEST(RtfReader, PicturesOfKnownKindsAndOthersSkipped) {
  // Hex digits are read in pairs with spaces and line ends ignored, so 89504e47 and 0d0a make six
  // bytes. The four kept pictures are the PNG, the JPEG, the PNG inside \*\shppict and the \bin3
  // raw bytes. The \nonshppict copy is skipped.
  RtfDocument doc = ReadRtf(
      "{\\rtf1 a{\\pict\\pngblip\\picw2\\pich3\\picwgoal30\\pichgoal45 89504e47\r\n0d0a}"
      "{\\pict\\wmetafile8 0102}{\\pict\\jpegblip ffd8 ff}{\\*\\shppict{\\pict\\pngblip 01}}"
      "{\\nonshppict{\\pict\\wmetafile8 0304}}{\\pict\\pngblip\\bin3 xyz}{\\pict\\pngblip 0}b}");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  std::vector<RtfPicture> pictures;
  for (const RtfRun& run : doc.paragraphs[0].runs)
    if (run.picture) pictures.push_back(*run.picture);
  ASSERT_EQ(pictures.size(), 4u);
  EXPECT_EQ(pictures[0].data, std::string("\x89PNG\r\n", 6));
  EXPECT_EQ(pictures[0].pixelWidth, 2);
  EXPECT_EQ(pictures[0].goalHeight, 45);
  EXPECT_EQ(pictures[1].kind, RtfPicture::Kind::Jpeg);
  EXPECT_EQ(pictures[1].data, "\xff\xd8\xff");
  EXPECT_EQ(pictures[2].data, "\x01");
  EXPECT_EQ(pictures[3].data, "xyz");
  EXPECT_EQ(TextOf(doc.paragraphs[0]), "ab");
  EXPECT_FALSE(doc.dropped.empty());  // the metafile and the empty picture
}

TEST(RtfReader, DeepNestingCostsNoStack) {
  // 200000 open braces test that group depth is followed without a stack frame per group. The text
  // after the closing braces stays in the same paragraph.
  std::string rtf = "{\\rtf1 " + std::string(200000, '{') + "deep\\b x" + std::string(200000, '}') + " after}";
  RtfDocument doc = ReadRtf(rtf);
  EXPECT_EQ(Texts(doc), std::vector<std::string>{"deepx after"});
}

TEST(RtfWriter, EscapesEveryCharacterThatWouldBreakTheSheet) {
  EXPECT_EQ(EscapeRtfText("a{b}c\\d"), "a\\{b\\}c\\\\d");
  EXPECT_EQ(EscapeRtfText("caf\xC3\xA9"), "caf\\u233?");
  // A byte that does not start valid UTF-8, such as a lone 0xE9, is taken as code page 1252.
  EXPECT_EQ(EscapeRtfText("caf\xE9"), "caf\\u233?");     // code page 1252
  EXPECT_EQ(EscapeRtfText("\xE2\x82\xAC"), "\\u8364?");  // euro sign
  EXPECT_EQ(EscapeRtfText("\xEF\xBF\xBD"), "\\u-3?");    // above 32767: negative
  EXPECT_EQ(EscapeRtfText("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?");
  // Control bytes other than tab and newline, such as 0x01, are dropped.
  EXPECT_EQ(EscapeRtfText("a\tb\nc\x01"), "a\\tab b\\line c");
  // CR LF, LF and a lone CR each end exactly one paragraph.
  EXPECT_EQ(EscapeRtfParagraphs("a\r\nb\nc\rd"), "a\\par b\\par c\\par d");
}

// Covers braces and a backslash in text, and a font name holding the font table's ; separator. It
// also covers characters beyond 16 bits, a PNG with goal sizes, and a trailing empty paragraph.
TEST(RtfWriter, RoundTripKeepsTextFormatsAndPictures) {
  RtfDocument doc;
  RtfParagraph title;
  title.align = RtfAlign::Center;
  RtfCharFormat bold;
  bold.bold = true;
  bold.halfPoints = 28;
  bold.font = "Arial";
  title.runs.push_back({"{Title} \\ with braces", bold, std::nullopt});
  RtfParagraph body;
  RtfCharFormat plain;
  plain.font = "Font;With;Semicolons";
  plain.color = 0x123456;
  body.runs.push_back(
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC\n2nd line\tend", plain, std::nullopt});
  RtfPicture picture;
  uint32_t pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  picture.data = EncodePng(2, 2, pixels);
  picture.pixelWidth = 2;
  picture.pixelHeight = 2;
  picture.goalWidth = 30;
  picture.goalHeight = 30;
  body.runs.push_back({"", plain, picture});
  RtfCharFormat italic;
  italic.italic = true;
  italic.underline = true;
  body.runs.push_back({"after", italic, std::nullopt});
  doc.paragraphs = {title, body, RtfParagraph{}};
  std::string rtf = WriteRtf(doc);
  // Every byte below 0x80 shows that all non-ASCII text went out as escapes.
  for (unsigned char c : rtf) ASSERT_LT(c, 0x80) << "the written RTF is ASCII";
  RtfDocument back = ReadRtf(rtf);
  EXPECT_TRUE(back.dropped.empty());
  // Whole-document equality needs every format field, alignment and picture to survive the trip.
  EXPECT_EQ(back.paragraphs, doc.paragraphs);
}

TEST(ShownSheet, EveryTextTakesTheTextColourAndKeepsItWhenWritten) {
  // A template's own colours and plain text alike; Windows yellow (0x00FFFF) is RGB 0xFFFF00.
  const std::string sheet =
      "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 Red\\cf0  plain\\par {\\b bold}}";
  // The colour is passed with blue in the high byte and comes back as 0xRRGGBB. It also overrides
  // the template's own \cf1 red.
  RtfDocument shown = ShownSheet(sheet, 0x00FFFF);
  ASSERT_EQ(Texts(shown), (std::vector<std::string>{"Red plain", "bold"}));
  RtfDocument saved = ReadRtf(WriteRtf(shown));
  EXPECT_EQ(saved.paragraphs, shown.paragraphs);
  for (const RtfParagraph& paragraph : saved.paragraphs)
    for (const RtfRun& run : paragraph.runs) EXPECT_EQ(run.format.color, 0xFFFF00u) << run.text;
  // Recolouring keeps the other formats, so the bold group stays bold.
  EXPECT_TRUE(saved.paragraphs[1].runs[0].format.bold);
}

}  // namespace
}  // namespace zentrova::viewer
