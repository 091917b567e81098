#!/usr/bin/env python3
"""Turn text set in DejaVu Sans Bold into SVG path data.

The game's SVG rasteriser cannot draw <text>, so every word on the art is
baked into plain outline paths here. Needs fontTools (Debian: python3-fonttools)
and the DejaVu fonts (Debian: fonts-dejavu-core).

Library use:
    from text_to_path import text_path, text_width
    d, (x0, y0, x1, y1) = text_path("PLAY", size=64, x=192, y=100, anchor="middle")

Command line:
    text_to_path.py "HELLO" --size 48            # prints the path data
    text_to_path.py "HELLO" --size 48 --svg out.svg --fill "#ffcc00"
"""
import argparse
import math
import sys

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

_font = None


def _load():
    global _font
    if _font is None:
        f = TTFont(FONT_PATH)
        kern = {}
        if "kern" in f:
            for table in f["kern"].kernTables:
                kern.update(getattr(table, "kernTable", {}) or {})
        _font = {
            "tt": f,
            "glyphs": f.getGlyphSet(),
            "cmap": f.getBestCmap(),
            "hmtx": f["hmtx"],
            "upem": f["head"].unitsPerEm,
            "kern": kern,
            "cap": getattr(f["OS/2"], "sCapHeight", 0) or 1493,
        }
    return _font


def _fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class _PathPen(BasePen):
    """Writes outlines as absolute SVG commands after mapping every point."""

    def __init__(self, glyphset, mapping):
        super().__init__(glyphset)
        self.map = mapping
        self.out = []

    def _pt(self, p):
        x, y = self.map(*p)
        return f"{_fmt(x)} {_fmt(y)}"

    def _moveTo(self, p):
        self.out.append("M" + self._pt(p))

    def _lineTo(self, p):
        self.out.append("L" + self._pt(p))

    def _curveToOne(self, p1, p2, p3):
        self.out.append("C" + " ".join(self._pt(p) for p in (p1, p2, p3)))

    def _qCurveToOne(self, p1, p2):
        self.out.append("Q" + self._pt(p1) + " " + self._pt(p2))

    def _closePath(self):
        self.out.append("Z")

    _endPath = _closePath


def _glyph_name(ch):
    f = _load()
    name = f["cmap"].get(ord(ch))
    if name is None:
        name = f["cmap"].get(ord("?"))
    return name


def layout(text, size, letter_spacing=0.0):
    """Pen positions (in px, from 0) of each character, and the total advance."""
    f = _load()
    scale = size / f["upem"]
    pos, x, prev = [], 0.0, None
    for ch in text:
        name = _glyph_name(ch)
        if prev is not None:
            x += f["kern"].get((prev, name), 0) * scale
        pos.append((ch, name, x))
        x += f["hmtx"][name][0] * scale + letter_spacing
        prev = name
    total = x - letter_spacing if text else 0.0
    return pos, total


def text_width(text, size, letter_spacing=0.0):
    return layout(text, size, letter_spacing)[1]


def cap_height(size):
    f = _load()
    return f["cap"] * size / f["upem"]


def text_path(text, size, x=0.0, y=0.0, anchor="start", letter_spacing=0.0,
              skew=0.0, warp=None, per_glyph=None):
    """SVG path data for `text` with its baseline at y.

    anchor: "start", "middle" or "end" (horizontal placement of the run at x).
    skew: italic slant, as a fraction of height (0.2 leans right).
    warp: optional function (x, y) -> (x, y) applied to every final point.
    per_glyph: optional function (index, ch) -> (dx, dy, angle_deg, scale)
        moving each glyph about its own centre (for bouncy logo lettering).
    Returns (d, bbox) with bbox = (x0, y0, x1, y1) of the control points.
    """
    f = _load()
    scale = size / f["upem"]
    pos, total = layout(text, size, letter_spacing)
    if anchor == "middle":
        x -= total / 2
    elif anchor == "end":
        x -= total
    ch_half = cap_height(size) / 2
    parts = []
    box = [math.inf, math.inf, -math.inf, -math.inf]
    for i, (ch, name, px) in enumerate(pos):
        adv = f["hmtx"][name][0] * scale
        dx = dy = ang = 0.0
        gs = 1.0
        if per_glyph is not None:
            dx, dy, ang, gs = per_glyph(i, ch)
        cx, cy = x + px + adv / 2, y - ch_half
        ca, sa = math.cos(math.radians(ang)), math.sin(math.radians(ang))

        def mapping(fx, fy, px=px, cx=cx, cy=cy, ca=ca, sa=sa, gs=gs, dx=dx, dy=dy):
            gx = x + px + fx * scale
            gy = y - fy * scale
            gx += skew * (y - gy)
            if per_glyph is not None:
                rx, ry = (gx - cx) * gs, (gy - cy) * gs
                gx = cx + rx * ca - ry * sa + dx
                gy = cy + rx * sa + ry * ca + dy
            if warp is not None:
                gx, gy = warp(gx, gy)
            box[0], box[1] = min(box[0], gx), min(box[1], gy)
            box[2], box[3] = max(box[2], gx), max(box[3], gy)
            return gx, gy

        pen = _PathPen(f["glyphs"], mapping)
        f["glyphs"][name].draw(pen)
        parts.extend(pen.out)
    if box[0] == math.inf:
        box = [x, y, x, y]
    return "".join(parts), tuple(box)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("text")
    ap.add_argument("--size", type=float, default=48)
    ap.add_argument("--spacing", type=float, default=0)
    ap.add_argument("--skew", type=float, default=0)
    ap.add_argument("--svg", help="write a whole SVG file sized to the text")
    ap.add_argument("--fill", default="#ffffff")
    ap.add_argument("--outline", default="#241f3a")
    ap.add_argument("--outline-width", type=float, default=0)
    a = ap.parse_args(argv)
    if not a.svg:
        d, _ = text_path(a.text, a.size, letter_spacing=a.spacing, skew=a.skew)
        print(d)
        return 0
    pad = a.outline_width + 4
    d0, (x0, y0, x1, y1) = text_path(a.text, a.size, letter_spacing=a.spacing, skew=a.skew)
    w, h = math.ceil(x1 - x0 + 2 * pad), math.ceil(y1 - y0 + 2 * pad)
    d, _ = text_path(a.text, a.size, x=pad - x0, y=pad - y0, letter_spacing=a.spacing, skew=a.skew)
    body = ""
    if a.outline_width:
        body += (f'<path d="{d}" fill="{a.outline}" stroke="{a.outline}" '
                 f'stroke-width="{_fmt(2 * a.outline_width)}" stroke-linejoin="round"/>')
    body += f'<path d="{d}" fill="{a.fill}"/>'
    with open(a.svg, "w") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                 f'viewBox="0 0 {w} {h}">{body}</svg>\n')
    return 0


if __name__ == "__main__":
    sys.exit(main())
