"""Game pieces: letter tiles, balloons, biscuits, the first words board and pieces, memory
cards, bingo cells and flash cards.

Where a game writes a word on a piece, the piece is light enough for black text and leaves
room where the game puts the text (some games place it a little above or left of the
piece's centre; the notes say so).
"""
from __future__ import annotations

from artlib import (GREEN, INK, ORANGE, OUT, PINK, PURPLE, SKY, WHITE, YELLOW, Sheet, bone,
                    circle, dark, fish, fmt, gloss_ellipse, group, heart_d, light, line, path,
                    paw_print, raised_path, raised_rect, rect, rounded_poly, shadow_ellipse,
                    star, text)

LETTER_COLOURS = ["#ffd43b", "#ffa94d", "#ff8fab", "#8ce99a", "#74c0fc", "#b197fc"]
TILE = 1.3  # letter tiles and the empty box: the spelling game scales them 0.65-0.9


def tile_base(color, x=10, y=10, w=110, h=100, r=26) -> str:
    # The outline (9 each side) and the lip (8 below) stay inside the 130 x 130 canvas.
    return (raised_rect(x, y, w, h, r, color, 8)
            + line(f"M {x + r} {y + 14} L {x + w * 0.55} {y + 14}", WHITE, 8, 'opacity="0.6"'))


def letter_tile(ch: str, color: str) -> str:
    em = 88
    # Baseline placed so that ascenders and descenders both fit and the x-height sits in
    # the middle of the face (Andika: x-height 0.5 em, ascender 0.79, descender 0.25).
    base = 60 + 0.27 * em
    return tile_base(color) + text(65, base, ch, em, INK, stroke=WHITE, sw=10)


def letter_box() -> str:
    return (rect(10, 12, 110, 110, 26, INK, None, 0, 'opacity="0.12"')
            + rect(10, 8, 110, 110, 26, WHITE, None, 0, 'opacity="0.75"')
            + rect(10, 8, 110, 110, 26, None, INK, 7, 'stroke-dasharray="17 13"')
            + rect(24, 22, 82, 82, 16, None, SKY, 5, 'opacity="0.5"'))


def balloon(color: str, label: bool = False) -> str:
    body = ("M 80 12 C 132 12 154 52 152 98 C 150 146 114 176 80 182 "
            "C 46 176 10 146 8 98 C 6 52 28 12 80 12 Z")
    # Black words read badly on a strong colour: those balloons carry a light label where
    # the word goes (0.4 above the middle), the gloss moved up out of its way.
    plate = (rect(18, 55, 124, 52, 26, "#fffdf5", dark(color, 0.3), 3, 'opacity="0.94"')
             if label else "")
    return (line("M 80 196 C 66 208 96 220 80 238", INK, 4)
            + path("M 80 180 L 70 198 Q 80 193 90 198 Z", dark(color, 0.15), INK, 6)
            + path(body, color)
            + path("M 130 60 C 142 90 138 130 112 158", None, dark(color, 0.18), 10,
                   'opacity="0.6"')
            + plate
            + gloss_ellipse(38, 40, 8, 14, 30, 0.6) + gloss_ellipse(62, 26, 7, 5, 0, 0.6))


# Name, colour, and whether the colour is too strong for a black word without a label.
BALLOONS = [("red", "#ff6b6b", True), ("yellow", "#ffd43b", False), ("green", "#69db7c", True),
            ("blue", "#4dabf7", True), ("purple", "#b197fc", True),
            # The balloons of the colour words that no place has: a colour word rides its own.
            ("black", "#3d3d4e", True), ("white", "#f8f9fa", False), ("brown", "#a0673a", True)]

BONE = "#f4c27a"
FISH = "#ffb47a"


def bone_biscuit() -> str:
    return (shadow_ellipse(70, 90, 54, 6) + bone(70, 45, 120, 68, BONE, OUT, lip=5)
            + circle(26, 22, 4, dark(BONE, 0.25), None, 0)
            + circle(114, 66, 4, dark(BONE, 0.25), None, 0))


def fish_biscuit() -> str:
    return (shadow_ellipse(66, 90, 54, 6)
            + fish(70, 45, 120, 68, FISH, lip=5)
            + path("M 94 24 Q 103 44 94 64", None, dark(FISH, 0.25), 5))


