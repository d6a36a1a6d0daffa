// Improving a placed season: simulated annealing with moves that keep every block a matching.
#include "builder/season_search.h"

#include <algorithm>
#include <cmath>

#include "formats/calendar_date.h"
#include "report/travel.h"

namespace slatewick::season_search {

// ---- Improving

TeamStats Search::EvaluateTeam(int team) const {
    TeamStats st;
    const BuildAims& aims = m_.aims;
    const TeamAims& mine = m_.teamAims[static_cast<size_t>(team)];
    int streak = 0, lastDay = -2;
    int standHome = -1, standGames = 0, standSeries = 0;
    int prevOpponent = -1, prevHome = -1;
    int idle = 0;  // blocks in a row without a series of the team
    int park = team;  // where the team is: the home team of its last series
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
        }
    };
    auto closeIdle = [&]() {
        if (idle > mine.idleBlocks) {
            st.idleOver += idle - mine.idleBlocks;
            st.cost += kIdleWeight * (idle - mine.idleBlocks);
        }
        idle = 0;
    };
    auto travel = [&](int to, int fromDay, int toDay) {
        const double km = m_.Km(park, to);
        st.km += km;
        st.longestMoveKm = std::max(st.longestMoveKm, km);
        if (IsLongHop(fromDay, toDay, km)) ++st.longHops;
        park = to;
    };
    const int* row = &slot_[static_cast<size_t>(team * blocks_)];
    for (int b = 0; b < blocks_; ++b) {
        const int s = row[b];
        if (s < 0) {
            ++idle;
            continue;
        }
        closeIdle();
        const Model::Series& x = m_.series[static_cast<size_t>(s)];
        const int start = m_.blocks[static_cast<size_t>(b)].firstDay + offset_[static_cast<size_t>(s)];
        if (m_.travel) travel(x.home, lastDay, start);
        if (start == lastDay + 1) {
            streak += x.games;
        } else {
            closeStreak();
            streak = x.games;
        }
        lastDay = start + x.games - 1;
        const int home = x.home == team ? 1 : 0;
        if (home == standHome) {
            standGames += x.games;
            ++standSeries;
        } else {
            closeStand();
            standHome = home, standGames = x.games, standSeries = 1;
        }
        const int opponent = home ? x.visitor : x.home;
        if (opponent == prevOpponent) {
            if (home == prevHome) {
                ++st.repeats;
                st.cost += kRepeatWeight;
            } else {
                ++st.semis;
                st.cost += kSemiWeight;
            }
        }
        prevOpponent = opponent, prevHome = home;
    }
    closeStreak();
    closeStand();
    closeIdle();
    if (m_.travel) {
        travel(team, lastDay, lastDay);  // home at the end: never a hop between game days
        st.cost += kTravelWeight * st.km / 1000 + kLongHopWeight * st.longHops;
    }
    st.missesAims = st.longestStreak > aims.streak || st.longestStandGames > mine.standGames ||
                    st.longestStandSeries > mine.standSeries || st.semis + st.repeats > mine.backToBack ||
                    st.idleOver > 0 || st.overLimit;
    return st;
}

void Search::StartImproving() {
    slot_.assign(static_cast<size_t>(teams_ * blocks_), -1);
    for (int s = 0; s < series_; ++s) {
        const Model::Series& x = m_.series[static_cast<size_t>(s)];
        SlotRef(x.visitor, blockOf_[static_cast<size_t>(s)]) = s;
        SlotRef(x.home, blockOf_[static_cast<size_t>(s)]) = s;
    }
    stats_.resize(static_cast<size_t>(teams_));
    cost_ = 0, teamsMissing_ = 0, singles_ = 0;
    for (int t = 0; t < teams_; ++t) {
        stats_[static_cast<size_t>(t)] = EvaluateTeam(t);
        cost_ += stats_[static_cast<size_t>(t)].cost;
        teamsMissing_ += stats_[static_cast<size_t>(t)].missesAims;
        singles_ += stats_[static_cast<size_t>(t)].singles;
    }
    mark_.assign(static_cast<size_t>(std::max(teams_, series_)), 0);
    improveStart_ = moves_;
    bestCost_ = cost_ + 1;
    KeepBest();
}

void Search::Apply(const std::vector<Placement>& placements) {
    for (const Placement& p : placements) {
        const Model::Series& x = m_.series[static_cast<size_t>(p.series)];
        const int b = blockOf_[static_cast<size_t>(p.series)];
        if (Slot(x.visitor, b) == p.series) SlotRef(x.visitor, b) = -1;
        if (Slot(x.home, b) == p.series) SlotRef(x.home, b) = -1;
    }
    for (const Placement& p : placements) {
        const Model::Series& x = m_.series[static_cast<size_t>(p.series)];
        --blockCount_[static_cast<size_t>(blockOf_[static_cast<size_t>(p.series)])];
        ++blockCount_[static_cast<size_t>(p.block)];
        blockOf_[static_cast<size_t>(p.series)] = p.block;
        offset_[static_cast<size_t>(p.series)] = p.offset;
        SlotRef(x.visitor, p.block) = p.series;
        SlotRef(x.home, p.block) = p.series;
    }
}

