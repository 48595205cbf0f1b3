#!/usr/bin/env python3
"""What a player hears, against what the program asked for.

  measure-sound.py RAW LOG [NOTES]

RAW: the sound server's recording (parec: signed 16-bit mono at 48,000 Hz). LOG: the tones the
program logged (TTT3D_SOUND_LOG: start in wall-clock nanoseconds, hertz, how many microseconds
later than its start the program placed it on the device's clock, 1 if it started the stream).
Prints the notes heard (runs of sound apart by 5 ms or more of zero samples) against the tones
asked for, how late the program placed the first tone of each stream and the others, and with
NOTES how far the first NOTES notes' lengths and silences are from the tune's.
"""
import struct
import sys

RATE = 48000
GAP_SAMPLES = RATE * 5 // 1000
NOTE = 240 / (128 * 12)
TONE, SILENCE = NOTE * 7 / 8, NOTE / 8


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
        found.append((start, i))
    return found


def main(raw_path, log_path, tune_notes):
    heard = notes(raw_path)
    logged = [line.split() for line in open(log_path)]
    print(f"notes heard: {len(heard)}, tones asked for: {len(logged)}")
    starting = [float(f[2]) / 1000 for f in logged if f[3] == "1"]
    rest = [float(f[2]) / 1000 for f in logged if f[3] != "1"]
    if starting:
        print("placed late, first tone of a stream: " + ", ".join(f"{x:.1f}" for x in starting)
              + " ms")
    if rest:
        print(f"placed late, other tones: at most {max(rest):.1f} ms")
    if tune_notes:
        tune = heard[:tune_notes]
        lengths = [(end - start) / RATE for start, end in tune]
        silences = [(tune[i + 1][0] - tune[i][1]) / RATE for i in range(len(tune) - 1)]
        print(f"the first {len(tune)} notes: sound off by at most "
              f"{max(abs(x - TONE) for x in lengths) * 1000:.2f} ms, silence off by at most "
              f"{max(abs(x - SILENCE) for x in silences) * 1000:.2f} ms")


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 0)
