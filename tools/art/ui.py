"""Interface pictures: panels, buttons, cards, bars, round icon buttons, plates, logo."""
import math
from svgkit import Doc, P, rrect, blob, dark, light, star_pts, padlock, plant_face, INK

SUN, SUN_D, SKY, BERRY, VIOLET, LEAF, LEAF_D, EARTH = "#ffd23f", "#f5a623", "#6ecbff", "#e84855", "#8e6bd8", "#5cbf3a", "#3e8e2a", "#8a5a2b"
CREAM, PLATE = "#fff4d6", "#5a3a1a"
BLUE_BTN = "#3fa9f5"

# Where the bar fills go inside their frames (x, y, w, h in frame pixels).
ENERGY_FILL_RECT = (62, 16, 204, 32)
WAVE_FILL_RECT = (12, 12, 296, 24)
PRICE_PLATE_RECT = (12, 116, 96, 26)


def panel(d):
    d.raw("rect", fill="#000000", opacity=0.18, **rrect(10, 18, 784, 500, 40))
    d.raw("rect", fill=d.grad("#fffaf0", "#f6e2b4", "v"), stroke=PLATE, stroke_width=12, stroke_linejoin="round", **rrect(8, 8, 784, 496, 40))
    d.raw("rect", fill="none", stroke="#e2c48a", stroke_width=4, **rrect(28, 28, 744, 456, 26))
    d.raw("rect", fill="#ffffff", opacity=0.45, **rrect(40, 20, 720, 16, 8))
    for x, y in ((44, 44), (756, 44), (44, 468), (756, 468)):
        d.raw("circle", fill="#d9b878", stroke=PLATE, stroke_width=3, cx=x, cy=y, r=6)


def button(d, col, w=300, h=100):
    r = (h - 16) / 2.0
    d.raw("rect", fill=dark(col, 0.35), stroke=dark(col, 0.55), stroke_width=5, **rrect(4, 14, w - 8, h - 18, r))
    d.raw("rect", fill=d.grad(light(col, 0.3), col, "v"), stroke=dark(col, 0.5), stroke_width=5, stroke_linejoin="round", **rrect(4, 4, w - 8, h - 18, r))
    d.raw("rect", fill="#ffffff", opacity=0.38, **rrect(20, 11, w - 40, (h - 18) * 0.3, (h - 18) * 0.15))


def card(d, locked=False):
    face = "#d9d4cc" if locked else CREAM
    line = "#55585f" if locked else PLATE
    d.raw("rect", fill="#000000", opacity=0.18, **rrect(5, 8, 112, 140, 14))
    d.raw("rect", fill=d.grad("#ffffff" if not locked else "#e8e4de", face, "v"), stroke=line, stroke_width=5, stroke_linejoin="round", **rrect(4, 4, 112, 140, 14))
    win = ("#3a3a44", "#5a5a66") if locked else ("#c8f0ff", "#9edb7a")
    d.raw("rect", fill=d.grad(win[0], win[1], "v"), stroke=dark(face, 0.35), stroke_width=3, **rrect(11, 11, 98, 98, 10))
    if not locked:
        d.raw("path", fill="#7fcf5a", d="M12 92 Q40 82 64 90 Q88 98 108 88 L108 100 Q108 108 100 108 L20 108 Q12 108 12 100 Z")
    x, y, w, h = PRICE_PLATE_RECT
    d.raw("rect", fill="#4a4a52" if locked else PLATE, stroke="#2a2a30" if locked else "#3a2410", stroke_width=3, **rrect(x, y, w, h, 10))
    d.raw("circle", fill="#9a9aa0" if locked else SUN, stroke="#55585f" if locked else "#b8741a", stroke_width=2.5, cx=x + 14, cy=y + h / 2, r=8)
    d.raw("rect", fill="#ffffff", opacity=0.4, **rrect(12, 7, 96, 6, 3))
    if locked:
        padlock(d, 60, 64, 1.0)


def sun_badge(d, cx, cy, r):
    for i in range(12):
        with d.g(tx=cx, ty=cy, rot=i * 30):
            d.raw("path", fill=SUN_D, stroke="#b86a10", stroke_width=2.5, stroke_linejoin="round", d=P((-r * 0.28, -r * 0.7), (0, -r), (r * 0.28, -r * 0.7)))
    d.raw("circle", fill=d.grad("#fff2a0", SUN, "r"), stroke="#c98a12", stroke_width=3, cx=cx, cy=cy, r=r * 0.72)
    plant_face(d, cx, cy + 1, r * 0.022, "happy", look=(0, 0.1), cheek="#ff8a5a")


