/*
 * Runs AnalyzeSeason over small hand-written lists and over a full sample season, and checks the
 * team figures, head-to-head counts, calendars and problems it returns. Figures turns chosen
 * figures into text, so that a case can state just those it is about. TeamFiguresWalk and the
 * analysis without teams are held against the full analysis of the same rows, and NameTable and
 * WrittenPlaces are tested by themselves. The last test works out the sample season's figures a
 * second time by simple means, from the published schedule, and compares the two.
 */
#include "report/season_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <sstream>

#include "formats/files.h"
#include "support/game_rows.h"
#include "formats/schedule_file.h"
#include "report/figure_tables.h"
#include "report/name_table.h"

using namespace slatewick;
using test_support::GameLines;

namespace {

// The figures named in `want` ("key=value key=value"), as the analysis gives them.
std::string Figures(const TeamFigures& t, const std::string& want) {
    // Rebuilds the wanted string with the same keys in the same order but the analysis's own
    // values, so the caller compares the result with `want` itself. An unknown key returns a
    // message that cannot equal `want`, so a misspelt key fails the test.
    const std::vector<FigureColumn>& columns = TeamFigureColumns();
    std::istringstream in(want);
    std::string item, out;
    while (in >> item) {
        // A key with no value, as in "first=", works too: the figure's text is then expected to be
        // empty.
        const std::string key = item.substr(0, item.find('='));
        size_t c = 0;
        while (c < columns.size() && columns[c].key != key) ++c;
        if (c == columns.size()) return "no figure " + key;
        out += (out.empty() ? "" : " ") + key + "=" + FigureText(t, c);
    }
    return out;
}

}  // namespace

