"""Tiny SVG writer for Hedgerow pictures.

Keeps to the subset that SDL2_image's nanosvg renders: paths (absolute M L Q C Z),
basic shapes, fill/stroke/opacity, linear and radial gradients in percentages.
No filters, masks, clipPath, text, <use>, <style> or external references.

Every shape gets an outline in a darker tone of its own fill, a round join, and
at most one gentle gradient. The Doc tracks an approximate bounding box so that
composed figures can be fitted into icons automatically.
"""
import math
import re

# ---------------------------------------------------------------- colours
PALETTE = {
    "leaf": "#5cbf3a", "leaf_dark": "#3e8e2a", "sun": "#ffd23f", "sun_deep": "#f5a623",
    "sky": "#6ecbff", "berry": "#e84855", "violet": "#8e6bd8", "earth": "#8a5a2b",
    "cream": "#fff4d6", "plate": "#5a3a1a",
}
INK = "#3a2414"        # eyes, mouths
MONO_FILL = "#8d9097"  # locked silhouettes
MONO_LINE = "#55585f"


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def dark(c, t=0.48):
    """Outline tone: same hue, darker, a little more saturated."""
    r, g, b = rgb(c)
    m = (r + g + b) / 3.0
    sat = tuple(v + (v - m) * 0.25 for v in (r, g, b))
    return hexc(tuple(v * (1 - t) for v in sat))


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


# ---------------------------------------------------------------- affine
def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def mat_apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


IDENT = (1, 0, 0, 1, 0, 0)

NUM = re.compile(r"-?\d*\.?\d+(?:e-?\d+)?")


