#!/usr/bin/env python3
"""Remakes the level catalogue from its recipe: every level after the two tutorials comes from
`ringmerge-level generate` with a shape and a loss-rate window for the casual player, so the
catalogue follows a saw-tooth difficulty curve and can be regrown the same way.

   make_catalogue.py TOOL OUT_DIR [--from N] [--to N]

TOOL is the ringmerge-level binary. Level1.json and Level2.json (the tutorials) are never
written. The seed of level N is fixed, so the same recipe gives the same files."""
import argparse
import json
import os
import subprocess
import sys

# Shapes: (name, generate options, typical casual loss %, first level that may use it).
# The first level of each idea is where it is introduced.
SHAPES = [
    ("two colours", "--stages 1 --pillars 2 --colours 2 --limit 3", 0, 3),
    ("a full pillar", "--stages 1 --pillars 2 --colours 3 --limit 5", 0, 4),
    ("two stages", "--stages 2 --pillars 2 --colours 3 --limit 5", 0, 5),
    ("six of a colour", "--stages 1 --pillars 2 --colours 2 --per-colour 6 --limit 6", 0, 6),
    ("three stages", "--stages 3 --pillars 2 --colours 2 --limit 3", 0, 7),
    ("three full pillars", "--stages 1 --pillars 3 --colours 3 --limit 3", 2, 15),
    ("two stages of three", "--stages 2 --pillars 3 --colours 3 --limit 3", 4, 15),
    ("six of a colour, three pillars",
     "--stages 1 --pillars 3 --colours 2 --per-colour 6 --limit 4", 3, 15),
    ("room to move", "--stages 1 --pillars 3 --colours 3 --limit 4", 12, 16),
    ("four colours", "--stages 1 --pillars 4 --colours 4 --limit 3", 15, 17),
    ("four colours, two stages", "--stages 2 --pillars 4 --colours 4 --limit 3", 14, 19),
    ("buried rings", "--stages 1 --pillars 4 --colours 3 --per-colour 6 --limit 5", 25, 21),
    ("an empty pillar", "--stages 1 --pillars 4 --colours 3 --limit 3 --empty 1", 30, 27),
    ("four colours, three stages", "--stages 3 --pillars 4 --colours 4 --limit 3", 16, 26),
    ("four colours, roomy", "--stages 1 --pillars 4 --colours 4 --limit 4 --empty 1", 35, 28),
    ("five pillars, one empty", "--stages 1 --pillars 5 --colours 4 --limit 3 --empty 1", 51, 35),
    ("empty pillar, two stages", "--stages 2 --pillars 4 --colours 3 --limit 3 --empty 1", 50, 40),
    ("five colours", "--stages 1 --pillars 5 --colours 5 --limit 4", 68, 70),
    ("buried four colours", "--stages 1 --pillars 5 --colours 4 --per-colour 6 --limit 6 --empty 1",
     68, 84),
    ("six colours", "--stages 1 --pillars 6 --colours 6 --limit 3", 72, 56),
    ("six pillars, one empty", "--stages 1 --pillars 6 --colours 5 --limit 3 --empty 1", 74, 77),
    ("a needed detour", "--stages 1 --pillars 3 --colours 5 --limit 8 --empty 1 --min-detours 1",
     77, 91),
    ("seven colours", "--stages 1 --pillars 7 --colours 7 --limit 3", 88, 98),
]

# The first levels teach and cannot be lost: (shape, hint text).
TEACHING = {
    3: ("two colours", "Three of a colour side by side in the merge area merge."),
    4: ("a full pillar", "A full pillar takes no ring: it goes to the merge area."),
    5: ("two stages", "Clear a stage and the next one slides in."),
    6: ("six of a colour", "Six rings of a colour merge as two triples."),
    7: ("three stages", ""),
    8: ("a full pillar", ""),
    9: ("two stages", ""),
    10: ("six of a colour", ""),
    11: ("three stages", ""),
    12: ("two stages", ""),
    13: ("a full pillar", ""),
    14: ("six of a colour", ""),
}

