// The league's wishes on the 2019 major league input (its published schedule made into a series
// list by the converter): the checks before a search, the keep step, the check of a whole season
// against each aim and wish and the builder's set-up, with a wish of every kind for every team;
// then the time to a first season keeping every rule (the most game days in a row included), to
// one keeping every wish too, and to one meeting the weekend balance as well, one search from the
// builder's construction on: 2019 with an opening day for everyone and weekend balance 2, 2019
// kept to 06/30/19 and built again after it (also with a team away after it, and everyone
// playing on the last date), the 1961 American League with doubleheaders, and a
// 60-game season of 30 teams in 67 days.
//
// Usage: bench_wishes [RUNS]   (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <atomic>

#include "builder/build_wishes.h"
#include "builder/season_builder.h"
#include "convert/series_grouping.h"
#include "formats/calendar_date.h"
#include "formats/files.h"
#include "formats/retrosheet.h"
#include "formats/team_name.h"

using namespace slatewick;

namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <typename F>
void Time(const char* what, int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        ms.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s median %.2f ms (min %.2f, max %.2f, %d runs)\n", what, ms[ms.size() / 2], ms.front(), ms.back(),
                runs);
}

// Seconds from the builder's construction to the first season that keeps every rule, the most
// game days in a row included; to the first that keeps every wish as well (the weekend balance,
// an aim, left out); and to the first that meets the weekend balance too, when one comes before
// the search ends (60 s at most). The seasons are checked as the builder hands them on, the check's time counted
// (a few milliseconds each).
void FirstValid(const char* what, const BuildRequest& request, int runs) {
    // With a keep date the builder hands on the rest: the wishes are checked on the whole season.
    const std::vector<ScheduleGame> keptGames =
        request.keepUntil.empty() ? std::vector<ScheduleGame>() : GamesUpTo(request.kept, *CalendarDay(request.keepUntil));
    std::vector<double> valid, wishes, weekend;
    uint64_t moves = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
        SeasonBuilder builder(request);
        if (!builder.problems().empty()) {
            std::printf("%s: %s\n", what, builder.problems()[0].c_str());
            return;
        }
        std::atomic<bool> stop{false};
        double v = -1, w = -1, b = -1;
        BuildLimits limits;
        limits.seconds = 60;
        limits.movesPerRound = 10000;
        limits.progressGames = true;
        builder.Run(limits, &stop, [&](const BuildProgress& p) {
            if (!p.valid || p.best.longestStreak > request.maxStreak) return;
            if (v < 0) v = since(), moves = p.moves;
            if (p.games.empty()) return;
            bool kept = true, balanced = true;
            std::vector<ScheduleGame> season = keptGames;
            season.insert(season.end(), p.games.begin(), p.games.end());
            for (const WishCheck& c : CheckSeason(season, request, nullptr)) {
                (c.wish.rfind("weekend balance", 0) == 0 ? balanced : kept) &= c.met;
            }
            if (kept && w < 0) w = since();
            if (kept && balanced && b < 0) b = since();
            if (b >= 0) stop = true;
        });
        valid.push_back(v), wishes.push_back(w), weekend.push_back(b);
    }
    auto median = [](std::vector<double> s) {
        std::sort(s.begin(), s.end());
        const double m = s[s.size() / 2];
        char text[64];
        if (m < 0) return std::string("none before the search ended");
        std::snprintf(text, sizeof text, "%.2f s", m);
        return std::string(text);
    };
    std::printf("%-40s median %s to a valid season (%llu moves), %s keeping every wish, %s with the weekend "
                "balance too (%d runs)\n",
                what, median(valid).c_str(), static_cast<unsigned long long>(moves), median(wishes).c_str(),
                median(weekend).c_str(), runs);
}

