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
import tempfile
import time

from devtools import ROOT, Browser, problems_in, serve

TIME_LIMIT_S = 60


def check(browser, url):
    target = browser.send("Target.createTarget", url="about:blank")["targetId"]
    session = browser.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
    for domain in ("Runtime", "Log", "Page"):
        browser.send(f"{domain}.enable", session)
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
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(profile)
        server = serve()
        try:
            problems = check(browser, f"http://127.0.0.1:{server.server_port}/probe.html")
        finally:
            browser.close()
            server.shutdown()
    for problem in problems:
        print(f"FAILED: {problem}")
    print("probe failed" if problems else "probe passed: every library started in the browser")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
