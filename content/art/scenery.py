"""Backgrounds: the menu, the game screens and three panels of the scrolling background.

All are 18.6 x 7.8 units: centred on the camera (x 5.12) they cover the full height and
every screen up to 2.42:1, which takes in 21:9 (x -3.84 .. 14.08) and the "21:9" monitors
of 2560 x 1080 and 3440 x 1440 (about 2.37:1 and 2.39:1). The middle stays calm where the
game pieces go; detail sits at the edges and along the ground.

The scrolling panels tile: each is laid SCROLL_OVERLAP drawing units over the one before,
so their hills repeat every VW - SCROLL_OVERLAP units and any panel can follow any other
with the hill line running on unbroken. Hills are filled without an outline and outlined
along their top only, so no outline runs down a panel's edge.
"""
from __future__ import annotations

import math

from artlib import (GREEN, INK, ORANGE, PINK, PURPLE, RED, SKY, WHITE, YELLOW, Sheet, circle,
                    ellipse, fmt, group, light, line, path, rect, union)

W, H = 18.6, 7.8
VW, VH = W * 100, H * 100
# How far each scrolling panel is laid over the one before (the game's scroller does the same).
SCROLL_OVERLAP = 5
SCROLL_PERIOD = VW - SCROLL_OVERLAP
# world x of the drawing's left edge, so that world x = X0 + drawing x / 100
X0 = 5.12 - W / 2


def wx(world_x: float) -> float:
    """Drawing x of a world x."""
    return (world_x - X0) * 100


def wy(world_y: float) -> float:
    """Drawing y of a world y (the picture's centre is at world y 3.84)."""
    return VH / 2 - (world_y - 3.84) * 100


def sky(top, bottom, gid="sky") -> str:
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f"</linearGradient>"
            + f'<rect width="{fmt(VW)}" height="{fmt(VH)}" fill="url(#{gid})"/>')


def hill_y(base, waves, period):
    """y(x) = base + sum a sin(2 pi k x / period + p); whole k and p = 0 repeat every period."""
    return lambda x: base + sum(a * math.sin(2 * math.pi * k * x / period + p)
                                for a, k, p in waves)


def hill_path(base, waves, period=VW, step=20):
    """(fill, outline): the hill filled down to the bottom, and its top line, both running a
    step past each edge so neither ends inside the picture."""
    y_of = hill_y(base, waves, period)
    pts = []
    x = -step
    while x <= VW + step + 0.1:
        pts.append(f"{fmt(x)} {fmt(y_of(x))}")
        x += step
    top = "M " + " L ".join(pts)
    fill = top + f" L {fmt(VW + step)} {fmt(VH + 20)} L {fmt(-step)} {fmt(VH + 20)} Z"
    return fill, top


def hills(layers, period=VW) -> str:
    out = []
    for base, waves, colour in layers:
        fill, top = hill_path(base, waves, period)
        out.append(path(fill, colour, None, 0))
        out.append(line(top, INK, 6))
    return "".join(out)


def cloud(cx, cy, s, opacity=1.0) -> str:
    k = 60 * s
    parts = [(0, 0, 1.0), (-0.9, 0.25, 0.7), (0.95, 0.2, 0.75), (-0.4, -0.35, 0.72),
             (0.45, -0.4, 0.66)]
    shapes = [lambda f, st, w, dx=dx, dy=dy, r=r: circle(cx + dx * k, cy + dy * k, r * k, f, st,
                                                       w) for dx, dy, r in parts]
    shapes.append(lambda f, st, w: rect(cx - 1.55 * k, cy + 0.05 * k, 3.2 * k, 0.9 * k, 0.45 * k,
                                        f, st, w))
    body = union(shapes, WHITE, INK, 6)
    op = f'opacity="{fmt(opacity)}"' if opacity < 1 else ""
    return group(body, extra=op)


