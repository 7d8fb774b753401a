#!/usr/bin/env python3
"""Writes the classifier pairs the program ships:

    data/sem100n.smn, data/sem100n.ris   scale family 1:10 000 - 1:500 000
    data/sem5n.smn,   data/sem5n.ris     scale family 1:500 - 1:5000

The tables below are the classifier: one row a semantics code, in the order of
the list, grouped by the sections of a topographic classifier (the "# ..."
lines; they are not written). A row is

    code | kinds | name | pen colour | pen width | pen style | brush | picture

  kinds      where the code is drawn: P point, L line, A area (for reading
             only; the list itself does not store a kind)
  name       the sign's name. "Колодцы...с ветряком" opens a group named
             "Колодцы"; the rows after it whose names begin with "..." belong
             to it and are shown as "Колодцы...артезианские".
  pen        a colour of PALETTE; width in pixels; style solid, dash, dot,
             dashdot or dashdotdot
  brush      clear, solid:<colour of PALETTE> or solid:pen (solid in the pen
             colour)
  picture    a picture of PICTURES drawn for a point of this code when the
             program has no sign of its own for it, or "-"

The semantics list is Windows-1251 text with CRLF line ends, one entry a line:
name;code;pen colour;pen width;pen-style digit;brush-style digit;brush colour;
(colours as decimal 0x00BBGGRR values). The sign picture file holds a record
of 1812 bytes a picture: code (int32), pixel count (uint8), 3 zero bytes,
colour (int32), 225 dx and 225 dy (int32); a pixel (dx, dy) is drawn at
(dx - 3, dy - 3) from the point, so the pictures below, drawn on a grid of
-7..7 about the point, are stored as dx, dy = x + 3, y + 3 (-4..10).

It also writes the code files of the map checks' eight groups ("Контроль"),
one a group and family, from the sections of the tables (GROUPS below says
which section goes to which group):

    data/<group>.rtf         the codes of sem100n
    data/<group>.sem5n.rtf   the codes of sem5n

each a small rich-text list, one code a paragraph, in the order of the list.

Run it from anywhere: python3 scripts/make_classifier.py [--check]
(--check compares the files in data/ with what it would write).
"""

import math
import os
import struct
import sys

# Colours as (red, green, blue).
PALETTE = {
    "black": (0, 0, 0),
    "blue": (0, 0, 255),
    "brown": (128, 64, 0),
    "darkbrown": (120, 80, 20),
    "green": (0, 128, 0),
    "white": (255, 255, 255),
    "lightblue": (170, 210, 240),
    "lightgreen": (200, 235, 190),
    "lightgrey": (225, 225, 225),
    "building": (255, 210, 170),
    "paleyellow": (255, 245, 200),
    "sand": (250, 230, 170),
}

STYLE_DIGITS = {"solid": 1, "dash": 2, "dot": 3, "dashdot": 4, "dashdotdot": 5}


def tcolor(name):
    r, g, b = PALETTE[name]
    return r | (g << 8) | (b << 16)


def star(outer=6, inner=2.5, points=5):
    pts = []
    for i in range(2 * points):
        a = -math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        pts.append((round(r * math.cos(a)), round(r * math.sin(a))))
    return pts


# Sign pictures, drawn about the point (x to the right, y down, -7..7):
# ("line", points) a polyline; ("ring", x, y, r) a circle; ("disc", x, y, r)
# a filled circle; ("rect", x1, y1, x2, y2) a frame; ("box", ...) a filled
# rectangle; ("poly", points) a filled polygon; ("pts", points) pixels.
PICTURES = {
    "gridcross": [("line", [(-6, 0), (6, 0)]), ("line", [(0, -6), (0, 6)])],
    "tee_right": [("line", [(0, -6), (0, 6)]), ("line", [(0, 0), (6, 0)])],
    "tee_down": [("line", [(-6, 0), (6, 0)]), ("line", [(0, 0), (0, 6)])],
    "tee_left": [("line", [(0, -6), (0, 6)]), ("line", [(0, 0), (-6, 0)])],
    "tee_up": [("line", [(-6, 0), (6, 0)]), ("line", [(0, 0), (0, -6)])],
    "star": [("poly", star())],
    "square_dot_ticks": [("rect", -3, -3, 3, 3), ("pts", [(0, 0)]),
                         ("line", [(-1, 3), (-1, 5)]), ("line", [(1, 3), (1, 5)]),
                         ("line", [(3, -1), (5, -1)]), ("line", [(3, 1), (5, 1)]),
                         ("line", [(-3, -1), (-5, -1)]), ("line", [(-3, 1), (-5, 1)])],
    "triangle_inv_dot": [("line", [(-4, -3), (4, -3), (0, 4), (-4, -3)]), ("pts", [(0, -1)])],
    "building": [("box", -3, -2, 3, 2)],
    "building_frame": [("rect", -5, -4, 5, 4), ("box", -2, -2, 2, 2)],
    "shaft": [("line", [(-4, 4), (4, -4)]), ("line", [(-4, -4), (4, 4)]),
              ("line", [(2, -5), (5, -2)]), ("line", [(-5, -2), (-2, -5)])],
    "shaft_x": [("line", [(-4, 4), (4, -4)]), ("line", [(-4, -4), (4, 4)]),
                ("line", [(2, -5), (5, -2)]), ("line", [(-5, -2), (-2, -5)]),
                ("line", [(-4, 6), (4, 6)])],
    "bolt": [("line", [(0, 6), (0, 0), (3, 3), (3, -5)]), ("line", [(1, -3), (3, -5), (5, -3)])],
    "tower_tv": [("line", [(-3, 6), (0, -3), (3, 6)]), ("line", [(-2, 2), (2, 2)]), ("ring", 0, -5, 2)],
    "sawmill": [("ring", 0, 0, 3), ("line", [(0, -4), (0, -6)]), ("line", [(0, 4), (0, 6)]),
                ("line", [(-4, 0), (-6, 0)]), ("line", [(4, 0), (6, 0)]),
                ("line", [(3, -3), (5, -5)]), ("line", [(-3, -3), (-5, -5)])],
    "pen_rect": [("rect", -6, -4, 6, 4)],
    "house_mast": [("poly", [(-3, 4), (3, 4), (3, 0), (0, -2), (-3, 0)]),
                   ("line", [(0, -2), (0, -6)]), ("line", [(-3, -6), (3, -6)])],
    "church": [("line", [(0, -6), (0, 6)]), ("line", [(-4, -2), (4, -2)]),
               ("line", [(-2, -4), (2, -4)]), ("line", [(-2, 3), (2, 1)])],
    "pagoda": [("poly", [(-2, 5), (-2, 1), (0, -2), (2, 1), (2, 5)]), ("line", [(-6, 5), (6, 5)]),
               ("line", [(-2, 1), (-5, -2)]), ("line", [(2, 1), (5, -2)]), ("line", [(0, -2), (0, -6)])],
    "disc_cross": [("disc", 0, 3, 2), ("line", [(0, 1), (0, -6)]), ("line", [(-3, -3), (3, -3)])],
    "ring_flag": [("ring", 0, 3, 2), ("line", [(0, 1), (0, -6), (4, -4), (0, -3)])],
    "tree_round": [("ring", 0, -2, 3), ("line", [(0, 1), (0, 6)]), ("line", [(-2, 6), (2, 6)])],
    "gauge": [("line", [(-1, -6), (-1, 6)]), ("line", [(1, -6), (1, 6)]),
              ("box", -1, -6, 1, -4), ("box", -1, -1, 1, 1), ("box", -1, 4, 1, 6)],
    "dots_scatter": [("pts", [(-5, -4), (0, -5), (5, -3), (-3, 0), (3, 1), (-5, 4), (1, 5), (5, 5)])],
    "column": [("poly", [(-1, 4), (0, -6), (1, 4)]), ("line", [(-2, 4), (3, 4)]), ("line", [(0, -2), (3, -2)])],
    "geyser": [("disc", 0, 4, 2), ("disc", 0, 0, 1), ("disc", 0, -3, 1), ("disc", 2, -6, 1)],
    "anchor": [("line", [(0, -5), (0, 5)]), ("line", [(-3, -3), (3, -3)]),
               ("line", [(-5, 2), (-3, 5), (0, 5), (3, 5), (5, 2)]), ("ring", 0, -6, 1)],
    "ring_dots": [("disc", x, y, 1) for x, y in ((-5, 0), (5, 0), (0, -5), (0, 5), (-4, -4), (4, 4), (-4, 4), (4, -4))],
    "rock": [("line", [(-5, 4), (-2, -4), (1, -1), (3, -5), (6, 4), (-5, 4)])],
    "bar": [("line", [(0, -6), (0, 6)])],
    "buoy": [("disc", 0, 3, 2), ("line", [(-5, 3), (-3, 3)]), ("line", [(3, 3), (5, 3)]),
             ("line", [(-3, 1), (0, -5), (3, 1)]), ("line", [(0, -5), (0, -7)])],
    "wave": [("line", [(-6, 2), (-4, 0), (-2, 2), (0, 0), (2, 2), (4, 0), (6, 2)]), ("line", [(0, 0), (0, -5)])],
    "stone": [("poly", [(-3, 3), (-1, -2), (2, -3), (3, 3)])],
    "karst": [("line", [(-6, 0), (-4, 3), (0, 4), (4, 3), (6, 0)]), ("line", [(-4, 0), (-2, 2), (2, 2), (4, 0)])],
    "ring_disc": [("ring", 0, 0, 4), ("disc", 0, 0, 1)],
    "house_cross": [("box", -3, 0, 3, 6), ("line", [(0, 0), (0, -6)]), ("line", [(-2, -4), (2, -4)])],
    "tripod": [("ring", 0, 0, 2), ("pts", [(0, 0)]), ("line", [(0, -3), (0, -6)]),
               ("line", [(-2, 2), (-5, 5)]), ("line", [(2, 2), (5, 5)])],
    "dot": [("disc", 0, 0, 1)],
    "foundation": [("line", [(-4, 4), (-4, -4), (0, 0), (4, -4), (4, 4)])],
    "manhole": [("ring", 0, 0, 5), ("ring", 0, 0, 2), ("line", [(-2, -2), (2, 2)])],
    "arch": [("line", [(-6, 3), (-3, 3), (-3, -2), (0, -4), (3, -2), (3, 3), (6, 3)])],
    "box_diag": [("rect", -4, -3, 4, 3), ("line", [(-4, -3), (4, 3)])],
    "obelisk": [("poly", [(-2, 5), (-1, -4), (0, -6), (1, -4), (2, 5)]), ("line", [(-4, 5), (4, 5)])],
    "tank": [("rect", -3, -2, 3, 2), ("line", [(3, -2), (5, -4)]), ("line", [(-3, -2), (-5, -4)]),
             ("line", [(-3, 2), (-5, 4)]), ("line", [(3, 2), (5, 4)])],
    "ring_dot": [("ring", 0, 0, 3), ("pts", [(0, 0)])],
    "mound": [("line", [(-5, 2), (-3, -1), (0, -2), (3, -1), (5, 2)]), ("line", [(-6, 2), (6, 2)])],
    "spring": [("disc", 0, -2, 2), ("line", [(0, 0), (0, 2), (2, 4), (-2, 6)])],
    "disc": [("disc", 0, 0, 2)],
    "lamp": [("ring", 0, 4, 2), ("line", [(0, 2), (0, -5)]), ("line", [(0, -4), (-3, -4)]), ("ring", -4, -4, 1)],
    "ring": [("ring", 0, 0, 3)],
    "kiln": [("line", [(-4, 2), (-3, -1), (0, -2), (3, -1), (4, 2)]), ("line", [(-5, 2), (5, 2)]),
             ("line", [(0, -2), (0, -6)])],
    "mast_x": [("poly", [(-2, 6), (2, 6), (0, -1)]), ("line", [(-3, -6), (3, -1)]), ("line", [(3, -6), (-3, -1)])],
    "mill": [("ring", 0, 0, 3), ("line", [(0, -3), (0, -6)]), ("line", [(0, 3), (0, 6)]),
             ("line", [(-3, -1), (-6, -3)]), ("line", [(3, -1), (6, -3)]),
             ("line", [(-3, 1), (-6, 3)]), ("line", [(3, 1), (6, 3)])],
    "pump": [("ring", 0, 1, 4), ("pts", [(0, 1)]), ("line", [(0, -3), (0, -6)])],
    "waterfall": [("line", [(-5, 0), (5, 0)]), ("line", [(0, -5), (0, 5)]), ("line", [(-2, 3), (0, 5), (2, 3)])],
    "rapids": [("line", [(-5, -2), (5, -2)]), ("line", [(-5, 2), (5, 2)])],
    "hive": [("rect", -4, -4, 4, 4), ("line", [(-1, -4), (-1, -1)]), ("line", [(2, -4), (2, -1)]),
             ("line", [(-1, 4), (-1, 1)]), ("line", [(2, 4), (2, 1)])],
    "rect": [("rect", -4, -3, 4, 3)],
    "barrier": [("line", [(-6, 2), (-6, -2)]), ("line", [(-6, 0), (6, 0)]),
                ("box", -3, -1, -1, 1), ("box", 2, -1, 4, 1)],
    "bus_stop": [("line", [(0, 6), (0, -6), (5, -6), (5, -2), (0, -2)])],
    "dots3": [("disc", -4, 0, 1), ("disc", 4, 0, 1), ("disc", 0, -4, 1)],
    "house_star": [("poly", [(-4, 6), (4, 6), (4, 1), (0, -2), (-4, 1)]),
                   ("line", [(-2, -5), (2, -5)]), ("line", [(0, -7), (0, -3)])],
    "beacon": [("line", [(0, -1), (-3, -6), (3, -6), (0, -1), (0, 5)]), ("disc", 0, 6, 1)],
    "waterfall": [("line", [(-5, -5), (5, -5)]), ("line", [(-3, -5), (-3, 5)]),
                  ("line", [(0, -5), (0, 5)]), ("line", [(3, -5), (3, 5)])],
    "well_wind": [("ring", 0, 3, 3), ("disc", 0, 3, 1), ("line", [(0, 0), (0, -6)]),
                  ("line", [(-3, -6), (3, -3)]), ("line", [(3, -6), (-3, -3)])],
    "well_sweep": [("ring", 0, 3, 3), ("disc", 0, 3, 1), ("line", [(0, 0), (0, -6)]),
                   ("line", [(-4, -2), (4, -7)])],
    "water_tower": [("poly", [(-2, 6), (-1, -2), (1, -2), (2, 6)]), ("box", -3, -6, 3, -2)],
    "windmill": [("line", [(0, 6), (0, -1)]), ("line", [(-4, -5), (4, 3)]), ("line", [(4, -5), (-4, 3)])],
    "square_filled": [("box", -3, -3, 3, 3)],
    "pit": [("line", [(-4, 0), (-6, 0)]), ("line", [(4, 0), (6, 0)]), ("line", [(0, -4), (0, -6)]),
            ("line", [(0, 4), (0, 6)]), ("line", [(-3, -3), (-5, -5)]), ("line", [(3, 3), (5, 5)]),
            ("line", [(-3, 3), (-5, 5)]), ("line", [(3, -3), (5, -5)])],
    "tree_leaf": [("ring", 0, -3, 3), ("line", [(0, 0), (0, 6), (2, 6)])],
    "tree_conifer": [("line", [(0, -6), (0, 6)]), ("line", [(-2, -3), (0, -6), (2, -3)]),
                     ("line", [(-3, 0), (0, -3), (3, 0)]), ("line", [(-4, 3), (0, 0), (4, 3)])],
    "rice": [("line", [(0, -6), (0, 2)]), ("line", [(0, 2), (3, -1)]), ("line", [(0, 2), (-3, -1)]),
             ("line", [(-5, 5), (5, 5)])],
    "ticks3": [("line", [(-4, -4), (-4, 4)]), ("line", [(0, -3), (0, 5)]), ("line", [(4, -4), (4, 4)])],
}


