#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game's page (build-web/index.html) in two tabs of one headless Chromium profile.

Tab A and tab B open the page; while a third party holds the page's save lock, A plays a run
that sets a best (its store waits) and B, which read the data folder before that best, turns the
music off (its store waits too). Once the lock is let go each tab stores in turn, the second
reading what the first stored and merging: IndexedDB must then hold A's best with A's run and
leaderboard entry, A's how-to-play mark and B's music setting, and a new tab must read them back.
Fails on a console error, an uncaught exception or a step the page does not reach in its time.
"""
import sys

from devtools import Failure, run_check
from gamepage import (Page, best_score, open_game, play_to_best, problems_of_a_new_tab, record,
                      stored_file, stored_run_score, stored_setting, toggle_music, wait_stored)

# Web Locks are the origin's: a lock taken in a tab of the page holds off every tab's store.
HOLD_LOCK = ("new Promise(held => navigator.locks.request('synced-folder:/data', () => "
             "new Promise(release => { window.releaseSaveLock = release; held(true); })))")


def memory_holds(name, text):
    """A JavaScript expression: true when the tab's data file in memory holds the text."""
    return (f"(() => {{ try {{ return FS.readFile('/data/{name}', {{encoding: 'utf8'}})"
            f".includes('{text}'); }} catch (e) {{ return false; }} }})()")


def activate(page):
    page.browser.send("Target.activateTarget", targetId=page.target)
    page.frames(10)


def both_tabs_merged(page, best):
    return (stored_setting(page, "best_score") == best and stored_setting(page, "music") == 0 and
            stored_setting(page, "how_to_play_seen") == 1 and stored_run_score(page) == best and
            record(stored_file(page, "leaderboard.txt"), "best_distance_score", " ") == best)


def play(browser, url):
    a = Page(browser)
    open_game(a, url)
    wait_stored(a, "the first launch's settings", lambda p: stored_setting(p, "music") == 1)
    b = Page(browser)
    open_game(b, url)
    print("tab B read the data folder: no best yet")
    b.evaluate(HOLD_LOCK, wait=True)
    activate(a)
    best = play_to_best(a)
    # The results report the score to the leaderboard a few frames after the best; a hidden
    # tab runs no frames, so A's entry is only there to store once A has drawn them.
    a.wait_for(memory_holds("leaderboard.txt", f"best_distance_score {best}"),
               "A's leaderboard entry")
    if stored_setting(a, "best_score"):
        raise Failure("a tab stored while another held the save lock")
    activate(b)
    toggle_music(b)
    if best_score(b):
        raise Failure("tab B read tab A's best while the save lock was held")
    b.evaluate("window.releaseSaveLock()")
    print("save lock let go")
    # A stays hidden, as a player who went on in B leaves it: its store is no frame's work (the
    # lock's, IndexedDB's and the channel's callbacks), so it lands with no frame drawn.
    wait_stored(b, "A's best, its run and leaderboard entry with B's music setting",
                lambda p: both_tabs_merged(p, best))
    print(f"stored: best {best} with its run and leaderboard entry, how-to-play seen (A), "
          f"music off (B)")
    return problems_of_a_new_tab(browser, url, best)


def main():
    return run_check("index.html", play, "the two-tab check passed", "the two-tab check failed")


if __name__ == "__main__":
    sys.exit(main())
