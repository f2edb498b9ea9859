#include "database/details/data_texts.h"

#include <algorithm>

namespace zentrova {

namespace {

std::optional<uint64_t> PlainNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  uint64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  return n;
}

// Position after the one line end at `pos`, or `pos` when none is there.
size_t SkipLineEnd(std::string_view text, size_t pos) {
  if (pos < text.size() && text[pos] == '\r')
    ++pos;
  else if (pos < text.size() && text[pos] == '\n')
    return pos + 1;
  else
    return pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return pos;
}

// `end` moved back over the one line end just before it.
size_t BeforeLineEnd(std::string_view text, size_t end) {
  if (end > 0 && text[end - 1] == '\n')
    --end;
  else if (end > 0 && text[end - 1] == '\r')
    return end - 1;
  else
    return end;
  if (end > 0 && text[end - 1] == '\r') --end;
  return end;
}

// A line that is one link and nothing else ("<a href=...>Edit this entry</a>",
// the site's own editing link): markup the sheet cannot show, so it goes, with
// its line end and, at the end of the text, the blank lines before it.
bool IsLinkLine(std::string_view line) {
  return line.size() >= 7 && line.substr(0, 3) == "<a " && line.substr(line.size() - 4) == "</a>";
}

std::string WithoutLinkLines(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  bool dropped = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.size(), text.find_first_of("\r\n", start));
    size_t next = SkipLineEnd(text, end);
    if (IsLinkLine(text.substr(start, end - start))) {
      dropped = true;
    } else {
      kept.append(text.substr(start, next - start));
    }
    start = next;
  }
  if (dropped) {
    while (!kept.empty() && (kept.back() == '\r' || kept.back() == '\n')) kept.pop_back();
  }
  return kept;
}

}  // namespace

std::optional<int64_t> FieldIndexValue(std::string_view value) {
  if (!value.empty() && value.front() == '#') return 0;
  auto n = PlainNumber(value.substr(0, value.find(';')));
  if (!n) return std::nullopt;
  return static_cast<int64_t>(*n);
}

SpanState ParseEntrySpan(std::string_view fieldValue, EntrySpan& span) {
  if (!fieldValue.empty() && fieldValue.front() == '#') return SpanState::None;
  size_t comma = fieldValue.find(',');
  if (comma == std::string_view::npos) return SpanState::None;
  auto offset = PlainNumber(fieldValue.substr(0, comma));
  auto length = PlainNumber(fieldValue.substr(comma + 1, fieldValue.find(';', comma + 1) - comma - 1));
  if (!offset || !length) return SpanState::Malformed;
  span = {*offset, *length};
  return SpanState::Found;
}

std::string HistoryText(std::string_view entry) {
  size_t bio = entry.find("$bio");
  if (bio != std::string_view::npos) {
    entry.remove_prefix(SkipLineEnd(entry, bio + 4));
  } else if (entry.substr(0, 6) == "$info=") {
    // Today's files have no "$bio": the text starts after the "$info=" line.
    entry.remove_prefix(SkipLineEnd(entry, std::min(entry.size(), entry.find_first_of("\r\n"))));
  }
  size_t end = entry.find("$end");
  if (end != std::string_view::npos) entry = entry.substr(0, BeforeLineEnd(entry, end));
  return WithoutLinkLines(entry);
}

std::string MameInfoText(std::string_view entry) {
  std::string text;
  size_t mame = entry.find("$mame");
  if (mame != std::string_view::npos) {
    text = "MAME v";
    entry.remove_prefix(SkipLineEnd(entry, mame + 5));
  }
  size_t end = entry.rfind("$end");
  if (end != std::string_view::npos) entry = entry.substr(0, BeforeLineEnd(entry, end));
  text += entry;
  return text;
}

std::string CommandText(std::string_view entry) {
  size_t end = entry.rfind("$end");
  if (end != std::string_view::npos) entry = entry.substr(0, end + 4);
  return std::string(entry);
}

bool EntryNamesGame(std::string_view entry, std::string_view rom) {
  std::string_view line = entry.substr(0, entry.find_first_of("\r\n"));
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find_first_of("=,[] \t", start);
    if (end == std::string_view::npos) end = line.size();
    if (line.substr(start, end - start) == rom) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace zentrova
