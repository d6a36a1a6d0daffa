// Placing: every series into a block, no team twice in a block, no block overfull.
#include "builder/season_search.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

namespace slatewick::season_search {

namespace {

// The matching search starts from the pairs already chosen rather than from its own.
template <typename Graph, typename MateMap>
struct KeepGivenMatching {
    static void find_matching(const Graph&, MateMap) {}
};

}  // namespace

// Pairs trade partners only in leagues of up to this many teams: the trades look at every two
// pairs, and the matching alone does well enough for a larger league.
constexpr int kMostTeamsForTrades = kMostTeamsForPairTable;

void Search::StartPlacing(const StopSignal& stop) {
    std::fill(blockOf_.begin(), blockOf_.end(), -1);
    clashes_ = 0;
    clashing_.clear();
    count_.assign(static_cast<size_t>(teams_ * blocks_), 0);
    blockSeries_.assign(static_cast<size_t>(blocks_), {});
    blockCount_.assign(static_cast<size_t>(blocks_), 0);
    clashPos_.assign(static_cast<size_t>(series_), -1);
    tabuUntil_.assign(static_cast<size_t>(series_) * static_cast<size_t>(blocks_), 0);
    // Series pinned to their days (one that finishes a series the keep date cut short) stand
    // beside the blocks; the others fit around their days.
    std::vector<char> placed(static_cast<size_t>(series_), 0);
    busy_.clear();
    // Days a team is away or its park closed are looked at as pinned days are (BlockStart).
    if (!m_.closed.empty()) busy_.assign(static_cast<size_t>(teams_) * static_cast<size_t>(days_), 0);
    for (size_t s = 0; s < m_.pinned.size(); ++s) {
        if (m_.pinned[s] < 0) continue;
        placed[s] = 1;
        if (busy_.empty()) busy_.assign(static_cast<size_t>(teams_) * static_cast<size_t>(days_), 0);
        const Model::Series& x = m_.series[s];
        for (const int t : {x.visitor, x.home}) {
            for (int d = m_.pinned[s]; d < m_.pinned[s] + x.games; ++d) busy_[static_cast<size_t>(t) * static_cast<size_t>(days_) + static_cast<size_t>(d)] = 1;
        }
    }
    // Block by block, the series that fill it best: a maximum weighted matching of teams in
    // which each pair of teams stands for its most pressing series that fits the block. The
    // weights favour teams with more series left than blocks to hold them, and the long series
    // while long blocks last; the few series a matching cannot take go where they clash least
    // and the tabu search sorts them out.
    std::vector<int> left(static_cast<size_t>(teams_), 0), longLeft(static_cast<size_t>(teams_), 0);
    for (int s = 0; s < series_; ++s) {
        if (placed[static_cast<size_t>(s)]) continue;
        const Model::Series& x = m_.series[static_cast<size_t>(s)];
        for (const int t : {x.visitor, x.home}) {
            ++left[static_cast<size_t>(t)];
            if (x.games == 4) ++longLeft[static_cast<size_t>(t)];
        }
    }
    std::vector<int> order(static_cast<size_t>(blocks_));
    for (int b = 0; b < blocks_; ++b) order[static_cast<size_t>(b)] = b;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return Days(a) > Days(b); });
    int blocksLeft = blocks_;
    int longBlocksLeft = static_cast<int>(m_.blocksFitting[4].size());
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
    // The series each pair of teams stands for in the block being filled, and its weight.
    const size_t pairs = m_.pairSeries.size();
    std::vector<int> choice(pairs);
    std::vector<long> weightOf(pairs);
    for (const int b : order) {
        if (stop()) return;
        const int days = Days(b);
        std::fill(choice.begin(), choice.end(), -1);
        std::fill(weightOf.begin(), weightOf.end(), 0);
        auto urgency = [&](int t) { return 1000L * left[static_cast<size_t>(t)] / std::max(1, blocksLeft); };
        auto longUrgency = [&](int t) { return 1000L * longLeft[static_cast<size_t>(t)] / std::max(1, longBlocksLeft); };
        for (int s = 0; s < series_; ++s) {
            if (placed[static_cast<size_t>(s)] || Length(s) > days || (!busy_.empty() && BlockStart(s, b) < 0)) continue;
            const Model::Series& x = m_.series[static_cast<size_t>(s)];
            long w = 100000 + urgency(x.visitor) + urgency(x.home) + rng_.Below(50);
            if (days == 4 && x.games == 4) w += longUrgency(x.visitor) + longUrgency(x.home);
            if (x.games == days) w += 100;  // no day off wasted
            const size_t cell = static_cast<size_t>(x.pair);
            if (choice[cell] < 0 || w > weightOf[cell]) choice[cell] = s, weightOf[cell] = w;
        }
        // The heaviest pairs first, then augmenting paths to as many pairs as the block can
        // take: a maximum matching that keeps the most pressing series wherever it can.
        std::vector<std::pair<long, size_t>> edges;
        for (size_t cell = 0; cell < pairs; ++cell) {
            if (choice[cell] >= 0) edges.push_back({weightOf[cell], cell});
        }
        // Heaviest first; among equals, in the order of the teams.
        std::sort(edges.begin(), edges.end(), [this](const auto& x, const auto& y) {
            return x.first != y.first ? x.first > y.first : m_.pairTeams[x.second] < m_.pairTeams[y.second];
        });
        Graph graph(static_cast<size_t>(teams_));
        std::vector<Vertex> mate(static_cast<size_t>(teams_), boost::graph_traits<Graph>::null_vertex());
        for (const auto& [w, cell] : edges) {
            const size_t u = static_cast<size_t>(m_.pairTeams[cell].first), v = static_cast<size_t>(m_.pairTeams[cell].second);
            boost::add_edge(u, v, graph);
            if (mate[u] == boost::graph_traits<Graph>::null_vertex() && mate[v] == boost::graph_traits<Graph>::null_vertex()) {
                mate[u] = v;
                mate[v] = u;
            }
        }
        boost::matching<Graph, Vertex*, boost::property_map<Graph, boost::vertex_index_t>::type,
                        boost::edmonds_augmenting_path_finder, KeepGivenMatching, boost::no_matching_verifier>(
            graph, &mate[0], boost::get(boost::vertex_index, graph));
        // Then pairs trade partners while that makes the matching heavier: two pairs (a, b) and
        // (c, d) become (a, c) and (b, d) or (a, d) and (b, c); a team left out takes the place
        // of one that weighs less with the same partner.
        const auto null = boost::graph_traits<Graph>::null_vertex();
        auto weight = [&](size_t u, size_t v) -> long {
            const int pair = m_.pairTable[std::min(u, v) * static_cast<size_t>(teams_) + std::max(u, v)];
            return pair >= 0 && choice[static_cast<size_t>(pair)] >= 0 ? weightOf[static_cast<size_t>(pair)] : -1;
        };
        for (bool better = teams_ <= kMostTeamsForTrades; better;) {
            better = false;
            for (size_t a = 0; a < static_cast<size_t>(teams_); ++a) {
                for (size_t c = a + 1; c < static_cast<size_t>(teams_); ++c) {
                    const size_t b = mate[a], d = mate[c];
                    if (b == c) continue;
                    if (b == null && d != null) {
                        // a is left out: a takes d's place beside c, or c's beside d.
                        if (weight(a, c) > weight(c, d)) {
                            mate[d] = null, mate[a] = c, mate[c] = a, better = true;
                        } else if (weight(a, d) > weight(c, d)) {
                            mate[c] = null, mate[a] = d, mate[d] = a, better = true;
                        }
                        continue;
                    }
                    if (b == null || d == null || b < a) continue;
                    const long now = weight(a, b) + weight(c, d);
                    const long crossed = weight(a, c) >= 0 && weight(b, d) >= 0 ? weight(a, c) + weight(b, d) : -1;
                    const long swapped = weight(a, d) >= 0 && weight(b, c) >= 0 ? weight(a, d) + weight(b, c) : -1;
                    if (crossed > now && crossed >= swapped) {
                        mate[a] = c, mate[c] = a, mate[b] = d, mate[d] = b, better = true;
                    } else if (swapped > now) {
                        mate[a] = d, mate[d] = a, mate[b] = c, mate[c] = b, better = true;
                    }
                }
            }
        }
        std::unordered_map<uint64_t, size_t> cellOf;  // the pair of two teams, lower first
        for (const auto& [w, cell] : edges) {
            cellOf.emplace(static_cast<uint64_t>(m_.pairTeams[cell].first) * static_cast<uint64_t>(teams_) +
                               static_cast<uint64_t>(m_.pairTeams[cell].second), cell);
        }
        std::vector<int> chosen;
        for (int u = 0; u < teams_; ++u) {
            const auto v = mate[static_cast<size_t>(u)];
            if (v == boost::graph_traits<Graph>::null_vertex() || static_cast<int>(v) < u) continue;
            chosen.push_back(choice[cellOf.at(static_cast<uint64_t>(u) * static_cast<uint64_t>(teams_) + v)]);
        }
        // The most pressing ones when more pairs meet than the block holds.
        std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int c) {
            return weightOf[static_cast<size_t>(m_.series[static_cast<size_t>(a)].pair)] >
                   weightOf[static_cast<size_t>(m_.series[static_cast<size_t>(c)].pair)];
        });
        if (static_cast<int>(chosen.size()) > m_.blockCapacity) chosen.resize(static_cast<size_t>(m_.blockCapacity));
        for (const int s : chosen) {
            placed[static_cast<size_t>(s)] = 1;
            MoveForPlacing(s, b);
            const Model::Series& x = m_.series[static_cast<size_t>(s)];
            for (const int t : {x.visitor, x.home}) {
                --left[static_cast<size_t>(t)];
                if (x.games == 4) --longLeft[static_cast<size_t>(t)];
            }
        }
        --blocksLeft;
        if (days == 4) --longBlocksLeft;
    }
    for (int s = 0; s < series_; ++s) {
        if (placed[static_cast<size_t>(s)]) continue;
        const auto& fitting = m_.blocksFitting[static_cast<size_t>(Length(s))];
        int best = -1, bestDelta = 0, ties = 0;
        for (const int b : fitting) {
            if (!busy_.empty() && BlockStart(s, b) < 0) continue;
            const int d = MoveDelta(s, b);
            if (best < 0 || d < bestDelta) {
                best = b, bestDelta = d, ties = 1;
            } else if (d == bestDelta && rng_.Below(++ties) == 0) {
                best = b;
            }
        }
        MoveForPlacing(s, best);
    }
}

