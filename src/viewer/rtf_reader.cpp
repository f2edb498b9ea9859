/*
 * Parses RTF in one loop with no recursion. Run hands "{" and "}" to OpenGroup and CloseGroup,
 * backslashes to ControlSequence (then Word or ControlSymbol), and other bytes to PlainByte and
 * Character. A stack of GroupState copies holds format, alignment and destination per group; the
 * destination decides whether characters become text runs, a font name, a colour entry, picture
 * bytes or nothing. Font and colour tables fill fonts_ and colors_ as they are read, so later \f
 * and \cf only resolve entries already seen. A \pict group records its stack depth and collects
 * data until CloseGroup reaches that depth and FinishPicture adds a picture run.
 */
#include "viewer/rtf_reader.h"

#include <algorithm>
#include <array>
#include <map>

namespace zentrova::viewer {

namespace {

// Past this depth, braces are only counted in overflow_, and their content goes to the state of
// the deepest real group.
constexpr size_t kMaxDepth = 200;
// Longer control words are cut to this many letters, and the remaining letters are consumed and
// dropped.
constexpr int kMaxWordLength = 32;

// Where the characters of a group go.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

// Copied into a new group on "{" and discarded on "}", so formatting set inside a group ends with
// it.
struct GroupState {
  RtfCharFormat format;
  RtfAlign align = RtfAlign::Left;
  Destination destination = Destination::Text;
  int unicodeSkip = 1;  // \uc: fallback characters after each \u
  // Set by "\*" and consumed by the next control word of the same group.
  bool starPending = false;
};

// Other is a recognised but unsupported picture format; None means no format word was seen.
enum class PictureKind { None, Png, Jpeg, Other };

// Code points above U+10FFFF or in the surrogate range become U+FFFD; e.g. U+2014 gives E2 80 94.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Groups whose content is never shown.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::array<std::string_view, 30> kWords = {"stylesheet",
                                                              "info",
                                                              "header",
                                                              "headerl",
                                                              "headerr",
                                                              "headerf",
                                                              "footer",
                                                              "footerl",
                                                              "footerr",
                                                              "footerf",
                                                              "footnote",
                                                              "listtable",
                                                              "listoverridetable",
                                                              "revtbl",
                                                              "rsidtbl",
                                                              "generator",
                                                              "xmlnstbl",
                                                              "themedata",
                                                              "colorschememapping",
                                                              "latentstyles",
                                                              "datastore",
                                                              "fldinst",
                                                              "nonshppict",
                                                              "pntext",
                                                              "pntxta",
                                                              "pntxtb",
                                                              "filetbl",
                                                              "object",
                                                              "userprops",
                                                              "mmathPr"};
  // A linear search over the fixed list.
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

// Used once per input: Run moves document_ out. It starts with one empty paragraph and one base
// group, so back() is always valid and CloseGroup never pops the base.
class Reader {
 public:
  explicit Reader(std::string_view rtf) : in_(rtf) { document_.paragraphs.emplace_back(); }

  RtfDocument Run() {
    while (pos_ < in_.size()) {
      char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        OpenGroup();
      } else if (c == '}') {
        ++pos_;
        CloseGroup();
      } else if (c == '\\') {
        ++pos_;
        ControlSequence();
      } else {
        ++pos_;
        PlainByte(c);
      }
    }
    // The count includes groups past the depth limit; e.g. input ending after "{\rtf1 {\b x"
    // leaves a stack of 3, reported as 2 open groups.
    if (stack_.size() > 1 || overflow_ > 0)
      document_.dropped.push_back("the text ends inside " + std::to_string(stack_.size() - 1 + overflow_) +
                                  " open groups");
    // A \pict group that never closed has its collected bytes discarded.
    if (pictureDepth_ != 0) document_.dropped.push_back("a picture cut short was skipped");
    return std::move(document_);
  }

 private:
  GroupState& State() { return stack_.back(); }

