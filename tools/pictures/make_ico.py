#!/usr/bin/env python3
"""Builds the program's .ico from its rendered PNGs.

    make_ico.py OUT.ico PNGDIR

PNGDIR holds veldantis-16.png ... veldantis-256.png (RGBA). The .ico gets
26 images, each size in ascending order:
  16, 32, 48, 64, 72, 96, 128 px: 16 colours, 256 colours, 32-bit BGRA (BMP)
  24 px:                          16 colours and 32-bit BGRA (BMP)
  256 px:                         16 colours, 256 colours, 32-bit, as PNG
BMP images are stored the classic way: a BITMAPINFOHEADER with doubled
height, the palette (4 and 8 bit), the colour rows bottom-up, and the 1-bit
AND mask (set = transparent) with its rows padded to 4 bytes.
"""

import io
import os
import struct
import sys

from PIL import Image

BMP_SIZES = {16: (4, 8, 32), 24: (4, 32), 32: (4, 8, 32), 48: (4, 8, 32), 64: (4, 8, 32),
             72: (4, 8, 32), 96: (4, 8, 32), 128: (4, 8, 32)}
PNG_SIZE = 256
PNG_DEPTHS = (4, 8, 32)
OPAQUE = 128  # alpha from which a pixel counts as opaque in a palette image


def row_bytes(bits_per_row):
    """Bytes of one bitmap row, padded to a multiple of 4."""
    return (bits_per_row + 31) // 32 * 4


def and_mask(img):
    """The 1-bit transparency mask, bottom-up, 1 where the pixel is transparent."""
    w, h = img.size
    alpha = img.getchannel("A").load()
    stride = row_bytes(w)
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if alpha[x, y] < OPAQUE:
                row[x >> 3] |= 0x80 >> (x & 7)
        out += row
    return bytes(out)


def quantized(img, colours):
    """The opaque pixels of an RGBA picture reduced to at most `colours` colours.

    Transparent pixels are filled with a colour from the picture first, so that
    they spend no palette entry; the AND mask hides them. Returns a "P" image
    and its palette as a list of (r, g, b).
    """
    w, h = img.size
    rgba = img.load()
    fill = next((rgba[x, y][:3] for y in range(h) for x in range(w) if rgba[x, y][3] >= OPAQUE), (0, 0, 0))
    rgb = Image.new("RGB", img.size, fill)
    rgb.paste(img.convert("RGB"), mask=img.getchannel("A").point(lambda a: 255 if a >= OPAQUE else 0))
    pal_img = rgb.quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    flat = pal_img.getpalette()[: colours * 3]
    flat += [0] * (colours * 3 - len(flat))
    palette = [tuple(flat[i:i + 3]) for i in range(0, colours * 3, 3)]
    return pal_img, palette


def bmp_entry(img, bpp):
    """One BMP-style icon image: header, palette, colour rows, AND mask."""
    w, h = img.size
    mask = and_mask(img)
    stride = row_bytes(w * bpp)
    pixels = bytearray()
    palette_bytes = b""
    if bpp == 32:
        data = img.load()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = data[x, y]
                pixels += bytes((b, g, r, a))
        colours_used = 0
    else:
        colours = 1 << bpp
        pal_img, palette = quantized(img, colours)
        palette_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
        idx = pal_img.load()
        alpha = img.getchannel("A").load()
        for y in range(h - 1, -1, -1):
            row = bytearray(stride)
            for x in range(w):
                i = idx[x, y] if alpha[x, y] >= OPAQUE else 0
                if bpp == 8:
                    row[x] = i
                else:
                    row[x >> 1] |= i << (4 if x % 2 == 0 else 0)
            pixels += row
        colours_used = colours
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, bpp, 0, len(pixels) + len(mask), 0, 0,
                         colours_used, 0)
    return header + palette_bytes + bytes(pixels) + mask


def png_entry(img, bpp):
    """One PNG-compressed icon image at 16 colours, 256 colours or full RGBA."""
    if bpp == 32:
        out_img = img
    else:
        out_img = img.quantize(colors=1 << bpp, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    buf = io.BytesIO()
    out_img.save(buf, format="PNG", optimize=True, bits=bpp if bpp != 32 else None)
    return buf.getvalue()


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_ico.py OUT.ico PNGDIR")
    out_path, png_dir = sys.argv[1:]

    def load(size):
        img = Image.open(os.path.join(png_dir, f"veldantis-{size}.png")).convert("RGBA")
        if img.size != (size, size):
            sys.exit(f"veldantis-{size}.png is {img.size}, not {size} x {size}")
        return img

    entries = []  # (size, bpp, data)
    for size, depths in BMP_SIZES.items():
        img = load(size)
        entries += [(size, bpp, bmp_entry(img, bpp)) for bpp in depths]
    big = load(PNG_SIZE)
    entries += [(PNG_SIZE, bpp, png_entry(big, bpp)) for bpp in PNG_DEPTHS]

    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    blobs = []
    for size, bpp, data in entries:
        dim = 0 if size >= 256 else size
        colour_count = 16 if bpp == 4 else 0
        directory += struct.pack("<BBBBHHII", dim, dim, colour_count, 0, 1, bpp, len(data), offset)
        offset += len(data)
        blobs.append(data)
    with open(out_path, "wb") as f:
        f.write(directory)
        for data in blobs:
            f.write(data)


if __name__ == "__main__":
    main()
