"""Stickers for the sticker book: animals, fruit, stars and vehicles, each die-cut with a
white border and a soft shadow, plus its not-yet-earned look (a flat grey silhouette with a
dashed edge), the picture a child decorates, the tray they wait in and the menu button.

Every sticker is 1.3 units square so a small finger can pick it up in the tray; each drawing
fills the square and is shrunk to FIT of it, leaving room for the border.
"""
from __future__ import annotations

import math

from artlib import (BLUE, CREAM, GREEN, GREY, INK, LIME, ORANGE, OUT, PINK, PURPLE, RED, SKY,
                    TEAL, WHITE, YELLOW, Sheet, U_circle, U_ellipse, U_path, U_rect, circle,
                    dark, ellipse, fmt, gloss_ellipse, group, heart_d, light, line, path, poly,
                    rect, rounded_poly, star, star_points, union)
from ui import round_icon_button

S = 130  # the sticker's side in drawing units
C = S / 2
FIT = 0.84
SW = 6  # outline of the sticker drawings: a little finer than on big pieces
BROWN = "#a0673a"
CHEEK = "#ff8fab"

# The border is a blurred copy of the shape made solid again: a dilation with round corners
# that comes out the same at every rasterising density.
def _grow(result, spread):
    return (f'<feGaussianBlur in="SourceAlpha" stdDeviation="{spread}"/>'
            f'<feComponentTransfer result="{result}">'
            '<feFuncA type="linear" slope="30" intercept="-3"/></feComponentTransfer>')


CUT = (
    '<filter id="cut" x="-30%" y="-30%" width="160%" height="160%">'
    + _grow("d", 4.6) + _grow("edge", 5.6)
    + '<feOffset in="edge" dy="3" result="low"/>'
    '<feFlood flood-color="#3a2856" flood-opacity="0.28"/>'
    '<feComposite in2="low" operator="in" result="shadow"/>'
    '<feFlood flood-color="#e4ddef"/><feComposite in2="edge" operator="in" result="rim"/>'
    '<feFlood flood-color="#ffffff"/><feComposite in2="d" operator="in" result="white"/>'
    '<feMerge><feMergeNode in="shadow"/><feMergeNode in="rim"/><feMergeNode in="white"/>'
    '<feMergeNode in="SourceGraphic"/></feMerge></filter>')

# Not yet earned: the shape alone, pale grey, inside a darker grey edge.
LOCKED = (
    '<filter id="locked" x="-30%" y="-30%" width="160%" height="160%">'
    + _grow("d", 4.6) + _grow("inner", 1.6)
    + '<feFlood flood-color="#9aa1ab"/><feComposite in2="d" operator="in" result="edge"/>'
    '<feFlood flood-color="#dde1e6"/><feComposite in2="inner" operator="in" result="fill"/>'
    '<feMerge><feMergeNode in="edge"/><feMergeNode in="fill"/></feMerge></filter>')


def eyes(cx, cy, dx, r=6.5):
    out = []
    for x in (cx - dx, cx + dx):
        out.append(circle(x, cy, r, INK, None, 0))
        out.append(circle(x + r * 0.35, cy - r * 0.35, r * 0.36, WHITE, None, 0))
    return "".join(out)


def big_eyes(cx, cy, dx, r=11):
    out = []
    for x in (cx - dx, cx + dx):
        out.append(circle(x, cy, r, WHITE, INK, SW * 0.8))
        out.append(circle(x + r * 0.15, cy + r * 0.1, r * 0.55, INK, None, 0))
        out.append(circle(x + r * 0.35, cy - r * 0.15, r * 0.2, WHITE, None, 0))
    return "".join(out)


def smile(cx, cy, w, sw=SW * 0.8):
    return line(f"M {fmt(cx - w / 2)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + w * 0.45)} "
                f"{fmt(cx + w / 2)} {fmt(cy)}", INK, sw)


def cheeks(cx, cy, dx, r=6):
    return (ellipse(cx - dx, cy, r, r * 0.7, CHEEK, None, 0, 'opacity="0.8"')
            + ellipse(cx + dx, cy, r, r * 0.7, CHEEK, None, 0, 'opacity="0.8"'))


def wheel(cx, cy, r):
    return circle(cx, cy, r, "#4a4458", INK, SW) + circle(cx, cy, r * 0.42, GREY, INK, SW * 0.6)


# ---- animals -------------------------------------------------------------------------------

def lion():
    mane = [lambda f, s, w, a=i * 30: group(U_ellipse(C, C - 37, 14, 18)(f, s, w),
                                             f"rotate({a} {C} {C})") for i in range(12)]
    mane.append(U_circle(C, C, 44))
    face = circle(C, C + 2, 33, YELLOW, INK, SW)
    ears = circle(C - 26, C - 24, 10, YELLOW, INK, SW) + circle(C + 26, C - 24, 10, YELLOW, INK,
                                                                  SW)
    muzzle = ellipse(C, C + 16, 15, 11, light(YELLOW, 0.6), INK, SW * 0.7)
    nose = path(rounded_poly([(C - 8, C + 6), (C + 8, C + 6), (C, C + 14)], 3), BROWN, INK,
                SW * 0.7)
    return (union(mane, ORANGE, INK, SW) + ears + face + muzzle + nose + eyes(C, C - 6, 13)
            + cheeks(C, C + 10, 22) + smile(C, C + 19, 12))


def frog():
    body = union([U_ellipse(C, C + 12, 50, 36), U_circle(C - 26, C - 20, 19),
                  U_circle(C + 26, C - 20, 19)], GREEN, INK, SW)
    belly = ellipse(C, C + 22, 30, 20, light(GREEN, 0.5), None, 0)
    return (body + belly + big_eyes(C, C - 22, 26, 12) + cheeks(C, C + 6, 32, 7)
            + smile(C, C + 6, 36, SW))


def elephant():
    grey = "#a5b4d6"
    ears = (ellipse(C - 36, C - 2, 26, 32, light(grey, 0.1), INK, SW, rot=-10)
            + ellipse(C - 36, C - 2, 15, 21, PINK, None, 0, 'opacity="0.7"', rot=-10)
            + ellipse(C + 36, C - 2, 26, 32, light(grey, 0.1), INK, SW, rot=10)
            + ellipse(C + 36, C - 2, 15, 21, PINK, None, 0, 'opacity="0.7"', rot=10))
    trunk = "M {a} {b} Q {c} {d} {e} {f}".format(
        a=fmt(C), b=fmt(C + 8), c=fmt(C + 2), d=fmt(C + 48), e=fmt(C + 24), f=fmt(C + 46))
    return group(ears + circle(C, C - 4, 32, grey, INK, SW)
                 + line(trunk, INK, 20 + 2 * SW) + line(trunk, grey, 20)
                 + eyes(C, C - 10, 13) + cheeks(C, C + 4, 20), "translate(0 -7)")


