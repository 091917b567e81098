"""Full screens: menu scene, title logo, splash, loading, how-to pages and upgrade pages."""
import math
import random

from artlib import *
import art_course as course
import art_vehicle as veh
import art_hud as hud

W, H = 1280, 720
INK = "#2b2747"          # dark text on light cards


# ------------------------------------------------------------------ shared pieces
def sky(d, top="#3a8ff0", bottom="#d2f2ff"):
    g = d.lin([(0, top), (0.6, mix(top, bottom, 0.6)), (1, bottom)], 0, 0, 0, H, user=True)
    d.rect(0, 0, W, H, fill=g)


def sunrays(d, cx, cy, n=18, col=WHITE, opacity=0.1, r=1600):
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 180 / n)
        d.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
               fill=col, opacity=opacity)


def hills(d, base, amp, col, edge, terms, x0=0, x1=W, step=8):
    prof = [(x, base + sum(a * math.sin(2 * math.pi * k * x / 1280 + p) for k, a, p in terms))
            for x in range(x0, x1 + 1, step)]
    d.poly(prof + [(x1, H + 10), (x0, H + 10)], fill=col)
    d.polyline(prof, edge, 4)
    return prof


def mountains(d, base=470, col="#b3c3ef", edge="#98aade", seed=3, snow=True):
    rnd = random.Random(seed)
    pts_ = [(-20, base + 40)]
    x = -20
    peaks = []
    while x < W + 40:
        x += rnd.uniform(90, 170)
        py = base - rnd.uniform(60, 190)
        peaks.append((x, py))
        pts_.append((x, py))
        x += rnd.uniform(70, 130)
        pts_.append((x, base - rnd.uniform(0, 50)))
    d.poly(pts_ + [(W + 40, H), (-20, H)], fill=col)
    if snow:
        for i, (px, py) in enumerate(peaks):
            if py < base - 120:
                j = pts_.index((px, py))
                (lx, ly), (rx, ry) = pts_[j - 1], pts_[j + 1]
                t = 40 / (ly - py) if ly > py else 0.3
                u = 40 / (ry - py) if ry > py else 0.3
                a = (px + (lx - px) * t, py + (ly - py) * t)
                b = (px + (rx - px) * u, py + (ry - py) * u)
                d.poly([(px, py), b, ((px + b[0]) / 2, b[1] - 8), (px, b[1] + 6), ((px + a[0]) / 2, a[1] - 8), a],
                       fill="#f4f7ff")
    d.polyline(pts_, edge, 4)


def terrain(d, fn, seed=1, x0=-10, x1=W + 10, bottom=H + 10, stones=True, blades=True):
    """Course ground: dirt with stones, grass turf along the surface fn(x)."""
    rnd = random.Random(seed)
    prof = [(x, fn(x)) for x in range(x0, x1 + 1, 6)]
    d.poly(prof + [(x1, bottom), (x0, bottom)], fill=DIRT)
    if stones:
        for i in range(int((x1 - x0) / 38)):
            x = rnd.uniform(x0, x1)
            y = fn(x) + rnd.uniform(44, 200)
            if y > bottom - 6:
                continue
            r = rnd.uniform(5, 13)
            sh = blob(x, y, r, r * 0.75, 8, 0.15, rnd)
            d.path(smooth_d(sh), fill=rnd.choice(("#a98467", "#9a8f86", "#c08a55")), stroke=DIRT_DARK, sw=2.5)
        for i in range(int((x1 - x0) / 14)):
            x = rnd.uniform(x0, x1)
            y = fn(x) + rnd.uniform(40, 220)
            if y < bottom - 4:
                d.circle(x, y, rnd.uniform(1.5, 3), fill=DIRT_DARK)
    # turf band along the surface
    def normal_pt(x, off):
        e = 2
        dx, dy = 2 * e, fn(x + e) - fn(x - e)
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        return x + nx * off, fn(x) + ny * off

    top = [(x, fn(x)) for x in range(x0, x1 + 1, 4)]
    under = [normal_pt(x, 24 + 3 * math.sin(x * 0.08)) for x in range(x1, x0 - 1, -4)]
    shade = [normal_pt(x, 36) for x in range(x1, x0 - 1, -4)]
    d.poly(top + shade, fill=DIRT_DARK, opacity=0.45)
    d.poly(top + under, fill=GRASS)
    band_a = [normal_pt(x, 4) for x in range(x0, x1 + 1, 4)]
    band_b = [normal_pt(x, 10) for x in range(x1, x0 - 1, -4)]
    d.poly(band_a + band_b, fill=GRASS_LIGHT)
    lower = [normal_pt(x, 18 + 3 * math.sin(x * 0.08)) for x in range(x0, x1 + 1, 4)]
    d.poly(lower + under, fill=GRASS_DARK)
    if blades:
        tips = []
        for i, x in enumerate(range(x0, x1 + 1, 8)):
            tips.append((x, fn(x)))
            h = 5 + (i * 7 % 5)
            tips.append(normal_pt(x + 4, -h))
        d.poly(tips + [(x1, fn(x1)), (x1, fn(x1) + 6), (x0, fn(x0) + 6)], fill=GRASS)
        d.polyline(tips, "#2c6e1f", 3)
    else:
        d.polyline(top, "#2c6e1f", 3)
    d.polyline(under[::-1], "#2c6e1f", 2.5)


def buggy(d, cx, cy, s, angle=0.0, **kw):
    """Whole vehicle with the body centre (256, 170) at (cx, cy)."""
    with d.g(f"translate({f(cx)} {f(cy)}) rotate({f(angle)}) scale({f(s)}) translate(-256 -170)"):
        veh.draw_vehicle(d, **kw)


