"""Pictures of the screens around the battle: loading bar, round buttons, switches, level tiles,
the shop's stage, the gift chest and the exit door."""
from svgkit import P, rrect, dark, light, padlock
from ui import round_btn, glyph, CREAM, PLATE, SUN, SUN_D, LEAF, LEAF_D, BERRY, EARTH

GREY = "#9a98a8"


def loading_frame(d):
    d.raw("rect", fill="#000000", opacity=0.18, **rrect(4, 10, 612, 52, 26))
    d.raw("rect", fill=PLATE, stroke="#3a2410", stroke_width=5, stroke_linejoin="round", **rrect(4, 4, 612, 54, 27))
    d.raw("rect", fill="#2e1e10", **rrect(14, 12, 592, 38, 19))
    d.raw("rect", fill="#ffffff", opacity=0.15, **rrect(20, 40, 580, 6, 3))


def loading_fill(d):
    d.raw("rect", fill=d.grad("#a8ec7a", LEAF_D, "v"), stroke="#2a6a1c", stroke_width=3, **rrect(2, 2, 584, 32, 16))
    for k in range(19):
        x = 18 + k * 30
        d.raw("path", fill="#ffffff", opacity=0.18, d=P((x, 32), (x + 12, 4), (x + 22, 4), (x + 10, 32)))
    d.raw("rect", fill="#ffffff", opacity=0.45, **rrect(12, 7, 564, 6, 3))


def round_plain(d):
    round_btn(d, "#fff4d6")


def chest(d):
    round_btn(d, SUN_D)
    ln = dark(EARTH, 0.45)
    d.raw("rect", fill=d.grad(light(EARTH, 0.3), EARTH, "v"), stroke=ln, stroke_width=4, stroke_linejoin="round", **rrect(24, 44, 48, 28, 4))
    d.raw("path", fill=d.grad(light(EARTH, 0.45), light(EARTH, 0.15), "v"), stroke=ln, stroke_width=4, stroke_linejoin="round",
          d="M24 46 L24 38 Q24 26 48 26 Q72 26 72 38 L72 46 Z")
    d.raw("rect", fill=SUN, stroke="#8a5a10", stroke_width=3, **rrect(42, 40, 12, 16, 3))
    d.raw("rect", fill=SUN, stroke="#8a5a10", stroke_width=2.5, x=24, y=44, width=48, height=4)


def exit_door(d):
    round_btn(d, BERRY)
    ln = dark(BERRY, 0.55)
    glyph(d, "M30 22 L60 22 L60 74 L30 74 Z", col="#fff4d6", line=ln)
    glyph(d, "M30 22 L50 28 L50 80 L30 74 Z", col=light(EARTH, 0.25), line=ln)
    d.raw("circle", fill=SUN, stroke=ln, stroke_width=2.5, cx=45, cy=52, r=3.5)
    glyph(d, "M62 42 L74 42 L74 36 L84 48 L74 60 L74 54 L62 54 Z", line=ln)


def switch(d, on):
    col = LEAF if on else GREY
    d.raw("rect", fill=dark(col, 0.35), stroke=dark(col, 0.55), stroke_width=4, **rrect(4, 10, 192, 50, 25))
    d.raw("rect", fill=d.grad(light(col, 0.25), col, "v"), stroke=dark(col, 0.5), stroke_width=4, stroke_linejoin="round", **rrect(4, 4, 192, 50, 25))
    cx = 168 if on else 32
    d.raw("circle", fill=d.grad("#ffffff", CREAM, "v"), stroke=PLATE, stroke_width=4, cx=cx, cy=29, r=21)
    d.raw("ellipse", fill="#ffffff", opacity=0.4, cx=100, cy=14, rx=60, ry=5)


def level_tile(d, locked):
    face = "#b9b6c0" if locked else LEAF
    line = "#55585f" if locked else dark(LEAF, 0.55)
    d.raw("rect", fill="#000000", opacity=0.18, **rrect(6, 12, 118, 124, 22))
    d.raw("rect", fill=dark(face, 0.3), stroke=line, stroke_width=5, **rrect(5, 14, 120, 120, 22))
    d.raw("rect", fill=d.grad(light(face, 0.35), face, "v"), stroke=line, stroke_width=5, stroke_linejoin="round", **rrect(5, 5, 120, 120, 22))
    d.raw("rect", fill="#ffffff", opacity=0.35, **rrect(18, 12, 94, 14, 7))
    # The open tile's stars are the level's own (star and star_empty over it, in the scene).
    if locked:
        padlock(d, 65, 72, 1.2)


def shop_stage(d):
    d.raw("ellipse", fill="#000000", opacity=0.15, cx=150, cy=262, rx=120, ry=22)
    d.raw("ellipse", fill=d.grad(light(EARTH, 0.2), EARTH, "v"), stroke=dark(EARTH, 0.5), stroke_width=6, cx=150, cy=248, rx=118, ry=30)
    d.raw("ellipse", fill=d.grad("#c8f0ff", "#9edb7a", "v"), stroke=dark("#9edb7a", 0.45), stroke_width=6, cx=150, cy=130, rx=124, ry=118)
    d.raw("path", fill="#7fcf5a", d="M32 170 Q90 150 150 162 Q210 174 268 160 Q262 210 220 232 Q150 256 80 232 Q40 212 32 170 Z")
    d.raw("ellipse", fill="#ffffff", opacity=0.35, cx=110, cy=54, rx=60, ry=16)


def build(write):
    from svgkit import Doc

    def put(name, w, h, fn):
        doc = Doc(w, h, sw=5)
        fn(doc)
        write("ui/%s.svg" % name, doc)

    put("loading_frame", 620, 64, loading_frame)
    put("loading_fill", 588, 36, loading_fill)
    put("round_button", 96, 96, round_plain)
    put("chest", 96, 96, chest)
    put("exit", 96, 96, exit_door)
    put("switch_on", 200, 64, lambda d: switch(d, True))
    put("switch_off", 200, 64, lambda d: switch(d, False))
    put("level_open", 130, 140, lambda d: level_tile(d, False))
    put("level_locked", 130, 140, lambda d: level_tile(d, True))
    put("shop_stage", 300, 300, shop_stage)


def rig_table():
    return {}
