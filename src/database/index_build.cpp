/*
 * Builds a new game store from MAME's game list and then from the data files, and puts it in place
 * of `db` only at the very end. The XML list is parsed first, and the text list is tried only when
 * the XML list yields no game. RecordBuilder turns each parsed ListGame into a record string and
 * resolves list-valued fields to positions in the store's value lists. StoreSink then lets each
 * data-file reader add its values in a fixed order. A cancellation check sits between the steps,
 * and every return before the swap drops the new store and leaves `db` untouched.
 */
#include "database/index_build.h"

#include <ctime>

#include "common/error_reporter.h"
#include "database/database_traces.h"
#include "database/datafiles/data_file_readers.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "database/listparse/text_list_parser.h"
#include "database/listparse/xml_entities.h"
#include "database/listparse/xml_list_parser.h"
#include "database/store_sink.h"
#include "platform/progress.h"

namespace zentrova {

namespace {

// The record of one game of the list, its list fields already filled.
class RecordBuilder {
 public:
  RecordBuilder(GameDatabase& db, bool fromXml) : db_(db), fromXml_(fromXml) {}

  void Add(const ListGame& game) {
    // The record starts from the game's name and its byte offset in the list file; the format of
    // the list decides which maker lays it out.
    std::string record = fromXml_ ? MakeXmlRecord(game.name, static_cast<int64_t>(game.offset))
                                  : MakeTextListRecord(game.name, static_cast<int64_t>(game.offset));
    // A game without a title gets an empty one, the last of the list too.
    SetRecordField(record, 'B', Decoded(game.description));
    SetListField(record, 'N', game.sourceFile);
    // The parent name is stored as decoded text, not as a list position, and only when the list
    // gives one.
    if (!game.cloneOf.empty()) SetRecordField(record, 'S', Decoded(game.cloneOf));
    SetListField(record, 'D', game.year);
    SetListField(record, 'C', game.manufacturer);
    SetListField(record, 'E', game.orientation);
    SetListField(record, 'F', game.buttons);
    // Each control type is added to ControlsList, so the lists hold every type even though field G
    // stores only the first. Example: controls {"joy", "dial"} add both to the list, and G holds
    // the position of "joy".
    for (size_t i = 0; i < game.controls.size(); ++i) {
      // Every control type joins the list; the record keeps the first.
      int32_t position = db_.ControlsList.FindOrAdd(Decoded(game.controls[i]));
      if (i == 0) SetRecordField(record, 'G', std::to_string(position));
    }
    SetListField(record, 'H', game.status);
    SetListField(record, 'V', game.savestate);
    db_.AddGame(std::move(record));
  }

 private:
  // Only values that contain '&' go through the entity decoder; all others are returned as they
  // are.
  std::string Decoded(const std::string& value) {
    if (value.find('&') == std::string::npos) return value;
    return DecodeXmlEntities(value);
  }
  // An empty value leaves the field out of the record. ListForField must give a list for every
  // letter passed here, because its result is used without a check.
  void SetListField(std::string& record, char letter, const std::string& value) {
    if (value.empty()) return;
    ValueList* list = db_.ListForField(letter);
    // FindOrAdd returns the value's position, adding the value when it is new. Example: if
    // "Capcom" already sits at position 12, field C gets "12".
    SetRecordField(record, letter, std::to_string(list->FindOrAdd(Decoded(value))));
  }