def speed_lines(d, x, y, n=4, length=120, gap=22, col=WHITE, sw=8, opacity=0.8):
    for i in range(n):
        l = length * (1 - 0.18 * (i % 3))
        d.line(x - l, y + i * gap, x, y + i * gap, col, sw, opacity=opacity)


def dust(d, cx, cy, s=1.0):
    for dx, dy, r in ((-30, 0, 20), (0, -10, 26), (32, 2, 18), (10, 10, 16)):
        d.circle(cx + dx * s, cy + dy * s, r * s, fill="#f3e4cf", stroke="#c9a67a", sw=3)


def keycap(d, cx, cy, glyph, size=64, col="#f4f5fb"):
    d.rect(cx - size / 2, cy - size / 2 + 6, size, size, rx=12, fill=OUT)
    d.rect(cx - size / 2, cy - size / 2, size, size, rx=12, fill="#b9bfd6", stroke=OUT, sw=4)
    d.rect(cx - size / 2 + 6, cy - size / 2 + 4, size - 12, size - 16, rx=8, fill=col)
    ts = size * 0.6
    d.text(glyph, ts, cx, cy - 6 + cap_height(ts) / 2, fill=INK, outline=None, ow=0)


def fuel_drop(d, cx, cy, r, col=GREEN, plus=True):
    dd = (f"M{f(cx)} {f(cy - r * 1.5)} C{f(cx + r * 0.5)} {f(cy - r * 0.7)} {f(cx + r)} {f(cy - r * 0.3)} "
          f"{f(cx + r)} {f(cy + r * 0.25)} A{f(r)} {f(r)} 0 0 1 {f(cx - r)} {f(cy + r * 0.25)} "
          f"C{f(cx - r)} {f(cy - r * 0.3)} {f(cx - r * 0.5)} {f(cy - r * 0.7)} {f(cx)} {f(cy - r * 1.5)} Z")
    d.path(dd, fill=col, stroke=OUT, sw=max(3, r * 0.14))
    d.path(f"M{f(cx - r * 0.55)} {f(cy)} Q{f(cx - r * 0.55)} {f(cy - r * 0.5)} {f(cx - r * 0.15)} {f(cy - r * 0.95)}",
           stroke=WHITE, sw=max(2, r * 0.16), opacity=0.7)
    if plus:
        w = r * 0.22
        d.path(f"M{f(cx - r * 0.5)} {f(cy + r * 0.25)} L{f(cx + r * 0.5)} {f(cy + r * 0.25)} "
               f"M{f(cx)} {f(cy - r * 0.25)} L{f(cx)} {f(cy + r * 0.75)}", stroke=OUT, sw=w * 2 + 5)
        d.path(f"M{f(cx - r * 0.5)} {f(cy + r * 0.25)} L{f(cx + r * 0.5)} {f(cy + r * 0.25)} "
               f"M{f(cx)} {f(cy - r * 0.25)} L{f(cx)} {f(cy + r * 0.75)}", stroke=WHITE, sw=w * 2)


def curved_arrow(d, cx, cy, r, a0, a1, col=WHITE, sw=10):
    """Arc from angle a0 to a1 (degrees, y down) with an arrowhead at a1."""
    sweep = 1 if a1 > a0 else 0
    large = 1 if abs(a1 - a0) > 180 else 0
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    dd = f"M{f(p0[0])} {f(p0[1])} A{f(r)} {f(r)} 0 {large} {sweep} {f(p1[0])} {f(p1[1])}"
    a = math.radians(a1)
    sg = 1 if sweep else -1
    tx, ty = -math.sin(a) * sg, math.cos(a) * sg
    nx, ny = math.cos(a), math.sin(a)
    hw = sw * 1.5
    head = [(p1[0] + nx * hw, p1[1] + ny * hw), (p1[0] + tx * hw * 1.4, p1[1] + ty * hw * 1.4),
            (p1[0] - nx * hw, p1[1] - ny * hw)]
    d.path(dd, stroke=OUT, sw=sw + 8, stroke_linecap="butt")
    d.poly(head, fill=OUT, stroke=OUT, sw=8)
    d.path(dd, stroke=col, sw=sw, stroke_linecap="butt")
    d.poly(head, fill=col, stroke=col, sw=1)


def title_ribbon(d, text, cy=78, w=720, col=BLUE, size=48):
    with d.g(f"translate({f(W / 2 - 192)} {f(cy - 64)})"):
        hud.ribbon(d, w, 74, col, cx=192, cy=64)
    size = fit_size(text, w - 40, size, 2)
    d.text(text, size, W / 2, cy + cap_height(size) / 2, fill=WHITE, ow=size * 0.1, shadow=(0, 5), spacing=2)


def card(d, x, y, w, h):
    d.rect(x, y + 10, w, h, rx=36, fill=OUT, opacity=0.3)
    d.rect(x, y, w, h, rx=36, fill="#fbfcff", fill_opacity=0.95, stroke=OUT, sw=6)


def tap_hint(d, page):
    size = 28
    d.text("TAP TO CONTINUE", size, W / 2 + 20, 672 + cap_height(size) / 2, fill=WHITE, ow=4, spacing=2)
    x = W / 2 - text_width("TAP TO CONTINUE", size, 2) / 2 - 20
    for r, op in ((18, 0.45), (11, 0.8)):
        d.circle(x, 672, r, stroke=WHITE, sw=3.5, opacity=op)
    d.circle(x, 672, 5, fill=WHITE)
    for i in range(4):
        cx = 1120 + i * 28
        d.circle(cx, 672, 9 if i == page else 7, fill=GOLD if i == page else WHITE, stroke=OUT, sw=3)


