"""Bosses: big bog monsters facing left (-x). Body includes the legs (or robe).

Figure space: ground at y = 0, y down. Parts drawn around their pivot, placed at the
centre of 256x256 canvases. The weapon is drawn pointing up (-y) from its grip.
"""
import math
from svgkit import Doc, P, rrect, smooth, blob, limb_d, f, dark, mix, eye, fitted, INK, star_pts, write_parts

WAIST = 90
BOSSES = {
    "BossOgre": dict(skin="#8f7fae", cloth="#6f9a40", arm=(44, 58), arm_w=(18, 15), shoulder=(24, 84), neck=88),
    "BossKnight": dict(skin="#7d8ea3", cloth="#7a4fb8", arm=(42, 56), arm_w=(15, 13), shoulder=(22, 80), neck=86),
    "BossGolem": dict(skin="#9a9aa8", cloth="#5f9a3a", arm=(44, 60), arm_w=(19, 17), shoulder=(26, 80), neck=84),
    "BossWarlock": dict(skin="#6b4ab8", cloth="#3fae6a", arm=(40, 54), arm_w=(13, 11), shoulder=(20, 80), neck=86),
    "BossMage": dict(skin="#e8553a", cloth="#ffd23f", arm=(40, 54), arm_w=(13, 11), shoulder=(20, 80), neck=86),
}
HANDS = {"BossOgre": "#8f7fae", "BossKnight": "#7d8ea3", "BossGolem": "#9a9aa8", "BossWarlock": "#7fb65a", "BossMage": "#7fb65a"}


def rig(k):
    c = BOSSES[k]
    sx, sy = c["shoulder"]
    return {"body": (0, -WAIST), "arm_back": (sx * 0.6, -WAIST - sy), "arm_front": (-sx * 0.6, -WAIST - sy + 4),
            "head": (-2, -WAIST - c["neck"]), "weapon": (-sx * 0.6 - c["arm"][0], -WAIST - sy + 4 + c["arm"][1])}


def glow_eye(d, x, y, r, col="#ffe45a"):
    d.raw("circle", detail=True, fill=col, opacity=0.35, cx=x, cy=y, r=r * 1.9)
    d.shape("circle", col, line=dark(col, 0.3), sw=2.5, grad="r", detail=True, cx=x, cy=y, r=r)
    d.flat("circle", "#ffffff", detail=True, cx=x - r * 0.3, cy=y - r * 0.3, r=r * 0.35)


# ---------------------------------------------------------------- bodies
def feet(d, col, xs=(-22, 22), y=86, w=20):
    for x in xs:
        d.shape("path", col, grad="v", d=smooth([(x - w - 10, y - 8), (x + w * 0.8, y - 14), (x + w, y + 2), (x - w - 14, y + 2)]))


def body_ogre(d):
    skin, cloth = "#8f7fae", "#6f9a40"
    leg = mix(skin, "#3a3050", 0.2)
    for x in (20, -18):
        d.shape("path", leg if x > 0 else skin, grad="h", d=limb_d((x, 0), (x - 4, 74), 22, 19))
    feet(d, dark(skin, 0.1), (-24, 16), 84, 22)
    d.shape("path", skin, grad="v", d=smooth([(-56, 6), (-66, -40), (-40, -82), (0, -92), (40, -82), (56, -40), (50, 6), (0, 18)]))
    d.flat("path", "#c3b6db", d=smooth([(-56, -4), (-60, -40), (-30, -62), (10, -44), (6, -6)]), opacity=0.8)
    d.line("M-40 -30 Q-24 -22 -10 -30", dark(skin, 0.2), sw=4, detail=True)
    d.flat("path", "#5a7a34", detail=True, d=blob(30, -74, 16, 8, 7, 0.3, 2))
    d.hl("path", d=smooth([(-26, -80), (0, -88), (24, -80), (0, -74)]), op=0.3)
    d.shape("path", cloth, grad="v", d="M-58 -6 Q0 -18 52 -6 L54 24 L40 14 L30 32 L14 18 L0 36 L-16 18 L-30 34 L-42 16 L-58 26 Z")
    d.shape("rect", "#8a5a2b", sw=5, grad=None, **rrect(-60, -14, 114, 14, 6))
    d.shape("circle", "#e6e0cc", line="#7d7358", sw=4, grad="r", cx=-6, cy=-7, r=10)


