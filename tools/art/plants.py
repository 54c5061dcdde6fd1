"""Plants: figure parts, seed icon, info portrait and locked silhouette for each kind.

Figure space: ground point of the stem at (0, 0), y down, plants face +x (right).
Each part is drawn around its own pivot (0, 0) and then placed in a 256x256 canvas
with the pivot at the centre (128, 128). RIG gives where each pivot sits in the figure.
"""
import math
from svgkit import Doc, P, rrect, leaf_d, petal_d, smooth, f, dark, light, plant_face, padlock, fitted, star_pts, write_parts

LEAF, LEAF_D, SUN, SUN_D = "#5cbf3a", "#3e8e2a", "#ffd23f", "#f5a623"
SKY, BERRY, VIOLET, EARTH, CREAM = "#6ecbff", "#e84855", "#8e6bd8", "#8a5a2b", "#fff4d6"
METAL = "#a3afbd"

# Pivot of each part in figure space (stem base = ground).
RIG = {"stem": (0, 0), "leaf_left": (-4, -26), "leaf_right": (4, -40), "head": (0, -78)}


# ---------------------------------------------------------------- stem & leaves
def stem(d, col=LEAF, h=78, w=9, curve=-6):
    d.shape("ellipse", EARTH, cx=0, cy=4, rx=34, ry=11, grad="v")
    d.hl("ellipse", cx=-8, cy=0, rx=16, ry=3.5, op=0.25)
    for x, a in ((-26, -20), (24, 18), (-14, -8)):
        with d.g(tx=x, ty=2, rot=a):
            d.shape("path", LEAF, sw=4, grad=None, d=P((-4, 0), (0, -16), (4, 0)))
    d.shape("path", col, grad="h", d="M%s 2 Q%s %s %s %s L%s %s Q%s %s %s 2 Z" % (
        f(-w), f(-w + curve), f(-h * 0.5), f(-w * 0.65), f(-h), f(w * 0.65), f(-h), f(w + curve), f(-h * 0.5), f(w)))
    d.hl("path", op=0.3, d="M%s -6 Q%s %s %s %s L%s %s Q%s %s %s -6 Z" % (
        f(-w * 0.55), f(-w * 0.55 + curve), f(-h * 0.5), f(-w * 0.4), f(-h + 8), f(-w * 0.1), f(-h + 8), f(-w * 0.1 + curve), f(-h * 0.5), f(-w * 0.1)))


def leaf(d, col, side, kind="round"):
    """Leaf from its base at (0,0) outwards to `side` (-1 left, +1 right)."""
    shapes = {
        "round": (leaf_d(60, 22), 60, 0),
        "broad": (leaf_d(64, 32), 64, 0),
        "big": (leaf_d(72, 27, 0.1), 72, 0.1),
        "blade": ("M0 -3 Q34 -18 86 -12 Q44 4 0 6 Z", 86, -0.14),
    }
    dpath, L, tc = shapes[kind]
    with d.g(sx=side, sy=1):
        with d.g(rot=-24 if kind != "blade" else -18):
            d.shape("path", col, d=dpath, grad="v")
            d.line("M6 0 Q%s %s %s %s" % (f(L * 0.45), f(-3), f(L * 0.82), f(L * tc * 0.82)), dark(col, 0.3), sw=3.2, detail=True)
            if kind == "blade":
                d.line("M14 -6 Q50 -16 92 -14", "#e9fbd9", sw=2.6, detail=True)
            else:
                d.hl("path", op=0.3, d="M12 -5 Q%s %s %s %s Q%s %s 12 -5 Z" % (f(L * 0.4), f(-L * 0.3), f(L * 0.75), f(-L * 0.1), f(L * 0.45), f(-L * 0.12)))


# ---------------------------------------------------------------- heads
CY = -46  # head centre relative to the neck pivot


def ring(d, n, r0, dpath, col, line=None, rot0=0, cy=CY, grad="v"):
    for i in range(n):
        a = rot0 + 360.0 * i / n
        with d.g(tx=math.sin(math.radians(a)) * r0, ty=cy - math.cos(math.radians(a)) * r0, rot=a):
            d.shape("path", col, line=line, d=dpath, grad=grad)


