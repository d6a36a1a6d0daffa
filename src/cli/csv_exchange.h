// Schedules and series files as CSV tables, and back again byte for byte.
//
// A schedule exports as date,visitor,home,vm,hm: one row per game in file order, team names
// without the field's trailing blanks, marks "Y" or empty. A series file exports as
// visitor,home,games,vp,hp,dh,layout: one row per line, where layout says how the line is
// written back: "editor" (the series editor's lines) or "converter" (the converter's lines,
// which blank-fill each team part to 16 characters). An empty layout, or a header without the
// column, means "editor". Import writes exactly what those writers write, so a file either of
// them wrote comes back byte for byte; export says where a file would not.
#pragma once

#include <cstddef>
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
CsvExport ExportSeriesCsv(std::string_view seriesText);

struct CsvError {
    size_t line = 0;  // CSV line, the header being line 1; 0 for the table as a whole
    std::string text;
};

struct CsvImport {
    SeasonFileKind kind = SeasonFileKind::Schedule;
    std::vector<ScheduleGame> games;  // a schedule's rows
    std::vector<std::string> lines;   // a series file's lines, without their CR LF
    std::vector<CsvError> errors;     // bad lines; nothing is to be written when there are any
};

// Reads a table in the export's columns; the header line says which kind of file it is.
CsvImport ImportCsv(std::string_view csv);

// The series line a row is written as, or the reason it cannot be (the row is not validated).
std::string SeriesRowLine(const SeriesRow& row);

}  // namespace slatewick
