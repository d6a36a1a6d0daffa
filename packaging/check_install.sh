#!/bin/sh
# Installs the build into a staging folder (DESTDIR) and checks that every file a desktop
# install needs is there and sound; runs desktop-file-validate and appstreamcli when present.
#
#   check_install.sh BUILD-DIR VERSION APP-ID gui|cli "ICON SIZES"
set -eu

[ $# -eq 5 ] || { echo "usage: $0 BUILD-DIR VERSION APP-ID gui|cli SIZES" >&2; exit 2; }
build=$1 version=$2 app_id=$3 kind=$4 sizes=$5
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
have() { [ -f "$stage/usr/$1" ] || fail "not installed: /usr/$1"; }

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

# --- every file --------------------------------------------------------------------------------
have bin/slatewick-cli
have share/man/man1/slatewick-cli.1.gz
have share/bash-completion/completions/slatewick-cli
have share/doc/slatewick/copyright
have share/doc/slatewick/changelog.Debian.gz
have share/slatewick/examples/league/2019.sch
have share/slatewick/examples/league/NOTICE.txt
have share/slatewick/examples/league/parks.csv
have share/slatewick/examples/league/NOTICE-parks.txt
if [ "$kind" = gui ]; then
    have bin/slatewick
    have share/man/man1/slatewick.1.gz
    have "share/applications/$app_id.desktop"
    have "share/metainfo/$app_id.metainfo.xml"
    have share/icons/hicolor/scalable/apps/slatewick.svg
    for s in $sizes; do
        png=share/icons/hicolor/${s}x$s/apps/slatewick.png
        have "$png"
        [ -f "$usr/$png" ] || continue
        # The PNG's own header: the signature, then width and height in the IHDR chunk.
        dims=$(od -An -tu1 -j16 -N8 "$usr/$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
        [ "$dims" = "${s}x$s" ] || fail "$png is $dims pixels, not ${s}x$s"
    done
fi
[ -x "$usr/bin/slatewick-cli" ] || fail "slatewick-cli is not executable"
for f in $(cd "$usr" && find . -name '*.gz'); do
    gzip -t "$usr/$f" || fail "$f is not a sound gzip file"
done

# --- the version in one place -----------------------------------------------------------------
got=$("$usr/bin/slatewick-cli" --version)
[ "$got" = "slatewick-cli $version" ] || fail "slatewick-cli --version says '$got', not '$version'"
zcat "$usr/share/doc/slatewick/changelog.Debian.gz" | head -n 1 | grep -q "^slatewick ($version-" ||
    fail "the changelog's first entry is not version $version"

# --- manual pages: every command, rendered without warnings ---------------------------------
commands=$("$usr/bin/slatewick-cli" --help | awk '/^Commands:/ { on = 1; next } on && /^[^ ]/ { on = 0 }
                                                  on && /^  [a-z]/ { print $1 }')
[ -n "$commands" ] || fail "no commands in slatewick-cli --help"
for c in $commands; do
    zcat "$usr/share/man/man1/slatewick-cli.1.gz" | grep -q "^\.SS $c\$" ||
        fail "the manual page has no section for the command '$c'"
done
if command -v man >/dev/null 2>&1; then
    for page in "$usr"/share/man/man1/*.1.gz; do
        warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot show $page"
        [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
    done
fi

# --- bash completion: commands, then a command's options and their choices ------------------
if [ -f /usr/share/bash-completion/bash_completion ]; then
    complete_words() {
        bash -c '
            . /usr/share/bash-completion/bash_completion
            . "$1"; shift
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
            COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
            _slatewick_cli slatewick-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
            printf "%s\n" "${COMPREPLY[@]}"' \
            sh "$usr/share/bash-completion/completions/slatewick-cli" "$@"
    }
    offered=$(complete_words slatewick-cli "")
    for c in $commands --help --version; do
        echo "$offered" | grep -qx -- "$c" || fail "completion of 'slatewick-cli <Tab>' lacks '$c' (got: $(echo $offered))"
    done
    offered=$(complete_words slatewick-cli check --format "")
    [ "$(echo $offered)" = "text csv" ] || fail "completion of 'check --format <Tab>' gave '$(echo $offered)'"
    offered=$(complete_words slatewick-cli export --)
    [ "$(echo $offered)" = "--output --type --help" ] || fail "completion of 'export --<Tab>' gave '$(echo $offered)'"
fi

# --- desktop entry and metadata ---------------------------------------------------------------
if [ "$kind" = gui ]; then
    desktop=$usr/share/applications/$app_id.desktop
    metainfo=$usr/share/metainfo/$app_id.metainfo.xml
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$usr/bin/${exec_line%% *}" ] || fail "the desktop entry starts '$exec_line', which is not installed"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon '$icon' is not installed"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
    grep -q "<screenshot" "$metainfo" || fail "the metadata has no screenshot"
    grep -q "<description>" "$metainfo" || fail "the metadata has no description"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
    else
        echo "desktop-file-validate not installed: desktop entry not validated"
    fi
    if command -v appstreamcli >/dev/null 2>&1; then
        appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
    else
        echo "appstreamcli not installed: metadata not validated"
    fi
fi

[ "$failures" -eq 0 ] || { echo "$failures problem(s) in the staged install" >&2; exit 1; }
echo "staged install complete: $(cd "$usr" && find . -type f | wc -l) files"
