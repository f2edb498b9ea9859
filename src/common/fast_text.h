#pragma once
// Replace and split for long texts (game records, game pages, detail lists): one
// pass over the text, pieces copied straight into the result, no rescanning of
// replaced text. Positions are 1-based byte positions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

// Text with at most `count` non-overlapping occurrences of `find` replaced,
// searching from position `start` (below 2 means the start); the part before
// `start` is kept. An empty `find` or a `count` below 1 returns Text unchanged.
// `ignoreCase` folds ASCII letters only, so lengths never change.
std::string FastReplace(std::string_view text, std::string_view find, std::string_view replacement, int64_t start = 1,
                        int64_t count = INT32_MAX, bool ignoreCase = false);

// The pieces of `text` between non-overlapping occurrences of `delimiter`, empty
// pieces kept; an empty text or delimiter gives the one piece `text`.
std::vector<std::string> FastSplit(std::string_view text, std::string_view delimiter);
// The same as views into `text`, for callers that only look at the pieces.
std::vector<std::string_view> FastSplitViews(std::string_view text, std::string_view delimiter);

// 1-based position of the n-th occurrence of `find` in `text`, occurrences
// allowed to overlap ("aaa", "aa", 2 gives 2); 0 when there are fewer or n < 1.
int64_t InStrNth(std::string_view text, std::string_view find, int64_t n);

}  // namespace zentrova