TEST(SeasonAnalysis, TeamFiguresOfSmallSeasons) {
    struct Case {
        const char* what;
        std::vector<std::string> games;
        const char* team;
        std::string want;
    };
    // Each game line gives date, visitor and home, and may end in two marks joined by a colon. In
    // the first case A plays at B, at C, at home to D, then twice at E: two trips of two games
    // each. The trip to B and C has two series, while the one to E has one, which gives
    // longest_road_trip_series=2 and single_series_trips=1. Trips and stands are measured in games
    // and streaks in days, so a doubleheader and a game the day after make a trip of 3 but a
    // streak of 2.
    const std::vector<Case> cases = {
        {"a road trip broken by a home game",
         {"04/01/19 A B", "04/02/19 A C", "04/03/19 D A", "04/04/19 A E", "04/05/19 A E"}, "A",
         "games=5 home=1 away=4 longest_road_trip=2 longest_home_stand=1 longest_road_trip_series=2 "
         "single_series_trips=1 single_series_stands=1 series=4 shortest_series=1 longest_series=2"},
        {"an off day inside a home stand",
         {"04/01/19 B A", "04/02/19 B A", "04/04/19 C A", "04/05/19 A B"}, "A",
         "first=04/01/19 last=04/05/19 off_days=1 longest_streak=2 longest_home_stand=3 "
         "longest_home_stand_series=2 single_series_stands=0 longest_road_trip=1 series=3"},
        {"a doubleheader", {"04/01/19 A B", "04/01/19 A B", "04/02/19 A B"}, "A",
         "games=3 doubleheader_dates=1 longest_streak=2 series=1 longest_series=3 longest_road_trip=3"},
        // A double game marked in one game field is the same season as two fields of one date.
        {"a double game", {"04/01/19 A B :2", "04/02/19 A B"}, "A",
         "games=3 doubleheader_dates=1 longest_streak=2 series=1 longest_series=3 longest_road_trip=3"},
        {"both fields marked: three games", {"04/01/19 B A 2:2", "04/02/19 A B Y:Y"}, "A",
         "games=4 home=3 away=1 doubleheader_dates=1 series=2 longest_series=3 longest_home_stand=3"},
        {"a series split by an off day is still one series", {"04/01/19 B A", "04/03/19 B A"}, "A",
         "off_days=1 series=1 longest_series=2 longest_home_stand=2 single_series_stands=1"},
        {"a bad date counts as a game, not in the calendar",
         {"04/01/19 A B", "02/30/19 A B", "04/02/19 B A"}, "A",
         "games=3 home=1 away=2 first=04/01/19 last=04/02/19 series=2 longest_road_trip=1 semi_repeaters=1"},
        {"semi-repeaters, whatever the list order",
         {"04/03/19 A B", "04/01/19 B A", "04/02/19 B A", "04/04/19 A B", "04/05/19 A C", "04/06/19 C A"}, "A",
         "series=4 semi_repeaters=2 longest_home_stand=2 longest_road_trip=3 longest_road_trip_series=2 "
         "single_series_stands=2 single_series_trips=0 shortest_series=1 longest_series=2"},
        {"over New Year's Day", {"12/31/99 A B", "01/01/00 A B"}, "A",
         "first=12/31/99 last=01/01/00 off_days=0 longest_streak=2"},
        {"blank fill ignored, letter case not",
         {"04/01/19 A B", "04/02/19 A B", "04/03/19 a B"}, "A",
         "games=2 longest_streak=2 series=1"},
        {"no calendar without a real day", {"02/30/19 A B"}, "A",
         "games=1 first= last= off_days=0 longest_streak=0 series=0 shortest_series=0"},
    };
    for (const Case& c : cases) {
        // The lists may be out of date order. In the semi-repeater case the sorted season is B
        // twice at home, B twice away, C away, C at home: four series, with a change of park
        // against the same opponent after the first and after the third.
        std::vector<ScheduleGame> rows = GameLines(c.games);
        // Pads one name to eight characters to show that the fill does not make a new team. The
        // case is found by the start of its description, so rewording that text would drop the
        // padding and the case would still pass.
        if (std::string(c.what).rfind("blank", 0) == 0) rows[1].visitor = "A       ";
        const SeasonAnalysis a = AnalyzeSeason(rows);
        const long t = a.TeamIndex(c.team);
        // TeamIndex gives a signed number, and a negative one must stop the test here, before the
        // cast below turns it into a huge index.
        ASSERT_GE(t, 0) << c.what;
        EXPECT_EQ(Figures(a.teams[static_cast<size_t>(t)], c.want), c.want) << c.what;
    }
}

TEST(SeasonAnalysis, HeadToHeadDatesAndTeamCalendars) {
    // The rows are out of date order, LIONS meets BEARS twice on 04/01/19, and the last row has a
    // date no calendar holds.
    const SeasonAnalysis a = AnalyzeSeason(GameLines({"04/02/19 LIONS BEARS", "04/01/19 LIONS BEARS", "04/01/19 CUBS REDS",
                                                 "04/01/19 LIONS BEARS", "04/04/19 BEARS LIONS", "02/30/19 CUBS REDS"}));
    std::vector<std::string> names;
    for (const TeamFigures& t : a.teams) names.push_back(t.team);
    EXPECT_EQ(names, (std::vector<std::string>{"BEARS", "CUBS", "LIONS", "REDS"}));
    const size_t bears = 0, cubs = 1, lions = 2, reds = 3;
    // The visitor comes first and the home team second, so the two directions of one pairing are
    // separate counts.
    EXPECT_EQ(a.GamesBetween(lions, bears), 3u);
    EXPECT_EQ(a.GamesBetween(bears, lions), 1u);
    EXPECT_EQ(a.GamesBetween(cubs, reds), 2u);  // the bad date's game counts head to head
    EXPECT_EQ(a.GamesBetween(reds, cubs), 0u);
    // An entry stands for one visitor at one home team, and REDS at CUBS, who never meet, has
    // none.
    EXPECT_EQ(a.pairs.size(), 3u);

    std::vector<std::string> dates;
    for (const DateGames& d : a.dates) dates.push_back(CalendarDateText(d.day) + "=" + std::to_string(d.games));
    EXPECT_EQ(dates, (std::vector<std::string>{"04/01/19=3", "04/02/19=1", "04/04/19=1"}));
    // Counts the different date texts, 02/30/19 among them, while the list of dates above holds
    // the three real days.
    EXPECT_EQ(a.dateTexts, 4u);

    std::vector<std::string> lionsDays;
    for (const TeamDay& d : a.calendar[lions]) {
        lionsDays.push_back(CalendarDateText(d.day) + " " + std::to_string(d.home) + "/" + std::to_string(d.away));
    }
    // Home games stand before the slash and away games behind it. Both games of the doubleheader
    // fall into one day's entry.
    EXPECT_EQ(lionsDays, (std::vector<std::string>{"04/01/19 0/2", "04/02/19 0/1", "04/04/19 1/0"}));

    // Six games count once for each side, which makes 12. LIONS and BEARS add two series each and
    // CUBS and REDS one each, giving 6. The off days are 04/03/19 for LIONS and again for BEARS.
    // First, last and longest_series are the extremes over the teams, not sums.
    const TeamFigures total = TotalFigures(a.teams, kTotalsLabel);
    EXPECT_EQ(Figures(total, "games=12 home=6 away=6 first=04/01/19 last=04/04/19 series=6 longest_series=3 "
                             "doubleheader_dates=2 off_days=2"),
              "games=12 home=6 away=6 first=04/01/19 last=04/04/19 series=6 longest_series=3 "
              "doubleheader_dates=2 off_days=2");
}

