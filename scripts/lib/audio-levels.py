#!/usr/bin/env python3
"""Levels of captured sound: raw signed 16-bit little-endian stereo at 44.1 kHz, as SDL's
disk audio driver writes it. Prints one line per file: seconds, peak in dBFS, clipped
samples (at full scale), RMS in dBFS, the loudest 50 ms window in dBFS, and how many 50 ms
windows are louder than the loudest window of the last file (the music alone, when the
other files hold music and effects: the windows where an effect stands above the music)."""
import array
import math
import sys

RATE = 44100 * 2  # samples a second, both channels


def db(value):
    return 20 * math.log10(value / 32768) if value > 0 else -120.0


def windows(data):
    size = RATE // 20
    return [math.sqrt(sum(s * s for s in data[i:i + size]) / size) for i in range(0, len(data) - size + 1, size)]


def read(path):
    data = array.array("h")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    return data


captures = [(path, read(path)) for path in sys.argv[1:]]
reference = max(windows(captures[-1][1]) or [0.0])
for path, data in captures:
    if not data:
        print(f"{path}: empty")
        continue
    peak = max(max(data), -min(data))
    clipped = sum(1 for s in data if s == 32767 or s == -32768)
    rms = math.sqrt(sum(s * s for s in data) / len(data))
    loud = windows(data)
    above = sum(1 for w in loud if w > reference)
    print(f"{path}: seconds={len(data) / RATE:.1f} peak={db(peak):.2f} clipped={clipped} rms={db(rms):.2f} "
          f"loudest50ms={db(max(loud)):.2f} louder={above}")
