"""The buggy: body, wheel, the three booster stages, spoiler and flame.

Each piece is drawn in its own file's coordinates, so the same drawing code
also builds the composite vehicle used on the menu and upgrade screens.
"""
import math

from artlib import *

# Where the separate sprites sit on the body, in body pixels (body box 512x256).
WHEELS = ((128, 224), (384, 224))
WHEEL_RADIUS = 72          # wheel radius on the body: wheel.svg (tyre radius 64 in its box) at scale 1.125
PART_SCALE = 0.6           # stage parts and spoiler are drawn at half size on the body
# top-left corner of each part's box on the body, at PART_SCALE
MOUNTS = {
    "stage1": (-16, 60),
    "stage2": (-6, 22),
    "stage3": (186, -30),
    "spoiler": (-40, -12),
}
# nozzle exit centre in each part box (256x128) and the flame height that matches it
NOZZLE = {1: (12, 64, 64), 2: (14, 64, 52), 3: (18, 64, 40)}
STAGE_COLOURS = {1: STAGE1, 2: STAGE2, 3: STAGE3}

OW = 6  # outline width on the body


# ------------------------------------------------------------------ body
ARCH = 84


def _body_outline():
    a = ARCH
    dx = math.sqrt(a * a - 24 * 24)
    (c1, _), (c2, _) = WHEELS
    return (f"M42 118 L196 118 L318 118 L458 132 Q494 136 498 160 L502 188 Q504 200 492 200 "
            f"L{f(c2 + dx)} 200 A{a} {a} 0 0 0 {f(c2 - dx)} 200 L{f(c1 + dx)} 200 "
            f"A{a} {a} 0 0 0 {f(c1 - dx)} 200 L32 200 Q18 200 18 188 L18 140 Q18 118 42 118 Z")


def _band_around_arches(y0, y1, xa, xb, n=8):
    """Horizontal band y0..y1 from xa to xb, cut around the wheel arches."""
    r = ARCH
    cuts = []
    for cx, cy in WHEELS:
        def edge(y, cx=cx, cy=cy):
            return math.sqrt(max(0.0, r * r - (cy - y) ** 2))
        cuts.append((cx, edge))
    pieces = []
    left = [(xa, y1), (xa, y0)]
    for cx, edge in cuts:
        right_side = [(cx - edge(y0 + (y1 - y0) * i / n), y0 + (y1 - y0) * i / n) for i in range(n + 1)]
        pieces.append(left + right_side)
        left = [(cx + edge(y1 - (y1 - y0) * i / n), y1 - (y1 - y0) * i / n) for i in range(n + 1)]
    pieces.append(left + [(xb, y0), (xb, y1)])
    return pieces


