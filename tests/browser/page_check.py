#!/usr/bin/env python3
"""Opens a page in headless Chromium, as a user's browser would, and tells
what it shows: Debian's chromium driven through its DevTools protocol on a
pipe (--remote-debugging-pipe), with Python's standard library alone.

    page_check.py PAGE.html OUTPUT-FOLDER [--chromium PROGRAM] [--hover SELECTOR CANVAS]

The page is opened twice, at a desktop's width and at a phone's, with every
address the network could reach blocked (no name resolves, the proxy is a
closed port). Each time it prints one JSON line: every request the page
made, every error its scripts threw or logged, each canvas's size and
whether anything is drawn on it, the page's text, its tables' cells and the
count of each element; and it saves a screenshot of the whole page (desktop.png,
phone.png), the desktop's whole page at half its size
(desktop-overview.png) and the phone's first screen (phone-screen.png) in
OUTPUT-FOLDER. With --hover, it then points at the first element the CSS
selector finds and tells whether the canvas of that id looks otherwise
and whether the element is marked active. What those must be is the
caller's to judge.
"""
import argparse
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

# Each view: its name, the window's width and height, whether it is a
# phone's, and besides the whole page at its size the pictures it saves:
# the whole page smaller (scale below 1) or its first screen (scale 1).
WIDTHS = (("desktop", 1280, 900, False, ("overview", 0.5)),
          ("phone", 390, 800, True, ("screen", 1)))

# Run in the page: each canvas against an empty one of its size, and the
# page as a reader sees it.
LOOK = r"""
(() => {
    const canvases = [...document.querySelectorAll("canvas")].map((c) => {
        const blank = document.createElement("canvas");
        blank.width = c.width;
        blank.height = c.height;
        const pixels = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
        let inked = 0;
        for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 0) ++inked;
        return { id: c.id, width: c.width, height: c.height,
                 drawn: c.width > 0 && c.height > 0 && c.toDataURL() !== blank.toDataURL(),
                 inked: inked };
    });
    const count = {};
    for (const e of document.querySelectorAll("*")) {
        const tag = e.tagName.toLowerCase();
        count[tag] = (count[tag] || 0) + 1;
    }
    return JSON.stringify({
        title: document.title,
        heading: document.querySelector("h1") ? document.querySelector("h1").textContent : null,
        headings: [...document.querySelectorAll("h2")].map((h) => h.textContent),
        state: document.documentElement.dataset.report || null,
        text: document.body.innerText,
        canvases: canvases,
        tables: [...document.querySelectorAll("table")].map((t) => ({
            id: t.id,
            rows: [...t.rows].map((r) => [...r.cells].map((c) => c.textContent)),
        })),
        elements: count,
        width: document.documentElement.scrollWidth,
        viewport: window.innerWidth,
        injected: typeof window.injected !== "undefined",
    });
})()
"""

# Resolves after two frames: whatever the page laid out on its load is
# drawn by then.
FRAMES = "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))"


class Browser:
    def __init__(self, program, profile, log):
        commands_read, self.commands = os.pipe()
        self.answers, answers_written = os.pipe()

        def descriptors():
            # The protocol's pipes are descriptors 3 and 4 of the browser.
            a, b = os.dup(commands_read), os.dup(answers_written)
            os.dup2(a, 3)
            os.dup2(b, 4)
            os.set_inheritable(3, True)
            os.set_inheritable(4, True)

        arguments = [program, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + profile, "--remote-debugging-pipe",
                     # No address reachable: a page that asked the network for
                     # anything would go without it.
                     "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=127.0.0.1:9",
                     "--hide-scrollbars", "--force-color-profile=srgb"]
        # The sandbox needs a user's namespaces; root (CI) runs without.
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        self.process = subprocess.Popen(arguments + ["about:blank"], preexec_fn=descriptors,
                                        close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=log)
        os.close(commands_read)
        os.close(answers_written)
        self.buffer = b""
        self.last = 0
        self.events = []

    def send(self, method, params=None, session=None):
        self.last += 1
        message = {"id": self.last, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            answer = self.read()
            if answer.get("id") == self.last:
                if "error" in answer:
                    raise RuntimeError(method + ": " + json.dumps(answer["error"]))
                return answer["result"]
            self.events.append(answer)

    def read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.answers, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser closed its end of the protocol")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def wait_for(self, method):
        while True:
            for i, e in enumerate(self.events):
                if e.get("method") == method:
                    return self.events.pop(i)
            self.events.append(self.read())

    def close(self, politely=True):
        if politely:
            try:
                self.send("Browser.close")
            except RuntimeError:
                pass
        try:
            self.process.wait(timeout=20 if politely else 0)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class TookTooLong(Exception):
    pass


def too_long(signal_number, frame):
    raise TookTooLong("the browser did not answer within %d s" % LIMIT)


# Every wait on the browser is bounded by this, so that a browser that
# hangs is ended and never outlives the check.
LIMIT = 90


def evaluate(browser, session, expression):
    return browser.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                             "awaitPromise": True}, session)["result"].get("value")


