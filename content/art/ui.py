"""Buttons, toggles, stars, panels, the loading bar, the high-five panel and the titles.

Round buttons are 1.4 units across (2.4 for play) so a small finger cannot miss them; each
shows one white symbol with an ink outline on its own colour.
"""
from __future__ import annotations

import math

from artlib import (CREAM, GREEN, GREY, INK, ORANGE, OUT, PINK, PURPLE, RED, SKY, TEAL, WHITE,
                    YELLOW, Sheet, U_circle, circle, dark, ellipse, fmt, gloss_ellipse, group,
                    heart_d, light, line, outlined_line, panel, paw_print, path, pill_button,
                    raised, raised_circle, raised_rect, rect, round_button, rounded_poly, star,
                    text, union)
import pets
from pieces import (BALLOONS, BONE, LETTER_COLOURS, arrow, balloon, bone, check_mark,
                    cross_mark, letter_tile)

ICON_SW = 8


def white_shape(d: str) -> str:
    return path(d, WHITE, INK, ICON_SW)


def icon_play(s=1.0) -> str:
    return white_shape(rounded_poly([(-20 * s, -30 * s), (32 * s, 0), (-20 * s, 30 * s)],
                                    9 * s))


def icon_home() -> str:
    house = rounded_poly([(-36, -2), (0, -34), (36, -2), (26, -2), (26, 30), (-26, 30),
                          (-26, -2)], 5)
    return white_shape(house) + rect(-9, 8, 18, 22, 5, dark(SKY, 0.1), INK, 6)


def icon_speaker() -> str:
    body = rounded_poly([(-34, -12), (-18, -12), (2, -30), (2, 30), (-18, 12), (-34, 12)], 5)
    waves = (outlined_line("M 14 -14 Q 24 0 14 14", WHITE, 8, 5)
             + outlined_line("M 24 -28 Q 44 0 24 28", WHITE, 8, 5))
    return white_shape(body) + waves


def icon_gear() -> str:
    teeth = [U_circle(0, 0, 26)]
    for i in range(8):
        a = i * 45
        teeth.append(lambda f, s, w, a=a: group(rect(-9, -38, 18, 20, 5, f, s, w),
                                                f"rotate({a})"))
    return union(teeth, WHITE, INK, ICON_SW) + circle(0, 0, 10, PURPLE, INK, 6)


def icon_info() -> str:
    return circle(0, -24, 9, WHITE, INK, 6) + rect(-9, -8, 18, 42, 8, WHITE, INK, 6)


def icon_back() -> str:
    d = "M -6 -18 L 12 -18 Q 34 -18 34 6 Q 34 30 12 30 L -12 30"
    head = rounded_poly([(-30, -18), (-4, -38), (-4, 2)], 4)
    return outlined_line(d, WHITE, 14, 6) + path(head, WHITE, INK, 6)


def icon_close() -> str:
    return cross_mark(0, 0, 44)


def icon_chevron(direction: int) -> str:
    d = "M -10 -28 L 18 0 L -10 28" if direction > 0 else "M 10 -28 L -18 0 L 10 28"
    return outlined_line(d, WHITE, 16, 6)


def icon_grid() -> str:
    return "".join(rect(x, y, 26, 26, 7, WHITE, INK, 6) for x in (-30, 4) for y in (-30, 4))


def icon_note(off: bool) -> str:
    out = (line("M 12 -30 L 12 18", INK, 18) + line("M 12 -30 L 12 18", WHITE, 6)
           + path("M 12 -32 Q 34 -24 34 -4 Q 26 -16 12 -14 Z", WHITE, INK, 6)
           + ellipse(-2, 20, 16, 12, WHITE, INK, 6, rot=-20))
    if off:
        out += outlined_line("M -32 -32 L 32 32", RED, 10, 5)
    return out


def round_icon_button(color, icon, size=140) -> str:
    # The outline (9 round it at 140) and the lip below stay inside the picture.
    r = size * 0.39
    c = size / 2
    cy = c - size * 0.03
    return round_button(c, cy, r, color, size * 0.06) + group(
        icon, f"translate({fmt(c)} {fmt(cy)}) scale({fmt(size / 140)})")


