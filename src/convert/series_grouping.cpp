#include "convert/series_grouping.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <stdexcept>

#include "formats/series_file.h"
#include "formats/text.h"

namespace slatewick {

namespace {

// Compares the texts "a," and "b," with letter case ignored, without building them.
int CompareFieldAndComma(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    const int common = CompareIgnoreCase(a.substr(0, n), b.substr(0, n));
    if (common != 0 || a.size() == b.size()) return common;
    // The shorter field's comma meets the longer field's next byte: a name that is a prefix of
    // another sorts first unless the other goes on with a byte below the comma (a blank).
    const bool aShorter = a.size() < b.size();
    const auto next = static_cast<unsigned char>(FoldCase(aShorter ? b[n] : a[n]));
    int order = static_cast<unsigned char>(',') < next ? -1 : 1;
    if (next == ',') order = -1;  // the longer one goes on after its own comma
    return aShorter ? order : -order;
}

// A game as the sort sees it. Team fields of up to 8 bytes, which is every field a schedule file
// holds, are compared as 64-bit numbers: the field with its comma, letters folded, and the
// field's exact bytes, each big-endian and zero-filled, so that comparing the numbers compares
// the texts. Longer fields and the rare ties these numbers cannot settle fall back to the texts.
struct SortItem {
    uint64_t foldVisitor;
    uint64_t foldHome;
    uint64_t rawVisitor;
    uint64_t rawHome;
    const ScheduleGame* game;
    uint8_t visitorLength;  // the field's length, 9 standing for anything longer than 8
    uint8_t homeLength;
};

uint64_t PackKey(std::string_view field, bool fold) {
    uint64_t key = 0;
    const size_t n = field.size() < 8 ? field.size() : 8;
    size_t i = 0;
    for (; i < n; ++i) key = key << 8 | static_cast<unsigned char>(fold ? FoldCase(field[i]) : field[i]);
    if (fold && i < 8) {
        key = key << 8 | static_cast<unsigned char>(',');
        ++i;
    }
    return i == 0 ? 0 : key << (8 * (8 - i));  // an empty field: no shift by the full width
}

uint8_t ClampedLength(std::string_view field) { return static_cast<uint8_t>(field.size() < 9 ? field.size() : 9); }

SortItem MakeSortItem(const ScheduleGame& game) {
    return {PackKey(game.visitor, true), PackKey(game.home, true), PackKey(game.visitor, false),
            PackKey(game.home, false),   &game,                    ClampedLength(game.visitor),
            ClampedLength(game.home)};
}

int Sign(uint64_t a, uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Which team field of a game a comparison looks at. The texts are reached only when the keys
// cannot settle it, so the sort seldom touches the games themselves.
enum class Team { Visitor, Home };

std::string_view FieldOf(const SortItem& item, Team team) {
    return team == Team::Visitor ? item.game->visitor : item.game->home;
}

// One team field's keys and length in a sort item.
struct TeamKeys {
    uint64_t folded;
    uint64_t exact;
    uint8_t length;
};

TeamKeys KeysOf(const SortItem& item, Team team) {
    return team == Team::Visitor ? TeamKeys{item.foldVisitor, item.rawVisitor, item.visitorLength}
                                 : TeamKeys{item.foldHome, item.rawHome, item.homeLength};
}

// Equal keys settle the order only when both fields fit in them and are equally long: a field
// of 8 bytes ending in a comma and one of 7 bytes can share their first 8 key bytes.
int CompareFolded(const SortItem& a, const SortItem& b, Team team) {
    const TeamKeys x = KeysOf(a, team);
    const TeamKeys y = KeysOf(b, team);
    if (x.folded != y.folded) return Sign(x.folded, y.folded);
    if (x.length == y.length && x.length <= 8) return 0;
    return CompareFieldAndComma(FieldOf(a, team), FieldOf(b, team));
}

// Equal exact keys of fields up to 8 bytes differ only in trailing zero bytes: shorter first.
int CompareExact(const SortItem& a, const SortItem& b, Team team) {
    const TeamKeys x = KeysOf(a, team);
    const TeamKeys y = KeysOf(b, team);
    if (x.exact != y.exact) return Sign(x.exact, y.exact);
    if (x.length <= 8 && y.length <= 8) return Sign(x.length, y.length);
    return FieldOf(a, team).compare(FieldOf(b, team));
}

bool ItemLess(const SortItem& a, const SortItem& b) {
    if (const int v = CompareFolded(a, b, Team::Visitor)) return v < 0;
    if (const int h = CompareFolded(a, b, Team::Home)) return h < 0;
    if (const int v = CompareExact(a, b, Team::Visitor)) return v < 0;
    return CompareExact(a, b, Team::Home) < 0;
}

bool SamePair(const SortItem& a, const SortItem& b) {
    return CompareExact(a, b, Team::Visitor) == 0 && CompareExact(a, b, Team::Home) == 0;
}

}  // namespace

bool SeriesPairLess(std::string_view visitorA, std::string_view homeA, std::string_view visitorB,
                    std::string_view homeB) {
    if (const int v = CompareFieldAndComma(visitorA, visitorB)) return v < 0;
    if (const int h = CompareFieldAndComma(homeA, homeB)) return h < 0;
    if (const int v = visitorA.compare(visitorB)) return v < 0;
    return homeA.compare(homeB) < 0;
}

namespace {

// The games in the order of SeriesPairLess, as sort items that point back at them.
std::vector<SortItem> SortedItems(const std::vector<ScheduleGame>& games) {
    std::vector<SortItem> items;
    items.reserve(games.size());
    for (const ScheduleGame& g : games) items.push_back(MakeSortItem(g));
    std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) { return ItemLess(a, b); });
    return items;
}

}  // namespace

