"""The children's chooser: a big card per child in the child's colour (their pet stands on it)
and the plate their name sits on, the small colour dots the grown-ups pick from, the name chips
of the progress page, and the round switch-child button.

The colours are in the order the game numbers them (0..5).
"""
from __future__ import annotations

from artlib import (CREAM, GREEN, INK, ORANGE, PINK, PURPLE, SKY, TEAL, WHITE, Sheet, circle, fmt,
                    light, paw_print, path, raised_rect, rect, round_button)
from ui import round_icon_button

COLOURS = [SKY, GREEN, ORANGE, PINK, PURPLE, TEAL]


def card(colour) -> str:
    # 2.6 x 2.8 units: the pet stands in the light round window, the lip stays inside.
    return (raised_rect(12, 12, 236, 246, 46, colour, 14)
            + circle(130, 124, 92, light(colour), INK, 6))


def dot(colour) -> str:
    return round_button(50, 47, 38, colour, 6)


def name_plate() -> str:
    # 2.6 x 0.8 units: the name reads on it whatever the hills behind it do.
    return rect(6, 6, 248, 68, 34, CREAM, INK, 6)


def chip(colour) -> str:
    # 1.2 x 0.5 units, drawn wider or narrower to share a row with the other children's.
    return raised_rect(5, 5, 110, 34, 14, colour, 6)


def icon_two_children() -> str:
    # Two heads and shoulders, the second a little smaller, side by side.
    out = []
    for cx, s in ((-16, 1.0), (22, 0.8)):
        out.append(path(f"M {fmt(cx - 22 * s)} {fmt(34 * s)} "
                        f"Q {fmt(cx - 22 * s)} {fmt(6 * s)} {fmt(cx)} {fmt(6 * s)} "
                        f"Q {fmt(cx + 22 * s)} {fmt(6 * s)} {fmt(cx + 22 * s)} {fmt(34 * s)} Z",
                        WHITE, INK, 7))
        out.append(circle(cx, -14 * s, 15 * s, WHITE, INK, 7))
    return "".join(reversed(out[2:])) + "".join(out[:2])


def pictures():
    sheet = Sheet("Children")
    for n, colour in enumerate(COLOURS):
        sheet.add(f"pictures/children/card-{n}", 2.6, 2.8, card(colour),
                  f"child's card, colour {n}: the pet stands in the round window (centre 0.16 "
                  "above the middle)")
        sheet.add(f"pictures/children/dot-{n}", 1.0, 1.0, dot(colour),
                  f"colour choice {n} (round)")
        sheet.add(f"pictures/children/chip-{n}", 1.2, 0.5, chip(colour),
                  f"a child's name chip, colour {n} (the grown-ups' progress page)")
    sheet.add("pictures/children/name-plate", 2.6, 0.8, name_plate(),
              "the plate a child's name sits on under their card (drawn wider for a long name)")
    sheet.add("pictures/children/no-pet", 3.2, 3.2, paw_print(160, 152, 88, WHITE),
              "a child who has not chosen a pet yet (white paw; shown at half size)")
    sheet.add("pictures/buttons/switch-child", 1.4, 1.4,
              round_icon_button(ORANGE, icon_two_children()),
              "round button: switch child (two children)")
    return sheet.items
