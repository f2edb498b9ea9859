/*
 * Turns recorded entries into checksummed text lines and reads such text back into the entries
 * still pending. Writers join blank-separated fields, escaping paths with Field, and Sealed
 * appends an eight-digit hex FNV-1a checksum and a line break. ReadRecordLines cuts the text at
 * line breaks and drops any line whose checksum fails. It then splits the body into fields and
 * lets the first field choose the parser. While reading, entries sit in a map by id: a made line
 * replaces an earlier making line for the same id, place and disk lines annotate an entry already
 * read, and a done line erases it.
 */
#include "platform/run_record_lines.h"

#include <charconv>
#include <map>
#include <optional>

#include "platform/disk_uuid.h"

namespace zentrova::platform {

namespace {

constexpr std::string_view kMade = "made";
constexpr std::string_view kMaking = "making";
constexpr std::string_view kDone = "done";
constexpr std::string_view kPlace = "place";
constexpr std::string_view kDisk = "disk";
constexpr size_t kChecksumDigits = 8;

// Each kind's text is one blank-free word, so it fits in one field; KindOf maps the text back.
constexpr std::string_view KindText(RecordedKind kind) {
  switch (kind) {
    case RecordedKind::kTemporary:
      return "temporary";
    case RecordedKind::kSetAside:
      return "set-aside";
    case RecordedKind::kHolder:
      return "holder";
    case RecordedKind::kLinked:
      return "linked";
  }
  return "temporary";
}

// A linear search over the four kinds; text that matches none gives nullopt, and the caller drops
// the line.
std::optional<RecordedKind> KindOf(std::string_view text) {
  for (RecordedKind kind :
       {RecordedKind::kTemporary, RecordedKind::kSetAside, RecordedKind::kHolder, RecordedKind::kLinked}) {
    if (text == KindText(kind)) return kind;
  }
  return std::nullopt;
}

// Each byte is taken as unsigned, so bytes above 0x7F hash the same whether char is signed or not.
uint32_t Checksum(std::string_view text) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

std::string ChecksumText(std::string_view text) {
  char digits[kChecksumDigits];
  std::string out(kChecksumDigits, '0');
  // to_chars writes lowercase hex without leading zeros, and a 32-bit value needs at most eight
  // digits. The digits are placed at the right end of a string already filled with '0'. For
  // example, a checksum of 0x1f writes "1f", size 2, and gives "0000001f".
  auto [end, error] = std::to_chars(digits, digits + kChecksumDigits, Checksum(text), 16);
  const size_t size = static_cast<size_t>(end - digits);
  out.replace(kChecksumDigits - size, size, digits, size);
  return out;
}

constexpr char kHex[] = "0123456789abcdef";

// A path or name as one blank-free field: "%xx" for the bytes that would break a
// line or a field, "-" for an empty field.
std::string Field(std::string_view text) {
  if (text.empty()) return "-";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes, the blank, DEL and '%' become lowercase %xx, so "a b" becomes "a%20b". A lone
    // "-" becomes "%2d", so it cannot be read as the empty-field marker.
    if (byte <= 0x20 || byte == 0x7F || c == '%' || (c == '-' && text.size() == 1)) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Accepts only lowercase hex after '%', matching what Field writes. A '%' without two digits after
// it makes the whole field unreadable: for "%2", i + 2 equals the size, so it gives nullopt.
std::optional<std::string> Unfield(std::string_view field) {
  if (field == "-") return std::string();
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out += field[i];
      continue;
    }
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = HexDigit(field[i + 1]);
    const int low = HexDigit(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>((high << 4) | low);
    i += 2;
  }
  return out;
}

template <typename Value = uint64_t>
std::optional<Value> Number(std::string_view text) {
  Value value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects an empty field, trailing text, a value out of range for Value, and a leading '-' for
  // unsigned types. from_chars never accepts '+'.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Each blank splits, so two blanks in a row give an empty field. There is always at least one
// field, even for an empty body, so fields[0] can be read without a check.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t blank = line.find(' ');
    fields.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) return fields;
    line.remove_prefix(blank + 1);
  }
}

