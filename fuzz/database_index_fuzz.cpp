// The index loader on any bytes, and the round trip: a store the loader accepts,
// once saved, loads back the same. (Saving again need not give the same bytes:
// each save takes one blank after ";B", as the format has it.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "database/game_database.h"
#include "database/index_file.h"
#include "fuzz_files.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"

namespace {

using zentrova::GameDatabase;

struct Contents {
  std::string version;
  std::vector<std::string> records;
  std::vector<std::vector<std::string>> lists;
  bool operator==(const Contents&) const = default;
};

Contents ContentsOf(const GameDatabase& db) {
  Contents out{db.MameVersionLine, db.GameRecords(), {}};
  for (const zentrova::IndexSection& section : zentrova::IndexSections) {
    out.lists.push_back((db.*section.list).Values());
  }
  return out;
}

std::string Save(GameDatabase& db) {
  static const std::filesystem::path file = zentrova::fuzzing::FuzzFolder() / "Index";
  zentrova::Progress progress;
  if (!zentrova::SaveIndex(db, file, progress).ok) std::abort();
  return zentrova::platform::ReadFileBytes(file).value_or(std::string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  GameDatabase db;
  if (!zentrova::ParseIndex(db, input).ok) return 0;
  std::string saved = Save(db);
  GameDatabase again;
  if (!zentrova::ParseIndex(again, saved).ok) std::abort();
  if (!(ContentsOf(again) == ContentsOf(db))) std::abort();
  return 0;
}