def draw_body(doc):
    # roll cage rear post and seat, behind the body side
    doc.path("M196 120 L204 52 Q206 42 216 44 L224 46 L218 120 Z", fill=IRON, stroke=OUT, sw=4)
    doc.path("M216 120 Q218 94 240 92 L270 92 Q288 94 292 120 Z", fill=STAGE1, stroke=OUT, sw=4)
    draw_helmet(doc, 256, 70, 27)
    # steering wheel
    doc.line(306, 116, 290, 92, OUT, 9)
    doc.line(306, 116, 290, 92, STEEL_DARK, 4)
    doc.path("M281 84 L299 100", stroke=OUT, sw=8)
    # windscreen
    doc.poly([(296, 30), (308, 30), (346, 116), (330, 116)], fill="#bff0ff", fill_opacity=0.55)
    # deck saddles where the first stage rests
    for x in (34, 96):
        doc.path(f"M{x} 118 L{x + 4} 108 L{x + 24} 108 L{x + 28} 118 Z", fill=STEEL_DARK, stroke=OUT, sw=4)
    # fender flares behind the body
    for cx, cy in WHEELS:
        r = ARCH + 8
        d = f"M{cx - r} {cy - 10} A{r} {r} 0 0 1 {cx + r} {cy - 10}"
        doc.path(d, stroke=OUT, sw=24, stroke_linecap="butt")
        doc.path(d, stroke=IRON, sw=16, stroke_linecap="butt")
        doc.path(f"M{cx - r + 14} {cy - 44} A{r} {r} 0 0 1 {cx - 30} {cy - r + 2}", stroke=STEEL_DARK, sw=4)

    body = _body_outline()
    doc.path(body, fill=BODY)
    doc.path("M22 122 L318 122 L458 136 L484 142 L486 148 L318 134 L22 134 Z", fill=BODY_LIGHT)
    # dark rocker between the arches and at the ends
    doc.path("M208 182 L306 182 L304 200 L210 200 Z", fill=BODY_DARK)
    doc.path("M20 184 L44 184 L42 200 L20 200 Z", fill=BODY_DARK)
    doc.path("M470 184 L503 184 L503 200 L468 200 Z", fill=BODY_DARK)
    # racing stripe
    for poly in _band_around_arches(144, 158, 21, 499):
        doc.poly(poly, fill=TRIM)
    for poly in _band_around_arches(162, 166, 21, 500):
        doc.poly(poly, fill=WHITE)
    # number roundel on the door
    doc.circle(256, 160, 25, fill=WHITE, stroke=OUT, sw=4)
    doc.poly(star(256, 161, 17, 7.5, 5), fill=BODY, stroke=OUT, sw=2.5)
    # vents on the hood
    for i in range(3):
        x = 372 + i * 24
        doc.path(f"M{x} {134 + i * 2.4} L{x + 13} {135.5 + i * 2.4}", stroke=BODY_DARK, sw=5)
    # head and tail lights
    doc.ellipse(492, 178, 7, 9, fill="#fff6b0", stroke=OUT, sw=3.5)
    doc.ellipse(491, 175, 2.5, 3.5, fill=WHITE)
    doc.rect(16, 168, 10, 18, rx=3, fill=RED, stroke=OUT, sw=3.5)
    doc.path(body, stroke=OUT, sw=OW)
    # bumpers and skid plate
    doc.rect(484, 184, 24, 14, rx=6, fill=IRON, stroke=OUT, sw=4)
    doc.rect(6, 184, 24, 14, rx=6, fill=IRON, stroke=OUT, sw=4)
    doc.path("M214 200 L300 200 L290 218 L224 218 Z", fill=IRON, stroke=OUT, sw=4)
    for x in (238, 257, 276):
        doc.circle(x, 209, 3, fill=STEEL_DARK)
    # roll cage over everything
    cage = [(198, 120), (208, 26), (300, 26), (344, 118)]
    doc.polyline(cage, OUT, 15)
    doc.polyline(cage, STEEL, 8)
    doc.line(212, 34, 296, 34, WHITE, 2.5, opacity=0.7)
    doc.line(198, 120, 198, 120, OUT, 16)
    doc.circle(344, 118, 6, fill=STEEL, stroke=OUT, sw=3)
    doc.circle(198, 119, 6, fill=STEEL, stroke=OUT, sw=3)


def draw_helmet(doc, cx, cy, r):
    doc.circle(cx, cy, r, fill=WHITE, stroke=OUT, sw=4)
    # stripe over the crown
    doc.path(f"M{cx - r * 0.95} {cy - r * 0.3} Q{cx} {cy - r * 1.25} {cx + r * 0.75} {cy - r * 0.68} "
             f"L{cx + r * 0.55} {cy - r * 0.88} Q{cx} {cy - r * 1.05} {cx - r * 0.88} {cy - r * 0.52} Z",
             fill=RED)
    # visor facing right
    doc.path(f"M{cx + r * 0.05} {cy - r * 0.42} L{cx + r * 0.92} {cy - r * 0.42} Q{cx + r * 1.08} {cy} "
             f"{cx + r * 0.9} {cy + r * 0.3} L{cx + r * 0.05} {cy + r * 0.3} Q{cx - r * 0.12} {cy - r * 0.06} "
             f"{cx + r * 0.05} {cy - r * 0.42} Z", fill="#2b3f7a", stroke=OUT, sw=3)
    doc.path(f"M{cx + r * 0.3} {cy - r * 0.26} L{cx + r * 0.7} {cy - r * 0.26}", stroke="#9fd8ff", sw=3.5)
    doc.circle(cx, cy, r, stroke=OUT, sw=4)