def howto_bg(d):
    sky(d, "#4a9cf5", "#bfeaff")
    sunrays(d, 640, 760, 22, opacity=0.07)
    course.draw_cloud(d, 120, 90, 0.45)
    course.draw_cloud(d, 1170, 120, 0.5)
    hills(d, 650, 20, "#7fcfa8", "#5fb38c", [(2, 14, 0.4), (5, 8, 1.7)])
    hills(d, 690, 20, "#58b957", "#3f9a42", [(3, 12, 1.0), (7, 6, 0.2)])


def line(d, s, y, size=32, col=INK, cx=W / 2, max_w=1060):
    size = fit_size(s, max_w, size)
    d.text(s, size, cx, y, fill=col, outline=None, ow=0)


def bold_line(d, s, y, col, size=40, cx=W / 2, max_w=1060):
    size = fit_size(s, max_w, size)
    d.text(s, size, cx, y, fill=col, ow=size * 0.09, shadow=(0, 4))


# ------------------------------------------------------------------ menu and logo
def menu_background(out):
    d = Doc(W, H)
    sky(d)
    sunrays(d, 640, 300, 20, opacity=0.09)
    for cx, cy, s in ((170, 120, 0.6), (1100, 90, 0.7), (900, 240, 0.38), (360, 280, 0.34), (620, 60, 0.3)):
        course.draw_cloud(d, cx, cy, s)
    mountains(d, 500, seed=4)
    hills(d, 560, 30, "#7fcfa8", "#5fb38c", [(2, 26, 0.4), (3, 14, 2.1), (7, 6, 1.2)])
    # windmill and beacon far away on the teal hills
    course.embed_frame(d, course._windmill_frame, 1, 830, 572, 0.42)
    course.embed_frame(d, course._windmill_frame, 2, 250, 586, 0.32)

    def ground(x):
        return (650 - 95 * math.exp(-((x - 180) / 190) ** 2) - 80 * math.exp(-((x - 1120) / 230) ** 2)
                + 6 * math.sin(x / 70))
    terrain(d, ground, seed=4)
    # right hill: targets and a flag
    course.embed_frame(d, course._flag_frame, 1, 1190, ground(1190) + 6, 0.62)
    course.embed(d, "target_crate", 1020, ground(1020) + 6, 0.62)
    course.embed(d, "target_cone", 1090, ground(1090) + 5, 0.52)
    course.embed(d, "target_pin", 960, ground(960) + 5, 0.5)
    course.embed(d, "decor_bush", 70, ground(70) + 8, 0.6)
    course.embed(d, "target_balloon", 1120, ground(1120) - 130, 0.55)
    d.line(1120, ground(1120) - 130, 1120, ground(1120) + 2, OUT, 2)
    # the jump
    dust(d, 300, ground(300) - 8, 0.8)
    speed_lines(d, 130, 380, 4, 110, 26, opacity=0.85)
    buggy(d, 300, 395, 0.56, -16, flame=1, wheel_angle=25)
    for x, y, r in ((470, 300, 12), (90, 470, 9), (520, 430, 7)):
        hud.sparkle_small(d, x, y, r)
    d.save(f"{out}/menu_background.svg")


def logo_text(d, cx, base, size):
    words = [("ROCKET", ORANGE, "#ffe14d"), ("RUN", "#2f9bff", "#9fe7ff")]
    sp = 2
    gap = size * 0.32
    widths = [text_width(w, size, sp) for w, _, _ in words]
    total = sum(widths) + gap
    x = cx - total / 2
    ow = size * 0.085
    idx = 0
    for (word, col, light), wdt in zip(words, widths):
        def bounce(i, ch, off=idx):
            k = i + off
            return 0, (-5 if k % 2 else 5), (-4 if k % 2 else 3), 1

        _, (x0, y0, x1, y1) = text_path(word, size, x, base, anchor="start", letter_spacing=sp, skew=0.12,
                                        per_glyph=bounce)
        grad = d.lin([(0, light), (0.55, col), (1, darken(col, 0.2))], 0, y0, 0, y1, user=True)
        d.text(word, size, x, base, fill=grad, anchor="start", ow=ow, spacing=sp, skew=0.12, per_glyph=bounce,
               shadow=(0, size * 0.09), extra_outline=(WHITE, ow + 6))
        # a shine stripe near the top of each letter run
        x += wdt + gap
        idx += len(word)
    return total


def draw_logo(d, ox=0, oy=0, s=1.0):
    """The title lettering in a 900x260 box."""
    with d.g(f"translate({f(ox)} {f(oy)}) scale({f(s)})"):
        # rocket trail swoosh under the lettering
        trail = "M70 190 C250 214 500 214 712 186 L714 214 C500 238 250 228 70 190 Z"
        d.path(trail, fill="#ff7a1a", stroke=OUT, sw=5)
        d.path("M150 198 C320 216 520 214 708 194 L708 204 C520 224 320 222 150 198 Z", fill="#ffe14d")
        with d.g("translate(664 189) scale(0.36)"):
            veh.draw_flame(d, 3)
        with d.g("translate(698 168) scale(0.5)"):
            veh.draw_stage(d, 3, True)
        logo_text(d, 450, 152, 104)
        for x, y, r in ((36, 54, 15), (866, 40, 13), (878, 118, 8), (44, 150, 9), (858, 214, 9)):
            hud.sparkle_small(d, x, y, r)


def title_logo(out):
    d = Doc(900, 260)
    draw_logo(d)
    d.save(f"{out}/title_logo.svg")


