#!/usr/bin/env python3
"""Writes a steady 440 Hz tone as a 16-bit stereo 48 kHz WAV: the control the
sound test plays with paplay. Arguments: the file, the seconds."""
import math
import struct
import sys
import wave

rate = 48000
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(2)
    out.setsampwidth(2)
    out.setframerate(rate)
    period = [int(8000 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(rate)]
    second = b"".join(struct.pack("<hh", v, v) for v in period)
    out.writeframes(second * int(sys.argv[2]))