# ------------------------------------------------------------------ wheel
def draw_wheel(doc):
    cx = cy = 64
    # tread blocks
    for i in range(16):
        a = i * 360 / 16
        blk = rot([(cx - 8, cy - 50), (cx - 7, cy - 60), (cx - 4, cy - 62), (cx + 4, cy - 62), (cx + 7, cy - 60),
                   (cx + 8, cy - 50)], a, cx, cy)
        doc.poly(blk, fill=TYRE, stroke=OUT, sw=4)
    doc.circle(cx, cy, 56, fill=TYRE, stroke=OUT, sw=4)
    doc.circle(cx, cy, 55, fill=TYRE)
    doc.circle(cx, cy, 46, stroke="#45415e", sw=5)
    # a white sidewall mark so spinning reads at a glance
    doc.path(f"M{cx - 16} {cy - 50} A52 52 0 0 1 {cx + 16} {cy - 50}", stroke=WHITE, sw=5, opacity=0.9)
    # rim
    doc.circle(cx, cy, 38, fill=TRIM, stroke=OUT, sw=4)
    doc.circle(cx, cy, 31, fill="#3b3650")
    for i in range(5):
        a = i * 72
        sp = rot([(cx - 6, cy - 8), (cx + 6, cy - 8), (cx + 8, cy - 33), (cx - 8, cy - 33)], a, cx, cy)
        doc.poly(sp, fill=TRIM, stroke=OUT, sw=3)
    doc.circle(cx, cy, 31, stroke=OUT, sw=3)
    doc.circle(cx, cy, 14, fill=STEEL, stroke=OUT, sw=3.5)
    for i in range(5):
        a = math.radians(i * 72 - 90 + 36)
        doc.circle(cx + 8 * math.cos(a), cy + 8 * math.sin(a), 2.2, fill=OUT)
    doc.circle(cx - 4, cy - 4, 3, fill=WHITE, opacity=0.8)


# ------------------------------------------------------------------ boosters
_STAGE_GEOM = {
    # cylinder top, bottom, start x, nose start x, nose tip x, throat half, exit half, ring x
    1: dict(top=28, bot=100, x0=72, xn=206, tip=250, ring=58, throat=17, exit=30),
    2: dict(top=36, bot=92, x0=74, xn=204, tip=246, ring=60, throat=14, exit=24),
    3: dict(top=44, bot=84, x0=78, xn=196, tip=246, ring=64, throat=11, exit=18),
}