int Search::MoveDelta(int s, int to) const {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int from = blockOf_[static_cast<size_t>(s)];
    int d = 0;
    for (const int t : {x.visitor, x.home}) {
        if (count_[static_cast<size_t>(t * blocks_ + to)] >= 1) ++d;
        if (from >= 0 && count_[static_cast<size_t>(t * blocks_ + from)] >= 2) --d;
    }
    if (blockCount_[static_cast<size_t>(to)] >= m_.blockCapacity) ++d;
    if (from >= 0 && blockCount_[static_cast<size_t>(from)] > m_.blockCapacity) --d;
    return d;
}

void Search::MoveForPlacing(int s, int to) {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int from = blockOf_[static_cast<size_t>(s)];
    clashes_ += MoveDelta(s, to);
    if (from >= 0) {
        for (const int t : {x.visitor, x.home}) --count_[static_cast<size_t>(t * blocks_ + from)];
        auto& list = blockSeries_[static_cast<size_t>(from)];
        list.erase(std::find(list.begin(), list.end(), s));
        --blockCount_[static_cast<size_t>(from)];
    }
    for (const int t : {x.visitor, x.home}) ++count_[static_cast<size_t>(t * blocks_ + to)];
    blockSeries_[static_cast<size_t>(to)].push_back(s);
    ++blockCount_[static_cast<size_t>(to)];
    blockOf_[static_cast<size_t>(s)] = to;
    offset_[static_cast<size_t>(s)] = BlockStart(s, to) - m_.blocks[static_cast<size_t>(to)].firstDay;
    if (from >= 0) RefreshBlock(from);
    RefreshBlock(to);
}

