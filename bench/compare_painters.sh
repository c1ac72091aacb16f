#!/usr/bin/env bash
# What a terminal shows of two painters' bytes: the walk painted by each (drelk_painter_bytes -w
# from two builds), shown in tmux panes of 80 x 25 from the start to every 20th frame, and the
# cells compared (glyph, background, attributes, and the foreground where it shows: not a blank's).
# Prints the cells that differ at each point; 0 everywhere means the two show the same.
# Usage: bash bench/compare_painters.sh OLD/drelk_painter_bytes NEW/drelk_painter_bytes [TERM]
set -eu
old=$1 new=$2 term=${3:-tmux-256color}
dir=$(mktemp -d)
socket=compare-painters-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
"$old" -w "$term" "$dir/old"
"$new" -w "$term" "$dir/new"
points=$(cd "$dir" && ls old.* | sed 's/^old\.//' | sort -n)
for n in $points; do
  for v in old new; do
    tmux -L "$socket" -f /dev/null new-session -d -s "$v$n" -x 80 -y 25 "stty raw -echo; cat $dir/$v.$n; sleep 60"
  done
done
sleep 3
for n in $points; do
  for v in old new; do tmux -L "$socket" capture-pane -t "$v$n" -p -e > "$dir/shown-$v-$n"; done
  printf '%4s frames: %s cells differ\n' "$n" "$(python3 - "$dir/shown-old-$n" "$dir/shown-new-$n" <<'PY'
import re, sys

def cells(path):
    fg, bg, attrs = None, None, frozenset()
    screen = []
    for row in open(path, encoding='utf-8', errors='replace').read().split('\n')[:25]:
        line, i = [], 0
        while i < len(row):
            m = re.match(r'\x1b\[([0-9;]*)m', row[i:])
            if m:
                ps = [int(p) if p else 0 for p in m.group(1).split(';')] if m.group(1) else [0]
                k = 0
                while k < len(ps):
                    p = ps[k]
                    if p == 0:
                        fg, bg, attrs = None, None, frozenset()
                    elif p in (38, 48) and k + 2 < len(ps) and ps[k + 1] == 5:
                        fg, bg = (ps[k + 2], bg) if p == 38 else (fg, ps[k + 2])
                        k += 2
                    elif 30 <= p <= 37 or 90 <= p <= 97:
                        fg = p - 30 if p < 90 else p - 82
                    elif 40 <= p <= 47 or 100 <= p <= 107:
                        bg = p - 40 if p < 100 else p - 92
                    elif p in (39, 49):
                        fg, bg = (None, bg) if p == 39 else (fg, None)
                    elif p in (22, 24, 25, 27):
                        attrs = attrs - {p - 20} - ({2} if p == 22 else set())
                    else:
                        attrs = attrs | {p}
                    k += 1
                i += m.end()
                continue
            blank = row[i] == ' ' and not attrs & {4, 7}
            line.append((row[i], None if blank else fg, bg, attrs - ({1, 2} if blank else set())))
            i += 1
        line += [(' ', None, bg, frozenset())] * (80 - len(line))  # the blanks tmux leaves off a row's end
        screen.append(line)
    return screen

a, b = cells(sys.argv[1]), cells(sys.argv[2])
print(sum(x != y for ra, rb in zip(a, b) for x, y in zip(ra, rb)))
PY
)"
done