class Doc:
    """One SVG picture. sw is the default outline width in local units."""

    def __init__(self, w, h, sw=8, mono=False, grads=True):
        self.w, self.h, self.sw = w, h, sw
        self.mono, self.grads = mono, grads
        self.defs, self.out = [], []
        self.n = 0
        self.cache = {}
        self.stack = [IDENT]
        self.bb = [1e9, 1e9, -1e9, -1e9]

    # -- groups ----------------------------------------------------------
    def push(self, tx=0, ty=0, rot=0, sc=1, sx=None, sy=None, opacity=None):
        sx = sc if sx is None else sx
        sy = sc if sy is None else sy
        parts = []
        m = IDENT
        if tx or ty:
            parts.append("translate(%s %s)" % (f(tx), f(ty)))
            m = mat_mul(m, (1, 0, 0, 1, tx, ty))
        if rot:
            parts.append("rotate(%s)" % f(rot))
            a = math.radians(rot)
            m = mat_mul(m, (math.cos(a), math.sin(a), -math.sin(a), math.cos(a), 0, 0))
        if sx != 1 or sy != 1:
            parts.append("scale(%s %s)" % (f(sx), f(sy)) if sx != sy else "scale(%s)" % f(sx))
            m = mat_mul(m, (sx, 0, 0, sy, 0, 0))
        attrs = ""
        if parts:
            attrs += ' transform="%s"' % " ".join(parts)
        if opacity is not None:
            attrs += ' opacity="%s"' % opacity
        self.out.append("<g%s>" % attrs)
        self.stack.append(mat_mul(self.stack[-1], m))

    def pop(self):
        self.out.append("</g>")
        self.stack.pop()

    class _G:
        def __init__(self, d, kw):
            self.d, self.kw = d, kw

        def __enter__(self):
            self.d.push(**self.kw)
            return self.d

        def __exit__(self, *a):
            self.d.pop()

    def g(self, **kw):
        return Doc._G(self, kw)

    # -- bounds ----------------------------------------------------------
    def _grow(self, x0, y0, x1, y1, pad):
        m = self.stack[-1]
        for (x, y) in ((x0 - pad, y0 - pad), (x1 + pad, y0 - pad), (x0 - pad, y1 + pad), (x1 + pad, y1 + pad)):
            X, Y = mat_apply(m, x, y)
            self.bb[0] = min(self.bb[0], X)
            self.bb[1] = min(self.bb[1], Y)
            self.bb[2] = max(self.bb[2], X)
            self.bb[3] = max(self.bb[3], Y)

    def _bounds(self, tag, a):
        g = lambda k, d=0: float(a.get(k, d))
        if tag == "circle":
            r = g("r")
            return g("cx") - r, g("cy") - r, g("cx") + r, g("cy") + r
        if tag == "ellipse":
            return g("cx") - g("rx"), g("cy") - g("ry"), g("cx") + g("rx"), g("cy") + g("ry")
        if tag == "rect":
            return g("x"), g("y"), g("x") + g("width"), g("y") + g("height")
        if tag == "line":
            return min(g("x1"), g("x2")), min(g("y1"), g("y2")), max(g("x1"), g("x2")), max(g("y1"), g("y2"))
        s = a.get("d") or a.get("points") or ""
        nums = [float(v) for v in NUM.findall(s)]
        xs, ys = nums[0::2], nums[1::2]
        if not xs:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    # -- paint -----------------------------------------------------------
    def color(self, c):
        return MONO_FILL if self.mono else c

    def grad(self, c1, c2, kind="v", stops=None):
        """Gradient from c1 (top/centre) to c2; returns url(...)."""
        key = (c1, c2, kind, tuple(stops or ()))
        if key in self.cache:
            return self.cache[key]
        self.n += 1
        gid = "g%d" % self.n
        self.cache[key] = "url(#%s)" % gid
        stops = stops or [(0, c1, 1), (100, c2, 1)]
        st = "".join('<stop offset="%d%%" stop-color="%s"%s/>' % (o, c, "" if op == 1 else ' stop-opacity="%s"' % op)
                     for o, c, op in stops)
        if kind == "r":
            self.defs.append('<radialGradient id="%s" cx="40%%" cy="35%%" r="70%%" fx="40%%" fy="35%%">%s</radialGradient>' % (gid, st))
        elif kind == "rc":
            self.defs.append('<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%" fx="50%%" fy="50%%">%s</radialGradient>' % (gid, st))
        elif kind == "h":
            self.defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="100%%" y2="0%%">%s</linearGradient>' % (gid, st))
        else:
            self.defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">%s</linearGradient>' % (gid, st))
        return "url(#%s)" % gid

    # -- elements --------------------------------------------------------
    def raw(self, tag, detail=False, **attrs):
        if detail and self.mono:
            return
        a = {}
        for k, v in attrs.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            a[k] = f(v) if isinstance(v, (int, float)) else v
        pad = float(a.get("stroke-width", 0)) / 2 if a.get("stroke", "none") != "none" else 0
        if tag in ("path", "polygon"):
            nums = [float(v) for v in NUM.findall(a.get("d") or a.get("points") or "")]
            for x, y in zip(nums[0::2], nums[1::2]):
                self._grow(x, y, x, y, pad * 0.7)
        else:
            bnd = self._bounds(tag, a)
            if bnd:
                self._grow(*bnd, pad)
        self.out.append("<%s %s/>" % (tag, " ".join('%s="%s"' % kv for kv in a.items())))

    def shape(self, tag, fill, line=None, sw=None, grad="v", detail=False, gl=0.3, **attrs):
        """A filled, outlined shape. fill=None means no fill (stroke only).
        line: outline colour (default darker fill), False for none.
        grad: 'v' vertical light->fill, 'r' radial, 'h', None for flat."""
        if detail and self.mono:
            return
        if self.mono:
            paint = MONO_FILL if fill else "none"
            stroke = MONO_LINE if line is not False else None
        else:
            if fill is None:
                paint = "none"
            elif grad and self.grads:
                if grad == "r":
                    paint = self.grad(light(fill, gl + 0.1), fill, "r")
                elif grad == "rev":
                    paint = self.grad(fill, light(fill, gl), "v")
                else:
                    paint = self.grad(light(fill, gl), fill, grad)
            else:
                paint = fill
            stroke = None if line is False else (line or dark(fill or "#808080"))
        w = self.sw if sw is None else sw
        kw = dict(fill=paint)
        if stroke:
            kw.update(stroke=stroke, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")
        kw.update(attrs)
        self.raw(tag, **kw)

    def flat(self, tag, fill, detail=False, **attrs):
        """A flat shape without outline (shading, details)."""
        if detail and self.mono:
            return
        self.raw(tag, fill=self.color(fill) if fill != "none" else "none", **attrs)

    def hl(self, tag, op=0.38, **attrs):
        """Soft white highlight on top of a shape; skipped in silhouettes."""
        if self.mono:
            return
        self.raw(tag, fill="#ffffff", opacity=op, **attrs)

    def line(self, d, color, sw=None, detail=False, **attrs):
        """Stroke-only path."""
        if detail and self.mono:
            return
        col = MONO_LINE if self.mono else color
        self.raw("path", d=d, fill="none", stroke=col, stroke_width=self.sw if sw is None else sw,
                 stroke_linecap="round", stroke_linejoin="round", **attrs)

    # -- output ----------------------------------------------------------
    def svg(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.w, self.h, self.w, self.h)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + defs + "\n".join(self.out) + "</svg>\n"


def measure(draw, **kw):
    d = Doc(1000, 1000, **kw)
    draw(d)
    return tuple(d.bb)


def fitted(doc, draw, box=None, margin=0.06, align="center", measure_kw=None):
    """Draw `draw(doc)` scaled and centred into box (x, y, w, h) of doc."""
    x0, y0, x1, y1 = measure(draw, mono=doc.mono, **(measure_kw or {}))
    bx, by, bw, bh = box or (0, 0, doc.w, doc.h)
    mw, mh = bw * (1 - 2 * margin), bh * (1 - 2 * margin)
    s = min(mw / (x1 - x0), mh / (y1 - y0))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    tx = bx + bw / 2 - cx * s
    ty = by + bh / 2 - cy * s
    if align == "bottom":
        ty = by + bh - bh * margin - y1 * s
    with doc.g(tx=tx, ty=ty, sc=s):
        draw(doc)
    return s


def write_parts(write, base, fns):
    """Writes each part of a rigged figure, {name: draw}, as base + name + ".svg": 256x256, with
    the part's origin at the centre."""
    for part, fn in fns.items():
        d = Doc(256, 256)
        with d.g(tx=128, ty=128):
            fn(d)
        write(base + part + ".svg", d)


# ---------------------------------------------------------------- handy paths
def P(*pts, close=True):
    """Polygon path from points."""
    s = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return s + (" Z" if close else "")


def rrect(x, y, w, h, r):
    return dict(x=x, y=y, width=w, height=h, rx=r, ry=r)


def blob(cx, cy, rx, ry, n=8, jitter=0.1, seed=1, rot=0):
    """Smooth closed wobbly outline through n points (quadratic midpoints)."""
    pts = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n
        j = 1 + jitter * math.sin(seed * 12.9898 + i * 78.233) * (1 if i % 2 else -1)
        pts.append((cx + math.cos(a) * rx * j, cy + math.sin(a) * ry * j))
    return smooth(pts)


def smooth(pts):
    """Closed smooth path through control polygon pts (quadratic B-spline style)."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = "M%s %s" % (f(mids[-1][0]), f(mids[-1][1]))
    for i in range(n):
        d += " Q%s %s %s %s" % (f(pts[i][0]), f(pts[i][1]), f(mids[i][0]), f(mids[i][1]))
    return d + " Z"


def star_pts(cx, cy, r1, r2, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def leaf_d(length, width, tip_curve=0.0):
    """Leaf from (0,0) along +x to (length,0)."""
    L, W = length, width
    return "M0 0 Q%s %s %s %s Q%s %s 0 0 Z" % (
        f(L * 0.45), f(-W), f(L), f(tip_curve * L), f(L * 0.55), f(W * 0.9))


def petal_d(length, width):
    """Rounded petal from (0,0) pointing along -y."""
    L, W = length, width
    return "M0 0 C%s %s %s %s 0 %s C%s %s %s %s 0 0 Z" % (
        f(-W), f(-L * 0.35), f(-W * 0.8), f(-L), f(-L), f(W * 0.8), f(-L), f(W), f(-L * 0.35))


# ---------------------------------------------------------------- faces
def eye(d, x, y, rx, ry, look=(1, 0), ink=INK, pupil=0.62, lid=None):
    """Big friendly eye: white, dark pupil looking `look`, sparkle."""
    d.shape("ellipse", "#ffffff", line=ink, sw=max(2.0, rx * 0.32), grad=None, detail=True, cx=x, cy=y, rx=rx, ry=ry)
    pr_x, pr_y = rx * pupil, ry * pupil
    px, py = x + look[0] * (rx - pr_x) * 0.8, y + look[1] * (ry - pr_y) * 0.8
    d.flat("ellipse", ink, detail=True, cx=px, cy=py, rx=pr_x, ry=pr_y)
    d.flat("circle", "#ffffff", detail=True, cx=px + pr_x * 0.35, cy=py - pr_y * 0.4, r=pr_x * 0.38)
    if lid:  # a lid colour makes a half-closed, sleepy/goofy eye
        d.flat("path", lid, detail=True, d="M%s %s Q%s %s %s %s Z" % (
            f(x - rx), f(y - ry * 0.05), f(x), f(y - ry * 1.5), f(x + rx), f(y - ry * 0.05)))
        d.line("M%s %s L%s %s" % (f(x - rx), f(y - ry * 0.05), f(x + rx), f(y - ry * 0.05)), ink,
               sw=max(2.0, rx * 0.3), detail=True)


def plant_face(d, cx, cy, s=1.0, mood="happy", look=(1, 0.1), ink=INK, cheek="#ff7b8a"):
    """A plant face centred at (cx, cy); s=1 fits a ~60 px wide disc."""
    ex = 13 * s
    ew, eh = 8.5 * s, 10.5 * s
    eye(d, cx - ex, cy - 5 * s, ew, eh, look, ink)
    eye(d, cx + ex, cy - 5 * s, ew, eh, look, ink)
    if mood in ("fierce", "brave"):
        sl = 1 if mood == "fierce" else 0.5
        d.line("M%s %s L%s %s" % (f(cx - ex - 8 * s), f(cy - 19 * s - 4 * s * sl), f(cx - ex + 7 * s), f(cy - 17 * s)), ink, sw=3.6 * s, detail=True)
        d.line("M%s %s L%s %s" % (f(cx + ex - 7 * s), f(cy - 17 * s), f(cx + ex + 8 * s), f(cy - 19 * s - 4 * s * sl)), ink, sw=3.6 * s, detail=True)
    if mood == "open":
        d.shape("path", "#b8323f", line=ink, sw=3 * s, grad=None, detail=True,
                d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 9 * s), f(cy + 9 * s), f(cx), f(cy + 11 * s), f(cx + 9 * s), f(cy + 9 * s),
                                                           f(cx), f(cy + 24 * s), f(cx - 9 * s), f(cy + 9 * s)))
        d.flat("ellipse", "#ff8c96", detail=True, cx=cx + 1 * s, cy=cy + 16 * s, rx=4.5 * s, ry=2.5 * s)
    elif mood == "grin":
        d.shape("path", "#ffffff", line=ink, sw=3 * s, grad=None, detail=True,
                d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 11 * s), f(cy + 8 * s), f(cx), f(cy + 10 * s), f(cx + 11 * s), f(cy + 8 * s),
                                                           f(cx), f(cy + 21 * s), f(cx - 11 * s), f(cy + 8 * s)))
    elif mood == "smirk":
        d.line("M%s %s Q%s %s %s %s" % (f(cx - 7 * s), f(cy + 12 * s), f(cx + 3 * s), f(cy + 16 * s), f(cx + 10 * s), f(cy + 8 * s)), ink, sw=3.4 * s, detail=True)
    else:
        d.line("M%s %s Q%s %s %s %s" % (f(cx - 9 * s), f(cy + 9 * s), f(cx), f(cy + 18 * s), f(cx + 9 * s), f(cy + 9 * s)), ink, sw=3.6 * s, detail=True)
    d.raw("ellipse", detail=True, fill=cheek, opacity=0.45, cx=cx - 23 * s, cy=cy + 8 * s, rx=6 * s, ry=4 * s)
    d.raw("ellipse", detail=True, fill=cheek, opacity=0.45, cx=cx + 23 * s, cy=cy + 8 * s, rx=6 * s, ry=4 * s)


def padlock(d, x, y, s=1.0):
    """Small gold padlock with its body centred at (x, y), ~40*s wide."""
    body = "#e6b84a"
    mono, d.mono = d.mono, False
    d.line("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s" % (
        f(x - 12 * s), f(y - 6 * s), f(x - 12 * s), f(y - 16 * s), f(x - 12 * s), f(y - 30 * s), f(x), f(y - 30 * s),
        f(x + 12 * s), f(y - 30 * s), f(x + 12 * s), f(y - 16 * s), f(x + 12 * s), f(y - 6 * s)), "#6b4a1c", sw=11 * s)
    d.line("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s" % (
        f(x - 12 * s), f(y - 6 * s), f(x - 12 * s), f(y - 16 * s), f(x - 12 * s), f(y - 30 * s), f(x), f(y - 30 * s),
        f(x + 12 * s), f(y - 30 * s), f(x + 12 * s), f(y - 16 * s), f(x + 12 * s), f(y - 6 * s)), "#c9cdd3", sw=5 * s)
    d.shape("rect", body, line="#6b4a1c", sw=4 * s, **rrect(x - 20 * s, y - 10 * s, 40 * s, 32 * s, 7 * s))
    d.flat("circle", "#5a3a1a", cx=x, cy=y + 3 * s, r=4.5 * s)
    d.flat("path", "#5a3a1a", d=P((x - 2.5 * s, y + 4 * s), (x + 2.5 * s, y + 4 * s), (x + 3.5 * s, y + 14 * s), (x - 3.5 * s, y + 14 * s)))
    d.hl("rect", **rrect(x - 16 * s, y - 7 * s, 32 * s, 8 * s, 4 * s))
    d.mono = mono


# ---------------------------------------------------------------- limbs
def limb_d(a, b, w0, w1, bend=0.0):
    """Tapered rounded limb from a (width w0) to b (width w1); bend bows it sideways."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L = math.hypot(dx, dy) or 1.0
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    mx, my = (ax + bx) / 2 + nx * bend, (ay + by) / 2 + ny * bend
    wm = (w0 + w1) / 2.0
    p = lambda x, y: "%s %s" % (f(x), f(y))
    return ("M" + p(ax + nx * w0, ay + ny * w0) +
            " Q" + p(mx + nx * wm, my + ny * wm) + " " + p(bx + nx * w1, by + ny * w1) +
            " Q" + p(bx + ux * w1 * 1.3, by + uy * w1 * 1.3) + " " + p(bx - nx * w1, by - ny * w1) +
            " Q" + p(mx - nx * wm, my - ny * wm) + " " + p(ax - nx * w0, ay - ny * w0) +
            " Q" + p(ax - ux * w0 * 1.3, ay - uy * w0 * 1.3) + " " + p(ax + nx * w0, ay + ny * w0) + " Z")