def draw_stage(doc, n, glow=False):
    g = _STAGE_GEOM[n]
    col = STAGE_COLOURS[n]
    cy = 64
    ex, _, _ = NOZZLE[n]
    top, bot, x0, xn, tip, ring = g["top"], g["bot"], g["x0"], g["xn"], g["tip"], g["ring"]
    r = (bot - top) / 2
    # fins (stage 3 is the slim racer) and tail fins
    if n == 3:
        for sgn in (-1, 1):
            fin = [(x0 + 4, cy + sgn * (r - 2)), (x0 + 44, cy + sgn * (r - 2)), (x0 + 14, cy + sgn * (r + 26)),
                   (x0 - 4, cy + sgn * (r + 28))]
            doc.opoly(fin, fill=darken(col, 0.15), ow=4)
    if n == 2:
        for sgn in (-1, 1):
            fin = [(x0 + 2, cy + sgn * (r - 2)), (x0 + 30, cy + sgn * (r - 2)), (x0 + 4, cy + sgn * (r + 16))]
            doc.opoly(fin, fill=darken(col, 0.2), ow=4)
    # nozzle bell
    th, eh = g["throat"], g["exit"]
    bell = (f"M{ring} {cy - th} C{ring - 16} {cy - th} {ex + 14} {cy - eh + 4} {ex} {cy - eh} "
            f"L{ex} {cy + eh} C{ex + 14} {cy + eh - 4} {ring - 16} {cy + th} {ring} {cy + th} Z")
    doc.opath(bell, fill=STEEL_DARK, ow=4)
    doc.path(f"M{ring - 4} {cy - th + 4} C{ring - 18} {cy - th + 3} {ex + 16} {cy - eh + 9} {ex + 4} {cy - eh + 6}",
             stroke=STEEL, sw=4)
    doc.ellipse(ex, cy, 6, eh - 2, fill=IRON if not glow else "#ffb347", stroke=OUT, sw=3)
    if glow:
        doc.ellipse(ex + 1, cy, 3, eh * 0.6, fill="#fff3c0")
    # engine ring
    doc.rect(ring, top + 6, x0 - ring + 6, bot - top - 12, rx=4, fill=IRON, stroke=OUT, sw=4)
    # tank body with nose cone
    hull = (f"M{x0} {top} L{xn} {top} C{xn + (tip - xn) * 0.55} {top} {tip} {cy - r * 0.35} {tip} {cy} "
            f"C{tip} {cy + r * 0.35} {xn + (tip - xn) * 0.55} {bot} {xn} {bot} L{x0} {bot} Z")
    doc.path(hull, fill=col)
    # nose cone in white
    doc.path(f"M{xn} {top} C{xn + (tip - xn) * 0.55} {top} {tip} {cy - r * 0.35} {tip} {cy} "
             f"C{tip} {cy + r * 0.35} {xn + (tip - xn) * 0.55} {bot} {xn} {bot} Z", fill="#f6f3ff")
    doc.path(f"M{xn + 6} {cy + r * 0.55} C{xn + (tip - xn) * 0.5} {cy + r * 0.62} {tip - 8} {cy + r * 0.3} {tip - 2} {cy + 2} "
             f"C{tip - 4} {cy + r * 0.5} {xn + (tip - xn) * 0.5} {bot - 2} {xn + 6} {bot - 2} Z", fill="#c9c3e6")
    # shading bands on the cylinder
    doc.rect(x0, bot - r * 0.42, xn - x0, r * 0.42, fill=darken(col, 0.18))
    doc.rect(x0, top + r * 0.22, xn - x0, r * 0.2, fill=lighten(col, 0.45))
    doc.path(hull, stroke=OUT, sw=5)
    doc.line(xn, top + 2, xn, bot - 2, OUT, 4)
    # straps
    for sx in ((x0 + 26, xn - 30) if n != 3 else (x0 + 48, xn - 18)):
        doc.rect(sx - 6, top - 3, 12, bot - top + 6, rx=3, fill=STEEL_DARK, stroke=OUT, sw=3.5)
        doc.rect(sx - 2, top, 3, bot - top, fill=STEEL, opacity=0.8)
    # roundel with the stage number
    rc = (x0 + xn) / 2 + (4 if n == 3 else 0)
    rr = r * 0.62
    doc.circle(rc, cy, rr, fill=WHITE, stroke=OUT, sw=3.5)
    size = rr * 1.45
    doc.text(str(n), size, rc, cy + cap_height(size) / 2, fill=darken(col, 0.25), outline=None, ow=0)


def draw_spoiler(doc):
    # struts behind the wing, down to the mounting plate
    for x in (96, 156):
        doc.path(f"M{x} 112 L{x + 12} 40", stroke=OUT, sw=16)
        doc.path(f"M{x} 112 L{x + 12} 40", stroke=IRON, sw=9)
    doc.rect(76, 104, 108, 16, rx=6, fill=IRON, stroke=OUT, sw=4)
    doc.rect(84, 108, 92, 4, rx=2, fill=STEEL_DARK)
    # wing profile: thick rounded leading edge on the right, raised trailing edge on the left
    wing = ("M16 14 C60 18 150 26 210 30 C238 32 248 40 246 48 C244 58 226 62 204 60 "
            "C150 56 70 40 16 28 Z")
    doc.path(wing, fill=BODY)
    doc.path("M30 18 C80 24 160 31 210 35 C228 36 238 40 240 44 L238 47 C210 42 120 34 30 24 Z", fill=BODY_LIGHT)
    doc.path("M22 26 C80 38 150 50 206 54 C224 55 238 53 244 50 L242 55 C236 60 222 62 204 60 "
             "C150 56 70 40 18 28 Z", fill=TRIM)
    doc.path(wing, stroke=OUT, sw=5)
    # endplate fin and gurney flap
    doc.path("M8 4 L24 6 L26 36 L12 40 Q6 40 6 34 L6 10 Q6 4 8 4 Z", fill=BODY_DARK, stroke=OUT, sw=4)
    for i in range(3):
        x = 110 + i * 34
        doc.path(f"M{x} {38 + i * 4.5} l14 4 l-10 6", stroke=WHITE, sw=4, opacity=0.85)


