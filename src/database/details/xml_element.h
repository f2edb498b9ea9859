#pragma once
// The small XML reader the game block needs: a scanner that walks the tags of a
// text (start tags, end tags and the rest: comments, declarations, CDATA), and
// the attribute reader that turns one start tag into key/value pairs. Text
// between tags is passed over. Nothing is kept: views point into the caller's
// text, which must outlive them.
//
// Malformed input is counted, never thrown: a start tag broken by a "<" before
// its ">" is left out and counted; a text that ends inside a tag stops the scan
// and says so (cutShort), so a caller holding only the start of a file can read
// on and try again.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

// One attribute as it stands in the tag: its name and its value without the
// quotes, not decoded. Views into the tag's text. `mayHoldEntity` is false only
// where the reader saw that the value holds no "&".
struct XmlRawAttribute {
  std::string_view name;
  std::string_view raw;
  bool mayHoldEntity = true;
};

struct XmlTag {
  enum class Kind { Start, End, Other };
  Kind kind = Kind::Other;
  // Start: the element name and its attributes, without "<", ">" and a closing
  // "/"; End: the element name; Other: the whole tag.
  std::string_view text;
  std::string_view name;
  bool selfClosing = false;  // "<name .../>"
};

class XmlTagScanner {
 public:
  explicit XmlTagScanner(std::string_view text) : text_(text) {}

  // The next tag; false when no whole tag is left.
  bool Next(XmlTag& tag);
  // The attributes of `tag`, the start tag the last Next returned, as
  // ParseRawXmlAttributes gives them; `dropped` is set to the count of
  // malformed ones. Valid until the next call of Next.
  const std::vector<XmlRawAttribute>& Attributes(const XmlTag& tag, size_t& dropped);
  // True when the text ended inside a tag (the last Next returned false for it).
  bool cutShort() const { return cutShort_; }
  // Start tags left out because a "<" came before their ">".
  int brokenTags() const { return brokenTags_; }

 private:
  // Reads a plain start tag (name, then name="value" pairs) in one pass and
  // keeps its attributes; false, with nothing kept, for anything else.
  bool ReadPlainStartTag(size_t open, XmlTag& tag);
  // The next "<" from `from`; npos when there is none.
  size_t FindOpen(size_t from) const;

  std::string_view text_;
  size_t pos_ = 0;
  size_t nextOpen_ = std::string_view::npos;  // the "<" found past the last start tag
  bool cutShort_ = false;
  int brokenTags_ = 0;
  std::vector<XmlRawAttribute> attributes_;
  std::string_view attributesOf_;  // the tag text `attributes_` was read from
};

// One attribute as the block parser keys it: the element name, "_" and the
// attribute name ("rom_crc"); the value without its quotes, entities decoded.
struct XmlAttribute {
  std::string key;
  std::string value;
};

// Appends a pair for every name="value" (or name='value') attribute of `tagText`,
// the text of a start tag: the element name, blanks, then the attributes. Each
// value is decoded once, after the split, so a decoded quote or "&" never cuts
// or changes another attribute. An attribute without "=" or without a closing
// quote, or with an unquoted value, is left out; the count of those is returned.
size_t ParseXmlAttributes(std::string_view tagText, std::vector<XmlAttribute>& pairs);

// The same as ParseXmlAttributes, for callers that decode only the values they
// use: pairs keep the attribute name alone and the raw value.
size_t ParseRawXmlAttributes(std::string_view tagText, std::vector<XmlRawAttribute>& pairs);

// `raw` with the XML entities replaced: &amp; &lt; &gt; &quot; &apos; and the
// numeric &#N; and &#xH; (as UTF-8). A reference that names no character (an
// unknown name, no ";", code 0, a surrogate, beyond U+10FFFF) stays as it is.
std::string DecodeXmlAttributeValue(std::string_view raw);

}  // namespace zentrova
