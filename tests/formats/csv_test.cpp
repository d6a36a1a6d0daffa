/*
 * Holds the CSV writer to exact bytes and the CSV reader to exact fields, line numbers and error
 * texts. The writer tests append to a string and compare the whole of it, while the reader tests
 * go through Parse, which drains a CsvReader into plain vectors. The round-trip and formula tests
 * join the two: written text goes back through Parse and must give the fields it was made from.
 */
#include "formats/csv.h"

#include <gtest/gtest.h>

#include <random>

using namespace slatewick;

namespace {

// The two vectors run in parallel: lines[i] is the line the reader gave for records[i]. Records
// read before an error stay, and errorLine remains 0 when the text was read to its end.
struct Parsed {
    std::vector<std::vector<std::string>> records;
    std::vector<size_t> lines;
    std::string error;
    size_t errorLine = 0;
};

// Calls Next until it answers End or Error, so the first malformed record ends the reading. The
// error text and line are taken from the reader at that moment, before it goes out of scope.
Parsed Parse(std::string_view text) {
    Parsed p;
    CsvReader reader(text);
    std::vector<std::string> fields;
    for (;;) {
        const auto status = reader.Next(&fields);
        if (status == CsvReader::Status::End) break;
        if (status == CsvReader::Status::Error) {
            p.error = reader.error();
            p.errorLine = reader.line();
            break;
        }
        // The record is copied because the same vector is handed to Next again on the following
        // turn.
        p.records.push_back(fields);
        p.lines.push_back(reader.line());
    }
    return p;
}

}  // namespace

// A comma, a quote, a CR, an LF or a blank at either end brings on the quotes. An inner blank, as
// in NY METS, does not, and the byte E9 passes through as it is.
TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"LIONS", "LIONS"},
        {"", ""},
        {"NY METS", "NY METS"},
        {"A,B", "\"A,B\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\n", "\"lf\n\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"\xE9t\xE9", "\xE9t\xE9"},
    };
    for (const auto& [field, written] : cases) {
        std::string out;
        AppendCsvField(&out, field);
        EXPECT_EQ(out, written) << field;
    }
    // Fields named in place and fields in a list are written alike, plain or not.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> records = {
        {{"a", "b,c", ""}, "a,\"b,c\",\r\n"},
        {{"04/01/19", "LIONS", "", "Y"}, "04/01/19,LIONS,,Y\r\n"},
        {{"", ""}, ",\r\n"},
        {{"=1", "x "}, "'=1,\"x \"\r\n"},
    };
    for (const auto& [fields, written] : records) {
        std::string listed, inPlace;
        AppendCsvRecord(&listed, fields);
        // A braced list has its length fixed in the source, so each record size needs a call of
        // its own. A case of another size would leave inPlace empty and fail the comparison below.
        if (fields.size() == 2) AppendCsvRecord(&inPlace, {fields[0], fields[1]});
        if (fields.size() == 3) AppendCsvRecord(&inPlace, {fields[0], fields[1], fields[2]});
        if (fields.size() == 4) AppendCsvRecord(&inPlace, {fields[0], fields[1], fields[2], fields[3]});
        EXPECT_EQ(listed, written);
        EXPECT_EQ(inPlace, written);
    }
}

TEST(CsvReader, ReadsRecordsWithTheirLines) {
    const Parsed p = Parse("\xEF\xBB\xBFh1,h2\r\n\"a,1\",\"multi\r\nline\"\n\nlast,\"q\"\"x\"\r\"\",end");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.records.size(), 4u);
    EXPECT_EQ(p.records[0], (std::vector<std::string>{"h1", "h2"}));
    EXPECT_EQ(p.records[1], (std::vector<std::string>{"a,1", "multi\r\nline"}));
    EXPECT_EQ(p.records[2], (std::vector<std::string>{"last", "q\"x"}));
    EXPECT_EQ(p.records[3], (std::vector<std::string>{"", "end"}));
    // The quoted line break counts, the empty line is no record, a lone CR ends a line.
    EXPECT_EQ(p.lines, (std::vector<size_t>{1, 2, 5, 6}));
}

TEST(CsvReader, TrailingEmptyFieldsAndFinalBreak) {
    // A comma at the end of a line opens one more empty field, so "a,," has three fields and ","
    // has two. The final CR LF closes the last record and does not begin another.
    const Parsed p = Parse("a,,\r\n,\r\n");
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[0], (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(p.records[1], (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Parse("").records.empty());
    EXPECT_TRUE(Parse("\r\n\n").records.empty());
}

TEST(CsvReader, ReportsMalformedQuotingWithItsLine) {
    struct Case {
        std::string text;
        size_t line;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"h\r\nok\r\n\"open,\r\nstill open", 3, "a quoted field is not closed"},
        {"h\r\n\"x\"y,z", 2, "text follows the closing quote of a field"},
        {"h\r\n\"a\r\nb\"c", 3, "text follows the closing quote of a field"},
        {"h\r\n\r\nab\"c", 3, "a quote inside a field"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.text);
        EXPECT_EQ(p.errorLine, c.line) << c.text;
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.text << " -> " << p.error;
    }
}

TEST(CsvRoundTrip, AnyFieldsComeBackUnchanged) {
    // The fixed seed gives the same records on each run, so a failure can be repeated. The
    // alphabet is mostly characters that force quoting or the formula guard.
    std::mt19937 rng(7);
    const std::string alphabet = "ab ,\"\r\nZ.\xE9=+-@\t'";
    for (int round = 0; round < 300; ++round) {
        std::vector<std::vector<std::string>> records(1 + rng() % 4);
        std::string text;
        for (auto& r : records) {
            r.resize(1 + rng() % 5);
            for (auto& f : r) {
                // A field gets 0 to 5 characters, so empty fields turn up among the others.
                for (size_t n = rng() % 6; n > 0; --n) f.push_back(alphabet[rng() % alphabet.size()]);
            }
            // A record of one empty field is an empty line, which reads as no record.
            if (r.size() == 1 && r[0].empty()) r[0] = "x";
            AppendCsvRecord(&text, std::vector<std::string_view>(r.begin(), r.end()));
        }
        const Parsed p = Parse(text);
        ASSERT_EQ(p.error, "");
        ASSERT_EQ(p.records, records) << text;
    }
}

// Cells a spreadsheet would run as formulas go out behind an apostrophe and come back without it;
// a text that only looks guarded is guarded once more, so reading back stays exact.
TEST(CsvWriter, GuardsFormulaCellsAndReadsThemBack) {
    // The guard looks past leading apostrophes to the first other character: ''-x is written as
    // '''-x, and reading takes one away again. 'plain and a lone apostrophe have no formula sign
    // behind them and stay as they are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTAB", "'\tTAB"},
        {"\rCR", "\"'\rCR\""},
        {"'=already", "''=already"},
        {"''-x", "'''-x"},
        {"'plain", "'plain"},
        {"a=b", "a=b"},
        {"'", "'"},
    };
    for (const auto& [field, written] : cases) {
        std::string out;
        AppendCsvField(&out, field);
        EXPECT_EQ(out, written) << field;
        // A record before the cell and a field after it show that its quotes and line breaks do
        // not spill into what surrounds it.
        const Parsed p = Parse("h,x\r\n" + out + ",end\r\n");
        ASSERT_EQ(p.records.size(), 2u) << field;
        EXPECT_EQ(p.records[1][0], field);
    }
}
