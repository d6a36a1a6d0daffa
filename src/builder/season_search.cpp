// Improving a placed season: simulated annealing with moves that keep every rule.
#include "builder/season_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "formats/calendar_date.h"
#include "report/travel.h"

namespace slatewick::season_search {

// ---- Improving

// Where a team stands before its first series: at home with nothing played, or where the kept
// games before the first date leave it (streaks, stands and trips go on across the seam).
Search::Walk Search::FirstWalk(int team) const {
    Walk w;
    w.park = team;
    if (!m_.seams.empty()) {
        const Model::Seam& seam = m_.seams[static_cast<size_t>(team)];
        w.lastDay = seam.lastDay, w.streak = seam.streak;
        w.standHome = seam.standHome, w.standGames = seam.standGames, w.standSeries = seam.standSeries;
        w.prevOpponent = seam.prevOpponent, w.prevHome = seam.prevHome;
        if (seam.park >= 0) w.park = seam.park;
        w.weekendHome = seam.weekendHome, w.weekendAway = seam.weekendAway;
    }
    return w;
}

TeamStats Search::EvaluateTeam(int team, int first, Walk* walks, bool stopAtPatternMiss) const {
    const BuildAims& aims = m_.aims;
    const TeamAims& mine = m_.teamAims[static_cast<size_t>(team)];
    // Held with travel counted, runs and stands may go a little beyond their aims.
    const bool loose = stage_ == Stage::kHeld && m_.travel;
    const int streakAim = aims.streak + (loose ? kTravelStreakSlack : 0);
    const int standGamesAim = mine.standGames + (loose ? kTravelStandGamesSlack : 0);
    Walk w = walks_[walkAt_[static_cast<size_t>(team)] + static_cast<size_t>(first)];
    TeamStats& st = w.st;
    int &streak = w.streak, &lastDay = w.lastDay;
    int &standHome = w.standHome, &standGames = w.standGames, &standSeries = w.standSeries;
    int &prevOpponent = w.prevOpponent, &prevHome = w.prevHome;
    int& park = w.park;  // where the team is: the home team of its last series
    int &weekendHome = w.weekendHome, &weekendAway = w.weekendAway;
    const std::vector<int>& before = m_.playableBefore;
    auto closeStreak = [&]() {
        if (streak == 0) return;
        st.longestStreak = std::max(st.longestStreak, streak);
        if (streak > aims.streak) st.cost += kStreakWeight * (streak - aims.streak);
        if (streak > m_.maxStreak) {
            st.cost += kOverLimitWeight * (streak - m_.maxStreak);
            st.overLimit = true;
        }
    };
    auto closeStand = [&]() {
        if (standSeries == 0) return;
        st.longestStandGames = std::max(st.longestStandGames, standGames);
        st.longestStandSeries = std::max(st.longestStandSeries, standSeries);
        if (standGames > mine.standGames) st.cost += kStandGamesWeight * (standGames - mine.standGames);
        if (standSeries > mine.standSeries) st.cost += kStandSeriesWeight * (standSeries - mine.standSeries);
        if (standSeries == 1) {
            ++st.singles;
            st.cost += kSingleWeight;
            // Weighed more with travel counted, which would otherwise buy shorter trips with them.
            if (m_.travel) st.aside += kTravelSingleWeight - kSingleWeight;
        }
    };
    // Playable days without a game from one day to another, both left out.
    auto idle = [&](int from, int to) {
        const int gap = before[static_cast<size_t>(to)] - before[static_cast<size_t>(std::max(0, std::min(to, from + 1)))];
        if (gap > mine.idleDays) {
            st.idleOver += gap - mine.idleDays;
            st.cost += kIdleWeight * (gap - mine.idleDays);
        }
    };
    auto travel = [&](int to, int fromDay, int toDay) {
        const double km = m_.Km(park, to);
        st.km += km;
        st.longestMoveKm = std::max(st.longestMoveKm, km);
        if (IsLongHop(fromDay, toDay, km)) ++st.longHops;
        park = to;
        return km;
    };
    const std::vector<int>& list = teamSeries_[static_cast<size_t>(team)];
    for (size_t i = static_cast<size_t>(first) * kWalkEvery; i < list.size(); ++i) {
        if (i % kWalkEvery == 0 && i > static_cast<size_t>(first) * kWalkEvery) walks[i / kWalkEvery] = w;
        const int s = list[i];
        const Model::Series& x = m_.series[static_cast<size_t>(s)];
        const int start = start_[static_cast<size_t>(s)];
        idle(lastDay, start);
        const int home = x.home == team ? 1 : 0;
        if (m_.travel) {
            // From one road series to the next of one trip, far apart: weighed in the pattern's
            // own measure, and more once the pattern is held (set aside while it is sought).
            const bool withinATrip = !home && standHome == 0;
            if (travel(x.home, lastDay, start) > kFarInnerHopKm && withinATrip) {
                st.cost += kFarInnerHopWeight;
                st.aside += kFarInnerHopHeldWeight;
            }
        }
        const int span = Span(s);
        if (start == lastDay + 1) {
            streak += span;
        } else {
            closeStreak();
            streak = span;
        }
        lastDay = start + span - 1;
        const int twice = double_[static_cast<size_t>(s)];
        (home ? weekendHome : weekendAway) +=
            weekendBefore_[static_cast<size_t>(start + span)] - weekendBefore_[static_cast<size_t>(start)] +
            (twice >= 0 && m_.weekend[static_cast<size_t>(start + twice)] ? 1 : 0);
        // A series that finishes one the keep date cut short is one series with its kept games.
        const bool goesOn = !m_.continues.empty() && m_.continues[static_cast<size_t>(s)];
        if (home == standHome) {
            standGames += x.games;
            if (!goesOn) ++standSeries;
        } else {
            closeStand();
            standHome = home, standGames = x.games, standSeries = 1;
        }
        const int opponent = home ? x.visitor : x.home;
        if (opponent == prevOpponent && !goesOn) {
            if (home == prevHome) {
                ++st.repeats;
                st.cost += kRepeatWeight;
            } else {
                ++st.semis;
                st.cost += kSemiWeight;
            }
        }
        prevOpponent = opponent, prevHome = home;
        // Each of these only grows until its streak or stand closes: the pattern is missed already.
        if (stopAtPatternMiss &&
            (streak > streakAim || streak > m_.maxStreak || st.idleOver > 0 || st.semis + st.repeats > mine.backToBack ||
             (standSeries > 0 && (standGames > standGamesAim || standSeries > mine.standSeries)))) {
            st.missesPattern = st.missesAims = true;
            return st;
        }
    }
    idle(lastDay, days_);
    closeStreak();
    closeStand();
    const int unbalanced = std::abs(weekendHome - weekendAway) - m_.weekendBalance;
    if (unbalanced > 0) st.aside += kWeekendWeight * unbalanced;
    for (const int d : m_.everyonePlays) {
        if (Occupant(team, d) < 0) {
            st.cost += kWishWeight;
            st.wishMissed = true;
        }
    }
    if (m_.travel) {
        travel(team, lastDay, lastDay);  // home at the end: never a hop between game days
        st.aside += kTravelWeight * st.km / 1000 + kLongHopWeight * st.longHops;
        if (st.km > m_.travelShare) st.aside += kBeyondShareWeight * (st.km - m_.travelShare) / 1000;
    }
    st.cost += st.aside;
    const bool missesRest = st.longestStandSeries > mine.standSeries || st.semis + st.repeats > mine.backToBack ||
                            st.idleOver > 0 || st.overLimit;
    st.missesPattern = missesRest || st.longestStreak > streakAim || st.longestStandGames > standGamesAim;
    // The aims themselves, however loosely the pattern is held.
    st.missesAims = missesRest || st.longestStreak > aims.streak || st.longestStandGames > mine.standGames || unbalanced > 0;
    return st;
}

void Search::Take(const Placement& p) {
    const Model::Series& x = m_.series[static_cast<size_t>(p.series)];
    start_[static_cast<size_t>(p.series)] = p.start;
    double_[static_cast<size_t>(p.series)] = p.twice;
    const int span = Span(p.series);
    for (const int t : {x.visitor, x.home}) {
        int* row = &occupant_[static_cast<size_t>(t) * static_cast<size_t>(days_)];
        for (int d = p.start; d < p.start + span; ++d) row[d] = p.series;
        if (p.twice >= 0) ++doubles_[static_cast<size_t>(t)];
    }
    for (int d = p.start; d < p.start + span; ++d) ++rows_[static_cast<size_t>(d)];
    ForgetBlocks(p.series);
}

void Search::Free(int s) {
    ForgetBlocks(s);
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int start = start_[static_cast<size_t>(s)], span = Span(s);
    for (const int t : {x.visitor, x.home}) {
        int* row = &occupant_[static_cast<size_t>(t) * static_cast<size_t>(days_)];
        for (int d = start; d < start + span; ++d) row[d] = -1;
        if (double_[static_cast<size_t>(s)] >= 0) --doubles_[static_cast<size_t>(t)];
    }
    for (int d = start; d < start + span; ++d) --rows_[static_cast<size_t>(d)];
}

// The blocks a series lies in are to be looked at again for its two teams (see InBlock).
void Search::ForgetBlocks(int s) {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int start = start_[static_cast<size_t>(s)], span = Span(s);
    for (int d = start; d < start + span; ++d) {
        const int b = m_.blockOfDay[static_cast<size_t>(d)];
        if (b < 0) continue;
        InBlock* row = &inBlock_[static_cast<size_t>(b) * static_cast<size_t>(teams_)];
        row[x.visitor].series = row[x.home].series = kUnknownBlock;
        const uint64_t bit = uint64_t{1} << (b & 63);
        const size_t word = static_cast<size_t>(b >> 6);
        unknownIn_[static_cast<size_t>(x.visitor) * blockWords_ + word] |= bit;
        unknownIn_[static_cast<size_t>(x.home) * blockWords_ + word] |= bit;
    }
}

// Every block of a team looked at, so that its bits in homeIn_ and awayIn_ are right.
void Search::SidesKnown(int team) {
    uint64_t* unknown = &unknownIn_[static_cast<size_t>(team) * blockWords_];
    for (size_t w = 0; w < blockWords_; ++w) {
        while (unknown[w] != 0) LookAtBlock(team, static_cast<int>(w * 64) + __builtin_ctzll(unknown[w]));
    }
}

// Whether a series fits at a place: playable days, both teams free, room on every date, and no
// more doubleheaders than allowed.
bool Search::Fits(const Placement& p) const {
    const Model::Series& x = m_.series[static_cast<size_t>(p.series)];
    if (!Allowed(p.series, p.start, p.twice)) return false;
    if (p.twice >= 0 && (doubles_[static_cast<size_t>(x.visitor)] >= m_.mostDoubles ||
                         doubles_[static_cast<size_t>(x.home)] >= m_.mostDoubles)) {
        return false;
    }
    const int span = x.games - (p.twice >= 0 ? 1 : 0);
    for (int d = p.start; d < p.start + span; ++d) {
        if (Occupant(x.visitor, d) >= 0 || Occupant(x.home, d) >= 0 || rows_[static_cast<size_t>(d)] >= m_.blockCapacity) {
            return false;
        }
    }
    return true;
}

// What a place allows a series whatever else is placed: inside the calendar, every day playable
// and open to both teams (a team away, a park closed), its fixed day if it has one, and a day
// of two games only where doubleheaders are allowed.
bool Search::Allowed(int s, int start, int twice) const {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int span = x.games - (twice >= 0 ? 1 : 0);
    if (start < 0 || start + span > days_) return false;
    if (twice >= 0 && (m_.mostDoubles == 0 || twice >= span)) return false;
    if (!m_.pinned.empty() && m_.pinned[static_cast<size_t>(s)] >= 0 &&
        (start != m_.pinned[static_cast<size_t>(s)] || twice >= 0)) {
        return false;
    }
    const size_t visitorRow = static_cast<size_t>(x.visitor) * static_cast<size_t>(days_);
    const size_t homeRow = static_cast<size_t>(x.home) * static_cast<size_t>(days_);
    for (int d = start; d < start + span; ++d) {
        if (!m_.playable[static_cast<size_t>(d)]) return false;
        if (!m_.closed.empty() && (m_.closed[visitorRow + static_cast<size_t>(d)] & kNoGame ||
                                   m_.closed[homeRow + static_cast<size_t>(d)] & (kNoGame | kNoHomeGame))) {
            return false;
        }
    }
    return true;
}

// A doubleheader of the series on the day before or after another of one of its teams.
bool Search::DoubleNextToDouble(int s) const {
    const int twice = double_[static_cast<size_t>(s)];
    if (twice < 0) return false;
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int day = start_[static_cast<size_t>(s)] + twice;
    for (const int t : {x.visitor, x.home}) {
        for (const int d : {day - 1, day + 1}) {
            if (d < 0 || d >= days_) continue;
            const int y = Occupant(t, d);
            if (y >= 0 && y != s && double_[static_cast<size_t>(y)] >= 0 &&
                start_[static_cast<size_t>(y)] + double_[static_cast<size_t>(y)] == d) {
                return true;
            }
        }
    }
    return false;
}

void Search::SortTeam(int team, size_t from) {
    std::vector<int>& list = teamSeries_[static_cast<size_t>(team)];
    // Nearly in order after a move: an insertion sort, of the list from where it may have changed.
    for (size_t i = std::max<size_t>(1, from); i < list.size(); ++i) {
        const int s = list[i];
        const int key = start_[static_cast<size_t>(s)];
        size_t j = i;
        while (j > 0 && start_[static_cast<size_t>(list[j - 1])] > key) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = s;
    }
}

// Takes the placements when every rule holds with them; otherwise leaves the season as it was.
// On success the teams touched are in affected_ (their series lists not yet sorted) and undo_
// gives the season back.
bool Search::TryApply(const std::vector<Placement>& placements) {
    undo_.clear();
    for (const Placement& p : placements) {
        undo_.push_back({p.series, start_[static_cast<size_t>(p.series)], double_[static_cast<size_t>(p.series)]});
        Free(p.series);
    }
    size_t taken = 0;
    bool ok = true;
    for (const Placement& p : placements) {
        if (!Fits(p)) {
            ok = false;
            break;
        }
        Take(p);
        ++taken;
    }
    if (ok && m_.mostDoubles > 0) {
        for (const Placement& p : placements) {
            if (DoubleNextToDouble(p.series)) {
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        for (size_t i = 0; i < taken; ++i) Free(placements[i].series);
        for (const Placement& p : undo_) Take(p);
        return false;
    }
    affected_.clear();
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        const Model::Series& x = m_.series[static_cast<size_t>(p.series)];
        const int changed = std::min(p.start, undo_[i].start);
        for (const int t : {x.visitor, x.home}) {
            if (!mark_[static_cast<size_t>(t)]) {
                mark_[static_cast<size_t>(t)] = 1;
                affected_.push_back(t);
                firstChange_[static_cast<size_t>(t)] = changed;
            } else {
                firstChange_[static_cast<size_t>(t)] = std::min(firstChange_[static_cast<size_t>(t)], changed);
            }
        }
    }
    // Each list is sorted as its team is measured (Improve): a move the held stage refuses at a
    // team needs the later ones neither sorted nor measured.
    unsorted_.clear();
    for (const int t : affected_) {
        mark_[static_cast<size_t>(t)] = 0;
        const std::vector<int>& list = teamSeries_[static_cast<size_t>(t)];
        unsorted_.insert(unsorted_.end(), list.begin(), list.end());
    }
    return true;
}

void Search::Revert() {
    for (const Placement& p : undo_) Free(p.series);
    for (const Placement& p : undo_) Take(p);
    // Each list as it was before the move sorted it.
    auto from = unsorted_.begin();
    for (const int t : affected_) {
        std::vector<int>& list = teamSeries_[static_cast<size_t>(t)];
        std::copy(from, from + static_cast<std::ptrdiff_t>(list.size()), list.begin());
        from += static_cast<std::ptrdiff_t>(list.size());
    }
}

void Search::StartImproving() {
    const std::vector<int> starts = start_, doubles = double_;
    occupant_.assign(static_cast<size_t>(teams_) * static_cast<size_t>(days_), -1);
    rows_.assign(static_cast<size_t>(days_), 0);
    doubles_.assign(static_cast<size_t>(teams_), 0);
    teamSeries_.assign(static_cast<size_t>(teams_), {});
    inBlock_.assign(static_cast<size_t>(blocks_) * static_cast<size_t>(teams_), InBlock());
    blockWords_ = static_cast<size_t>(blocks_ + 63) / 64;
    homeIn_.assign(static_cast<size_t>(teams_) * blockWords_, 0);
    awayIn_.assign(static_cast<size_t>(teams_) * blockWords_, 0);
    unknownIn_.assign(static_cast<size_t>(teams_) * blockWords_, 0);
    for (size_t t = 0; t < static_cast<size_t>(teams_); ++t) {
        for (int b = 0; b < blocks_; ++b) unknownIn_[t * blockWords_ + static_cast<size_t>(b >> 6)] |= uint64_t{1} << (b & 63);
    }
    for (int s = 0; s < series_; ++s) {
        const Model::Series& x = m_.series[static_cast<size_t>(s)];
        Take({s, starts[static_cast<size_t>(s)], doubles[static_cast<size_t>(s)]});
        teamSeries_[static_cast<size_t>(x.visitor)].push_back(s);
        teamSeries_[static_cast<size_t>(x.home)].push_back(s);
    }
    blockOf_ = {};
    offset_ = {};
    blockCount_ = {};
    dayCount_ = {};
    doubleOn_ = {};
    mark_.assign(static_cast<size_t>(std::max(teams_, series_)), 0);
    inChain_.assign(static_cast<size_t>(series_), 0);
    for (int t = 0; t < teams_; ++t) SortTeam(t, 0);
    weekendBefore_.assign(static_cast<size_t>(days_) + 1, 0);
    for (int d = 0; d < days_; ++d) {
        weekendBefore_[static_cast<size_t>(d) + 1] = weekendBefore_[static_cast<size_t>(d)] + (m_.weekend[static_cast<size_t>(d)] ? 1 : 0);
    }
    walkAt_.assign(static_cast<size_t>(teams_) + 1, 0);
    for (int t = 0; t < teams_; ++t) {
        const size_t n = teamSeries_[static_cast<size_t>(t)].size();
        walkAt_[static_cast<size_t>(t) + 1] = walkAt_[static_cast<size_t>(t)] + (n == 0 ? 1 : (n - 1) / kWalkEvery + 1);
    }
    walks_.assign(walkAt_.back(), Walk());
    trialWalks_ = walks_;
    firstChange_.assign(static_cast<size_t>(teams_), 0);
    stats_.resize(static_cast<size_t>(teams_));
    cost_ = 0, aside_ = 0, teamsMissing_ = 0, teamsMissingPattern_ = 0, singles_ = 0, teamsMissingWishes_ = 0;
    for (int t = 0; t < teams_; ++t) {
        Walk* walks = &walks_[walkAt_[static_cast<size_t>(t)]];
        walks[0] = FirstWalk(t);
        const TeamStats& st = stats_[static_cast<size_t>(t)] = EvaluateTeam(t, 0, walks, false);
        cost_ += st.cost;
        aside_ += st.aside;
        teamsMissing_ += st.missesAims;
        teamsMissingPattern_ += st.missesPattern;
        teamsMissingWishes_ += st.wishMissed;
        singles_ += st.singles;
    }
    improveStart_ = moves_;
    stage_ = PatternMet() ? Stage::kHeld : Stage::kPattern;
    KeepBest();
}

// Two stretches of days trade the series of a chain of teams: from one series, the series its
// teams play in either stretch, then those of their opponents, and so on. Every series of the
// chain lies wholly within one stretch and goes to the same day of the other (or as near its
// end as it fits), so each team of the chain trades its days of the one stretch for those of the
// other and no other team is touched. With the half-week blocks as stretches this is the swap
// of a Kempe chain between two blocks.
bool Search::ProposeWindowSwap(std::vector<Placement>* out, size_t longestChain) {
    const int s = rng_.Below(series_);
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    int w1, l1, w2, l2;
    const int kind = rng_.Below(10);
    if (m_.travel && stage_ != Stage::kPattern && kind < 7) {
        // A short chain sought rather than hoped for: the series' block and each of a few other
        // blocks in turn, from one chosen at random, until one gives a chain short enough. Most
        // two blocks give one long chain, so a random pair seldom serves; the moves that change
        // which parks a road trip visits need many short ones.
        constexpr int kBlocksTried = 10;
        const int b1 = BlockOf(s);
        if (b1 < 0) return false;
        w1 = m_.blocks[static_cast<size_t>(b1)].firstDay, l1 = m_.blocks[static_cast<size_t>(b1)].days;
        const int from = rng_.Below(blocks_);
        for (int i = 0; i < std::min(blocks_, kBlocksTried); ++i) {
            const int b2 = (from + i) % blocks_;
            if (b2 == b1) continue;
            w2 = m_.blocks[static_cast<size_t>(b2)].firstDay, l2 = m_.blocks[static_cast<size_t>(b2)].days;
            if (MayChain(s, b1, b2, longestChain, false) && Chain(s, w1, l1, w2, l2, longestChain, false, out)) return true;
        }
        return false;
    }
    if (kind < 6) {
        // The half-week blocks: the series' own and another, half the time one of the next
        // few or those before (the order of a road trip or home stand).
        const int b1 = m_.blockOfDay[static_cast<size_t>(start_[static_cast<size_t>(s)])];
        if (b1 < 0) return false;
        int b2 = rng_.Below(blocks_);
        if (kind < 3) b2 = b1 + rng_.Below(9) - 4;
        if (b2 < 0 || b2 >= blocks_ || b2 == b1) return false;
        w1 = m_.blocks[static_cast<size_t>(b1)].firstDay, l1 = m_.blocks[static_cast<size_t>(b1)].days;
        w2 = m_.blocks[static_cast<size_t>(b2)].firstDay, l2 = m_.blocks[static_cast<size_t>(b2)].days;
        return MayChain(s, b1, b2, longestChain, false) && Chain(s, w1, l1, w2, l2, longestChain, false, out);
    } else {
        // Stretches of the same length where one of the two teams starts a series.
        const std::vector<int>& list = teamSeries_[static_cast<size_t>(rng_.Below(2) ? x.visitor : x.home)];
        const int s2 = list[static_cast<size_t>(rng_.Below(static_cast<int>(list.size())))];
        if (s2 == s) return false;
        w1 = start_[static_cast<size_t>(s)], w2 = start_[static_cast<size_t>(s2)];
        l1 = l2 = std::max(Span(s), Span(s2));
        if (w1 + l1 > days_ || w2 + l2 > days_) return false;
    }
    return Chain(s, w1, l1, w2, l2, longestChain, false, out);
}

// A chain between two half-weeks in which every team of it is at home in both or away in both:
// the teams trade opponents (A at B and C at D in one, A at D and C at B in the other, at its
// shortest), and each team's home stands and road trips stay as they are. What a road trip's
// parks are changes; its length and the pattern of the season do not. From a series in its
// block, the other blocks in turn from one chosen at random, until one gives such a chain.
bool Search::ProposeSameSides(std::vector<Placement>* out, size_t longestChain) {
    const int s = rng_.Below(series_);
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int b1 = BlockOf(s);
    if (b1 < 0) return false;
    const SeasonBlock& one = m_.blocks[static_cast<size_t>(b1)];
    constexpr int kBlocksTried = 24;
    const int from = rng_.Below(blocks_);
    // The series' own teams first, as that rules most blocks out at once: the visitor's first
    // series away, the home team's at home.
    SidesKnown(x.visitor);
    SidesKnown(x.home);
    const uint64_t* away = &awayIn_[static_cast<size_t>(x.visitor) * blockWords_];
    const uint64_t* home = &homeIn_[static_cast<size_t>(x.home) * blockWords_];
    for (int i = 0; i < std::min(blocks_, kBlocksTried); ++i) {
        const int b2 = (from + i) % blocks_;
        if (b2 == b1) continue;
        const size_t word = static_cast<size_t>(b2 >> 6);
        if (((away[word] & home[word]) >> (b2 & 63) & 1) == 0) continue;
        const SeasonBlock& two = m_.blocks[static_cast<size_t>(b2)];
        if (!MayChain(s, b1, b2, longestChain, true)) continue;
        if (Chain(s, one.firstDay, one.days, two.firstDay, two.days, longestChain, true, out)) return true;
    }
    return false;
}

// A team's series in a block, kept until the block changes for the team (see inBlock_).
const Search::InBlock& Search::LookAtBlock(int team, int b) {
    InBlock& known = inBlock_[static_cast<size_t>(b) * static_cast<size_t>(teams_) + static_cast<size_t>(team)];
    const SeasonBlock& block = m_.blocks[static_cast<size_t>(b)];
    known = InBlock();
    known.series = -1;
    for (int d = block.firstDay; d < block.firstDay + block.days; ++d) {
        const int y = Occupant(team, d);
        if (y < 0) continue;
        const Model::Series& x = m_.series[static_cast<size_t>(y)];
        const int from = start_[static_cast<size_t>(y)];
        if (known.side < 0) known.side = x.home == team ? 1 : 0;
        if (from < block.firstDay || from + Span(y) > block.firstDay + block.days) {
            known.series = kMixedBlock;
            return Known(team, b, known);
        }
        if (known.series == -1) {
            known.series = y;
            known.opponent = x.home == team ? x.visitor : x.home;
            known.span = Span(y);
            known.home = x.home == team ? 1 : 0;
        } else {
            known.series = kSeveralInBlock;
        }
        d = from + Span(y) - 1;
    }
    return Known(team, b, known);
}

// The side of a team's first series in a block, in its bits.
const Search::InBlock& Search::Known(int team, int b, const InBlock& known) {
    const size_t word = static_cast<size_t>(team) * blockWords_ + static_cast<size_t>(b >> 6);
    const uint64_t bit = uint64_t{1} << (b & 63);
    unknownIn_[word] &= ~bit;
    homeIn_[word] = known.side == 1 ? homeIn_[word] | bit : homeIn_[word] & ~bit;
    awayIn_[word] = known.side == 0 ? awayIn_[word] | bit : awayIn_[word] & ~bit;
    return known;
}

// Chain's answer between two blocks, told without marking or placing anything: the chain is the
// teams reached from the series' two by their series in the two blocks, and Chain refuses it
// when it grows past longestChain teams, when one of their series runs out of its block (it
// cannot lie wholly inside either) or is too long for the other block, or (sameSides) when a
// team has more home or away series in one block than in the other. Tried on up to 24 blocks a
// move, most of which give no chain; Chain then makes the one found.
bool Search::MayChain(int s, int b1, int b2, size_t longestChain, bool sameSides) {
    constexpr size_t kMost = 16;
    if (longestChain >= kMost) return true;
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    std::array<int, kMost> chain;
    size_t n = 0;
    chain[n++] = x.visitor;
    chain[n++] = x.home;
    if (n > longestChain) return false;
    const std::array<int, 2> blocks{b1, b2};
    const std::array<int, 2> days{Days(b1), Days(b2)};
    for (size_t i = 0; i < n; ++i) {
        const int team = chain[i];
        int home = 0, away = 0;  // series in the first block less those in the second
        for (size_t k = 0; k < 2; ++k) {
            const InBlock& in = In(team, blocks[k]);
            if (in.series == kMixedBlock) return false;
            if (in.series == -1) continue;
            auto reach = [&](int span, bool atHome, int opponent) {
                if (span > days[1 - k]) return false;
                (atHome ? home : away) += k == 0 ? 1 : -1;
                for (size_t j = 0; j < n; ++j) {
                    if (chain[j] == opponent) return true;
                }
                if (n == longestChain) return false;
                chain[n++] = opponent;
                return true;
            };
            if (in.series >= 0) {
                if (!reach(in.span, in.home, in.opponent)) return false;
                continue;
            }
            const SeasonBlock& block = m_.blocks[static_cast<size_t>(blocks[k])];
            for (int d = block.firstDay; d < block.firstDay + block.days; ++d) {
                const int y = Occupant(team, d);
                if (y < 0) continue;
                const Model::Series& z = m_.series[static_cast<size_t>(y)];
                if (!reach(Span(y), z.home == team, z.home == team ? z.visitor : z.home)) return false;
                d = start_[static_cast<size_t>(y)] + Span(y) - 1;
            }
        }
        if (sameSides && (home != 0 || away != 0)) return false;
    }
    return true;
}

// The chain of a series between two stretches of days, when it has at most longestChain teams and
// every series of it fits the other stretch: the placements that trade them. With sameSides, only
// a chain in which every team has as many home series in the one stretch as in the other, and as
// many away.
bool Search::Chain(int s, int w1, int l1, int w2, int l2, size_t longestChain, bool sameSides, std::vector<Placement>* out) {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    if (w1 < w2 ? w1 + l1 > w2 : w2 + l2 > w1) return false;  // stretches that overlap
    std::vector<int>& chain = affected_;  // teams reached
    chain.clear();
    std::vector<int>& seriesInChain = chainSeries_;
    seriesInChain.clear();
    chain.push_back(x.visitor);
    chain.push_back(x.home);
    mark_[static_cast<size_t>(x.visitor)] = mark_[static_cast<size_t>(x.home)] = 1;
    bool ok = chain.size() <= longestChain;
    for (size_t i = 0; i < chain.size() && ok; ++i) {
        const int team = chain[i];
        int home = 0, away = 0;  // series in the first stretch less those in the second
        for (const auto [w, l, other, side] : {std::array<int, 4>{w1, l1, l2, 1}, std::array<int, 4>{w2, l2, l1, -1}}) {
            for (int d = w; d < w + l && ok; ++d) {
                const int y = Occupant(team, d);
                if (y < 0) continue;
                const int from = start_[static_cast<size_t>(y)];
                if (!inChain_[static_cast<size_t>(y)]) {
                    // A series that runs out of its stretch, or one too long for the other.
                    if (from < w || from + Span(y) > w + l || Span(y) > other) {
                        ok = false;
                        break;
                    }
                    inChain_[static_cast<size_t>(y)] = 1;
                    seriesInChain.push_back(y);
                    const int opponent = Other(y, team);
                    if (!mark_[static_cast<size_t>(opponent)]) {
                        mark_[static_cast<size_t>(opponent)] = 1;
                        chain.push_back(opponent);
                        if (chain.size() > longestChain) {
                            ok = false;
                            break;
                        }
                    }
                }
                (m_.series[static_cast<size_t>(y)].home == team ? home : away) += side;
                d = from + Span(y) - 1;  // the series' other days
            }
        }
        if (sameSides && (home != 0 || away != 0)) ok = false;
    }
    for (const int t : chain) mark_[static_cast<size_t>(t)] = 0;
    for (const int y : seriesInChain) inChain_[static_cast<size_t>(y)] = 0;
    if (!ok) return false;
    out->clear();
    for (const int y : seriesInChain) {
        const int from = start_[static_cast<size_t>(y)];
        const bool first = from >= w1 && from < w1 + l1;
        const int to = first ? Covering(w2 + std::min(from - w1, l2 - Span(y)), Span(y), w2, l2)
                             : Covering(w1 + std::min(from - w2, l1 - Span(y)), Span(y), w1, l1);
        out->push_back({y, to, double_[static_cast<size_t>(y)]});
    }
    return true;
}

// A first day for a series within a stretch of days, moved where it must be to cover a day of
// the stretch on which everyone plays.
int Search::Covering(int start, int span, int from, int days) const {
    if (m_.everyonePlays.empty()) return start;
    for (int d = from; d < from + days; ++d) {
        if (!m_.everyoneOn[static_cast<size_t>(d)]) continue;
        if (d < start) start = d;
        if (d >= start + span) start = d - span + 1;
    }
    return std::clamp(start, from, std::max(from, from + days - span));
}

// The half-week block a series lies in, or -1 when it runs out of its block.
int Search::BlockOf(int s) const {
    const int start = start_[static_cast<size_t>(s)];
    const int b = m_.blockOfDay[static_cast<size_t>(start)];
    if (b < 0) return -1;
    const SeasonBlock& block = m_.blocks[static_cast<size_t>(b)];
    return start + Span(s) <= block.firstDay + block.days ? b : -1;
}

// Two series of the same two teams trade places: a home and away trade, or two lengths of one
// pairing changing places. Within blocks each takes the other's block, on the same day of it or
// as near its end as it fits; otherwise the longer one starts where the other did or ends where
// it ended.
bool Search::ProposeTrade(std::vector<Placement>* out) {
    const int s = rng_.Below(series_);
    const auto& same = m_.pairSeries[static_cast<size_t>(m_.series[static_cast<size_t>(s)].pair)];
    if (same.size() < 2) return false;
    const int t = same[static_cast<size_t>(rng_.Below(static_cast<int>(same.size())))];
    if (t == s) return false;
    if (Length(s) == Length(t) && m_.series[static_cast<size_t>(s)].home == m_.series[static_cast<size_t>(t)].home) return false;
    const int a = start_[static_cast<size_t>(s)], b = start_[static_cast<size_t>(t)];
    out->clear();
    const int blockS = BlockOf(s), blockT = BlockOf(t);
    if (blockS >= 0 && blockT >= 0) {
        const SeasonBlock& x = m_.blocks[static_cast<size_t>(blockS)];
        const SeasonBlock& y = m_.blocks[static_cast<size_t>(blockT)];
        out->push_back({s, Covering(y.firstDay + std::min(b - y.firstDay, y.days - Span(s)), Span(s), y.firstDay, y.days),
                        double_[static_cast<size_t>(s)]});
        out->push_back({t, Covering(x.firstDay + std::min(a - x.firstDay, x.days - Span(t)), Span(t), x.firstDay, x.days),
                        double_[static_cast<size_t>(t)]});
        return out->back().start >= x.firstDay && (*out)[0].start >= y.firstDay;
    }
    const int grow = Span(s) - Span(t);
    const bool early = rng_.Below(2) == 0;
    out->push_back({s, grow > 0 && early ? b - grow : b, double_[static_cast<size_t>(s)]});
    out->push_back({t, grow < 0 && early ? a + grow : a, double_[static_cast<size_t>(t)]});
    return true;
}

// A series moves to another day of its block (an off day before rather than after), now and
// then a few days earlier or later across blocks; where doubleheaders are allowed it may also
// take or give up one.
bool Search::ProposeShift(std::vector<Placement>* out) {
    const int s = rng_.Below(series_);
    int twice = double_[static_cast<size_t>(s)];
    if (m_.mostDoubles > 0 && Length(s) >= 2 && rng_.Below(4) == 0) twice = twice >= 0 ? -1 : rng_.Below(Length(s) - 1);
    const int start = start_[static_cast<size_t>(s)];
    const int b = BlockOf(s);
    int to;
    if (b >= 0 && rng_.Below(8) > 0) {
        const SeasonBlock& block = m_.blocks[static_cast<size_t>(b)];
        const int span = Length(s) - (twice >= 0 ? 1 : 0);
        if (block.days < span) return false;
        to = Covering(block.firstDay + rng_.Below(block.days - span + 1), span, block.firstDay, block.days);
    } else {
        to = start + rng_.Below(7) - 3;
    }
    if (to == start && twice == double_[static_cast<size_t>(s)]) return false;
    out->clear();
    out->push_back({s, to, twice});
    return true;
}

void Search::Improve(uint64_t end, const StopSignal& stop) {
    // Temperature falls over each cycle of moves and rises again at the next: later cycles
    // start cooler, as the season settles. Travel asks for a slower fall: a road trip's parks
    // change a few teams at a time, and a quick fall freezes the trips of the first season.
    // Held with travel counted, the walk also starts hotter (kHeldHot).
    constexpr double kHot = 3.0, kCold = 0.05;
    // Long chains reshuffle half the league at once and are seldom taken; they are left out
    // but for an occasional swap of every team's series between two stretches.
    constexpr size_t kLongestChain = 8;
    std::vector<Placement> proposal;
    std::vector<TeamStats> before;
    std::vector<int> firstWalk;  // of each team touched, the walk its measure started from
    while (moves_ < end) {
        if ((moves_ & 1023) == 0) {
            if (stop()) return;
            if (stage_ == Stage::kPattern &&
                (moves_ - improveStart_ >= kPatternMoves || moves_ - betterAt_ >= std::max(kSettleMoves, betterAt_))) {
                // Out of reach, it seems: the whole cost from now on, the best season measured so too.
                stage_ = Stage::kFree;
                ++stageChanges_;
                bestCost_ = bestWholeCost_;
                improveStart_ = moves_;
            }
            const uint64_t kCycle = m_.travel && stage_ != Stage::kPattern ? 20000000 : 2000000;
            const uint64_t done = moves_ - improveStart_;
            const double cycle = static_cast<double>(done % kCycle) / kCycle;
            const double hot = (m_.travel && stage_ == Stage::kHeld ? kHeldHot : kHot) / (1.0 + static_cast<double>(done / kCycle));
            temperature_ = hot * std::pow(kCold / hot, cycle);
        }
        ++moves_;
        const int kind = rng_.Below(100);
        bool ok;
        if (kind < 40 && m_.travel && stage_ == Stage::kHeld) {
            ok = ProposeSameSides(&proposal, kLongestChain);
        } else if (kind < 60) {
            ok = ProposeWindowSwap(&proposal, kLongestChain);
        } else if (kind < 80) {
            ok = ProposeTrade(&proposal);
        } else if (kind < 99) {
            ok = ProposeShift(&proposal);
        } else {
            ok = ProposeWindowSwap(&proposal, static_cast<size_t>(teams_));
        }
        if (!ok || !TryApply(proposal)) continue;
        before.clear();
        firstWalk.clear();
        double delta = 0, asideDelta = 0;
        int singlesDelta = 0;
        bool breaksHeld = false;
        const bool held = stage_ == Stage::kHeld;
        for (const int t : affected_) {
            before.push_back(stats_[static_cast<size_t>(t)]);
            // The team's series before the first day the move changes are as they were, and so
            // is its walk up to them.
            // Those series keep their places in the list, found before it is sorted again: the
            // series moved lie after them both where they were and where they are.
            const std::vector<int>& list = teamSeries_[static_cast<size_t>(t)];
            const int changed = firstChange_[static_cast<size_t>(t)];
            const auto kept = std::partition_point(list.begin(), list.end(),
                                                   [&](int y) { return start_[static_cast<size_t>(y)] < changed; });
            SortTeam(t, static_cast<size_t>(kept - list.begin()));
            const int first = static_cast<int>(static_cast<size_t>(kept - list.begin()) / kWalkEvery);
            firstWalk.push_back(first);
            const TeamStats now = EvaluateTeam(t, first, &trialWalks_[walkAt_[static_cast<size_t>(t)]], held);
            const TeamStats& was = stats_[static_cast<size_t>(t)];
            delta += now.cost - was.cost;
            asideDelta += now.aside - was.aside;
            singlesDelta += now.singles - was.singles;
            breaksHeld = breaksHeld || now.missesPattern || now.wishMissed;
            stats_[static_cast<size_t>(t)] = now;
            if (held && breaksHeld) break;  // refused whatever the other teams make of it
        }
        if (stage_ == Stage::kHeld) breaksHeld = breaksHeld || singles_ + singlesDelta >= HeldSingles();
        const double steer = stage_ == Stage::kPattern ? delta - asideDelta : delta;
        if ((stage_ != Stage::kHeld || !breaksHeld) &&
            (steer <= 0 || rng_.Unit() < std::exp(-steer / temperature_))) {
            cost_ += delta;
            aside_ += asideDelta;
            singles_ += singlesDelta;
            for (size_t i = 0; i < affected_.size(); ++i) {
                const size_t t = static_cast<size_t>(affected_[i]);
                std::copy(trialWalks_.begin() + static_cast<std::ptrdiff_t>(walkAt_[t]) + firstWalk[i] + 1,
                          trialWalks_.begin() + static_cast<std::ptrdiff_t>(walkAt_[t + 1]),
                          walks_.begin() + static_cast<std::ptrdiff_t>(walkAt_[t]) + firstWalk[i] + 1);
                const TeamStats& now = stats_[static_cast<size_t>(affected_[i])];
                teamsMissing_ += static_cast<int>(now.missesAims) - static_cast<int>(before[i].missesAims);
                teamsMissingPattern_ += static_cast<int>(now.missesPattern) - static_cast<int>(before[i].missesPattern);
                teamsMissingWishes_ += static_cast<int>(now.wishMissed) - static_cast<int>(before[i].wishMissed);
            }
            if (stage_ != Stage::kHeld && PatternMet()) {
                // The pattern is there: from now on it is held, and the whole cost lowered.
                stage_ = Stage::kHeld;
                ++stageChanges_;
                improveStart_ = moves_;
            }
            const bool met = PatternMet();
            if (met != bestPatternMet_ ? met : Rank() < bestCost_ - 1e-9) KeepBest();
            if (bestAimsMet_ && bestWishesKept_ && !m_.travel) return;
        } else {
            Revert();
            for (size_t i = 0; i < before.size(); ++i) stats_[static_cast<size_t>(affected_[i])] = before[i];
        }
    }
}

void Search::Summarise(SearchFigures* f, bool* streakKept, bool* aimsMet) const {
    *f = {};
    bool over = false;
    for (const TeamStats& st : stats_) {
        f->longestStreak = std::max(f->longestStreak, st.longestStreak);
        f->longestStandGames = std::max(f->longestStandGames, st.longestStandGames);
        f->longestStandSeries = std::max(f->longestStandSeries, st.longestStandSeries);
        f->singleSeries += st.singles;
        f->semiRepeaters += st.semis;
        f->repeaters += st.repeats;
        f->travelKm += st.km;
        f->mostTravelKm = std::max(f->mostTravelKm, st.km);
        f->longHops += st.longHops;
        over = over || st.overLimit;
    }
    f->cost = cost_;
    *streakKept = !over;
    *aimsMet = teamsMissing_ == 0 && singles_ < m_.aims.singleSeries;
}

void Search::KeepBest() {
    betterAt_ = moves_;
    bestCost_ = Rank();
    bestWholeCost_ = cost_;
    bestPatternMet_ = PatternMet();
    bestStart_ = start_;
    bestDouble_ = double_;
    Summarise(&bestFigures_, &bestStreakKept_, &bestAimsMet_);
    bestWishesKept_ = teamsMissingWishes_ == 0;
}

std::vector<ScheduleGame> Search::BestGames() const {
    std::vector<ScheduleGame> games;
    if (!valid_) return games;
    // Day by day; on a day, the series in the order of the list. A doubleheader is one row with
    // the double-game mark, which the converter counts as two games.
    std::vector<std::vector<std::pair<int, bool>>> byDay(static_cast<size_t>(m_.calendarDays));
    for (int s = 0; s < series_; ++s) {
        const int start = bestStart_[static_cast<size_t>(s)], twice = bestDouble_[static_cast<size_t>(s)];
        const int span = Length(s) - (twice >= 0 ? 1 : 0);
        for (int d = 0; d < span; ++d) byDay[static_cast<size_t>(start + d)].push_back({s, d == twice});
    }
    for (int d = 0; d < m_.calendarDays; ++d) {
        const std::string date = CalendarDateText(m_.firstDayNumber + d);
        for (const auto& [s, twice] : byDay[static_cast<size_t>(d)]) {
            const Model::Series& x = m_.series[static_cast<size_t>(s)];
            ScheduleGame g;
            g.date = date;
            g.visitor = m_.teamNames[static_cast<size_t>(x.visitor)];
            g.home = m_.teamNames[static_cast<size_t>(x.home)];
            if (twice) g.hm = GameMark::Of('2');
            games.push_back(g);
        }
    }
    return games;
}

// Better: valid, then keeping the wishes, then within the limit of game days in a row, then meeting the aims, then cheaper.
bool Better(const Search& a, const Search& b) {
    if (a.valid() != b.valid()) return a.valid();
    if (!a.valid()) return false;
    if (a.bestWishesKept() != b.bestWishesKept()) return a.bestWishesKept();
    if (a.bestStreakKept() != b.bestStreakKept()) return a.bestStreakKept();
    if (a.aimsMet() != b.aimsMet()) return a.aimsMet();
    if (a.bestPatternMet() != b.bestPatternMet()) return a.bestPatternMet();
    // One still seeking the pattern and one past it lower different measures: the whole cost tells.
    if (a.stageChanges() != b.stageChanges()) return a.bestWholeCost() < b.bestWholeCost();
    return a.bestCost() < b.bestCost();
}

}  // namespace slatewick::season_search