def head_archer(d):
    ring(d, 12, 0, petal_d(64, 17), CREAM, line="#b8925c", rot0=15)
    with d.g(tx=-30, ty=CY - 52, rot=-140):  # feather-leaf on the cap
        d.shape("path", LEAF, sw=5, d=leaf_d(40, 13))
    d.shape("circle", SUN, cx=0, cy=CY, r=38, grad="r")
    d.hl("ellipse", cx=-12, cy=CY - 22, rx=15, ry=7)
    plant_face(d, 4, CY + 2, 1.0, "brave")


def head_sprout(d):
    for a, x in ((-118, -4), (-62, 4)):
        with d.g(tx=x, ty=CY - 34, rot=a):
            d.shape("path", "#7dd04a", sw=6, d=leaf_d(40, 15))
    d.shape("ellipse", "#7dd04a", cx=0, cy=CY, rx=45, ry=41, grad="r")
    d.hl("ellipse", cx=-16, cy=CY - 24, rx=14, ry=7)
    # red headband with flying knot
    d.shape("path", BERRY, sw=5, grad=None, d="M-44 %s Q0 %s 44 %s L43 %s Q0 %s -44 %s Z" % (
        f(CY - 16), f(CY - 30), f(CY - 16), f(CY - 5), f(CY - 19), f(CY - 5)))
    d.shape("path", BERRY, sw=5, grad=None, d=P((-40, CY - 12), (-66, CY - 22), (-60, CY - 8)))
    d.shape("path", BERRY, sw=5, grad=None, d=P((-40, CY - 10), (-64, CY + 2), (-52, CY + 8)))
    plant_face(d, 6, CY + 8, 0.95, "fierce")


def bell_outline(cy, top=54, rim=46, half=54):
    d = "M0 %s C30 %s 36 %s 38 %s C40 %s %s %s %s %s" % (
        f(cy - top), f(cy - top), f(cy - 22), f(cy + 8), f(cy + 28), f(half - 4), f(cy + rim - 12), f(half), f(cy + rim))
    xs = [half - i * (2 * half / 4.0) for i in range(5)]
    for i in range(4):
        mx = (xs[i] + xs[i + 1]) / 2
        d += " Q%s %s %s %s" % (f(mx), f(cy + rim + 14), f(xs[i + 1]), f(cy + rim))
    d += " C%s %s -40 %s -38 %s C-36 %s -30 %s 0 %s Z" % (
        f(-half + 4), f(cy + rim - 12), f(cy + 28), f(cy + 8), f(cy - 22), f(cy - top), f(cy - top))
    return d


def head_bell(d):
    cy = CY
    d.line("M0 %s Q-4 %s 8 %s Q16 %s 10 %s" % (f(cy - 52), f(cy - 62), f(cy - 65), f(cy - 68), f(cy - 73)), LEAF_D, sw=6)
    d.shape("circle", SUN, cx=0, cy=cy + 54, r=10, grad="r")
    d.shape("path", "#f47aa0", d=bell_outline(cy), grad="v")
    d.hl("path", d="M-24 %s Q-20 %s 0 %s Q-14 %s -24 %s Z" % (f(cy - 14), f(cy - 44), f(cy - 46), f(cy - 36), f(cy - 14)))
    plant_face(d, 4, cy + 8, 0.95, "open")


def head_bowgun(d):
    pointed = "M0 0 Q-20 -36 0 -62 Q20 -36 0 0 Z"
    ring(d, 8, 0, pointed, SUN_D, rot0=22.5)
    ring(d, 8, 0, "M0 0 Q-14 -30 0 -48 Q14 -30 0 0 Z", "#ffb347", rot0=0)
    d.shape("circle", SUN, cx=0, cy=CY, r=34, grad="r")
    d.hl("ellipse", cx=-10, cy=CY - 19, rx=13, ry=6)
    for x, y in ((-20, 10), (-15, 14), (26, 10), (21, 14)):
        d.flat("circle", "#c0702a", detail=True, cx=x + 4, cy=CY + y, r=1.8)
    plant_face(d, 4, CY + 1, 0.9, "smirk")


def head_def(d):
    ring(d, 10, 34, petal_d(32, 24), "#d98a3a", line="#7a4418", rot0=0)
    d.shape("circle", "#ffc94a", cx=0, cy=CY, r=42, grad="r")
    d.hl("ellipse", cx=-14, cy=CY - 24, rx=15, ry=7)
    plant_face(d, 2, CY + 2, 1.05, "brave")
    # sticking plaster: it takes the hits
    with d.g(tx=-28, ty=CY - 16, rot=-30):
        d.shape("rect", "#f6d7b0", line="#b9875a", sw=2.5, grad=None, detail=True, **rrect(-10, -4, 20, 8, 3))
        d.flat("rect", "#d9a877", detail=True, **rrect(-3, -3, 6, 6, 1))


