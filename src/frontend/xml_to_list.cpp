/*
 * Turns a game-list XML file into list text, one CR LF line per game, and maps the parser's
 * outcome onto the tool's own. XmlListText gives the parser a sink that appends each game's line
 * and counts it. MakeListFromXml calls XmlListText and writes the text only when the outcome is
 * Written. XmlListLeftOutNote words the count of dropped entries and the first of their names. One
 * Progress is shared throughout: its maximum is the file's size and its value the byte offset of
 * the latest game.
 */
#include "frontend/xml_to_list.h"

#include <algorithm>

#include "database/listparse/xml_entities.h"
#include "database/listparse/xml_list_parser.h"
#include "frontend/front_end_list_ini.h"
#include "frontend/replace_keeping_backup.h"
#include "platform/progress.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The title as one line: decoded, breaks and tabs as blanks, blanks trimmed.
std::string TitleLine(std::string_view raw) {
  std::string title = DecodeXmlEntities(raw);
  // Breaks and tabs become blanks before trimming, so "  Pac\tMan \n" becomes "  Pac Man  " and
  // then "Pac Man".
  for (char& c : title) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  size_t first = title.find_first_not_of(' ');
  // A title of only blanks, breaks or tabs gives an empty string.
  if (first == std::string::npos) return {};
  size_t last = title.find_last_not_of(' ');
  return title.substr(first, last - first + 1);
}

}  // namespace

std::string XmlListLeftOutNote(const XmlToListResult& result, std::string_view reason, std::string_view entryAt) {
  constexpr size_t kNamesShown = 5;
  if (result.gamesLeftOut == 0) return {};
  std::string note = std::to_string(result.gamesLeftOut);
  note += reason;
  // leftOut may hold fewer entries than gamesLeftOut. With 7 left out and 5 kept, five names are
  // followed by ", ..."; with 2 left out, two names are followed by ".".
  const size_t shown = std::min(result.leftOut.size(), kNamesShown);
  for (size_t i = 0; i < shown; ++i) {
    const ListDrop& drop = result.leftOut[i];
    note += i == 0 ? " " : ", ";
    if (drop.name.empty()) {
      note += std::string(entryAt) + " " + std::to_string(drop.offset);
      continue;
    }
    std::string name = drop.name;
    // Control bytes would break the note's single line, so each becomes '?'.
    for (char& c : name)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    note += "\"" + name + "\"";
  }
  return note + (result.gamesLeftOut > shown ? ", ..." : ".");
}

XmlToListResult XmlListText(const XmlToListRequest& request, Progress& progress, std::string& text) {
  XmlToListResult result;
  text.clear();
  std::error_code ec;
  if (!fs::is_regular_file(request.source, ec)) {
    result.outcome = XmlToListOutcome::SourceMissing;
    return result;
  }
  const uint64_t size = fs::file_size(request.source, ec);
  // If the size cannot be read, the maximum is 0.
  progress.ProgressMax = ec ? 0 : static_cast<int64_t>(size);
  progress.ProgressValue = 0;
  const bool roms = request.names != XmlListNames::Titles;
  const bool titles = request.names != XmlListNames::Roms;
  auto sink = [&](const ListGame& game) {
    // The bar advances before the clone test, so skipped clones still move it.
    progress.ProgressValue = static_cast<int64_t>(game.offset);
    if (request.noClones && !game.cloneOf.empty()) {
      ++result.clonesSkipped;
      return;
    }
    if (roms) {
      text += game.name;
      if (request.addZip) text += ".zip";
    }
    if (roms && titles) text += ';';
    if (titles) text += TitleLine(game.description);
    text += kLineEnd;
    ++result.lines;
  };
  ListParseResult parsed = ParseListXml(request.source, sink, &progress);
  result.devicesSkipped = parsed.devicesSkipped;
  result.gamesLeftOut = parsed.gamesDropped;
  // gamesLeftOut takes the parser's full count, but only drops with an empty `what` are kept as
  // names.
  for (const ListDrop& drop : parsed.drops)
    if (drop.what.empty()) result.leftOut.push_back(drop);
  switch (parsed.outcome) {
    case ListOutcome::Complete:
    // An empty source still counts as Written, with zero lines.
    case ListOutcome::Empty:
      result.outcome = XmlToListOutcome::Written;
      break;
    case ListOutcome::Truncated:
      result.outcome = XmlToListOutcome::Written;
      // A cut-short source keeps the games read before the cut.
      result.sourceCutShort = true;
      break;
    case ListOutcome::Cancelled:
      result.outcome = XmlToListOutcome::Cancelled;
      break;
    case ListOutcome::Missing:
      result.outcome = XmlToListOutcome::SourceMissing;
      break;
    case ListOutcome::ReadFailed:
      result.outcome = XmlToListOutcome::SourceUnreadable;
      result.error = parsed.error;
      result.failure = parsed.failure;
      break;
  }
  return result;
}

XmlToListResult MakeListFromXml(const XmlToListRequest& request, const fs::path& destination, Progress& progress) {
  std::string text;
  XmlToListResult result = XmlListText(request, progress, text);
  // Every outcome other than Written returns before the destination is touched.
  if (result.outcome != XmlToListOutcome::Written) return result;
  platform::PlatformResult written = ReplaceKeepingBackup(destination, FrontEndListBackupPath(destination), text);
  if (!written) {
    result.outcome = XmlToListOutcome::Failed;
    result.error = written.error;
    result.failure = written.failure;
  }
  return result;
}

}  // namespace zentrova
