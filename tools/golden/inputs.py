#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints scripted input for a golden recording: a player's tilting, drawn from a seed.

Usage: inputs.py keys|touches SEED FRAMES

keys: the tilt keys held for a while, now one and now the other, sometimes both, with pauses.
touches: one finger or two on the halves of the screen, held, slid and lifted, as a phone
player plays. Positions are the game's screen pixels, clear of its buttons.
"""
import random
import sys

LEFT_HALF = (120, 520)
RIGHT_HALF = (760, 1160)
HEIGHT = (150, 520)


def keys(rng, frames):
    lines, frame = [], 1
    while frame < frames - 60:
        frame += rng.randint(5, 70)
        key = rng.choice(["left", "right"])
        both = rng.random() < 0.1
        lines.append(f"{frame} key-down {key}")
        if both:
            lines.append(f"{frame + 3} key-down {'left' if key == 'right' else 'right'}")
        frame += rng.randint(4, 60)
        lines.append(f"{frame} key-up {key}")
        if both:
            lines.append(f"{frame + 2} key-up {'left' if key == 'right' else 'right'}")
            frame += 2
    return lines


def place(rng, half):
    return rng.randint(*half), rng.randint(*HEIGHT)


def touches(rng, frames):
    lines, frame = [], 1
    while frame < frames - 80:
        frame += rng.randint(4, 60)
        half = rng.choice([LEFT_HALF, RIGHT_HALF])
        x, y = place(rng, half)
        lines.append(f"{frame} down 1 {x} {y}")
        held = rng.randint(4, 70)
        second = rng.random() < 0.2
        if second:
            other = LEFT_HALF if half == RIGHT_HALF else RIGHT_HALF
            sx, sy = place(rng, other)
            lines.append(f"{frame + held // 2} down 2 {sx} {sy}")
            lines.append(f"{frame + held - 1} up 2 {sx} {sy}")
        if rng.random() < 0.4:
            x, y = min(max(x + rng.randint(-60, 60), half[0]), half[1]), y + rng.randint(-40, 40)
            lines.append(f"{frame + held // 3} move 1 {x} {y}")
        frame += held
        lines.append(f"{frame} up 1 {x} {y}")
    return lines


def main():
    kind, seed, frames = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    make = {"keys": keys, "touches": touches}[kind]
    print("\n".join(make(random.Random(seed), frames)))


if __name__ == "__main__":
    main()
