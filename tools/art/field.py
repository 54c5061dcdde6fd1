"""Battlefield pictures: backdrop, grass tiles, sun, coin, cannon, overlays, scarecrow."""
import math
from svgkit import Doc, P, rrect, smooth, blob, limb_d, f, dark, light, mix, star_pts, eye, plant_face, INK

SUN, SUN_D, SKY, BERRY, VIOLET, LEAF, LEAF_D, EARTH, CREAM = (
    "#ffd23f", "#f5a623", "#6ecbff", "#e84855", "#8e6bd8", "#5cbf3a", "#3e8e2a", "#8a5a2b", "#fff4d6")

# The lawn on background.svg (2560x1440): 9 columns x 5 rows of CELL px squares.
LAWN_X, LAWN_Y, CELL, COLS, ROWS = 520, 380, 200, 9, 5
GRASS_LIGHT, GRASS_DARK = "#86d65e", "#6cc04a"


def background(d):
    W, H = 2560, 1440
    LW, LH = COLS * CELL, ROWS * CELL
    d.raw("rect", x=0, y=0, width=W, height=520, fill=d.grad("#7cccff", "#e2f6ff", "v"))
    for x, y, s in ((300, 110, 1.0), (1180, 70, 1.3), (1900, 140, 0.9), (2400, 60, 1.1)):
        with d.g(tx=x, ty=y, sc=s):
            d.raw("path", fill="#ffffff", opacity=0.85, d=smooth([(-120, 30), (-90, -10), (-30, -30), (20, -50), (80, -20), (130, 10), (110, 40), (-100, 44)]))
    d.raw("path", fill="#a8dca0", d="M0 330 Q300 230 640 300 Q980 360 1300 270 Q1640 190 1980 290 Q2300 360 2560 260 L2560 420 L0 420 Z")
    # distant hedge with a few flowers
    pts = "M0 420 L0 330"
    x = 0
    i = 0
    while x < W:
        nx = x + 110
        pts += " Q%s %s %s %s" % (f(x + 55), f(262 + (i % 3) * 14), f(nx), f(330 + (i % 2) * 10))
        x = nx
        i += 1
    pts += " L%s 420 Z" % W
    d.raw("path", fill=d.grad("#4faa3a", "#2f7a24", "v"), stroke="#245e1c", stroke_width=6, stroke_linejoin="round", d=pts)
    for j in range(24):
        fx = 60 + j * 107 + (j * 37) % 50
        fy = 318 + (j * 53) % 60
        d.raw("circle", fill=(BERRY, SUN, "#ffffff", VIOLET)[j % 4], cx=fx, cy=fy, r=9)
    # ground
    d.raw("rect", x=0, y=400, width=W, height=H - 400, fill=d.grad("#6cbc4a", "#4f9a36", "v"))
    # left garden: stepping stones and a flower bed
    d.raw("path", fill="#c9a36a", d="M150 400 Q210 800 120 1440 L330 1440 Q380 800 290 400 Z", opacity=0.55)
    for k in range(7):
        y = 470 + k * 140
        x = 230 + 30 * math.sin(k * 1.3)
        d.raw("ellipse", fill="#d9cfbf", stroke="#8f8370", stroke_width=6, cx=x, cy=y, rx=62, ry=30)
        d.raw("ellipse", fill="#ffffff", opacity=0.35, cx=x - 14, cy=y - 8, rx=26, ry=8)
    for k in range(12):
        y = 440 + k * 84
        x = 60 + (k % 2) * 26
        d.raw("circle", fill=dark(LEAF, 0.2), cx=x, cy=y + 14, r=26)
        d.raw("path", fill=(BERRY, SUN, "#ffffff", VIOLET)[k % 4], stroke=INK, stroke_width=3, d=P(*star_pts(x, y, 22, 11, 5)))
        d.raw("circle", fill=SUN_D, cx=x, cy=y, r=7)
    # right edge: the bog the monsters wade out of
    d.raw("path", fill="#557a4a", d="M2330 400 Q2400 700 2340 1000 Q2300 1200 2350 1440 L2560 1440 L2560 400 Z")
    for (cx, cy, rx, ry) in ((2460, 620, 90, 36), (2430, 980, 110, 40), (2480, 1300, 80, 30)):
        d.raw("ellipse", fill="#4a5e5a", stroke="#34463f", stroke_width=6, cx=cx, cy=cy, rx=rx, ry=ry)
        d.raw("ellipse", fill="#8fb0a8", opacity=0.5, cx=cx - rx * 0.3, cy=cy - ry * 0.3, rx=rx * 0.35, ry=ry * 0.18)
    for k in range(9):
        x = 2380 + (k * 61) % 170
        y = 520 + k * 105
        d.raw("path", fill="none", stroke="#3e6a2e", stroke_width=7, stroke_linecap="round", d="M%s %s Q%s %s %s %s" % (x, y + 60, x - 6, y + 20, x + 4, y - 20))
        d.raw("rect", fill=EARTH, stroke="#4a2e12", stroke_width=4, x=x - 4, y=y - 44, width=16, height=34, rx=8, ry=8)
    d.raw("ellipse", fill="#ffffff", opacity=0.16, cx=2450, cy=800, rx=150, ry=50)
    d.raw("ellipse", fill="#ffffff", opacity=0.14, cx=2440, cy=1160, rx=160, ry=46)
    # lawn: soil lip, edging, checkerboard
    d.raw("rect", fill="#7a4e26", stroke="#4a2e12", stroke_width=6, **rrect(LAWN_X - 22, LAWN_Y - 10, LW + 44, LH + 46, 26))
    d.raw("rect", fill="#3e8e2a", stroke="#2a6a1c", stroke_width=6, **rrect(LAWN_X - 16, LAWN_Y - 16, LW + 32, LH + 32, 22))
    for r in range(ROWS):
        for c in range(COLS):
            d.raw("rect", fill=GRASS_LIGHT if (r + c) % 2 == 0 else GRASS_DARK,
                  x=LAWN_X + c * CELL, y=LAWN_Y + r * CELL, width=CELL, height=CELL)
    d.raw("rect", fill="#000000", opacity=0.1, x=LAWN_X, y=LAWN_Y, width=LW, height=18)
    # front soil and flowers along the bottom
    for k in range(16):
        x = 40 + k * 165
        d.raw("ellipse", fill=dark(LEAF, 0.15), cx=x, cy=1432, rx=60, ry=24)


