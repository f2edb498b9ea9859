/*
 * Checks how the program names its temporaries and recognises its own items. TemporaryName builds
 * a hidden name from the target, a kind word, the process id and a serial, and keeps it within 255
 * bytes. A target too long to fit is cut on a UTF-8 character boundary, and the cut is marked by
 * '~'. HasOwnItemForm and CarriesRunTag must then tell these names, the aside and staging folders,
 * and older runs' names apart from a user's look-alikes.
 */
#include "platform/temporary_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/desktop.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// True when `text` does not end inside a UTF-8 character.
bool EndsBetweenCharacters(const std::string& text) {
  // Steps back over trailing continuation bytes (10xxxxxx), counting them, to reach the last lead
  // byte.
  size_t i = text.size();
  size_t continuation = 0;
  while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i, ++continuation;
  // Text that is empty or made only of continuation bytes counts as whole only when it is empty.
  if (i == 0) return continuation == 0;
  const auto lead = static_cast<unsigned char>(text[i - 1]);
  // The lead byte fixes how many continuation bytes must follow. For "é" (C3 A9), C3 wants 1 and
  // one was counted, so this is true. A lone trailing C3 wants 1 but has 0, so it is false.
  const size_t wanted = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  return continuation == wanted;
}

TEST(TemporaryName, FitsAFileNameAndShowsItsTargetForEveryLengthAndKind) {
  // 127 two-byte characters make 254 bytes, and the added "x" makes 255, so any cut falls among
  // two-byte characters and can split one.
  std::string accented;
  while (accented.size() < 254) accented += "\xc3\xa9";  // "é", two bytes each
  // Lengths run from short to the 255-byte limit. 241 leaves little room for the suffix, and the
  // last name starts with a three-byte character.
  const std::string names[] = {"a",
                               "pacman.zip",
                               std::string(200, 'r'),
                               std::string(241, 'r'),
                               std::string(255, 'r'),
                               accented + "x",
                               "\xe6\x97\xa5" + std::string(252, 'j')};
  const std::pair<TemporaryKind, std::string> kinds[] = {{TemporaryKind::kPart, "part"},
                                                         {TemporaryKind::kTmp, "tmp"},
                                                         {TemporaryKind::kOld, "old"},
                                                         {TemporaryKind::kUnzip, "unzip"}};
  for (const auto& [kind, text] : kinds) {
    for (const std::string& name : names) {
      const std::string temporary = TemporaryName(name, kind);
      SCOPED_TRACE(std::to_string(name.size()) + " bytes: " + temporary);
      EXPECT_LE(temporary.size(), 255u);
      EXPECT_TRUE(HasOwnItemForm(temporary));
      ASSERT_EQ(temporary[0], '.');
      // The kind word, this process's id and a serial close every name, so rfind finds the suffix
      // even when the target's own text contains it.
      const std::string tail = text + "-" + std::to_string(::getpid()) + "-";
      const size_t at = temporary.rfind(tail);
      ASSERT_NE(at, std::string::npos);
      ASSERT_GT(at, 1u);
      // The name is "." + kept + separator + suffix. For ".pacman.zip.part-123-0", at points at
      // "part", and substr(1, at-2) gives "pacman.zip".
      const std::string kept = temporary.substr(1, at - 2);
      // A '~' separator means the target was cut; otherwise the separator is '.' and the whole
      // target must appear.
      if (temporary[at - 1] == '~') {
        EXPECT_LT(kept.size(), name.size()) << "only a name too long is cut";
        EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
        EXPECT_TRUE(EndsBetweenCharacters(kept));
      } else {
        EXPECT_EQ(temporary[at - 1], '.');
        EXPECT_EQ(kept, name);
      }
    }
  }
  // Two calls with the same target and kind still differ, because the serial changes on each call.
  EXPECT_NE(TemporaryName("a", TemporaryKind::kTmp), TemporaryName("a", TemporaryKind::kTmp)) << "a serial each";
}

