/*
 * Tests the parts of a trash info record. PercentEncodePath escapes every byte except slashes and
 * unreserved characters, whatever the C locale. TrashName shortens a name so that it and
 * ".trashinfo" fit in 255 bytes without splitting a UTF-8 character. TrashInfoRecord writes the
 * header, the encoded path and a local deletion date. Latin1Locale switches the whole process's
 * locale for one test and restores the previous locale when it is destroyed.
 */
#include "platform/trash_record.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace zentrova::platform {
namespace {

// A Latin-1 locale for the whole process, as Qt sets it from such a desktop: the
// C library then calls the byte E9 ("é") a letter.
class Latin1Locale {
 public:
  Latin1Locale() {
    // The returned string may be overwritten by the next setlocale call, so it is copied before
    // the locale changes.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    previous_ = previous ? previous : "C";
    // Records whether the system has this locale, so the test can fail loudly instead of passing
    // without it.
    set_ = std::setlocale(LC_ALL, "fr_FR.ISO-8859-1") != nullptr;
  }
  ~Latin1Locale() { std::setlocale(LC_ALL, previous_.c_str()); }
  Latin1Locale(const Latin1Locale&) = delete;
  Latin1Locale& operator=(const Latin1Locale&) = delete;
  bool InForce() const { return set_; }

 private:
  std::string previous_;
  bool set_ = false;
};

TEST(PercentEncodePath, EncodesEveryByteButTheUnreservedWhateverTheLocale) {
  Latin1Locale latin1;
  ASSERT_TRUE(latin1.InForce()) << "the locale fr_FR.ISO-8859-1 cannot be set: run scripts/install-dependencies.sh";
  struct Case {
    std::string path;
    std::string encoded;
  };
  const Case cases[] = {
      {"/roms/pac-man_1.0~.zip", "/roms/pac-man_1.0~.zip"},
      {"/a b/100%.zip", "/a%20b/100%25.zip"},
      {"/line\nbreak", "/line%0Abreak"},
      {"/caf\xC3\xA9", "/caf%C3%A9"},
      {"/latin\xE9\xFF", "/latin%E9%FF"},
      {"/q?#&+=:;", "/q%3F%23%26%2B%3D%3A%3B"},
  };
  // In this locale the byte E9 counts as a letter, so a locale-aware check would leave it
  // unescaped. The expected "%E9%FF" rules that out.
  for (const Case& c : cases) EXPECT_EQ(PercentEncodePath(c.path), c.encoded) << c.path;
}

TEST(TrashName, ShortensLongNamesBetweenUtf8CharactersSoTheRecordNameFits) {
  const std::string ascii(255, 'a');
  EXPECT_EQ(TrashName(ascii, 0), std::string(245, 'a'));
  // 245 bytes plus ".trashinfo" (10 bytes) make 255. The suffix ".12" takes 3 more bytes, leaving
  // room for 242.
  EXPECT_EQ(TrashName(ascii, 12), std::string(242, 'a') + ".12");
  // 127 two-byte characters: 245 bytes would cut the last one in half.
  std::string accents;
  for (int i = 0; i < 127; ++i) accents += "\xC3\xA9";
  std::string shortened = TrashName(accents, 0);
  // 127 × 2 = 254 bytes. A cut at 245 would fall inside the 123rd character, so it backs off to
  // 244.
  EXPECT_EQ(shortened.size(), 244u);
  EXPECT_EQ(shortened, accents.substr(0, 244));
  // Names that fit stay as they are.
  EXPECT_EQ(TrashName("pacman.zip", 0), "pacman.zip");
  EXPECT_EQ(TrashName("pacman.zip", 2), "pacman.zip.2");
  for (int attempt : {0, 1, 9999}) {
    EXPECT_LE(TrashName(accents, attempt).size() + std::string(".trashinfo").size(), 255u) << attempt;
  }
}

TEST(TrashInfoRecord, HoldsTheEncodedPathAndTheLocalDate) {
  std::string record = TrashInfoRecord("/roms/a b.zip", 0);
  EXPECT_EQ(record.rfind("[Trash Info]\nPath=/roms/a%20b.zip\nDeletionDate=", 0), 0u) << record;
  // The local date for time 0 depends on the time zone but always has the same length, so only the
  // size is compared.
  EXPECT_EQ(record.size(), std::string("[Trash Info]\nPath=/roms/a%20b.zip\nDeletionDate=1970-01-01T00:00:00\n").size());
}

}  // namespace
}  // namespace zentrova::platform
