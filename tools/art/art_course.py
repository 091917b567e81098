"""The course: ground tiles, the scrolling backdrop, targets, obstacles and decorations."""
import math
import random

from artlib import *

ROCK = "#9b93ad"
ROCK_LIGHT = "#c4bdd3"
ROCK_DARK = "#6f6785"
WOOD = "#e79d4a"
WOOD_DARK = "#b3652a"
WOOD_LIGHT = "#f6c47f"


def wrapped(w, h, x, y, r, both=True):
    """Offsets at which a shape of radius r at (x, y) must be repeated so the tile wraps."""
    offs = []
    for dx in (-w, 0, w):
        for dy in ((-h, 0, h) if both else (0,)):
            if x + dx + r >= 0 and x + dx - r <= w and y + dy + r >= 0 and y + dy - r <= h:
                offs.append((dx, dy))
    return offs


def reach(shape, pad):
    """Distance from a shape's centre to its farthest point, plus pad (stroke, shadow, curve bulge)."""
    return max(math.hypot(px, py) for px, py in shape) + pad


# ------------------------------------------------------------------ ground
def draw_cloud(d, cx, cy, s, wrap_w=None):
    """Puffy cloud about 290*s wide centred on (cx, cy); repeated across wrap_w when given."""
    puffs = [(-90, 10, 40), (-45, -18, 55), (10, -34, 66), (66, -12, 50), (108, 12, 36)]
    offsets = [0] if wrap_w is None else [dx for dx, _ in wrapped(wrap_w, 1, cx, 0, 200 * s, both=False)]
    for dx in offsets:
        ox = cx + dx
        d.path(f"M{f(ox - 130 * s)} {f(cy + 30 * s)} L{f(ox + 144 * s)} {f(cy + 30 * s)}", stroke="#dcebff",
               sw=f(34 * s))
        for px, py, pr in puffs:
            d.circle(ox + px * s, cy + py * s + 6 * s, pr * s, fill="#d6e8fb")
        for px, py, pr in puffs:
            d.circle(ox + px * s, cy + py * s, pr * s, fill=WHITE)
        d.rect(ox - 130 * s, cy + 2 * s, 274 * s, 30 * s, rx=15 * s, fill=WHITE)


def ground_fill(out):
    W = H = 256
    d = Doc(W, H)
    rnd = random.Random(7)
    d.rect(0, 0, W, H, fill=DIRT)
    # soft darker and lighter patches
    for i in range(9):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(26, 46)
        col = mix(DIRT, DIRT_DARK, 0.35) if i % 2 else mix(DIRT, DIRT_LIGHT, 0.35)
        shape = blob(0, 0, r, r * 0.7, 10, 0.2, rnd)
        for dx, dy in wrapped(W, H, x, y, reach(shape, 2)):
            d.path(smooth_d(move(shape, x + dx, y + dy)), fill=col)
    # stones
    stones = []
    tries = 0
    while len(stones) < 16 and tries < 2000:
        tries += 1
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.choice((7, 9, 11, 13, 16, 20))
        ok = True
        for sx, sy, sr in stones:
            for dx, dy in ((a, b) for a in (-W, 0, W) for b in (-H, 0, H)):
                if math.hypot(x - sx - dx, y - sy - dy) < r + sr + 10:
                    ok = False
        if ok:
            stones.append((x, y, r))
    palettes = [("#a98467", "#c9a487", "#7a5a44"), ("#9a8f86", "#bfb6ad", "#6d645d"),
                ("#c08a55", "#dcae7b", "#8a5d35")]
    for i, (x, y, r) in enumerate(stones):
        base, light, dark = palettes[i % 3]
        shape = blob(0, 0, r, r * 0.78, 9, 0.18, rnd, rnd.uniform(0, 40))
        hl = [(px * 0.62 - r * 0.18, py * 0.5 - r * 0.28) for px, py in shape]
        for dx, dy in wrapped(W, H, x, y, reach(shape, 5)):
            d.path(smooth_d(move(shape, x + dx, y + dy + 2)), fill=DIRT_DARK)
            d.path(smooth_d(move(shape, x + dx, y + dy)), fill=base, stroke=dark, sw=2.5)
            d.path(smooth_d(move(hl, x + dx, y + dy)), fill=light)
    # specks
    for i in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(1.2, 2.6)
        col = DIRT_DARK if i % 3 else DIRT_LIGHT
        for dx, dy in wrapped(W, H, x, y, r):
            d.circle(x + dx, y + dy, r, fill=col)
    d.save(f"{out}/ground_fill.svg")


