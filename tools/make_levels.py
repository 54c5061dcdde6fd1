#!/usr/bin/python3
"""Writes assets/tables/DataLevel.json: the game's levels and their waves.

The table is the content and is committed; this script is how it is made, so that the curve can
be tuned by its few numbers below and checked with tools/balance. Run it from anywhere:

    tools/make_levels.py            # rewrites assets/tables/DataLevel.json
    tools/make_levels.py --print    # a summary of every level, nothing written

The shape of the game:
- levels 1-2 play one row (Walkers only), 3-5 three rows, from 6 on all five;
- a new monster kind comes every few levels (Runner 3, Brute 5, Shielded 6), and a boss ends
  every fifth level;
- waves grow in count (5 to about 60), the heavier kinds take a growing share, and the waits
  shrink (20 s at first, about 3 s late in the game) with groups arriving together later on.
The waves are drawn from a fixed seed, so the file only changes when these numbers do.
"""

import argparse
import json
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "assets" / "tables" / "DataLevel.json"
# The first levels as they were written by hand, before their pace is set below.
HAND_MADE_TABLE = ROOT / "tools" / "hand_made_levels.json"
MONSTERS = ROOT / "assets" / "tables" / "DataMonter.json"

LEVELS = 30
WALKER, RUNNER, BRUTE, SHIELDED = 0, 1, 2, 3
# The bosses by their records' names, in the order they first come (every fifth level).
BOSS_ORDER = ["BossBoCap", "BossGiao", "BossMotMat", "BossLuoiHai", "BossPhapSu"]

# Levels past the hand-made ones reuse these only if HAND_MADE shrinks. The first levels teach
# the lawn at an easy pace: Walkers on one row, then the first Runners
# on three rows.
OPENING = {
    1: [20, 18.5, 17, 15.5, 14],
    2: [20, 18.5, 17.5, 16, 14.5, 13.5, 12],
    3: [20, 19, 17.5, 16, 15, 14, 12.5, 11, 10],
}
OPENING_KINDS = {3: [0, 0, 0, 0, 0, 0, 1, 1, 0]}
# The longest wave of the first levels that bring all five rows, in seconds: they stay short.
EARLY_WAVE_LIMIT = {6: 170.0}


def rows_of(level):
    if level <= 2:
        return 1
    if level <= 5:
        return 3
    return 5


def count_of(level):
    """Monsters in the wave (bosses not counted)."""
    if level in OPENING:
        return len(OPENING[level])
    return round(6 + 1.4 * level + 0.05 * level * level)


def mix_of(level):
    """Weights of the ordinary kinds."""
    w = {WALKER: 10.0}
    if level >= 3:
        w[RUNNER] = 2.0 + 0.25 * level
    if level >= 5:
        w[BRUTE] = 0.8 + 0.18 * level
    if level >= 6:
        w[SHIELDED] = 1.0 + 0.22 * level
    return w


def waits_of(level, count, rng):
    """Waits before each spawn: long at first, shorter through the wave and the game; later
    levels send groups that arrive together."""
    if level in OPENING:
        return list(OPENING[level])
    first = max(6.0, 19.0 - 0.6 * level)
    last = max(1.4, 11.0 - 0.33 * level)
    group_chance = min(0.5, max(0.0, (level - 3) * 0.022))
    waits = []
    for k in range(count):
        f = k / max(1, count - 1)
        base = first + (last - first) * f
        if k > 2 and rng.random() < group_chance:
            waits.append(round(rng.uniform(0.2, 0.8), 1))  # walks in beside the one before
        else:
            waits.append(round(base * rng.uniform(0.85, 1.15), 1))
    limit = EARLY_WAVE_LIMIT.get(level)
    if limit is not None and sum(waits) > limit:
        waits = [round(w * limit / sum(waits), 1) for w in waits]
    return waits


def kinds_of(level, count, rng):
    if level in OPENING_KINDS:
        return list(OPENING_KINDS[level])
    if level <= 2:
        return [WALKER] * count
    weights = mix_of(level)
    kinds = []
    for k in range(count):
        if k < 3:
            kinds.append(WALKER)  # every wave opens with Walkers
            continue
        # The heavy kinds come in the second half first, and ever earlier as levels go on.
        f = k / count
        w = dict(weights)
        if BRUTE in w and f < max(0.0, 0.5 - 0.02 * level):
            del w[BRUTE]
        total = sum(w.values())
        r = rng.uniform(0, total)
        for kind, weight in w.items():
            r -= weight
            if r <= 0:
                kinds.append(kind)
                break
        else:
            kinds.append(WALKER)
    # A new kind is shown at least twice in the level that brings it.
    for new_level, kind in ((3, RUNNER), (5, BRUTE), (6, SHIELDED)):
        if level == new_level and kinds.count(kind) < 2:
            kinds[-2] = kind
            kinds[-4] = kind
    return kinds