def grass_tile(d, col):
    d.raw("rect", x=0, y=0, width=128, height=128, fill=col)
    lt, dk = light(col, 0.18), dark(col, 0.12)
    for (x, y, s) in ((22, 30, 1), (84, 20, 0.8), (54, 70, 1.1), (104, 92, 0.9), (20, 104, 0.8), (70, 116, 0.7)):
        for i, a in enumerate((-18, 0, 16)):
            with d.g(tx=x + i * 5, ty=y, rot=a, sc=s):
                d.raw("path", fill=lt if i == 1 else dk, opacity=0.7, d="M-2.5 0 Q0 -16 0 -18 Q1 -16 2.5 0 Z")


def sun(d):
    d.raw("circle", fill="#fff3a0", opacity=0.35, cx=64, cy=64, r=62)
    for i in range(12):
        with d.g(tx=64, ty=64, rot=i * 30):
            d.shape("path", SUN_D, line="#b86a10", sw=4, grad=None, d=P((-9, -38), (0, -58 if i % 2 == 0 else -52), (9, -38)))
    d.shape("circle", SUN, line="#c98a12", sw=4.5, grad="r", cx=64, cy=64, r=38)
    d.hl("ellipse", cx=50, cy=44, rx=14, ry=7, op=0.5)
    plant_face(d, 64, 66, 0.95, "happy", look=(0, 0.15), cheek="#ff8a5a")


def coin(d):
    d.shape("circle", SUN_D, line="#8a5a10", sw=4, grad="v", cx=48, cy=50, r=40)
    d.shape("circle", SUN, line="#b8741a", sw=3.5, grad="r", cx=48, cy=48, r=30)
    d.shape("path", SUN_D, line="#a86a10", sw=3, grad=None, d="M48 68 Q30 56 36 40 Q42 30 48 26 Q54 30 60 40 Q66 56 48 68 Z")
    d.line("M48 64 L48 34", "#a86a10", sw=2.5)
    d.hl("path", d="M22 40 Q30 18 52 14 Q34 26 28 48 Z", op=0.55)