def energy_frame(d):
    x, y, w, h = ENERGY_FILL_RECT
    d.raw("rect", fill=PLATE, stroke="#3a2410", stroke_width=4, **rrect(x - 14, y - 8, w + 22, h + 16, (h + 16) / 2))
    d.raw("rect", fill="#2e1e10", **rrect(x - 2, y - 2, w + 4, h + 4, (h + 4) / 2))
    d.raw("rect", fill="#ffffff", opacity=0.15, **rrect(x, y + h - 8, w, 6, 3))
    sun_badge(d, 32, 32, 30)


def energy_fill(d):
    d.raw("rect", fill=d.grad("#fff08a", SUN_D, "v"), stroke="#c98a12", stroke_width=3, **rrect(2, 2, 256, 36, 18))
    d.raw("rect", fill="#ffffff", opacity=0.5, **rrect(12, 7, 236, 8, 4))


def wave_frame(d):
    x, y, w, h = WAVE_FILL_RECT
    d.raw("rect", fill=PLATE, stroke="#3a2410", stroke_width=4, **rrect(x - 8, y - 8, w + 16, h + 16, (h + 16) / 2))
    d.raw("rect", fill="#2e1e10", **rrect(x - 2, y - 2, w + 4, h + 4, (h + 4) / 2))
    for k in (0.25, 0.5, 0.75):
        d.raw("rect", fill="#7a5a3a", x=x + w * k - 1.5, y=y + 2, width=3, height=h - 4)
    # flag at the right end
    d.raw("rect", fill="#c9cdd3", stroke="#4a5563", stroke_width=3, **rrect(326, 4, 7, 42, 3))
    d.raw("path", fill=d.grad(light(BERRY, 0.25), BERRY, "v"), stroke="#8a2430", stroke_width=3.5, stroke_linejoin="round", d="M333 6 Q346 2 356 8 Q350 14 356 22 Q346 18 333 24 Z")
    d.raw("circle", fill=SUN, stroke="#b8741a", stroke_width=2, cx=329.5, cy=4, r=4)


def wave_fill(d):
    d.raw("rect", fill=d.grad("#a8ec7a", LEAF_D, "v"), stroke="#2a6a1c", stroke_width=3, **rrect(2, 2, 336, 24, 12))
    for k in range(11):
        x = 14 + k * 30
        d.raw("path", fill="#ffffff", opacity=0.18, d=P((x, 24), (x + 12, 4), (x + 22, 4), (x + 10, 24)))
    d.raw("rect", fill="#ffffff", opacity=0.45, **rrect(10, 6, 320, 5, 2.5))


def round_btn(d, col, s=96):
    c = s / 2.0
    r = c - 6
    d.raw("circle", fill=dark(col, 0.4), stroke=dark(col, 0.55), stroke_width=4, cx=c, cy=c + 4, r=r)
    d.raw("circle", fill=d.grad(light(col, 0.3), col, "v"), stroke=dark(col, 0.5), stroke_width=4, cx=c, cy=c, r=r)
    d.raw("ellipse", fill="#ffffff", opacity=0.35, cx=c, cy=c - r * 0.55, rx=r * 0.6, ry=r * 0.25)


def glyph(d, dpath, col="#ffffff", line="#2a2a2a", sw=4):
    d.raw("path", fill=col, stroke=line, stroke_width=sw, stroke_linejoin="round", d=dpath)


def slash(d):
    d.raw("path", fill="none", stroke="#7a1a22", stroke_width=13, stroke_linecap="round", d="M26 26 L70 70")
    d.raw("path", fill="none", stroke=BERRY, stroke_width=7, stroke_linecap="round", d="M26 26 L70 70")


def music(d, on):
    round_btn(d, VIOLET if on else "#9a98a8")
    ln = dark(VIOLET if on else "#9a98a8", 0.55)
    glyph(d, "M40 28 L68 22 L68 60 Q68 70 58 70 Q50 70 50 63 Q50 56 60 56 L62 56 L62 34 L46 38 L46 66 Q46 76 36 76 Q28 76 28 69 Q28 62 38 62 L40 62 Z", line=ln)
    if not on:
        slash(d)


