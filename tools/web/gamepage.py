# SPDX-License-Identifier: MIT
"""The game's page in a tab of headless Chromium, as the browser checks play it: touches in the
game's screen pixels, waits with a bound, screenshots, and where the page's buttons are.
"""
import base64
import os
import time

from devtools import ROOT, Failure, open_tab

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
