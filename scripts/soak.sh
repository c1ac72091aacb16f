#!/usr/bin/env bash
# A soak of the interactive program: drelk in a tmux pane for the given number of minutes
# (default 10) of random keys, window resizes and pastes. Every minute it prints drelk's resident
# memory and the anonymous part of it; at the end it ends drelk with Ctrl+C and checks that the terminal came back as it was:
# the same `stty -g`, the alternate screen left and the cursor shown.
#   scripts/soak.sh [minutes]
# drelk is built in build-soak (DRELK_SOAK_BUILD) as a normal build: the sanitizers' own memory
# (ASan's quarantine) would hide whether drelk's stays flat. Not a test: it takes minutes and its
# figures are read by a person. Exits 1 when drelk ended early, its memory grew or the terminal
# was not restored.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
minutes=${1:-10}
if ! [[ $minutes =~ ^[0-9]+$ ]] || [ "$minutes" -eq 0 ]; then
  echo "usage: scripts/soak.sh [minutes]   (a whole number of minutes, at least 1)" >&2
  exit 2
fi
out=${DRELK_SOAK_BUILD:-$top/build-soak}
jobs=${DRELK_JOBS:-8}
bash "$top/scripts/setup.sh"
cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRELK_ASSERTIONS=ON -DDRELK_TESTS=OFF -DDRELK_BENCH=OFF >/dev/null
cmake --build "$out" -j "$jobs" --target drelk screen_libraries >/dev/null

work=$(mktemp -d)
socket=drelk-soak-$$
soak_tmux() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  soak_tmux kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  rm -rf "$work"
}
trap cleanup EXIT

# The pane's shell notes the terminal's modes before and after drelk, and then stays, so that the
# pane's state can be read once drelk has ended.
# It runs in the soak's own folder, where F12 saves its screens.
cat >"$work/pane.sh" <<EOF
cd "$work"
stty -g >"$work/stty.before"
"$out/drelk" /S --no-sound
echo \$? >"$work/status"
stty -g >"$work/stty.after"
exec sleep 100000
EOF
soak_tmux new-session -d -s soak -x 80 -y 25 "bash $work/pane.sh"
soak_tmux set-option -g window-size manual
pane_pid=$(soak_tmux display-message -p -t soak '#{pane_pid}')
drelk_pid=""
for _ in $(seq 100); do
  drelk_pid=$(pgrep -P "$pane_pid" -x drelk || true)
  [ -n "$drelk_pid" ] && break
  sleep 0.1
done
if [ -z "$drelk_pid" ]; then
  echo "soak: drelk did not start" >&2
  exit 1
fi

rss() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$drelk_pid/status" 2>/dev/null || true; }
# The anonymous part of it (heap, stacks): what a leak grows. The rest is the pages of the program
# and its libraries, which come in as code runs for the first time (a calculator not seen yet).
anonymous() { sed -n 's/^Anonymous:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$drelk_pid/smaps_rollup" 2>/dev/null || true; }
alive() { [ -e "/proc/$drelk_pid" ] && [ ! -e "$work/status" ]; }

# The keys: menu digits and value characters, the field keys, the result letters R L M, cursor
# and function keys. Left out are what ends or stops drelk on purpose (Ctrl+C, Ctrl+Z, Ctrl+\,
# the result letter E, main menu item 5), so that one process takes every key of the soak.
named=(Enter Enter Enter Escape BSpace Tab Left Right Up Down Home End IC DC PPage NPage
       F1 F2 F3 F4 F6 F10 F12 C-Left C-Right C-d C-t M-x M-1 C-a Space)
typed=(0 1 2 3 4 6 7 8 9 . - k K m M u n p r R l L M x q '*' 'µ' 'Ω' '°')
sizes=("80 25" "80 25" "100 30" "132 43" "81 26" "79 25" "80 24" "60 20" "200 60")
keys=0 pastes=0 pasted=0 resizes=0
random_paste() {
  local text="" count=${1:-$((1 + RANDOM % 40))} i
  # Now and then a large one, as a paste of a whole file would be.
  [ -z "${1:-}" ] && [ $((RANDOM % 20)) -eq 0 ] && count=$((1000 + RANDOM % 2000))
  for ((i = 0; i < count; i++)); do
    case $((RANDOM % 4)) in
      0) text+="${typed[RANDOM % ${#typed[@]}]}" ;;
      1) text+="$((RANDOM % 1000))" ;;
      2) text+=$'\r' ;;
      3) text+="${RANDOM:0:1}k"$'\r' ;;
    esac
  done
  # No 5 or E: main menu item 5 and the result letter E end drelk.
  printf '%s' "$text" | tr -d '5eE'
}

sleep 1
# While drelk runs the pane shows the alternate screen without a cursor (at a menu): the checks at
# the end see a change.
read -r alternate cursor < <(soak_tmux display-message -p -t soak '#{alternate_on} #{cursor_flag}')
echo "soak: drelk (pid $drelk_pid) for $minutes minute(s); resident memory at the start: $(rss) kB;" \
  "alternate screen $alternate, cursor shown $cursor"
