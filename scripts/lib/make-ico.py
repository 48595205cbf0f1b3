#!/usr/bin/env python3
"""Packs PNG icons into one Windows .ico, each image kept as PNG (as Windows Vista and later
read them), for the program's icon resource.

Usage: make-ico.py OUT.ico SIZE.png...
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
HEADER = struct.Struct("<HHH")  # reserved, type (1: icon), count
ENTRY = struct.Struct("<BBBBHHII")  # width, height, colours, reserved, planes, bits, size, offset


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make-ico.py OUT.ico SIZE.png...")
    images = []
    for path in sys.argv[2:]:
        with open(path, "rb") as f:
            data = f.read()
        if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
            sys.exit("make-ico.py: %s is no PNG" % path)
        width, height = struct.unpack(">II", data[16:24])
        if width > 256 or height > 256:
            sys.exit("make-ico.py: %s is larger than 256 pixels" % path)
        images.append((width, height, data))
    offset = HEADER.size + ENTRY.size * len(images)
    out = bytearray(HEADER.pack(0, 1, len(images)))
    for width, height, data in images:
        # 256 is written as 0.
        out += ENTRY.pack(width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
