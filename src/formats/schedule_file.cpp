#include "formats/schedule_file.h"

#include <cstring>

namespace slatewick {

namespace {

constexpr std::string_view kVmSet = "/vm:+ ";
constexpr std::string_view kHmSet = "/hm:+ ";
constexpr std::string_view kDoubleGame = "/n:2  ";
constexpr std::string_view kNoFlag = "      ";

void AppendTeamField(std::string* out, const std::string& name) {
    const size_t n = name.size() < kTeamFieldSize ? name.size() : kTeamFieldSize;
    out->append(name, 0, n);
    out->append(kTeamFieldSize - n, ' ');
}

void AppendGameField(std::string* out, const ScheduleGame& game) {
    AppendTeamField(out, game.visitor);
    AppendTeamField(out, game.home);
    out->append(game.vm == "Y" ? kVmSet : kNoFlag);
    out->append(game.hm == "Y" ? kHmSet : kNoFlag);
}

std::string FlagMark(std::string_view field, std::string_view setText, GameRule rule) {
    if (field == setText) return "Y";
    if (rule == GameRule::Converter && field == kDoubleGame) return "2";
    return {};
}

}  // namespace

std::optional<OverfullDate> FindOverfullDate(const std::vector<ScheduleGame>& rows) {
    size_t start = 0;
    for (size_t i = 1; i <= rows.size(); ++i) {
        if (i == rows.size() || rows[i].date != rows[start].date) {
            if (i - start > kGamesPerRecord) return OverfullDate{rows[start].date, i - start, start};
            start = i;
        }
    }
    return std::nullopt;
}

std::string BuildScheduleBytes(const std::vector<ScheduleGame>& rows,
                               const std::function<void(size_t, size_t)>& onRow) {
    std::string out;
    out.reserve(kRecordSize * (1 + rows.size()));
    out.push_back('D');
    out.append(kRecordSize - 1, ' ');

    const size_t n = rows.size();
    size_t inRecord = 0;
    size_t recordStart = 0;
    for (size_t i = 0; i < n; ++i) {
        const ScheduleGame& row = rows[i];
        if (i == 0 || row.date != rows[i - 1].date) {
            if (i > 0) out.append(kRecordSize - (out.size() - recordStart), ' ');
            recordStart = out.size();
            out.append("  ");
            // The date field is 8 bytes whatever the row holds, so records keep their size.
            const size_t d = row.date.size() < 8 ? row.date.size() : 8;
            out.append(row.date, 0, d);
            out.append(8 - d, ' ');
            inRecord = 0;
        }
        if (inRecord < kGamesPerRecord) AppendGameField(&out, row);
        ++inRecord;
        if (onRow) onRow(i, n);
    }
    if (n > 0) out.append(kRecordSize - (out.size() - recordStart), ' ');
    return out;
}

bool WriteScheduleFile(const std::string& path, const std::vector<ScheduleGame>& rows,
                       std::string* error, const std::function<void(size_t, size_t)>& onRow,
                       const WriteSink* sink) {
    if (const auto overfull = FindOverfullDate(rows)) {
        if (error) {
            *error = "The date " + overfull->date + " has " + std::to_string(overfull->games) +
                     " games; a date can hold at most 15.";
        }
        return false;
    }
    return WriteFileAtomically(path, BuildScheduleBytes(rows, onRow), error, sink);
}

bool ScheduleChunkReader::Next(ScheduleChunk* chunk) {
    if (pos_ >= data_.size()) return false;
    const size_t start = pos_;
    const size_t limit = data_.size() - start < kRecordSize ? data_.size() - start : kRecordSize;
    const char* begin = data_.data() + start;
    const void* lf = std::memchr(begin, '\n', limit);
    const size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - begin) : limit;
    pos_ = start + length + (lf ? 1 : 0);  // a line feed is skipped, never read as data
    const void* zero = std::memchr(begin, '\0', length);
    const size_t textLength = zero ? static_cast<size_t>(static_cast<const char*>(zero) - begin) : length;
    chunk->bytes = std::string_view(begin, textLength);
    chunk->offset = start;
    chunk->consumed = pos_;
    chunk->index = ++count_;
    return true;
}

void AppendDateRecordGames(std::string_view record, GameRule rule, std::vector<ScheduleGame>* rows) {
    char padded[kRecordSize];
    if (record.size() < kRecordSize) {
        std::memset(padded, ' ', kRecordSize);
        std::memcpy(padded, record.data(), record.size());
        record = std::string_view(padded, kRecordSize);
    }
    const std::string_view date = record.substr(2, 8);
    for (size_t g = 0; g < kGamesPerRecord; ++g) {
        const std::string_view field = record.substr(10 + kGameFieldSize * g, kGameFieldSize);
        const std::string_view visitor = field.substr(0, 8);
        if (visitor == "        ") continue;
        ScheduleGame game{std::string(date), std::string(visitor), std::string(field.substr(8, 8)),
                          FlagMark(field.substr(16, 6), kVmSet, rule),
                          FlagMark(field.substr(22, 6), kHmSet, rule)};
        if (rule == GameRule::Converter) {
            const bool extraHome = game.hm == "2";
            const bool extraVisitor = game.vm == "2";
            rows->push_back(game);
            if (extraHome) rows->push_back(game);
            if (extraVisitor) rows->push_back(game);
        } else {
            rows->push_back(std::move(game));
        }
    }
}

ScheduleReadResult ReadScheduleBytes(std::string_view data, GameRule rule,
                                     std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
    ScheduleReadResult result;
    result.opened = true;
    result.total = data.size();
    ScheduleChunkReader reader(data);
    ScheduleChunk chunk;
    while (reader.Next(&chunk)) {
        if (!chunk.IsRecord()) continue;
        if (chunk.IsDateRecord()) AppendDateRecordGames(chunk.bytes, rule, rows);
        if (onRecord && !onRecord(chunk.consumed, result.total)) {
            result.stopped = true;
            break;
        }
    }
    return result;
}

ScheduleReadResult ReadScheduleFile(const std::string& path, GameRule rule,
                                    std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
    std::string data;
    ScheduleReadResult result;
    if (!ReadWholeFile(path, &data, &result.error)) return result;
    return ReadScheduleBytes(data, rule, rows, onRecord);
}

}  // namespace slatewick
