#!/usr/bin/env python3
"""Writes the HUD's button icons under assets/UI/Hud: white glyphs on a faint backing, 64 by 64, that a button's
image tints with its colour. With --check it writes nothing and fails when the committed icons differ."""

import os
import sys

import generated_files

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
FOLDER = "UI/Hud/"
SIZE = 64
BACKING = 0.35  # the alpha of the button's face behind the glyph


def icon(shapes, backing=BACKING, round_face=False):
    """Shapes in 0..1 of the icon (y up): ("box", x0, y0, x1, y1), ("disc", cx, cy, r), ("ring", cx, cy, r0,
    r1) and ("tri", (x, y), (x, y), (x, y)), drawn as the glyph over a backing of the given alpha: the whole
    square, or with `round_face` the disc inside it."""
    def in_triangle(u, v, a, b, c):
        side = lambda p, q: (q[0] - p[0]) * (v - p[1]) - (q[1] - p[1]) * (u - p[0])
        d = (side(a, b), side(b, c), side(c, a))
        return all(x >= 0 for x in d) or all(x <= 0 for x in d)

    def inside(u, v):
        for shape in shapes:
            kind = shape[0]
            if kind == "box" and shape[1] <= u <= shape[3] and shape[2] <= v <= shape[4]:
                return True
            if kind == "disc" and (u - shape[1]) ** 2 + (v - shape[2]) ** 2 <= shape[3] ** 2:
                return True
            if kind == "ring" and shape[3] ** 2 <= (u - shape[1]) ** 2 + (v - shape[2]) ** 2 <= shape[4] ** 2:
                return True
            if kind == "tri" and in_triangle(u, v, *shape[1:]):
                return True
        return False

    def pixel(x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        if inside(u, v):
            return (1, 1, 1, 1)
        on_face = not round_face or (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.25
        return (1, 1, 1, backing if on_face else 0)
    return generated_files.png(SIZE, SIZE, pixel)


def arrow(direction):
    """A thick arrow pointing "up", "down", "left" or "right"."""
    head = [("tri", (0.5, 0.84), (0.2, 0.5), (0.8, 0.5)), ("box", 0.41, 0.16, 0.59, 0.5)]
    turn = {"up": lambda u, v: (u, v), "down": lambda u, v: (u, 1 - v),
            "right": lambda u, v: (v, u), "left": lambda u, v: (1 - v, u)}[direction]
    shapes = []
    for shape in head:
        if shape[0] == "tri":
            shapes.append(("tri",) + tuple(turn(*point) for point in shape[1:]))
        else:
            (x0, y0), (x1, y1) = turn(shape[1], shape[2]), turn(shape[3], shape[4])
            shapes.append(("box", min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)))
    return shapes


def fist(cx, cy, r, lines):
    """A fist with speed lines trailing behind it to the left: one for a quick blow, more for a hard one."""
    trail = [("box", 0.12, cy + (k - (lines - 1) / 2) * 0.14 - 0.03, cx - r - 0.04,
              cy + (k - (lines - 1) / 2) * 0.14 + 0.03) for k in range(lines)]
    return [("disc", cx, cy, r), ("box", cx - 0.02, cy - r, cx + r * 0.9, cy + r * 0.2)] + trail


def icons():
    return {
        # a stick: its round base with a rim, and the thumb that moves on it
        "StickBase": icon([("ring", 0.5, 0.5, 0.45, 0.5)], round_face=True),
        "StickThumb": icon([("disc", 0.5, 0.5, 0.5)], backing=0),
        # the movement buttons
        "Jump": icon(arrow("up")),
        "Crouch": icon(arrow("down")),
        "Sprint": icon([("tri", (0.16, 0.22), (0.16, 0.78), (0.5, 0.5)), ("tri", (0.5, 0.22), (0.5, 0.78), (0.84, 0.5))]),
        # a figure at a walk: head, body, a leg forward and one back
        "Walk": icon([("disc", 0.5, 0.8, 0.09), ("box", 0.43, 0.42, 0.57, 0.68),
                      ("tri", (0.43, 0.44), (0.52, 0.44), (0.3, 0.14)), ("tri", (0.48, 0.44), (0.57, 0.44), (0.7, 0.14))]),
        # back on one's feet: a circle turning round to its arrow head
        "Reset": icon([("ring", 0.5, 0.5, 0.22, 0.32), ("tri", (0.6, 0.88), (0.6, 0.56), (0.86, 0.72))]),
        # the two blows of the fists: a quick jab and a heavier cross
        "Jab": icon(fist(0.62, 0.5, 0.17, 1)),
        "Cross": icon(fist(0.6, 0.5, 0.22, 3)),
        # a hook on the end of its line
        "ShootRope": icon([("ring", 0.66, 0.62, 0.1, 0.18), ("box", 0.56, 0.72, 0.76, 0.84),
                           ("disc", 0.46, 0.44, 0.05), ("disc", 0.34, 0.32, 0.05), ("disc", 0.22, 0.2, 0.05)]),
        # a figure rising with its arms up
        "Fly": icon([("disc", 0.5, 0.56, 0.09), ("box", 0.43, 0.14, 0.57, 0.46),
                     ("tri", (0.42, 0.62), (0.5, 0.62), (0.36, 0.9)), ("tri", (0.5, 0.62), (0.58, 0.62), (0.64, 0.9))]),
        # the fire pad: a crosshair
        "Fire": icon([("ring", 0.5, 0.5, 0.2, 0.27), ("box", 0.47, 0.08, 0.53, 0.3), ("box", 0.47, 0.7, 0.53, 0.92),
                      ("box", 0.08, 0.47, 0.3, 0.53), ("box", 0.7, 0.47, 0.92, 0.53), ("disc", 0.5, 0.5, 0.05)]),
        # a vehicle's second gun: a rocket
        "Fire2": icon([("tri", (0.5, 0.9), (0.38, 0.68), (0.62, 0.68)), ("box", 0.38, 0.26, 0.62, 0.68),
                       ("tri", (0.38, 0.4), (0.38, 0.16), (0.22, 0.16)), ("tri", (0.62, 0.4), (0.62, 0.16), (0.78, 0.16))]),
        # the walking machine's turns on the spot
        "TurnLeft": icon(arrow("left")),
        "TurnRight": icon(arrow("right")),
        # a car from the side: body, cabin and two wheels
        "GetIn": icon([("box", 0.12, 0.32, 0.88, 0.52), ("box", 0.3, 0.52, 0.68, 0.68),
                       ("disc", 0.3, 0.3, 0.09), ("disc", 0.7, 0.3, 0.09)]),
        # a boot kicking forward
        "Kick": icon([("box", 0.35, 0.35, 0.5, 0.82), ("box", 0.35, 0.2, 0.8, 0.36), ("disc", 0.8, 0.28, 0.08)]),
        # the weapon panel: four slots
        "Weapons": icon([("box", 0.18, 0.18, 0.46, 0.46), ("box", 0.54, 0.18, 0.82, 0.46),
                         ("box", 0.18, 0.54, 0.46, 0.82), ("box", 0.54, 0.54, 0.82, 0.82)]),
        # the shop: a bag with its handle
        "Shop": icon([("box", 0.22, 0.18, 0.78, 0.62), ("box", 0.34, 0.62, 0.42, 0.8), ("box", 0.58, 0.62, 0.66, 0.8),
                      ("box", 0.34, 0.74, 0.66, 0.8)]),
        # an empty weapon slot (the slot draws its own face): a plus, where a weapon can go
        "EmptySlot": icon([("box", 0.44, 0.2, 0.56, 0.8), ("box", 0.2, 0.44, 0.8, 0.56)], backing=0),
    }


def files():
    return {FOLDER + name + ".png": data for name, data in icons().items()}


def main(argv):
    stale = generated_files.write_or_check(ASSETS, files(), "--check" in argv, generated_files.same_pixels)
    if stale:
        print("HUD icons differ from what tools/hud_generator.py writes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
