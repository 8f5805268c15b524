#!/usr/bin/python3
"""Makes a small Latin face to put in front of a CJK face in a family list.

The CJK faces' own Latin letters are poor ("l" looks like "1", "O" like "0").
This takes the Latin letters, digits and signs of a Latin face, gives them the
vertical line metrics of the CJK face they will sit in front of (so a line set
in the pair is exactly as tall as one set in the CJK face alone) and names the
result anew: the source face's licence reserves its name for the unmodified
font.

Usage: make-latin-face.py LATIN.ttf CJK.ttf|ttc CJK_FAMILY NEW_FAMILY OUT.ttf
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont, newTable

# Printable ASCII and Latin-1 but for three characters that stay with the CJK
# face, whose forms and widths Chinese text is set with: the space and the
# no-break space (four spaces indent a paragraph by two characters) and U+00B7,
# which separates the parts of a transcribed name (约翰·霍兰德).
CJK_KEEPS = {0x20, 0xA0, 0xB7}
CHARACTERS = [c for c in [*range(0x21, 0x7F), *range(0xA0, 0x100)] if c not in CJK_KEEPS]

USE_TYPO_METRICS = 1 << 7
WINDOWS, UNICODE_BMP, EN_US = 3, 1, 0x409


def family_name(font):
    return font["name"].getDebugName(16) or font["name"].getDebugName(1)


def open_cjk_face(path, family):
    if path.endswith((".ttc", ".otc")):
        faces = TTCollection(path).fonts
    else:
        faces = [TTFont(path)]
    for face in faces:
        if family_name(face) == family:
            return face
    sys.exit(f"{path}: no face named {family!r}")


def subset_latin(font):
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["FFTM", "DSIG"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)


def take_line_metrics(font, cjk):
    """Gives `font` the ascent, descent and gap of `cjk`, scaled to its em."""
    scale = font["head"].unitsPerEm / cjk["head"].unitsPerEm

    def scaled(value):
        return round(value * scale)

    hhea, cjk_hhea = font["hhea"], cjk["hhea"]
    hhea.ascent = scaled(cjk_hhea.ascent)
    hhea.descent = scaled(cjk_hhea.descent)
    hhea.lineGap = scaled(cjk_hhea.lineGap)
    os2, cjk_os2 = font["OS/2"], cjk["OS/2"]
    os2.sTypoAscender = scaled(cjk_os2.sTypoAscender)
    os2.sTypoDescender = scaled(cjk_os2.sTypoDescender)
    os2.sTypoLineGap = scaled(cjk_os2.sTypoLineGap)
    os2.usWinAscent = scaled(cjk_os2.usWinAscent)
    os2.usWinDescent = scaled(cjk_os2.usWinDescent)
    os2.fsSelection = (os2.fsSelection & ~USE_TYPO_METRICS) | (cjk_os2.fsSelection & USE_TYPO_METRICS)


def take_bitmap_strikes(font, cjk):
    """Copies the CJK face's bitmap strike sizes, each with only .notdef.

    A face with bitmap strikes takes its line metrics at the strike sizes from
    the strikes and is measured with whole pixels at the others; one without is
    measured from the tables above in fractions of a pixel. The Latin face must
    be measured the way the CJK face is, or a mixed line changes height.
    """
    if "EBLC" not in cjk or "EBDT" not in cjk:
        return
    eblc, ebdt = cjk["EBLC"], cjk["EBDT"]
    kept = []
    for strike, data in zip(eblc.strikes, ebdt.strikeData):
        notdef = [t for t in strike.indexSubTables if t.names == [".notdef"]]
        if notdef and ".notdef" in data:
            strike.indexSubTables = notdef
            kept.append((strike, {".notdef": data[".notdef"]}))
    if not kept:
        return
    eblc.strikes = [strike for strike, _ in kept]
    ebdt.strikeData = [data for _, data in kept]
    font["EBLC"], font["EBDT"] = eblc, ebdt


def rename(font, family):
    """Replaces every name record; keeps the copyright and the licence."""
    old = font["name"]
    kept = {i: old.getDebugName(i) for i in (0, 5, 8, 9, 11, 12, 13, 14)}
    postscript = family.replace(" ", "") + "-Regular"
    names = {
        0: kept[0] + "\nModified 2026 by the Veldantis developers.",
        1: family,
        2: "Regular",
        3: f"{postscript};{kept[5]}",
        4: family,
        5: kept[5],
        6: postscript,
        10: "Latin letters and signs with the line metrics of a CJK face.",
    }
    names.update({i: kept[i] for i in (8, 9, 11, 12, 13, 14) if kept[i]})
    table = newTable("name")
    table.names = []
    for name_id, text in sorted(names.items()):
        table.setName(text, name_id, WINDOWS, UNICODE_BMP, EN_US)
    font["name"] = table


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    latin_path, cjk_path, cjk_family, new_family, out_path = argv[1:]
    font = TTFont(latin_path, recalcTimestamp=False)
    subset_latin(font)
    cjk = open_cjk_face(cjk_path, cjk_family)
    take_line_metrics(font, cjk)
    take_bitmap_strikes(font, cjk)
    rename(font, new_family)
    font.save(out_path)


if __name__ == "__main__":
    main(sys.argv)
