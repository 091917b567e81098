"""Small helpers for writing the game's SVG art by code.

Only SVG features the game's rasteriser (nanosvg via SDL2_image) draws are
emitted: path, rect, circle, ellipse, line, polyline, polygon, g with
transforms, fill/stroke/opacity attributes and linear/radial gradients.
"""
import math
import os
import random
from contextlib import contextmanager

from text_to_path import text_path, text_width, cap_height

# ---------------------------------------------------------------- palette
OUT = "#241f3a"          # the dark outline used everywhere
OUT_SOFT = "#3b3456"
WHITE = "#ffffff"

STAGE1 = "#ff5a2e"       # first stage, orange-red
STAGE2 = "#ffc928"       # second stage, yellow
STAGE3 = "#2f9bff"       # third stage, blue

BODY = "#8b5cf6"         # buggy body purple
BODY_LIGHT = "#b592ff"
BODY_DARK = "#5f37c4"
TRIM = "#ffd23f"
STEEL = "#d3d9e8"
STEEL_DARK = "#8a92aa"
IRON = "#4a4e66"
TYRE = "#2e2c40"

GRASS = "#5cc43b"
GRASS_LIGHT = "#93e35d"
GRASS_DARK = "#3a9428"
DIRT = "#b9773f"
DIRT_DARK = "#8e5630"
DIRT_LIGHT = "#d79a5e"

GREEN = "#3ccf4e"
BLUE = "#3b8bff"
ORANGE = "#ff8a1f"
RED = "#ff4d4d"
GOLD = "#ffcc2e"
TEAL = "#22c3b5"
PINK = "#ff5fa8"
PURPLE = "#9b5cff"
SKY_TOP = "#3d9bff"
SKY_LOW = "#c9efff"


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = _hex(a), _hex(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def darken(c, t=0.25):
    return mix(c, "#000000", t)


def lighten(c, t=0.3):
    return mix(c, "#ffffff", t)


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


# ---------------------------------------------------------------- geometry
def rot(points, ang_deg, cx=0.0, cy=0.0):
    a = math.radians(ang_deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def move(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def scale_pts(points, s, cx=0.0, cy=0.0):
    return [(cx + (x - cx) * s, cy + (y - cy) * s) for x, y in points]


def star(cx, cy, r_out, r_in, n, start_deg=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start_deg + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def circle_pts(cx, cy, r, n=48, start=0.0, end=360.0):
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / n)),
             cy + r * math.sin(math.radians(start + (end - start) * i / n))) for i in range(n + 1)]


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return d + ("Z" if closed else "")


def smooth_d(points, closed=True, tension=1.0):
    """Catmull-Rom spline through points, written as cubic Beziers."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = f"M{f(points[0][0])} {f(points[0][1])}"
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[(i + 1) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += f" C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}"
    return d + ("Z" if closed else "")


def blob(cx, cy, rx, ry, n, jitter, rnd, start=0.0):
    """Irregular closed outline (list of points) around an ellipse."""
    out = []
    for i in range(n):
        a = math.radians(start + 360.0 * i / n)
        k = 1 + rnd.uniform(-jitter, jitter)
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return out


def clip_convex(subject, clip):
    """Sutherland-Hodgman: clip polygon `subject` by convex polygon `clip`."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def inter(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    # orientation of clip: make it counter-clockwise in the y-down sense used by inside()
    area = sum(clip[i][0] * clip[(i + 1) % len(clip)][1] - clip[(i + 1) % len(clip)][0] * clip[i][1]
               for i in range(len(clip)))
    if area < 0:
        clip = clip[::-1]
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return out


def stripes(clip, width, angle_deg, phase=0.0, span=2000.0):
    """Diagonal stripe polygons clipped to the convex polygon `clip`.
    Returns the list of polygons for every other stripe."""
    xs = [p[0] for p in clip]
    ys = [p[1] for p in clip]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    reach = max(max(xs) - min(xs), max(ys) - min(ys)) + width * 2
    polys = []
    k = -int(reach / width) - 2
    while k * width < reach:
        x0 = k * 2 * width + phase
        band = [(x0, -span), (x0 + width, -span), (x0 + width, span), (x0, span)]
        band = rot(move(band, cx, cy), angle_deg, cx, cy)
        c = clip_convex(band, clip)
        if len(c) >= 3:
            polys.append(c)
        k += 1
    return polys


def rounded_rect_pts(x, y, w, h, r, n=6):
    out = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# ---------------------------------------------------------------- document