// A first day for a series in a block: a day of the seed's choosing, moved to cover a day on
// which everyone plays; where pinned series keep some of its teams' days, or wishes keep a team
// away or a park closed, one that keeps clear of them, or -1 when none does.
int Search::BlockStart(int s, int b) {
    const SeasonBlock& block = m_.blocks[static_cast<size_t>(b)];
    const int span = Length(s);
    if (span > block.days) return -1;
    const int room = block.days - span + 1;
    const int pick = rng_.Below(room);
    if (busy_.empty()) return Covering(block.firstDay + pick, span, block.firstDay, block.days);
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    for (int i = 0; i < room; ++i) {
        const int start = block.firstDay + (pick + i) % room;
        bool clear = true;
        for (int d = start; d < start + span && clear; ++d) {
            clear = !busy_[static_cast<size_t>(x.visitor) * static_cast<size_t>(days_) + static_cast<size_t>(d)] &&
                    !busy_[static_cast<size_t>(x.home) * static_cast<size_t>(days_) + static_cast<size_t>(d)];
        }
        if (clear && (m_.closed.empty() || Allowed(s, start, -1))) return start;
    }
    return -1;
}

void Search::RefreshClash(int s) {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int b = blockOf_[static_cast<size_t>(s)];
    const bool clash = CellClashes(x.visitor, b) > 0 || CellClashes(x.home, b) > 0 ||
                       blockCount_[static_cast<size_t>(b)] > m_.blockCapacity;
    int& pos = clashPos_[static_cast<size_t>(s)];
    if (clash && pos < 0) {
        pos = static_cast<int>(clashing_.size());
        clashing_.push_back(s);
    } else if (!clash && pos >= 0) {
        const int last = clashing_.back();
        clashing_[static_cast<size_t>(pos)] = last;
        clashPos_[static_cast<size_t>(last)] = pos;
        clashing_.pop_back();
        pos = -1;
    }
}

