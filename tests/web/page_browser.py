"""Headless Chromium driven through its debugging protocol over a pipe, with Python's standard library only."""

import base64
import json
import os
import queue
import subprocess
import threading
import time


class ProtocolError(RuntimeError):
    pass


class DidNotStart(ProtocolError):
    """Chromium is there but does not start, or does not answer on its debugging pipe."""


class Browser:
    """One headless Chromium with one page; commands go to the page's session. Console lines are collected."""

    def __init__(self, chromium, profile, log_file):
        commands_read, self._commands = os.pipe()
        self._replies, replies_write = os.pipe()

        # The debugging pipe is the child's descriptors 3 (commands) and 4 (replies).
        def wire():
            os.dup2(commands_read, 3)
            os.dup2(replies_write, 4)

        self.process = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-pipe", "--user-data-dir=" + profile, "--no-first-run", "--mute-audio",
             "--autoplay-policy=no-user-gesture-required", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=log_file, stderr=log_file, preexec_fn=wire, close_fds=False)
        os.close(commands_read)
        os.close(replies_write)
        self._next_id = 0
        self._pending = {}
        self._lock = threading.Lock()
        self.console = []
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        try:
            targets = self.call("Target.getTargets", timeout=30)["targetInfos"]
        except ProtocolError as error:
            self.process.kill()
            self.process.wait()
            raise DidNotStart(str(error)) from None
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.page("Runtime.enable")
        self.page("Page.enable")

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._replies, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        waiter = self._pending.pop(message["id"], None)
                    if waiter:
                        waiter.put(message)
                elif message.get("method") == "Runtime.consoleAPICalled":
                    args = message["params"]["args"]
                    self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
                else:
                    self.events.put(message)
        with self._lock:
            for waiter in self._pending.values():
                waiter.put({"error": {"message": "Chromium closed its debugging pipe"}})

    def call(self, method, session=None, timeout=60, **params):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
            waiter = queue.Queue()
            self._pending[ident] = waiter
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._commands, json.dumps(message).encode() + b"\0")
        try:
            reply = waiter.get(timeout=timeout)
        except queue.Empty:
            raise ProtocolError("%s had no answer within %d s" % (method, timeout)) from None
        if "error" in reply:
            raise ProtocolError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def page(self, method, timeout=60, **params):
        return self.call(method, session=self.session, timeout=timeout, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def wait_for_console(self, text, timeout, since=0):
        """The index of the first console line from `since` on holding `text`; None after `timeout` seconds."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for index in range(since, len(self.console)):
                if text in self.console[index]:
                    return index
            if self.process.poll() is not None:
                return None
            time.sleep(0.1)
        return None

    def touch(self, kind, points):
        self.page("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": finger} for finger, (x, y) in enumerate(points)])

    def screenshot(self, path):
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except ProtocolError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._commands)
