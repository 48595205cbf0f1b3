#!/usr/bin/env python3
"""The web page in headless Chromium, driven by Selenium, against a headless run of the same
keys: the canvas at every moment the headless run dumps the screen, the transcript region,
the tones the page scheduled against the recording, the console, and the run after the end;
then the page on an emulated phone, where the controls stand, and the page without the network.

Usage: PageTest.py TTT3D_BINARY SITE_FOLDER [SCREENSHOT_FOLDER]
With a screenshot folder, the phone's views are saved there as PNGs (portrait and landscape).
"""
import array
import base64
import functools
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import wave

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
# The browser set-up that the page's measurements share.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "scripts", "lib"))
import browser

KEYS_FILE = os.path.join(HERE, "game.keys")
# Fast enough for a short test; every pause (950 counts and more) still outlasts a frame by far,
# so the page shows it even on a busy machine.
PACE_MS = "0.25"
SAMPLE_RATE = 44100
STEP_TIMEOUT = 60  # s for one step of the game: the title's tune takes the longest
POLL = 0.02  # s between looks at the page
# Hz of the machine's beep (machine/Beeper.h), which the line editor gives for a refused key
BEEP_HERTZ = 800
PASTE_ROOM = 4096  # bytes of text the program takes from the page at once
# Demo keys for the address, NUL bytes among them, each running out at the question after the
# level.
DEMO_KEYS = ("Ann\0\nn\n2\n", "Bo\0b\n\0n\0\n1\n")

# Where the page is laid out: a window, and a phone held upright and sideways.
DESKTOP = (1024, 700)
PHONE = (390, 844)
PHONE_SCALE = 3
REGION = ("Array.from(document.getElementById('transcript').children)"
          ".map(function (line) { return line.textContent; })")
# The controls whose boxes meet the picture's box, or that reach out of the window.
MISPLACED_CONTROLS = """
    var picture = document.getElementById('view').getBoundingClientRect();
    return Array.from(document.querySelectorAll('button')).filter(function (button) {
      var box = button.getBoundingClientRect();
      var meets = box.left < picture.right && picture.left < box.right &&
          box.top < picture.bottom && picture.top < box.bottom;
      return meets || box.right > window.innerWidth || box.bottom > window.innerHeight ||
          box.width == 0;
    }).map(function (button) { return button.id; });"""

# Resolves (through the async script's callback) once the page's layout has settled: its fonts
# loaded, the seen height it fits into taken over from the viewport, and the boxes of the
# picture and the controls the same over SETTLED_FRAMES frames in a row; false at the deadline
# (arguments[0], in ms) when they never stood still. A busy machine may show a frame between a
# resize and the page's handling of it, which no judgement of the layout should catch.
SETTLED_FRAMES = 3
SETTLED_LAYOUT = """
    var done = arguments[arguments.length - 1];
    var deadline = performance.now() + arguments[0];
    var boxes = function () {
      return JSON.stringify(Array.from(document.querySelectorAll('#view, button, #transcript'))
          .map(function (element) { return element.getBoundingClientRect(); })
          .concat([window.innerWidth, window.innerHeight]));
    };
    var fitted = function () {
      var seen = window.visualViewport;
      var height = getComputedStyle(document.documentElement).getPropertyValue('--seen-height');
      return !seen || height.trim() === '' || height.trim() === seen.height * seen.scale + 'px';
    };
    var last = null;
    var steady = 0;
    document.fonts.ready.then(function look() {
      requestAnimationFrame(function () {
        var now = boxes();
        steady = now === last && fitted() ? steady + 1 : 0;
        last = now;
        if (steady >= %d) {
          done(true);
        } else if (performance.now() > deadline) {
          done(false);
        } else {
          look();
        }
      });
    });""" % SETTLED_FRAMES
SETTLE_TIMEOUT = 10  # s for the layout to settle after a change of the page's size