def _periodic(x, period, terms):
    return sum(a * math.sin(2 * math.pi * k * x / period + ph) for k, a, ph in terms)


def ground_edge(out):
    W, H = 256, 64
    d = Doc(W, H)
    rnd = random.Random(3)
    n = 32
    tips = [(rnd.uniform(5, 10), rnd.uniform(-1.5, 1.5)) for _ in range(n)]
    base = 11

    def bottom(x):
        return 27 + _periodic(x, W, [(2, 2.2, 0.3), (5, 1.6, 1.1), (9, 1.0, 2.0)])

    def valley(x):
        return x, base + 1.2 * math.sin(2 * math.pi * 3 * x / W)

    # one blade more on each side, so the turf and its outline run across the edges of the tile
    top = []
    for k in range(-1, n + 1):
        x = k * W / n
        top.append(valley(x))
        h, lean = tips[k % n]
        top.append((x + W / n / 2 + lean, base - h))
    top.append(valley(W + W / n))
    pad = 8
    across = range(-pad, W + pad + 1, 4)
    bot = [(x, bottom(x)) for x in reversed(across)]
    # dirt lip fading out to the fill below
    fade = d.lin([(0, DIRT), (0.55, DIRT, 0.9), (1, DIRT, 0.0)], 0, 20, 0, 64, user=True)
    d.rect(0, 20, W, 44, fill=fade)
    shade = d.lin([(0, DIRT_DARK, 0.75), (1, DIRT_DARK, 0)], 0, 24, 0, 46, user=True)
    d.path(smooth_d([(x, bottom(x) - 2) for x in across], closed=False) + f" L{W + pad} 46 L{-pad} 46 Z",
           fill=shade)
    # pebbles in the lip (periodic)
    for i in range(6):
        x = i * W / 6 + 14
        y = 40 + (i % 3) * 5
        for dx in (-W, 0, W):
            d.ellipse(x + dx, y, 3.5 + (i % 2), 2.5, fill=DIRT_DARK, opacity=0.55)
    turf = top + bot
    d.poly(turf, fill=GRASS)
    band = [(x, base + 4 + 1.2 * math.sin(2 * math.pi * 3 * x / W)) for x in across]
    band2 = [(x, base + 9 + 1.0 * math.sin(2 * math.pi * 4 * x / W + 1)) for x in reversed(across)]
    d.poly(band + band2, fill=GRASS_LIGHT)
    # darker turf bottom with little hanging roots
    lower = [(x, bottom(x) - 5) for x in across] + bot
    d.poly(lower, fill=GRASS_DARK)
    d.polyline(top, "#2c6e1f", 3)
    d.polyline(bot[::-1], "#2c6e1f", 2.5)
    # little highlights on blade tips
    for k in range(n):
        h, lean = tips[k]
        x = k * W / n + W / n / 2 + lean
        d.line(x - 0.6, base - h + 3, x - 1.4, base + 1, GRASS_LIGHT, 1.6)
    d.save(f"{out}/ground_edge.svg")


