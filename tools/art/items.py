"""Magic item icons (128) with large shop displays (256), and plant projectiles."""
import math
from svgkit import Doc, P, rrect, smooth, f, dark, light, star_pts, INK

SUN, SUN_D, SKY, BERRY, VIOLET, LEAF, LEAF_D, EARTH = "#ffd23f", "#f5a623", "#6ecbff", "#e84855", "#8e6bd8", "#5cbf3a", "#3e8e2a", "#8a5a2b"


def sparkle(d, x, y, r, op=0.9):
    d.raw("path", fill="#ffffff", opacity=op, d=P(*star_pts(x, y, r, r * 0.3, 4)))


# ---------------------------------------------------------------- magic (drawn in 128 units)
def m_shield(d):
    d.shape("path", "#4a8fe0", d="M64 12 Q88 24 110 22 Q112 78 64 116 Q16 78 18 22 Q40 24 64 12 Z", grad="v")
    d.shape("path", "#bfe6ff", line="#2f5f9a", sw=3.5, d="M64 26 Q82 34 98 33 Q98 74 64 102 Q30 74 30 33 Q46 34 64 26 Z", grad="v")
    d.shape("path", LEAF, sw=3.5, d="M64 88 Q42 70 50 48 Q60 36 64 34 Q68 36 78 48 Q86 70 64 88 Z")
    d.line("M64 84 L64 44", LEAF_D, sw=3, detail=True)
    d.hl("path", d="M36 34 Q48 36 62 30 Q46 46 40 70 Q34 54 36 34 Z", op=0.4)


def m_ring(d):
    d.raw("circle", fill="#fff3b0", opacity=0.45, cx=64, cy=70, r=52)
    d.shape("ellipse", None, line="#8a5a10", sw=20, cx=64, cy=74, rx=36, ry=32)
    d.raw("ellipse", fill="none", stroke=d.grad("#fff0a0", SUN_D, "v"), stroke_width=13, cx=64, cy=74, rx=36, ry=32)
    d.raw("path", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.6, stroke_linecap="round", d="M36 62 Q44 48 60 44")
    d.shape("path", LEAF, sw=4, d="M64 40 Q52 30 56 14 Q70 22 64 40 Z")
    d.shape("path", LEAF, sw=4, d="M66 40 Q80 34 88 22 Q72 20 66 40 Z")
    d.shape("path", "#5cd6a0", line="#1f7a52", sw=4, grad="r", d=P((52, 42), (64, 32), (76, 42), (64, 56)))
    sparkle(d, 104, 40, 9)
    sparkle(d, 24, 96, 7)


def m_reload(d):
    d.shape("circle", "#4a4f5e", grad="r", cx=64, cy=66, r=28)
    d.hl("ellipse", cx=54, cy=54, rx=10, ry=6, op=0.45)
    for rot in (0, 180):
        with d.g(tx=64, ty=66, rot=rot):
            d.shape("path", LEAF, sw=4, grad=None, d="M-44 -6 Q-40 -44 4 -46 L4 -56 L24 -40 L4 -24 L4 -34 Q-30 -32 -32 -6 Z")
    d.shape("rect", "#8a5a2b", sw=4, grad=None, **rrect(58, 32, 12, 8, 3))


def m_attack(d):
    col = BERRY
    d.shape("path", col, grad="v", d=smooth([(30, 60), (36, 40), (60, 34), (90, 38), (98, 56), (96, 84), (80, 100), (46, 100), (30, 86)]))
    for x in (46, 62, 78):
        d.line("M%d 42 L%d 62" % (x, x - 1), dark(col, 0.35), sw=3.5, detail=True)
    d.shape("path", col, sw=4, d="M30 66 Q18 64 20 52 Q30 46 42 54 Z")
    d.hl("path", d="M38 44 Q60 36 88 42 Q62 44 42 52 Z", op=0.45)
    d.shape("path", SUN, line="#b86a10", sw=4.5, d=P((96, 12), (120, 40), (106, 40), (106, 64), (86, 64), (86, 40), (72, 40)))
    d.shape("rect", "#a8321f", sw=4, grad=None, **rrect(40, 98, 48, 16, 5))