// The figures handed on a team at a time, for lists too long to hold a table of every team's
// figures, are the analysis's own, walk after walk; without teams the analysis keeps only the
// problems and the counts.
TEST(SeasonAnalysis, FiguresWalkedATeamAtATimeAreTheAnalysisFigures) {
    std::vector<ScheduleGame> sample;
    ASSERT_TRUE(ReadScheduleFile(std::string(SLATEWICK_EXAMPLES) + "/league/2019.sch", GameRule::Editor, &sample).opened);
    std::vector<ScheduleGame> shuffled = sample;
    std::reverse(shuffled.begin(), shuffled.end());
    // The reversed sample shows that row order does not matter. The short list mixes a double-game
    // mark, a team playing itself, a game with one team and a bad date, and the empty list covers
    // a season without teams.
    const std::vector<std::vector<ScheduleGame>> lists = {
        sample, shuffled,
        GameLines({"04/02/19 LIONS BEARS", "04/01/19 LIONS BEARS :2", "04/01/19 CUBS REDS", "04/03/19 OWLS OWLS",
                   "04/03/19 CUBS", "02/30/19 CUBS REDS", "04/05/19 REDS LIONS", "04/06/19 REDS LIONS"}),
        {}};
    const size_t columns = TeamFigureColumns().size();
    for (const std::vector<ScheduleGame>& rows : lists) {
        const SeasonAnalysis whole = AnalyzeSeason(rows);
        std::vector<std::string> want;
        for (const TeamFigures& t : whole.teams) {
            for (size_t c = 0; c < columns; ++c) want.push_back(FigureText(t, c));
        }
        const TeamFiguresWalk walk(rows);
        EXPECT_EQ(walk.teams(), whole.teams.size());
        // The second pass shows that a walk leaves nothing behind that changes the next one.
        for (int again = 0; again < 2; ++again) {
            std::vector<std::string> got;
            walk.Walk([&](const TeamFigures& t) {
                for (size_t c = 0; c < columns; ++c) got.push_back(FigureText(t, c));
            });
            EXPECT_EQ(got, want);
        }
        std::ostringstream text, csv;
        // Wraps the walk as a function that the two writers can call. It holds a reference, so
        // `walk` must outlive it. The writers get the number of teams separately, and their output
        // must match the text made from the full table byte for byte.
        const TeamWalk teams = [&walk](const std::function<void(const TeamFigures&)>& each) { walk.Walk(each); };
        WriteFigureTablesText(text, walk.teams(), teams);
        WriteFigureTablesCsv(csv, walk.teams(), teams);
        EXPECT_EQ(text.str(), FigureTablesText(whole.teams));
        EXPECT_EQ(csv.str(), FigureTablesCsv(whole.teams));

        AnalysisOptions problemsOnly;
        problemsOnly.teams = false;
        // Leaving out the teams empties the tables but must not change the counts or the problems
        // found.
        const SeasonAnalysis lean = AnalyzeSeason(rows, problemsOnly);
        EXPECT_TRUE(lean.teams.empty());
        EXPECT_TRUE(lean.calendar.empty());
        EXPECT_EQ(lean.teamCount, whole.teams.size());
        EXPECT_EQ(lean.games, whole.games);
        EXPECT_EQ(lean.problemCount, whole.problemCount);
        EXPECT_EQ(lean.noteCount, whole.noteCount);
        // The sizes must agree before the loop below reads both lists with one index.
        ASSERT_EQ(lean.problems.size(), whole.problems.size());
        for (size_t p = 0; p < lean.problems.size(); ++p) EXPECT_EQ(lean.problems[p].text, whole.problems[p].text);
    }
}