def backdrop(out):
    W, H = 2048, 1024
    d = Doc(W, H)
    rnd = random.Random(11)
    sky = d.lin([(0, "#3a8ff0"), (0.45, "#7cc6ff"), (0.78, "#c8efff"), (1, "#e6f8ff")], 0, 0, 0, H, user=True)
    d.rect(0, 0, W, H, fill=sky)
    # sun with a soft halo
    halo = d.rad([(0, "#fff9d6", 0.9), (0.35, "#fff3b0", 0.45), (1, "#ffffff", 0)], 1540, 250, 230, user=True)
    d.circle(1540, 250, 230, fill=halo)
    d.circle(1540, 250, 70, fill="#fff4b8")
    d.circle(1540, 250, 56, fill="#fffbe4")

    for cx, cy, s in ((180, 170, 1.0), (700, 110, 0.7), (1080, 240, 0.85), (1900, 150, 0.9), (1380, 420, 0.55),
                      (420, 390, 0.5)):
        draw_cloud(d, cx, cy, s, wrap_w=W)

    def ridge(n, y0, amp, seed, jag):
        r = random.Random(seed)
        step = W / n
        peaks = [((i + 0.5) * step + r.uniform(-0.2, 0.2) * step, y0 - r.uniform(0.5, 1.0) * amp) for i in range(n)]
        valleys = []
        for i in range(n):
            a = peaks[i][0]
            b = peaks[(i + 1) % n][0] + (W if i == n - 1 else 0)
            valleys.append((((a + b) / 2 + r.uniform(-0.12, 0.12) * step) % W, y0 - r.uniform(0.05, 0.3) * amp))
        ctrl = sorted(peaks + valleys)
        ext = [(x - W, y) for x, y in ctrl] + ctrl + [(x + W, y) for x, y in ctrl]

        def y_at(x):
            x = x % W
            for i in range(len(ext) - 1):
                if ext[i][0] <= x <= ext[i + 1][0]:
                    (x1, y1), (x2, y2) = ext[i], ext[i + 1]
                    t = (x - x1) / (x2 - x1)
                    t = t * t * (3 - 2 * t) * 0.35 + t * 0.65
                    return y1 + (y2 - y1) * t + jag * math.sin(x * 2 * math.pi * 29 / W) * math.sin(x * 2 * math.pi * 7 / W)
            return y0
        return y_at, peaks

    def snow(fn, peaks, limit, depth):
        for px, py in peaks:
            if py > limit:
                continue
            left, x = [], px
            while fn(x) < py + depth and x > px - 300:
                left.append((x, fn(x)))
                x -= 4
            right, x = [], px
            while fn(x) < py + depth and x < px + 300:
                right.append((x, fn(x)))
                x += 4
            if len(left) < 2 or len(right) < 2:
                continue
            (lx, ly), (rx, ry) = left[-1], right[-1]
            zig = [(rx + (lx - rx) * i / 6, ry + (ly - ry) * i / 6 + (12 if i % 2 else 0)) for i in range(1, 6)]
            cap = left[::-1] + right[1:] + zig
            for dx in (-W, 0, W):
                if -300 < px + dx < W + 300:
                    d.poly(move(cap, dx, 0), fill="#f4f7ff")

    def profile(fn):
        """The skyline of fn sampled every 8 px from one step left of the tile to one step right of it,
        so that its fill and outline run across both edges."""
        return [(x, fn(x)) for x in range(-8, W + 9, 8)]

    def hill(points, fill):
        d.poly(points + [(points[-1][0], H), (points[0][0], H)], fill=fill)

    # far mountains with snow caps, then a nearer darker range
    far, far_peaks = ridge(7, 650, 290, 5, 5)
    prof = profile(far)
    hill(prof, "#b3c3ef")
    snow(far, far_peaks, 460, 70)
    d.polyline(prof, "#98aade", 4)
    near_m, near_peaks = ridge(10, 720, 170, 9, 4)
    prof2 = profile(near_m)
    hill(prof2, "#8f9fdc")
    snow(near_m, near_peaks, 580, 34)
    d.polyline(prof2, "#7586c9", 4)
    # middle hills, teal green
    mid = profile(lambda x: 760 + _periodic(x, W, [(2, 34, 0.4), (3, 22, 2.1), (7, 10, 1.2), (11, 5, 0.7)]))
    hill(mid, "#7fcfa8")
    d.polyline(mid, "#5fb38c", 5)
    # near hills with trees
    def near_y(x):
        return 860 + _periodic(x, W, [(3, 40, 1.0), (5, 22, 0.2), (8, 10, 2.4)])
    near = profile(near_y)
    for i in range(18):
        tx = (i * 113.7 + 40) % W
        ty = near_y(tx) + 8
        s = 0.8 + (i * 37 % 10) / 20
        for dx in (-W, 0, W):
            x = tx + dx
            if -60 < x < W + 60:
                d.rect(x - 4 * s, ty - 26 * s, 8 * s, 30 * s, fill="#5a7d4a")
                d.circle(x, ty - 40 * s, 24 * s, fill="#3f9f4f", stroke="#2f7f3f", sw=3)
                d.circle(x - 7 * s, ty - 47 * s, 9 * s, fill="#5cbf62")
    hill(near, "#58b957")
    d.polyline(near, "#3f9a42", 5)
    low = profile(lambda x: 960 + _periodic(x, W, [(4, 20, 0.7), (6, 10, 2.0)]))
    hill(low, "#49a64a")
    d.save(f"{out}/backdrop.svg")


# ------------------------------------------------------------------ targets
def draw_target_crate(d):
    d.rect(16, 30, 96, 94, rx=6, fill=WOOD, stroke=OUT, sw=5)
    for y in (54, 78, 102):
        d.line(28, y, 100, y, WOOD_DARK, 3)
    d.path("M30 112 L98 42", stroke=OUT, sw=15)
    d.path("M30 112 L98 42", stroke=WOOD_LIGHT, sw=9)
    # frame
    d.rect(16, 30, 96, 94, rx=6, stroke=WOOD_DARK, sw=10, fill="none")
    d.rect(21, 35, 86, 84, rx=3, stroke=OUT, sw=3)
    d.rect(16, 30, 96, 94, rx=6, stroke=OUT, sw=5)
    for x, y in ((22, 36), (106, 36), (22, 118), (106, 118)):
        d.circle(x, y, 2.6, fill=OUT)
    # bullseye sticker
    d.circle(64, 77, 22, fill=WHITE, stroke=OUT, sw=4)
    d.circle(64, 77, 15, fill=RED)
    d.circle(64, 77, 8.5, fill=WHITE)
    d.circle(64, 77, 4, fill=RED)


