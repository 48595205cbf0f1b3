"""Headless Chromium driven by Selenium, and a local web server for the pages it opens: the one
set-up of the page test and of the page's measurements. Needs Debian's python3-selenium,
chromium and chromium-driver (scripts/setup.sh test or measure installs them), and so Debian's
python3."""
import socket
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

CHROMEDRIVER = "/usr/bin/chromedriver"
LISTEN_TIMEOUT = 10  # s for the web server to take connections
LISTEN_POLL = 0.05  # s between tries


def serve(folder):
    """Serves `folder` on a free port of 127.0.0.1, its log discarded. Returns (the server's
    process, the port) once the server takes connections; the caller terminates the process.
    Raises RuntimeError when the server ends or does not listen in time."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port),
                               "--bind", "127.0.0.1", "--directory", folder],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    give_up = time.monotonic() + LISTEN_TIMEOUT
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return server, port
        except OSError:
            pass
        if server.poll() is not None:
            raise RuntimeError("the web server for %s ended with status %d"
                               % (folder, server.returncode))
        if time.monotonic() > give_up:
            server.terminate()
            raise RuntimeError("the web server for %s did not listen on port %d within %d s"
                               % (folder, port, LISTEN_TIMEOUT))
        time.sleep(LISTEN_POLL)


def chromium_options(profile):
    """Headless, muted, playing sound without a gesture, its profile in the folder `profile`:
    the caller may add to them before start_chromium."""
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--mute-audio",
                     "--autoplay-policy=no-user-gesture-required",
                     "--user-data-dir=" + profile):
        options.add_argument(argument)
    return options


def start_chromium(options):
    """Chromium through Debian's chromedriver; the caller quits it. Its driver's process is
    browser.service.process, Chromium's processes that process's descendants."""
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


def until(browser, script, timeout, poll):
    """The first true value of the JavaScript expression `script`, tried every `poll` s;
    selenium's TimeoutException after `timeout` s."""
    return WebDriverWait(browser, timeout, poll_frequency=poll).until(
        lambda b: b.execute_script("return " + script))