// Names are numbered in order of first appearance and keep their number as the table grows:
// short names, names too long for one word, one with a zero byte and the empty name mixed.
TEST(SeasonAnalysis, NameTableNumbersNamesInOrderOfFirstAppearance) {
    // The explicit length 3 keeps the zero byte and the B behind it; without it the string would
    // end after the A.
    std::vector<std::string> names = {"", std::string("A\0B", 3), "ABCDEFGHI", std::string(1, '\xff')};
    // Every seventh name has at least nine characters, one more than fit in eight bytes. With the
    // four names above, the name made from i gets number i + 4.
    for (int i = 0; i < 5000; ++i) names.push_back((i % 7 == 0 ? "LONGNAME" : "T") + std::to_string(i));
    NameTable table;
    // Find adds a name it does not know and returns its number, so this first pass fills the table
    // in order.
    for (uint32_t id = 0; id < names.size(); ++id) ASSERT_EQ(table.Find(names[id]), id) << names[id];
    EXPECT_EQ(table.size(), names.size());
    // Looks up every name again, last to first, now that the table has grown to its full size. The
    // test comes before the decrement, so the unsigned counter visits 0 and then stops.
    for (uint32_t id = names.size(); id-- > 0;) ASSERT_EQ(table.Find(names[id]), id) << names[id];
    // An unknown name gets the next free number, 5004 here.
    EXPECT_EQ(table.Find("T5000"), names.size());
}

// Eight-byte names that differ only in the top bit of their last byte (a Latin-1 letter
// against a plain one) are two teams.
TEST(SeasonAnalysis, EightByteNamesApartInTheirLastByteAreTwoTeams) {
    // The last bytes are 0x41 and 0xC1, which differ in the top bit alone. Dropping that bit
    // anywhere in a comparison would merge the two teams.
    const std::string plain = "ABCDEFGA", latin = "ABCDEFG\xC1";
    const SeasonAnalysis a = AnalyzeSeason({{"04/01/19", plain, latin, "", ""}, {"04/02/19", latin, plain, "", ""}});
    ASSERT_EQ(a.teams.size(), 2u);
    EXPECT_EQ(a.teams[0].team, plain);
    EXPECT_EQ(a.teams[1].team, latin);
    EXPECT_EQ(a.problemCount, 0u);
    EXPECT_EQ(a.teams[0].games, 2u);
}