void Search::RefreshBlock(int b) {
    for (const int s : blockSeries_[static_cast<size_t>(b)]) RefreshClash(s);
}

void Search::Place(uint64_t end, const StopSignal& stop) {
    // A fresh fill usually leaves nothing or a clash or two; the tabu search mends what it
    // can in a short while, and otherwise the next fill, with other tie-breaks, starts over.
    constexpr uint64_t kFillCost = 5000;  // a fill counts as this many moves
    constexpr uint64_t kMendMoves = 20000;
    while ((!filled_ || clashes_ > 0) && moves_ < end) {
        if (stop()) return;
        if (!filled_ || moves_ >= mendUntil_) {
            filled_ = true;
            moves_ += kFillCost;
            StartPlacing(stop);
            if (stop()) {
                filled_ = false;  // a fill cut short is no start for the mending
                return;
            }
            mendUntil_ = moves_ + kMendMoves;
            continue;
        }
        Mend(std::min(end, mendUntil_), stop);
    }
    if (filled_ && clashes_ == 0) {
        valid_ = true;
        start_.assign(static_cast<size_t>(series_), 0);
        double_.assign(static_cast<size_t>(series_), -1);
        for (int s = 0; s < series_; ++s) {
            if (blockOf_[static_cast<size_t>(s)] < 0) {  // pinned beside the blocks
                start_[static_cast<size_t>(s)] = m_.pinned[static_cast<size_t>(s)];
                continue;
            }
            start_[static_cast<size_t>(s)] = m_.blocks[static_cast<size_t>(blockOf_[static_cast<size_t>(s)])].firstDay + offset_[static_cast<size_t>(s)];
        }
        // The placing state is not needed any more.
        count_ = {};
        blockSeries_ = {};
        clashing_ = {};
        clashPos_ = {};
        tabuUntil_ = {};
    }
}

void Search::Mend(uint64_t end, const StopSignal& stop) {
    int fewest = clashes_;
    while (clashes_ > 0 && moves_ < end) {
        if ((moves_ & 1023) == 0 && stop()) return;
        ++moves_;
        const int s = clashing_[static_cast<size_t>(rng_.Below(static_cast<int>(clashing_.size())))];
        const int from = blockOf_[static_cast<size_t>(s)];
        const auto& fitting = m_.blocksFitting[static_cast<size_t>(Length(s))];
        int best = -1, bestDelta = 0, ties = 0;
        if (rng_.Below(100) == 0) {
            best = fitting[static_cast<size_t>(rng_.Below(static_cast<int>(fitting.size())))];
            if (!busy_.empty() && BlockStart(s, best) < 0) best = -1;
        } else {
            for (const int b : fitting) {
                if (b == from || (!busy_.empty() && BlockStart(s, b) < 0)) continue;
                const int d = MoveDelta(s, b);
                const bool tabu = tabuUntil_[static_cast<size_t>(s) * blocks_ + static_cast<size_t>(b)] > moves_;
                if (tabu && clashes_ + d >= fewest) continue;
                if (best < 0 || d < bestDelta) {
                    best = b, bestDelta = d, ties = 1;
                } else if (d == bestDelta && rng_.Below(++ties) == 0) {
                    best = b;
                }
            }
        }
        if (best < 0 || best == from) continue;
        MoveForPlacing(s, best);
        tabuUntil_[static_cast<size_t>(s) * blocks_ + static_cast<size_t>(from)] =
            moves_ + 10 + static_cast<uint64_t>(rng_.Below(10)) + static_cast<uint64_t>(clashing_.size() * 6 / 10);
        fewest = std::min(fewest, clashes_);
    }
}

// ---- Placing day by day

