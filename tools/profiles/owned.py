#!/usr/bin/env python3
"""What campaign players own on entering each map level: the median over the seeds of a
campaign report (castlewatch campaign --seeds A-B --report DIR), written as the table the
sweep's profiles are grown from (game/bot/OwnedProfiles.inc).

    tools/profiles/owned.py DIR/campaign.json > game/bot/OwnedProfiles.inc

Each seed starts from a new player's profile; what it bought before each battle is added up
(the first press of a skill opens it, the later ones train it), and its knight level is the one
the battle before left it on. Per level and field the median of the seeds is kept.
"""
import json
import statistics
import sys

ABILITIES = ["ATTACK", "HEALTH", "DEFENSE", "ENERGY", "SPEED", "EXP"]
SKILLS = ["SKILL1", "SPEED BOOST", "SKILL2", "DEFENSE BOOST", "SKILL3", "FINAL"]
GEAR = ["SWORD", "ARMOR", "HELMET", "GLOVE", "BOOT"]
PETS = ["HECKY", "MOUSE", "GECKO", "TURTY", "GORI", "GORIG"]


def fail(message):
    print(f"owned.py: {message}", file=sys.stderr)
    sys.exit(1)


def states(attempts):
    """The profile entering each level's first attempt."""
    own = {"knight": 1, "combo": 2, **{a: 0 for a in ABILITIES}, **{s: -1 for s in SKILLS},
           **{g: 1 if g == "SWORD" else 0 for g in GEAR}, "pet": 0}
    out, knight = {}, 1
    for a in attempts:
        for b in a.get("bought", []):
            if b.startswith("equip "):
                b = b[6:]
            if b in ABILITIES:
                own[b] += 1
            elif b in SKILLS:
                own[b] += 1  # -1 locked, 0 opened, then its training
            elif b.startswith("ATTACK") and b[6:].isdigit():
                own["combo"] = max(own["combo"], int(b[6:]))
            elif b in PETS:
                own["pet"] = max(own["pet"], PETS.index(b) + 1)
            else:
                for g in GEAR:
                    if b.startswith(g) and b[len(g):].isdigit():
                        own[g] = max(own[g], int(b[len(g):]))
        if a["level"] not in out:
            out[a["level"]] = dict(own, knight=knight)
        knight = a.get("knightLevel", knight)
    return out


def main():
    if len(sys.argv) != 2:
        fail("usage: owned.py CAMPAIGN_JSON")
    try:
        report = json.load(open(sys.argv[1]))
    except (OSError, ValueError) as e:
        fail(f"cannot read {sys.argv[1]}: {e}")
    seeds = [states(s["attempts"]) for s in report.get("seeds", [])]
    if len(seeds) < 16:
        fail(f"{len(seeds)} seeds: the medians want 16 or more")
    fields = ["knight", "combo"] + ABILITIES + SKILLS + GEAR + ["pet"]
    print("// Made by tools/profiles/owned.py from a campaign of", len(seeds), "seeds, player",
          report.get("player", "expert") + "; do not edit.")
    print("// " + ", ".join(f.lower().replace(" ", "") for f in fields))
    last = None
    for level in range(1, 76):
        have = [s[level] for s in seeds if level in s]
        if have:
            row = [int(statistics.median_low([h[f] for h in have])) for f in fields]
            last = row
        elif last is None:
            fail(f"no seed reached level {level}")
        print("{" + ", ".join(str(v) for v in last) + "},")


main()