def owl():
    body_d = (f"M {C} {C - 46} C {C + 34} {C - 46} {C + 46} {C - 10} {C + 44} {C + 20} "
              f"C {C + 42} {C + 46} {C + 20} {C + 54} {C} {C + 54} "
              f"C {C - 20} {C + 54} {C - 42} {C + 46} {C - 44} {C + 20} "
              f"C {C - 46} {C - 10} {C - 34} {C - 46} {C} {C - 46} Z")
    tufts = (path(rounded_poly([(C - 40, C - 28), (C - 34, C - 56), (C - 16, C - 40)], 4),
                  PURPLE, INK, SW)
             + path(rounded_poly([(C + 40, C - 28), (C + 34, C - 56), (C + 16, C - 40)], 4),
                    PURPLE, INK, SW))
    belly = ellipse(C, C + 26, 24, 22, light(PURPLE, 0.55), None, 0)
    rings = circle(C - 17, C - 12, 17, CREAM, INK, SW * 0.8) + circle(C + 17, C - 12, 17, CREAM,
                                                                       INK, SW * 0.8)
    beak = path(rounded_poly([(C - 7, C + 2), (C + 7, C + 2), (C, C + 14)], 3), ORANGE, INK,
                SW * 0.7)
    feathers = "".join(line(f"M {C + dx - 6} {C + dy} Q {C + dx} {C + dy + 6} {C + dx + 6} "
                            f"{C + dy}", dark(PURPLE, 0.2), 3)
                       for dx, dy in ((-10, 22), (10, 22), (0, 32)))
    return (tufts + path(body_d, PURPLE, INK, SW) + belly + feathers + rings
            + big_eyes(C, C - 12, 17, 10) + beak)


def penguin():
    navy = "#3d4a7a"
    body = ellipse(C, C + 4, 38, 52, navy, INK, SW)
    wings = (ellipse(C - 38, C + 10, 9, 24, navy, INK, SW, rot=18)
             + ellipse(C + 38, C + 10, 9, 24, navy, INK, SW, rot=-18))
    belly = (ellipse(C, C + 18, 27, 36, WHITE, None, 0)
             + circle(C - 12, C - 16, 16, WHITE, None, 0) + circle(C + 12, C - 16, 16, WHITE,
                                                                    None, 0))
    feet = ellipse(C - 14, C + 56, 12, 6, ORANGE, INK, SW * 0.8) + ellipse(C + 14, C + 56, 12, 6,
                                                                           ORANGE, INK, SW * 0.8)
    beak = path(rounded_poly([(C - 9, C - 6), (C + 9, C - 6), (C, C + 6)], 3), ORANGE, INK,
                SW * 0.7)
    return (feet + wings + body + belly + eyes(C, C - 16, 12) + beak
            + cheeks(C, C - 2, 20, 5))


def ladybug():
    legs = "".join(line(f"M {C} {C + 10} L {C + dx} {C + dy}", INK, 5)
                   for dx, dy in ((-50, -6), (-48, 20), (-40, 44), (50, -6), (48, 20), (40, 44)))
    head = circle(C, C - 36, 20, "#3b3350", INK, SW)
    antennae = (line(f"M {C - 8} {C - 50} Q {C - 16} {C - 62} {C - 24} {C - 60}", INK, 4)
                + line(f"M {C + 8} {C - 50} Q {C + 16} {C - 62} {C + 24} {C - 60}", INK, 4))
    shell = circle(C, C + 10, 40, RED, INK, SW)
    spots = "".join(circle(C + dx, C + dy, r, "#3b3350", None, 0)
                    for dx, dy, r in ((-20, -6, 8), (20, -6, 8), (-22, 22, 7), (22, 22, 7),
                                      (-8, 38, 5), (8, 38, 5)))
    split = line(f"M {C} {C - 28} L {C} {C + 50}", INK, SW * 0.8)
    face = (circle(C - 8, C - 40, 5, WHITE, None, 0) + circle(C + 8, C - 40, 5, WHITE, None, 0)
            + circle(C - 7, C - 39, 2.5, INK, None, 0) + circle(C + 9, C - 39, 2.5, INK, None, 0)
            + smile(C, C - 30, 10, 3))
    return (legs + antennae + head + shell + spots + split + face
            + gloss_ellipse(C - 16, C - 10, 9, 5, -30))


def bunny():
    fur = "#fdf7ff"
    ears = (ellipse(C - 17, C - 34, 12, 30, fur, INK, SW, rot=-8)
            + ellipse(C - 17, C - 34, 5.5, 21, PINK, None, 0, rot=-8)
            + ellipse(C + 17, C - 34, 12, 30, fur, INK, SW, rot=8)
            + ellipse(C + 17, C - 34, 5.5, 21, PINK, None, 0, rot=8))
    head = ellipse(C, C + 18, 38, 32, fur, INK, SW)
    nose = ellipse(C, C + 22, 6, 4.5, PINK, INK, SW * 0.5)
    mouth = line(f"M {C} {C + 26} L {C} {C + 31} M {C - 7} {C + 33} Q {C} {C + 37} {C} {C + 31} "
                 f"Q {C} {C + 37} {C + 7} {C + 33}", INK, 3.5)
    whiskers = "".join(line(f"M {C + sx * 14} {C + 24 + dy} L {C + sx * 32} {C + 20 + dy * 2}",
                            dark(GREY, 0.4), 2.5) for sx in (-1, 1) for dy in (-3, 4))
    return (ears + head + eyes(C, C + 10, 14) + cheeks(C, C + 22, 24) + nose + mouth
            + whiskers)


def turtle():
    legs = "".join(ellipse(C + dx, C + dy, 11, 9, LIME, INK, SW)
                   for dx, dy in ((-34, 30), (26, 30), (-44, 10), (36, 10)))
    head = circle(C + 46, C - 6, 16, LIME, INK, SW)
    shell_d = (f"M {C - 52} {C + 24} Q {C - 52} {C - 38} {C - 6} {C - 38} "
               f"Q {C + 40} {C - 38} {C + 40} {C + 24} Z")
    shell = path(shell_d, TEAL, INK, SW)
    hexes = "".join(path(rounded_poly([(x + 10 * math.cos(a * math.pi / 3),
                                        y + 10 * math.sin(a * math.pi / 3))
                                       for a in range(6)], 2), dark(TEAL, 0.15), None, 0)
                    for x, y in ((C - 6, C - 14), (C - 28, C + 4), (C + 16, C + 4)))
    rim = line(f"M {C - 54} {C + 24} L {C + 42} {C + 24}", INK, SW)
    face = (circle(C + 51, C - 10, 4, INK, None, 0) + circle(C + 52.5, C - 11.5, 1.6, WHITE,
                                                             None, 0)
            + line(f"M {C + 46} {C + 1} Q {C + 52} {C + 4} {C + 57} {C - 1}", INK, 3))
    return legs + head + shell + hexes + rim + face + gloss_ellipse(C - 22, C - 22, 12, 5, -15)