def m_speed(d):
    d.shape("circle", SKY, grad="r", cx=72, cy=70, r=38)
    d.shape("circle", "#ffffff", line="#2f6f9a", sw=3.5, grad=None, cx=72, cy=70, r=28)
    for i in range(12):
        a = math.radians(i * 30)
        d.flat("circle", "#2f6f9a", cx=72 + math.cos(a) * 22, cy=70 + math.sin(a) * 22, r=1.8)
    d.line("M72 70 L72 52", INK, sw=4.5)
    d.line("M72 70 L86 78", INK, sw=4.5)
    d.shape("rect", SKY, sw=4, grad=None, **rrect(64, 22, 16, 10, 3))
    with d.g(tx=44, ty=62):
        for i, (L, y) in enumerate(((40, -22), (34, -8), (26, 6))):
            d.shape("path", "#e8f6ff", line="#3f8fc8", sw=4, grad="v", d="M0 %s Q%s %s %s %s Q%s %s 0 %s Z" % (
                f(y), f(-L * 0.5), f(y - 14), f(-L), f(y - 8), f(-L * 0.6), f(y + 8), f(y + 10)))


def m_bomb(d):
    d.line("M82 36 Q92 18 104 20", "#8a5a2b", sw=5)
    d.shape("rect", "#5d6470", sw=4, grad=None, **rrect(70, 32, 22, 16, 4), transform="rotate(40 81 40)")
    d.shape("circle", "#3a3f4e", grad="r", cx=60, cy=74, r=38, gl=0.25)
    d.hl("ellipse", cx=44, cy=56, rx=13, ry=8, op=0.45)
    d.raw("path", fill=SUN_D, d=P(*star_pts(106, 18, 14, 6, 8)))
    d.raw("path", fill="#fff4b0", d=P(*star_pts(106, 18, 7, 3, 8)))


def m_lightning(d):
    d.shape("path", SUN, line="#b86a10", sw=5, grad="v", d=P((66, 36), (38, 80), (58, 80), (46, 120), (90, 64), (68, 64), (82, 36)))
    d.hl("path", d=P((68, 44), (48, 74), (56, 74)), op=0.5)
    d.shape("path", "#aab8d0", line="#4f5d78", sw=4.5, grad="v", d=smooth([(16, 48), (24, 22), (52, 10), (80, 16), (108, 24), (116, 46), (90, 56), (40, 56)]))
    d.hl("ellipse", cx=52, cy=26, rx=20, ry=6, op=0.45)
    sparkle(d, 26, 94, 7)
    sparkle(d, 104, 96, 6)


MAGIC = dict(shield=m_shield, rebirth_ring=m_ring, cannon_reload=m_reload, attack_buff=m_attack,
             speed_buff=m_speed, bomb=m_bomb, lightning=m_lightning)
BADGE = dict(shield=SKY, rebirth_ring=SUN, cannon_reload=LEAF, attack_buff=BERRY, speed_buff=SKY, bomb=VIOLET, lightning=SUN_D)


def large(d, name):
    col = BADGE[name]
    d.raw("circle", fill=d.grad(light(col, 0.75), light(col, 0.2), "rc"), stroke="#5a3a1a", stroke_width=6, cx=128, cy=128, r=118)
    for i in range(12):
        with d.g(tx=128, ty=128, rot=i * 30):
            d.raw("path", fill="#ffffff", opacity=0.22, d="M0 0 L-14 -112 L14 -112 Z")
    d.raw("ellipse", fill="#000000", opacity=0.12, cx=128, cy=214, rx=70, ry=12)
    with d.g(tx=24, ty=22, sc=1.62):
        MAGIC[name](d)


# ---------------------------------------------------------------- projectiles
def p_seed(d):
    d.shape("circle", "#7dd04a", grad="r", cx=32, cy=32, r=22)
    d.hl("ellipse", cx=25, cy=23, rx=8, ry=5, op=0.55)
    d.line("M36 12 Q40 6 46 8", LEAF_D, sw=3)


