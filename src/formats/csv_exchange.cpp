#include "formats/csv_exchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>

#include "formats/csv.h"
#include "formats/shown_value.h"
#include "formats/series_file.h"
#include "formats/team_name.h"
#include "formats/text.h"

namespace slatewick {

namespace {

constexpr std::string_view kScheduleColumns[] = {"date", "visitor", "home", "vm", "hm"};
constexpr std::string_view kSeriesColumns[] = {"visitor", "home", "games", "vp", "hp", "dh", "layout"};
constexpr size_t kSeriesColumnsWithoutLayout = 6;
constexpr size_t kMaxGamesDigits = 9;

// A value echoed in a message: control bytes escaped, a long one cut.
std::string Quoted(std::string_view s) { return "\"" + ShownValue(s) + "\""; }

// Why a team name cannot be written (empty when it can): the one rule the editors and the
// converter keep too.
std::string TeamNameError(std::string_view column, std::string_view name) {
    if (IsTeamName(name)) return {};
    return TeamNameProblem("the " + std::string(column) + " team", name);
}

// mm/dd/yy as digits and slashes; whether it is a day of the calendar is for 'check' to say.
bool IsDateText(std::string_view date) {
    if (date.size() != 8) return false;
    for (size_t i = 0; i < 8; ++i) {
        const bool slash = i == 2 || i == 5;
        if (slash ? date[i] != '/' : (date[i] < '0' || date[i] > '9')) return false;
    }
    return true;
}

// Checked on the texts as they came, before a row (whose fields hold at most 8 bytes) is made.
std::string ScheduleFieldsError(std::string_view date, std::string_view visitor, std::string_view home,
                                std::string_view vm, std::string_view hm) {
    // Asked for every game of a table: a good row makes no sentence.
    const auto isMark = [](std::string_view mark) { return mark.size() <= 1 && IsFileMark(GameMark(mark)); };
    if (IsDateText(date) && IsTeamName(visitor) && IsTeamName(home) && isMark(vm) && isMark(hm)) {
        return {};
    }
    if (!IsDateText(date)) return "the date " + Quoted(date) + " is not in the form mm/dd/yy (digits and slashes)";
    for (const auto& [column, name] : {std::pair<const char*, std::string_view>{"visiting", visitor},
                                       std::pair<const char*, std::string_view>{"home", home}}) {
        if (std::string e = TeamNameError(column, name); !e.empty()) return e;
    }
    for (const auto& [column, mark] : {std::pair<const char*, std::string_view>{"vm", vm}, {"hm", hm}}) {
        if (!isMark(mark)) return std::string(column) + " is " + Quoted(mark) + "; it must be Y, 2 (a double game) or empty";
    }
    return {};
}

std::string ScheduleRowError(const ScheduleGame& g) { return ScheduleFieldsError(g.date, g.visitor, g.home, g.vm, g.hm); }

bool IsCount(std::string_view s, size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits || s[0] == '0') return false;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string SeriesRowError(const SeriesRow& r) {
    for (const auto& [column, name] : {std::pair<const char*, const std::string&>{"visiting", r.visitor},
                                       std::pair<const char*, const std::string&>{"home", r.home}}) {
        if (std::string e = TeamNameError(column, name); !e.empty()) return e;
    }
    // The converter counts games without a cap, and the series editor writes back what it
    // loaded from such a file, so either layout may carry more than 999.
    if (!IsCount(r.games, kMaxGamesDigits)) {
        return "games is " + Quoted(r.games) + "; it must be a whole number from 1 (at most " +
               std::to_string(kMaxGamesDigits) + " digits)";
    }
    if (r.layout == SeriesLayout::Converter) {
        if (!r.vp.empty() || !r.hp.empty() || !r.dh.empty()) {
            return "a converter line carries no vp, hp or dh; leave them empty or use the editor layout";
        }
        return {};
    }
    for (const auto& [column, value] : {std::pair<const char*, const std::string&>{"vp", r.vp},
                                        std::pair<const char*, const std::string&>{"hp", r.hp}}) {
        if (!value.empty() && (value.size() != 1 || value[0] < '3' || value[0] > '5')) {
            return std::string(column) + " is " + Quoted(value) + "; it must be 3, 4, 5 or empty";
        }
    }
    if (!r.dh.empty() && r.dh != "H" && r.dh != "A" && r.dh != "N") {
        return "dh is " + Quoted(r.dh) + "; it must be H, A, N or empty";
    }
    return {};
}

std::string TeamField(std::string_view name) {
    std::string field(name);
    if (field.size() < kTeamFieldSize) field.resize(kTeamFieldSize, ' ');
    return field;
}

std::string_view LayoutName(SeriesLayout layout) {
    return layout == SeriesLayout::Converter ? "converter" : "editor";
}

// The byte where two texts first differ (the shorter one's size when one begins the other).
size_t FirstDifference(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    if (std::memcmp(a.data(), b.data(), common) == 0) return common;  // the usual case, at memory speed
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

}  // namespace

std::optional<SeasonFileKind> KindOfPath(std::string_view path) {
    if (path.size() < 4) return std::nullopt;
    const std::string_view ext = path.substr(path.size() - 4);
    if (EqualsIgnoreCase(ext, ".sch")) return SeasonFileKind::Schedule;
    if (EqualsIgnoreCase(ext, ".ser")) return SeasonFileKind::Series;
    return std::nullopt;
}

std::string SeriesRowLine(const SeriesRow& r) {
    if (r.layout == SeriesLayout::Converter) {
        return ConverterSeriesLine(TeamField(r.visitor), TeamField(r.home), "/n:" + r.games);
    }
    return EditorSeriesLine({r.visitor, r.home, r.games, r.vp, r.hp, r.dh});
}

namespace {

// Compares the bytes import would write, handed over a block at a time, with the original's,
// read back through `original` a piece at a time, and notes where they first differ.
class OriginalComparer {
public:
    // The buffer holds a piece of the original: never more than the original itself, so a small
    // file does not pay for blanking a large buffer, and at least a byte, so every piece advances.
    OriginalComparer(ScheduleByteReader original, uint64_t size)
        : original_(std::move(original)), size_(size), buffer_(std::clamp<uint64_t>(size, 1, 64 * 1024)) {}

