#!/usr/bin/env python3
"""Writes the fill bitmaps the program ships in data/MyStyles:

    Pesok.bmp      sand                       brown dots, staggered
    BeregOsyh.bmp  drying shore               blue dots and short dashes
    Otmel.bmp      shoal                      blue dots, staggered
    Firn.bmp       firn field                 blue dashes in broken rows
    Morena.bmp     moraine                    brown small triangles and dots
    PesokBgr.bmp   hummocky sand              brown small arcs
    PesokGrd.bmp   ridged sand                brown dashed waves
    PesokYach.bmp  cellular sand              brown cells

The screen drawing tiles a pattern from the device origin over an area of
the matching semantics code (121, 122, 2320, 2820: Pesok; 1292: BeregOsyh;
1651: Otmel; 2291, 2330: Firn; 2294: Morena; 2830: PesokBgr; 2840: PesokGrd;
2850: PesokYach). Each picture is a small 24-bit bitmap on white whose
pattern repeats without a seam at its edges.

Run from anywhere:  python3 scripts/make_fill_bitmaps.py
"""

from pathlib import Path

from PIL import Image

WHITE = (255, 255, 255)
BROWN = (128, 80, 32)
BLUE = (0, 96, 208)


def picture(size, colour, pixels):
    """A size × size picture on white with the given pixels in colour;
    coordinates wrap round the edges, so a pattern may cross them."""
    img = Image.new("RGB", (size, size), WHITE)
    for x, y in pixels:
        img.putpixel((x % size, y % size), colour)
    return img


def staggered_dots(step):
    """One dot every step pixels, every second row shifted by half a step."""
    size = 2 * step
    pts = []
    for row in range(2):
        for col in range(2):
            pts.append((col * step + row * step // 2 + 1, row * step + 1))
    return size, pts


def dash(x, y, length):
    return [(x + i, y) for i in range(length)]


def pesok():
    size, pts = staggered_dots(4)
    return picture(size, BROWN, pts)


def otmel():
    size, pts = staggered_dots(6)
    return picture(size, BLUE, pts)


def bereg_osyh():
    pts = dash(1, 2, 4) + [(8, 2), (11, 2)] + [(2, 8), (5, 8)] + dash(8, 8, 4)
    return picture(12, BLUE, pts)


def firn():
    pts = dash(1, 2, 3) + dash(9, 2, 3) + dash(5, 8, 3) + dash(13, 8, 3)
    pts += [(0, 13), (8, 13)]
    return picture(16, BLUE, pts)


def morena():
    # small triangles (apex up) and loose dots
    tri = [(3, 3), (2, 4), (3, 4), (4, 4), (1, 5), (2, 5), (3, 5), (4, 5), (5, 5)]
    pts = tri + [(x + 8, y + 8) for x, y in tri] + [(11, 3), (4, 12), (14, 13)]
    return picture(16, BROWN, pts)


def pesok_bgr():
    # small upward arcs: hummocks
    arc = [(1, 5), (2, 4), (3, 3), (4, 3), (5, 3), (6, 4), (7, 5)]
    pts = arc + [(x + 8, y + 8) for x, y in arc] + [(12, 4), (4, 12)]
    return picture(16, BROWN, pts)


def pesok_grd():
    # dashed waves along the rows: ridges
    wave = [(0, 4), (1, 3), (2, 3), (3, 4), (4, 5), (5, 5), (6, 4), (8, 4), (9, 3), (10, 3), (11, 4), (12, 5),
            (13, 5), (14, 4)]
    pts = wave + [(x + 4, y + 8) for x, y in wave]
    return picture(16, BROWN, pts)


def pesok_yach():
    # a honeycomb of small cells
    cell = [(2, 0), (3, 0), (4, 0), (5, 1), (6, 2), (6, 3), (5, 4), (4, 5), (3, 5), (2, 5), (1, 4), (0, 3),
            (0, 2), (1, 1)]
    pts = cell + [(x + 8, y + 8) for x, y in cell] + [(x + 8, y) for x, y in cell] + [(x, y + 8) for x, y in cell]
    return picture(16, BROWN, pts)


PICTURES = {
    "Pesok.bmp": pesok,
    "BeregOsyh.bmp": bereg_osyh,
    "Otmel.bmp": otmel,
    "Firn.bmp": firn,
    "Morena.bmp": morena,
    "PesokBgr.bmp": pesok_bgr,
    "PesokGrd.bmp": pesok_grd,
    "PesokYach.bmp": pesok_yach,
}


def main():
    folder = Path(__file__).resolve().parent.parent / "data" / "MyStyles"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in PICTURES.items():
        make().save(folder / name, format="BMP")
        print(folder / name)


if __name__ == "__main__":
    main()
