#include "zip/name_pattern.h"

namespace zentrova::zip {

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Matches one character against "[...]" at pattern[p]; `next` gets the position
// after the "]". False with next == p when the bracket is not closed (then it is
// a plain "[").
bool MatchesList(char c, std::string_view pattern, size_t p, size_t& next) {
  size_t q = p + 1;
  bool negate = q < pattern.size() && pattern[q] == '!';
  if (negate) ++q;
  size_t close = pattern.find(']', q);
  if (close == std::string_view::npos || close == q) {
    next = p;
    return false;
  }
  bool in = false;
  for (size_t i = q; i < close; ++i) {
    if (i + 2 < close && pattern[i + 1] == '-') {
      char low = Fold(pattern[i]), high = Fold(pattern[i + 2]);
      if (Fold(c) >= low && Fold(c) <= high) in = true;
      i += 2;
    } else if (Fold(pattern[i]) == Fold(c)) {
      in = true;
    }
  }
  next = close + 1;
  return in != negate;
}

bool Match(std::string_view name, size_t n, std::string_view pattern, size_t p) {
  while (p < pattern.size()) {
    char wanted = pattern[p];
    if (wanted == '*') {
      while (p < pattern.size() && pattern[p] == '*') ++p;
      if (p == pattern.size()) return true;
      for (size_t k = n; k <= name.size(); ++k) {
        if (Match(name, k, pattern, p)) return true;
      }
      return false;
    }
    if (n >= name.size()) return false;
    char c = name[n];
    if (wanted == '?') {
      ++p;
    } else if (wanted == '#') {
      if (c < '0' || c > '9') return false;
      ++p;
    } else if (wanted == '[') {
      size_t next = p;
      bool in = MatchesList(c, pattern, p, next);
      if (next == p) {  // no closing bracket: a plain "["
        if (c != '[') return false;
        ++p;
      } else {
        if (!in) return false;
        p = next;
      }
    } else {
      if (Fold(c) != Fold(wanted)) return false;
      ++p;
    }
    ++n;
  }
  return n == name.size();
}

}  // namespace

bool MatchesNamePattern(std::string_view name, std::string_view pattern) {
  if (Match(name, 0, pattern, 0)) return true;
  // As on Windows, a closing ".*" also takes a name without extension ("*.*" is every name).
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         Match(name, 0, pattern.substr(0, pattern.size() - 2), 0);
}

bool StartsNameSearch(std::string_view leaf) { return leaf.find('*') != std::string_view::npos; }

}  // namespace zentrova::zip
