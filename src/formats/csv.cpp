#include "formats/csv.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace slatewick {

bool NeedsFormulaGuard(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && field[i] == '\'') ++i;
    return i < field.size() && std::string_view("=+-@\t\r").find(field[i]) != std::string_view::npos;
}

namespace {

// The bytes that make a field more than its plain self when written: a comma, a quote or a line
// break anywhere; a blank, an apostrophe or a formula's first byte (= + - @ tab CR) at its start.
enum : unsigned char { kAnywhere = 1, kAtStart = 2, kBlank = 4 };

constexpr unsigned char ByteClass(unsigned char c) {
    switch (c) {
        case ',': case '"': case '\n': return kAnywhere;
        case '\r': return kAnywhere | kAtStart;
        case ' ': return kBlank;
        case '\'': case '=': case '+': case '-': case '@': case '\t': return kAtStart;
        default: return 0;
    }
}

struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 256; ++c) of[c] = ByteClass(static_cast<unsigned char>(c));
    }
};
constexpr ByteClasses kClasses;

// Most fields (dates, team names, marks) are written as they stand; this says so in one pass.
bool IsPlainField(std::string_view field) {
    if (field.empty()) return true;
    const auto cls = [](char c) { return kClasses.of[static_cast<unsigned char>(c)]; };
    if (cls(field.front()) & (kAtStart | kBlank)) return false;
    if (cls(field.back()) & kBlank) return false;
    for (const char c : field) {
        if (cls(c) & kAnywhere) return false;
    }
    return true;
}

bool HasFormulaGuard(std::string_view field) { return !field.empty() && field[0] == '\'' && NeedsFormulaGuard(field.substr(1)); }

// Where a field ends without quotes: a comma, a line break or the end; a quote stops it too.
bool EndsPlainField(char c) { return c == ',' || c == '\r' || c == '\n' || c == '"'; }

// The first byte from `at` on that ends a plain field, or n. Sixteen bytes are looked at in one
// step where the processor can: a table's fields are short, so one step finds most of them.
size_t PlainFieldEnd(const char* text, size_t at, size_t n) {
#ifdef __SSE2__
    const __m128i comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                  quote = _mm_set1_epi8('"');
    while (at + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, cr)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, quote)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0) return at + static_cast<size_t>(__builtin_ctz(mask));
        at += 16;
    }
#endif
    while (at < n && !EndsPlainField(text[at])) ++at;
    return at;
}

}  // namespace

void AppendCsvField(std::string* out, std::string_view field) {
    if (IsPlainField(field)) {
        out->append(field);
        return;
    }
    std::string guarded;
    if (NeedsFormulaGuard(field)) {
        guarded.reserve(field.size() + 1);
        guarded.push_back('\'');
        guarded.append(field);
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

void AppendCsvRecord(std::string* out, std::initializer_list<std::string_view> fields) {
    // A record of plain fields (a game row, nearly always) is laid down in one piece.
    size_t total = fields.size() + 1;  // the commas and CR LF
    bool plain = true;
    for (const std::string_view field : fields) {
        total += field.size();
        plain = plain && IsPlainField(field);
    }
    if (plain && fields.size() > 0) {
        const size_t at = out->size();
        out->resize(at + total);
        char* to = out->data() + at;
        for (const std::string_view field : fields) {
            std::memcpy(to, field.data(), field.size());
            to += field.size();
            *to++ = ',';
        }
        to[-1] = '\r';
        *to = '\n';
        return;
    }
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) out->push_back(',');
        first = false;
        AppendCsvField(out, field);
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
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++currentLine_;
}

CsvReader::Status CsvReader::Next(std::vector<std::string>* fields) {
    std::vector<std::string_view> views;
    const Status status = Next(&views);
    fields->assign(views.begin(), views.end());
    return status;
}

CsvReader::Status CsvReader::Next(std::vector<std::string_view>* fields) {
    fields->clear();
    unquoted_.clear();
    if (!error_.empty()) return Status::Error;
    while (AtLineBreak()) SkipLineBreak();
    if (pos_ >= text_.size()) return Status::End;
    recordLine_ = currentLine_;

    const size_t n = text_.size();
    const char* const text = text_.data();
    // Places are set member by member in room kept from record to record: a place built aside
    // and copied in stalls the processor on every field of a long table.
    size_t count = 0;
    const auto place = [&](size_t at, size_t size, bool own) {
        if (count == places_.size()) places_.resize(places_.size() * 2 + 8);
        FieldPlace& p = places_[count++];
        p.at = at;
        p.size = size;
        p.own = own;
    };
    for (;;) {
        if (pos_ < n && text[pos_] == '"') {
            const size_t openLine = currentLine_;
            const size_t start = unquoted_.size();
            ++pos_;
            for (;;) {
                if (pos_ >= n) {
                    recordLine_ = openLine;
                    error_ = "a quoted field is not closed";
                    return Status::Error;
                }
                const char c = text[pos_];
                if (c == '"') {
                    if (pos_ + 1 < n && text[pos_ + 1] == '"') {
                        unquoted_.push_back('"');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                // Line breaks inside quotes belong to the field; count them for later messages.
                if (c == '\n' || (c == '\r' && !(pos_ + 1 < n && text[pos_ + 1] == '\n'))) ++currentLine_;
                unquoted_.push_back(c);
                ++pos_;
            }
            if (pos_ < n && text[pos_] != ',' && !AtLineBreak()) {
                recordLine_ = currentLine_;
                error_ = "text follows the closing quote of a field";
                return Status::Error;
            }
            place(start, unquoted_.size() - start, true);
        } else {
            const size_t start = pos_;
            pos_ = PlainFieldEnd(text, pos_, n);
            if (pos_ < n && text[pos_] == '"') {
                recordLine_ = currentLine_;
                error_ = "a quote inside a field that does not start with one (quote the field and double the quote)";
                return Status::Error;
            }
            place(start, pos_ - start, false);
        }
        if (pos_ < n && text[pos_] == ',') {
            ++pos_;
            continue;
        }
        if (pos_ < n) SkipLineBreak();
        break;
    }
    // The views are made once the record is whole: unquoted_ may have moved while it grew.
    fields->resize(count);
    std::string_view* out = fields->data();
    for (size_t i = 0; i < count; ++i) {
        const FieldPlace& p = places_[i];
        const char* bytes = (p.own ? unquoted_.data() : text) + p.at;
        size_t size = p.size;
        if (size > 0 && bytes[0] == '\'' && HasFormulaGuard(std::string_view(bytes, size))) {
            ++bytes;
            --size;
        }
        out[i] = std::string_view(bytes, size);
    }
    return Status::Record;
}

}  // namespace slatewick
