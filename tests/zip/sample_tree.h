#pragma once
// A small tree of the files zip tools meet: nested folders, an empty file, a name
// that is not ASCII, text that deflates well and bytes that do not. Also compares
// two trees byte for byte, and runs outside tools when the machine has them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/process_runner.h"

namespace zentrova::testing {

inline void WriteSampleTree(const std::filesystem::path& root) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((root / name).parent_path());
    ASSERT_TRUE(platform::WriteFileAtomically(root / name, bytes));
  };
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of the sample\n";
  std::string noise;
  uint32_t x = 2463534242u;
  for (int i = 0; i < 150000; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    noise += static_cast<char>(x & 0xFF);
  }
  write("readme.txt", "hello\r\n");
  write("empty.dat", "");
  write("roms/pacman/text.txt", text);
  write("roms/pacman/noise.bin", noise);
  write("roms/\xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.txt", "non-ASCII name");
  write("roms/deep/er/est/file", "no extension");
}

// Relative paths of the regular files under `root`, sorted.
inline std::vector<std::string> FileNamesUnder(const std::filesystem::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) out.push_back(std::filesystem::relative(it->path(), root).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Empty when both trees hold the same files with the same bytes, else what differs.
inline std::string CompareTrees(const std::filesystem::path& a, const std::filesystem::path& b) {
  auto fa = FileNamesUnder(a), fb = FileNamesUnder(b);
  if (fa != fb) {
    std::string list;
    for (auto& f : fa) list += " " + f;
    list += " |";
    for (auto& f : fb) list += " " + f;
    return "different files:" + list;
  }
  for (const auto& f : fa) {
    if (platform::ReadFileBytes(a / f) != platform::ReadFileBytes(b / f)) return "different bytes in " + f;
  }
  return {};
}

// Runs a tool in `folder`; false when it is missing or fails.
inline bool RunTool(const std::string& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& folder = {}, const std::filesystem::path& output = {}) {
  platform::ProcessRequest request;
  request.program = program;
  request.arguments = arguments;
  request.workingFolder = folder;
  request.outputFile = output;
  return platform::RunAndWait(request).Succeeded();
}

inline bool HaveTool(const std::string& program) { return !platform::FindExecutable(program).empty(); }

}  // namespace zentrova::testing
