"""HUD pieces, badges, buttons, panels and titles."""
import math

from artlib import *

PANEL = "#1c2142"


def gloss_text(d, s, size, x, y, col, ow=None, shadow=(0, 6), spacing=0.0, skew=0.0, per_glyph=None,
               rim=None):
    """Lettering with a light-to-dark fill, dark outline and a drop shadow."""
    _, (x0, y0, x1, y1) = text_path(s, size, x, y, anchor="middle", letter_spacing=spacing, skew=skew,
                                    per_glyph=per_glyph)
    grad = d.lin([(0, lighten(col, 0.6)), (0.45, col), (1, darken(col, 0.15))], 0, y0, 0, y1, user=True)
    return d.text(s, size, x, y, fill=grad, ow=ow, shadow=shadow, spacing=spacing, skew=skew,
                  per_glyph=per_glyph, extra_outline=rim)


def centred_text(d, s, size, cx, cy, col, **kw):
    """Gloss text whose cap height is centred on cy."""
    return gloss_text(d, s, size, cx, cy + cap_height(size) / 2, col, **kw)


# ------------------------------------------------------------------ gauges and bars
def _rr_path(x, y, w, h, r, reverse=False):
    p = rounded_rect_pts(x, y, w, h, r, 8)
    if reverse:
        p = p[::-1]
    return poly_d(p)


def gauge_frame(out):
    d = Doc(320, 48)
    ring = _rr_path(2, 2, 316, 44, 22) + _rr_path(32, 8, 256, 32, 16, reverse=True)
    d.path(ring, fill=IRON, fill_rule="evenodd", stroke=OUT, sw=4)
    d.path(_rr_path(29, 5, 262, 38, 19), stroke=STEEL_DARK, sw=2.5)
    d.path(_rr_path(32, 8, 256, 32, 16), stroke=OUT, sw=3)
    d.path("M14 8 L306 8", stroke="#6c7190", sw=3)
    # bolts on the end caps, ticks at the quarters
    for x in (17, 303):
        d.circle(x, 24, 5.5, fill=STEEL, stroke=OUT, sw=2.5)
        d.line(x - 3, 24, x + 3, 24, OUT, 2)
    for i in (1, 2, 3):
        x = 32 + 64 * i
        d.line(x, 6, x, 13, OUT, 3)
        d.line(x, 35, x, 42, OUT, 3)
    d.save(f"{out}/gauge_frame.svg")


def gauge_fill(out):
    d = Doc(256, 32)
    d.rect(0, 0, 256, 32, rx=16, fill=WHITE)
    d.rect(10, 21, 236, 8, rx=4, fill="#e4e4ec")
    d.rect(12, 5, 232, 5, rx=2.5, fill=WHITE)
    d.save(f"{out}/gauge_fill.svg")


def gauge_icon(out, n):
    col = (STAGE1, STAGE2, STAGE3)[n - 1]
    d = Doc(64, 64)
    d.circle(32, 34, 28, fill=OUT)
    d.circle(32, 32, 27, fill=darken(col, 0.2), stroke=OUT, sw=4)
    d.circle(32, 30, 23, fill=col)
    d.path("M14 24 A20 20 0 0 1 44 12", stroke=lighten(col, 0.5), sw=5)
    d.text(str(n), 34, 32.5, 30 + cap_height(34) / 2, fill=WHITE, ow=3.5)
    d.save(f"{out}/gauge_icon_{n}.svg")


def meter_bar(out):
    d = Doc(256, 24)
    d.rect(0, 0, 256, 24, rx=12, fill=WHITE)
    d.rect(8, 15, 240, 6, rx=3, fill="#e4e4ec")
    d.save(f"{out}/meter_bar.svg")


def combo_backdrop(out):
    d = Doc(512, 192)
    sk = 30
    shape = [(40 + sk, 14), (490, 14), (490 - sk, 178), (22, 178)]
    body = rounded_poly(shape, 22)
    d.path(body, fill=OUT, opacity=0.55, transform="translate(0 6)")
    d.path(body, fill=PANEL, fill_opacity=0.82, stroke=OUT, sw=6)
    inner = rounded_poly([(54 + sk, 28), (474, 28), (474 - sk, 164), (38, 164)], 14)
    d.path(inner, stroke=GOLD, sw=5)
    d.path(rounded_poly([(66 + sk, 38), (462, 38), (458, 52), (60 + sk, 52)], 6), fill=WHITE, opacity=0.12)
    for i, y in enumerate((64, 96, 128)):
        d.line(6 + i * 4, y, 30 - i * 6, y, GOLD, 6, opacity=0.9)
        d.line(484 + i * 6, y, 506 - i * 4, y, GOLD, 6, opacity=0.9)
    d.save(f"{out}/combo_backdrop.svg")


