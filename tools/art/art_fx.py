"""Effects and particles: white-ish so the game can tint them."""
import math
import random

from artlib import *

PALE = "#e9ecf7"      # faint edge colour that still tints well
PALE2 = "#d5daec"


def effect_burst(out):
    d = Doc(256, 256)
    rnd = random.Random(2)
    n = 14
    outer = []
    for i in range(2 * n):
        a = math.radians(-90 + i * 180 / n + rnd.uniform(-4, 4))
        r = rnd.uniform(108, 124) if i % 2 == 0 else rnd.uniform(62, 74)
        outer.append((128 + r * math.cos(a), 128 + r * math.sin(a)))
    d.poly(outer, fill=WHITE, stroke=PALE2, sw=7, stroke_linejoin="round")
    inner = scale_pts(rot(outer, 360 / n / 2, 128, 128), 0.62, 128, 128)
    d.poly(inner, fill=PALE)
    d.poly(scale_pts(outer, 0.36, 128, 128), fill=WHITE)
    d.save(f"{out}/effect_burst.svg")


def effect_ring(out):
    d = Doc(256, 256)
    g = d.rad([(0, WHITE, 0), (0.62, WHITE, 0), (0.76, WHITE, 0.55), (0.86, WHITE, 1), (0.93, WHITE, 0.7),
               (1, WHITE, 0)], 128, 128, 124, user=True)
    d.circle(128, 128, 124, fill=g)
    d.circle(128, 128, 106, stroke=WHITE, sw=5, opacity=0.9)
    for i in range(12):
        a = math.radians(i * 30 + 15)
        d.line(128 + 80 * math.cos(a), 128 + 80 * math.sin(a), 128 + 92 * math.cos(a), 128 + 92 * math.sin(a),
               WHITE, 4, opacity=0.6)
    d.save(f"{out}/effect_ring.svg")


def sparkle(d, cx, cy, r, fill=WHITE, core="#fffbe8"):
    pts_ = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        rr = r if i % 2 == 0 else r * 0.22
        pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.path(smooth_d(pts_, tension=0.35), fill=fill, stroke=PALE2, sw=max(1.5, r * 0.06))
    d.circle(cx, cy, r * 0.16, fill=core)


def effect_stars(out):
    d = Doc(256, 256)
    for cx, cy, r in ((128, 120, 62), (62, 66, 30), (196, 70, 26), (60, 190, 24), (196, 186, 36), (128, 218, 16),
                      (30, 120, 12), (226, 124, 14), (120, 30, 14)):
        sparkle(d, cx, cy, r)
    for cx, cy in ((92, 160), (168, 150), (160, 96), (96, 96)):
        d.circle(cx, cy, 4, fill=WHITE)
    d.save(f"{out}/effect_stars.svg")


# ------------------------------------------------------------------ particles
def particle_dust(out):
    d = Doc(64, 64)
    g = d.rad([(0, WHITE, 0.95), (0.55, WHITE, 0.7), (1, WHITE, 0)], 32, 32, 31, user=True)
    d.circle(32, 32, 31, fill=g)
    d.circle(26, 27, 10, fill=WHITE, opacity=0.5)
    d.save(f"{out}/particle_dust.svg")


def particle_spark(out):
    d = Doc(64, 64)
    g = d.rad([(0, WHITE, 0.9), (0.5, "#fff4c8", 0.35), (1, WHITE, 0)], 32, 32, 30, user=True)
    d.circle(32, 32, 30, fill=g)
    d.path("M2 32 Q32 26 62 32 Q32 38 2 32 Z", fill=WHITE)
    d.path("M32 10 Q35 32 32 54 Q29 32 32 10 Z", fill=WHITE)
    d.circle(32, 32, 5, fill=WHITE)
    d.save(f"{out}/particle_spark.svg")


def particle_smoke(out):
    d = Doc(64, 64)
    puffs = [(22, 36, 15), (38, 30, 17), (44, 42, 12), (28, 24, 11), (32, 44, 13)]
    for x, y, r in puffs:
        d.circle(x, y + 2, r, fill=PALE2)
    for x, y, r in puffs:
        d.circle(x, y, r, fill="#f4f5fb")
    for x, y, r in puffs[:2]:
        d.circle(x - r * 0.3, y - r * 0.35, r * 0.45, fill=WHITE)
    d.save(f"{out}/particle_smoke.svg")


def particle_star(out):
    d = Doc(64, 64)
    s = star(32, 34, 28, 12.5, 5)
    d.path(smooth_d(s, tension=0.15), fill=WHITE, stroke=PALE2, sw=3)
    d.poly(star(32, 34, 12, 5.5, 5), fill="#fffbe8")
    d.save(f"{out}/particle_star.svg")


def particle_confetti(out):
    d = Doc(64, 64)
    p = rot([(16, 24), (48, 20), (50, 38), (18, 44)], -12, 32, 32)
    d.path(smooth_d(p, tension=0.25), fill=WHITE, stroke=PALE2, sw=2.5)
    d.path(poly_d(rot([(20, 28), (46, 24), (47, 30), (21, 34)], -12, 32, 32)), fill="#f4f5fb")
    d.save(f"{out}/particle_confetti.svg")


def particle_flame(out):
    d = Doc(64, 64)
    outer = "M32 4 C40 16 54 26 54 40 C54 53 44 60 32 60 C20 60 10 53 10 40 C10 28 22 22 32 4 Z"
    d.path(outer, fill="#fff1c9", stroke="#ffe0a0", sw=2.5)
    d.path("M32 20 C38 28 46 34 46 43 C46 51 40 55 32 55 C24 55 18 51 18 43 C18 35 26 30 32 20 Z", fill="#fffaea")
    d.path("M32 34 C35 39 39 42 39 47 C39 51 36 53 32 53 C28 53 25 51 25 47 C25 42 29 40 32 34 Z", fill=WHITE)
    d.save(f"{out}/particle_flame.svg")


def build(out):
    effect_burst(out)
    effect_ring(out)
    effect_stars(out)
    particle_dust(out)
    particle_spark(out)
    particle_smoke(out)
    particle_star(out)
    particle_confetti(out)
    particle_flame(out)
