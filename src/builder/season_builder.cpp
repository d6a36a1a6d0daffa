#include "builder/season_builder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

#include "formats/calendar_date.h"
#include "formats/team_name.h"
#include "report/season_analysis.h"  // the figures DescribeLeagueFigures puts into words

namespace slatewick {

namespace {

// A small generator of our own: the standard distributions may differ between libraries, and
// the same seed must give the same season everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int Below(int n) { return static_cast<int>((Next() >> 32) * static_cast<uint64_t>(n) >> 32); }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    uint64_t state_;
};

std::string Plural(long n, const char* one, const char* many) {
    if (n == 0) return std::string("no ") + many;
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A games text as the series list holds it: 1 to 999, digits only.
int GamesOf(const std::string& text) {
    if (text.empty() || text.size() > 3) return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Weights of the search's measure. The rule on consecutive game days weighs most; then the
// figures the aims name; a stand or trip of one series weighs least, as there are many.
constexpr double kOverLimitWeight = 100;
constexpr double kStreakWeight = 4;
constexpr double kStandGamesWeight = 4;
constexpr double kStandSeriesWeight = 8;
constexpr double kSingleWeight = 1;
constexpr double kSemiWeight = 12;
constexpr double kRepeatWeight = 12;

}  // namespace

std::string DescribeLeagueFigures(const TeamFigures& league) {
    const size_t stand = std::max(league.longestHomeStand, league.longestRoadTrip);
    const size_t standSeries = std::max(league.longestHomeStandSeries, league.longestRoadTripSeries);
    const size_t singles = league.singleSeriesStands + league.singleSeriesTrips;
    return Plural(static_cast<long>(league.longestStreak), "game day", "game days") +
           " in a row at most; home stands and road trips up to " + Plural(static_cast<long>(stand), "game", "games") +
           ", " + Plural(static_cast<long>(standSeries), "series", "series") + "; " + std::to_string(singles) +
           " of a single series; series of " + std::to_string(league.shortestSeries) + " to " +
           std::to_string(league.longestSeries) + " games; " +
           Plural(static_cast<long>(league.semiRepeaters), "semi-repeater", "semi-repeaters");
}

std::vector<int> CutIntoSeries(int games) {
    if (games <= 0) return {};
    if (games <= 4) return {games};
    const int count = (games + 3) / 4;
    std::vector<int> cut(static_cast<size_t>(count), games / count);
    for (int i = 0; i < games % count; ++i) ++cut[static_cast<size_t>(i)];
    return cut;
}

struct SeasonBuilder::Model {
    struct Series {
        int visitor = 0;
        int home = 0;
        int games = 0;
        int pair = 0;  // the unordered pair of teams
    };
    std::vector<std::string> teamNames;
    std::vector<Series> series;
    std::vector<std::vector<int>> pairSeries;  // the series of each pair of teams
    std::vector<SeasonBlock> blocks;
    std::vector<std::vector<int>> blocksFitting;  // by series length 1 to 4: blocks long enough
    int firstDayNumber = 0;
    int calendarDays = 0;
    int playableDays = 0;
    int maxStreak = kDefaultMaxStreak;
    int blockCapacity = static_cast<int>(kMostGamesOnADate);
    BuildAims aims;
    uint64_t seed = 1;
};

SeasonBuilder::~SeasonBuilder() = default;

size_t SeasonBuilder::teams() const { return model_ ? model_->teamNames.size() : 0; }
size_t SeasonBuilder::series() const { return model_ ? model_->series.size() : 0; }
size_t SeasonBuilder::blocks() const { return model_ ? model_->blocks.size() : 0; }
size_t SeasonBuilder::dates() const { return model_ ? static_cast<size_t>(model_->playableDays) : 0; }

SeasonBuilder::SeasonBuilder(const BuildRequest& request) : model_(std::make_unique<Model>()) {
    Model& m = *model_;
    m.seed = request.seed;
    m.maxStreak = request.maxStreak;
    auto problem = [this](std::string text) { problems_.push_back(std::move(text)); };

    // The calendar.
    const auto first = CalendarDay(request.firstDate);
    const auto last = CalendarDay(request.lastDate);
    if (!first) problem("The first date " + NotADate(request.firstDate) + ".");
    if (!last) problem("The last date " + NotADate(request.lastDate) + ".");
    constexpr int kLongestCalendar = 731;
    if (first && last && *last < *first) {
        problem("The last date " + request.lastDate + " comes before the first date " + request.firstDate + ".");
    } else if (first && last && *last - *first + 1 > kLongestCalendar) {
        problem("The calendar from " + request.firstDate + " to " + request.lastDate + " is longer than two years.");
    }
    if (request.maxStreak < 1) problem("At least one game day in a row has to be allowed.");
    std::vector<bool> playable;
    if (problems_.empty()) {
        m.firstDayNumber = *first;
        m.calendarDays = *last - *first + 1;
        playable.assign(static_cast<size_t>(m.calendarDays), true);
        for (const DayRange& off : request.daysOff) {
            if (off.last < *first || off.first > *last) {
                const std::string text = off.first == off.last
                                             ? "The day off " + CalendarDateText(off.first)
                                             : "The days off " + CalendarDateText(off.first) + "-" + CalendarDateText(off.last);
                problem(text + (off.first == off.last ? " is" : " are") + " not within the calendar (" + request.firstDate + " to " + request.lastDate + ").");
                continue;
            }
            for (int d = std::max(off.first, *first); d <= std::min(off.last, *last); ++d) {
                playable[static_cast<size_t>(d - *first)] = false;
            }
        }
        m.playableDays = static_cast<int>(std::count(playable.begin(), playable.end(), true));
        if (problems_.empty() && m.playableDays == 0) problem("Every date of the calendar is a day off.");
    }

    // The lines.
    if (request.lines.empty()) problem("The series list holds no series.");
    std::map<std::string, int> teamIndex;
    auto team = [&](const std::string& name) {
        const auto [it, fresh] = teamIndex.emplace(name, static_cast<int>(m.teamNames.size()));
        if (fresh) m.teamNames.push_back(name);
        return it->second;
    };
    std::map<std::pair<int, int>, int> pairIndex;
    for (size_t i = 0; i < request.lines.size(); ++i) {
        const SeriesEntry& line = request.lines[i];
        const std::string visitor(TeamNameText(line.visitor));
        const std::string home(TeamNameText(line.home));
        const std::string visitorProblem = TeamNameProblem("its visiting team", line.visitor);
        const std::string homeProblem = TeamNameProblem("its home team", line.home);
        const std::string where =
            "Line " + std::to_string(i + 1) +
            (visitorProblem.empty() && homeProblem.empty() ? " (" + visitor + " at " + home + ")" : std::string());
        const int games = GamesOf(line.games);
        if (!visitorProblem.empty() || !homeProblem.empty()) {
            problem(where + ": " + (visitorProblem.empty() ? homeProblem : visitorProblem) + ".");
            continue;
        }
        if (SameTeam(visitor, home)) {
            problem(where + ": a team cannot play itself.");
            continue;
        }
        if (games == 0) {
            problem(where + ": \"" + line.games + "\" is not a number of games from 1 to 999.");
            continue;
        }
        const int v = team(visitor), h = team(home);
        const auto [pit, freshPair] = pairIndex.emplace(std::minmax(v, h), static_cast<int>(m.pairSeries.size()));
        if (freshPair) m.pairSeries.emplace_back();
        for (const int length : CutIntoSeries(games)) {
            m.pairSeries[static_cast<size_t>(pit->second)].push_back(static_cast<int>(m.series.size()));
            m.series.push_back({v, h, length, pit->second});
        }
    }
    if (!problems_.empty()) return;

    m.blocks = CutIntoBlocks(m.firstDayNumber, playable);
    m.blocksFitting.assign(5, {});
    for (int length = 1; length <= 4; ++length) {
        for (size_t b = 0; b < m.blocks.size(); ++b) {
            if (m.blocks[b].days >= length) m.blocksFitting[static_cast<size_t>(length)].push_back(static_cast<int>(b));
        }
    }

    // What no season in this calendar can give, team by team and for the league. Each check is
    // one a commissioner can act on: fewer games, more dates, fewer days off.
    const size_t teamCount = m.teamNames.size();
    std::vector<long> games(teamCount), seriesCount(teamCount);
    std::vector<std::array<long, 5>> seriesAtLeast(teamCount, std::array<long, 5>{});
    long totalGames = 0;
    for (const Model::Series& s : m.series) {
        for (const int t : {s.visitor, s.home}) {
            games[static_cast<size_t>(t)] += s.games;
            ++seriesCount[static_cast<size_t>(t)];
            for (int length = 1; length <= s.games; ++length) ++seriesAtLeast[static_cast<size_t>(t)][static_cast<size_t>(length)];
        }
        totalGames += s.games;
    }
    // Game days a team can have without more than maxStreak in a row.
    long roomWithRests = 0;
    for (int d = 0; d < m.calendarDays;) {
        if (!playable[static_cast<size_t>(d)]) {
            ++d;
            continue;
        }
        int run = 0;
        while (d < m.calendarDays && playable[static_cast<size_t>(d)]) ++run, ++d;
        roomWithRests += run - run / (m.maxStreak + 1);
    }
    std::array<long, 5> blocksAtLeast{};
    for (const SeasonBlock& b : m.blocks) {
        for (int length = 1; length <= b.days; ++length) ++blocksAtLeast[static_cast<size_t>(length)];
    }
    const long blockCount = static_cast<long>(m.blocks.size());
    for (size_t t = 0; t < teamCount; ++t) {
        const std::string& name = m.teamNames[t];
        if (games[t] > m.playableDays) {
            problem(name + " has " + Plural(games[t], "game", "games") + ", the calendar has " +
                    Plural(m.playableDays, "date", "dates") + ".");
            continue;
        }
        if (games[t] > roomWithRests) {
            problem(name + " has " + Plural(games[t], "game", "games") + "; with at most " +
                    Plural(m.maxStreak, "game day", "game days") + " in a row the calendar has room for " +
                    std::to_string(roomWithRests) + ".");
            continue;
        }
        if (seriesCount[t] > blockCount) {
            problem(name + " has " + Plural(seriesCount[t], "series", "series") +
                    " (its lines cut into series of up to 4 games), the calendar has room for " +
                    std::to_string(blockCount) + " (one series in each half-week).");
            continue;
        }
        for (int length = 4; length >= 2; --length) {
            const long need = seriesAtLeast[t][static_cast<size_t>(length)];
            const long room = blocksAtLeast[static_cast<size_t>(length)];
            if (need > room) {
                problem(name + " has " + Plural(need, "series", "series") + " of " + std::to_string(length) +
                        (length < 4 ? " games or more" : " games") + ", the calendar has " +
                        Plural(room, "half-week", "half-weeks") + " of " + std::to_string(length) +
                        " dates in a row" + (length < 4 ? " or more." : "."));
                break;
            }
        }
    }
    const long dateRoom = static_cast<long>(kMostGamesOnADate) * m.playableDays;
    if (totalGames > dateRoom) {
        problem("The series list has " + Plural(totalGames, "game", "games") + ", the calendar holds at most " +
                std::to_string(dateRoom) + " (" + std::to_string(kMostGamesOnADate) + " a date on " +
                Plural(m.playableDays, "date", "dates") + ").");
    } else if (static_cast<long>(m.series.size()) > m.blockCapacity * blockCount) {
        problem("The series list has " + Plural(static_cast<long>(m.series.size()), "series", "series") +
                ", the calendar has room for " + std::to_string(m.blockCapacity * blockCount) + " (" +
                std::to_string(m.blockCapacity) + " series in each of its " + Plural(blockCount, "half-week", "half-weeks") + ").");
    }

    m.aims.streak = std::min(17, m.maxStreak);
    m.aims.singleSeries = static_cast<int>(std::max<size_t>(1, (100 * 2 * m.series.size() + 1559) / 1560));
    aims_ = m.aims;
}

namespace {

using Model = SeasonBuilder::Model;

// The matching search starts from the pairs already chosen rather than from its own.
template <typename Graph, typename MateMap>
struct KeepGivenMatching {
    static void find_matching(const Graph&, MateMap) {}
};

struct TeamStats {
    double cost = 0;
    int longestStreak = 0;
    int longestStandGames = 0;
    int longestStandSeries = 0;
    int singles = 0;
    int semis = 0;
    int repeats = 0;
    bool overLimit = false;
    bool missesAims = false;  // a team-by-team aim it does not meet
};

// One search: a placement of every series into a block, first made to keep the rules, then
// improved by simulated annealing with moves that keep every block a matching of teams.
class Search {
public:
    Search(const Model& model, uint64_t seed)
        : m_(model),
          rng_(seed),
          teams_(static_cast<int>(model.teamNames.size())),
          blocks_(static_cast<int>(model.blocks.size())),
          series_(static_cast<int>(model.series.size())),
          blockOf_(static_cast<size_t>(series_), -1),
          offset_(static_cast<size_t>(series_), 0) {}

    bool valid() const { return valid_; }
    bool aimsMet() const { return bestAimsMet_; }
    uint64_t moves() const { return moves_; }
    double bestCost() const { return bestCost_; }
    const SearchFigures& bestFigures() const { return bestFigures_; }
    bool bestStreakKept() const { return bestStreakKept_; }

    // Runs up to budget more moves, or until stopped or the aims are met.
    void Step(uint64_t budget, const std::atomic<bool>* stop) {
        const uint64_t end = moves_ + budget;
        if (!valid_) {
            Place(end, stop);
            if (!valid_) return;
            StartImproving();
        }
        if (!bestAimsMet_) Improve(end, stop);
    }

    std::vector<ScheduleGame> BestGames() const;

private:
    int Slot(int team, int block) const { return slot_[static_cast<size_t>(team * blocks_ + block)]; }
    int& SlotRef(int team, int block) { return slot_[static_cast<size_t>(team * blocks_ + block)]; }
    int Days(int block) const { return m_.blocks[static_cast<size_t>(block)].days; }
    int Length(int s) const { return m_.series[static_cast<size_t>(s)].games; }
    int Other(int s, int team) const {
        const Model::Series& x = m_.series[static_cast<size_t>(s)];
        return x.visitor == team ? x.home : x.visitor;
    }
    static bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

    // ---- Placing: every series into a block, no team twice in a block, no block overfull.
    // A tabu search on the number of clashes, as for colouring the edges of a graph.
    void StartPlacing();
    void Place(uint64_t end, const std::atomic<bool>* stop);
    void Mend(uint64_t end, const std::atomic<bool>* stop);
    int CellClashes(int team, int block) const { return std::max(0, count_[static_cast<size_t>(team * blocks_ + block)] - 1); }
    int MoveDelta(int s, int to) const;
    void MoveForPlacing(int s, int to);
    void RefreshClash(int s);
    void RefreshBlock(int b);

    // ---- Improving.
    void StartImproving();
    void Improve(uint64_t end, const std::atomic<bool>* stop);
    TeamStats EvaluateTeam(int team) const;
    struct Placement {
        int series;
        int block;
        int offset;
    };
    void Apply(const std::vector<Placement>& placements);
    bool ProposeKempe(std::vector<Placement>* out);
    bool ProposeTrade(std::vector<Placement>* out);
    bool ProposeShift(std::vector<Placement>* out);
    bool ProposeBlockSwap(std::vector<Placement>* out);
    void Summarise(SearchFigures* figures, bool* streakKept, bool* aimsMet) const;
    void KeepBest();

    const Model& m_;
    Rng rng_;
    const int teams_, blocks_, series_;
    std::vector<int> blockOf_, offset_;
    uint64_t moves_ = 0;
    bool valid_ = false;

    // Placing state.
    std::vector<int> count_;                     // series of a team in a block
    std::vector<std::vector<int>> blockSeries_;  // series in each block
    std::vector<int> blockCount_;
    std::vector<int> clashing_, clashPos_;       // series that clash, and where in the list
    std::vector<uint64_t> tabuUntil_;
    int clashes_ = 0;
    uint64_t mendUntil_ = 0;
    bool filled_ = false;

    // Improving state.
    std::vector<int> slot_;  // the series of a team in a block, or -1
    std::vector<TeamStats> stats_;
    double cost_ = 0;
    int teamsMissing_ = 0;  // teams missing a team-by-team aim
    int singles_ = 0;
    double temperature_ = 0;
    uint64_t improveStart_ = 0;

    std::vector<int> bestBlockOf_, bestOffset_;
    double bestCost_ = 0;
    SearchFigures bestFigures_;
    bool bestStreakKept_ = false;
    bool bestAimsMet_ = false;

    std::vector<int> affected_, mark_, chainSeries_;
    std::vector<Placement> undo_;
};

void Search::StartPlacing() {
    std::fill(blockOf_.begin(), blockOf_.end(), -1);
    clashes_ = 0;
    clashing_.clear();
    count_.assign(static_cast<size_t>(teams_ * blocks_), 0);
    blockSeries_.assign(static_cast<size_t>(blocks_), {});
    blockCount_.assign(static_cast<size_t>(blocks_), 0);
    clashPos_.assign(static_cast<size_t>(series_), -1);
    tabuUntil_.assign(static_cast<size_t>(series_) * static_cast<size_t>(blocks_), 0);
    // Block by block, the series that fill it best: a maximum weighted matching of teams in
    // which each pair of teams stands for its most pressing series that fits the block. The
    // weights favour teams with more series left than blocks to hold them, and the long series
    // while long blocks last; the few series a matching cannot take go where they clash least
    // and the tabu search sorts them out.
    std::vector<int> left(static_cast<size_t>(teams_), 0), longLeft(static_cast<size_t>(teams_), 0);
    for (const Model::Series& x : m_.series) {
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
    std::vector<char> placed(static_cast<size_t>(series_), 0);
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
    std::vector<int> choice(static_cast<size_t>(teams_ * teams_));
    for (const int b : order) {
        const int days = Days(b);
        std::fill(choice.begin(), choice.end(), -1);
        std::vector<long> weightOf(static_cast<size_t>(teams_ * teams_), 0);
        auto urgency = [&](int t) { return 1000L * left[static_cast<size_t>(t)] / std::max(1, blocksLeft); };
        auto longUrgency = [&](int t) { return 1000L * longLeft[static_cast<size_t>(t)] / std::max(1, longBlocksLeft); };
        for (int s = 0; s < series_; ++s) {
            if (placed[static_cast<size_t>(s)] || Length(s) > days) continue;
            const Model::Series& x = m_.series[static_cast<size_t>(s)];
            long w = 100000 + urgency(x.visitor) + urgency(x.home) + rng_.Below(50);
            if (days == 4 && x.games == 4) w += longUrgency(x.visitor) + longUrgency(x.home);
            if (x.games == days) w += 100;  // no day off wasted
            const int lo = std::min(x.visitor, x.home), hi = std::max(x.visitor, x.home);
            const size_t cell = static_cast<size_t>(lo * teams_ + hi);
            if (choice[cell] < 0 || w > weightOf[cell]) choice[cell] = s, weightOf[cell] = w;
        }
        // The heaviest pairs first, then augmenting paths to as many pairs as the block can
        // take: a maximum matching that keeps the most pressing series wherever it can.
        std::vector<std::pair<long, size_t>> edges;
        for (int u = 0; u < teams_; ++u) {
            for (int v = u + 1; v < teams_; ++v) {
                const size_t cell = static_cast<size_t>(u * teams_ + v);
                if (choice[cell] >= 0) edges.push_back({weightOf[cell], cell});
            }
        }
        std::sort(edges.begin(), edges.end(), [](const auto& x, const auto& y) {
            return x.first != y.first ? x.first > y.first : x.second < y.second;
        });
        Graph graph(static_cast<size_t>(teams_));
        std::vector<Vertex> mate(static_cast<size_t>(teams_), boost::graph_traits<Graph>::null_vertex());
        for (const auto& [w, cell] : edges) {
            const size_t u = cell / static_cast<size_t>(teams_), v = cell % static_cast<size_t>(teams_);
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
            const size_t cell = std::min(u, v) * static_cast<size_t>(teams_) + std::max(u, v);
            return choice[cell] >= 0 ? weightOf[cell] : -1;
        };
        for (bool better = true; better;) {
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
        std::vector<int> chosen;
        for (int u = 0; u < teams_; ++u) {
            const auto v = mate[static_cast<size_t>(u)];
            if (v == boost::graph_traits<Graph>::null_vertex() || static_cast<int>(v) < u) continue;
            chosen.push_back(choice[static_cast<size_t>(u * teams_ + static_cast<int>(v))]);
        }
        // The most pressing ones when more pairs meet than the block holds.
        std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int c) {
            const size_t ca = static_cast<size_t>(std::min(m_.series[static_cast<size_t>(a)].visitor, m_.series[static_cast<size_t>(a)].home) * teams_ +
                                                  std::max(m_.series[static_cast<size_t>(a)].visitor, m_.series[static_cast<size_t>(a)].home));
            const size_t cc = static_cast<size_t>(std::min(m_.series[static_cast<size_t>(c)].visitor, m_.series[static_cast<size_t>(c)].home) * teams_ +
                                                  std::max(m_.series[static_cast<size_t>(c)].visitor, m_.series[static_cast<size_t>(c)].home));
            return weightOf[ca] > weightOf[cc];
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
    offset_[static_cast<size_t>(s)] = rng_.Below(Days(to) - Length(s) + 1);
    if (from >= 0) RefreshBlock(from);
    RefreshBlock(to);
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

void Search::Place(uint64_t end, const std::atomic<bool>* stop) {
    // A fresh fill usually leaves nothing or a clash or two; the tabu search mends what it
    // can in a short while, and otherwise the next fill, with other tie-breaks, starts over.
    constexpr uint64_t kFillCost = 5000;  // a fill counts as this many moves
    constexpr uint64_t kMendMoves = 20000;
    while ((!filled_ || clashes_ > 0) && moves_ < end) {
        if (Stopped(stop)) return;
        if (!filled_ || moves_ >= mendUntil_) {
            filled_ = true;
            moves_ += kFillCost;
            StartPlacing();
            mendUntil_ = moves_ + kMendMoves;
            continue;
        }
        Mend(std::min(end, mendUntil_), stop);
    }
    if (filled_ && clashes_ == 0) {
        valid_ = true;
        // The placing state is not needed any more.
        count_ = {};
        blockSeries_ = {};
        clashing_ = {};
        clashPos_ = {};
        tabuUntil_ = {};
    }
}

void Search::Mend(uint64_t end, const std::atomic<bool>* stop) {
    int fewest = clashes_;
    while (clashes_ > 0 && moves_ < end) {
        if ((moves_ & 1023) == 0 && Stopped(stop)) return;
        ++moves_;
        const int s = clashing_[static_cast<size_t>(rng_.Below(static_cast<int>(clashing_.size())))];
        const int from = blockOf_[static_cast<size_t>(s)];
        const auto& fitting = m_.blocksFitting[static_cast<size_t>(Length(s))];
        int best = -1, bestDelta = 0, ties = 0;
        if (rng_.Below(100) == 0) {
            best = fitting[static_cast<size_t>(rng_.Below(static_cast<int>(fitting.size())))];
        } else {
            for (const int b : fitting) {
                if (b == from) continue;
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

// ---- Improving

TeamStats Search::EvaluateTeam(int team) const {
    TeamStats st;
    const BuildAims& aims = m_.aims;
    int streak = 0, lastDay = -2;
    int standHome = -1, standGames = 0, standSeries = 0;
    int prevOpponent = -1, prevHome = -1;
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
        if (standGames > aims.standGames) st.cost += kStandGamesWeight * (standGames - aims.standGames);
        if (standSeries > aims.standSeries) st.cost += kStandSeriesWeight * (standSeries - aims.standSeries);
        if (standSeries == 1) {
            ++st.singles;
            st.cost += kSingleWeight;
        }
    };
    const int* row = &slot_[static_cast<size_t>(team * blocks_)];
    for (int b = 0; b < blocks_; ++b) {
        const int s = row[b];
        if (s < 0) continue;
        const Model::Series& x = m_.series[static_cast<size_t>(s)];
        const int start = m_.blocks[static_cast<size_t>(b)].firstDay + offset_[static_cast<size_t>(s)];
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
    st.missesAims = st.longestStreak > aims.streak || st.longestStandGames > aims.standGames ||
                    st.longestStandSeries > aims.standSeries || st.semis > 0 || st.repeats > 0 || st.overLimit;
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

void Search::Improve(uint64_t end, const std::atomic<bool>* stop) {
    // Temperature falls over each cycle of moves and rises again at the next: later cycles
    // start cooler, as the season settles.
    constexpr uint64_t kCycle = 2000000;
    constexpr double kHot = 3.0, kCold = 0.05;
    std::vector<Placement> proposal;
    std::vector<TeamStats> before;
    while (moves_ < end) {
        if ((moves_ & 1023) == 0) {
            if (Stopped(stop)) return;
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
            if (bestAimsMet_) return;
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

}  // namespace

BuildOutcome SeasonBuilder::Run(const BuildLimits& limits, const std::atomic<bool>* stop,
                                const std::function<void(const BuildProgress&)>& onProgress) {
    BuildOutcome outcome;
    if (!problems_.empty()) return outcome;
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&started]() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const int count = std::max(1, limits.searches);
    std::vector<std::unique_ptr<Search>> searches;
    for (int i = 0; i < count; ++i) {
        Rng mix(model_->seed * 0x100000001B3ull + static_cast<uint64_t>(i));
        searches.push_back(std::make_unique<Search>(*model_, mix.Next()));
    }
    const uint64_t round = std::max<uint64_t>(1, limits.movesPerRound);
    size_t best = 0;
    double reportedCost = -1;
    size_t reportedLeader = 0;
    for (;;) {
        uint64_t budget = round;
        if (limits.moves > 0) {
            const uint64_t left = limits.moves > searches[0]->moves() ? limits.moves - searches[0]->moves() : 0;
            budget = std::min(budget, left);
        }
        if (count == 1) {
            searches[0]->Step(budget, stop);
        } else {
            std::vector<std::thread> threads;
            for (int i = 1; i < count; ++i) {
                threads.emplace_back([&searches, i, budget, stop]() { searches[static_cast<size_t>(i)]->Step(budget, stop); });
            }
            searches[0]->Step(budget, stop);
            for (std::thread& t : threads) t.join();
        }
        best = 0;
        uint64_t moves = 0;
        bool anyMet = false;
        for (size_t i = 0; i < searches.size(); ++i) {
            moves += searches[i]->moves();
            if (Better(*searches[i], *searches[best])) best = i;
            anyMet = anyMet || searches[i]->aimsMet();
        }
        const Search& leader = *searches[best];
        if (onProgress) {
            BuildProgress p;
            p.moves = moves;
            p.seconds = elapsed();
            p.valid = leader.valid();
            p.aimsMet = leader.aimsMet();
            if (leader.valid()) {
                p.best = leader.bestFigures();
                p.improved = leader.bestCost() != reportedCost || best != reportedLeader;
                reportedCost = leader.bestCost();
                reportedLeader = best;
                if (p.improved && limits.progressGames) p.games = leader.BestGames();
            }
            onProgress(p);
        }
        outcome.moves = moves;
        if (anyMet) break;
        if (stop && stop->load()) {
            outcome.stopped = true;
            break;
        }
        if (limits.seconds > 0 && elapsed() >= limits.seconds) break;
        if (limits.moves > 0 && searches[0]->moves() >= limits.moves) break;
    }
    const Search& leader = *searches[best];
    outcome.seconds = elapsed();
    outcome.valid = leader.valid();
    if (outcome.valid) {
        outcome.streakKept = leader.bestStreakKept();
        outcome.aimsMet = leader.aimsMet();
        outcome.figures = leader.bestFigures();
        outcome.games = leader.BestGames();
    }
    return outcome;
}

}  // namespace slatewick
