# SPDX-License-Identifier: MIT
"""The game's page in a tab of headless Chromium, as the browser checks play it: touches in the
game's screen pixels, waits with a bound, screenshots, and where the page's buttons are.
"""
import base64
import os
import time

from devtools import ROOT, Failure, open_tab, problems_in

# A phone held sideways, in CSS pixels.
VIEWPORT = (844, 390)
SCREEN = (1280, 720)
STEP_LIMIT_S = 60


class Page:
    """The game's tab: JavaScript evaluated in it, touches sent to it, screenshots of it."""

    def __init__(self, browser):
        self.browser = browser
        self.target, self.session = open_tab(browser)
        width, height = VIEWPORT
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=True)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def send(self, method, **params):
        return self.browser.send(method, self.session, **params)

    def evaluate(self, expression, wait=False):
        reply = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                          awaitPromise=wait)
        if "exceptionDetails" in reply:
            raise Failure(f"{expression}: {reply['exceptionDetails'].get('text')}")
        return reply["result"].get("value")

    def wait_for(self, expression, what, limit=STEP_LIMIT_S):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        raise Failure(f"{what} did not happen within {limit} s")

    def wait_for_scene(self, scene):
        self.wait_for(f"typeof Module !== 'undefined' && Module.scene === '{scene}'", scene)
        print(f"scene: {scene}")

    def screenshot(self, name):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        path = os.path.join(ROOT, name)
        with open(path, "wb") as png:
            png.write(base64.b64decode(data))
        print(f"screenshot: {os.path.normpath(path)}")

    def touch(self, kind, points):
        """Sends a touch event; points are (id, x, y) in the game's screen pixels, y down."""
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[dict(id=i, **to_page(x, y)) for i, x, y in points])

    def tap(self, x, y):
        self.touch("touchStart", [(0, x, y)])
        self.frames(3)
        self.touch("touchEnd", [])
        self.frames(3)

    def frames(self, count):
        """Waits for the browser to draw a number of frames; a hidden page draws none."""
        drawn = self.evaluate("new Promise(done => { let left = %d; const next = () => "
                              "--left > 0 ? requestAnimationFrame(next) : done(true); "
                              "requestAnimationFrame(next); setTimeout(() => done(false), %d); })"
                              % (count, STEP_LIMIT_S * 1000), wait=True)
        if not drawn:
            raise Failure(f"the page drew no {count} frames within {STEP_LIMIT_S} s")


def to_page(x, y):
    """The game's screen pixel where the page letterboxes it, in CSS pixels."""
    scale = min(VIEWPORT[0] / SCREEN[0], VIEWPORT[1] / SCREEN[1])
    left = (VIEWPORT[0] - SCREEN[0] * scale) / 2
    top = (VIEWPORT[1] - SCREEN[1] * scale) / 2
    return {"x": left + x * scale, "y": top + y * scale}


# Buttons in the game's screen pixels (y down), from scenes/MainMenuSceneBuilder.cpp and
# scenes/UpgradesSceneBuilder.cpp.
PLAY = (640, 395)
HOW_TO_PLAY = (340, 590)
ABOUT = (740, 590)
START_RUN = (640, 615)
# From scenes/RunPanelsBuilder.cpp: the results' small watch button.
WATCH = (970, 555)
HOW_TO_PLAY_PAGES = 4


def best_score(page):
    return page.evaluate("(() => { try { const text = FS.readFile('/data/settings.txt', "
                         "{encoding: 'utf8'}); const m = text.match(/^best_score=(\\d+)/m); "
                         "return m ? Number(m[1]) : 0; } catch (e) { return 0; } })()")


# From scenes/MainMenuSceneBuilder.cpp: the settings panel's button, its music button and the
# panel's back button.
SETTINGS = (540, 590)
MUSIC = (490, 380)
SETTINGS_BACK = (640, 580)
# A run ends when its fuel is spent; held forward the rocket spends it in well under this.
RUN_LIMIT_S = 240


def open_game(page, url):
    """Loads the page in the tab and waits for the main menu."""
    page.send("Page.navigate", url=url)
    page.wait_for_scene("MainMenuScene")
    page.frames(30)


