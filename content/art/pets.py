"""The four pets (every frame their animation sets use), their houses and the app icon.

A pet is drawn sitting, facing the child, in a 4 x 4 unit box with its paws on the bottom
edge. All frames of one pet share the same body and head so the animation only changes the
face. The open-mouth picture for the first words game is the chewing face drawn smaller
(see OPEN_SIZE).
"""
from __future__ import annotations

import math
from dataclasses import dataclass

from artlib import (GREEN, INK, OUT, PINK, PURPLE, RED, SKY, WHITE, YELLOW, Sheet, bone,
                    circle, dark, ellipse, fish, fmt, group, light, line, outlined_line, path,
                    paw_print, raised_rect, rect, rounded_poly, shadow_ellipse, star, text)

PET_SIZE = 4.0
# The first words game swaps the closed pet (shown at scale 0.55-0.6) for the open-mouth
# picture at scale 0.9-0.92 while a word is dragged; drawn this size the pet keeps its size.
OPEN_SIZE = 2.6
MOUTH = "#9b2c48"
TONGUE = "#ff8fab"
NOSE_PINK = "#ff8fab"


@dataclass
class Pet:
    name: str
    kind: str  # "dog" or "cat"
    fur: str
    ear: str  # ear / marking colour
    muzzle: str
    collar: str
    tag: str
    ears: str  # "floppy", "pointy" or "cat"
    paws: str = ""
    tail_tip: str = ""


PETS = [
    Pet("coda", "dog", "#f5b755", "#a8622e", "#fff1d6", RED, YELLOW, "floppy"),
    Pet("luna", "cat", "#a9acd9", "#7c7fb8", "#f8f7ff", PURPLE, YELLOW, "cat", paws="#f8f7ff"),
    Pet("patch", "cat", "#fffaf2", "#f59a3e", "#fffaf2", GREEN, YELLOW, "cat",
        tail_tip="#f59a3e"),
    Pet("rusty", "dog", "#e0743c", "#8f4424", "#fff1e0", SKY, YELLOW, "pointy",
        paws="#fff1e0", tail_tip="#fff1e0"),
]

HEAD = (200, 146, 122, 102)  # cx, cy, rx, ry


def head_ellipse(fill, stroke=INK, sw=OUT):
    cx, cy, rx, ry = HEAD
    return ellipse(cx, cy, rx, ry, fill, stroke, sw)


def mirror(d_left: str) -> str:
    """Mirror a path of absolute x/y pairs about x = 200 (M/L/C/Q/Z commands only)."""
    out = []
    tokens = d_left.replace(",", " ").split()
    is_x = True
    for t in tokens:
        if t.isalpha():
            out.append(t)
            is_x = True
            continue
        v = float(t)
        out.append(fmt(400 - v) if is_x else fmt(v))
        is_x = not is_x
    return " ".join(out)


def both(d_left, fill, stroke=INK, sw=OUT, extra=""):
    return path(d_left, fill, stroke, sw, extra) + path(mirror(d_left), fill, stroke, sw, extra)


def tail(p: Pet) -> str:
    if p.kind == "cat":
        d = "M 258 338 C 330 352 372 300 352 236 C 344 208 318 200 306 218"
        body = outlined_line(d, p.fur, 28)
        if p.tail_tip:
            # stripes across the tail, kept inside it by drawing them as the tail's own stroke
            body += line("M 352 236 C 344 208 318 200 306 218", p.tail_tip, 28)
        return body
    d = "M 262 322 C 318 318 342 282 336 236"
    body = outlined_line(d, p.fur, 32)
    if p.tail_tip:
        body += line("M 338 262 C 338 252 337 244 336 236", p.tail_tip, 32)
    return body


def body(p: Pet) -> str:
    paws = p.paws or p.fur
    out = [shadow_ellipse(200, 388, 128, 11)]
    out.append(tail(p))
    out.append(ellipse(122, 338, 48, 42, p.fur))
    out.append(ellipse(278, 338, 48, 42, p.fur))
    out.append(ellipse(200, 292, 94, 88, p.fur))
    out.append(ellipse(200, 312, 56, 62, p.muzzle, None, 0))
    for cx in (160, 240):
        out.append(ellipse(cx, 368, 36, 23, paws))
        for dx in (-11, 11):
            out.append(line(f"M {cx + dx} 360 L {cx + dx} 372", INK, 5))
    # collar and tag, under the chin
    out.append(outlined_line("M 118 228 Q 200 292 282 228", p.collar, 20, OUT * 0.8))
    if p.kind == "cat":
        out.append(circle(200, 276, 15, p.tag, INK, OUT * 0.8))
        out.append(line("M 190 280 L 210 280", INK, 4))
        out.append(circle(200, 287, 3, INK, None, 0))
    else:
        out.append(path("M 186 266 L 214 266 L 214 284 Q 200 296 186 284 Z", p.tag, INK,
                        OUT * 0.8))
    return "".join(out)


