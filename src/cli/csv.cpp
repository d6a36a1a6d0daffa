/*
 * Writes CSV records and reads them back, with a guard for fields that a spreadsheet would take
 * for formulas. AppendCsvField guards first and quotes second; CsvReader::Next undoes the two in
 * the opposite order. Both sides rest on NeedsFormulaGuard, so changing its rule changes what is
 * written and what is taken off together. The reader keeps its position and line count between
 * calls, and once it has met a syntax error it returns Error from then on.
 */
#include "cli/csv.h"

namespace slatewick {

bool NeedsFormulaGuard(std::string_view field) {
    // Leading apostrophes are passed over so that a field which already looks guarded gets one
    // more. '=A1 is written as ''=A1, and reading takes off one to give '=A1 again; without this
    // the field's own apostrophe would be lost.
    size_t i = 0;
    while (i < field.size() && field[i] == '\'') ++i;
    return i < field.size() && std::string_view("=+-@\t\r").find(field[i]) != std::string_view::npos;
}

namespace {

void TakeOffFormulaGuard(std::string* field) {
    // Takes off a single apostrophe, and only where the writer would have put one: 'hello keeps
    // its apostrophe because "hello" needs no guard.
    if (!field->empty() && (*field)[0] == '\'' && NeedsFormulaGuard(std::string_view(*field).substr(1))) {
        field->erase(0, 1);
    }
}

}  // namespace

void AppendCsvField(std::string* out, std::string_view field) {
    std::string guarded;
    if (NeedsFormulaGuard(field)) {
        guarded.reserve(field.size() + 1);
        guarded.push_back('\'');
        guarded.append(field);
        // From here field views the guarded copy, which is why that string is declared outside the
        // block. Quoting is decided on the guarded text: =1,2 goes out as "'=1,2".
        field = guarded;
    }
    const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) {
        out->append(field);
        return;
    }
    out->push_back('"');
    for (const char c : field) {
        if (c == '"') out->push_back('"');
        out->push_back(c);
    }
    out->push_back('"');
}

void AppendCsvRecord(std::string* out, const std::vector<std::string_view>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out->push_back(',');
        AppendCsvField(out, fields[i]);
    }
    out->append("\r\n");
}

CsvReader::CsvReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool CsvReader::AtLineBreak() const {
    return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

void CsvReader::SkipLineBreak() {
    // Must be called with the position on a line break. CR LF counts as one line, and so does a
    // lone CR or LF.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++currentLine_;
}

CsvReader::Status CsvReader::Next(std::vector<std::string>* fields) {
    fields->clear();
    if (!error_.empty()) return Status::Error;
    while (AtLineBreak()) SkipLineBreak();
    if (pos_ >= text_.size()) return Status::End;
    // Messages name the line where the record starts. The error paths below move this to the line
    // of the fault, or to the opening quote when a field is never closed.
    recordLine_ = currentLine_;

    const size_t n = text_.size();
    for (;;) {
        // The field is added before anything is read, so a comma at the very end of the text still
        // yields an empty last field: "a," gives two fields.
        std::string& field = fields->emplace_back();
        if (pos_ < n && text_[pos_] == '"') {
            const size_t openLine = currentLine_;
            ++pos_;
            for (;;) {
                if (pos_ >= n) {
                    recordLine_ = openLine;
                    error_ = "a quoted field is not closed";
                    return Status::Error;
                }
                const char c = text_[pos_];
                if (c == '"') {
                    if (pos_ + 1 < n && text_[pos_ + 1] == '"') {
                        field.push_back('"');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                // Line breaks inside quotes belong to the field; count them for later messages.
                if (c == '\n' || (c == '\r' && !(pos_ + 1 < n && text_[pos_ + 1] == '\n'))) ++currentLine_;
                field.push_back(c);
                ++pos_;
            }
            if (pos_ < n && text_[pos_] != ',' && !AtLineBreak()) {
                recordLine_ = currentLine_;
                error_ = "text follows the closing quote of a field";
                return Status::Error;
            }
        } else {
            const size_t start = pos_;
            while (pos_ < n && text_[pos_] != ',' && !AtLineBreak()) {
                if (text_[pos_] == '"') {
                    recordLine_ = currentLine_;
                    error_ = "a quote inside a field that does not start with one (quote the field and double the quote)";
                    return Status::Error;
                }
                ++pos_;
            }
            field.assign(text_.data() + start, pos_ - start);
        }
        TakeOffFormulaGuard(&field);
        if (pos_ < n && text_[pos_] == ',') {
            ++pos_;
            continue;
        }
        // Only a line break or the end of the text can stand here, so a last record without a line
        // break is still returned.
        if (pos_ < n) SkipLineBreak();
        return Status::Record;
    }
}

}  // namespace slatewick
