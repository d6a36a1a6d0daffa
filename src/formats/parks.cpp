/*
 * Turns the text of a parks table into a list of parks plus one message for a refused row.
 * ReadParks finds the three columns from the header record, then takes the records one by one:
 * name, latitude, longitude and repetition are checked in that order, and a row joins the table
 * only when no check names a problem. Helpers report a problem as text, with an empty string
 * meaning success. ReadParksFile adds the bounded file read in front, and Find looks teams up in
 * the finished table.
 */
#include "formats/parks.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "formats/csv.h"
#include "formats/files.h"
#include "formats/shown_value.h"
#include "formats/team_name.h"
#include "formats/text.h"

namespace slatewick {

namespace {

// A parks table is a few dozen lines; anything past this is not one.
constexpr size_t kMostParksBytes = 16u << 20;

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view s) { return "\"" + ShownValue(s) + "\""; }

// Reads a coordinate of the row: decimal degrees within -limit..limit. Returns the problem, or
// empty with *value set.
std::string Coordinate(std::string_view field, const char* what, double limit, double* value) {
    const std::string_view text = TrimBlanks(field);
    if (text.empty()) return std::string("the ") + what + " is missing";
    // Decimal numbers only: from_chars also takes "inf", "nan" and hexadecimal exponents, which
    // no coordinate is written as.
    std::string_view digits = text;
    // The sign is set aside for the character test only; the conversion below still sees a minus.
    if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
    bool decimal = !digits.empty() && digits.find_first_not_of("0123456789.eE+-") == std::string_view::npos &&
                   digits.find_first_of("0123456789") != std::string_view::npos;
    double v = 0;
    if (decimal) {
        // from_chars takes a leading minus but not a plus, so "+47.5" is handed over as "47.5".
        const std::string_view unsigned_ = text.front() == '+' ? text.substr(1) : text;
        const auto [end, ec] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), v);
        // The conversion must use up the whole field: "47.5.1" stops after 47.5 and is refused,
        // and so is "1e999", which is out of range for a double.
        decimal = ec == std::errc() && end == unsigned_.data() + unsigned_.size() && std::isfinite(v);
    }
    if (!decimal) return std::string(what) + " " + Quoted(text) + " is not a number";
    // Both limits are allowed: latitude 90 passes, 90.5 does not.
    if (v < -limit || v > limit) {
        return std::string(what) + " " + Quoted(text) + " is outside -" + std::to_string(static_cast<int>(limit)) +
               ".." + std::to_string(static_cast<int>(limit));
    }
    *value = v;
    return {};
}

}  // namespace

// Searches in table order and returns a pointer into parks, which holds only as long as that
// vector is neither changed nor destroyed.
const Park* ParksTable::Find(std::string_view team) const {
    for (const Park& p : parks) {
        if (SameTeam(p.team, team)) return &p;
    }
    return nullptr;
}

ParksRead ReadParks(std::string_view text) {
    ParksRead result;
    // Stands in for the error vector, so that every push_back below is capped: past
    // kMostProblemsSaid a message is dropped and only counted.
    struct Errors {
        ParksRead& read;
        void push_back(std::string text) {
            if (read.errors.size() < kMostProblemsSaid) {
                read.errors.push_back(std::move(text));
            } else {
                ++read.unsaid;
            }
        }
    } errors{result};
    const auto lineText = [](size_t line) { return "line " + std::to_string(line) + ": "; };

    CsvReader reader(text);
    std::vector<std::string> fields;
    CsvReader::Status status = reader.Next(&fields);
    if (status == CsvReader::Status::Error) {
        errors.push_back(lineText(reader.line()) + reader.error());
        return result;
    }
    if (status == CsvReader::Status::End) {
        errors.push_back("the table is empty: its first line names the columns team, latitude and longitude");
        return result;
    }
    // The header: where each column stands.
    static const char* const kColumns[3] = {"team", "latitude", "longitude"};
    // SIZE_MAX marks a column not found yet. When the header repeats a name, the first one keeps
    // the place.
    size_t at[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
    for (size_t f = 0; f < fields.size(); ++f) {
        for (size_t c = 0; c < 3; ++c) {
            if (at[c] == SIZE_MAX && EqualsIgnoreCase(TrimBlanks(fields[f]), kColumns[c])) at[c] = f;
        }
    }
    for (size_t c = 0; c < 3; ++c) {
        if (at[c] == SIZE_MAX) {
            errors.push_back(lineText(reader.line()) + "the header names no \"" + kColumns[c] +
                             "\" column; the first line names the columns team, latitude and longitude");
            return result;
        }
    }

    std::unordered_map<std::string, size_t> lineOfTeam;
    while ((status = reader.Next(&fields)) == CsvReader::Status::Record) {
        const size_t line = reader.line();
        // A row with too few fields gives empty text here, so it is reported as a missing value
        // instead of being read past its end.
        const auto field = [&fields](size_t f) { return f < fields.size() ? std::string_view(fields[f]) : std::string_view(); };
        const std::string_view team = TeamNameText(field(at[0]));
        Park park;
        std::string problem;
        if (team.find_first_not_of(' ') == std::string_view::npos) {
            problem = "the team is missing";
        } else {
            problem = TeamNameProblem("the team", team);
        }
        // Each check runs only while no problem is known, so a row gets one message, for its first
        // fault.
        if (problem.empty()) problem = Coordinate(field(at[1]), "latitude", 90, &park.latitude);
        if (problem.empty()) problem = Coordinate(field(at[2]), "longitude", 180, &park.longitude);
        if (problem.empty()) {
            const auto [it, fresh] = lineOfTeam.emplace(std::string(team), line);
            if (!fresh) problem = Quoted(team) + " is listed twice; its park is on line " + std::to_string(it->second);
        }
        if (!problem.empty()) {
            errors.push_back(lineText(line) + problem);
            continue;
        }
        park.team = std::string(team);
        result.table.parks.push_back(std::move(park));
    }
    if (status == CsvReader::Status::Error) errors.push_back(lineText(reader.line()) + reader.error());
    return result;
}

ParksRead ReadParksFile(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadWholeFile(path, &text, error, ReadLimits{kMostParksBytes, true})) return {};
    // Bad rows leave *error empty, so callers have to look at the result's errors too. The pointer
    // must not be null.
    error->clear();
    return ReadParks(text);
}

}  // namespace slatewick
