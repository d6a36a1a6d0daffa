#include "builder/build_run.h"

#include <sstream>

namespace slatewick {

namespace {

AnalysisOptions FiguresOnly() {
    AnalysisOptions options;
    options.problems = false;
    return options;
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
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

BuildResult ReadBuildOutcome(BuildOutcome outcome, int maxStreak) {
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
    result.aimsMet = outcome.aimsMet;
    result.verdict = outcome.aimsMet && !outcome.travel ? "Every aim met"
                     : outcome.aimsMet                ? "Every aim met, travel shortened until the search ended"
                     : outcome.settled                ? "Not every aim met; no better season came in as many moves again"
                     : outcome.stopped                ? "Stopped before every aim was met"
                                                      : "Not every aim met";
    SeasonAnalysis analysis = AnalyzeSeason(outcome.games, FiguresOnly());
    result.dates = analysis.dates.size();
    result.teams = std::move(analysis.teams);
    result.league = TotalFigures(result.teams, "");
    result.figures = DescribeLeagueFigures(result.league);
    result.games = std::move(outcome.games);
    return result;
}

BuildResult RunBuild(SeasonBuilder& builder, int maxStreak, const BuildLimits& limits, const std::atomic<bool>* stop,
                     const std::function<void(const BuildProgressView&)>& onProgress) {
    std::string figures;
    BuildOutcome outcome = builder.Run(limits, stop, [&](const BuildProgress& p) {
        if (!p.games.empty()) figures = DescribeLeagueFigures(TotalFigures(AnalyzeSeason(p.games, FiguresOnly()).teams, ""));
        if (!onProgress) return;
        BuildProgressView view;
        view.moves = p.moves;
        view.seconds = p.seconds;
        view.valid = p.valid;
        view.aimsMet = p.aimsMet;
        view.figures = p.valid ? figures : std::string();
        onProgress(view);
    });
    return ReadBuildOutcome(std::move(outcome), maxStreak);
}

}  // namespace slatewick