void Search::Count(int s, int by) {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int start = start_[static_cast<size_t>(s)], twice = double_[static_cast<size_t>(s)];
    const int span = Length(s) - (twice >= 0 ? 1 : 0);
    for (const int t : {x.visitor, x.home}) {
        const size_t row = static_cast<size_t>(t) * static_cast<size_t>(days_);
        for (int d = start; d < start + span; ++d) dayCount_[row + static_cast<size_t>(d)] += by;
        if (twice >= 0) {
            doubleOn_[row + static_cast<size_t>(start + twice)] += by;
            doubles_[static_cast<size_t>(t)] += by;
        }
        UpdateRuns(t, start, start + span);
    }
    for (int d = start; d < start + span; ++d) {
        int& rows = rows_[static_cast<size_t>(d)];
        // A date going over its room, or back within it, changes the clash of every series on it.
        if (rows == m_.blockCapacity + (by < 0 ? 1 : 0)) crossedDates_.push_back(d);
        rows += by;
        std::vector<int>& on = onDate_[static_cast<size_t>(d)];
        if (by > 0) {
            on.push_back(s);
        } else {
            on.erase(std::find(on.begin(), on.end(), s));
        }
    }
}

// The runs of game days of a team after its games from `first` to `end` (left out) changed: from
// there on until they come out as they were.
void Search::UpdateRuns(int team, int first, int end) {
    const size_t row = static_cast<size_t>(team) * static_cast<size_t>(days_);
    const int* games = &dayCount_[row];
    int* to = &runTo_[row];
    int* from = &runFrom_[row];
    // The kept games' run goes on into a first date the team plays.
    const int seam = !m_.seams.empty() && m_.seams[static_cast<size_t>(team)].lastDay == -1 ? m_.seams[static_cast<size_t>(team)].streak : 0;
    for (int d = first; d < days_; ++d) {
        const int run = games[d] > 0 ? (d > 0 ? to[d - 1] : seam) + 1 : 0;
        if (d >= end && run == to[d]) break;
        to[d] = run;
    }
    for (int d = end - 1; d >= 0; --d) {
        const int run = games[d] > 0 ? (d + 1 < days_ ? from[d + 1] : 0) + 1 : 0;
        if (d < first && run == from[d]) break;
        from[d] = run;
    }
}

// Game days in a row of a team through the days from `start` to `end` (left out) if it played on
// them: its games on the days around them, and the kept games' run where it reaches the first date.
int Search::RunThrough(int team, int start, int end) const {
    const size_t row = static_cast<size_t>(team) * static_cast<size_t>(days_);
    int run = end - start;
    if (start > 0) {
        run += runTo_[row + static_cast<size_t>(start - 1)];
    } else if (!m_.seams.empty() && m_.seams[static_cast<size_t>(team)].lastDay == -1) {
        run += m_.seams[static_cast<size_t>(team)].streak;
    }
    if (end < days_) run += runFrom_[row + static_cast<size_t>(end)];
    return run;
}

// Clashes of a series at a place with the others as they are (itself not counted): a day one of
// its teams already plays, a date already full, a doubleheader beyond a team's allowance or on
// the day before or after another of that team, and each game day beyond the most in a row that
// a team would play.
int Search::ClashesAt(int s, int start, int twice) const {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int span = Length(s) - (twice >= 0 ? 1 : 0);
    int c = 0;
    for (const int t : {x.visitor, x.home}) {
        const size_t row = static_cast<size_t>(t) * static_cast<size_t>(days_);
        for (int d = start; d < start + span; ++d) c += dayCount_[row + static_cast<size_t>(d)];
        c += std::max(0, RunThrough(t, start, start + span) - m_.maxStreak);
        if (twice >= 0) {
            if (doubles_[static_cast<size_t>(t)] >= m_.mostDoubles) ++c;
            const int day = start + twice;
            if (day > 0) c += doubleOn_[row + static_cast<size_t>(day - 1)];
            if (day + 1 < days_) c += doubleOn_[row + static_cast<size_t>(day + 1)];
        }
    }
    for (int d = start; d < start + span; ++d) {
        if (rows_[static_cast<size_t>(d)] >= m_.blockCapacity) ++c;
    }
    return c;
}

