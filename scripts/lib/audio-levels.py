#!/usr/bin/env python3
"""Levels of captured sound: raw signed 16-bit little-endian stereo at 44.1 kHz, as SDL's
disk audio driver writes it. Prints one line per file: seconds, peak in dBFS, clipped
samples (at full scale), RMS in dBFS, and the loudest 50 ms window in dBFS."""
import array
import math
import sys

RATE = 44100 * 2  # samples a second, both channels


def db(value):
    return 20 * math.log10(value / 32768) if value > 0 else -120.0


def levels(path):
    data = array.array("h")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    if not data:
        return None
    peak = max(max(data), -min(data))
    clipped = sum(1 for s in data if s == 32767 or s == -32768)
    energy = sum(s * s for s in data)
    window = RATE // 20
    loudest = 0.0
    for start in range(0, len(data) - window + 1, window):
        chunk = data[start:start + window]
        loudest = max(loudest, math.sqrt(sum(s * s for s in chunk) / window))
    return len(data) / RATE, db(peak), clipped, db(math.sqrt(energy / len(data))), db(loudest)


for path in sys.argv[1:]:
    result = levels(path)
    if result is None:
        print(f"{path}: empty")
        continue
    seconds, peak, clipped, rms, loudest = result
    print(f"{path}: seconds={seconds:.1f} peak={peak:.2f} clipped={clipped} rms={rms:.2f} loudest50ms={loudest:.2f}")