def body_knight(d):
    steel, cape = "#8fa0b4", "#7a4fb8"
    d.shape("path", cape, grad="v", d="M14 -86 Q60 -40 66 78 L40 70 L26 84 L16 60 Z")
    for x in (18, -16):
        col = steel if x < 0 else mix(steel, "#3a3050", 0.2)
        d.shape("path", col, grad="h", d=limb_d((x, 0), (x - 2, 72), 16, 14))
        d.shape("rect", dark(col, 0.05), sw=5, grad="v", **rrect(x - 16, 30, 30, 18, 7))
    feet(d, "#5d6a7a", (-20, 16), 84, 18)
    d.shape("path", steel, grad="v", d=smooth([(-44, 8), (-50, -44), (-34, -84), (0, -92), (34, -84), (46, -44), (40, 8), (0, 14)]))
    d.line("M-2 -86 L-4 -6", dark(steel, 0.2), sw=4, detail=True)
    d.hl("path", d=smooth([(-34, -70), (-24, -84), (-10, -84), (-18, -40), (-34, -30)]), op=0.35)
    d.flat("path", "#6f9a40", detail=True, d=blob(26, -60, 12, 16, 7, 0.3, 4))
    d.flat("path", "#6f9a40", detail=True, d=blob(-30, -8, 12, 7, 7, 0.3, 8))
    d.shape("rect", "#6b4420", sw=5, grad=None, **rrect(-48, -10, 92, 16, 6))
    d.shape("rect", "#ffd23f", line="#8a6010", sw=4, grad=None, **rrect(-14, -12, 20, 20, 4))


def body_golem(d):
    st = "#9a9aa8"
    for x in (20, -18):
        col = st if x < 0 else mix(st, "#3a3050", 0.2)
        d.shape("path", col, grad="v", d=P((x - 22, -4), (x + 20, -6), (x + 18, 78), (x - 26, 80)))
    feet(d, dark(st, 0.12), (-26, 14), 86, 24)
    d.shape("path", st, grad="v", d=P((-58, -4), (-66, -54), (-44, -90), (10, -98), (52, -84), (60, -36), (50, 4), (-6, 14)))
    for c in ("M-40 -70 L-24 -48 L-32 -26", "M20 -80 L10 -58 L28 -40", "M-6 -30 L8 -12"):
        d.line(c, "#5f5f70", sw=5, detail=True)
        d.line(c, "#9cff6a", sw=2, detail=True)
    d.flat("path", "#5f9a3a", detail=True, d=blob(-20, -88, 26, 9, 8, 0.3, 6))
    d.flat("path", "#5f9a3a", detail=True, d=blob(44, -20, 10, 14, 7, 0.3, 9))
    d.hl("path", d=P((-50, -56), (-38, -82), (-4, -88), (-30, -66)), op=0.3)


def robe(d, col, trim, star=False):
    d.shape("path", col, grad="v", d="M-30 -86 Q0 -96 30 -86 Q44 -20 64 80 Q0 96 -64 80 Q-44 -20 -30 -86 Z")
    d.shape("path", trim, grad=None, sw=5, d="M-64 80 Q0 96 64 80 L62 66 Q0 82 -62 66 Z")
    d.hl("path", d="M-22 -78 Q-10 -84 -4 -80 Q-20 -10 -36 60 Q-40 40 -22 -78 Z", op=0.25)
    if star:
        for x, y, r in ((-26, 30, 9), (20, -20, 7), (30, 48, 8), (-6, -50, 6)):
            d.flat("path", trim, detail=True, d=P(*star_pts(x, y, r, r * 0.45, 5)))
    else:
        for y in (-30, 10, 46):
            d.flat("path", trim, detail=True, opacity=0.7, d="M-6 %s L0 %s L6 %s L0 %s Z" % (y, y - 9, y, y + 9))
    d.shape("rect", "#c9a25a" if not star else "#8a5a2b", sw=5, grad=None, **rrect(-38, -22, 76, 12, 5))