def sun(cx, cy, r) -> str:
    rays = "".join(
        line(f"M {fmt(cx + math.cos(a) * r * 1.25)} {fmt(cy + math.sin(a) * r * 1.25)} L "
             f"{fmt(cx + math.cos(a) * r * 1.6)} {fmt(cy + math.sin(a) * r * 1.6)}", INK, 26)
        + line(f"M {fmt(cx + math.cos(a) * r * 1.25)} {fmt(cy + math.sin(a) * r * 1.25)} L "
               f"{fmt(cx + math.cos(a) * r * 1.6)} {fmt(cy + math.sin(a) * r * 1.6)}",
               YELLOW, 12)
        for a in [i * math.pi / 6 for i in range(12)])
    face = (circle(cx, cy, r, YELLOW)
            + circle(cx - r * 0.32, cy - r * 0.08, r * 0.09, INK, None, 0)
            + circle(cx + r * 0.32, cy - r * 0.08, r * 0.09, INK, None, 0)
            + line(f"M {fmt(cx - r * 0.3)} {fmt(cy + r * 0.22)} Q {fmt(cx)} {fmt(cy + r * 0.5)}"
                   f" {fmt(cx + r * 0.3)} {fmt(cy + r * 0.22)}", INK, 8)
            + ellipse(cx - r * 0.55, cy + r * 0.2, r * 0.14, r * 0.08, PINK, None, 0,
                      'opacity="0.6"')
            + ellipse(cx + r * 0.55, cy + r * 0.2, r * 0.14, r * 0.08, PINK, None, 0,
                      'opacity="0.6"'))
    return rays + face


def tree(x, ground, s=1.0, colour="#40c057") -> str:
    trunk = rect(x - 14 * s, ground - 110 * s, 28 * s, 112 * s, 8 * s, "#b07a4a", INK, 7)
    crown = "".join(circle(x + dx * s, ground + dy * s, r * s, None, INK, 14)
                    for dx, dy, r in ((0, -170, 62), (-48, -130, 46), (48, -130, 46)))
    crown += "".join(circle(x + dx * s, ground + dy * s, r * s, colour, None, 0)
                     for dx, dy, r in ((0, -170, 62), (-48, -130, 46), (48, -130, 46)))
    crown += ellipse(x - 22 * s, ground - 196 * s, 16 * s, 10 * s, WHITE, None, 0,
                     'opacity="0.35"', -30)
    return trunk + crown


def flower(x, ground, colour, s=1.0) -> str:
    stem = line(f"M {fmt(x)} {fmt(ground)} L {fmt(x)} {fmt(ground - 46 * s)}", "#2f9e44", 6)
    petals = "".join(circle(x + math.cos(a) * 13 * s, ground - 50 * s + math.sin(a) * 13 * s,
                            10 * s, colour, INK, 4)
                     for a in [i * math.pi * 2 / 5 for i in range(5)])
    return stem + petals + circle(x, ground - 50 * s, 8 * s, YELLOW, INK, 4)


def bush(x, ground, s=1.0, colour="#51cf66") -> str:
    parts = ((0, -34, 40), (-38, -20, 28), (38, -20, 30))
    return ("".join(circle(x + dx * s, ground + dy * s, r * s, None, INK, 12)
                    for dx, dy, r in parts)
            + "".join(circle(x + dx * s, ground + dy * s, r * s, colour, None, 0)
                      for dx, dy, r in parts)
            + rect(x - 70 * s, ground - 6 * s, 140 * s, 12 * s, 0, colour, None, 0))


def grass_tufts(y_of, xs, colour="#2f9e44") -> str:
    return "".join(line(f"M {fmt(x - 10)} {fmt(y_of(x) + 14)} L {fmt(x - 4)} {fmt(y_of(x))} "
                        f"M {fmt(x + 2)} {fmt(y_of(x) + 14)} L {fmt(x + 8)} {fmt(y_of(x) - 4)}",
                        colour, 5) for x in xs)


def wave_y(base, waves, period=VW):
    return hill_y(base, waves, period)


FAR = (wy(1.9), [(-30, 2, 0), (-12, 5, 0)], "#b2f2bb")
NEAR = (wy(1.05), [(-18, 3, 0), (8, 7, 0)], "#69db7c")


