// Schedule files byte by byte, for tests that build a file by hand: a header record, then one
// 430-byte record per date of up to 15 game fields of 28 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace test_support {

inline std::string Blanks(size_t n) { return std::string(n, ' '); }

// The first record of every schedule file.
inline std::string ScheduleHeader() { return "D" + Blanks(429); }

// A game field: visitor and home in 8 bytes each, then the two 6-byte mark fields.
inline std::string GameField(const std::string& visitor, const std::string& home, const std::string& vmField = Blanks(6),
                             const std::string& hmField = Blanks(6)) {
    return visitor + Blanks(8 - visitor.size()) + home + Blanks(8 - home.size()) + vmField + hmField;
}

// A game field with the editor's marks set as asked.
inline std::string MarkedGameField(const std::string& visitor, const std::string& home, bool vm, bool hm) {
    return GameField(visitor, home, vm ? "/vm:+ " : Blanks(6), hm ? "/hm:+ " : Blanks(6));
}

// Where game field `field` (from 0) of record `record` (the header is record 0) begins in a
// schedule file's bytes, and where its two mark fields begin (the VM mark, then the HM mark).
inline size_t GameFieldAt(size_t record, size_t field) { return 430 * record + 10 + 28 * field; }
inline size_t MarksAt(size_t record, size_t field) { return GameFieldAt(record, field) + 16; }

// A date's record: two blanks, the date, its fields, blank fill to 430 bytes.
inline std::string DateRecord(const std::string& date, const std::vector<std::string>& fields) {
    std::string record = "  " + date;
    for (const std::string& field : fields) record += field;
    return record + Blanks(430 - record.size());
}

}  // namespace test_support
