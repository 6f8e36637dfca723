#!/usr/bin/env python3
"""Writes the HUD's button icons under assets/UI/Hud: white glyphs on a faint backing, 64 by 64, that a button's
image tints with its colour; the map's pictures under assets/UI/Map (the minimap's frame, the player's arrow
and view cone, the marks' icons and the edge arrow); and the marks' looks under assets/Config/MapMarks. With
--check it writes nothing and fails when the committed files differ."""

import json
import os
import sys

import generated_files

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
FOLDER = "UI/Hud/"
MAP_FOLDER = "UI/Map/"
LOOKS = "Config/MapMarks/"
SIZE = 64
BACKING = 0.35  # the alpha of the button's face behind the glyph


def icon(shapes, backing=BACKING, round_face=False):
    """Shapes in 0..1 of the icon (y up): ("box", x0, y0, x1, y1), ("disc", cx, cy, r), ("ring", cx, cy, r0,
    r1) and ("tri", (x, y), (x, y), (x, y)), drawn as the glyph over a backing of the given alpha: the whole
    square, or with `round_face` the disc inside it."""
    def inside(u, v):
        return any(inside_shape(shape, u, v) for shape in shapes)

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


def inside_shape(shape, u, v):
    """Whether (u, v) lies in one of icon()'s shapes."""
    kind = shape[0]
    if kind == "box":
        return shape[1] <= u <= shape[3] and shape[2] <= v <= shape[4]
    if kind == "disc":
        return (u - shape[1]) ** 2 + (v - shape[2]) ** 2 <= shape[3] ** 2
    if kind == "ring":
        return shape[3] ** 2 <= (u - shape[1]) ** 2 + (v - shape[2]) ** 2 <= shape[4] ** 2
    a, b, c = shape[1:]
    side = lambda p, q: (q[0] - p[0]) * (v - p[1]) - (q[1] - p[1]) * (u - p[0])
    d = (side(a, b), side(b, c), side(c, a))
    return all(x >= 0 for x in d) or all(x <= 0 for x in d)


def painted(layers, size=SIZE):
    """Coloured shapes painted in order, the later over the earlier, on a clear square: [(shape, rgba)]."""
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        colour = (0, 0, 0, 0)
        for shape, rgba in layers:
            if inside_shape(shape, u, v):
                colour = rgba
        return colour
    return generated_files.png(size, size, pixel)


WHITE, DARK = (1, 1, 1, 1), (0.08, 0.1, 0.12, 1)
RED, BLUE, GREEN, YELLOW = (0.85, 0.15, 0.15, 1), (0.2, 0.4, 0.9, 1), (0.2, 0.7, 0.3, 1), (1, 0.8, 0.15, 1)
PURPLE = (0.55, 0.3, 0.85, 1)


def badge(face, glyph):
    """A mark's icon: a disc of its colour with a white rim and a white glyph."""
    return painted([(("disc", 0.5, 0.5, 0.48), WHITE), (("disc", 0.5, 0.5, 0.42), face)] + [(g, WHITE) for g in glyph])


def map_pictures():
    letter_m = [("box", 0.28, 0.28, 0.36, 0.72), ("box", 0.64, 0.28, 0.72, 0.72),
                ("tri", (0.3, 0.72), (0.5, 0.45), (0.36, 0.72)), ("tri", (0.7, 0.72), (0.5, 0.45), (0.64, 0.72)),
                ("tri", (0.36, 0.72), (0.5, 0.45), (0.5, 0.55)), ("tri", (0.64, 0.72), (0.5, 0.45), (0.5, 0.55))]
    return {
        # the minimap's frame: a dark square with a round window and a light rim round it
        "Frame": painted([(("box", 0, 0, 1, 1), DARK), (("disc", 0.5, 0.5, 0.47), (0.85, 0.85, 0.85, 1)),
                          (("disc", 0.5, 0.5, 0.45), (0, 0, 0, 0))], 256),
        # the player's arrow, pointing up the map, and the camera's view cone spreading from it
        "PlayerArrow": painted([(("tri", (0.5, 0.95), (0.12, 0.08), (0.5, 0.3)), WHITE),
                                (("tri", (0.5, 0.95), (0.88, 0.08), (0.5, 0.3)), WHITE),
                                (("tri", (0.5, 0.82), (0.24, 0.16), (0.5, 0.36)), YELLOW),
                                (("tri", (0.5, 0.82), (0.76, 0.16), (0.5, 0.36)), YELLOW)]),
        "ViewCone": painted([(("tri", (0.5, 0.5), (0.08, 1.0), (0.92, 1.0)), (1, 1, 1, 0.3))], 128),
        # the map button: a folded map; the full map's close button: a cross
        "MapButton": icon([("tri", (0.14, 0.2), (0.38, 0.28), (0.14, 0.8)), ("tri", (0.38, 0.28), (0.38, 0.88), (0.14, 0.8)),
                           ("tri", (0.4, 0.28), (0.6, 0.2), (0.4, 0.88)), ("tri", (0.6, 0.2), (0.6, 0.8), (0.4, 0.88)),
                           ("tri", (0.62, 0.2), (0.86, 0.28), (0.62, 0.8)), ("tri", (0.86, 0.28), (0.86, 0.88), (0.62, 0.8))],
                          round_face=True),
        "Close": icon([("tri", (0.2, 0.28), (0.28, 0.2), (0.8, 0.72)), ("tri", (0.2, 0.28), (0.72, 0.8), (0.8, 0.72)),
                       ("tri", (0.72, 0.2), (0.8, 0.28), (0.28, 0.8)), ("tri", (0.72, 0.2), (0.2, 0.72), (0.28, 0.8))],
                      round_face=True),
        # the marks
        "QuestStart": badge(YELLOW, [("box", 0.45, 0.38, 0.55, 0.78), ("disc", 0.5, 0.26, 0.06)]),
        "MarkedQuest": painted([(("ring", 0.5, 0.5, 0.38, 0.48), YELLOW), (("ring", 0.5, 0.5, 0.16, 0.26), YELLOW),
                                (("disc", 0.5, 0.5, 0.07), YELLOW)]),
        "UserMark": badge(GREEN, [("disc", 0.5, 0.58, 0.14), ("tri", (0.38, 0.52), (0.62, 0.52), (0.5, 0.22))]),
        "Hospital": badge(RED, [("box", 0.42, 0.22, 0.58, 0.78), ("box", 0.22, 0.42, 0.78, 0.58)]),
        "Police": badge(BLUE, [("tri", (0.5, 0.8), (0.26, 0.34), (0.74, 0.34)), ("tri", (0.5, 0.2), (0.26, 0.66), (0.74, 0.66))]),
        "Property": badge(PURPLE, [("tri", (0.5, 0.8), (0.22, 0.52), (0.78, 0.52)), ("box", 0.3, 0.24, 0.7, 0.52)]),
        "Port": badge((0.1, 0.55, 0.65, 1), [("ring", 0.5, 0.7, 0.06, 0.11), ("box", 0.46, 0.28, 0.54, 0.62),
                                             ("box", 0.3, 0.5, 0.7, 0.56), ("ring", 0.5, 0.44, 0.18, 0.25)]),
        "Metro": badge(BLUE, letter_m),
        # the edge arrow: white, so each mark tints it with its own colour
        "EdgeArrow": painted([(("tri", (0.5, 0.92), (0.16, 0.2), (0.84, 0.2)), WHITE)]),
        # the highlight round a mark; the pulse tints it with the mark's colour
        "HighlightRing": painted([(("ring", 0.5, 0.5, 0.4, 0.48), WHITE)]),
    }