def head_rose(d, col=BERRY, sparkle=False):
    ring(d, 5, 26, petal_d(34, 30), dark(col, 0.12), line=dark(col), rot0=36)
    with d.g(tx=-26, ty=CY + 30, rot=-120):
        d.shape("path", LEAF, sw=5, d=leaf_d(30, 11))
    with d.g(tx=26, ty=CY + 30, rot=-60):
        d.shape("path", LEAF, sw=5, d=leaf_d(30, 11))
    d.shape("path", col, grad="v", d=smooth([(0, CY - 46), (40, CY - 36), (46, CY + 8), (24, CY + 40), (-24, CY + 40), (-46, CY + 8), (-40, CY - 36)]))
    dk = dark(col, 0.3)
    d.line("M-30 %s Q-6 %s 22 %s Q30 %s 16 %s" % (f(CY - 18), f(CY - 40), f(CY - 28), f(CY - 18), f(CY - 12)), dk, sw=4, detail=True)
    d.line("M-14 %s Q0 %s 10 %s" % (f(CY - 22), f(CY - 30), f(CY - 20)), dk, sw=3.5, detail=True)
    d.hl("ellipse", cx=-14, cy=CY - 30, rx=12, ry=5)
    plant_face(d, 4, CY + 10, 0.9, "brave" if not sparkle else "smirk")
    if sparkle:
        for x, y, r in ((38, CY - 40, 9), (-44, CY - 28, 6)):
            d.flat("path", "#ffffff", detail=True, d=P(*star_pts(x, y, r, r * 0.35, 4)))


def head_bluerose(d):
    head_rose(d, "#4a7fe0", sparkle=True)


def head_dualbell(d):
    pts = star_pts(0, CY, 58, 30, 5)
    d.shape("path", SKY, grad="r", d=smooth([pts[i] if i % 2 == 0 else pts[i] for i in range(10)]))
    d.shape("circle", light(SKY, 0.55), line=dark(SKY), cx=0, cy=CY, r=30, grad="v")
    d.hl("ellipse", cx=-10, cy=CY - 18, rx=11, ry=5)
    plant_face(d, 2, CY + 1, 0.85, "happy")


def head_blade(d):
    spikes = [(-70, 62), (-40, 70), (-10, 68), (20, 58), (-100, 50)]
    for a, L in spikes:
        with d.g(tx=0, ty=CY, rot=a):
            d.shape("path", LEAF_D, d="M-12 0 Q-8 %s 0 %s Q8 %s 12 0 Z" % (f(-L * 0.6), f(-L), f(-L * 0.6)), grad="v")
            d.line("M-3 %s Q-3 %s 0 %s" % (f(-L * 0.3), f(-L * 0.7), f(-L + 8)), "#dff7c8", sw=2.5, detail=True)
    d.shape("circle", "#8ad64a", cx=0, cy=CY, r=40, grad="r")
    d.hl("ellipse", cx=-12, cy=CY - 22, rx=13, ry=6)
    plant_face(d, 6, CY + 4, 0.95, "fierce")


def head_poison(d):
    petal = "M0 0 Q-26 -34 -6 -60 Q0 -66 6 -60 Q26 -34 0 0 Z"
    ring(d, 6, 0, petal, "#9b59c9", rot0=0)
    for i in range(6):  # green spots on the petals
        a = math.radians(360.0 * i / 6)
        d.flat("circle", "#8fe04a", detail=True, cx=math.sin(a) * 44, cy=CY - math.cos(a) * 44, r=4.5)
    d.shape("circle", "#c58be8", cx=0, cy=CY, r=32, grad="r")
    d.hl("ellipse", cx=-9, cy=CY - 18, rx=11, ry=5)
    d.shape("path", "#8fe04a", sw=3, grad=None, detail=True, d="M-38 %s Q-34 %s -30 %s Q-34 %s -38 %s Z" % (
        f(CY + 30), f(CY + 40), f(CY + 30), f(CY + 24), f(CY + 30)))
    plant_face(d, 3, CY + 1, 0.82, "smirk", cheek="#e07ad8")


