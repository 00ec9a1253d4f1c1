#!/usr/bin/python3
"""Draws the difficulty curve written by `ringmerge-level curve --csv`:
   plot_curve.py CURVE.csv OUT.png
Bars: the casual player's loss rate per level; line: the solver's safe-move share."""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plot_curve.py CURVE.csv OUT.png")
    rows = []
    with open(sys.argv[1], newline="") as f:
        for row in csv.DictReader(f):
            if row["loss_rate"]:
                rows.append(row)
    if not rows:
        sys.exit(sys.argv[1] + ": no measured level")
    index = [int(r["index"]) for r in rows]
    loss = [100 * float(r["loss_rate"]) for r in rows]
    safe = [100 * float(r["safe_move_share"]) if r["safe_move_share"] else None for r in rows]
    colours = ["#D55E00" if v >= 60 else "#E69F00" if v >= 30 else "#56B4E9" for v in loss]

    fig, ax = plt.subplots(figsize=(12, 4.5), dpi=100)
    ax.bar(index, loss, color=colours, width=0.8, label="casual player's loss rate")
    ax.plot(index, [s if s is not None else float("nan") for s in safe], color="#333333",
            linewidth=1, marker=".", markersize=3, label="safe moves (solver)")
    window = 9
    trend = []
    for i in range(len(loss)):
        part = loss[max(0, i - window // 2): i + window // 2 + 1]
        trend.append(sum(part) / len(part))
    ax.plot(index, trend, color="#009E73", linewidth=2, label="loss, 9-level average")
    for level in (30, 60):
        ax.axhline(level, color="#999999", linewidth=0.8, linestyle="--")
    ax.set_xlim(0.3, max(index) + 0.7)
    ax.set_ylim(0, 105)
    ax.set_xlabel("level")
    ax.set_ylabel("%")
    ax.set_title("Ringmerge difficulty curve (%d plays per level)" % int(rows[0]["plays"]))
    ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(sys.argv[2])


if __name__ == "__main__":
    main()
