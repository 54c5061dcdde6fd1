#!/usr/bin/env python3
"""Writes every Hedgerow picture under assets/pictures/ (flat-vector SVG, nanosvg-safe).

Usage: python3 tools/art/make_pictures.py [group ...]   (groups: plants monsters bosses magic field ui menus dev ads)
Each file is checked to be well-formed XML with width, height and viewBox.
"""
import json
import os
import sys
import xml.dom.minidom

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "pictures"))

written = []


def write(rel, doc_or_text):
    text = doc_or_text if isinstance(doc_or_text, str) else doc_or_text.svg()
    if not isinstance(doc_or_text, str):
        x0, y0, x1, y1 = doc_or_text.bb
        if x0 < -1 or y0 < -1 or x1 > doc_or_text.w + 1 or y1 > doc_or_text.h + 1:
            print("  overflow: %s bbox %.0f %.0f %.0f %.0f" % (rel, x0, y0, x1, y1))
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(text)
    written.append(path)


def check(path):
    dom = xml.dom.minidom.parse(path)
    svg = dom.documentElement
    assert svg.tagName == "svg", path
    for a in ("width", "height", "viewBox"):
        assert svg.getAttribute(a), "%s lacks %s" % (path, a)
    for bad in ("filter", "mask", "clipPath", "text", "use", "style", "image"):
        assert not dom.getElementsByTagName(bad), "%s uses <%s>" % (path, bad)


def main(groups):
    import plants, monsters, bosses, items, field, ui, menus, dev, ads  # noqa: E401
    mods = dict(plants=plants, monsters=monsters, bosses=bosses, magic=items, field=field, ui=ui, menus=menus, dev=dev, ads=ads)
    for g in groups or mods:
        mods[g].build(write)
    rig = {"plants": plants.rig_table(), "monsters": monsters.rig_table(), "bosses": bosses.rig_table()}
    def rnd(v):
        if isinstance(v, dict):
            return {k: rnd(x) for k, x in v.items()}
        if isinstance(v, (list, tuple)):
            return [rnd(x) for x in v]
        if isinstance(v, float):
            v = round(v, 1)
            return int(v) if v == int(v) else v
        return v

    rig = rnd(rig)
    lines = ["{"]
    for gi, (group, kinds) in enumerate(sorted(rig.items())):
        lines.append(' "%s": {' % group)
        for ki, (kind, parts) in enumerate(sorted(kinds.items())):
            lines.append('  "%s": %s%s' % (kind, json.dumps(parts, sort_keys=True), "," if ki < len(kinds) - 1 else ""))
        lines.append(" }" + ("," if gi < len(rig) - 1 else ""))
    lines.append("}")
    with open(os.path.join(HERE, "joints.json"), "w") as fh:
        fh.write("\n".join(lines) + "\n")
    big = []
    for p in written:
        if p.endswith(".svg"):
            check(p)
            if os.path.getsize(p) > 12000:
                big.append((os.path.getsize(p), os.path.relpath(p, ROOT)))
    print("%d files written and checked" % len(written))
    for s, p in sorted(big, reverse=True):
        print("  large: %s %d bytes" % (p, s))


if __name__ == "__main__":
    main(sys.argv[1:])
