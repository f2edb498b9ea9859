/*
 * Replaces and splits text by copying the untouched pieces of the original between matches, so
 * each byte is read once. With ignoreCase the search runs on lowered copies while the copying uses
 * the original. That works because folding keeps every byte in place.
 */
#include "common/fast_text.h"

#include <algorithm>

#include "platform/path_names.h"

namespace zentrova {

std::string FastReplace(std::string_view text, std::string_view find, std::string_view replacement, int64_t start,
                        int64_t count, bool ignoreCase) {
  if (find.empty() || count < 1 || find.size() > text.size()) return std::string(text);
  std::string foldedText, foldedFind;
  std::string_view haystack = text, needle = find;
  if (ignoreCase) {
    foldedText = platform::AsciiLower(text);
    foldedFind = platform::AsciiLower(find);
    haystack = foldedText;
    needle = foldedFind;
  }
  // Turns the 1-based start into a 0-based offset, clamped to the length: start 5 gives offset 4.
  size_t from = start < 2 ? 0 : static_cast<size_t>(std::min<int64_t>(start - 1, static_cast<int64_t>(text.size())));
  size_t match = haystack.find(needle, from);
  if (match == std::string_view::npos) return std::string(text);

  std::string out;
  if (replacement.size() <= find.size()) {
    out.reserve(text.size());
  } else {
    out.reserve(text.size() + 2 * (replacement.size() - find.size()) + 64);
  }
  size_t read = 0;
  int64_t done = 0;
  while (match != std::string_view::npos && done < count) {
    out.append(text.data() + read, match - read);
    out.append(replacement);
    // Continuing past the whole match keeps occurrences apart: "aaaa" with "aa" replaced by "b"
    // gives "bb".
    read = match + find.size();
    ++done;
    match = haystack.find(needle, read);
  }
  out.append(text.data() + read, text.size() - read);
  return out;
}

std::vector<std::string_view> FastSplitViews(std::string_view text, std::string_view delimiter) {
  std::vector<std::string_view> parts;
  if (text.empty() || delimiter.empty()) {
    parts.push_back(text);
    return parts;
  }
  size_t begin = 0;
  for (;;) {
    size_t at = text.find(delimiter, begin);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(begin, at - begin));
    begin = at + delimiter.size();
  }
  // The piece after the last delimiter is always added, so "a,b," gives "a", "b" and "".
  parts.push_back(text.substr(begin));
  return parts;
}

std::vector<std::string> FastSplit(std::string_view text, std::string_view delimiter) {
  auto views = FastSplitViews(text, delimiter);
  return std::vector<std::string>(views.begin(), views.end());
}

int64_t InStrNth(std::string_view text, std::string_view find, int64_t n) {
  if (n < 1) return 0;
  size_t from = 0;
  size_t at = std::string_view::npos;
  for (int64_t i = 0; i < n; ++i) {
    at = text.find(find, from);
    if (at == std::string_view::npos) return 0;
    // Stepping one byte past a hit, not past the whole match, lets hits overlap.
    from = at + 1;
  }
  return static_cast<int64_t>(at) + 1;
}

}  // namespace zentrova
