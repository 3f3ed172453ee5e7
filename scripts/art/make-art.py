#!/usr/bin/env python3
"""Writes the game's SVG art into content/art/.

Everything is drawn here, top-down for the board, in one flat style: dark outlines, soft shading
from gradients and translucent highlights. One board cell is 100 units. The top of every picture
is the sprite's front (an animal's head, a gate's way in). Pictures that screens tint (buttons,
panels, bars, keys, locks) are drawn in white and greys, so the tint gives their colour.

Which picture a sprite name uses, and at what size, is content/sprites/sprites.json; change a
look here, run this again, and change nothing in code.

Only SVG that SDL_image's loader reads is written: paths, basic shapes, groups with transforms,
linear and radial gradients, fill and stroke opacities. No text, filters, masks or clip paths.

    scripts/art/make-art.py            (writes into content/art/)
"""

import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")

INK = "#3A2A1C"  # the outline of everything on the board


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1):
        self._ids += 1
        gid = "g%d" % self._ids
        parts = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a < 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>' % (
            gid, fmt(x1 * 100), fmt(y1 * 100), fmt(x2 * 100), fmt(y2 * 100), parts))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        self._ids += 1
        gid = "g%d" % self._ids
        parts = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a < 1 else "") for o, c, a in _stops(stops))
        # Percentages, and the focus given: the loader reads bare fractions as user units.
        self.defs.append('<radialGradient id="%s" cx="%s%%" cy="%s%%" fx="%s%%" fy="%s%%" r="%s%%">%s</radialGradient>' % (
            gid, fmt(cx * 100), fmt(cy * 100), fmt(cx * 100), fmt(cy * 100), fmt(r * 100), parts))
        return "url(#%s)" % gid

    def add(self, element):
        self.body.append(element)

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, sw=0, opacity=1):
        self.add('<rect x="%s" y="%s" width="%s" height="%s"%s%s%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), (' rx="%s"' % fmt(rx)) if rx else "", _paint(fill, stroke, sw),
            (' opacity="%s"' % fmt(opacity)) if opacity < 1 else ""))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=0, opacity=1):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), _paint(fill, stroke, sw),
            (' opacity="%s"' % fmt(opacity)) if opacity < 1 else ""))

    def circle(self, cx, cy, r, fill, stroke=None, sw=0, opacity=1):
        self.ellipse(cx, cy, r, r, fill, stroke, sw, opacity)

    def path(self, d, fill, stroke=None, sw=0, opacity=1, cap="round"):
        self.add('<path d="%s"%s stroke-linecap="%s" stroke-linejoin="round"%s/>' % (
            d, _paint(fill, stroke, sw), cap, (' opacity="%s"' % fmt(opacity)) if opacity < 1 else ""))

    def poly(self, points, fill, stroke=None, sw=0, opacity=1):
        self.path("M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + " Z", fill, stroke, sw, opacity)

    def line(self, x1, y1, x2, y2, stroke, sw, opacity=1):
        self.path("M%s %s L%s %s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)), "none", stroke, sw, opacity)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
                '<defs>%s</defs>\n%s\n</svg>\n') % (
            fmt(self.width), fmt(self.height), fmt(self.width), fmt(self.height), "".join(self.defs),
            "\n".join(self.body))


def _stops(stops):
    for stop in stops:
        if len(stop) == 2:
            yield stop[0], stop[1], 1
        else:
            yield stop


def _paint(fill, stroke, sw):
    out = ' fill="%s"' % fill
    if stroke:
        out += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw))
    return out


def rounded_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z" % (
        fmt(x + r), fmt(y), fmt(x + w - r), fmt(r), fmt(r), fmt(x + w), fmt(y + r), fmt(y + h - r), fmt(r), fmt(r),
        fmt(x + w - r), fmt(y + h), fmt(x + r), fmt(r), fmt(r), fmt(x), fmt(y + h - r), fmt(y + r), fmt(r), fmt(r),
        fmt(x + r), fmt(y)))


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / points)
        out.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return out


def write(relative, svg):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(svg.text())


# --- The field ---------------------------------------------------------------------------------

