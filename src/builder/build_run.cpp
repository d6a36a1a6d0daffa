/*
 * Takes a build from the builder's run to what a caller shows or writes. RunBuild passes the
 * builder a callback that turns each progress report into a view, then hands the outcome to
 * ReadBuildOutcome, which either refuses it with a reason or joins the kept games to the built
 * ones and works out checks, figures and travel from that whole season. The text helpers format
 * numbers for both paths. Progress figures and final figures come from the same analysis of the
 * same joined season, so they can be compared.
 */
#include "builder/build_run.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "formats/calendar_date.h"

namespace slatewick {

namespace {

// Leaves the problem list out of the analysis: the callers here read only its team figures and
// dates.
AnalysisOptions FiguresOnly() {
    AnalysisOptions options;
    options.problems = false;
    return options;
}

// The whole season: the kept games, when a keep date is set, and the built ones after them.
std::vector<ScheduleGame> WholeSeason(std::vector<ScheduleGame> built, const BuildRequest& request) {
    // Without a keep date, or with one that cannot be read, the built games are the season as they
    // stand.
    if (request.keepUntil.empty()) return built;
    const auto keep = CalendarDay(request.keepUntil);
    if (!keep) return built;
    // Kept rows later than the keep date are dropped here, since the built games replace them.
    std::vector<ScheduleGame> season = GamesUpTo(request.kept, *keep);
    season.insert(season.end(), built.begin(), built.end());
    return season;
}

}  // namespace

BuildLimits StandardLimits(double seconds, uint64_t moves) {
    BuildLimits limits;
    limits.seconds = seconds;
    limits.moves = moves;
    limits.searches = 2;
    limits.movesPerRound = kMovesPerRound;
    limits.progressGames = true;
    return limits;
}

std::string SecondsText(double seconds) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << seconds << " s";
    return text.str();
}

std::string GroupedNumber(uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string text;
    // A comma goes in wherever a multiple of three digits is still to come: in 1234567 before the
    // digits at index 1 (six left) and index 4 (three left), giving 1,234,567.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

std::string DescribeTravel(const SeasonTravel& travel) {
    if (!travel.league || travel.most < 0) return {};
    const TeamTravel& most = travel.teams[static_cast<size_t>(travel.most)];
    // Miles are converted from the unrounded km, so the two figures are each rounded once.
    const auto km = [](double x) { return GroupedNumber(static_cast<uint64_t>(std::llround(x))); };
    return "travel " + km(travel.league->km) + " km (" + km(Miles(travel.league->km)) + " mi), most " +
           km(most.figures->km) + " km (" + most.team + "), " + std::to_string(travel.league->longHops) +
           (travel.league->longHops == 1 ? " long hop" : " long hops");
}

// The run's own numbers are filled in before the refusals, so a refused result still carries its
// moves and seconds while its games stay empty.
BuildResult ReadBuildOutcome(BuildOutcome outcome, const BuildRequest& request, const BuildAims* aims) {
    const int maxStreak = request.maxStreak;
    BuildResult result;
    result.stopped = outcome.stopped;
    result.moves = outcome.moves;
    result.searchMoves = outcome.searchMoves;
    result.rebuild = !outcome.cutShort;
    result.seconds = outcome.seconds;
    if (!outcome.valid) {
        result.refusal = "No season keeping every rule was found in " + SecondsText(outcome.seconds);
        return result;
    }
    if (!outcome.streakKept) {
        result.refusal = "No season found in " + SecondsText(outcome.seconds) + " keeps every team within " +
                         std::to_string(maxStreak) + (maxStreak == 1 ? " game day" : " game days") + " in a row";
        return result;
    }
    result.keep = true;
    // From here on outcome.games is the whole season; the checks, analysis, travel and game count
    // below all depend on this coming first.
    outcome.games = WholeSeason(std::move(outcome.games), request);
    result.checks = CheckSeason(outcome.games, request, aims);
    // The search's own measure may be met while an aim or wish read from the season is not.
    const bool everyCheckMet = std::all_of(result.checks.begin(), result.checks.end(), [](const WishCheck& c) { return c.met; });
    result.aimsMet = outcome.aimsMet && everyCheckMet;
    result.verdict = !everyCheckMet                    ? "Not every aim and wish met"
                     : outcome.aimsMet && !outcome.travel ? "Every aim met"
                     : outcome.aimsMet                ? "Every aim met, travel shortened until the search ended"
                     : outcome.settled                ? "Not every aim met; no better season came in as many moves again"
                     : outcome.stopped                ? "Stopped before every aim was met"
                                                      : "Not every aim met";
    SeasonAnalysis analysis = AnalyzeSeason(outcome.games, FiguresOnly());
    result.dates = analysis.dates.size();
    result.teams = std::move(analysis.teams);
    result.league = TotalFigures(result.teams, "");
    result.figures = DescribeLeagueFigures(result.league);
    if (outcome.travel) {
        result.travel = TravelOfSeason(outcome.games, request.parks);
        result.travelFigures = DescribeTravel(result.travel);
    }
    for (const ScheduleGame& g : outcome.games) result.gameCount += GamesOfRow(g);
    // Moved out last, because the steps above still read the games.
    result.games = std::move(outcome.games);
    return result;
}

BuildProgressView ProgressView(const BuildProgress& p, const std::string& figures) {
    BuildProgressView view;
    view.moves = p.moves;
    view.seconds = p.seconds;
    // A season that leaves a team idle on a day everyone plays is not one to write: not shown.
    view.valid = p.valid && p.wishesKept;
    view.aimsMet = p.aimsMet;
    view.figures = view.valid ? figures : std::string();
    return view;
}

BuildResult RunBuild(SeasonBuilder& builder, const BuildRequest& request, const BuildLimits& limits,
                     const std::atomic<bool>* stop, const std::function<void(const BuildProgressView&)>& onProgress) {
    // Lives outside the callback so that a round without new games shows the last figures again.
    std::string figures;
    const bool travel = builder.countsTravel();
    BuildOutcome outcome = builder.Run(limits, stop, [&](const BuildProgress& p) {
        // The analysis runs only when a report brings games, as it reads the whole season each
        // time.
        if (!p.games.empty()) {
            const std::vector<ScheduleGame> season = WholeSeason(p.games, request);
            figures = DescribeLeagueFigures(TotalFigures(AnalyzeSeason(season, FiguresOnly()).teams, ""));
            if (travel) figures += "; " + DescribeTravel(TravelOfSeason(season, request.parks));
        }
        if (onProgress) onProgress(ProgressView(p, figures));
    });
    return ReadBuildOutcome(std::move(outcome), request, &builder.aims());
}

}  // namespace slatewick
