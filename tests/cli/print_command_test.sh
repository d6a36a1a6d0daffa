#!/bin/sh
# Runs slatewick-cli print on the real seasons and reads the PDF files back with poppler's
# pdfinfo and pdftotext: the number of pages, every game of the season on the page of its date,
# no date on two pages, and every game of a team on its pocket schedule.
#   print_command_test.sh SLATEWICK_CLI RETROSHEET_FOLDER
set -eu
cli=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }

"$cli" retrosheet "$data/2019SKED.TXT" -o 2019.sch >/dev/null
"$cli" retrosheet "$data/1961SKED.TXT" -o 1961.sch >/dev/null
for season in 2019 1961; do
    # The planned games of the Retrosheet file, one a line: mm/dd/yy visitor at home.
    tr -d '"\r' <"$data/${season}SKED.TXT" | awk -F, 'NF >= 12 {
        print substr($1, 5, 2) "/" substr($1, 7, 2) "/" substr($1, 3, 2), $4, $7 }' >$season.plan
    awk '{ print $1 " " $2 " at " $3 }' $season.plan | sort >$season.games

    # --- the season by date -------------------------------------------------------------------
    "$cli" print $season.sch -o $season.pdf || fail "print $season.sch failed"
    n=$(pages $season.pdf)
    [ "$n" -gt 1 ] || fail "$season.pdf has $n pages"
    pdftotext -layout $season.pdf $season.txt
    # Each page (pages end with a form feed) names the file and says which page of how many.
    awk -v n="$n" -v file="$season.sch" '
        BEGIN { RS = "\f" }
        NR <= n {
            if (index($0, "Page " NR " of " n) == 0) print "page " NR " does not say \"Page " NR " of " n "\""
            if (index($0, file) == 0) print "page " NR " does not name " file
        }
        END { if (NR != n) print NR " pages of text, not " n }' $season.txt >problems
    [ ! -s problems ] || fail "$season.pdf: $(cat problems)"
    # Every game under the heading of its date, on the page where the heading stands; a date
    # headed on one page only.
    awk '
        BEGIN { page = 1 }
        {
            page += gsub(/\f/, "")
            line = $0
            if (match(line, /(Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day [0-9][0-9]\/[0-9][0-9]\/[0-9][0-9]/)) {
                heading = substr(line, RSTART, RLENGTH)
                date = substr(heading, length(heading) - 7)
                if (date in pageOf && pageOf[date] != page) print "SPLIT " date " on pages " pageOf[date] " and " page
                pageOf[date] = page
                next
            }
            # "(2 games)" after a game: the double game of a doubleheader.
            while (match(line, /[A-Z0-9]+ at [A-Z0-9]+( +\([0-9] games\))?/)) {
                game = substr(line, RSTART, RLENGTH)
                line = substr(line, RSTART + RLENGTH)
                n = 1
                if (match(game, / +\([0-9] games\)/)) {
                    n = substr(game, length(game) - 7, 1)
                    game = substr(game, 1, RSTART - 1)
                }
                for (i = 0; i < n; i++) print date " " game
            }
        }' $season.txt >found
    grep '^SPLIT' found >split || true
    [ ! -s split ] || fail "$season.pdf splits dates: $(head -3 split)"
    grep -v '^SPLIT' found | sort >printed
    cmp -s printed $season.games || fail "$season.pdf does not carry the games of $season.sch: $(diff printed $season.games | head -5)"

    # --- each team's pocket schedule ----------------------------------------------------------
    teams=$(awk '{ print $2; print $3 }' $season.plan | sort -u)
    for team in $teams; do
        "$cli" print $season.sch --team "$team" -o team.pdf || fail "print --team $team failed"
        [ "$(pages team.pdf)" = 1 ] || fail "$team's pocket schedule of $season has $(pages team.pdf) pages"
        want=$(awk -v t="$team" '$3 == t { home++ } $2 == t { away++ } END { print home + 0, away + 0 }' $season.plan)
        # On the page: an opponent's name at home, "@" and the name away, "x2" after it for two games.
        got=$(pdftotext team.pdf - | tr -s ' \n' '\n\n' | awk -v t="$team" -v list="$teams" '
                  BEGIN { split(list, l, " "); for (i in l) if (l[i] != t) team[l[i]] = 1 }
                  /^x[0-9]$/ && last { games[last] += substr($0, 2) - 1; next }
                  { last = "" }
                  team[$0] { games["home"]++; last = "home" }
                  substr($0, 1, 1) == "@" && team[substr($0, 2)] { games["away"]++; last = "away" }
                  END { print games["home"] + 0, games["away"] + 0 }')
        [ "$got" = "$want" ] || fail "$team's pocket schedule of $season shows $got games at home and away, not $want"
    done
done

# A team the schedule does not have is refused, and names the teams it has.
set +e
"$cli" print 2019.sch --team NOBODY -o none.pdf 2>err
status=$?
set -e
[ "$status" = 2 ] || fail "print --team NOBODY exited with $status"
grep -q "no team 'NOBODY' plays in 2019.sch; its teams: ANA, ARI," err || fail "print --team NOBODY said: $(cat err)"
[ ! -e none.pdf ] || fail "print --team NOBODY wrote a file"

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "all print checks passed"
