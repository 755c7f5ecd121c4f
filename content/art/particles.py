"""Particle pieces for the confetti and star bursts: white or very light, so the burst's
colours tint them, with a pale grey edge that the tint turns into a darker shade."""
from artlib import Sheet, circle, path, rect, rounded_poly, star, star_points

EDGE = "#c9c9d9"


def pictures():
    sheet = Sheet("Particles")
    sheet.add("pictures/particles/confetti-1", 0.32, 0.32,
              rect(3, 9, 26, 14, 3, "#ffffff", EDGE, 2.5) + rect(5, 17, 22, 4, 2, EDGE, None, 0,
                                                                 'opacity="0.6"'),
              "confetti strip (white, tinted by the burst)")
    sheet.add("pictures/particles/confetti-2", 0.32, 0.32,
              circle(16, 16, 11, "#ffffff", EDGE, 2.5) + circle(13, 13, 4, "#ffffff", None, 0),
              "confetti dot (white, tinted by the burst)")
    sheet.add("pictures/particles/confetti-3", 0.32, 0.32,
              path("M 5 20 Q 11 6 16 16 Q 21 26 27 12", None, EDGE, 9)
              + path("M 5 20 Q 11 6 16 16 Q 21 26 27 12", None, "#ffffff", 5),
              "confetti curl (white, tinted by the burst)")
    sheet.add("pictures/particles/star", 0.5, 0.5,
              star(25, 26, 22, "#ffffff", EDGE, 3.5)
              + star(25, 26, 11, "#ffffff", None, 0),
              "star piece (white, tinted by the burst)")
    sheet.add("pictures/particles/sparkle", 0.4, 0.4,
              path(rounded_poly(star_points(20, 20, 18, 4.5, 4), 1.5), "#ffffff", EDGE, 2.5),
              "four-point sparkle (white, tinted by the burst)")
    return sheet.items
