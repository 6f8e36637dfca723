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


def icon(shapes, backing=BACKING):
    """Shapes in 0..1 of the icon (y up): ("box", x0, y0, x1, y1) and ("disc", cx, cy, r), drawn as the glyph
    over a backing of the given alpha."""
    return generated_files.glyph(SIZE, shapes, backing)


def icons():
    return {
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
