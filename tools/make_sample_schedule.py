#!/usr/bin/env python3
"""Builds the sample league's schedule file from a season schedule in CSV form.

Each line of the input is one game: "yyyymmdd","n","Day","VIS","lg",n,"HOME","lg",n,... The games
keep the input's order; every date becomes one record of the schedule file, so a doubleheader
stays two games of its date. Team codes must name team data files of the sample league.

Usage: make_sample_schedule.py SKED.TXT LEAGUE_FOLDER OUTPUT.sch
"""
import csv
import os
import sys

RECORD = 430
GAMES_PER_RECORD = 15


def game_field(visitor, home):
    # Team names blank-filled to 8 bytes; the sample sets neither flag.
    return visitor.ljust(8) + home.ljust(8) + " " * 12


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    source, league, output = argv[1:]
    teams = {name[:-4] for name in os.listdir(league) if name.lower().endswith(".dat")}

    days = []  # (date text, [(visitor, home), ...]) in input order
    with open(source, newline="", encoding="ascii") as f:
        for line, row in enumerate(csv.reader(f), 1):
            ymd, visitor, home = row[0], row[3], row[6]
            for team in (visitor, home):
                if team not in teams or len(team) > 8:
                    sys.exit(f"{source}:{line}: no team data file for {team!r} in {league}")
            date = f"{ymd[4:6]}/{ymd[6:8]}/{ymd[2:4]}"
            if not days or days[-1][0] != date:
                days.append((date, []))
            days[-1][1].append((visitor, home))

    out = "D".ljust(RECORD)
    for date, games in days:
        if len(games) > GAMES_PER_RECORD:
            sys.exit(f"{date} has {len(games)} games; a record holds {GAMES_PER_RECORD}")
        record = "  " + date + "".join(game_field(v, h) for v, h in games)
        out += record.ljust(RECORD)

    tmp = output + ".tmp"
    with open(tmp, "wb") as f:
        f.write(out.encode("ascii"))
    os.replace(tmp, output)
    print(f"{output}: {sum(len(g) for _, g in days)} games on {len(days)} dates, {len(out)} bytes")


if __name__ == "__main__":
    main(sys.argv)
