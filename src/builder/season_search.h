// One search for a season: every series given a first day. A first season is placed to keep the
// rules (season_placing.cpp), then improved by simulated annealing (season_search.cpp) with moves
// that keep every rule, so the season in hand is always one to play.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "builder/build_model.h"

namespace slatewick::season_search {

using Model = SeasonBuilder::Model;

// When a search ends inside a round: asked to stop, or past the deadline that bounds the build.
struct StopSignal {
    const std::atomic<bool>* flag = nullptr;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    bool operator()() const {
        return (flag && flag->load(std::memory_order_relaxed)) || std::chrono::steady_clock::now() >= deadline;
    }
};

// Moves a search seeks the aims of the home and away pattern alone before it gives up holding them,
// unless it settles sooner (see Search::Improve).
inline constexpr uint64_t kPatternMoves = 20 * kSettleMoves;

// Moves the placing by half-weeks is given, where wishes keep teams from some of their days,
// before the first season is placed day by day instead.
inline constexpr uint64_t kBlockPlacingMoves = kSettleMoves;

struct TeamStats {
    double cost = 0;
    double aside = 0;  // of the cost, what the weekend balance and travel add (see Search::Stage)
    int longestStreak = 0;
    int longestStandGames = 0;
    int longestStandSeries = 0;
    int singles = 0;
    int semis = 0;
    int repeats = 0;
    int idleOver = 0;  // playable days without a game beyond the team's aim, all gaps together
    double km = 0;     // travel, when the league's parks are known
    int longHops = 0;
    double longestMoveKm = 0;
    bool overLimit = false;
    bool wishMissed = false;  // a day on which everyone was to play without a game of this team
    bool missesPattern = false;  // a team-by-team aim of its home and away pattern it does not meet
    bool missesAims = false;     // a team-by-team aim it does not meet: those, or the weekend balance
};

class Search {
public:
    Search(const Model& model, uint64_t seed)
        : m_(model),
          rng_(seed),
          teams_(static_cast<int>(model.teamNames.size())),
          blocks_(static_cast<int>(model.blocks.size())),
          series_(static_cast<int>(model.series.size())),
          days_(model.calendarDays),
          blockOf_(static_cast<size_t>(series_), -1),
          offset_(static_cast<size_t>(series_), 0),
          byDays_(model.placeByDays) {}

    bool valid() const { return valid_; }
    bool aimsMet() const { return bestAimsMet_ && bestWishesKept_; }
    uint64_t moves() const { return moves_; }
    double bestCost() const { return bestCost_; }
    const SearchFigures& bestFigures() const { return bestFigures_; }
    bool bestStreakKept() const { return bestStreakKept_; }
    bool bestWishesKept() const { return bestWishesKept_; }
    bool bestPatternMet() const { return bestPatternMet_; }
    // Times the search has changed what it lowers (the pattern alone, then the whole cost): a best
    // cost before a change is not comparable with one after it.
    int stageChanges() const { return stageChanges_; }
    double bestWholeCost() const { return bestWholeCost_; }  // weekend balance and travel counted

    // Runs up to budget more moves, or until stopped or the aims are met.
    void Step(uint64_t budget, const StopSignal& stop) {
        const uint64_t end = moves_ + budget;
        if (!valid_) {
            if (byDays_) {
                PlaceByDays(end, stop);
            } else {
                Place(end, stop);
                // Wishes that keep teams from some days may leave the half-weeks no room for a
                // team's series; after a while of placing without a valid season, day by day.
                if (!valid_ && moves_ >= kBlockPlacingMoves && (!m_.closed.empty() || !m_.pinned.empty())) byDays_ = true;
            }
            if (!valid_) return;
            StartImproving();
        }
        if (!bestAimsMet_ || !bestWishesKept_ || m_.travel) Improve(end, stop);
    }

    std::vector<ScheduleGame> BestGames() const;

private:
    int Days(int block) const { return m_.blocks[static_cast<size_t>(block)].days; }
    int Length(int s) const { return m_.series[static_cast<size_t>(s)].games; }
    // Days a series takes: one fewer than its games with a doubleheader.
    int Span(int s) const { return Length(s) - (double_[static_cast<size_t>(s)] >= 0 ? 1 : 0); }
    int Other(int s, int team) const {
        const Model::Series& x = m_.series[static_cast<size_t>(s)];
        return x.visitor == team ? x.home : x.visitor;
    }

    // ---- Placing: every series into a block, no team twice in a block, no block overfull.
    // A tabu search on the number of clashes, as for colouring the edges of a graph.
    void StartPlacing(const StopSignal& stop);
    void Place(uint64_t end, const StopSignal& stop);
    void Mend(uint64_t end, const StopSignal& stop);
    // Day by day, where the half-weeks cannot hold the series or wishes fix days: every series
    // at the first day (and day of two games) where it clashes least, then the clashing ones
    // moved the same way, the place each left forbidden for a while.
    void PlaceByDays(uint64_t end, const StopSignal& stop);
    bool Allowed(int s, int start, int twice) const;
    int ClashesAt(int s, int start, int twice) const;
    int WishMissesAt(int s, int start, int twice) const;
    bool MissesWish(int s) const;
    int RunThrough(int team, int start, int end) const;
    void UpdateRuns(int team, int first, int end);
    void SweepDays(std::vector<char>* placed);
    bool Clashing(int s) const;
    void MarkClashing(int s);
    void MarkAfterMove(int s);
    void Count(int s, int by);
    int CellClashes(int team, int block) const { return std::max(0, count_[static_cast<size_t>(team * blocks_ + block)] - 1); }
    int MoveDelta(int s, int to) const;
    int BlockStart(int s, int b);
    void MoveForPlacing(int s, int to);
    void RefreshClash(int s);
    void RefreshBlock(int b);