BRONZE = "#d08a3a"


def cannon_base(d, soot=0.0):
    wood = mix("#a8743c", "#4a4048", soot)
    d.raw("ellipse", fill="#000000", opacity=0.15, cx=128, cy=236, rx=92, ry=12)
    d.shape("path", wood, grad="v", d=P((58, 150), (96, 118), (160, 118), (198, 150), (204, 200), (52, 200)))
    d.line("M70 176 L186 176", dark(wood, 0.25), sw=4, detail=True)
    d.hl("path", d=P((70, 150), (100, 126), (150, 126), (120, 134), (80, 154)), op=0.3)
    for x in (84, 172):
        d.shape("circle", mix("#8a5a2b", "#3a3440", soot), line="#3a2410", sw=7, grad=None, cx=x, cy=204, r=30)
        for a in range(0, 180, 45):
            r = math.radians(a)
            d.line("M%s %s L%s %s" % (f(x - math.cos(r) * 24), f(204 - math.sin(r) * 24), f(x + math.cos(r) * 24), f(204 + math.sin(r) * 24)), "#5a3a1a", sw=5)
        d.shape("circle", "#5d6470", line="#2f3440", sw=4, grad=None, cx=x, cy=204, r=8)
    d.shape("rect", "#5d6470", line="#2f3440", sw=5, grad="v", **rrect(108, 112, 40, 28, 8))
    d.shape("circle", "#8a93a0", line="#2f3440", sw=4, grad="r", cx=128, cy=128, r=11)


def cannon_barrel(d, soot=0.0):
    col = mix(BRONZE, "#4a4048", soot)
    band = mix(LEAF_D, "#3a3a3a", soot)
    d.shape("path", col, grad="v", d="M84 100 Q68 128 84 156 L226 150 L226 106 Z")
    d.shape("circle", col, grad="r", cx=82, cy=128, r=22)
    for x in (120, 180):
        d.shape("rect", band, sw=6, grad=None, **rrect(x - 8, 100 + (x - 84) * 0.04, 16, 56 - (x - 84) * 0.08, 4))
    d.shape("rect", col, grad="v", **rrect(214, 96, 24, 64, 9))
    d.flat("ellipse", "#2a1c14", cx=238, cy=128, rx=5, ry=20)
    if not soot:
        d.hl("path", d="M92 108 L210 108 L210 116 L92 118 Z", op=0.45)
    d.shape("circle", "#8a93a0", line="#2f3440", sw=4, grad="r", cx=128, cy=128, r=11)


def cannon_spent(d):
    cannon_base(d, 0.45)
    with d.g(tx=128, ty=128, rot=8):
        with d.g(tx=-128 - 10, ty=-128):
            cannon_barrel(d, 0.55)
    for x, y, r, op in ((214, 84, 20, 0.75), (234, 58, 15, 0.6), (206, 40, 11, 0.45)):
        d.raw("circle", fill="#cfc8d8", stroke="#8a8498", stroke_width=5, opacity=op, cx=x, cy=y, r=r)


def cell_highlight(d):
    d.raw("rect", fill="#ffffff", opacity=0.3, **rrect(5, 5, 118, 118, 18))
    d.raw("rect", fill="none", stroke="#ffffff", stroke_width=6, opacity=0.85, **rrect(5, 5, 118, 118, 18))