def gingham(x, y, w, h, base, stripe, step) -> str:
    out = [rect(x, y, w, h, 0, base, None, 0)]
    i = 0
    while i * step < w:
        if i % 2 == 0:
            out.append(rect(x + i * step, y, step, h, 0, stripe, None, 0, 'opacity="0.45"'))
        i += 1
    j = 0
    while j * step < h:
        if j % 2 == 0:
            out.append(rect(x, y + j * step, w, step, 0, stripe, None, 0, 'opacity="0.45"'))
        j += 1
    return "".join(out)


def word_board() -> str:
    # Drawn in the shape it is shown (5.2 x 3.3 units); the picture is stretched to
    # 5.2/0.9 x 3.3/0.7 because the game shows it at scale (0.9, 0.7).
    clip = '<clipPath id="mat"><rect x="14" y="14" width="492" height="296" rx="34"/></clipPath>'
    return (rect(14, 22, 492, 296, 34, INK, None, 0, 'opacity="0.2"')
            + clip + group(gingham(14, 14, 492, 296, "#fff5f5", "#ff8787", 41),
                           extra='clip-path="url(#mat)"')
            + rect(14, 14, 492, 296, 34, None, INK, OUT)
            + rect(28, 28, 464, 268, 24, None, WHITE, 6, 'stroke-dasharray="14 12" '
                   'opacity="0.9"'))


def bone_piece() -> str:
    return (shadow_ellipse(105, 82, 86, 5) + bone(105, 41, 188, 60, BONE, OUT, lip=5)
            + circle(24, 20, 4, dark(BONE, 0.25), None, 0)
            + circle(186, 60, 4, dark(BONE, 0.25), None, 0))


def fish_piece() -> str:
    return (shadow_ellipse(100, 82, 86, 5)
            + fish(105, 41, 188, 60, FISH, lip=5)
            + path("M 146 20 Q 159 40 146 60", None, dark(FISH, 0.25), 6))


# ---- memory game ------------------------------------------------------------------------

CARD_W, CARD_H = 1.3, 1.5  # shown at scale 1.2


def card_base(color, inner=None) -> str:
    out = raised_rect(8, 6, 114, 128, 18, color, 7)
    if inner:
        out += rect(18, 16, 94, 108, 10, inner, None, 0)
    return out


def card_back() -> str:
    paws = "".join(paw_print(x, y, 9, light(PURPLE, 0.3), None, None, 0)
                   for x, y in ((34, 34), (96, 34), (34, 112), (96, 112)))
    return (card_base(PURPLE) + rect(18, 16, 94, 108, 12, None, light(PURPLE, 0.35), 5)
            + paws + text(65, 100, "?", 78, WHITE, stroke=INK, sw=12))


def card_front() -> str:
    return (card_base(SKY, "#fffdf7")
            + star(28, 26, 8, YELLOW, INK, 3) + star(102, 114, 8, YELLOW, INK, 3))


def check_mark(cx, cy, s, color=WHITE, sw=None) -> str:
    d = (f"M {fmt(cx - 0.5 * s)} {fmt(cy)} L {fmt(cx - 0.15 * s)} {fmt(cy + 0.35 * s)} "
         f"L {fmt(cx + 0.55 * s)} {fmt(cy - 0.4 * s)}")
    w = sw or s * 0.26
    return line(d, INK, w + 2 * OUT * 0.9) + line(d, color, w)


def cross_mark(cx, cy, s, color=WHITE) -> str:
    d = (f"M {fmt(cx - s / 2)} {fmt(cy - s / 2)} L {fmt(cx + s / 2)} {fmt(cy + s / 2)} "
         f"M {fmt(cx + s / 2)} {fmt(cy - s / 2)} L {fmt(cx - s / 2)} {fmt(cy + s / 2)}")
    return line(d, INK, s * 0.28 + 2 * OUT * 0.9) + line(d, color, s * 0.28)


def card_correct() -> str:
    return (card_base(GREEN) + circle(65, 70, 40, light(GREEN, 0.35), None, 0)
            + check_mark(65, 72, 56) + star(100, 28, 11, YELLOW, INK, 4)
            + star(30, 112, 8, YELLOW, INK, 3))


