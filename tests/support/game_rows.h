// Rows for the core tests, written compactly, and the editing core's Rename Team run on a plain
// list of rows.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editing/edit_list.h"
#include "editing/list_commands.h"
#include "formats/schedule_file.h"

namespace test_support {

// A date of April 2019 by its day ("5", "12"; a letter stands for a day of its own), a whole date
// of eight characters as it is, and "_" for the blank date.
inline std::string DateText(const std::string& day) {
    if (day == "_") return "  /  /  ";
    if (day.size() == 8) return day;
    return "04/" + std::string(day.size() == 1 ? "0" : "") + day + "/19";
}

// "5:B@C" is B at C on 04/05/19; without "@home" the home team is "H" ("A:x" is x at H).
inline std::vector<slatewick::ScheduleGame> Rows(const std::string& notation) {
    std::vector<slatewick::ScheduleGame> rows;
    std::istringstream in(notation);
    std::string token;
    while (in >> token) {
        const size_t colon = token.rfind(':'), at = token.find('@', colon);
        const std::string visitor = token.substr(colon + 1, at == std::string::npos ? std::string::npos : at - colon - 1);
        const std::string home = at == std::string::npos ? "H" : token.substr(at + 1);
        rows.push_back({DateText(token.substr(0, colon)), visitor, home, "", ""});
    }
    return rows;
}

// Rows from whole lines, "mm/dd/yy VISITOR HOME" a game, in list order, and after it "VM:HM" for
// the marks when a game has any (":2" a double game in the home flag).
inline std::vector<slatewick::ScheduleGame> GameLines(const std::vector<std::string>& games) {
    std::vector<slatewick::ScheduleGame> rows;
    for (const std::string& g : games) {
        std::istringstream in(g);
        std::string date, visitor, home, marks;
        in >> date >> visitor >> home >> marks;
        const size_t colon = marks.find(':');
        rows.push_back({date, visitor, home, marks.substr(0, colon),
                        colon == std::string::npos ? "" : marks.substr(colon + 1)});
    }
    return rows;
}

// Rename Team as the editors do it: the rename's splices done on an edit list holding the rows.
// Returns the number of rows whose text changed.
template <typename Row>
size_t RenameInList(std::vector<Row>* rows, const std::string& oldName, const std::string& newName) {
    slatewick::EditList<Row> list;
    list.Reset(std::move(*rows));
    std::vector<slatewick::RowSplice<Row>> splices = slatewick::RenameSplices(list.Rows(), oldName, newName);
    size_t changed = 0;
    for (const auto& splice : splices) changed += splice.count;
    list.Do({std::move(splices)});
    *rows = list.Rows();
    return changed;
}

}  // namespace test_support
