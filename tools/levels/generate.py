#!/usr/bin/env python3
"""Writes content/levels/level-NN.json for every row of design.csv.

design.csv holds one row per map level:
  level        1..75
  difficulty   levelDifficulty: scales enemy health, experience and weapon damage
  waves        number of waves
  first_size   enemies in the first wave; the waves grow evenly up to
  last_size    enemies in the last wave (a siege tower takes one place and brings two troopers)
  mix          "kind:weight ..." - how often each kind is drawn for a place in a wave
  supply       "n ..." - after this many waves beaten the supply pig runs
  finale       "kind[*][:count] ..." - extra enemies for the last wave; * marks an elite,
               whose values come from elites.csv
  loot         "silver golden diamonds" dropped by each ordinary enemy (elites drop their
               own, towers nothing); empty keeps each kind's own drop
  note         free text for the designer

The enemies' places are drawn from a generator seeded with the level number, so the same
table always gives the same files. A kind that joins the mix in a level (it was not in the
row before) appears at least once in that level, so new enemies are never left to chance.

  generate.py            rewrite the files
  generate.py --check    exit 1 if any file differs from what the table gives
"""

import argparse
import csv
import json
import random
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OUT_DIR = ROOT / "content" / "levels"

KINDS = ["melee", "parachute", "thrower", "patroller", "trooper", "siegeTower", "rammer", "rider"]

# Where each kind enters, as a distance from the centre of the field (the castle stands at 0).
# Later enemies on the same side queue up behind, so a wave arrives as a stream, not a lump.
ENTRY_X = {
    "melee": 14.0,
    "thrower": 14.5,
    "patroller": 13.5,
    "trooper": 14.5,
    "rammer": 15.0,
    "rider": 16.0,
    "siegeTower": 18.0,
}
QUEUE_GAP = (1.2, 2.6)
# Parachutists drop in over the field, inside the entry points.
PARACHUTE_X = (3.0, 11.0)
PARACHUTE_Y = (7.0, 9.5)
# Kinds kept rare within one wave: more than this many of them would be a wall.
PER_WAVE_LIMIT = {"siegeTower": 1, "rider": 2}
MAX_LEVEL = 75


class DesignError(Exception):
    pass


def parse_tokens(text, where, weighted):
    """'melee:3 thrower' -> [('melee', False, 3), ('thrower', False, 1)]; 'rider*' marks an elite."""
    out = []
    for token in text.split():
        name, _, count = token.partition(":")
        elite = name.endswith("*")
        name = name.rstrip("*")
        if name not in KINDS:
            raise DesignError(f"{where}: unknown enemy kind '{name}'")
        if elite and weighted:
            raise DesignError(f"{where}: elites (*) belong in the finale, not the mix")
        try:
            n = int(count) if count else 1
        except ValueError:
            raise DesignError(f"{where}: '{token}' needs a whole number after ':'") from None
        if n < 1:
            raise DesignError(f"{where}: '{token}' must be at least 1")
        out.append((name, elite, n))
    return out


def read_elites(path):
    elites = {}
    with open(path, newline="") as f:
        for line, row in enumerate(csv.DictReader(f), start=2):
            where = f"{path.name} line {line}"
            kind = row["kind"]
            if kind not in KINDS:
                raise DesignError(f"{where}: unknown enemy kind '{kind}'")
            values = {}
            for key in ("health", "speed", "exp"):
                if row[key].strip():
                    values[key] = float(row[key])
            if row["coins"].strip():
                values["coins"] = [int(c) for c in row["coins"].split()]
            if row["difficult"].strip():
                values["difficult"] = int(row["difficult"])
            elites[kind] = values
    return elites


def read_design(path):
    rows = []
    with open(path, newline="") as f:
        for line, row in enumerate(csv.DictReader(f), start=2):
            where = f"{path.name} line {line}"
            try:
                level = int(row["level"])
                r = {
                    "level": level,
                    "difficulty": float(row["difficulty"]),
                    "waves": int(row["waves"]),
                    "first_size": int(row["first_size"]),
                    "last_size": int(row["last_size"]),
                    "mix": parse_tokens(row["mix"], where + " mix", weighted=True),
                    "supply": [int(s) for s in row["supply"].split()],
                    "finale": parse_tokens(row["finale"], where + " finale", weighted=False),
                    "loot": [int(c) for c in row.get("loot", "").split()],
                }
            except (KeyError, ValueError, TypeError) as e:
                raise DesignError(f"{where}: {e}") from None
            if level != len(rows) + 1:
                raise DesignError(f"{where}: expected level {len(rows) + 1}, found {level}")
            if r["waves"] < 1 or r["first_size"] < 1 or r["last_size"] < 1:
                raise DesignError(f"{where}: waves and wave sizes must be at least 1")
            if r["loot"] and (len(r["loot"]) != 3 or min(r["loot"]) < 0):
                raise DesignError(f"{where}: loot is three counts (silver golden diamonds), none below 0")
            if not r["mix"]:
                raise DesignError(f"{where}: the mix is empty")
            for s in r["supply"]:
                if not 1 <= s <= r["waves"]:
                    raise DesignError(f"{where}: supply wave {s} is not between 1 and {r['waves']}")
            rows.append(r)
    if len(rows) != MAX_LEVEL:
        raise DesignError(f"{path.name}: {len(rows)} levels, expected {MAX_LEVEL}")
    return rows