def card_wrong() -> str:
    return (card_base("#ff8787") + circle(65, 70, 40, light("#ff8787", 0.35), None, 0)
            + cross_mark(65, 70, 44))


def pairs_left() -> str:
    back = rect(-30, -38, 60, 76, 10, PURPLE, INK, 7) + text(0, 14, "?", 40, WHITE, stroke=INK,
                                                             sw=6)
    front = rect(-30, -38, 60, 76, 10, "#fffdf7", INK, 7) + rect(-22, -30, 44, 60, 6, None,
                                                                 SKY, 5)
    # The white card is where the game writes the number of pairs left.
    return (group(back, "translate(50 52) rotate(-14)")
            + group(front, "translate(82 50) rotate(12)"))


def attempts() -> str:
    # The lobes bulge 6 % past the width given: with the outline the heart keeps inside its
    # 140 x 160 picture, whole. The game writes the misses left in its middle.
    d = heart_d(70, 74, 112, 116)
    return (raised_path(d, "#ff6b6b", 6)
            + path(heart_d(70, 70, 76, 74), "#ffc9c9", None, 0)
            + gloss_ellipse(40, 38, 9, 12, -30, 0.6))


# ---- bingo ---------------------------------------------------------------------------

def bingo_cell() -> str:
    return (raised_rect(6, 6, 128, 118, 20, ORANGE, 6)
            + rect(16, 16, 108, 98, 12, "#fff9db", INK, 4))


def bingo_mark() -> str:
    # Drawn in yellow and white: the game tints the marks of the winning line red, and a
    # tint multiplies, so these turn a clear red where a green would turn almost black.
    return (rect(10, 10, 120, 110, 18, None, INK, 20)
            + rect(10, 10, 120, 110, 18, None, YELLOW, 9)
            + circle(70, 64, 44, WHITE, None, 0, 'opacity="0.55"')
            + star(70, 66, 50, YELLOW, INK, 7, inner=0.52)
            + star(70, 68, 22, WHITE, None, 0, inner=0.52, extra='opacity="0.55"')
            + gloss_ellipse(60, 56, 5, 8, -30, 0.7))


# ---- flash cards -----------------------------------------------------------------------

def flash_card() -> str:
    return (raised_rect(10, 10, 740, 466, 40, SKY, 14)
            + rect(34, 34, 692, 418, 26, "#fffdf7", INK, 6)
            + "".join(star(x, y, 16, c, INK, 5) for x, y, c in ((70, 70, YELLOW),
                                                                (690, 70, PINK),
                                                                (70, 416, "#69db7c"),
                                                                (690, 416, ORANGE))))


def arrow(direction: int) -> str:
    pts = [(12, 52), (66, 52), (66, 12), (130, 80), (66, 148), (66, 108), (12, 108)]
    if direction < 0:
        pts = [(140 - x, y) for x, y in pts]
    d = rounded_poly(pts, 12)
    return (raised_path(d, ORANGE, 8)
            + line("M 26 66 L 60 66" if direction > 0 else "M 80 66 L 114 66", WHITE, 8,
                   'opacity="0.6"'))