  void OpenGroup() {
    skipFallback_ = 0;
    if (stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    GroupState next = State();
    // Keeps a pending "\*" from reaching the child group.
    next.starPending = false;
    stack_.push_back(next);
  }

  void CloseGroup() {
    skipFallback_ = 0;
    // Overflow braces are matched first so the real stack stays aligned with the input.
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.size() <= 1) return;  // a stray "}" closes nothing
    // Runs before the pop because FinishPicture reads the enclosing group's format from the entry
    // below the top.
    if (pictureDepth_ == stack_.size()) FinishPicture();
    // Only the closing of the outermost font-table group flushes a name that had no ";", not its
    // inner per-font groups.
    if (State().destination == Destination::FontTable &&
        stack_[stack_.size() - 2].destination != Destination::FontTable)
      FinishFontName();
    stack_.pop_back();
  }

  void ControlSequence() {
    // A backslash at the very end of the input is ignored.
    if (pos_ >= in_.size()) return;
    char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_]) && pos_ - start < kMaxWordLength) ++pos_;
    std::string_view word = in_.substr(start, pos_ - start);
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;  // an overlong word is cut
    bool hasParam = false;
    bool negative = false;
    int64_t param = 0;
    // A "-" counts as a sign only when a digit follows it.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      hasParam = true;
      // Stops accumulating at 10^11, so a long run of digits cannot overflow; the extra digits are
      // still consumed.
      if (param < 100000000000LL) param = param * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    // One space after a control word is its delimiter and is consumed.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    // E.g. \bin99999999999 gives INT32_MAX.
    param = std::clamp<int64_t>(negative ? -param : param, INT32_MIN, INT32_MAX);
    Word(word, hasParam, static_cast<int32_t>(param));
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Character(static_cast<unsigned char>(c));
        break;
      case '~':
        Unicode(0xA0);
        break;
      case '_':
        Unicode(0x2011);
        break;
      case '\'': {
        // Without two hex digits, nothing is emitted and the following bytes are read as plain
        // text.
        if (pos_ + 1 < in_.size() && HexValue(in_[pos_]) >= 0 && HexValue(in_[pos_ + 1]) >= 0) {
          auto byte = static_cast<unsigned char>(HexValue(in_[pos_]) * 16 + HexValue(in_[pos_ + 1]));
          pos_ += 2;
          if (skipFallback_ > 0) {
            --skipFallback_;
            break;
          }
          Unicode(Cp1252ToUnicode(byte));
        }
        break;
      }
      case '*':
        State().starPending = true;
        break;
      case '\r':
      // A backslash followed by a line break acts as \par.
      case '\n':
        Word("par", false, 0);
        break;
      default:
        break;  // "\-", "\:", "\|" and unknown symbols show nothing
    }
  }

  void Word(std::string_view word, bool hasParam, int32_t param) {
    GroupState& state = State();
    // Any "\*" destination other than \shppict makes the whole group skipped.
    if (state.starPending) {
      state.starPending = false;
      if (word != "shppict") {
        state.destination = Destination::Skip;
        return;
      }
    }
    // \bin is still handled inside skipped groups, so its raw bytes are jumped over rather than
    // parsed as braces or words.
    if (state.destination == Destination::Skip && word != "bin") return;
    if (word == "bin") {
      size_t count = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
      count = std::min(count, in_.size() - pos_);
      // Raw \bin bytes are kept only when directly inside the open picture.
      if (state.destination == Destination::Picture && pictureDepth_ != 0) pictureData_.append(in_.substr(pos_, count));
      pos_ += count;
      return;
    }
    if (word == "u") {
      int32_t code = param < 0 ? param + 65536 : param;
      UnicodeFromRtf(static_cast<uint32_t>(code));
      // Set after the character so the fallback that follows it is dropped.
      skipFallback_ = state.unicodeSkip;
      return;
    }
    // Any other control word also counts as one fallback character.
    if (skipFallback_ > 0) --skipFallback_;
    if (word == "uc") {
      state.unicodeSkip = std::clamp(hasParam ? param : 1, 0, 10);
      return;
    }
    if (word == "fonttbl") {
      state.destination = Destination::FontTable;
      return;
    }
    if (word == "colortbl") {
      state.destination = Destination::ColorTable;
      // An entry with no components (such as the empty first entry in "{\colortbl;") is stored as
      // no colour.
      colorSet_ = false;
      return;
    }
    if (word == "pict") {
      state.destination = Destination::Picture;
      StartPicture();
      return;
    }
    // These groups are skipped even when no "\*" precedes them.
    if (IsSkippedDestination(word)) {
      state.destination = Destination::Skip;
      return;
    }
    switch (state.destination) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        if (word == "f") {
          // A new \f in the table flushes the previous name, which may have had no closing ";".
          FinishFontName();
          fontNumber_ = param;
        }
        return;
      case Destination::ColorTable:
        if (word == "red" || word == "green" || word == "blue") {
          int value = std::clamp(param, 0, 255);
          (word == "red" ? red_ : word == "green" ? green_ : blue_) = value;
          colorSet_ = true;
        }
        return;
      case Destination::Picture:
        PictureWord(word, hasParam, param);
        return;
      case Destination::Text:
        break;
    }
    RtfCharFormat& format = state.format;
    // A bare word or a nonzero parameter turns a property on; \b0 turns it off.
    bool on = !hasParam || param != 0;
    if (word == "par" || word == "page" || word == "sect" || word == "row") {
      NewParagraph();
    } else if (word == "line") {
      Text("\n");
    } else if (word == "tab" || word == "cell") {
      Text("\t");
    } else if (word == "b") {
      format.bold = on;
    } else if (word == "i") {
      format.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash") {
      format.underline = on;
    } else if (word == "ulnone") {
      format.underline = false;
    } else if (word == "fs") {
      // Sizes outside 1 through 3276 half-points fall back to 24.
      format.halfPoints = hasParam && param > 0 && param <= 3276 ? param : 24;
    } else if (word == "f") {
      format.font = FontName(param);
    } else if (word == "deff") {
      defaultFont_ = param;
    } else if (word == "cf") {
      format.color.reset();
      // \cf0, an unknown index or an entry with no components all leave the text colour.
      if (param > 0 && static_cast<size_t>(param) < colors_.size()) format.color = colors_[static_cast<size_t>(param)];
    } else if (word == "plain") {
      format = RtfCharFormat{};
      // \plain keeps the font chosen by \deff, looked up at this point.
      format.font = FontName(defaultFont_);
    } else if (word == "pard" || word == "ql") {
      SetAlign(RtfAlign::Left);
    } else if (word == "qc") {
      SetAlign(RtfAlign::Center);
    } else if (word == "qr") {
      SetAlign(RtfAlign::Right);
    } else if (word == "qj") {
      SetAlign(RtfAlign::Justify);
    } else if (word == "emdash") {
      Unicode(0x2014);
    } else if (word == "endash") {
      Unicode(0x2013);
    } else if (word == "bullet") {
      Unicode(0x2022);
    } else if (word == "lquote") {
      Unicode(0x2018);
    } else if (word == "rquote") {
      Unicode(0x2019);
    } else if (word == "ldblquote") {
      Unicode(0x201C);
    } else if (word == "rdblquote") {
      Unicode(0x201D);
    } else if (word == "emspace" || word == "enspace") {
      // Em and en spaces become plain spaces.
      Unicode(' ');
    }
  }

  void PlainByte(char c) {
    // Raw line breaks are not text in RTF; \par and \line carry breaks.
    if (c == '\r' || c == '\n') return;
    if (skipFallback_ > 0) {
      --skipFallback_;
      return;
    }
    Character(static_cast<unsigned char>(c));
  }

  // One byte of text in the current destination.
  void Character(unsigned char byte) {
    switch (State().destination) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        // ";" ends a font entry; fontNumber_ is reset so stray text after it is stored under no
        // number.
        if (byte == ';') {
          FinishFontName();
          fontNumber_ = -1;
        } else if (byte >= 0x20) {
          AppendUtf8(fontName_, Cp1252ToUnicode(byte));
        }
        return;
      case Destination::ColorTable:
        // ";" closes a colour entry; e.g. "\red255\green0\blue0;" adds 0xFF0000 and resets the
        // components.
        if (byte == ';') {
          colors_.push_back(colorSet_ ? std::optional<uint32_t>((static_cast<uint32_t>(red_) << 16) |
                                                                (static_cast<uint32_t>(green_) << 8) |
                                                                static_cast<uint32_t>(blue_))
                                      : std::nullopt);
          red_ = green_ = blue_ = 0;
          colorSet_ = false;
        }
        return;
      case Destination::Picture: {
        // Non-hex bytes such as spaces and line breaks are ignored; two digits make a byte, e.g.
        // "89" gives 0x89.
        int value = HexValue(static_cast<char>(byte));
        if (value < 0 || pictureDepth_ == 0) return;
        if (nibble_ < 0) {
          nibble_ = value;
        } else {
          pictureData_ += static_cast<char>(nibble_ * 16 + value);
          nibble_ = -1;
        }
        return;
      }
      case Destination::Text:
        if (byte == '\t') {
          Text("\t");
        } else if (byte >= 0x20) {
          Unicode(Cp1252ToUnicode(byte));
        }
        return;
    }
  }

  // \uN: surrogate halves are paired; a lone half shows as U+FFFD.
  void UnicodeFromRtf(uint32_t code) {
    if (code >= 0xD800 && code <= 0xDBFF) {
      highSurrogate_ = code;
      return;
    }
    if (code >= 0xDC00 && code <= 0xDFFF && highSurrogate_ != 0) {
      code = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (code - 0xDC00);
    }
    highSurrogate_ = 0;
    Unicode(code);
  }

  // Also sets the paragraph being read, so an alignment given after its text still applies to it.
  void SetAlign(RtfAlign align) {
    State().align = align;
    document_.paragraphs.back().align = align;
  }

  // Only the text and font-table destinations keep characters.
  void Unicode(uint32_t code) {
    // Control characters show nothing (tabs and line breaks have their own words).
    if (code < 0x20) return;
    switch (State().destination) {
      case Destination::Text: {
        std::string utf8;
        AppendUtf8(utf8, code);
        Text(utf8);
        return;
      }
      case Destination::FontTable:
        AppendUtf8(fontName_, code);
        return;
      default:
        return;
    }
  }

  // Appends to the last run when it has the same format and is not a picture; e.g. "\b a\b0 b"
  // gives two runs. Each call also stamps the paragraph with the current alignment.
  void Text(std::string_view utf8) {
    RtfParagraph& paragraph = document_.paragraphs.back();
    const RtfCharFormat& format = State().format;
    paragraph.align = State().align;
    if (paragraph.runs.empty() || paragraph.runs.back().picture || paragraph.runs.back().format != format) {
      paragraph.runs.push_back(RtfRun{std::string(), format, std::nullopt});
    }
    paragraph.runs.back().text.append(utf8);
  }

  // The closing paragraph keeps the current alignment, and the new one starts with it.
  void NewParagraph() {
    document_.paragraphs.back().align = State().align;
    document_.paragraphs.emplace_back();
    document_.paragraphs.back().align = State().align;
  }

  void FinishFontName() {
    std::string_view name = fontName_;
    size_t start = name.find_first_not_of(' ');
    size_t end = name.find_last_not_of(' ');
    std::string trimmed =
        start == std::string_view::npos ? std::string() : std::string(name.substr(start, end - start + 1));
    // An empty buffer does not overwrite a name already stored under that number, but it does
    // record an empty name for a new number.
    if (fontNumber_ >= 0 && (!trimmed.empty() || !fontName_.empty() || !fonts_.contains(fontNumber_)))
      fonts_[fontNumber_] = trimmed;
    fontName_.clear();
  }

  // An unknown number gives an empty name, which means the default font.
  std::string FontName(int32_t number) const {
    auto found = fonts_.find(number);
    return found == fonts_.end() ? std::string() : found->second;
  }

  void StartPicture() {
    if (pictureDepth_ != 0) {  // a picture inside a picture: the outer one is dropped
      document_.dropped.push_back("a picture inside a picture was skipped");
    }
    // The depth of the \pict group; CloseGroup calls FinishPicture when the stack is back at this
    // size.
    pictureDepth_ = stack_.size();
    pictureKind_ = PictureKind::None;
    pictureData_.clear();
    nibble_ = -1;
    picture_ = RtfPicture{};
    otherKind_.clear();
  }

  void PictureWord(std::string_view word, bool hasParam, int32_t param) {
    // Negative or missing sizes become 0; e.g. \picw-5 gives 0.
    int32_t value = hasParam ? std::max(param, 0) : 0;
    if (word == "pngblip") {
      pictureKind_ = PictureKind::Png;
    } else if (word == "jpegblip") {
      pictureKind_ = PictureKind::Jpeg;
    } else if (word == "wmetafile" || word == "emfblip" || word == "macpict" || word == "dibitmap" ||
               word == "wbitmap" || word == "pmmetafile") {
      pictureKind_ = PictureKind::Other;
      otherKind_ = std::string(word);
    } else if (word == "picw") {
      picture_.pixelWidth = value;
    } else if (word == "pich") {
      picture_.pixelHeight = value;
    } else if (word == "picwgoal") {
      picture_.goalWidth = value;
    } else if (word == "pichgoal") {
      picture_.goalHeight = value;
    }
  }

  void FinishPicture() {
    pictureDepth_ = 0;
    if (pictureKind_ == PictureKind::Other) {
      document_.dropped.push_back("a picture of kind " + otherKind_ + " was skipped");
      return;
    }
    // A picture needs both a supported format word and data.
    if (pictureKind_ == PictureKind::None || pictureData_.empty()) {
      document_.dropped.push_back("a picture of no known kind was skipped");
      return;
    }
    picture_.kind = pictureKind_ == PictureKind::Png ? RtfPicture::Kind::Png : RtfPicture::Kind::Jpeg;
    picture_.data = std::move(pictureData_);
    pictureData_.clear();
    RtfParagraph& paragraph = document_.paragraphs.back();
    // The picture takes the format of the group around it.
    const GroupState& outer = stack_[stack_.size() - 2];
    paragraph.runs.push_back(RtfRun{std::string(), outer.format, std::move(picture_)});
    picture_ = RtfPicture{};
  }

  std::string_view in_;
  size_t pos_ = 0;
  RtfDocument document_;
  std::vector<GroupState> stack_{GroupState{}};
  // Braces opened past kMaxDepth and not yet closed.
  size_t overflow_ = 0;
  int skipFallback_ = 0;
  uint32_t highSurrogate_ = 0;

  std::map<int32_t, std::string> fonts_;
  // The number of the font entry being read; -1 when none is pending.
  int32_t fontNumber_ = -1;
  int32_t defaultFont_ = 0;
  std::string fontName_;

  // Indexed by \cf; entry 0 is normally the empty automatic colour.
  std::vector<std::optional<uint32_t>> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorSet_ = false;

  size_t pictureDepth_ = 0;  // the stack size of the open \pict group; 0: none
  PictureKind pictureKind_ = PictureKind::None;
  std::string pictureData_;
  // The pending high half-byte of picture hex; -1 when none.
  int nibble_ = -1;
  RtfPicture picture_;
  std::string otherKind_;
};

}  // namespace

uint32_t Cp1252ToUnicode(unsigned char byte) {
  static constexpr std::array<uint16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Only 0x80 through 0x9F are looked up in the table; all other bytes equal their code point.
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

RtfDocument ReadRtf(std::string_view rtf) { return Reader(rtf).Run(); }

}  // namespace zentrova::viewer