    // ---- Improving: every series has a first day (and, where allowed, a day of two games);
    // a move proposes new first days for a few series and is taken only when every rule holds.
    void StartImproving();
    void Improve(uint64_t end, const StopSignal& stop);
    // A team's season measured series by series: the figures so far and where the walk stands.
    // One is kept before every kWalkEvery-th series of each team, so that a move is measured
    // from the last one before the first series it changes.
    struct Walk {
        TeamStats st;
        int streak = 0, lastDay = -2;
        int standHome = -1, standGames = 0, standSeries = 0;
        int prevOpponent = -1, prevHome = -1;
        int park = 0;  // where the team is: the home team of its last series
        int weekendHome = 0, weekendAway = 0;
    };
    static constexpr size_t kWalkEvery = 4;
    Walk FirstWalk(int team) const;
    // Measures a team's season from walks[first] on (before its series first * kWalkEvery) and
    // writes the later walks of it to walks[first + 1] on. With stopAtPatternMiss, returns as
    // soon as the team is sure to miss its pattern's aims (the figures then partial): a move the
    // held stage refuses needs no more.
    TeamStats EvaluateTeam(int team, int first, Walk* walks, bool stopAtPatternMiss) const;
    struct Placement {
        int series;
        int start;
        int twice;  // the day of the series (0 = its first) with two games, or -1
    };
    int Occupant(int team, int day) const { return occupant_[static_cast<size_t>(team) * static_cast<size_t>(days_) + static_cast<size_t>(day)]; }
    void Take(const Placement& p);
    void Free(int s);
    bool Fits(const Placement& p) const;
    bool DoubleNextToDouble(int s) const;
    bool TryApply(const std::vector<Placement>& placements);
    void Revert();
    void SortTeam(int team, size_t from);  // its series list in order, the part before from already so
    bool ProposeWindowSwap(std::vector<Placement>* out, size_t longestChain);
    bool Chain(int s, int w1, int l1, int w2, int l2, size_t longestChain, bool sameSides, std::vector<Placement>* out);
    static constexpr int kMixedBlock = -2, kUnknownBlock = -3, kSeveralInBlock = -4;  // see inBlock_
    // Whether Chain may find a chain of a series between two blocks: false only where it surely
    // does not, told from each team's series in the two blocks (In) without marking anything.
    bool MayChain(int s, int b1, int b2, size_t longestChain, bool sameSides);
    // A team's series in a block, kept until the block changes for the team.
    struct InBlock {
        int series = kUnknownBlock;  // the only one, wholly inside the block; or -1, kSeveralInBlock, kMixedBlock
        int opponent = -1;           // of the only series
        int span = 0;                // of the only series
        int home = 0;                // 1 when at home in the only series
        int side = -1;               // of the team's first series in the block: 1 at home, 0 away, -1 none
    };
    const InBlock& In(int team, int block) {
        const InBlock& known = inBlock_[static_cast<size_t>(block) * static_cast<size_t>(teams_) + static_cast<size_t>(team)];
        return known.series != kUnknownBlock ? known : LookAtBlock(team, block);
    }
    const InBlock& LookAtBlock(int team, int block);
    const InBlock& Known(int team, int block, const InBlock& known);
    bool ProposeSameSides(std::vector<Placement>* out, size_t longestChain);
    bool ProposeTrade(std::vector<Placement>* out);
    bool ProposeShift(std::vector<Placement>* out);
    int BlockOf(int s) const;
    int Covering(int start, int span, int from, int days) const;
    void Summarise(SearchFigures* figures, bool* streakKept, bool* aimsMet) const;
    void KeepBest();
    // The aims of each team's home and away pattern, the wishes and the single-series aim met.
    // Held, with travel counted, the single-series stands and trips may rise a little beyond it
    // (HeldSingles).
    bool PatternMet() const {
        return teamsMissingPattern_ == 0 && teamsMissingWishes_ == 0 &&
               singles_ < (stage_ == Stage::kHeld ? HeldSingles() : m_.aims.singleSeries);
    }
    int HeldSingles() const {
        return m_.travel ? m_.aims.singleSeries + static_cast<int>(kTravelSinglesSlack * m_.aims.singleSeries) : m_.aims.singleSeries;
    }
    // What the search lowers: the pattern's own cost while it seeks the pattern, the whole cost after.
    double Rank() const { return stage_ == Stage::kPattern ? cost_ - aside_ : cost_; }

