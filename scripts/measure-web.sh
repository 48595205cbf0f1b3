#!/usr/bin/env bash
# Measures the web page in headless Chromium: the time from opening the page to its start
# overlay (the module loaded and ready), from opening the page to its first paint, and from the
# key that dismisses the overlay to the first frame,
# each round in a fresh browser (a new profile) and side by side with the floor, a bare page
# that shows one scaled picture on a key (bench/floor-page.html), in interleaved rounds;
# the CPU that all of Chromium's processes use while the page waits at the name prompt (three
# times 10 s), beside that of an empty page, of the page with its cursor's blink stopped and of
# a bare page that blinks as fast (bench/blink-page.html),
# and the audio device's latencies. Targets: the page's files under 1 MB, a waiting page under
# 1 % of one core, the key to the first frame under 30 ms. The machine's load
# (/proc/loadavg) is printed with the figures.
# Usage: scripts/measure-web.sh [rounds of the opening, default 9]
# It builds the page first; TTT3D_WEB=folder measures the page built there instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh measure >/dev/null
site=${TTT3D_WEB:-build/web}
[ -n "${TTT3D_WEB:-}" ] || scripts/web.sh >/dev/null
echo "page files: $(du -cb "$site"/* | awk 'END { printf "%.0f KB", $1 / 1024 }')"
exec /usr/bin/python3 - "${1:-9}" "$site" <<'PYTHON'
import os, sys, tempfile, time
sys.path.insert(0, "scripts/lib")
import browser as chromium
from median import median

runs = int(sys.argv[1])
ticks = os.sysconf("SC_CLK_TCK")
server, port = chromium.serve(sys.argv[2])
floor_server, floor_port = chromium.serve("bench")


def descendants(pid):
    children = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                children += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return children + [d for c in children for d in descendants(c)]


def process_kind(pid):
    """Chromium's name for the process's part (renderer, gpu-process, utility), or browser."""
    with open("/proc/%d/cmdline" % pid) as f:
        # Chromium's child processes rewrite their command line into one string.
        arguments = f.read().replace("\0", " ").split()
    kinds = [a[len("--type="):] for a in arguments if a.startswith("--type=")]
    return kinds[0] if kinds else "browser"


def cpu_seconds_by_kind():
    totals = {}
    for pid in descendants(browser.service.process.pid):
        try:
            kind = process_kind(pid)
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        totals[kind] = totals.get(kind, 0) + (int(fields[11]) + int(fields[12])) / ticks
    return totals


def cpu_percent_by_kind(seconds):
    before = cpu_seconds_by_kind()
    time.sleep(seconds)
    after = cpu_seconds_by_kind()
    return {kind: 100 * (after[kind] - before.get(kind, 0)) / seconds for kind in after}


def cpu_percent(seconds):
    return sum(cpu_percent_by_kind(seconds).values())


def by_kind(percents):
    return ", ".join("%s %.2f %%" % (kind, percent)
                     for kind, percent in sorted(percents.items(), key=lambda kp: -kp[1])
                     if percent > 0)


def until(script, timeout=60):
    return chromium.until(browser, script, timeout, 0.005)




def opening(address):
    """(opening to ready, key to the first frame, opening to the first paint) in ms, in a
    browser of its own."""
    with tempfile.TemporaryDirectory() as fresh:
        own = chromium.start_chromium(chromium.chromium_options(fresh))
        try:
            own.get(address)
            chromium.until(own, "window.Module && Module.page && Module.page.readyAt !== null",
                           60, 0.005)
            painted = chromium.until(
                own, "performance.getEntriesByName('first-paint').map(function (paint) {"
                " return paint.startTime; })[0]", 60, 0.005)
            own.find_element("tag name", "body").send_keys("x")
            chromium.until(own, "Module.page.firstFrameAt !== null", 60, 0.005)
            times = own.execute_script(
                "return [Module.page.readyAt, Module.page.startedAt, Module.page.firstFrameAt]")
        finally:
            own.quit()
    return times[0], times[2] - times[1], painted