def row_blocker(d):
    d.raw("rect", fill="#241c30", opacity=0.38, **rrect(0, 0, 1152, 128, 16))
    for k in range(9):  # a broken fence
        x = 64 + k * 128
        d.shape("rect", "#8a6a4a", line="#3a2a1a", sw=5, grad="v", **rrect(x - 9, 18, 18, 84, 4))
    for k in range(8):
        x = 64 + k * 128
        for y, broken in ((36, k % 3 == 1), (70, k % 4 == 2)):
            if broken:
                d.shape("path", "#9a7a56", line="#3a2a1a", sw=5, grad=None, d=P((x + 9, y), (x + 58, y + 2), (x + 64, y + 20), (x + 9, y + 14)))
            else:
                d.shape("rect", "#9a7a56", line="#3a2a1a", sw=5, grad=None, **rrect(x + 6, y, 116, 14, 4))
    for k, (x, s) in enumerate(((40, 1.0), (210, 0.8), (360, 1.1), (540, 0.9), (700, 1.2), (880, 0.85), (1060, 1.05))):
        d.shape("path", "#8c8a98", line="#4a4858", sw=5, grad="v", d=blob(x, 100, 40 * s, 24 * s, 7, 0.15, k + 2))
        d.hl("ellipse", cx=x - 10 * s, cy=92 - 6 * s, rx=14 * s, ry=5 * s, op=0.3)


def end_line(d):
    hedge = "#3f8a2e"
    pts = [(44, 0)]
    for k in range(16):
        y = k * 40
        pts += [(30 if k % 2 else 36, y + 20), (44, y + 40)]
    pts += [(92, 640)]
    for k in range(15, -1, -1):
        y = k * 40
        pts += [(100 if k % 2 else 96, y + 20), (92, y)]
    dpath = "M44 0 " + " ".join("L%s %s" % p for p in pts[1:]) + " Z"
    d.raw("path", fill=hedge, stroke="#245e1c", stroke_width=5, stroke_linejoin="round", opacity=0.9, d=dpath)
    d.raw("rect", fill="#ffffff", opacity=0.12, x=48, y=0, width=12, height=640)
    # gate in the middle of the hedge
    d.shape("rect", "#b7814a", line="#5a3a1a", sw=5, grad="h", **rrect(40, 250, 56, 140, 8))
    for y in (276, 318, 360):
        d.line("M44 %s L92 %s" % (y, y), "#7a4e26", sw=4)
    for y in (246, 394):
        d.shape("rect", "#8a5a2b", line="#5a3a1a", sw=5, grad=None, **rrect(34, y - 12, 68, 16, 6))
    d.shape("circle", "#e6b84a", line="#7a5a1a", sw=3, grad=None, cx=84, cy=322, r=6)
    for y in (90, 540):
        d.raw("circle", fill=BERRY, stroke=INK, stroke_width=3, cx=70, cy=y, r=9)
        d.raw("circle", fill=SUN, cx=70, cy=y, r=3.5)