# The title of the page's new version, and the loads it may take to be kept and shown: a
# while after a load Chromium finds the new worker, which keeps the new files as it installs.
NEW_TITLE = "<title>3-D Tic-Tac-Toe, the next version</title>"
NEW_VERSION_LOADS = 10
NEW_VERSION_PAUSE = 3  # s between the loads
# The Text view, open: what it shows and what it keeps clear of.
TEXT_VIEW = """
    var view = document.getElementById('transcript');
    var box = view.getBoundingClientRect();
    var meets = function (other) {
      var b = other.getBoundingClientRect();
      return box.left < b.right && b.left < box.right && box.top < b.bottom && b.top < box.bottom;
    };
    var others = Array.from(document.querySelectorAll('button, #message:not([hidden])'));
    var picture = document.getElementById('view').getBoundingClientRect();
    var messageLine = picture.top + picture.height * 22 / 25;  // text row 23 of 25
    return {'shows lines': box.height > 40,
            'at its latest line': view.scrollTop + view.clientHeight >= view.scrollHeight - 1,
            'clear of the message and the controls': !others.some(meets),
            "clear of the picture's message line":
                box.bottom <= messageLine || box.top >= picture.bottom};"""
TEXT_VIEW_SHOWN = {"shows lines": True, "at its latest line": True,
                   "clear of the message and the controls": True,
                   "clear of the picture's message line": True}
# A phone's keyboard that comes up leaves this much of the page's height seen.
PHONE_WITH_KEYBOARD = (390, 480)
# Tab from the picture: each control in turn, then the picture again.
TAB_ORDER = ["skip", "position", "hint", "textview", "mute", "fullscreen", "quit", "typing"]
# Paces of the address that are refused.
REFUSED_PACES = ("11", "0x5", "nan", "1e0", "-1", "")

binary, site = sys.argv[1], sys.argv[2]
screenshots = sys.argv[3] if len(sys.argv) > 3 else None


def png_rgb(path):
    """Width and RGB bytes of a dump, through ImageMagick."""
    with open(path, "rb") as f:
        width = struct.unpack(">I", f.read(24)[16:20])[0]
    rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return width, rgb


def wav_runs(path):
    """The sounding stretches of a recording: (start ms, length ms, hertz from its half waves)."""
    with wave.open(path) as w:
        assert w.getframerate() == SAMPLE_RATE and w.getsampwidth() == 2
        samples = array.array("h", w.readframes(w.getnframes()))
    runs = []
    i, n = 0, len(samples)
    while i < n:
        if samples[i] == 0:
            i += 1
            continue
        start, flips = i, 0
        while i < n and samples[i] != 0:
            if i > start and (samples[i] > 0) != (samples[i - 1] > 0):
                flips += 1
            i += 1
        seconds = (i - start) / SAMPLE_RATE
        runs.append((start * 1000 / SAMPLE_RATE, seconds * 1000, (flips + 1) / 2 / seconds))
    return runs


def headless_transcript(keys, folder):
    """The transcript of a headless run of the keys, which run out (status 3)."""
    keys_file = os.path.join(folder, "demo.keys")
    transcript = os.path.join(folder, "demo.txt")
    with open(keys_file, "wb") as f:
        f.write(keys.encode("ascii"))
    run = subprocess.run([binary, "--headless", "--keys", keys_file, "--transcript", transcript],
                         capture_output=True)
    assert run.returncode == 3, run
    with open(transcript) as f:
        return f.read().splitlines()


def page_runs(events):
    """The tones the page scheduled, cut where silenced, joined where one follows on another
    (as a recording shows them): (start ms, length ms, hertz or None when several)."""
    tones = []
    for event in events:
        if event[0] == "tone":
            tones.append([event[1], event[1] + event[2], event[3]])
        else:
            for tone in tones:
                tone[1] = max(tone[0], min(tone[1], event[1]))
    runs = []
    for start, end, hertz in tones:
        if end - start <= 0:
            continue
        if runs and abs(start - runs[-1][1]) < 0.05:
            runs[-1][1] = end
            runs[-1][2] = None if runs[-1][2] != hertz else hertz
        else:
            runs.append([start, end, hertz])
    return [(start, end - start, hertz) for start, end, hertz in runs]


class ServedHandler(http.server.SimpleHTTPRequestHandler):
    """A server's answers as a host may give them: the module under `wasm_type`, the file
    named `missing` not found."""
    wasm_type = None
    missing = None

    def guess_type(self, path):
        if self.wasm_type and path.endswith(".wasm"):
            return self.wasm_type
        return super().guess_type(path)

    def do_GET(self):
        if self.missing and urllib.parse.urlsplit(self.path).path.endswith("/" + self.missing):
            self.send_error(404)
            return
        super().do_GET()

    def copyfile(self, source, outputfile):
        # The browser drops the stream of a module it will not compile as it comes.
        try:
            super().copyfile(source, outputfile)
        except ConnectionError:
            pass

    def log_message(self, *args):
        pass