def rounded_poly(points, r):
    """Closed path through a convex polygon with rounded corners of radius r."""
    n = len(points)
    out = ""
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        out += ("M" if i == 0 else "L") + f"{f(a[0])} {f(a[1])} Q{f(p1[0])} {f(p1[1])} {f(b[0])} {f(b[1])} "
    return out + "Z"


# ------------------------------------------------------------------ badges
COMBO = [("FLIP!", "#39b8ff"), ("DOUBLE!", "#43d957"), ("TRIPLE!", "#ffc928"), ("QUAD!", "#ff8a1f"),
         ("INSANE!", "#ff4fa3")]


def combo_badge(out, level):
    word, col = COMBO[level - 1]
    d = Doc(256, 128)
    # a starburst that grows with the combo
    spikes = 9 + 2 * level
    r_out = 46 + 4 * level
    burst = star(128, 64, r_out, r_out * (0.84 - 0.045 * level), spikes, -90 + 7 * level)
    burst = [(128 + (x - 128) * 1.9, 64 + (y - 64) * 0.95) for x, y in burst]
    d.poly(burst, fill=darken(col, 0.35), stroke=OUT, sw=5)
    d.poly(scale_pts(burst, 0.86, 128, 64), fill=darken(col, 0.15))
    if level >= 4:
        for x, y, r in ((26, 24, 10), (232, 104, 11), (228, 20, 7), (30, 104, 7))[: level - 2]:
            sparkle_small(d, x, y, r)
    tilt = (-4, 3, -5, 4, -7)[level - 1]
    size = fit_size(word, 214, 40 + 3 * level)

    def bounce(i, ch):
        if level < 3:
            return 0, 0, 0, 1
        return 0, (-3 if i % 2 else 3) * (level - 2) * 0.7, (-4 if i % 2 else 4) * (level - 2) * 0.6, 1

    with d.g(f"rotate({tilt} 128 64)"):
        centred_text(d, word, size, 128, 60, col if level != 5 else "#ffe14d", ow=size * 0.11,
                     shadow=(0, 5), per_glyph=bounce, rim=(WHITE, size * 0.11 + 3) if level >= 3 else None)
    d.save(f"{out}/combo_badge_{level}.svg")


def sparkle_small(d, cx, cy, r):
    p = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        rr = r if i % 2 == 0 else r * 0.3
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.poly(p, fill=WHITE, stroke=OUT, sw=2.5)


def ribbon(d, w, h, col, cx=192, cy=64, tail=True):
    """Banner with folded tails, centred."""
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = cy - h / 2, cy + h / 2
    dark = darken(col, 0.35)
    if tail:
        for sgn in (-1, 1):
            xe = cx + sgn * (w / 2 + 30)
            xi = cx + sgn * (w / 2 - 14)
            t = [(xi, y0 + 14), (xe, y0 + 14), (xe - sgn * 16, (y0 + y1) / 2 + 7), (xe, y1 + 14), (xi, y1 + 14)]
            d.opoly(t, fill=darken(col, 0.2), ow=5)
            d.opoly([(cx + sgn * (w / 2), y1), (cx + sgn * (w / 2 - 14), y1 + 14), (cx + sgn * (w / 2 - 14), y1)],
                    fill=dark, ow=4)
    d.path(rounded_poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], 8), fill=col, stroke=OUT, sw=5)
    d.rect(x0 + 6, y0 + 6, w - 12, 8, rx=4, fill=lighten(col, 0.4), opacity=0.8)
    d.rect(x0 + 4, y1 - 12, w - 8, 8, rx=3, fill=darken(col, 0.15))


GRADES = [("OK LANDING", "#4a8dff", 0), ("GOOD LANDING", "#36c25a", 1), ("PERFECT!", "#ffb516", 3)]


