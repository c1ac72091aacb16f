#!/usr/bin/env bash
# A dump or a tone log sent to a descriptor the shell opened ("-", /dev/stdout, /dev/stderr,
# /dev/fd/N) is written through it in place: what the shell wrote around it stays, and a file
# opened for appending keeps what it held.
source "$(dirname "${BASH_SOURCE[0]}")/plain_lib.sh"
drelk=$(realpath "$1")
cd "$tmp" || exit 1
"$drelk" /S --keys 1 --dump text >menu.txt || fail "the plain dump failed"
"$drelk" /S --keys 1 --tone-log tones.txt --dump text >/dev/null || fail "the plain tone log failed"

# around NAME EXPECTED: the file NAME must be HEADER, EXPECTED's lines, FOOTER.
around() {
  diff <(echo HEADER; cat "$2"; echo FOOTER) "$1" >/dev/null || fail "$1 is not HEADER, $2, FOOTER: $(head -3 "$1")"
}

{ echo HEADER; "$drelk" /S --keys 1 --dump text --output /dev/stdout; echo FOOTER; } >stdout.txt
around stdout.txt menu.txt
{ echo HEADER; "$drelk" /S --keys 1 --dump text --output -; echo FOOTER; } >dash.txt
around dash.txt menu.txt
{ echo HEADER; "$drelk" /S --keys 1 --dump text --output /dev/fd/5 5>&1; echo FOOTER; } >fd.txt
around fd.txt menu.txt
echo HEADER >log.txt
"$drelk" /S --keys 1 --dump text --output /dev/stdout >>log.txt
echo FOOTER >>log.txt
around log.txt menu.txt
echo HEADER >err.log
"$drelk" /S --keys 1 --dump text --tone-log /dev/stderr >/dev/null 2>>err.log
echo FOOTER >>err.log
around err.log tones.txt
[ "$(ls -A | grep -c '\.[A-Za-z0-9]\{6\}$')" = 0 ] || fail "temporary files left: $(ls -A)"

# A PNG to standard output, as "--output -" names it.
"$drelk" /S --keys 1 --dump png --output - | head -c 4 | od -An -c | grep -q 'P   N   G' || fail "no PNG on standard output"

plain_finish
