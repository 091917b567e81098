#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game's page (build-web/index.html) in headless Chromium with the origin's storage
quota set to 40 KB (Storage.overrideQuotaForOrigin) before the page loads, too little for the
best run.

A run sets a best, whose store IndexedDB refuses: the page must say so in a line of its own
text, the game must go on, and nothing of the best may be lost. Once the quota is lifted and
the page hidden, the store is tried again and lands: the line goes, IndexedDB holds the best and
its run, and a new tab reads them back. Fails on a console error, an uncaught exception or a step
the page does not reach in its time.
"""
import sys
import urllib.parse

from devtools import Failure, run_check
from gamepage import (Page, best_score, open_game, play_to_best, problems_of_a_new_tab,
                      stored_run_score, stored_setting, wait_stored)

QUOTA_BYTES = 40960
STATUS = "document.getElementById('save-status')"
SHOWN_STATUS = f"!{STATUS}.hidden && document.body.innerText.includes({STATUS}.textContent)"


def hide(page):
    """A blank tab in front hides the page; returns to it."""
    other = page.browser.send("Target.createTarget", url="about:blank")["targetId"]
    page.browser.send("Target.activateTarget", targetId=other)
    page.wait_for("document.hidden", "the page hidden")
    page.browser.send("Target.closeTarget", targetId=other)
    page.browser.send("Target.activateTarget", targetId=page.target)


def refuse_best(page):
    best = play_to_best(page)
    try:
        text = page.wait_for(f"{SHOWN_STATUS} && {STATUS}.textContent", "the page saying why")
    except Failure as failure:
        raise Failure(f"{failure}; IndexedDB holds a best run of score {stored_run_score(page)}")
    print(f"the page says: {text}")
    if "storage is full" not in text:
        raise Failure(f"the page gave another reason: {text}")
    if stored_run_score(page) == best:
        raise Failure(f"the best run was stored with a quota of {QUOTA_BYTES} bytes")
    frames = page.evaluate("Module.framesRun")
    page.frames(60)
    if page.evaluate("Module.framesRun") <= frames or best_score(page) != best:
        raise Failure("the game did not go on with its best after the refused store")
    size = page.evaluate("FS.stat('/data/best_run.txt').size")
    print(f"the game goes on, best {best} kept in memory with its run of {size} bytes")
    return best


def store_again(page, origin, best):
    page.send("Storage.overrideQuotaForOrigin", origin=origin)
    hide(page)
    wait_stored(page, "the best and its run, once the quota was lifted",
                lambda p: stored_setting(p, "best_score") == best and stored_run_score(p) == best)
    page.wait_for(f"{STATUS}.hidden", "the page's line going once stored")
    print("quota lifted: stored, and the page's line is gone")


def play(browser, url):
    origin = "{0.scheme}://{0.netloc}".format(urllib.parse.urlsplit(url))
    page = Page(browser)
    # IndexedDB goes on allowing, for up to 30 s, what the quota let it have when it last asked:
    # a quota lowered after the page's first store might not hold yet at the best's store.
    page.send("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=QUOTA_BYTES)
    open_game(page, url)
    best = refuse_best(page)
    store_again(page, origin, best)
    return problems_of_a_new_tab(browser, url, best)


def main():
    return run_check("index.html", play, "the full-storage check passed",
                     "the full-storage check failed")


if __name__ == "__main__":
    sys.exit(main())