def draw_target_cone(d):
    d.rect(18, 108, 92, 16, rx=5, fill="#ff7a1a", stroke=OUT, sw=5)
    cone = "M56 14 Q64 8 72 14 L96 110 L32 110 Z"
    d.path(cone, fill="#ff7a1a")
    d.poly(clip_convex([(0, 40), (128, 40), (128, 56), (0, 56)], [(56, 12), (72, 12), (96, 110), (32, 110)]),
           fill=WHITE)
    d.poly(clip_convex([(0, 72), (128, 72), (128, 88), (0, 88)], [(56, 12), (72, 12), (96, 110), (32, 110)]),
           fill=WHITE)
    d.path("M60 18 L44 100 L52 100 L64 20 Z", fill="#ffb070", opacity=0.8)
    d.path(cone, stroke=OUT, sw=5)
    d.rect(22, 119, 84, 3, fill="#c9560c")


def draw_target_pin(d):
    prof = [(0, 10), (7, 12), (11, 18), (13, 28), (11, 40), (8, 50), (9, 56), (16, 68), (22, 82), (23, 96),
            (20, 110), (15, 122)]
    right = [(64 + x, y) for x, y in prof]
    left = [(64 - x, y) for x, y in reversed(prof)]
    pin = smooth_d(right + left[:-1], closed=True)
    d.ellipse(64, 123, 26, 4, fill=OUT, opacity=0.25)
    d.path(pin, fill=WHITE)
    d.path(smooth_d([(64 + x * 0.55 - 9, y) for x, y in prof[1:10]], closed=False), stroke="#e4e0f2", sw=6)
    def hw(y):
        for (x1, y1), (x2, y2) in zip(prof, prof[1:]):
            if y1 <= y <= y2:
                return x1 + (x2 - x1) * (y - y1) / (y2 - y1)
        return 0
    for y0, y1 in ((36, 42), (47, 53)):
        d.poly([(64 - hw(y0) + 0.5, y0), (64 + hw(y0) - 0.5, y0), (64 + hw(y1) - 0.5, y1), (64 - hw(y1) + 0.5, y1)],
               fill=RED)
    d.ellipse(56, 24, 3, 7, fill="#e9e6f6")
    d.path(pin, stroke=OUT, sw=5)


def draw_target_balloon(d):
    d.path("M64 96 C54 106 74 112 62 124", stroke=OUT, sw=3.5)
    d.rect(54, 118, 20, 8, rx=3, fill=IRON, stroke=OUT, sw=3)
    body = "M64 10 C92 10 104 34 102 54 C100 76 82 92 64 94 C46 92 28 76 26 54 C24 34 36 10 64 10 Z"
    d.path(body, fill=PINK)
    d.path("M64 94 C76 92 96 78 100 56 C96 74 80 86 64 88 Z", fill="#e13d88")
    d.poly(star(64, 52, 16, 7, 5), fill=GOLD, stroke=OUT, sw=3)
    d.path("M42 30 C46 22 54 18 60 18", stroke=WHITE, sw=7, opacity=0.85)
    d.circle(38, 42, 3.5, fill=WHITE, opacity=0.85)
    d.path(body, stroke=OUT, sw=5)
    d.path("M58 92 L70 92 L67 100 L61 100 Z", fill="#e13d88", stroke=OUT, sw=3.5)


# ------------------------------------------------------------------ obstacles
def draw_obstacle_rock(d):
    shape = [(6, 60), (10, 40), (24, 22), (44, 12), (70, 8), (94, 14), (112, 28), (122, 46), (122, 60)]
    path = smooth_d(shape, closed=False) + "Z"
    d.path(path, fill=ROCK)
    d.path("M26 26 C40 14 62 10 80 12 C70 18 58 22 52 34 C42 30 34 30 26 34 Z", fill=ROCK_LIGHT)
    d.path("M86 30 C100 30 112 38 118 50 L120 60 L84 60 C90 52 92 40 86 30 Z", fill=ROCK_DARK)
    d.path("M52 34 L60 46 L56 58", stroke=ROCK_DARK, sw=3)
    d.path("M14 48 L28 44", stroke=ROCK_DARK, sw=3)
    # moss on top
    d.path("M50 12 C60 6 76 6 88 12 C82 16 76 14 70 17 C62 14 56 16 50 12 Z", fill=GRASS, stroke="#2c6e1f", sw=2.5)
    d.path(path, stroke=OUT, sw=5)


