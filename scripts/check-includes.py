#!/usr/bin/env python3
"""Holds the includes of src/ against the folder table of the README and the links of CMake.

CMake records in BUILD/folder-links.txt, for each target, its folder of src/, the targets it
links directly and its sources. This fails, naming the file and the header, when
  - a file includes a header of a folder whose target its own target does not link,
  - a file includes a header in another folder's private/,
  - a file includes a project header by any other path than folder/File.h from src/,
  - a target links a target of the project of which it includes nothing, or
  - a file of the game, the machine, the front ends' key, picture and output-file folders or
    the shared files at the top of src/frontend/ includes a header from outside the C++
    standard library, or
  - a file outside the terminal front end includes libchafa's header (or glib's), or one
    outside the speaker and the window front end SDL's.
A header belongs to the target that compiles the source of the same name, else (when there
is no such source) to the first target of its folder. Usage: scripts/check-includes.py [BUILD] (default build/default)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
# Folders whose code is plain computation: the C++ standard library and the project alone
# (with their subfolders; the front ends' shared key and picture folders by their full names).
PLAIN = ("board", "opponent", "solver", "view", "game", "machine", "frontend/keys",
         "frontend/picture", "frontend/files")
# Folders whose own files are plain computation over the system's primitives, though their
# subfolders are not: the top of src/frontend/, whose front ends' folders lie below it.
PLAIN_ALONE = ("frontend",)
# Libraries whose headers only some folders include: the header's first path part, the folders.
OWNED = {"chafa.h": ("frontend/terminal",), "glib.h": ("frontend/terminal",),
         "SDL.h": ("frontend/speaker", "frontend/window")}
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.M)


def folder_of(path):
    """The folder of src/ a file (relative to src/) belongs to; private/ is its folder's."""
    folder = os.path.dirname(path)
    return os.path.dirname(folder) if os.path.basename(folder) == "private" else folder


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    graph = os.path.join(build, "folder-links.txt")
    try:
        with open(graph, encoding="utf-8") as lines:
            rows = [line.rstrip("\n").split("\t") for line in lines if line.strip()]
    except OSError as error:
        print(f"check-includes: cannot read {graph} ({error.strerror}); configure that build"
              " first", file=sys.stderr)
        return 2

    folder_of_target, links, sources, folder_targets = {}, {}, {}, {}
    # Every folder a target shows, with its first target: a build may take only a folder's
    # headers (the terminal's options in a Windows build) and compile none of its sources.
    shown = {}
    for folder, target, linked, files in (row + [""] * (4 - len(row)) for row in rows):
        folder_of_target[target] = folder
        shown.setdefault(folder, target)
        if linked == "(headers)":
            continue
        folder_targets.setdefault(folder, []).append(target)
        links[target] = [name for name in linked.split(" ") if name]
        sources[target] = [os.path.relpath(os.path.join(ROOT, name), SRC)
                           for name in files.split(" ") if name.endswith(".cpp")]

    owner = {}
    for target, files in sources.items():
        for name in files:
            owner[name] = target
    for folder, targets in folder_targets.items():
        for base, _, names in os.walk(os.path.join(SRC, folder)):
            for name in names:
                path = os.path.relpath(os.path.join(base, name), SRC)
                if name.endswith(".h") and folder_of(path) == folder:
                    twin = os.path.join(folder, name[:-2] + ".cpp")
                    if twin in owner:
                        owner[path] = owner[twin]
                    elif not os.path.isfile(os.path.join(SRC, twin)):
                        owner[path] = targets[0]
                    # else: its source is not part of this build (the page's, the program's)

    failures = []
    used = {target: set() for target in links}
    for path, target in sorted(owner.items()):
        folder = folder_of(path)
        allowed = {folder_of_target[name] for name in links[target] if name in folder_of_target}
        with open(os.path.join(SRC, path), encoding="utf-8") as source:
            text = source.read()
        for header in QUOTED.findall(text):
            included = folder_of(header)
            if "/" not in header:
                failures.append(f"src/{path} includes \"{header}\"; headers are included as"
                                " folder/File.h from src/")
            elif not os.path.isfile(os.path.join(SRC, header)) or included not in shown:
                failures.append(f"src/{path} includes \"{header}\", which is not a header of a"
                                " folder of src/")
            elif included != folder and "/private/" in "/" + header:
                failures.append(f"src/{path} includes {header}, a private header of"
                                f" src/{included}/")
            elif included != folder and included not in allowed:
                failures.append(f"src/{path} includes {header}, but {target} does not link"
                                f" {folder_targets.get(included, [shown[included]])[0]}")
            else:
                used[target].add(included)
        for header in ANGLED.findall(text):
            owners = OWNED.get(header.split("/")[0])
            if owners is not None and folder not in owners:
                failures.append(f"src/{path} includes <{header}>, which only "
                                + " and ".join(f"src/{owner}/" for owner in owners)
                                + " include")
        if folder in PLAIN_ALONE or any(folder == plain or folder.startswith(plain + "/")
                                        for plain in PLAIN):
            for header in ANGLED.findall(text):
                if "." in header or "/" in header:
                    failures.append(f"src/{path} includes <{header}>; plain computation"
                                    " includes only the C++ standard library")

    for target, linked in links.items():
        for name in linked:
            folder = folder_of_target.get(name)
            if folder is not None and folder not in used[target]:
                failures.append(f"{target} links {name} but includes nothing of src/{folder}/")

    for failure in failures:
        print(f"check-includes: {failure}", file=sys.stderr)
    if failures:
        print(f"check-includes: {len(failures)} problem(s); each target links exactly what its"
              " files include (CMakeLists.txt), and private/ headers stay in their folder",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