std::vector<SeriesCount> GroupIntoSeries(const std::vector<ScheduleGame>& games) {
    const std::vector<SortItem> items = SortedItems(games);
    std::vector<SeriesCount> series;
    series.reserve(items.size());  // at most one a game; growing it would copy and touch it again
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        while (j < items.size() && SamePair(items[i], items[j])) ++j;
        series.push_back({items[i].game->visitor, items[i].game->home, j - i});
        i = j;
    }
    return series;
}

uint64_t SeriesTally::HashOf(const FieldText& visitor, const FieldText& home) {
    // A field's bytes past its length are zero, so its 8 bytes and its length name it exactly.
    uint64_t v = 0, h = 0;
    std::memcpy(&v, visitor.data(), FieldText::kCapacity);
    std::memcpy(&h, home.data(), FieldText::kCapacity);
    const uint64_t lengths = visitor.size() << 8 | home.size();
    const uint64_t mixed = (v ^ (h * 0x9E3779B97F4A7C15ull) ^ lengths) * 0xBF58476D1CE4E5B9ull;
    return mixed ^ (mixed >> 31);
}

void SeriesTally::Grow() {
    // Room for a season's pairs from the start; then twice the places whenever half are taken.
    const size_t places = slots_.empty() ? 2048 : 2 * slots_.size();
    std::vector<Slot> grown(places);
    const size_t mask = places - 1;
    for (const Slot& slot : slots_) {
        if (slot.pair == 0) continue;
        const ScheduleGame& first = firsts_[slot.pair - 1];
        size_t i = HashOf(first.visitor, first.home) & mask;
        while (grown[i].pair != 0) i = (i + 1) & mask;
        grown[i] = slot;
    }
    slots_.swap(grown);
    // The pairs' games grow with the places, so they are not copied to new room a few at a time.
    firsts_.reserve(places / 2);
    counts_.reserve(places / 2);
}