    void Compare(std::string_view rebuilt) {
        while (!differs_ && !rebuilt.empty()) {
            const size_t want = std::min(rebuilt.size(), buffer_.size());
            const size_t got = compared_ < size_ ? original_(compared_, buffer_.data(), want) : 0;
            const size_t same = FirstDifference(std::string_view(buffer_.data(), got), rebuilt.substr(0, want));
            compared_ += same;
            if (same < want) {
                differs_ = true;  // a different byte, or the original ends first
                return;
            }
            rebuilt.remove_prefix(want);
        }
    }
    // Where the two first differ, once all the rebuilt bytes are in.
    std::optional<uint64_t> FirstDifferenceAt() const {
        if (differs_ || compared_ < size_) return compared_;
        return std::nullopt;
    }

private:
    ScheduleByteReader original_;
    uint64_t size_;
    uint64_t compared_ = 0;
    bool differs_ = false;
    std::vector<char> buffer_;
};

// The export of a schedule a row at a time: CSV lines out in blocks, and the notes, which
// come out as row notes first, then runs too long for a record, then the byte comparison.
class ScheduleCsvStreamer {
public:
    ScheduleCsvStreamer(const CsvBlockSink& write, ScheduleByteReader original, uint64_t size)
        : write_(write), comparer_(std::move(original), size),
          builder_([this](std::string_view block) { comparer_.Compare(block); }) {
        // A block, or for a small file about what its table takes (a game's line is near its
        // 28 bytes in the file).
        csv_.reserve(std::min<uint64_t>(kBlock, size + size / 2) + 256);
        AppendCsvRecord(&csv_, {std::begin(kScheduleColumns), std::end(kScheduleColumns)});
    }

    void Add(ScheduleGame g) {
        const size_t line = ++rows_ + 1;
        // The writer blank-fills names again, so the table can show them as people type them.
        g.visitor.resize(TrimTrailingBlanks(g.visitor).size());
        g.home.resize(TrimTrailingBlanks(g.home).size());
        AppendCsvRecord(&csv_, {g.date, g.visitor, g.home, g.vm, g.hm});
        if (csv_.size() >= kBlock) Flush();
        if (std::string e = ScheduleRowError(g); !e.empty()) {
            notes_.push_back("CSV line " + std::to_string(line) + " (" + g.date + "): import would refuse it: " + e);
        }
        if (rows_ == 1 || g.date != runDate_) {
            EndRun();
            runDate_ = g.date;
            runStart_ = line;
            runGames_ = 0;
        }
        ++runGames_;
        builder_.Add(g);
    }

