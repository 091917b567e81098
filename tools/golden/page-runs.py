#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays runs in the game's page (build-web/) in headless Chromium and keeps their recordings.

Usage: page-runs.py COUNT FOLDER

Each run plays in a fresh browser (a few at once), as a first visit: through the how-to-play
pages and the upgrades screen to a run, tilted by scripted touches (one finger or two, drawn from
the run's number) until the run's results store a best score; the page keeps that run as its
best run, which is read out of the page's data folder into FOLDER/page-N.txt. Frame times are
what the browser gives, uneven as a phone's.
"""
import concurrent.futures
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))

from devtools import Failure, run_check  # noqa: E402
from gamepage import Page, best_score, open_game, start_run  # noqa: E402

# A run ends when its fuel is spent, well within this.
RUN_LIMIT_S = 240
# Places of fingers on the two halves, in the game's screen pixels (y down), clear of buttons.
LEFT = (250, 400)
RIGHT = (1000, 400)


def tilt_until_the_best_is_stored(page, rng):
    """Holds a finger on one half or the other for a moment, now and then a second on the other
    half: a light touch, whose runs end soon, so that ten of them stay small."""
    deadline = time.monotonic() + RUN_LIMIT_S
    while not best_score(page):
        if time.monotonic() > deadline:
            raise Failure(f"the run stored no best within {RUN_LIMIT_S} s")
        first, second = (LEFT, RIGHT) if rng.random() < 0.45 else (RIGHT, LEFT)
        page.touch("touchStart", [(0, *first)])
        page.frames(rng.randint(2, 12))
        if rng.random() < 0.2:
            page.touch("touchStart", [(0, *first), (1, *second)])
            page.frames(rng.randint(2, 8))
            page.touch("touchEnd", [(0, *first)])
        page.touch("touchEnd", [])
        page.frames(rng.randint(60, 180))


def play_one(number, folder):
    def check(browser, url):
        page = Page(browser)
        open_game(page, url)
        start_run(page)
        tilt_until_the_best_is_stored(page, random.Random(number))
        page.frames(10)
        text = page.evaluate("FS.readFile('/data/best_run.txt', {encoding: 'utf8'})")
        path = os.path.join(folder, f"page-{number}.txt")
        with open(path, "w") as out:
            out.write(text)
        print(f"{path}: best {best_score(page)}")
        return []
    return run_check("index.html", check, f"run {number} kept", f"run {number} failed")


def main():
    count, folder = int(sys.argv[1]), sys.argv[2]
    # A few browsers at once, each with a core or two to itself.
    browsers = max(1, min(count, (os.cpu_count() or 2) // 3))
    with concurrent.futures.ThreadPoolExecutor(max_workers=browsers) as pool:
        failed = sum(pool.map(lambda number: play_one(number, folder), range(1, count + 1)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