# ---- fruit ---------------------------------------------------------------------------------

def leaf(cx, cy, w, h, rot, color=GREEN):
    d = (f"M {fmt(cx - w / 2)} {fmt(cy)} Q {fmt(cx)} {fmt(cy - h)} {fmt(cx + w / 2)} {fmt(cy)} "
         f"Q {fmt(cx)} {fmt(cy + h)} {fmt(cx - w / 2)} {fmt(cy)} Z")
    return group(path(d, color, INK, SW * 0.8)
                 + line(f"M {fmt(cx - w * 0.4)} {fmt(cy)} L {fmt(cx + w * 0.35)} {fmt(cy)}",
                        dark(color, 0.25), 2.5), f"rotate({rot} {fmt(cx)} {fmt(cy)})")


def apple():
    d = (f"M {C} {C - 30} C {C + 20} {C - 46} {C + 54} {C - 36} {C + 50} {C + 6} "
         f"C {C + 46} {C + 42} {C + 20} {C + 56} {C} {C + 46} "
         f"C {C - 20} {C + 56} {C - 46} {C + 42} {C - 50} {C + 6} "
         f"C {C - 54} {C - 36} {C - 20} {C - 46} {C} {C - 30} Z")
    stem = line(f"M {C} {C - 28} Q {C + 2} {C - 44} {C + 8} {C - 52}", BROWN, 7)
    return (stem + leaf(C + 22, C - 44, 30, 12, -25) + path(d, RED, INK, SW)
            + gloss_ellipse(C - 26, C - 10, 8, 15, 20) + eyes(C, C + 4, 12, 5.5)
            + cheeks(C, C + 14, 22, 5) + smile(C, C + 16, 12))


def strawberry():
    d = (f"M {C} {C + 54} C {C - 24} {C + 44} {C - 50} {C + 2} {C - 44} {C - 22} "
         f"C {C - 38} {C - 40} {C - 14} {C - 38} {C} {C - 32} "
         f"C {C + 14} {C - 38} {C + 38} {C - 40} {C + 44} {C - 22} "
         f"C {C + 50} {C + 2} {C + 24} {C + 44} {C} {C + 54} Z")
    seeds = "".join(ellipse(C + dx, C + dy, 2.4, 3.6, "#ffe58a", None, 0)
                    for dx, dy in ((-28, -16), (-10, -20), (10, -20), (28, -16), (-32, 4),
                                   (32, 4), (-18, 28), (18, 28), (0, 42), (-24, 14), (24, 14)))
    top = path(rounded_poly(star_points(C, C - 36, 26, 10, 5, -90), 3), GREEN, INK, SW * 0.8)
    return (path(d, "#ff4d6d", INK, SW) + seeds + top + eyes(C, C + 2, 11, 5.5)
            + smile(C, C + 12, 11) + gloss_ellipse(C - 26, C - 10, 6, 11, 25))


def banana():
    outer = (f"M {C - 46} {C - 26} Q {C - 50} {C + 40} {C + 8} {C + 46} "
             f"Q {C + 44} {C + 48} {C + 54} {C + 22} "
             f"Q {C + 30} {C + 30} {C + 4} {C + 22} "
             f"Q {C - 30} {C + 8} {C - 34} {C - 34} Z")
    tip = (rect(C - 46, C - 46, 12, 16, 3, BROWN, INK, SW * 0.8)
           + circle(C + 54, C + 22, 5, BROWN, INK, SW * 0.7))
    ridge = line(f"M {C - 38} {C - 18} Q {C - 34} {C + 28} {C + 14} {C + 36}",
                 dark(YELLOW, 0.18), 4)
    return (tip + path(outer, YELLOW, INK, SW) + ridge + eyes(C - 6, C + 18, 9, 4.5)
            + smile(C - 4, C + 27, 9, 3.5))


def pear():
    d = (f"M {C} {C - 40} C {C + 14} {C - 40} {C + 18} {C - 22} {C + 22} {C - 8} "
         f"C {C + 30} {C + 8} {C + 44} {C + 18} {C + 40} {C + 38} "
         f"C {C + 36} {C + 56} {C + 16} {C + 58} {C} {C + 58} "
         f"C {C - 16} {C + 58} {C - 36} {C + 56} {C - 40} {C + 38} "
         f"C {C - 44} {C + 18} {C - 30} {C + 8} {C - 22} {C - 8} "
         f"C {C - 18} {C - 22} {C - 14} {C - 40} {C} {C - 40} Z")
    stem = line(f"M {C} {C - 38} Q {C - 2} {C - 50} {C - 8} {C - 56}", BROWN, 7)
    return (stem + leaf(C + 14, C - 48, 26, 10, -20) + path(d, "#c0e04a", INK, SW)
            + gloss_ellipse(C - 22, C + 18, 6, 12, 15) + eyes(C, C + 24, 11, 5)
            + cheeks(C, C + 34, 20, 5) + smile(C, C + 34, 11))


def cherries():
    stems = (line(f"M {C - 22} {C + 20} Q {C - 16} {C - 20} {C + 6} {C - 46}", "#5c8a2e", 6)
             + line(f"M {C + 24} {C + 24} Q {C + 22} {C - 14} {C + 6} {C - 46}", "#5c8a2e", 6))
    cherry = lambda x, y: (circle(x, y, 24, "#e0314b", INK, SW)
                           + gloss_ellipse(x - 9, y - 9, 6, 9, 30))
    return (stems + leaf(C + 22, C - 46, 30, 12, -15) + cherry(C - 22, C + 28)
            + cherry(C + 24, C + 32) + eyes(C - 22, C + 30, 7, 3.8) + eyes(C + 24, C + 34, 7, 3.8)
            + smile(C - 22, C + 38, 8, 3) + smile(C + 24, C + 42, 8, 3))


def watermelon():
    rind = f"M {C - 56} {C - 16} A 56 56 0 0 0 {C + 56} {C - 16} Z"
    flesh = f"M {C - 46} {C - 16} A 46 46 0 0 0 {C + 46} {C - 16} Z"
    seeds = "".join(ellipse(C + dx, C + dy, 3, 5, "#3b3350", None, 0, rot=dx * 0.6)
                    for dx, dy in ((-26, 0), (-10, 6), (10, 6), (26, 0), (-18, 18), (18, 18),
                                   (0, 20)))
    return (path(rind, GREEN, INK, SW) + path(f"M {C - 50} {C - 16} A 50 50 0 0 0 {C + 50} "
                                              f"{C - 16} Z", "#eafcd0", None, 0)
            + path(flesh, "#ff6b81", None, 0) + line(f"M {C - 56} {C - 16} L {C + 56} {C - 16}",
                                                     INK, SW)
            + seeds + eyes(C, C - 4, 14, 5) + smile(C, C + 6, 10, 3.5))


# ---- stars -----------------------------------------------------------------------------------

