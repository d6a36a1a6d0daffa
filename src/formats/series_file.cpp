#include "formats/series_file.h"

#include <cstring>

#include "formats/team_name.h"
#include "formats/text.h"

namespace slatewick {

std::string EditorSeriesLine(const SeriesEntry& e) {
    std::string line;
    line.reserve(48);
    line.append("/v:").append(e.visitor).append(".dat ");
    line.append("/h:").append(e.home).append(".dat ");
    line.append("/n:").append(e.games).append(" ");
    if (!e.vp.empty()) line.append("/vp:").append(e.vp).append(" ");
    if (!e.hp.empty()) line.append("/hp:").append(e.hp).append(" ");
    if (!e.dh.empty()) line.append("/dh:").append(e.dh);
    return line;
}

void AppendConverterSeriesLine(std::string* text, std::string_view visitorField, std::string_view homeField,
                               std::string_view gamesText) {
    // Sized once and written in place: a season's series file is built a line at a time.
    const size_t at = text->size();
    text->resize(at + 8 + visitorField.size() + 8 + homeField.size() + gamesText.size() + 1);
    char* p = text->data() + at;
    const auto put = [&p](std::string_view bytes) {
        if (bytes.empty()) return;  // an empty view may have no data at all
        std::memcpy(p, bytes.data(), bytes.size());
        p += bytes.size();
    };
    const auto team = [&](std::string_view tag, std::string_view field) {
        const std::string_view name = TrimTrailingBlanks(field);
        put(tag);
        put(name);
        put(".dat ");
        std::memset(p, ' ', field.size() - name.size());
        p += field.size() - name.size();
    };
    team("/v:", visitorField);
    team("/h:", homeField);
    put(gamesText);
    *p = ' ';
}

std::string ConverterSeriesLine(std::string_view visitorField, std::string_view homeField,
                                std::string_view gamesText) {
    std::string line;
    line.reserve(40);
    AppendConverterSeriesLine(&line, visitorField, homeField, gamesText);
    return line;
}

void ForEachSeriesLine(std::string_view text, const std::function<void(std::string_view line)>& onLine) {
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            onLine(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) onLine(text.substr(start));
}

std::vector<std::string_view> SplitSeriesLines(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachSeriesLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::optional<SeriesEntry> ReadSeriesLine(std::string_view line) {
    const size_t len = line.size();
    if (len <= 20) return std::nullopt;
    // Positions below are 0-based: the description of the layout counts from 1.
    auto at = [&](size_t i) { return i < len ? line[i] : '\0'; };
    SeriesEntry e;

    // Visitor: from the fourth character up to its full stop (or the end of the line). A name is
    // never cut: one longer than a team's 8 bytes is read whole, so that the team-name rule
    // refuses it rather than two long names passing for one team.
    size_t i = 3;
    while (i < len && line[i] != '.') ++i;
    e.visitor.assign(line.substr(3, i - 3));
    const size_t stop = i;  // the full stop after the visitor

    // Home: after ".dat /h:". Lines whose visitor was shorter than 8 characters in the
    // converter's layout carry blanks before "/h:"; skip them so the home team is found.
    size_t h = stop + 5;
    while (h < len && line[h] == ' ') ++h;
    if (line.substr(h < len ? h : len, 3) == "/h:") {
        h += 3;
    } else {
        h = stop + 8;
    }
    size_t j = h;
    while (j < len && line[j] != '.') ++j;
    if (h < len) e.home.assign(line.substr(h, j - h));
    // P: the full stop that ended the home team, or its last character when none did.
    const size_t p0 = (j < len && line[j] == '.') ? j : (j > h ? j - 1 : h);

    // Tag scan from just past the "d" of ".dat ".
    const size_t last = len - 1;
    size_t p = p0 + 4;
    while (p < last) {
        if (at(p) == 'n') {
            e.games.clear();  // a later games tag replaces the earlier one, as the other tags do
            size_t q = p + 2;
            if (q < len) {
                e.games.push_back(line[q]);
                ++q;
                while (q < len && line[q] != ' ') e.games.push_back(line[q++]);
            }
            p = q;
        }
        if (p < last && at(p) == 'v') {
            e.vp = p + 3 < len ? std::string(1, line[p + 3]) : std::string();
            p += 4;
        }
        if (p < last && at(p) == 'h') {
            e.hp = p + 3 < len ? std::string(1, line[p + 3]) : std::string();
            p += 4;
        }
        if (p < last && at(p) == 'd') {
            e.dh = p + 3 < len ? std::string(1, line[p + 3]) : std::string();
            p += 4;
        }
        ++p;
    }
    return e;
}

std::string SeriesLineProblem(size_t number, const SeriesEntry& entry) {
    std::string problem = TeamNameProblem("its visiting team", entry.visitor);
    if (problem.empty()) problem = TeamNameProblem("its home team", entry.home);
    if (problem.empty()) return {};
    return "Line " + std::to_string(number) + ": " + problem + ".";
}

SeriesListRead ReadSeriesList(std::string_view text, const SeriesLineRule& rule) {
    SeriesListRead read;
    // Room for every line long enough to give a series, taken at once: a list of millions is
    // not copied as it grows, which held the old entries and the new ones together.
    size_t most = 0;
    ForEachSeriesLine(text, [&most](std::string_view line) { most += line.size() > 20 ? 1 : 0; });
    read.entries.reserve(most);
    size_t number = 0;
    ForEachSeriesLine(text, [&](std::string_view line) {
        ++number;
        std::optional<SeriesEntry> entry = ReadSeriesLine(line);
        if (!entry) return;
        std::string problem = SeriesLineProblem(number, *entry);
        if (problem.empty() && rule) problem = rule(number, *entry);
        if (problem.empty()) {
            // Once a line is refused the list is not to be used: its series are no longer kept.
            if (read.problems.empty()) read.entries.push_back(std::move(*entry));
            return;
        }
        if (read.problems.empty()) std::vector<SeriesEntry>().swap(read.entries);
        if (read.problems.size() < kMostProblemsSaid) {
            read.problems.push_back(std::move(problem));
        } else {
            ++read.unsaid;
        }
    });
    return read;
}

std::string SeriesListRead::ProblemText() const {
    std::string text;
    for (const std::string& p : problems) text.append(p).append("\n");
    if (unsaid > 0) text.append(UnsaidText()).append("\n");
    return text;
}

std::string SeriesListRead::UnsaidText() const {
    if (unsaid == 0) return {};
    return UnsaidProblemsText(unsaid);
}

std::vector<SeriesEntry> ParseSeriesText(std::string_view text) {
    const std::vector<std::string_view> lines = SplitSeriesLines(text);
    std::vector<SeriesEntry> entries;
    entries.reserve(lines.size());
    for (const std::string_view line : lines) {
        if (auto e = ReadSeriesLine(line)) entries.push_back(std::move(*e));
    }
    return entries;
}

std::string JoinSeriesLines(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& l : lines) text.append(l).append("\r\n");
    return text;
}

bool ReadSeriesFile(const std::string& path, std::vector<SeriesEntry>* entries, std::string* error) {
    std::string text;
    // A file only: a device or a named pipe would hold the window without end.
    if (!ReadWholeFile(path, &text, error, ReadLimits{kMostInputBytes, true})) return false;
    SeriesListRead read = ReadSeriesList(text);
    if (!read.problems.empty()) {
        if (error) *error = path + ": a team name that no series line can carry:\n" + read.ProblemText();
        return false;
    }
    *entries = std::move(read.entries);
    return true;
}

bool WriteSeriesLines(const std::string& path, const std::vector<std::string>& lines,
                      std::string* error, const WriteSink* sink) {
    return WriteFileAtomically(path, JoinSeriesLines(lines), error, sink);
}

}  // namespace slatewick
