#!/bin/sh
# Installs what is missing, builds Slatewick and starts it in a team data folder: the sample
# league unless you name another.   Usage: scripts/start.sh [FOLDER]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
install_missing $BUILD_PACKAGES

cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DSLATEWICK_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-release"

folder=$(cd "${1:-$root/examples/league}" && pwd)
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Slatewick is built, but this session has no display to show its windows on."
    echo "Start it from a desktop session, or under a virtual display:"
    echo "    apt-get install -y xvfb && cd '$folder' && xvfb-run -a '$root/build-release/slatewick'"
    exit 1
fi
cd "$folder"
exec "$root/build-release/slatewick"