ROUND = [
    ("home", SKY, icon_home(), "home (house)"),
    ("repeat", ORANGE, icon_speaker(), "say it again (speaker)"),
    ("settings", PURPLE, icon_gear(), "settings (gear)"),
    ("info", TEAL, icon_info(), "information (i)"),
    ("back", SKY, icon_back(), "back (turn-back arrow)"),
    ("close", RED, icon_close(), "close (cross)"),
    ("next", GREEN, icon_chevron(1), "next (chevron right)"),
    ("previous", GREEN, icon_chevron(-1), "previous (chevron left)"),
    ("more-games", PINK, icon_grid(), "more games (four squares)"),
    ("music-on", PINK, icon_note(False), "music on (note)"),
    ("music-off", GREY, icon_note(True), "music off (crossed note)"),
]


# ---- game buttons ----------------------------------------------------------------------

def game_card(color, picture, name) -> str:
    return (raised_rect(10, 10, 260, 230, 34, color, 10)
            + rect(24, 24, 232, 160, 22, light(color, 0.7), INK, 5)
            + group(picture, extra='clip-path="url(#cardclip)"')
            + '<clipPath id="cardclip"><rect x="24" y="24" width="232" height="160" rx="22"/>'
              "</clipPath>"
            + rect(24, 24, 232, 160, 22, None, INK, 5)
            + text(140, 226, name, 36, WHITE, stroke=INK, sw=9))


