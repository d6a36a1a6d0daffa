// Retrosheet's season schedule files (one line per planned game) made into schedule rows.
//
// A line holds twelve fields: date yyyymmdd, game number (0 for a single game, 1 and 2 for the
// games of a doubleheader), weekday, visiting team, its league, its game number, home team, its
// league, its game number, day or night, why the game was postponed (empty when it was played as
// planned) and the make-up date or dates. The older files have no header and the fields bare or
// quoted; the newer ones begin with a header row naming the columns. Either ends lines with
// CR LF or LF. The data is Retrosheet's: wherever it is used, its notice goes with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/schedule_file.h"

namespace slatewick {

// What a schedule made of Retrosheet's data must show its user, word for word.
extern const char* const kRetrosheetNotice;

// One game as the file plans it.
struct RetrosheetGame {
    int date = 0;          // yyyymmdd
    int number = 0;        // 0 a single game, 1 or 2 the games of a doubleheader (3 in old seasons)
    std::string visitor;   // team codes as the file spells them
    std::string home;
    std::string visitorLeague;
    std::string homeLeague;
    int visitorGame = 0;   // the team's game number in its season
    int homeGame = 0;
    std::string postponed;  // why it was not played that day; empty when it was
    std::string makeup;     // the make-up date field as it stands ("19610826; 19610827")
    size_t line = 0;        // where it stands in the file, for messages
};

// Reads a whole schedule file. On failure returns false and says why in *error, naming the line
// ("line 12: ..."). The end-of-file mark of old DOS files and empty lines are passed over.
bool ReadRetrosheetSchedule(std::string_view text, std::vector<RetrosheetGame>* games, std::string* error);

// Team codes and the names of the league's team data files they stand for.
using TeamsMap = std::unordered_map<std::string, std::string>;

// Reads a teams map: CSV lines "code,team", optionally headed by "code,team". Every name must pass
// the team-name rule and every code stand once. On failure returns false and says why, naming
// the line.
bool ReadTeamsMap(std::string_view text, TeamsMap* map, std::string* error);

enum class DoubleGames {
    Mark,   // the two games of a pairing on one date become one game with the double-game mark
    Split,  // each game takes a slot of its own
};

struct RetrosheetOptions {
    bool asPlayed = false;  // postponed games on their make-up dates, never made up: left out
    DoubleGames doubles = DoubleGames::Mark;
    std::string league;     // "AL" or "NL": only the games between two teams of that league
    const TeamsMap* teams = nullptr;  // codes stand as they are when there is none
};

struct RetrosheetImport {
    std::vector<ScheduleGame> rows;  // in date order, ready to be written
    size_t games = 0;       // games the rows stand for (a marked game counts two)
    size_t moved = 0;       // postponed games placed on their make-up date
    size_t dropped = 0;     // postponed games never made up, left out
    size_t otherLeague = 0; // games left out for the league asked for
    size_t doubleGames = 0; // rows carrying the double-game mark
    int firstYear = 0;
    int lastYear = 0;
    std::vector<std::string> notes;  // what the user should know: the century window, ...
};

// Turns the file's games into schedule rows with dates mm/dd/yy, in date order; on a date its own
// games come first in file order, then those made up on it. Refuses (false, *error) a team code
// the map lacks, a code that cannot stand as a team's name without one, two codes standing as one
// name, and a make-up date that is not a day. A date may come out with more games than a schedule
// file holds on one (FindOverfullDate): writing refuses it, naming the date, and so must a window
// that takes the rows.
bool ImportRetrosheet(const std::vector<RetrosheetGame>& games, const RetrosheetOptions& options,
                      RetrosheetImport* result, std::string* error);

// ReadRetrosheetSchedule and ImportRetrosheet in one.
bool ImportRetrosheetText(std::string_view text, const RetrosheetOptions& options, RetrosheetImport* result,
                          std::string* error);

// The teams of the rows without a team data file among the roster's names, each once, in the
// order met; blank fill and letter case as the roster lookup takes them.
std::vector<std::string> TeamsWithoutDataFile(const std::vector<ScheduleGame>& rows,
                                              const std::vector<std::string>& roster);

// A short account of an import for its user: games, dates, what became of postponed games.
std::string RetrosheetSummary(const RetrosheetImport& result);

}  // namespace slatewick
