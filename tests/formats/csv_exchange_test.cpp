/*
 * Checks that schedules and series files survive a trip through CSV tables. Export turns a file's
 * bytes into a table, plus notes on where importing that table would not give the same bytes;
 * import turns a table into games or series lines, or into errors by line number with no rows
 * kept. ImportBytes closes the loop by handing the imported rows to the file writers, so the round
 * trips compare bytes with bytes. Random files cover what must come back exactly, and hand-made
 * ones cover the losses and refusals.
 */
#include "formats/csv_exchange.h"

#include <gtest/gtest.h>

#include <random>

#include "formats/series_file.h"

using namespace slatewick;

namespace {

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Imports a table that must be good and returns the bytes import writes.
std::string ImportBytes(const std::string& csv) {
    // Errors fail the test with their line and text but do not end it, so the caller's comparison
    // still runs. The kind found by import, not the caller, picks the writer.
    const CsvImport in = ImportCsv(csv);
    for (const CsvError& e : in.errors) ADD_FAILURE() << "line " << e.line << ": " << e.text;
    return in.kind == SeasonFileKind::Schedule ? BuildScheduleBytes(in.games) : JoinSeriesLines(in.lines);
}

// Makes a name of minLength to 8 bytes; minLength has to stay below 9, or the modulus becomes
// zero. The letters are awkward ones for a table: blanks, a byte outside ASCII, and the
// apostrophe, =, +, - and @ that matter to the guard on formula cells.
std::string RandomName(std::mt19937& rng, size_t minLength = 1) {
    const std::string letters = "ABCXYZabc 09-_'\xE9=+@";
    std::string name;
    const size_t n = minLength + rng() % (9 - minLength);
    while (name.size() < n) name.push_back(letters[rng() % letters.size()]);
    if (name[0] == ' ') name[0] = 'Q';  // a name never starts blank in a roster
    return name;
}

}  // namespace

TEST(CsvExport, ScheduleTableShowsGamesAsTyped) {
    // The second row has a comma in a name, which forces quotes around the cell; the third has a
    // name that fills all eight bytes and a 2 as its mark.
    const std::vector<ScheduleGame> rows = {{"04/01/19", "LIONS", "BEARS", "Y", ""},
                                            {"04/01/19", "NY METS", "A,B", "", "Y"},
                                            {"04/02/19", "ABCDEFGH", "Z", "", "2"}};
    const CsvExport out = ExportScheduleCsv(BuildScheduleBytes(rows));
    EXPECT_EQ(out.csv,
              "date,visitor,home,vm,hm\r\n"
              "04/01/19,LIONS,BEARS,Y,\r\n"
              "04/01/19,NY METS,\"A,B\",,Y\r\n"
              "04/02/19,ABCDEFGH,Z,,2\r\n");
    EXPECT_TRUE(out.notes.empty());
}

TEST(CsvExport, SeriesTableNamesTheLayoutOfTheWholeFile) {
    const std::string editor = "/v:LIONS.dat /h:BEARS.dat /n:3 /vp:4 /dh:A\r\n/v:A.dat /h:B.dat /n:1 \r\n";
    EXPECT_EQ(ExportSeriesCsv(editor).csv,
              "visitor,home,games,vp,hp,dh,layout\r\nLIONS,BEARS,3,4,,A,editor\r\nA,B,1,,,,editor\r\n");
    // A converted file whose first line has two 8-character names still reads as converted.
    const std::string converted = "/v:ABCDEFGH.dat /h:HGFEDCBA.dat /n:7 \r\n/v:LIONS.dat    /h:BEARS.dat    /n:1200 \r\n";
    // The first line alone fits both layouts, since eight-character names need no padding. The
    // three extra blanks after LIONS.dat and BEARS.dat on the second line settle the layout, and
    // both rows are labelled with it.
    const CsvExport out = ExportSeriesCsv(converted);
    EXPECT_EQ(out.csv,
              "visitor,home,games,vp,hp,dh,layout\r\nABCDEFGH,HGFEDCBA,7,,,,converter\r\n"
              "LIONS,BEARS,1200,,,,converter\r\n");
    EXPECT_TRUE(out.notes.empty());
}