# A warm-up first: drelk's buffers grow to the largest window and the largest paste of the soak
# once, so that what the minutes show after it is what stays.
for size in "${sizes[@]}" "80 25"; do
  soak_tmux resize-window -t soak -x "${size% *}" -y "${size#* }"
  sleep 0.3
done
random_paste 3000 >"$work/paste"
soak_tmux load-buffer -b soak "$work/paste"
soak_tmux paste-buffer -d -b soak -t soak
sleep 2
echo "soak: after a warm-up of every window size and a paste of $(wc -c <"$work/paste") bytes:" \
  "resident $(rss) kB, anonymous $(anonymous) kB"
declare -A screens=()  # the different screens seen, sampled now and then, to show the keys get about
steps=0
samples=()
start=$(date +%s)
for ((minute = 1; minute <= minutes; minute++)); do
  until_time=$((start + minute * 60))
  while [ "$(date +%s)" -lt "$until_time" ] && alive; do
    case $((RANDOM % 40)) in
      0)
        size=${sizes[RANDOM % ${#sizes[@]}]}
        soak_tmux resize-window -t soak -x "${size% *}" -y "${size#* }"
        resizes=$((resizes + 1))
        ;;
      1 | 2)
        random_paste >"$work/paste"
        soak_tmux load-buffer -b soak "$work/paste"
        soak_tmux paste-buffer -d -b soak -t soak
        pastes=$((pastes + 1))
        pasted=$((pasted + $(wc -c <"$work/paste")))
        ;;
      *)
        batch=()
        for ((i = 0; i < 1 + RANDOM % 8; i++)); do
          if [ $((RANDOM % 3)) -eq 0 ]; then
            batch+=("${named[RANDOM % ${#named[@]}]}")
          else
            batch+=("${typed[RANDOM % ${#typed[@]}]}")
          fi
        done
        soak_tmux send-keys -t soak "${batch[@]}"
        keys=$((keys + ${#batch[@]}))
        ;;
    esac
    steps=$((steps + 1))
    if [ $((steps % 50)) -eq 0 ]; then
      screens[$(soak_tmux capture-pane -p -t soak | md5sum | cut -c1-12)]=1
    fi
    sleep 0.02
  done
  alive || break
  resident=$(rss)
  samples+=("$(anonymous)")
  echo "soak: minute $minute: resident $resident kB, anonymous ${samples[-1]} kB; keys $keys," \
    "pastes $pastes ($pasted bytes), resizes $resizes"
done

# The pane's shell writes drelk's status and the modes after it.
wait_for_end() {
  for _ in $(seq 100); do
    [ -s "$work/stty.after" ] && break
    sleep 0.1
  done
}
failed=0
if ! alive; then
  wait_for_end
  echo "soak: drelk ended early (status $(cat "$work/status" 2>/dev/null || echo unknown)); its last screen:"
  soak_tmux capture-pane -p -t soak -S -30
  failed=1
else
  soak_tmux resize-window -t soak -x 80 -y 25
  soak_tmux send-keys -t soak C-c
  wait_for_end
  echo "soak: ended with Ctrl+C, status $(cat "$work/status" 2>/dev/null || echo unknown)"
fi

# Memory: after the first minute (start-up, the first pictures, the buffers reaching their size)
# the anonymous memory must not grow by more than 256 kB.
if [ ${#samples[@]} -ge 2 ]; then
  first=${samples[0]} highest=${samples[0]}
  for sample in "${samples[@]}"; do [ "$sample" -gt "$highest" ] && highest=$sample; done
  growth=$((highest - first))
  if [ "$growth" -le 256 ]; then
    echo "soak: anonymous memory flat: ${first} kB after the first minute, at most ${highest} kB after"
  else
    echo "soak: anonymous memory GREW by $growth kB: ${samples[*]}"
    failed=1
  fi
fi

if [ -s "$work/stty.after" ] && cmp -s "$work/stty.before" "$work/stty.after"; then
  echo "soak: terminal modes restored (stty -g the same)"
else
  echo "soak: terminal modes NOT restored: $(cat "$work/stty.before") / $(cat "$work/stty.after" 2>/dev/null)"
  failed=1
fi
read -r alternate cursor < <(soak_tmux display-message -p -t soak '#{alternate_on} #{cursor_flag}')
if [ "$alternate" = 0 ]; then echo "soak: alternate screen left"; else echo "soak: alternate screen STILL ON"; failed=1; fi
if [ "$cursor" = 1 ]; then echo "soak: cursor shown"; else echo "soak: cursor STILL HIDDEN"; failed=1; fi
echo "soak: $keys keys, $pastes pastes ($pasted bytes), $resizes resizes in $minutes minute(s);" \
  "${#screens[@]} different screens sampled, $(find "$work" -name 'drelk-*.png' | wc -l) saved with F12"
exit "$failed"
