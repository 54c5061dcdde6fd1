"""The game's own promotional creatives, served by its built-in ad network."""
from svgkit import Doc, P, rrect, blob, dark, light, star_pts, plant_face, eye
import ui

SUN, SUN_D, SKY, BERRY, VIOLET, LEAF, LEAF_D, EARTH = ui.SUN, ui.SUN_D, ui.SKY, ui.BERRY, ui.VIOLET, ui.LEAF, ui.LEAF_D, ui.EARTH
CREAM, PLATE = ui.CREAM, ui.PLATE
MOSS, MOSS_D, BOG = "#8dbb5a", "#6a9a42", "#8a7aa6"


def hills(d, w, h, base, col_back, col_front):
    d.raw("path", fill=d.grad(light(col_back, 0.2), col_back, "v"), stroke=dark(col_back, 0.4), stroke_width=6,
          d="M0 %d Q%d %d %d %d Q%d %d %d %d L%d %d L0 %d Z" % (base, w * 0.25, base - 120, w * 0.5, base - 30, w * 0.75, base + 40, w, base - 60, w, h, h))
    d.raw("path", fill=d.grad(light(col_front, 0.2), col_front, "v"), stroke=dark(col_front, 0.4), stroke_width=6,
          d="M0 %d Q%d %d %d %d Q%d %d %d %d L%d %d L0 %d Z" % (base + 80, w * 0.3, base + 10, w * 0.6, base + 90, w * 0.85, base + 130, w, base + 60, w, h, h))


def coin(d, cx, cy, r):
    d.raw("circle", fill=d.grad("#fff2a0", SUN, "r"), stroke="#b8741a", stroke_width=r * 0.14, cx=cx, cy=cy, r=r)
    d.raw("circle", fill="none", stroke="#d99a1a", stroke_width=r * 0.1, cx=cx, cy=cy, r=r * 0.66)
    d.raw("ellipse", fill="#ffffff", opacity=0.4, cx=cx - r * 0.3, cy=cy - r * 0.35, rx=r * 0.3, ry=r * 0.18)


def flower(d, cx, cy, s, petal, mood="happy"):
    d.raw("rect", fill=d.grad(light(LEAF, 0.2), LEAF, "v"), stroke=LEAF_D, stroke_width=6 * s, **rrect(cx - 9 * s, cy + 30 * s, 18 * s, 170 * s, 9 * s))
    for side in (-1, 1):
        d.raw("ellipse", fill=d.grad(light(LEAF, 0.3), LEAF, "v"), stroke=LEAF_D, stroke_width=6 * s,
              cx=cx + side * 48 * s, cy=cy + 130 * s, rx=44 * s, ry=18 * s)
    for i in range(10):
        with d.g(tx=cx, ty=cy, rot=i * 36):
            d.raw("ellipse", fill=d.grad(light(petal, 0.3), petal, "v"), stroke=dark(petal, 0.45), stroke_width=6 * s,
                  cx=0, cy=-62 * s, rx=22 * s, ry=38 * s)
    d.raw("circle", fill=d.grad("#c98a4a", EARTH, "r"), stroke=dark(EARTH, 0.5), stroke_width=7 * s, cx=cx, cy=cy, r=52 * s)
    plant_face(d, cx, cy + 4 * s, 2.0 * s, mood, look=(1, 0.1))


def bog_monster(d, cx, cy, s):
    d.raw("path", fill=d.grad(light(MOSS, 0.2), MOSS, "v"), stroke=MOSS_D, stroke_width=8 * s, stroke_linejoin="round",
          d="M%f %f Q%f %f %f %f Q%f %f %f %f Q%f %f %f %f Z" % (
              cx - 90 * s, cy + 120 * s, cx - 110 * s, cy - 120 * s, cx, cy - 130 * s,
              cx + 110 * s, cy - 120 * s, cx + 90 * s, cy + 120 * s, cx, cy + 140 * s, cx - 90 * s, cy + 120 * s))
    d.raw("ellipse", fill=BOG, stroke=dark(BOG, 0.45), stroke_width=6 * s, cx=cx + 30 * s, cy=cy + 70 * s, rx=50 * s, ry=30 * s)
    eye(d, cx - 40 * s, cy - 40 * s, 26 * s, 30 * s, look=(-1, 0))
    eye(d, cx + 20 * s, cy - 50 * s, 18 * s, 20 * s, look=(-1, 0))
    d.raw("path", fill="#5a2a3a", stroke=dark(MOSS, 0.6), stroke_width=5 * s, d=P((cx - 60 * s, cy + 10 * s), (cx + 10 * s, cy + 20 * s), (cx - 30 * s, cy + 40 * s)))
    d.raw("path", fill="#ffffff", d=P((cx - 50 * s, cy + 13 * s), (cx - 42 * s, cy + 2 * s), (cx - 36 * s, cy + 15 * s)))