def sound(d, on):
    round_btn(d, BLUE_BTN if on else "#9a98a8")
    ln = dark(BLUE_BTN if on else "#9a98a8", 0.55)
    glyph(d, "M24 40 L36 40 L52 26 L52 70 L36 56 L24 56 Z", line=ln)
    if on:
        for r in (12, 22):
            d.raw("path", fill="none", stroke=ln, stroke_width=9, stroke_linecap="round", d="M%s %s Q%s 48 %s %s" % (56 + r * 0.2, 48 - r, 56 + r * 1.1, 56 + r * 0.2, 48 + r))
            d.raw("path", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", d="M%s %s Q%s 48 %s %s" % (56 + r * 0.2, 48 - r, 56 + r * 1.1, 56 + r * 0.2, 48 + r))
    else:
        slash(d)


def gear(d):
    round_btn(d, "#8a93a0")
    ln = "#3a404a"
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5 - 11.25)
        r = 30 if i % 2 == 0 else 22
        pts.append((48 + math.cos(a) * r, 48 + math.sin(a) * r))
        a2 = math.radians(i * 22.5 + 11.25 - 4)
        pts.append((48 + math.cos(a2) * r, 48 + math.sin(a2) * r))
    glyph(d, P(*pts), line=ln)
    d.raw("circle", fill="#8a93a0", stroke=ln, stroke_width=4, cx=48, cy=48, r=9)


def gift(d):
    d.raw("ellipse", fill="#000000", opacity=0.15, cx=48, cy=88, rx=34, ry=5)
    d.raw("rect", fill=d.grad(light(BERRY, 0.2), BERRY, "v"), stroke="#8a2430", stroke_width=4, **rrect(16, 42, 64, 44, 6))
    d.raw("rect", fill=d.grad(light(BERRY, 0.35), light(BERRY, 0.1), "v"), stroke="#8a2430", stroke_width=4, **rrect(10, 32, 76, 16, 5))
    d.raw("rect", fill=SUN, stroke="#b8741a", stroke_width=3, x=41, y=32, width=14, height=54)
    for s in (-1, 1):
        d.raw("path", fill=SUN, stroke="#b8741a", stroke_width=3.5, stroke_linejoin="round",
              d="M48 32 Q%s 4 %s 16 Q%s 28 48 32 Z" % (48 + s * 28, 48 + s * 30, 48 + s * 20))
    d.raw("circle", fill=SUN_D, stroke="#b8741a", stroke_width=3, cx=48, cy=31, r=6)
    d.raw("rect", fill="#ffffff", opacity=0.35, **rrect(16, 35, 22, 5, 2.5))


def star(d):
    d.raw("path", fill=d.grad("#fff2a0", SUN, "v"), stroke="#b8741a", stroke_width=5, stroke_linejoin="round", d=smooth_star(48, 50, 42, 20))
    d.raw("path", fill="#ffffff", opacity=0.45, d="M34 34 Q44 28 50 20 Q50 32 36 42 Z")


def star_empty(d):
    d.raw("path", fill="#2c4a1f", fill_opacity=0.55, stroke="#1e3314", stroke_width=5, stroke_linejoin="round", d=smooth_star(48, 50, 42, 20))


def smooth_star(cx, cy, r1, r2):
    pts = star_pts(cx, cy, r1, r2, 5)
    return P(*pts)


def plate(d, w, h, icon):
    d.raw("rect", fill="#000000", opacity=0.18, **rrect(4, 8, w - 8, h - 10, (h - 10) / 2))
    d.raw("rect", fill=d.grad("#7a5230", PLATE, "v"), stroke="#3a2410", stroke_width=5, stroke_linejoin="round", **rrect(4, 4, w - 8, h - 10, (h - 10) / 2))
    d.raw("rect", fill="#ffffff", opacity=0.16, **rrect(18, 9, w - 36, (h - 10) * 0.22, 4))
    icon(d)


def gold_icon(d):
    d.raw("circle", fill=d.grad(SUN, SUN_D, "v"), stroke="#8a5a10", stroke_width=3.5, cx=32, cy=29, r=21)
    d.raw("circle", fill="none", stroke="#b8741a", stroke_width=2.5, cx=32, cy=29, r=14)
    d.raw("path", fill=SUN_D, stroke="#a86a10", stroke_width=2, d="M32 38 Q24 32 27 24 Q30 19 32 17 Q34 19 37 24 Q40 32 32 38 Z")