# The looks of the map's marks: (icon, arrow or None, colour, icon scale, sort layer, arrow at any distance,
# range of the arrow otherwise, highlight). The scene's marks and the look assets both come from here.
MARK_LOOKS = {
    "QuestStart": ("QuestStart", None, (1, 1, 1, 1), 20, 1, True, 0, False),
    "MarkedQuest": ("MarkedQuest", "EdgeArrow", (1, 0.8, 0.15, 1), 24, 3, True, 0, True),
    "UserMark": ("UserMark", "EdgeArrow", (0.3, 0.9, 0.4, 1), 22, 4, True, 0, False),
    "Hospital": ("Hospital", "EdgeArrow", (1, 0.35, 0.35, 1), 22, 2, True, 0, False),
    "Police": ("Police", "EdgeArrow", (0.45, 0.6, 1, 1), 22, 2, False, 300, False),
    "Port": ("Port", None, (1, 1, 1, 1), 18, 1, True, 0, False),
    "Property": ("Property", None, (1, 1, 1, 1), 20, 1, True, 0, False),
    "Metro": ("Metro", None, (1, 1, 1, 1), 20, 1, True, 0, False),
    "Player": ("PlayerArrow", None, (1, 1, 1, 1), 26, 5, True, 0, False),
}


ARROW_SCALE = 34  # an edge arrow's side on the map, a seventh of the minimap's view


def mark_fields(look):
    """A MarkForMiniMap's fields for a look."""
    icon_name, arrow, colour, scale, sort, full, reach, highlight = MARK_LOOKS[look]
    fields = {"IconImage": MAP_FOLDER + icon_name, "Color": list(colour), "IconScale": scale, "ArrowScale": ARROW_SCALE,
              "SortLayer": sort, "FullMapArrow": full, "NotFullMapVisibleRange": reach, "highLight": highlight}
    if arrow:
        fields["ArrowImage"] = MAP_FOLDER + arrow
    return fields


def look_asset(look):
    icon_name, arrow, colour, scale, sort, full, reach, highlight = MARK_LOOKS[look]
    fields = {"icon": MAP_FOLDER + icon_name, "arrowIcon": MAP_FOLDER + arrow if arrow else "", "iconColor": list(colour),
              "iconScale": scale, "arrowScale": ARROW_SCALE, "sortLayer": sort, "fullMapArrow": full, "notFullMapVisibleRange": reach,
              "highLight": highlight}
    return (json.dumps({"type": "Game.MapStuff.MarkMiniMapConfig", "fields": fields}, separators=(", ", ": ")) + "\n").encode()


def files():
    out = {FOLDER + name + ".png": data for name, data in icons().items()}
    out.update({MAP_FOLDER + name + ".png": data for name, data in map_pictures().items()})
    out.update({LOOKS + name + ".json": look_asset(name) for name in MARK_LOOKS})
    return out


def main(argv):
    stale = generated_files.write_or_check(ASSETS, files(), "--check" in argv, generated_files.same_pixels)
    if stale:
        print("HUD and map pictures differ from what tools/hud_generator.py writes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
