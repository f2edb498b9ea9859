/*
 * Builds the trash record for one item and the name it takes in files/. TrashInfoRecord
 * percent-encodes the item's path with PercentEncodePath and adds the deletion date. TrashName
 * cuts the name short enough that the record's own name, with kRecordSuffix, still fits.
 */
#include "platform/trash_record.h"

#include <string>

#include "platform/file_name_bytes.h"

namespace zentrova::platform {

namespace {

constexpr std::string_view kRecordSuffix = ".trashinfo";

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string PercentEncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (unsigned char c : path) {
    if (KeptAsIs(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then low: the byte 0x20 becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string TrashInfoRecord(std::string_view original, std::time_t when) {
  // Stays as the date when localtime_r fails.
  char date[32] = "1970-01-01T00:00:00";
  std::tm local{};
  if (localtime_r(&when, &local) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + PercentEncodePath(original) + "\nDeletionDate=" + date + "\n";
}

std::string TrashName(std::string_view name, int attempt) {
  std::string suffix = attempt == 0 ? std::string() : "." + std::to_string(attempt);
  // On attempt 3 the suffix is ".3", so the name keeps kMaxFileNameBytes minus 12 bytes.
  const size_t room = kMaxFileNameBytes - kRecordSuffix.size() - suffix.size();
  return std::string(CutBetweenCharacters(name, room)) + suffix;
}

}  // namespace zentrova::platform
