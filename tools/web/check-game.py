#!/usr/bin/env python3
"""Plays the game's page (build-web/index.html) in headless Chromium with touches.

Serves build-web/ on a free loopback port and drives Chromium through the DevTools protocol on a
pipe: start-up until every sound clip is made, the sound held until the first tap and started
by it, the how-to-play pages, the page hidden behind another tab and shown again, the window
losing focus and getting it back while the page is shown, the main menu's about page, a run held with one and then two fingers, its results, the run watched again
and skipped to its results, and a reload that must show the best score and the best run kept.
Saves a screenshot of each scene as build-web/web-*.png, prints the download's compressed
size, the first frame's time, how long the sound clips took, the game's own work per frame in
the run and the frame rate the browser reaches, and fails on a console error, an uncaught
exception, a step the game does not reach in its time, or a figure over its budget.
"""
import gzip
import os
import sys
import time

from devtools import ROOT, Failure, problems_in, run_check
from gamepage import (ABOUT, HOW_TO_PLAY, HOW_TO_PLAY_PAGES, PLAY, START_RUN, STEP_LIMIT_S,
                      WATCH, Page, best_score, stored_run_score, stored_setting, wait_stored)

DOWNLOAD_BUDGET_MB = 8.0
FIRST_FRAME_BUDGET_MS = 3000.0
FRAME_WORK_BUDGET_MS = 4.0
# A run ends when its fuel is spent; held forward the rocket spends it in well under this.
RUN_LIMIT_S = 240
# Long enough for a few frames of a page that would still run while hidden.
HIDDEN_S = 1
# The state of the page's audio context, or 'none' before SDL opens it.
AUDIO_STATE = ("(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state "
               ": 'none')")


def download_size_mb():
    total = 0
    for name in ("index.wasm", "index.js", "index.data"):
        with open(os.path.join(ROOT, name), "rb") as part:
            total += len(gzip.compress(part.read(), compresslevel=9))
    return total / 1e6


def frame_rate(page, seconds=3):
    """Frames a second that requestAnimationFrame reaches, counted inside the page."""
    return page.evaluate("new Promise(done => { const times = []; const next = t => { "
                         "times.push(t); if (t - times[0] < %d) requestAnimationFrame(next); "
                         "else done((times.length - 1) * 1000 / (t - times[0])); }; "
                         "requestAnimationFrame(next); })" % (seconds * 1000), wait=True)


def start_up(page, url):
    page.send("Page.navigate", url=url)
    first_frame = page.wait_for("typeof Module !== 'undefined' && Module.firstFrameAt",
                                "the first frame")
    print(f"first frame: {first_frame:.0f} ms after the page began to load "
          f"(budget {FIRST_FRAME_BUDGET_MS:.0f})")
    page.wait_for_scene("SplashScene")
    page.screenshot("web-splash.png")
    page.wait_for_scene("MainMenuScene")
    page.frames(30)
    return first_frame


def wait_for_clips(page, first_frame):
    """Every sound clip is made a slice a frame; prints how long that took."""
    made = page.wait_for("Module.clipsMade", "making every sound clip")
    print(f"sound clips: all made {made['at'] - first_frame:.0f} ms after the first frame, "
          f"in {made['frames']} frames, the game's work most {made['most']:.1f} ms a frame")


def start_sound(page):
    """The sound waits for the first gesture, as browsers ask, and the first tap starts it."""
    state = page.evaluate(AUDIO_STATE)
    print(f"sound before the first tap: {state}")
    if state == "running":
        raise Failure("the sound started before the first tap")
    page.tap(*HOW_TO_PLAY)
    page.wait_for(f"{AUDIO_STATE} === 'running'", "the sound starting on the first tap")
    print("sound after the first tap: running")


def hide_and_show(page):
    """Another tab in front hides the game's: its frames stop and its sound is suspended until
    it is shown again."""
    other = page.browser.send("Target.createTarget", url="about:blank")["targetId"]
    page.browser.send("Target.activateTarget", targetId=other)
    page.wait_for(f"document.hidden && {AUDIO_STATE} === 'suspended'",
                  "the sound suspended in a hidden page")
    before = page.evaluate("Module.framesRun")
    time.sleep(HIDDEN_S)
    ran = page.evaluate("Module.framesRun") - before
    print(f"hidden page: sound suspended, {ran} frames run in {HIDDEN_S} s")
    if ran:
        raise Failure(f"the game ran {ran} frames while its page was hidden")
    page.browser.send("Target.closeTarget", targetId=other)
    page.browser.send("Target.activateTarget", targetId=page.target)
    page.wait_for(f"!document.hidden && {AUDIO_STATE} === 'running' && "
                  f"Module.framesRun > {before}", "the game going on when shown again")
    print("shown again: frames go on, sound running")


def lose_focus(page):
    """The window losing focus with the page still shown (the address bar clicked, another
    window in front) holds nothing up: the page's only thread never waits for the focus to come
    back, which would freeze the tab for good. Headless Chromium hides a tab it takes the focus
    from, so the check sends the window's blur and focus events itself."""
    print("the window loses focus, the page still shown")
    page.evaluate("window.dispatchEvent(new FocusEvent('blur'))")
    page.frames(30)
    page.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
    page.frames(30)
    print("focus lost and back: frames go on")