// A hostile series file's games text, team and date fields can hold formulas: the table carries
// them as text a spreadsheet will not run, and import gives the file back byte for byte.
TEST(CsvExport, FormulaCellsAreGuardedAndComeBack) {
    const std::string series = "/v:=1+2.dat /h:@A.dat /n:=HYPERLINK(\"http://evil\") \r\n";
    const CsvExport out = ExportSeriesCsv(series);
    EXPECT_EQ(out.csv, "visitor,home,games,vp,hp,dh,layout\r\n'=1+2,'@A,\"'=HYPERLINK(\"\"http://evil\"\")\",,,,editor\r\n");
    // The single error concerns the games cell, so the names =1+2 and @A were accepted. It quotes
    // the cell without the leading apostrophe, which shows that the guard comes off before the
    // value is judged.
    const CsvImport back = ImportCsv(out.csv);
    ASSERT_EQ(back.errors.size(), 1u);  // not a number of games, but read back as written
    EXPECT_NE(back.errors[0].text.find("games is \"=HYPERLINK(\"http://evil\")\""), std::string::npos)
        << back.errors[0].text;

    const std::vector<ScheduleGame> rows = {{"04/01/19", "-5", "+A", "", ""}, {"04/01/19", "@B", "=C", "Y", ""}};
    const std::string schedule = BuildScheduleBytes(rows);
    const CsvExport table = ExportScheduleCsv(schedule);
    EXPECT_EQ(table.csv, "date,visitor,home,vm,hm\r\n04/01/19,'-5,'+A,,\r\n04/01/19,'@B,'=C,Y,\r\n");
    EXPECT_EQ(ImportBytes(table.csv), schedule);
}

TEST(CsvRoundTrip, SchedulesTheWriterMakesComeBackByteForByte) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        std::vector<ScheduleGame> rows;
        const int dates = 1 + rng() % 12;
        for (int d = 0; d < dates; ++d) {
            char date[9];
            // With at most 12 dates in a round, each has a month of its own, so no date repeats
            // and no run can pass 15 games. The years are random, so dates need not ascend and the
            // file's own order has to survive.
            std::snprintf(date, sizeof date, "%02d/%02d/%02d", 1 + d % 12, 1 + (d * 7) % 28, int(rng() % 100));
            for (size_t g = 1 + rng() % 15; g > 0; --g) {
                // Double-game marks too: a doubleheader of one field comes back as it stands.
                const char* marks[] = {"", "Y", "", "2"};
                rows.push_back({date, RandomName(rng), RandomName(rng), marks[rng() % 4], marks[rng() % 4]});
            }
        }
        const std::string bytes = BuildScheduleBytes(rows);
        const CsvExport out = ExportScheduleCsv(bytes);
        EXPECT_TRUE(out.notes.empty()) << out.notes[0];
        ASSERT_EQ(ImportBytes(out.csv), bytes);
    }
}

TEST(CsvRoundTrip, SeriesFilesOfBothLayoutsComeBackByteForByte) {
    std::mt19937 rng(5);
    const char* digits[] = {"", "3", "4", "5"};
    const char* rules[] = {"", "H", "A", "N"};
    for (int round = 0; round < 60; ++round) {
        // Odd rounds use the converter layout and even rounds the editor's, without mixing them in
        // a file, because the layout is judged for the file as a whole.
        const bool converted = round % 2 == 1;
        std::vector<std::string> lines;
        for (size_t n = 1 + rng() % 8; n > 0; --n) {
            const std::string v = RandomName(rng), h = RandomName(rng), games = std::to_string(1 + rng() % 999);
            if (converted) {
                // The converter line takes names padded to eight; RandomName gives no more than
                // that, so the unsigned subtraction cannot wrap.
                lines.push_back(ConverterSeriesLine(v + Blanks(8 - v.size()), h + Blanks(8 - h.size()), "/n:" + games));
            } else {
                lines.push_back(EditorSeriesLine({v, h, games, digits[rng() % 4], digits[rng() % 4], rules[rng() % 4]}));
            }
        }
        const std::string text = JoinSeriesLines(lines);
        const CsvExport out = ExportSeriesCsv(text);
        EXPECT_TRUE(out.notes.empty()) << out.notes[0] << "\n" << text;
        ASSERT_EQ(ImportBytes(out.csv), text) << out.csv;
    }
}