def mini(svg, x, y, s) -> str:
    return group(svg, f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def game_spelling() -> str:
    return (mini(letter_tile("c", LETTER_COLOURS[0]), 44, 74, 0.52)
            + mini(letter_tile("a", LETTER_COLOURS[2]), 108, 58, 0.52)
            + mini(letter_tile("t", LETTER_COLOURS[4]), 172, 74, 0.52)
            + star(62, 54, 10, YELLOW, INK, 4) + star(224, 56, 8, YELLOW, INK, 4))


def game_popballoon() -> str:
    out = ""
    for (name, col, _), x, y in zip(BALLOONS[:2], (44, 112), (40, 30)):
        out += mini(balloon(col), x, y, 0.5)
    # the third balloon popping: a burst with little lines flying out
    cx, cy = 216, 82
    burst = star(cx, cy, 22, YELLOW, INK, 5, inner=0.45)
    for a in (-60, 0, 60, 120, 180, 240):
        r = math.radians(a)
        burst += line(f"M {fmt(cx + 28 * math.cos(r))} {fmt(cy + 28 * math.sin(r))} L "
                      f"{fmt(cx + 40 * math.cos(r))} {fmt(cy + 40 * math.sin(r))}", INK, 5)
    return out + burst


def game_firstwords() -> str:
    p = pets.PETS[0]
    face = "".join([pets.ears_behind(p), pets.head_ellipse(p.fur), pets.markings(p),
                    pets.muzzle(p), pets.cheeks(), pets.ears_front(p), pets.eyes("happy"),
                    pets.nose_and_mouth(p, "chew")])
    return (mini(face, 30, 22, 0.5) + group(bone(0, 0, 110, 46, BONE, 6),
                                            "translate(188 132) rotate(-14)")
)


def game_memory() -> str:
    back = (rect(-40, -52, 80, 104, 12, PURPLE, INK, 6)
            + text(0, 22, "?", 60, WHITE, stroke=INK, sw=8))
    front = (rect(-40, -52, 80, 104, 12, "#fffdf7", INK, 6) + rect(-30, -42, 60, 84, 8, None,
                                                                   SKY, 5)
             + star(0, 0, 22, YELLOW, INK, 5))
    return group(back, "translate(100 108) rotate(-10)") + group(front,
                                                                "translate(180 104) rotate(8)")


def game_bingo() -> str:
    out = ""
    for r in range(3):
        for c in range(3):
            x, y = 78 + c * 44, 36 + r * 44
            out += rect(x, y, 40, 40, 8, "#fff9db", INK, 5)
            if r == c:
                out += circle(x + 20, y + 20, 13, GREEN, INK, 4)
    return out + line("M 92 50 L 196 154", GREEN, 8, 'opacity="0.9"')


def game_flashcards() -> str:
    card = (rect(70, 40, 140, 112, 16, "#fffdf7", INK, 6)
            + rect(80, 50, 120, 92, 10, None, SKY, 5) + text(140, 112, "the", 46, INK))
    return (card + mini(arrow(-1), 26, 74, 0.3) + mini(arrow(1), 214, 74, 0.3))


GAMES = [
    ("spelling", "Spelling", SKY, game_spelling()),
    ("popballoon", "Pop Balloon", PINK, game_popballoon()),
    ("firstwords", "First Words", GREEN, game_firstwords()),
    ("memory", "Memory", PURPLE, game_memory()),
    ("bingo", "Bingo", ORANGE, game_bingo()),
    ("flashcards", "Flash Cards", TEAL, game_flashcards()),
]


# ---- toggles, stars ---------------------------------------------------------------------

def switch(on: bool) -> str:
    track = GREEN if on else "#adb5bd"
    kx = 126 if on else 54
    out = raised_rect(8, 8, 164, 76, 38, track, 6)
    out += circle(kx, 46, 27, WHITE, INK, 7)
    if on:
        out += check_mark(kx, 47, 26, GREEN, 6)
    else:
        out += circle(kx, 46, 10, "#adb5bd", None, 0)
    return out


def checkbox(on: bool) -> str:
    out = (raised_rect(14, 12, 92, 92, 22, WHITE, 7, lip_color=light(SKY, 0.2))
           + rect(26, 24, 68, 68, 14, None, light(SKY, 0.4), 5))
    if on:
        out += check_mark(62, 56, 64, GREEN)
    return out


def star_picture(filled: bool) -> str:
    if filled:
        return (raised(lambda dy, f, s, k: star(60, 58 + dy, 52, f, s, k), YELLOW, 6)
                + gloss_ellipse(44, 42, 7, 12, 30, 0.7))
    return star(60, 60, 52, "#e9ecef", INK, OUT) + star(60, 62, 30, None, GREY, 5)


# ---- loading, panels, high five -----------------------------------------------------------

def loading_panel() -> str:
    deco = "".join(paw_print(x, y, 13, light(SKY, 0.55), None, None, 0)
                   for x, y in ((70, 70), (730, 70), (70, 290), (730, 290), (140, 300),
                                (660, 60)))
    return panel(10, 10, 780, 330, CREAM, SKY, 60) + deco


def bar_back() -> str:
    return (rect(6, 8, 588, 56, 28, "#dde3ea")
            + rect(14, 14, 572, 16, 8, INK, None, 0, 'opacity="0.08"'))


def bar_fill() -> str:
    clip = '<clipPath id="fill"><rect x="16" y="16" width="568" height="40" rx="20"/></clipPath>'
    stripes = "".join(path(f"M {x} 56 L {x + 20} 16 L {x + 40} 16 L {x + 20} 56 Z",
                           light(GREEN, 0.3), None, 0) for x in range(-20, 600, 48))
    return (clip + group(rect(16, 16, 568, 40, 20, GREEN, None, 0) + stripes
                         + rect(16, 20, 568, 8, 4, WHITE, None, 0, 'opacity="0.4"'),
                         extra='clip-path="url(#fill)"')
            + rect(16, 16, 568, 40, 20, None, INK, 5))


def high_five() -> str:
    cx, cy = 280, 200
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        rays.append(path(f"M {cx} {cy} L {cx + 300 * math.cos(a0):.1f} "
                         f"{cy + 300 * math.sin(a0):.1f} L {cx + 300 * math.cos(a1):.1f} "
                         f"{cy + 300 * math.sin(a1):.1f} Z", "#ffe066", None, 0))
    burst = (f'<clipPath id="sun"><circle cx="{cx}" cy="{cy}" r="200"/></clipPath>'
             + circle(cx, cy, 200, "#fff3bf", None, 0)
             + group("".join(rays), extra='clip-path="url(#sun)"')
             + circle(cx, cy, 200, None, INK, 7))
    k = 112
    paw = (group(paw_print(cx, cy + 8, k, INK, INK, None, 0), extra='opacity="0.2"')
           + paw_print(cx, cy, k, "#f5b755")
           + ellipse(cx, cy + 0.25 * k, 0.4 * k, 0.3 * k, PINK, None, 0)
           + "".join(ellipse(cx + dx * k, cy + dy * k, 0.13 * k, 0.15 * k, PINK, None, 0)
                     for dx, dy in ((-0.72, -0.42), (-0.26, -0.82), (0.26, -0.82),
                                    (0.72, -0.42))))
    # The ribbon sits where the panel writes its praise word: 0.55 below and 0.1 right of
    # its centre.
    ry, rx = 325, 290
    ribbon = (path(f"M {rx - 250} {ry - 30} L {rx - 200} {ry - 30} L {rx - 200} {ry + 50} "
                   f"L {rx - 250} {ry + 50} L {rx - 226} {ry + 10} Z", dark(RED, 0.2))
              + path(f"M {rx + 250} {ry - 30} L {rx + 200} {ry - 30} L {rx + 200} {ry + 50} "
                     f"L {rx + 250} {ry + 50} L {rx + 226} {ry + 10} Z", dark(RED, 0.2))
              + rect(rx - 222, ry - 58, 444, 112, 26, RED)
              + rect(rx - 206, ry - 44, 412, 84, 18, WHITE, INK, 5))
    sparkles = (star(70, 60, 24, WHITE, INK, 6) + star(496, 80, 20, WHITE, INK, 6)
                + star(500, 460, 16, YELLOW, INK, 5) + star(60, 440, 18, YELLOW, INK, 5))
    return burst + paw + ribbon + sparkles


def badge(cx, cy, color, icon) -> str:
    return raised_circle(cx, cy, 66, color, 8) + group(
        icon, f"translate({cx} {cy})")


def titled_panel(w, h, band, icon) -> str:
    W, H = w * 100, h * 100
    return panel(10, 70, W - 20, H - 90, CREAM, band, 50, light(band, 0.55), 90) + badge(
        W / 2, 72, band, icon)


def icon_lock() -> str:
    return (path("M -18 -6 L -18 -20 Q -18 -40 0 -40 Q 18 -40 18 -20 L 18 -6", None, INK, 18)
            + path("M -18 -6 L -18 -20 Q -18 -40 0 -40 Q 18 -40 18 -20 L 18 -6", None, WHITE,
                   7)
            + rect(-28, -8, 56, 44, 10, WHITE, INK, 7) + circle(0, 10, 6, INK, None, 0)
            + line("M 0 12 L 0 24", INK, 6))


def icon_heart() -> str:
    return path(heart_d(0, 2, 64, 60), WHITE, INK, 7)


def key(color, glyph) -> str:
    return (raised_rect(8, 8, 94, 88, 22, color, 7)
            + line("M 30 22 L 62 22", WHITE, 7, 'opacity="0.55"') + glyph)


def key_digit(d: str) -> str:
    return key(SKY, text(55, 76, d, 62, WHITE, stroke=INK, sw=10))


def key_delete() -> str:
    shape = rounded_poly([(22, 52), (42, 30), (88, 30), (88, 74), (42, 74)], 6)
    return key(ORANGE, path(shape, WHITE, INK, 6) + line("M 54 42 L 74 62 M 74 42 L 54 62",
                                                          ORANGE, 7))


def key_ok() -> str:
    return key(GREEN, check_mark(55, 54, 52))


def field() -> str:
    return (rect(8, 8, 444, 94, 26, WHITE) + rect(22, 20, 416, 12, 6, INK, None, 0,
                                                  'opacity="0.07"'))


def score_panel() -> str:
    return (raised_rect(8, 8, 284, 80, 40, WHITE, 6, lip_color=dark(YELLOW, 0.1))
            + star(52, 48, 34, YELLOW, INK, 7) + gloss_ellipse(42, 36, 4, 8, 30, 0.7))


# ---- titles ------------------------------------------------------------------------

TITLE_COLOURS = [RED, ORANGE, YELLOW, GREEN, SKY, PURPLE, PINK, TEAL]


def bubbly(s: str, x, y, size, colours, bounce=0.0, anchor="middle") -> str:
    """Chunky letters: a drop shadow, a thick ink outline, a white rim and a colour per
    letter; with `bounce` the letters step up and down by that share of the size."""
    def spans(coloured: bool) -> str:
        out, k, level = [], 0, 0.0
        for ch in s:
            if ch == " ":
                out.append(" ")
                continue
            target = bounce * size * (1 if k % 2 else -1) / 2 if bounce else 0.0
            dy = f' dy="{fmt(target - level)}"' if bounce else ""
            level = target
            fill = f' fill="{colours[k % len(colours)]}"' if coloured else ""
            out.append(f"<tspan{dy}{fill}>{ch}</tspan>")
            k += 1
        return "".join(out)

    common = (f'x="{fmt(x)}" y="{fmt(y)}" font-family="Andika" font-weight="bold" '
              f'font-size="{fmt(size)}" text-anchor="{anchor}"')
    wide = fmt(size * 0.3)
    return (f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="{wide}" '
            f'stroke-linejoin="round" opacity="0.35" transform="translate(0 {fmt(size * 0.08)})">'
            f"{spans(False)}</text>"
            f'<text {common} fill="{WHITE}" stroke="{INK}" stroke-width="{wide}" '
            f'stroke-linejoin="round">{spans(False)}</text>'
            f'<text {common} fill="{WHITE}" stroke="{WHITE}" stroke-width="{fmt(size * 0.14)}" '
            f'stroke-linejoin="round">{spans(False)}</text>'
            f"<text {common}>{spans(True)}</text>")


def title_word_pets() -> str:
    return (paw_print(64, 170, 40, "#f5b755") + paw_print(656, 156, 40, "#a9acd9")
            + bubbly("Word", 360, 182, 184, TITLE_COLOURS[:4], 0.06)
            + bubbly("Pets", 360, 324, 160, TITLE_COLOURS[4:], 0.06)
            + star(120, 292, 22, YELLOW, INK, 6) + star(604, 286, 18, YELLOW, INK, 6))


def title_choose() -> str:
    return bubbly("Choose your pet!", 360, 100, 84, TITLE_COLOURS, 0.05)


def pictures():
    sheet = Sheet("Buttons, panels and titles")
    sheet.add("pictures/buttons/play", 2.4, 2.4,
              round_icon_button(GREEN, icon_play(), 240), "big play button (triangle)",
              view=(0, 0, 240, 240))
    for name, colour, icon, what in ROUND:
        sheet.add(f"pictures/buttons/{name}", 1.4, 1.4, round_icon_button(colour, icon),
                  f"round button: {what}")
    for name, title, colour, art in GAMES:
        sheet.add(f"pictures/buttons/game-{name}", 2.8, 2.6, game_card(colour, art, title),
                  f'game button "{title}" with a picture of the game')
    for name, colour in (("green", GREEN), ("orange", ORANGE), ("blue", SKY), ("pink", PINK)):
        sheet.add(f"pictures/buttons/wide-{name}", 3.6, 1.3,
                  pill_button(10, 10, 340, 100, colour, 50, 10),
                  "wide blank button for a text label (label centred 0.04 above the middle)")
    sheet.add("pictures/toggles/switch-on", 1.8, 1.0, switch(True),
              "switch, on (green, knob right)")
    sheet.add("pictures/toggles/switch-off", 1.8, 1.0, switch(False),
              "switch, off (grey, knob left)")
    sheet.add("pictures/toggles/checkbox-on", 1.2, 1.2, checkbox(True), "checkbox with a tick")
    sheet.add("pictures/toggles/checkbox-off", 1.2, 1.2, checkbox(False), "empty checkbox")
    sheet.add("pictures/stars/filled", 1.2, 1.2, star_picture(True), "lit star (rating)")
    sheet.add("pictures/stars/empty", 1.2, 1.2, star_picture(False), "unlit star (rating)")
    sheet.add("pictures/loading/panel", 8.0, 3.5, loading_panel(), "loading panel")
    sheet.add("pictures/loading/bar-back", 6.0, 0.72, bar_back(), "loading bar track",
              view=(0, 0, 600, 72))
    sheet.add("pictures/loading/bar-fill", 6.0, 0.72, bar_fill(),
              "loading bar fill, same size as the track: fill it left to right",
              view=(0, 0, 600, 72))
    sheet.add("pictures/highfive/panel", 5.6, 5.4, high_five(),
              "high five: big paw on a sunburst, white ribbon for the praise word 0.55 below "
              "and 0.1 right of the centre (about 4.1 x 0.84 of room)")
    sheet.add("pictures/gate/panel", 8.4, 7.0, titled_panel(8.4, 7.0, TEAL, icon_lock()),
              "parent gate panel, lock badge on top, light header band 0.9 tall")
    sheet.add("pictures/gate/field", 4.6, 1.1, field(), "year entry field")
    for d in "0123456789":
        sheet.add(f"pictures/gate/key-{d}", 1.1, 1.1, key_digit(d), f'number key "{d}"')
    sheet.add("pictures/gate/key-delete", 1.1, 1.1, key_delete(), "rub-out key")
    sheet.add("pictures/gate/key-ok", 1.1, 1.1, key_ok(), "confirm key (tick)")
    sheet.add("pictures/panels/info", 8.4, 6.0, titled_panel(8.4, 6.0, SKY, icon_info()),
              "information panel, i badge on top, header band 0.9 tall")
    sheet.add("pictures/panels/rating", 8.4, 5.4, titled_panel(8.4, 5.4, PINK, icon_heart()),
              "rating panel, heart badge on top, header band 0.9 tall")
    sheet.add("pictures/panels/plain", 8.4, 6.0, panel(10, 10, 820, 580, CREAM, PURPLE, 50),
              "plain panel")
    sheet.add("pictures/ui/score", 3.0, 1.0, score_panel(),
              "score plate with a star on the left; the number goes right of the star",
              view=(0, 0, 300, 100))
    sheet.add("pictures/titles/word-pets", 7.2, 3.6, title_word_pets(), 'title "Word Pets"')
    sheet.add("pictures/titles/choose-your-pet", 7.2, 1.4, title_choose(),
              'caption "Choose your pet!"')
    return sheet.items