    std::vector<std::string> Finish() {
        Flush();
        EndRun();
        builder_.Finish();
        if (rows_ == 0) notes_.push_back("no games: import writes no file from a table without rows");
        for (std::string& n : overfull_) notes_.push_back(std::move(n));
        if (const auto at = comparer_.FirstDifferenceAt()) {
            notes_.push_back("from byte " + std::to_string(*at + 1) + " (record " + std::to_string(*at / kRecordSize + 1) +
                             ") on, import would not give these bytes back: the file holds more than its games "
                             "(skipped records, other flag marks, an unusual header) or lays them out otherwise; "
                             "'slatewick-cli check' shows skipped records");
        }
        return std::move(notes_);
    }

private:
    static constexpr size_t kBlock = 64 * 1024;

    void Flush() {
        if (!csv_.empty()) write_(csv_);
        csv_.clear();
    }
    // A record holds 15 games: a longer run of one date is refused at its sixteenth game.
    void EndRun() {
        if (runGames_ <= kGamesPerRecord) return;
        overfull_.push_back("CSV line " + std::to_string(runStart_ + kGamesPerRecord) + ": import would refuse it: " +
                            std::to_string(runGames_) + " games of " + runDate_ + " stand together from line " +
                            std::to_string(runStart_) + "; a date holds at most 15");
    }

    const CsvBlockSink& write_;
    OriginalComparer comparer_;
    ScheduleBlockBuilder builder_;
    std::string csv_;
    std::vector<std::string> notes_, overfull_;
    size_t rows_ = 0;
    FieldText runDate_;
    size_t runStart_ = 0, runGames_ = 0;
};

// Runs a reader with a progress callback that hands each record's games to the streamer.
template <typename Read>
ScheduleCsvStream Stream(Read read, ScheduleCsvStreamer* streamer) {
    std::vector<ScheduleGame> record;
    record.reserve(kGamesPerRecord);  // a record's games: the reader then takes no room of its own
    const auto take = [&](uint64_t, uint64_t) {
        for (const ScheduleGame& g : record) streamer->Add(g);
        record.clear();
        return true;
    };
    ScheduleCsvStream out;
    out.read = read(&record, take);
    take(0, 0);
    out.notes = streamer->Finish();
    return out;
}

}  // namespace

ScheduleCsvStream StreamScheduleCsv(std::string_view bytes, const CsvBlockSink& write) {
    ScheduleCsvStreamer streamer(
        write,
        [bytes](uint64_t offset, char* to, size_t n) {
            const size_t got = std::min<uint64_t>(n, bytes.size() - offset);
            std::memcpy(to, bytes.data() + offset, got);
            return got;
        },
        bytes.size());
    return Stream([bytes](std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
        return ReadScheduleBytes(bytes, GameRule::Editor, rows, onRecord);
    }, &streamer);
}

ScheduleCsvStream StreamScheduleCsvFile(const std::string& path, const CsvBlockSink& write) {
    // The comparison reads the file again through a second descriptor, a piece at a time.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    const uint64_t size = fd >= 0 && ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    ScheduleCsvStreamer streamer(
        write,
        [fd](uint64_t offset, char* to, size_t n) {
            size_t got = 0;
            while (fd >= 0 && got < n) {
                const ssize_t k = ::pread(fd, to + got, n - got, static_cast<off_t>(offset + got));
                if (k < 0 && errno == EINTR) continue;
                if (k <= 0) break;
                got += static_cast<size_t>(k);
            }
            return got;
        },
        size);
    ScheduleCsvStream out = Stream([&path](std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
        return ReadScheduleFile(path, GameRule::Editor, rows, onRecord);
    }, &streamer);
    if (fd >= 0) ::close(fd);
    return out;
}

CsvExport ExportScheduleCsv(std::string_view bytes) {
    CsvExport out;
    out.csv.reserve(bytes.size() / kRecordSize * kGamesPerRecord * 32 + 32);
    ScheduleCsvStream streamed = StreamScheduleCsv(bytes, [&out](std::string_view block) { out.csv.append(block); });
    out.notes = std::move(streamed.notes);
    return out;
}

CsvExport ExportSeriesCsv(std::string_view text) {
    CsvExport out;
    std::vector<std::pair<size_t, std::string>> notes;  // by line of the series file
    const std::vector<std::string_view> lines = SplitSeriesLines(text);
    std::vector<SeriesRow> rows;
    std::vector<size_t> lineOf;  // line number of each row
    rows.reserve(lines.size());
    bool allEditor = true, allConverter = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto entry = ReadSeriesLine(lines[i]);
        if (!entry) {
            notes.emplace_back(i + 1, "line " + std::to_string(i + 1) + ": 20 characters or fewer: the reader skips it");
            continue;
        }
        SeriesRow& row = rows.emplace_back(
            SeriesRow{entry->visitor, entry->home, entry->games, entry->vp, entry->hp, entry->dh});
        lineOf.push_back(i + 1);
        allEditor = allEditor && SeriesRowLine(row) == lines[i];
        row.layout = SeriesLayout::Converter;
        allConverter = allConverter && SeriesRowLine(row) == lines[i];
        row.layout = SeriesLayout::Editor;
    }