def open_about(page):
    """The ABOUT button opens the about page, served beside the game, in a tab of its own."""
    page.touch("touchStart", [(0, *ABOUT)])
    page.frames(3)
    # The release opens the tab, which hides the game's until it is brought back.
    page.touch("touchEnd", [])
    deadline = time.monotonic() + STEP_LIMIT_S
    while time.monotonic() < deadline:
        for target in page.browser.send("Target.getTargets")["targetInfos"]:
            if target["type"] == "page" and target["url"].endswith("/assets/about.html"):
                print(f"about page: {target['url']}")
                page.browser.send("Target.closeTarget", targetId=target["targetId"])
                page.browser.send("Target.activateTarget", targetId=page.target)
                return
        time.sleep(0.1)
    raise Failure(f"the about page did not open within {STEP_LIMIT_S} s")


def read_how_to_play(page):
    page.wait_for_scene("HowToPlayScene")
    page.frames(10)
    page.screenshot("web-how-to-play.png")
    for _ in range(HOW_TO_PLAY_PAGES):
        page.tap(*HOW_TO_PLAY)
        page.frames(10)


def drive(page):
    """Holds the rocket with one finger, then two, until the run's best score is stored."""
    page.wait_for_scene("RunScene")
    page.frames(60)
    page.evaluate("Module.frameWork = []")
    page.touch("touchStart", [(0, 1000, 400)])
    page.frames(90)
    page.screenshot("web-run-touch.png")
    rate = frame_rate(page)
    page.touch("touchStart", [(0, 1000, 400), (1, 250, 400)])
    page.frames(20)
    page.touch("touchEnd", [(0, 1000, 400)])
    page.frames(20)
    page.touch("touchEnd", [])
    work = page.evaluate("Module.frameWork.slice()")
    page.touch("touchStart", [(0, 1000, 400)])
    best = 0
    deadline = time.monotonic() + RUN_LIMIT_S
    while not best and time.monotonic() < deadline:
        page.frames(30)
        best = best_score(page)
    page.touch("touchEnd", [])
    if not best:
        raise Failure(f"no best score was stored within {RUN_LIMIT_S} s")
    page.frames(120)
    page.screenshot("web-results.png")
    return rate, work, best


def stored_best_run(page):
    return page.evaluate("FS.analyzePath('/data/best_run.txt').exists")


def watch(page):
    """The watch button replays the run just played; a tap skips to its results again."""
    if not stored_best_run(page):
        raise Failure("the run that set the best was not kept as the best run")
    page.tap(*WATCH)
    page.wait_for("Module.watching === true", "the run's replay starting")
    page.frames(240)
    page.screenshot("web-watching.png")
    page.tap(640, 360)
    page.wait_for("Module.watching === false", "the replay skipping to its results")
    page.frames(30)
    page.screenshot("web-results-watched.png")
    print("watched the run again, and skipped to its results")


def play(browser, url):
    page = Page(browser)
    first_frame = start_up(page, url)
    page.screenshot("web-main-menu.png")
    wait_for_clips(page, first_frame)
    start_sound(page)
    read_how_to_play(page)
    hide_and_show(page)
    page.wait_for_scene("MainMenuScene")
    lose_focus(page)
    page.frames(30)
    open_about(page)
    page.frames(30)
    # The first play shows the pages again on the way, and comes back to the menu.
    page.tap(*PLAY)
    read_how_to_play(page)
    page.wait_for_scene("MainMenuScene")
    page.frames(30)
    page.tap(*PLAY)
    page.wait_for_scene("UpgradesScene")
    page.frames(30)
    page.screenshot("web-upgrades.png")
    page.tap(*START_RUN)
    rate, work, best = drive(page)
    print(f"best score stored: {best}")
    watch(page)
    wait_stored(page, "the best and its run",
                lambda p: stored_setting(p, "best_score") == best and stored_run_score(p) == best)
    start_up(page, url)
    page.screenshot("web-main-menu-reloaded.png")
    kept = best_score(page)
    print(f"best score after a reload: {kept}")
    problems = problems_in(browser.events)
    if kept != best:
        problems.append(f"the best score {best} came back as {kept} after a reload")
    if not stored_best_run(page):
        problems.append("the best run was not kept across a reload")
    return problems + over_budget(first_frame, rate, work)


def over_budget(first_frame, rate, work):
    problems = []
    size = download_size_mb()
    print(f"download: {size:.2f} MB gzipped, wasm + js + data (budget {DOWNLOAD_BUDGET_MB:.0f})")
    work = sorted(work)
    mean = sum(work) / len(work)
    print(f"game's work per frame in the run: mean {mean:.2f} ms, median "
          f"{work[len(work) // 2]:.2f}, 95th percentile {work[len(work) * 95 // 100]:.2f}, "
          f"most {work[-1]:.2f}, over {len(work)} frames (budget {FRAME_WORK_BUDGET_MS:.0f})")
    print(f"frame rate in headless Chromium: {rate:.1f} frames a second")
    if size > DOWNLOAD_BUDGET_MB:
        problems.append(f"the download is {size:.2f} MB")
    if first_frame > FIRST_FRAME_BUDGET_MS:
        problems.append(f"the first frame came {first_frame:.0f} ms after the page began")
    if mean > FRAME_WORK_BUDGET_MS:
        problems.append(f"the game's work per frame is {mean:.2f} ms")
    return problems


def main():
    return run_check("index.html", play, "the browser test passed", "the browser test failed")


if __name__ == "__main__":
    sys.exit(main())
