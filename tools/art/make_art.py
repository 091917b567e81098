#!/usr/bin/env python3
"""Writes every SVG of the game's art into assets/art/.

Run: python3 tools/art/make_art.py [only-these-modules...]
Needs python3-fonttools and fonts-dejavu-core (Debian packages).
"""
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art"))

MODULES = ["art_vehicle", "art_course", "art_fx", "art_hud", "art_screens"]


def main(argv):
    wanted = argv or MODULES
    for name in wanted:
        if name not in MODULES:
            raise SystemExit(f"unknown module {name}; choose from {MODULES}")
        mod = __import__(name)
        mod.build(OUT)
        print(f"{name}: done")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
