#!/bin/sh
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test (windows offscreen).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
# shellcheck disable=SC2086
install_missing $BUILD_PACKAGES $CHECK_PACKAGES

# The project's own check: every warning is an error here (a user's build only shows them).
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLATEWICK_SANITIZE=ON \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$root/build-asan"
cd "$root/build-asan"
# The C locale: tests compare system error texts, which a translated system would translate.
LC_ALL=C QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j2

# Every fuzz target briefly, in its own clang build.
sh "$root/scripts/fuzz.sh" 10
