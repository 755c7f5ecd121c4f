"""The house adverts the local advert service hands out, and the frames of its video advert.

These are adverts for the maker's own (made-up) apps, shown full screen between questions by
the house-advert network. Each is 16 x 9 (8 x 4.5 units, 1600 x 900 px at 2x) and drawn
calm and friendly: a pet, a short title a parent can read, no buttons of its own (the game
draws the "Advert" badge and the close button over it, and a tap on the picture does
nothing). They are served, not loaded by the game as content, so they live under services/;
only the badge's ground is a picture of the game.
"""
from __future__ import annotations

from artlib import (BLUE, CREAM, GREEN, INK, ORANGE, PINK, PURPLE, SKY, TEAL, WHITE, YELLOW,
                    Sheet, circle, group, light, raised_rect, rect, star, text)
from pets import PETS, pet_body

W, H = 8.0, 4.5
ROOT = "services/ads/pictures"


def backdrop(top: str, bottom: str) -> str:
    return (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            "</linearGradient>"
            + rect(0, 0, 800, 450, 0, "url(#sky)", None, 0)
            + "".join(circle(x, y, r, WHITE, None, 0, 'opacity="0.35"')
                      for x, y, r in [(90, 70, 40), (130, 60, 30), (690, 90, 46), (735, 80, 30)]))


def pet_at(i: int, x: float, y: float, s: float, expr: str = "happy") -> str:
    return group(pet_body(PETS[i], expr), f"translate({x} {y}) scale({s})")


def title(s: str, y: float = 92, size: float = 64, colour: str = WHITE) -> str:
    return text(400, y, s, size, colour, stroke=INK, sw=12)


def sticker_book() -> str:
    stickers = "".join(
        raised_rect(x, 250, 92, 92, 20, c, 8) + star(x + 46, 296, 30, YELLOW, INK, 6)
        for x, c in [(430, PINK), (540, SKY), (650, GREEN)])
    return (backdrop("#8fd3ff", "#e3f6ff") + title("Sticker Pets")
            + text(400, 150, "Collect a sticker for every word", 30, INK)
            + raised_rect(410, 220, 360, 160, 28, CREAM, 10) + stickers
            + pet_at(1, 60, 160, 0.7))


def counting() -> str:
    numbers = "".join(
        raised_rect(400 + i * 100, 240, 84, 84, 20, c, 8)
        + text(442 + i * 100, 306, str(i + 1), 60, WHITE, stroke=INK, sw=9)
        for i, c in enumerate([ORANGE, TEAL, PURPLE]))
    return (backdrop("#ffe27a", "#fff6d6") + title("Counting Pets")
            + text(400, 150, "Count along with Coda", 30, INK)
            + numbers + pet_at(0, 70, 150, 0.72))


VIDEO_FRAMES = [
    ("Bedtime Pets", "A story to read together", 2, "normal"),
    ("Bedtime Pets", "Stars to count before sleep", 2, "happy"),
    ("Bedtime Pets", "Sweet dreams, Patch!", 2, "blink"),
]


def video_frame(i: int) -> str:
    name, line, pet, expr = VIDEO_FRAMES[i]
    stars = "".join(star(x, y, 16 + 4 * ((x + i) % 3), YELLOW, INK, 5)
                    for x, y in [(120, 60), (610, 215), (730, 300), (740, 185)][:2 + i])
    return (backdrop("#5c6bc0", "#b3bcf5") + stars + title(name)
            + text(400, 150, line, 32, WHITE, stroke=INK, sw=6)
            + circle(690, 380, 46, light(YELLOW, 0.3), INK, 6)
            + pet_at(pet, 240 + 40 * i, 170, 0.7, expr)
            + rect(0, 430, 800, 20, 0, BLUE, None, 0))


def badge() -> str:
    """Flat, with no lip or gloss, so it never looks like something to press."""
    return rect(5, 5, 200, 62, 31, YELLOW, INK, 6)


def pictures():
    sheet = Sheet("House adverts (served by wordpets-services)")
    sheet.add("pictures/ads/badge", 2.1, 0.72, badge(),
              "the ground of the \"Advert\" badge over every house advert (the game writes the "
              "word)", view=(0, 0, 210, 72))
    sheet.add(f"{ROOT}/sticker-pets", W, H, sticker_book(), "house advert: a sticker app",
              view=(0, 0, 800, 450))
    sheet.add(f"{ROOT}/counting-pets", W, H, counting(), "house advert: a counting app",
              view=(0, 0, 800, 450))
    for i in range(len(VIDEO_FRAMES)):
        sheet.add(f"{ROOT}/bedtime-pets-{i + 1}", W, H, video_frame(i),
                  f"video advert, frame {i + 1} of {len(VIDEO_FRAMES)}", view=(0, 0, 800, 450))
    return sheet.items