# Hints on the levels that bring in an idea after the teaching levels.
HINTS = {
    17: "Four colours: a careless move can fill the merge area.",
    21: "Six of a colour, some buried under others.",
    27: "The empty pillar is the only room: park rings there.",
    91: "Not everything to the merge area: park one ring first.",
    98: "Seven colours, seven platforms: make each one count.",
}

CYCLE = 7  # a peak every seven levels, then a breather


def target(n, last):
    """Loss-rate window (percent) for level n: a rising base with a saw-tooth on top."""
    if n in TEACHING:
        return 0, 0
    base = 8 + (n - 15) * 30 / max(1, last - 15)
    step = (n - 15) % CYCLE
    if step == 0:  # breather after a peak
        return 0, max(4, base * 0.4)
    if step == CYCLE - 1:  # peak
        centre = min(90, base + 32 + (10 if n > 0.8 * last else 0))
        return centre - 8, centre + 8
    factor = [None, 0.6, 0.8, 1.0, 1.2, 1.4][step]
    centre = base * factor
    return max(0, centre - 6), centre + 6


def candidates(n, low, high):
    """Shapes introduced by level n: a new idea first on the level that introduces it, then the
    shapes whose typical loss suits the window (taking turns from level to level), then the
    rest by nearness."""
    centre = (low + high) / 2
    open_shapes = [s for s in SHAPES if s[3] <= n]
    new = [s for s in open_shapes if s[3] == n]
    near = [s for s in open_shapes if s[3] != n and abs(s[2] - centre) <= (high - low) / 2 + 8]
    if near:
        k = n % len(near)
        near = near[k:] + near[:k]
    rest = sorted((s for s in open_shapes if s[3] != n and s not in near),
                  key=lambda s: abs(s[2] - centre))
    return new + near + rest


def generate(tool, out, n, shape, low, high, plays, attempts):
    cmd = [tool, "generate"] + shape[1].split() + [
        "--seed", str(1000 * n + 7), "--min-loss", "%.1f" % low, "--max-loss", "%.1f" % high,
        "--plays", str(plays), "--attempts", str(attempts), "--out", out]
    result = subprocess.run(cmd, capture_output=True, text=True)
    return result.returncode == 0, result.stderr.strip()


def set_hint(path, hint):
    with open(path) as f:
        text = f.read()
    text = text.replace('"InfoText": ""', '"InfoText": ' + json.dumps(hint), 1)
    with open(path, "w") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("out_dir")
    parser.add_argument("--from", dest="first", type=int, default=3)
    parser.add_argument("--to", dest="last", type=int, default=100)
    parser.add_argument("--count", type=int, default=100, help="levels in the whole catalogue")
    parser.add_argument("--plays", type=int, default=300)
    args = parser.parse_args()
    for n in range(max(3, args.first), args.last + 1):
        low, high = target(n, args.count)
        path = os.path.join(args.out_dir, "Level%d.json" % n)
        names = [TEACHING[n][0]] if n in TEACHING else None
        shapes = [s for s in SHAPES if s[0] in names] if names else candidates(n, low, high)
        done = False
        # A teaching level must not be lost at all: search longer rather than widen.
        widths, attempts = ((0,), 3000) if n in TEACHING else ((0, 4, 10), 150)
        for widen in widths:
            for shape in shapes[:4]:
                ok, report = generate(args.tool, path, n, shape, max(0, low - widen),
                                      min(100, high + widen), args.plays, attempts)
                if ok:
                    hint = TEACHING[n][1] if n in TEACHING else HINTS.get(n, "")
                    if hint:
                        set_hint(path, hint)
                    print("Level%d  %-28s target %3.0f-%3.0f%%  %s" %
                          (n, shape[0], low, high, report), flush=True)
                    done = True
                    break
            if done:
                break
        if not done:
            sys.exit("Level%d: no level in the window %.0f-%.0f%%" % (n, low, high))


if __name__ == "__main__":
    main()