def draw_obstacle_barrel(d):
    shape = "M30 10 L98 10 Q108 40 108 67 Q108 94 98 124 L30 124 Q20 94 20 67 Q20 40 30 10 Z"
    d.path(shape, fill="#e8423c")
    band = [(21, 52), (107, 52), (108, 84), (20, 84)]
    d.poly(band, fill=GOLD)
    for s in stripes(band, 11, 35):
        d.poly(s, fill=OUT)
    d.path("M34 14 Q26 40 26 50 L36 50 Q36 36 42 14 Z", fill="#ff7a6a")
    d.path("M92 14 Q102 40 102 50 L96 50 Q94 36 88 14 Z", fill="#b82c2c")
    for y in (30, 104):
        d.path(f"M24 {y} L104 {y}", stroke=OUT, sw=9)
        d.path(f"M24 {y} L104 {y}", stroke="#b82c2c", sw=4)
    d.line(20, 52, 108, 52, OUT, 4)
    d.line(20, 84, 108, 84, OUT, 4)
    d.path(shape, stroke=OUT, sw=5)
    d.ellipse(64, 10, 34, 5, fill="#b82c2c", stroke=OUT, sw=4)
    d.rect(76, 6, 10, 5, rx=2, fill=STEEL, stroke=OUT, sw=2.5)


def draw_obstacle_wall(d):
    # feet
    for x in (18, 84):
        d.path(f"M{x - 12} 252 L{x + 38} 252 L{x + 30} 232 L{x - 4} 232 Z", fill=IRON, stroke=OUT, sw=4)
    for x in (24, 90):
        d.rect(x, 20, 14, 220, rx=3, fill=STEEL_DARK, stroke=OUT, sw=4)
    panel = [(10, 32), (118, 32), (118, 214), (10, 214)]
    d.poly(panel, fill=WHITE)
    for s in stripes(panel, 22, 45):
        d.poly(s, fill=RED)
    d.rect(10, 32, 108, 14, fill=IRON)
    d.rect(10, 200, 108, 14, fill=IRON)
    for x in (20, 108):
        d.circle(x, 39, 3, fill=STEEL)
        d.circle(x, 207, 3, fill=STEEL)
    d.rect(10, 32, 108, 182, rx=6, stroke=OUT, sw=5)
    # warning lamps
    for x in (31, 97):
        d.rect(x - 8, 20, 16, 10, rx=2, fill=IRON, stroke=OUT, sw=3)
        d.path(f"M{x - 10} 22 A10 10 0 0 1 {x + 10} 22 Z", fill=ORANGE, stroke=OUT, sw=3.5)
        d.circle(x - 3, 15, 3, fill="#ffe0a0")


# ------------------------------------------------------------------ decorations, animated
def _strip(out, name, frame_fn):
    d = Doc(512, 256)
    for k in range(4):
        with d.g(f"translate({128 * k} 0)"):
            frame_fn(d, k)
    d.save(f"{out}/{name}.svg")


def _flag_frame(d, k):
    d.ellipse(64, 252, 30, 4, fill=OUT, opacity=0.2)
    d.rect(26, 240, 28, 14, rx=4, fill=IRON, stroke=OUT, sw=4)
    px = 40
    ph = k / 4

    def P(u, v):
        amp = 8 * u + 1
        wave = math.sin(2 * math.pi * (u * 1.15 - ph))
        x = px + 4 + u * 76 - 3 * u * (1 + math.cos(2 * math.pi * (u * 1.15 - ph)))
        y = 36 + v * 62 + amp * wave + 5 * u * u
        return x, y

    cols, rows, n = 6, 4, 4
    for i in range(cols):
        for j in range(rows):
            u0, u1, v0, v1 = i / cols, (i + 1) / cols, j / rows, (j + 1) / rows
            cell = [P(u0 + (u1 - u0) * t / n, v0) for t in range(n + 1)]
            cell += [P(u1, v0 + (v1 - v0) * t / n) for t in range(1, n + 1)]
            cell += [P(u1 - (u1 - u0) * t / n, v1) for t in range(1, n + 1)]
            cell += [P(u0, v1 - (v1 - v0) * t / n) for t in range(1, n)]
            um = (u0 + u1) / 2
            slope = math.cos(2 * math.pi * (um * 1.15 - ph))
            dark = (i + j) % 2 == 0
            col = "#2b2840" if dark else WHITE
            if slope < -0.3:
                col = "#1a1828" if dark else "#d6d4e6"
            d.poly(cell, fill=col)
    edge = [P(t / 24, 0) for t in range(25)] + [P(1, t / 8) for t in range(1, 9)] + \
           [P(1 - t / 24, 1) for t in range(1, 25)]
    d.polyline(edge, OUT, 4)
    d.rect(px - 5, 30, 10, 214, rx=4, fill=STEEL, stroke=OUT, sw=4)
    d.rect(px - 2, 36, 3, 200, fill=WHITE, opacity=0.7)
    d.circle(px, 26, 8, fill=GOLD, stroke=OUT, sw=4)


