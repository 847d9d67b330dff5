#!/usr/bin/env python3
"""Makes the seed files of the PE and NE icon fuzzers from the icon file seeds: each icon
file becomes the one icon group of a small 32-bit program (PE) and a 16-bit one (NE).

    scripts/make-module-seeds.py    (run from the source tree's top)
"""
import glob
import os
import struct


def icon_resources(ico):
    """The icon file's images (RT_ICON data, ids 1...) and its group (RT_GROUP_ICON data)."""
    _, _, count = struct.unpack_from("<HHH", ico, 0)
    images, group = [], struct.pack("<HHH", 0, 1, count)
    for i in range(count):
        w, h, colours, res, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        images.append(ico[offset:offset + size])
        group += struct.pack("<BBBBHHIH", w, h, colours, res, planes, bits, size, i + 1)
    return images, group


def mz_header():
    return b"MZ" + bytes(0x3A) + struct.pack("<I", 0x40)


def pe(images, group):
    rva, offset = 0x1000, 0x200
    resources = [(3, list(enumerate(images, 1))), (14, [(1, group)])]
    count = len(images) + 1
    names = 16 + 8 * 2
    languages = names + sum(16 + 8 * len(r) for _, r in resources)
    entries = languages + 24 * count
    data = entries + 16 * count
    out = struct.pack("<IIHHHH", 0, 0, 0, 0, 0, 2)
    at = names
    for rtype, res in resources:
        out += struct.pack("<II", rtype, 0x80000000 | at)
        at += 16 + 8 * len(res)
    at = languages
    for _, res in resources:
        out += struct.pack("<IIHHHH", 0, 0, 0, 0, 0, len(res))
        for rid, _ in res:
            out += struct.pack("<II", rid, 0x80000000 | at)
            at += 24
    for i in range(count):
        out += struct.pack("<IIHHHHII", 0, 0, 0, 0, 0, 1, 0x409, entries + 16 * i)
    at = data
    blobs = b""
    for _, res in resources:
        for _, blob in res:
            out += struct.pack("<IIII", rva + at, len(blob), 0, 0)
            at += len(blob)
            blobs += blob
    section = out + blobs
    optional = bytearray(224)
    struct.pack_into("<H", optional, 0, 0x10B)
    struct.pack_into("<III", optional, 92, 16, 0, 0)
    struct.pack_into("<II", optional, 96 + 16, rva, len(section))
    head = mz_header() + b"PE\0\0" + struct.pack("<HHIIIHH", 0x14C, 1, 0, 0, 0, 224, 0x2102) + bytes(optional)
    head += b".rsrc\0\0\0" + struct.pack("<IIIIIIHHI", len(section), rva, len(section), offset, 0, 0, 0, 0, 0)
    return head + bytes(offset - len(head)) + section


def ne(images, group):
    shift, table = 4, 0x80
    resources = [(0x8003, list(enumerate(images, 1))), (0x800E, [(1, group)])]
    size = 4 + sum(8 + 12 * len(r) for _, r in resources)
    header = bytearray(0x40)
    header[0:2] = b"NE"
    struct.pack_into("<HH", header, 0x24, table - 0x40, table - 0x40 + size)
    out = struct.pack("<H", shift)
    at = (table + size + 15) // 16 * 16
    blobs = b""
    for rtype, res in resources:
        out += struct.pack("<HHI", rtype, len(res), 0)
        for rid, blob in res:
            units = (len(blob) + 15) >> shift
            out += struct.pack("<HHHHI", at >> shift, units, 0x1C30, 0x8000 | rid, 0)
            blobs += blob + bytes((units << shift) - len(blob))
            at += units << shift
    out += struct.pack("<H", 0)
    head = mz_header() + bytes(header) + out
    return head + bytes((len(head) + 15) // 16 * 16 - len(head)) + blobs


for path in sorted(glob.glob("fuzz/corpus/ico_fuzz/*.ico")):
    name = os.path.splitext(os.path.basename(path))[0]
    with open(path, "rb") as f:
        images, group = icon_resources(f.read())
    for kind, make in (("pe", pe), ("ne", ne)):
        os.makedirs(f"fuzz/corpus/{kind}_icon_fuzz", exist_ok=True)
        with open(f"fuzz/corpus/{kind}_icon_fuzz/{name}.{'dll' if kind == 'pe' else 'exe'}", "wb") as f:
            f.write(make(images, group))