  GameDatabase& db_;
  bool fromXml_;
};

ListParseResult ReadList(GameDatabase& db, const std::filesystem::path& path, bool fromXml, Progress& progress) {
  RecordBuilder builder(db, fromXml);
  auto sink = [&builder](const ListGame& game) { builder.Add(game); };
  auto result = fromXml ? ParseListXml(path, sink, &progress) : ParseListInfo(path, sink, &progress);
  return result;
}

// Each drop kept by the parser becomes one note, such as "<reason> at byte 5120 (name)". The
// parser may count more drops than it kept: with dropCount 120 and 100 kept, one more note says
// "20 more entries left out".
void NoteDrops(const ListParseResult& parsed, IndexBuildResult& result) {
  for (const auto& drop : parsed.drops) {
    std::string note = std::string(ListDropReasonText(drop.reason)) + " at byte " + std::to_string(drop.offset);
    if (!drop.name.empty()) note += " (" + drop.name + ")";
    result.notes.push_back(std::move(note));
  }
  if (parsed.dropCount > parsed.drops.size()) {
    result.notes.push_back(std::to_string(parsed.dropCount - parsed.drops.size()) + " more entries left out");
  }
}

}  // namespace

IndexBuildResult BuildIndex(GameDatabase& db, const IndexBuildRequest& request, Progress& progress,
                            ErrorReporter& reporter) {
  IndexBuildResult result;
  // The trace number is set first, so the reporter ties what follows to this step.
  reporter.ProcTraceNumber = kTraceBuildIndex;
  reporter.WriteLog(LogDateTimeText() + " New indexing...", true);
  // The lambda logs the cancellation and fills `result`. Every caller returns `result` at once, so
  // the new store is discarded.
  auto cancelled = [&] {
    if (!progress.CancelRequested) return false;
    reporter.WriteLog("CANCELED BY USER : " + LogDateTimeText());
    result.cancelled = true;
    result.message = "cancelled";
    return true;
  };

  GameDatabase fresh;
  // The store is cleared, then room for about 48000 records is reserved up front.
  fresh.Clear();
  fresh.Reserve(48000);
  ListParseResult parsed = ReadList(fresh, request.listXml, true, progress);
  if (cancelled()) return result;
  // Whether the source is XML depends on whether any game came out, not on the parse outcome.
  result.fromXml = fresh.GameCount() > 0;
  if (result.fromXml) {
    reporter.WriteLog(" Source is XML");
  } else {
    reporter.WriteLog(" Source is not XML (old version of MAME)");
    reporter.WriteLog(" " + LogTimeText() + " Analysing " + request.listInfo.string());
    // Anything the XML attempt put into the store is cleared before the text list is read into it.
    fresh.Clear();
    parsed = ReadList(fresh, request.listInfo, false, progress);
    if (cancelled()) return result;
  }
  NoteDrops(parsed, result);
  if (fresh.GameCount() == 0) {
    reporter.WriteLog("No rom found... END : " + LogDateTimeText());
    result.message = "the game list holds no game";
    // A read failure adds the parser's own error text to the message.
    if (parsed.outcome == ListOutcome::ReadFailed) result.message += ": " + parsed.error;
    return result;
  }
  // A cut list builds nothing even when it gave games.
  if (parsed.outcome == ListOutcome::Truncated) {
    reporter.WriteLog("Game list cut short... END : " + LogDateTimeText());
    result.cutList = true;
    result.message = "the game list is cut short (it ends inside a game or before its last closing tag): " +
                     std::to_string(fresh.GameCount()) + " games were read, the database is left as it was";
    return result;
  }
  fresh.IndexFromXml = result.fromXml;
  // The closing record is made from the list file's size and its format.
  fresh.SetSentinel(MakeSentinelRecord(static_cast<int64_t>(parsed.fileSize), result.fromXml));
  fresh.MameVersionLine = request.mameVersionLine;

  // The data files are read only when both settings and folder are given; otherwise the index
  // holds the list fields alone.
  if (request.settings && request.folder) {
    StoreSink sink(fresh);
    ReaderContext context{*request.settings, *request.folder, &progress, {}};
    auto run = [&](const ReadResult& read) {
      for (const auto& text : read.logTexts) reporter.WriteLog(text);
      return read.readToEnd;
    };
    // Version data first: mameinfo.dat, when read, makes the other version sources wait.
    bool verAddedFromInis = run(ParseVersionAdded("", false, context, sink));
    if (cancelled()) return result;
    WizsortOptions wizsort{!result.fromXml, !verAddedFromInis};
    // When wizsort.ini is read to end, catlist, catver, version.inf, genre and mature are all
    // skipped.
    if (!run(ParseWizsortIni(false, wizsort, context, sink))) {
      if (cancelled()) return result;
      bool categories = run(ParseCatlistIni(false, context, sink));
      if (cancelled()) return result;
      bool catver = run(ParseCatVerIni(categories, false, context, sink));
      if (cancelled()) return result;
      // version.inf is read only when neither catver nor the version-added source was read to end.
      if (!catver && !verAddedFromInis) run(ParseVersionInf(false, context, sink));
      run(ParseGenreInf(true, context, sink));
      run(ParseMatureInf(false, context, sink));
    }
    if (cancelled()) return result;
    // multiplayer.ini comes first; nplayers.ini is read only when multiplayer.ini was not read to
    // end.
    if (!run(ParseMultiplayerIni(false, context, sink))) run(ParseNPlayersIni(false, context, sink));
    using Reader = ReadResult (*)(bool, const ReaderContext&, DataSink&);
    // These five readers run in this order, each after a cancel check. Their logs are written, but
    // whether they were read to end is not used.
    for (Reader reader : {Reader(ParseCheatDat), Reader(ParseHiscoreDat), Reader(ParseCommandDat),
                          Reader(ParseHistoryDat), Reader(ParseMameInfoDat)}) {
      if (cancelled()) return result;
      run(reader(false, context, sink));
    }
    if (cancelled()) return result;
  }

  result.games = fresh.GameCount();
  result.built = true;
  // The swap is the only step that changes `db`; every earlier return leaves it as it was.
  db.Swap(fresh);
  return result;
}

}  // namespace zentrova
