#include "formats/ini_file.h"

// A value with blanks at its edges is written in double quotes, which reading takes off, so
// every value without a line break reads back byte for byte. A UTF-8 byte order mark before the
// first line is passed over and kept.

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "formats/files.h"
#include "formats/text.h"

namespace slatewick {

namespace {

bool ExistsThroughLinks(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// A settings file is a few lines; anything near this size is not one, and is left alone.
constexpr size_t kMostSettingsBytes = size_t{16} << 20;

struct Line {
    std::string_view body;  // without its line break
    size_t begin = 0;       // offset of the line in the text
    size_t end = 0;         // offset just past its line break
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Hands each line to fn in order until fn returns false. A byte order mark (Notepad puts one
// before the first line) is no part of the first line; it stays in the file as it was.
template <typename Fn>
void EachLine(std::string_view text, Fn fn) {
    size_t start = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        const size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
        size_t bodyEnd = nl == std::string_view::npos ? text.size() : nl;
        if (bodyEnd > start && text[bodyEnd - 1] == '\r') --bodyEnd;
        if (!fn(Line{text.substr(start, bodyEnd - start), start, next})) return;
        start = next;
    }
}

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    EachLine(text, [&lines](const Line& line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// The section name of a "[name]" line, or false for any other line.
bool SectionName(std::string_view line, std::string_view* name) {
    const std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    const size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line; comments and other lines give false.
bool KeyValue(std::string_view line, std::string_view* key, std::string_view* value) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#') return false;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    // A value in double quotes keeps the blanks at its edges; the quotes are no part of it.
    if (value->size() >= 2 && value->front() == '"' && value->back() == '"') *value = value->substr(1, value->size() - 2);
    return true;
}

// The value as it goes into its line: in double quotes when blanks at its edges would otherwise
// be trimmed away on reading, or when it is itself in quotes that reading would take off.
std::string ValueText(std::string_view value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool quote = !value.empty() && (blank(value.front()) || blank(value.back()) ||
                                          (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    return quote ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Ends the last line of out. A text that stops right after a CR gets only the LF that makes it a
// CR LF: a whole line break after it would leave the CR as the last byte of the line's value.
void EndLastLine(std::string* out, std::string_view eol) {
    if (out->empty() || out->back() == '\n') return;
    if (out->back() == '\r') {
        out->push_back('\n');
    } else {
        out->append(eol);
    }
}

}  // namespace

std::string IniReadValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view fallback) {
    // Read where it stands: the settings are read a value at a time, and a list of lines for
    // each would cost more than the search.
    bool inSection = false;
    std::string_view found = fallback;
    EachLine(text, [&](const Line& line) {
        std::string_view name, k, v;
        if (SectionName(line.body, &name)) {
            inSection = EqualsIgnoreCase(name, section);
        } else if (inSection && KeyValue(line.body, &k, &v) && EqualsIgnoreCase(k, key)) {
            found = v;
            return false;
        }
        return true;
    });
    return std::string(found);
}

std::string IniWriteValue(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value) {
    const std::string_view eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::vector<Line> lines = SplitLines(text);
    const std::string entry = std::string(key) + "=" + ValueText(value);

    bool inSection = false;
    bool found = false;
    size_t insertAt = 0;  // just past the last non-blank line of the section
    for (const Line& line : lines) {
        std::string_view name, k, v;
        if (SectionName(line.body, &name)) {
            if (found) break;
            inSection = EqualsIgnoreCase(name, section);
            if (inSection) {
                found = true;
                insertAt = line.end;
            }
        } else if (inSection) {
            if (KeyValue(line.body, &k, &v) && EqualsIgnoreCase(k, key)) {
                std::string out(text.substr(0, line.begin));
                out.append(entry);
                out.append(text.substr(line.begin + line.body.size()));
                return out;
            }
            if (!Trim(line.body).empty()) insertAt = line.end;
        }
    }

    std::string out;
    if (found) {
        out.append(text.substr(0, insertAt));
        EndLastLine(&out, eol);
        out.append(entry).append(eol);
        out.append(text.substr(insertAt));
        return out;
    }
    out.append(text);
    EndLastLine(&out, eol);
    out.append("[").append(section).append("]").append(eol);
    out.append(entry).append(eol);
    return out;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    std::string text;
    // A named pipe in the file's place would hold the start-up until something wrote to it.
    if (!ReadWholeFile(path_, &text, nullptr, ReadLimits{kMostSettingsBytes, true})) text.clear();
    return IniReadValue(text, section, key, fallback);
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value,
                          std::string* error, const WriteSink* sink) const {
    std::string reason;
    if (value.find_first_of("\r\n") != std::string_view::npos ||
        key.find_first_of("\r\n") != std::string_view::npos ||
        section.find_first_of("\r\n") != std::string_view::npos) {
        if (error) *error = "Unable to write to " + path_ + "\nA value cannot hold a line break.";
        return false;
    }
    std::string text;
    // A file that is not there yet is created; any other read failure fails the write, since
    // writing now would throw away what the file holds.
    // (A symbolic link whose file is missing counts as not there yet: the file is made where it points.)
    if (!ReadWholeFile(path_, &text, &reason, ReadLimits{kMostSettingsBytes, true}) && ExistsThroughLinks(path_)) {
        if (error) *error = "Unable to write to " + path_ + "\n" + reason;
        return false;
    }
    if (!WriteFileAtomically(path_, IniWriteValue(text, section, key, value), &reason, sink)) {
        if (error) *error = "Unable to write to " + path_ + "\n" + reason;
        return false;
    }
    return true;
}

}  // namespace slatewick