def p_thorn(d):
    d.shape("path", "#b5c94a", line="#5a4a10", d="M8 16 Q22 30 60 32 Q22 36 8 48 Q16 32 8 16 Z", grad="v")
    d.hl("path", d="M14 24 Q26 30 50 31 Q26 31 16 32 Z", op=0.5)


def p_arrow(d):
    d.line("M6 16 L48 16", EARTH, sw=4)
    d.shape("path", BERRY, sw=2.5, grad=None, d=P((2, 8), (14, 14), (14, 18), (2, 24), (7, 16)))
    d.shape("path", "#a3afbd", line="#4a5563", sw=2.5, grad=None, d=P((44, 8), (62, 16), (44, 24), (48, 16)))


def p_shell(d):
    d.shape("path", "#5f8a34", sw=2.5, grad=None, d=P((8, 18), (18, 24), (18, 40), (8, 46)))
    d.shape("path", "#7a9a3a", grad="v", d="M14 22 L40 22 Q58 22 60 32 Q58 42 40 42 L14 42 Z")
    d.shape("path", BERRY, grad=None, d="M42 22 Q58 22 60 32 Q58 42 42 42 Z")
    d.shape("rect", SUN, line="#b86a10", sw=2.5, grad=None, **rrect(26, 21, 6, 22, 2))
    d.hl("path", d="M16 25 L50 25 Q56 27 56 29 L16 29 Z", op=0.45)


def p_blade(d):
    for rot in (0, 180):
        with d.g(tx=32, ty=32, rot=rot):
            d.shape("path", "#9fe06a", line="#2f6a1a", sw=2.5, grad="v", d="M0 -4 Q6 -26 28 -22 Q12 -18 6 4 Z")
            d.line("M3 -6 Q10 -20 24 -21", "#f2fff0", sw=1.8, detail=True)
    d.shape("circle", "#5cbf3a", line="#2f6a1a", sw=2.5, grad=None, cx=32, cy=32, r=5)


def p_poison(d):
    d.shape("path", "#8fe04a", line="#4a2a6a", sw=3, grad="r", d="M32 6 Q50 22 52 38 Q52 56 32 56 Q12 56 12 38 Q14 22 32 6 Z")
    d.flat("circle", VIOLET, cx=26, cy=40, r=4.5)
    d.flat("circle", VIOLET, cx=40, cy=32, r=3)
    d.hl("ellipse", cx=24, cy=28, rx=5, ry=8, op=0.5)
    d.shape("circle", "#8fe04a", line="#4a2a6a", sw=2, grad=None, cx=54, cy=14, r=4)


def p_ring(d):
    d.raw("circle", fill="#f47aa0", opacity=0.18, cx=32, cy=32, r=26)
    d.raw("circle", fill="none", stroke="#b83a6a", stroke_width=7, cx=32, cy=32, r=26)
    d.raw("circle", fill="none", stroke="#ffb8d0", stroke_width=3.5, cx=32, cy=32, r=26)
    d.raw("path", fill="none", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.85, d="M14 22 Q20 12 30 10")


def p_flash(d):
    d.raw("path", fill=SUN_D, opacity=0.9, d=P(*star_pts(28, 32, 28, 10, 7, rot=0)))
    d.raw("path", fill="#ffe45a", d=P(*star_pts(26, 32, 19, 8, 7, rot=0)))
    d.raw("ellipse", fill="#ffffff", cx=24, cy=32, rx=10, ry=8)
    d.raw("path", fill="#fff4b0", d="M30 26 L62 32 L30 38 Z")


def p_petal(d):
    """The blue rose's burst: a pointed petal dart flying right, with a short light tail."""
    d.raw("path", fill=SKY, opacity=0.35, d="M4 32 Q14 26 26 30 L26 34 Q14 38 4 32 Z")
    d.shape("path", "#6ecbff", line="#1f5f9a", d="M18 32 Q30 18 60 32 Q30 46 18 32 Z", grad="v")
    d.line("M24 32 Q38 30 54 32", "#1f5f9a", sw=2, detail=True)
    d.hl("path", d="M26 28 Q36 22 50 29 Q36 27 28 31 Z", op=0.5)