def head_sun(d):
    ring(d, 16, 0, petal_d(70, 15), SUN_D, line="#b8741a", rot0=11.25)
    ring(d, 16, 0, petal_d(60, 15), SUN, line="#c98a12")
    d.shape("circle", EARTH, cx=0, cy=CY, r=40, grad="r")
    for i in range(14):
        a = math.radians(i * 360 / 14.0)
        d.flat("circle", "#6b4220", detail=True, cx=math.cos(a) * 32, cy=CY + math.sin(a) * 32, r=2.6)
    d.hl("ellipse", cx=-12, cy=CY - 24, rx=14, ry=6, op=0.25)
    plant_face(d, 0, CY + 1, 1.0, "grin", cheek="#ff9a6a")


# ---------------------------------------------------------------- weapons ("muzzle")
def muz_bow(d):
    d.line("M4 -58 L-6 0 L4 58", CREAM, sw=3)
    d.line("M-8 0 L56 0", EARTH, sw=6)
    d.shape("path", METAL, sw=4, grad=None, d=P((54, -10), (78, 0), (54, 10)))
    d.shape("path", BERRY, sw=3, grad=None, d=P((-14, -9), (0, -3), (0, 3), (-14, 9), (-8, 0)))
    d.shape("path", LEAF, grad="h", d="M4 -62 Q50 -34 36 0 Q50 34 4 62 Q26 32 22 0 Q26 -32 4 -62 Z")
    d.line("M10 -52 Q38 -28 30 0 Q38 28 10 52", LEAF_D, sw=2.5, detail=True)
    d.shape("rect", EARTH, sw=4, grad=None, **rrect(20, -11, 16, 22, 5))


def muz_bazooka(d):
    col = "#6fae3a"
    d.shape("path", dark(col, 0.15), d=P((-84, -24), (-70, -14), (-70, 14), (-84, 24)))
    d.shape("rect", col, **rrect(-74, -17, 166, 34, 12))
    d.hl("rect", **rrect(-64, -12, 146, 8, 4), op=0.35)
    for x in (-46, 40):
        d.shape("rect", EARTH, sw=4, grad=None, **rrect(x, -20, 12, 40, 4))
    d.shape("rect", LEAF_D, sw=4, grad=None, **rrect(10, -30, 18, 13, 3))
    d.shape("ellipse", dark(col, 0.1), cx=92, cy=0, rx=9, ry=22, grad=None)
    d.flat("ellipse", "#24380f", cx=94, cy=0, rx=4, ry=13)


def trumpet(d, L=58, r=24, col=SUN):
    d.shape("path", col, grad="v", d="M0 -8 C%s -8 %s -10 %s %s L%s %s C%s 10 %s 8 0 8 Z" % (
        f(L * 0.5), f(L * 0.75), f(L), f(-r), f(L), f(r), f(L * 0.75), f(L * 0.5)))
    d.shape("ellipse", light(col, 0.1), line=dark(col), cx=L, cy=0, rx=7, ry=r, grad=None)
    d.flat("ellipse", "#9a5a10", cx=L + 1, cy=0, rx=3.5, ry=r * 0.7)
    d.hl("path", d="M4 -5 C%s -5 %s -7 %s %s L%s %s C%s -4 %s -2 4 -2 Z" % (
        f(L * 0.5), f(L * 0.7), f(L - 4), f(-r + 6), f(L - 4), f(-r + 10), f(L * 0.7), f(L * 0.5)), op=0.4)


def muz_bell(d):
    d.shape("rect", EARTH, sw=5, **rrect(-22, -6, 26, 12, 5))
    trumpet(d, 52, 22)


def muz_crossbow(d):
    d.shape("rect", EARTH, **rrect(-6, -8, 82, 16, 6))
    d.line("M50 -48 L22 0 L50 48", CREAM, sw=3)
    d.line("M22 -4 L84 -4", "#6b4420", sw=5)
    d.shape("path", METAL, sw=4, grad=None, d=P((82, -12), (100, -4), (82, 4)))
    d.shape("path", LEAF, grad="h", d="M46 -54 Q80 -28 64 0 Q80 28 46 54 Q62 28 54 0 Q62 -28 46 -54 Z")
    d.hl("rect", **rrect(0, -5, 60, 4, 2), op=0.3)