bool Search::Clashing(int s) const {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int start = start_[static_cast<size_t>(s)], twice = double_[static_cast<size_t>(s)];
    const int span = Length(s) - (twice >= 0 ? 1 : 0);
    for (const int t : {x.visitor, x.home}) {
        const size_t row = static_cast<size_t>(t) * static_cast<size_t>(days_);
        for (int d = start; d < start + span; ++d) {
            if (dayCount_[row + static_cast<size_t>(d)] > 1) return true;
        }
        if (RunThrough(t, start, start + span) > m_.maxStreak) return true;
        if (twice >= 0) {
            if (doubles_[static_cast<size_t>(t)] > m_.mostDoubles) return true;
            const int day = start + twice;
            if ((day > 0 && doubleOn_[row + static_cast<size_t>(day - 1)] > 0) ||
                (day + 1 < days_ && doubleOn_[row + static_cast<size_t>(day + 1)] > 0)) {
                return true;
            }
        }
    }
    for (int d = start; d < start + span; ++d) {
        if (rows_[static_cast<size_t>(d)] > m_.blockCapacity) return true;
    }
    return !m_.everyonePlays.empty() && MissesWish(s);
}

void Search::MarkClashing(int s) {
    char& flag = clashFlag_[static_cast<size_t>(s)];
    const char now = Clashing(s) ? 1 : 0;
    if (now != flag) clashingSeries_ += now ? 1 : -1, flag = now;
}

// After a series moved: the series of its two teams, and every series on a date that went over
// its room or back within it.
void Search::MarkAfterMove(int s) {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    for (const int t : {x.visitor, x.home}) {
        for (const int y : seriesOfTeam_[static_cast<size_t>(t)]) MarkClashing(y);
    }
    for (const int d : crossedDates_) {
        for (const int y : onDate_[static_cast<size_t>(d)]) MarkClashing(y);
    }
    crossedDates_.clear();
}

// Days on which everyone plays that a team of the series would spend without a game with the
// series at this place, the others as they are.
int Search::WishMissesAt(int s, int start, int twice) const {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int span = Length(s) - (twice >= 0 ? 1 : 0);
    int c = 0;
    for (const int d : m_.everyonePlays) {
        if (d >= start && d < start + span) continue;
        for (const int t : {x.visitor, x.home}) {
            if (dayCount_[static_cast<size_t>(t) * static_cast<size_t>(days_) + static_cast<size_t>(d)] == 0) ++c;
        }
    }
    return c;
}

// A team of the series without a game on a day everyone plays, the series its nearest before or
// after that day: one of those that can take the day.
bool Search::MissesWish(int s) const {
    const Model::Series& x = m_.series[static_cast<size_t>(s)];
    const int start = start_[static_cast<size_t>(s)], end = start + Span(s);
    for (const int d : m_.everyonePlays) {
        for (const int t : {x.visitor, x.home}) {
            const int* games = &dayCount_[static_cast<size_t>(t) * static_cast<size_t>(days_)];
            if (games[d] > 0) continue;
            int from = std::min(end, d), to = std::max(start, d);  // the days between, free?
            while (from < to && games[from] == 0) ++from;
            if (from == to) return true;
        }
    }
    return false;
}

