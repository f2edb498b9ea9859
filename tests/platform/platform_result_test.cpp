#include "platform/platform_result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "support/french_locale.h"

namespace zentrova::platform {
namespace {

TEST(PlatformResult, SuccessHasNoReasonAndAFailureAlwaysHasOne) {
  PlatformResult done = PlatformResult::Success();
  EXPECT_TRUE(done);
  EXPECT_EQ(done.error, "");

  PlatformResult refused = PlatformResult::Failure("cannot write x: No space left on device");
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error, "cannot write x: No space left on device");

  PlatformResult silent = PlatformResult::Failure("");
  EXPECT_FALSE(silent);
  EXPECT_FALSE(silent.error.empty());
}

// A failure made of a kind keeps its values for the windows and reads, in
// `error`, as the English sentence the log takes; a path that holds a
// placeholder or a bar is put in as it is.
TEST(PlatformResult, AKindsSentenceHoldsItsValuesAsTheyAre) {
  const std::string odd = "/x/%2|%3";
  PlatformResult replaced = KindFailure(FailureKind::FolderStandsThere, odd);
  EXPECT_EQ(replaced.error, "cannot replace /x/%2|%3: a folder stands there");
  EXPECT_EQ(replaced.failure.kind, FailureKind::FolderStandsThere);
  EXPECT_EQ(replaced.failure.path, odd);

  PlatformResult moved = KindFailure(FailureKind::MoveOnto, "/a", ENOSPC, "/b");
  EXPECT_EQ(moved.error, std::string("cannot move /a to /b: ") + std::strerror(ENOSPC));
  EXPECT_EQ(moved.failure.err, ENOSPC);

  PlatformResult kept =
      CarriedFailure(FailureKind::OldFileNotKept, "/d/f", KindFailure(FailureKind::TrashFull, "/d/f"));
  kept.Also(ErrnoFailure(FailureKind::PutBackIs, "f", EACCES));
  EXPECT_EQ(kept.error,
            "the file already at /d/f cannot be kept in the trash (cannot delete /d/f: the trash holds too many items "
            "of that name); it is not replaced; cannot put f back from the trash (it is ): " +
                std::string(std::strerror(EACCES)));
  EXPECT_EQ(kept.error, EnglishFailureSentence(kept.failure));
  ASSERT_EQ(kept.failure.inner.size(), 1U);
  EXPECT_EQ(kept.failure.inner[0].kind, FailureKind::TrashFull);
}

// The log keeps English under a French desktop, whose locale the C library
// follows: the system's words in `error` are the C locale's.
TEST(PlatformResult, TheLogsSentenceKeepsTheSystemsEnglishWordsUnderAFrenchLocale) {
  testing::FrenchLocale french;
  ASSERT_TRUE(french.InForce()) << testing::FrenchLocale::kMissing;
  EXPECT_EQ(KindFailure(FailureKind::WriteInto, "/roms", ENOSPC).error,
            "cannot write into /roms: No space left on device");
  EXPECT_EQ(PlatformResult::Failure(PlatformFailure{FailureKind::Said, {}, {}, EACCES, {}, {}, {}}).error,
            "Permission denied");
  EXPECT_EQ(EnglishErrorWords(ENOENT), "No such file or directory");
}

}  // namespace
}  // namespace zentrova::platform