def muz_thorn(d, col=LEAF_D):
    for x, s in ((18, -1), (40, -1), (28, 1), (50, 1)):
        d.shape("path", "#c6e86a", line="#4a6a10", sw=3.5, grad=None, d=P((x - 6, s * 10), (x, s * 24), (x + 6, s * 10)))
    d.shape("rect", col, grad="v", **rrect(-4, -12, 72, 24, 11))
    d.hl("rect", **rrect(4, -8, 56, 6, 3))
    d.shape("ellipse", dark(col, 0.1), cx=68, cy=0, rx=7, ry=14, grad=None)
    d.flat("ellipse", "#143a0c", cx=70, cy=0, rx=3, ry=8)


def muz_dualbell(d):
    d.shape("rect", LEAF_D, **rrect(-12, -30, 22, 60, 9))
    for y in (-22, 22):
        with d.g(ty=y):
            trumpet(d, 48, 18)


def muz_blade(d):
    d.shape("rect", EARTH, sw=5, **rrect(-14, -7, 30, 14, 6))
    d.shape("path", "#9fe06a", line="#2f6a1a", grad="v", d="M10 6 Q40 -56 96 -44 Q64 -36 44 -6 Q30 10 10 6 Z")
    d.line("M20 0 Q42 -44 90 -44", "#f2fff0", sw=3, detail=True)
    d.line("M34 -6 Q50 -28 70 -36", "#2f6a1a", sw=2.5, detail=True)


def muz_burst(d):
    col = "#5d8fe8"
    for y in (-12, 0, 12):
        d.shape("rect", METAL, sw=4, grad="v", **rrect(30, y - 5, 48, 10, 4))
        d.shape("ellipse", "#8a96a6", line="#4a5563", sw=3, grad=None, cx=78, cy=y, rx=3.5, ry=5.5)
    d.shape("rect", col, grad="v", **rrect(-8, -20, 46, 40, 12))
    d.shape("circle", SKY, cx=14, cy=0, r=10, grad="r")
    d.hl("rect", **rrect(-2, -16, 34, 6, 3))


def muz_poison(d):
    col = "#9b59c9"
    d.shape("path", col, grad="v", d="M-8 -16 Q20 -24 40 -12 Q56 -8 62 -14 L64 14 Q56 8 40 12 Q20 24 -8 16 Z")
    d.shape("ellipse", dark(col, 0.05), cx=63, cy=0, rx=6, ry=14, grad=None)
    d.flat("ellipse", "#3a1a4a", cx=65, cy=0, rx=2.6, ry=8)
    d.shape("path", "#8fe04a", sw=3.5, grad="v", d="M70 6 Q64 18 70 24 Q76 18 70 6 Z")
    for x in (8, 26):
        d.flat("circle", "#8fe04a", detail=True, cx=x, cy=-4, r=3.5)
    d.hl("path", d="M0 -11 Q20 -18 36 -9 Q20 -12 0 -7 Z")


# ---------------------------------------------------------------- kinds
# m_at: muzzle pivot relative to the head pivot; tip: muzzle mouth relative to its pivot.
PLANTS = {
    "ArcherFlower": dict(stem=LEAF, leaf=(LEAF, "round"), head=head_archer, muzzle=muz_bow, m_at=(62, -46), tip=(78, 0)),
    "BazokaSprout": dict(stem=LEAF, leaf=(LEAF, "round"), head=head_sprout, muzzle=muz_bazooka, m_at=(0, -60), tip=(96, 0), behind=True),
    "BellFlower": dict(stem=LEAF_D, leaf=(LEAF, "round"), head=head_bell, muzzle=muz_bell, m_at=(44, -34), tip=(60, 0)),
    "BowGunFlower": dict(stem=LEAF, leaf=(LEAF, "round"), head=head_bowgun, muzzle=muz_crossbow, m_at=(34, -30), tip=(100, -4)),
    "DefFlower": dict(stem="#4e9e30", leaf=("#4e9e30", "broad"), head=head_def, muzzle=None, w=12),
    "RoseGunner": dict(stem=LEAF_D, leaf=(LEAF, "round"), head=head_rose, muzzle=muz_thorn, m_at=(36, -28), tip=(72, 0)),
    "BellDualGunner": dict(stem=LEAF, leaf=(LEAF, "round"), head=head_dualbell, muzzle=muz_dualbell, m_at=(44, -40), tip=(56, -22), tip2=(56, 22)),
    "BladeLeaf": dict(stem=LEAF_D, leaf=("#6cc83e", "blade"), head=head_blade, muzzle=muz_blade, m_at=(40, -28), tip=(96, -44)),
    "BlueRoseGunner": dict(stem=LEAF_D, leaf=(LEAF, "round"), head=head_bluerose, muzzle=muz_burst, m_at=(36, -30), tip=(80, 0)),
    "PosionDefFlower": dict(stem="#4f8f3a", leaf=("#4f8f3a", "broad"), head=head_poison, muzzle=muz_poison, m_at=(36, -30), tip=(66, 0), w=11),
    "SunShine": dict(stem=LEAF, leaf=(LEAF, "big"), head=head_sun, muzzle=None, w=10),
}


