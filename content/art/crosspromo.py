"""The 31 pictures of the demonstration cross-promotion panel, served by wordpets-services.

The panel shows the maker's other (made-up) apps: a background, a header, a close button,
one featured app with its download button, a middle banner with its title, and twelve listed
apps, each a card and an icon. The game lays them out on a 1280 x 720 canvas; every picture
is drawn at the size it is shown there (1 unit = 100 canvas units), so nothing is squashed.
The description that names them is content/services/crosspromo/crosspromo.json; the names of
the files below are the paths it gives.
"""
from __future__ import annotations

from artlib import (BLUE, CREAM, GREEN, INK, ORANGE, PINK, PURPLE, RED, SKY, TEAL, WHITE,
                    YELLOW, LIME, Sheet, group, light, pill_button, raised_rect, rect,
                    star, text)
from pets import PETS, pet_body
from ui import icon_close, round_icon_button

ROOT = "services/crosspromo/pictures"

# The twelve listed apps: (file name, title on the icon, card colour, pet, badge drawing).
APPS = [
    ("counting", "123", ORANGE, 0),
    ("bedtime", "zzz", BLUE, 2),
    ("colours", "abc", PINK, 1),
    ("shapes", "", TEAL, 3),
    ("animals", "", GREEN, 0),
    ("music", "", PURPLE, 1),
    ("puzzles", "", SKY, 2),
    ("drawing", "", RED, 3),
    ("letters", "ABC", YELLOW, 1),
    ("numbers", "42", LIME, 0),
    ("stories", "", ORANGE, 2),
    ("seasons", "", TEAL, 3),
]


def pet_at(i: int, x: float, y: float, s: float, expr: str = "happy") -> str:
    return group(pet_body(PETS[i], expr), f"translate({x} {y}) scale({s})")


def background() -> str:
    """Stretched over the whole screen (4:3 to 21:9), so only soft bands and no round shapes."""
    return ('<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8fd3ff"/><stop offset="1" stop-color="#e6f7ff"/>'
            "</linearGradient>"
            + rect(0, 0, 960, 540, 0, "url(#bg)", None, 0)
            + "".join(rect(0, y, 960, 26, 0, WHITE, None, 0, 'opacity="0.25"')
                      for y in (120, 300, 460)))


def header() -> str:
    return (raised_rect(8, 8, 624, 70, 35, CREAM, 8)
            + text(320, 58, "More apps for little learners", 38, INK))


def close_button() -> str:
    return round_icon_button(RED, icon_close(), 110)


def featured() -> str:
    return (raised_rect(8, 8, 244, 280, 34, CREAM, 10)
            + rect(28, 28, 204, 170, 24, light(PINK, 0.5), None, 0)
            + "".join(star(x, y, 14, YELLOW, INK, 5) for x, y in [(52, 52), (206, 60)])
            + pet_at(1, 50, 40, 0.42)
            + text(130, 236, "Sticker Pets", 34, INK)
            + text(130, 268, "A sticker for every word", 17, INK, weight="normal"))


def download_button() -> str:
    return (pill_button(8, 6, 224, 74, GREEN, 37, 8)
            + text(120, 56, "Get the app", 32, WHITE, stroke=INK, sw=7))


def mid_banner() -> str:
    return rect(4, 4, 632, 48, 24, WHITE, INK, 5, 'opacity="0.9"')


def mid_title() -> str:
    return text(180, 33, "Our other apps", 32, PURPLE)


def card(colour: str) -> str:
    return raised_rect(6, 6, 138, 150, 26, light(colour, 0.6), 7)


def icon(i: int) -> str:
    name, mark, colour, pet = APPS[i]
    badge = text(78, 96, mark, 22, WHITE, stroke=INK, sw=5) if mark else star(80, 82, 15, YELLOW, INK, 4)
    return (raised_rect(6, 6, 92, 88, 22, colour, 6)
            + pet_at(pet, 12, 10, 0.2) + badge)


def pictures():
    sheet = Sheet("Cross-promotion panel (served by wordpets-services)")
    sheet.add(f"{ROOT}/background", 9.6, 5.4, background(),
              "panel background, stretched over the whole screen", view=(0, 0, 960, 540))
    sheet.add(f"{ROOT}/header", 6.4, 0.9, header(), "panel header")
    sheet.add(f"{ROOT}/close", 1.1, 1.1, close_button(), "panel close button (cross)")
    sheet.add(f"{ROOT}/featured", 2.6, 3.0, featured(), "the featured app: Sticker Pets")
    sheet.add(f"{ROOT}/download", 2.4, 0.9, download_button(),
              "download button of the featured app")
    sheet.add(f"{ROOT}/mid-banner", 6.4, 0.56, mid_banner(), "banner over the list of apps")
    sheet.add(f"{ROOT}/mid-title", 3.6, 0.44, mid_title(), "title on the banner")
    for i, (name, _, colour, _) in enumerate(APPS):
        sheet.add(f"{ROOT}/card-{name}", 1.5, 1.65, card(colour), f"card under the {name} app")
        sheet.add(f"{ROOT}/app-{name}", 1.04, 1.04, icon(i), f"icon of the {name} app",
                  view=(0, 0, 104, 104))
    return sheet.items
