#!/usr/bin/env python3
"""What a player hears, against what the program asked for.

  measure-sound.py RAW LOG [NOTES]
  measure-sound.py --anchor RAW

RAW: the sound server's recording (parec: signed 16-bit mono at 48,000 Hz). LOG: the tones the
program logged (TTT3D_SOUND_LOG: start in wall-clock nanoseconds, hertz, how many microseconds
later than its start the program placed it on the device's clock, 1 if it started the stream).
Prints the notes heard (runs of sound apart by 5 ms or more of zero samples) against the tones
asked for, how late the program placed the first tone of each stream and the others, and with
NOTES how far the first NOTES notes' lengths and silences are from the tune's.

How late each tone was heard needs the wall-clock time of the recording's first sample. The
recorder takes a null sink's monitor, which the sink fills in real time, silence included, so
the recording has no holes: sample N sounded N / 48,000 s after sample 0. An anchor ties the
two clocks: `--anchor RAW` waits until the recorder next writes to RAW and prints the wall time
and RAW's size then, one line, which the caller appends to RAW.anchors. The recording's sample
0 is placed by the first anchor (taken as the recording starts, close to the first notes); a
later anchor (taken before the recorder stops) checks it, and the two differ by what the clock
tie loses over the recording. An anchor errs by what the recorder holds when it writes (its
5 ms fragment) and how far ahead of real time the sink renders (at most the same 5 ms): the
heard lateness is good to about 5 ms either way. The start of a stream makes the sink render
again up to 5 ms that the recorder already has, so the recording runs that much longer than
the time it took (the anchors show it), and what is heard after errs high by as much. This
holds while the sink runs at the recorder's short latency: a stream that asks for a long queue
(PULSE_LATENCY_MSEC=150, as the tests set it) makes the sink render that far ahead and take
back what it rendered for the recorder, and the recording then lacks as much.
"""
import os
import struct
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from median import median

RATE = 48000
GAP_SAMPLES = RATE * 5 // 1000
NOTE = 240 / (128 * 12)
TONE, SILENCE = NOTE * 7 / 8, NOTE / 8
# A heard note is the tone asked for if its pitch is this close.
PITCH_TOLERANCE = 0.03
# A heard note earlier than its tone by more than this is not that tone (the anchors' error).
EARLIEST_NS = 20_000_000
# Nor is the first note of a stream heard later than this, nor another one later than this
# after where the note before it was heard (a stream that ran dry pauses that long).
LATEST_NS = 3_000_000_000
STALL_NS = 250_000_000
JOINED = "joined"


def notes(samples):
    """(first sample, one past the last, hertz) of each run of sound."""
    found = []
    i, n = 0, len(samples)
    while i < n:
        if samples[i] == 0:
            i += 1
            continue
        start = i
        while i < n:
            if samples[i] == 0:
                zeros = i
                while zeros < n and samples[zeros] == 0:
                    zeros += 1
                if zeros - i >= GAP_SAMPLES or zeros == n:
                    break
                i = zeros
                continue
            i += 1
        rises = sum(1 for k in range(start + 1, i) if samples[k - 1] < 0 <= samples[k])
        found.append((start, i, (rises + 1) * RATE / (i - start)))
    return found


def anchor(raw_path):
    """Waits for the recorder's next write and prints the wall time and the file's size."""
    size = os.path.getsize(raw_path)
    give_up = time.monotonic() + 10
    while time.monotonic() < give_up:
        now = time.time_ns()
        grown = os.path.getsize(raw_path)
        if grown != size:
            print(now, grown)
            return
        time.sleep(0.0005)
    sys.exit(f"measure-sound: {raw_path} did not grow for 10 s")


def sample_zero(raw_path):
    """Wall-clock ns of the recording's sample 0 by each anchor, or none."""
    try:
        lines = [line.split() for line in open(raw_path + ".anchors")]
    except FileNotFoundError:
        return []
    return [int(ns) - int(size) // 2 * 1e9 / RATE for ns, size in lines]


def match(heard, logged, zero):
    """For each tone asked for, the note heard for it: None if none was, JOINED if it sounded
    on from the note before without a break, so that when it started cannot be heard."""
    def at(sample):
        return zero + sample * 1e9 / RATE

    matched = []
    k = 0
    previous = None
    late = 0
    for fields in logged:
        due, hertz = int(fields[0]), int(fields[1])
        pitch_fits = lambda note: abs(note[2] - hertz) <= hertz * PITCH_TOLERANCE
        if previous is not None and at(previous[1]) > due + EARLIEST_NS and pitch_fits(previous):
            matched.append(JOINED)
            continue
        latest = due + (LATEST_NS if fields[3] == "1" else max(late, 0) + STALL_NS)
        found = None
        for j in range(k, len(heard)):
            start = at(heard[j][0])
            if start > latest:
                break
            if start >= due - EARLIEST_NS and pitch_fits(heard[j]):
                found, k = heard[j], j + 1
                late = start - due
                break
        matched.append(found)
        previous = found if found is not None else previous
    return matched


def lateness_figures(heard, logged, zeros):
    zero = zeros[0]
    matched = match(heard, logged, zero)
    starting, rest, missing, joined = [], [], 0, 0
    for fields, note in zip(logged, matched):
        if note is None:
            missing += 1
            continue
        if note is JOINED:
            joined += 1
            continue
        late = (zero + note[0] * 1e9 / RATE - int(fields[0])) / 1e6
        (starting if fields[3] == "1" else rest).append(late)
    if starting:
        print("heard late, first tone of a stream: " + ", ".join(f"{x:.1f}" for x in starting)
              + " ms")
    if rest:
        print(f"heard late, other tones: median {median(rest):.1f} ms, "
              f"from {min(rest):.1f} to {max(rest):.1f} ms")
    if joined:
        print(f"tones heard joined to the one before (a gap under 5 ms), not timed: {joined}")
    if missing:
        print(f"tones not found as heard: {missing}")
    if len(zeros) > 1:
        print(f"the recording's anchors differ by {(zeros[-1] - zeros[0]) / 1e6:.1f} ms")


def main(raw_path, log_path, tune_notes):
    data = open(raw_path, "rb").read()
    samples = struct.unpack(f"<{len(data) // 2}h", data[: len(data) // 2 * 2])
    heard = notes(samples)
    logged = [line.split() for line in open(log_path)]
    print(f"notes heard: {len(heard)}, tones asked for: {len(logged)}")
    starting = [float(f[2]) / 1000 for f in logged if f[3] == "1"]
    rest = [float(f[2]) / 1000 for f in logged if f[3] != "1"]
    if starting:
        print("placed late, first tone of a stream: " + ", ".join(f"{x:.1f}" for x in starting)
              + " ms")
    if rest:
        print(f"placed late, other tones: at most {max(rest):.1f} ms")
    zeros = sample_zero(raw_path)
    if zeros and logged:
        lateness_figures(heard, logged, zeros)
    if tune_notes:
        tune = heard[:tune_notes]
        lengths = [(end - start) / RATE for start, end, _ in tune]
        silences = [(tune[i + 1][0] - tune[i][1]) / RATE for i in range(len(tune) - 1)]
        print(f"the first {len(tune)} notes: sound off by at most "
              f"{max(abs(x - TONE) for x in lengths) * 1000:.2f} ms, silence off by at most "
              f"{max(abs(x - SILENCE) for x in silences) * 1000:.2f} ms")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--anchor":
        anchor(sys.argv[2])
    elif len(sys.argv) in (3, 4):
        main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 0)
    else:
        sys.exit(__doc__)