def ears_behind(p: Pet) -> str:
    if p.ears == "cat":
        outer = "M 96 118 Q 86 44 108 22 Q 122 14 136 28 L 184 66 Z"
        inner = "M 112 96 Q 106 56 116 40 Q 122 34 130 42 L 160 70 Z"
        # patch's right ear carries her dark patch
        right = "#55506a" if p.name == "patch" else p.fur
        return (path(outer, p.fur) + path(mirror(outer), right)
                + both(inner, NOSE_PINK, None, 0))
    if p.ears == "pointy":
        outer = "M 92 128 Q 74 42 96 12 Q 108 2 122 14 L 182 70 Z"
        inner = "M 108 104 Q 98 56 110 34 Q 116 28 124 36 L 158 72 Z"
        return both(outer, p.ear) + both(inner, light(p.ear, 0.55), None, 0)
    return ""


def ears_front(p: Pet) -> str:
    if p.ears != "floppy":
        return ""
    ear = "M 128 62 C 84 50 48 110 58 184 C 64 226 104 230 114 200 C 124 168 122 118 154 78 Z"
    return both(ear, p.ear)


def markings(p: Pet) -> str:
    """Fur marks on the head, clipped to it."""
    cx, cy, rx, ry = HEAD
    clip = (f'<clipPath id="headclip"><ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"/>'
            "</clipPath>")
    marks = ""
    if p.name == "patch":
        marks = (path("M 60 60 C 120 40 190 70 196 118 C 200 160 150 180 110 170 "
                      "C 80 162 60 120 60 60 Z", p.ear, None, 0)
                 + path("M 250 30 C 300 30 340 60 330 100 C 300 110 262 88 250 30 Z",
                        "#55506a", None, 0))
    elif p.name == "rusty":
        marks = ellipse(258, 128, 46, 40, p.ear, None, 0, rot=-20)
    elif p.name == "luna":
        marks = path("M 206 60 A 26 26 0 1 0 224 104 A 20 20 0 1 1 206 60 Z", "#fff3a8",
                     None, 0)
    elif p.name == "coda":
        marks = path("M 186 46 Q 200 40 214 46 Q 210 100 200 150 Q 190 100 186 46 Z",
                     p.muzzle, None, 0)
    return clip + group(marks, extra='clip-path="url(#headclip)"') + head_ellipse(None)


def muzzle(p: Pet) -> str:
    if p.kind == "dog":
        return ellipse(200, 194, 64, 44, p.muzzle, None, 0)
    return ellipse(182, 200, 28, 23, p.muzzle, None, 0) + ellipse(218, 200, 28, 23, p.muzzle,
                                                                 None, 0)


EYE_L, EYE_R, EYE_Y = 150, 250, 136


def eyes(expr: str) -> str:
    out = []
    for ex in (EYE_L, EYE_R):
        if expr == "blink":
            out.append(line(f"M {ex - 20} {EYE_Y} Q {ex} {EYE_Y + 14} {ex + 20} {EYE_Y}",
                            INK, 9))
        elif expr == "happy":
            out.append(line(f"M {ex - 20} {EYE_Y + 6} Q {ex} {EYE_Y - 20} {ex + 20} "
                            f"{EYE_Y + 6}", INK, 9))
        else:
            out.append(ellipse(ex, EYE_Y, 20, 24, INK, None, 0))
            dy = 4 if expr == "sad" else 0
            out.append(circle(ex - 6, EYE_Y - 9 + dy, 7.5, WHITE, None, 0))
            out.append(circle(ex + 7, EYE_Y + 9 + dy, 3.5, WHITE, None, 0))
    if expr == "sad":
        out.append(line(f"M {EYE_L - 24} {EYE_Y - 28} Q {EYE_L - 4} {EYE_Y - 38} "
                        f"{EYE_L + 18} {EYE_Y - 46}", INK, 7))
        out.append(line(f"M {EYE_R + 24} {EYE_Y - 28} Q {EYE_R + 4} {EYE_Y - 38} "
                        f"{EYE_R - 18} {EYE_Y - 46}", INK, 7))
    return "".join(out)


