#!/usr/bin/env python3
"""The page in headless Chromium (software GPU, served on 127.0.0.1): it loads and draws; the victory script handed
over by ?input= plays to "Victory" in the page's console, line for line as the desktop program's headless run when
it is given; real touch events through the debugging protocol start a battle and spawn units; a reload shows the
next stage (the store survived), and so does one with the server gone (the page's worker kept its files).
Screenshots go to OUT_DIR. Exit 77 (skipped) where Chromium or the web build is missing or Chromium does not start.

usage: PageInBrowserTest.py WEB_BUILD VICTORY_SCRIPT OUT_DIR [NATIVE_KARVOLD]"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "..", "platform", "web")]
from page_browser import Browser, DidNotStart  # noqa: E402
from page_server import Server  # noqa: E402

SKIP = 77
# The software GPU draws a frame in tens of milliseconds; the script's 44 s of game time run undrawn in between.
RUN_TIMEOUT = 300
STEP_TIMEOUT = 120
# From the start of the page's navigation, served from this machine.
FIRST_FRAME_MS = 3000
# The picture size of a headless run, in which the input scripts' points are given (origin bottom left).
SCRIPT_WIDTH, SCRIPT_HEIGHT = 1280, 720

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def frame_lines(lines):
    return [line for line in lines if line.startswith("frame ") and "Drawing with" not in line]


def native_lines(karvold, script):
    run = subprocess.run([karvold, "headless", "--input", script], capture_output=True, text=True, timeout=300)
    return frame_lines(run.stderr.splitlines())


def open_page(browser, url, width, height, ratio, touch):
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                 mobile=touch)
    browser.page("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)
    start = len(browser.console)
    browser.page("Page.navigate", url=url)
    return start


def scripted_run_and_reload(server, chromium, script, out, karvold, scratch):
    with open(os.path.join(scratch, "chromium-run.log"), "w") as log:
        browser = Browser(chromium, os.path.join(scratch, "profile-run"), log)
        try:
            start = open_page(browser, server.url + "index.html?input=victory", SCRIPT_WIDTH, SCRIPT_HEIGHT, 1, False)
            drawn = browser.wait_for_console("Drawing with", STEP_TIMEOUT, start)
            if not check(drawn is not None, "the page loads and opens its WebGL 2 canvas"):
                print("\n".join(browser.console[start:]))
                return
            print("  " + browser.console[drawn])
            first = None
            end = time.monotonic() + STEP_TIMEOUT
            while first is None and time.monotonic() < end:
                first = browser.evaluate("Module.firstFrameMs")
                time.sleep(0.05)
            check(first is not None and first <= FIRST_FRAME_MS, "the first frame comes within %d ms of the page's "
                  "start: %s ms" % (FIRST_FRAME_MS, "no" if first is None else round(first)))
            over = browser.wait_for_console("the run is over", RUN_TIMEOUT, start)
            lines = browser.console[start:]
            check(over is not None, "the scripted run ends")
            check(any("battle finished: Victory" in line for line in lines),
                  'the victory script ends in "battle finished: Victory" in the page\'s console')
            if karvold:
                expected = native_lines(karvold, script)
                got = frame_lines(lines)
                if not check(got == expected, "the page's log is the desktop program's headless log, line for line"):
                    print("  page:   " + "\n  page:   ".join(got))
                    print("  native: " + "\n  native: ".join(expected))
            browser.screenshot(os.path.join(out, "page-victory.png"))
            # The store is written back as the run goes; a reload reads it back, once the last write has landed.
            end = time.monotonic() + STEP_TIMEOUT
            while browser.evaluate("Module.karvoldStoreBusy()") and time.monotonic() < end:
                time.sleep(0.1)
            start = len(browser.console)
            browser.page("Page.navigate", url=server.url + "index.html")
            lobby = browser.wait_for_console("lobby stage:", STEP_TIMEOUT, start)
            shown = browser.console[lobby] if lobby is not None else "(no lobby line)"
            check(shown.endswith("lobby stage: 2"), "after a reload the lobby shows the next stage: " + shown)
            start = len(browser.console)
            browser.page("Page.navigate", url=server.url + "index.html?input=nosuch")
            refused = browser.wait_for_console("karvold: the page has no input script nosuch", STEP_TIMEOUT, start)
            check(refused is not None and browser.console[refused].endswith("takes one of: victory"),
                  "an unknown script is refused, naming the ones there are: " +
                  (browser.console[refused] if refused is not None else "(no line)"))
            # Offline: with the server gone, the page's worker answers from the files it kept.
            end = time.monotonic() + STEP_TIMEOUT
            kept = "navigator.serviceWorker.ready.then(() => caches.open('karvold-page')).then(c => c.keys())" \
                   ".then(k => navigator.serviceWorker.controller !== null && k.length >= 8)"
            while not browser.evaluate(kept) and time.monotonic() < end:
                time.sleep(0.2)
            server.close()
            start = len(browser.console)
            browser.page("Page.navigate", url=server.url + "index.html")
            lobby = browser.wait_for_console("lobby stage:", STEP_TIMEOUT, start)
            shown = browser.console[lobby] if lobby is not None else "(no lobby line)"
            check(shown.endswith("lobby stage: 2"), "with the server gone the page plays offline: " + shown)
        finally:
            browser.close()


def touch_run(server, chromium, script, out, scratch):
    # A phone's shape: 960 x 540 CSS pixels at a pixel ratio of 2, touch only.
    width, height, ratio = 960, 540, 2
    with open(script) as f:
        events = json.load(f)["events"]
    tap = next(e["touch"] for e in events if "touch" in e)
    swipe = next(e["swipe"] for e in events if "swipe" in e)

    def css(point):
        return point[0] * width / SCRIPT_WIDTH, (SCRIPT_HEIGHT - point[1]) * height / SCRIPT_HEIGHT

    with open(os.path.join(scratch, "chromium-touch.log"), "w") as log:
        browser = Browser(chromium, os.path.join(scratch, "profile-touch"), log)
        try:
            start = open_page(browser, server.url + "index.html", width, height, ratio, True)
            drawn = browser.wait_for_console("Drawing with", STEP_TIMEOUT, start)
            check(drawn is not None and browser.console[drawn].endswith("into 1920 x 1080 pixels"),
                  "the canvas fills the page at the device's pixel ratio: " +
                  (browser.console[drawn] if drawn is not None else "(no line)"))
            if not check(browser.wait_for_console("screen opened: LobbyScreen", STEP_TIMEOUT, start) is not None,
                         "the lobby opens"):
                return
            time.sleep(0.5)
            browser.touch("touchStart", [css(tap)])
            time.sleep(0.15)
            browser.touch("touchEnd", [])
            check(browser.wait_for_console("battle started", STEP_TIMEOUT, start) is not None,
                  "a touch on the lobby's button starts a battle")
            check(browser.wait_for_console("screen opened: BattleScreen", STEP_TIMEOUT, start) is not None,
                  "the battle screen opens")
            time.sleep(1.0)
            steps = 15
            (x0, y0), (x1, y1) = css(swipe["from"]), css(swipe["to"])
            browser.touch("touchStart", [(x0, y0)])
            for step in range(1, steps + 1):
                time.sleep(0.1)
                browser.touch("touchMove", [(x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps)])
            browser.touch("touchEnd", [])
            spawned = browser.wait_for_console("spawn finished", STEP_TIMEOUT, start)
            check(spawned is not None, "a swipe spawns units: " +
                  (browser.console[spawned] if spawned is not None else "(no spawn line)"))
            time.sleep(2.0)
            # The page's frames come no faster than the game's: their mean interval is its frame time, a figure to
            # read (the software GPU sets it), not a pass or a fail.
            interval = browser.evaluate(
                "new Promise(done => { let n = 0; const t0 = performance.now(); const frame = () => "
                "++n === 120 ? done((performance.now() - t0) / n) : requestAnimationFrame(frame); "
                "requestAnimationFrame(frame); })")
            print("  the battle's frames at %d x %d pixels: %.1f ms apart" % (width * ratio, height * ratio, interval))
            browser.screenshot(os.path.join(out, "page-touch.png"))
            hidden_tab_is_silent(browser)
        finally:
            browser.close()


def hidden_tab_is_silent(browser):
    # Another tab in front hides the page: the browser stops its animation frames by itself, but its sound would
    # go on.
    sound = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'"
    if not check(browser.evaluate(sound) == "running", "the page's sound runs: " + str(browser.evaluate(sound))):
        return
    other = browser.call("Target.createTarget", url="about:blank")["targetId"]
    end = time.monotonic() + 10
    while browser.evaluate("document.visibilityState") != "hidden" and time.monotonic() < end:
        time.sleep(0.1)
    time.sleep(0.3)
    state = browser.evaluate(sound)
    check(state == "suspended", "a hidden page's sound is suspended: " + str(state))
    browser.call("Target.closeTarget", targetId=other)
    end = time.monotonic() + 10
    while browser.evaluate(sound) != "running" and time.monotonic() < end:
        time.sleep(0.1)
    state = browser.evaluate(sound)
    check(state == "running", "shown again, the page sounds again: " + str(state))


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    web_build, script, out = sys.argv[1:4]
    karvold = sys.argv[4] if len(sys.argv) == 5 else None
    chromium = shutil.which("chromium")
    if chromium is None:
        print("skipped: no chromium to open the page in (apt-get install chromium)")
        return SKIP
    if not os.path.exists(os.path.join(web_build, "karvold.js")):
        print("skipped: no page in %s (make web builds it)" % web_build)
        return SKIP
    if not os.path.isfile(script):
        print("no input script %s" % script, file=sys.stderr)
        return 2
    os.makedirs(out, exist_ok=True)
    server = Server(web_build)
    try:
        with tempfile.TemporaryDirectory(prefix="karvold-page-") as scratch:
            try:
                touch_run(server, chromium, script, out, scratch)
                scripted_run_and_reload(server, chromium, script, out, karvold, scratch)
            except DidNotStart as error:
                print("skipped: %s does not start (%s)" % (chromium, error))
                return SKIP
            finally:
                if failures:
                    for name in ("chromium-touch.log", "chromium-run.log"):
                        path = os.path.join(scratch, name)
                        if os.path.exists(path):
                            with open(path) as f:
                                # Without a system bus Chromium complains of it at every turn.
                                tail = [line for line in f.read().splitlines() if "dbus" not in line][-15:]
                            print("the end of %s:\n  %s" % (name, "\n  ".join(tail)))
    finally:
        server.close()
    print("screenshots in " + out)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
