#!/usr/bin/env python3
"""Loads build-web/probe.html in headless Chromium and checks that it starts every library.

Serves build-web/ on a free loopback port, drives Chromium through the DevTools protocol on a
pipe (no extra package needed), prints what the page logs, saves a screenshot as
build-web/probe.png, and fails when the page logs an error, throws, or does not set its title to
"probe: ok" within the time limit.
"""
import base64
import os
import sys
import time

from devtools import ROOT, open_tab, problems_in, run_check

TIME_LIMIT_S = 60


def check(browser, url):
    _, session = open_tab(browser)
    browser.send("Page.navigate", session, url=url)
    deadline = time.monotonic() + TIME_LIMIT_S
    title = ""
    while time.monotonic() < deadline and title not in ("probe: ok", "probe: failed"):
        time.sleep(0.2)
        title = browser.send("Runtime.evaluate", session, expression="document.title")
        title = title["result"].get("value", "")
    shot = browser.send("Page.captureScreenshot", session, format="png")["data"]
    with open(os.path.join(ROOT, "probe.png"), "wb") as png:
        png.write(base64.b64decode(shot))
    problems = problems_in(browser.events)
    if title != "probe: ok":
        problems.append(f"page title is {title!r}")
    return problems


def main():
    return run_check("probe.html", check, "probe passed: every library started in the browser",
                     "probe failed")


if __name__ == "__main__":
    sys.exit(main())