def line_pixels(a, b):
    """The pixels of a segment, both ends included (Bresenham)."""
    (x0, y0), (x1, y1) = a, b
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    out = []
    while True:
        out.append((x0, y0))
        if (x0, y0) == (x1, y1):
            return out
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def inside(poly, x, y):
    """Even-odd test of a pixel centre."""
    c = False
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c


def rasterise(ops):
    """The pixels of a picture, in drawing order, each once, on the grid."""
    pixels = []

    def put(p):
        if -7 <= p[0] <= 7 and -7 <= p[1] <= 7 and p not in pixels:
            pixels.append(p)

    for op in ops:
        kind = op[0]
        if kind == "line":
            pts = op[1]
            for a, b in zip(pts, pts[1:]):
                for p in line_pixels(a, b):
                    put(p)
        elif kind == "pts":
            for p in op[1]:
                put(p)
        elif kind in ("ring", "disc"):
            _, cx, cy, r = op
            for y in range(cy - r - 1, cy + r + 2):
                for x in range(cx - r - 1, cx + r + 2):
                    d = math.hypot(x - cx, y - cy)
                    if (kind == "disc" and d <= r + 0.5) or (kind == "ring" and abs(d - r) <= 0.5):
                        put((x, y))
        elif kind in ("rect", "box"):
            _, x1, y1, x2, y2 = op
            for y in range(y1, y2 + 1):
                for x in range(x1, x2 + 1):
                    if kind == "box" or x in (x1, x2) or y in (y1, y2):
                        put((x, y))
        elif kind == "poly":
            pts = op[1]
            for a, b in zip(pts, pts[1:] + pts[:1]):
                for p in line_pixels(a, b):
                    put(p)
            for y in range(-7, 8):
                for x in range(-7, 8):
                    if inside(pts, x, y):
                        put((x, y))
        else:
            raise ValueError("unknown picture step " + kind)
    return pixels


