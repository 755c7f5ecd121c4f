"""Shared drawing helpers for the game's pictures.

Every picture is SVG text drawn in "centi-units": 100 drawing units per world unit, so a
picture of w x h world units has the view box 0 0 100w 100h and declares its size at 1x
(100 px per world unit). The build rasterises at zoom 2 (200 px per unit). y grows
downwards in SVG, unlike the game world.

One look throughout: flat bright fills, a thick soft plum outline, a darker lip under
pressable things, and a light gloss on top.
"""
from __future__ import annotations

import math
from dataclasses import dataclass, field

INK = "#3a2856"  # the outline colour of every picture
WHITE = "#ffffff"
CREAM = "#fff8e8"
RED = "#ff6b6b"
ORANGE = "#ffa94d"
YELLOW = "#ffd43b"
GREEN = "#51cf66"
LIME = "#a9e34b"
TEAL = "#20c997"
SKY = "#4dabf7"
BLUE = "#4c6ef5"
PURPLE = "#9775fa"
PINK = "#f783ac"
GREY = "#ced4da"

OUT = 9  # the standard outline width: 0.09 world units, 18 px at 2x
FONT = "Andika"


@dataclass
class Picture:
    path: str  # content path, e.g. "pictures/pets/coda"
    width: float  # world units
    height: float
    svg: str
    note: str = ""
    group: str = ""


@dataclass
class Sheet:
    """Collects the pictures one module draws."""

    group: str
    items: list[Picture] = field(default_factory=list)

    def add(self, path, w, h, body, note="", view=None, defs=""):
        self.items.append(Picture(path, w, h, svg_doc(w, h, body, view=view, defs=defs), note,
                                  self.group))


def fmt(v: float) -> str:
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg_doc(w: float, h: float, body: str, view=None, defs="") -> str:
    """A whole SVG file of w x h world units; `view` overrides the view box (x, y, w, h)."""
    vx, vy, vw, vh = view if view else (0, 0, w * 100, h * 100)
    px_w, px_h = round(w * 100, 2), round(h * 100, 2)
    # preserveAspectRatio none lets a picture be drawn pre-squashed for an object that the
    # game stretches (the memory board is shown at scale 2 x 1.1).
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(px_w)}" height="{fmt(px_h)}" '
        f'viewBox="{fmt(vx)} {fmt(vy)} {fmt(vw)} {fmt(vh)}" preserveAspectRatio="none">\n'
        + (f"<defs>{defs}</defs>\n" if defs else "")
        + body
        + "\n</svg>\n"
    )


# ---- colour -----------------------------------------------------------------------------

def _rgb(c: str):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb) -> str:
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in rgb)


def mix(a: str, b: str, t: float) -> str:
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def dark(c: str, t: float = 0.22) -> str:
    return mix(c, INK, t)


def light(c: str, t: float = 0.45) -> str:
    return mix(c, WHITE, t)


# ---- attributes and shapes ----------------------------------------------------------------

def paint(fill=None, stroke=INK, sw=OUT, extra="") -> str:
    a = [f'fill="{fill}"' if fill else 'fill="none"']
    if stroke and sw:
        a.append(f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" '
                 'stroke-linecap="round"')
    if extra:
        a.append(extra)
    return " ".join(a)


def rect(x, y, w, h, r, fill, stroke=INK, sw=OUT, extra="") -> str:
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
            f'{paint(fill, stroke, sw, extra)}/>')


def circle(cx, cy, r, fill, stroke=INK, sw=OUT, extra="") -> str:
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {paint(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=OUT, extra="", rot=0) -> str:
    t = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{t} '
            f'{paint(fill, stroke, sw, extra)}/>')


def path(d, fill=None, stroke=INK, sw=OUT, extra="") -> str:
    return f'<path d="{d}" {paint(fill, stroke, sw, extra)}/>'


def line(d, stroke=INK, sw=OUT, extra="") -> str:
    return path(d, None, stroke, sw, extra)


def group(body, transform="", extra="") -> str:
    t = f' transform="{transform}"' if transform else ""
    e = f" {extra}" if extra else ""
    return f"<g{t}{e}>{body}</g>"


def outlined_line(d, color, width, sw=OUT) -> str:
    """A thick stroke with an ink outline: the ink stroke is drawn wider underneath."""
    return line(d, INK, width + 2 * sw) + line(d, color, width)


def text(x, y, s, size, fill=INK, anchor="middle", weight="bold", stroke=None, sw=0,
         extra="") -> str:
    st = ""
    if stroke and sw:
        st = (f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" '
              'paint-order="stroke"')
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    e = f" {extra}" if extra else ""
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{FONT}" font-weight="{weight}" '
            f'font-size="{fmt(size)}" text-anchor="{anchor}" fill="{fill}"{st}{e}>{s}</text>')