def p_glow(d):
    """The sun maker's glow: soft rings of light with short rays, drawn in front of the plant."""
    for i in range(12):
        a = 2 * math.pi * i / 12
        d.raw("path", fill=SUN, opacity=0.45, d=P((32 + math.cos(a - 0.12) * 20, 32 + math.sin(a - 0.12) * 20),
                                                  (32 + math.cos(a) * 31, 32 + math.sin(a) * 31),
                                                  (32 + math.cos(a + 0.12) * 20, 32 + math.sin(a + 0.12) * 20)))
    d.raw("circle", fill=SUN, opacity=0.22, cx=32, cy=32, r=24)
    d.raw("circle", fill="#ffe45a", opacity=0.3, cx=32, cy=32, r=18)
    d.raw("circle", fill="#fff4b0", opacity=0.35, cx=32, cy=32, r=11)


def p_splat(d):
    col = "#b6e86a"
    pts = []
    for i in range(14):
        a = 2 * math.pi * i / 14
        r = 46 if i % 2 == 0 else 30
        r *= 1 + 0.12 * math.sin(i * 2.7)
        pts.append((64 + math.cos(a) * r, 64 + math.sin(a) * r))
    d.shape("path", col, line="#4f8a1f", sw=4, grad="r", d=smooth(pts))
    for x, y, r in ((18, 20, 7), (112, 30, 6), (110, 106, 8), (20, 104, 5), (64, 8, 5)):
        d.shape("circle", col, line="#4f8a1f", sw=3, grad=None, cx=x, cy=y, r=r)
    d.hl("ellipse", cx=52, cy=50, rx=16, ry=9, op=0.5)


def p_explosion(d):
    for x, y, r in ((30, 90, 22), (96, 94, 20), (64, 100, 22), (40, 40, 18), (92, 42, 18)):
        d.shape("circle", "#9a92a8", line="#5a5468", sw=4, grad="r", cx=x, cy=y, r=r)
    d.shape("path", BERRY, line="#9a1e1a", sw=4, grad=None, d=P(*star_pts(64, 64, 58, 30, 11)))
    d.shape("path", SUN_D, line=False, grad=None, d=P(*star_pts(64, 64, 42, 24, 11, rot=-75)))
    d.shape("path", "#ffe45a", line=False, grad=None, d=P(*star_pts(64, 64, 28, 16, 9)))
    d.raw("circle", fill="#ffffff", opacity=0.85, cx=64, cy=64, r=12)


PROJ = [("seed", p_seed, 64, 64), ("thorn", p_thorn, 64, 64), ("arrow", p_arrow, 64, 32), ("shell", p_shell, 64, 64),
        ("blade", p_blade, 64, 64), ("poison", p_poison, 64, 64), ("ring_wave", p_ring, 64, 64), ("flash", p_flash, 64, 64),
        ("glow", p_glow, 64, 64), ("petal", p_petal, 64, 64),
        ("splat", p_splat, 128, 128), ("explosion", p_explosion, 128, 128)]


def build(write):
    for name, fn in MAGIC.items():
        d = Doc(128, 128, sw=4.5)
        fn(d)
        write("magic/%s.svg" % name, d)
        d = Doc(256, 256, sw=4.5)
        large(d, name)
        write("magic/%s_large.svg" % name, d)
    for name, fn, w, h in PROJ:
        d = Doc(w, h, sw=3 if w == 64 else 4)
        fn(d)
        write("plants/projectiles/%s.svg" % name, d)
    build_cast(write)


def rig_table():
    return {}


# ---------------------------------------------------------------- casting: drag glow, bomb blast, lightning
def c_drag_glow(d):
    # Under a dragged magic item: a soft halo with a dashed ring, so the target can be seen below.
    d.raw("circle", fill="#fff4b0", opacity=0.35, cx=64, cy=64, r=58)
    d.raw("circle", fill="#ffffff", opacity=0.35, cx=64, cy=64, r=40)
    for i in range(12):
        with d.g(tx=64, ty=64, rot=i * 30):
            d.raw("path", fill=SUN, opacity=0.9, d="M-6 -60 L6 -60 L4 -50 L-4 -50 Z")
    d.raw("circle", fill="none", stroke=SUN_D, stroke_width=3, opacity=0.8, cx=64, cy=64, r=47)