def level_icon(d):
    d.raw("path", fill=LEAF, stroke="#2a6a1c", stroke_width=3.5, stroke_linejoin="round", d="M20 52 Q12 30 34 14 Q48 34 20 52 Z")
    d.raw("path", fill="none", stroke="#2a6a1c", stroke_width=2.5, d="M22 48 Q28 34 33 20")
    d.raw("path", fill=LEAF, stroke="#2a6a1c", stroke_width=3.5, stroke_linejoin="round", d="M240 52 Q248 30 226 14 Q212 34 240 52 Z")
    d.raw("path", fill="none", stroke="#2a6a1c", stroke_width=2.5, d="M238 48 Q232 34 227 20")


def skill_slot(d):
    d.raw("rect", fill=d.grad("#fffaf0", "#f0d9a4", "v"), stroke=PLATE, stroke_width=6, stroke_linejoin="round", **rrect(5, 5, 100, 100, 20))
    d.raw("rect", fill=d.grad("#d9bf8a", "#efdcb2", "v"), stroke="#b8925c", stroke_width=3, **rrect(15, 15, 80, 80, 14))
    d.raw("rect", fill="#ffffff", opacity=0.4, **rrect(16, 9, 78, 5, 2.5))


def lock_overlay(d):
    d.raw("rect", fill="#1a1424", opacity=0.58, **rrect(5, 5, 100, 100, 20))
    padlock(d, 55, 58, 1.05)


def countdown_ring(d):
    d.raw("circle", fill="none", stroke=PLATE, stroke_width=26, cx=100, cy=100, r=84)
    d.raw("circle", fill="none", stroke=CREAM, stroke_width=16, cx=100, cy=100, r=84)
    for i in range(12):
        a = math.radians(i * 30)
        d.raw("circle", fill="#d9b878", cx=100 + math.sin(a) * 84, cy=100 - math.cos(a) * 84, r=3)
    d.raw("circle", fill=SUN, stroke="#b8741a", stroke_width=3, cx=100, cy=16, r=8)


def title_logo(d):
    d.raw("ellipse", fill="#000000", opacity=0.15, cx=400, cy=280, rx=340, ry=16)
    # the hedge
    top = "M60 276 L60 170"
    xs = list(range(60, 761, 70))
    for i in range(len(xs) - 1):
        top += " Q%s %s %s %s" % (xs[i] + 35, 112 + (i % 3) * 16, xs[i + 1], 166 + (i % 2) * 10)
    top += " L740 276 Z"
    d.raw("path", fill=d.grad("#6cc84a", "#2f7a24", "v"), stroke="#1f5a18", stroke_width=10, stroke_linejoin="round", d=top)
    for i, (x, y, r) in enumerate(((120, 200, 26), (220, 230, 30), (330, 196, 24), (470, 236, 28), (580, 200, 26), (690, 228, 24))):
        d.raw("path", fill="#4faa3a", opacity=0.8, d=blob(x, y, r * 1.4, r, 7, 0.2, i))
    for i, (x, y) in enumerate(((100, 168), (190, 150), (300, 226), (520, 170), (640, 156), (720, 210), (420, 262), (260, 262))):
        d.raw("path", fill=(BERRY, "#ffffff", SUN, VIOLET)[i % 4], stroke=INK, stroke_width=3, d=P(*star_pts(x, y, 13, 6.5, 5)))
        d.raw("circle", fill=SUN_D, cx=x, cy=y, r=4)
    # blank wooden sign for the title
    d.raw("rect", fill=d.grad("#c8925a", "#8a5a2b", "v"), stroke=PLATE, stroke_width=8, stroke_linejoin="round", **rrect(250, 186, 300, 70, 16))
    d.raw("rect", fill="#ffffff", opacity=0.2, **rrect(266, 194, 268, 10, 5))
    for x in (268, 532):
        d.raw("circle", fill="#5d6470", stroke="#2f3440", stroke_width=2.5, cx=x, cy=221, r=5)
    # the flower popping up over the hedge
    d.raw("path", fill=d.grad("#8fe06a", LEAF_D, "h"), stroke="#2a6a1c", stroke_width=8, stroke_linejoin="round", d="M391 190 Q382 150 393 110 L409 110 Q400 150 409 190 Z")
    for s in (-1, 1):
        d.raw("path", fill=LEAF, stroke="#2a6a1c", stroke_width=7, stroke_linejoin="round",
              d="M400 160 Q%s 130 %s 146 Q%s 170 400 166 Z" % (400 + s * 36, 400 + s * 74, 400 + s * 40))
    for x, col, sc in ((170, BERRY, 0.9), (630, VIOLET, 0.8)):
        with d.g(tx=x, ty=150, sc=sc):
            d.raw("path", fill=LEAF, stroke="#2a6a1c", stroke_width=6, d="M-5 30 L-4 0 L4 0 L5 30 Z")
            for i in range(6):
                with d.g(ty=-8, rot=i * 60):
                    d.raw("path", fill=d.grad(light(col, 0.35), col, "v"), stroke=dark(col), stroke_width=5, stroke_linejoin="round",
                          d="M0 0 C-12 -10 -12 -30 0 -34 C12 -30 12 -10 0 0 Z")
            d.raw("circle", fill=SUN, stroke="#b8741a", stroke_width=4, cx=0, cy=-8, r=10)
    with d.g(tx=400, ty=76, sc=1.18):
        for i in range(14):
            with d.g(rot=i * 360 / 14.0):
                d.raw("path", fill=d.grad("#ffe680", SUN, "v"), stroke="#c98a12", stroke_width=5, stroke_linejoin="round",
                      d="M0 0 C-13 -18 -11 -58 0 -62 C11 -58 13 -18 0 0 Z")
        d.raw("circle", fill=d.grad("#b07a44", EARTH, "r"), stroke="#5a3a1a", stroke_width=6, cx=0, cy=0, r=32)
        plant_face(d, 0, 2, 0.9, "grin", look=(0, 0.1), cheek="#ff9a6a")
    for x, y, r in ((140, 60, 12), (660, 70, 10), (700, 30, 7)):
        d.raw("path", fill="#ffffff", opacity=0.9, d=P(*star_pts(x, y, r, r * 0.3, 4)))


