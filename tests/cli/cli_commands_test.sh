#!/bin/sh
# Runs the real slatewick-cli on the fixture files of tests/data/cli and checks exit statuses,
# outputs and the files written.  Usage: cli_commands_test.sh SLATEWICK_CLI FIXTURE_FOLDER
set -eu
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2"/* "$work"/
cd "$work"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# run STATUS ARGS...: runs the tool, keeping its output in out and err, and checks its status.
run() {
    want=$1
    shift
    set +e
    "$cli" "$@" >out 2>err
    got=$?
    set -e
    [ "$got" = "$want" ] || fail "slatewick-cli $* exited with $got, not $want: $(cat err)"
}
same() {
    cmp -s "$1" "$2" || fail "$1 differs from $2: $(diff "$1" "$2" | head -5)"
}

# A season from CSV, checked against its team data folder, and exported back to the same CSV.
run 0 import season.csv -o season.sch
[ "$(wc -c <season.sch)" -eq 1720 ] || fail "season.sch is $(wc -c <season.sch) bytes, not 1720"
mkdir teams
: >teams/LIONS.dat
: >teams/bears.dat
: >teams/CUBS.DAT
run 1 check season.sch --teams teams
same out season.check.out
same err season.check.err
run 0 export season.sch -o again.csv
same again.csv season.csv
[ ! -s err ] || fail "export of a clean schedule said: $(cat err)"

# The season converted beside itself, and through standard streams.
run 0 convert season.sch
same season.ser converted.ser
"$cli" convert - <season.sch >piped.ser || fail "convert from standard input failed"
same piped.ser converted.ser

# Series files of both layouts come back byte for byte through standard streams.
for ser in editor.ser converted.ser; do
    "$cli" export "$ser" | "$cli" import - -o - >back.ser || fail "round trip of $ser failed"
    same back.ser "$ser"
done

# Problems: every one named with its record, the table as CSV on standard output.
run 1 check problems.sch --format csv
same out problems.check.csv
same err problems.check.err
run 1 export problems.sch -o problems.csv
same err problems.export.err
[ -s problems.csv ] || fail "export wrote no table"

# Bad lines: reported by line, nothing written, an earlier file left as it was.
echo keep >bad.sch
run 1 import bad.csv -o bad.sch
same err bad.import.err
[ "$(cat bad.sch)" = keep ] || fail "import with bad lines changed bad.sch"

# Usage and file errors.
run 2
run 2 check
run 2 check missing.sch
grep -q "^slatewick-cli: missing.sch: No such file or directory" err || fail "missing file: $(cat err)"
run 2 import season.csv -o season.ser
run 2 export season.sch -o season.sch
run 0 --version
grep -q '^slatewick-cli [0-9]' out || fail "--version printed: $(cat out)"
run 0 check --help
grep -q '^Usage: slatewick-cli check' out || fail "check --help printed: $(cat out)"

# Standard streams that fail: an input that cannot be read is not taken for an empty one, and
# output that is lost, even a line of help, makes a failed run.
set +e
"$cli" convert - <. >out 2>err
got=$?
set -e
[ "$got" = 2 ] || fail "convert from a folder on standard input exited with $got, not 2: $(cat err)"
grep -q "^slatewick-cli: (standard input): cannot be read" err || fail "unreadable standard input: $(cat err)"
if [ -w /dev/full ]; then
    for args in "--version" "convert season.sch -o -" "export season.sch -o -" "check season.sch"; do
        set +e
        # shellcheck disable=SC2086
        "$cli" $args >/dev/full 2>err
        got=$?
        set -e
        [ "$got" != 0 ] || fail "slatewick-cli $args to a full device exited with 0"
        grep -q "standard output: cannot be written" err || fail "slatewick-cli $args to a full device said: $(cat err)"
    done
fi

ls -a | grep -Eq '\.[A-Za-z0-9]{6}$' && fail "a temporary file was left behind: $(ls -a)"
[ "$failures" -eq 0 ] || exit 1
echo "all slatewick-cli checks passed"
