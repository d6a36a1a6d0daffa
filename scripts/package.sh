#!/bin/sh
# Installs what is missing, builds Slatewick for release and makes its Debian package,
# build-package/slatewick_VERSION-1_ARCH.deb, checked with lintian.   Usage: scripts/package.sh
# Then, as root:  apt-get install ./build-package/slatewick_*.deb
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps.sh"
# shellcheck disable=SC2086
install_missing $BUILD_PACKAGES $PACKAGE_PACKAGES

build=$root/build-package
# Debian's hardening and optimisation flags, as a package built by Debian would have them.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DSLATEWICK_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/slatewick_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/slatewick_*.deb)
lintian --fail-on error "$deb"
echo "Made $deb"
echo "Install it (as root) with:  apt-get install $deb"
