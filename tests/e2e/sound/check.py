#!/usr/bin/env python3
"""Judges a recording of a steady tone: raw signed 16-bit little-endian mono
samples (as parec --raw --format=s16le --channels=1 writes them).

Leading silence (before the player started) is skipped; the next SECONDS of
sound are measured: the longest silence, the share of 10 ms windows that are
silent and the tone's pitch from its rising zero crossings within the runs
of sound. Prints one line of figures; exits 1 when a limit is broken, 2 when
there is too little sound to judge.
"""
import argparse
import array
import sys

# A sample this close to zero counts as silence: players and servers fill a
# gap with exact zeros, a tone at any audible volume swings far wider.
QUIET = 64


def main():
    p = argparse.ArgumentParser()
    p.add_argument("file")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--seconds", type=float, default=30)
    p.add_argument("--pitch", type=float, default=440.0)
    p.add_argument("--pitch-tolerance", type=float, default=0.015, help="a share of the pitch")
    p.add_argument("--max-silence-ms", type=float, default=100)
    p.add_argument("--max-silent-windows", type=float, default=0.01, help="a share of the 10 ms windows")
    p.add_argument("--label", default="")
    a = p.parse_args()

    samples = array.array("h")
    with open(a.file, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()

    start = next((i for i, s in enumerate(samples) if abs(s) > QUIET), None)
    wanted = int(a.seconds * a.rate)
    if start is None or len(samples) - start < wanted:
        have = 0 if start is None else (len(samples) - start) / a.rate
        print(f"{a.label}too little sound to judge: {have:.1f} s after the first sound, {a.seconds:g} s wanted")
        return 2
    s = samples[start : start + wanted]

    # Silences: runs of quiet samples; where the longer ones lie, to tell a
    # stall at the start from gaps all along.
    longest = run = 0
    gaps = []
    for i, v in enumerate(s):
        if -QUIET <= v <= QUIET:
            run += 1
            if run > longest:
                longest = run
        else:
            if run * 1000 > a.max_silence_ms * a.rate:
                gaps.append(f"{(i - run) / a.rate:.1f} s")
            run = 0
    longest_ms = 1000.0 * longest / a.rate

    window = a.rate // 100
    windows = len(s) // window
    silent = sum(1 for w in range(windows) if max(map(abs, s[w * window : (w + 1) * window])) <= QUIET)
    silent_share = silent / windows

    # Pitch: rising crossings (with a little hysteresis) inside each run of
    # sound; a silence splits the runs so a gap does not count as a period.
    periods = 0
    span = 0
    first = last = None
    armed = False
    quiet_run = 0
    gap = a.rate // 200  # 5 ms of quiet ends a run
    for i, v in enumerate(s):
        if -QUIET <= v <= QUIET:
            quiet_run += 1
            if quiet_run == gap and first is not None and last is not None and last > first:
                span += last - first
                periods += count - 1
                first = last = None
        else:
            quiet_run = 0
        if v < -QUIET:
            armed = True
        elif v > QUIET and armed:
            armed = False
            if first is None:
                first, count = i, 1
            else:
                count += 1
            last = i
    if first is not None and last is not None and last > first:
        span += last - first
        periods += count - 1
    pitch = a.rate * periods / span if span else 0.0

    ok_silence = longest_ms <= a.max_silence_ms
    ok_windows = silent_share < a.max_silent_windows
    ok_pitch = abs(pitch - a.pitch) <= a.pitch * a.pitch_tolerance
    print(
        f"{a.label}longest silence {longest_ms:.0f} ms{'' if ok_silence else ' (too long)'}, "
        f"silent 10 ms windows {100 * silent_share:.2f}%{'' if ok_windows else ' (too many)'}, "
        f"pitch {pitch:.2f} Hz{'' if ok_pitch else ' (off)'}"
        + (f"; silences over {a.max_silence_ms:g} ms at {', '.join(gaps[:5])}" if gaps else "")
    )
    return 0 if ok_silence and ok_windows and ok_pitch else 1


if __name__ == "__main__":
    sys.exit(main())