def body_warlock(d):
    feet(d, "#7fb65a", (-20, 18), 86, 16)
    robe(d, "#6b4ab8", "#3fae6a")


def body_mage(d):
    feet(d, "#7fb65a", (-20, 18), 86, 16)
    robe(d, "#e8553a", "#ffd23f", star=True)


# ---------------------------------------------------------------- heads
def head_ogre(d):
    skin = "#8f7fae"
    d.shape("path", "#efe3c2", line="#8a7a56", grad="v", d="M8 -88 Q20 -108 6 -120 Q30 -110 26 -86 Z")
    d.shape("path", skin, grad="v", d=smooth([(-60, -20), (-52, -72), (-6, -96), (44, -80), (52, -30), (30, 6), (-40, 8)]))
    d.hl("ellipse", cx=-12, cy=-80, rx=22, ry=7)
    d.flat("path", "#5a7a34", detail=True, d=blob(10, -92, 26, 8, 8, 0.35, 3))
    d.shape("path", skin, sw=6, d="M40 -56 Q66 -64 62 -40 Q58 -28 42 -32 Z")
    d.shape("path", "#4a2038", line=INK, sw=4, grad=None, detail=True, d="M-52 -18 Q-20 -8 14 -20 Q-6 6 -48 0 Z")
    for x in (-44, 4):
        d.shape("path", "#fff8e0", line="#8a7a56", sw=3, grad=None, detail=True, d="M%s -12 L%s -38 L%s -12 Z" % (x - 6, x + 1, x + 7))
    d.shape("ellipse", dark(skin, 0.05), cx=-50, cy=-40, rx=12, ry=9, grad=None)
    eye(d, -36, -60, 10, 9, (-1, 0.2), INK, 0.6)
    eye(d, -8, -62, 9, 8, (-1, 0.2), INK, 0.6)
    d.line("M-50 -76 L-26 -68", INK, sw=5, detail=True)
    d.line("M-18 -70 L6 -76", INK, sw=5, detail=True)


def head_knight(d):
    steel = "#8fa0b4"
    for i, a in enumerate((-30, -10, 10)):
        with d.g(tx=10 + i * 6, ty=-90, rot=a + 20):
            d.shape("path", "#6f9a40", sw=5, d="M0 0 Q-9 -20 0 -36 Q9 -20 0 0 Z")
    d.shape("path", steel, grad="v", d=smooth([(-44, -2), (-50, -60), (-20, -100), (20, -100), (48, -62), (44, -2), (0, 6)]))
    d.shape("rect", "#2a2438", line=dark(steel), sw=5, grad=None, **rrect(-46, -62, 64, 16, 7))
    d.shape("rect", "#2a2438", line=dark(steel), sw=5, grad=None, **rrect(-28, -52, 14, 40, 6))
    glow_eye(d, -34, -54, 5.5)
    glow_eye(d, -4, -54, 5.5)
    d.hl("path", d=smooth([(-36, -74), (-24, -94), (0, -96), (-12, -80)]), op=0.35)
    for x, y in ((30, -30), (34, -16), (22, -20)):
        d.flat("circle", dark(steel, 0.2), detail=True, cx=x, cy=y, r=3)
    d.flat("path", "#6f9a40", detail=True, d=blob(30, -84, 14, 7, 7, 0.3, 2))