def scarecrow(d):
    d.shape("rect", "#8a5a2b", line="#4a2e12", sw=7, grad="h", **rrect(118, 150, 20, 228, 6))
    d.raw("ellipse", fill="#000000", opacity=0.15, cx=128, cy=378, rx=60, ry=6)
    # back arm (his right), straight out along the crossbar
    d.shape("path", "#7aa6d8", line="#34557a", sw=7, grad="v", d=limb_d((104, 176), (40, 196), 18, 14))
    for a in (-30, 0, 30):
        with d.g(tx=36, ty=198, rot=180 + a):
            d.shape("path", "#f3d27a", line="#a8842a", sw=4, grad=None, d=P((0, -4), (20, 0), (0, 4)))
    # shirt
    d.shape("path", BERRY, line="#8a2430", sw=7, grad="v", d="M88 168 Q128 152 168 168 L176 262 Q128 276 80 262 Z")
    d.flat("path", "#c23a48", detail=True, d="M106 166 L106 266 L118 268 L118 162 Z", opacity=0.6)
    d.flat("path", "#c23a48", detail=True, d="M140 162 L140 268 L152 266 L152 166 Z", opacity=0.6)
    d.shape("rect", CREAM, line="#b8a070", sw=4, grad=None, detail=True, **rrect(138, 206, 26, 24, 4), transform="rotate(8 150 218)")
    d.line("M142 212 L160 224 M142 224 L160 212", "#b8a070", sw=2.5, detail=True)
    for y in (190, 214, 238):
        d.flat("circle", CREAM, detail=True, cx=126, cy=y, r=4)
    d.shape("rect", EARTH, line="#4a2e12", sw=5, grad=None, **rrect(78, 254, 100, 16, 6))
    for k in range(7):
        x = 86 + k * 14
        d.shape("path", "#f3d27a", line="#a8842a", sw=3.5, grad=None, d=P((x - 5, 268), (x, 292 + (k % 2) * 8), (x + 5, 268)))
    # head: a stitched sack with button eyes
    d.shape("circle", "#e8c98a", line="#8a6a3a", sw=7, grad="r", cx=128, cy=108, r=50)
    d.line("M98 126 Q128 146 158 126", "#6a4a22", sw=5)
    for t in (0.2, 0.4, 0.6, 0.8):
        x = 98 + 60 * t
        y = (1 - t) ** 2 * 126 + 2 * t * (1 - t) * 146 + t * t * 126
        d.line("M%s %s L%s %s" % (f(x), f(y - 7), f(x), f(y + 7)), "#6a4a22", sw=3)
    eye(d, 110, 104, 12, 13, (0, 0.2), INK, 0.6)
    eye(d, 146, 104, 12, 13, (0, 0.2), INK, 0.6)
    d.raw("ellipse", fill="#ff8a7a", opacity=0.45, cx=96, cy=122, rx=8, ry=5)
    d.raw("ellipse", fill="#ff8a7a", opacity=0.45, cx=160, cy=122, rx=8, ry=5)
    # straw hat
    d.shape("path", "#f5c542", line="#a8842a", sw=7, grad="v", d="M56 78 Q128 56 200 78 Q204 88 190 90 Q128 74 66 90 Q52 88 56 78 Z")
    d.shape("path", "#f5c542", line="#a8842a", sw=7, grad="v", d="M90 76 Q92 30 128 26 Q164 30 166 76 Q128 66 90 76 Z")
    d.shape("path", BERRY, line="#8a2430", sw=5, grad=None, d="M92 66 Q128 56 164 66 L165 76 Q128 66 91 76 Z")
    d.shape("path", "#ffffff", line=INK, sw=3, grad=None, d=P(*star_pts(150, 64, 12, 6, 5)))
    d.raw("circle", fill=SUN, cx=150, cy=64, r=4)
    for x, a in ((80, 20), (176, -20), (100, 10)):
        with d.g(tx=x, ty=156, rot=a):
            d.shape("path", "#f3d27a", line="#a8842a", sw=3.5, grad=None, d=P((-4, 0), (0, 14), (4, 0)))


def scarecrow_arm(d):
    """Front arm, shoulder at the canvas centre, reaching right and a little up."""
    d.shape("path", "#7aa6d8", line="#34557a", sw=7, grad="v", d=limb_d((128, 128), (200, 104), 18, 14, bend=-4))
    d.shape("path", "#5d8fc8", line="#34557a", sw=5, grad=None, detail=True, d=P((150, 112), (166, 108), (170, 128), (154, 132)))
    for a in (-36, -10, 16):
        with d.g(tx=206, ty=102, rot=a - 18):
            d.shape("path", "#f3d27a", line="#a8842a", sw=4, grad=None, d=P((0, -5), (24, 0), (0, 5)))
    d.shape("circle", "#c98a4a", line="#6a4a22", sw=5, grad="r", cx=208, cy=101, r=12)


def build(write):
    d = Doc(2560, 1440, sw=8)
    background(d)
    write("field/background.svg", d)
    for name, col in (("grass_light", GRASS_LIGHT), ("grass_dark", GRASS_DARK)):
        d = Doc(128, 128)
        grass_tile(d, col)
        write("field/%s.svg" % name, d)
    for name, fn, w, h, sw in (("sun", sun, 128, 128, 4.5), ("coin", coin, 96, 96, 3.5), ("cannon_base", cannon_base, 256, 256, 7),
                               ("cannon_barrel", cannon_barrel, 256, 256, 7), ("cannon_spent", cannon_spent, 256, 256, 7),
                               ("cell_highlight", cell_highlight, 128, 128, 4), ("row_blocker", row_blocker, 1152, 128, 5),
                               ("end_line", end_line, 128, 640, 5), ("scarecrow", scarecrow, 256, 384, 7),
                               ("scarecrow_arm", scarecrow_arm, 256, 256, 7)):
        d = Doc(w, h, sw=sw)
        fn(d)
        write("field/%s.svg" % name, d)


def rig_table():
    return {}