def c_bomb_blast(d):
    for x, y, r in ((40, 146, 32), (152, 146, 32), (96, 150, 30), (46, 70, 28), (146, 70, 28), (96, 44, 30)):
        d.shape("circle", "#8a8298", line="#4f4a5c", sw=5, grad="r", cx=x, cy=y, r=r)
    d.shape("path", BERRY, line="#9a1e1a", sw=5, grad=None, d=P(*star_pts(96, 100, 86, 44, 13)))
    d.shape("path", SUN_D, line=False, grad=None, d=P(*star_pts(96, 100, 64, 34, 13, rot=-80)))
    d.shape("path", "#ffe45a", line=False, grad=None, d=P(*star_pts(96, 100, 42, 24, 11)))
    d.raw("circle", fill="#ffffff", opacity=0.9, cx=96, cy=100, r=18)
    for x, y, r in ((22, 40, 9), (172, 36, 8), (180, 120, 7), (14, 118, 6)):
        d.shape("circle", SUN_D, line="#9a4a10", sw=3, grad=None, cx=x, cy=y, r=r)


def c_bolt(d):
    # A lightning bolt from the top of the picture down to its foot at the bottom centre.
    pts = [(40, 4), (20, 70), (36, 70), (14, 150), (32, 150), (12, 226), (32, 250), (52, 176), (36, 176),
           (56, 100), (40, 100), (58, 4)]
    d.raw("path", fill="#fff8c0", opacity=0.35, d=P(*[(x + dx, y) for (x, y), dx in zip(pts, [-6] * 6 + [6] * 6)]))
    d.shape("path", SUN, line="#b86a10", sw=4, grad="v", d=P(*pts))
    d.raw("path", fill="#ffffff", opacity=0.75, d=P((44, 8), (28, 66), (38, 66), (24, 140), (30, 140), (44, 76), (36, 76), (50, 8)))


def c_bolt_flash(d):
    d.raw("ellipse", fill="#fff4b0", opacity=0.45, cx=64, cy=40, rx=62, ry=22)
    d.raw("path", fill="#ffe45a", d=P(*star_pts(64, 40, 40, 14, 9)))
    d.raw("ellipse", fill="#ffffff", cx=64, cy=40, rx=18, ry=10)
    for x in (18, 40, 88, 110):
        d.line("M64 40 L%d %d" % (x, 8 if x in (40, 88) else 20), "#fff4b0", sw=3, detail=True)


def c_storm_cloud(d):
    # A cumulus with a wavy top and a flat dark belly, where the bolt comes out.
    top = [(12, 70), (14, 50), (30, 38), (44, 40), (56, 20), (78, 12), (96, 22), (112, 10), (136, 14),
           (150, 30), (170, 30), (188, 48), (188, 70), (170, 84), (100, 88), (30, 84)]
    d.shape("path", "#9aa4ba", line="#4f5d78", sw=5, grad="v", d=smooth(top))
    d.raw("path", fill="#5f6b86", opacity=0.45, d=smooth([(26, 76), (100, 66), (176, 76), (160, 84), (100, 86), (40, 84)]))
    d.hl("ellipse", cx=80, cy=30, rx=26, ry=8, op=0.45)
    d.hl("ellipse", cx=130, cy=26, rx=14, ry=5, op=0.35)


CAST = [("drag_glow", c_drag_glow, 128, 128), ("bomb_blast", c_bomb_blast, 192, 192), ("bolt", c_bolt, 72, 256),
        ("bolt_flash", c_bolt_flash, 128, 80), ("storm_cloud", c_storm_cloud, 200, 100)]


def build_cast(write):
    for name, fn, w, h in CAST:
        d = Doc(w, h, sw=4.5)
        fn(d)
        write("magic/cast/%s.svg" % name, d)