def grade_badge(out, n):
    word, col, stars_ = GRADES[n - 1]
    d = Doc(384, 128)
    if n == 3:
        burst = star(192, 64, 64, 50, 18)
        burst = [(192 + (x - 192) * 2.9, 64 + (y - 64) * 0.98) for x, y in burst]
        d.poly(burst, fill="#fff1b8", stroke=OUT, sw=4)
    w = 300 if n < 3 else 268
    ribbon(d, w, 62, col, cy=70)
    size = fit_size(word, w - 28, 40 if n < 3 else 46)
    d.text(word, size, 192, 70 + cap_height(size) / 2, fill=WHITE, ow=size * 0.1, shadow=(0, 4))
    for i in range(stars_):
        x = 192 + (i - (stars_ - 1) / 2) * 34
        y = 22 if stars_ < 3 or i == 1 else 28
        r = 16 if (stars_ < 3 or i == 1) else 13
        d.poly(star(x, y, r, r * 0.45, 5), fill=GOLD, stroke=OUT, sw=4)
        d.poly(star(x - 1, y - 1, r * 0.45, r * 0.2, 5), fill="#fff2a8")
    if n == 3:
        for x, y, r in ((22, 34, 9), (362, 96, 10), (356, 26, 7)):
            sparkle_small(d, x, y, r)
    d.save(f"{out}/grade_badge_{n}.svg")


def new_best_badge(out):
    d = Doc(384, 128)
    with d.g("rotate(-4 192 64)"):
        ribbon(d, 290, 70, "#ff4fa3", cy=66)
        size = fit_size("NEW BEST!", 262, 48)
        grad = d.lin([(0, "#fff7c2"), (0.55, "#ffd23f"), (1, "#ffb516")])
        d.text("NEW BEST!", size, 192, 66 + cap_height(size) / 2, fill=grad, ow=size * 0.1, shadow=(0, 4))
    for x, y, r in ((28, 24, 14), (358, 100, 13), (350, 22, 9), (36, 106, 8)):
        d.poly(star(x, y, r, r * 0.45, 5), fill=GOLD, stroke=OUT, sw=3.5)
    d.save(f"{out}/new_best_badge.svg")


# ------------------------------------------------------------------ buttons
BUTTONS = {
    "pause": ORANGE, "resume": GREEN, "restart": ORANGE, "menu": BLUE, "retry": GREEN, "upgrades": PURPLE,
    "leaderboard": GOLD, "music": TEAL, "sound": TEAL, "howto": BLUE, "link": "#2fb3d9", "more": "#8790b8",
    "back": "#ff5c5c", "arrow_left": BLUE, "arrow_right": BLUE,
}


def round_button(d, cx, cy, r, col):
    d.circle(cx, cy + r * 0.1, r, fill=OUT, opacity=0.3)
    d.circle(cx, cy, r, fill=OUT)
    d.circle(cx, cy + r * 0.035, r - 6, fill=darken(col, 0.3))
    d.circle(cx, cy - r * 0.045, r - 8, fill=col)
    hl = d.lin([(0, WHITE, 0.55), (1, WHITE, 0)])
    d.ellipse(cx, cy - r * 0.42, r * 0.62, r * 0.34, fill=hl)


