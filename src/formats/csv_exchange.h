// Schedules and series files as CSV tables, and back again byte for byte.
//
// A schedule exports as date,visitor,home,vm,hm: one row per game in file order, team names
// without the field's trailing blanks, marks "Y", "2" (the double-game mark) or empty. A series file exports as
// visitor,home,games,vp,hp,dh,layout: one row per line, where layout says how the line is
// written back: "editor" (the series editor's lines) or "converter" (the converter's lines,
// which blank-fill each team part to 16 characters). An empty layout, or a header without the
// column, means "editor". Import writes exactly what those writers write, so a file either of
// them wrote comes back byte for byte; export says where a file would not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/schedule_file.h"

namespace slatewick {

enum class SeasonFileKind { Schedule, Series };

// ".sch" or ".ser" at the end of the path, letter case ignored.
std::optional<SeasonFileKind> KindOfPath(std::string_view path);

enum class SeriesLayout { Editor, Converter };

// One row of a series table.
struct SeriesRow {
    std::string visitor, home, games, vp, hp, dh;
    SeriesLayout layout = SeriesLayout::Editor;
};

struct CsvExport {
    std::string csv;
    // Each place where import would not give the input back as it stands, with its place named.
    std::vector<std::string> notes;
};

CsvExport ExportScheduleCsv(std::string_view scheduleBytes);

// The same export of a schedule, handed to `write` a block of CSV at a time while the schedule
// is read a record at a time, from its bytes or from the file at path: the memory it takes is the
// same for a season and for ten million games. The notes are ExportScheduleCsv's.
using CsvBlockSink = std::function<void(std::string_view block)>;
// n bytes of the schedule from offset into `to`; fewer at its end.
using ScheduleByteReader = std::function<size_t(uint64_t offset, char* to, size_t n)>;
struct ScheduleCsvStream {
    ScheduleReadResult read;
    std::vector<std::string> notes;
};
ScheduleCsvStream StreamScheduleCsv(std::string_view scheduleBytes, const CsvBlockSink& write);
ScheduleCsvStream StreamScheduleCsvFile(const std::string& path, const CsvBlockSink& write);
CsvExport ExportSeriesCsv(std::string_view seriesText);

struct CsvError {
    size_t line = 0;  // CSV line, the header being line 1; 0 for the table as a whole
    std::string text;
};

struct CsvImport {
    SeasonFileKind kind = SeasonFileKind::Schedule;
    std::vector<ScheduleGame> games;  // a schedule's rows
    std::vector<std::string> lines;   // a series file's lines, without their CR LF
    // Bad lines, the first kMostProblemsSaid by line, so a table of nothing but bad lines costs
    // no more than its text; nothing is to be written when there are any.
    std::vector<CsvError> errors;
    size_t unsaid = 0;  // bad lines beyond those
};

// Reads a table in the export's columns; the header line says which kind of file it is.
CsvImport ImportCsv(std::string_view csv);
// The same, but a schedule's games are not gathered: they go out through scheduleOut as the
// schedule file's bytes, a block at a time, while only a date's run is checked in memory. The
// bytes are to be kept only when no errors come back. With no scheduleOut, as ImportCsv.
CsvImport ImportCsvStream(std::string_view csv, const CsvBlockSink* scheduleOut);

// The series line a row is written as, or the reason it cannot be (the row is not validated).
std::string SeriesRowLine(const SeriesRow& row);

}  // namespace slatewick
