// Printed schedules, checked through the text a PDF reader takes out of the written file.
#include "report/schedule_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/files.h"
#include "formats/pdf_file.h"
#include "formats/retrosheet.h"
#include "formats/text.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

// The pages' text as poppler's pdftotext reads it from the file, one string per page.
std::vector<std::string> PdfPages(const PageDocument& document) {
    TempDir dir;
    std::string error;
    EXPECT_TRUE(WritePdfFile(dir.File("out.pdf"), document, &error)) << error;
    const std::string command = "pdftotext -raw -enc Latin1 '" + dir.File("out.pdf") + "' '" + dir.File("out.txt") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string text;
    EXPECT_TRUE(ReadWholeFile(dir.File("out.txt"), &text, &error)) << error;
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1) pages.push_back(text.substr(start, ff - start));
    return pages;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<ScheduleGame> Season2019() {
    std::string text, error;
    EXPECT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_RETROSHEET_DIR, "2019SKED.TXT"), &text, &error)) << error;
    RetrosheetImport season;
    EXPECT_TRUE(ImportRetrosheetText(text, {}, &season, &error)) << error;
    return season.rows;
}

std::string Name(const FieldText& t) { return std::string(TrimTrailingBlanks(t.view())); }

}  // namespace

// A team whose games run over more months than the page holds readably is refused, saying so;
// two years of calendars still print.
TEST(SchedulePages, PocketScheduleOfTooManyMonthsIsRefused) {
    const std::vector<ScheduleGame> twoYears = {{"01/05/19", "LIONS", "BEARS", "", ""}, {"12/20/20", "BEARS", "LIONS", "", ""}};
    EXPECT_EQ(PocketScheduleProblem(twoYears, "LIONS"), "");
    const std::vector<ScheduleGame> century = {{"01/01/70", "LIONS", "BEARS", "", ""}, {"12/31/68", "BEARS", "LIONS", "", ""},
                                               {"04/01/19", "CUBS", "REDS", "", ""}};
    EXPECT_EQ(PocketScheduleProblem(century, "LIONS   "),
              "LIONS's games run from 01/01/70 to 12/31/68, over 1188 months; a pocket schedule's page holds at most 24 "
              "months of calendars");
    EXPECT_EQ(PocketScheduleProblem(century, "CUBS"), "");
    EXPECT_EQ(PocketScheduleProblem(century, "HAWKS"), "");
}

// One page carries every game of the team: each opponent of each day, "@" when away.
TEST(SchedulePages, PocketScheduleCarriesAllTheTeamsGames) {
    std::vector<ScheduleGame> rows = Season2019();
    // A doubleheader at home, and a game on a date no calendar has.
    rows.push_back({"09/30/19", "OAK", "SEA", "", "2"});
    rows.push_back({"13/40/19", "SEA", "TEX", "", ""});
    const std::vector<std::string> pages = PdfPages(PocketSchedulePages(rows, "SEA", "2019.sch"));
    ASSERT_EQ(pages.size(), 1u);

    std::map<std::string, int> expected, shown;
    std::map<std::string, bool> opponents;
    for (const ScheduleGame& r : rows) {
        if (Name(r.home) == "SEA") {
            ++expected[Name(r.visitor)];
            opponents[Name(r.visitor)] = true;
        } else if (Name(r.visitor) == "SEA") {
            ++expected["@" + Name(r.home)];
            opponents[Name(r.home)] = true;
        }
    }
    for (const std::string& w : Words(pages[0])) {
        if (opponents.count(w[0] == '@' ? w.substr(1) : w)) ++shown[w];
    }
    EXPECT_EQ(shown, expected);
    EXPECT_NE(pages[0].find("OAK x2"), std::string::npos);
    EXPECT_NE(pages[0].find("13/40/19 @TEX"), std::string::npos);
    EXPECT_NE(pages[0].find("165 games: 83 at home, 82 away."), std::string::npos) << pages[0];
}

// Dates never split: each page's games stand under a heading of that page, and each date's games
// all stand under its one heading.
TEST(SchedulePages, SeasonByDateKeepsEachDateOnOnePage) {
    const std::vector<ScheduleGame> rows = Season2019();
    const std::vector<std::string> pages = PdfPages(SeasonByDatePages(rows, "2019.sch"));
    ASSERT_GT(pages.size(), 10u);
    std::map<std::string, size_t> expected, shown, pageOf;
    for (const ScheduleGame& r : rows) ++expected[r.date.str()];
    for (size_t p = 0; p < pages.size(); ++p) {
        std::istringstream in(pages[p]);
        std::string date;
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> w = Words(line);
            if (w.size() >= 2 && w[1].size() == 8 && w[1][2] == '/' && w[1][5] == '/') {
                date = w[1];
                EXPECT_EQ(pageOf.count(date), 0u) << date << " is headed twice";
                pageOf[date] = p;
            } else if (!w.empty() && w.size() % 3 == 0 && w[1] == "at") {
                // Games side by side on one line come out as one line.
                ASSERT_FALSE(date.empty()) << "page " << p + 1 << " begins with games of a date headed before";
                shown[date] += w.size() / 3;
            }
        }
        EXPECT_NE(pages[p].find("Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size())),
                  std::string::npos);
        EXPECT_NE(pages[p].find("2019.sch"), std::string::npos);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_NE(pages[0].find("Wednesday 03/20/19"), std::string::npos);
}

// Page count: a date of 15 games takes 77 points and 8 more to the next, so eight fill a page's
// 672 points; 20 dates take three pages. A name with a PDF string's special bytes and a Latin-1 letter comes
// through as it is.
TEST(SchedulePages, PageCountAndNamesOfAnyByte) {
    std::vector<ScheduleGame> rows;
    for (int d = 1; d <= 20; ++d) {
        const std::string date = std::string("05/") + (d < 10 ? "0" : "") + std::to_string(d) + "/19";
        for (int g = 0; g < 15; ++g) rows.push_back({date, "V" + std::to_string(g), "H" + std::to_string(g), "", ""});
    }
    rows[0].visitor = "A(B)\\\xc9";
    const std::vector<std::string> pages = PdfPages(SeasonByDatePages(rows, "MAY.sch"));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].find("A(B)\\\xc9 at H0"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("Thursday 05/09/19"), std::string::npos);
    EXPECT_NE(pages[2].find("Page 3 of 3"), std::string::npos);

    // A date longer than a page runs on, its heading repeated.
    rows.assign(200, {"05/01/19", "V", "H", "", ""});
    const std::vector<std::string> long_ = PdfPages(SeasonByDatePages(rows, "LONG.sch"));
    ASSERT_EQ(long_.size(), 2u);
    EXPECT_NE(long_[1].find("Wednesday 05/01/19 (continued)"), std::string::npos);
}
