#pragma once
// A series list's line from its three fields, for the builder's tests.

#include <string>

#include "formats/series_file.h"

inline slatewick::SeriesEntry Line(const std::string& visitor, const std::string& home, const std::string& games) {
    slatewick::SeriesEntry e;
    e.visitor = visitor;
    e.home = home;
    e.games = games;
    return e;
}
