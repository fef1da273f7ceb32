#!/usr/bin/env python3
"""Turns an xwd window dump (32 bits a pixel) into a PNG.

Exits with 3 when every pixel is black, so a caller can wait for a picture.
Usage: xwd-to-png.py in.xwd out.png
"""
import struct
import sys

from PIL import Image


def main(source, target):
    data = open(source, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colours = fields[19]
    if bits_per_pixel != 32:
        sys.exit("unexpected %d bits a pixel" % bits_per_pixel)
    pixels = data[header_size + 12 * colours:]
    # LSB first stores blue, green, red, pad; MSB first the reverse.
    raw_mode = "BGRX" if byte_order == 0 else "XRGB"
    image = Image.frombuffer("RGB", (width, height), pixels, "raw", raw_mode, bytes_per_line, 1)
    image.save(target)
    lit = sum(1 for p in image.getdata() if p != (0, 0, 0))
    print("screenshot %d x %d, %d of %d pixels not black" % (width, height, lit, width * height))
    return 0 if lit > 0 else 3


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