    // One layout for the whole file when it fits every line, so a converted file reads as one.
    std::vector<std::string> back;
    back.reserve(rows.size());
    AppendCsvRecord(&out.csv, {std::begin(kSeriesColumns), std::end(kSeriesColumns)});
    for (size_t k = 0; k < rows.size(); ++k) {
        SeriesRow& row = rows[k];
        const std::string_view line = lines[lineOf[k] - 1];
        if (allEditor) {
            row.layout = SeriesLayout::Editor;
        } else if (allConverter) {
            row.layout = SeriesLayout::Converter;
        } else {
            row.layout = SeriesLayout::Converter;
            if (SeriesRowLine(row) != line) row.layout = SeriesLayout::Editor;
        }
        back.push_back(SeriesRowLine(row));
        // Made only for a row that gets a note: most rows of a table get none.
        const auto where = [&] {
            return "line " + std::to_string(lineOf[k]) + " (CSV line " + std::to_string(k + 2) + ")";
        };
        if (std::string e = SeriesRowError(row); !e.empty()) {
            notes.emplace_back(lineOf[k], where() + ": import would refuse it: " + e);
        } else if (back.back() != line) {
            notes.emplace_back(lineOf[k], where() + ": import would write it as " + Quoted(back.back()));
        }
        AppendCsvRecord(&out.csv, {row.visitor, row.home, row.games, row.vp, row.hp, row.dh, LayoutName(row.layout)});
    }
    if (rows.empty()) notes.emplace_back(0, "no series: import writes no file from a table without rows");
    std::stable_sort(notes.begin(), notes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& note : notes) out.notes.push_back(std::move(note.second));
    if (out.notes.empty()) {
        const std::string joined = JoinSeriesLines(back);
        if (joined != text) {
            const size_t at = FirstDifference(joined, text);
            out.notes.push_back("from byte " + std::to_string(at + 1) +
                                " on, import would not give these bytes back: every line it writes ends in CR LF, "
                                "and nothing follows the last one");
        }
    }
    return out;
}

CsvImport ImportCsv(std::string_view csv) { return ImportCsvStream(csv, nullptr); }