    const Model& m_;
    Rng rng_;
    const int teams_, blocks_, series_, days_;
    std::vector<int> blockOf_, offset_;  // while placing
    uint64_t moves_ = 0;
    bool valid_ = false;
    bool started_ = false;  // the day-by-day placing has begun
    bool byDays_;           // the first season is placed day by day (see Step)

    // Placing state.
    std::vector<int> count_;                     // series of a team in a block
    std::vector<std::vector<int>> blockSeries_;  // series in each block
    std::vector<int> blockCount_;
    std::vector<int> clashing_, clashPos_;       // series that clash, and where in the list
    std::vector<char> busy_;                     // team by day: kept by a pinned series, when any
    std::vector<uint64_t> tabuUntil_;
    int clashes_ = 0;
    uint64_t mendUntil_ = 0;
    bool filled_ = false;

    // Improving state.
    std::vector<int> start_, double_;             // of each series
    std::vector<int> occupant_;                   // the series of a team on a day, or -1
    std::vector<int> rows_;                       // rows of each day
    std::vector<int> doubles_;                    // doubleheaders of each team
    std::vector<std::vector<int>> teamSeries_;    // each team's series by first day
    std::vector<int> weekendBefore_;              // Fridays to Sundays before each day
    // The walks of the season in hand (walkAt_: each team's first) and those a move being tried
    // makes, laid out alike; the first day a move changes of each team it touches.
    std::vector<Walk> walks_, trialWalks_;
    std::vector<size_t> walkAt_;
    std::vector<int> firstChange_;
    std::vector<TeamStats> stats_;
    double cost_ = 0;
    int teamsMissing_ = 0;  // teams missing a team-by-team aim
    int singles_ = 0;
    double temperature_ = 0;
    uint64_t improveStart_ = 0;
    // The search goes by stages. First the pattern: every team's home stands, road trips,
    // streaks, repeats and single-series stands and trips, and the wishes, with the weekend
    // balance and travel left aside (they pull against it). Once the pattern meets every aim,
    // it is held: a move that breaks one of those aims is refused, and the whole cost, weekend
    // balance and travel with it, is lowered among the seasons that keep them (with travel counted,
    // the single-series stands and trips held a little above their aim). A pattern that has
    // not met its aims when the search of it settles (as the stop rule has it: no better pattern
    // for as many moves as the best took to find, and at least kSettleMoves), or after
    // kPatternMoves, goes on with the whole cost and nothing held.
    enum class Stage { kPattern, kHeld, kFree };
    Stage stage_ = Stage::kPattern;
    int teamsMissingPattern_ = 0;
    double aside_ = 0;
    int stageChanges_ = 0;
    uint64_t betterAt_ = 0;  // moves when the best season last improved

    std::vector<int> bestStart_, bestDouble_;
    double bestCost_ = 0;
    SearchFigures bestFigures_;
    bool bestStreakKept_ = false;
    bool bestAimsMet_ = false;
    bool bestWishesKept_ = false;
    bool bestPatternMet_ = false;
    double bestWholeCost_ = 0;  // of the best season, weekend balance and travel counted
    int teamsMissingWishes_ = 0;

    std::vector<int> affected_, mark_, chainSeries_;
    // Of each block and team (block by block): the team's one series in the block when it lies
    // wholly inside it and the team plays no other there, -1 for no series, kSeveralInBlock for
    // more than one each wholly inside it, kMixedBlock when one runs out of the block, and
    // kUnknownBlock when the block changed for the team since it was last looked at.
    std::vector<InBlock> inBlock_;
    // Bits of the blocks, for each team (blockWords_ words a team): its first series there at
    // home, away, and those of inBlock_ still kUnknownBlock; with them the blocks a chain that
    // keeps sides may be sought between are found a word at a time (SidesKnown).
    std::vector<uint64_t> homeIn_, awayIn_, unknownIn_;
    size_t blockWords_ = 0;
    void SidesKnown(int team);
    void ForgetBlocks(int s);
    std::vector<char> inChain_;  // of each series: in chainSeries_ while a chain is made
    std::vector<Placement> undo_;
    std::vector<int> unsorted_;  // the series lists of the teams touched, before a move sorted them

    // Day-by-day placing state: games of each team on each day, doubleheaders on each.
    std::vector<int> dayCount_, doubleOn_;
    // Each team's series and the series playing on each day; which series clash and how many;
    // the dates a move filled or freed (their clash touches every series on them).
    std::vector<std::vector<int>> seriesOfTeam_, onDate_;
    std::vector<char> clashFlag_;
    int clashingSeries_ = 0;
    int fewestClashing_ = 0;  // since the series were last placed afresh, and when
    uint64_t fewestAt_ = 0;
    std::vector<int> crossedDates_;
    // Game days in a row of each team ending on and starting from each day.
    std::vector<int> runTo_, runFrom_;
    std::vector<std::vector<std::pair<int, int>>> placesOf_;  // of each series, found when first asked
};

// Better: valid, then keeping the wishes, then within the limit of game days in a row, then meeting
// the aims, then meeting the pattern's aims, then cheaper.
bool Better(const Search& a, const Search& b);

}  // namespace slatewick::season_search