ROUND = {
    "pause": (LEAF, "M34 28 L44 28 L44 68 L34 68 Z M52 28 L62 28 L62 68 L52 68 Z"),
    "play": (LEAF, "M38 26 L70 48 L38 70 Z"),
    "arrow_left": ("#f5a623", "M58 24 L30 48 L58 72 L58 58 L70 58 L70 38 L58 38 Z"),
    "arrow_right": ("#f5a623", "M38 24 L66 48 L38 72 L38 58 L26 58 L26 38 L38 38 Z"),
    "close": (BERRY, "M32 24 L48 40 L64 24 L72 32 L56 48 L72 64 L64 72 L48 56 L32 72 L24 64 L40 48 L24 32 Z"),
    "check": (LEAF, "M22 48 L32 38 L42 50 L66 24 L76 34 L42 70 Z"),
}


def build(write):
    def put(name, w, h, fn):
        d = Doc(w, h, sw=5)
        fn(d)
        write("ui/%s.svg" % name, d)

    put("panel", 800, 520, panel)
    put("button", 300, 100, lambda d: button(d, LEAF))
    put("button_red", 300, 100, lambda d: button(d, BERRY))
    put("button_blue", 300, 100, lambda d: button(d, BLUE_BTN))
    put("card_frame", 120, 150, card)
    put("card_locked", 120, 150, lambda d: card(d, True))
    put("energy_bar_frame", 280, 64, energy_frame)
    put("energy_bar_fill", 260, 40, energy_fill)
    put("wave_bar_frame", 360, 48, wave_frame)
    put("wave_bar_fill", 340, 28, wave_fill)
    for name, (col, g) in ROUND.items():
        put(name, 96, 96, lambda d, col=col, g=g: (round_btn(d, col), glyph(d, g, line=dark(col, 0.55))))
    put("gift", 96, 96, gift)
    put("star", 96, 96, star)
    put("star_empty", 96, 96, star_empty)
    put("gold_plate", 260, 64, lambda d: plate(d, 260, 64, gold_icon))
    put("level_plate", 260, 72, lambda d: plate(d, 260, 72, level_icon))
    put("skill_slot", 110, 110, skill_slot)
    put("lock_overlay", 110, 110, lock_overlay)
    put("countdown_ring", 200, 200, countdown_ring)
    put("title_logo", 800, 300, title_logo)
    put("music_on", 96, 96, lambda d: music(d, True))
    put("music_off", 96, 96, lambda d: music(d, False))
    put("sound_on", 96, 96, lambda d: sound(d, True))
    put("sound_off", 96, 96, lambda d: sound(d, False))
    put("settings", 96, 96, gear)


def rig_table():
    return {}
