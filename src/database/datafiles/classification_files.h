#pragma once
// Readers of the files that classify games: genre, category, version and mature
// files, CatVer.ini, wizsort.ini, and the version data of mameinfo.dat. Each reads
// the file held in `bytes` in one pass and puts one value per game line to the
// sink; rom names and values have the blanks around them removed. Empty lines and
// comment lines (";") name no game. `progress` (may be null) gets each line's
// length and is asked for a cancel per line, which stops the reading with
// readToEnd false; otherwise readToEnd is true, also for an empty file.
#include <string_view>

#include "database/datafiles/data_sink.h"
#include "database/datafiles/read_result.h"
#include "platform/progress.h"

namespace zentrova {

// A section list (genre.inf, Catlist.ini, version.inf, multiplayer.ini): a line
// beginning with "[" opens a section whose value is the text between the line's
// first and last characters; every other line is the rom name of a game of that
// section, which gets the section's value in `field`. A game line before the
// first section gets the empty value.
void ParseSectionListText(std::string_view bytes, DataField field, DataSink& sink, ReadResult& result,
                          Progress* progress);

// mature.inf: every line after the first one that begins with "[" names a game,
// which gets "*Mature*". Once past that line a cancel is not looked at.
void ParseMatureText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress);

// CatVer.ini: "rom = category" lines after the line holding "[category]" in any
// case, then "rom = version" lines after the line holding "[VerAdded]". With
// `skipCategories` only the version part is read. Appends the log texts
// "  for categories." (unless the version part was found straight away) and
// "  for Mame version added." (unless cancelled) to the result.
void ParseCatVerText(std::string_view bytes, bool skipCategories, DataSink& sink, ReadResult& result,
                     Progress* progress);

struct WizsortOptions {
  bool readDriver = true;    // false for an index built from the XML list
  bool readVersions = true;  // false when mameinfo.dat gave the versions
};
// wizsort.ini: "rom = value" lines in sections named by a header held anywhere in
// a line, in any case: [genre], [category], [driver], [manufacturer],
// [resolution] and [set] (never read), [veradded] (a value beginning with "."
// gets "0" in front), [year], [mature] (the value text itself), [bios]. A line
// holding no known header keeps the section before it.
void ParseWizsortText(std::string_view bytes, const WizsortOptions& options, DataSink& sink, ReadResult& result,
                      Progress* progress);

// The version data of mameinfo.dat: in the entry of a game ("$info=rom"), the
// first line after "$mame" whose first word is a version number (0.37b5) gives the
// version (the text before any "[", trimmed), a line "BIOS:" gives "?". The search
// stays inside the entry: an entry whose "$mame" part has neither gives "?".
void ParseMameInfoVersionText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress);

// A version*.ini file: sections "[version]" (trimmed inside), each followed by rom
// names. Its values only replace the unknown version "?".
void ParseVersionIniText(std::string_view bytes, DataSink& sink, ReadResult& result, Progress* progress);

}  // namespace zentrova