load_before = open("/proc/loadavg").read().split()[:3]
pages = {"game": "http://127.0.0.1:%d/?pace=1" % port,
         "floor": "http://127.0.0.1:%d/floor-page.html" % floor_port}
openings = {name: [] for name in pages}
for _ in range(runs):
    for name, address in pages.items():
        openings[name].append(opening(address))
load_after = open("/proc/loadavg").read().split()[:3]
print("in a fresh browser each, medians of %d interleaved rounds (load average %s before, %s "
      "after):" % (runs, " ".join(load_before), " ".join(load_after)))
for at, label in ((0, "opening to the start overlay (the module ready)"),
                  (2, "opening to the page's first paint"),
                  (1, "the key to the first frame (target under 30 ms)")):
    game = [o[at] for o in openings["game"]]
    floor = [o[at] for o in openings["floor"]]
    print("  %s: game %.1f ms (max %.1f), floor %.1f ms, game / floor %.2f"
          % (label, median(game), max(game), median(floor), median(game) / median(floor)))
print("  the game's first paint came after its start was offered (the overlay the first "
      "picture) in %d of %d rounds" % (sum(o[2] >= o[0] for o in openings["game"]), runs))

profile = tempfile.TemporaryDirectory()
browser = chromium.start_chromium(chromium.chromium_options(profile.name))
try:
    time.sleep(0.5)

    browser.get("about:blank")
    time.sleep(3)
    print("Chromium with an empty page, 10 s: %.2f %% of one core" % cpu_percent(10))
    # ?test only to be told when the page waits for a key.
    browser.get("http://127.0.0.1:%d/?pace=1&test" % port)
    until("window.Module && Module.page && Module.page.readyAt !== null")
    browser.find_element("tag name", "body").send_keys("x")
    until("Module.page.test.waiting")
    # The audio device rests a second after the title's last note.
    time.sleep(3)
    blinking = cpu_percent_by_kind(7)
    print("Chromium with the page waiting at the name prompt, its first 7 s (the cursor "
          "blinking): %.2f %% of one core (%s)" % (sum(blinking.values()), by_kind(blinking)))
    # The blink rests 10 s after the question, or after the last key.
    time.sleep(1)
    samples = [cpu_percent(10) for _ in range(3)]
    print("Chromium with the page waiting at the name prompt after that, 3 x 10 s: median "
          "%.2f %%, least %.2f %% of one core" % (median(samples), min(samples)))
    # What the cursor's blink costs, 7.5 changes of the page a second: the blink's timer is the
    # page's only one while it waits.
    browser.execute_script("var last = setTimeout(function () {}, 0);"
                           "for (var id = 0; id <= last; ++id) clearTimeout(id);")
    time.sleep(1)
    print("the same with the cursor's blink stopped, 10 s: %.2f %% of one core" % cpu_percent(10))
    # Any change of a page is a frame of the renderer's and of the display compositor's (in the
    # GPU process): the floor of a blink as fast as the cursor's.
    browser.get("http://127.0.0.1:%d/blink-page.html" % floor_port)
    time.sleep(1)
    floor = cpu_percent_by_kind(7)
    print("Chromium with a bare page whose one small element blinks as fast, 7 s: %.2f %% of one "
          "core (%s)" % (sum(floor.values()), by_kind(floor)))

    # The page schedules each tone audioLead (12 ms) ahead, plus what the device adds; after a
    # rest the device first has to wake.
    audio = browser.execute_async_script("""
        var done = arguments[arguments.length - 1];
        var audio = new AudioContext({ latencyHint: 'interactive' });
        audio.resume().then(function () { return audio.suspend(); }).then(function () {
          var asked = performance.now();
          return audio.resume().then(function () {
            done([audio.baseLatency * 1000, (audio.outputLatency || 0) * 1000,
                  performance.now() - asked]);
          });
        });""")
    print("audio: base latency %.1f ms, output latency %.1f ms, waking after a rest %.1f ms"
          % tuple(audio))
finally:
    browser.quit()
    server.terminate()
    floor_server.terminate()
PYTHON
