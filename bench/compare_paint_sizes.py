#!/usr/bin/env python3
"""Two painters' paints, paint by paint, from the files `drelk_painter_bytes -s` writes (each line:
a paint's size, a hash of the terminal state it leaves, 1 where it starts from nothing it knows of
the terminal). A paint compares fairly where both painters start it from the same terminal state:
such a paint may not come out longer. Prints the counts and the first of any that grew; exits 1
where one did.
Usage: compare_paint_sizes.py OLD-sizes.txt NEW-sizes.txt"""
import sys


def paints(path):
    with open(path) as lines:
        return [(int(size), state, fresh == '1') for size, state, fresh in (line.split() for line in lines)]


old, new = paints(sys.argv[1]), paints(sys.argv[2])
if len(old) != len(new):
    sys.exit(f'{len(old)} paints against {len(new)}: not the same cases')
shorter = sum(1 for a, b in zip(old, new) if b[0] < a[0])
saved = sum(a[0] - b[0] for a, b in zip(old, new) if b[0] < a[0])
longer = sum(1 for a, b in zip(old, new) if b[0] > a[0])
added = sum(b[0] - a[0] for a, b in zip(old, new) if b[0] > a[0])
same_state = [i for i in range(len(old)) if old[i][2] or (i > 0 and old[i - 1][1] == new[i - 1][1])]
grew = [i for i in same_state if new[i][0] > old[i][0]]
print(f'{len(old)} paints: {shorter} shorter ({saved} B), {longer} longer ({added} B); '
      f'{len(same_state)} from the same terminal state, {len(grew)} of them longer')
for i in grew[:20]:
    print(f'  paint {i}: {old[i][0]} -> {new[i][0]} B')
sys.exit(1 if grew else 0)
