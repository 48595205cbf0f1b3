#!/usr/bin/env python3
"""The median of measurements, for every measuring script: the middle value, and of an even
number of values the lower of the two in the middle, so that it is always a value measured.

As a program: median.py FORMAT reads one number a line from standard input and prints
"median M, max X", each through the printf-style FORMAT (for example "%.1f" or "%d ms").
"""
import sys


def median(values):
    """The middle of `values` (not empty) once sorted; the lower middle of an even number."""
    ordered = sorted(values)
    if not ordered:
        raise ValueError("the median of no values")
    return ordered[(len(ordered) - 1) // 2]


def main(form):
    values = []
    for number, line in enumerate(sys.stdin, 1):
        try:
            values.append(float(line))
        except ValueError:
            sys.exit(f"median.py: line {number} is not a number: {line.strip()!r}")
    if not values:
        sys.exit("median.py: no values on standard input")
    try:
        print(f"median {form % median(values)}, max {form % max(values)}")
    except (TypeError, ValueError):
        sys.exit(f"median.py: {form!r} is not a format for one number")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