def nose_and_mouth(p: Pet, expr: str) -> str:
    out = []
    if p.kind == "dog":
        nose = ("M 176 170 Q 200 160 224 170 Q 228 180 214 190 Q 200 200 186 190 "
                "Q 172 180 176 170 Z")
        out.append(path(nose, INK, INK, 4))
        out.append(ellipse(193, 172, 8, 4, WHITE, None, 0, 'opacity="0.75"'))
        top = 196
    else:
        out.append(path("M 186 178 Q 200 172 214 178 Q 210 190 200 194 Q 190 190 186 178 Z",
                        NOSE_PINK, INK, 6))
        top = 194
        for side in (-1, 1):
            for y0, y1 in ((196, 188), (208, 212)):
                x0 = 200 + side * 44
                x1 = 200 + side * 98
                out.append(line(f"M {x0} {y0} L {x1} {y1}", INK, 4, 'opacity="0.8"'))
    stem = top + 10
    if expr in ("chew", "happy"):
        wide = 36 if expr == "happy" else 28
        bottom = 246 if expr == "happy" else 240
        mouth = (f"M {200 - wide} {stem} Q 200 {stem + 6} {200 + wide} {stem} "
                 f"Q {200 + wide - 2} {bottom} 200 {bottom} Q {200 - wide + 2} {bottom} "
                 f"{200 - wide} {stem} Z")
        out.append(line(f"M 200 {top} L 200 {stem + 3}", INK, 7))
        out.append(f'<clipPath id="mouthclip"><path d="{mouth}"/></clipPath>')
        out.append(path(mouth, MOUTH, None, 0))
        out.append(group(ellipse(200, bottom - 2, wide * 0.62, 15, TONGUE, None, 0),
                         extra='clip-path="url(#mouthclip)"'))
        out.append(path(mouth, None, INK, 7))
    elif expr == "sad":
        out.append(line(f"M 200 {top} L 200 {stem}", INK, 7))
        out.append(line(f"M 178 {stem + 18} Q 200 {stem + 2} 222 {stem + 18}", INK, 7))
    else:
        out.append(line(f"M 200 {top} L 200 {stem}", INK, 7))
        out.append(line(f"M 200 {stem} Q 188 {stem + 16} 174 {stem + 6}", INK, 7))
        out.append(line(f"M 200 {stem} Q 212 {stem + 16} 226 {stem + 6}", INK, 7))
    return "".join(out)


def cheeks() -> str:
    return (ellipse(128, 186, 20, 12, PINK, None, 0, 'opacity="0.5"')
            + ellipse(272, 186, 20, 12, PINK, None, 0, 'opacity="0.5"'))


def pet_body(p: Pet, expr: str) -> str:
    return "".join([
        body(p), ears_behind(p), head_ellipse(p.fur), markings(p), muzzle(p), cheeks(),
        ears_front(p), eyes(expr), nose_and_mouth(p, expr),
    ])


EXPRESSIONS = [
    ("", "normal", "sitting, eyes open, mouth closed (idle)"),
    ("-blink", "blink", "eyes closed (blink frame)"),
    ("-chew", "chew", "mouth open (chewing frame)"),
    ("-happy", "happy", "happy eyes and big smile (Yes)"),
    ("-sad", "sad", "worried brows, small frown (No)"),
]


# ---- houses --------------------------------------------------------------------------

def kennel(wall, roof, trim, sign) -> str:
    """A dog kennel, 460 x 440, door at the bottom centre."""
    out = [shadow_ellipse(230, 424, 200, 12)]
    out.append(rect(70, 180, 320, 240, 18, wall))
    for y in (230, 280, 330, 380):
        out.append(line(f"M 78 {y} L 382 {y}", dark(wall, 0.2), 5))
    out.append(path("M 40 200 L 230 40 L 420 200 Q 430 216 412 220 L 48 220 Q 30 216 40 200 Z",
                    roof))
    out.append(line("M 120 170 L 230 80 L 340 170", light(roof, 0.3), 10, 'opacity="0.7"'))
    out.append(path("M 160 420 L 160 320 Q 160 250 230 250 Q 300 250 300 320 L 300 420 Z",
                    "#4a3560"))
    out.append(path("M 160 420 L 160 320 Q 160 250 230 250 Q 300 250 300 320 L 300 420 Z",
                    None, trim, 14))
    out.append(path("M 160 420 L 160 320 Q 160 250 230 250 Q 300 250 300 320 L 300 420", None,
                    INK, OUT * 0.6))
    out.append(sign)
    return "".join(out)