def _icon(d, kind, face, ow, col):
    """Draw one pass of an icon centred at 0,0, about 100 px across.
    Outline pass: col=OUT and ow>0; fill pass: col=WHITE and ow=0."""
    o2 = 2 * ow

    def fillp(dd, **kw):
        d.path(dd, fill=col, stroke=col if ow else None, sw=o2 if ow else None, **kw)

    def strk(dd, w, cap="round"):
        d.path(dd, stroke=col, sw=w + o2, stroke_linecap=cap)

    if kind == "pause":
        for x in (-24, 8):
            fillp(_rr_path(x, -30, 16, 60, 5))
    elif kind in ("resume", "play"):
        fillp("M-16 -30 L30 0 L-16 30 Z", stroke_linejoin="round")
        if not ow:
            d.path("M-16 -30 L30 0 L-16 30 Z", stroke=col, sw=8, stroke_linejoin="round")
        else:
            d.path("M-16 -30 L30 0 L-16 30 Z", stroke=col, sw=8 + o2, stroke_linejoin="round")
    elif kind in ("restart", "retry"):
        r = 27
        mirror = -1 if kind == "retry" else 1
        a_s, a_e = math.radians(-30), math.radians(255)
        pt = lambda a, rr=r: (mirror * rr * math.cos(a), rr * math.sin(a))
        x0, y0 = pt(a_s)
        x1, y1 = pt(a_e)
        strk(f"M{f(x0)} {f(y0)} A{r} {r} 0 1 {1 if mirror > 0 else 0} {f(x1)} {f(y1)}", 12, cap="butt")
        tx, ty = -math.sin(a_e) * mirror, math.cos(a_e)
        nx, ny = mirror * math.cos(a_e), math.sin(a_e)
        head = [(x1 + nx * 17, y1 + ny * 17), (x1 + tx * 20, y1 + ty * 20), (x1 - nx * 17, y1 - ny * 17)]
        head = [(x - tx * 1, y - ty * 1) for x, y in head]
        fillp(poly_d(head), stroke_linejoin="round")
        if kind == "retry" and not ow:
            d.circle(0, 0, 6, fill=col)
        elif kind == "retry":
            d.circle(0, 0, 6 + ow, fill=col)
    elif kind == "menu":
        fillp("M0 -34 L36 -2 L26 -2 L26 30 L-26 30 L-26 -2 L-36 -2 Z", stroke_linejoin="round")
        if ow:
            d.path("M0 -34 L36 -2 L26 -2 L26 30 L-26 30 L-26 -2 L-36 -2 Z", stroke=col, sw=6 + o2,
                   stroke_linejoin="round")
        else:
            d.path("M0 -34 L36 -2 L26 -2 L26 30 L-26 30 L-26 -2 L-36 -2 Z", stroke=col, sw=6,
                   stroke_linejoin="round")
            d.rect(-9, 8, 18, 22, rx=3, fill=face)
            d.rect(14, -30, 8, 14, fill=col)
        if ow:
            d.rect(14, -30, 8, 14, fill=col, stroke=col, sw=o2)
    elif kind == "upgrades":
        with d.g("rotate(45)"):
            fillp(_rr_path(-9, -12, 18, 52, 8))
            r, cy, half = 21, -24, 8
            t0 = -90 + math.degrees(math.asin(half / r))
            t1 = 270 - math.degrees(math.asin(half / r))
            arc = [(r * math.cos(math.radians(t0 + (t1 - t0) * i / 30)),
                    cy + r * math.sin(math.radians(t0 + (t1 - t0) * i / 30))) for i in range(31)]
            fillp(poly_d(arc + [(-half, cy - 4), (half, cy - 4)]), stroke_linejoin="round")
            if not ow:
                d.circle(0, 28, 4.5, fill=face)
    elif kind == "leaderboard":
        strk("M-22 -22 Q-40 -22 -36 -8 Q-32 6 -14 8", 8)
        strk("M22 -22 Q40 -22 36 -8 Q32 6 14 8", 8)
        fillp("M-26 -32 L26 -32 L24 -6 Q20 14 0 16 Q-20 14 -24 -6 Z", stroke_linejoin="round")
        fillp("M-6 14 L6 14 L8 24 L-8 24 Z")
        fillp(_rr_path(-22, 22, 44, 12, 4))
        if not ow:
            d.poly(star(0, -10, 11, 5, 5), fill=face)
    elif kind == "music":
        strk("M-14 18 L-14 -28 L24 -36 L24 10", 8, cap="butt")
        strk("M-14 -20 L24 -28", 10, cap="butt")
        fillp("M-32 20 A14 10 -20 1 0 -4 14 A14 10 -20 1 0 -32 20 Z")
        fillp("M6 12 A14 10 -20 1 0 34 6 A14 10 -20 1 0 6 12 Z")
    elif kind == "sound":
        fillp("M-34 -12 L-18 -12 L2 -30 L2 30 L-18 12 L-34 12 Z", stroke_linejoin="round")
        strk("M12 -14 Q20 0 12 14", 7)
        strk("M22 -26 Q38 0 22 26", 7)
    elif kind == "howto":
        size = 84
        dd, _ = d.text_raw("?", size, 0, cap_height(size) / 2)
        fillp(dd, stroke_linejoin="round")
    elif kind == "link":
        d.circle(0, 0, 32, stroke=col, sw=7 + o2)
        d.ellipse(0, 0, 14, 32, stroke=col, sw=6 + o2)
        strk("M-32 0 L32 0", 6, cap="butt")
        strk("M-27 -16 Q0 -10 27 -16", 5, cap="butt")
        strk("M-27 16 Q0 10 27 16", 5, cap="butt")
    elif kind == "more":
        teeth = []
        for i in range(8):
            for da, rr in ((-13, 25), (-8, 36), (8, 36), (13, 25)):
                a = math.radians(i * 45 + da)
                teeth.append((rr * math.cos(a), rr * math.sin(a)))
        fillp(poly_d(teeth), stroke_linejoin="round")
        if not ow:
            d.circle(0, 0, 11, fill=face)
        else:
            pass
    elif kind == "back":
        fillp("M-34 0 L-6 -28 L-6 -12 L30 -12 L30 12 L-6 12 L-6 28 Z", stroke_linejoin="round")
        d.path("M-34 0 L-6 -28 L-6 -12 L30 -12 L30 12 L-6 12 L-6 28 Z", stroke=col, sw=6 + o2,
               stroke_linejoin="round")
    elif kind in ("arrow_left", "arrow_right"):
        sgn = -1 if kind == "arrow_left" else 1
        strk(f"M{-10 * sgn} -28 L{18 * sgn} 0 L{-10 * sgn} 28", 18)
    elif kind == "check":
        strk("M-30 2 L-10 22 L30 -20", 16)