def label(cx, cy, s, size, fill=INK, halo=WHITE, halo_w=None) -> str:
    """Text centred on its x-height, with a light halo so it reads on any fill."""
    base = cy + size * 0.25
    return text(cx, base, s, size, fill, stroke=halo, sw=halo_w or size * 0.16)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def poly(pts, close=True) -> str:
    d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def rounded_poly(pts, r) -> str:
    """A closed polygon whose corners are rounded by quadratic curves of radius about r."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            k = min(dist, ln / 2) / ln
            return (a[0] + dx * k, a[1] + dy * k)
        a = toward(p1, p0, r)
        b = toward(p1, p2, r)
        d.append(("M" if i == 0 else "L") + f" {fmt(a[0])} {fmt(a[1])} Q {fmt(p1[0])} "
                 f"{fmt(p1[1])} {fmt(b[0])} {fmt(b[1])}")
    return " ".join(d) + " Z"


def star(cx, cy, r, fill=YELLOW, stroke=INK, sw=OUT, inner=0.5, extra="") -> str:
    return path(rounded_poly(star_points(cx, cy, r, r * inner), r * 0.12), fill, stroke, sw,
                extra)


def heart_d(cx, cy, w, h) -> str:
    """A heart w wide and h tall whose top lobes start at cy - h/2."""
    x0, y0 = cx - w / 2, cy - h / 2
    def P(u, v):
        return f"{fmt(x0 + u * w)} {fmt(y0 + v * h)}"
    return (f"M {P(0.5, 0.25)} C {P(0.5, 0.05)} {P(0.22, -0.04)} {P(0.08, 0.12)} "
            f"C {P(-0.06, 0.28)} {P(0.02, 0.52)} {P(0.2, 0.68)} "
            f"L {P(0.5, 1.0)} L {P(0.8, 0.68)} "
            f"C {P(0.98, 0.52)} {P(1.06, 0.28)} {P(0.92, 0.12)} "
            f"C {P(0.78, -0.04)} {P(0.5, 0.05)} {P(0.5, 0.25)} Z")


def gloss_ellipse(cx, cy, rx, ry, rot=0, opacity=0.45) -> str:
    return ellipse(cx, cy, rx, ry, WHITE, None, 0, f'opacity="{opacity}"', rot)


def shadow_ellipse(cx, cy, rx, ry, opacity=0.18) -> str:
    return ellipse(cx, cy, rx, ry, INK, None, 0, f'opacity="{opacity}"')


def paw_print(cx, cy, s, fill, pad=None, stroke=INK, sw=OUT) -> str:
    """A paw print about 2s wide, centred on its big pad."""
    pad = pad or fill
    out = [ellipse(cx, cy + s * 0.25, s * 0.62, s * 0.5, pad, stroke, sw)]
    for dx, dy, r in ((-0.72, -0.42, 0.26), (-0.26, -0.82, 0.27), (0.26, -0.82, 0.27),
                      (0.72, -0.42, 0.26)):
        out.append(ellipse(cx + dx * s, cy + dy * s, r * s, r * s * 1.18, pad, stroke, sw))
    return "".join(out)


# ---- pressable things ---------------------------------------------------------------------

def raised(shape, color, lip, sw=OUT, lip_color=None) -> str:
    """Something pressable: the face over a darker lip of the same shape, `lip` lower, with
    one outline round both and no line between them. `shape(dy, fill, stroke, sw)` draws the
    shape moved down by dy."""
    lip_color = lip_color or dark(color, 0.28)
    return (shape(lip, None, INK, sw * 2) + shape(0, None, INK, sw * 2)
            + shape(lip, lip_color, None, 0) + shape(0, color, None, 0))


def raised_rect(x, y, w, h, r, color, lip, sw=OUT, lip_color=None) -> str:
    return raised(lambda dy, f, s, k: rect(x, y + dy, w, h, r, f, s, k), color, lip, sw,
                  lip_color)


def raised_circle(cx, cy, r, color, lip, sw=OUT) -> str:
    return raised(lambda dy, f, s, k: circle(cx, cy + dy, r, f, s, k), color, lip, sw)


def raised_path(d, color, lip, sw=OUT) -> str:
    return raised(lambda dy, f, s, k: path(d, f, s, k, f'transform="translate(0 {fmt(dy)})"'
                                           if dy else ""), color, lip, sw)


def round_button(cx, cy, r, color, lip=None) -> str:
    """A round pressable base: darker lip below, face, gloss."""
    lip = lip if lip is not None else r * 0.12
    return (raised_circle(cx, cy, r, color, lip)
            + path(f"M {fmt(cx - r * 0.62)} {fmt(cy - r * 0.42)} "
                   f"A {fmt(r * 0.75)} {fmt(r * 0.75)} 0 0 1 {fmt(cx + r * 0.2)} "
                   f"{fmt(cy - r * 0.74)}", None, WHITE, r * 0.12, 'opacity="0.55"'))


def pill_button(x, y, w, h, color, r=None, lip=None) -> str:
    r = r if r is not None else h / 2
    lip = lip if lip is not None else h * 0.12
    return (raised_rect(x, y, w, h, r, color, lip)
            + line(f"M {fmt(x + r * 0.8)} {fmt(y + h * 0.22)} L {fmt(x + w * 0.45)} "
                   f"{fmt(y + h * 0.22)}", WHITE, h * 0.1, 'opacity="0.55"'))


def panel(x, y, w, h, color=CREAM, border=None, r=40, band=None, band_h=0) -> str:
    """A big rounded panel with an optional coloured header band."""
    border = border or SKY
    out = [rect(x, y + 14, w, h, r, INK, None, 0, 'opacity="0.18"'),
           rect(x, y, w, h, r, border)]
    inset = 18
    out.append(rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, r - inset * 0.6, color,
                    INK, OUT * 0.6))
    if band:
        out.append(
            f'<clipPath id="bandclip"><rect x="{fmt(x + inset)}" y="{fmt(y + inset)}" '
            f'width="{fmt(w - 2 * inset)}" height="{fmt(h - 2 * inset)}" '
            f'rx="{fmt(r - inset * 0.6)}"/></clipPath>'
            + rect(x + inset, y + inset, w - 2 * inset, band_h, 0, band, None, 0,
                   'clip-path="url(#bandclip)"')
            + line(f"M {fmt(x + inset)} {fmt(y + inset + band_h)} H {fmt(x + w - inset)}",
                   INK, OUT * 0.6)
            + rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, r - inset * 0.6, None,
                   INK, OUT * 0.6))
    return "".join(out)


def union(shapes, fill, stroke=INK, sw=OUT, lip=0) -> str:
    """Shapes filled as one piece with a single outline round the whole: every shape is drawn
    outlined first, then every shape again without outline on top, hiding the inner lines.
    With a lip, a darker copy `lip` lower shows under it. `shapes` are functions taking
    (fill, stroke, sw) and returning an element."""
    low = shapes_shifted(shapes, lip) if lip else []
    return ("".join(s(None, stroke, sw * 2) for s in low + shapes)
            + "".join(s(dark(fill, 0.28), None, 0) for s in low)
            + "".join(s(fill, None, 0) for s in shapes))


def U_circle(cx, cy, r):
    return lambda f, s, w: circle(cx, cy, r, f, s, w)


def U_ellipse(cx, cy, rx, ry, rot=0):
    return lambda f, s, w: ellipse(cx, cy, rx, ry, f, s, w, rot=rot)


def U_rect(x, y, w, h, r):
    return lambda f, s, sw: rect(x, y, w, h, r, f, s, sw)


def U_path(d):
    return lambda f, s, w: path(d, f, s, w)


def bone(cx, cy, w, h, fill, sw=OUT, lip=0) -> str:
    """A dog biscuit w x h centred on (cx, cy): a fat bar with two round knobs at each end."""
    r = h * 0.27
    bar_h = h * 0.62
    kx0, kx1 = cx - w / 2 + r, cx + w / 2 - r
    ky0, ky1 = cy - h / 2 + r, cy + h / 2 - r
    shapes = [U_rect(kx0, cy - bar_h / 2, kx1 - kx0, bar_h, bar_h * 0.2),
              U_circle(kx0, ky0, r), U_circle(kx0, ky1, r), U_circle(kx1, ky0, r),
              U_circle(kx1, ky1, r)]
    return union(shapes, fill, INK, sw, lip)


def shapes_shifted(shapes, dy):
    return [lambda f, s, w, sh=sh: group(sh(f, s, w), f"translate(0 {fmt(dy)})") for sh in shapes]


def fish(cx, cy, w, h, fill, sw=OUT, lip=0) -> str:
    """A fish facing left, w x h; its body is the left 80 %, the tail the rest."""
    bw = w * 0.8
    bx = cx - w / 2 + bw / 2
    tx = cx + w / 2
    tail = rounded_poly([(bx + bw * 0.36, cy), (tx, cy - h * 0.42), (tx - w * 0.05, cy),
                         (tx, cy + h * 0.42)], h * 0.1)
    shapes = [U_path(tail), U_ellipse(bx, cy, bw / 2, h / 2)]
    return union(shapes, fill, INK, sw, lip)