// Swaps, between two blocks, the chain of series that alternate from one series: both blocks
// stay matchings. When the chain is every series of both blocks, the blocks trade places.
bool Search::ProposeKempe(std::vector<Placement>* out) {
    const int s = rng_.Below(series_);
    const int a = blockOf_[static_cast<size_t>(s)];
    const int b = rng_.Below(blocks_);
    if (a == b) return false;
    std::vector<int>& chain = affected_;  // teams reached
    chain.clear();
    std::vector<int>& seriesInChain = chainSeries_;
    seriesInChain.clear();
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    chain.push_back(x.visitor);
    chain.push_back(x.home);
    mark_[static_cast<size_t>(x.visitor)] = mark_[static_cast<size_t>(x.home)] = 1;
    // Long chains reshuffle half the league at once and are seldom taken; they are left out.
    constexpr size_t kLongestChain = 8;
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain.size() > kLongestChain) {
            for (const int t : chain) mark_[static_cast<size_t>(t)] = 0;
            return false;
        }
        for (const int block : {a, b}) {
            const int y = Slot(chain[i], block);
            if (y < 0 || std::find(seriesInChain.begin(), seriesInChain.end(), y) != seriesInChain.end()) continue;
            seriesInChain.push_back(y);
            const int other = Other(y, chain[i]);
            if (!mark_[static_cast<size_t>(other)]) {
                mark_[static_cast<size_t>(other)] = 1;
                chain.push_back(other);
            }
        }
    }
    for (const int t : chain) mark_[static_cast<size_t>(t)] = 0;
    out->clear();
    int intoA = 0, intoB = 0;
    for (const int y : seriesInChain) {
        const int from = blockOf_[static_cast<size_t>(y)];
        const int to = from == a ? b : a;
        if (Length(y) > Days(to)) return false;
        (to == a ? intoA : intoB) += 1;
        const int slack = Days(to) - Length(y);
        int offset = offset_[static_cast<size_t>(y)];
        if (offset > slack) offset = slack;
        out->push_back({y, to, offset});
    }
    // More teams than a block's capacity holds in pairs: the chain may not crowd a block.
    const int leaveA = intoB, leaveB = intoA;
    return blockCount_[static_cast<size_t>(a)] - leaveA + intoA <= m_.blockCapacity &&
           blockCount_[static_cast<size_t>(b)] - leaveB + intoB <= m_.blockCapacity;
}

// Two series of the same two teams trade blocks: a home and away trade, or two lengths of one
// pairing changing places.
bool Search::ProposeTrade(std::vector<Placement>* out) {
    const int s = rng_.Below(series_);
    const auto& same = m_.pairSeries[static_cast<size_t>(m_.series[static_cast<size_t>(s)].pair)];
    if (same.size() < 2) return false;
    const int t = same[static_cast<size_t>(rng_.Below(static_cast<int>(same.size())))];
    if (t == s) return false;
    const int a = blockOf_[static_cast<size_t>(s)], b = blockOf_[static_cast<size_t>(t)];
    if (Length(s) > Days(b) || Length(t) > Days(a)) return false;
    if (Length(s) == Length(t) && m_.series[static_cast<size_t>(s)].home == m_.series[static_cast<size_t>(t)].home) return false;
    out->clear();
    out->push_back({s, b, std::min(offset_[static_cast<size_t>(t)], Days(b) - Length(s))});
    out->push_back({t, a, std::min(offset_[static_cast<size_t>(s)], Days(a) - Length(t))});
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    affected_.assign({x.visitor, x.home});
    return true;
}

// A series shorter than its block moves within it (an off day before rather than after).
bool Search::ProposeShift(std::vector<Placement>* out) {
    const int s = rng_.Below(series_);
    const int b = blockOf_[static_cast<size_t>(s)];
    const int slack = Days(b) - Length(s);
    if (slack == 0) return false;
    int offset = rng_.Below(slack);
    if (offset >= offset_[static_cast<size_t>(s)]) ++offset;
    out->clear();
    out->push_back({s, b, offset});
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    affected_.assign({x.visitor, x.home});
    return true;
}

