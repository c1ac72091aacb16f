# Helpers for end-to-end tests: the built drelk in a detached tmux on a private server, keys sent
# with send-keys, the screen read back with capture-pane. Waits poll with a deadline; no test
# sleeps a fixed time to let the program catch up.
#
# A test sources this file, calls e2e_init "$1" (the drelk binary), and runs e2e_* steps.

set -u

E2E_SOCKET="drelk-e2e-$$"
E2E_TMP=""
E2E_DRELK=""
E2E_FAILURES=0

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_init() {
  E2E_DRELK="$(realpath "$1")"
  if ! command -v tmux >/dev/null; then
    echo "SKIP: tmux is not installed"
    exit 77
  fi
  E2E_TMP="$(mktemp -d)"
  trap e2e_cleanup EXIT
}

# e2e_stop_server: ends the tmux server of E2E_SOCKET and removes its socket file, which tmux 3.3
# leaves behind on kill-server.
e2e_stop_server() {
  e2e_tmux kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
}

e2e_cleanup() {
  local socket
  e2e_stop_server
  for socket in "${E2E_CASE_SOCKETS[@]}"; do E2E_SOCKET="$socket" e2e_stop_server; done
  if [ -n "$E2E_TMP" ]; then rm -rf "$E2E_TMP"; fi
}

# e2e_parallel "COMMAND [ARGS]"...: runs each command side by side in a subshell with a tmux server
# of its own, and adds their failed checks to this test's.
E2E_CASE_SOCKETS=()
e2e_parallel() {
  local i command pids=()
  i=0
  for command in "$@"; do
    i=$((i + 1))
    E2E_CASE_SOCKETS+=("$E2E_SOCKET-$i")
    (
      E2E_SOCKET="$E2E_SOCKET-$i"
      E2E_FAILURES=0
      $command
      e2e_stop_server
      exit $((E2E_FAILURES > 255 ? 255 : E2E_FAILURES))
    ) &
    pids+=($!)
  done
  local pid status
  for pid in "${pids[@]}"; do
    status=0
    wait "$pid" || status=$?
    E2E_FAILURES=$((E2E_FAILURES + status))
  done
}

e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILURES=$((E2E_FAILURES + 1))
}

# e2e_finish: the status of the test.
e2e_finish() {
  if [ "$E2E_FAILURES" -ne 0 ]; then
    echo "$E2E_FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "PASS"
  exit 0
}

# e2e_start NAME TERM WIDTH HEIGHT [ARGS...]: runs drelk in a new session. Around it the pane
# records `stty -g` before and after, and the exit status, in $E2E_TMP/NAME.{before,after,status}.
e2e_start() {
  local name="$1" term="$2" width="$3" height="$4"
  shift 4
  local script="$E2E_TMP/$name.sh"
  {
    echo "cd '$PWD'"
    echo "stty -g > '$E2E_TMP/$name.before'"
    printf 'TERM=%q %q' "$term" "$E2E_DRELK"
    printf ' %q' "$@"
    echo
    echo "echo \$? > '$E2E_TMP/$name.status.tmp'"
    echo "stty -g > '$E2E_TMP/$name.after'"
    echo "mv '$E2E_TMP/$name.status.tmp' '$E2E_TMP/$name.status'"
    echo "exec sleep 600"
  } >"$script"
  e2e_tmux new-session -d -s "$name" -x "$width" -y "$height" "bash --norc --noprofile '$script'"
}

# e2e_screen NAME: the pane's text, trailing blanks and trailing empty lines removed.
e2e_screen() {
  e2e_tmux capture-pane -p -t "$1" | sed -e 's/[[:space:]]*$//' | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'
}

# e2e_wait_text NAME TEXT [SECONDS]: waits until TEXT is on screen.
e2e_wait_text() {
  local name="$1" text="$2" limit="${3:-10}"
  local deadline=$((SECONDS + limit))
  while [ "$SECONDS" -le "$deadline" ]; do
    e2e_screen "$name" | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  e2e_fail "'$text' did not appear in session $name within ${limit}s; the screen:"
  e2e_screen "$name" >&2
  return 1
}

# e2e_wait_screen NAME FILE [SECONDS]: waits until the screen equals the text in FILE (compared
# as e2e_screen gives it).
e2e_wait_screen() {
  local name="$1" file="$2" limit="${3:-10}"
  local expected
  expected="$(sed -e 's/[[:space:]]*$//' "$file" | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}')"
  local deadline=$((SECONDS + limit))
  while [ "$SECONDS" -le "$deadline" ]; do
    [ "$(e2e_screen "$name")" = "$expected" ] && return 0
    sleep 0.05
  done
  e2e_fail "session $name did not show the screen of $file within ${limit}s; the difference:"
  diff <(echo "$expected") <(e2e_screen "$name") >&2
  return 1
}

# e2e_wait_exit NAME STATUS [SECONDS]: waits for drelk to end with STATUS and checks that the
# terminal's settings are what they were before it started.
e2e_wait_exit() {
  local name="$1" want="$2" limit="${3:-10}"
  local deadline=$((SECONDS + limit))
  while [ ! -f "$E2E_TMP/$name.status" ] && [ "$SECONDS" -le "$deadline" ]; do sleep 0.05; done
  if [ ! -f "$E2E_TMP/$name.status" ]; then
    e2e_fail "drelk in session $name did not end within ${limit}s"
    return 1
  fi
  local got
  got="$(cat "$E2E_TMP/$name.status")"
  [ "$got" = "$want" ] || e2e_fail "session $name: exit status $got, expected $want"
  cmp -s "$E2E_TMP/$name.before" "$E2E_TMP/$name.after" ||
    e2e_fail "session $name: terminal settings changed: $(cat "$E2E_TMP/$name.before") -> $(cat "$E2E_TMP/$name.after")"
}

# e2e_pid NAME: the process id of drelk in the session.
e2e_pid() {
  local pane
  pane="$(e2e_tmux list-panes -t "$1" -F '#{pane_pid}')"
  pgrep -P "$pane" -x "$(basename "$E2E_DRELK")"
}

# e2e_wait_bell NAME [SECONDS]: waits until the program in the session has rung the terminal bell
# (tmux flags the window; drelk rings it for its sounds when it has no sound device).
e2e_wait_bell() {
  local name="$1" limit="${2:-10}"
  local deadline=$((SECONDS + limit))
  while [ "$SECONDS" -le "$deadline" ]; do
    [ "$(e2e_bell "$name")" = 1 ] && return 0
    sleep 0.05
  done
  e2e_fail "session $name did not ring the bell within ${limit}s"
  return 1
}

# e2e_bell NAME: 1 when the session's window has rung the bell, else 0.
e2e_bell() { e2e_tmux display-message -p -t "$1" '#{window_bell_flag}'; }

e2e_keys() {
  local name="$1"
  shift
  e2e_tmux send-keys -t "$name" "$@"
}
