#!/usr/bin/env bash
# Measures the web page in headless Chromium: the time from opening the page to its start
# overlay (the module loaded and ready) and from the key that dismisses it to the first frame,
# the CPU that all of Chromium's processes use while the page waits at the name prompt (three
# times 10 s), beside that of an empty page and of the page with its cursor's blink stopped,
# and the audio device's latencies. Targets: the page's files under 1 MB, a waiting page under
# 1 % of one core. Usage: scripts/measure-web.sh [runs of the opening, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh measure >/dev/null
scripts/web.sh >/dev/null
echo "page files: $(du -cb build/web/* | awk 'END { printf "%.0f KB", $1 / 1024 }')"
exec /usr/bin/python3 - "${1:-5}" <<'PYTHON'
import os, sys, tempfile, time
sys.path.insert(0, "scripts/lib")
import browser as chromium
from median import median

runs = int(sys.argv[1])
ticks = os.sysconf("SC_CLK_TCK")
server, port = chromium.serve("build/web")
profile = tempfile.TemporaryDirectory()
browser = chromium.start_chromium(chromium.chromium_options(profile.name))


def descendants(pid):
    children = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                children += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return children + [d for c in children for d in descendants(c)]


def cpu_seconds():
    total = 0
    for pid in descendants(browser.service.process.pid):
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / ticks


def cpu_percent(seconds):
    before = cpu_seconds()
    time.sleep(seconds)
    return 100 * (cpu_seconds() - before) / seconds


def until(script, timeout=60):
    return chromium.until(browser, script, timeout, 0.005)


try:
    time.sleep(0.5)
    ready, frame = [], []
    for _ in range(runs):
        browser.get("http://127.0.0.1:%d/?pace=1" % port)
        until("window.Module && Module.page && Module.page.readyAt !== null")
        browser.find_element("tag name", "body").send_keys("x")
        until("Module.page.firstFrameAt !== null")
        times = browser.execute_script(
            "return [Module.page.readyAt, Module.page.startedAt, Module.page.firstFrameAt]")
        ready.append(times[0])
        frame.append(times[2] - times[1])
    print("opening to the start overlay: median %.0f ms, max %.0f ms" % (median(ready), max(ready)))
    print("key to the first frame: median %.1f ms, max %.1f ms" % (median(frame), max(frame)))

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
    print("Chromium with the page waiting at the name prompt, its first 7 s (the cursor "
          "blinking): %.2f %% of one core" % cpu_percent(7))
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
PYTHON
