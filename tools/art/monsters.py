"""Bog monsters: goofy mossy-green / grey-purple walkers that face left (-x).

Figure space: ground at y = 0 under the hips, y down. Each part is drawn around its
pivot (the joint) and placed with the pivot at the centre of a 256x256 canvas.
"""
from svgkit import Doc, P, rrect, smooth, blob, limb_d, f, dark, mix, eye, fitted, INK, star_pts, write_parts

MOSS, MOSS_D, BOGP = "#8dbb5a", "#5a8a34", "#8a7aa6"
WOOD, WOOD_D = "#a8743c", "#5a3a1a"

# Per-kind look and joint layout.
KINDS = {
    "Walker": dict(skin=MOSS, belly="#c8e08e", rag=BOGP, hip=70, torso=(34, 86, 28), arm=(46, 40), arm_w=(12, 10),
                   leg=(70, 13), head=(54, 50), hat="tuft"),
    "Runner": dict(skin="#9a8ab8", belly="#cfc3e4", rag="#6f9a40", hip=90, torso=(24, 80, 22), arm=(40, 46), arm_w=(9, 7),
                   leg=(90, 10), head=(42, 52), hat="spikes", lean=-10),
    "Brute": dict(skin="#6a9a42", belly="#a9cf7a", rag="#6d5a90", hip=62, torso=(56, 104, 52), arm=(50, 56), arm_w=(17, 14),
                  leg=(62, 19), head=(44, 40), hat="horns", fist=1.6),
    "Shielded": dict(skin="#8c7fa8", belly="#c9bfdc", rag="#6f9a40", hip=70, torso=(34, 86, 28), arm=(40, 30), arm_w=(12, 10),
                     leg=(70, 13), head=(52, 48), hat="mushroom"),
}


def rig(k):
    c = KINDS[k]
    hip = c["hip"]
    tw, th, sw = c["torso"]
    lean = c.get("lean", 0)
    return {
        "leg_back": (10, -hip), "leg_front": (-8, -hip), "body": (0, -hip),
        "arm_back": (sw * 0.45 + lean * 0.6, -hip - th * 0.86), "arm_front": (-sw * 0.45 + lean * 0.8, -hip - th * 0.82),
        "head": (lean - 4, -hip - th + 2),
    }


def hand_at(k):
    a = KINDS[k]["arm"]
    return (-a[0], a[1])


# ---------------------------------------------------------------- parts
def leg(d, k, front):
    c = KINDS[k]
    L, w = c["leg"]
    col = c["skin"] if front else mix(c["skin"], "#3a3050", 0.22)
    d.shape("path", col, grad="h", d=limb_d((0, 0), (-3, L - 8), w, w * 0.85, bend=-4))
    d.shape("path", col, grad="v", d=smooth([(-w - 16, L - 10), (w + 2, L - 14), (w + 4, L + 2), (-w - 22, L + 2)]))
    for i in range(3):
        x = -w - 16 + i * 7
        d.shape("ellipse", "#e9e2c8", line="#7d7358", sw=2.5, grad=None, detail=True, cx=x - 4, cy=L - 1, rx=3.2, ry=2.6)
    if front:
        d.hl("path", d=limb_d((-w * 0.4, 4), (-w * 0.5, L - 16), w * 0.22, w * 0.15), op=0.25)


def arm(d, k, front):
    c = KINDS[k]
    hx, hy = -c["arm"][0], c["arm"][1]
    w0, w1 = c["arm_w"]
    col = c["skin"] if front else mix(c["skin"], "#3a3050", 0.22)
    d.shape("path", col, grad="v", d=limb_d((0, 0), (hx, hy), w0, w1, bend=6))
    fs = c.get("fist", 1.0)
    d.shape("circle", col, grad="r", cx=hx - 2 * fs, cy=hy + 2, r=11 * fs)
    for i, (ox, oy) in enumerate(((-12, -4), (-14, 4), (-10, 11))):
        d.shape("ellipse", "#e9e2c8", line="#7d7358", sw=2.5, grad=None, detail=True,
                cx=hx + ox * fs - 2, cy=hy + oy * fs + 2, rx=3.5, ry=2.6)
    if front:
        d.hl("ellipse", cx=hx * 0.45, cy=hy * 0.45 - w0 * 0.4, rx=abs(hx) * 0.25, ry=w0 * 0.25, op=0.25)