def studio_mark(d, cx, cy, r):
    d.circle(cx, cy + 8, r + 8, fill=OUT, opacity=0.4)
    d.circle(cx, cy, r + 8, fill=OUT)
    g = d.lin([(0, "#ffb347"), (0.6, "#ff6a88"), (1, "#8b5cf6")], 0, cy - r, 0, cy + r, user=True)
    d.circle(cx, cy, r, fill=g)
    d.circle(cx + r * 0.28, cy - r * 0.05, r * 0.28, fill="#fff2b0")
    disc = circle_pts(cx, cy, r - 1, 72)[:-1]
    ridge1 = [(cx - r * 1.2, cy + r * 0.55), (cx - r * 0.45, cy - r * 0.3), (cx - r * 0.15, cy + r * 0.05),
              (cx + r * 0.35, cy - r * 0.5), (cx + r * 1.2, cy + r * 0.5), (cx + r * 1.2, cy + r * 1.2),
              (cx - r * 1.2, cy + r * 1.2)]
    d.poly(clip_convex(ridge1, disc), fill="#3b2a6b")
    snow = [(cx + r * 0.35, cy - r * 0.5), (cx + r * 0.53, cy - r * 0.3), (cx + r * 0.42, cy - r * 0.26),
            (cx + r * 0.35, cy - r * 0.33), (cx + r * 0.25, cy - r * 0.24), (cx + r * 0.16, cy - r * 0.28)]
    d.poly(snow, fill="#f4f7ff")
    ridge2 = [(cx - r * 1.2, cy + r * 0.65), (cx - r * 0.3, cy + r * 0.25), (cx + r * 0.5, cy + r * 0.62),
              (cx + r * 1.2, cy + r * 0.4), (cx + r * 1.2, cy + r * 1.2), (cx - r * 1.2, cy + r * 1.2)]
    d.poly(clip_convex(ridge2, disc), fill="#241a4a")
    # rocket trail arcing over the ridge
    d.path(f"M{f(cx - r * 0.85)} {f(cy + r * 0.2)} Q{f(cx - r * 0.3)} {f(cy - r * 0.95)} {f(cx + r * 0.55)} {f(cy - r * 0.72)}",
           stroke=WHITE, sw=r * 0.07, stroke_dasharray=f"{f(r * 0.12)} {f(r * 0.09)}")
    with d.g(f"translate({f(cx + r * 0.62)} {f(cy - r * 0.72)}) rotate(12) scale({f(r / 300)}) translate(-128 -64)"):
        veh.draw_stage(d, 1, True)
    d.circle(cx, cy, r, stroke=WHITE, sw=6)


def app_icon(out):
    """The desktop icon: the buggy mid-jump on a round badge of sky and hills, no lettering."""
    d = Doc(512, 512)
    cx, cy, r = 256, 256, 232
    disc = circle_pts(cx, cy, r - 1, 72)[:-1]
    d.circle(cx, cy + 10, r + 12, fill=OUT, opacity=0.35)
    d.circle(cx, cy, r + 12, fill=OUT)
    g = d.lin([(0, SKY_TOP), (0.7, mix(SKY_TOP, SKY_LOW, 0.7)), (1, SKY_LOW)], 0, cy - r, 0, cy + r, user=True)
    d.circle(cx, cy, r, fill=g)
    for i in range(12):
        a0 = math.radians(i * 30 - 90)
        a1 = math.radians(i * 30 - 75)
        ray = [(cx, cy), (cx + 2 * r * math.cos(a0), cy + 2 * r * math.sin(a0)),
               (cx + 2 * r * math.cos(a1), cy + 2 * r * math.sin(a1))]
        d.poly(clip_convex(ray, disc), fill=WHITE, opacity=0.1)
    course.draw_cloud(d, cx - 110, cy - 120, 0.45)
    hill = [(cx - r * 1.2, cy + r * 0.62), (cx - r * 0.4, cy + r * 0.38), (cx + r * 0.35, cy + r * 0.5),
            (cx + r * 1.2, cy + r * 0.3), (cx + r * 1.2, cy + r * 1.2), (cx - r * 1.2, cy + r * 1.2)]
    d.poly(clip_convex(hill, disc), fill=GRASS)
    ground = [(cx - r * 1.2, cy + r * 0.78), (cx + r * 1.2, cy + r * 0.62), (cx + r * 1.2, cy + r * 1.2),
              (cx - r * 1.2, cy + r * 1.2)]
    d.poly(clip_convex(ground, disc), fill=DIRT)
    speed_lines(d, cx - 120, cy - 30, 3, 90, 30, sw=10, opacity=0.9)
    buggy(d, cx + 14, cy + 10, 0.62, -18, flame=1, wheel_angle=25)
    for x, y, rr in ((cx + 150, cy - 150, 16), (cx + 190, cy - 60, 9)):
        hud.sparkle_small(d, x, y, rr)
    d.circle(cx, cy, r, stroke=WHITE, sw=8)
    d.save(f"{out}/app_icon.svg")


def splash(out):
    d = Doc(W, H)
    bg = d.rad([(0, "#343c8a"), (0.6, "#1d2257"), (1, "#12153a")], 640, 300, 820, user=True)
    d.rect(0, 0, W, H, fill=bg)
    sunrays(d, 640, 290, 24, opacity=0.04)
    studio_mark(d, 640, 278, 140)
    size = 66
    d.text("RIDGE ROCKET", size, 640, 530, fill=WHITE, ow=6, shadow=(0, 6), spacing=4)
    d.text("STUDIO", 32, 640, 586, fill=GOLD, ow=4, spacing=16)
    d.save(f"{out}/splash.svg")


