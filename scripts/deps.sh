# Sourced by the other scripts: installs the Debian packages that are missing, and only those.
install_missing() {
    missing=""
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# Qt Charts needs the OpenGL module's development files, which its package does not pull in.
BUILD_PACKAGES="g++ cmake ninja-build qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libboost-graph-dev libtomlplusplus-dev"
# scripts/fuzz.sh: clang with libFuzzer. The sanitizer and fuzzer run-times come with
# libclang-rt-14-dev, which clang only recommends.
FUZZ_PACKAGES="cmake ninja-build clang libfuzzer-14-dev libclang-rt-14-dev"
# scripts/test.sh also checks the staged install: the desktop entry's and the AppStream metadata's
# validators, bash completion and man; the printing tests read the PDF files back with pdftotext.
CHECK_PACKAGES="desktop-file-utils appstream bash-completion man-db poppler-utils"
# scripts/package.sh: CPack's .deb needs dpkg-shlibdeps (dpkg-dev) and file; lintian checks it.
PACKAGE_PACKAGES="dpkg-dev file lintian"