def star_gold():
    return (star(C, C + 4, 58, YELLOW, INK, SW, 0.52)
            + star(C - 14, C - 8, 10, WHITE, None, 0, 0.5, 'opacity="0.6"')
            + eyes(C, C + 2, 12, 6) + cheeks(C, C + 14, 22, 6) + smile(C, C + 16, 14))


def star_pink():
    dots = "".join(circle(C + dx, C + dy, r, WHITE, None, 0, 'opacity="0.75"')
                   for dx, dy, r in ((-20, -4, 4), (16, -14, 3), (22, 16, 4), (-8, 24, 3),
                                     (4, 2, 5), (0, -30, 3)))
    return (star(C, C + 4, 58, PINK, INK, SW, 0.5) + star(C, C + 4, 30, light(PINK, 0.35), None,
                                                          0, 0.5) + dots)


def shooting_star():
    trail = ""
    for i, col in enumerate((RED, ORANGE, YELLOW, GREEN, SKY)):
        off = (i - 2) * 9
        d = f"M {C - 54} {C + 44 + off} Q {C - 20} {C + 30 + off} {C + 6} {C + 4 + off}"
        trail += line(d, INK, 11) + line(d, col, 7)
    return (trail + star(C + 18, C - 12, 40, YELLOW, INK, SW, 0.5)
            + eyes(C + 18, C - 14, 9, 4.5) + smile(C + 18, C - 4, 10, 3.5))


def star_rainbow():
    out = star(C, C + 4, 58, RED, INK, SW, 0.5)
    for i, col in enumerate((ORANGE, YELLOW, GREEN, SKY, PURPLE)):
        out += star(C, C + 4, 58 - (i + 1) * 9, col, None, 0, 0.5)
    return out + star(C, C + 4, 8, WHITE, None, 0, 0.5)


# ---- vehicles --------------------------------------------------------------------------------

def car():
    body = path(rounded_poly([(C - 56, C + 26), (C - 56, C + 2), (C - 36, C - 2), (C - 20, C - 30),
                              (C + 24, C - 30), (C + 40, C - 2), (C + 56, C + 4),
                              (C + 56, C + 26)], 9), RED, INK, SW)
    windows = (path(rounded_poly([(C - 28, C - 4), (C - 16, C - 23), (C - 2, C - 23),
                                  (C - 2, C - 4)], 4), light(SKY, 0.5), INK, SW * 0.7)
               + path(rounded_poly([(C + 6, C - 4), (C + 6, C - 23), (C + 20, C - 23),
                                    (C + 32, C - 4)], 4), light(SKY, 0.5), INK, SW * 0.7))
    lamp = circle(C + 48, C + 10, 5, YELLOW, INK, SW * 0.6)
    return (body + windows + lamp + wheel(C - 30, C + 28, 14) + wheel(C + 30, C + 28, 14)
            + line(f"M {C - 44} {C + 6} L {C + 40} {C + 6}", WHITE, 4, 'opacity="0.5"'))


def bus():
    body = rect(C - 58, C - 38, 116, 66, 14, YELLOW, INK, SW)
    windows = "".join(rect(C - 48 + i * 24, C - 28, 18, 22, 4, light(SKY, 0.5), INK, SW * 0.6)
                      for i in range(4))
    stripe = rect(C - 58, C + 4, 116, 8, 0, ORANGE, None, 0)
    return (body + stripe + line(f"M {C - 58} {C + 4} H {C + 58} M {C - 58} {C + 12} H {C + 58}",
                                  INK, 2.5)
            + windows + circle(C + 50, C + 20, 4.5, WHITE, INK, SW * 0.5)
            + wheel(C - 32, C + 32, 14) + wheel(C + 32, C + 32, 14))


def train():
    smoke = (circle(C - 30, C - 52, 9, WHITE, INK, 4) + circle(C - 18, C - 56, 7, WHITE, INK, 4))
    chimney = rect(C - 38, C - 44, 16, 24, 4, dark(RED, 0.1), INK, SW)
    boiler = rect(C - 54, C - 22, 66, 40, 12, BLUE, INK, SW)
    cab = rect(C + 6, C - 42, 48, 60, 8, RED, INK, SW)
    roof = rect(C + 2, C - 48, 56, 12, 5, dark(RED, 0.25), INK, SW)
    window = rect(C + 16, C - 32, 28, 20, 5, light(SKY, 0.5), INK, SW * 0.6)
    base = rect(C - 58, C + 14, 116, 12, 5, "#4a4458", INK, SW)
    return (smoke + chimney + boiler + cab + roof + window + base
            + wheel(C - 36, C + 34, 12) + wheel(C - 8, C + 34, 12) + wheel(C + 32, C + 32, 15)
            + gloss_ellipse(C - 30, C - 12, 16, 4))


def rocket():
    body_d = (f"M {C} {C - 58} C {C + 26} {C - 40} {C + 26} {C} {C + 20} {C + 28} "
              f"L {C - 20} {C + 28} C {C - 26} {C} {C - 26} {C - 40} {C} {C - 58} Z")
    fins = (path(rounded_poly([(C - 20, C + 4), (C - 40, C + 30), (C - 20, C + 28)], 4), RED, INK,
                 SW)
            + path(rounded_poly([(C + 20, C + 4), (C + 40, C + 30), (C + 20, C + 28)], 4), RED,
                   INK, SW))
    flame = (path(f"M {C - 14} {C + 30} Q {C} {C + 66} {C + 14} {C + 30} Z", ORANGE, INK, SW * 0.8)
             + path(f"M {C - 7} {C + 31} Q {C} {C + 50} {C + 7} {C + 31} Z", YELLOW, None, 0))
    nose = path(f"M {C - 15} {C - 40} Q {C} {C - 62} {C + 15} {C - 40} Q {C} {C - 46} "
                f"{C - 15} {C - 40} Z", RED, None, 0)
    return group(flame + fins + path(body_d, "#f1f3f5", INK, SW) + nose
                 + circle(C, C - 14, 12, light(SKY, 0.3), INK, SW * 0.8)
                 + gloss_ellipse(C - 4, C - 18, 4, 3),
                 f"rotate(30 {C} {C})")


def boat():
    water = path(f"M {C - 60} {C + 46} Q {C - 45} {C + 38} {C - 30} {C + 46} Q {C - 15} {C + 54} "
                 f"{C} {C + 46} Q {C + 15} {C + 38} {C + 30} {C + 46} Q {C + 45} {C + 54} "
                 f"{C + 60} {C + 46} L {C + 60} {C + 58} L {C - 60} {C + 58} Z", SKY, INK, SW)
    hull = path(rounded_poly([(C - 50, C + 16), (C + 50, C + 16), (C + 34, C + 42),
                              (C - 34, C + 42)], 6), ORANGE, INK, SW)
    mast = rect(C - 3, C - 54, 6, 72, 3, BROWN, INK, SW * 0.6)
    sail1 = path(rounded_poly([(C + 6, C - 50), (C + 44, C + 8), (C + 6, C + 8)], 5), WHITE, INK,
                 SW)
    sail2 = path(rounded_poly([(C - 6, C - 38), (C - 6, C + 8), (C - 36, C + 8)], 5), PINK, INK,
                 SW)
    flag = path(rounded_poly([(C + 3, C - 58), (C + 22, C - 52), (C + 3, C - 46)], 2), RED, INK,
                SW * 0.5)
    return mast + flag + sail1 + sail2 + hull + water + circle(C - 18, C + 28, 5, WHITE, INK, 3)