def head_golem(d):
    st = "#9a9aa8"
    d.shape("path", st, grad="v", d=P((-50, -6), (-54, -62), (-22, -96), (28, -92), (50, -58), (44, -4), (0, 6)))
    d.flat("path", "#5f9a3a", detail=True, d=blob(4, -92, 34, 10, 9, 0.35, 5))
    d.shape("path", "#5f5f70", sw=5, grad=None, detail=True, d=P((-40, -50), (-14, -46), (-16, -38), (-40, -40)))
    glow_eye(d, -30, -52, 6, "#9cff6a")
    glow_eye(d, 0, -54, 6, "#9cff6a")
    d.line("M-40 -24 L-24 -18 L-12 -24 L4 -18", "#5f5f70", sw=5, detail=True)
    d.line("M20 -70 L30 -50 L22 -36", "#5f5f70", sw=4, detail=True)
    d.hl("path", d=P((-44, -60), (-20, -88), (4, -86), (-24, -72)), op=0.3)


def head_warlock(d):
    hood = "#6b4ab8"
    d.shape("path", hood, grad="v", d="M-50 0 Q-60 -70 -4 -110 Q30 -96 60 -70 Q40 -66 50 -40 Q56 -12 40 0 Z")
    d.shape("path", "#241636", line=dark(hood), sw=5, grad=None, d=smooth([(-44, -4), (-46, -56), (-16, -80), (14, -60), (14, -8)]))
    glow_eye(d, -30, -42, 5.5, "#e4d2ff")
    glow_eye(d, -6, -44, 5.5, "#e4d2ff")
    for x in (-30, -20, -10):
        d.shape("path", "#7fb65a", sw=4, grad="v", d="M%s -10 Q%s 10 %s 18 Q%s 8 %s -10 Z" % (x - 4, x - 6, x - 2, x + 4, x + 4))
    d.hl("path", d="M-40 -40 Q-40 -80 -4 -100 Q-30 -76 -40 -40 Z", op=0.3)
    d.flat("path", "#3fae6a", detail=True, d="M-4 -110 Q30 -96 60 -70 L54 -64 Q26 -88 -6 -102 Z")


def head_mage(d):
    face = "#7fb65a"
    d.shape("path", face, grad="v", d=smooth([(-46, -10), (-48, -50), (-10, -66), (30, -54), (36, -14), (0, 4)]))
    eye(d, -28, -34, 11, 12, (-1, 0.2), INK, 0.55)
    eye(d, 0, -36, 9, 10, (-1, 0.2), INK, 0.55)
    d.shape("path", "#fff4d6", line="#b8a880", grad="v", d="M-46 -20 Q-30 -8 -14 -18 Q0 -8 14 -18 Q14 20 -10 44 Q-24 20 -30 24 Q-44 10 -46 -20 Z")
    d.line("M-36 -14 Q-20 -6 -4 -14", "#8a7a56", sw=3, detail=True)
    hat = "#e8553a"
    d.shape("path", hat, grad="v", d="M-58 -56 Q-10 -72 46 -58 Q34 -86 26 -102 Q40 -124 70 -118 Q44 -110 40 -96 Q36 -80 -58 -56 Z")
    d.shape("path", "#ffd23f", line="#a86a10", sw=5, grad=None, d="M-60 -56 Q-10 -74 48 -58 L44 -46 Q-10 -62 -58 -44 Z")
    d.flat("path", "#ffd23f", detail=True, d=P(*star_pts(10, -80, 8, 3.5, 5)))
    d.hl("path", d="M-30 -64 Q6 -82 24 -100 Q14 -80 -10 -66 Z", op=0.3)


