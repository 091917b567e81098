#!/usr/bin/env python3
"""Checks assets/art/*.svg against what the game's SVG loader can draw.

Every expected file must exist with the right width/height/viewBox, use only
elements nanosvg understands, and refer only to gradients it defines.
Exit status 0 when all is well; prints one line per problem otherwise.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art"))

ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}

SIZES = {}
for names, size in [
    (["vehicle_body"], (512, 256)),
    (["wheel"], (128, 128)),
    (["part_stage1", "part_stage2", "part_stage3", "part_top_speed"], (256, 128)),
    (["exhaust_flame"], (128, 64)),
    (["ground_fill"], (256, 256)),
    (["ground_edge"], (256, 64)),
    (["backdrop"], (2048, 1024)),
    (["target_crate", "target_cone", "target_pin", "target_balloon", "obstacle_barrel",
      "decor_cactus", "decor_bush", "decor_sign", "decor_rocks"], (128, 128)),
    (["obstacle_rock"], (128, 64)),
    (["obstacle_wall"], (128, 256)),
    (["decor_flag_strip", "decor_windmill_strip", "decor_beacon_strip", "decor_torch_strip"], (512, 256)),
    (["effect_burst", "effect_ring", "effect_stars"], (256, 256)),
    (["particle_dust", "particle_spark", "particle_smoke", "particle_star", "particle_confetti",
      "particle_flame"], (64, 64)),
    (["gauge_frame"], (320, 48)),
    (["gauge_fill"], (256, 32)),
    (["gauge_icon_1", "gauge_icon_2", "gauge_icon_3"], (64, 64)),
    (["meter_bar"], (256, 24)),
    (["combo_backdrop"], (512, 192)),
    ([f"combo_badge_{i}" for i in range(1, 6)], (256, 128)),
    ([f"grade_badge_{i}" for i in range(1, 4)] + ["new_best_badge"], (384, 128)),
    ([f"button_{n}" for n in ("pause", "resume", "restart", "menu", "retry", "upgrades", "leaderboard",
                              "music", "sound", "howto", "link", "more", "back")]
     + ["arrow_left", "arrow_right"], (192, 192)),
    (["mark_on"], (96, 96)),
    (["button_play"], (384, 160)),
    (["panel"], (800, 500)),
    (["results_title", "paused_title"], (512, 96)),
    (["label_score", "label_best"], (256, 64)),
    (["menu_background", "splash", "loading"] + [f"howto_page_{i}" for i in range(4)]
     + [f"upgrade_panel_{i}" for i in range(8)], (1280, 720)),
    (["title_logo"], (900, 260)),
    (["app_icon"], (512, 512)),
]:
    for n in names:
        SIZES[n] = size


def tag(el):
    return el.tag.split("}")[-1]


def check_file(path, size):
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return [f"not well-formed XML: {e}"]
    w, h = size
    if tag(root) != "svg":
        problems.append("root element is not <svg>")
    if root.get("width") != str(w) or root.get("height") != str(h):
        problems.append(f"width/height {root.get('width')}x{root.get('height')}, expected {w}x{h}")
    vb = (root.get("viewBox") or "").split()
    if vb != ["0", "0", str(w), str(h)]:
        problems.append(f"viewBox '{root.get('viewBox')}', expected '0 0 {w} {h}'")
    ids, refs = set(), set()
    for el in root.iter():
        t = tag(el)
        if t not in ALLOWED:
            problems.append(f"unsupported element <{t}>")
        if el.get("id"):
            ids.add(el.get("id"))
        for k, v in el.attrib.items():
            if "href" in k:
                problems.append(f"reference attribute {k} on <{t}>")
            refs.update(re.findall(r"url\(#([^)]+)\)", v))
    for r in sorted(refs - ids):
        problems.append(f"refers to undefined #{r}")
    return problems


def main():
    bad = 0
    present = {f[:-4] for f in os.listdir(ART) if f.endswith(".svg")} if os.path.isdir(ART) else set()
    for name, size in sorted(SIZES.items()):
        if name not in present:
            print(f"{name}.svg: missing")
            bad += 1
            continue
        for p in check_file(os.path.join(ART, name + ".svg"), size):
            print(f"{name}.svg: {p}")
            bad += 1
    for extra in sorted(present - set(SIZES)):
        print(f"{extra}.svg: not in the expected list")
        bad += 1
    print(f"{len(SIZES)} files checked, {bad} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