def plane():
    body = path(f"M {C - 50} {C - 6} Q {C - 50} {C - 20} {C - 30} {C - 18} L {C + 30} {C - 16} "
                f"Q {C + 54} {C - 14} {C + 54} {C + 2} Q {C + 54} {C + 16} {C + 30} {C + 16} "
                f"L {C - 30} {C + 12} Q {C - 50} {C + 10} {C - 50} {C - 6} Z", SKY, INK, SW)
    wing_top = path(rounded_poly([(C - 6, C - 16), (C + 14, C - 16), (C - 4, C - 50),
                                  (C - 22, C - 50)], 5), BLUE, INK, SW)
    wing_low = path(rounded_poly([(C - 6, C + 12), (C + 14, C + 12), (C - 4, C + 44),
                                  (C - 22, C + 44)], 5), BLUE, INK, SW)
    tail = path(rounded_poly([(C - 48, C - 10), (C - 40, C - 40), (C - 28, C - 40),
                              (C - 30, C - 14)], 4), RED, INK, SW)
    prop = (ellipse(C + 58, C + 1, 5, 24, "#868e96", INK, SW * 0.6)
            + circle(C + 56, C + 1, 5, RED, INK, SW * 0.6))
    windows = "".join(circle(C + x, C - 2, 5, WHITE, INK, 3) for x in (-22, -8, 6, 20))
    return (wing_low + tail + body + wing_top + windows + prop
            + line(f"M {C - 36} {C - 12} L {C + 30} {C - 10}", WHITE, 3.5, 'opacity="0.5"'))


STICKERS = [
    ("star-gold", star_gold, "gold star with a smile"),
    ("lion", lion, "lion"),
    ("apple", apple, "apple with a smile"),
    ("car", car, "red car"),
    ("frog", frog, "frog"),
    ("strawberry", strawberry, "strawberry"),
    ("rocket", rocket, "rocket with a flame"),
    ("elephant", elephant, "elephant"),
    ("banana", banana, "banana"),
    ("star-pink", star_pink, "pink glitter star"),
    ("bus", bus, "yellow bus"),
    ("owl", owl, "owl"),
    ("cherries", cherries, "two cherries"),
    ("boat", boat, "sailing boat on a wave"),
    ("penguin", penguin, "penguin"),
    ("shooting-star", shooting_star, "shooting star with a rainbow trail"),
    ("pear", pear, "pear"),
    ("train", train, "steam train"),
    ("ladybug", ladybug, "ladybug"),
    ("watermelon", watermelon, "watermelon slice"),
    ("plane", plane, "propeller plane"),
    ("bunny", bunny, "bunny"),
    ("star-rainbow", star_rainbow, "rainbow star"),
    ("turtle", turtle, "turtle"),
]


# ---- more animals, sky, sweets and garden ----------------------------------------------------

def animal_face(fur, ears, cy=C + 8, r=40, snout=None):
    """A round face with its ears (drawn behind), eyes, cheeks and a smile."""
    return (ears + circle(C, cy, r, fur, INK, SW) + (snout or "")
            + eyes(C, cy - 8, 14) + cheeks(C, cy + 8, 24) + smile(C, cy + 14, 12))


def cat():
    fur = "#ffb366"
    ears = "".join(path(rounded_poly([(C + sx * 40, C - 6), (C + sx * 34, C - 52),
                                      (C + sx * 8, C - 28)], 5), fur, INK, SW) for sx in (-1, 1))
    nose = path(rounded_poly([(C - 5, C + 8), (C + 5, C + 8), (C, C + 13)], 2), PINK, INK, 2.5)
    whiskers = "".join(line(f"M {C + sx * 18} {C + 14 + dy} L {C + sx * 40} {C + 10 + dy * 2}",
                            INK, 2.5) for sx in (-1, 1) for dy in (-3, 4))
    return animal_face(fur, ears) + nose + whiskers


def dog():
    fur = "#e8c39e"
    ears = (ellipse(C - 40, C + 2, 13, 28, BROWN, INK, SW, rot=15)
            + ellipse(C + 40, C + 2, 13, 28, BROWN, INK, SW, rot=-15))
    snout = ellipse(C, C + 22, 17, 12, light(fur, 0.5), INK, SW * 0.7) + ellipse(
        C, C + 15, 7, 5, INK, None, 0)
    return animal_face(fur, ears, snout=snout)


def bear():
    fur = "#b07a4a"
    ears = circle(C - 32, C - 28, 14, fur, INK, SW) + circle(C + 32, C - 28, 14, fur, INK, SW)
    snout = ellipse(C, C + 22, 17, 12, light(fur, 0.5), INK, SW * 0.7) + ellipse(
        C, C + 16, 7, 5, INK, None, 0)
    return animal_face(fur, ears, snout=snout)


def pig():
    fur = "#ffb3c6"
    ears = "".join(path(rounded_poly([(C + sx * 36, C - 18), (C + sx * 40, C - 46),
                                      (C + sx * 14, C - 32)], 5), fur, INK, SW) for sx in (-1, 1))
    snout = (ellipse(C, C + 20, 15, 10, dark(fur, 0.1), INK, SW * 0.7)
             + circle(C - 5, C + 20, 3, INK, None, 0) + circle(C + 5, C + 20, 3, INK, None, 0))
    return animal_face(fur, ears, snout=snout)


def mouse():
    fur = "#c9ced6"
    ears = (circle(C - 36, C - 26, 20, fur, INK, SW) + circle(C - 36, C - 26, 11, PINK, None, 0)
            + circle(C + 36, C - 26, 20, fur, INK, SW) + circle(C + 36, C - 26, 11, PINK, None, 0))
    nose = circle(C, C + 14, 5, PINK, INK, 2.5)
    return animal_face(fur, ears, r=36) + nose


def chick():
    body = circle(C, C + 8, 44, YELLOW, INK, SW)
    beak = path(rounded_poly([(C - 9, C + 8), (C + 9, C + 8), (C, C + 20)], 3), ORANGE, INK,
                SW * 0.7)
    tuft = line(f"M {C} {C - 34} Q {C - 6} {C - 50} {C + 4} {C - 52}", INK, 4)
    wings = (ellipse(C - 42, C + 16, 10, 16, dark(YELLOW, 0.08), INK, SW, rot=20)
             + ellipse(C + 42, C + 16, 10, 16, dark(YELLOW, 0.08), INK, SW, rot=-20))
    return (tuft + wings + body + eyes(C, C - 4, 15) + cheeks(C, C + 12, 26) + beak)