def draw_flame(doc, seed=0, heat=1.0):
    """Rocket flame in the 128x64 box, base on the right edge, pointing left."""
    import random
    rnd = random.Random(seed)

    def tongue(length, half, wob):
        top, bot = [], []
        steps = 8
        for i in range(steps + 1):
            t = i / steps
            x = 128 - length * t
            w = half * (1 - t) ** 0.8 * (1 + 0.12 * math.sin(t * 9 + seed))
            top.append((x, 32 - w - wob * rnd.uniform(-1, 1) * (1 - t)))
            bot.append((x, 32 + w + wob * rnd.uniform(-1, 1) * (1 - t)))
        return top + bot[::-1]

    outer = tongue(124 * heat, 27, 3)
    doc.path(smooth_d(outer), fill="#ff5a1f", stroke="#d8381a", sw=3)
    doc.path(smooth_d(tongue(98 * heat, 20, 2)), fill="#ff9f1c")
    doc.path(smooth_d(tongue(74 * heat, 13, 1.5)), fill="#ffe14d")
    doc.path(smooth_d(tongue(44 * heat, 7, 0.5)), fill="#fffbe6")


# ------------------------------------------------------------------ composite
def place(doc, x, y, s, fn, *args, **kw):
    with doc.g(f"translate({f(x)} {f(y)}) scale({f(s)})"):
        fn(doc, *args, **kw)


def draw_vehicle(doc, stages=(1, 2, 3), spoiler=True, flame=1, wheel_angle=0.0, highlight=None):
    """Whole buggy in body coordinates (512x256 box; parts reach above and behind it).
    highlight: name of a part to ring with a glow (for the upgrade pages)."""
    if spoiler:
        mx, my = MOUNTS["spoiler"]
        place(doc, mx, my, PART_SCALE, draw_spoiler)
    for n in sorted(stages, reverse=True):
        mx, my = MOUNTS[f"stage{n}"]
        if flame == n:
            ex, ey, fh = NOZZLE[n]
            s = PART_SCALE * fh / 64
            place(doc, mx + ex * PART_SCALE - 128 * s, my + ey * PART_SCALE - 32 * s, s, draw_flame, n)
        place(doc, mx, my, PART_SCALE, draw_stage, n, flame == n)
    draw_body(doc)
    ws = WHEEL_RADIUS / 64
    for cx, cy in WHEELS:
        with doc.g(f"translate({f(cx - 64 * ws)} {f(cy - 64 * ws)}) scale({f(ws)}) rotate({f(wheel_angle)} 64 64)"):
            draw_wheel(doc)


def build(out):
    d = Doc(512, 256)
    draw_body(d)
    d.save(f"{out}/vehicle_body.svg")
    d = Doc(128, 128)
    draw_wheel(d)
    d.save(f"{out}/wheel.svg")
    for n in (1, 2, 3):
        d = Doc(256, 128)
        draw_stage(d, n)
        d.save(f"{out}/part_stage{n}.svg")
    d = Doc(256, 128)
    draw_spoiler(d)
    d.save(f"{out}/part_top_speed.svg")
    d = Doc(128, 64)
    draw_flame(d)
    d.save(f"{out}/exhaust_flame.svg")
    # a preview of the assembled buggy (not a game asset)
    return None
