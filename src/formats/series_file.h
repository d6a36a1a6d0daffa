// Series files: one tagged line per series, each ending in CR LF.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/files.h"
#include "formats/text.h"

namespace slatewick {

// One series, one row of a series list. Every field is text exactly as the list holds it.
struct SeriesEntry {
    std::string visitor;
    std::string home;
    std::string games;  // 1 to 999 when typed in the editor; loaded as found
    std::string vp;     // empty or one digit
    std::string hp;     // empty or one digit
    std::string dh;     // empty, "H", "A" or "N"

    bool operator==(const SeriesEntry& o) const {
        return visitor == o.visitor && home == o.home && games == o.games && vp == o.vp &&
               hp == o.hp && dh == o.dh;
    }
};

// The editor's line (without its CR LF): "/v:NAME.dat /h:NAME.dat /n:G " then the optional
// "/vp:D ", "/hp:D " and "/dh:L".
std::string EditorSeriesLine(const SeriesEntry& entry);

// The converter's line (without its CR LF) for 8-character blank-filled team fields and a
// games text that already starts with "/n:". Each team part is 16 characters: the name, ".dat "
// and the field's trailing blanks; a blank inside a name stays in the name.
std::string ConverterSeriesLine(std::string_view visitorField, std::string_view homeField,
                                std::string_view gamesText);
// The same line appended to text, so that many lines are built in one piece.
void AppendConverterSeriesLine(std::string* text, std::string_view visitorField, std::string_view homeField,
                               std::string_view gamesText);

// Splits at CR LF, a lone CR and a lone LF; a zero byte ends the text. No empty last line is
// made for text that ends in a break. ForEachSeriesLine hands the lines over one at a time.
std::vector<std::string_view> SplitSeriesLines(std::string_view text);
void ForEachSeriesLine(std::string_view text, const std::function<void(std::string_view line)>& onLine);

// Reads one line into a series; lines of 20 characters or fewer give nothing. Never reads
// outside the line. Each team name is read up to its full stop, however long: a name the line
// cannot carry is left for the team-name rule to refuse, never cut into another team's.
std::optional<SeriesEntry> ReadSeriesLine(std::string_view line);

// Every series the text's lines give, in order, with no rule applied to them.
std::vector<SeriesEntry> ParseSeriesText(std::string_view text);

// Why line `number` (from 1) cannot stand in a series list under the team-name rule
// (formats/team_name): "Line 3: its visiting team "ABCDEFGHI" has 9 bytes; a team name has at
// most 8."; empty when both names will do.
std::string SeriesLineProblem(size_t number, const SeriesEntry& entry);

// A series list read with every line held to the team-name rule. The list is to be used only
// when no line is refused. Memory stays bounded by the text whatever it holds: only the first
// kMostProblemsSaid problems are kept, and once a line is refused no series are kept either.
struct SeriesListRead {
    std::vector<SeriesEntry> entries;   // every series, when no line was refused
    std::vector<std::string> problems;  // the first refused lines, in order
    size_t unsaid = 0;                  // refused lines beyond those
    // The problems, a line each, then "... and 12 more problems." when there were more.
    std::string ProblemText() const;
    // That last line without its break (UnsaidProblemsText), or empty.
    std::string UnsaidText() const;
};
// A further rule a reader may hold every line to once its names will do: why line `number`
// cannot stand, or empty (the builder's rule of games and opponents is one).
using SeriesLineRule = std::function<std::string(size_t number, const SeriesEntry& entry)>;
SeriesListRead ReadSeriesList(std::string_view text, const SeriesLineRule& rule = {});

// The lines joined, each followed by CR LF.
std::string JoinSeriesLines(const std::vector<std::string>& lines);

// Reads a whole series file through ReadSeriesList; false with "path: reason" when it cannot be
// read (a folder, a device or a pipe, more than kMostInputBytes), or with the path and
// ReadSeriesList's problems when a line is refused.
bool ReadSeriesFile(const std::string& path, std::vector<SeriesEntry>* entries, std::string* error);

// Writes the lines with CR LF atomically.
bool WriteSeriesLines(const std::string& path, const std::vector<std::string>& lines,
                      std::string* error, const WriteSink* sink = nullptr);

}  // namespace slatewick