# The classifier of the scale family 1:10 000 - 1:500 000 (sem100n).
SEM100N = """
# Геодезические пункты и математическая основа
    1 | P   | Кресты координатной сетки | black | 1 | solid | solid:pen | gridcross
    3 | P   | Выходы координатной сетки...у западной рамки | black | 1 | solid | solid:pen | tee_right
    4 | P   | ...у северной рамки | black | 1 | solid | solid:pen | tee_down
    5 | P   | ...у восточной рамки | black | 1 | solid | solid:pen | tee_left
    6 | P   | ...у южной рамки | black | 1 | solid | solid:pen | tee_up
   10 | P   | Пункты государственной геодезической сети | black | 1 | solid | solid:pen | -
   11 | P   | Астрономические пункты | black | 1 | solid | solid:pen | star
   12 | PA  | Пикеты съёмочные | black | 1 | solid | clear | -
   20 | P   | Пункты ГГС на курганах | black | 1 | solid | solid:pen | -
   21 | P   | Пункты геодезических сетей сгущения | black | 1 | solid | solid:pen | -
   50 | P   | Точки съёмочной сети, закреплённые на местности | black | 1 | solid | solid:pen | -
   60 | P   | Точки съёмочной сети на курганах | black | 1 | solid | solid:pen | square_dot_ticks
   70 | P   | Реперы нивелирные грунтовые | black | 1 | solid | solid:pen | -
   80 | P   | Марки нивелирные стенные | black | 1 | solid | solid:pen | triangle_inv_dot
# Населённые пункты, строения и ограждения
   91 | P   | Здания внемасштабные...жилые | black | 1 | solid | solid:pen | building
   92 | P   | ...нежилые | black | 1 | solid | solid:pen | building
   93 | P   | ...огнестойкие | black | 1 | solid | solid:pen | -
   94 | P   | ...неогнестойкие | black | 1 | solid | solid:pen | building
   96 | P   | ...в дачных посёлках | black | 1 | solid | solid:pen | -
  101 | P   | Здания, выдающиеся по высоте | black | 1 | solid | solid:pen | building_frame
  110 | P   | Дворы отдельные (хутора, фермы) | black | 1 | solid | solid:pen | -
  121 | PLA | Развалины...жилых зданий | black | 1 | solid | solid:building | -
  122 | PLA | ...нежилых построек | black | 1 | solid | solid:building | -
  130 | P   | Юрты и кибитки | black | 1 | solid | solid:pen | -
  140 | A   | Кварталы застроенные | black | 1 | solid | solid:building | -
  220 | L   | Границы кварталов неогороженные | black | 1 | dash | clear | -
  251 | L   | Границы приусадебных участков | black | 1 | dot | clear | -
  321 | A   | Дворовые территории | black | 1 | solid | solid:building | -
  760 | L   | Живые изгороди | black | 1 | solid | clear | -
  830 | L   | Ограды каменные и кирпичные | black | 2 | solid | clear | -
  840 | L   | Заборы деревянные | black | 1 | solid | clear | -
  860 | L   | Ограды металлические | black | 1 | solid | clear | -
  870 | L   | Изгороди деревянные | black | 1 | solid | clear | -
 3230 | P   | Укрепления и форты | black | 1 | solid | solid:pen | -
 3240 | P   | Монастыри | black | 1 | solid | solid:pen | house_cross
 4720 | L   | Ограды из камня | black | 1 | solid | clear | -
 4730 | L   | Ограды бетонные | black | 1 | solid | clear | -
 4750 | L   | Заборы металлические | black | 1 | solid | clear | -
# Промышленные, сельскохозяйственные и социально-культурные объекты
  360 | P   | Трубы заводские и фабричные | black | 1 | solid | solid:pen | -
  371 | P   | Заводы и фабрики с трубами | black | 1 | solid | solid:pen | -
  372 | P   | Заводы и фабрики с трубами недействующие | black | 1 | solid | solid:pen | -
  381 | P   | Заводы и фабрики без труб | black | 1 | solid | solid:pen | -
  390 | P   | Шахты действующие | black | 1 | solid | solid:pen | shaft
  391 | P   | Штольни действующие | black | 1 | solid | solid:pen | shaft
  392 | P   | Шахты недействующие | black | 1 | solid | solid:pen | shaft_x
  393 | P   | Штольни недействующие | black | 1 | solid | solid:pen | shaft
  394 | P   | Шахты строящиеся | black | 1 | solid | solid:pen | shaft
  401 | PL  | Карьеры | black | 1 | solid | clear | -
  410 | P   | Терриконы | black | 1 | solid | solid:pen | -
  411 | L   | Отвалы | black | 1 | solid | clear | -
  421 | P   | Солеварни и соляные промыслы | blue | 1 | solid | solid:pen | -
  431 | P   | Торфоразработки | black | 1 | solid | solid:pen | -
  440 | P   | Вышки буровые | black | 1 | solid | solid:pen | -
  450 | P   | Скважины нефтяные и газовые | black | 1 | solid | solid:pen | -
  451 | P   | Скважины недействующие | black | 1 | solid | solid:pen | -
  460 | P   | Газгольдеры | black | 1 | solid | solid:pen | -
  470 | P   | Бензоколонки и автозаправочные станции | black | 1 | solid | solid:pen | -
  491 | P   | Электростанции | black | 1 | solid | solid:pen | -
  492 | P   | Трансформаторные подстанции | black | 1 | solid | solid:pen | -
  500 | P   | Градирни | black | 1 | solid | solid:pen | -
  511 | P   | Трансформаторные будки | black | 1 | solid | solid:pen | bolt
  520 | P   | Радиостанции и телецентры | black | 1 | solid | solid:pen | -
  530 | P   | Башни телевизионные | black | 1 | solid | solid:pen | tower_tv
  540 | P   | Радиомачты | black | 1 | solid | solid:pen | -
  541 | P   | Телемачты и ретрансляторы | black | 1 | solid | solid:pen | -
  550 | P   | Аэродромы и аэропорты | black | 1 | solid | solid:pen | -
  560 | P   | Посадочные площадки | black | 1 | solid | solid:pen | -
  570 | P   | Башни капитальные | black | 1 | solid | solid:pen | -
  580 | P   | Вышки лёгкие | black | 1 | solid | solid:pen | -
  581 | P   | Вышки нефтяные | black | 1 | solid | solid:pen | -
  582 | P   | Вышки газовые | black | 1 | solid | solid:pen | -
  583 | PLA | Газоны и цветники | black | 1 | solid | solid:lightgrey | -
  584 | P   | Вышки геодезические | black | 1 | solid | solid:pen | -
  590 | P   | Мельницы водяные | black | 1 | solid | solid:pen | -
  591 | P   | Лесопильные заводы | black | 1 | solid | solid:pen | sawmill
  592 | P   | Водокачки | blue | 1 | solid | solid:pen | pump
  593 | P   | Мельницы моторные | black | 1 | solid | solid:pen | -
  600 | P   | Ветряные двигатели | black | 1 | solid | solid:pen | -
  601 | P   | Ветряные мельницы | black | 1 | solid | solid:pen | -
  610 | P   | Печи обжиговые и известковые | black | 1 | solid | solid:pen | -
  621 | P   | Теплицы и парники | black | 1 | solid | solid:pen | -
  622 | P   | Овощехранилища | black | 1 | solid | solid:pen | -
  630 | P   | Пасеки | black | 1 | solid | solid:pen | -
  641 | P   | Загоны для скота | black | 1 | solid | solid:pen | pen_rect
  650 | P   | Будки и сторожки | black | 1 | solid | solid:pen | -
  651 | P   | Будки и сторожки разрушенные | black | 1 | solid | solid:pen | building
  660 | P   | Телефонные станции | black | 1 | solid | solid:pen | house_mast
  670 | P   | Метеорологические станции | black | 1 | solid | solid:pen | -
  680 | P   | Церкви | black | 1 | solid | solid:pen | church
  690 | P   | Мечети | black | 1 | solid | solid:pen | -
  691 | P   | Могилы отдельные | black | 1 | solid | solid:pen | -
  692 | P   | Памятники и монументы | black | 1 | solid | solid:pen | -
  693 | P   | Склепы | black | 1 | solid | solid:pen | -
  694 | P   | Религиозные знаки | black | 1 | solid | solid:pen | -
  700 | P   | Пагоды и буддийские храмы | black | 1 | solid | solid:pen | pagoda
  711 | P   | Часовни | black | 1 | solid | solid:pen | disc_cross
  712 | P   | Мазары | black | 1 | solid | solid:pen | ring_flag
  720 | P   | Обелиски | black | 1 | solid | solid:pen | -
  721 | P   | Братские могилы | black | 1 | solid | solid:pen | -
  730 | P   | Скульптуры и статуи | black | 1 | solid | solid:pen | -
  731 | P   | Памятные знаки | black | 1 | solid | solid:pen | -
  735 | P   | Мемориальные комплексы | black | 1 | solid | solid:pen | -
  741 | PLA | Кладбища | black | 1 | solid | solid:lightgrey | -
  751 | P   | Скотомогильники | black | 1 | solid | solid:pen | -
  770 | L   | Канатные дороги | black | 1 | dashdot | clear | -
  772 | P   | Шурфы | black | 1 | solid | solid:pen | -
  780 | L   | Линии электропередачи...на металлических опорах | black | 1 | solid | clear | -
  790 | L   | ...на деревянных опорах | black | 1 | solid | clear | -
  792 | L   | ...на железобетонных опорах | black | 1 | solid | clear | -
  811 | L   | Трубопроводы...наземные | black | 1 | solid | clear | -
  812 | L   | ...подземные | black | 1 | dashdot | clear | -
  815 | L   | ...на опорах | black | 1 | solid | clear | -
  820 | L   | Линии связи...воздушные | black | 1 | dashdot | clear | -
  821 | L   | ...кабельные подземные | black | 1 | dashdot | clear | -
  822 | L   | ...радиорелейные | black | 1 | dashdot | clear | -
  823 | L   | ...телеграфные | black | 1 | dashdot | clear | -
  824 | L   | ...телефонные | black | 1 | dashdot | clear | -
  825 | L   | ...радиотрансляционные | black | 1 | dashdot | clear | -
  826 | L   | ...магистральные | black | 1 | dashdot | clear | -
  827 | L   | ...кабельные подводные | black | 1 | dashdot | clear | -
  828 | L   | ...волоконно-оптические | black | 1 | dashdot | clear | -
  829 | L   | ...прочие | black | 1 | dashdot | clear | -
  850 | PA  | Сады | black | 1 | solid | solid:lightgrey | tree_round
  880 | L   | Валы земляные | black | 1 | solid | clear | -
  890 | LA  | Канавы сухие | black | 1 | solid | clear | -
  891 | P   | Остановки автобусов | black | 1 | solid | solid:pen | -
  931 | P   | Выходы нефти | black | 1 | solid | solid:pen | -
 3250 | P   | Порты морские | black | 1 | solid | solid:pen | anchor
 3890 | P   | Теплицы промышленные | black | 1 | solid | solid:pen | -
 4000 | P   | Газозаправочные станции | black | 1 | solid | solid:pen | -
 4010 | L   | Бровки котлованов | black | 1 | solid | clear | -
 4013 | L   | Линии связи проектируемые | black | 1 | dashdot | clear | -
 4014 | L   | Газопроводы наземные | black | 1 | solid | clear | -
 4015 | L   | Нефтепроводы наземные | black | 1 | solid | clear | -
 4016 | L   | Газопроводы подземные | black | 1 | dashdot | clear | -
 4017 | L   | Нефтепроводы подземные | black | 1 | solid | clear | -
# Дорожная сеть
  901 | L   | Железные дороги...однопутные | black | 3 | solid | clear | -
  902 | L   | ...двухпутные | black | 3 | solid | clear | -
  903 | L   | ...трёхпутные | black | 3 | solid | clear | -
  904 | L   | ...узкоколейные | black | 1 | dash | clear | -
  905 | L   | ...электрифицированные | black | 3 | solid | clear | -
  920 | L   | Железные дороги строящиеся | black | 3 | solid | clear | -
  930 | L   | Трамвайные пути | black | 2 | solid | clear | -
  940 | L   | Подвесные дороги | black | 1 | solid | clear | -
  952 | L   | Железные дороги разобранные | black | 1 | solid | clear | -
  960 | P   | Будки железнодорожные | black | 1 | solid | solid:pen | building
  961 | P   | Будки путевых обходчиков | black | 1 | solid | solid:pen | building
  971 | P   | Платформы остановочные | black | 1 | solid | solid:pen | building
  972 | P   | Станции железнодорожные | black | 1 | solid | solid:pen | -
  990 | L   | Насыпи железных дорог | black | 3 | dash | clear | -
 1000 | L   | Выемки железных дорог | black | 1 | solid | clear | -
 1010 | L   | Автострады | black | 1 | solid | clear | -
 1021 | L   | Автомобильные дороги строящиеся | black | 3 | dash | clear | -
 1030 | L   | Железные дороги двухпутные электрифицированные | black | 3 | solid | clear | -
 1031 | P   | Станции метрополитена | black | 1 | solid | solid:pen | -
 1041 | P   | Будки стрелочные | black | 1 | solid | solid:pen | -
 1042 | P   | Семафоры и светофоры | black | 1 | solid | solid:pen | -
 1043 | P   | Поворотные круги | black | 1 | solid | solid:pen | -
 1045 | P   | Разъезды и блокпосты | black | 1 | solid | solid:pen | -
 1050 | LA  | Шоссе...усовершенствованные | black | 2 | solid | clear | -
 1060 | LA  | ...с твёрдым покрытием | black | 3 | solid | clear | -
 1070 | LA  | ...облегчённые | black | 2 | solid | clear | -
 1071 | LA  | ...строящиеся | black | 2 | solid | clear | -
 1080 | L   | Дороги грунтовые улучшенные | black | 1 | solid | clear | -
 1090 | L   | Гати и настилы | black | 1 | solid | clear | -
 1100 | LA  | Дороги грунтовые просёлочные | black | 2 | solid | clear | -
 1110 | L   | Дороги полевые и лесные | black | 1 | dash | clear | -
 1120 | L   | Зимники | black | 1 | solid | clear | -
 1130 | L   | Тропы...пешеходные | black | 1 | dash | clear | -
 1131 | L   | ...вьючные | black | 1 | dash | clear | -
 1140 | L   | Тропы горные | black | 1 | dash | clear | -
 1141 | L   | Тропы непроезжие | black | 1 | dash | clear | -
 1160 | L   | Насыпи дорог | black | 1 | solid | clear | -
 1161 | L   | Выемки дорог | black | 1 | solid | clear | -
 1192 | P   | Павильоны на остановках | black | 1 | solid | solid:pen | -
 1193 | P   | Навесы | black | 1 | solid | solid:pen | -
 3320 | L   | Насыпи | black | 1 | solid | clear | -
 3330 | L   | Выемки | black | 1 | solid | clear | -
# Гидрография
 1290 | L   | Береговая линия постоянная | blue | 1 | solid | solid:pen | -
 1291 | L   | Береговая линия непостоянная | blue | 1 | solid | solid:pen | -
 1292 | PA  | Берега осыхающие | blue | 1 | solid | solid:lightblue | -
 1293 | A   | Водоёмы | blue | 1 | solid | solid:pen | -
 1300 | L   | Реки пересыхающие | blue | 1 | dash | clear | -
 1301 | L   | Реки подземные | blue | 1 | dash | clear | -
 1310 | A   | Реки в две линии | blue | 1 | solid | solid:pen | -
 1340 | L   | Реки и ручьи в одну линию...постоянные | blue | 1 | solid | clear | -
 1341 | L   | ...непостоянные | blue | 1 | solid | clear | -
 1342 | L   | ...шириной 3-5 м | blue | 1 | solid | solid:pen | -
 1343 | L   | ...шириной 5-10 м | blue | 1 | solid | solid:pen | -
 1350 | L   | Ручьи пересыхающие | blue | 1 | dash | clear | -
 1351 | L   | Ручьи теряющиеся | blue | 1 | dash | clear | -
 1360 | L   | Протоки пересыхающие | blue | 1 | dash | clear | -
 1371 | L   | Каналы с насыпями | blue | 1 | solid | clear | -
 1372 | L   | Берега обрывистые | blue | 1 | solid | clear | -
 1390 | P   | Озёра и пруды внемасштабные | blue | 1 | solid | solid:pen | -
 1391 | P   | Указатели судового хода | blue | 1 | solid | solid:pen | -
 1392 | L   | Пороги | blue | 1 | solid | clear | -
 1410 | P   | Водопады | blue | 1 | solid | solid:pen | waterfall
 1420 | P   | Водомерные посты | blue | 1 | solid | solid:pen | gauge
 1430 | L   | Каналы...магистральные | blue | 1 | solid | clear | -
 1431 | L   | ...распределительные | blue | 1 | solid | clear | -
 1432 | L   | ...межхозяйственные | blue | 1 | solid | clear | -
 1433 | L   | ...внутрихозяйственные | blue | 1 | solid | clear | -
 1434 | L   | ...строящиеся | blue | 1 | solid | clear | -
 1440 | L   | Арыки...постоянные | blue | 1 | solid | clear | -
 1441 | L   | ...временные | blue | 1 | solid | clear | -
 1442 | L   | ...оросители | blue | 1 | solid | clear | -
 1443 | L   | ...выводные | blue | 1 | solid | clear | -
 1444 | P   | Водоразборные колонки на водоводах | blue | 1 | solid | solid:pen | -
 1445 | P   | Люки и смотровые колодцы | blue | 1 | solid | solid:pen | -
 1446 | L   | Водоводы подземные | blue | 1 | dashdot | clear | -
 1447 | L   | Водоводы наземные | blue | 1 | dash | clear | -
 1470 | L   | Дюкеры | blue | 1 | solid | clear | -
 1480 | L   | Трубы водопропускные | blue | 1 | solid | clear | -
 1490 | L   | Коллекторы...открытые | blue | 1 | solid | clear | -
 1491 | L   | ...закрытые | blue | 1 | solid | solid:pen | -
 1492 | L   | ...сбросные | blue | 1 | solid | solid:pen | -
 1493 | L   | Дрены закрытые | blue | 1 | dashdot | clear | -
 1494 | L   | Дрены открытые | blue | 1 | solid | clear | -
 1520 | L   | Линии уреза высоких вод | brown | 1 | dash | clear | -
 1521 | L   | Границы разливов | brown | 1 | dash | clear | -
 1530 | L   | Границы заболоченности | blue | 1 | dash | clear | -
 1531 | P   | Будки водомерные | blue | 1 | solid | solid:pen | -
 1650 | LA  | Дамбы земляные | blue | 1 | solid | solid:lightblue | -
 1651 | PLA | Отмели и осушки | blue | 1 | solid | solid:lightblue | dots_scatter
 1652 | PLA | Мельницы водяные на каналах | blue | 1 | solid | solid:lightblue | -
 1653 | L   | Плотины | blue | 1 | solid | clear | -
 1660 | L   | Шлюзы | blue | 1 | solid | clear | -
 1670 | L   | Набережные...укреплённые | blue | 1 | solid | clear | -
 1671 | L   | ...неукреплённые | blue | 1 | solid | clear | -
 1672 | L   | ...с парапетом | blue | 1 | solid | clear | -
 1680 | L   | Береговые обрывы | blue | 1 | solid | clear | -
 1681 | L   | Выноски | blue | 1 | solid | clear | -
 1690 | L   | Береговые валы | brown | 1 | solid | clear | -
 1700 | L   | Молы и волноломы | blue | 1 | solid | clear | -
 1730 | P   | Пороги на реках | blue | 1 | solid | solid:pen | rapids
 1731 | PLA | Камни в воде | blue | 1 | solid | solid:lightblue | -
 1750 | L   | Каналы...в насыпи | blue | 1 | dashdot | clear | -
 1751 | L   | ...в выемке | blue | 1 | solid | clear | -
 1752 | L   | ...с облицовкой | blue | 1 | dashdot | clear | -
 1753 | L   | ...лотковые | blue | 1 | solid | clear | -
 1754 | L   | Акведуки | blue | 1 | dashdot | clear | -
 1770 | L   | Водоводы на опорах | blue | 1 | dashdot | clear | -
 1771 | L   | Трубопроводы водные наземные | blue | 1 | dashdot | clear | -
 1780 | L   | Водопроводы магистральные | blue | 1 | dashdot | clear | -
 1790 | P   | Скважины артезианские | blue | 1 | solid | solid:pen | -
 1800 | P   | Колодцы | blue | 1 | solid | solid:pen | -
 1801 | P   | Водоразборные колонки | blue | 1 | solid | solid:pen | column
 1810 | P   | Колодцы...с ветряным двигателем | blue | 1 | solid | solid:pen | -
 1820 | P   | ...бетонированные | blue | 1 | solid | solid:pen | -
 1830 | P   | ...артезианские | blue | 1 | solid | solid:pen | -
 1840 | P   | Чигири | blue | 1 | solid | solid:pen | -
 1850 | P   | Резервуары...водонапорные | blue | 1 | solid | solid:pen | -
 1851 | P   | ...наземные | blue | 1 | solid | solid:pen | -
 1852 | PA  | ...бассейны | blue | 1 | solid | solid:lightblue | -
 1853 | P   | ...малые водохранилища | blue | 1 | solid | solid:pen | -
 1854 | P   | ...отстойники | blue | 1 | solid | solid:pen | -
 1860 | P   | Родники | blue | 1 | solid | solid:pen | -
 1870 | P   | Источники минеральные | blue | 1 | solid | solid:pen | -
 1880 | P   | Гейзеры | blue | 1 | solid | solid:pen | geyser
 1890 | P   | Фонтаны | blue | 1 | solid | solid:pen | -
 1891 | L   | Направление течения рек | blue | 1 | solid | clear | -
 1892 | L   | Направление стока коллекторов | blue | 1 | solid | clear | -
 1893 | L   | Направление стока дрен | blue | 1 | solid | clear | -
 1910 | P   | Якорные стоянки | blue | 1 | solid | solid:pen | anchor
 1950 | P   | Банки | blue | 1 | solid | solid:pen | ring_dots
 1961 | P   | Камни подводные | blue | 1 | solid | solid:pen | -
 1962 | P   | Камни надводные | blue | 1 | solid | solid:pen | -
 1963 | P   | Камни осыхающие | blue | 1 | solid | solid:pen | -
 1970 | P   | Скалы надводные | blue | 1 | solid | solid:pen | rock
 2000 | L   | Границы судоходных участков | blue | 1 | solid | clear | -
 2020 | P   | Отметки урезов воды | blue | 1 | solid | solid:pen | -
 2030 | P   | Маяки | blue | 1 | solid | solid:pen | -
 2031 | P   | Огни навигационные | blue | 1 | solid | solid:pen | -
 2050 | P   | Знаки береговые навигационные | blue | 1 | solid | solid:pen | -
 2051 | P   | Знаки створные | blue | 1 | solid | solid:pen | -
 2052 | P   | Знаки километровые на реках | blue | 1 | solid | solid:pen | bar
 2060 | P   | Плавучие маяки | blue | 1 | solid | solid:pen | -
 2070 | P   | Буи и бакены | blue | 1 | solid | solid:pen | buoy
 2100 | PA  | Плавни | blue | 1 | solid | solid:lightblue | -
 2110 | PA  | Водоросли | blue | 1 | solid | solid:lightblue | wave
 2120 | L   | Направление морских течений | blue | 1 | solid | clear | -
 3420 | L   | Дамбы защитные | blue | 1 | solid | clear | -
 3430 | L   | Валы защитные | blue | 1 | solid | clear | -
# Рельеф
   32 | P   | Входы в пещеры и гроты | brown | 1 | solid | solid:pen | -
 2130 | LA  | Горизонтали основные | brown | 1 | solid | clear | -
 2131 | LA  | Горизонтали утолщённые | brown | 2 | solid | clear | -
 2132 | LA  | Горизонтали дополнительные | brown | 1 | solid | clear | -
 2133 | LA  | Горизонтали вспомогательные | brown | 1 | dash | clear | -
 2134 | LA  | Горизонтали неточные | brown | 1 | dash | clear | -
 2135 | LA  | Горизонтали дополнительные утолщённые | brown | 2 | solid | clear | -
 2136 | L   | Бергштрихи | brown | 1 | solid | solid:pen | -
 2137 | LA  | Горизонтали по ледникам | brown | 1 | solid | clear | -
 2138 | LA  | Изобаты | brown | 1 | solid | clear | -
 2139 | LA  | Изобаты утолщённые | brown | 2 | solid | clear | -
 2140 | L   | Горизонтали по пескам | brown | 1 | dash | clear | -
 2161 | LA  | Обрывы земляные | brown | 1 | solid | clear | -
 2162 | LA  | Обрывы скалистые | brown | 1 | solid | clear | -
 2163 | LA  | Гребни скалистые | brown | 1 | dashdot | clear | -
 2190 | L   | Бровки | brown | 1 | solid | clear | -
 2200 | P   | Останцы | brown | 1 | solid | solid:pen | -
 2211 | P   | Камни отдельные | brown | 1 | solid | solid:pen | stone
 2212 | PA  | Скопления камней | brown | 1 | solid | clear | -
 2213 | PA  | Каменные россыпи | brown | 1 | solid | clear | -
 2221 | PLA | Ямы | brown | 1 | solid | clear | -
 2222 | PLA | Бугры и курганы | brown | 1 | solid | clear | -
 2230 | L   | Промоины | brown | 1 | solid | clear | -
 2240 | PLA | Карстовые воронки | brown | 1 | solid | clear | karst
 2250 | P   | Пещеры и гроты | brown | 1 | solid | solid:pen | -
 2251 | PLA | Выгоны | brown | 1 | solid | clear | -
 2252 | PLA | Пастбища каменистые | brown | 1 | dot | clear | -
 2253 | PLA | Неудобные земли | brown | 1 | dot | clear | -
 2254 | PA  | Земли каменистые | brown | 1 | solid | clear | -
 2255 | PA  | Мелиоративное строительство | brown | 1 | solid | clear | -
 2256 | P   | Земли нарушенные | brown | 1 | solid | solid:pen | -
 2261 | P   | Кратеры вулканов | brown | 1 | solid | solid:pen | -
 2262 | P   | Грязевые вулканы | brown | 1 | solid | solid:pen | -
 2270 | L   | Осыпи | brown | 1 | solid | clear | -
 2290 | L   | Гребни | brown | 1 | solid | clear | -
 2291 | PA  | Фирновые поля | blue | 1 | solid | clear | dots_scatter
 2293 | A   | Ледники | blue | 1 | solid | solid:pen | -
 2294 | PA  | Морены | brown | 1 | solid | clear | dots_scatter
 2297 | LA  | Обрывы высокие двухлинейные | brown | 1 | solid | clear | -
 2300 | LA  | Овраги | brown | 1 | solid | clear | -
 2310 | L   | Откосы укреплённые | blue | 1 | solid | clear | -
 2320 | PLA | Пески ровные | brown | 1 | dot | clear | dots_scatter
 2330 | PA  | Снежники | blue | 1 | solid | clear | dots_scatter
 2340 | L   | Контуры песков | brown | 1 | dot | clear | -
 2361 | LA  | Промоины и рытвины | brown | 1 | solid | clear | -
 2362 | L   | Балки | brown | 1 | solid | solid:pen | -
 2370 | LA  | Овраги глубокие | brown | 1 | solid | clear | -
 2371 | LA  | Овраги узкие | brown | 1 | solid | clear | -
 2380 | LA  | Подошва откосов | brown | 1 | dot | clear | -
 2381 | LA  | Подошва откосов вспомогательная | brown | 1 | dot | clear | -
# Растительность и сельскохозяйственные угодья
 2401 | PA  | Деревья отдельные хвойные | green | 1 | solid | solid:lightgreen | -
 2402 | PA  | Редколесье низкорослое | green | 1 | solid | solid:lightgreen | -
 2403 | PA  | Рощи | green | 1 | solid | solid:lightgreen | -
 2404 | PA  | Тутовники | green | 1 | solid | solid:lightgreen | -
 2405 | PL  | Тутовые деревья рядами | green | 1 | solid | solid:green | -
 2410 | L   | Полосы древесных насаждений | green | 1 | solid | clear | -
 2412 | L   | Живые изгороди из деревьев | green | 1 | solid | clear | -
 2413 | L   | Аллеи | green | 1 | solid | clear | -
 2430 | P   | Рощи хвойные | green | 1 | solid | solid:pen | -
 2440 | P   | Деревья отдельные лиственные | green | 1 | solid | solid:pen | -
 2441 | PA  | Деревья хвойные в лесу | green | 1 | solid | solid:lightgreen | -
 2442 | P   | Деревья лиственные в лесу | green | 1 | solid | solid:pen | -
 2443 | P   | Деревья-ориентиры | green | 1 | solid | solid:pen | -
 2490 | PA  | Буреломы | green | 1 | solid | solid:lightgreen | -
 2501 | PA  | Редколесье...хвойное | green | 1 | solid | solid:lightgreen | -
 2502 | PA  | ...лиственное | green | 1 | solid | solid:lightgreen | -
 2503 | PA  | ...смешанное | green | 1 | solid | solid:lightgreen | -
 2504 | PA  | ...низкорослое хвойное | green | 1 | solid | solid:lightgreen | -
 2505 | PA  | ...низкорослое лиственное | green | 1 | solid | solid:lightgreen | -
 2510 | PA  | Лес...густой | green | 1 | solid | solid:lightgreen | -
 2511 | PA  | ...горелый | green | 1 | solid | solid:lightgreen | -
 2512 | PA  | ...хвойный | green | 1 | solid | solid:lightgreen | -
 2513 | PA  | Криволесье | green | 1 | solid | solid:lightgreen | -
 2514 | PA  | Лес лиственный | green | 1 | solid | solid:lightgreen | -
 2515 | PA  | Лес смешанный | green | 1 | solid | solid:lightgreen | -
 2516 | PA  | Лес молодой | green | 1 | solid | solid:lightgreen | -
 2517 | PA  | Вырубки | green | 1 | solid | solid:lightgreen | -
 2518 | PLA | Лесополосы | green | 1 | solid | solid:lightgreen | -
 2520 | L   | Границы лесных массивов | green | 1 | dash | clear | -
 2530 | PLA | Кустарники | green | 1 | dot | solid:lightgreen | -
 2541 | L   | Полосы кустарников | green | 1 | solid | clear | -
 2560 | L   | Ряды деревьев вдоль дорог | green | 1 | solid | clear | -
 2570 | PA  | Саксаул | green | 1 | solid | solid:lightgreen | -
 2580 | PA  | Стланик | green | 1 | solid | solid:lightgreen | -
 2590 | PA  | Луговая растительность | green | 1 | solid | solid:lightgreen | -
 2600 | PA  | Влаголюбивая растительность | green | 1 | solid | solid:lightgreen | -
 2601 | PA  | Высокотравье | green | 1 | solid | solid:lightgreen | -
 2602 | PA  | Лишайниковая растительность | green | 1 | solid | solid:lightgreen | -
 2610 | PLA | Сады фруктовые | green | 1 | dot | solid:lightgreen | -
 2611 | PLA | Питомники | green | 1 | dot | solid:lightgreen | -
 2612 | PLA | Питомники плодовые | green | 1 | dot | solid:lightgreen | -
 2613 | PLA | Сады цитрусовые | green | 1 | dot | solid:lightgreen | -
 2614 | PA  | Виноградники | green | 1 | solid | solid:lightgreen | -
 2620 | PLA | Виноградники шпалерные | green | 1 | dot | solid:lightgreen | -
 2640 | PA  | Рисовые поля | green | 1 | solid | solid:lightgreen | -
 2641 | PA  | Рисовые поля орошаемые | green | 1 | solid | solid:lightgreen | -
 2650 | PLA | Хлопковые поля | green | 1 | dot | solid:lightgreen | -
 2651 | PA  | Плантации технических культур | green | 1 | solid | solid:lightgreen | -
 2660 | PA  | Луга сенокосные | green | 1 | solid | solid:lightgreen | -
 2670 | PA  | Камыш и тростник | green | 1 | solid | solid:lightgreen | -
 2683 | PLA | Болота непроходимые | green | 1 | dot | solid:lightgreen | -
 2690 | PA  | Степная растительность | green | 1 | solid | solid:lightgreen | -
 2700 | PA  | Моховая растительность | green | 1 | solid | solid:lightgreen | -
 2701 | PA  | Полукустарники | green | 1 | solid | solid:lightgreen | -
 2710 | PLA | Болота...проходимые | blue | 1 | dot | solid:lightgreen | -
 2711 | PLA | ...труднопроходимые | blue | 1 | solid | solid:lightgreen | -
 2713 | PLA | ...с травяной растительностью | blue | 1 | dot | solid:lightgreen | -
 2720 | PLA | ...солончаковые | blue | 1 | solid | solid:lightgreen | -
 2730 | PA  | Солончаки...проходимые | blue | 1 | solid | solid:lightgreen | -
 2731 | PA  | ...непроходимые | blue | 1 | solid | solid:lightgreen | -
 2740 | PA  | ...мокрые | blue | 1 | solid | solid:lightgreen | -
 6411 | PLA | Залежь | darkbrown | 1 | dot | solid:paleyellow | -
 6412 | PLA | Залежь орошаемая | darkbrown | 1 | dot | solid:paleyellow | -
 6413 | PLA | Перелоги | darkbrown | 1 | dot | solid:paleyellow | -
 6414 | PA  | Сенокосы | darkbrown | 1 | solid | solid:paleyellow | -
 6415 | PLA | Пашня | darkbrown | 1 | dot | solid:paleyellow | -
 6416 | PLA | Пашня орошаемая | darkbrown | 1 | dot | solid:paleyellow | -
 6417 | PLA | Богара | darkbrown | 1 | dot | solid:paleyellow | -
# Грунты и микроформы поверхности
 2750 | PA  | Такыры | brown | 1 | solid | solid:sand | -
 2761 | PA  | Полигональные поверхности | brown | 1 | solid | solid:sand | -
 2770 | PA  | Бугристые поверхности | brown | 1 | solid | solid:sand | -
 2780 | PA  | Глинистые поверхности | brown | 1 | solid | solid:sand | -
 2781 | PA  | Кочковатые поверхности | brown | 1 | solid | solid:sand | -
 2790 | L   | Контуры растительности и грунтов | brown | 1 | dot | clear | -
 2800 | PLA | Каменистые поверхности | brown | 1 | solid | solid:sand | -
 2810 | PA  | Галечники | brown | 1 | solid | solid:sand | -
 2820 | PA  | Пески...бугристые | brown | 1 | solid | solid:sand | -
 2830 | PA  | ...барханные | brown | 1 | solid | solid:sand | -
 2840 | PLA | ...грядовые | brown | 1 | solid | solid:sand | -
 2850 | PA  | ...ячеистые | brown | 1 | solid | solid:sand | -
 2860 | PA  | Бугры песчаные | brown | 1 | solid | solid:sand | -
# Границы и административные центры
 3100 | LA  | Граница государственная | black | 3 | dashdot | clear | -
 3101 | LA  | Граница республики | black | 3 | dashdot | clear | -
 3102 | P   | Пограничные пункты | black | 1 | solid | solid:pen | -
 3110 | LA  | Граница области | black | 1 | dashdot | clear | -
 3120 | LA  | Граница автономного образования | black | 3 | dashdot | clear | -
 3130 | LA  | Граница района | black | 2 | dashdotdot | clear | -
 3140 | LA  | Граница города | black | 1 | dashdot | clear | -
 3142 | L   | Граница посёлка | black | 1 | solid | clear | -
 3150 | L   | Граница заповедника | black | 1 | solid | clear | -
 3160 | LA  | Граница сельского схода | black | 2 | dashdot | clear | -
 3161 | LA  | Граница хозяйства | black | 2 | dashdot | clear | -
 3162 | LA  | Граница землепользования | black | 1 | dashdot | clear | -
 3163 | LA  | Граница охраняемой территории | black | 2 | dashdot | clear | -
 3165 | P   | Номера контуров | black | 1 | solid | solid:pen | -
 3166 | P   | Центры землепользований | black | 1 | solid | solid:pen | -
 3170 | P   | Центры районов | black | 1 | solid | solid:pen | -
 3171 | P   | Центры областей | black | 1 | solid | solid:pen | -
 3172 | PA  | Центры хозяйств | black | 1 | solid | clear | -
 3174 | P   | Центры сельских сходов | black | 1 | solid | solid:pen | ring_disc
 3180 | P   | Центры посёлков | black | 1 | solid | solid:pen | ring_disc
 3190 | P   | Центры бригад и отделений | black | 1 | solid | solid:pen | ring_disc
 3210 | P   | Вышки пограничные | black | 1 | solid | solid:pen | -
 3220 | P   | Знаки пограничные | black | 1 | solid | solid:pen | shaft
# Вспомогательные линии
 2398 | LA  | Линия произвольной толщины | black | 3 | solid | clear | -
 2399 | LA  | Линия произвольной толщины тонкая | black | 1 | solid | clear | -
"""