def cat_house(wall, roof, trim, window) -> str:
    """A round-topped cat house with ear-shaped points on its roof, 460 x 440."""
    out = [shadow_ellipse(230, 424, 200, 12)]
    # The ear tips stand no higher than a kennel's roof, so a caption above the houses
    # clears both kinds.
    ear = [(80, 190), (104, 44), (212, 100)]
    inner = [(110, 138), (118, 78), (172, 104)]
    for pts in (ear, [(460 - x, y) for x, y in ear]):
        out.append(path(rounded_poly(pts, 18), roof))
    for pts in (inner, [(460 - x, y) for x, y in inner]):
        out.append(path(rounded_poly(pts, 10), light(roof, 0.45), None, 0))
    body = "M 84 420 L 84 230 Q 84 110 230 110 Q 376 110 376 230 L 376 420 Z"
    out.append(path(body, wall))
    out.append(outlined_line("M 70 246 L 70 226 Q 70 92 230 92 Q 390 92 390 226 L 390 246",
                             roof, 30, OUT))
    door = "M 172 420 L 172 344 A 58 58 0 0 1 288 344 L 288 420 Z"
    out.append(path(door, "#4a3560"))
    out.append(path(door, None, trim, 14))
    out.append(path(door, None, INK, OUT * 0.6))
    out.append(rect(150, 410, 160, 18, 9, light(roof, 0.3)))
    out.append(paw_print(124, 300, 14, dark(wall, 0.12), None, None, 0))
    out.append(paw_print(336, 330, 14, dark(wall, 0.12), None, None, 0))
    out.append(window)
    return "".join(out)


def houses(sheet: Sheet) -> None:
    W, H = 4.6, 4.4
    coda = kennel("#ff8a80", "#5c7cfa", YELLOW, bone(230, 206, 120, 50, "#ffe8b0", 6))
    rusty = kennel("#74c0fc", "#f59f00", WHITE, bone(230, 206, 120, 50, "#ffe8b0", 6))
    moon = (circle(230, 214, 40, "#3b5bdb")
            + path("M 226 186 A 28 28 0 1 0 254 224 A 21 21 0 1 1 226 186 Z", "#fff3a8",
                   None, 0))
    luna = cat_house("#d0bfff", "#7048e8", YELLOW, moon)
    fish_window = circle(230, 214, 40, "#e7f5ff") + fish(230, 214, 60, 32, "#ffa94d", 4)
    patch = cat_house("#b2f2bb", "#f76707", WHITE, fish_window)
    for name, art, what in (("coda", coda, "red kennel, blue roof"),
                            ("luna", luna, "lilac cat house, moon window"),
                            ("patch", patch, "green cat house, fish window"),
                            ("rusty", rusty, "blue kennel, orange roof")):
        sheet.add(f"pictures/houses/{name}", W, H, art,
                  f"{what}; the door is at the bottom centre, about 1 unit below the middle")


def app_icon() -> str:
    """512 px: coda's face on a sunny square with a letter tile."""
    p = PETS[0]
    face = "".join([ears_behind(p), head_ellipse(p.fur), markings(p), muzzle(p), cheeks(),
                    ears_front(p), eyes("happy"), nose_and_mouth(p, "happy")])
    rays = "".join(
        path(f"M 200 200 L {200 + 320 * math.cos(a):.1f} {200 + 320 * math.sin(a):.1f} "
             f"L {200 + 320 * math.cos(a + 0.2):.1f} {200 + 320 * math.sin(a + 0.2):.1f} Z",
             "#ffe066", None, 0)
        for a in [i * 0.4 for i in range(16)])
    tile = (raised_rect(268, 262, 104, 104, 24, SKY, 10)
            + text(320, 338, "a", 86, WHITE, stroke=INK, sw=10))
    return ('<clipPath id="iconclip"><rect width="400" height="400" rx="80"/></clipPath>'
            + group(rect(0, 0, 400, 400, 0, "#ffd43b", None, 0) + rays
                    + group(face, "translate(10 40) scale(0.95)")
                    + star(330, 64, 30, WHITE, INK, 6) + star(60, 330, 22, WHITE, INK, 6)
                    + tile, extra='clip-path="url(#iconclip)"')
            + rect(6, 6, 388, 388, 76, None, INK, 12))


def pictures():
    sheet = Sheet("Pets, houses and icon")
    for p in PETS:
        for suffix, expr, what in EXPRESSIONS:
            sheet.add(f"pictures/pets/{p.name}{suffix}", PET_SIZE, PET_SIZE, pet_body(p, expr),
                      f"{p.name} the {p.kind}: {what}", view=(0, 0, 400, 400))
        sheet.add(f"pictures/pets/{p.name}-open", OPEN_SIZE, OPEN_SIZE, pet_body(p, "chew"),
                  f"{p.name}, mouth open (first words); drawn {OPEN_SIZE} units so that at scale "
                  "0.9 it matches the closed pet at 0.55-0.6", view=(0, 0, 400, 400))
    houses(sheet)
    sheet.add("pictures/icon/app", 2.56, 2.56, app_icon(), "app icon, 512 x 512 px",
              view=(0, 0, 400, 400))
    return sheet.items
