"""Headless Chromium driven through the DevTools protocol on a pipe, and a loopback server of
build-web/: what the browser checks share (check-probe.py, check-game.py, check-two-tabs.py,
check-full-storage.py). Standard library only.
"""
import fcntl
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build-web")
# As the machine's doc lists them: no background connections, which this network refuses. The
# software WebGL renderer is what a headless machine without a GPU has. The autoplay policy is
# Chromium's own, as a visitor's browser has it: sound waits for the first gesture.
# Every command is answered at once but for a page's own waits, which are bounded by less.
REPLY_LIMIT_S = 120
FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--enable-unsafe-swiftshader", "--window-size=800,700", "--remote-debugging-pipe"]


class Handler(http.server.SimpleHTTPRequestHandler):
    """Serves build-web/ without a log line per request, and an empty icon for the page."""

    def do_GET(self):
        if self.path == "/favicon.ico":
            self.send_response(204)
            self.end_headers()
            return
        super().do_GET()

    def log_message(self, *args):
        pass


def serve():
    handler = functools.partial(Handler, directory=ROOT)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Chromium with the DevTools protocol on fds 3 (commands) and 4 (replies and events)."""

    def __init__(self, profile):
        to_browser, self.commands = os.pipe()
        self.replies, from_browser = os.pipe()
        # Out of the way of 3 and 4, so that placing one end there does not close the other.
        to_browser, from_browser = (fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
                                    for fd in (to_browser, from_browser))

        def place_pipe_ends():
            os.dup2(to_browser, 3)
            os.dup2(from_browser, 4)

        flags = FLAGS + [f"--user-data-dir={profile}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium does not start as root otherwise.
        # Python's own descriptors close at exec; only the two placed ones, inheritable, stay.
        self.process = subprocess.Popen([shutil.which("chromium")] + flags + ["about:blank"],
                                        close_fds=False, preexec_fn=place_pipe_ends,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def send(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            reply = self.receive()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def receive(self):
        while b"\0" not in self.buffer:
            ready, _, _ = select.select([self.replies], [], [], REPLY_LIMIT_S)
            if not ready:
                raise Failure(f"Chromium said nothing for {REPLY_LIMIT_S} s")
            chunk = os.read(self.replies, 65536)
            if not chunk:
                raise RuntimeError("Chromium closed the DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def problems_in(events):
    """Prints the page's console lines and returns those that are errors."""
    problems = []
    for event in events:
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            print(f"console.{params['type']}: {text}")
            if params["type"] in ("error", "assert"):
                problems.append(text)
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            text = details.get("exception", {}).get("description", details.get("text"))
            print(f"exception: {text}")
            problems.append(text)
        elif method == "Log.entryAdded":
            entry = params["entry"]
            print(f"browser {entry['level']}: {entry['text']} {entry.get('url', '')}".rstrip())
            if entry["level"] == "error":
                problems.append(entry["text"])
    return problems


class Failure(Exception):
    """A step of a check that did not come about in time."""


def open_tab(browser):
    """A new blank tab with its console, log and page events on: its target and session."""
    target = browser.send("Target.createTarget", url="about:blank")["targetId"]
    session = browser.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
    for domain in ("Runtime", "Log", "Page"):
        browser.send(f"{domain}.enable", session)
    return target, session


def run_check(page, check, passed, failed):
    """Serves build-web/, runs check(browser, url of page) in a fresh headless Chromium and
    prints the problems it returns (with the console's errors when a step failed) and `passed`
    or `failed`; returns the exit code."""
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(profile)
        server = serve()
        try:
            problems = check(browser, f"http://127.0.0.1:{server.server_port}/{page}")
        except Failure as failure:
            problems = problems_in(browser.events) + [str(failure)]
        finally:
            browser.close()
            server.shutdown()
    for problem in problems:
        print(f"FAILED: {problem}")
    print(failed if problems else passed)
    return 1 if problems else 0
