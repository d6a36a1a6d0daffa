#include "formats/schedule_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace slatewick {

namespace {

constexpr std::string_view kVmSet = "/vm:+ ";
constexpr std::string_view kHmSet = "/hm:+ ";
constexpr std::string_view kDoubleGame = "/n:2  ";

// The six bytes of a flag field as one number, so that a field is told by one comparison.
constexpr uint64_t Six(std::string_view text) {
    uint64_t v = 0;
    for (size_t i = 0; i < 6; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return v;
}

uint64_t LoadSix(const char* p) {
    uint32_t low = 0;
    uint16_t high = 0;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + 4, 2);
    return static_cast<uint64_t>(low) | static_cast<uint64_t>(high) << 32;  // little-endian, as Six
}

GameMark FlagMark(const char* field, uint64_t setText) {
    static_assert(Six("ab\x01\x02\x03\x04") == 0x040302016261ull);
    const uint64_t v = LoadSix(field);
    if (v == setText) return GameMark::Of(kFlagMark);
    if (v == Six(kDoubleGame)) return GameMark::Of(kDoubleGameMark);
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

std::string OverfullDateMessage(const OverfullDate& overfull) {
    return "The date " + overfull.date + " fills " + std::to_string(overfull.games) +
           " game slots; a date's record holds at most 15.";
}

ScheduleBlockBuilder::ScheduleBlockBuilder(Flush flush, size_t recordsPerBlock)
    : flush_(std::move(flush)), blockRecords_(std::max<size_t>(recordsPerBlock, 1)) {
    // The block grows a record at a time up to its size and is then reused: a small file never
    // pays for blanking a whole block it does not fill.
    block_.append(kRecordSize, ' ');
    block_[0] = 'D';
    used_ = 1;  // the header
}

void ScheduleBlockBuilder::Add(const ScheduleGame& row) {
    const auto copyField = [](char* to, const FieldText& text) { std::memcpy(to, text.data(), text.size()); };
    if (!started_ || row.date != date_) {
        if (used_ == blockRecords_) {
            flush_(std::string_view(block_.data(), block_.size()));
            block_.clear();
            used_ = 0;
        }
        block_.append(kRecordSize, ' ');
        record_ = block_.data() + used_++ * kRecordSize;
        // The date field is 8 bytes whatever the row holds, so records keep their size.
        copyField(record_ + 2, row.date);
        date_ = row.date;
        started_ = true;
        inRecord_ = 0;
    }
    if (inRecord_ < kGamesPerRecord) {
        char* field = record_ + 10 + kGameFieldSize * inRecord_;
        copyField(field, row.visitor);
        copyField(field + 8, row.home);
        // Each mark goes back as the reader took it, so a read file writes back byte for byte.
        if (row.vm.byte() == kFlagMark) std::memcpy(field + 16, kVmSet.data(), kVmSet.size());
        else if (row.vm.byte() == kDoubleGameMark) std::memcpy(field + 16, kDoubleGame.data(), kDoubleGame.size());
        if (row.hm.byte() == kFlagMark) std::memcpy(field + 22, kHmSet.data(), kHmSet.size());
        else if (row.hm.byte() == kDoubleGameMark) std::memcpy(field + 22, kDoubleGame.data(), kDoubleGame.size());
    }
    ++inRecord_;
}

void ScheduleBlockBuilder::Finish() {
    flush_(std::string_view(block_.data(), used_ * kRecordSize));
    block_.clear();
    used_ = 0;
}

namespace {

// Fills records into a blank buffer and hands them on a block at a time, so a file of any size
// is written through a small buffer whose memory is reused.
void EmitScheduleRecords(const std::vector<ScheduleGame>& rows, const std::function<void(size_t, size_t)>& onRow,
                         ScheduleBlockBuilder::Flush flush) {
    ScheduleBlockBuilder builder(std::move(flush));
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        builder.Add(rows[i]);
        if (onRow) onRow(i, n);
    }
    builder.Finish();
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
        if (error) *error = OverfullDateMessage(*overfull);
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
    uint64_t blankTeam = 0;
    std::memcpy(&blankTeam, "        ", 8);
    for (size_t g = 0; g < kGamesPerRecord; ++g) {
        const char* field = record.data() + 10 + kGameFieldSize * g;
        uint64_t visitor = 0;
        std::memcpy(&visitor, field, 8);
        if (visitor == blankTeam) continue;
        // Filled where it stands: a row put together aside and copied in would be read back
        // in wider pieces than it was written, which the processor handles slowly.
        ScheduleGame& game = rows->emplace_back();
        game.date.SetField8(record.data() + 2);
        game.visitor.SetField8(field);
        game.home.SetField8(field + 8);
        game.vm = FlagMark(field + 16, Six(kVmSet));
        game.hm = FlagMark(field + 22, Six(kHmSet));
        if (rule == GameRule::Converter) {
            const size_t extra = GamesOfRow(game) - 1;
            for (size_t k = 0; k < extra; ++k) rows->push_back(rows->back());
        }
    }
}

namespace {

// Makes room for the games a file of this size can hold (15 to a record), unless the caller
// made room of its own (a caller taking the games a record at a time keeps its small list), and
// asks for large pages under the room not yet filled. The rows of a big file are the bulk of
// what a read touches: in small pages, the kernel's first touch of each page costs more than
// parsing the bytes that fill it.
void PrepareRows(std::vector<ScheduleGame>* rows, uint64_t bytes) {
    const uint64_t most = (bytes / kRecordSize + 1) * kGamesPerRecord;
    if (rows->capacity() == rows->size() && most < (uint64_t{1} << 32)) {
        rows->reserve(rows->size() + static_cast<size_t>(most));
    }
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kLarge = uintptr_t{2} << 20;
    const auto from = reinterpret_cast<uintptr_t>(rows->data() + rows->size());
    const auto to = reinterpret_cast<uintptr_t>(rows->data() + rows->capacity());
    const uintptr_t start = (from + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t end = to & ~(kLarge - 1);
    // Advice only: where the kernel has no large pages, the rows simply get small ones.
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

}  // namespace

ScheduleReadResult ReadScheduleBytes(std::string_view data, GameRule rule,
                                     std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
    ScheduleReadResult result;
    result.opened = true;
    result.total = data.size();
    PrepareRows(rows, result.total);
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
    return ReadScheduleFile(path, rule, rows, onRecord, kScheduleReadBufferRecords);
}

ScheduleReadResult ReadScheduleFile(const std::string& path, GameRule rule, std::vector<ScheduleGame>* rows,
                                    const RecordProgress& onRecord, size_t bufferRecords) {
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
    PrepareRows(rows, result.total);

    // Not filled in advance: only what read() puts there is looked at. At least a record, so
    // that a whole record's bytes always fit.
    const size_t blockBytes = std::max<size_t>(bufferRecords, 1) * kRecordSize;
    std::unique_ptr<char[]> buffer(new char[blockBytes]);
    size_t have = 0;
    uint64_t base = 0;  // file offset of buffer[0]
    bool eof = false;
    while (true) {
        while (!eof && have < blockBytes) {
            const ssize_t n = ::read(fd, buffer.get() + have, blockBytes - have);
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
