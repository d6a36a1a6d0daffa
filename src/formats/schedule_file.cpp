#include "formats/schedule_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace slatewick {

namespace {

constexpr std::string_view kVmSet = "/vm:+ ";
constexpr std::string_view kHmSet = "/hm:+ ";
constexpr std::string_view kDoubleGame = "/n:2  ";

GameMark FlagMark(std::string_view field, std::string_view setText, GameRule rule) {
    if (field == setText) return GameMark::Of('Y');
    if (rule == GameRule::Converter && field == kDoubleGame) return GameMark::Of('2');
    return GameMark();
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

namespace {

// Fills records into a blank buffer and hands them on a block at a time, so a file of any size
// is written through a small buffer whose memory is reused.
template <typename Flush>
void EmitScheduleRecords(const std::vector<ScheduleGame>& rows,
                         const std::function<void(size_t, size_t)>& onRow, Flush flush) {
    constexpr size_t kRecordsPerBlock = 256;
    std::string block(kRecordsPerBlock * kRecordSize, ' ');
    size_t used = 1;  // the header
    block[0] = 'D';
    char* record = block.data();

    const auto copyField = [](char* to, const FieldText& text) { std::memcpy(to, text.data(), text.size()); };
    const size_t n = rows.size();
    size_t inRecord = 0;
    for (size_t i = 0; i < n; ++i) {
        const ScheduleGame& row = rows[i];
        if (i == 0 || row.date != rows[i - 1].date) {
            if (used == kRecordsPerBlock) {
                flush(std::string_view(block.data(), used * kRecordSize));
                std::memset(block.data(), ' ', block.size());
                used = 0;
            }
            record = block.data() + used++ * kRecordSize;
            // The date field is 8 bytes whatever the row holds, so records keep their size.
            copyField(record + 2, row.date);
            inRecord = 0;
        }
        if (inRecord < kGamesPerRecord) {
            char* field = record + 10 + kGameFieldSize * inRecord;
            copyField(field, row.visitor);
            copyField(field + 8, row.home);
            if (row.vm.byte() == 'Y') std::memcpy(field + 16, kVmSet.data(), kVmSet.size());
            if (row.hm.byte() == 'Y') std::memcpy(field + 22, kHmSet.data(), kHmSet.size());
        }
        ++inRecord;
        if (onRow) onRow(i, n);
    }
    flush(std::string_view(block.data(), used * kRecordSize));
}

}  // namespace

std::string BuildScheduleBytes(const std::vector<ScheduleGame>& rows,
                               const std::function<void(size_t, size_t)>& onRow) {
    std::string out;
    EmitScheduleRecords(rows, onRow, [&out](std::string_view block) { out.append(block); });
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
    AtomicFileWriter writer(path, sink);
    EmitScheduleRecords(rows, onRow, [&writer](std::string_view block) { writer.Write(block); });
    return writer.Commit(error);
}

namespace {

// Takes one chunk from the bytes at data (avail of them): up to a record's size, cut before a
// line feed, which is consumed and skipped. Returns the bytes consumed.
size_t TakeChunk(const char* data, size_t avail, std::string_view* text) {
    const size_t limit = avail < kRecordSize ? avail : kRecordSize;
    const void* lf = std::memchr(data, '\n', limit);
    const size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : limit;
    const void* zero = std::memchr(data, '\0', length);
    *text = std::string_view(data, zero ? static_cast<size_t>(static_cast<const char*>(zero) - data) : length);
    return length + (lf ? 1 : 0);
}

}  // namespace

bool ScheduleChunkReader::Next(ScheduleChunk* chunk) {
    if (pos_ >= data_.size()) return false;
    chunk->offset = pos_;
    pos_ += TakeChunk(data_.data() + pos_, data_.size() - pos_, &chunk->bytes);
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
    const FieldText date = FieldText::Field8(record.data() + 2);
    for (size_t g = 0; g < kGamesPerRecord; ++g) {
        const char* field = record.data() + 10 + kGameFieldSize * g;
        if (std::memcmp(field, "        ", 8) == 0) continue;
        ScheduleGame game{date, FieldText::Field8(field), FieldText::Field8(field + 8),
                          FlagMark(std::string_view(field + 16, 6), kVmSet, rule),
                          FlagMark(std::string_view(field + 22, 6), kHmSet, rule)};
        rows->push_back(game);
        if (rule == GameRule::Converter) {
            if (game.hm.byte() == '2') rows->push_back(game);
            if (game.vm.byte() == '2') rows->push_back(game);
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
    // Streams the file through one small buffer: a whole-file copy would cost more in fresh
    // memory than the parsing itself.
    ScheduleReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = fd < 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : errno;
        if (fd >= 0) ::close(fd);
        result.error = path + ": " + std::strerror(err);
        return result;
    }
    result.opened = true;
    result.total = static_cast<uint64_t>(st.st_size);

    constexpr size_t kBlock = 1024 * kRecordSize;
    // Not filled in advance: only what read() puts there is looked at, and zeroing 440 kB (fresh
    // pages each time) cost more than reading a small file.
    std::unique_ptr<char[]> buffer(new char[kBlock]);
    size_t have = 0;
    uint64_t base = 0;  // file offset of buffer[0]
    bool eof = false;
    while (true) {
        while (!eof && have < kBlock) {
            const ssize_t n = ::read(fd, buffer.get() + have, kBlock - have);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                eof = true;  // a read error ends the file here, as the end would
                break;
            }
            have += static_cast<size_t>(n);
        }
        size_t pos = 0;
        // Before the end of the file a chunk is taken only when a whole record's bytes are here.
        while (eof ? pos < have : have - pos >= kRecordSize) {
            std::string_view text;
            pos += TakeChunk(buffer.get() + pos, have - pos, &text);
            if (text.size() <= 400) continue;
            if (text[4] == '/') AppendDateRecordGames(text, rule, rows);
            if (onRecord && !onRecord(base + pos, result.total)) {
                result.stopped = true;
                ::close(fd);
                return result;
            }
        }
        if (eof) break;
        std::memmove(buffer.get(), buffer.get() + pos, have - pos);
        have -= pos;
        base += pos;
    }
    ::close(fd);
    return result;
}

}  // namespace slatewick
