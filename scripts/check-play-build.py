#!/usr/bin/env python3
"""The play command's build needs only what `scripts/setup.sh play` installs and builds only the
game: configures and builds the `play` preset into a scratch folder with the test and benchmark
libraries made unfindable, then holds what it builds to the program and its front-end modules,
every library of them from src/, and plays bench/three-games.keys headless with the result.

Usage: scripts/check-play-build.py          (from anywhere; exits 1 with one line on a failure)
"""
import glob
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# What only the tests and the benchmarks use: none of it may be needed to play.
UNFINDABLE = ("GTest", "GMock", "benchmark")
# What the play build may link or load: the program and the modules it opens, by target name.
PROGRAMS = {"EXECUTABLE": {"ttt3d"},
            "MODULE_LIBRARY": {"ttt3d_window_module", "ttt3d_terminal_module",
                               "ttt3d_speaker_module"}}
# Kinds of target that leave nothing built of their own, or only a library of src/.
LIBRARY_KINDS = {"STATIC_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY", "UTILITY"}
KEYS = os.path.join(ROOT, "bench", "three-games.keys")


def fail(line, log=None):
    print("check-play-build: " + line, file=sys.stderr)
    if log:
        with open(log, errors="replace") as f:
            sys.stderr.write("".join(f.readlines()[-15:]))
    sys.exit(1)


def run(command, log):
    with open(log, "w") as out:
        return subprocess.run(command, cwd=ROOT, stdout=out, stderr=subprocess.STDOUT).returncode


def targets(build):
    """(name, type, source paths) of every target of the build, from CMake's file API reply."""
    replies = glob.glob(os.path.join(build, ".cmake", "api", "v1", "reply", "codemodel-v2-*.json"))
    if len(replies) != 1:
        fail("CMake wrote no code model into %s" % build)
    with open(replies[0]) as f:
        model = json.load(f)
    reply = os.path.dirname(replies[0])
    for entry in model["configurations"][0]["targets"]:
        with open(os.path.join(reply, entry["jsonFile"])) as f:
            target = json.load(f)
        yield target["name"], target["type"], [s["path"] for s in target.get("sources", [])]


def main():
    with tempfile.TemporaryDirectory(prefix="ttt3d-play-build.") as scratch:
        build = os.path.join(scratch, "build")
        query = os.path.join(build, ".cmake", "api", "v1", "query")
        os.makedirs(query)
        open(os.path.join(query, "codemodel-v2"), "w").close()
        log = os.path.join(scratch, "log")
        disabled = ["-DCMAKE_DISABLE_FIND_PACKAGE_%s=ON" % name for name in UNFINDABLE]
        if run(["cmake", "--preset", "play", "-B", build] + disabled, log) != 0:
            fail("the play preset does not configure without %s:" % ", ".join(UNFINDABLE), log)

        built = {kind: set() for kind in PROGRAMS}
        for name, kind, sources in targets(build):
            if kind in PROGRAMS:
                built[kind].add(name)
            elif kind not in LIBRARY_KINDS:
                fail("the play preset builds %s, a %s" % (name, kind))
            # A source CMake generates in the build folder has an absolute path.
            outside = [s for s in sources if not os.path.isabs(s) and not s.startswith("src/")]
            if outside:
                fail("the play preset builds %s from %s, which is not the game's" % (name, outside[0]))
        if built != PROGRAMS:
            fail("the play preset builds %s, not %s" % (built, PROGRAMS))

        if run(["cmake", "--build", build], log) != 0:
            fail("the play preset does not build:", log)
        # The game as play.sh starts it, in a folder without a MENU.PGM: it ends by itself.
        game = os.path.join(scratch, "game")
        os.mkdir(game)
        played = subprocess.run([os.path.join(build, "ttt3d"), "--headless", "--keys", KEYS,
                                 "--transcript", os.devnull], cwd=game,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if played.returncode != 0:
            fail("the play build's game ended with status %d: %s"
                 % (played.returncode, played.stderr.strip()))
    print("check-play-build: the play preset builds the program and its modules alone")


if __name__ == "__main__":
    main()