def loading(out):
    d = Doc(W, H)
    sky(d)
    sunrays(d, 640, 300, 20, opacity=0.08)
    for cx, cy, s in ((200, 130, 0.55), (1080, 110, 0.6), (860, 260, 0.3)):
        course.draw_cloud(d, cx, cy, s)
    mountains(d, 540, seed=8)
    hills(d, 610, 20, "#7fcfa8", "#5fb38c", [(2, 18, 0.9), (5, 8, 0.1)])
    terrain(d, lambda x: 668 + 10 * math.sin(x / 150) + 5 * math.sin(x / 47), seed=9)
    # spinning wheel with motion arcs
    for a0, a1 in ((200, 280), (20, 100)):
        p = lambda a: (640 + 118 * math.cos(math.radians(a)), 300 + 118 * math.sin(math.radians(a)))
        (x0, y0), (x1, y1) = p(a0), p(a1)
        d.path(f"M{f(x0)} {f(y0)} A118 118 0 0 1 {f(x1)} {f(y1)}", stroke=OUT, sw=18)
        d.path(f"M{f(x0)} {f(y0)} A118 118 0 0 1 {f(x1)} {f(y1)}", stroke=WHITE, sw=10)
    with d.g("translate(640 300) scale(1.45) rotate(18) translate(-64 -64)"):
        veh.draw_wheel(d)
    hud.gloss_text(d, "LOADING…", 78, 640, 510, "#ffffff", ow=8, shadow=(0, 7), spacing=3)
    d.save(f"{out}/loading.svg")


# ------------------------------------------------------------------ how to play
def screen_mock(d, cx, cy, w, h, side):
    x0, y0 = cx - w / 2, cy - h / 2
    d.rect(x0 - 10, y0 - 10 + 6, w + 20, h + 20, rx=26, fill=OUT, opacity=0.3)
    d.rect(x0 - 10, y0 - 10, w + 20, h + 20, rx=26, fill="#3b3f5c", stroke=OUT, sw=5)
    d.rect(x0, y0, w, h, rx=16, fill="#d8f0ff")
    hx = x0 if side < 0 else cx
    d.path(hud.rounded_poly([(hx, y0), (hx + w / 2, y0), (hx + w / 2, y0 + h), (hx, y0 + h)], 14) if False else
           (f"M{f(hx + (16 if side < 0 else 0))} {f(y0)} L{f(hx + w / 2 - (0 if side < 0 else 16))} {f(y0)} "
            + (f"Q{f(hx + w / 2)} {f(y0)} {f(hx + w / 2)} {f(y0 + 16)} L{f(hx + w / 2)} {f(y0 + h - 16)} "
               f"Q{f(hx + w / 2)} {f(y0 + h)} {f(hx + w / 2 - 16)} {f(y0 + h)} L{f(hx)} {f(y0 + h)} L{f(hx)} {f(y0)} Z"
               if side > 0 else
               f"L{f(hx + w / 2)} {f(y0 + h)} L{f(hx + 16)} {f(y0 + h)} Q{f(hx)} {f(y0 + h)} {f(hx)} {f(y0 + h - 16)} "
               f"L{f(hx)} {f(y0 + 16)} Q{f(hx)} {f(y0)} {f(hx + 16)} {f(y0)} Z")),
           fill=GOLD, opacity=0.55)
    d.path(f"M{f(cx)} {f(y0 + 8)} L{f(cx)} {f(y0 + h - 8)}", stroke=INK, sw=3, stroke_dasharray="10 8", opacity=0.6)
    d.rect(x0, y0 + h - 26, w, 26, fill=GRASS)
    d.rect(x0, y0 + h - 26, w, 5, fill=GRASS_LIGHT)
    d.rect(x0 - 10, y0 - 10, w + 20, h + 20, rx=26, stroke=OUT, sw=5)
    d.rect(x0, y0, w, h, rx=16, stroke=OUT, sw=4)
    # touch point with ripples and a fingertip
    tx, ty = hx + w / 4, cy + 6
    for r, op in ((40, 0.35), (26, 0.6)):
        d.circle(tx, ty, r, stroke=WHITE, sw=5, opacity=op)
    finger = f"M{f(tx - 15)} {f(ty)} Q{f(tx - 15)} {f(ty - 16)} {f(tx)} {f(ty - 16)} Q{f(tx + 15)} {f(ty - 16)} {f(tx + 15)} {f(ty)} L{f(tx + 18)} {f(y0 + h + 40)} L{f(tx - 18)} {f(y0 + h + 40)} Z"
    d.path(finger, fill="#ffd0a8", stroke=OUT, sw=4)
    d.path(f"M{f(tx - 8)} {f(ty - 9)} Q{f(tx)} {f(ty - 13)} {f(tx + 8)} {f(ty - 9)}", stroke=WHITE, sw=4, opacity=0.8)


def howto_page_0(out):
    d = Doc(W, H)
    howto_bg(d)
    title_ribbon(d, "TILT TO FLIP", col=BLUE)
    card(d, 70, 136, 1140, 488)
    for side, cx in ((-1, 360), (1, 920)):
        screen_mock(d, cx, 286, 440, 236, side)
        bx = cx + 110 * side * -1
        ang = -22 if side < 0 else 22
        buggy(d, bx, 306, 0.3, ang, flame=1 if side > 0 else None)
        if side < 0:
            curved_arrow(d, bx, 300, 92, -30, -150, col=GOLD, sw=10)
        else:
            curved_arrow(d, bx, 300, 92, -150, -30, col=GOLD, sw=10)
        word = "LEFT" if side < 0 else "RIGHT"
        arrow = "←" if side < 0 else "→"
        size = 30
        t = f"HOLD {word} SIDE  OR"
        tw = text_width(t, size) + 16 + 56
        x = cx - tw / 2
        d.text(t, size, x, 470, fill=INK, outline=None, ow=0, anchor="start")
        keycap(d, x + tw - 28, 458, arrow, 56)
        bold_line(d, "TILT BACK" if side < 0 else "TILT FORWARD", 560, ORANGE if side < 0 else GREEN, 48, cx=cx,
                  max_w=480)
    d.path("M640 170 L640 590", stroke="#d9dcee", sw=4, stroke_dasharray="14 10")
    tap_hint(d, 0)
    d.save(f"{out}/howto_page_0.svg")