def _windmill_frame(d, k):
    d.ellipse(64, 252, 40, 5, fill=OUT, opacity=0.2)
    tower = "M38 252 L48 118 L80 118 L90 252 Z"
    d.path(tower, fill="#f3ead8")
    d.path("M64 118 L80 118 L90 252 L70 252 Z", fill="#ded2b8")
    for y in (150, 190, 226):
        t = (y - 118) / 134
        d.line(48 - 10 * t, y, 80 + 10 * t, y, "#cdbf9f", 3)
    d.path("M54 252 L54 222 Q64 210 74 222 L74 252 Z", fill=WOOD_DARK, stroke=OUT, sw=3.5)
    d.circle(64, 168, 8, fill="#8fd8ff", stroke=OUT, sw=3.5)
    d.path(tower, stroke=OUT, sw=4.5)
    d.path("M42 120 Q44 92 64 86 Q84 92 86 120 Z", fill=RED, stroke=OUT, sw=4.5)
    d.path("M52 110 Q56 96 64 94", stroke="#ff8a8a", sw=4)
    hx, hy = 64, 100
    ang = k * 22.5
    for s in range(4):
        a = ang + s * 90
        arm = rot([(hx - 3, hy), (hx + 3, hy), (hx + 3, hy - 58), (hx - 3, hy - 58)], a, hx, hy)
        sail = rot([(hx + 3, hy - 16), (hx + 18, hy - 18), (hx + 18, hy - 56), (hx + 3, hy - 56)], a, hx, hy)
        d.poly(sail, fill="#fff7e8", stroke=OUT, sw=3.5)
        for t in (0.33, 0.66):
            p0 = rot([(hx + 3, hy - 16 - 40 * t)], a, hx, hy)[0]
            p1 = rot([(hx + 18, hy - 18 - 38 * t)], a, hx, hy)[0]
            d.line(p0[0], p0[1], p1[0], p1[1], "#d9c9a6", 2)
        p0 = rot([(hx + 10.5, hy - 17)], a, hx, hy)[0]
        p1 = rot([(hx + 10.5, hy - 56)], a, hx, hy)[0]
        d.line(p0[0], p0[1], p1[0], p1[1], "#d9c9a6", 2)
        d.poly(arm, fill=WOOD_DARK, stroke=OUT, sw=3)
    d.circle(hx, hy, 7, fill=IRON, stroke=OUT, sw=3.5)


def _beacon_frame(d, k):
    level = (0.0, 0.5, 1.0, 0.5)[k]
    d.ellipse(64, 252, 30, 4, fill=OUT, opacity=0.2)
    d.path("M44 252 L50 232 L78 232 L84 252 Z", fill="#a6a9bb", stroke=OUT, sw=4)
    post = [(58, 92), (70, 92), (70, 234), (58, 234)]
    d.poly(post, fill=WHITE)
    for s in stripes(post, 14, 0):
        pass
    for y in range(92, 234, 28):
        d.rect(58, y, 12, 14, fill=RED)
    d.rect(58, 92, 12, 142, stroke=OUT, sw=4)
    # lamp
    lamp_hi = mix("#8a1f2a", "#ff3b3b", min(1, level * 1.6))
    if level > 0:
        glow = d.rad([(0, "#ffe3c4", 0.95 * level), (0.3, "#ff6a4a", 0.55 * level), (1, "#ff3b3b", 0)],
                     64, 70, 62, user=True)
        d.circle(64, 70, 62, fill=glow)
    if level >= 1:
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            d.line(64 + 30 * math.cos(a), 70 + 30 * math.sin(a), 64 + 46 * math.cos(a), 70 + 46 * math.sin(a),
                   "#fff0d0", 5, opacity=0.9)
    d.rect(48, 84, 32, 12, rx=3, fill=IRON, stroke=OUT, sw=4)
    d.path("M50 84 L50 70 A14 14 0 0 1 78 70 L78 84 Z", fill=lamp_hi, stroke=OUT, sw=4)
    d.path("M55 80 L55 70 A9 9 0 0 1 61 62", stroke=mix("#c0505a", "#ffffff", level * 0.8), sw=4)
    if level > 0:
        d.circle(64, 72, 5 + 3 * level, fill="#fff6e0", opacity=0.6 + 0.4 * level)
    d.rect(60, 52, 8, 6, rx=2, fill=IRON, stroke=OUT, sw=3)
    for x in (57, 64, 71):
        d.line(x, 70, x, 84, OUT, 2, opacity=0.5)