def menu() -> str:
    out = [sky("#74c0fc", "#d0ebff")]
    out.append(sun(wx(0.9), wy(6.6), 62))
    for x, y, s in ((-2.6, 5.2, 0.9), (2.9, 7.0, 0.7), (8.6, 6.8, 1.0), (12.6, 5.6, 0.8),
                    (5.6, 7.3, 0.6)):
        out.append(cloud(wx(x), wy(y), s))
    out.append(hills([FAR]))
    far_y = wave_y(FAR[0], FAR[1])
    for x, s in ((-3.2, 0.7), (-2.4, 0.55), (12.4, 0.6), (13.4, 0.75)):
        out.append(tree(wx(x), far_y(wx(x)) + 10, s, "#8ce99a"))
    out.append(hills([NEAR]))
    near_y = wave_y(NEAR[0], NEAR[1])
    for x, c in ((-3.4, RED), (-2.9, YELLOW), (-1.9, PURPLE), (-0.7, PINK), (0.6, ORANGE),
                 (2.2, RED), (4.1, YELLOW), (6.2, PINK), (8.0, PURPLE), (9.6, ORANGE),
                 (10.9, RED), (12.1, YELLOW), (13.0, PINK)):
        out.append(flower(wx(x), near_y(wx(x)) + 24, c, 0.9))
    for x in (-1.4, 11.6):
        out.append(bush(wx(x), near_y(wx(x)) + 12, 1.0))
    out.append(grass_tufts(near_y, [wx(x) for x in (-2.2, 0.1, 1.4, 3.2, 5.1, 7.2, 8.8,
                                                     10.2, 12.8)]))
    return "".join(out)


def game() -> str:
    # Quieter than the menu: pale sky, low ground, detail only at the far sides.
    out = [sky("#a5d8ff", "#e7f5ff")]
    for x, y, s in ((-2.4, 6.9, 0.7), (0.4, 7.3, 0.55), (11.4, 7.0, 0.7), (13.2, 5.8, 0.6)):
        out.append(cloud(wx(x), wy(y), s, 0.9))
    far = (wy(0.8), [(-14, 2, 0), (-6, 5, 0)], "#c3fae8")
    near = (wy(0.38), [(-6, 3, 0), (4, 8, 0)], "#8ce99a")
    out.append(hills([far, near]))
    near_y = wave_y(near[0], near[1])
    for x, c in ((-3.3, RED), (-2.6, YELLOW), (12.8, PINK), (13.6, PURPLE)):
        out.append(flower(wx(x), near_y(wx(x)) + 18, c, 0.8))
    out.append(bush(wx(-1.6), near_y(wx(-1.6)) + 10, 0.8))
    out.append(bush(wx(11.9), near_y(wx(11.9)) + 10, 0.8))
    return "".join(out)


def rainbow(cx, base, r) -> str:
    out = []
    for i, c in enumerate([RED, ORANGE, YELLOW, GREEN, SKY, PURPLE]):
        rr = r - i * 22
        out.append(path(f"M {fmt(cx - rr)} {fmt(base)} A {fmt(rr)} {fmt(rr)} 0 0 1 "
                        f"{fmt(cx + rr)} {fmt(base)}", None, light(c, 0.25), 22))
    out.append(path(f"M {fmt(cx - r - 11)} {fmt(base)} A {fmt(r + 11)} {fmt(r + 11)} 0 0 1 "
                    f"{fmt(cx + r + 11)} {fmt(base)}", None, INK, 6))
    rin = r - 5 * 22 - 11
    out.append(path(f"M {fmt(cx - rin)} {fmt(base)} A {fmt(rin)} {fmt(rin)} 0 0 1 "
                    f"{fmt(cx + rin)} {fmt(base)}", None, INK, 6))
    return "".join(out)


def little_house(x, ground, wall, roof) -> str:
    return (rect(x - 70, ground - 110, 140, 112, 10, wall, INK, 7)
            + path(f"M {x - 92} {ground - 104} L {x} {ground - 186} L {x + 92} {ground - 104} Z",
                   roof, INK, 7)
            + rect(x - 20, ground - 64, 40, 66, 16, "#4a3560", INK, 6)
            + rect(x + 32, ground - 92, 28, 28, 6, "#e7f5ff", INK, 5))