// The checksum covers the body alone, and one blank separates it from the body.
std::string Sealed(const std::string& body) { return body + " " + ChecksumText(body) + "\n"; }

// The body of a line whose checksum holds; nullopt for any other line.
std::optional<std::string_view> Unsealed(std::string_view line) {
  // The line must be long enough to hold a blank and eight digits, with the blank exactly before
  // the digits.
  if (line.size() < kChecksumDigits + 1 || line[line.size() - kChecksumDigits - 1] != ' ') return std::nullopt;
  const std::string_view body = line.substr(0, line.size() - kChecksumDigits - 1);
  // The comparison is of text, so uppercase digits or a line cut inside its checksum fail.
  if (line.substr(body.size() + 1) != ChecksumText(body)) return std::nullopt;
  return body;
}

std::optional<RecordedEntry> MadeEntry(const std::vector<std::string_view>& fields) {
  // The fields are: tag, id, kind, device, inode, folder, name, back. An id of 0 is refused.
  if (fields.size() != 8) return std::nullopt;
  RecordedEntry entry;
  std::optional<uint64_t> id = Number(fields[1]);
  std::optional<RecordedKind> kind = KindOf(fields[2]);
  std::optional<uint64_t> device = Number(fields[3]);
  std::optional<uint64_t> inode = Number(fields[4]);
  std::optional<std::string> folder = Unfield(fields[5]);
  std::optional<std::string> name = Unfield(fields[6]);
  std::optional<std::string> back = Unfield(fields[7]);
  if (!id || *id == 0 || !kind || !device || !inode || !folder || !name || !back) return std::nullopt;
  return RecordedEntry{*id, *kind, *device, *inode, std::move(*folder), std::move(*name), std::move(*back)};
}

// The fields are: tag, id, kind, time, folder, name. Device, inode and back stay zero or empty
// until a made line supplies them.
std::optional<RecordedEntry> MakingEntry(const std::vector<std::string_view>& fields) {
  if (fields.size() != 6) return std::nullopt;
  std::optional<uint64_t> id = Number(fields[1]);
  std::optional<RecordedKind> kind = KindOf(fields[2]);
  std::optional<int64_t> time = Number<int64_t>(fields[3]);
  std::optional<std::string> folder = Unfield(fields[4]);
  std::optional<std::string> name = Unfield(fields[5]);
  if (!id || *id == 0 || !kind || !time || !folder || !name) return std::nullopt;
  RecordedEntry entry{*id, *kind, 0, 0, std::move(*folder), std::move(*name), {}};
  entry.identified = false;
  entry.makingTime = *time;
  return entry;
}

// A place line's fields onto the entry they place; false when they are not one.
bool Place(const std::vector<std::string_view>& fields, std::map<uint64_t, RecordedEntry>& made) {
  // The entry must already have been read, so a place line before its made or making line is
  // dropped. top must be exactly 0 or 1.
  if (fields.size() != 5) return false;
  std::optional<uint64_t> id = Number(fields[1]);
  std::optional<uint64_t> folderDevice = Number(fields[2]);
  std::optional<uint32_t> top = Number<uint32_t>(fields[3]);
  std::optional<uint32_t> type = Number<uint32_t>(fields[4]);
  if (!id || !folderDevice || !top || *top > 1 || !type) return false;
  auto entry = made.find(*id);
  if (entry == made.end()) return false;
  entry->second.placed = true;
  entry->second.folderDevice = *folderDevice;
  entry->second.folderIsMountTop = *top == 1;
  entry->second.type = *type;
  return true;
}

// A disk line's UUID onto the placed entry it follows; false when it is not one.
bool Disk(const std::vector<std::string_view>& fields, std::map<uint64_t, RecordedEntry>& made) {
  // The entry must already be placed, so the order made or making, then place, then disk is
  // required.
  if (fields.size() != 3) return false;
  std::optional<uint64_t> id = Number(fields[1]);
  std::optional<std::string> uuid = Unfield(fields[2]);
  if (!id || !uuid || !IsDiskUuidName(*uuid)) return false;
  auto entry = made.find(*id);
  if (entry == made.end() || !entry->second.placed) return false;
  entry->second.diskUuid = std::move(*uuid);
  return true;
}

}  // namespace