def duck():
    body = ellipse(C - 4, C + 22, 48, 28, WHITE, INK, SW)
    head = circle(C + 22, C - 18, 24, WHITE, INK, SW)
    beak = ellipse(C + 48, C - 12, 14, 7, ORANGE, INK, SW * 0.7)
    wing = path(f"M {C - 30} {C + 16} Q {C - 4} {C + 4} {C + 10} {C + 24} "
                f"Q {C - 10} {C + 36} {C - 30} {C + 16} Z", dark(WHITE, 0.08), INK, SW * 0.7)
    water = line(f"M {C - 58} {C + 52} Q {C - 40} {C + 44} {C - 22} {C + 52} T {C + 14} {C + 52} "
                 f"T {C + 50} {C + 52}", SKY, 7)
    return water + body + wing + head + beak + circle(C + 28, C - 24, 4.5, INK, None, 0) + cheeks(
        C + 22, C - 8, 12, 4)


def fish():
    body = ellipse(C - 6, C + 2, 42, 30, ORANGE, INK, SW)
    tail = path(rounded_poly([(C + 30, C + 2), (C + 58, C - 24), (C + 58, C + 28)], 6), ORANGE,
                INK, SW)
    fin = path(f"M {C - 14} {C - 26} Q {C} {C - 46} {C + 14} {C - 24} Z", dark(ORANGE, 0.15), INK,
               SW * 0.7)
    stripe = line(f"M {C + 8} {C - 24} Q {C + 16} {C + 2} {C + 8} {C + 28}", WHITE, 6)
    return (tail + fin + body + stripe + circle(C - 26, C - 4, 6.5, INK, None, 0)
            + circle(C - 24, C - 6, 2.3, WHITE, None, 0) + smile(C - 30, C + 12, 10)
            + gloss_ellipse(C - 14, C - 14, 10, 5, -15))


def whale():
    body = path(f"M {C - 54} {C + 10} Q {C - 54} {C - 34} {C - 6} {C - 34} "
                f"Q {C + 40} {C - 34} {C + 44} {C + 6} L {C + 58} {C - 14} L {C + 58} {C + 22} "
                f"Q {C + 40} {C + 40} {C - 6} {C + 40} Q {C - 54} {C + 40} {C - 54} {C + 10} Z",
                BLUE, INK, SW)
    belly = path(f"M {C - 48} {C + 20} Q {C - 6} {C + 40} {C + 34} {C + 20} "
                 f"Q {C - 6} {C + 30} {C - 48} {C + 20} Z", light(BLUE, 0.5), None, 0)
    spout = (line(f"M {C - 14} {C - 36} Q {C - 18} {C - 50} {C - 28} {C - 54}", SKY, 5)
             + line(f"M {C - 14} {C - 36} Q {C - 10} {C - 50} {C} {C - 54}", SKY, 5))
    return (spout + body + belly + circle(C - 30, C - 4, 5.5, INK, None, 0)
            + circle(C - 28.5, C - 5.5, 2, WHITE, None, 0) + cheeks(C - 30, C + 8, 0.1, 5)
            + smile(C - 16, C + 12, 14))


def butterfly():
    wings = (ellipse(C - 26, C - 18, 26, 22, PINK, INK, SW, rot=-20)
             + ellipse(C + 26, C - 18, 26, 22, PINK, INK, SW, rot=20)
             + ellipse(C - 22, C + 22, 18, 16, PURPLE, INK, SW, rot=20)
             + ellipse(C + 22, C + 22, 18, 16, PURPLE, INK, SW, rot=-20)
             + circle(C - 28, C - 20, 8, WHITE, None, 0, 'opacity="0.7"')
             + circle(C + 28, C - 20, 8, WHITE, None, 0, 'opacity="0.7"'))
    body = ellipse(C, C + 2, 8, 34, "#4a4458", INK, SW * 0.6)
    feelers = line(f"M {C - 3} {C - 30} Q {C - 10} {C - 48} {C - 18} {C - 50} "
                   f"M {C + 3} {C - 30} Q {C + 10} {C - 48} {C + 18} {C - 50}", INK, 3.5)
    return feelers + wings + body


def bee():
    body = ellipse(C, C + 8, 42, 32, YELLOW, INK, SW)
    stripes = "".join(line(f"M {C + x} {C - 20} Q {C + x + 5} {C + 8} {C + x} {C + 38}", INK, 9)
                      for x in (-8, 14))
    wings = (ellipse(C - 12, C - 30, 16, 20, WHITE, INK, SW * 0.7, 'opacity="0.9"', rot=-20)
             + ellipse(C + 14, C - 30, 16, 20, WHITE, INK, SW * 0.7, 'opacity="0.9"', rot=20))
    sting = path(rounded_poly([(C + 40, C + 2), (C + 56, C + 10), (C + 40, C + 16)], 2), INK)
    return (sting + wings + body + stripes + circle(C - 24, C + 2, 5.5, INK, None, 0)
            + circle(C - 22.5, C + 0.5, 2, WHITE, None, 0) + smile(C - 26, C + 16, 10))


def snail():
    foot = path(f"M {C - 56} {C + 40} Q {C - 56} {C + 26} {C - 36} {C + 26} L {C + 40} {C + 26} "
                f"Q {C + 58} {C + 26} {C + 56} {C + 40} Z", "#f2c28b", INK, SW)
    head = ellipse(C - 42, C + 8, 14, 24, "#f2c28b", INK, SW)
    shell = circle(C + 8, C - 2, 36, "#c77dff", INK, SW)
    spiral = line(f"M {C + 8} {C - 2} m -4 0 a 4 4 0 1 1 8 0 a 10 10 0 1 1 -20 0 "
                  f"a 18 18 0 1 1 36 0 a 26 26 0 1 1 -52 0", dark("#c77dff", 0.3), 4)
    feelers = line(f"M {C - 46} {C - 14} L {C - 52} {C - 34} M {C - 38} {C - 14} L {C - 34} "
                   f"{C - 34}", INK, 3.5) + circle(C - 52, C - 36, 4, INK, None, 0) + circle(
        C - 34, C - 36, 4, INK, None, 0)
    return (feelers + foot + head + shell + spiral + circle(C - 46, C + 4, 3.5, INK, None, 0)
            + circle(C - 38, C + 4, 3.5, INK, None, 0) + smile(C - 42, C + 14, 8, 3))


def sun():
    rays = "".join(group(rect(C - 6, C - 60, 12, 24, 6, ORANGE, INK, SW * 0.6),
                         f"rotate({a} {C} {C})") for a in range(0, 360, 45))
    return (rays + circle(C, C, 36, YELLOW, INK, SW) + eyes(C, C - 6, 13)
            + cheeks(C, C + 8, 22) + smile(C, C + 10, 14))


