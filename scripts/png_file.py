"""PNG files of 8-bit channels with Python's standard library: the pictures the scripts write and read.

The bytes written are the same on every machine with the same zlib; another zlib may pack the same pixels into other
bytes, so pictures are compared by their header and pixels (`header_and_pixels`), not byte for byte.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGB = 2
RGBA = 6


def encode(width, height, rows, colour=RGBA):
    """A PNG file's bytes from its rows, top first, each the bytes of one row of RGB or RGBA pixels."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    return SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def chunks(data):
    """The (kind, body) chunks of a PNG file's bytes, up to its end; [] when the bytes are not a PNG file."""
    if data[:8] != SIGNATURE:
        return []
    found, at = [], 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        found.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
        if kind == b"IEND":
            break
    return found


def header_and_pixels(data):
    """What a PNG file says: its header and its filtered rows unpacked; None where the pixels do not unpack."""
    found = chunks(data)
    header = b"".join(body for kind, body in found if kind == b"IHDR")
    try:
        return header + zlib.decompress(b"".join(body for kind, body in found if kind == b"IDAT"))
    except zlib.error:
        return None
