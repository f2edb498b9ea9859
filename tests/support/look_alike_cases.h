#pragma once
// The spellings a copy under a game's own name must face: its source named in
// another letter case, files of the destination named like the target but for
// case, or both. Every task that names its copy after the game runs them.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace zentrova::testing {

struct LookAlikeCase {
  const char* name;
  std::string source;                    // the source file's name
  std::vector<std::string> destination;  // files of the destination before the copy, each "old <its name>"
};

inline std::string UpperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The cases for the target file name `target` (lower case, as the task names it);
// `mixed` is another spelling of it in mixed case.
inline std::vector<LookAlikeCase> LookAlikeCases(const std::string& target, const std::string& mixed) {
  const std::string upper = UpperCased(target);
  return {
      {"the source in capitals over the target's own name", upper, {target}},
      {"the destination's file in capitals", target, {upper}},
      {"a mixed-case source over a file in capitals", mixed, {upper}},
      {"the target's own name and a look-alike", mixed, {target, upper}},
      {"two look-alikes, no file of the target's name", target, {upper, mixed}},
  };
}

// What the destination and the trash hold after the copy of `c` under `target`
// with the bytes "new": the one file of the target's name, every old file in the trash.
inline std::map<std::string, std::string> OneFileNamed(const std::string& target) { return {{target, "new"}}; }
inline std::map<std::string, std::string> OldFilesOf(const LookAlikeCase& c) {
  std::map<std::string, std::string> old;
  for (const std::string& name : c.destination) old[name] = "old " + name;
  return old;
}
// The names a report gives for the files it replaced, in any order.
inline std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zentrova::testing