def ground():
    s = Svg(100, 100)
    s.rect(0, 0, 100, 100, s.radial([(0, "#A6D67C"), (0.75, "#94C96A"), (1, "#86BD5C")], r=0.7))
    # The cell's edge: a darker seam, so every cell of the field shows.
    s.rect(1.5, 1.5, 97, 97, "none", stroke="#6E9F49", sw=3, rx=6)
    for x, y, turn in ((24, 30, -12), (70, 22, 10), (40, 72, 6), (80, 66, -8), (14, 84, 14)):
        s.path("M%d %d q%d -9 %d -13 M%d %d q1 -8 4 -11" % (x, y, turn // 3, turn // 2, x + 5, y), "none",
               stroke="#6FA64A", sw=2.2)
    write("board/ground.svg", s)


def border_edge():
    """A hedge along one side of the field; the top of the picture faces away from the field."""
    s = Svg(100, 40)
    s.rect(0, 4, 100, 36, s.gradient([(0, "#4F8F33"), (1, "#2F6A22")]), stroke="#21481A", sw=3, rx=4)
    for i, x in enumerate((10, 30, 50, 70, 90)):
        s.circle(x, 14 + (i % 2) * 3, 13, "#5FA23D", stroke="#21481A", sw=2.5)
        s.circle(x - 3, 11 + (i % 2) * 3, 5, "#86C45C", opacity=0.8)
    # The field's wooden edge board along the inner side.
    s.rect(0, 31, 100, 9, "#B07A42", stroke="#5A3A1C", sw=2.5)
    write("board/border_edge.svg", s)


def border_corner():
    s = Svg(40, 40)
    s.rect(2, 2, 36, 36, s.gradient([(0, "#4F8F33"), (1, "#2F6A22")]), stroke="#21481A", sw=3, rx=10)
    s.circle(18, 18, 13, "#5FA23D", stroke="#21481A", sw=2.5)
    s.circle(15, 15, 5, "#86C45C", opacity=0.8)
    write("board/border_corner.svg", s)


# --- Fences and gates --------------------------------------------------------------------------

WOOD = "#B98347"
WOOD_DARK = "#7A4F26"
WOOD_LIGHT = "#D9A86A"


def plank(s, x, y, w, h):
    s.rect(x, y, w, h, s.gradient([(0, WOOD_LIGHT), (0.5, WOOD), (1, WOOD_DARK)]), rx=min(w, h) * 0.3,
           stroke=INK, sw=3)
    # Grain.
    if w > h:
        s.line(x + w * 0.15, y + h * 0.45, x + w * 0.45, y + h * 0.45, WOOD_DARK, 1.6, 0.7)
    else:
        s.line(x + w * 0.45, y + h * 0.2, x + w * 0.45, y + h * 0.5, WOOD_DARK, 1.6, 0.7)


def post(s, cx, cy, r):
    s.circle(cx, cy, r, s.radial([(0, WOOD_LIGHT), (1, WOOD_DARK)], cx=0.4, cy=0.35, r=0.7), stroke=INK, sw=3)
    s.circle(cx, cy, r * 0.45, "none", stroke=WOOD_DARK, sw=1.5)


def rail_fence(path, along_row):
    """A fenced track: a trodden path along the way animals may pass, with a rail and its posts on
    either side. Rails along the row let animals walk left and right and stop those walking up or
    down into them; rails along the column the other way round."""
    def at(x, y):  # drawn along the row, turned for a column
        return (x, y) if along_row else (y, x)
    s = Svg(100, 100)
    x, y = at(0, 30)
    s.rect(x, y, *at(100, 40), s.gradient([(0, "#C9A66B"), (0.5, "#DDBE86"), (1, "#C9A66B")], *at(0, 0), *at(0, 1)))
    for left in (14, 46, 78):
        x, y = at(left, 48)
        s.ellipse(x, y, *at(5, 2.5), "#A9844A", opacity=0.8)
    for top in (8, 80):
        sx, sy = at(50, top + 12)
        s.ellipse(sx, sy, *at(48, 5), "#000000", opacity=0.15)
        x, y = at(2, top)
        plank(s, x, y, *at(96, 12))
        for left in (14, 86):
            post(s, *at(left, top + 6), 9)
    write(path, s)


def fence_closed():
    """Rails both ways round a stack of hay: nothing gets past from any side."""
    s = Svg(92, 92)
    s.rect(8, 8, 76, 76, s.radial([(0, "#F2D77A"), (1, "#C9A443")]), rx=10, stroke="#8A6A22", sw=2)
    for y in (24, 40, 56, 72):
        s.path("M16 %d q10 -5 20 0 t20 0 t20 0" % y, "none", stroke="#A8862E", sw=2)
    plank(s, 2, 14, 88, 10)
    plank(s, 2, 68, 88, 10)
    plank(s, 14, 2, 10, 88)
    plank(s, 68, 2, 10, 88)
    for x, y in ((19, 19), (73, 19), (19, 73), (73, 73)):
        post(s, x, y, 9)
    write("board/fence_closed.svg", s)


BARN_RED = "#C0392B"
BARN_DARK = "#7E2018"
TRIM = "#F7F1E3"


def gate():
    """A barn's entrance seen from above. The top half is the barn: its red roof, ridge down the
    middle, white trim along the eaves. Across the middle runs the front wall with the doorway,
    whose doors (gate_leaf) hang on the white posts at either side; the bottom half is the trodden
    yard in front, where open doors swing out. Animals come in from the bottom edge."""
    s = Svg(100, 100)
    # The yard before the doors.
    s.ellipse(50, 60, 44, 34, "#C9A66B", opacity=0.75)
    s.ellipse(50, 58, 30, 22, "#DDBE86", opacity=0.7)
    # The roof, two slopes meeting at the ridge.
    s.rect(2, 1.5, 48, 46, s.gradient([(0, "#E2584A"), (1, "#B83226")], x2=1, y2=0), stroke=INK, sw=3)
    s.rect(50, 1.5, 48, 46, s.gradient([(0, "#9E2A20"), (1, "#7E2018")], x2=1, y2=0), stroke=INK, sw=3)
    for y in (10, 19, 28, 37):
        s.line(5, y, 47, y, "#8E2A20", 2, 0.8)
        s.line(53, y, 95, y, "#5E160F", 2, 0.8)
    s.rect(46, 1.5, 8, 46, "#6E1A12", stroke=INK, sw=2.5)
    s.rect(2, 40, 96, 7.5, TRIM, stroke=INK, sw=2.5)
    # The front wall either side of the doorway, and the doorway's straw floor.
    s.rect(14, 44, 72, 12, s.gradient([(0, "#F2D77A"), (1, "#D8B25A")]))
    for x in (0, 83):
        s.rect(x + 1.5, 42, 15.5, 16, s.gradient([(0, "#D9503F"), (1, BARN_DARK)]), stroke=INK, sw=3, rx=2)
    for x in (14, 86):
        s.rect(x - 3.5, 40, 7, 19, TRIM, stroke=INK, sw=2.5, rx=2)
    write("board/gate.svg", s)


def gate_leaf():
    """One barn door seen from above, hinged at its left end (the picture's left edge): a red plank
    with white trim and the iron hinge."""
    s = Svg(100, 40)
    s.rect(2, 4, 96, 32, s.gradient([(0, "#E05A48"), (1, BARN_DARK)]), stroke=INK, sw=3.5, rx=5)
    s.rect(9, 10, 82, 20, "none", stroke=TRIM, sw=4, rx=3)
    s.line(12, 13, 88, 27, TRIM, 3.5)
    s.circle(8, 20, 5, "#4A4A4A", stroke=INK, sw=2)
    write("board/gate_leaf.svg", s)


# --- Keys, locks, the booster -----------------------------------------------------------------

METAL = "#F4F4F4"
METAL_SHADE = "#BDBDBD"
METAL_INK = "#2B2B2B"


def key():
    s = Svg(100, 100)
    s.ellipse(52, 90, 34, 6, "#000000", opacity=0.18)
    body = s.gradient([(0, "#FFFFFF"), (1, METAL_SHADE)], x2=1, y2=1)
    # Bow (ring) at the top left, shaft to the bottom right, two teeth.
    s.path("M44 44 L78 78 L70 86 L64 80 L58 86 L52 80 L58 74 L36 52 Z", body, stroke=METAL_INK, sw=4)
    s.circle(32, 32, 24, body, stroke=METAL_INK, sw=4)
    s.circle(32, 32, 9, "#5A5A5A", stroke=METAL_INK, sw=3)
    s.path("M18 24 A17 17 0 0 1 30 14", "none", stroke="#FFFFFF", sw=4, opacity=0.9)
    write("board/key.svg", s)


def lock():
    s = Svg(100, 100)
    s.path("M28 50 V34 A22 22 0 0 1 72 34 V50", "none", stroke=METAL_INK, sw=17)
    s.path("M28 50 V34 A22 22 0 0 1 72 34 V50", "none", stroke="#D0D0D0", sw=9)
    s.rect(14, 44, 72, 50, s.gradient([(0, "#FFFFFF"), (1, METAL_SHADE)]), stroke=METAL_INK, sw=4.5, rx=12)
    s.rect(22, 50, 56, 10, "#FFFFFF", rx=5, opacity=0.6)
    s.circle(50, 66, 8, "#3A3A3A")
    s.poly([(46, 68), (54, 68), (56, 84), (44, 84)], "#3A3A3A")
    write("board/lock.svg", s)


def ufo(path="board/ufo.svg", size=100):
    s = Svg(100, 100)
    s.ellipse(50, 56, 46, 40, "#000000", opacity=0.12)
    s.circle(50, 50, 46, s.radial([(0, "#EEF2F7"), (0.7, "#B7C2D3"), (1, "#7D8AA1")], cx=0.4, cy=0.35, r=0.65),
             stroke="#2E3A52", sw=4)
    s.circle(50, 50, 34, "none", stroke="#8793AA", sw=2.5)
    for i in range(8):
        angle = math.radians(i * 45 + 22.5)
        s.circle(50 + 40 * math.cos(angle), 50 + 40 * math.sin(angle), 4.5, "#FFD84A", stroke="#8A6A10", sw=1.5)
    s.circle(50, 50, 22, s.radial([(0, "#DFFCEB"), (0.6, "#8FE6B4"), (1, "#3FA873")], cx=0.38, cy=0.35, r=0.7),
             stroke="#1E5A3C", sw=3)
    # The pilot, looking out.
    s.circle(50, 50, 9, "#7BD36B", stroke="#2E5A24", sw=2)
    s.circle(46.5, 48, 2.4, "#1A1A1A")
    s.circle(53.5, 48, 2.4, "#1A1A1A")
    s.path("M40 40 A14 14 0 0 1 52 34", "none", stroke="#FFFFFF", sw=3.5, opacity=0.9)
    write(path, s)


# --- Food --------------------------------------------------------------------------------------

def food_grass():
    s = Svg(100, 100)
    s.ellipse(50, 62, 40, 30, "#4E8A2E", opacity=0.35)
    blades = [(-34, 64), (-24, 54), (-14, 70), (-4, 50), (6, 66), (16, 52), (26, 68), (34, 58)]
    for i, (dx, h) in enumerate(blades):
        x = 50 + dx
        lean = (i % 3 - 1) * 7
        colour = ("#3F8F2A", "#56A63A", "#6DBB45")[i % 3]
        s.poly([(x - 7, 88), (x + lean, 88 - h), (x + 7, 88)], colour, stroke="#1F4A12", sw=2.5)
    s.circle(28, 40, 6, "#FFFFFF", stroke="#8A8A5A", sw=1.5)
    s.circle(28, 40, 2.5, "#F2C230")
    s.circle(72, 32, 6, "#FFFFFF", stroke="#8A8A5A", sw=1.5)
    s.circle(72, 32, 2.5, "#F2C230")
    write("board/food_grass.svg", s)


def food_bag():
    s = Svg(100, 100)
    s.ellipse(50, 90, 36, 7, "#000000", opacity=0.18)
    sack = s.gradient([(0, "#F0DDB0"), (0.6, "#D9BE82"), (1, "#B79656")], x2=1, y2=0.4)
    s.path("M30 30 C18 44 14 70 22 86 Q50 96 78 86 C86 70 82 44 70 30 Z", sack, stroke="#6E5424", sw=3.5)
    s.path("M34 30 Q50 36 66 30 L70 14 Q60 20 50 12 Q40 20 30 14 Z", sack, stroke="#6E5424", sw=3.5)
    s.rect(32, 26, 36, 7, "#A8402E", stroke="#5A1E14", sw=2, rx=3)
    # Corn spilling out of the top, and the mark on the sack.
    for x, y in ((44, 14), (50, 10), (56, 14), (47, 18), (53, 18)):
        s.circle(x, y, 3.5, "#F2C230", stroke="#8A6A10", sw=1.2)
    s.circle(50, 62, 12, "none", stroke="#8A6A34", sw=3)
    s.path("M44 62 L50 54 L56 62 L50 70 Z", "#8A6A34")
    write("board/food_bag.svg", s)


def food_fruit_basket():
    s = Svg(100, 92)
    s.ellipse(50, 84, 40, 7, "#000000", opacity=0.18)
    # Fruit first, the basket's front rim over it.
    s.circle(34, 36, 13, s.radial([(0, "#FF7A5C"), (1, "#C8321E")], cx=0.35, cy=0.3), stroke="#6E1A10", sw=2.5)
    s.circle(62, 32, 13, s.radial([(0, "#FF7A5C"), (1, "#C8321E")], cx=0.35, cy=0.3), stroke="#6E1A10", sw=2.5)
    s.circle(48, 44, 12, s.radial([(0, "#FFE680"), (1, "#E0A81C")], cx=0.35, cy=0.3), stroke="#7A5A10", sw=2.5)
    s.path("M60 20 q6 -10 14 -8 q-4 8 -14 8 Z", "#4E9A2E", stroke="#1F4A12", sw=1.5)
    s.path("M34 23 l2 -7", "none", stroke="#5A3A1C", sw=2.5)
    s.path("M62 19 l1 -6", "none", stroke="#5A3A1C", sw=2.5)
    weave = s.gradient([(0, "#C98E4E"), (1, "#8A5A2A")])
    s.path("M12 46 Q50 56 88 46 L80 80 Q50 88 20 80 Z", weave, stroke="#4A2E14", sw=3.5)
    for y in (58, 68):
        s.path("M17 %d Q50 %d 83 %d" % (y, y + 9, y), "none", stroke="#5E3A18", sw=2)
    for x in (30, 42, 54, 66):
        s.line(x, 52, x - 1, 84, "#5E3A18", 1.8, 0.8)
    s.path("M12 46 Q50 56 88 46", "none", stroke="#E0B070", sw=4)
    write("board/food_fruit_basket.svg", s)


# --- Animals -----------------------------------------------------------------------------------

ANIMALS = {
    "cow": {"body": "#FBFAF4", "shade": "#D8D6CC", "ink": "#2A2A2A", "head": "#FBFAF4", "muzzle": "#F2A7B0",
            "ear": "#3A3A3A", "patch": "#2F2F2F", "tail": "#2F2F2F"},
    "pig": {"body": "#F7B3C2", "shade": "#E48AA0", "ink": "#7A3044", "head": "#F7B3C2", "muzzle": "#EC8FA6",
            "ear": "#E8899E", "patch": None, "tail": "#D66F88"},
    "horse": {"body": "#B0743C", "shade": "#7E4E22", "ink": "#2E1C0C", "head": "#B0743C", "muzzle": "#D6A070",
              "ear": "#8A5628", "patch": "#3A2210", "tail": "#3A2210"},
}


def animal(kind, length):
    """An animal `length` cells long, its head at the top: 90 units wide, 100 a cell less 10."""
    c = ANIMALS[kind]
    width = 90.0
    height = 100.0 * length - 10
    s = Svg(width, height)
    cx = width / 2
    head_cy = 30.0 if length > 1 else 28.0
    body_top = head_cy + 6
    body_bottom = height - 6
    body_w = 66.0 if kind != "horse" else 60.0
    ink = c["ink"]

    # Shadow, tail, body.
    s.rect(cx - body_w / 2 + 4, body_top + 4, body_w, body_bottom - body_top, "#000000", rx=body_w / 2.4, opacity=0.15)
    if kind == "pig":
        s.path("M%s %s c-7 3 -8 -6 -2 -6 c6 0 4 8 -3 7" % (fmt(cx + 2), fmt(body_bottom - 2)), "none", stroke=ink,
               sw=6)
        s.path("M%s %s c-7 3 -8 -6 -2 -6 c6 0 4 8 -3 7" % (fmt(cx + 2), fmt(body_bottom - 2)), "none",
               stroke=c["tail"], sw=3)
    else:
        tip = min(height - 1, body_bottom + 4)
        s.path("M%s %s Q%s %s %s %s" % (fmt(cx), fmt(body_bottom - 12), fmt(cx + 6), fmt(body_bottom),
                                         fmt(cx + 2), fmt(tip - 6)), "none", stroke=ink, sw=6)
        s.path("M%s %s Q%s %s %s %s" % (fmt(cx), fmt(body_bottom - 12), fmt(cx + 6), fmt(body_bottom),
                                         fmt(cx + 2), fmt(tip - 6)), "none", stroke=c["tail"], sw=3)
        s.ellipse(cx + 2, tip - 5, 6, 5 if length == 1 else 6, c["tail"], stroke=ink, sw=2)
    # Legs poking out at the shoulders and hips, under the body.
    hoof = {"cow": "#4A4A4A", "pig": "#C96A82", "horse": "#2E1C0C"}[kind]
    for y in (body_top + 16, body_bottom - 16):
        for side in (-1, 1):
            s.ellipse(cx + side * (body_w / 2 + 1), y, 7, 9, c["shade"], stroke=ink, sw=2.5)
            s.ellipse(cx + side * (body_w / 2 + 3), y, 4, 5, hoof)
    body_fill = s.gradient([(0, c["shade"]), (0.35, c["body"]), (0.65, c["body"]), (1, c["shade"])], x2=1, y2=0)
    s.rect(cx - body_w / 2, body_top, body_w, body_bottom - body_top, body_fill, rx=body_w / 2.4, stroke=ink, sw=3.5)
    # Kind marks along the back.
    if kind == "cow":
        spots = [(0.35, -14, 12, 9), (0.6, 12, 10, 13), (0.85, -8, 13, 10), (0.2, 16, 8, 7)]
        for share, dx, rx, ry in spots:
            y = body_top + (body_bottom - body_top) * share
            if y + ry < body_bottom - 6 and y - ry > body_top + 14:
                s.ellipse(cx + dx, y, rx, ry, c["patch"])
    elif kind == "horse":
        s.rect(cx - 5, body_top + 6, 10, min(90.0, (body_bottom - body_top) * 0.55), c["patch"], rx=5)
        for i in range(3):
            y = body_top + 14 + i * 14
            if y < body_bottom - 10:
                s.path("M%s %s q-8 4 -10 10" % (fmt(cx - 4), fmt(y)), "none", stroke=c["patch"], sw=3.5)
    else:
        s.ellipse(cx, (body_top + body_bottom) / 2, body_w * 0.28, (body_bottom - body_top) * 0.3, "#FFFFFF",
                  opacity=0.25)
    # Soft light along the back.
    s.rect(cx - body_w * 0.28, body_top + 10, body_w * 0.18, max(6.0, (body_bottom - body_top) - 26), "#FFFFFF",
           rx=6, opacity=0.3)

    # Ears out to the sides, behind the head.
    if kind == "pig":
        s.poly([(cx - 18, head_cy - 6), (cx - 40, head_cy + 6), (cx - 22, head_cy + 14)], c["ear"], stroke=ink, sw=3)
        s.poly([(cx + 18, head_cy - 6), (cx + 40, head_cy + 6), (cx + 22, head_cy + 14)], c["ear"], stroke=ink, sw=3)
    elif kind == "cow":
        s.ellipse(cx - 30, head_cy + 6, 13, 7, c["ear"], stroke=ink, sw=3)
        s.ellipse(cx + 30, head_cy + 6, 13, 7, c["ear"], stroke=ink, sw=3)
        s.path("M%s %s q-8 -6 -6 -16" % (fmt(cx - 14), fmt(head_cy - 6)), "none", stroke=ink, sw=7)
        s.path("M%s %s q-8 -6 -6 -16" % (fmt(cx - 14), fmt(head_cy - 6)), "none", stroke="#F3E6C4", sw=4)
        s.path("M%s %s q8 -6 6 -16" % (fmt(cx + 14), fmt(head_cy - 6)), "none", stroke=ink, sw=7)
        s.path("M%s %s q8 -6 6 -16" % (fmt(cx + 14), fmt(head_cy - 6)), "none", stroke="#F3E6C4", sw=4)
    else:
        s.poly([(cx - 12, head_cy + 4), (cx - 24, head_cy - 14), (cx - 20, head_cy + 10)], c["ear"], stroke=ink, sw=3)
        s.poly([(cx + 12, head_cy + 4), (cx + 24, head_cy - 14), (cx + 20, head_cy + 10)], c["ear"], stroke=ink, sw=3)

    # Head with eyes and muzzle at the front.
    head_rx = 24.0 if kind != "horse" else 19.0
    head_ry = 22.0 if kind != "horse" else 26.0
    head_fill = s.radial([(0, c["body"]), (1, c["shade"])], cx=0.45, cy=0.4, r=0.7)
    s.ellipse(cx, head_cy, head_rx, head_ry, head_fill, stroke=ink, sw=3.5)
    if kind == "cow":
        s.ellipse(cx + 10, head_cy + 6, 8, 7, c["patch"])
    if kind == "horse":
        s.path("M%s %s q6 6 0 14" % (fmt(cx), fmt(head_cy - 4)), "none", stroke=c["patch"], sw=6)
    muzzle_y = head_cy - head_ry * 0.55
    s.ellipse(cx, muzzle_y, head_rx * 0.72, head_ry * 0.38, c["muzzle"], stroke=ink, sw=3)
    s.ellipse(cx - head_rx * 0.28, muzzle_y, 2.6, 3.2, ink)
    s.ellipse(cx + head_rx * 0.28, muzzle_y, 2.6, 3.2, ink)
    eye_y = head_cy - head_ry * 0.02
    for side in (-1, 1):
        ex = cx + side * head_rx * 0.52
        s.circle(ex, eye_y, 5.2, "#FFFFFF", stroke=ink, sw=2)
        s.circle(ex, eye_y - 1.2, 3.0, "#141414")
        s.circle(ex - 1, eye_y - 2.4, 1.1, "#FFFFFF")
    write("board/%s_%d.svg" % (kind, length), s)


# --- Effects -----------------------------------------------------------------------------------

def hit_spark():
    s = Svg(100, 100)
    s.poly(star_points(50, 50, 48, 20, 4, -90), s.radial([(0, "#FFFFFF"), (0.5, "#FFF1A8"), (1, "#FFB52E")]),
           stroke="#B86A10", sw=3)
    s.circle(50, 50, 10, "#FFFFFF", opacity=0.9)
    write("fx/hit.svg", s)


# --- Screens -----------------------------------------------------------------------------------

def button(path="ui/button.svg", width=400, height=120):
    """A raised button in white and greys: its image's colour tints it."""
    s = Svg(width, height)
    r = height * 0.32
    s.rect(2, 10, width - 4, height - 12, "#6E6E6E", rx=r)  # the lip under the face
    s.rect(2, 2, width - 4, height - 14, s.gradient([(0, "#FFFFFF"), (1, "#EDEDED")]), rx=r, stroke="#5C5C5C", sw=4)
    s.rect(14, 8, width - 28, (height - 14) * 0.34, "#FFFFFF", rx=r * 0.6, opacity=0.55)
    write(path, s)


def panel():
    """A popup's board: a wooden frame round a light face; the image's colour tints the face."""
    s = Svg(860, 1000)
    s.rect(6, 14, 848, 980, "#000000", rx=54, opacity=0.25)
    s.rect(4, 4, 852, 984, s.gradient([(0, "#C89060"), (1, "#8E5A30")]), rx=54, stroke="#4A2E14", sw=8)
    s.rect(30, 30, 800, 932, "#FFFFFF", rx=36, stroke="#6E4520", sw=5)
    for x, y in ((40, 40), (820, 40), (40, 952), (820, 952)):
        s.circle(x - 12 if x > 400 else x - 22, y - 12 if y > 500 else y - 22, 6, "#5A3A1C")
    write("ui/panel.svg", s)


def bar():
    """The in-level top bar: a wooden board under a dark felt face; the image's colour tints it."""
    s = Svg(1040, 200)
    s.rect(4, 4, 1032, 192, s.gradient([(0, "#E0E0E0"), (1, "#B0B0B0")]), rx=40, stroke="#3C3C3C", sw=6)
    s.rect(18, 18, 1004, 164, "#FFFFFF", rx=30)
    s.rect(36, 24, 968, 40, "#FFFFFF", rx=20, opacity=0.4)
    write("ui/bar.svg", s)


def badge():
    s = Svg(100, 100)
    s.circle(50, 52, 46, "#6E6E6E")
    s.circle(50, 48, 46, s.gradient([(0, "#FFFFFF"), (1, "#E6E6E6")]), stroke="#5C5C5C", sw=5)
    s.ellipse(50, 26, 28, 12, "#FFFFFF", opacity=0.6)
    write("ui/badge.svg", s)


def star(path="ui/star.svg", empty=False):
    s = Svg(100, 100)
    points = star_points(50, 54, 47, 21)
    if empty:
        s.poly(points, "#000000", opacity=0.18)
        s.poly(points, "none", stroke="#7A6A50", sw=4)
    else:
        s.poly([(x + 2, y + 3) for x, y in points], "#000000", opacity=0.2)
        s.poly(points, s.radial([(0, "#FFF3A0"), (0.6, "#FFD23A"), (1, "#F0A020")], cx=0.45, cy=0.4),
               stroke="#8A5A08", sw=4)
        s.poly(star_points(44, 46, 14, 6), "#FFFFFF", opacity=0.55)
    write(path, s)


def coin():
    s = Svg(100, 100)
    s.circle(50, 53, 44, "#8A5A08")
    s.circle(50, 49, 44, s.radial([(0, "#FFF0A0"), (0.7, "#FFC935"), (1, "#E09A18")], cx=0.4, cy=0.35),
             stroke="#7A4E06", sw=4)
    s.circle(50, 49, 32, "none", stroke="#C98A10", sw=3)
    s.poly(star_points(50, 51, 20, 9), "#E8A81E", stroke="#9A6A0A", sw=2.5)
    s.path("M26 34 A30 30 0 0 1 46 20", "none", stroke="#FFFFFF", sw=5, opacity=0.8)
    write("ui/coin.svg", s)


def round_icon(path, colours, draw):
    s = Svg(100, 100)
    s.circle(50, 53, 46, "#000000", opacity=0.22)
    s.circle(50, 49, 46, s.radial([(0, colours[0]), (1, colours[1])], cx=0.4, cy=0.35, r=0.7), stroke=colours[2],
             sw=4)
    s.ellipse(50, 24, 30, 12, "#FFFFFF", opacity=0.35)
    draw(s)
    write(path, s)


def help_undo(s):
    s.path("M66 70 A22 22 0 1 0 34 42", "none", stroke="#0F2E52", sw=14)
    s.path("M66 70 A22 22 0 1 0 34 42", "none", stroke="#FFFFFF", sw=8)
    s.poly([(20, 34), (42, 28), (36, 52)], "#FFFFFF", stroke="#0F2E52", sw=3.5)


def help_add_time(s):
    s.circle(46, 54, 26, "#FFFFFF", stroke="#5A3A06", sw=4)
    s.line(46, 54, 46, 38, "#5A3A06", 5)
    s.line(46, 54, 58, 60, "#5A3A06", 5)
    s.rect(38, 20, 16, 8, "#5A3A06", rx=3)
    s.circle(74, 30, 14, "#3FA34D", stroke="#1E4A24", sw=3)
    s.line(74, 22, 74, 38, "#FFFFFF", 5)
    s.line(66, 30, 82, 30, "#FFFFFF", 5)


def help_freeze(s):
    for i in range(3):
        angle = math.radians(i * 60 + 90)
        dx, dy = 30 * math.cos(angle), 30 * math.sin(angle)
        s.line(50 - dx, 50 - dy, 50 + dx, 50 + dy, "#1C5266", 9)
        s.line(50 - dx, 50 - dy, 50 + dx, 50 + dy, "#FFFFFF", 5)
        for sign in (-1, 1):
            tx, ty = 50 + sign * dx * 0.62, 50 + sign * dy * 0.62
            for turn in (-1, 1):
                b = angle + (math.pi if sign < 0 else 0) + turn * math.radians(140)
                s.line(tx, ty, tx + 10 * math.cos(b), ty + 10 * math.sin(b), "#FFFFFF", 4)
    s.circle(50, 50, 6, "#FFFFFF", stroke="#1C5266", sw=2)


def help_ufo(s):
    s.ellipse(50, 58, 34, 12, "#D7DEE9", stroke="#2E3A52", sw=3.5)
    s.path("M32 56 A18 18 0 0 1 68 56 Z", "#9FF0C0", stroke="#1E5A3C", sw=3)
    for x in (30, 44, 58, 72):
        s.circle(x, 61, 3, "#FFD84A")
    s.poly([(40, 72), (60, 72), (70, 90), (30, 90)], "#FFF4A0", opacity=0.6)


def help_revive(s):
    s.path("M50 80 C20 60 18 38 30 30 C40 23 48 30 50 38 C52 30 60 23 70 30 C82 38 80 60 50 80 Z", "#FFFFFF",
           stroke="#6E1416", sw=4)
    s.line(50, 44, 50, 64, "#E8585A", 6)
    s.line(40, 54, 60, 54, "#E8585A", 6)


def clock_icon():
    s = Svg(100, 100)
    s.circle(28, 22, 12, "#E8585A", stroke="#5A1416", sw=3)
    s.circle(72, 22, 12, "#E8585A", stroke="#5A1416", sw=3)
    s.circle(50, 56, 38, s.radial([(0, "#FFFFFF"), (1, "#E2E2E2")]), stroke="#5A1416", sw=6)
    s.circle(50, 56, 30, "none", stroke="#E8585A", sw=4)
    s.line(50, 56, 50, 36, "#2A2A2A", 5)
    s.line(50, 56, 64, 64, "#2A2A2A", 5)
    s.circle(50, 56, 4, "#2A2A2A")
    write("ui/clock.svg", s)


def no_moves_icon():
    s = Svg(100, 100)
    s.circle(50, 50, 44, s.radial([(0, "#FF8A7A"), (1, "#C0392B")], cx=0.4, cy=0.35), stroke="#5A1410", sw=5)
    s.rect(22, 42, 56, 16, "#FFFFFF", rx=6, stroke="#5A1410", sw=2.5)
    write("ui/no_moves.svg", s)


def video_icon():
    s = Svg(100, 100)
    s.rect(6, 18, 88, 64, "#FFFFFF", rx=14, stroke="#0F2E52", sw=5)
    s.poly([(40, 34), (66, 50), (40, 66)], "#1E5AA8", stroke="#0F2E52", sw=3)
    write("ui/video.svg", s)


def chest(path="ui/chest.svg", is_open=False):
    s = Svg(120, 100)
    s.ellipse(60, 92, 52, 7, "#000000", opacity=0.2)
    wood = s.gradient([(0, "#C98A4A"), (1, "#8A5228")])
    if is_open:
        s.path("M10 40 L22 6 H98 L110 40 Z", wood, stroke="#3A2410", sw=4)
        s.ellipse(60, 42, 46, 10, "#FFE07A", stroke="#8A6A10", sw=2)
        for x in (40, 56, 72, 86):
            s.circle(x, 36, 7, "#FFD23A", stroke="#8A5A08", sw=2)
    else:
        s.path("M10 44 Q10 12 60 12 Q110 12 110 44 Z", wood, stroke="#3A2410", sw=4)
    s.rect(10, 42, 100, 48, wood, stroke="#3A2410", sw=4, rx=4)
    for x in (24, 96):
        s.rect(x - 5, 12 if not is_open else 42, 10, 78 if not is_open else 48, "#F0C040", stroke="#6E4E10", sw=2.5)
    s.rect(50, 38, 20, 22, "#F0C040", stroke="#6E4E10", sw=3, rx=3)
    s.circle(60, 48, 3.5, "#3A2410")
    write(path, s)


def home_background():
    """The home screen: sky, hills, the farm's barn and a fence, in the screen's proportions."""
    s = Svg(1080, 2340)
    s.rect(0, 0, 1080, 1200, s.gradient([(0, "#6CB8EC"), (1, "#CDEBFA")]))
    s.rect(0, 1150, 1080, 1190, s.gradient([(0, "#8CC665"), (1, "#4E8A2E")]))
    s.circle(860, 300, 110, s.radial([(0, "#FFF6B0"), (1, "#FFD84A")]), stroke="#F0B020", sw=6)
    for cx, cy, w in ((220, 360, 150), (600, 230, 120), (420, 720, 110)):
        s.ellipse(cx, cy, w, w * 0.35, "#FFFFFF", opacity=0.9)
        s.ellipse(cx - w * 0.4, cy + 6, w * 0.5, w * 0.3, "#FFFFFF", opacity=0.9)
        s.ellipse(cx + w * 0.35, cy + 10, w * 0.45, w * 0.26, "#F4FAFF", opacity=0.9)
    s.path("M0 1100 Q270 940 560 1060 T1080 1010 V1400 H0 Z", "#8CC665", stroke="#4E8A2E", sw=6)
    s.path("M0 1250 Q360 1120 720 1230 T1080 1200 V2340 H0 Z", s.gradient([(0, "#7AB954"), (1, "#4E8A2E")]),
           stroke="#3E7A24", sw=6)
    # The barn on the far hill.
    bx, by = 640, 840
    s.poly([(bx, by + 90), (bx + 150, by - 20), (bx + 300, by + 90)], "#8E2A20", stroke=INK, sw=8)
    s.rect(bx + 20, by + 90, 260, 200, s.gradient([(0, "#D9503F"), (1, BARN_DARK)]), stroke=INK, sw=8)
    s.rect(bx + 105, by + 170, 90, 120, "#5E160F", stroke=TRIM, sw=8)
    s.line(bx + 105, by + 170, bx + 195, by + 290, TRIM, 7)
    s.line(bx + 195, by + 170, bx + 105, by + 290, TRIM, 7)
    s.rect(bx + 125, by + 40, 50, 40, TRIM, stroke=INK, sw=5)
    # A fence along the near hill.
    for x in range(20, 1080, 120):
        s.rect(x, 1290, 22, 110, WOOD, stroke=INK, sw=5, rx=4)
    s.rect(0, 1310, 1080, 20, WOOD, stroke=INK, sw=5)
    s.rect(0, 1355, 1080, 20, WOOD, stroke=INK, sw=5)
    for x, y in ((120, 1700), (860, 1900), (300, 2150), (700, 1580), (940, 2250)):
        for i in range(4):
            s.poly([(x + i * 14 - 6, y), (x + i * 14, y - 36 - (i % 2) * 10), (x + i * 14 + 6, y)], "#3F8F2A")
    write("ui/home_background.svg", s)


def sign():
    """A wooden sign for the game's name: dark planks, so light letters stand out."""
    s = Svg(900, 240)
    for x in (120, 760):
        s.rect(x, 150, 24, 90, WOOD_DARK, stroke=INK, sw=5)
    s.rect(6, 10, 888, 170, s.gradient([(0, "#7A4A24"), (1, "#4E2C12")]), rx=28, stroke="#2A170A", sw=8)
    s.line(30, 95, 870, 95, "#3A200C", 4)
    for x, y in ((36, 40), (864, 40), (36, 150), (864, 150)):
        s.circle(x, y, 7, "#C8A060", stroke="#2A170A", sw=2)
    write("ui/sign.svg", s)


def hand():
    """The tutorials' pointing hand: the index finger points down, its tip at the bottom edge,
    38% of the width from the left (the sprite's pivot)."""
    s = Svg(170, 210)
    skin = s.gradient([(0, "#FFE2C4"), (1, "#F2B98C")])
    # The finger, down to the tip at (65, 206).
    s.path("M50 120 L50 188 A15 15 0 0 0 80 188 L80 120 Z", skin, stroke=INK, sw=6)
    # The fist above it, with the folded fingers' knuckles.
    s.path(rounded_rect_path(36, 20, 118, 118, 34), skin, stroke=INK, sw=6)
    for x in (96, 122):
        s.path("M%s 112 A13 13 0 0 0 %s 138" % (x, x), "none", stroke=INK, sw=5)
    s.path("M42 60 C20 64 14 96 44 104", skin, stroke=INK, sw=6)
    # The cuff.
    s.rect(44, 4, 102, 28, "#3A78C8", rx=10, stroke=INK, sw=6)
    s.ellipse(100, 52, 34, 12, "#FFFFFF", opacity=0.45)
    write("ui/hand.svg", s)


def zoom_ring():
    """The ring a tutorial draws round what it shows: a bright band with dark edges and a soft
    glow, see-through in the middle."""
    s = Svg(200, 200)
    s.circle(100, 100, 92, "none", stroke="#FFF3A0", sw=14, opacity=0.45)
    s.circle(100, 100, 80, "none", stroke=INK, sw=16)
    s.circle(100, 100, 80, "none", stroke="#FFD23A", sw=9)
    write("ui/zoom_ring.svg", s)


def tip():
    """A tutorial's text box: a light face with a dark rim; its image's colour tints the face."""
    s = Svg(960, 240)
    s.rect(6, 14, 948, 220, "#000000", rx=48, opacity=0.25)
    s.rect(4, 4, 952, 224, "#FFFFFF", rx=48, stroke="#4A2E14", sw=8)
    write("ui/tip.svg", s)


# --- House advertisements (the desktop ad provider) --------------------------------------------

def ad_card():
    """A full-screen advertisement's card: a light face in a wooden frame, taller than a popup."""
    s = Svg(920, 1560)
    s.rect(8, 18, 904, 1536, "#000000", rx=60, opacity=0.25)
    s.rect(4, 4, 912, 1544, s.gradient([(0, "#C89060"), (1, "#8E5A30")]), rx=60, stroke="#4A2E14", sw=8)
    s.rect(30, 30, 860, 1492, s.gradient([(0, "#FFF8E6"), (1, "#F4E4C0")]), rx=40, stroke="#6E4520", sw=5)
    s.rect(60, 60, 800, 220, "#FFFFFF", rx=30, opacity=0.35)
    write("ads/card.svg", s)


def ad_close():
    """The advertisement's close button: a dark round face with a light cross."""
    s = Svg(100, 100)
    s.circle(50, 53, 44, "#000000", opacity=0.25)
    s.circle(50, 49, 44, s.radial([(0, "#6A5A4A"), (1, "#3A2A1C")], cx=0.4, cy=0.35), stroke="#1E140A", sw=4)
    s.line(34, 33, 66, 65, "#FFFFFF", 9)
    s.line(66, 33, 34, 65, "#FFFFFF", 9)
    write("ads/close.svg", s)


def ad_pill(path, width, height):
    """A rounded label face in white and greys: its image's colour tints it."""
    s = Svg(width, height)
    r = height / 2
    s.rect(2, 6, width - 4, height - 8, "#6E6E6E", rx=r)
    s.rect(2, 2, width - 4, height - 8, s.gradient([(0, "#FFFFFF"), (1, "#E6E6E6")]), rx=r, stroke="#4A4A4A", sw=3)
    write(path, s)


def ad_banner():
    """The bottom banner's strip: a light face with a wooden rim."""
    s = Svg(640, 100)
    s.rect(2, 2, 636, 96, s.gradient([(0, "#C89060"), (1, "#8E5A30")]), rx=18, stroke="#4A2E14", sw=4)
    s.rect(10, 10, 620, 80, s.gradient([(0, "#FFF8E6"), (1, "#F4E4C0")]), rx=12)
    write("ads/banner.svg", s)


def ad_milk():
    """A made-up product: a bottle of milk with a blue cap and a cow-spotted label."""
    s = Svg(200, 200)
    s.ellipse(100, 188, 56, 9, "#000000", opacity=0.2)
    s.path("M78 20 H122 V52 Q150 70 150 104 V176 Q150 186 140 186 H60 Q50 186 50 176 V104 Q50 70 78 52 Z",
           s.gradient([(0, "#FFFFFF"), (1, "#E4ECF2")], 0, 0, 1, 0), stroke=INK, sw=6)
    s.rect(74, 8, 52, 22, "#2E78C8", rx=6, stroke=INK, sw=5)
    s.rect(56, 112, 88, 52, "#FFFFFF", rx=8, stroke=INK, sw=4)
    for x, y, r in ((76, 128, 9), (112, 146, 11), (126, 124, 6)):
        s.circle(x, y, r, INK)
    s.rect(64, 64, 14, 100, "#FFFFFF", rx=7, opacity=0.7)
    write("ads/milk.svg", s)


def ad_jam():
    """A made-up product: a jar of berry jam with a gingham lid."""
    s = Svg(200, 200)
    s.ellipse(100, 188, 60, 9, "#000000", opacity=0.2)
    s.path(rounded_rect_path(42, 58, 116, 128, 26), s.gradient([(0, "#D8344C"), (1, "#7E1628")]), stroke=INK, sw=6)
    s.rect(36, 30, 128, 34, "#FFFFFF", rx=10, stroke=INK, sw=5)
    for i in range(4):
        s.rect(44 + i * 30, 34, 15, 26, "#D83A3C", opacity=0.85)
    s.rect(60, 104, 80, 50, "#FFF3D6", rx=8, stroke=INK, sw=4)
    for x in (84, 100, 116):
        s.circle(x, 129, 8, "#7E1628", stroke=INK, sw=2)
    s.rect(52, 72, 14, 96, "#FFFFFF", rx=7, opacity=0.4)
    write("ads/jam.svg", s)


def main():
    ground()
    border_edge()
    border_corner()
    rail_fence("board/fence_horizontal.svg", along_row=True)
    rail_fence("board/fence_vertical.svg", along_row=False)
    fence_closed()
    gate()
    gate_leaf()
    key()
    lock()
    ufo()
    food_grass()
    food_bag()
    food_fruit_basket()
    for kind in ANIMALS:
        for length in range(1, 5):
            animal(kind, length)
    hit_spark()
    button()
    button("ui/button_square.svg", 140, 140)
    panel()
    bar()
    badge()
    star()
    star("ui/star_empty.svg", empty=True)
    coin()
    round_icon("help/undo.svg", ("#8CC4FF", "#2E78C8", "#0F2E52"), help_undo)
    round_icon("help/add_time.svg", ("#FFE48A", "#F2A81E", "#7A5A12"), help_add_time)
    round_icon("help/freeze.svg", ("#D8F6FF", "#5EC2E0", "#1C5266"), help_freeze)
    round_icon("help/ufo.svg", ("#7A6AD8", "#3A2A8A", "#1A1248"), help_ufo)
    round_icon("help/revive.svg", ("#FF8A8A", "#D83A3C", "#6E1416"), help_revive)
    clock_icon()
    no_moves_icon()
    video_icon()
    chest()
    chest("ui/chest_open.svg", is_open=True)
    home_background()
    sign()
    hand()
    zoom_ring()
    tip()
    ad_card()
    ad_close()
    ad_pill("ads/tag.svg", 130, 70)
    ad_pill("ads/pill.svg", 560, 110)
    ad_banner()
    ad_milk()
    ad_jam()


if __name__ == "__main__":
    main()
