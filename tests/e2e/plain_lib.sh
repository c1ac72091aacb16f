# Helpers for end-to-end tests that run drelk as a plain command, without a terminal: a temporary
# folder in $tmp (removed at the end), failures counted, and one check of a run's status and
# standard error.
#
# A test sources this file, runs its checks and ends with plain_finish.

set -u
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

plain_finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo PASS
  exit 0
}

# plain_check NAME STATUS STDERR-TEXT COMMAND...: runs COMMAND in $tmp (at most 20 s, standard
# input empty; standard output in $tmp/NAME.out, standard error in $tmp/NAME.err). It must end
# with STATUS, and its standard error must hold STDERR-TEXT (or be empty when that is "").
plain_check() {
  local name="$1" status="$2" message="$3"
  shift 3
  (cd "$tmp" && timeout 20 "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" </dev/null)
  local got=$?
  [ "$got" = "$status" ] || fail "$name: status $got, not $status ($(cat "$tmp/$name.err"))"
  if [ -n "$message" ]; then
    grep -qF -- "$message" "$tmp/$name.err" || fail "$name: standard error lacks '$message': $(cat "$tmp/$name.err")"
  elif [ -s "$tmp/$name.err" ]; then
    fail "$name: unexpected standard error: $(cat "$tmp/$name.err")"
  fi
  return 0
}