def wave_sizes(row):
    n, a, b = row["waves"], row["first_size"], row["last_size"]
    if n == 1:
        return [b]
    return [round(a + (b - a) * w / (n - 1)) for w in range(n)]


def draw_kinds(rng, row, size, wave_index):
    names = [k for k, _, _ in row["mix"]]
    weights = [w for _, _, w in row["mix"]]
    kinds, counts = [], {}
    for _ in range(size):
        for _attempt in range(20):
            k = rng.choices(names, weights)[0]
            # The first wave of a level is a warm-up: no towers.
            if k == "siegeTower" and wave_index == 0:
                continue
            if counts.get(k, 0) >= PER_WAVE_LIMIT.get(k, size):
                continue
            break
        else:
            k = "melee"
        counts[k] = counts.get(k, 0) + 1
        kinds.append(k)
    return kinds


def place(rng, kind, queues, side):
    if kind == "parachute":
        x = side * rng.uniform(*PARACHUTE_X)
        return {"posX": round(x, 1), "posY": round(rng.uniform(*PARACHUTE_Y), 1)}
    queue = queues.setdefault((side, kind == "siegeTower"), [0.0])
    x = side * (ENTRY_X[kind] + queue[0])
    queue[0] += rng.uniform(*QUEUE_GAP) * (2 if kind == "siegeTower" else 1)
    return {"posX": round(x, 1)}


def build_level(row, previous, elites):
    rng = random.Random(row["level"] * 7919)
    sizes = wave_sizes(row)
    planned = [draw_kinds(rng, row, size, w) for w, size in enumerate(sizes)]

    # A kind new to this level's mix is shown at least once, in the second wave if there is one.
    old = {k for k, _, _ in previous["mix"]} if previous else set()
    debut = min(1, len(planned) - 1)
    for kind in [k for k, _, _ in row["mix"] if k not in old and previous]:
        if not any(kind in wave for wave in planned):
            slot = next((i for i, k in enumerate(planned[debut]) if k == "melee"), 0)
            planned[debut][slot] = kind

    wages = []
    for w, kinds in enumerate(planned):
        entries = [(k, False) for k in kinds]
        if w == len(planned) - 1:
            for kind, elite, count in row["finale"]:
                entries += [(kind, elite)] * count
        queues = {}
        enemies = []
        for kind, elite in entries:
            side = -1 if rng.random() < 0.5 else 1
            enemy = {"kind": kind}
            enemy.update(place(rng, kind, queues, side))
            if row["loot"] and kind != "siegeTower" and not elite:
                enemy["coins"] = row["loot"]
            if elite:
                if kind not in elites:
                    raise DesignError(f"level {row['level']}: no elite values for '{kind}' in elites.csv")
                enemy.update(elites[kind])
            enemies.append(enemy)
        wages.append({"wageName": f"Wage {w + 1}", "enemies": enemies})

    return {
        "note": "Generated by tools/levels/generate.py from tools/levels/design.csv; edit the table, not this file.",
        "level": row["level"],
        "levelDifficulty": row["difficulty"],
        "supplyWages": row["supply"],
        "wages": wages,
    }


def dump(level):
    """One enemy per line: the files stay readable and their diffs small."""
    lines = ["{"]
    for key in ("note", "level", "levelDifficulty", "supplyWages"):
        lines.append(f"  {json.dumps(key)}: {json.dumps(level[key])},")
    lines.append('  "wages": [')
    for i, wage in enumerate(level["wages"]):
        lines.append(f'    {{"wageName": {json.dumps(wage["wageName"])}, "enemies": [')
        body = [f"      {json.dumps(e)}" for e in wage["enemies"]]
        lines.append(",\n".join(body))
        lines.append("    ]}" + ("," if i + 1 < len(level["wages"]) else ""))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--design", type=Path, default=HERE / "design.csv")
    parser.add_argument("--elites", type=Path, default=HERE / "elites.csv")
    parser.add_argument("--out", type=Path, default=OUT_DIR)
    args = parser.parse_args()
    try:
        rows = read_design(args.design)
        elites = read_elites(args.elites)
        files = {}
        for i, row in enumerate(rows):
            files[f"level-{row['level']:02d}.json"] = dump(build_level(row, rows[i - 1] if i else None, elites))
    except DesignError as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 2

    if args.check:
        stale = [name for name, text in files.items()
                 if not (args.out / name).is_file() or (args.out / name).read_text() != text]
        for name in stale:
            print(f"{args.out / name} is out of date; run tools/levels/generate.py", file=sys.stderr)
        return 1 if stale else 0

    args.out.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        (args.out / name).write_text(text)
    print(f"wrote {len(files)} levels to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