def pond(cx, cy, rx, ry) -> str:
    return (ellipse(cx, cy, rx, ry, "#74c0fc", INK, 7)
            + ellipse(cx - rx * 0.3, cy - ry * 0.2, rx * 0.25, ry * 0.15, WHITE, None, 0,
                      'opacity="0.5"')
            + ellipse(cx + rx * 0.4, cy + ry * 0.1, rx * 0.16, ry * 0.1, WHITE, None, 0,
                      'opacity="0.4"'))


def scroll_panel(n: int) -> str:
    out = [sky("#74c0fc", "#d0ebff", f"sky{n}")]
    far_y = wave_y(FAR[0], FAR[1], SCROLL_PERIOD)
    near_y = wave_y(NEAR[0], NEAR[1], SCROLL_PERIOD)
    if n == 1:
        for x, y, s in ((150, 170, 0.9), (760, 110, 0.7), (1300, 200, 1.0)):
            out.append(cloud(x, y, s))
        out.append(hills([FAR], SCROLL_PERIOD))
        for x, s in ((260, 0.8), (420, 0.6), (1180, 0.75), (1560, 0.6)):
            out.append(tree(x, far_y(x) + 10, s, "#8ce99a"))
        out.append(hills([NEAR], SCROLL_PERIOD))
        out.append(tree(700, near_y(700) + 16, 1.05))
        out.append(tree(1440, near_y(1440) + 16, 0.9, "#37b24d"))
        for x, c in ((120, RED), (330, YELLOW), (980, PINK), (1120, PURPLE), (1660, ORANGE)):
            out.append(flower(x, near_y(x) + 24, c, 0.9))
    elif n == 2:
        out.append(sun(1480, 150, 64))
        for x, y, s in ((300, 140, 0.8), (900, 210, 0.9)):
            out.append(cloud(x, y, s))
        out.append(hills([FAR], SCROLL_PERIOD))
        out.append(little_house(520, far_y(520) + 24, "#ffc9c9", "#5c7cfa"))
        out.append(little_house(1160, far_y(1160) + 24, "#d0bfff", "#f59f00"))
        out.append(hills([NEAR], SCROLL_PERIOD))
        for x in (200, 880, 1500):
            out.append(bush(x, near_y(x) + 12, 1.0))
        for x, c in ((380, PINK), (640, ORANGE), (1060, RED), (1300, YELLOW), (1700, PURPLE)):
            out.append(flower(x, near_y(x) + 24, c, 0.9))
    else:
        out.append(rainbow(900, far_y(900) + 40, 420))
        for x, y, s in ((480, 260, 0.8), (1320, 250, 0.85), (1650, 120, 0.6)):
            out.append(cloud(x, y, s))
        out.append(hills([FAR], SCROLL_PERIOD))
        out.append(hills([NEAR], SCROLL_PERIOD))
        out.append(pond(900, near_y(900) + 70, 210, 34))
        out.append(tree(260, near_y(260) + 16, 0.95))
        for x, c in ((520, YELLOW), (620, RED), (1200, PURPLE), (1290, PINK), (1560, ORANGE)):
            out.append(flower(x, near_y(x) + 24, c, 0.9))
        out.append(bush(1680, near_y(1680) + 12, 0.9))
    out.append(grass_tufts(near_y, [80 + i * 190 for i in range(9)]))
    return "".join(out)


def pictures():
    sheet = Sheet("Backgrounds")
    sheet.add("pictures/backgrounds/menu", W, H, menu(),
              "sunny meadow with sun, clouds, flowers; centre it on (5.12, 3.84)")
    sheet.add("pictures/backgrounds/game", W, H, game(),
              "pale sky over a low meadow, calm in the middle for the pieces; centre it on "
              "(5.12, 3.84)")
    for n, what in ((1, "trees"), (2, "houses and sun"), (3, "rainbow and pond")):
        sheet.add(f"pictures/backgrounds/scroll-{n}", W, H, scroll_panel(n),
                  f"scrolling panel {n} ({what}); all three share the hill line at both edges")
    return sheet.items
