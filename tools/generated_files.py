"""What the asset generators share: writing their files under assets/, or checking that the committed files
are what they would write now."""

import os
import struct
import zlib


def write_or_check(assets, files, check, same=None):
    """`files` maps paths under `assets` to their bytes. Writes those that differ, or with `check` writes
    nothing and returns the paths whose committed file differs (is missing or has other bytes). `same(rel,
    current, data)`, when given, decides whether a committed file already holds what would be written."""
    stale = []
    for rel, data in sorted(files.items()):
        full = os.path.join(assets, rel)
        try:
            with open(full, "rb") as f:
                current = f.read()
        except OSError:
            current = None
        if current == data or (current is not None and same and same(rel, current, data)):
            continue
        if check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    return stale


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..1, y = 0 the bottom row (as texture coordinates see it)."""
    rgba = bytearray()
    for y in range(height):
        for x in range(width):
            rgba.extend(max(0, min(255, int(c * 255 + 0.5))) for c in pixel(x, y))
    return png_rgba(width, height, rgba)


def png_rgba(width, height, rgba):
    """A PNG of RGBA8 bytes given bottom row first (as textures hold them)."""
    stride = width * 4
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        rows.append(0)
        rows.extend(rgba[y * stride:(y + 1) * stride])
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def png_pixels(data):
    """The header and the decoded rows, which stay the same whatever zlib build compressed them."""
    pos, header, idat = 8, b"", b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return header, zlib.decompress(idat)


def same_pixels(rel, current, data):
    """PNGs hold the same image whatever zlib build compressed them."""
    if not rel.endswith(".png"):
        return False
    try:
        return png_pixels(current) == png_pixels(data)
    except (zlib.error, struct.error):
        return False

