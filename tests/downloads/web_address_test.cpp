/*
 * Checks that FileNameFromUrl keeps the last path segment of a URL without its query or fragment.
 * It must give the empty text for a folder, for a ".." segment and for a path holding an encoded
 * slash.
 */
#include "downloads/web_address.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

TEST(FileNameFromUrl, KeepsOnlyPlainNames) {
  struct Case {
    const char* url;
    const char* name;
  } cases[] = {{"https://site/data/history.zip", "history.zip"},
               {"https://site/data/history.zip?x=1", "history.zip"},
               {"https://site/data/..", ""},
               {"https://site/data/", ""},
               {"https://site/a%2F..%2Fb", ""},
               {"https://site/version.txt#top", "version.txt"}};
  for (const auto& c : cases) EXPECT_EQ(FileNameFromUrl(c.url), c.name) << c.url;
}

}  // namespace
}  // namespace zentrova