def _torch_frame(d, k):
    rnd = random.Random(40 + k)
    d.ellipse(64, 252, 26, 4, fill=OUT, opacity=0.2)
    glow_r = (54, 60, 50, 58)[k]
    glow = d.rad([(0, "#fff0b0", 0.8), (0.4, "#ffb347", 0.35), (1, "#ff7a1a", 0)], 64, 74, glow_r, user=True)
    d.circle(64, 74, glow_r, fill=glow)
    # bamboo pole
    d.rect(58, 108, 12, 146, rx=4, fill="#d9a55b", stroke=OUT, sw=4)
    for y in (140, 176, 212):
        d.line(59, y, 69, y, "#9c6a2c", 3)
    d.line(61, 114, 61, 248, "#f0cc8c", 2)
    # flame
    sway = (-4, 3, -1, 5)[k]
    tall = (64, 70, 60, 68)[k]
    top = (64 + sway, 100 - tall)
    outer = [(46, 100), (44, 86), (50, 70), (56 + sway * 0.3, 58), top, (74 + sway * 0.5, 56), (80, 72),
             (84, 86), (82, 100)]
    d.path(smooth_d(outer), fill="#ff7a1a", stroke="#c9410f", sw=3)
    mid = [(52, 100), (52, 88), (58, 74), (64 + sway * 0.8, 100 - tall * 0.72), (72, 74), (76, 88), (76, 100)]
    d.path(smooth_d(mid), fill="#ffc23a")
    core = [(58, 100), (58, 92), (64 + sway * 0.5, 100 - tall * 0.42), (70, 92), (70, 100)]
    d.path(smooth_d(core), fill="#fff6cc")
    for i in range(3):
        x = 64 + rnd.uniform(-20, 20)
        y = 100 - tall - rnd.uniform(-4, 20)
        d.circle(x, y, rnd.uniform(1.8, 3.2), fill="#ffd27a")
    # bowl
    d.path("M44 98 L84 98 L78 114 L50 114 Z", fill="#6b4428", stroke=OUT, sw=4)
    d.line(47, 104, 81, 104, "#9c6a2c", 3)


# ------------------------------------------------------------------ decorations, still
def draw_decor_cactus(d):
    d.ellipse(64, 122, 40, 6, fill="#d9a55b", stroke=OUT, sw=3)
    green, light, dark = "#4fbf5a", "#86e07f", "#2f8f3f"
    arms = ["M52 84 L40 84 Q28 84 28 72 L28 50 Q28 42 35 42 Q42 42 42 50 L42 70 L52 70 Z",
            "M76 72 L88 72 Q100 72 100 60 L100 40 Q100 32 93 32 Q86 32 86 40 L86 58 L76 58 Z"]
    for a in arms:
        d.path(a, fill=green, stroke=OUT, sw=4.5)
    trunk = "M50 122 L50 26 Q50 12 64 12 Q78 12 78 26 L78 122 Z"
    d.path(trunk, fill=green)
    d.path("M69 18 Q76 22 76 30 L76 122 L70 122 Z", fill=dark, opacity=0.6)
    for x in (58, 64):
        d.line(x, 26, x, 118, dark if x == 64 else light, 3)
    d.line(34, 50, 34, 76, light, 3)
    d.line(93, 40, 93, 64, light, 3)
    d.path(trunk, stroke=OUT, sw=4.5)
    for x, y in ((55, 40), (72, 56), (57, 80), (72, 96), (31, 60), (96, 48)):
        d.line(x - 3, y, x + 3, y - 2, OUT, 1.6)
    d.poly(star(64, 12, 9, 4, 5), fill=PINK, stroke=OUT, sw=2.5)
    d.circle(64, 12.5, 2.5, fill=GOLD)