def body(d, k):
    c = KINDS[k]
    tw, th, sw = c["torso"]
    lean = c.get("lean", 0)
    pts = [(-tw, 10), (-tw - 6, -th * 0.4), (-sw + lean, -th * 0.9), (lean, -th), (sw + lean, -th * 0.9), (tw - 2, -th * 0.42), (tw - 4, 10), (0, 18)]
    d.shape("path", c["skin"], grad="v", d=smooth(pts))
    d.flat("path", c["belly"], d=smooth([(-tw + 6, -th * 0.15), (-tw + 4, -th * 0.55), (-tw * 0.3 + lean * 0.5, -th * 0.78),
                                         (tw * 0.25, -th * 0.5), (tw * 0.2, -th * 0.1)]), opacity=0.8)
    # moss patches
    mc = dark(c["skin"], 0.25)
    d.flat("path", mc, detail=True, d=blob(sw * 0.5 + lean, -th * 0.82, 12, 7, 7, 0.25, 3))
    d.flat("path", mc, detail=True, d=blob(tw * 0.55, -th * 0.3, 8, 6, 6, 0.25, 5))
    d.hl("path", d=smooth([(-sw * 0.6 + lean, -th * 0.86), (lean, -th * 0.95), (sw * 0.4 + lean, -th * 0.86), (lean, -th * 0.8)]), op=0.3)
    # ragged shorts
    rag = c["rag"]
    zig = [(tw + 2, -4)]
    n = 7
    for i in range(n + 1):
        x = tw + 2 - (2 * tw + 6) * i / n
        zig.append((x, 24 if i % 2 == 0 else 12))
    zig.append((-tw - 4, -4))
    d.shape("path", rag, grad="v", d="M%s %s Q0 %s %s %s " % (f(-tw - 4), f(-6), f(-14), f(tw + 2), f(-6)) +
            " ".join("L%s %s" % (f(x), f(y)) for x, y in zig[1:]) + " Z")
    d.line("M%s 2 L%s 8" % (f(-tw * 0.3), f(-tw * 0.1)), dark(rag, 0.25), sw=3, detail=True)
    d.line("M%s 0 L%s 8" % (f(tw * 0.4), f(tw * 0.5)), dark(rag, 0.25), sw=3, detail=True)