TEST(CsvExport, SaysWhereImportWouldNotGiveTheFileBack) {
    struct Case {
        std::string bytes;
        bool schedule;
        std::vector<std::string> notes;
    };
    // Records are 430 bytes: 10 for the date field, then 15 slots of 28, each with two 8-byte
    // names and two 6-byte marks. The header fills the first record, so the first game's visitor
    // mark starts at byte 430 + 10 + 16 + 1 = 457, the place the first note gives.
    const std::string header = "D" + Blanks(429);
    // A flag field the reader takes as no mark: written back blank.
    std::string otherMark = header + "  04/01/19LIONS   BEARS   /n:3  " + Blanks(6);
    otherMark += Blanks(430 * 2 - otherMark.size());
    std::string overfull = header;
    for (int r = 0; r < 2; ++r) {
        overfull += "  04/01/19";
        for (int g = 0; g < 15; ++g) overfull += "AAAA    BBBB    " + Blanks(12);
    }
    // In the third case the first line lacks the blank after its games count, and import would add
    // it. In the last case 31 characters match, and byte 32 is LF where import writes CR.
    const std::vector<Case> cases = {
        {otherMark, true,
         {"from byte 457 (record 2) on, import would not give these bytes back: the file holds more than its games "
          "(skipped records, other flag marks, an unusual header) or lays them out otherwise; 'slatewick-cli check' "
          "shows skipped records"}},
        {overfull, true,
         {"CSV line 17: import would refuse it: 30 games of 04/01/19 stand together from line 2; a date holds at most 15",
          "from byte 861 (record 3) on, import would not give these bytes back: the file holds more than its games "
          "(skipped records, other flag marks, an unusual header) or lays them out otherwise; 'slatewick-cli check' "
          "shows skipped records"}},
        // An editor line of 1,000 games (the series editor writes back what the converter counted)
        // comes back as it stands.
        {"/v:A.dat /h:B.dat /n:1\n/v:X.dat\r\n/v:LIONS.dat /h:BEARS.dat /n:1000 \r\n", false,
         {"line 1 (CSV line 2): import would write it as \"/v:A.dat /h:B.dat /n:1 \"",
          "line 2: 20 characters or fewer: the reader skips it"}},
        {"/v:LIONS.dat /h:BEARS.dat /n:3 \n", false,
         {"from byte 32 on, import would not give these bytes back: every line it writes ends in CR LF, and nothing "
          "follows the last one"}},
    };
    for (const Case& c : cases) {
        const CsvExport out = c.schedule ? ExportScheduleCsv(c.bytes) : ExportSeriesCsv(c.bytes);
        EXPECT_EQ(out.notes, c.notes);
    }
}

TEST(CsvImport, BadLinesAreReportedByLineAndNothingIsKept) {
    struct Case {
        std::string csv;
        std::vector<std::string> errors;  // "line: text"
    };
    const std::string sch = "date,visitor,home,vm,hm\r\n";
    const std::string ser = "visitor,home,games,vp,hp,dh,layout\r\n";
    std::string overfull = sch;
    for (int g = 0; g < 17; ++g) overfull += "04/01/19,A" + std::to_string(g) + ",B,,\r\n";
    const std::vector<Case> cases = {
        {"", {"1: the first line must be the header date,visitor,home,vm,hm (a schedule) or "
              "visitor,home,games,vp,hp,dh,layout (a series file)"}},
        {"team,games\r\n", {"1: the first line must be the header date,visitor,home,vm,hm (a schedule) or "
                            "visitor,home,games,vp,hp,dh,layout (a series file)"}},
        {sch + "04/01/19,LIONS,BEARS,Y\r\n04/01/19,LIONS,BEARS,,,\r\n",
         {"2: no hm column (4 of 5 columns)", "3: 6 columns; the header has 5"}},
        {sch + "04/01/19,LIONS,BEARSBEARS,,\r\n4/1/19,A,B,,\r\n04/01/19,,B,,\r\n04/01/19,A,   ,,\r\n04/01/19,A,B,y,\r\n"
               "04/01/19,\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89,B,,\r\nab/cdefg,A,B,,\r\n04/1x/19,A,B,,\r\n"
               "04/01/19,\x1B[2J,B,,\r\n04/01/19,A,B,\x07" + std::string(100, 'Y') + ",\r\n99/99/99,A,B,,\r\n",
         {"2: the home team \"BEARSBEARS\" has 10 bytes; a team name has at most 8",
          "3: the date \"4/1/19\" is not in the form mm/dd/yy (digits and slashes)", "4: the visiting team is blank",
          "5: the home team is blank", "6: vm is \"y\"; it must be Y, 2 (a double game) or empty",
          "7: the visiting team \"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\" has 10 bytes; a team name has at most 8",
          "8: the date \"ab/cdefg\" is not in the form mm/dd/yy (digits and slashes)",
          "9: the date \"04/1x/19\" is not in the form mm/dd/yy (digits and slashes)",
          "10: the visiting team holds a control character",
          // Echoed values show control bytes escaped and are cut to a readable length.
          "11: vm is \"\\x07" + std::string(59, 'Y') + "... (101 bytes)\"; it must be Y, 2 (a double game) or empty"}},
        // Nothing below the header: no empty file is written.
        {sch, {"0: no games below the header line"}},
        {ser + "\r\n", {"0: no series below the header line"}},
        {overfull, {"17: 17 games of 04/01/19 stand together from line 2; a date holds at most 15"}},
        {ser + "A,B,0,,,,\r\nA,B,1000000000,,,,\r\nA,B,07,,,,\r\nA,B,1,6,,,\r\nA,B,1,,,X,\r\nA.B,C,1,,,,\r\n"
               "A,B,2,,,,sideways\r\nA,B,1000,,,,converter\r\nA,B,2,4,,,converter\r\n",
         {"2: games is \"0\"; it must be a whole number from 1 (at most 9 digits)",
          "3: games is \"1000000000\"; it must be a whole number from 1 (at most 9 digits)",
          "4: games is \"07\"; it must be a whole number from 1 (at most 9 digits)",
          "5: vp is \"6\"; it must be 3, 4, 5 or empty",
          "6: dh is \"X\"; it must be H, A, N or empty",
          "7: the visiting team \"A.B\" holds a full stop, which a series line cannot carry",
          "8: layout is \"sideways\"; it must be editor, converter or empty",
          "10: a converter line carries no vp, hp or dh; leave them empty or use the editor layout"}},
        {ser + "A,B,1,,,,\r\n\"A,B,2,,,,\r\n", {"3: a quoted field is not closed"}},
    };
    for (const Case& c : cases) {
        const CsvImport in = ImportCsv(c.csv);
        std::vector<std::string> errors;
        for (const CsvError& e : in.errors) errors.push_back(std::to_string(e.line) + ": " + e.text);
        EXPECT_EQ(errors, c.errors) << c.csv;
        EXPECT_TRUE(in.games.empty());
        EXPECT_TRUE(in.lines.empty());
    }
}