def howto_page_1(out):
    d = Doc(W, H)
    howto_bg(d)
    title_ribbon(d, "FLIP AND LAND", col=PURPLE)
    card(d, 70, 136, 1140, 488)

    def gy(x):
        return 452 - 70 * math.exp(-((x - 190) / 120) ** 2) - 50 * math.exp(-((x - 1060) / 160) ** 2) + 0 * x

    # a small course inside the card
    d.poly([(96, gy(96))] + [(x, gy(x)) for x in range(96, 1185, 6)] + [(1184, 470), (96, 470)], fill=DIRT)
    pts_g = [(x, gy(x)) for x in range(96, 1185, 6)]
    d.polyline(pts_g, GRASS, 14)
    d.polyline([(x, y - 5) for x, y in pts_g], GRASS_LIGHT, 4)
    d.rect(92, 468, 1096, 10, fill="#fbfcff")
    # flight path
    arc = [(x, 262 + 0.00085 * (x - 620) ** 2) for x in range(250, 990, 12)]
    d.polyline(arc, "#9aa3c8", 5, stroke_dasharray="4 14")
    curved_arrow(d, 620, 282, 104, 200, -110, col=GOLD, sw=10)
    buggy(d, 282, 366, 0.32, -28, flame=1)
    buggy(d, 620, 288, 0.28, -180, flame=1, wheel_angle=40)
    buggy(d, 1000, gy(1000) - 42, 0.32, -9, flame=None)
    # landing reward
    hud.sparkle_small(d, 1080, 300, 14)
    hud.sparkle_small(d, 930, 320, 10)
    with d.g("translate(1060 232)"):
        d.rect(-92, -30, 184, 56, rx=16, fill=GREEN, stroke=OUT, sw=5)
        fuel_drop(d, -58, 2, 16, col=STAGE2, plus=False)
        d.text("+FUEL", 34, 16, 12 + 2, fill=WHITE, ow=4)
    line(d, "FLIP IN THE AIR, THEN LAND ON YOUR WHEELS.", 530, 34)
    bold_line(d, "A CLEAN LANDING REFILLS FUEL!", 588, GREEN, 44)
    tap_hint(d, 1)
    d.save(f"{out}/howto_page_1.svg")


def gauge(d, x, y, s, n, level):
    """A fuel gauge as drawn in the run: icon, frame and tinted fill, top-left (x, y)."""
    col = (STAGE1, STAGE2, STAGE3)[n - 1]
    with d.g(f"translate({f(x)} {f(y)}) scale({f(s)})"):
        d.rect(34, 10, 252, 28, rx=14, fill="#2b2747")
        if level > 0:
            w = 256 * level
            d.rect(32, 8, w, 32, rx=min(16, w / 2), fill=col)
            d.rect(42, 29, max(0, w - 20), 8, rx=4, fill=darken(col, 0.12))
            d.rect(44, 13, max(0, w - 24), 5, rx=2.5, fill=lighten(col, 0.45))
        hud_frame(d)
        with d.g("translate(-44 -8)"):
            hud_icon(d, n)


def hud_frame(d):
    ring = hud._rr_path(2, 2, 316, 44, 22) + hud._rr_path(32, 8, 256, 32, 16, reverse=True)
    d.path(ring, fill=IRON, fill_rule="evenodd", stroke=OUT, sw=4)
    d.path(hud._rr_path(32, 8, 256, 32, 16), stroke=OUT, sw=3)
    for i in (1, 2, 3):
        xx = 32 + 64 * i
        d.line(xx, 6, xx, 13, OUT, 3)
        d.line(xx, 35, xx, 42, OUT, 3)


def hud_icon(d, n):
    col = (STAGE1, STAGE2, STAGE3)[n - 1]
    d.circle(32, 34, 28, fill=OUT)
    d.circle(32, 32, 27, fill=darken(col, 0.2), stroke=OUT, sw=4)
    d.circle(32, 30, 23, fill=col)
    d.text(str(n), 34, 32.5, 30 + cap_height(34) / 2, fill=WHITE, ow=3.5)


def howto_page_2(out):
    d = Doc(W, H)
    howto_bg(d)
    title_ribbon(d, "THREE FUEL STAGES", col=ORANGE)
    card(d, 70, 136, 1140, 488)
    labels = ("FIRST", "THEN", "LAST")
    levels = (0.0, 0.55, 1.0)
    for i in range(3):
        y = 196 + i * 90
        gauge(d, 252, y, 1.1, i + 1, levels[i])
        d.text(labels[i], 26, 192, y + 36, fill="#8a8fb0", outline=None, ow=0, anchor="end")
    # burning marker on the middle gauge
    with d.g(f"translate({f(252 + (32 + 256 * 0.55) * 1.1)} {f(196 + 90 + 28)})"):
        d.poly([(-12, -44), (12, -44), (0, -26)], fill=STAGE2, stroke=OUT, sw=4)
    # right: stopped buggy with empty gauges
    d.rect(660, 170, 500, 300, rx=24, fill="#eef1fb", stroke="#d9dcee", sw=4)
    d.rect(660, 410, 500, 60, rx=0, fill=DIRT)
    d.rect(660, 400, 500, 16, fill=GRASS)
    d.rect(660, 410, 500, 60, stroke="#eef1fb", sw=0.1)
    buggy(d, 900, 338, 0.42, 0, flame=None)
    for k, (x, y, r) in enumerate(((640 + 80, 330, 20), (640 + 50, 300, 15), (640 + 30, 266, 11))):
        d.circle(x, y, r, fill="#d6d8e6", stroke="#9aa0bc", sw=3)
    with d.g("translate(1080 210)"):
        d.poly([(-34, -14), (-14, -34), (14, -34), (34, -14), (34, 14), (14, 34), (-14, 34), (-34, 14)],
               fill=RED, stroke=OUT, sw=5)
        d.text("STOP", 19, 0, 7, fill=WHITE, ow=2.5)
    d.rect(660, 170, 500, 300, rx=24, stroke="#c9cde2", sw=4)
    line(d, "YOUR FUEL BURNS IN THREE STAGES: 1, THEN 2, THEN 3.", 530, 32)
    bold_line(d, "ALL EMPTY AND STOPPED? THE RUN ENDS.", 588, RED, 42)
    tap_hint(d, 2)
    d.save(f"{out}/howto_page_2.svg")