# ---------------------------------------------------------------- arms and weapons
def arm(d, k, front):
    c = BOSSES[k]
    hx, hy = -c["arm"][0], c["arm"][1]
    w0, w1 = c["arm_w"]
    sleeve = {"BossWarlock": "#6b4ab8", "BossMage": "#e8553a"}.get(k)
    col = sleeve or c["skin"]
    if not front:
        col = mix(col, "#3a3050", 0.22)
    hand = HANDS[k] if front else mix(HANDS[k], "#3a3050", 0.22)
    if k == "BossGolem":
        d.shape("path", col, grad="v", d=P((-14, -16), (16, -10), (hx + 16, hy - 6), (hx - 8, hy + 12), (-18, 14)))
        d.shape("path", dark(col, 0.05), grad="v", d=P((hx - 22, hy - 16), (hx + 10, hy - 20), (hx + 14, hy + 12), (hx - 18, hy + 18)))
        return
    d.shape("path", col, grad="v", d=limb_d((0, 0), (hx, hy), w0, w1, bend=6))
    if sleeve:
        d.shape("path", col, grad="v", d="M%s %s L%s %s L%s %s Z" % (f(hx + 14), f(hy - 22), f(hx - 22), f(hy + 6), f(hx + 10), f(hy + 14)))
    if k == "BossKnight":
        d.shape("circle", col, grad="r", cx=0, cy=0, r=w0 + 6)
    d.shape("circle", hand, grad="r", cx=hx, cy=hy, r=w1 + 2)
    d.line("M%s %s L%s %s" % (f(hx - w1 * 0.6), f(hy - 4), f(hx - w1 * 0.6), f(hy + 6)), dark(hand, 0.3), sw=3, detail=True)


def wp_club(d):
    d.shape("path", "#a8743c", grad="h", d="M-8 30 L8 30 Q26 -60 30 -118 Q0 -136 -30 -118 Q-24 -60 -8 30 Z")
    for x, y in ((-30, -100), (28, -96), (-22, -60), (22, -62), (0, -128)):
        d.shape("path", "#c9cdd3", line="#5d6570", sw=3.5, grad=None, d=P((x - 6, y + 4), (x + (-12 if x < 0 else 12) if x else x, y - 8 if x else y - 14), (x + 6, y + 4)))
    d.line("M-4 -20 Q0 -50 -8 -80", "#5a3a1a", sw=3, detail=True)
    d.hl("path", d="M-18 -110 Q-14 -70 -4 -30 Q-22 -70 -24 -110 Z", op=0.3)


def wp_sword(d):
    d.shape("path", "#d8e0ea", line="#4a5563", grad="h", d="M-9 -22 L-9 -124 L0 -140 L9 -124 L9 -22 Z")
    d.line("M0 -30 L0 -124", "#9aa6b4", sw=3, detail=True)
    d.shape("rect", "#ffd23f", line="#8a6010", sw=5, grad="v", **rrect(-30, -26, 60, 12, 5))
    d.shape("rect", "#6b4420", sw=5, grad=None, **rrect(-6, -14, 12, 34, 4))
    d.shape("circle", "#e84855", sw=4, grad="r", cx=0, cy=24, r=7)


def wp_maul(d):
    d.shape("rect", "#8a5a2b", grad="h", **rrect(-7, -90, 14, 120, 6))
    d.shape("path", "#9a9aa8", grad="v", d=P((-44, -132), (38, -138), (46, -88), (-40, -80)))
    d.flat("path", "#5f9a3a", detail=True, d=blob(-4, -134, 30, 6, 7, 0.3, 4))
    d.line("M-20 -120 L-10 -100", "#5f5f70", sw=4, detail=True)
    d.hl("path", d=P((-36, -122), (20, -128), (18, -120), (-34, -114)), op=0.3)