def pictures():
    sheet = Sheet("Game pieces")
    for i, ch in enumerate("abcdefghijklmnopqrstuvwxyz"):
        sheet.add(f"pictures/letters/{ch}", TILE, TILE,
                  letter_tile(ch, LETTER_COLOURS[i % len(LETTER_COLOURS)]),
                  f'letter tile "{ch}"')
    sheet.add("pictures/letters/box", TILE, TILE, letter_box(),
              "empty letter box (dashed); a tile at 0.8 of its scale fits inside")
    for name, colour, label in BALLOONS:
        sheet.add(f"pictures/popballoon/balloon-{name}", 1.6, 2.4, balloon(colour, label),
                  f"{name} balloon with string; the round part is centred 0.25 above the "
                  "middle, where the word goes (0.4 above" +
                  (", on a light label 1.24 x 0.52)" if label else ")"))
    sheet.add("pictures/popballoon/biscuit-bone", 1.4, 1.0, bone_biscuit(),
              "bone biscuit (dogs); its bar is centred 0.06 above the middle for the word "
              "0.13 above")
    sheet.add("pictures/popballoon/biscuit-fish", 1.4, 1.0, fish_biscuit(),
              "fish biscuit (cats); body left of the tail for the word 0.1 left, 0.13 above")
    sheet.add("pictures/firstwords/board", 5.78, 4.71, word_board(),
              "picnic blanket; drawn to be shown at scale (0.9, 0.7), i.e. 5.2 x 3.3",
              view=(0, 0, 520, 330))
    sheet.add("pictures/firstwords/bone", 2.1, 0.9, bone_piece(),
              "big bone word piece (dogs); centred 0.05 above the middle for the word 0.15 "
              "above; 0.8 tall so the rows 0.9 apart do not touch")
    sheet.add("pictures/firstwords/fish", 2.1, 0.9, fish_piece(),
              "big fish word piece (cats); body left of the tail for the word 0.1 left")
    sheet.add("pictures/memory/card-back", CARD_W, CARD_H, card_back(),
              "card back with a question mark; shown at scale 1.2", view=(0, 0, 130, 150))
    sheet.add("pictures/memory/card-front", CARD_W, CARD_H, card_front(),
              "card front, plain for the word", view=(0, 0, 130, 150))
    sheet.add("pictures/memory/card-correct", CARD_W, CARD_H, card_correct(),
              "found pair: green with a tick", view=(0, 0, 130, 150))
    sheet.add("pictures/memory/card-wrong", CARD_W, CARD_H, card_wrong(),
              "miss: soft red with a cross", view=(0, 0, 130, 150))
    sheet.add("pictures/memory/pairs-left", 1.3, 1.0, pairs_left(),
              "two cards, back and front (pairs left; the number goes on the white card, 0.17 "
              "right of the middle)")
    sheet.add("pictures/memory/attempts", 1.4, 1.6, attempts(),
              "heart with a light centre for the misses-left number, 0.08 above the middle")
    sheet.add("pictures/memory/board", 5.5, 3.8, memory_board(),
              "felt board filling its picture; the game stretches it to frame the two card "
              "rows", view=(0, 0, 1100, 418))
    sheet.add("pictures/bingo/cell", 1.4, 1.36, bingo_cell(), "bingo cell, light for the word",
              view=(0, 0, 140, 136))
    sheet.add("pictures/bingo/mark", 1.4, 1.36, bingo_mark(),
              "right-answer mark: a big yellow star and a yellow frame over the cell "
              "(the word is gone); yellow so that the red tint of the winning line shows red",
              view=(0, 0, 140, 136))
    sheet.add("pictures/flashcards/card", 7.6, 5.0, flash_card(), "big word card")
    sheet.add("pictures/flashcards/arrow-left", 1.4, 1.6, arrow(-1),
              "chunky arrow pointing left; shown at scale 0.8", view=(0, 0, 140, 160))
    sheet.add("pictures/flashcards/arrow-right", 1.4, 1.6, arrow(1),
              "chunky arrow pointing right; shown at scale 0.8", view=(0, 0, 140, 160))
    # The hint's glow, drawn behind a right piece and stretched to it: a soft warm light,
    # brightest at its middle and gone at its edge.
    sheet.add("pictures/ui/hint-glow", 1, 1,
              '<rect x="0" y="0" width="100" height="100" fill="url(#glow)"/>',
              "the hint's glow behind a right piece",
              defs='<radialGradient id="glow" cx="50%" cy="50%" r="50%">'
                   '<stop offset="0" stop-color="#fff6b0" stop-opacity="1"/>'
                   '<stop offset="0.55" stop-color="#ffd84a" stop-opacity="0.85"/>'
                   '<stop offset="1" stop-color="#ffc21a" stop-opacity="0"/>'
                   '</radialGradient>')
    return sheet.items


def memory_board() -> str:
    # The board fills its picture: the game stretches it to frame the cards.
    x0, x1 = 6, 1094
    felt = "#3bc9db"
    return (rect(x0, 14, x1 - x0, 400, 40, INK, None, 0, 'opacity="0.2"')
            + rect(x0, 6, x1 - x0, 400, 40, "#e8a25b")
            + rect(x0 + 22, 26, x1 - x0 - 44, 360, 26, felt, INK, 6)
            + rect(x0 + 34, 38, x1 - x0 - 68, 336, 20, None, light(felt, 0.4), 4,
                   'stroke-dasharray="14 12"'))