# The classifier of the scale family 1:500 - 1:5000 (sem5n).
SEM5N = """
# Геодезические пункты и математическая основа
   10 | P   | Пункты государственной геодезической сети | black | 1 | solid | solid:pen | -
   11 | P   | Астрономические пункты | black | 1 | solid | solid:pen | star
   20 | P   | Пункты ГГС на курганах | black | 1 | solid | solid:pen | -
   21 | P   | Пункты геодезических сетей сгущения | black | 1 | solid | solid:pen | -
   30 | P   | Пункты съёмочной сети, закреплённые центрами | black | 1 | solid | solid:pen | -
   41 | P   | Точки съёмочного обоснования незакреплённые | black | 1 | solid | solid:pen | -
   50 | P   | Пункты полигонометрии...закреплённые | black | 1 | solid | solid:pen | -
   51 | P   | ...на стенах зданий | black | 1 | solid | solid:pen | -
   52 | P   | ...на крышах зданий | black | 1 | solid | solid:pen | -
   53 | P   | Точки теодолитных ходов | black | 1 | solid | solid:pen | -
   70 | P   | Реперы грунтовые | black | 1 | solid | solid:pen | -
   80 | P   | Марки нивелирные стенные | black | 1 | solid | solid:pen | -
   90 | P   | Пункты на вышках и сигналах | black | 1 | solid | solid:pen | tripod
  110 | P   | Пункты опорной межевой сети...первого класса | black | 1 | solid | solid:pen | -
  111 | P   | ...второго класса | black | 1 | solid | solid:pen | -
  112 | P   | ...на строениях | black | 1 | solid | solid:pen | -
  113 | P   | ...с наружным знаком | black | 1 | solid | solid:pen | -
  114 | P   | ...недоступные | black | 1 | solid | solid:pen | -
  115 | P   | ...восстановленные | black | 1 | solid | solid:pen | -
  116 | P   | ...утраченные | black | 1 | solid | solid:pen | -
  117 | P   | Реперы нивелирные стенные | black | 1 | solid | solid:pen | -
  118 | P   | Межевые знаки закреплённые | black | 1 | solid | solid:pen | -
  119 | P   | Межевые знаки временные | black | 1 | solid | solid:pen | -
  151 | P   | Пикеты съёмочные | black | 1 | solid | solid:pen | dot
 6001 | P   | Кресты координатной сетки | black | 1 | solid | solid:pen | gridcross
# Населённые пункты, строения и ограждения
  210 | LA  | Проекции верхних этажей | black | 1 | dash | clear | -
  220 | LA  | Галереи и переходы | black | 1 | dash | clear | -
  230 | PLA | Цветники | black | 1 | dash | solid:building | -
  240 | LA  | Подземные части зданий | black | 1 | dash | clear | -
  260 | P   | Башни...капитальные | black | 1 | solid | solid:pen | -
  261 | P   | ...водонапорные | black | 1 | solid | solid:pen | -
  262 | P   | ...силосные | black | 1 | solid | solid:pen | -
  263 | P   | Столбы капитальные | black | 1 | solid | solid:pen | -
  264 | P   | Башни телевизионные и радиобашни | black | 1 | solid | solid:pen | -
  270 | P   | Вышки...деревянные | black | 1 | solid | solid:pen | -
  271 | P   | ...металлические | black | 1 | solid | solid:pen | -
  272 | P   | ...наблюдательные | black | 1 | solid | solid:pen | -
  273 | P   | ...пожарные | black | 1 | solid | solid:pen | -
  274 | P   | ...геодезические | black | 1 | solid | solid:pen | -
  290 | PA  | Мечети | black | 1 | solid | solid:building | -
  291 | PA  | Мечети с минаретами | black | 1 | solid | solid:building | -
  292 | PA  | Минареты | black | 1 | solid | solid:building | -
  300 | P   | Пагоды и буддийские храмы | black | 1 | solid | solid:pen | pagoda
  301 | P   | Церкви | black | 1 | solid | solid:pen | house_cross
  302 | P   | Костёлы | black | 1 | solid | solid:pen | house_cross
  305 | P   | Синагоги | black | 1 | solid | solid:pen | house_cross
  310 | P   | Часовни | black | 1 | solid | solid:pen | house_cross
  311 | P   | Молитвенные дома | black | 1 | solid | solid:pen | house_cross
  312 | P   | Храмы прочих вероисповеданий | black | 1 | solid | solid:pen | house_cross
  320 | L   | Стены капитальные | black | 1 | solid | clear | -
  331 | LA  | Навесы на столбах | black | 1 | dash | clear | -
  400 | P   | Фундаменты разрушенных зданий | black | 1 | solid | solid:pen | foundation
  412 | P   | Колонны | black | 1 | solid | solid:pen | -
  413 | P   | Опоры навесов | black | 1 | solid | solid:pen | -
  420 | LA  | Здания строящиеся | black | 1 | dash | clear | -
  430 | LA  | Здания разрушенные | black | 1 | dash | clear | -
  440 | LA  | Пристройки неогнестойкие | black | 1 | dash | clear | -
  450 | LA  | Пристройки огнестойкие | black | 1 | dash | clear | -
  460 | LA  | Крыльца | black | 1 | dash | clear | -
  461 | LA  | Лестницы наружные | black | 1 | dash | clear | -
  465 | LA  | Балконы | black | 1 | dash | clear | -
  470 | LA  | Арки | black | 1 | dash | clear | -
  480 | LA  | Подвалы | black | 1 | dash | clear | -
  490 | PLA | Навесы | black | 1 | dash | solid:building | -
  491 | LA  | Тамбуры | black | 1 | dash | clear | -
  492 | LA  | Веранды | black | 1 | dash | clear | -
  493 | LA  | Террасы | black | 1 | dash | clear | -
  500 | LA  | Выступы зданий | black | 1 | dash | clear | -
  510 | P   | Колодцы смотровые | black | 1 | solid | solid:pen | -
  513 | P   | Люки подземных сооружений | black | 1 | solid | solid:pen | -
  520 | P   | Люки водостоков | black | 1 | solid | solid:pen | manhole
  530 | P   | Решётки водостоков | black | 1 | solid | solid:pen | -
  560 | P   | Колодцы подземных коммуникаций | black | 1 | solid | solid:pen | -
  580 | PA  | Навесы для скота | black | 1 | solid | solid:building | -
  581 | PA  | Павильоны | black | 1 | solid | solid:building | -
  590 | P   | Киоски | black | 1 | solid | solid:pen | -
  591 | P   | Будки телефонные | black | 1 | solid | solid:pen | -
  602 | P   | Тумбы и колонны рекламные | black | 1 | solid | solid:pen | -
  620 | P   | Юрты | black | 1 | solid | solid:pen | -
  621 | P   | Кибитки | black | 1 | solid | solid:pen | -
  630 | P   | Входы в подземные переходы | black | 1 | solid | solid:pen | arch
  641 | PA  | Погреба | black | 1 | solid | solid:building | -
  642 | PA  | Овощехранилища | black | 1 | solid | solid:building | -
  645 | LA  | Погреба подземные | black | 1 | dash | clear | -
  650 | P   | Трансформаторные будки | black | 1 | solid | solid:pen | box_diag
  660 | P   | Памятники | black | 1 | solid | solid:pen | -
  661 | P   | Бюсты | black | 1 | solid | solid:pen | -
  670 | P   | Обелиски | black | 1 | solid | solid:pen | obelisk
  671 | P   | Стелы | black | 1 | solid | solid:pen | obelisk
  680 | P   | Монументы | black | 1 | solid | solid:pen | -
  690 | P   | Могилы отдельные | black | 1 | solid | solid:pen | -
  691 | P   | Склепы | black | 1 | solid | solid:pen | -
  692 | P   | Кресты и религиозные знаки | black | 1 | solid | solid:pen | -
  700 | PA  | Мазары | black | 1 | solid | solid:building | ring_flag
  701 | PA  | Гробницы | black | 1 | solid | solid:building | ring_flag
  710 | PLA | Кладбища | black | 1 | solid | solid:building | -
  730 | PA  | Скотомогильники | black | 1 | solid | solid:building | -
 4720 | LA  | Ограды каменные | black | 2 | solid | clear | -
 4721 | LA  | Ограды каменные высокие | black | 2 | solid | clear | -
 4730 | LA  | Ограды бетонные | black | 2 | solid | clear | -
 4740 | LA  | Живые изгороди... | black | 1 | solid | clear | -
 4741 | LA  | ...из колючих кустарников | black | 1 | solid | clear | -
 4742 | LA  | ...стриженые | black | 1 | solid | clear | -
 4743 | LA  | ...декоративные | black | 1 | solid | clear | -
 4750 | LA  | Заборы...деревянные | black | 1 | solid | clear | -
 4751 | LA  | ...металлические | black | 1 | solid | clear | -
 4752 | LA  | ...решётчатые | black | 1 | solid | clear | -
 4753 | LA  | ...сетчатые | black | 1 | solid | clear | -
 4754 | LA  | ...из колючей проволоки | black | 1 | solid | clear | -
 4761 | LA  | Ограды электрифицированные | black | 1 | dashdot | clear | -
 4763 | LA  | Ограды проволочные | black | 1 | solid | clear | -
 4770 | LA  | Изгороди из жердей | black | 1 | solid | clear | -
 4771 | LA  | Изгороди плетёные | black | 1 | solid | clear | -
 5122 | P   | Щиты | black | 1 | solid | solid:pen | -
 5130 | PA  | Дворы отдельные | black | 1 | solid | solid:building | -
 5140 | P   | Фундаменты | black | 1 | solid | solid:pen | -
 5160 | P   | Кабины | black | 1 | solid | solid:pen | rect
 5170 | P   | Киоски торговые | black | 1 | solid | solid:pen | -
# Промышленные, сельскохозяйственные и социально-культурные объекты
  741 | P   | Трубы заводские | black | 1 | solid | solid:pen | -
  760 | P   | Трансформаторные подстанции | black | 1 | solid | solid:pen | -
  761 | P   | Распределительные пункты | black | 1 | solid | solid:pen | -
  770 | P   | Электростанции | black | 1 | solid | solid:pen | -
  771 | P   | Гидроэлектростанции | black | 1 | solid | solid:pen | -
  772 | P   | Тепловые электростанции | black | 1 | solid | solid:pen | -
  780 | P   | Резервуары и цистерны...наземные | black | 1 | solid | solid:pen | tank
  781 | P   | ...подземные | black | 1 | solid | solid:pen | tank
  790 | P   | Бензоколонки | black | 1 | solid | solid:pen | -
  791 | PLA | Карьеры | black | 1 | solid | solid:lightgrey | -
  792 | P   | Шурфы | black | 1 | solid | solid:pen | -
  793 | P   | Скважины разведочные | black | 1 | solid | solid:pen | -
  800 | P   | Шахты | black | 1 | solid | solid:pen | -
  810 | PLA | Отвалы | black | 1 | solid | solid:lightgrey | -
  811 | P   | Штольни | black | 1 | solid | solid:pen | shaft
  820 | PL  | Трубопроводы...наземные | black | 2 | dashdot | clear | ring_dot
  821 | PL  | ...надземные на опорах | black | 2 | dashdot | clear | ring_dot
  822 | PL  | ...подземные | black | 2 | dashdot | clear | ring_dot
  823 | L   | ...газопроводы | black | 2 | dashdot | clear | -
  824 | L   | ...нефтепроводы | black | 2 | dashdot | clear | -
  825 | L   | ...водопроводы | black | 2 | dashdot | clear | -
  826 | L   | ...теплотрассы | black | 2 | dashdot | clear | -
  827 | L   | ...канализационные | black | 2 | dashdot | clear | -
  828 | L   | ...продуктопроводы | black | 2 | dashdot | clear | -
  829 | L   | ...прочие | black | 2 | dashdot | clear | -
  834 | LA  | Эстакады | black | 1 | solid | clear | -
  840 | LA  | Платформы погрузочные | black | 1 | solid | clear | -
  841 | LA  | Рампы | black | 1 | solid | clear | -
  850 | LA  | Склады открытые | black | 1 | solid | clear | -
  860 | PLA | Отвалы породы | black | 1 | solid | solid:lightgrey | -
  861 | LA  | Отвалы шлаковые | black | 1 | solid | clear | -
  870 | PLA | Терриконы | black | 1 | solid | solid:lightgrey | mound
  875 | LA  | Золоотвалы | black | 1 | solid | clear | -
  880 | PA  | Торфоразработки | black | 1 | solid | solid:lightgrey | -
  890 | P   | Скважины...нефтяные | black | 1 | solid | solid:pen | -
  891 | P   | ...газовые | black | 1 | solid | solid:pen | -
  892 | P   | ...водяные | black | 1 | solid | solid:pen | -
  893 | P   | ...недействующие | black | 1 | solid | solid:pen | -
  911 | P   | Вышки буровые | black | 1 | solid | solid:pen | -
  912 | P   | Вышки нефтяные | black | 1 | solid | solid:pen | -
  913 | P   | Факелы газовые | black | 1 | solid | solid:pen | -
  920 | P   | Мачты | black | 1 | solid | solid:pen | -
  930 | P   | Выходы газа | black | 1 | solid | solid:pen | spring
  931 | P   | Выходы нефти | black | 1 | solid | solid:pen | -
  940 | PA  | Цистерны | black | 1 | solid | solid:lightgrey | -
  941 | PA  | Резервуары для нефтепродуктов | black | 1 | solid | solid:lightgrey | -
  950 | P   | Газгольдеры | black | 1 | solid | solid:pen | -
  951 | P   | Газгольдеры подземные | black | 1 | solid | solid:pen | -
  952 | P   | Газораспределительные пункты | black | 1 | solid | solid:pen | -
  955 | P   | Газовые колонки | black | 1 | solid | solid:pen | -
  960 | P   | Автозаправочные станции | black | 1 | solid | solid:pen | -
  970 | PA  | Колодцы канализационные | black | 1 | solid | solid:lightgrey | -
  971 | PA  | Колодцы водопроводные | black | 1 | solid | solid:lightgrey | -
  980 | P   | Трансформаторы | black | 1 | solid | solid:pen | -
 1060 | P   | Опоры ЛЭП...металлические | black | 1 | solid | solid:pen | -
 1061 | P   | ...железобетонные | black | 1 | solid | solid:pen | -
 1062 | P   | ...деревянные | black | 1 | solid | solid:pen | -
 1063 | P   | ...с подкосами | black | 1 | solid | solid:pen | -
 1064 | P   | ...с трансформатором | black | 1 | solid | solid:pen | -
 1065 | P   | ...анкерные | black | 1 | solid | solid:pen | -
 1066 | P   | ...угловые | black | 1 | solid | solid:pen | -
 1067 | P   | ...концевые | black | 1 | solid | solid:pen | -
 1071 | P   | Столбы...осветительные | black | 1 | solid | solid:pen | -
 1072 | P   | ...телеграфные | black | 1 | solid | solid:pen | disc
 1073 | P   | ...телефонные | black | 1 | solid | solid:pen | -
 1074 | P   | ...с кронштейном | black | 1 | solid | solid:pen | -
 1075 | P   | ...трамвайные | black | 1 | solid | solid:pen | -
 1077 | P   | ...контактной сети | black | 1 | solid | solid:pen | -
 1080 | P   | Опоры линий связи | black | 1 | solid | solid:pen | -
 1081 | P   | Опоры радиотрансляционной сети | black | 1 | solid | solid:pen | -
 1082 | P   | Опоры линий связи с подкосом | black | 1 | solid | solid:pen | -
 1083 | P   | Опоры линий связи сдвоенные | black | 1 | solid | solid:pen | -
 1090 | P   | Фонари уличные | black | 1 | solid | solid:pen | -
 1101 | P   | Светофоры...на столбах | black | 1 | solid | solid:pen | -
 1102 | P   | ...с прожектором | black | 1 | solid | solid:pen | lamp
 1103 | P   | ...двусторонние | black | 1 | solid | solid:pen | -
 1104 | P   | ...подвесные | black | 1 | solid | solid:pen | -
 1110 | P   | Флагштоки | black | 1 | solid | solid:pen | -
 1111 | P   | Вымпелы | black | 1 | solid | solid:pen | -
 1112 | P   | Мачты флажные | black | 1 | solid | solid:pen | -
 1121 | PA  | Трансформаторы на столбах | black | 1 | solid | solid:lightgrey | -
 1122 | PA  | Трансформаторы на опорах | black | 1 | solid | solid:lightgrey | -
 1130 | PA  | Трансформаторы комплектные | black | 1 | solid | solid:lightgrey | -
 1131 | P   | Шкафы распределительные | black | 1 | solid | solid:pen | -
 1140 | PL  | Линии электропередачи...высоковольтные | black | 1 | solid | clear | ring_dot
 1142 | PL  | ...низковольтные | black | 1 | solid | clear | ring_dot
 1151 | PL  | Линии связи...телефонные | black | 1 | solid | clear | ring_dot
 1152 | L   | ...радиорелейные | black | 1 | solid | clear | -
 1153 | PL  | ...телеграфные | black | 1 | solid | clear | ring_dot
 1154 | L   | ...вводы | black | 1 | solid | clear | -
 1155 | PL  | ...радиотрансляционные | black | 1 | solid | clear | ring_dot
 1161 | L   | Вводы линий электропередачи | black | 1 | solid | clear | -
 1170 | P   | Люки...водопроводные | black | 1 | solid | solid:pen | -
 1171 | P   | ...канализационные | black | 1 | solid | solid:pen | -
 1172 | P   | ...теплосети | black | 1 | solid | solid:pen | -
 1190 | L   | Водопровод подземный | black | 1 | dash | clear | -
 1191 | L   | Канализация подземная | black | 1 | dash | clear | -
 1193 | L   | Водосток подземный | black | 1 | dash | clear | -
 1196 | L   | Дренаж подземный | black | 1 | dash | clear | -
 1197 | L   | Теплосеть подземная | black | 1 | dash | clear | -
 1198 | P   | Гидранты пожарные | black | 1 | solid | solid:pen | -
 1200 | L   | Линии электропередачи прочие | black | 1 | solid | clear | -
 1210 | L   | Кабели...силовые | black | 2 | solid | clear | -
 1211 | L   | ...высоковольтные | black | 2 | solid | clear | -
 1212 | L   | ...низковольтные | black | 2 | solid | clear | -
 1221 | L   | Газопровод высокого давления | black | 2 | dash | clear | -
 1224 | L   | Газопровод среднего давления | black | 2 | dash | clear | -
 1225 | L   | Газопровод низкого давления | black | 1 | dash | clear | -
 1226 | L   | Нефтепровод подземный | black | 2 | solid | clear | -
 1227 | P   | Колодцы газовые | black | 1 | solid | solid:pen | -
 1228 | L   | Продуктопровод подземный | black | 2 | solid | clear | -
 1229 | L   | Воздухопровод | black | 2 | dash | clear | -
 1240 | L   | Кабели связи | black | 1 | dash | clear | -
 1241 | L   | Кабели телефонные | black | 1 | dash | clear | -
 1250 | L   | Кабели сигнализации | black | 1 | dash | clear | -
 1260 | L   | Кабели телевизионные | black | 1 | dash | clear | -
 1280 | P   | Колодцы кабельные | black | 1 | solid | solid:pen | -
 1281 | P   | Камеры тепловые | black | 1 | solid | solid:pen | -
 1300 | L   | Трубопроводы наземные магистральные | black | 2 | solid | clear | -
 1311 | L   | Трубопроводы наземные прочие | black | 2 | dash | clear | -
 1320 | PL  | Кабели в коллекторах | black | 1 | dashdot | clear | ring
 1321 | L   | Кабели в трубах | black | 1 | dashdot | clear | -
 1330 | L   | Коллекторы подземные | black | 1 | dashdot | clear | -
 1331 | L   | Тоннели коммуникационные | black | 1 | dashdot | clear | -
 1350 | PL  | Трубопроводы на низких опорах | black | 1 | solid | clear | ring
 1370 | PL  | Трубопроводы на высоких опорах | black | 1 | solid | clear | ring
 1371 | L   | Вводы связи | black | 1 | solid | clear | -
 1390 | P   | Мачты радио...металлические | black | 1 | solid | solid:pen | -
 1391 | P   | ...деревянные | black | 1 | solid | solid:pen | -
 1392 | P   | ...на оттяжках | black | 1 | solid | solid:pen | -
 1393 | P   | ...телевизионные | black | 1 | solid | solid:pen | -
 1394 | P   | ...сотовой связи | black | 1 | solid | solid:pen | -
 1401 | P   | Трансформаторы силовые | black | 1 | solid | solid:pen | -
 1402 | P   | Электроподстанции комплектные | black | 1 | solid | solid:pen | -
 1470 | P   | Печи обжиговые | black | 1 | solid | solid:pen | kiln
 1480 | P   | Ветряные двигатели | black | 1 | solid | solid:pen | -
 1490 | P   | Мельницы водяные | black | 1 | solid | solid:pen | -
 1491 | P   | Мачты ветроэнергетические | black | 1 | solid | solid:pen | mast_x
 1492 | P   | Ветрогенераторы | black | 1 | solid | solid:pen | mast_x
 1500 | P   | Лесопилки | black | 1 | solid | solid:pen | sawmill
 1501 | P   | Мельницы | black | 1 | solid | solid:pen | mill
 1510 | P   | Пасеки | black | 1 | solid | solid:pen | hive
 1530 | LA  | Бровки строительных площадок | black | 1 | solid | clear | -
 1531 | PLA | Котлованы | black | 1 | solid | solid:lightgrey | -
 1532 | PLA | Выемки строительные | black | 1 | solid | solid:lightgrey | -
 1533 | PLA | Траншеи | black | 1 | solid | solid:lightgrey | -
 1534 | LA  | Насыпи строительные | black | 1 | solid | clear | -
 1535 | LA  | Отвалы строительные | black | 1 | solid | clear | -
 1540 | P   | Трансформаторные киоски | black | 1 | solid | solid:pen | -
 1541 | P   | Метеостанции | black | 1 | solid | solid:pen | -
 1542 | P   | Метеоплощадки | black | 1 | solid | solid:pen | -
 1549 | P   | Щиты рекламные | black | 1 | solid | solid:pen | rect
 5010 | PA  | Аэродромы | black | 1 | solid | solid:lightgrey | -
 5121 | PA  | Трансформаторы на фундаменте | black | 1 | solid | solid:lightgrey | -
 5150 | PA  | Посадочные площадки | black | 1 | solid | solid:lightgrey | -
 5180 | P   | Трансформаторные пункты закрытые | black | 1 | solid | solid:pen | -
# Дорожная сеть
 1550 | L   | Железные дороги...однопутные | black | 3 | solid | clear | -
 1551 | L   | ...двухпутные | black | 3 | solid | clear | -
 1552 | L   | ...трёхпутные | black | 3 | solid | clear | -
 1553 | L   | ...электрифицированные | black | 3 | solid | clear | -
 1561 | L   | Подъездные железнодорожные пути | black | 3 | solid | clear | -
 1562 | L   | Станционные железнодорожные пути | black | 3 | solid | clear | -
 1563 | L   | Тупики | black | 3 | solid | clear | -
 1570 | L   | Железные дороги узкоколейные | black | 3 | solid | clear | -
 1581 | L   | Трамвайные пути | black | 1 | solid | clear | -
 1582 | L   | Трамвайные пути двухпутные | black | 1 | solid | clear | -
 1583 | PL  | Контактная сеть | black | 1 | solid | clear | -
 1590 | L   | Железные дороги строящиеся | black | 1 | dash | clear | -
 1610 | L   | Железные дороги разобранные | black | 1 | solid | clear | -
 1630 | L   | Автомобильные дороги...автострады | black | 1 | solid | clear | -
 1631 | L   | ...усовершенствованные шоссе | black | 1 | solid | clear | -
 1632 | L   | ...шоссе | black | 1 | solid | clear | -
 1633 | L   | ...улучшенные грунтовые | black | 1 | solid | clear | -
 1634 | L   | ...строящиеся | black | 1 | solid | clear | -
 1640 | L   | Дороги с разделительной полосой | black | 1 | solid | clear | -
 1641 | L   | Дороги городские магистральные | black | 1 | solid | clear | -
 1660 | LA  | Насыпи дорог | black | 1 | solid | clear | -
 1670 | LA  | Выемки дорог | black | 1 | solid | clear | -
 1671 | LA  | Откосы дорог укреплённые | black | 1 | solid | clear | -
 1672 | LA  | Кюветы | black | 1 | solid | clear | -
 1680 | LA  | Откосы неукреплённые | black | 2 | solid | clear | -
 1681 | L   | Выноски | black | 1 | solid | clear | -
 1700 | L   | Бордюры | black | 3 | solid | clear | -
 1721 | P   | Поворотные круги | black | 1 | solid | solid:pen | -
 1730 | P   | Разворотные площадки | black | 1 | solid | solid:pen | -
 1751 | L   | Подпорные стенки... | black | 2 | solid | clear | -
 1752 | L   | ...бетонные | black | 2 | dashdot | clear | -
 1753 | L   | ...каменные | black | 2 | solid | clear | -
 1780 | P   | Знаки дорожные...указательные | black | 1 | solid | solid:pen | -
 1781 | P   | ...предупреждающие | black | 1 | solid | solid:pen | -
 1790 | P   | ...запрещающие | black | 1 | solid | solid:pen | -
 1800 | P   | Столбы километровые | black | 1 | solid | solid:pen | -
 1810 | P   | Светофоры дорожные | black | 1 | solid | solid:pen | -
 1811 | P   | Светофоры железнодорожные | black | 1 | solid | solid:pen | -
 1820 | P   | Шлагбаумы | black | 1 | solid | solid:pen | barrier
 1840 | P   | Указатели дорог | black | 1 | solid | solid:pen | -
 1860 | L   | Улицы...магистральные | black | 2 | solid | clear | -
 1861 | LA  | ...проезды | black | 1 | dash | clear | -
 1862 | L   | ...местного значения | black | 2 | solid | clear | -
 1870 | L   | Тротуары | black | 2 | solid | clear | -
 1880 | L   | Пешеходные дорожки | black | 2 | solid | clear | -
 1892 | LA  | Дороги полевые | black | 1 | dash | clear | -
 1893 | LA  | Дороги лесные | black | 1 | dash | clear | -
 1910 | L   | Велосипедные дорожки | black | 2 | solid | clear | -
 1920 | L   | Мосты | black | 1 | solid | clear | -
 1931 | L   | Тропы... | black | 1 | dash | clear | -
 1932 | L   | ...вьючные | black | 1 | dash | clear | -
 1933 | L   | ...пешеходные | black | 1 | dash | clear | -
 1940 | L   | Зимники | black | 1 | dash | clear | -
 1950 | L   | Дорожки в парках | black | 2 | dash | clear | -
 1951 | L   | Аллеи парковые | black | 2 | dash | clear | -
 1952 | LA  | Площадки | black | 2 | dash | clear | -
 1953 | L   | Стоянки автомобилей | black | 2 | dash | clear | -
 1960 | L   | Лестницы | black | 1 | solid | clear | -
 1961 | L   | Пандусы | black | 1 | solid | clear | -
 1962 | LA  | Кромки проезжей части | black | 1 | dot | clear | -
 2000 | LA  | Эстакады и путепроводы | black | 1 | solid | clear | -
 2020 | LA  | Переезды | black | 1 | dash | clear | -
 2040 | L   | Тоннели | black | 2 | solid | clear | -
 2061 | P   | Светофоры пешеходные | black | 1 | solid | solid:pen | -
 2062 | P   | Указатели остановок | black | 1 | solid | solid:pen | -
 2063 | P   | Знаки пешеходных переходов | black | 1 | solid | solid:pen | -
 2065 | P   | Столбы указательные | black | 1 | solid | solid:pen | -
 2069 | P   | Указатели направлений | black | 1 | solid | solid:pen | -
 2071 | P   | Светофоры трамвайные | black | 1 | solid | solid:pen | -
 2091 | P   | Остановки автобусов | black | 1 | solid | solid:pen | bus_stop
# Гидрография
 2121 | LA  | Береговая линия непостоянная | blue | 1 | dash | solid:lightblue | -
 2130 | P   | Отметки урезов воды | blue | 1 | solid | solid:pen | ring
 2140 | LA  | Береговая линия пересыхающих водоёмов | blue | 1 | dash | solid:lightblue | -
 2170 | LA  | Берега обрывистые | blue | 1 | solid | solid:lightblue | -
 2230 | P   | Банки и отмели | blue | 1 | solid | solid:pen | ring_dots
 2241 | P   | Камни в воде | blue | 1 | solid | solid:pen | -
 2242 | P   | Камни надводные | blue | 1 | solid | solid:pen | -
 2243 | P   | Камни подводные | blue | 1 | solid | solid:pen | -
 2244 | P   | Камни осыхающие | blue | 1 | solid | solid:pen | -
 2250 | P   | Скалы в воде | blue | 1 | solid | solid:pen | -
 2270 | PA  | Плавни | blue | 1 | solid | solid:lightblue | -
 2280 | PA  | Водоросли | blue | 1 | solid | solid:lightblue | -
 2290 | PA  | Водная растительность | blue | 1 | solid | solid:lightblue | -
 2297 | L   | Откосы берегов двухлинейные | blue | 1 | solid | clear | -
 2310 | L   | Откосы берегов укреплённые | blue | 1 | solid | clear | -
 2381 | LA  | Подошва откосов | blue | 1 | dot | solid:lightblue | -
 2390 | LA  | Границы разливов | blue | 1 | dash | solid:lightblue | -
 2400 | LA  | Урез воды | blue | 1 | dot | solid:lightblue | -
 2410 | L   | Берега укреплённые | blue | 1 | solid | clear | -
 2420 | L   | Берега обрывистые высокие | blue | 1 | solid | clear | -
 2421 | L   | Берега подмываемые | blue | 1 | solid | clear | -
 2440 | PLA | Откосы каменистые | blue | 1 | solid | solid:lightblue | dot
 2441 | PLA | Откосы галечные | blue | 1 | solid | solid:lightblue | dot
 2510 | LA  | Реки пересыхающие | blue | 1 | dash | solid:lightblue | -
 2520 | LA  | Ручьи пересыхающие | blue | 1 | dash | solid:lightblue | -
 2540 | LA  | Каналы | blue | 1 | solid | solid:lightblue | -
 2541 | L   | Каналы облицованные | blue | 1 | solid | clear | -
 2600 | PA  | Колодцы водозаборные | blue | 1 | solid | solid:lightblue | -
 2640 | LA  | Реки подземные | blue | 1 | dash | solid:lightblue | -
 2650 | P   | Скважины водозаборные | blue | 1 | solid | solid:pen | -
 2651 | PA  | Водоёмы малые | blue | 1 | solid | solid:lightblue | disc
 2670 | P   | Чигири | blue | 1 | solid | solid:pen | mill
 2680 | LA  | Арыки...постоянные | blue | 1 | dash | solid:lightblue | -
 2681 | LA  | ...временные | blue | 1 | dash | solid:lightblue | -
 2682 | L   | ...оросители | blue | 1 | dash | clear | -
 2690 | L   | Водоводы...наземные | blue | 1 | dashdot | clear | -
 2691 | L   | ...подземные | blue | 1 | dashdot | clear | -
 2692 | L   | ...на опорах | blue | 1 | dashdot | clear | -
 2711 | LA  | Дамбы | blue | 1 | solid | solid:lightblue | -
 2712 | LA  | Валы береговые | blue | 1 | solid | solid:lightblue | -
 2720 | LA  | Плотины | blue | 1 | solid | solid:lightblue | -
 2774 | LA  | Шлюзы | blue | 1 | solid | solid:lightblue | -
 2800 | LA  | Обрывы берегов... | blue | 2 | solid | solid:lightblue | -
 2801 | LA  | ...скалистые | blue | 2 | solid | solid:lightblue | -
 2802 | LA  | ...земляные | blue | 2 | solid | solid:lightblue | -
 2821 | P   | Водомерные посты | blue | 1 | solid | solid:pen | gauge
 2830 | P   | Пляжи песчаные | blue | 1 | solid | solid:pen | -
 2840 | P   | Пляжи галечные | blue | 1 | solid | solid:pen | dots3
 2862 | L   | Набережные | blue | 1 | solid | clear | -
 2880 | P   | Якорные стоянки | blue | 1 | solid | solid:pen | anchor
 2890 | P   | Пристани | blue | 1 | solid | solid:pen | house_star
 2891 | P   | Причалы | blue | 1 | solid | solid:pen | house_star
 2892 | P   | Дебаркадеры | blue | 1 | solid | solid:pen | house_star
 2900 | P   | Маяки | blue | 1 | solid | solid:pen | star
 2910 | P   | Буи | blue | 1 | solid | solid:pen | buoy
 2920 | P   | Знаки навигационные | blue | 1 | solid | solid:pen | beacon
 2921 | P   | Бакены | blue | 1 | solid | solid:pen | buoy
 2940 | P   | Водопады | blue | 1 | solid | solid:pen | waterfall
 2950 | P   | Колодцы...шахтные | blue | 1 | solid | solid:pen | -
 2951 | P   | ...трубчатые | blue | 1 | solid | solid:pen | -
 2952 | P   | ...с насосом | blue | 1 | solid | solid:pen | ring_disc
 2960 | P   | Колодцы артезианские | blue | 1 | solid | solid:pen | ring_disc
 2970 | P   | Колодцы с ветряком | blue | 1 | solid | solid:pen | well_wind
 2971 | P   | Колодцы с насосной станцией | blue | 1 | solid | solid:pen | well_wind
 2980 | P   | Колодцы с журавлём | blue | 1 | solid | solid:pen | well_sweep
 2990 | P   | Колодцы с воротом | blue | 1 | solid | solid:pen | well_sweep
 2991 | P   | Колодцы с воротом и навесом | blue | 1 | solid | solid:pen | well_sweep
 3000 | P   | Скважины артезианские | blue | 1 | solid | solid:pen | ring_disc
 3001 | P   | Скважины самоизливающиеся | blue | 1 | solid | solid:pen | ring_disc
 3010 | P   | Гидранты | blue | 1 | solid | solid:pen | -
 3021 | P   | Колонки водоразборные | blue | 1 | solid | solid:pen | ring_dot
 3032 | P   | Краны водоразборные | blue | 1 | solid | solid:pen | ring_dot
 3040 | P   | Водонапорные башни... | blue | 1 | solid | solid:pen | water_tower
 3041 | P   | ...металлические | blue | 1 | solid | solid:pen | water_tower
 3042 | P   | ...кирпичные | blue | 1 | solid | solid:pen | water_tower
 3043 | P   | Ветряные двигатели водоподъёмные | blue | 1 | solid | solid:pen | windmill
 3044 | P   | Насосные станции... | blue | 1 | solid | solid:pen | -
 3045 | P   | ...подкачки | blue | 1 | solid | solid:pen | -
 3046 | P   | ...оросительные | blue | 1 | solid | solid:pen | -
 3047 | P   | ...дренажные | blue | 1 | solid | solid:pen | -
 3060 | P   | Отстойники | blue | 1 | solid | solid:pen | -
 3070 | P   | Фонтаны | blue | 1 | solid | solid:pen | -
 3080 | PA  | Бассейны...открытые | blue | 1 | solid | solid:lightblue | -
 3081 | PA  | ...закрытые | blue | 1 | solid | solid:lightblue | -
 3082 | PA  | ...плавательные | blue | 1 | solid | solid:lightblue | -
 3083 | PA  | ...пожарные | blue | 1 | solid | solid:lightblue | -
 3084 | PA  | ...отстойные | blue | 1 | solid | solid:lightblue | -
 3085 | PA  | ...испарительные | blue | 1 | solid | solid:lightblue | square_filled
 3086 | PA  | ...декоративные | blue | 1 | solid | solid:lightblue | square_filled
 3087 | PA  | ...охладительные | blue | 1 | solid | solid:lightblue | square_filled
 3088 | P   | ...водопойные | blue | 1 | solid | solid:pen | square_filled
 3090 | PA  | Резервуары для воды | blue | 1 | solid | solid:lightblue | square_filled
 3100 | PA  | Колодцы смотровые водопроводные | blue | 1 | solid | solid:lightblue | -
 3101 | PA  | Колодцы смотровые канализационные | blue | 1 | solid | solid:lightblue | -
 3110 | P   | Родники | blue | 1 | solid | solid:pen | -
 3111 | P   | Родники каптированные | blue | 1 | solid | solid:pen | -
 3112 | P   | Источники минеральные | blue | 1 | solid | solid:pen | spring
 3113 | P   | Источники горячие | blue | 1 | solid | solid:pen | spring
 3120 | P   | Гейзеры | blue | 1 | solid | solid:pen | geyser
 3261 | P   | Водозаборные сооружения | blue | 1 | solid | solid:pen | rect
 3262 | P   | Водозаборы | blue | 1 | solid | solid:pen | rect
 3270 | P   | Водовыпуски | blue | 1 | solid | solid:pen | rect
 5200 | P   | Причальные тумбы | blue | 1 | solid | solid:pen | anchor
# Рельеф
 3291 | LA  | Горизонтали утолщённые | brown | 2 | solid | clear | -
 3293 | LA  | Горизонтали вспомогательные | brown | 1 | dash | clear | -
 3294 | LA  | Горизонтали дополнительные | brown | 1 | dash | clear | -
 3300 | PA  | Пески ровные | brown | 1 | solid | clear | -
 3301 | PA  | Пески бугристые | brown | 1 | solid | clear | -
 3302 | PA  | Пески грядовые | brown | 1 | solid | clear | -
 3320 | LA  | Обрывы земляные | brown | 1 | solid | clear | -
 3321 | LA  | Обрывы осыпающиеся | brown | 1 | solid | clear | -
 3330 | LA  | Откосы укреплённые | brown | 1 | solid | clear | -
 3340 | P   | Останцы | brown | 1 | solid | solid:pen | -
 3341 | P   | Скалы-останцы | brown | 1 | solid | solid:pen | -
 3350 | L   | Гряды | brown | 1 | solid | clear | -
 3370 | PA  | Бугры | brown | 1 | solid | clear | -
 3380 | P   | Россыпи камней | brown | 1 | solid | solid:pen | -
 3391 | P   | Пещеры | brown | 1 | solid | solid:pen | arch
 3392 | P   | Гроты | brown | 1 | solid | solid:pen | arch
 3400 | PLA | Ямы | brown | 1 | solid | clear | pit
 3412 | PA  | Заболоченные понижения | brown | 1 | solid | clear | -
 3420 | PLA | Курганы | brown | 1 | solid | clear | -
 3421 | PLA | Бугры насыпные | brown | 1 | solid | clear | -
 3430 | PLA | Воронки | brown | 1 | solid | clear | -
 3440 | PLA | Карстовые воронки | brown | 1 | solid | clear | -
 3450 | L   | Валы | brown | 1 | solid | clear | -
 3460 | PA  | Камни отдельные | brown | 1 | solid | clear | -
 3461 | P   | Камни отдельные крупные | brown | 1 | solid | solid:pen | stone
 3470 | L   | Осыпи | brown | 1 | solid | clear | -
 3480 | PA  | Каменные россыпи | brown | 1 | solid | clear | -
 3481 | PA  | Глыбы | brown | 1 | solid | clear | -
 3482 | PA  | Развалы камней | brown | 1 | solid | clear | -
 3500 | L   | Бровки | brown | 1 | dash | clear | -
 3510 | L   | Промоины | brown | 1 | solid | clear | -
 3530 | PLA | Откосы...каменистые | brown | 1 | solid | clear | dot
 3531 | PLA | ...щебёночные | brown | 1 | solid | clear | dot
 3542 | PLA | Откосы галечниковые | brown | 1 | solid | clear | dot
 3550 | LA  | Овраги | brown | 1 | solid | clear | -
 3551 | LA  | Рытвины | brown | 1 | solid | clear | -
 3582 | PA  | Щебень | brown | 1 | solid | clear | dot
 3610 | P   | Трещины | brown | 1 | solid | solid:pen | -
 3630 | PA  | Галька | brown | 1 | solid | clear | dot
 3640 | PA  | Гравий | brown | 1 | solid | clear | dot
 3650 | LA  | Откосы земляные | brown | 1 | solid | clear | -
 3660 | LA  | Подошва откосов | brown | 1 | dot | clear | -
# Растительность и сельскохозяйственные угодья
 3680 | PA  | Деревья отдельные | green | 1 | solid | solid:lightgreen | -
 3681 | PA  | Деревья-ориентиры | green | 1 | solid | solid:lightgreen | -
 3690 | PA  | Кусты отдельные | green | 1 | solid | solid:lightgreen | -
 3700 | PA  | Криволесье | green | 1 | solid | solid:lightgreen | -
 3710 | PA  | Деревья в ряд | green | 1 | solid | solid:lightgreen | -
 3711 | PA  | Деревья вдоль дорог | green | 1 | solid | solid:lightgreen | -
 3732 | PA  | Аллеи | green | 1 | solid | solid:lightgreen | -
 3733 | PA  | Аллеи двухрядные | green | 1 | solid | solid:lightgreen | -
 3740 | L   | Границы лесных массивов | green | 1 | dash | clear | -
 3790 | PA  | Редколесье | green | 1 | solid | solid:lightgreen | -
 3791 | PA  | Редколесье низкорослое | green | 1 | solid | solid:lightgreen | -
 3800 | PA  | Поросль леса | green | 1 | solid | solid:lightgreen | -
 3810 | PA  | Питомники лесные | green | 1 | solid | solid:lightgreen | -
 3820 | A   | Леса | green | 1 | solid | solid:lightgreen | -
 3821 | P   | Буреломы | green | 1 | solid | solid:pen | -
 3860 | L   | Живые изгороди | green | 1 | solid | clear | -
 3861 | L   | Полосы древесных насаждений | green | 1 | solid | clear | -
 3862 | L   | Полосы кустарников | green | 1 | solid | clear | -
 3900 | PA  | Лес...лиственный | green | 1 | solid | solid:lightgreen | tree_leaf
 3901 | PA  | ...лиственный молодой | green | 1 | solid | solid:lightgreen | tree_leaf
 3902 | PA  | ...смешанный | green | 1 | solid | solid:lightgreen | tree_leaf
 3903 | PA  | ...хвойно-лиственный | green | 1 | solid | solid:lightgreen | tree_leaf
 3905 | PA  | ...хвойный | green | 1 | solid | solid:lightgreen | tree_conifer
 3908 | PA  | ...хвойный молодой | green | 1 | solid | solid:lightgreen | tree_conifer
 3910 | P   | Стланик | green | 1 | solid | solid:pen | -
 3940 | P   | Кустарники | green | 1 | solid | solid:pen | -
 3941 | P   | Кустарники отдельные | green | 1 | solid | solid:pen | -
 3951 | P   | Кустарники колючие | green | 1 | solid | solid:pen | -
 3952 | P   | Кустарники сплошные | green | 1 | solid | solid:pen | -
 3970 | L   | Ряды кустарников | green | 1 | solid | clear | -
 3971 | L   | Ряды декоративных кустарников | green | 1 | solid | clear | -
 3980 | P   | Саксаул | green | 1 | solid | solid:pen | -
 3990 | P   | Полукустарники | green | 1 | solid | solid:pen | -
 3991 | P   | Кустарнички | green | 1 | solid | solid:pen | -
 4000 | P   | Заросли кустарников | green | 1 | solid | solid:pen | -
 4010 | P   | Луговая растительность | green | 1 | solid | solid:pen | -
 4011 | P   | Луга сенокосные | green | 1 | solid | solid:pen | -
 4020 | P   | Высокотравье | green | 1 | solid | solid:pen | -
 4030 | P   | Влаголюбивая растительность | green | 1 | solid | solid:pen | -
 4040 | P   | Камыш | green | 1 | solid | solid:pen | -
 4041 | P   | Тростник | green | 1 | solid | solid:pen | -
 4060 | P   | Степная растительность | green | 1 | solid | solid:pen | -
 4070 | P   | Моховая растительность | green | 1 | solid | solid:pen | -
 4080 | P   | Лишайниковая растительность | green | 1 | solid | solid:pen | -
 4090 | PA  | Сады фруктовые | green | 1 | solid | solid:lightgreen | -
 4100 | PA  | Питомники плодовые | green | 1 | solid | solid:lightgreen | dot
 4110 | PA  | Виноградники | green | 1 | solid | solid:lightgreen | -
 4120 | PA  | Сады ягодные | green | 1 | solid | solid:lightgreen | -
 4130 | PA  | Виноградники шпалерные | green | 1 | solid | solid:lightgreen | -
 4150 | PA  | Хлопковые поля | darkbrown | 1 | solid | solid:paleyellow | -
 4160 | PA  | Газоны | green | 1 | solid | solid:lightgreen | -
 4162 | PA  | Цветники на газонах | green | 1 | solid | solid:lightgreen | -
 4170 | PA  | Пашня | darkbrown | 1 | solid | solid:paleyellow | -
 4180 | PA  | Рисовые поля | darkbrown | 1 | solid | solid:paleyellow | rice
 4190 | PA  | Богара | darkbrown | 1 | solid | solid:paleyellow | -
 4200 | PA  | Огороды | darkbrown | 1 | solid | solid:paleyellow | -
 4210 | PA  | Пашня орошаемая | darkbrown | 1 | solid | solid:paleyellow | -
 4220 | PA  | Огороды орошаемые | darkbrown | 1 | solid | solid:paleyellow | -
 4232 | PA  | Бахчи | darkbrown | 1 | solid | solid:paleyellow | -
 4250 | PA  | Плантации технических культур | darkbrown | 1 | solid | solid:paleyellow | -
 4260 | PA  | Залежь | darkbrown | 1 | solid | solid:paleyellow | -
 4261 | PA  | Залежь орошаемая | darkbrown | 1 | solid | solid:paleyellow | -
 4270 | PA  | Перелоги | darkbrown | 1 | solid | solid:paleyellow | -
 4280 | PA  | Пастбища | darkbrown | 1 | solid | solid:paleyellow | -
 4290 | PA  | Пастбища улучшенные | darkbrown | 1 | solid | solid:paleyellow | -
 4300 | PA  | Пастбища орошаемые | darkbrown | 1 | solid | solid:paleyellow | -
 4322 | PA  | Выгоны | darkbrown | 1 | solid | solid:paleyellow | -
 4340 | PA  | Приусадебные участки | darkbrown | 1 | solid | solid:paleyellow | -
 4350 | P   | Сенокосы | green | 1 | solid | solid:pen | -
 4351 | P   | Сенокосы улучшенные | green | 1 | solid | solid:pen | -
 4360 | P   | Сенокосы заболоченные | green | 1 | solid | solid:pen | -
 4370 | PA  | Луга пойменные | green | 1 | solid | solid:lightgreen | -
 4380 | PA  | Луга суходольные | green | 1 | solid | solid:lightgreen | -
 4390 | PA  | Луга заболоченные | green | 1 | solid | solid:lightgreen | -
 4400 | P   | Луга орошаемые | green | 1 | solid | solid:pen | -
 4402 | PA  | Луга лиманные | green | 1 | solid | solid:lightgreen | -
 4420 | PA  | Луга высокогорные | green | 1 | solid | solid:lightgreen | -
 4430 | P   | Травяная растительность | green | 1 | solid | solid:pen | -
 4440 | P   | Разнотравье | green | 1 | solid | solid:pen | -
# Грунты и микроформы поверхности
 4550 | PA  | Пески...ровные | brown | 1 | solid | solid:sand | -
 4551 | PA  | ...бугристые | brown | 1 | solid | solid:sand | -
 4552 | PA  | ...грядовые | brown | 1 | solid | solid:sand | -
 4553 | PA  | ...грядовые закреплённые | brown | 1 | solid | solid:sand | -
 4554 | P   | ...ячеистые | brown | 1 | solid | solid:pen | -
 4555 | P   | Бугристые поверхности | brown | 1 | solid | solid:pen | -
 4556 | PA  | Пески барханные | brown | 1 | solid | solid:sand | -
 4561 | P   | Галечники | brown | 1 | solid | solid:pen | -
 4562 | P   | Щебенистые поверхности | brown | 1 | solid | solid:pen | -
 4570 | P   | Такыры | brown | 1 | solid | solid:pen | -
 4580 | PA  | Глинистые поверхности | brown | 1 | solid | solid:sand | -
 4590 | PA  | Каменистые поверхности | brown | 1 | solid | solid:sand | -
 4591 | PA  | Каменистые россыпи | brown | 1 | solid | solid:sand | -
 4600 | L   | Обрывы грунтовые | brown | 1 | solid | clear | -
 4621 | PA  | Полигональные поверхности | brown | 1 | solid | solid:sand | -
 4622 | PA  | Трещиноватые поверхности | brown | 1 | solid | solid:sand | -
 4630 | P   | Бугры | brown | 1 | solid | solid:pen | -
 4640 | PA  | Кочковатые поверхности | brown | 1 | solid | solid:sand | -
 4660 | PA  | Болота...проходимые | brown | 1 | solid | solid:sand | -
 4661 | PA  | ...труднопроходимые | brown | 1 | solid | solid:sand | -
 4670 | PA  | ...непроходимые | brown | 1 | solid | solid:sand | -
 4680 | PA  | ...солончаковые | brown | 1 | solid | solid:sand | -
 4690 | PA  | Солончаки...проходимые | brown | 1 | solid | solid:sand | -
 4691 | PA  | ...непроходимые | brown | 1 | solid | solid:sand | -
 4692 | P   | ...мокрые | brown | 1 | solid | solid:pen | ticks3
 4700 | PA  | Солонцы | brown | 1 | solid | solid:sand | -
 4710 | PA  | Солончаки корковые | brown | 1 | solid | solid:sand | -
# Границы и административные центры
 4017 | L   | Границы угодий | black | 2 | dashdot | clear | -
 4780 | LA  | Граница государственная | black | 1 | dashdot | clear | -
 4781 | PLA | Знаки пограничные | black | 1 | dashdot | clear | -
 4782 | LA  | Граница области | black | 1 | dashdot | clear | -
 4790 | LA  | Граница района | black | 1 | dashdot | clear | -
 4791 | P   | Межевые знаки | black | 1 | solid | solid:pen | -
 4792 | P   | Межевые знаки временные | black | 1 | solid | solid:pen | ring_dot
 4800 | LA  | Граница населённого пункта | black | 3 | dashdotdot | clear | -
 4810 | LA  | Граница землепользования | black | 2 | dashdot | clear | -
 4820 | LA  | Граница сельского схода | black | 1 | dashdot | clear | -
 4830 | LA  | Граница заповедника | black | 2 | dashdotdot | clear | -
 4840 | LA  | Граница участка | black | 1 | dashdot | clear | -
 4860 | LA  | Граница угодий | black | 2 | solid | clear | -
 4870 | LA  | Граница контуров растительности | black | 2 | solid | clear | -
# Вспомогательные линии
 2398 | LA  | Линия произвольной толщины | black | 1 | solid | clear | -
 2399 | LA  | Линия произвольной толщины тонкая | black | 1 | solid | clear | -
"""