void SeriesTally::Add(const ScheduleGame& game) {
    ++games_;
    if (2 * (firsts_.size() + 1) > slots_.size()) Grow();
    const uint64_t hash = HashOf(game.visitor, game.home);
    const auto tag = static_cast<uint32_t>(hash >> 32);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.pair == 0) {
            if (firsts_.size() >= UINT32_MAX) throw std::length_error("more team pairs than a tally can number");
            slot = {static_cast<uint32_t>(firsts_.size() + 1), tag};
            firsts_.push_back(game);
            counts_.push_back(1);
            return;
        }
        if (slot.tag == tag) {
            const ScheduleGame& first = firsts_[slot.pair - 1];
            if (first.visitor == game.visitor && first.home == game.home) {
                ++counts_[slot.pair - 1];
                return;
            }
        }
    }
}

void SeriesTally::ForEachSeries(
    const std::function<void(const FieldText& visitor, const FieldText& home, size_t games)>& fn) const {
    // The pairs' first games are all different pairs, so in their sorted order each is a series
    // of its own, with the count kept beside it.
    for (const SortItem& item : SortedItems(firsts_)) {
        fn(item.game->visitor, item.game->home, counts_[static_cast<size_t>(item.game - firsts_.data())]);
    }
}

std::vector<SeriesCount> SeriesTally::Series() const {
    std::vector<SeriesCount> series;
    series.reserve(firsts_.size());
    ForEachSeries([&series](const FieldText& visitor, const FieldText& home, size_t games) {
        SeriesCount& s = series.emplace_back();
        s.visitor.assign(visitor.data(), visitor.size());
        s.home.assign(home.data(), home.size());
        s.games = games;
    });
    return series;
}

std::string SeriesGamesText(size_t games) { return "/n:" + std::to_string(games); }

std::vector<std::string> ConverterLines(const std::vector<SeriesCount>& series,
                                        const std::function<void(size_t, size_t)>& onLine) {
    std::vector<std::string> lines;
    lines.reserve(series.size());
    for (size_t i = 0; i < series.size(); ++i) {
        lines.push_back(ConverterSeriesLine(series[i].visitor, series[i].home, SeriesGamesText(series[i].games)));
        if (onLine) onLine(i, series.size());
    }
    return lines;
}

void AppendConverterLine(std::string* text, std::string_view visitor, std::string_view home, size_t games) {
    char gamesText[24] = "/n:";
    const char* end = std::to_chars(gamesText + 3, gamesText + sizeof gamesText, games).ptr;
    AppendConverterSeriesLine(text, visitor, home, std::string_view(gamesText, static_cast<size_t>(end - gamesText)));
    text->append("\r\n");
}

std::string ConverterText(const std::vector<SeriesCount>& series) {
    std::string text;
    text.reserve(series.size() * kConverterLineBytes);
    for (const SeriesCount& s : series) AppendConverterLine(&text, s.visitor, s.home, s.games);
    return text;
}

namespace {

// Runs a reader (of bytes or of a file) with a progress callback that moves each record's games
// into the tally.
template <typename Read>
ScheduleReadResult Tally(Read read, SeriesTally* tally) {
    std::vector<ScheduleGame> record;
    record.reserve(3 * kGamesPerRecord);  // a record's games, each at most a triple game
    const auto takeRecord = [tally, &record](uint64_t, uint64_t) {
        for (const ScheduleGame& game : record) tally->Add(game);
        record.clear();
        return true;
    };
    ScheduleReadResult result = read(&record, takeRecord);
    takeRecord(0, 0);  // games of a record the reader gave no report for
    return result;
}

}  // namespace

ScheduleReadResult TallyScheduleBytes(std::string_view scheduleBytes, SeriesTally* tally) {
    return Tally([scheduleBytes](std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
        return ReadScheduleBytes(scheduleBytes, GameRule::Converter, rows, onRecord);
    }, tally);
}

ScheduleReadResult TallyScheduleFile(const std::string& path, SeriesTally* tally) {
    return Tally([&path](std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
        return ReadScheduleFile(path, GameRule::Converter, rows, onRecord);
    }, tally);
}

std::string SeriesTextFromSchedule(std::string_view scheduleBytes) {
    SeriesTally tally;
    TallyScheduleBytes(scheduleBytes, &tally);
    return ConverterText(tally.Series());
}

}  // namespace slatewick
