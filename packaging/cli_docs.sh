#!/bin/sh
# Writes slatewick-cli's manual page and its bash completion from the tool's own help texts, so
# that both always list every command of the tool's command table and every option each command
# takes. A new command needs only its line under "Commands:" in the tool's help and a help text
# of its own ("slatewick-cli NAME --help"); this script picks it up at the next build.
#
#   cli_docs.sh SLATEWICK-CLI VERSION MAN-PAGE-OUT COMPLETION-OUT
set -eu

[ $# -eq 4 ] || { echo "usage: $0 SLATEWICK-CLI VERSION MAN-PAGE-OUT COMPLETION-OUT" >&2; exit 2; }
tool=$1 version=$2 man_out=$3 completion_out=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" --help >"$work/tool.txt"
# The commands: the first word of each line under "Commands:" indented by exactly two blanks.
commands=$(awk '/^Commands:/ { on = 1; next } on && /^[^ ]/ { on = 0 }
                on && /^  [a-z]/ { print $1 }' "$work/tool.txt")
[ -n "$commands" ] || { echo "$0: no commands found in '$tool --help'" >&2; exit 1; }
for c in $commands; do
    "$tool" "$c" --help >"$work/cmd-$c.txt"
    grep -q "^Usage: slatewick-cli $c" "$work/cmd-$c.txt" ||
        { echo "$0: '$tool $c --help' prints no usage line" >&2; exit 1; }
done
command_list=$(echo $commands | sed 's/ /, /g')

# --- Manual page -----------------------------------------------------------------------------
# roff escapes: a backslash, a leading dot or quote, and a hyphen that starts a word (an option)
# as a minus sign.
roff_awk='
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/(^|[ [|(=])-/, "&\\", s); gsub(/-\\/, "\\-", s)
    gsub(/\\--/, "\\-\\-", s)
    if (s ~ /^[.'"'"']/) s = "\\&" s
    return s
}'

{
    printf '.TH SLATEWICK\\-CLI 1 "" "Slatewick %s" "User Commands"\n' "$version"
    echo '.nh'; echo '.ad l'
    printf '.SH NAME\nslatewick\\-cli \\- the command\\-line tool of Slatewick: %s\n' "$command_list"
    echo ".SH SYNOPSIS"
    for c in $commands; do
        sed -n '1s/^Usage: //p' "$work/cmd-$c.txt" | awk "$roff_awk"'{ print ".B " esc($0) ; print ".br" }'
    done
    printf '.B slatewick\\-cli \\-\\-help\n.br\n.B slatewick\\-cli \\-\\-version\n'
    # The tool's description: the paragraph between the usage lines and "Commands:", then the
    # notes after the command list.
    echo ".SH DESCRIPTION"
    awk "$roff_awk"'
        /^Commands:/ { cmds = 1; next }
        NR > 1 && !started && /^$/ { started = 1; next }
        !started { next }
        cmds && /^[^ ]/ { cmds = 0; after = 1 }
        cmds { next }
        /^Exit status:/ { next }
        /^$/ { print ".PP"; next }
        { print esc($0) }' "$work/tool.txt"
    echo ".SH COMMANDS"
    for c in $commands; do
        printf '.SS %s\n' "$c"
        # Usage in bold, the body as paragraphs, options as tagged paragraphs (an option line
        # starts with two blanks and a hyphen, its description follows after two or more blanks).
        awk "$roff_awk"'
            function endblock() { if (nf) print ".fi"; nf = 0 }
            NR == 1 { sub(/^Usage: /, ""); print ".B " esc($0); print ".PP"; next }
            /^Options:/ { endblock(); print ".PP\nOptions:"; opts = 1; next }
            /^$/ { endblock(); if (NR > 2) print ".PP"; opts = 0; next }
            opts && /^  -/ {
                line = substr($0, 3)
                split(line, parts, /  +/)
                tag = parts[1]; text = substr(line, length(tag) + 1); sub(/^ +/, "", text)
                print ".TP\n.B " esc(tag); print esc(text); next
            }
            opts && /^   / { sub(/^ +/, ""); print esc($0); next }
            /^  / { if (!nf) print ".nf"; nf = 1; print esc(substr($0, 3)); next }
            { endblock(); print esc($0) }
            END { endblock() }' "$work/cmd-$c.txt"
    done
    echo ".SH EXIT STATUS"
    sed -n 's/^Exit status: //p' "$work/tool.txt" | awk "$roff_awk"'{ print esc($0) }'
    echo "Each command's section gives its own meaning of status 1."
    echo ".SH SEE ALSO"
    echo ".BR slatewick (1)"
} >"$man_out"

# --- Bash completion -------------------------------------------------------------------------
# Per command: its options (from its help), the options that take a value with their fixed
# choices ("--format text|csv") or kind (DIR: folders), and the extensions of the files it reads
# (from the first argument of its usage line, "SCHEDULE.sch" or "FILE.sch|FILE.ser").
{
    echo "# bash completion for slatewick-cli, made from the tool's help texts by packaging/cli_docs.sh"
    echo "_slatewick_cli() {"
    echo "    local cur prev words cword"
    echo "    _init_completion || return"
    echo "    if [[ \$cword -eq 1 ]]; then"
    echo "        COMPREPLY=(\$(compgen -W '$(echo $commands) --help --version' -- \"\$cur\"))"
    echo "        return"
    echo "    fi"
    echo "    local options='--help' extensions=''"
    echo "    case \${words[1]} in"
    for c in $commands; do
        options=$(awk '/^  -/ { for (i = 1; i <= NF; i++) if ($i ~ /^-/) { o = $i; sub(/,$/, "", o); printf " %s", o } }' \
                  "$work/cmd-$c.txt" | awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^-/) printf "%s ", $i }')
        extensions=$(sed -n '1s/^Usage: slatewick-cli [a-z-]* //p' "$work/cmd-$c.txt" | awk '{ print $1 }' |
                     grep -o '\.[A-Za-z0-9]*' | tr -d . | sort -u | paste -sd '|' -)
        printf "        %s)\n" "$c"
        printf "            options='%s--help' extensions='%s'\n" "$options" "$extensions"
        # Options with a value: "--format text|csv" gives choices, DIR a folder, anything else a file.
        awk -v cmd="$c" '
            /^  -/ {
                n = split($0, f, /  +/); spec = f[2]
                m = split(spec, w, / +/)
                names = ""; value = ""
                for (i = 1; i <= m; i++) {
                    if (w[i] ~ /^-/) { o = w[i]; sub(/,$/, "", o); names = names (names ? "|" : "") o }
                    else value = w[i]
                }
                if (value == "") next
                if (value ~ /\|/ && value !~ /\./) { gsub(/\|/, " ", value); kind = "COMPREPLY=($(compgen -W \x27" value "\x27 -- \"$cur\")); return" }
                else if (value == "DIR") kind = "_filedir -d; return"
                else kind = "_filedir; return"
                print "            case $prev in " names ") " kind " ;; esac"
            }' "$work/cmd-$c.txt"
        printf "            ;;\n"
    done
    echo "        *) return ;;"
    echo "    esac"
    echo "    if [[ \$cur == -* ]]; then"
    echo "        COMPREPLY=(\$(compgen -W \"\$options\" -- \"\$cur\"))"
    echo "    elif [[ -n \$extensions ]]; then"
    echo "        _filedir \"@(\$extensions)\""
    echo "    else"
    echo "        _filedir"
    echo "    fi"
    echo "}"
    echo "complete -F _slatewick_cli slatewick-cli"
} >"$completion_out"