def draw_decor_bush(d):
    d.ellipse(64, 122, 52, 6, fill=OUT, opacity=0.2)
    puffs = [(30, 96, 24), (52, 76, 30), (80, 74, 28), (100, 96, 22), (64, 100, 30)]
    for x, y, r in puffs:
        d.circle(x, y, r + 2.5, fill=OUT)
    d.rect(10, 96, 110, 28, rx=12, fill=OUT)
    for x, y, r in puffs:
        d.circle(x, y, r, fill="#3ea64a")
    d.rect(12.5, 96, 105, 25, rx=10, fill="#3ea64a")
    for x, y, r in puffs:
        d.circle(x - r * 0.25, y - r * 0.3, r * 0.55, fill="#62c865")
    for x, y in ((40, 80), (70, 66), (92, 88), (56, 104), (26, 104), (84, 108)):
        d.circle(x, y, 5, fill=RED, stroke=OUT, sw=2.5)
        d.circle(x - 1.5, y - 1.5, 1.5, fill=WHITE)


def draw_decor_sign(d):
    d.ellipse(64, 123, 24, 4, fill=OUT, opacity=0.2)
    d.rect(56, 60, 14, 64, rx=3, fill=WOOD_DARK, stroke=OUT, sw=4)
    board = [(12, 24), (86, 24), (86, 10), (120, 44), (86, 78), (86, 64), (12, 64)]
    d.poly(move(board, 0, 4), fill=OUT, opacity=0.35)
    d.opoly(board, fill=GOLD, ow=5)
    d.poly([(16, 28), (90, 28), (90, 20), (110, 40), (16, 40)], fill="#ffe27a")
    for x in (30, 56):
        d.polyline([(x, 32), (x + 14, 44), (x, 56)], OUT, 8)
    d.circle(63, 44, 3, fill=OUT)


def draw_decor_rocks(d):
    rnd = random.Random(5)
    d.ellipse(64, 122, 56, 5, fill=OUT, opacity=0.2)
    for cx, cy, rx, ry in ((40, 98, 30, 24), (88, 104, 24, 18), (64, 112, 20, 12)):
        sh = blob(cx, cy, rx, ry, 9, 0.12, rnd, 10)
        sh = [(x, min(y, 122)) for x, y in sh]
        d.path(smooth_d(sh), fill=ROCK, stroke=OUT, sw=4.5)
        d.path(smooth_d(blob(cx - rx * 0.25, cy - ry * 0.35, rx * 0.45, ry * 0.3, 7, 0.1, rnd)), fill=ROCK_LIGHT)
    for x in (16, 108):
        d.path(f"M{x - 8} 122 L{x - 4} 108 L{x} 120 L{x + 3} 104 L{x + 6} 120 L{x + 10} 110 L{x + 10} 122 Z",
               fill=GRASS, stroke="#2c6e1f", sw=2.5)


SPRITES = {
    "target_crate": (128, 128, draw_target_crate),
    "target_cone": (128, 128, draw_target_cone),
    "target_pin": (128, 128, draw_target_pin),
    "target_balloon": (128, 128, draw_target_balloon),
    "obstacle_rock": (128, 64, draw_obstacle_rock),
    "obstacle_barrel": (128, 128, draw_obstacle_barrel),
    "obstacle_wall": (128, 256, draw_obstacle_wall),
    "decor_cactus": (128, 128, draw_decor_cactus),
    "decor_bush": (128, 128, draw_decor_bush),
    "decor_sign": (128, 128, draw_decor_sign),
    "decor_rocks": (128, 128, draw_decor_rocks),
}


def embed(d, name, x, y, s=1.0, anchor="bottom"):
    """Draw a sprite into another document; (x, y) is its bottom centre by default."""
    w, h, fn = SPRITES[name]
    if anchor == "bottom":
        x, y = x - w * s / 2, y - h * s
    with d.g(f"translate({f(x)} {f(y)}) scale({f(s)})"):
        fn(d)


def embed_frame(d, fn, k, x, y, s=1.0):
    """Draw one frame of an animated decoration with its bottom centre at (x, y)."""
    with d.g(f"translate({f(x - 64 * s)} {f(y - 256 * s)}) scale({f(s)})"):
        fn(d, k)


def build(out):
    ground_fill(out)
    ground_edge(out)
    backdrop(out)
    for name, (w, h, fn) in SPRITES.items():
        d = Doc(w, h)
        fn(d)
        d.save(f"{out}/{name}.svg")
    _strip(out, "decor_flag_strip", _flag_frame)
    _strip(out, "decor_windmill_strip", _windmill_frame)
    _strip(out, "decor_beacon_strip", _beacon_frame)
    _strip(out, "decor_torch_strip", _torch_frame)