// Date by date, the series that start on it: a matching of the teams free that day (not in a
// series, not at the most game days in a row), each pair standing for its series that fits there
// without a clash, the teams with the most games left for their dates weighing most. What no date
// takes is left to the placing series by series.
void Search::SweepDays(std::vector<char>* placed) {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
    const auto null = boost::graph_traits<Graph>::null_vertex();
    std::vector<long> gamesLeft(static_cast<size_t>(teams_), 0);
    for (int s = 0; s < series_; ++s) {
        if ((*placed)[static_cast<size_t>(s)]) continue;
        gamesLeft[static_cast<size_t>(m_.series[static_cast<size_t>(s)].visitor)] += Length(s);
        gamesLeft[static_cast<size_t>(m_.series[static_cast<size_t>(s)].home)] += Length(s);
    }
    const size_t pairs = m_.pairSeries.size();
    std::vector<int> choice(pairs);
    std::vector<long> weightOf(pairs);
    for (int d = 0; d < days_; ++d) {
        if (!m_.playable[static_cast<size_t>(d)]) continue;
        const long daysLeft = std::max(1, m_.playableBefore[static_cast<size_t>(days_)] - m_.playableBefore[static_cast<size_t>(d)]);
        auto urgency = [&](int t) { return 1000L * gamesLeft[static_cast<size_t>(t)] / daysLeft; };
        std::fill(choice.begin(), choice.end(), -1);
        std::vector<std::pair<long, size_t>> edges;
        for (int s = 0; s < series_; ++s) {
            if ((*placed)[static_cast<size_t>(s)] || !Allowed(s, d, -1) || ClashesAt(s, d, -1) > 0) continue;
            const Model::Series& x = m_.series[static_cast<size_t>(s)];
            const long w = 100000 + urgency(x.visitor) + urgency(x.home) + 50L * Length(s) + rng_.Below(50);
            const size_t cell = static_cast<size_t>(x.pair);
            if (choice[cell] < 0) edges.push_back({0, cell});
            if (choice[cell] < 0 || w > weightOf[cell]) choice[cell] = s, weightOf[cell] = w;
        }
        if (edges.empty()) continue;
        for (auto& e : edges) e.first = weightOf[e.second];
        std::sort(edges.begin(), edges.end(), [this](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : m_.pairTeams[a.second] < m_.pairTeams[b.second];
        });
        Graph graph(static_cast<size_t>(teams_));
        std::vector<Vertex> mate(static_cast<size_t>(teams_), null);
        for (const auto& [w, cell] : edges) {
            const size_t u = static_cast<size_t>(m_.pairTeams[cell].first), v = static_cast<size_t>(m_.pairTeams[cell].second);
            boost::add_edge(u, v, graph);
            if (mate[u] == null && mate[v] == null) mate[u] = v, mate[v] = u;
        }
        boost::matching<Graph, Vertex*, boost::property_map<Graph, boost::vertex_index_t>::type,
                        boost::edmonds_augmenting_path_finder, KeepGivenMatching, boost::no_matching_verifier>(
            graph, &mate[0], boost::get(boost::vertex_index, graph));
        std::vector<int> chosen;
        for (const auto& [w, cell] : edges) {
            const size_t u = static_cast<size_t>(m_.pairTeams[cell].first), v = static_cast<size_t>(m_.pairTeams[cell].second);
            if (mate[u] == v) chosen.push_back(choice[cell]);
        }
        for (const int s : chosen) {  // heaviest first, while the date has room
            if (ClashesAt(s, d, -1) > 0) continue;
            start_[static_cast<size_t>(s)] = d, double_[static_cast<size_t>(s)] = -1;
            Count(s, 1);
            (*placed)[static_cast<size_t>(s)] = 1;
            gamesLeft[static_cast<size_t>(m_.series[static_cast<size_t>(s)].visitor)] -= Length(s);
            gamesLeft[static_cast<size_t>(m_.series[static_cast<size_t>(s)].home)] -= Length(s);
            moves_ += 10;
        }
    }
}

// Moves without fewer clashing series than before after which the day-by-day placing starts over.
constexpr uint64_t kPlaceAgainMoves = 100000;