def start_run(page):
    """From the main menu to a run (the first play shows the how-to-play pages on the way)."""
    page.tap(*PLAY)
    scene = page.wait_for("['HowToPlayScene', 'UpgradesScene'].includes(Module.scene) && "
                          "Module.scene", "the way to a run")
    if scene == "HowToPlayScene":
        for _ in range(HOW_TO_PLAY_PAGES):
            page.frames(10)
            page.tap(*HOW_TO_PLAY)
        page.wait_for_scene("MainMenuScene")
        page.frames(30)
        page.tap(*PLAY)
    page.wait_for_scene("UpgradesScene")
    page.frames(30)
    page.tap(*START_RUN)
    page.wait_for_scene("RunScene")


def play_to_best(page):
    """From the main menu, plays a run held forward until it stores a best above the one
    stored before; returns it."""
    before = best_score(page)
    start_run(page)
    page.frames(60)
    page.touch("touchStart", [(0, 1000, 400)])
    best = before
    deadline = time.monotonic() + RUN_LIMIT_S
    while best <= before and time.monotonic() < deadline:
        page.frames(30)
        best = best_score(page)
    page.touch("touchEnd", [])
    if best <= before:
        raise Failure(f"no best above {before} was stored within {RUN_LIMIT_S} s")
    print(f"best score set: {best}")
    return best


def problems_of_a_new_tab(browser, url, best):
    """Opens the game in a new tab: the problems the browser reported, and a problem unless the
    tab reads the stored best and its run back."""
    restarted = Page(browser)
    open_game(restarted, url)
    kept = best_score(restarted)
    run = restarted.evaluate("FS.analyzePath('/data/best_run.txt').exists")
    print(f"a new tab: best {kept}, best run kept: {run}")
    problems = problems_in(browser.events)
    if kept != best or not run:
        problems.append(f"a new tab read best {kept} (stored {best}) and best run {run}")
    return problems


def toggle_music(page):
    """From the main menu: the settings panel, its music button, and back."""
    page.tap(*SETTINGS)
    page.frames(20)
    page.tap(*MUSIC)
    page.frames(20)
    page.tap(*SETTINGS_BACK)
    page.frames(20)


STORED_FILES = ("settings.txt", "leaderboard.txt")
# A read of IndexedDB answers at once but for a store's transaction under way.
STORED_READ_LIMIT_S = 5


def stored_file(page, name):
    """The text of a data file as IndexedDB holds it now, or None."""
    read = page.evaluate(
        "new Promise(done => { setTimeout(() => done({late: true}), %d); "
        "const open = indexedDB.open('/data'); "
        "open.onupgradeneeded = () => open.transaction.abort(); "
        "open.onerror = () => done(null); "
        "open.onsuccess = () => { const db = open.result; try { "
        "const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA')"
        ".get('/data/%s'); get.onsuccess = () => { db.close(); done(get.result ? "
        "new TextDecoder().decode(get.result.contents) : null); }; "
        "get.onerror = () => { db.close(); done(null); }; "
        "} catch (e) { db.close(); done(null); } }; })" % (STORED_READ_LIMIT_S * 1000, name),
        wait=True)
    if isinstance(read, dict):
        raise Failure(f"IndexedDB did not answer a read of {name} within {STORED_READ_LIMIT_S} s")
    return read


def record(text, key, separator):
    """The number of a "key=N" or "key N" line of a data file's text, or None."""
    for line in (text or "").splitlines():
        if line.startswith(key + separator):
            return int(line[len(key) + 1:])
    return None


def stored_setting(page, key):
    return record(stored_file(page, "settings.txt"), key, "=")


def stored_run_score(page):
    """The score of the best run IndexedDB holds, or None."""
    return record(stored_file(page, "best_run.txt"), "score", " ")


def wait_stored(page, what, expression, limit=STEP_LIMIT_S):
    """Waits until expression(page) is true of what IndexedDB holds."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if expression(page):
            return
        time.sleep(0.2)
    held = {name: stored_file(page, name) for name in STORED_FILES}
    raise Failure(f"{what} was not stored within {limit} s; IndexedDB holds {held}")