BuildRequest Request(const std::vector<ScheduleGame>& rows, const char* first, const char* last) {
    BuildRequest r;
    r.lines = ParseSeriesText(SeriesTextFromSchedule(BuildScheduleBytes(rows)));
    r.firstDate = first;
    r.lastDate = last;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::string text, error;
    RetrosheetImport season;
    if (!ReadWholeFile(SLATEWICK_RETROSHEET_DIR "/2019SKED.TXT", &text, &error) ||
        !ImportRetrosheetText(text, {}, &season, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    BuildRequest r;
    r.lines = ParseSeriesText(SeriesTextFromSchedule(BuildScheduleBytes(season.rows)));
    r.firstDate = "03/28/19";
    r.lastDate = "09/29/19";
    r.daysOff = {{*CalendarDay("07/08/19"), *CalendarDay("07/11/19")}};
    // A closed park and a team away for every team, on dates of their own; opening day for all;
    // a fixed series.
    const int32_t may = *CalendarDay("05/01/19");
    int i = 0;
    for (const SeriesEntry& line : r.lines) {
        const std::string team(TeamNameText(line.home));
        bool seen = false;
        for (const TeamDates& w : r.wishes.parkClosed) seen = seen || w.team == team;
        if (seen) continue;
        r.wishes.parkClosed.push_back({team, {{may + 3 * i, may + 3 * i + 2}}});
        r.wishes.teamAway.push_back({team, {{may + 60 + 2 * i, may + 60 + 2 * i}}});
        ++i;
    }
    r.wishes.everyonePlays = {{*CalendarDay("03/28/19"), *CalendarDay("03/28/19")}};
    r.wishes.fixedSeries = {{"BOS", "NYA", 3, *CalendarDay("09/20/19")}};
    std::printf("%zu lines, %zu closed parks, %zu teams away\n", r.lines.size(), r.wishes.parkClosed.size(),
                r.wishes.teamAway.size());
    size_t said = 0;
    Time("checks before the search", runs, [&] { said = WishProblems(r).size(); });
    std::printf("  %zu problems said\n", said);
    for (const std::string& p : WishProblems(r)) std::printf("  %s\n", p.c_str());
    BuildRequest kept = r;
    kept.kept = season.rows;
    kept.keepUntil = "06/30/19";
    Time("checks with a kept first half", runs, [&] { said = WishProblems(kept).size(); });
    Time("keep step (the rest to build)", runs, [&] { said = RestOfSeason(kept).lines.size(); });
    const BuildAims aims;
    Time("check of the published season", runs, [&] { said = CheckSeason(season.rows, r, &aims).size(); });
    Time("builder set-up (checks and model)", runs, [&] { said = SeasonBuilder(r).problems().size(); });

    const int builds = std::max(1, runs / 4);
    BuildRequest opening = Request(season.rows, "03/28/19", "09/29/19");
    opening.daysOff = r.daysOff;
    opening.wishes.everyonePlays = r.wishes.everyonePlays;
    opening.wishes.weekendBalance = 2;
    FirstValid("2019, opening day and weekend balance 2", opening, builds);
    BuildRequest rebuilt = opening;
    rebuilt.wishes = {};
    rebuilt.kept = season.rows;
    rebuilt.keepUntil = "06/30/19";
    FirstValid("2019 kept to 06/30/19, the rest built", rebuilt, builds);
    // A team away after the keep date: the first season is placed date by date.
    rebuilt.wishes.teamAway = {{"MIA", {{*CalendarDay("08/03/19"), *CalendarDay("08/05/19")}}}};
    FirstValid("the same, MIA away 08/03/19-08/05/19", rebuilt, builds);
    // And everyone on the last date, as all 30 teams played on it in the published season.
    rebuilt.wishes.everyonePlays = {{*CalendarDay("09/29/19"), *CalendarDay("09/29/19")}};
    FirstValid("the same, everyone playing on 09/29/19", rebuilt, builds);
    RetrosheetImport al1961;
    RetrosheetOptions al;
    al.league = "AL";
    if (!ReadWholeFile(SLATEWICK_RETROSHEET_DIR "/1961SKED.TXT", &text, &error) ||
        !ImportRetrosheetText(text, al, &al1961, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    BuildRequest al61 = Request(al1961.rows, "04/10/61", "10/01/61");
    al61.wishes.doubleheaders = 20;
    FirstValid("1961 AL, 20 doubleheaders a club", al61, builds);
    // 2020's shape on 2019's teams: divisions of five, 10 games against each rival in series of 3,
    // 3 and 4, 4 against each of five teams of the other league in series of 2.
    const std::vector<std::vector<std::string>> divisions = {
        {"BAL", "BOS", "NYA", "TBA", "TOR"}, {"CHA", "CLE", "DET", "KCA", "MIN"}, {"ANA", "HOU", "OAK", "SEA", "TEX"},
        {"ATL", "MIA", "NYN", "PHI", "WAS"}, {"CHN", "CIN", "MIL", "PIT", "SLN"}, {"ARI", "COL", "LAN", "SDN", "SFN"}};
    BuildRequest short2020;
    short2020.firstDate = "07/23/20";
    short2020.lastDate = "09/27/20";
    auto line = [&short2020](const std::string& v, const std::string& h, const char* games) {
        SeriesEntry e;
        e.visitor = v, e.home = h, e.games = games;
        short2020.lines.push_back(e);
    };
    for (const auto& division : divisions) {
        for (size_t a = 0; a < division.size(); ++a) {
            for (size_t b = a + 1; b < division.size(); ++b) {
                const std::string& twice = (a + b) % 2 ? division[b] : division[a];
                const std::string& once = (a + b) % 2 ? division[a] : division[b];
                line(once, twice, "3"), line(once, twice, "3"), line(twice, once, "4");
            }
        }
    }
    for (size_t d = 0; d < 3; ++d) {
        for (const std::string& a : divisions[d]) {
            for (const std::string& n : divisions[d + 3]) line(a, n, "2"), line(n, a, "2");
        }
    }
    FirstValid("60 games in 67 days, 30 teams", short2020, builds);
    return 0;
}