// The field order here matches the indices MadeEntry reads.
std::string MadeLine(const RecordedEntry& entry) {
  return Sealed(std::string(kMade) + " " + std::to_string(entry.id) + " " + std::string(KindText(entry.kind)) + " " +
                std::to_string(entry.device) + " " + std::to_string(entry.inode) + " " + Field(entry.folder) + " " +
                Field(entry.name) + " " + Field(entry.back));
}

std::string MakingLine(const RecordedEntry& entry) {
  return Sealed(std::string(kMaking) + " " + std::to_string(entry.id) + " " + std::string(KindText(entry.kind)) + " " +
                std::to_string(entry.makingTime) + " " + Field(entry.folder) + " " + Field(entry.name));
}

std::string PlaceLine(const RecordedEntry& entry) {
  return Sealed(std::string(kPlace) + " " + std::to_string(entry.id) + " " + std::to_string(entry.folderDevice) + " " +
                (entry.folderIsMountTop ? "1" : "0") + " " + std::to_string(entry.type));
}

std::string DiskLine(const RecordedEntry& entry) {
  return Sealed(std::string(kDisk) + " " + std::to_string(entry.id) + " " + Field(entry.diskUuid));
}

// Up to three sealed lines, in the order the reader needs them. A disk line is written only for a
// placed entry, because Disk refuses one that is not placed.
std::string EntryLine(const RecordedEntry& entry) {
  return (entry.identified ? MadeLine(entry) : MakingLine(entry)) + (entry.placed ? PlaceLine(entry) : std::string()) +
         (entry.placed && !entry.diskUuid.empty() ? DiskLine(entry) : std::string());
}

std::string DoneLine(uint64_t id) { return Sealed(std::string(kDone) + " " + std::to_string(id)); }

ReadRecord ReadRecordLines(std::string_view text) {
  ReadRecord read;
  std::map<uint64_t, RecordedEntry> made;  // by id, so that "done" finds its entry
  // Ids in the order first seen, because the map iterates by id value rather than by line order.
  std::vector<uint64_t> order;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) {  // the last line, cut short
      ++read.dropped;
      break;
    }
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // A spoilt line costs only itself: the next line still starts after its line break.
    std::optional<std::string_view> body = Unsealed(line);
    if (!body) {
      ++read.dropped;
      continue;
    }
    const std::vector<std::string_view> fields = Split(*body);
    if (fields[0] == kMade || fields[0] == kMaking) {
      std::optional<RecordedEntry> entry = fields[0] == kMade ? MadeEntry(fields) : MakingEntry(fields);
      auto known = entry ? made.find(entry->id) : made.end();
      if (!entry) {
        ++read.dropped;
      } else if (known == made.end()) {
        // A new id keeps its place in order from its first line, whether that is a making or a
        // made line.
        order.push_back(entry->id);
        made.emplace(entry->id, std::move(*entry));
      } else if (!known->second.identified && entry->identified) {
        // The item was made: it has its device and inode now, and keeps its place.
        entry->placed = known->second.placed;
        entry->folderDevice = known->second.folderDevice;
        entry->folderIsMountTop = known->second.folderIsMountTop;
        entry->type = known->second.type;
        entry->diskUuid = std::move(known->second.diskUuid);
        // The making entry is replaced in place, so its position in order is unchanged.
        known->second = std::move(*entry);
      } else {
        // Any other repeat of an id, such as a second made line or a making line after a made one,
        // is dropped, and the first entry stands.
        ++read.dropped;
      }
    } else if (fields[0] == kPlace) {
      if (!Place(fields, made)) ++read.dropped;
    } else if (fields[0] == kDisk) {
      if (!Disk(fields, made)) ++read.dropped;
    } else if (std::optional<uint64_t> id =
                   fields.size() == 2 && fields[0] == kDone ? Number(fields[1]) : std::nullopt) {
      made.erase(*id);
    } else {
      ++read.dropped;
    }
  }
  // Ids erased by a done line are no longer in the map and are skipped here.
  for (uint64_t id : order) {
    if (auto it = made.find(id); it != made.end()) read.pending.push_back(std::move(it->second));
  }
  return read;
}

}  // namespace zentrova::platform