// Every name the program gives its own items has the form a later run asks of
// a recorded name before touching it, and carries its run's tag, the proof a
// later run takes; older runs' names have the form without the tag; a user's
// names, even close ones, have neither.
TEST(TemporaryName, OnlyTheProgramsOwnNamesHaveItsFormsAndOnlyItsNewOnesCarryItsTag) {
  testing::TempDir dir;
  const fs::path privateFolder = MakePrivateFolder(dir.path(), kPrivateFolderPrefix);
  ASSERT_FALSE(privateFolder.empty());
  // Covers an empty target, a normal target, both folder names and a private folder made on disk.
  for (const std::string& own : {TemporaryName("", TemporaryKind::kPart), TemporaryName("a.zip", TemporaryKind::kTmp),
                                 AsideFolderName(), StagingFolderName(), privateFolder.filename().string()}) {
    EXPECT_TRUE(HasOwnItemForm(own)) << own;
    EXPECT_TRUE(CarriesRunTag(own)) << own;
  }
  EXPECT_NE(AsideFolderName(), AsideFolderName()) << "a serial each";
  EXPECT_NE(StagingFolderName(), StagingFolderName()) << "a serial each";
  EXPECT_TRUE(HasStagingFolderForm(StagingFolderName()));
  // The staging form is narrower than the general own-item form, so an aside folder must not match
  // it.
  EXPECT_FALSE(HasStagingFolderForm(AsideFolderName()));
  // As older runs named them, with no tag: their records are read all the same,
  // but the names prove nothing.
  for (const std::string& older :
       {std::string(".zentrova-old"), std::string(".zentrova-old-1"), std::string(".zentrova-old-12"),
        std::string(kLayoutStagingFolder), std::string(".game.zip.tmp-2-0"), std::string(".long~part-4000000-12"),
        std::string(".unzip-7-3")}) {
    // Names in older runs' forms are still recognised as the program's own, but without a run tag
    // they are taken as no proof.
    EXPECT_TRUE(HasOwnItemForm(older)) << older;
    EXPECT_FALSE(CarriesRunTag(older)) << older;
  }
  // Each of these near misses differs from an own form in one part, such as a missing dot, a
  // missing or empty number, a wrong kind word, or a malformed hex field, so neither check may
  // accept it.
  for (const char* users : {"photo.jpg",
                            ".photo.jpg",
                            "Temp",
                            ".photo.jpg.part",
                            ".photo.jpg.part-12",
                            ".photo.jpg.part-12-",
                            ".photo.jpg.part--3",
                            "photo.jpg.part-12-3",
                            ".photo.jpg-part-12-3",
                            ".photo.jpg.copy-12-3",
                            "..part-12-3",
                            ".zentrova-old-",
                            ".zentrova-old-x",
                            ".zentrova-older",
                            ".zentrova-installed",
                            "zentrova-",
                            "zentrova-abc",
                            "zentrova-abcdefg",
                            "zentrova-ab.def",
                            "zentrova-test-Ab12Cd",
                            ".photo.jpg.part-12-0a1b2c3-3",
                            ".photo.jpg.part-12-0A1B2C3D-3",
                            ".photo.jpg.part-0a1b2c3d-3",
                            ".photo.jpg.part-12-0a1b2c3d-",
                            ".photo.jpg.part-12-0a1b2c3g-3",
                            ".zentrova-old-12-0a1b2c3-3",
                            ".zentrova-install-12-0a1b2c3d-",
                            ".zentrova-install-0a1b2c3d-3",
                            ".zentrova-installed-12-0a1b2c3d-3",
                            "zentrova-install-12-0a1b2c3d-3"}) {
    EXPECT_FALSE(HasOwnItemForm(users)) << users;
    EXPECT_FALSE(CarriesRunTag(users)) << users;
  }
}

}  // namespace
}  // namespace zentrova::platform