def moon():
    d = (f"M {C + 10} {C - 52} A 52 52 0 1 0 {C + 44} {C + 30} "
         f"A 40 40 0 1 1 {C + 10} {C - 52} Z")
    return (path(d, "#ffe066", INK, SW) + circle(C - 22, C - 4, 5, INK, None, 0)
            + cheeks(C - 22, C + 10, 0.1, 5) + smile(C - 14, C + 16, 12)
            + star(C + 36, C - 30, 9, WHITE, INK, 3) + star(C + 44, C + 2, 6, WHITE, INK, 3))


def rainbow():
    out = ""
    for i, col in enumerate((RED, ORANGE, YELLOW, GREEN, SKY, PURPLE)):
        r = 54 - i * 8
        out += line(f"M {C - r} {C + 24} A {r} {r} 0 0 1 {C + r} {C + 24}", INK, 9)
        out += line(f"M {C - r} {C + 24} A {r} {r} 0 0 1 {C + r} {C + 24}", col, 6)
    clouds = "".join(union([U_circle(x - 10, C + 30, 12), U_circle(x + 8, C + 28, 14),
                            U_ellipse(x, C + 36, 22, 10)], WHITE, INK, SW) for x in (C - 46, C + 46))
    return out + clouds


def cloud():
    body = union([U_circle(C - 26, C + 8, 24), U_circle(C + 4, C - 10, 32), U_circle(C + 32, C + 6,
                                                                                        24),
                  U_ellipse(C, C + 22, 54, 20)], WHITE, INK, SW)
    return body + eyes(C, C + 4, 14) + cheeks(C, C + 16, 24) + smile(C, C + 18, 12)


def heart():
    return (path(heart_d(C, C + 4, 100, 96), RED, INK, SW)
            + gloss_ellipse(C - 26, C - 18, 9, 14, -30) + eyes(C, C - 2, 14)
            + cheeks(C, C + 10, 24) + smile(C, C + 12, 12))


def flower():
    petals = "".join(circle(C + 28 * math.cos(a), C - 8 + 28 * math.sin(a), 18, PINK, INK, SW)
                     for a in [i * math.pi / 3 for i in range(6)])
    stem = line(f"M {C} {C + 16} Q {C + 4} {C + 40} {C} {C + 58}", GREEN, 8)
    return (stem + leaf(C + 16, C + 42, 26, 10, -30) + petals + circle(C, C - 8, 20, YELLOW, INK,
                                                                         SW)
            + eyes(C, C - 12, 8, 4) + smile(C, C - 4, 9, 3))


def orange():
    return (circle(C, C + 6, 46, ORANGE, INK, SW) + leaf(C + 14, C - 42, 26, 10, -20)
            + gloss_ellipse(C - 24, C - 12, 8, 14, 20) + eyes(C, C + 4, 13, 5.5)
            + cheeks(C, C + 16, 24, 5) + smile(C, C + 18, 12))


def lemon():
    return (ellipse(C, C + 4, 52, 36, "#ffe066", INK, SW, rot=-15)
            + gloss_ellipse(C - 24, C - 8, 7, 13, 40) + eyes(C, C + 2, 13, 5.5)
            + cheeks(C, C + 14, 24, 5) + smile(C, C + 16, 12))


def carrot():
    d = f"M {C - 18} {C - 22} L {C + 18} {C - 22} L {C + 2} {C + 56} Q {C} {C + 60} {C - 2} {C + 56} Z"
    tops = "".join(leaf(C + dx, C - 38, 24, 9, rot) for dx, rot in ((-10, -70), (0, -90),
                                                                     (10, -110)))
    lines = line(f"M {C - 10} {C + 2} L {C - 2} {C + 2} M {C + 4} {C + 22} L {C + 10} {C + 22}",
                 dark(ORANGE, 0.3), 3.5)
    return tops + path(d, ORANGE, INK, SW) + lines + eyes(C, C - 10, 8, 4.5) + smile(C, C - 2, 8, 3)


def grapes():
    berries = "".join(circle(C + x, C + y, 15, PURPLE, INK, SW)
                      for x, y in ((-24, -14), (0, -14), (24, -14), (-12, 8), (12, 8), (0, 30)))
    return (line(f"M {C} {C - 28} Q {C + 2} {C - 44} {C + 10} {C - 52}", BROWN, 7)
            + leaf(C - 18, C - 40, 28, 11, 20) + berries
            + "".join(circle(C + x - 5, C + y - 5, 4, WHITE, None, 0, 'opacity="0.6"')
                      for x, y in ((-24, -14), (0, -14), (24, -14), (-12, 8), (12, 8), (0, 30))))


def cupcake():
    cup = path(f"M {C - 40} {C + 4} L {C + 40} {C + 4} L {C + 30} {C + 54} L {C - 30} {C + 54} Z",
               SKY, INK, SW)
    ridges = "".join(line(f"M {C + x} {C + 8} L {C + x * 0.8} {C + 50}", dark(SKY, 0.2), 3)
                     for x in (-20, 0, 20))
    icing = union([U_circle(C - 26, C - 4, 18), U_circle(C, C - 14, 24), U_circle(C + 26, C - 4,
                                                                                    18)],
                  PINK, INK, SW)
    cherry = circle(C, C - 42, 9, RED, INK, SW * 0.7)
    sprinkles = "".join(line(f"M {C + x} {C + y} l 5 -3", col, 4) for x, y, col in
                        ((-24, -6, YELLOW), (-6, -20, WHITE), (12, -8, YELLOW), (26, -2, WHITE)))
    return cup + ridges + icing + sprinkles + cherry + eyes(C, C + 22, 11, 4.5) + smile(C, C + 32,
                                                                                         10)


def ice_cream():
    cone = path(f"M {C - 26} {C} L {C + 26} {C} L {C} {C + 60} Z", "#e0a96d", INK, SW)
    grid = line(f"M {C - 16} {C + 8} L {C + 10} {C + 34} M {C + 16} {C + 8} L {C - 10} {C + 34}",
                dark("#e0a96d", 0.25), 3)
    scoop = union([U_circle(C, C - 20, 30), U_ellipse(C, C, 34, 10)], "#ffc2d6", INK, SW)
    return (cone + grid + scoop + circle(C + 4, C - 52, 8, RED, INK, SW * 0.7)
            + eyes(C, C - 20, 11, 4.5) + cheeks(C, C - 10, 18, 4) + smile(C, C - 10, 10))