# The groups of the map checks ("Контроль"), each with the sections of the
# classifier whose codes it checks. The auxiliary lines belong to none.
GROUPS = [
    ("Рельеф", ["Рельеф"]),
    ("Матем. основа,геопункты", ["Геодезические пункты и математическая основа"]),
    ("Населенные пункты", ["Населённые пункты, строения и ограждения"]),
    ("Пром.сельхоз.соцкульт.", ["Промышленные, сельскохозяйственные и социально-культурные объекты"]),
    ("Дороги и сооружения", ["Дорожная сеть"]),
    ("Гидрография", ["Гидрография"]),
    ("Растительность и грунты", ["Растительность и сельскохозяйственные угодья",
                                 "Грунты и микроформы поверхности"]),
    ("Границы и ограждения", ["Границы и административные центры"]),
]
UNGROUPED = ["Вспомогательные линии"]


def sections(table):
    """The codes of each section ("# ..." line) of a table, in order."""
    out = {}
    current = None
    for line in table.strip("\n").split("\n"):
        if line.lstrip().startswith("#"):
            current = line.lstrip()[1:].strip()
            out.setdefault(current, [])
        elif line.strip():
            out[current].append(int(line.split("|")[0]))
    return out


def rtf_list(items):
    """A rich-text list, one item a paragraph, as the program writes them."""
    return ("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
            "{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs20\r\n"
            + "".join("%s\\par\r\n" % i for i in items) + "}\r\n").encode("ascii")


