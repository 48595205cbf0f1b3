#!/usr/bin/env python3
"""Measures the terminal front end on a pseudo-terminal of 100x30 cells of 10x20 pixels.

The bytes a player's terminal is sent for a whole game, and the CPU the game costs (user and
system ticks of /proc/PID/stat), in each way of drawing the boards (--terminal-graphics kitty,
sixel, symbols, and symbols at 80x25 too): the three scripted games of bench/three-games.keys
played from the start to the farewell, at --pace 0 on real time, every byte the program sends
counted, divided by three. Then the process at the name prompt for
10 s: its CPU (user and system ticks of /proc/PID/stat) and its wake-ups a second (the
voluntary and involuntary context switches of all its threads), and the bytes it sent
meanwhile: muted, and then with the speaker on a PulseAudio server of the script's own
(scripts/lib/pulse-server.sh), once the stream has stopped after the title. Targets: under
0.1 % of one core, under 10 wake-ups a second, no byte.
Usage: scripts/measure-terminal.py [TTT3D [MODE...]] (default build/default/ttt3d, every mode;
a MODE is kitty, sixel, symbols or symbols-80x25)
"""
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/default/ttt3d"))
KEYS = os.path.join(ROOT, "bench/three-games.keys")
COLUMNS, ROWS, CELL_WIDTH, CELL_HEIGHT = 100, 30, 10, 20
GAMES = 3


# How long the speaker's stream runs on after the last tone (the speaker's idle stop), and a
# margin.
STREAM_STOP = 3.0


def start(arguments, folder, environment=None, columns=COLUMNS, rows=ROWS):
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.environ.update(TERM="xterm-256color", COLORTERM="truecolor")
        for name, value in (environment or {}).items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        os.execv(BINARY, [BINARY] + arguments)
    size = struct.pack("HHHH", rows, columns, columns * CELL_WIDTH, rows * CELL_HEIGHT)
    fcntl.ioctl(master, termios.TIOCSWINSZ, size)
    os.kill(pid, signal.SIGWINCH)
    return pid, master


def read_for(master, seconds):
    got = 0
    until = time.monotonic() + seconds
    while True:
        left = until - time.monotonic()
        if left <= 0:
            return got
        ready, _, _ = select.select([master], [], [], left)
        if ready:
            try:
                data = os.read(master, 65536)
            except OSError:
                return got
            if not data:
                return got
            got += len(data)


def until_quiet(master, quiet, limit=600):
    total = 0
    started = time.monotonic()
    while time.monotonic() - started < limit:
        got = read_for(master, quiet)
        total += got
        if got == 0:
            return total
    raise SystemExit("measure-terminal: the program did not come to rest")


def finish(pid, master):
    os.kill(pid, signal.SIGTERM)
    read_for(master, 0.5)
    os.waitpid(pid, 0)
    os.close(master)


def per_game(mode, folder, columns=COLUMNS, rows=ROWS):
    pid, master = start(["--terminal", "--terminal-graphics", mode, "--mute", "--pace", "0",
                         "--keys", KEYS], folder, columns=columns, rows=rows)
    # The games run from the keys file; at the end the advice about the wrong disk waits.
    sent = until_quiet(master, 3.0)
    ticks, _ = ticks_and_switches(pid)
    finish(pid, master)
    return sent / GAMES, ticks / os.sysconf("SC_CLK_TCK") / GAMES


def ticks_and_switches(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    switches += int(line.split()[1])
    return ticks, switches


def idle(folder, environment=None):
    arguments = ["--terminal", "--terminal-graphics", "symbols"]
    if environment is None:
        arguments.append("--mute")
    pid, master = start(arguments, folder, environment)
    # Escape skips the title to the name prompt.
    for _ in range(100):
        os.write(master, b"\x1b")
        if read_for(master, 0.3) == 0:
            break
    until_quiet(master, 1.0)
    if environment is not None:
        read_for(master, STREAM_STOP)
    seconds = 10
    ticks, switches = ticks_and_switches(pid)
    sent = read_for(master, seconds)
    ticks_after, switches_after = ticks_and_switches(pid)
    finish(pid, master)
    hertz = os.sysconf("SC_CLK_TCK")
    cpu = (ticks_after - ticks) / hertz / seconds * 100
    return cpu, (switches_after - switches) / seconds, sent


def main():
    with tempfile.TemporaryDirectory() as folder:
        modes = {"kitty": ("kitty", COLUMNS, ROWS), "sixel": ("sixel", COLUMNS, ROWS),
                 "symbols": ("symbols", COLUMNS, ROWS), "symbols-80x25": ("symbols", 80, 25)}
        for name in sys.argv[2:] or modes:
            mode, columns, rows = modes[name]
            sent, cpu = per_game(mode, folder, columns, rows)
            print(f"{mode} at {columns}x{rows}: {sent / 1000:.0f} kB a game, "
                  f"CPU {cpu:.2f} s a game")
        cpu, wakeups, sent = idle(folder)
        print(f"at the name prompt for 10 s: CPU {cpu:.3f} % of one core, "
              f"{wakeups:.1f} wake-ups a second, {sent} bytes sent")
        server = subprocess.Popen([os.path.join(ROOT, "scripts/lib/pulse-server.sh"),
                                   os.path.join(folder, "pulse")], stdout=subprocess.PIPE, text=True)
        try:
            lines = [server.stdout.readline().strip() for _ in range(2)]
            if not all("=" in line for line in lines):
                raise SystemExit("measure-terminal: the sound server did not start")
            environment = dict(line.split("=", 1) for line in lines)
            # A terminal of this machine's, whose sound device is the server.
            environment.update(SDL_AUDIODRIVER="pulseaudio", SSH_CONNECTION=None, SSH_TTY=None)
            cpu, wakeups, sent = idle(folder, environment)
        finally:
            server.terminate()
            server.wait()
        print(f"with the speaker (PulseAudio), at the name prompt once the stream stopped, "
              f"10 s: CPU {cpu:.3f} % of one core, {wakeups:.1f} wake-ups a second, "
              f"{sent} bytes sent")


if __name__ == "__main__":
    main()