def pressure_of(level):
    """Hit points a second that a generated wave brings (its monsters' health over its length):
    it goes on from where the last hand-made levels leave off and rises evenly."""
    return 70.0 + 6.5 * (min(level, 20) - 13) + 3.5 * max(0, level - 20)


def boss_of(level, bosses):
    """The boss that ends the level, or None: every fifth level, the five in turn (the
    hand-made levels bring each of them first)."""
    if level % 5 != 0 or not bosses:
        return None
    return bosses[(level // 5) % len(bosses)]


def templates(kinds, monsters):
    seen = []
    for k in kinds:
        prefab = monsters[k]["prefab"]
        if prefab not in seen:
            seen.append(prefab)
    return seen


# The first levels are hand-made (tools/hand_made_levels.json) and keep their monsters and order:
# the end-to-end tests play them (the opening, the magic and the boss battles). From level 5 on
# their waits shrink a little more each level, so that the pressure rises from the first boss on
# as it does in the generated levels after them.
HAND_MADE = 12


def hand_made_pace(level):
    """The factor on a hand-made level's waits: 1 for the tutorial levels 1-4."""
    return 1.0 if level <= 4 else 1.0 - 0.04 * (level - 4)


def paced(level_record, level):
    f = hand_made_pace(level)
    if f == 1.0:
        return level_record
    out = dict(level_record)
    out["listSwamp"] = [{"monterId": e["monterId"], "lastTime": round(e["lastTime"] * f, 1)}
                        for e in level_record["listSwamp"]]
    return out


def build():
    monsters = json.loads(MONSTERS.read_text(encoding="utf-8"))["monters"]
    kept = json.loads(HAND_MADE_TABLE.read_text(encoding="utf-8"))["levels"][:HAND_MADE]
    names = [m["name"] for m in monsters]
    bosses = [names.index(b) for b in BOSS_ORDER if b in names]
    rng = random.Random(16)
    levels = []
    for level in range(1, LEVELS + 1):
        count = count_of(level)
        kinds = kinds_of(level, count, rng)
        waits = waits_of(level, count, rng)
        boss = boss_of(level, bosses)
        if boss is not None:
            kinds.append(boss)
            waits.append(round(max(6.0, waits[-1] * 2), 1))  # a breath before the boss
        if level <= len(kept):
            levels.append(paced(kept[level - 1], level))
            continue
        # The waits set the pace; their sum is stretched or shrunk to the level's pressure.
        health = sum(monsters[k]["healthBasic"] for k in kinds)
        scale = health / pressure_of(level) / sum(waits)
        waits = [round(w * scale, 1) for w in waits]
        levels.append({
            "id": level,
            "NumberRow": rows_of(level),
            "defaultMonter": templates(kinds, monsters),
            "listSwamp": [{"monterId": k, "lastTime": w} for k, w in zip(kinds, waits)],
        })
    return levels, names


def write(levels):
    # One level a block, one wave entry a line: easy to read in a diff.
    out = ['{', '  "levels": [']
    for i, lv in enumerate(levels):
        out.append('    {')
        out.append(f'      "id": {lv["id"]},')
        out.append(f'      "NumberRow": {lv["NumberRow"]},')
        out.append(f'      "defaultMonter": {json.dumps(lv["defaultMonter"])},')
        out.append('      "listSwamp": [')
        entries = [f'        {{"monterId": {e["monterId"]}, "lastTime": {e["lastTime"]:g}}}'
                   for e in lv["listSwamp"]]
        out.append(",\n".join(entries))
        out.append('      ]')
        out.append('    }' + (',' if i + 1 < len(levels) else ''))
    out.append('  ]')
    out.append('}')
    TABLE.write_text("\n".join(out) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--print", action="store_true", help="summarise, write nothing")
    args = parser.parse_args()
    levels, names = build()
    for lv in levels:
        kinds = {}
        for e in lv["listSwamp"]:
            kinds[names[e["monterId"]]] = kinds.get(names[e["monterId"]], 0) + 1
        length = sum(e["lastTime"] for e in lv["listSwamp"])
        print(f'level {lv["id"]:2d}: {lv["NumberRow"]} rows, {len(lv["listSwamp"]):2d} monsters '
              f'over {length:5.0f} s: ' + ", ".join(f"{k} {v}" for k, v in kinds.items()))
    if not args.print:
        write(levels)
        print(f"wrote {TABLE.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
