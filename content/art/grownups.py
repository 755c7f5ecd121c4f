"""The grown-ups' area: its big panel, the small number chips, the volume sliders, the tiles
and bars of the progress chart, and the parent gate's number pad.

Drawn in the same hand as the children's screens (ink outlines, a darker lip under what can
be pressed, the cream panels) so the grown-ups' screens belong to the same game. Pictures
the game tints (tiles, bars) are white with an ink outline: the tint gives the colour and
leaves the outline dark. Sizes are in canvas units at 720p, 100 to the world unit.
"""
from __future__ import annotations

from artlib import (CREAM, GREEN, INK, PINK, PURPLE, SKY, WHITE, Sheet, circle, dark, light,
                    panel, raised_circle, raised_rect, rect)


def area_panel(w, h) -> str:
    return panel(10, 10, w - 20, h - 34, CREAM, PURPLE, 44)


def chip(on: bool) -> str:
    """A number button: a blue face when chosen, white when not."""
    return raised_rect(6, 6, 68, 54, 16, SKY if on else WHITE, 7,
                       lip_color=dark(SKY, 0.25) if on else light(SKY, 0.35))


def track() -> str:
    return (rect(6, 10, 488, 32, 16, "#e9ecef")
            + rect(16, 15, 468, 8, 4, INK, None, 0, 'opacity="0.08"'))


def fill() -> str:
    """The filled part of the track, the same size: the game fills it left to right."""
    return (rect(6, 10, 488, 32, 16, GREEN, INK, 6)
            + rect(22, 16, 456, 6, 3, WHITE, None, 0, 'opacity="0.45"'))


def knob() -> str:
    return (raised_circle(40, 36, 28, WHITE, 7, 7)
            + circle(40, 36, 11, light(SKY, 0.2), INK, 4))


def tile() -> str:
    return rect(4, 4, 142, 28, 12, WHITE, INK, 4)


def bar() -> str:
    return rect(2, 2, 96, 18, 7, WHITE, INK, 3)


def dot() -> str:
    return rect(3, 3, 22, 22, 7, WHITE, INK, 3)


def box() -> str:
    return rect(5, 5, 350, 100, 24, WHITE, light(PURPLE, 0.3), 6)


def pad_panel() -> str:
    return rect(4, 4, 344, 450, 26, light(SKY, 0.55), INK, 7)


def pictures():
    sheet = Sheet("Grown-ups' area")
    sheet.add("pictures/grownups/panel", 12.0, 5.8, area_panel(1200, 580),
              "the big panel of the grown-ups' area (each tab's page sits on it)",
              view=(0, 0, 1200, 580))
    sheet.add("pictures/grownups/chip-on", 0.8, 0.68, chip(True),
              "a chosen number button (the game writes the number)", view=(0, 0, 80, 68))
    sheet.add("pictures/grownups/chip-off", 0.8, 0.68, chip(False),
              "a number button not chosen", view=(0, 0, 80, 68))
    sheet.add("pictures/grownups/slider-track", 5.0, 0.52, track(), "volume slider track",
              view=(0, 0, 500, 52))
    sheet.add("pictures/grownups/slider-fill", 5.0, 0.52, fill(),
              "volume slider fill, the track's size: filled left to right", view=(0, 0, 500, 52))
    sheet.add("pictures/grownups/slider-knob", 0.8, 0.8, knob(), "volume slider handle",
              view=(0, 0, 80, 80))
    sheet.add("pictures/grownups/tile", 1.5, 0.36, tile(),
              "a word's tile in the chart, white to be tinted", view=(0, 0, 150, 36))
    sheet.add("pictures/grownups/bar", 1.0, 0.22, bar(),
              "a piece of a chart bar, white to be tinted", view=(0, 0, 100, 22))
    sheet.add("pictures/grownups/dot", 0.28, 0.28, dot(),
              "a legend swatch, white to be tinted", view=(0, 0, 28, 28))
    sheet.add("pictures/grownups/box", 3.6, 1.1, box(),
              "a white box round a control of its own (the child's word level)",
              view=(0, 0, 360, 110))
    sheet.add("pictures/grownups/ask", 6.6, 3.3, panel(10, 10, 640, 296, CREAM, PINK, 40),
              "the panel that asks once more before the progress is deleted",
              view=(0, 0, 660, 330))
    sheet.add("pictures/gate/pad", 3.52, 4.58, pad_panel(),
              "the parent gate's number pad, behind its twelve keys", view=(0, 0, 352, 458))
    return sheet.items