class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._gid = 0

    # raw output --------------------------------------------------------
    @staticmethod
    def _attrs(kw):
        out = []
        for k, v in kw.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            if isinstance(v, float):
                v = f(v)
            out.append(f'{k}="{v}"')
        return " ".join(out)

    def el(self, tag, **kw):
        self.body.append(f"<{tag} {self._attrs(kw)}/>")

    def raw(self, s):
        self.body.append(s)

    @contextmanager
    def g(self, transform=None, **kw):
        if transform is not None:
            kw["transform"] = transform
        self.body.append(f"<g {self._attrs(kw)}>" if kw else "<g>")
        yield
        self.body.append("</g>")

    # gradients ----------------------------------------------------------
    def _stops(self, stops):
        s = ""
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            s += f'<stop offset="{f(off)}" stop-color="{col}"' + (f' stop-opacity="{f(op)}"' if op != 1 else "") + "/>"
        return s

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        self._gid += 1
        gid = f"g{self._gid}"
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{units}>'
                         f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        self._gid += 1
        gid = f"g{self._gid}"
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        fxy = ""
        if fx is not None:
            fxy = f' fx="{f(fx)}" fy="{f(fy)}"'
        self.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{fxy}{units}>'
                         f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    # shapes -------------------------------------------------------------
    def path(self, d, fill="none", stroke=None, sw=None, **kw):
        self.el("path", d=d, fill=fill, stroke=stroke, stroke_width=sw, **self._line_defaults(stroke, kw))

    def poly(self, points, fill="none", stroke=None, sw=None, **kw):
        self.el("polygon", points=pts(points), fill=fill, stroke=stroke, stroke_width=sw,
                **self._line_defaults(stroke, kw))

    def polyline(self, points, stroke, sw, fill="none", **kw):
        self.el("polyline", points=pts(points), fill=fill, stroke=stroke, stroke_width=sw,
                **self._line_defaults(stroke, kw))

    def line(self, x1, y1, x2, y2, stroke, sw, **kw):
        kw.setdefault("stroke_linecap", "round")
        self.el("line", x1=f(x1), y1=f(y1), x2=f(x2), y2=f(y2), stroke=stroke, stroke_width=sw, **kw)

    def rect(self, x, y, w, h, fill="none", stroke=None, sw=None, rx=None, **kw):
        self.el("rect", x=f(x), y=f(y), width=f(w), height=f(h), rx=None if rx is None else f(rx),
                fill=fill, stroke=stroke, stroke_width=sw, **self._line_defaults(stroke, kw))

    def circle(self, cx, cy, r, fill="none", stroke=None, sw=None, **kw):
        self.el("circle", cx=f(cx), cy=f(cy), r=f(r), fill=fill, stroke=stroke, stroke_width=sw, **kw)

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=None, **kw):
        self.el("ellipse", cx=f(cx), cy=f(cy), rx=f(rx), ry=f(ry), fill=fill, stroke=stroke, stroke_width=sw, **kw)

    @staticmethod
    def _line_defaults(stroke, kw):
        if stroke is not None and stroke != "none":
            kw.setdefault("stroke_linejoin", "round")
            kw.setdefault("stroke_linecap", "round")
        return kw

    # outlined shapes (dark outline drawn as a wider stroke) -------------
    def opath(self, d, fill, ow=4, out=OUT, **kw):
        self.path(d, fill=fill, stroke=out, sw=ow, **kw)

    def opoly(self, points, fill, ow=4, out=OUT, **kw):
        self.poly(points, fill=fill, stroke=out, sw=ow, **kw)

    # lettering -----------------------------------------------------------
    def text(self, s, size, x, y, fill=WHITE, anchor="middle", outline=OUT, ow=None, shadow=None,
             shadow_col=None, spacing=0.0, skew=0.0, per_glyph=None, warp=None, fill_opacity=None,
             extra_outline=None):
        """Lettering as paths. y is the baseline; ow the outline half-width.
        shadow: (dx, dy) for a solid drop copy in the outline colour.
        extra_outline: (colour, half-width) for a second, outer rim."""
        d, box = text_path(s, size, x, y, anchor=anchor, letter_spacing=spacing, skew=skew,
                           per_glyph=per_glyph, warp=warp)
        if ow is None:
            ow = max(2.0, size * 0.09)
        if shadow:
            ds, _ = text_path(s, size, x + shadow[0], y + shadow[1], anchor=anchor, letter_spacing=spacing,
                              skew=skew, per_glyph=per_glyph, warp=warp)
            sc = shadow_col or outline
            self.path(ds, fill=sc, stroke=sc, sw=2 * ow, stroke_linejoin="round")
        if extra_outline:
            self.path(d, fill=extra_outline[0], stroke=extra_outline[0], sw=2 * extra_outline[1],
                      stroke_linejoin="round")
        if outline and ow > 0:
            self.path(d, fill=outline, stroke=outline, sw=2 * ow, stroke_linejoin="round")
        self.path(d, fill=fill, fill_opacity=fill_opacity)
        return box

    def text_raw(self, s, size, x, y, anchor="middle", spacing=0.0, skew=0.0, per_glyph=None):
        return text_path(s, size, x, y, anchor=anchor, letter_spacing=spacing, skew=skew, per_glyph=per_glyph)

    # output ----------------------------------------------------------------
    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "\n".join(self.body) + "</svg>\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.svg())


def fit_size(s, max_w, size, spacing=0.0):
    """Largest font size <= size for which s fits max_w."""
    w = text_width(s, size, spacing)
    return size if w <= max_w else size * max_w / w


__all__ = [n for n in dir() if not n.startswith("__")] + ["text_path", "text_width", "cap_height"]