TEST(SeasonAnalysis, ProblemsOfAnEditorsListWithTheRowsTheyConcern) {
    std::vector<std::string> games = {
        "04/01/19 LIONS BEARS",  // row 0, record 2
        "04/01/19 TIGERS LIONS", // row 1: LIONS twice
        "04/01/19 OWLS OWLS",    // row 2
        "04/02/19 HAWKS -",      // row 3, record 3: no home team
        "04/01/19 BEARS LIONS",  // row 4, record 4: date again, a doubleheader
        "13/01/19 CUBS REDS",    // row 5, record 5
    };
    // Sixteen games on one date, rows 6 to 21, are one more than a record holds.
    for (int i = 0; i < 16; ++i) games.push_back("04/05/19 T" + std::to_string(i) + " U" + std::to_string(i));
    std::vector<ScheduleGame> rows = GameLines(games);
    // A name of nothing but blanks counts as no home team.
    rows[3].home = "        ";
    // Covers every team in rows 0 to 5, so the T and U teams are the ones left without a file.
    const std::vector<std::string> roster = {"lions", "BEARS", "TIGERS", "OWLS", "HAWKS", "CUBS", "REDS"};
    AnalysisOptions options;
    options.roster = &roster;
    options.folder = "league";
    // The teams are still listed, but figures such as the series stay at 0.
    options.figures = false;
    const SeasonAnalysis a = AnalyzeSeason(rows, options);
    std::vector<std::string> found;
    for (const SeasonProblem& p : a.problems) {
        std::string involved;
        // Rows are numbered from 0 in the list. The row at fault comes first and the earlier row
        // it collides with second, as in [1,0].
        for (const size_t r : p.rows) involved += (involved.empty() ? "" : ",") + std::to_string(r);
        if (p.rows.size() > 3) involved = std::to_string(p.rows.size()) + " rows from " + std::to_string(p.rows[0]);
        found.push_back(std::to_string(p.record) + ":" + std::to_string(p.game) + (p.note ? " note " : " ") + p.text +
                        " [" + involved + "]");
    }
    // Keeps the seven findings before the roster ones and the first of those. The minimum stops
    // resize from adding empty strings if fewer were found.
    found.resize(std::min<size_t>(found.size(), 8));
    EXPECT_EQ(found, (std::vector<std::string>{
                         "2:2 LIONS also plays BEARS on this date (record 2, game 1) [1,0]",
                         "2:3 OWLS plays itself [2]",
                         "3:1 HAWKS has no home team [3]",
                         "4:0 the date already stands in record 2 [4]",
                         "4:1 note BEARS and LIONS meet again on this date (record 2, game 1): a doubleheader [4,0]",
                         "5:0 \"13/01/19\" is not a real date in mm/dd/yy [5]",
                         "6:0 16 games on this date: a record holds 15 [16 rows from 6]",
                         "6:1 T0 has no team data file in league [6]",
                     }));
    // Six problems from the rows above plus 32 teams without a file make 38; the doubleheader is
    // counted as a note instead.
    EXPECT_EQ(a.problemCount, 38u);  // T0..T15 and U0..U15 have no team data file
    EXPECT_EQ(a.noteCount, 1u);
    EXPECT_TRUE(a.teams.size() > 0 && a.teams[0].series == 0) << "figures were not asked for";

    // Gives each row the index of a problem in a.problems. Where several concern a row, the
    // expected one is the earliest: row 6 belongs to problems 6 and 7 and shows 6.
    const std::vector<int32_t> of = ProblemOfRow(a, rows.size());
    EXPECT_EQ(of[0], 0);  // named by LIONS' clash
    EXPECT_EQ(of[1], 0);
    EXPECT_EQ(of[2], 1);
    EXPECT_EQ(of[4], 3);  // the date again; the doubleheader is a note
    // With the last argument true, row 4 keeps problem 3, which stands before the note at index 4.
    EXPECT_EQ(ProblemOfRow(a, rows.size(), true)[4], 3);
    EXPECT_EQ(of[6], 6);

    EXPECT_EQ(AnalyzeSeason({}).problems.size(), 1u);
    EXPECT_EQ(AnalyzeSeason({}).problems[0].text, "no games");
}

