#!/usr/bin/env python3
"""Builds src/platform/graph/font_bitmap.cpp, the 8x8 font of the PC character
set (code page 437), from the 8-line VGA console fonts of Debian's
console-setup-linux package (/usr/share/consolefonts/*-VGA8.psf.gz).

Each of the 256 characters is looked up by its Unicode value in the fonts'
Unicode tables, in the order the fonts are listed; the first font that has
it gives the glyph. Usage: tools/make_font8x8.py [OUTPUT]
"""
import gzip
import os
import sys

FONT_DIR = "/usr/share/consolefonts"
FONTS = ["Uni2-VGA8.psf.gz", "Uni1-VGA8.psf.gz", "Lat15-VGA8.psf.gz", "Lat2-VGA8.psf.gz",
         "Lat38-VGA8.psf.gz", "Lat7-VGA8.psf.gz", "Greek-VGA8.psf.gz"]

# Code page 437 as Unicode, with the display symbols of 01h-1Fh and 7Fh.
CP437_LOW = ("\u0000\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640"
             "\u266A\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193"
             "\u2192\u2190\u221F\u2194\u25B2\u25BC")


# Where they lack it entirely: the mirror image of another glyph, or drawn
# here. Drawn glyphs also replace the fonts' triangles, which are arrows in
# these fonts: the PC's 10h, 11h, 1Eh and 1Fh are solid arrowheads.
MIRRORED = {"\u2310": "\u00AC"}  # reversed not sign from not sign
DRAWN = {
    "\u25BA": ["#.......", "###.....", "#####...", "#######.", "#####...", "###.....",
               "#.......", "........"],
    "\u25C4": [".......#", ".....###", "...#####", ".#######", "...#####", ".....###",
               ".......#", "........"],
    "\u25B2": ["........", "........", "...#....", "..###...", ".#####..", "#######.",
               "........", "........"],
    "\u25BC": ["........", "........", "#######.", ".#####..", "..###...", "...#....",
               "........", "........"],
    "\u20A7": ["###.....", "#..#....", "#..#.#..", "###.###.", "#....#..", "#....#.#",
               "#.....#.", "........"],  # peseta sign
    "\u221E": ["........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..",
               "........", "........"],  # infinity
    "\u2229": ["........", ".####...", "##..##..", "##..##..", "##..##..", "##..##..",
               "........", "........"],  # intersection
    "\u2261": ["........", "######..", "........", "######..", "........", "######..",
               "........", "........"],  # identical to
}


def drawn(rows):
    return bytes(int(r.replace("#", "1").replace(".", "0"), 2) for r in rows)


def mirror(glyph):
    return bytes(int("{:08b}".format(b)[::-1], 2) for b in glyph)


def lookup(fonts, u, used):
    for name, glyphs, mapping in fonts:
        if u in mapping:
            used[name] = used.get(name, 0) + 1
            return glyphs[mapping[u]][:8]
    return None


def cp437():
    table = list(CP437_LOW)
    table += [chr(c) for c in range(0x20, 0x7F)]
    table.append("\u2302")
    table += [bytes([c]).decode("cp437") for c in range(0x80, 0x100)]
    return table


def read_psf(path):
    """Answers (glyphs, unicode -> glyph index) of a PSF1 or PSF2 font."""
    data = gzip.open(path).read()
    mapping = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        if mode & 2:
            pos = 4 + count * height
            for i in range(count):
                while True:
                    u = data[pos] | data[pos + 1] << 8
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u == 0xFFFE:
                        continue
                    mapping.setdefault(chr(u), i)
        return glyphs, height, mapping
    if data[:4] == b"\x72\xb5\x4a\x86":
        header = int.from_bytes(data[8:12], "little")
        flags = int.from_bytes(data[12:16], "little")
        count = int.from_bytes(data[16:20], "little")
        size = int.from_bytes(data[20:24], "little")
        height = int.from_bytes(data[24:28], "little")
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        if flags & 1:
            pos = header + count * size
            for i in range(count):
                while data[pos] != 0xFF:
                    if data[pos] == 0xFE:
                        pos += 1
                        continue
                    b = data[pos]
                    n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                    mapping.setdefault(data[pos:pos + n].decode("utf-8"), i)
                    pos += n
                pos += 1
        return glyphs, height, mapping
    raise ValueError(path + ": not a PSF font")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "src", "platform", "graph", "font_bitmap.cpp")
    fonts = []
    for name in FONTS:
        glyphs, height, mapping = read_psf(os.path.join(FONT_DIR, name))
        if height != 8:
            raise SystemExit(name + ": not 8 lines high")
        fonts.append((name, glyphs, mapping))
    rows = []
    used = {}
    for code, u in enumerate(cp437()):
        glyph = bytes(8)
        if code != 0:
            glyph = drawn(DRAWN[u]) if u in DRAWN else None
            if glyph is not None:
                used["drawn here"] = used.get("drawn here", 0) + 1
            if glyph is None:
                glyph = lookup(fonts, u, used)
            if glyph is None and u in MIRRORED:
                base = lookup(fonts, MIRRORED[u], used)
                glyph = mirror(base) if base is not None else None
            if glyph is None:
                raise SystemExit("no glyph for %02Xh (U+%04X)" % (code, ord(u)))
        rows.append((code, u, glyph))
    with open(out, "w") as f:
        f.write("// The 8x8 font of the PC character set (code page 437), one byte per row,\n")
        f.write("// bit 7 the leftmost pixel. Generated by tools/make_font8x8.py from the\n")
        f.write("// VGA8 console fonts of Debian's console-setup-linux; do not edit.\n")
        f.write("#include \"platform/graph/font_bitmap.h\"\n\n")
        f.write("namespace graph {\n\n")
        f.write("const std::uint8_t Font8x8[256][8] = {\n")
        for code, u, glyph in rows:
            body = ", ".join("0x%02X" % b for b in glyph)
            f.write("    {%s}, // %02Xh U+%04X\n" % (body, code, ord(u)))
        f.write("};\n\n} // namespace graph\n")
    for name, n in used.items():
        print("%s: %d glyphs" % (name, n), file=sys.stderr)


if __name__ == "__main__":
    main()