def part_fns(p):
    fns = {
        "stem": lambda d: stem(d, p["stem"], w=p.get("w", 9)),
        "leaf_left": lambda d: leaf(d, p["leaf"][0], -1, p["leaf"][1]),
        "leaf_right": lambda d: leaf(d, p["leaf"][0], 1, p["leaf"][1]),
        "head": p["head"],
    }
    if p.get("muzzle"):
        fns["muzzle"] = p["muzzle"]
    return fns


def draw_plant(d, p):
    fns = part_fns(p)
    hx, hy = RIG["head"]

    def muz():
        mx, my = p["m_at"]
        with d.g(tx=hx + mx, ty=hy + my):
            fns["muzzle"](d)

    with d.g():
        fns["stem"](d)
    for k in ("leaf_left", "leaf_right"):
        with d.g(tx=RIG[k][0], ty=RIG[k][1]):
            fns[k](d)
    if p.get("muzzle") and p.get("behind"):
        muz()
    with d.g(tx=hx, ty=hy):
        fns["head"](d)
    if p.get("muzzle") and not p.get("behind"):
        muz()


def backdrop(d, cx=128, cy=128, r=120):
    """Round sky-and-lawn portrait backdrop (info panels)."""
    d.raw("circle", fill=d.grad("#dff4ff", SKY, "v"), cx=cx, cy=cy, r=r - 2)
    yh = cy + r * 0.38
    a0 = math.asin((yh - cy) / r)
    pts = ["M%s %s" % (f(cx - math.cos(a0) * r), f(yh))]
    pts.append("Q%s %s %s %s" % (f(cx - r * 0.4), f(yh - 22), f(cx), f(yh - 6)))
    pts.append("Q%s %s %s %s" % (f(cx + r * 0.5), f(yh + 8), f(cx + math.cos(a0) * r), f(yh)))
    for i in range(1, 17):
        a = a0 + (math.pi - 2 * a0) * i / 16.0
        pts.append("L%s %s" % (f(cx + math.cos(a) * (r - 3)), f(cy + math.sin(a) * (r - 3))))
    d.raw("path", fill=d.grad("#7fd35a", "#3e8e2a", "v"), d=" ".join(pts[:1] + pts[1:]) + " Z")
    d.raw("ellipse", fill="#ffffff", opacity=0.35, cx=cx - 44, cy=cy - 58, rx=26, ry=9)
    d.raw("ellipse", fill="#ffffff", opacity=0.35, cx=cx + 50, cy=cy - 38, rx=20, ry=7)
    d.raw("circle", fill="none", stroke="#5a3a1a", stroke_width=6, cx=cx, cy=cy, r=r)


def build(write):
    for name, p in PLANTS.items():
        base = "plants/%s/" % name
        write_parts(write, base, part_fns(p))
        draw = lambda d, p=p: draw_plant(d, p)
        d = Doc(128, 128)
        fitted(d, draw, margin=0.04)
        write(base + "icon.svg", d)
        d = Doc(256, 256)
        backdrop(d)
        fitted(d, draw, box=(40, 22, 176, 196), margin=0.02, align="bottom")
        write(base + "info.svg", d)
        d = Doc(128, 128, mono=True)
        fitted(d, draw, margin=0.06)
        padlock(d, 100, 100, 0.8)
        write(base + "lock.svg", d)


def rig_table():
    out = {}
    for name, p in PLANTS.items():
        e = {k: list(v) for k, v in RIG.items()}
        if p.get("muzzle"):
            e["muzzle"] = [RIG["head"][0] + p["m_at"][0], RIG["head"][1] + p["m_at"][1]]
            e["muzzle_tip"] = [e["muzzle"][0] + p["tip"][0], e["muzzle"][1] + p["tip"][1]]
            if p.get("tip2"):
                e["muzzle_tip2"] = [e["muzzle"][0] + p["tip2"][0], e["muzzle"][1] + p["tip2"][1]]
            e["muzzle_behind_head"] = bool(p.get("behind"))
        out[name] = e
    return out
