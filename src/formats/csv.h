// Comma-separated values as spreadsheets exchange them: fields separated by commas, records ending
// in CR LF, a field in double quotes when it holds a comma, a quote or a line break (a quote
// inside doubled). Bytes pass through unchanged, so single-byte team names survive.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

// Whether a spreadsheet would take the field as a formula (it begins with =, +, -, @, a tab or a
// CR), or the field is such a text behind leading apostrophes, which the protection below must
// also mark so that reading it back stays exact.
bool NeedsFormulaGuard(std::string_view field);

// Appends one field, quoted when it holds a comma, a quote, CR or LF, or starts or ends with a
// blank (which spreadsheets would otherwise trim). A field a spreadsheet would run as a formula
// is written behind an apostrophe, which spreadsheets show as text; CsvReader takes the
// apostrophe off again, so every field reads back as the same bytes.
void AppendCsvField(std::string* out, std::string_view field);

// Appends the fields joined by commas and ends the record with CR LF.
void AppendCsvRecord(std::string* out, const std::vector<std::string_view>& fields);
// The same for fields named in place, without a list made for them.
void AppendCsvRecord(std::string* out, std::initializer_list<std::string_view> fields);

// Reads records one at a time. Records end at CR LF, a lone LF or a lone CR outside quotes; an
// empty line is no record; a UTF-8 byte order mark at the very start is skipped. The apostrophe
// that AppendCsvField puts before a formula-like field is taken off.
class CsvReader {
public:
    enum class Status { Record, End, Error };

    explicit CsvReader(std::string_view text);

    // On Record, *fields holds the record's fields (the vector is reused) and line() the line it
    // starts on. On Error, error() says what is wrong and line() where; reading stops there.
    Status Next(std::vector<std::string>* fields);
    // The same with the fields as views, valid until the next call: into the text for a field
    // without quotes, into the reader's own copy for a quoted one. Nothing is copied for a plain
    // field, which is what a long table is made of.
    Status Next(std::vector<std::string_view>* fields);
    size_t line() const { return recordLine_; }
    const std::string& error() const { return error_; }

private:
    bool AtLineBreak() const;
    void SkipLineBreak();

    // Where a field's bytes are: in the text, or in unquoted_ (a quoted field, its quotes undone).
    struct FieldPlace {
        size_t at, size;
        bool own;
    };

    std::string_view text_;
    size_t pos_ = 0;
    size_t currentLine_ = 1;
    size_t recordLine_ = 0;
    std::string error_;
    std::vector<FieldPlace> places_;
    std::string unquoted_;
};

}  // namespace slatewick