def button(out, kind):
    col = BUTTONS[kind]
    d = Doc(192, 192)
    round_button(d, 96, 94, 88, col)
    with d.g("translate(96 90)"):
        _icon(d, kind, col, 5, OUT)
        with d.g("translate(0 -2)"):
            pass
        _icon(d, kind, col, 0, WHITE)
    d.save(f"{out}/button_{kind}.svg" if not kind.startswith("arrow") else f"{out}/{kind}.svg")


def mark_on(out):
    d = Doc(96, 96)
    d.circle(48, 50, 42, fill=OUT, opacity=0.3)
    d.circle(48, 47, 42, fill=OUT)
    d.circle(48, 48, 37, fill=darken(GREEN, 0.3))
    d.circle(48, 45, 36, fill=GREEN)
    d.ellipse(48, 30, 24, 12, fill=WHITE, opacity=0.3)
    with d.g("translate(48 46) scale(0.75)"):
        _icon(d, "check", GREEN, 6, OUT)
        _icon(d, "check", GREEN, 0, WHITE)
    d.save(f"{out}/mark_on.svg")


def button_play(out):
    d = Doc(384, 160)
    x, y, w, h = 10, 10, 364, 132
    d.rect(x, y + 10, w, h, rx=40, fill=OUT, opacity=0.3)
    d.rect(x, y, w, h + 6, rx=40, fill=OUT)
    d.rect(x + 6, y + 6, w - 12, h - 6, rx=34, fill=darken(GREEN, 0.3))
    d.rect(x + 6, y + 6, w - 12, h - 14, rx=34, fill=GREEN)
    hl = d.lin([(0, WHITE, 0.55), (1, WHITE, 0)])
    d.rect(x + 26, y + 12, w - 52, 46, rx=23, fill=hl)
    with d.g("translate(84 76) scale(0.66)"):
        _icon(d, "play", GREEN, 6, OUT)
        _icon(d, "play", GREEN, 0, WHITE)
    d.text("PLAY", 74, 228, 74 + cap_height(74) / 2, fill=WHITE, ow=7, shadow=(0, 5), spacing=2)
    d.save(f"{out}/button_play.svg")


def panel(out):
    d = Doc(800, 500)
    d.rect(8, 16, 784, 476, rx=40, fill=OUT, opacity=0.35)
    d.rect(6, 6, 788, 480, rx=40, fill=PANEL, fill_opacity=0.86, stroke=OUT, sw=6)
    d.rect(18, 18, 764, 456, rx=30, stroke="#5f6bd0", sw=4, opacity=0.9)
    d.rect(30, 28, 740, 70, rx=24, fill=WHITE, opacity=0.07)
    for x, y in ((40, 40), (760, 40), (40, 452), (760, 452)):
        d.circle(x, y, 6, fill="#3b4380", stroke=OUT, sw=2.5)
    d.save(f"{out}/panel.svg")


def title(out, name, word, w, h, col, size):
    d = Doc(w, h)
    size = fit_size(word, w - 40, size, 3)
    gloss_text(d, word, size, w / 2, h / 2 + cap_height(size) / 2 - 3, col, ow=size * 0.1, shadow=(0, 5),
               spacing=3)
    d.save(f"{out}/{name}.svg")


def build(out):
    gauge_frame(out)
    gauge_fill(out)
    for n in (1, 2, 3):
        gauge_icon(out, n)
    meter_bar(out)
    combo_backdrop(out)
    for lv in range(1, 6):
        combo_badge(out, lv)
    for n in (1, 2, 3):
        grade_badge(out, n)
    new_best_badge(out)
    for kind in BUTTONS:
        button(out, kind)
    mark_on(out)
    button_play(out)
    panel(out)
    title(out, "results_title", "RESULTS", 512, 96, GOLD, 66)
    title(out, "paused_title", "PAUSED", 512, 96, "#7fd4ff", 66)
    title(out, "label_score", "SCORE", 256, 64, "#f2f4ff", 42)
    title(out, "label_best", "BEST", 256, 64, GOLD, 42)
