#!/bin/sh
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer in a build
# folder of their own and runs each for a bounded time. Fails when any target finds anything.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]      (default: 60 s, every target)
#
# Environment: SLATEWICK_FUZZ_BUILD (build folder, default build-fuzz), FUZZ_JOBS (ninja jobs, default 2).
set -eu

seconds=${1:-60}
[ $# -gt 0 ] && shift
case $seconds in '' | *[!0-9]*) echo "usage: $0 [seconds] [target...]" >&2; exit 2 ;; esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${SLATEWICK_FUZZ_BUILD:-$root/build-fuzz}
all="fuzz_schedule_reader fuzz_series_reader fuzz_ini fuzz_short_base_name fuzz_start_mode fuzz_csv_import fuzz_csv_round_trip fuzz_league"
targets=${*:-$all}

. "$root/scripts/deps.sh"
# shellcheck disable=SC2086
install_missing $FUZZ_PACKAGES

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSLATEWICK_FUZZ=ON \
    -DSLATEWICK_GUI=OFF -DSLATEWICK_BENCHMARKS=OFF -DBUILD_TESTING=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
# shellcheck disable=SC2086
ninja -C "$build" -j "${FUZZ_JOBS:-2}" $targets

# Freed memory stays with the process: handed back to the system every few seconds, it had to
# be faulted in afresh by later allocations, which cost the targets about a quarter of their runs.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_release_to_os_interval_ms=-1
export ASAN_OPTIONS

failed=
for t in $targets; do
    # New inputs the fuzzer finds go to the build folder; the seeds in the tree stay as they are.
    corpus=$build/corpus/$t
    findings=$build/findings
    mkdir -p "$corpus" "$findings" "$build/logs"
    log=$build/logs/$t.log
    # Inputs grow towards 4 kB as a run goes on. The readers of lines and of settings and the
    # round trip spend their time per line or row, so past a few dozen lines or two records they
    # only repeat work; held to a smaller size they keep their rate for a whole ten-minute run.
    case $t in
        fuzz_series_reader | fuzz_ini) len=-max_len=1024 ;;
        fuzz_csv_round_trip) len=-max_len=2048 ;;
        *) len= ;;
    esac
    printf '%-22s %ss ... ' "$t" "$seconds"
    # shellcheck disable=SC2086
    if "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 $len \
        -artifact_prefix="$findings/$t-" "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        echo "ok, ${runs:-?} executions"
    else
        echo "FINDING (log: $log)"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*property broken|.*runtime error|artifact_prefix|Test unit written)' "$log" | head -n 8
        failed="$failed $t"
    fi
done

if [ -n "$failed" ]; then
    echo "Fuzzing found problems in:$failed (inputs in $build/findings)" >&2
    exit 1
fi