void Search::PlaceByDays(uint64_t end, const StopSignal& stop) {
    // Every place a series may take: (first day, day of two games or -1).
    auto placesOf = [this](int s) -> const std::vector<std::pair<int, int>>& {
        std::vector<std::pair<int, int>>& out = placesOf_[static_cast<size_t>(s)];
        if (!out.empty()) return out;
        for (int start = 0; start < days_; ++start) {
            for (int twice = -1; twice < (m_.mostDoubles > 0 ? Length(s) - 1 : 0); ++twice) {
                if (Allowed(s, start, twice)) out.push_back({start, twice});
            }
        }
        return out;
    };
    auto placeBest = [&](int s, bool tabuToo) {
        const std::vector<std::pair<int, int>>& places = placesOf(s);
        int best = -1, bestClashes = 0, ties = 0;
        for (size_t i = 0; i < places.size(); ++i) {
            const auto [start, twice] = places[i];
            if (!tabuToo && tabuUntil_[static_cast<size_t>(s) * static_cast<size_t>(days_) + static_cast<size_t>(start)] > moves_) continue;
            // A doubleheader only where it saves a clash: it costs a day of two games.
            int c = 2 * ClashesAt(s, start, twice) + (twice >= 0 ? 1 : 0);
            if (!m_.everyonePlays.empty()) c += 2 * WishMissesAt(s, start, twice);
            if (best < 0 || c < bestClashes) {
                best = static_cast<int>(i), bestClashes = c, ties = 1;
            } else if (c == bestClashes && rng_.Below(++ties) == 0) {
                best = static_cast<int>(i);
            }
        }
        return best < 0 ? std::pair<int, int>{-1, -1} : places[static_cast<size_t>(best)];
    };
    if (!started_) {
        started_ = true;
        start_.assign(static_cast<size_t>(series_), 0);
        double_.assign(static_cast<size_t>(series_), -1);
        dayCount_.assign(static_cast<size_t>(teams_) * static_cast<size_t>(days_), 0);
        doubleOn_.assign(static_cast<size_t>(teams_) * static_cast<size_t>(days_), 0);
        rows_.assign(static_cast<size_t>(days_), 0);
        doubles_.assign(static_cast<size_t>(teams_), 0);
        tabuUntil_.assign(static_cast<size_t>(series_) * static_cast<size_t>(days_), 0);
        runTo_.assign(static_cast<size_t>(teams_) * static_cast<size_t>(days_), 0);
        runFrom_.assign(static_cast<size_t>(teams_) * static_cast<size_t>(days_), 0);
        onDate_.assign(static_cast<size_t>(days_), {});
        placesOf_.assign(static_cast<size_t>(series_), {});
        // Series with a fixed day first, then the longest, in an order of the seed's.
        std::vector<int> order(static_cast<size_t>(series_));
        for (int s = 0; s < series_; ++s) order[static_cast<size_t>(s)] = s;
        for (int i = series_ - 1; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(rng_.Below(i + 1))]);
        auto fixed = [this](int s) { return !m_.pinned.empty() && m_.pinned[static_cast<size_t>(s)] >= 0; };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (fixed(a) != fixed(b)) return fixed(a);
            return Length(a) > Length(b);
        });
        std::vector<char> placed(static_cast<size_t>(series_), 0);
        auto place = [&](int s) {
            const auto [start, twice] = placeBest(s, true);
            if (start < 0) return false;  // no place at all: the checks before the search say why
            start_[static_cast<size_t>(s)] = start, double_[static_cast<size_t>(s)] = twice;
            Count(s, 1);
            placed[static_cast<size_t>(s)] = 1;
            moves_ += 10;
            return true;
        };
        for (const int s : order) {
            if (fixed(s) && !place(s)) return;
        }
        SweepDays(&placed);
        for (const int s : order) {
            if (!placed[static_cast<size_t>(s)] && !place(s)) return;
        }
    }
    if (clashFlag_.empty()) {  // every series placed: which clash, kept up to date move by move
        seriesOfTeam_.assign(static_cast<size_t>(teams_), {});
        for (int s = 0; s < series_; ++s) {
            seriesOfTeam_[static_cast<size_t>(m_.series[static_cast<size_t>(s)].visitor)].push_back(s);
            seriesOfTeam_[static_cast<size_t>(m_.series[static_cast<size_t>(s)].home)].push_back(s);
        }
        clashFlag_.assign(static_cast<size_t>(series_), 0);
        clashingSeries_ = 0;
        for (int s = 0; s < series_; ++s) MarkClashing(s);
        crossedDates_.clear();
        fewestClashing_ = clashingSeries_, fewestAt_ = moves_;
    }
    while (moves_ < end) {
        if ((moves_ & 63) == 0 && stop()) return;
        if (clashingSeries_ == 0) {
            valid_ = true;
            // The placing state is not needed any more.
            tabuUntil_ = {};
            seriesOfTeam_ = {};
            clashFlag_ = {};
            runTo_ = {};
            runFrom_ = {};
            onDate_ = {};
            crossedDates_ = {};
            placesOf_ = {};
            return;
        }
        if (clashingSeries_ < fewestClashing_) fewestClashing_ = clashingSeries_, fewestAt_ = moves_;
        // Stuck: the series placed afresh, in another order.
        if (moves_ - fewestAt_ >= kPlaceAgainMoves) {
            started_ = false;
            clashFlag_ = {};
            PlaceByDays(end, stop);
            return;
        }
        ++moves_;
        // A clashing series at random, the series taken in order.
        int s = 0;
        for (int k = rng_.Below(clashingSeries_);; ++s) {
            if (clashFlag_[static_cast<size_t>(s)] && k-- == 0) break;
        }
        const int from = start_[static_cast<size_t>(s)];
        Count(s, -1);
        auto [start, twice] = placeBest(s, rng_.Below(50) == 0);
        if (start < 0) std::tie(start, twice) = placeBest(s, true);
        start_[static_cast<size_t>(s)] = start, double_[static_cast<size_t>(s)] = twice;
        Count(s, 1);
        tabuUntil_[static_cast<size_t>(s) * static_cast<size_t>(days_) + static_cast<size_t>(from)] =
            moves_ + 10 + static_cast<uint64_t>(rng_.Below(10)) + static_cast<uint64_t>(clashingSeries_ / 2);
        MarkAfterMove(s);
    }
}

}  // namespace slatewick::season_search
