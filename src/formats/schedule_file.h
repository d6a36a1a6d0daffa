// Schedule files: a header record and one 430-byte record per date, no line breaks anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "formats/field_text.h"
#include "formats/files.h"

namespace slatewick {

inline constexpr size_t kRecordSize = 430;
inline constexpr size_t kGamesPerRecord = 15;
inline constexpr size_t kGameFieldSize = 28;
inline constexpr size_t kTeamFieldSize = 8;

// One game field, one row of a schedule list: 29 bytes, no allocation, so a season of millions
// of games costs about what its file does. A mark is "Y" when its flag is set, "2" when its flag
// field holds the double-game mark, and empty otherwise.
struct ScheduleGame {
    FieldText date;     // mm/dd/yy, compared as a whole text
    FieldText visitor;  // team name; 8-character blank-filled field when read from a file
    FieldText home;
    GameMark vm;
    GameMark hm;

    bool operator==(const ScheduleGame& other) const {
        return date == other.date && visitor == other.visitor && home == other.home &&
               vm == other.vm && hm == other.hm;
    }
    bool operator!=(const ScheduleGame& other) const { return !(*this == other); }
};
static_assert(sizeof(ScheduleGame) <= 32 && std::is_trivially_copyable_v<ScheduleGame>);

// The marks a row may hold: a set flag ("/vm:+ " or "/hm:+ " in the file) and the double-game
// mark ("/n:2  " in either flag field), which makes the row stand for one more game of its
// pairing on its date. Any other mark writes a blank flag field.
inline constexpr char kFlagMark = 'Y';
inline constexpr char kDoubleGameMark = '2';

// A mark as a file can hold it: none, "Y" or "2".
inline bool IsFileMark(const GameMark& mark) {
    return mark.empty() || mark.byte() == kFlagMark || mark.byte() == kDoubleGameMark;
}

// The games a row stands for: one, and one more for each flag field holding the double-game
// mark. Everything that counts games (the converter, the report, check, the pocket schedule)
// counts them so.
inline size_t GamesOfRow(const ScheduleGame& game) {
    return 1 + (game.hm.byte() == kDoubleGameMark) + (game.vm.byte() == kDoubleGameMark);
}

// How a date record's game fields turn into rows. Both keep every mark as the file has it, so a
// file read and written again is the same file.
enum class GameRule {
    Editor,     // one row per game field
    Converter,  // one row per game: a row with double-game marks stands there two or three times
};

// A run of more than 15 rows on one date, which a 430-byte record cannot hold: each row takes
// one of its game slots, a row with the double-game mark too.
struct OverfullDate {
    std::string date;
    size_t games = 0;  // the rows, each a game slot
    size_t firstRow = 0;
};

// The first run of consecutive rows with one date that holds more games than a record can.
std::optional<OverfullDate> FindOverfullDate(const std::vector<ScheduleGame>& rows);

// "The date 07/04/61 fills 16 game slots; a date's record holds at most 15."
std::string OverfullDateMessage(const OverfullDate& overfull);

// Lays rows out as a schedule file, a block of records at a time: the header, then one record
// for each run of rows with equal dates. A mark "Y" sets its flag field; a mark "2" writes the
// double-game mark there. Games past a record's
// fifteenth are left out (writers refuse such a run first). flush gets each full block and,
// from Finish, the rest. Any number of rows passes through one block's memory.
class ScheduleBlockBuilder {
public:
    using Flush = std::function<void(std::string_view)>;
    explicit ScheduleBlockBuilder(Flush flush, size_t recordsPerBlock = 256);
    void Add(const ScheduleGame& row);
    void Finish();

private:
    Flush flush_;
    size_t blockRecords_;
    std::string block_;
    size_t used_ = 0;  // records in the block, the header counting as one
    char* record_ = nullptr;
    size_t inRecord_ = 0;
    FieldText date_;
    bool started_ = false;
};

// The whole file for these rows: header, then one record per run of equal dates in list order.
// Callers check FindOverfullDate first; a longer run is cut to what fits rather than corrupting
// every later record. onRow(i, n) is called for every row in order.
std::string BuildScheduleBytes(const std::vector<ScheduleGame>& rows,
                               const std::function<void(size_t, size_t)>& onRow = {});

// Builds and writes the file atomically. Refuses an overfull date with a message naming it.
bool WriteScheduleFile(const std::string& path, const std::vector<ScheduleGame>& rows,
                       std::string* error,
                       const std::function<void(size_t, size_t)>& onRow = {},
                       const WriteSink* sink = nullptr);

// One chunk of a schedule file as the reader takes it: up to 430 bytes, cut short before a
// line feed or at the end of the file.
struct ScheduleChunk {
    std::string_view bytes;  // up to (not including) the first zero byte
    size_t offset = 0;       // where the chunk starts in the file
    size_t consumed = 0;     // bytes of the file read once this chunk is taken
    size_t index = 0;        // 1-based count of chunks taken so far

    bool IsRecord() const { return bytes.size() > 400; }
    bool IsDateRecord() const { return IsRecord() && bytes[4] == '/'; }
};

// Walks a schedule file's bytes chunk by chunk. A line feed ends a chunk and is skipped.
class ScheduleChunkReader {
public:
    explicit ScheduleChunkReader(std::string_view data) : data_(data) {}
    bool Next(ScheduleChunk* chunk);
    size_t consumed() const { return pos_; }

private:
    std::string_view data_;
    size_t pos_ = 0;
    size_t count_ = 0;
};

// Appends the games of a date record to rows. Bytes missing from a short record count as blanks.
void AppendDateRecordGames(std::string_view record, GameRule rule, std::vector<ScheduleGame>* rows);

// Called after every record (chunk over 400 bytes) with the bytes consumed and the total;
// returning false stops the read.
using RecordProgress = std::function<bool(uint64_t consumed, uint64_t total)>;

struct ScheduleReadResult {
    bool opened = false;   // the file could be read at all
    bool stopped = false;  // the progress callback asked to stop
    uint64_t total = 0;    // size of the input in bytes
    std::string error;     // why the file could not be read
};

ScheduleReadResult ReadScheduleBytes(std::string_view data, GameRule rule,
                                     std::vector<ScheduleGame>* rows,
                                     const RecordProgress& onRecord = {});
ScheduleReadResult ReadScheduleFile(const std::string& path, GameRule rule,
                                    std::vector<ScheduleGame>* rows,
                                    const RecordProgress& onRecord = {});

// The file reader streams through a buffer of this many records: small enough to stay in the
// processor's cache and to cost few fresh pages of its own.
inline constexpr size_t kScheduleReadBufferRecords = 128;

// The same read through a buffer of bufferRecords records (at least one), so that a test can
// make a small file cross the buffer's end at many places.
ScheduleReadResult ReadScheduleFile(const std::string& path, GameRule rule, std::vector<ScheduleGame>* rows,
                                    const RecordProgress& onRecord, size_t bufferRecords);

}  // namespace slatewick