def head(d, k):
    c = KINDS[k]
    rx, ry = c["head"]
    cx, cy = -6, -ry + 4
    col = c["skin"]
    hat = c["hat"]
    if hat == "horns":
        for s in (-1, 1):
            d.shape("path", "#efe3c2", line="#8a7a56", grad="v", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                f(cx + s * rx * 0.5), f(cy - ry * 0.7), f(cx + s * rx * 1.1), f(cy - ry * 1.1), f(cx + s * rx * 0.9), f(cy - ry * 1.7),
                f(cx + s * rx * 0.7), f(cy - ry * 1.0), f(cx + s * rx * 0.1), f(cy - ry * 0.8)))
    if hat == "spikes":
        for i, a in enumerate((-30, 0, 30)):
            with d.g(tx=cx + 6 + i * 8 - 8, ty=cy - ry * 0.8, rot=a + 10):
                d.shape("path", dark(col, 0.1), d=P((-7, 4), (0, -24), (7, 4)))
    # jaw-heavy goofy head
    pts = [(cx - rx * 1.05, cy + ry * 0.2), (cx - rx * 0.8, cy - ry * 0.75), (cx + rx * 0.1, cy - ry * 1.05),
           (cx + rx * 0.95, cy - ry * 0.55), (cx + rx * 0.95, cy + ry * 0.45), (cx + rx * 0.3, cy + ry * 1.0),
           (cx - rx * 0.7, cy + ry * 1.05)]
    d.shape("path", col, grad="v", d=smooth(pts))
    d.hl("ellipse", cx=cx - rx * 0.15, cy=cy - ry * 0.65, rx=rx * 0.42, ry=ry * 0.16)
    # ear / gill flap at the back
    d.shape("path", col, sw=6, d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx + rx * 0.8), f(cy - ry * 0.1), f(cx + rx * 1.4), f(cy - ry * 0.3), f(cx + rx * 1.25), f(cy + ry * 0.2),
        f(cx + rx * 1.1), f(cy + ry * 0.35), f(cx + rx * 0.8), f(cy + ry * 0.3)))
    # mouth: wide grin with an underbite
    mx, my = cx - rx * 0.35, cy + ry * 0.45
    mw = rx * 0.6
    d.shape("path", "#4a2038", line=INK, sw=4, grad=None, detail=True, d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(mx - mw), f(my - 4), f(mx), f(my + 2), f(mx + mw), f(my - 8), f(mx + mw * 0.2), f(my + ry * 0.5), f(mx - mw), f(my - 4)))
    for tx in (mx - mw * 0.5, mx + mw * 0.25):
        d.shape("path", "#fff8e0", line=INK, sw=2.5, grad=None, detail=True, d=P((tx - 5, my + 2), (tx, my - 10), (tx + 5, my + 1)))
    # mismatched goofy eyes
    big = rx * 0.36
    eye(d, cx - rx * 0.42, cy - ry * 0.25, big, big * 1.1, (-1, 0.2), INK, 0.55)
    lid = dark(col, 0.1) if k in ("Walker", "Brute") else None
    eye(d, cx + rx * 0.22, cy - ry * 0.3, big * 0.72, big * 0.8, (-1, 0.3), INK, 0.55, lid=lid)
    if hat == "tuft":
        d.shape("path", MOSS_D, sw=5, d=blob(cx + 4, cy - ry * 0.98, rx * 0.6, ry * 0.22, 9, 0.3, 7))
        top = cy - ry * 1.05
        d.shape("rect", "#f3e7c9", line="#8a7a56", sw=4, grad=None, **rrect(cx + 12, top - 10, 6, 12, 2))
        d.shape("path", BERRY_CAP, sw=4, grad="v", d="M%s %s Q%s %s %s %s Z" % (
            f(cx + 3), f(top - 8), f(cx + 15), f(top - 26), f(cx + 27), f(top - 8)))
        d.flat("circle", "#ffffff", detail=True, cx=cx + 13, cy=top - 14, r=2.4)
    if hat == "mushroom":
        cap = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - rx * 1.15), f(cy - ry * 0.45), f(cx - rx * 0.9), f(cy - ry * 1.65), f(cx + rx * 0.1), f(cy - ry * 1.6),
            f(cx + rx * 1.1), f(cy - ry * 1.5), f(cx + rx * 1.2), f(cy - ry * 0.4), f(cx), f(cy - ry * 0.7), f(cx - rx * 1.15), f(cy - ry * 0.45))
        d.shape("path", BERRY_CAP, grad="v", d=cap)
        for sx, sy, r in ((-0.55, -1.05, 7), (0.1, -1.3, 6), (0.65, -0.95, 5)):
            d.flat("circle", "#fff4d6", detail=True, cx=cx + rx * sx, cy=cy + ry * sy, r=r)
        d.hl("path", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - rx * 0.8), f(cy - ry * 0.8), f(cx - rx * 0.6), f(cy - ry * 1.45), f(cx + rx * 0.1), f(cy - ry * 1.45),
            f(cx - rx * 0.5), f(cy - ry * 1.25), f(cx - rx * 0.8), f(cy - ry * 0.8)), op=0.3)


BERRY_CAP = "#d94a4a"