def wp_staff(d, top="orb"):
    d.shape("path", "#7a5230", grad="h", d="M-5 90 L5 90 L6 -60 Q16 -80 6 -96 L-4 -92 Q4 -78 -6 -60 Z")
    if top == "orb":
        for a in (-40, 40, 180):
            with d.g(tx=0, ty=-104, rot=a):
                d.shape("path", "#7a5230", sw=5, grad=None, d="M0 0 Q18 -10 20 -28 Q10 -16 0 -12 Z")
        d.raw("circle", detail=True, fill="#c9a8ff", opacity=0.35, cx=0, cy=-108, r=30)
        d.shape("circle", "#a07ef0", grad="r", cx=0, cy=-108, r=18)
        d.line("M-8 -112 Q0 -122 8 -110 Q4 -102 -2 -106", "#ffffff", sw=3, detail=True)
    else:
        d.raw("circle", detail=True, fill="#ffd23f", opacity=0.35, cx=2, cy=-116, r=32)
        d.shape("path", "#f5a623", line="#b8321a", grad="v", d="M2 -150 Q26 -120 22 -104 Q18 -88 2 -88 Q-16 -88 -20 -104 Q-22 -122 -6 -134 Q-4 -118 4 -116 Q8 -132 2 -150 Z")
        d.shape("path", "#ffe45a", line=False, grad=None, d="M2 -124 Q14 -110 10 -100 Q4 -92 -4 -98 Q-10 -108 2 -124 Z")
        d.shape("rect", "#ffd23f", line="#8a6010", sw=4, grad=None, **rrect(-9, -92, 18, 10, 3))


HEADS = dict(BossOgre=head_ogre, BossKnight=head_knight, BossGolem=head_golem, BossWarlock=head_warlock, BossMage=head_mage)
BODIES = dict(BossOgre=body_ogre, BossKnight=body_knight, BossGolem=body_golem, BossWarlock=body_warlock, BossMage=body_mage)
WEAPONS = dict(BossOgre=wp_club, BossKnight=wp_sword, BossGolem=wp_maul, BossWarlock=lambda d: wp_staff(d, "orb"),
               BossMage=lambda d: wp_staff(d, "fire"))
ORDER = ["arm_back", "body", "head", "weapon", "arm_front"]


def _scaled(d, fn, s):
    with d.g(sc=s):
        fn(d)


def part_fns(k):
    return {"body": BODIES[k], "head": HEADS[k], "weapon": lambda d: _scaled(d, WEAPONS[k], 0.82),
            "arm_front": lambda d: arm(d, k, True), "arm_back": lambda d: arm(d, k, False)}


def draw_boss(d, k):
    fns, r = part_fns(k), rig(k)
    for name in ORDER:
        with d.g(tx=r[name][0], ty=r[name][1], rot=-20 if name == "weapon" else 0):
            fns[name](d)


# ---------------------------------------------------------------- magic effects
def gate(d):
    """Swirling portal, 256x256."""
    d.shape("ellipse", "#3a2466", line="#241636", sw=8, grad=None, cx=128, cy=128, rx=96, ry=116)
    d.raw("ellipse", fill=d.grad("#e4d2ff", "#6b4ab8", "rc", stops=[(0, "#ffffff", 1), (35, "#c9a8ff", 1), (100, "#3a2466", 1)]),
          cx=128, cy=128, rx=86, ry=106)
    for i in range(5):
        with d.g(tx=128, ty=128, rot=i * 72, sx=0.85, sy=1.0):
            d.raw("path", fill="none", stroke="#6ecbff" if i % 2 else "#f0e6ff", stroke_width=7, stroke_linecap="round", opacity=0.8,
                  d="M0 -18 Q40 -30 56 4 Q70 44 30 80")
    for i in range(10):
        a = math.radians(i * 36)
        d.shape("path", "#8a8aa0", line="#4a4a5e", sw=5, grad="v", d=blob(128 + math.cos(a) * 104, 128 + math.sin(a) * 124, 14, 11, 6, 0.2, i + 1))
    d.raw("circle", fill="#ffffff", opacity=0.9, cx=128, cy=128, r=10)
    for x, y, r in ((74, 70, 4), (186, 96, 3), (100, 200, 3.5), (176, 180, 4)):
        d.raw("path", fill="#ffffff", opacity=0.85, d=P(*star_pts(x, y, r * 2.2, r * 0.6, 4)))


