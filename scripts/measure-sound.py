#!/usr/bin/env python3
"""What a player hears, measured against what the program asked for.

  measure-sound.py record RAW TIMES   < parec output
      Copies the raw samples to RAW and writes, for every block read, the wall-clock time of
      its arrival and the samples received so far to TIMES.
  measure-sound.py analyse RAW TIMES LOG [NOTES]
      Finds the notes in RAW (runs of sound apart by 5 ms or more of zero samples), places them
      on the wall clock, pairs them with the tones the program logged (TTT3D_SOUND_LOG: start in
      wall-clock nanoseconds, hertz) and prints how late each was heard; with NOTES, also how
      far the first NOTES notes' lengths and silences are from the tune's.

The sound server leaves out the stretches in which nothing plays, so the recording is cut into
stretches at the gaps in the arrival times, each placed on the wall clock by its earliest
arriving block (a block arrives no earlier than its last sample sounded).
"""
import os
import struct
import sys
import time

RATE = 48000
GAP_SAMPLES = RATE * 5 // 1000
# Data that arrives this much later than the running stretch predicts starts a new stretch.
HOLE_NS = 40_000_000
NOTE = 240 / (128 * 12)
TONE, SILENCE = NOTE * 7 / 8, NOTE / 8


def record(raw_path, times_path):
    received = 0
    with open(raw_path, "wb") as raw, open(times_path, "w") as times:
        while True:
            block = os.read(0, 65536)
            if not block:
                break
            arrived = time.time_ns()
            raw.write(block)
            raw.flush()
            received += len(block) // 2
            times.write(f"{arrived} {received}\n")
            times.flush()


def stretches(times_path):
    """(first sample, wall-clock ns of sample 0 by this stretch) for each stretch."""
    result = []
    previous = 0
    for line in open(times_path):
        arrived, received = map(int, line.split())
        origin = arrived - received * 1_000_000_000 // RATE
        if not result or origin - result[-1][1] > HOLE_NS:
            result.append([previous, origin])
        else:
            result[-1][1] = min(result[-1][1], origin)
        previous = received
    return result


def notes(raw_path):
    data = open(raw_path, "rb").read()
    samples = struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])
    found = []
    i, n = 0, len(samples)
    while i < n:
        if samples[i] == 0:
            i += 1
            continue
        start = i
        crossings = []
        while i < n:
            if samples[i] == 0:
                zeros = i
                while zeros < n and samples[zeros] == 0:
                    zeros += 1
                if zeros - i >= GAP_SAMPLES or zeros == n:
                    break
                i = zeros
                continue
            if i > start and (samples[i] > 0) != (samples[i - 1] > 0):
                crossings.append(i)
            i += 1
        hertz = 0.0
        if len(crossings) > 2:
            hertz = (len(crossings) - 1) / 2 / ((crossings[-1] - crossings[0]) / RATE)
        found.append((start, i, hertz))
    return found


def analyse(raw_path, times_path, log_path, tune_notes):
    parts = stretches(times_path)
    heard = notes(raw_path)
    asked = [tuple(map(int, line.split())) for line in open(log_path)]
    print(f"notes heard: {len(heard)}, tones asked for: {len(asked)}, stretches of sound: {len(parts)}")
    firsts, others = [], []
    part = 0
    for index, (start, _, hertz) in enumerate(heard):
        if index >= len(asked):
            break
        while part + 1 < len(parts) and parts[part + 1][0] <= start:
            part += 1
        wall = parts[part][1] + start * 1_000_000_000 // RATE
        wanted, wanted_hertz = asked[index]
        if abs(hertz - wanted_hertz) > wanted_hertz * 0.02:
            print(f"note {index}: heard {hertz:.0f} Hz where {wanted_hertz} Hz was asked for")
        late = (wall - wanted) / 1e6
        first_of_part = index == 0 or heard[index - 1][0] < parts[part][0]
        (firsts if first_of_part else others).append(late)
    if firsts:
        print("late, first note of a stream: " + ", ".join(f"{x:.1f}" for x in firsts) + " ms")
    if others:
        print(f"late, other notes: {min(others):.1f} to {max(others):.1f} ms")
    if tune_notes:
        tune = heard[:tune_notes]
        lengths = [(end - start) / RATE for start, end, _ in tune]
        silences = [(tune[i + 1][0] - tune[i][1]) / RATE for i in range(len(tune) - 1)]
        print(f"the first {len(tune)} notes: sound off by at most "
              f"{max(abs(x - TONE) for x in lengths) * 1000:.2f} ms, silence off by at most "
              f"{max(abs(x - SILENCE) for x in silences) * 1000:.2f} ms")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "record":
        record(sys.argv[2], sys.argv[3])
    elif len(sys.argv) in (5, 6) and sys.argv[1] == "analyse":
        analyse(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]) if len(sys.argv) == 6 else 0)
    else:
        sys.exit(__doc__)
