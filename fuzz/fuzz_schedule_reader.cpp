// Feeds any bytes to the schedule reader under both game rules and checks what it promises:
// chunks tile the input without stalling, rows hold 8-byte fields and known marks, progress only
// grows, a stop is honoured, and what the editor reads it writes back so that it reads the same.
// The file reader, which streams through a buffer of its own, must read what the reader of bytes
// in memory reads, also where the input straddles the end of that buffer: a buffer of one to
// four records, so that a small input crosses its end at many places.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/schedule_file.h"
#include "fuzz_check.h"

using namespace slatewick;

namespace {

void CheckChunks(std::string_view data) {
    ScheduleChunkReader reader(data);
    ScheduleChunk chunk;
    size_t expectedOffset = 0;
    size_t count = 0;
    while (reader.Next(&chunk)) {
        FUZZ_CHECK(chunk.offset == expectedOffset);
        FUZZ_CHECK(chunk.consumed > chunk.offset);  // every chunk takes at least one byte
        FUZZ_CHECK(chunk.consumed - chunk.offset <= kRecordSize + 1);
        FUZZ_CHECK(chunk.consumed <= data.size());
        FUZZ_CHECK(chunk.index == ++count);
        FUZZ_CHECK(chunk.bytes.data() == data.data() + chunk.offset);
        FUZZ_CHECK(chunk.bytes.size() <= kRecordSize);
        FUZZ_CHECK(chunk.bytes.find('\n') == std::string_view::npos);
        FUZZ_CHECK(chunk.bytes.find('\0') == std::string_view::npos);
        // A chunk ends at a line feed, at the end of the data or after 430 bytes.
        const size_t raw = chunk.consumed - chunk.offset;
        const bool endedAtLineFeed = data[chunk.consumed - 1] == '\n' &&
                                     data.substr(chunk.offset, raw - 1).find('\n') == std::string_view::npos;
        FUZZ_CHECK(endedAtLineFeed || raw == kRecordSize || chunk.consumed == data.size());
        FUZZ_CHECK(reader.consumed() == chunk.consumed);
        expectedOffset = chunk.consumed;
    }
    FUZZ_CHECK(expectedOffset == data.size());
    FUZZ_CHECK(!reader.Next(&chunk));  // stays at the end
}

struct Read {
    std::vector<ScheduleGame> rows;
    size_t records = 0;
};

Read ReadAll(std::string_view data, GameRule rule) {
    Read read;
    uint64_t last = 0;
    const ScheduleReadResult result =
        ReadScheduleBytes(data, rule, &read.rows, [&](uint64_t consumed, uint64_t total) {
            FUZZ_CHECK(total == data.size());
            FUZZ_CHECK(consumed > last && consumed <= total);
            last = consumed;
            ++read.records;
            return true;
        });
    FUZZ_CHECK(result.opened && !result.stopped && result.total == data.size());
    for (const ScheduleGame& g : read.rows) {
        FUZZ_CHECK(g.date.size() == 8 && g.visitor.size() == 8 && g.home.size() == 8);
        FUZZ_CHECK(g.date[2] == '/');
        FUZZ_CHECK(g.visitor != "        ");
        for (const GameMark* mark : {&g.vm, &g.hm}) {
            FUZZ_CHECK(mark->empty() || *mark == "Y" || *mark == "2");
        }
    }
    return read;
}

struct Trace {
    std::vector<ScheduleGame> rows;
    std::vector<uint64_t> progress;
    uint64_t total = 0;
};

// Reads the bytes through ReadScheduleFile, from a file in memory, through a buffer of
// bufferRecords records or, given 0, the one every caller gets.
Trace ReadAsFile(std::string_view data, GameRule rule, size_t bufferRecords) {
    static const int fd = ::memfd_create("schedule", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Written over the last input's bytes and then cut to size, so the pages of the file in
    // memory are reused rather than freed and taken anew for every input.
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::pwrite(fd, data.data(), data.size(), 0) == static_cast<ssize_t>(data.size()));
    FUZZ_CHECK(::ftruncate(fd, static_cast<off_t>(data.size())) == 0);
    Trace trace;
    const auto progress = [&](uint64_t consumed, uint64_t total) {
        trace.progress.push_back(consumed);
        trace.total = total;
        return true;
    };
    const ScheduleReadResult result = bufferRecords == 0
                                          ? ReadScheduleFile(path, rule, &trace.rows, progress)
                                          : ReadScheduleFile(path, rule, &trace.rows, progress, bufferRecords);
    FUZZ_CHECK(result.opened && !result.stopped && result.total == data.size());
    return trace;
}

Trace ReadAsBytes(std::string_view data, GameRule rule) {
    Trace trace;
    ReadScheduleBytes(data, rule, &trace.rows, [&](uint64_t consumed, uint64_t total) {
        trace.progress.push_back(consumed);
        trace.total = total;
        return true;
    });
    return trace;
}

void CheckFileReaderAgrees(std::string_view data, GameRule rule, size_t bufferRecords) {
    const Trace file = ReadAsFile(data, rule, bufferRecords);
    const Trace bytes = ReadAsBytes(data, rule);
    FUZZ_CHECK(file.rows == bytes.rows);
    FUZZ_CHECK(file.progress == bytes.progress);
    FUZZ_CHECK(file.total == bytes.total);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    CheckChunks(data);

    const Read editor = ReadAll(data, GameRule::Editor);
    const Read converter = ReadAll(data, GameRule::Converter);
    FUZZ_CHECK(editor.records == converter.records);
    FUZZ_CHECK(editor.rows.size() <= editor.records * kGamesPerRecord);

    // The converter reads the same rows, each standing there as many times as it counts games.
    size_t c = 0;
    for (const ScheduleGame& game : editor.rows) {
        for (size_t k = 0; k < GamesOfRow(game); ++k, ++c) {
            FUZZ_CHECK(c < converter.rows.size() && converter.rows[c] == game);
        }
    }
    FUZZ_CHECK(c == converter.rows.size());

    // Stopping after the first record reads no further.
    if (editor.records > 1) {
        std::vector<ScheduleGame> rows;
        size_t calls = 0;
        const ScheduleReadResult result =
            ReadScheduleBytes(data, GameRule::Editor, &rows, [&](uint64_t, uint64_t) { return ++calls < 1; });
        FUZZ_CHECK(result.stopped && calls == 1 && rows.size() <= kGamesPerRecord);
    }

    // The file reader, through a buffer so small that any input of more than a few records
    // crosses its end, under a rule and buffer size picked by the input's size; one input in 16
    // also through the buffer every caller gets.
    const GameRule rule = size % 2 ? GameRule::Converter : GameRule::Editor;
    CheckFileReaderAgrees(data, rule, 1 + size / 2 % 4);
    if (size % 16 == 0) CheckFileReaderAgrees(data, rule, 0);

    // What the editor read, written again, reads back the same whenever the writer accepts it.
    if (!FindOverfullDate(editor.rows)) {
        const std::string written = BuildScheduleBytes(editor.rows);
        FUZZ_CHECK(written.size() % kRecordSize == 0);
        const Read again = ReadAll(written, GameRule::Editor);
        FUZZ_CHECK(again.rows == editor.rows);
        // And what the writer wrote, read and written again, is the same file.
        FUZZ_CHECK(BuildScheduleBytes(again.rows) == written);
    }
    return 0;
}