def howto_page_3(out):
    d = Doc(W, H)
    howto_bg(d)
    title_ribbon(d, "TARGETS & OBSTACLES", col=GREEN)
    card(d, 70, 136, 1140, 488)
    cols = (260, 640, 1020)
    for x in (450, 830):
        d.path(f"M{x} 170 L{x} 590", stroke="#d9dcee", sw=4, stroke_dasharray="14 10")
    # targets
    burst = star(cols[0], 290, 118, 84, 14)
    d.poly(burst, fill="#fff1b8", stroke="#ffd23f", sw=4)
    course.embed(d, "target_crate", cols[0] - 70, 372, 0.8)
    course.embed(d, "target_pin", cols[0] + 2, 372, 0.78)
    course.embed(d, "target_cone", cols[0] + 74, 372, 0.72)
    course.embed(d, "target_balloon", cols[0] + 8, 290, 0.62)
    curved_arrow(d, cols[0] - 70, 230, 40, 160, -60, col=PURPLE, sw=8)
    with d.g(f"translate({cols[0]} 412)"):
        d.rect(-92, -26, 184, 52, rx=16, fill=GREEN, stroke=OUT, sw=5)
        fuel_drop(d, -58, 2, 15, col=STAGE2, plus=False)
        d.text("+FUEL", 32, 16, 13, fill=WHITE, ow=4)
    line(d, "HIT TARGETS IN A", 486, 28, cx=cols[0], max_w=340)
    line(d, "FLIP COMBO", 522, 28, cx=cols[0], max_w=340)
    bold_line(d, "EXTRA FUEL!", 580, GREEN, 38, cx=cols[0], max_w=340)
    # low obstacle
    course.embed(d, "obstacle_rock", cols[1], 372, 1.5)
    d.rect(cols[1] - 150, 370, 300, 8, rx=4, fill=GRASS)
    with d.g(f"translate({cols[1]} 230)"):
        for k in range(3):
            d.polyline([(-34, -30 + k * 22), (0, -10 + k * 22), (34, -30 + k * 22)], OUT, 17)
            d.polyline([(-34, -30 + k * 22), (0, -10 + k * 22), (34, -30 + k * 22)], ORANGE, 9)
    line(d, "LOW OBSTACLE:", 486, 28, cx=cols[1], max_w=340)
    line(d, "HIT IT AND", 522, 28, cx=cols[1], max_w=340)
    bold_line(d, "YOU SLOW DOWN", 580, ORANGE, 38, cx=cols[1], max_w=340)
    # tall obstacle
    course.embed(d, "obstacle_wall", cols[2] + 30, 400, 1.0)
    d.rect(cols[2] - 150, 398, 300, 8, rx=4, fill=GRASS)
    burst2 = star(cols[2] - 56, 300, 52, 28, 10)
    d.poly(burst2, fill=GOLD, stroke=OUT, sw=5)
    d.poly(scale_pts(burst2, 0.55, cols[2] - 56, 300), fill=WHITE)
    with d.g(f"translate({cols[2] - 96} 222)"):
        fuel_drop(d, 0, 0, 26, col=STAGE2, plus=False)
        d.path("M-4 2 L30 36 M30 2 L-4 36", stroke=OUT, sw=17)
        d.path("M-4 2 L30 36 M30 2 L-4 36", stroke=RED, sw=9)
    line(d, "TALL OBSTACLE:", 486, 28, cx=cols[2], max_w=340)
    line(d, "CRASH INTO IT AND", 522, 28, cx=cols[2], max_w=340)
    bold_line(d, "FUEL IS GONE!", 580, RED, 38, cx=cols[2], max_w=340)
    tap_hint(d, 3)
    d.save(f"{out}/howto_page_3.svg")


# ------------------------------------------------------------------ upgrades
UPGRADES = [
    ("THIRD STAGE TANK", "MORE FUEL IN STAGE 3", ("tank", 3)),
    ("SECOND STAGE TANK", "MORE FUEL IN STAGE 2", ("tank", 2)),
    ("FIRST STAGE TANK", "MORE FUEL IN STAGE 1", ("tank", 1)),
    ("THIRD STAGE THRUSTER", "FASTER ACCELERATION ON STAGE 3", ("thruster", 3)),
    ("SECOND STAGE THRUSTER", "FASTER ACCELERATION ON STAGE 2", ("thruster", 2)),
    ("FIRST STAGE THRUSTER", "FASTER ACCELERATION ON STAGE 1", ("thruster", 1)),
    ("TOP SPEED SPOILER", "A HIGHER TOP SPEED", ("spoiler", 0)),
    ("FULLY UPGRADED", "EVERY PART IS MAXED OUT!", ("all", 0)),
]


