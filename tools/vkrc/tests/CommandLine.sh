#!/bin/sh
# vkrc as the build runs it: the exit status, the message on a bad script, the outputs.
# Usage: CommandLine.sh PATH-TO-VKRC
set -u
vkrc="$1"
dir=$(mktemp -d /tmp/vkrc-cli-XXXXXX)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'STRINGTABLE\n  1 "one"\nEND\nINCLUDE "more.vkrc"\n' > "$dir/good.vkrc"
printf 'MENU 5\n  MENUITEM "A" 1\nEND\n' > "$dir/more.vkrc"
"$vkrc" --depfile "$dir/out.d" "$dir/good.vkrc" "$dir/out.cpp" || fail "a good script failed"
grep -q 'VarnockResources' "$dir/out.cpp" || fail "no resource array in the output"
grep -q "$dir/more.vkrc" "$dir/out.d" || fail "the included file is not in the depfile"

printf 'STRINGTABLE\n  1 "one"\n  70000 "too big"\nEND\n' > "$dir/bad.vkrc"
if "$vkrc" "$dir/bad.vkrc" "$dir/bad.cpp" 2> "$dir/err"; then fail "a bad script compiled"; fi
grep -q "bad.vkrc:3: error: string id 70000 does not fit 16 bits" "$dir/err" || fail "message: $(cat "$dir/err")"
[ ! -e "$dir/bad.cpp" ] || fail "output written for a bad script"

if "$vkrc" "$dir/missing.vkrc" "$dir/x.cpp" 2> /dev/null; then fail "a missing script compiled"; fi
if "$vkrc" 2> /dev/null; then fail "no arguments accepted"; fi
"$vkrc" --help | grep -q 'usage: vkrc' || fail "no usage on --help"
echo "vkrc command line: ok"