TEST(SeasonAnalysis, WrittenPlacesFollowRunsOfDates) {
    const std::vector<RowPlace> places = WrittenPlaces(GameLines({"04/01/19 A B", "04/01/19 C D", "04/02/19 A B", "04/01/19 A B"}));
    std::vector<std::string> shown;
    for (const RowPlace& p : places) shown.push_back(std::to_string(p.record) + ":" + std::to_string(p.game));
    // Records count from 2, and each change of date from one row to the next starts a new one. The
    // last row therefore opens record 4 instead of joining record 2, which has the same date.
    EXPECT_EQ(shown, (std::vector<std::string>{"2:1", "2:2", "3:1", "4:1"}));
}

// ---- The 2019 sample season against its published schedule ------------------------------------

namespace {

// The published schedule's games: one line per game, "yyyymmdd","n","Day","VIS","LG",n,"HOM",...
struct PublishedGame {
    std::time_t day;  // midnight UTC of the date
    std::string visitor, home;
};

// Reads the date, visitor and home team from fields 0, 3 and 6 of each line. It splits at every
// comma, quoted or not, so these positions hold as long as no earlier field contains one.
std::vector<PublishedGame> ReadPublished(const std::string& text) {
    std::vector<PublishedGame> games;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Ten characters are the length of the quoted date, so the substr calls below stay within
        // it.
        if (line.size() < 10 || line[0] != '"') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) {
            // With Windows line ends, the carriage return must go first, or the closing quote
            // would not be the last character to strip.
            if (!field.empty() && field.back() == '\r') field.pop_back();
            if (field.size() >= 2 && field.front() == '"') field = field.substr(1, field.size() - 2);
            f.push_back(field);
        }
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0, so "20190320" becomes 119, 2 and 20.
        tm.tm_year = std::stoi(f.at(0).substr(0, 4)) - 1900;
        tm.tm_mon = std::stoi(f.at(0).substr(4, 2)) - 1;
        tm.tm_mday = std::stoi(f.at(0).substr(6, 2));
        // timegm reads the fields as UTC, so neighbouring days lie exactly 86400 seconds apart,
        // whatever the local time zone and its clock changes.
        games.push_back({timegm(&tm), f.at(3), f.at(6)});
    }
    return games;
}