CsvImport ImportCsvStream(std::string_view csv, const CsvBlockSink* scheduleOut) {
    CsvImport in;
    CsvReader reader(csv);
    std::vector<std::string_view> fields;
    // Errors come nearly in line order (a date's run is checked as it ends), so the first by line
    // are kept by sorting now and then and dropping the rest.
    const auto keepFirst = [&in] {
        std::stable_sort(in.errors.begin(), in.errors.end(),
                         [](const CsvError& a, const CsvError& b) { return a.line < b.line; });
        if (in.errors.size() > kMostProblemsSaid) {
            in.unsaid += in.errors.size() - kMostProblemsSaid;
            in.errors.resize(kMostProblemsSaid);
        }
    };
    auto fail = [&in, &keepFirst](size_t line, std::string text) {
        in.errors.push_back({line, std::move(text)});
        if (in.errors.size() >= 4 * kMostProblemsSaid) keepFirst();
    };

    const auto headerStatus = reader.Next(&fields);
    if (headerStatus == CsvReader::Status::Error) {
        fail(reader.line(), reader.error());
        return in;
    }
    auto headerIs = [&fields](const std::string_view* names, size_t count) {
        if (fields.size() != count) return false;
        for (size_t i = 0; i < count; ++i) {
            if (!EqualsIgnoreCase(fields[i], names[i])) return false;
        }
        return true;
    };
    size_t columns = 0;
    if (headerStatus == CsvReader::Status::Record && headerIs(kScheduleColumns, std::size(kScheduleColumns))) {
        in.kind = SeasonFileKind::Schedule;
        columns = std::size(kScheduleColumns);
    } else if (headerStatus == CsvReader::Status::Record &&
               (headerIs(kSeriesColumns, std::size(kSeriesColumns)) ||
                headerIs(kSeriesColumns, kSeriesColumnsWithoutLayout))) {
        in.kind = SeasonFileKind::Series;
        columns = fields.size();
    } else {
        fail(headerStatus == CsvReader::Status::Record ? reader.line() : 1,
             "the first line must be the header date,visitor,home,vm,hm (a schedule) or "
             "visitor,home,games,vp,hp,dh,layout (a series file)");
        return in;
    }
    const std::string_view* names = in.kind == SeasonFileKind::Schedule ? kScheduleColumns : kSeriesColumns;

    // A schedule's games are checked a date's run at a time: a run longer than a record is
    // refused at its sixteenth game. Streamed, they go into records as they come, and nothing
    // is held but the record being filled; the caller keeps the output only without errors.
    std::optional<ScheduleBlockBuilder> builder;
    if (scheduleOut) builder.emplace(*scheduleOut);
    FieldText runDate;
    size_t runStart = 0, runSixteenth = 0, runGames = 0, goodGames = 0;
    const auto endRun = [&] {
        if (runGames <= kGamesPerRecord) return;
        fail(runSixteenth, std::to_string(runGames) + " games of " + runDate + " stand together from line " +
                                std::to_string(runStart) + "; a date holds at most 15");
    };
    for (;;) {
        const auto status = reader.Next(&fields);
        if (status == CsvReader::Status::End) break;
        if (status == CsvReader::Status::Error) {
            fail(reader.line(), reader.error());
            break;
        }
        const size_t line = reader.line();
        if (fields.size() < columns) {
            fail(line, "no " + std::string(names[fields.size()]) + " column (" + std::to_string(fields.size()) +
                           " of " + std::to_string(columns) + " columns)");
            continue;
        }
        if (fields.size() > columns) {
            fail(line, std::to_string(fields.size()) + " columns; the header has " + std::to_string(columns));
            continue;
        }
        if (in.kind == SeasonFileKind::Schedule) {
            if (std::string e = ScheduleFieldsError(fields[0], fields[1], fields[2], fields[3], fields[4]); !e.empty()) {
                fail(line, e);
                continue;
            }
            const ScheduleGame game{fields[0], fields[1], fields[2], fields[3], fields[4]};
            if (goodGames++ == 0 || game.date != runDate) {
                endRun();
                runDate = game.date;
                runStart = line;
                runGames = 0;
            }
            if (++runGames == kGamesPerRecord + 1) runSixteenth = line;
            if (builder) {
                // After a bad line the bytes are thrown away: no more are made.
                if (in.errors.empty()) builder->Add(game);
            } else {
                in.games.push_back(game);
            }
        } else {
            SeriesRow r{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                        std::string(fields[3]),  std::string(fields[4]), std::string(fields[5])};
            if (columns > kSeriesColumnsWithoutLayout) {
                const std::string_view layout = fields[6];
                if (layout.empty() || EqualsIgnoreCase(layout, "editor")) {
                    r.layout = SeriesLayout::Editor;
                } else if (EqualsIgnoreCase(layout, "converter")) {
                    r.layout = SeriesLayout::Converter;
                } else {
                    fail(line, "layout is " + Quoted(layout) + "; it must be editor, converter or empty");
                    continue;
                }
            }
            if (std::string e = SeriesRowError(r); !e.empty()) {
                fail(line, e);
                continue;
            }
            in.lines.push_back(SeriesRowLine(r));
        }
    }

    endRun();
    if (builder && in.kind == SeasonFileKind::Schedule && in.errors.empty()) builder->Finish();
    // Like the editors and the converter, import does not write a file with nothing in it.
    if (in.errors.empty() && goodGames == 0 && in.lines.empty()) {
        fail(0, in.kind == SeasonFileKind::Schedule ? "no games below the header line"
                                                    : "no series below the header line");
    }
    if (!in.errors.empty()) {
        in.games.clear();
        in.lines.clear();
        keepFirst();
    }
    return in;
}

}  // namespace slatewick