def garage_bg(d, accent):
    g = d.lin([(0, "#2a3a80"), (0.62, "#1a2358"), (1, "#121840")], 0, 0, 0, H, user=True)
    d.rect(0, 0, W, H, fill=g)
    for x in range(0, W + 1, 64):
        d.line(x, 0, x, 520, "#6f86e0", 1.5, opacity=0.16)
    for y in range(0, 521, 64):
        d.line(0, y, W, y, "#6f86e0", 1.5, opacity=0.16)
    spot = d.rad([(0, accent, 0.55), (0.5, accent, 0.18), (1, accent, 0)], 640, 310, 380, user=True)
    d.ellipse(640, 310, 520, 300, fill=spot)
    sunrays(d, 640, 310, 16, col=WHITE, opacity=0.035, r=700)
    # keep the lower part calm for the buttons drawn over it
    calm = d.lin([(0, "#121840", 0), (0.35, "#121840", 0.85), (1, "#121840", 1)], 0, 470, 0, H, user=True)
    d.rect(0, 470, W, H - 470, fill=calm)
    # pedestal glow
    d.ellipse(640, 452, 330, 34, fill="#0c1030", opacity=0.55)
    d.ellipse(640, 446, 300, 26, stroke=lighten(accent, 0.3), sw=4, opacity=0.7)


def upgrade_badge(d, kind, n, cx, cy):
    col = (GOLD, STAGE1, STAGE2, STAGE3)[n]
    d.circle(cx, cy + 7, 60, fill=OUT, opacity=0.35)
    d.circle(cx, cy, 60, fill=OUT)
    d.circle(cx, cy, 53, fill=WHITE)
    cy -= 0
    with d.g(f"translate({f(cx)} {f(cy)}) scale(1.2) translate({f(-cx)} {f(-cy)})"):
        _badge_icon(d, kind, col, cx, cy)


def _badge_icon(d, kind, col, cx, cy):
    if kind == "tank":
        fuel_drop(d, cx, cy + 6, 22, col=col)
    elif kind == "thruster":
        for k in range(3):
            y = cy + 16 - k * 16
            d.polyline([(cx - 22, y + 10), (cx, y - 8), (cx + 22, y + 10)], OUT, 15)
            d.polyline([(cx - 22, y + 10), (cx, y - 8), (cx + 22, y + 10)], col, 8)
    elif kind == "spoiler":
        d.path(f"M{cx - 30} {cy + 14} A32 32 0 0 1 {cx + 30} {cy + 14}", stroke=OUT, sw=14)
        d.path(f"M{cx - 30} {cy + 14} A32 32 0 0 1 {cx + 30} {cy + 14}", stroke=GREEN, sw=7)
        d.line(cx, cy + 12, cx + 20, cy - 12, OUT, 10)
        d.line(cx, cy + 12, cx + 20, cy - 12, RED, 5)
        d.circle(cx, cy + 12, 6, fill=OUT)
    else:
        d.poly(star(cx, cy + 2, 34, 15, 5), fill=GOLD, stroke=OUT, sw=5)


def upgrade_panel(out, idx):
    title, text, (kind, n) = UPGRADES[idx]
    accent = {1: STAGE1, 2: STAGE2, 3: STAGE3}.get(n, "#a98bff" if kind == "spoiler" else GOLD)
    d = Doc(W, H)
    garage_bg(d, accent)
    title_ribbon(d, title, cy=74, w=780, col=darken(accent, 0.05) if kind != "all" else GOLD, size=46)
    if kind == "tank":
        with d.g("translate(640 300) scale(2.1) translate(-128 -64)"):
            veh.draw_stage(d, n)
        upgrade_badge(d, kind, n, 1000, 190)
    elif kind == "thruster":
        ex, ey, fh = veh.NOZZLE[n]
        s = 1.9
        ox, oy = 700 - 128 * s, 300 - 64 * s
        fs = s * fh / 64 * 1.25
        with d.g(f"translate({f(ox + ex * s - 128 * fs)} {f(oy + ey * s - 32 * fs)}) scale({f(fs)})"):
            veh.draw_flame(d, n)
        with d.g(f"translate({f(ox)} {f(oy)}) scale({f(s)})"):
            veh.draw_stage(d, n, True)
        speed_lines(d, 230, 220, 3, 120, 36, opacity=0.5)
        speed_lines(d, 260, 350, 3, 110, 36, opacity=0.5)
        upgrade_badge(d, kind, n, 1040, 190)
    elif kind == "spoiler":
        with d.g("translate(640 300) scale(2.0) translate(-128 -64)"):
            veh.draw_spoiler(d)
        speed_lines(d, 300, 200, 3, 120, 30, opacity=0.5)
        upgrade_badge(d, kind, n, 1010, 190)
    else:
        buggy(d, 650, 314, 0.98, -4, flame=1, wheel_angle=10)
        for x, y, r in ((300, 170, 16), (1010, 160, 18), (1080, 300, 11), (220, 330, 10), (960, 420, 9)):
            hud.sparkle_small(d, x, y, r)
        upgrade_badge(d, kind, 0, 1060, 200)
    bold_line(d, text, 506, WHITE, 40, max_w=1000)
    d.save(f"{out}/upgrade_panel_{idx}.svg")


def build(out):
    menu_background(out)
    title_logo(out)
    app_icon(out)
    splash(out)
    loading(out)
    howto_page_0(out)
    howto_page_1(out)
    howto_page_2(out)
    howto_page_3(out)
    for i in range(len(UPGRADES)):
        upgrade_panel(out, i)