MORE_STICKERS = [
    ("cat", cat, "cat"), ("sun", sun, "smiling sun"), ("orange", orange, "orange"),
    ("dog", dog, "puppy"), ("heart", heart, "smiling heart"), ("cupcake", cupcake, "cupcake"),
    ("fish", fish, "orange fish"), ("rainbow", rainbow, "rainbow on two clouds"),
    ("bear", bear, "bear"), ("lemon", lemon, "lemon"), ("butterfly", butterfly, "butterfly"),
    ("moon", moon, "crescent moon with stars"), ("pig", pig, "pig"),
    ("ice-cream", ice_cream, "ice cream cone"), ("bee", bee, "bee"),
    ("flower", flower, "flower"), ("duck", duck, "duck on the water"),
    ("carrot", carrot, "carrot"), ("snail", snail, "snail"), ("cloud", cloud, "smiling cloud"),
    ("mouse", mouse, "mouse"), ("grapes", grapes, "bunch of grapes"), ("chick", chick, "chick"),
    ("whale", whale, "whale"),
]


# ---- the book ---------------------------------------------------------------------------------

def book_picture():
    """The picture to decorate: 7 x 5.5 units, a framed page of sky, hills, a tree, a pond
    and a path, calm enough that stickers stand out on it."""
    w, h = 700, 550
    fr = 22
    sky = rect(fr, fr, w - 2 * fr, h - 2 * fr, 20, "#bfe6ff", None, 0)
    clip = (f'<clipPath id="page"><rect x="{fr}" y="{fr}" width="{w - 2 * fr}" '
            f'height="{h - 2 * fr}" rx="20"/></clipPath>')
    scene = (
        circle(600, 100, 44, YELLOW, INK, OUT * 0.7)
        + "".join(line(f"M {600 + 62 * c} {100 + 62 * s} L {600 + 80 * c} {100 + 80 * s}",
                       YELLOW, 8) for c, s in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7),
                                               (-0.7, -0.7), (0, -1), (0.7, -0.7), (-1, 0)))
        + union([U_circle(150, 110, 30), U_circle(185, 95, 36), U_circle(222, 112, 28),
                 U_rect(130, 110, 110, 30, 15)], WHITE, INK, OUT * 0.6)
        + union([U_circle(400, 150, 22), U_circle(428, 138, 28), U_circle(456, 152, 20),
                 U_rect(385, 150, 88, 22, 11)], WHITE, INK, OUT * 0.6)
        + path(f"M 0 330 Q 160 250 330 320 Q 500 390 700 290 L 700 {h} L 0 {h} Z", "#8fd96b",
               INK, OUT * 0.7)
        + path(f"M 0 400 Q 200 350 380 410 Q 560 460 700 400 L 700 {h} L 0 {h} Z", "#6cc24a",
               INK, OUT * 0.7)
        + path("M 300 550 Q 330 470 390 440 Q 430 420 470 420 L 500 420 Q 440 440 420 470 "
               "Q 400 510 420 550 Z", "#f3d9a4", INK, OUT * 0.6)
        + ellipse(560, 470, 90, 32, "#7cc8f2", INK, OUT * 0.6)
        + ellipse(540, 462, 40, 8, WHITE, None, 0, 'opacity="0.5"')
        + rect(116, 250, 26, 110, 8, BROWN, INK, OUT * 0.7)
        + union([U_circle(129, 210, 52), U_circle(92, 250, 36), U_circle(166, 250, 36)],
                "#4fb34a", INK, OUT * 0.7)
        + "".join(circle(x, y, 8, RED, INK, 3) for x, y in ((110, 200), (150, 230), (100, 255)))
        + "".join(flower(x, y, col) for x, y, col in ((60, 470, PINK), (220, 500, YELLOW),
                                                      (250, 440, PURPLE), (640, 380, PINK)))
    )
    frame = (rect(4, 10, w - 8, h - 10, 30, INK, None, 0, 'opacity="0.2"')
             + rect(4, 4, w - 8, h - 8, 30, "#ffb870", INK, OUT)
             + rect(fr, fr, w - 2 * fr, h - 2 * fr, 20, None, INK, OUT * 0.6))
    return frame + clip + sky + group(scene, extra='clip-path="url(#page)"') + rect(
        fr, fr, w - 2 * fr, h - 2 * fr, 20, None, INK, OUT * 0.6)


def flower(x, y, col):
    petals = "".join(circle(x + 9 * dx, y + 9 * dy, 7, col, INK, 2.5)
                     for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1)))
    return line(f"M {x} {y + 10} L {x} {y + 34}", "#3f8f3a", 4) + petals + circle(x, y, 5,
                                                                                   YELLOW, INK, 2)


def tray():
    """The shelf the stickers wait on: as wide as the backgrounds (18.6 units), 1.8 tall."""
    w, h = 1860, 180
    return (rect(0, 14, w, h - 14, 0, dark("#ffd8a8", 0.25), None, 0)
            + rect(0, 8, w, h - 22, 0, "#ffe8cc", None, 0)
            + line(f"M 0 8 H {w}", INK, OUT) + line(f"M 0 {h - 14} H {w}", INK, OUT * 0.6)
            + "".join(circle(x, 40, 4, dark("#ffd8a8", 0.15), None, 0)
                      for x in range(40, w, 120)))


def icon_stickers():
    return group(star(0, 2, 34, YELLOW, INK, 7, 0.5) + circle(-7, 0, 3.5, INK, None, 0)
                 + circle(7, 0, 3.5, INK, None, 0)
                 + line("M -7 9 Q 0 15 7 9", INK, 3.5))


def pictures():
    sheet = Sheet("Stickers")
    for name, draw, note in STICKERS + MORE_STICKERS:
        # Drawn on the full square, then shrunk so the border and shadow stay inside it.
        body = group(draw(), f"translate({C} {C}) scale({FIT}) translate({-C} {-C})")
        sheet.add(f"pictures/stickers/{name}", 1.3, 1.3,
                  group(body, extra='filter="url(#cut)"'),
                  f"sticker: {note}, die-cut with a white border", defs=CUT)
        sheet.add(f"pictures/stickers/{name}-locked", 1.3, 1.3,
                  group(body, extra='filter="url(#locked)"'),
                  f"sticker not yet earned: grey silhouette of the {note}", defs=LOCKED)
    sheet.add("pictures/stickers/book", 7, 5.5, book_picture(),
              "the picture the child decorates: framed meadow page, the frame 0.22 wide")
    sheet.add("pictures/stickers/hint-plate", 5.6, 1.9,
              rect(8, 12, 544, 170, 40, INK, None, 0, 'opacity="0.18"')
              + rect(8, 6, 544, 170, 40, "#fffdf5", INK, 6),
              "light plate under the empty book's words on how to earn a sticker")
    sheet.add("pictures/stickers/tray", 18.6, 1.8, tray(),
              "the sticker shelf along the bottom of the sticker book, as wide as the backgrounds")
    # Drawn as the other round buttons are, with its outline and lip inside the picture; the
    # canvas is 1.54 across so the face keeps a radius of 0.6, the size the menu places.
    sheet.add("pictures/buttons/stickers", 1.54, 1.54,
              round_icon_button(PINK, group(icon_stickers(), "translate(0 2) scale(1.05)"), 154),
              "round button: sticker book (smiling star)")
    return sheet.items
