#!/bin/sh
# The include graph of src/ kept one-directional:
#   formats/ includes only formats/; editing/ formats/ and editing/;
#   widgets/ (shared window parts) no feature; dialogs/ widgets/ and below, no feature;
#   a feature (schedule/ series/ convert/ report/ builder/ grid/) includes no other feature's window
#   (*_form.h), and only features of a lower tier: report/ (the season's analysis, which the others
#   show or aim at) lowest, then grid/ convert/ builder/, then the editors schedule/ series/;
#   cli/ includes no window, widget or dialog, and nothing outside cli/ includes cli/;
#   nothing outside app/ includes app/;
#   no widget-free file includes Qt: every file in formats/ and editing/, every source of
#   slatewick_core given on the command line, and every header those reach.
# Usage: layering_test.sh SRC_DIR [CORE_SOURCE...]   (core sources relative to SRC_DIR or absolute)
# Prints each offending include as FILE:LINE and exits 1 when there is one.
set -eu
src=$1
shift
cd "$src"

# "file:line:include text", in a stable order.
includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' --include='*.h' --include='*.cpp' . |
           sed 's|^\./||' | sort -t: -k1,1 -k2,2n)
files=$(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

printf '%s\n' "$includes" | awk -v core="$*" -v files="$files" -v here="$(pwd)/" '
function folder(path) { return index(path, "/") ? substr(path, 1, index(path, "/") - 1) : "" }
function feature(f) { return f == "schedule" || f == "series" || f == "convert" || f == "report" || f == "builder" || f == "grid" }
function tier(f) { return f == "report" ? 1 : (f == "schedule" || f == "series") ? 3 : 2 }
function known(f) { return feature(f) || f == "formats" || f == "editing" || f == "widgets" || f == "dialogs" || f == "cli" || f == "app" }
function fail(where, text) { print "src/" where ": " text; bad = 1 }
BEGIN {
    n = split(files, list, "\n")
    for (i = 1; i <= n; ++i) {
        exists[list[i]] = 1
        f = folder(list[i])
        if (f == "formats" || f == "editing") widgetFree[list[i]] = 1
        else if (f != "" && !known(f)) fail(list[i], "folder " f "/ has no place in the layering (tests/layering_test.sh)")
    }
    n = split(core, list, " ")
    for (i = 1; i <= n; ++i) {
        if (index(list[i], here) == 1) list[i] = substr(list[i], length(here) + 1)
        widgetFree[list[i]] = 1
    }
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    where[NR] = file ":" line
    from[NR] = file
    if (match(text, /"[^"]*"/)) {
        target[NR] = substr(text, RSTART + 1, RLENGTH - 2)
        quoted[NR] = 1
    } else {
        match(text, /<[^>]*>/)
        target[NR] = substr(text, RSTART + 1, RLENGTH - 2)
        quoted[NR] = 0
    }
    shown[NR] = quoted[NR] ? "\"" target[NR] "\"" : "<" target[NR] ">"
}
END {
    # The widget-free files, with every header of src/ they reach.
    do {
        grew = 0
        for (i = 1; i <= NR; ++i) {
            if (widgetFree[from[i]] && quoted[i] && exists[target[i]] && !widgetFree[target[i]]) {
                widgetFree[target[i]] = 1
                grew = 1
            }
        }
    } while (grew)
    for (i = 1; i <= NR; ++i) {
        f = folder(from[i])
        t = quoted[i] ? folder(target[i]) : ""
        what = "includes " shown[i]
        if (!quoted[i]) {
            if (widgetFree[from[i]] && target[i] ~ /^Q/)
                fail(where[i], what ": a widget-free file (slatewick_core) includes no Qt")
            continue
        }
        if (t == "" || t == f || !known(t)) continue
        window = target[i] ~ /_form\.h$/
        if (t == "app")
            fail(where[i], what ": app/ only assembles the program and is included by nothing")
        else if (t == "cli" && f != "cli")
            fail(where[i], what ": only the command-line tool includes cli/")
        else if (f == "formats")
            fail(where[i], what ": formats/ includes only formats/")
        else if (f == "editing" && t != "formats")
            fail(where[i], what ": editing/ includes only formats/ and editing/")
        else if (f == "widgets" && t != "formats" && t != "editing")
            fail(where[i], what ": widgets/ includes no feature, dialog or window")
        else if (f == "dialogs" && t != "formats" && t != "editing" && t != "widgets")
            fail(where[i], what ": dialogs/ includes no feature")
        else if (f == "cli" && (window || t == "widgets" || t == "dialogs"))
            fail(where[i], what ": the command-line tool includes no window")
        else if (feature(f) && feature(t) && window)
            fail(where[i], what ": a feature includes no other feature'"'"'s window")
        else if (feature(f) && feature(t) && tier(t) >= tier(f))
            fail(where[i], what ": a feature includes only features of a lower tier")
    }
    exit bad
}'