TEST(CsvImport, OnlyTheFirstBadLinesAreKeptAndTheRestCounted) {
    // A date over its 15 games is said when its run ends, after bad lines that follow it.
    std::string csv = "date,visitor,home,vm,hm\r\n";
    for (int g = 0; g < 16; ++g) csv += "04/01/19,A" + std::to_string(g) + ",B,,\r\n";
    for (int i = 0; i < 200; ++i) csv += "04/02/19,,B,,\r\n";
    const CsvImport in = ImportCsv(csv);
    ASSERT_EQ(in.errors.size(), kMostProblemsSaid);
    EXPECT_EQ(in.errors[0].line, 17u);
    EXPECT_EQ(in.errors[0].text.find("16 games of 04/01/19"), 0u) << in.errors[0].text;
    for (size_t i = 1; i < in.errors.size(); ++i) EXPECT_EQ(in.errors[i].line, 17 + i);
    EXPECT_EQ(in.unsaid, 181u);
    EXPECT_TRUE(in.games.empty());
}

TEST(CsvImport, AcceptsHandWrittenTables) {
    // Header names in any letter case, no layout column, blank lines, LF line ends, quoted names.
    const CsvImport series = ImportCsv("Visitor,Home,Games,VP,HP,DH\n\n\"NY METS\",BEARS,3,4,,A\nA,B,999,,5,\n");
    ASSERT_TRUE(series.errors.empty());
    // Without a layout column the lines come out in the editor layout. There a line ends in a
    // blank unless a dh field closes it, as the two expected lines show.
    EXPECT_EQ(series.kind, SeasonFileKind::Series);
    EXPECT_EQ(series.lines, (std::vector<std::string>{"/v:NY METS.dat /h:BEARS.dat /n:3 /vp:4 /dh:A",
                                                      "/v:A.dat /h:B.dat /n:999 /hp:5 "}));
    const CsvImport schedule = ImportCsv("date,visitor,home,vm,hm\n04/01/19,LIONS,BEARS,Y,\n04/01/19,A,B,,\n");
    ASSERT_TRUE(schedule.errors.empty());
    EXPECT_EQ(schedule.kind, SeasonFileKind::Schedule);
    ASSERT_EQ(schedule.games.size(), 2u);
    EXPECT_EQ(schedule.games[0], (ScheduleGame{"04/01/19", "LIONS", "BEARS", "Y", ""}));
}

TEST(SeasonFileKind, ComesFromTheExtension) {
    // Letter case in the extension does not matter, but the dot does: a bare sch counts as a name
    // without an extension.
    EXPECT_EQ(KindOfPath("a/2019.sch"), SeasonFileKind::Schedule);
    EXPECT_EQ(KindOfPath("2019.SER"), SeasonFileKind::Series);
    EXPECT_EQ(KindOfPath("2019.csv"), std::nullopt);
    EXPECT_EQ(KindOfPath("sch"), std::nullopt);
}