# ---------------------------------------------------------------- the door shield
def shield(d, stage):
    """Wooden door held by its back grip (pivot). stage 0 intact .. 3 almost gone."""
    x0, y0, w, h = -52, -82, 56, 160
    boards = 4
    bw = w / boards
    # how much of each board remains (from the bottom), by stage
    keep = {0: [1, 1, 1, 1], 1: [1, 1, 1, 0.9], 2: [0.55, 0.8, 1, 0.7], 3: [0.0, 0.35, 0.5, 0.0]}[stage]
    for i in range(boards):
        kh = h * keep[i]
        if kh <= 0:
            continue
        x = x0 + i * bw
        top = y0 + h - kh
        if keep[i] < 1:
            jag = P((x, y0 + h), (x, top + 8), (x + bw * 0.3, top), (x + bw * 0.55, top + 10), (x + bw * 0.8, top + 2), (x + bw, top + 9), (x + bw, y0 + h))
            d.shape("path", WOOD if i % 2 else "#b7814a", line=WOOD_D, sw=5, grad="v", d=jag)
        else:
            d.shape("rect", WOOD if i % 2 else "#b7814a", line=WOOD_D, sw=5, grad="v", **rrect(x, top, bw, kh, 3))
    # cross braces (only where boards remain)
    if stage <= 1:
        for y in (-56, 44):
            d.shape("rect", "#8a5a2b", line=WOOD_D, sw=5, grad=None, **rrect(x0 - 4, y - 8, w + 8, 16, 4))
            for xx in (x0 + 4, x0 + w - 4):
                d.flat("circle", "#4a4a52", cx=xx, cy=y, r=3)
        d.shape("path", "#8a5a2b", line=WOOD_D, sw=5, grad=None, d=P((x0 + 2, 40), (x0 + w - 10, -56), (x0 + w - 2, -50), (x0 + 10, 46)))
        d.shape("circle", "#e6b84a", line="#7a5a1a", sw=3.5, grad=None, cx=x0 + 10, cy=-4, r=6)
    elif stage == 2:
        d.shape("rect", "#8a5a2b", line=WOOD_D, sw=5, grad=None, **rrect(x0 - 4, 36, w + 8, 16, 4))
        d.shape("path", "#8a5a2b", line=WOOD_D, sw=5, grad=None, d=P((x0 + 6, 40), (x0 + w - 26, -10), (x0 + w - 20, -4), (x0 + 14, 46)))
    else:
        d.shape("rect", "#8a5a2b", line=WOOD_D, sw=5, grad=None, **rrect(x0 + 6, 44, w - 18, 14, 4))
    # cracks
    cracks = {1: ["M-40 -70 L-32 -50 L-40 -30 L-34 -16", "M-18 14 L-26 32 L-16 50 L-22 62", "M-2 -20 L-8 -6"],
              2: ["M-44 -10 L-36 8 L-42 26", "M-6 -40 L-14 -20 L-6 -6 L-12 10", "M-28 56 L-22 66"],
              3: ["M-24 30 L-30 46 L-24 62"]}.get(stage, [])
    for c in cracks:
        d.line(c, "#3a2410", sw=5, detail=True)
    d.hl("rect", **rrect(x0 + 4, y0 + h * (1 - min(keep)) + 8 if min(keep) > 0 else 40, 8, 60, 4), op=0.22)
    if stage == 3:
        for x, y, a in ((-60, 70, 20), (-20, 78, -30)):
            with d.g(tx=x, ty=y, rot=a):
                d.shape("rect", "#b7814a", line=WOOD_D, sw=4, grad=None, **rrect(-8, -4, 16, 8, 2))


# ---------------------------------------------------------------- composing
ORDER = ["arm_back", "leg_back", "body", "leg_front", "head", "arm_front"]


def part_fns(k):
    return {
        "body": lambda d: body(d, k), "head": lambda d: head(d, k),
        "arm_front": lambda d: arm(d, k, True), "arm_back": lambda d: arm(d, k, False),
        "leg_front": lambda d: leg(d, k, True), "leg_back": lambda d: leg(d, k, False),
    }


def draw_monster(d, k, shield_stage=None):
    fns = part_fns(k)
    r = rig(k)
    for name in ORDER:
        with d.g(tx=r[name][0], ty=r[name][1]):
            fns[name](d)
            if name == "arm_front" and shield_stage is not None:
                hx, hy = hand_at(k)
                with d.g(tx=hx, ty=hy):
                    shield(d, shield_stage)


def strike(d):
    """Small 'whack' burst, 64x64."""
    d.shape("path", "#ffd23f", line="#b86a10", sw=3, grad="r", d=P(*star_pts(32, 32, 29, 13, 8, rot=-80)))
    d.shape("path", "#ffffff", line=False, grad=None, d=P(*star_pts(32, 32, 15, 7, 8, rot=-80)))
    for a, b in (((5, 30), (0, 30)), ((36, 5), (38, 0)), ((58, 40), (63, 42))):
        d.line("M%s %s L%s %s" % (a[0], a[1], b[0], b[1]), "#b86a10", sw=3)


def build(write):
    for k in KINDS:
        base = "monsters/%s/" % k
        write_parts(write, base, part_fns(k))
        d = Doc(128, 128)
        fitted(d, lambda dd: draw_monster(dd, k, 0 if k == "Shielded" else None), margin=0.04)
        write(base + "icon.svg", d)
        if k == "Shielded":
            for s in range(4):
                d = Doc(256, 256)
                with d.g(tx=128, ty=128):
                    shield(d, s)
                write(base + "shield_%d.svg" % s, d)
    d = Doc(64, 64, sw=3)
    strike(d)
    write("monsters/strike.svg", d)


def rig_table():
    out = {}
    for k in KINDS:
        e = {n: list(v) for n, v in rig(k).items()}
        hx, hy = hand_at(k)
        e["hand_front"] = [e["arm_front"][0] + hx, e["arm_front"][1] + hy]
        e["hand_back"] = [e["arm_back"][0] + hx, e["arm_back"][1] + hy]
        e["foot_front"] = [e["leg_front"][0], 0]
        if k == "Shielded":
            e["shield"] = e["hand_front"]
        out[k] = e
    return out
