#!/usr/bin/env python3
"""Writes the smoke program's picture and sounds into a folder.

    make-fixtures.py FOLDER    ->  FOLDER/picture.png, FOLDER/sound.wav, FOLDER/tone.mp3

The formulas are the ones tools/third_party_smoke/smoke.cpp checks against. The MP3 is encoded by
lame (a Debian package in scripts/packages.txt) from a WAV of the tone.
"""
import math
import os
import struct
import subprocess
import sys
import wave

from PIL import Image


def picture(path):
    image = Image.new("RGBA", (7, 5))
    for y in range(5):
        for x in range(7):
            image.putpixel((x, y), (36 * x, 50 * y, 255 - 36 * x, 255))
    image.save(path)


def sound(path):
    frames = bytearray()
    for i in range(4410):
        for channel in range(2):
            frames += struct.pack("<h", (i * 37 + channel * 1000) % 20000 - 10000)
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(44100)
        w.writeframes(bytes(frames))


def tone(path, scratch):
    rate = 44100
    samples = b"".join(
        struct.pack("<h", round(16000 * math.sin(2 * math.pi * 440 * i / rate))) for i in range(rate)
    )
    with wave.open(scratch, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples)
    subprocess.run(["lame", "--quiet", "-b", "128", scratch, path], check=True)
    os.remove(scratch)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    picture(os.path.join(folder, "picture.png"))
    sound(os.path.join(folder, "sound.wav"))
    tone(os.path.join(folder, "tone.mp3"), os.path.join(folder, "tone.wav"))


if __name__ == "__main__":
    main()