// Two blocks of the same length trade all their series.
bool Search::ProposeBlockSwap(std::vector<Placement>* out) {
    const int a = rng_.Below(blocks_), b = rng_.Below(blocks_);
    if (a == b || Days(a) != Days(b)) return false;
    out->clear();
    affected_.clear();
    for (int t = 0; t < teams_; ++t) {
        const int sa = Slot(t, a), sb = Slot(t, b);
        if (sa < 0 && sb < 0) continue;
        affected_.push_back(t);
        if (sa >= 0 && m_.series[static_cast<size_t>(sa)].visitor == t) out->push_back({sa, b, offset_[static_cast<size_t>(sa)]});
        if (sb >= 0 && m_.series[static_cast<size_t>(sb)].visitor == t) out->push_back({sb, a, offset_[static_cast<size_t>(sb)]});
    }
    return !out->empty();
}

void Search::Improve(uint64_t end, const StopSignal& stop) {
    // Temperature falls over each cycle of moves and rises again at the next: later cycles
    // start cooler, as the season settles.
    constexpr uint64_t kCycle = 2000000;
    constexpr double kHot = 3.0, kCold = 0.05;
    std::vector<Placement> proposal;
    std::vector<TeamStats> before;
    while (moves_ < end) {
        if ((moves_ & 1023) == 0) {
            if (stop()) return;
            const uint64_t done = moves_ - improveStart_;
            const double cycle = static_cast<double>(done % kCycle) / kCycle;
            const double hot = kHot / (1.0 + static_cast<double>(done / kCycle));
            temperature_ = hot * std::pow(kCold / hot, cycle);
        }
        ++moves_;
        const int kind = rng_.Below(100);
        bool ok;
        if (kind < 60) {
            ok = ProposeKempe(&proposal);
        } else if (kind < 80) {
            ok = ProposeTrade(&proposal);
        } else if (kind < 99) {
            ok = ProposeShift(&proposal);
        } else {
            ok = ProposeBlockSwap(&proposal);
        }
        if (!ok) continue;
        undo_.clear();
        for (const Placement& p : proposal) {
            undo_.push_back({p.series, blockOf_[static_cast<size_t>(p.series)], offset_[static_cast<size_t>(p.series)]});
        }
        Apply(proposal);
        before.clear();
        double delta = 0;
        for (const int t : affected_) {
            before.push_back(stats_[static_cast<size_t>(t)]);
            const TeamStats now = EvaluateTeam(t);
            delta += now.cost - stats_[static_cast<size_t>(t)].cost;
            stats_[static_cast<size_t>(t)] = now;
        }
        if (delta <= 0 || rng_.Unit() < std::exp(-delta / temperature_)) {
            cost_ += delta;
            for (size_t i = 0; i < affected_.size(); ++i) {
                const TeamStats& now = stats_[static_cast<size_t>(affected_[i])];
                teamsMissing_ += static_cast<int>(now.missesAims) - static_cast<int>(before[i].missesAims);
                singles_ += now.singles - before[i].singles;
            }
            if (cost_ < bestCost_ - 1e-9) KeepBest();
            if (bestAimsMet_ && !m_.travel) return;
        } else {
            Apply(undo_);
            for (size_t i = 0; i < affected_.size(); ++i) stats_[static_cast<size_t>(affected_[i])] = before[i];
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
    bestCost_ = cost_;
    bestBlockOf_ = blockOf_;
    bestOffset_ = offset_;
    Summarise(&bestFigures_, &bestStreakKept_, &bestAimsMet_);
}

std::vector<ScheduleGame> Search::BestGames() const {
    std::vector<ScheduleGame> games;
    if (!valid_) return games;
    // Day by day; on a day, the series in the order of the list.
    std::vector<std::vector<int>> byDay(static_cast<size_t>(m_.calendarDays));
    for (int s = 0; s < series_; ++s) {
        const SeasonBlock& block = m_.blocks[static_cast<size_t>(bestBlockOf_[static_cast<size_t>(s)])];
        const int start = block.firstDay + bestOffset_[static_cast<size_t>(s)];
        for (int d = start; d < start + Length(s); ++d) byDay[static_cast<size_t>(d)].push_back(s);
    }
    for (int d = 0; d < m_.calendarDays; ++d) {
        const std::string date = CalendarDateText(m_.firstDayNumber + d);
        for (const int s : byDay[static_cast<size_t>(d)]) {
            const Model::Series& x = m_.series[static_cast<size_t>(s)];
            ScheduleGame g;
            g.date = date;
            g.visitor = m_.teamNames[static_cast<size_t>(x.visitor)];
            g.home = m_.teamNames[static_cast<size_t>(x.home)];
            games.push_back(g);
        }
    }
    return games;
}

// Better: valid, then within the limit of game days in a row, then meeting the aims, then cheaper.
bool Better(const Search& a, const Search& b) {
    if (a.valid() != b.valid()) return a.valid();
    if (!a.valid()) return false;
    if (a.bestStreakKept() != b.bestStreakKept()) return a.bestStreakKept();
    if (a.aimsMet() != b.aimsMet()) return a.aimsMet();
    return a.bestCost() < b.bestCost();
}

}  // namespace slatewick::season_search