// The longest run of one letter in a string of H and A.
size_t LongestRun(const std::string& parks, char park) {
    size_t best = 0, run = 0;
    for (const char c : parks) {
        // Any other letter sets the run back to 0: "AAHHHA" gives 3 for H and 2 for A.
        run = c == park ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

}  // namespace

TEST(SeasonAnalysis, SampleSeasonAgreesWithThePublishedSchedule) {
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(std::string(SLATEWICK_RETROSHEET_DIR) + "/2019SKED.TXT", &text, &error)) << error;
    const std::vector<PublishedGame> published = ReadPublished(text);
    // 30 teams with 162 games each make 30 * 162 / 2 = 2430 games.
    ASSERT_EQ(published.size(), 2430u);

    std::vector<ScheduleGame> rows;
    ASSERT_TRUE(ReadScheduleFile(std::string(SLATEWICK_EXAMPLES) + "/league/2019.sch", GameRule::Editor, &rows).opened);
    const SeasonAnalysis a = AnalyzeSeason(rows);
    EXPECT_EQ(a.problemCount, 0u);
    ASSERT_EQ(a.teams.size(), 30u);

    // Each team's season told another way: its games in the published order as one string of
    // parks (H, A) and one of "opponent@park" words, and the days it plays as a set.
    struct Told {
        size_t home = 0, away = 0;
        std::string parks;
        std::vector<std::string> meetings;
        std::map<std::time_t, int> days;
    };
    std::map<std::string, Told> told;
    std::map<std::pair<std::string, std::string>, size_t> pairs;
    std::map<std::time_t, size_t> perDay;
    for (const PublishedGame& g : published) {
        Told& v = told[g.visitor];
        // Looking up the home team may add an entry to the map, but references into a std::map
        // stay valid, so `v` can still be used.
        Told& h = told[g.home];
        ++v.away;
        ++h.home;
        v.parks += 'A';
        h.parks += 'H';
        // Each side notes the other team and its own park, so one game is "HOM@A" for the visitor
        // and "VIS@H" for the home team.
        v.meetings.push_back(g.home + "@A");
        h.meetings.push_back(g.visitor + "@H");
        ++v.days[g.day];
        ++h.days[g.day];
        ++pairs[{g.visitor, g.home}];
        ++perDay[g.day];
    }
    constexpr std::time_t kDay = 24 * 60 * 60;
    for (const TeamFigures& t : a.teams) {
        SCOPED_TRACE(t.team);
        const Told& s = told.at(t.team);
        EXPECT_EQ(t.home, s.home);
        EXPECT_EQ(t.away, s.away);
        const std::time_t first = s.days.begin()->first, last = s.days.rbegin()->first;
        // The analysis gives days as numbers counted from 1 January 1970, so multiplying by the
        // seconds of a day yields midnight UTC.
        EXPECT_EQ(static_cast<std::time_t>(*t.first) * kDay, first);
        EXPECT_EQ(static_cast<std::time_t>(*t.last) * kDay, last);
        // The span includes both end days. A team that plays on 3 days between the 10th and the
        // 14th has 5 - 3 = 2 off days.
        EXPECT_EQ(t.offDays, static_cast<size_t>((last - first) / kDay + 1) - s.days.size());
        size_t doubleheaders = 0, streak = 0, longest = 0;
        std::time_t previous = 0;
        for (const auto& [day, n] : s.days) {
            doubleheaders += n >= 2;
            // `previous` starts at 0, far from any day of 2019, so the first day begins a streak
            // of 1.
            streak = day - previous == kDay ? streak + 1 : 1;
            longest = std::max(longest, streak);
            previous = day;
        }
        EXPECT_EQ(t.doubleheaderDates, doubleheaders);
        EXPECT_EQ(t.longestStreak, longest);
        // The strings hold games and not days, so an off day does not end a stand or a trip.
        EXPECT_EQ(t.longestHomeStand, LongestRun(s.parks, 'H'));
        EXPECT_EQ(t.longestRoadTrip, LongestRun(s.parks, 'A'));
        // Series: the meetings with their repeats taken out; a semi-repeater is the same opponent
        // at the other park straight after.
        std::vector<std::string> series = s.meetings;
        // std::unique removes repeats that stand next to each other, so a later return to the same
        // opponent and park remains a new series.
        series.erase(std::unique(series.begin(), series.end()), series.end());
        size_t semi = 0;
        for (size_t i = 1; i < series.size(); ++i) {
            // Cuts off "@H" or "@A" and compares the opponents. Neighbours in `series` are never
            // equal as a whole, so the same opponent twice in a row means that the park has
            // changed.
            semi += series[i].substr(0, series[i].size() - 2) == series[i - 1].substr(0, series[i - 1].size() - 2);
        }
        EXPECT_EQ(t.series, series.size());
        EXPECT_EQ(t.semiRepeaters, semi);
    }
    for (const auto& [pair, games] : pairs) {
        EXPECT_EQ(a.GamesBetween(static_cast<size_t>(a.TeamIndex(pair.first)), static_cast<size_t>(a.TeamIndex(pair.second))), games)
            << pair.first << " at " << pair.second;
    }
    // Equal sizes keep `d` within a.dates in the loop below. The map runs in day order, so the
    // analysis's dates must be in that order too.
    ASSERT_EQ(a.dates.size(), perDay.size());
    size_t d = 0;
    for (const auto& [day, games] : perDay) {
        EXPECT_EQ(static_cast<std::time_t>(a.dates[d].day) * kDay, day);
        // The index moves on in this second check, so the day comparison must stay ahead of it.
        EXPECT_EQ(a.dates[d++].games, games);
    }
}