# The mouse moved onto the element: whether the canvas changed, and the
# element's classes.
def hover(browser, session, selector, canvas):
    pixels = "document.getElementById(%s).toDataURL()" % json.dumps(canvas)
    before = evaluate(browser, session, pixels)
    box = json.loads(evaluate(browser, session, """(() => {
        const e = document.querySelector(%s);
        e.scrollIntoView({block: "center"});
        const r = e.getBoundingClientRect();
        return JSON.stringify({x: r.left + r.width / 2, y: r.top + r.height / 2});
    })()""" % json.dumps(selector)))
    browser.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": box["x"], "y": box["y"]},
                 session)
    evaluate(browser, session, FRAMES)
    after = evaluate(browser, session, pixels)
    classes = evaluate(browser, session, "document.querySelector(%s).className" % json.dumps(selector))
    return {"selector": selector, "canvas": canvas, "changed": before != after, "classes": classes}


def look(browser, url, width, height, mobile, shot, extra, pointed=None):
    target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
    session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    for domain in ("Page", "Network", "Runtime", "Log"):
        browser.send(domain + ".enable", {}, session)
    browser.send("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile}, session)
    browser.events.clear()
    browser.send("Page.navigate", {"url": url}, session)
    browser.wait_for("Page.loadEventFired")
    browser.send("Runtime.evaluate", {"expression": FRAMES, "awaitPromise": True}, session)
    seen = json.loads(browser.send("Runtime.evaluate", {"expression": LOOK, "returnByValue": True},
                                   session)["result"]["value"])
    metrics = browser.send("Page.getLayoutMetrics", {}, session)["cssContentSize"]
    picture = browser.send("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": True,
        "clip": {"x": 0, "y": 0, "width": width, "height": metrics["height"], "scale": 1}}, session)
    with open(shot + ".png", "wb") as f:
        f.write(base64.b64decode(picture["data"]))
    suffix, scale = extra
    picture = browser.send("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": True,
        "clip": {"x": 0, "y": 0, "width": width,
                 "height": metrics["height"] if scale < 1 else height, "scale": scale}}, session)
    with open(shot + "-" + suffix + ".png", "wb") as f:
        f.write(base64.b64decode(picture["data"]))
    # What the page asked for, and what went wrong in it.
    seen["requests"] = [e["params"]["request"]["url"] for e in browser.events
                        if e.get("method") == "Network.requestWillBeSent"]
    seen["errors"] = [e["params"]["exceptionDetails"].get("text", "") + " " +
                      json.dumps(e["params"]["exceptionDetails"].get("exception", {}).get("description", ""))
                      for e in browser.events if e.get("method") == "Runtime.exceptionThrown"]
    seen["errors"] += [e["params"]["entry"]["text"] for e in browser.events
                       if e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "error"]
    seen["errors"] += [" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"])
                       for e in browser.events
                       if e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "error"]
    if pointed:
        seen["hover"] = hover(browser, session, *pointed)
    browser.send("Target.closeTarget", {"targetId": target})
    return seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("page")
    parser.add_argument("output")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--hover", nargs=2, metavar=("SELECTOR", "CANVAS"))
    a = parser.parse_args()
    url = "file://" + os.path.abspath(a.page)
    os.makedirs(a.output, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="page-check-")
    try:
        with open(os.path.join(a.output, "chromium.log"), "wb") as log:
            browser = Browser(a.chromium, profile, log)
            signal.signal(signal.SIGALRM, too_long)
            signal.alarm(LIMIT)
            politely = True
            try:
                for name, width, height, mobile, extra in WIDTHS:
                    seen = look(browser, url, width, height, mobile,
                                os.path.join(a.output, name), extra, a.hover)
                    seen["view"] = name
                    print(json.dumps(seen))
            except TookTooLong:
                politely = False
                raise
            finally:
                signal.alarm(0)
                browser.close(politely)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