def group_files(table, suffix):
    found = sections(table)
    named = [sec for _, secs in GROUPS for sec in secs] + UNGROUPED
    if sorted(named) != sorted(found):
        raise ValueError("the groups do not name the sections: %r" % sorted(set(named) ^ set(found)))
    return {caption + suffix + ".rtf": rtf_list([c for sec in secs for c in found[sec]])
            for caption, secs in GROUPS}


def parse(table):
    """The rows of a table: (code, kinds, name, pen, width, style, brush, picture)."""
    rows = []
    for n, line in enumerate(table.strip("\n").split("\n"), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        f = [x.strip() for x in line.split("|")]
        if len(f) != 8:
            raise ValueError("row %d: %r" % (n, line))
        code, kinds, name, pen, width, style, brush, picture = f
        rows.append((int(code), kinds, name, pen, int(width), style, brush, picture))
    codes = [r[0] for r in rows]
    if len(set(codes)) != len(codes):
        raise ValueError("a code stands twice")
    return rows


def semantics_line(row):
    code, _, name, pen, width, style, brush, _ = row
    if ";" in name:
        raise ValueError("a name holds ';': " + name)
    if brush == "clear":
        brush_digit, brush_colour = 8, tcolor("white")
    elif brush == "solid:pen":
        brush_digit, brush_colour = 1, tcolor(pen)
    elif brush.startswith("solid:"):
        brush_digit, brush_colour = 1, tcolor(brush[6:])
    else:
        raise ValueError("brush " + brush)
    return "%s;%d;%d;%d;%d;%d;%d;" % (name, code, tcolor(pen), width, STYLE_DIGITS[style], brush_digit, brush_colour)


def sign_record(code, colour, pixels):
    if len(pixels) > 225:
        raise ValueError("picture of %d has %d pixels" % (code, len(pixels)))
    dx = [x + 3 for x, _ in pixels] + [0] * (225 - len(pixels))
    dy = [y + 3 for _, y in pixels] + [0] * (225 - len(pixels))
    return struct.pack("<iB3xi225i225i", code, len(pixels), colour, *dx, *dy)


def build(table):
    rows = parse(table)
    smn = "".join(semantics_line(r) + "\r\n" for r in rows).encode("cp1251")
    ris = b""
    for code, _, _, pen, _, _, _, picture in rows:
        if picture != "-":
            ris += sign_record(code, tcolor(pen), rasterise(PICTURES[picture]))
    if len(ris) // 1812 > 900:
        raise ValueError("more than 900 pictures")
    return smn, ris


def main():
    check = "--check" in sys.argv[1:]
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    out = {}
    for base, table in (("sem100n", SEM100N), ("sem5n", SEM5N)):
        smn, ris = build(table)
        out[base + ".smn"] = smn
        out[base + ".ris"] = ris
    out.update(group_files(SEM100N, ""))
    out.update(group_files(SEM5N, ".sem5n"))
    stale = []
    for name, content in out.items():
        path = os.path.join(data, name)
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() != content:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            os.makedirs(data, exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)
    if stale:
        print("data/ differs from scripts/make_classifier.py: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