def serve_as(folder, **answers):
    """Serves `folder` from a thread of this process with ServedHandler's `answers`; returns
    (the server, its port). The caller shuts the server down."""
    handler = functools.partial(type("Handler", (ServedHandler,), answers), directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, server.server_address[1]


class PageTest(unittest.TestCase):
    maxDiff = None
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        out = cls.folder.name
        with open(KEYS_FILE, "rb") as keys:
            cls.key_lines = keys.read().decode("ascii").split("\n")[:-1]
        dumps = os.path.join(out, "dumps")
        subprocess.run([binary, "--headless", "--keys", KEYS_FILE, "--dump-dir", dumps,
                        "--transcript", os.path.join(out, "transcript.txt"),
                        "--audio-out", os.path.join(out, "sound.wav")], check=True)
        with open(os.path.join(out, "transcript.txt")) as f:
            cls.transcript = f.read().splitlines()
        cls.dumps = {}
        for name in sorted(os.listdir(dumps)):
            if name.endswith(".png"):
                cls.dumps[int(name[:-4])] = png_rgb(os.path.join(dumps, name))
        cls.recorded = wav_runs(os.path.join(out, "sound.wav"))

        # A copy, which the test changes into a new version of the page.
        cls.site = os.path.join(out, "site")
        shutil.copytree(site, cls.site)
        cls.server, port = browser.serve(cls.site)
        options = browser.chromium_options(os.path.join(out, "profile"))
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.browser = browser.start_chromium(options)
        try:
            cls.play(port)
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.terminate()
        cls.server.wait()
        cls.folder.cleanup()

    @classmethod
    def until(cls, script, timeout=STEP_TIMEOUT):
        return browser.until(cls.browser, script, timeout, POLL)

    @classmethod
    def play(cls, port):
        b = cls.browser
        url = "http://127.0.0.1:%d/?test&pace=%s" % (port, PACE_MS)
        b.get(url)
        cls.until("!document.getElementById('start').hidden", 20)
        body = b.find_element("tag name", "body")
        # Dismisses the start overlay; not typed into the game.
        body.send_keys("q")
        dumps = 0
        # At each question: how many lines the region holds and its last line.
        cls.asked = []
        for line in cls.key_lines:
            cls.until("Module.page.test.waiting && Module.page.test.dumps > %d" % dumps)
            region = b.execute_script("return " + REGION)
            cls.asked.append((len(region), region[-1]))
            # As a player who hears the tune out: the headless run, on virtual time, keeps
            # every note too, so both sound alike.
            cls.until("performance.now() > Module.page.test.sound.reduce(function (end, e) {"
                      " return e[0] == 'tone' ? Math.max(end, e[1] + e[2]) : end; }, 0)")
            dumps = b.execute_script("return Module.page.test.dumps")
            body.send_keys(line.replace("\b", Keys.BACKSPACE) + Keys.ENTER)
        cls.until("document.getElementById('message').textContent == "
                  "'Press a key to play again'")
        cls.snapshots = b.execute_script("return Module.page.test.snapshots")
        cls.region = b.execute_script(
            "return Array.from(document.getElementById('transcript').children)"
            ".map(function (line) { return line.textContent; })")
        cls.sound = b.execute_script("return Module.page.test.sound")
        cls.log = b.get_log("browser")
        cls.lay_out(DESKTOP, False)
        b.find_element("id", "textview").click()
        cls.text_view = {"window": cls.settled(TEXT_VIEW)}
        b.find_element("id", "textview").click()
        b.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        body.send_keys("z")
        cls.until("Module.page.test.runs == 2 && document.getElementById('message').hidden", 10)
        started = b.execute_script("return performance.now()")
        cls.second_run_line = cls.until(
            "document.getElementById('transcript').children.length > %d && "
            "document.getElementById('transcript').children[%d].textContent"
            % (len(cls.region), len(cls.region)), 20)

        # The second run: Escape skips the title to the name, a paste types it, Ctrl+Q ends.
        body.send_keys(Keys.ESCAPE)
        cls.until("Module.page.test.waiting")
        cls.skipped_to_name_ms = b.execute_script("return performance.now()") - started
        cls.use_the_controls_by_keyboard()
        # A key the machine cannot type: a beep of the line editor, nothing typed.
        tones_before = b.execute_script("return Module.page.test.sound.length")
        # As a keyboard layout with the letter gives it.
        b.execute_script("window.dispatchEvent(new KeyboardEvent('keydown', {key: '\u00eb'}));")
        try:
            cls.untypable_beeps = cls.until(
                "Module.page.test.sound.slice(%d).filter(function (e) {"
                " return e[0] == 'tone' && e[3] == %d; }).length" % (tones_before, BEEP_HERTZ),
                10)
        except TimeoutException:
            cls.untypable_beeps = 0
        # Longer than the program's room for text (PASTE_ROOM bytes): it goes over in two pieces,
        # the first ending at the CR of the line's end.
        b.execute_script(
            "var data = new DataTransfer();"
            " data.setData('text/plain', 'Bo' + '\u00e9'.repeat(%d) + 'b\\r\\n');"
            % ((PASTE_ROOM - len("Bo") - len("b\r")) // len("\u00e9".encode())) +
            "document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data}));")
        # The answer is whole once the next line has begun.
        cls.named = cls.until(
            "(function () { var lines = Array.from("
            " document.getElementById('transcript').children).map("
            " function (line) { return line.textContent; });"
            " var asked = lines.map(function (line, i) {"
            " return line.indexOf('What is your name?') == 0 ? i : -1; }).filter("
            " function (i) { return i >= 0; })[1];"
            " return asked !== undefined && asked + 1 < lines.length && lines[asked]; })()", 10)
        cls.until("Module.page.test.waiting")
        cls.after_paste = b.execute_script("return " + REGION)
        # F2 reads the position out into the transcript region: none yet, before any game.
        body.send_keys(Keys.F2)
        cls.readout = cls.until(
            "Array.from(document.getElementById('transcript').children).map(function (line) {"
            " return line.textContent; }).filter(function (line) {"
            " return line.indexOf('Position: ') == 0; })[0]", 10)
        ActionChains(b).key_down(Keys.CONTROL).send_keys("q").key_up(Keys.CONTROL).perform()
        try:
            cls.quit_message = cls.until(
                "!document.getElementById('message').hidden && "
                "document.getElementById('message').textContent", 10)
        except TimeoutException:
            cls.quit_message = None
        cls.log += b.get_log("browser")

        # Page options out of range or not numbers are refused in one line each, before any
        # key, with no start offered.
        cls.refusals = []
        for pace in REFUSED_PACES:
            b.get("http://127.0.0.1:%d/?pace=%s" % (port, pace))
            cls.until("!document.getElementById('message').hidden", 20)
            cls.refusals.append(b.execute_script(
                "return [document.getElementById('message').textContent,"
                " document.getElementById('start').hidden,"
                " document.getElementById('loading').hidden]"))
        cls.refusal_log = b.get_log("browser")

        # Demo keys from the address, typed from the start; Escape skips the title. The
        # question they leave open is in the region, as the program waits for its answer.
        cls.demo_regions = []
        for keys in DEMO_KEYS:
            expected = headless_transcript(keys, cls.folder.name)
            b.get("http://127.0.0.1:%d/?test&pace=0&keys=%s" % (port, urllib.parse.quote(keys)))
            cls.until("!document.getElementById('start').hidden", 20)
            body = b.find_element("tag name", "body")
            body.send_keys("q")
            body.send_keys(Keys.ESCAPE)
            cls.until("Module.page.test.waiting && "
                      "document.getElementById('transcript').children.length >= %d"
                      % len(expected))
            cls.demo_regions.append((expected, b.execute_script(
                "return Array.from(document.getElementById('transcript').children)"
                ".map(function (line) { return line.textContent; })")))

        cls.play_on_a_phone(port)
        cls.play_offline(url)
        cls.load_from_other_hosts()

        # A browser without WebAssembly.
        b.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                          {"source": "delete window.WebAssembly;"})
        b.get(url)
        cls.without_webassembly = b.execute_script(
            "return Array.from(document.querySelectorAll('.panel')).filter(function (p) {"
            " return p.offsetParent !== null; }).map(function (p) { return p.textContent; })")

    @classmethod
    def load_from_other_hosts(cls):
        """The page from a host that sends the module under another type, and from one that
        lacks it: what the page offers or says, and the panels it shows."""
        b = cls.browser
        shown = ("return [document.getElementById('start').hidden ? null :"
                 " document.getElementById('start').textContent,"
                 " document.getElementById('message').hidden ? null :"
                 " document.getElementById('message').textContent,"
                 " document.getElementById('loading').hidden]")
        cls.other_hosts = {}
        for name, answers in (("octet-stream", {"wasm_type": "application/octet-stream"}),
                              ("no module", {"missing": "ttt3d.wasm"})):
            server, port = serve_as(cls.site, **answers)
            try:
                b.get("http://127.0.0.1:%d/" % port)
                cls.until("!document.getElementById('start').hidden ||"
                          " !document.getElementById('message').hidden", 20)
                cls.other_hosts[name] = b.execute_script(shown)
            finally:
                server.shutdown()
                server.server_close()
        b.get_log("browser")

    @classmethod
    def tap(cls, element_id):
        """A finger's tap at the middle of the element."""
        box = cls.browser.execute_script(
            "var box = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [box.left + box.width / 2, box.top + box.height / 2];", element_id)
        point = {"x": box[0], "y": box[1]}
        cls.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": [point]})
        cls.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})

    @classmethod
    def press(cls, key, code):
        """A key of a phone's keyboard that types no text (Enter, Escape)."""
        for kind in ("rawKeyDown", "keyUp"):
            cls.browser.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": key, "windowsVirtualKeyCode": code})

    @classmethod
    def lay_out(cls, size, mobile):
        cls.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "mobile": mobile,
            "deviceScaleFactor": PHONE_SCALE if mobile else 1})
        # The page lays out again on its resize, which comes a frame after the new size.
        cls.until("(function () {"
                  " var view = document.getElementById('view').getBoundingClientRect();"
                  " return view.width > 0 && window.innerWidth == %d && window.innerHeight == %d"
                  " && view.right <= window.innerWidth + 1 && view.bottom <= window.innerHeight + 1"
                  " && document.body.getBoundingClientRect().height <= window.innerHeight + 1;"
                  " })()" % size, 10)
        return cls.settled(MISPLACED_CONTROLS)

    @classmethod
    def settled(cls, script):
        """What the script returns of the layout once it has settled; a layout that never
        settles is judged as it stands, with "unsettled" said beside what it returns."""
        b = cls.browser
        b.set_script_timeout(SETTLE_TIMEOUT + 5)
        still = b.execute_async_script(SETTLED_LAYOUT, SETTLE_TIMEOUT * 1000)
        judged = b.execute_script(script)
        return judged if still else ["unsettled", judged]

    @classmethod
    def shoot(cls, name):
        if screenshots is not None:
            os.makedirs(screenshots, exist_ok=True)
            cls.browser.save_screenshot(os.path.join(screenshots, name))

    @classmethod
    def open_question(cls, ending):
        """Waits until the game asks the question whose line ends so; the keyboard it gets."""
        cls.until("Module.page.test.waiting && (%s.slice(-1)[0] || '').endsWith(%s)"
                  % (REGION, json.dumps(ending)))
        return cls.browser.execute_script("return document.getElementById('typing').inputMode")

    @classmethod
    def use_the_controls_by_keyboard(cls):
        """At the name question, as a player without a mouse: Tab from the picture round the
        controls, Space and Enter on Mute. The name typed after it shows what they typed."""
        b = cls.browser
        focused = "return document.activeElement.id"
        b.execute_script("document.getElementById('typing').focus()")
        order = []
        for _ in TAB_ORDER:
            ActionChains(b).send_keys(Keys.TAB).perform()
            order.append(b.execute_script(focused))
        ring = b.execute_script(
            "return document.getElementById('stage').classList.contains('keyboard-focus')")
        ActionChains(b).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        back = b.execute_script(focused)
        ActionChains(b).key_down(Keys.SHIFT).send_keys(Keys.TAB, Keys.TAB).key_up(
            Keys.SHIFT).perform()
        mute = "return [document.activeElement.id, document.getElementById('mute')" \
               ".getAttribute('aria-pressed')]"
        ActionChains(b).send_keys(Keys.SPACE).perform()
        after_space = b.execute_script(mute)
        ActionChains(b).send_keys(Keys.ENTER).perform()
        cls.keyboard = {"order": order, "ring on the picture": ring, "shift+tab": back,
                        "space": after_space, "enter": b.execute_script(mute)}

    @classmethod
    def play_on_a_phone(cls, port):
        """Taps and a phone's keyboard from the start to the first move, and the page's layout
        on the phone either way and in a window."""
        b = cls.browser
        b.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                          {"enabled": True, "maxTouchPoints": 5})
        cls.lay_out(PHONE, True)
        b.get("http://127.0.0.1:%d/?test&pace=0" % port)
        cls.until("!document.getElementById('start').hidden", 20)
        editable = "document.activeElement.id == 'typing'"
        cls.tap("start")
        cls.phone = {"started": cls.until("Module.page.startedAt !== null", 10),
                     "focused at the start": b.execute_script("return " + editable)}
        # A phone's keyboard has no Escape: the Skip control skips the title.
        cls.tap("skip")
        cls.phone["keyboard for the name"] = cls.open_question("What is your name?")
        cls.phone_skipped_to_name_ms = b.execute_script(
            "return performance.now() - Module.page.startedAt")
        b.execute_script("document.activeElement.blur()")
        cls.tap("view")
        cls.phone["focused by a tap"] = b.execute_script("return " + editable)
        b.execute_cdp_cmd("Input.insertText", {"text": "Anx"})
        # As a phone's keyboard takes a character back: the field's text changes, no key.
        b.execute_script("document.execCommand('delete')")
        b.execute_cdp_cmd("Input.insertText", {"text": "n"})
        cls.press("Enter", 13)
        cls.open_question("?")
        cls.phone["next question"] = b.execute_script("return " + REGION)[-2]
        b.execute_cdp_cmd("Input.insertText", {"text": "n"})
        cls.press("Enter", 13)
        cls.phone["keyboard for the level"] = cls.open_question("Which one would you like?")
        b.execute_cdp_cmd("Input.insertText", {"text": "2"})
        cls.press("Enter", 13)
        cls.open_question("Hit [ENTER] to start?")
        cls.press("Enter", 13)
        cls.phone["keyboard for a move"] = cls.open_question("Which box [RCB]?")

        cls.misplaced = {"portrait": cls.lay_out(PHONE, True)}
        cls.shoot("page-phone-portrait.png")
        cls.tap("textview")
        cls.text_view["portrait"] = cls.settled(TEXT_VIEW)
        cls.tap("textview")
        cls.misplaced["landscape"] = cls.lay_out(PHONE[::-1], True)
        cls.shoot("page-phone-landscape.png")
        cls.tap("textview")
        cls.text_view["landscape"] = cls.settled(TEXT_VIEW)
        cls.tap("textview")
        cls.misplaced["window"] = cls.lay_out(DESKTOP, False)

        # Upright with the keyboard up, the open Text view follows the latest line.
        cls.lay_out(PHONE, True)
        cls.tap("textview")
        cls.lay_out(PHONE_WITH_KEYBOARD, True)
        try:
            cls.until("(function () { var view = document.getElementById('transcript');"
                      " return window.innerHeight == %d &&"
                      " view.scrollTop + view.clientHeight >= view.scrollHeight - 1; })()"
                      % PHONE_WITH_KEYBOARD[1], 5)
        except TimeoutException:
            pass
        cls.text_view["keyboard up"] = cls.settled(TEXT_VIEW)
        cls.tap("textview")
        # The Position control in the middle of an answer: the readout, and the question
        # asked again with what was typed; the keyboard stays up. Then Quit ends the run.
        b.execute_cdp_cmd("Input.insertText", {"text": "13"})
        cls.tap("position")
        cls.phone["position"] = cls.until(
            "(function () { var lines = %s; var at = lines.indexOf('Position: empty');"
            " return at >= 0 && at + 1 < lines.length && lines.slice(at); })()" % REGION, 10)
        cls.phone["focused after the controls"] = b.execute_script("return " + editable)
        cls.tap("quit")
        try:
            cls.phone["quit"] = cls.until(
                "!document.getElementById('message').hidden && "
                "document.getElementById('message').textContent", 10)
        except TimeoutException:
            cls.phone["quit"] = None
        b.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        b.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    @classmethod
    def serve_a_new_version(cls):
        """The page's files as a new build leaves them: another page, another version."""
        index = os.path.join(cls.site, "index.html")
        with open(index) as f:
            page = f.read()
        with open(index, "w") as f:
            f.write(page.replace("<title>3-D Tic-Tac-Toe</title>", NEW_TITLE))
        worker = os.path.join(cls.site, "service-worker.js")
        with open(worker) as f:
            script = f.read()
        with open(worker, "w") as f:
            f.write(re.sub(r"var version = '([^']*)'", r"var version = '\1-next'", script))

    @classmethod
    def play_offline(cls, url):
        """Once the page is kept, a new version served is kept at the next loads; a reload
        without the network (the server ended too) then starts the new version's game."""
        b = cls.browser
        b.get(url)
        cls.until("navigator.serviceWorker.controller !== null", 20)
        cls.serve_a_new_version()
        cls.titles = [b.title]
        for _ in range(NEW_VERSION_LOADS):
            b.get(url)
            cls.titles.append(b.title)
            if b.title != cls.titles[0]:
                break
            time.sleep(NEW_VERSION_PAUSE)
        cls.server.terminate()
        cls.server.wait()
        b.execute_cdp_cmd("Network.enable", {})
        b.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        b.refresh()
        cls.until("!document.getElementById('start').hidden", 20)
        cls.offline_title = b.title
        body = b.find_element("tag name", "body")
        body.send_keys("q")
        body.send_keys(Keys.ESCAPE)
        cls.offline_question = cls.until("Module.page.test.waiting && %s.slice(-1)[0]" % REGION)
        b.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def assertCanvasIs(self, number):
        shot = self.snapshots.get(str(number))
        self.assertIsNotNone(shot, "the page never showed dump %d" % number)
        width, rgb = self.dumps[number]
        self.assertEqual(shot["width"], width, "dump %d" % number)
        self.assertTrue(base64.b64decode(shot["rgb"]) == rgb,
                        "the canvas differs from dump %d" % number)

    def test_the_canvas_shows_what_the_headless_run_dumps(self):
        text_screen = min(n for n, (width, _) in self.dumps.items() if width == 640)
        board = next(n for n, (width, _) in self.dumps.items()
                     if n > text_screen and width == 320)
        highlight = max(self.dumps) - 2  # the won line, before the tally and the end
        for number in (text_screen, board, highlight):
            with self.subTest(dump=number):
                self.assertCanvasIs(number)
        for number in self.dumps:
            with self.subTest(dump=number):
                self.assertCanvasIs(number)

    def test_the_transcript_region_reads_as_the_transcript(self):
        self.assertEqual(self.region, self.transcript)

    def test_the_region_holds_each_question_while_it_is_asked(self):
        self.assertEqual(self.asked[0][1], "What is your name?")
        self.assertIn("Which box [RCB]?", [question for _, question in self.asked])
        for count, question in self.asked:
            with self.subTest(question=question):
                self.assertTrue(question.endswith("?"))
                self.assertTrue(self.transcript[count - 1].startswith(question))

    def test_a_phone_types_into_a_field_that_a_tap_focuses(self):
        self.assertEqual(self.phone, {
            "started": True, "focused at the start": True, "keyboard for the name": "text",
            "focused by a tap": True, "next question": "Do you need instructions Ann",
            "keyboard for the level": "numeric", "keyboard for a move": "numeric",
            "position": ["Position: empty", "Which box [RCB]? 13"],
            "focused after the controls": True, "quit": "Press a key to play again"})

    def test_a_phone_skips_the_title_with_its_control(self):
        tune_ms = sum(length for _, length, _ in self.recorded[:90]) * 8 / 7
        self.assertLess(self.phone_skipped_to_name_ms, tune_ms / 2)

    def test_a_keyboard_presses_the_controls_and_types_nothing_with_them(self):
        self.assertEqual(self.keyboard, {
            "order": TAB_ORDER, "ring on the picture": True, "shift+tab": "quit",
            "space": ["mute", "true"], "enter": ["mute", "false"]})
        # Nothing was typed into the name that the paste then gave.
        self.assertEqual(self.named, "What is your name? Bob")

    def test_no_control_covers_the_picture(self):
        self.assertEqual(self.misplaced, {"portrait": [], "landscape": [], "window": []})

    def test_the_text_view_opens_at_its_latest_line_clear_of_the_message(self):
        self.assertEqual(self.text_view, {"window": TEXT_VIEW_SHOWN, "portrait": TEXT_VIEW_SHOWN,
                                          "landscape": TEXT_VIEW_SHOWN,
                                          "keyboard up": TEXT_VIEW_SHOWN})

    def test_a_new_version_is_kept_at_a_later_load(self):
        self.assertEqual(self.titles[0], "3-D Tic-Tac-Toe")
        self.assertEqual(self.titles[-1], NEW_TITLE[len("<title>"):-len("</title>")])

    def test_a_reload_without_the_network_plays(self):
        self.assertEqual(self.offline_question, "What is your name?")
        self.assertEqual(self.offline_title, self.titles[-1])

    def test_the_page_schedules_the_recorded_tones(self):
        scheduled = page_runs(self.sound)
        self.assertGreater(len(self.recorded), 90)
        self.assertEqual(len(scheduled), len(self.recorded))
        for i, (page, recorded) in enumerate(zip(scheduled, self.recorded)):
            with self.subTest(tone=i):
                self.assertAlmostEqual(page[1], recorded[1], delta=0.1)
                previous = self.recorded[i - 1] if i > 0 else None
                if previous and recorded[0] - previous[0] < 1000 and \
                        abs(recorded[1] - previous[1]) < 0.1:
                    # The notes of a tune keep their time to each other.
                    self.assertAlmostEqual(page[0] - scheduled[i - 1][0],
                                           recorded[0] - self.recorded[i - 1][0], delta=0.1)
                if page[2] is not None:
                    # The recording gives its pitch to within a half wave.
                    slack = 1000 / page[1] + page[2] * 0.01
                    self.assertAlmostEqual(page[2], recorded[2], delta=slack)

    def test_the_console_holds_no_error(self):
        self.assertEqual([entry for entry in self.log if entry["level"] == "SEVERE"], [])

    def test_a_key_after_the_end_starts_another_run(self):
        self.assertEqual(self.second_run_line, self.transcript[0])

    def test_escape_skips_the_title_to_the_first_question(self):
        tune_ms = sum(length for _, length, _ in self.recorded[:90]) * 8 / 7
        self.assertLess(self.skipped_to_name_ms, tune_ms / 2)

    def test_a_paste_types_its_printable_text_and_line_end(self):
        self.assertEqual(self.named, "What is your name? Bob")
        # Its CR LF, split between two pieces, is one Enter: the next question waits.
        self.assertNotIn("Please answer with a YES or NO", self.after_paste)

    def test_f2_reads_out_the_position_into_the_transcript_region(self):
        self.assertEqual(self.readout, "Position: empty")

    def test_a_key_the_machine_cannot_type_beeps_and_types_nothing(self):
        # The name typed after it is the paste alone.
        self.assertEqual(self.untypable_beeps, 1)
        self.assertEqual(self.named, "What is your name? Bob")

    def test_a_pace_out_of_range_or_not_a_plain_number_is_refused(self):
        for pace, shown in zip(REFUSED_PACES, self.refusals):
            with self.subTest(pace=pace):
                self.assertEqual(shown, [
                    "ttt3d: the address's ?pace=%s is not a number of ms from 0 to 10: mend the "
                    "address (?pace=1, say) or leave the option out" % pace, True, True])
        self.assertEqual(len([e for e in self.refusal_log if e["level"] == "SEVERE"]),
                         len(REFUSED_PACES))

    def test_demo_keys_skip_a_nul_as_a_keys_file_does(self):
        for keys, (expected, region) in zip(DEMO_KEYS, self.demo_regions):
            with self.subTest(keys=keys):
                self.assertEqual(region, expected)

    def test_without_webassembly_the_page_says_so_in_one_sentence(self):
        self.assertEqual(self.without_webassembly,
                         ["This game needs a browser with JavaScript turned on and WebAssembly."])

    def test_a_module_sent_under_another_type_still_plays(self):
        self.assertEqual(self.other_hosts["octet-stream"],
                         ["Press a key or click to play", None, True])

    def test_a_module_the_host_lacks_stops_the_game_in_one_line(self):
        start, message, loading_hidden = self.other_hosts["no module"]
        self.assertIsNone(start)
        self.assertRegex(message, r"^The game stopped: .*ttt3d\.wasm.*404")
        self.assertTrue(loading_hidden)

    def test_ctrl_q_ends_the_run_at_its_question(self):
        self.assertEqual(self.quit_message, "Press a key to play again")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