def frame(d, w, h):
    d.raw("rect", fill="none", stroke=PLATE, stroke_width=16, **rrect(8, 8, w - 16, h - 16, 36))
    d.raw("rect", fill="none", stroke="#e2c48a", stroke_width=5, **rrect(26, 26, w - 52, h - 52, 24))


def promo_meadow(d):
    w, h = d.w, d.h
    d.raw("rect", fill=d.grad("#bfeaff", SKY, "v"), **rrect(0, 0, w, h, 40))
    ui.sun_badge(d, 1080, 150, 90)
    hills(d, w, h, 470, "#7fcf5a", LEAF)
    flower(d, 360, 330, 1.2, SUN)
    flower(d, 620, 400, 0.8, BERRY)
    for x, y, r in ((860, 470, 34), (930, 520, 28), (1000, 480, 38), (800, 540, 24)):
        coin(d, x, y, r)
    frame(d, w, h)


def promo_night(d):
    w, h = d.w, d.h
    d.raw("rect", fill=d.grad("#3a2e5a", "#6a5a9a", "v"), **rrect(0, 0, w, h, 40))
    for x, y, r in ((140, 90, 6), (300, 160, 4), (520, 70, 5), (760, 120, 4), (980, 80, 6), (1180, 180, 4)):
        d.raw("path", fill=SUN, opacity=0.8, d=P(*star_pts(x, y, r * 2, r, 5)))
    d.raw("circle", fill=d.grad("#fff8d0", "#f0e0a0", "r"), stroke="#c9b070", stroke_width=5, cx=1040, cy=150, r=70)
    hills(d, w, h, 500, "#4e7a4a", "#3e6a3a")
    bog_monster(d, 880, 420, 1.2)
    flower(d, 330, 360, 1.1, VIOLET, "angry")
    for i in range(3):
        d.raw("circle", fill=d.grad("#d8c0ff", VIOLET, "r"), stroke=dark(VIOLET, 0.45), stroke_width=5, cx=480 + i * 90, cy=350, r=20 - i * 3)
    frame(d, w, h)


def promo_gift(d):
    w, h = d.w, d.h
    d.raw("rect", fill=d.grad("#fff4d6", "#f6d98a", "v"), **rrect(0, 0, w, h, 40))
    for i in range(16):
        with d.g(tx=w / 2, ty=h * 0.5, rot=i * 22.5):
            d.raw("path", fill="#ffffff", opacity=0.35, d=P((-40, -60), (0, -900), (40, -60)))
    with d.g(tx=w / 2 - 190, ty=h * 0.5 - 230, sc=4):
        ui.gift(d)
    for x, y, r in ((330, 520, 40), (420, 580, 30), (880, 540, 44), (960, 470, 30), (820, 610, 26)):
        coin(d, x, y, r)
    frame(d, w, h)


def banner_strip(d):
    w, h = d.w, d.h
    d.raw("rect", fill=d.grad("#8fe06a", LEAF, "v"), stroke=LEAF_D, stroke_width=6, **rrect(3, 3, w - 6, h - 6, 18))
    d.raw("rect", fill="#ffffff", opacity=0.35, **rrect(18, 9, w - 36, 12, 6))
    ui.sun_badge(d, 50, h / 2, 34)
    for i, x in enumerate((w - 150, w - 110, w - 70)):
        coin(d, x, h / 2 + (4 if i % 2 else -4), 18)


def build(write):
    def put(name, w, h, fn):
        d = Doc(w, h, sw=6)
        fn(d)
        write("ads/%s.svg" % name, d)

    put("promo_meadow", 1280, 720, promo_meadow)
    put("promo_night", 1280, 720, promo_night)
    put("promo_gift", 1280, 720, promo_gift)
    put("banner_strip", 640, 100, banner_strip)