def fireball(d):
    """Fireball flying left, 128x128."""
    d.raw("ellipse", fill="#ffd23f", opacity=0.25, cx=64, cy=64, rx=60, ry=44)
    d.shape("path", "#e84855", line="#9a1e1a", sw=4, grad="h", d="M20 64 Q20 34 50 30 Q80 34 120 20 Q96 44 112 50 Q90 56 118 76 Q86 78 100 100 Q72 92 50 98 Q20 94 20 64 Z")
    d.shape("path", "#f5a623", line=False, grad=None, d="M30 64 Q30 42 52 40 Q72 42 96 36 Q80 52 94 58 Q78 64 98 78 Q72 78 52 88 Q30 86 30 64 Z")
    d.shape("path", "#ffe45a", line=False, grad=None, d="M38 64 Q38 50 52 50 Q66 52 74 58 Q64 64 74 72 Q62 78 52 78 Q38 78 38 64 Z")
    d.raw("ellipse", fill="#ffffff", opacity=0.6, cx=48, cy=58, rx=8, ry=5)


def firerain(d):
    """Fire-magic splash on the ground with drops falling, 256x256."""
    for x, y, s in ((60, 66, 0.8), (130, 50, 1.0), (196, 74, 0.85), (96, 118, 0.7), (170, 128, 0.75)):
        with d.g(tx=x, ty=y, sc=s, rot=-25):
            d.shape("path", "#f5a623", line="#b8321a", sw=4, grad="v", d="M0 -40 Q14 -6 12 10 Q10 24 0 24 Q-10 24 -12 10 Q-14 -6 0 -40 Z")
            d.flat("path", "#ffe45a", d="M0 -6 Q6 6 5 12 Q3 18 0 18 Q-4 18 -5 12 Q-6 6 0 -6 Z")
    d.raw("ellipse", fill="#ffd23f", opacity=0.35, cx=128, cy=206, rx=112, ry=36)
    flames = [(40, 210, 34), (76, 214, 52), (112, 212, 70), (148, 212, 60), (184, 214, 46), (216, 210, 30)]
    for x, y, h in flames:
        d.shape("path", "#e84855", line="#9a1e1a", sw=5, grad="rev", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            x - 18, y, x - 16, y - h * 0.6, x, y - h, x + 16, y - h * 0.6, x + 18, y))
    for x, y, h in flames:
        d.flat("path", "#ffd23f", d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (x - 9, y, x - 8, y - h * 0.4, x, y - h * 0.65, x + 8, y - h * 0.4, x + 9, y))
    d.shape("ellipse", "#8a3a1a", line="#5a2410", sw=5, grad=None, cx=128, cy=220, rx=110, ry=14)
    d.raw("ellipse", fill="#ffe45a", opacity=0.7, cx=128, cy=218, rx=84, ry=7)


def build(write):
    for k in BOSSES:
        base = "bosses/%s/" % k
        write_parts(write, base, part_fns(k))
        d = Doc(128, 128)
        fitted(d, lambda dd: draw_boss(dd, k), margin=0.04)
        write(base + "icon.svg", d)
    d = Doc(256, 256)
    gate(d)
    write("bosses/BossWarlock/gate.svg", d)
    d = Doc(128, 128, sw=4)
    fireball(d)
    write("bosses/BossMage/fireball.svg", d)
    d = Doc(256, 256)
    firerain(d)
    write("bosses/BossMage/firerain.svg", d)


def rig_table():
    out = {}
    for k in BOSSES:
        e = {n: list(v) for n, v in rig(k).items()}
        e["weapon_angle_deg"] = -20
        e["arm_hand_offset"] = [-BOSSES[k]["arm"][0], BOSSES[k]["arm"][1]]
        out[k] = e
    return out
