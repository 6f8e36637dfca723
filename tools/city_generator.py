#!/usr/bin/env python3
"""Writes the city: the "Game" scene, the templates, meshes, materials and textures it uses, and its road and
sidewalk maps. The tuning it writes into the vehicles' and civilians' templates and the scene's damageable props
comes from assets/Config/Vehicles.json, Pedestrians.json and Props.json, edited by hand, as are the configuration
assets the templates name (the car body's frictions, the street props' body).

    tools/city_generator.py            write the files under assets/
    tools/city_generator.py --check    exit 1 when a written file differs from what would be written now

Standard library only; everything follows from SEED, so the same city comes out every time. The city fills
the sector grid (10 x 10 sectors of 100 units centred on the origin): a street grid with a road along the
middle of every row and column of sectors, blocks of buildings between them, a river crossing the city from
west to east with bridges and promenades, a park, ramps and stairs, fences and walls of the three vaulting
heights, street props, and the named points where the hero starts and comes back.

The engine is left-handed with y up; triangles wind clockwise seen from their front. Meshes are written at
their real size with texture coordinates in texture tiles, so textures keep their scale on every size.
"""

import functools
import json
import math
import os
import random
import sys

import figure_generator
import generated_files
import hud_generator

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
SEED = 1704

HALF = 500.0           # the city spans -HALF..HALF on x and z
LINES = [-450.0 + 100.0 * i for i in range(10)]  # road centre lines, the same on both axes
LANES_NS = [1, 2, 1, 3, 2, 1, 2, 3, 1, 2]  # lanes per direction of the roads along z (x = LINES[i])
LANES_EW = [2, 1, 2, 3, 1, 2, 1, 3, 1, 2]  # lanes per direction of the roads along x (z = LINES[j])
LANE = 3.0             # lane width; the traffic manager's default
CURB = 0.15            # height of blocks and sidewalks above the road
SIDEWALK = 4.0
FLOOR = 4.0            # storey height and window bay width: facade textures hold 2 x 2 of them
RIVER = (175.0, 225.0)  # z range of the river channel
RIVER_ROW = 7          # the row of blocks the river runs through (between LINES[6] and LINES[7])
WATER_Y = -1.5         # water surface
BED_Y = -6.0           # river bed
PARKS = [(2, 3), (8, 5)]  # blocks that are parks (column, row)
SLIPWAYS = (-330.0, 70.0, 370.0)  # the west side of each slipway up the south river wall (x)
SLIPWAY_WIDTH = 4.0
FLT_MAX = 3.4028234663852886e38

MAT = "Materials/City/"
MESH = "Meshes/City/"
TEX = "Textures/City/"
PREFAB = "Prefabs/City/"
VEHICLES = "Prefabs/Vehicles/"


# The raised blocks and walkways are baked as an area of their own, which walkers walk as any other and the
# police cars' agents leave out: their paths keep to the roads, off the kerbs and the posts along them.
BLOCK_AREA = {"type": "NavigationModifier", "fields": {"area": "Block"}}


def navigation_area_bit(name):
    with open(os.path.join(ASSETS, "Settings", "Navigation.json")) as f:
        areas = [a["name"] for a in json.load(f)["areas"]]
    return 1 << areas.index(name)


def spacer(lanes):
    """Gap between the centre line and lane 1 on each side: wide avenues have a median."""
    return 1.0 if lanes >= 3 else 0.0


def road_width(lanes):
    return 2.0 * (lanes * LANE + spacer(lanes))


# ---------------------------------------------------------------------------------------------------------
# Output

def r(value):
    """A stable number for the files: 3 decimals, integers without a fraction."""
    value = round(float(value), 3)
    if value == 0:
        return 0
    return int(value) if value == int(value) else value


def vec(values):
    return [r(v) for v in values]


def dumps(value):
    return json.dumps(value, separators=(", ", ": "))


class Files:
    def __init__(self):
        self.files = {}

    def text(self, rel, text):
        self.files[rel] = text.encode("utf-8")

    def json(self, rel, value):
        self.text(rel, dumps(value) + "\n")


# ---------------------------------------------------------------------------------------------------------
# Textures (PNG, RGBA8: generated_files.png)
png = generated_files.png


def noise(seed, x, y):
    """A repeatable value in 0..1 per texel."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def shade(base, amount):
    return tuple(min(1.0, c * amount) for c in base[:3]) + (base[3] if len(base) > 3 else 1.0,)


ASPHALT = (0.3, 0.3, 0.32)
PAINT = (0.92, 0.92, 0.88)
YELLOW = (0.9, 0.75, 0.2)


def asphalt(x, y, seed=1):
    return shade(ASPHALT, 0.85 + 0.3 * noise(seed, x, y))


def road_texture(lanes):
    """Across the whole road (u 0..1 is its width), one 6-unit period of dashes along it (v)."""
    width = 128 if lanes < 3 else 256
    height = 32
    road = road_width(lanes)
    per_unit = width / road

    def pixel(x, y):
        across = (x + 0.5) / per_unit - road / 2  # signed distance from the centre line
        dash = y < height / 2
        if abs(abs(across) - (road / 2 - 0.3)) < 0.1:
            return PAINT + (1,)  # edge lines
        if lanes >= 3 and abs(across) < spacer(lanes) - 0.2:
            return YELLOW + (1,) if abs(across) > spacer(lanes) - 0.45 else asphalt(x, y)
        if lanes >= 2 and abs(abs(across) - 0.15) < 0.1:
            return YELLOW + (1,)  # double centre line
        if lanes == 1 and abs(across) < 0.08 and dash:
            return YELLOW + (1,)
        for k in range(1, lanes):
            if abs(abs(across) - (spacer(lanes) + k * LANE)) < 0.08 and dash:
                return PAINT + (1,)
        return asphalt(x, y)

    return png(width, height, pixel)


def facade_texture(wall, window, frame, seed, lit=0.12):
    """Two bays by two storeys (8 x 8 units): a window in every bay, some lit."""
    size = 128
    px = size / (2 * FLOOR)

    def pixel(x, y):
        bay, fx = divmod(x / px, FLOOR)
        storey, fy = divmod(y / px, FLOOR)
        if 0.9 <= fx <= 3.1 and 1.0 <= fy <= 3.2:
            if fx < 1.05 or fx > 2.95 or fy < 1.15 or fy > 3.05 or abs(fx - 2.0) < 0.05:
                return frame + (1,)
            on = noise(seed, int(bay), int(storey)) < lit
            glass = (0.95, 0.85, 0.55) if on else window
            return shade(glass, 0.9 + 0.2 * (fy - 1.0) / 2.2)
        if fy < 0.25:
            return shade(wall, 0.8)  # floor band
        return shade(wall, 0.9 + 0.15 * noise(seed, x, y))

    return png(size, size, pixel)


def tiles_texture(base, joint, tiles, seed):
    """tiles x tiles slabs with darker joints."""
    size = 64
    step = size // tiles

    def pixel(x, y):
        if x % step == 0 or y % step == 0:
            return joint + (1,)
        return shade(base, 0.9 + 0.15 * noise(seed, x, y))

    return png(size, size, pixel)


def speckled_texture(base, spread, seed, alpha=1.0, size=64):
    return png(size, size, lambda x, y: shade(base, 1 - spread / 2 + spread * noise(seed, x, y))[:3] + (alpha,))


def crossing_texture():
    """Zebra stripes across u: one unit of road per 0..1 of u (a stripe and a gap)."""
    return png(32, 8, lambda x, y: PAINT + (1,) if x < 16 else asphalt(x, y, 3))


SKY_TOP = (0.33, 0.55, 0.88)
SKY_HORIZON = (0.78, 0.86, 0.94)


def sky_texture():
    """v 0 straight down, 0.5 the horizon, 1 straight up."""
    height = 128

    def pixel(x, y):
        v = (y + 0.5) / height
        if v < 0.5:
            return SKY_HORIZON + (1,)
        t = min(1.0, (v - 0.5) / 0.45) ** 0.6
        return tuple(h + (s - h) * t for h, s in zip(SKY_HORIZON, SKY_TOP)) + (1,)

    return png(4, height, pixel)


TEXTURES = {
    "Asphalt": lambda: speckled_texture(ASPHALT, 0.3, 2),
    "RoadL1": lambda: road_texture(1),
    "RoadL2": lambda: road_texture(2),
    "RoadL3": lambda: road_texture(3),
    "Crossing": crossing_texture,
    "Sidewalk": lambda: tiles_texture((0.68, 0.66, 0.62), (0.5, 0.48, 0.45), 2, 4),
    "Grass": lambda: speckled_texture((0.33, 0.55, 0.25), 0.35, 5),
    "Water": lambda: speckled_texture((0.22, 0.42, 0.55), 0.25, 6, alpha=0.82),
    "RiverBed": lambda: speckled_texture((0.35, 0.32, 0.25), 0.3, 7),
    "Concrete": lambda: speckled_texture((0.62, 0.61, 0.58), 0.2, 8),
    "Roof": lambda: speckled_texture((0.42, 0.41, 0.4), 0.35, 9),
    "FacadeBrick": lambda: facade_texture((0.62, 0.32, 0.24), (0.25, 0.3, 0.38), (0.85, 0.82, 0.75), 10),
    "FacadeConcrete": lambda: facade_texture((0.7, 0.7, 0.68), (0.3, 0.36, 0.45), (0.4, 0.4, 0.42), 11),
    "FacadePlaster": lambda: facade_texture((0.86, 0.78, 0.6), (0.28, 0.33, 0.4), (0.95, 0.95, 0.92), 12),
    "FacadeGlass": lambda: facade_texture((0.35, 0.45, 0.55), (0.2, 0.32, 0.45), (0.6, 0.65, 0.7), 13, lit=0.2),
    "Shopfront": lambda: facade_texture((0.55, 0.5, 0.45), (0.45, 0.5, 0.55), (0.2, 0.2, 0.22), 14, lit=0.5),
    "Sky": sky_texture,
}


# ---------------------------------------------------------------------------------------------------------
# Meshes (Wavefront OBJ, written at their real size)

class MeshBuilder:
    def __init__(self):
        self.v, self.t, self.n, self.faces = [], [], [], []

    def quad(self, corners, normal, uvs):
        """Adds a quad; the corners are turned so the face winds clockwise seen from the normal's side."""
        a, b, c = corners[0], corners[1], corners[2]
        e1 = [b[i] - a[i] for i in range(3)]
        e2 = [c[i] - a[i] for i in range(3)]
        cross = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
        if sum(cross[i] * normal[i] for i in range(3)) < 0:
            corners, uvs = corners[::-1], uvs[::-1]
        self.polygon(corners, normal, uvs)

    def polygon(self, corners, normal, uvs):
        self.n.append(normal)
        face = []
        for p, uv in zip(corners, uvs):
            self.v.append(p)
            self.t.append(uv)
            face.append((len(self.v), len(self.t), len(self.n)))
        self.faces.append(face)

    def obj(self, name):
        out = ["# generated by tools/city_generator.py", "o " + name]
        out += ["v %s %s %s" % tuple(r(c) for c in p) for p in self.v]
        out += ["vt %s %s" % tuple(r(c) for c in uv) for uv in self.t]
        out += ["vn %s %s %s" % tuple(r(c) for c in n) for n in self.n]
        out += ["f " + " ".join("%d/%d/%d" % corner for corner in face) for face in self.faces]
        return "\n".join(out) + "\n"

    def triangles(self):
        """The faces as a triangle list, three vertices each, for mesh colliders."""
        tris = []
        for face in self.faces:
            points = [self.v[p - 1] for p, _, _ in face]
            for i in range(2, len(points)):
                tris += [vec(points[0]), vec(points[i - 1]), vec(points[i])]
        return tris


def top_quad(m, x0, x1, z0, z1, y, tile_u, tile_v):
    """A quad facing up, textured in world-sized tiles."""
    m.quad([(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)], (0, 1, 0),
           [(x0 / tile_u, z0 / tile_v), (x0 / tile_u, z1 / tile_v), (x1 / tile_u, z1 / tile_v), (x1 / tile_u, z0 / tile_v)])


def box_sides(m, x0, x1, z0, z1, y0, y1, tile):
    """The four walls of a box, texture tiles of `tile` units, u along each wall from its left corner."""
    walls = [((x0, z0), (x1, z0), (0, 0, -1)), ((x1, z0), (x1, z1), (1, 0, 0)),
             ((x1, z1), (x0, z1), (0, 0, 1)), ((x0, z1), (x0, z0), (-1, 0, 0))]
    for (ax, az), (bx, bz), normal in walls:
        length = math.hypot(bx - ax, bz - az)
        va, vb = y0 / tile, y1 / tile
        m.quad([(ax, y0, az), (ax, y1, az), (bx, y1, bz), (bx, y0, bz)], normal,
               [(0, va), (0, vb), (length / tile, vb), (length / tile, va)])


class Meshes:
    def __init__(self, files):
        self.files = files
        self.made = set()

    def add(self, name, build):
        if name not in self.made:
            self.made.add(name)
            m = MeshBuilder()
            build(m)
            self.files.text(MESH + name + ".obj", m.obj(name))
        return MESH + name

    def facade(self, w, d, h):
        return self.add("Facade_%gx%gx%g" % (w, d, h), lambda m: box_sides(m, -w / 2, w / 2, -d / 2, d / 2, 0, h,
                                                                           2 * FLOOR))

    def slab(self, name, w, d, y0, y1, tile):
        """A block of ground: its top at y1 and its sides down to y0, centred on x and z."""
        def build(m):
            top_quad(m, -w / 2, w / 2, -d / 2, d / 2, y1, tile, tile)
            box_sides(m, -w / 2, w / 2, -d / 2, d / 2, y0, y1, tile)
        return self.add("%s_%gx%g" % (name, w, d), build)

    def flat(self, name, w, d, tile_u, tile_v, centred_u=False):
        """A quad facing up at y 0; with centred_u, u runs 0..1 across its width (road textures)."""
        def build(m):
            if centred_u:
                m.quad([(-w / 2, 0, -d / 2), (-w / 2, 0, d / 2), (w / 2, 0, d / 2), (w / 2, 0, -d / 2)], (0, 1, 0),
                       [(0, -d / 2 / tile_v), (0, d / 2 / tile_v), (1, d / 2 / tile_v), (1, -d / 2 / tile_v)])
            else:
                top_quad(m, -w / 2, w / 2, -d / 2, d / 2, 0, tile_u, tile_v)
        return self.add("%s_%gx%g" % (name, w, d), build)


def ramp(m, w, length, height):
    """A wedge rising along +z from 0 at z = 0 to `height` at z = length, x centred."""
    x0, x1 = -w / 2, w / 2
    slope = math.hypot(length, height)
    n = (0, length / slope, -height / slope)
    m.quad([(x0, 0, 0), (x0, height, length), (x1, height, length), (x1, 0, 0)], n,
           [(0, 0), (0, slope / 2), (w / 2, slope / 2), (w / 2, 0)])
    m.quad([(x0, 0, length), (x0, height, length), (x1, height, length), (x1, 0, length)], (0, 0, 1),
           [(0, 0), (0, height / 2), (w / 2, height / 2), (w / 2, 0)])
    for x, nx in ((x0, -1), (x1, 1)):
        m.quad([(x, 0, 0), (x, height, length), (x, 0, length)], (nx, 0, 0),
               [(0, 0), (length / 2, height / 2), (length / 2, 0)])


def stairs(m, w, steps, rise, run):
    """Steps rising along +z, x centred; their collider is the slope under their noses."""
    x0, x1 = -w / 2, w / 2
    for i in range(steps):
        y0, y1, z0, z1 = i * rise, (i + 1) * rise, i * run, (i + 1) * run
        m.quad([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], (0, 0, -1),
               [(0, y0 / 2), (0, y1 / 2), (w / 2, y1 / 2), (w / 2, y0 / 2)])
        top_quad(m, x0, x1, z0, z1, y1, 2, 2)
        for x, nx in ((x0, -1), (x1, 1)):
            m.quad([(x, 0, z0), (x, y1, z0), (x, y1, z1), (x, 0, z1)], (nx, 0, 0),
                   [(z0 / 2, 0), (z0 / 2, y1 / 2), (z1 / 2, y1 / 2), (z1 / 2, 0)])


def bridge(m, w, z0, z1, water):
    """A bridge along z from z0 to z1, solid where it stands on land and a deck over the water span; its top
    at y 0 is left to the road laid on it."""
    x0, x1 = -w / 2, w / 2
    w0, w1 = water
    deck = -1.2
    # profile along z: (z, bottom)
    profile = [(z0, BED_Y), (w0, BED_Y), (w0, deck), (w1, deck), (w1, BED_Y), (z1, BED_Y)]
    for x, nx in ((x0, -1), (x1, 1)):
        for (za, ya), (zb, yb) in zip(profile[0::2], profile[1::2]):
            m.quad([(x, ya, za), (x, 0, za), (x, 0, zb), (x, yb, zb)], (nx, 0, 0),
                   [(za / 4, ya / 4), (za / 4, 0), (zb / 4, 0), (zb / 4, yb / 4)])
    m.quad([(x0, deck, w0), (x0, deck, w1), (x1, deck, w1), (x1, deck, w0)], (0, -1, 0),
           [(0, w0 / 4), (0, w1 / 4), (w / 4, w1 / 4), (w / 4, w0 / 4)])
    for z, nz, y in ((w0, 1, BED_Y), (w1, -1, BED_Y)):
        m.quad([(x0, y, z), (x0, deck, z), (x1, deck, z), (x1, y, z)], (0, 0, nz),
               [(0, y / 4), (0, deck / 4), (w / 4, deck / 4), (w / 4, y / 4)])


def collider_triangles(*shapes):
    """The triangles of shapes built by the functions above, for a mesh collider."""
    m = MeshBuilder()
    for build in shapes:
        build(m)
    return {"type": "MeshCollider", "fields": {"triangles": m.triangles()}}


def sky(m, radius, rings=12, slices=24):
    """A sphere seen from inside: faces point to its centre; v runs 0 (down) to 1 (up)."""
    for i in range(rings):
        for j in range(slices):
            corners, uvs = [], []
            for di, dj in ((0, 0), (1, 0), (1, 1), (0, 1)):
                lat = math.pi * ((i + di) / rings - 0.5)
                lon = 2 * math.pi * (j + dj) / slices
                corners.append((radius * math.cos(lat) * math.sin(lon), radius * math.sin(lat),
                                radius * math.cos(lat) * math.cos(lon)))
                uvs.append(((j + dj) / slices, (i + di) / rings))
            centre = [sum(c[k] for c in corners) / 4 for k in range(3)]
            length = math.sqrt(sum(c * c for c in centre)) or 1
            m.quad(corners, tuple(-c / length for c in centre), uvs)


# ---------------------------------------------------------------------------------------------------------
# Scene objects

def node(name, position=None, rotation=None, scale=None, layer=None, static=True, components=None, children=None,
         template=None, tag=None, active=True):
    n = {}
    if template:
        n["template"] = template
    n["name"] = name
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if static:
        n["static"] = True
    if position is not None:
        n["position"] = vec(position)
    if rotation is not None and any(rotation):
        n["rotation"] = vec(rotation)
    if scale is not None:
        n["scale"] = vec(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh_components(mesh, material):
    return [{"type": "MeshFilter", "fields": {"mesh": mesh}},
            {"type": "MeshRenderer", "fields": {"material": {"asset": MAT + material}}}]


def box_collider(center, size, trigger=False):
    fields = {"center": vec(center), "size": vec(size)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def material(texture=None, color=None, transparent=False, lit=True):
    props = {}
    if texture:
        props["_MainTex"] = TEX + texture
    if color:
        props["_Color"] = vec(color)
    fields = {"properties": props}
    if transparent:
        fields["renderMode"] = "Transparent"
    if not lit:
        fields["lit"] = False
    return {"type": "engine.Material", "fields": fields}


MATERIALS = {
    "Asphalt": material("Asphalt"),
    "RoadL1": material("RoadL1"),
    "RoadL2": material("RoadL2"),
    "RoadL3": material("RoadL3"),
    "Crossing": material("Crossing"),
    "Sidewalk": material("Sidewalk"),
    "Grass": material("Grass"),
    "Water": material("Water", transparent=True),
    "RiverBed": material("RiverBed"),
    "Concrete": material("Concrete"),
    "Roof": material("Roof"),
    "FacadeBrick": material("FacadeBrick"),
    "FacadeConcrete": material("FacadeConcrete"),
    "FacadePlaster": material("FacadePlaster"),
    "FacadeGlass": material("FacadeGlass"),
    "Shopfront": material("Shopfront"),
    "Sky": material("Sky", lit=False),
    # the map's plane shows its picture as drawn
    "MapPlane": material(color=(1, 1, 1, 1), lit=False),
    # the GPS routes' ribbons, tinted by each route
    "GPSRoute": material(color=(1, 1, 1, 1), lit=False),
    "Metal": material(color=(0.22, 0.23, 0.25, 1)),
    "Wood": material(color=(0.5, 0.33, 0.18, 1)),
    "HydrantRed": material(color=(0.75, 0.12, 0.1, 1)),
    "LampGlow": material(color=(1, 0.95, 0.75, 1), lit=False),
    "Bark": material(color=(0.35, 0.25, 0.15, 1)),
    "Leaves": material(color=(0.2, 0.45, 0.18, 1)),
    "BinGreen": material(color=(0.15, 0.35, 0.2, 1)),
    "CarPaint": material(color=(0.7, 0.16, 0.12, 1)),
    "CarGlass": material(color=(0.25, 0.32, 0.4, 1)),
    "Tyre": material(color=(0.08, 0.08, 0.09, 1)),
    "Taillight": material(color=(1, 0.1, 0.05, 1), lit=False),
    "Wreck": material(color=(0.09, 0.08, 0.08, 1)),
    "SpeedLine": material(color=(1, 1, 1, 0.35), transparent=True, lit=False),
    "PoliceBlue": material(color=(0.1, 0.25, 1, 1), lit=False),
    # a traffic light's lamps: dark glass, and each colour lit
    "SignalOff": material(color=(0.06, 0.06, 0.07, 1)),
    "SignalRed": material(color=(1, 0.12, 0.08, 1), lit=False),
    "SignalYellow": material(color=(1, 0.78, 0.1, 1), lit=False),
    "SignalGreen": material(color=(0.15, 1, 0.35, 1), lit=False),
}


def prim(name, mesh, mat, position, scale, rotation=None):
    return node(name, position=position, scale=scale, rotation=rotation, static=False,
                components=[{"type": "MeshFilter", "fields": {"mesh": mesh}},
                            {"type": "MeshRenderer", "fields": {"material": {"asset": MAT + mat}}}])


PROP_CONFIG = "Config/StreetProps"
PSEUDO_DYNAMIC = {"type": "PseudoDynamicObject", "fields": {"m_Config": {"asset": PROP_CONFIG}}}


def prop_templates():
    """Street props: they stand still without a body until a hard hit (an impact, a blast) knocks them loose."""
    t = {}
    t["Lamp"] = node("Lamp", layer="SmallDynamic", static=False,
                     components=[{"type": "CapsuleCollider", "fields": {"center": [0, 3, 0], "radius": 0.12,
                                                                        "height": 6}}, PSEUDO_DYNAMIC],
                     children=[prim("Pole", "Cylinder", "Metal", (0, 3, 0), (0.16, 3, 0.16)),
                               prim("Arm", "Box", "Metal", (0, 5.9, 0.6), (0.1, 0.1, 1.2)),
                               prim("Light", "Sphere", "LampGlow", (0, 5.75, 1.1), (0.45, 0.3, 0.45))])
    t["Bench"] = node("Bench", layer="SmallDynamic", static=False,
                      components=[box_collider((0, 0.45, 0), (1.8, 0.9, 0.6)), PSEUDO_DYNAMIC],
                      children=[prim("Seat", "Box", "Wood", (0, 0.45, 0), (1.8, 0.08, 0.5)),
                                prim("Back", "Box", "Wood", (0, 0.75, 0.22), (1.8, 0.4, 0.06)),
                                prim("LegLeft", "Box", "Metal", (-0.8, 0.22, 0), (0.08, 0.44, 0.45)),
                                prim("LegRight", "Box", "Metal", (0.8, 0.22, 0), (0.08, 0.44, 0.45))])
    t["Bin"] = node("Bin", layer="SmallDynamic", static=False,
                    components=[{"type": "CapsuleCollider", "fields": {"center": [0, 0.5, 0], "radius": 0.3,
                                                                       "height": 1}}, PSEUDO_DYNAMIC],
                    children=[prim("Body", "Cylinder", "BinGreen", (0, 0.5, 0), (0.55, 0.5, 0.55))])
    t["Hydrant"] = node("Hydrant", layer="SmallDynamic", static=False,
                        components=[{"type": "CapsuleCollider", "fields": {"center": [0, 0.4, 0], "radius": 0.18,
                                                                           "height": 0.8}}, PSEUDO_DYNAMIC],
                        children=[prim("Body", "Cylinder", "HydrantRed", (0, 0.35, 0), (0.3, 0.35, 0.3)),
                                  prim("Cap", "Sphere", "HydrantRed", (0, 0.72, 0), (0.3, 0.2, 0.3)),
                                  prim("Nozzles", "Box", "HydrantRed", (0, 0.5, 0), (0.5, 0.1, 0.1))])
    return t


def static_templates(meshes):
    """Fixed city pieces used many times: trees, the three heights of obstacle, a kiosk."""
    t = {}
    t["Tree"] = node("Tree", layer="SimpleStaticObject",
                     components=[{"type": "CapsuleCollider", "fields": {"center": [0, 1.5, 0], "radius": 0.25,
                                                                        "height": 3}}],
                     children=[node("Trunk", (0, 1.5, 0), scale=(0.35, 1.5, 0.35),
                                    components=[{"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
                                                {"type": "MeshRenderer", "fields": {"material": {"asset": MAT + "Bark"}}}]),
                               node("Crown", (0, 4.2, 0), scale=(3.2, 3, 3.2),
                                    components=[{"type": "MeshFilter", "fields": {"mesh": "Sphere"}},
                                                {"type": "MeshRenderer", "fields": {"material": {"asset": MAT + "Leaves"}}}])])
    # Obstacles are 4 units long along x; low, medium and high as the hero's vaulting sorts them.
    for name, height, thick, mat in (("FenceLow", 0.9, 0.12, "Metal"), ("Railing", 1.2, 0.15, "Concrete"),
                                      ("WallHigh", 2.0, 0.3, "Concrete"), ("Barrier", 1.2, 0.6, "Concrete")):
        mesh = meshes.add("%s_4" % name, lambda m, h=height, th=thick: (
            box_sides(m, -2, 2, -th / 2, th / 2, 0, h, 2), top_quad(m, -2, 2, -th / 2, th / 2, h, 2, 2)))
        t[name] = node(name, layer="SimpleStaticObject",
                       components=mesh_components(mesh, mat) + [box_collider((0, height / 2, 0), (4, height, thick))])
    return t


# ---------------------------------------------------------------------------------------------------------
# The city plan

class City:
    def __init__(self, meshes):
        self.meshes = meshes
        self.rng = random.Random(SEED)
        self.roads, self.blocks, self.buildings, self.props, self.water, self.park = [], [], [], [], [], []
        self.points = []
        self.cars = RoadGraph()
        self.walks = RoadGraph()
        self.counter = {}
        self.corner_points = {}  # the sidewalk corners of every block, south-west first, anticlockwise
        self.building_templates = {}
        # what the map's picture draws: block outlines, building footprints (x, z, w, d, h), park lots
        self.islands, self.footprints, self.lawns = [], [], []

    def uniform(self, a, b):
        return a + (b - a) * self.rng.random()

    def pick(self, items):
        return items[min(len(items) - 1, int(self.rng.random() * len(items)))]

    def name(self, kind):
        self.counter[kind] = self.counter.get(kind, 0) + 1
        return "%s %d" % (kind, self.counter[kind])

    # Boundaries of the blocks along one axis: the city edge, then each road with its half width.
    @staticmethod
    def spans(lanes):
        edges = [(-HALF, 0.0)] + [(LINES[i], road_width(lanes[i]) / 2) for i in range(len(LINES))] + [(HALF, 0.0)]
        return [(a + ha, b - hb) for (a, ha), (b, hb) in zip(edges, edges[1:])]

    def build(self):
        self.xs = self.spans(LANES_NS)  # block extents along x, 11 of them
        self.zs = self.spans(LANES_EW)
        self.lay_roads()
        self.lights = traffic_lights()
        self.lay_blocks()
        self.lay_river()
        self.lay_points()

    # --- roads ---------------------------------------------------------------------------------------
    def road_piece(self, name, lanes, centre, length, along_x):
        w = road_width(lanes)
        mesh = self.meshes.flat("Road_L%d" % lanes, w, length, 1, 6, centred_u=True)
        rot = (0, 90, 0) if along_x else None
        return node(name, (centre[0], 0, centre[1]), rotation=rot, layer="Terrain",
                    components=mesh_components(mesh, "RoadL%d" % lanes) + [box_collider((0, -0.5, 0), (w, 1, length))])

    def lay_roads(self):
        # Junctions: plain asphalt where two roads cross.
        for i, x in enumerate(LINES):
            for j, z in enumerate(LINES):
                wx, wz = road_width(LANES_NS[i]), road_width(LANES_EW[j])
                mesh = self.meshes.flat("Junction", wx, wz, 4, 4)
                self.roads.append(node("Junction %d-%d" % (i, j), (x, 0, z), layer="Terrain",
                                       components=mesh_components(mesh, "Asphalt") +
                                       [box_collider((0, -0.5, 0), (wx, 1, wz))]))
        # Road pieces between junctions and out to the edge, along z (x = const) then along x.
        for i, x in enumerate(LINES):
            self.lay_line(i, x, LANES_NS[i], self.zs, along_x=False)
        for j, z in enumerate(LINES):
            self.lay_line(j, z, LANES_EW[j], self.xs, along_x=True)
        self.lay_car_map()

    def lay_line(self, index, at, lanes, spans, along_x):
        for k, (a, b) in enumerate(spans):
            length = b - a
            mid = (a + b) / 2
            centre = (mid, at) if along_x else (at, mid)
            name = "Road %s%d-%d" % ("EW" if along_x else "NS", index, k)
            if not along_x and k == RIVER_ROW:
                self.roads.append(self.bridge(name, lanes, centre, a, b))
            else:
                self.roads.append(self.road_piece(name, lanes, centre, length, along_x))
            self.crossings(lanes, centre, a, b, along_x, k, len(spans))
            if k in (0, len(spans) - 1):
                self.barriers(lanes, at, a if k == 0 else b, along_x, k == 0)

    def crossings(self, lanes, centre, a, b, along_x, k, count):
        w = road_width(lanes)
        mesh = self.meshes.add("Crossing_%g" % w, lambda m: m.quad(
            [(-w / 2, 0, -1.5), (-w / 2, 0, 1.5), (w / 2, 0, 1.5), (w / 2, 0, -1.5)], (0, 1, 0),
            [(0, 0), (0, 1), (w, 1), (w, 0)]))
        ends = []
        if k > 0:
            ends.append(a + 2.0)
        if k < count - 1:
            ends.append(b - 2.0)
        if not along_x and k == RIVER_ROW:
            ends += [RIVER[0] - 2.0, RIVER[1] + 2.0]  # the promenades' crossings
        for e in ends:
            pos = (e, 0.01, centre[1]) if along_x else (centre[0], 0.01, e)
            self.roads.append(node(self.name("Crossing"), pos, rotation=(0, 90, 0) if along_x else None,
                                   components=mesh_components(mesh, "Crossing")))

    def barriers(self, lanes, at, end, along_x, start):
        """Concrete barriers close the roads at the city's edge (medium obstacles)."""
        w = road_width(lanes)
        inset = 1.5 if start else -1.5
        count = int(w // 4)
        for n in range(count):
            offset = -w / 2 + 2 + n * 4 + (w - count * 4) / 2
            pos = (end + inset, 0, at + offset) if along_x else (at + offset, 0, end + inset)
            self.roads.append(node(self.name("Barrier"), pos, rotation=(0, 90, 0) if along_x else None,
                                   template=PREFAB + "Barrier"))

    def bridge(self, name, lanes, centre, a, b):
        """The road over the river: a bridge structure, the road laid on it, and over the water a walkway on
        each side, in line with the promenades' sidewalks, railed along its outer edge."""
        w = road_width(lanes)
        length = b - a
        mid = (a + b) / 2
        water = (RIVER[0] - mid, RIVER[1] - mid)
        z0, z1 = -length / 2, length / 2
        mesh = self.meshes.add("Bridge_L%d" % lanes, lambda m: bridge(m, w, z0, z1, water))
        deck = self.meshes.flat("Road_L%d" % lanes, w, length, 1, 6, centred_u=True)
        span = water[1] - water[0]
        depth = CURB + 1.2  # down to the deck's underside
        walk = self.meshes.slab("Walkway", SIDEWALK, span, -depth, 0, 2)
        railings = []
        for side in (-1, 1):
            label = "L" if side < 0 else "R"
            railings.append(node("Walkway " + label, (side * (w / 2 + SIDEWALK / 2), CURB, (water[0] + water[1]) / 2),
                                 layer="Terrain", components=mesh_components(walk, "Sidewalk") +
                                 [box_collider((0, -depth / 2, 0), (SIDEWALK, depth, span)), BLOCK_AREA]))
            for n in range(int(span // 4)):
                railings.append(node("Railing %s%d" % (label, n), (side * (w / 2 + SIDEWALK - 0.2), CURB, water[0] + 2 + 4 * n),
                                     rotation=(0, 90, 0), template=PREFAB + "Railing"))
        structure = node("Structure", layer="Terrain",
                         components=mesh_components(mesh, "Concrete") + [collider_triangles(
                             lambda m: bridge(m, w, z0, z1, water),
                             lambda m: top_quad(m, -w / 2, w / 2, z0, z1, 0, 1, 1))])
        deck_node = node("Deck", (0, 0.005, 0), components=mesh_components(deck, "RoadL%d" % lanes))
        return node(name, (centre[0], 0, centre[1]), layer="Terrain", children=[structure, deck_node] + railings)

    def lay_car_map(self):
        g = self.cars
        junction = {}
        for i, x in enumerate(LINES):
            for j, z in enumerate(LINES):
                junction[(i, j)] = g.point((x, 0, z), max(LANES_NS[i], LANES_EW[j]), JUNCTION_SPEED_LIMIT)
        for i, x in enumerate(LINES):
            self.link_line(junction, i, x, LANES_NS[i], along_x=False)
        for j, z in enumerate(LINES):
            self.link_line(junction, j, z, LANES_EW[j], along_x=True)

    def link_line(self, junction, index, at, lanes, along_x):
        g = self.cars
        gap = spacer(lanes)
        at_point = lambda s: (s, 0, at) if along_x else (at, 0, s)
        ids = [junction[(k, index) if along_x else (index, k)] for k in range(len(LINES))]
        # out to the edge at both ends: dead ends where traffic turns back
        west = g.point(at_point(-HALF + 5), lanes)
        east = g.point(at_point(HALF - 5), lanes)
        g.link(west, ids[0], gap)
        for a, b, sa, sb in zip(ids, ids[1:], LINES, LINES[1:]):
            mid = g.point(at_point((sa + sb) / 2), lanes)
            g.link(a, mid, gap)
            g.link(mid, b, gap)
        g.link(ids[-1], east, gap)

    # --- blocks ----------------------------------------------------------------------------------------
    def lay_blocks(self):
        for i, (x0, x1) in enumerate(self.xs):
            for j, (z0, z1) in enumerate(self.zs):
                if j == RIVER_ROW:
                    self.island((i, j, "S"), x0, x1, z0, RIVER[0], deep=True)
                    self.island((i, j, "N"), x0, x1, RIVER[1], z1, deep=True)
                    continue
                self.island((i, j, ""), x0, x1, z0, z1, park=(i, j) in PARKS)
                lot = (x0 + SIDEWALK, x1 - SIDEWALK, z0 + SIDEWALK, z1 - SIDEWALK)
                if (i, j) in PARKS:
                    self.lay_park(i, j, lot)
                else:
                    self.lay_buildings(i, j, lot)
        self.link_crossings()

    def island(self, key, x0, x1, z0, z1, deep=False, park=False):
        """A raised block: sidewalk all round, what stands on it inside; promenades reach down to the bed. A
        park's open lawn is no block to the police cars' paths."""
        w, d = x1 - x0, z1 - z0
        self.islands.append((x0, x1, z0, z1))
        bottom = BED_Y if deep else -0.5
        mesh = self.meshes.slab("Promenade" if deep else "Block", w, d, bottom - CURB, 0, 2)
        name = "Block %d-%d%s" % key
        self.blocks.append(node(name, ((x0 + x1) / 2, CURB, (z0 + z1) / 2), layer="Terrain",
                                components=mesh_components(mesh, "Sidewalk") +
                                [box_collider((0, (bottom - CURB) / 2, 0), (w, CURB - bottom, d))] +
                                ([] if park else [BLOCK_AREA])))
        self.sidewalk_ring(key, x0, x1, z0, z1)
        self.street_furniture(x0, x1, z0, z1, river_side=("S" in key[2] and "N") or ("N" in key[2] and "S"))

    def sidewalk_ring(self, key, x0, x1, z0, z1):
        g = self.walks
        inset = SIDEWALK / 2
        corners = [(x0 + inset, z0 + inset), (x1 - inset, z0 + inset), (x1 - inset, z1 - inset), (x0 + inset, z1 - inset)]
        ids = [g.point((x, CURB, z), 2) for x, z in corners]
        ring = []
        for c in range(4):
            a, b = corners[c], corners[(c + 1) % 4]
            ring.append(ids[c])
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            pieces = int(math.ceil(length / 50.0))
            for p in range(1, pieces):
                t = p / pieces
                ring.append(g.point((a[0] + (b[0] - a[0]) * t, CURB, a[1] + (b[1] - a[1]) * t), 2))
        for a, b in zip(ring, ring[1:] + ring[:1]):
            g.link(a, b, 0)
        self.corner_points[key] = ids

    def link_crossings(self):
        """Pedestrians cross every road at the corners of its blocks, on the zebra crossings."""
        g = self.walks
        keys = self.corner_points
        for (i, j, part), ids in list(keys.items()):
            # east neighbour across a road along z: corners 1 -> 0 and 2 -> 3
            east = keys.get((i + 1, j, part))
            if east and i + 1 < len(self.xs):
                g.link(ids[1], east[0], 0)
                g.link(ids[2], east[3], 0)
            # north neighbour across a road along x
            if part == "S":
                continue  # the river lies north of the south promenade
            north_key = (i, j + 1, "S") if j + 1 == RIVER_ROW else (i, j + 1, "")
            north = keys.get(north_key)
            if north:
                g.link(ids[3], north[0], 0)
                g.link(ids[2], north[1], 0)
        # over the river on the bridges' walkways, from the promenades' corners on either side of each road
        for i, x in enumerate(LINES):
            hw = road_width(LANES_NS[i]) / 2
            for column, south_corner, north_corner, walk_x in ((i, 2, 1, x - hw - SIDEWALK / 2),
                                                               (i + 1, 3, 0, x + hw + SIDEWALK / 2)):
                middle = g.point((walk_x, CURB, (RIVER[0] + RIVER[1]) / 2), 2)
                g.link(keys[(column, RIVER_ROW, "S")][south_corner], middle, 0)
                g.link(middle, keys[(column, RIVER_ROW, "N")][north_corner], 0)

    def street_furniture(self, x0, x1, z0, z1, river_side=None):
        """Lamps along every kerb, benches, bins and hydrants here and there."""
        edges = [("S", (x0, z0), (x1, z0), 0), ("E", (x1, z0), (x1, z1), 270), ("N", (x1, z1), (x0, z1), 180),
                 ("W", (x0, z1), (x0, z0), 90)]
        for side, a, b, facing in edges:
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            dx, dz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
            nx, nz = -dz, dx  # into the block
            if side == river_side:
                self.river_railing(a, dx, dz, nx, nz, length, facing)
                continue
            count = max(1, int(length // 30))
            for n in range(count):
                t = (n + 0.5) * length / count
                px, pz = a[0] + dx * t + nx * 0.6, a[1] + dz * t + nz * 0.6
                self.props.append(node(self.name("Lamp"), (px, CURB, pz), rotation=(0, facing + 180, 0),
                                       static=False, template=PREFAB + "Lamp"))
                roll = self.rng.random()
                t2 = t + length / count / 2 - 1.5
                if t2 > length - 4:
                    continue
                qx, qz = a[0] + dx * t2 + nx * (SIDEWALK - 0.8), a[1] + dz * t2 + nz * (SIDEWALK - 0.8)
                kind = "Bench" if roll < 0.35 else "Bin" if roll < 0.6 else "Hydrant" if roll < 0.75 else None
                if kind:
                    self.props.append(node(self.name(kind), (qx, CURB, qz), rotation=(0, facing, 0), static=False,
                                           template=PREFAB + kind))

    def river_railing(self, a, dx, dz, nx, nz, length, facing):
        count = int((length - 2) // 4)
        start = (length - count * 4) / 2
        for n in range(count):
            if n % 6 == 3:
                continue  # gaps where one can jump into the water
            t = start + 2 + n * 4
            x, z = a[0] + dx * t + nx * 0.3, a[1] + dz * t + nz * 0.3
            if abs(z - RIVER[0]) < 1 and any(abs(x - (s + SLIPWAY_WIDTH / 2)) < 4 for s in SLIPWAYS):
                continue  # open where a slipway comes up out of the water
            self.props.append(node(self.name("Railing"), (x, CURB, z), rotation=(0, facing, 0),
                                   template=PREFAB + "Railing"))

    # --- buildings ------------------------------------------------------------------------------------
    FOOTPRINTS = [(12, 12), (16, 16), (24, 24), (32, 32), (16, 24), (24, 16), (24, 32), (32, 24)]
    HEIGHTS = [8, 16, 28, 44, 64, 92]

    def parcels(self, x0, x1, z0, z1, depth=0):
        w, d = x1 - x0, z1 - z0
        if (w < 40 and d < 40) or depth > 5:
            return [(x0, x1, z0, z1)]
        if w >= d:
            cut = x0 + w * self.uniform(0.38, 0.62)
            return self.parcels(x0, cut, z0, z1, depth + 1) + self.parcels(cut, x1, z0, z1, depth + 1)
        cut = z0 + d * self.uniform(0.38, 0.62)
        return self.parcels(x0, x1, z0, cut, depth + 1) + self.parcels(x0, x1, cut, z1, depth + 1)

    def height_for(self, cx, cz):
        centre = math.hypot(cx - 50, cz + 50) / HALF  # downtown lies south of the river, near the middle
        r = self.rng.random()
        if centre < 0.35:
            options = self.HEIGHTS[2:] if r < 0.8 else self.HEIGHTS[1:3]
        elif centre < 0.7:
            options = self.HEIGHTS[1:4] if r < 0.85 else self.HEIGHTS[0:2]
        else:
            options = self.HEIGHTS[0:3]
        return self.pick(options)

    def lay_buildings(self, i, j, lot):
        x0, x1, z0, z1 = lot
        for px0, px1, pz0, pz1 in self.parcels(x0, x1, z0, z1):
            pw, pd = px1 - px0 - 2, pz1 - pz0 - 2
            fits = [(w, d) for w, d in self.FOOTPRINTS if w <= pw and d <= pd]
            cx, cz = (px0 + px1) / 2, (pz0 + pz1) / 2
            if not fits:
                continue
            if self.rng.random() < 0.08:
                self.kiosk(cx, cz)
                continue
            w, d = max(fits, key=lambda f: (f[0] * f[1], self.rng.random()))
            # Hug the street: move the building towards the nearer lot edge on each axis.
            bx = cx + (pw - w) / 2 * (-1 if cx - x0 < x1 - cx else 1) * 0.8
            bz = cz + (pd - d) / 2 * (-1 if cz - z0 < z1 - cz else 1) * 0.8
            h = self.height_for(bx, bz)
            style = self.pick(["FacadeGlass", "FacadeConcrete"] if h >= 44 else
                              ["FacadeBrick", "FacadePlaster", "FacadeConcrete"])
            self.building(bx, bz, w, d, h, style)
            if self.rng.random() < 0.25:
                self.back_wall(px0, px1, pz0, pz1)

    def building(self, x, z, w, d, h, style):
        template = PREFAB + "Building_%gx%gx%g" % (w, d, h)
        self.footprints.append((x, z, w, d, h))
        if template not in self.building_templates:
            mesh = self.meshes.facade(w, d, h)
            roof = self.meshes.slab("Roof", w, d, -0.3, 0, 4)
            facade = mesh_components(mesh, "FacadeConcrete")
            facade[1]["fields"]["occluder"] = True  # a solid block: what stands wholly behind it is not drawn
            self.building_templates[template] = node(
                "Building", layer="ComplexStaticObject",
                components=facade + [box_collider((0, h / 2, 0), (w, h, d))],
                children=[node("Roof", (0, h + 0.3, 0), components=mesh_components(roof, "Roof"))])
        self.buildings.append(node(self.name("Building"), (x, CURB, z), template=template,
                                   components=[{"type": "MeshRenderer",
                                                "fields": {"material": {"asset": MAT + style}}}]))

    def kiosk(self, x, z):
        """A one-storey shop low enough to jump on."""
        self.footprints.append((x, z, 8, 8, 2.5))
        self.buildings.append(node(self.name("Kiosk"), (x, CURB, z), template=PREFAB + "Kiosk"))

    def back_wall(self, px0, px1, pz0, pz1):
        """A high wall closing the back of a parcel."""
        n = int((px1 - px0 - 2) // 4)
        for k in range(n):
            self.props.append(node(self.name("Wall"), (px0 + 3 + 4 * k, CURB, pz1 - 0.4), template=PREFAB + "WallHigh"))

    # --- park -----------------------------------------------------------------------------------------
    def lay_park(self, i, j, lot):
        x0, x1, z0, z1 = lot
        self.lawns.append(lot)
        w, d = x1 - x0, z1 - z0
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        grass = self.meshes.flat("Lawn", w, d, 4, 4)
        children = [node("Lawn", (0, 0.01, 0), layer="Terrain", components=mesh_components(grass, "Grass"))]
        # a low fence round it with a gate in the middle of every side
        for side, (ax, az, along_x) in enumerate([(x0, z0, True), (x0, z1, True), (x0, z0, False), (x1, z0, False)]):
            length = w if along_x else d
            count = int(length // 4)
            for n in range(count):
                if abs(n - count // 2) <= 1:
                    continue
                t = (length - count * 4) / 2 + 2 + n * 4
                pos = (ax + t - cx, 0, az - cz) if along_x else (ax - cx, 0, az + t - cz)
                children.append(node("Fence %d-%d" % (side, n), pos, rotation=None if along_x else (0, 90, 0),
                                     template=PREFAB + "FenceLow"))
        for n in range(14):
            tx, tz = self.uniform(-w / 2 + 4, w / 2 - 4), self.uniform(-d / 2 + 4, d / 2 - 4)
            if abs(tx) < 9 and abs(tz) < 21:
                continue  # the platform in the middle, its ramp and its stairs
            children.append(node("Tree %d" % n, (tx, 0, tz), template=PREFAB + "Tree"))
        for n, (bx, bz, rot) in enumerate([(-14, -4, 90), (14, 4, 270), (4, -14, 0), (-4, 14, 180)]):
            self.props.append(node(self.name("Bench"), (cx + bx, CURB, cz + bz), rotation=(0, rot, 0), static=False,
                                   template=PREFAB + "Bench"))
        children.append(node("Platform", template=PREFAB + "Platform"))
        self.park.append(node("Park %d-%d" % (i, j), (cx, CURB, cz), children=children))

    # --- river ----------------------------------------------------------------------------------------
    def lay_river(self):
        depth = WATER_Y - BED_Y
        width = RIVER[1] - RIVER[0]
        zc = (RIVER[0] + RIVER[1]) / 2
        surface = self.meshes.flat("Water", 100, width, 8, 8)
        bed = self.meshes.flat("RiverBed", 100, width, 8, 8)
        for k in range(10):
            xc = -HALF + 50 + 100 * k
            # The volume's origin marks the surface: swimmers read the water height from it.
            self.water.append(node("Water %d" % k, (xc, WATER_Y, zc), layer="Water",
                                   components=mesh_components(surface, "Water") +
                                   [box_collider((0, -depth / 2, 0), (100, depth, width), trigger=True)]))
            self.water.append(node("River Bed %d" % k, (xc, BED_Y, zc), layer="Terrain",
                                   components=mesh_components(bed, "RiverBed") +
                                   [box_collider((0, -0.5, 0), (100, 1, width))]))
        # slipways out of the water beside the south promenade
        for n, x in enumerate(SLIPWAYS):
            self.water.append(node("Slipway %d" % (n + 1), (x, CURB, RIVER[0]), rotation=(0, 90, 0),
                                   template=PREFAB + "Slipway"))

    # --- named points ---------------------------------------------------------------------------------
    def lay_points(self):
        def kerb(i, j, dx, dz):
            """A point on the sidewalk of block (i, j), 2 units in from its corner in the given directions."""
            x0, x1 = self.xs[i]
            z0, z1 = self.zs[j]
            x = x0 + 2 if dx < 0 else x1 - 2
            z = z0 + 2 if dz < 0 else z1 - 2
            return (x, CURB + 0.5, z)
        named = [("HeroStart", kerb(5, 5, -1, -1)),
                 ("Hospital 1", kerb(3, 2, 1, -1)), ("Hospital 2", kerb(7, 8, -1, 1)),
                 ("PoliceStation 1", kerb(6, 4, 1, 1)), ("PoliceStation 2", kerb(2, 9, -1, -1))]
        # ports: on the promenades by the slipways
        named += [("Port %d" % (n + 1), (x + 6, CURB + 0.5, RIVER[0] - 3)) for n, x in enumerate(SLIPWAYS)]
        groups = {}
        looks = {"Hospital": "Hospital", "PoliceStation": "Police", "Port": "Port"}
        for name, pos in named:
            group = name.split(" ")[0]
            mark = [{"type": "MarkForMiniMap", "fields": hud_generator.mark_fields(looks[group])}] if group in looks else None
            groups.setdefault(group, []).append(node(name, pos, static=False, components=mark))
        self.points = [node("HeroStart", named[0][1], static=False)] + [
            node(group + "Points", children=children, static=False)
            for group, children in groups.items() if group != "HeroStart"]


class RoadGraph:
    """Points with links both ways, as the traffic reads them."""

    def __init__(self):
        self.points = []

    def point(self, position, lanes, limit=FLT_MAX):
        self.points.append({"Point": vec(position), "links": [], "LineCount": lanes, "SpeedLimit": limit})
        return len(self.points) - 1

    def link(self, a, b, gap):
        for s, t in ((a, b), (b, a)):
            if all(l["index"] != t for l in self.points[s]["links"]):
                self.points[s]["links"].append({"index": t, "SpacerLineWidth": r(gap)})

    def asset(self):
        return {"type": "Game.Traffic.RoadMap", "fields": {"m_Details": self.points}}


# ---------------------------------------------------------------------------------------------------------
# The map's picture: the city seen from above, drawn from its layout.

MAP_SIZE = 1024


class MapPicture:
    """RGBA8 texels, bottom row first. The map's plane lies turned half round, so texel (0, 0) shows the city's
    (+x, +z) corner: u runs from x = HALF down to -HALF, v from z = HALF down to -HALF."""

    def __init__(self, size=MAP_SIZE):
        self.size = size
        self.rgba = bytearray(size * size * 4)

    def texels(self, a, b):
        """The texel range covering world coordinates a..b on either axis."""
        scale = self.size / (2 * HALF)
        lo, hi = (HALF - max(a, b)) * scale, (HALF - min(a, b)) * scale
        return max(0, int(math.floor(lo))), min(self.size, max(int(math.ceil(hi)), int(math.floor(lo)) + 1))

    def fill(self, x0, x1, z0, z1, colour):
        i0, i1 = self.texels(x0, x1)
        j0, j1 = self.texels(z0, z1)
        if i0 >= i1:
            return
        texel = bytes(max(0, min(255, int(c * 255 + 0.5))) for c in colour)
        run = texel * (i1 - i0)
        for j in range(j0, j1):
            start = (j * self.size + i0) * 4
            self.rgba[start:start + len(run)] = run


def map_texture(city):
    m = MapPicture()
    m.fill(-OUTSKIRTS_FAR, OUTSKIRTS_FAR, -OUTSKIRTS_FAR, OUTSKIRTS_FAR, (0.3, 0.45, 0.26, 1))
    m.fill(-HALF, HALF, RIVER[0], RIVER[1], (0.22, 0.44, 0.62, 1))
    for x0, x1, z0, z1 in city.islands:
        m.fill(x0, x1, z0, z1, (0.66, 0.65, 0.62, 1))
        if RIVER[0] <= z0 <= RIVER[1] or RIVER[0] <= z1 <= RIVER[1]:
            continue  # the promenades are all walk
        m.fill(x0 + SIDEWALK, x1 - SIDEWALK, z0 + SIDEWALK, z1 - SIDEWALK, (0.56, 0.55, 0.52, 1))
    for x0, x1, z0, z1 in city.lawns:
        m.fill(x0, x1, z0, z1, (0.36, 0.6, 0.3, 1))
    for x, z, w, d, h in city.footprints:
        shade_of = 0.82 - 0.45 * min(1.0, h / 92.0)  # taller is darker
        m.fill(x - w / 2, x + w / 2, z - d / 2, z + d / 2, (shade_of, shade_of * 0.97, shade_of * 0.93, 1))
    # roads: asphalt, the bridges' walkways over the river, then the markings
    for lanes_of, along_x in ((LANES_NS, False), (LANES_EW, True)):
        for at, lanes in zip(LINES, lanes_of):
            hw = road_width(lanes) / 2
            if along_x:
                m.fill(-HALF, HALF, at - hw, at + hw, ASPHALT + (1,))
            else:
                m.fill(at - hw - SIDEWALK, at + hw + SIDEWALK, RIVER[0], RIVER[1], (0.66, 0.65, 0.62, 1))
                m.fill(at - hw, at + hw, -HALF, HALF, ASPHALT + (1,))
    for lanes_of, along_x in ((LANES_NS, False), (LANES_EW, True)):
        for at, lanes in zip(LINES, lanes_of):
            lines = [(0.0, 0.35, YELLOW, False)] + [(side * (spacer(lanes) + k * LANE), 0.25, PAINT, True)
                                                    for k in range(1, lanes) for side in (-1, 1)]
            for offset, width, colour, dashed in lines:
                step = 6.0 if dashed else 2 * HALF
                s0 = -HALF
                while s0 < HALF:
                    s1 = min(HALF, s0 + (step / 2 if dashed else step))
                    a, b = at + offset - width, at + offset + width
                    if along_x:
                        m.fill(s0, s1, a, b, colour + (1,))
                    else:
                        m.fill(a, b, s0, s1, colour + (1,))
                    s0 += step
    return generated_files.png_rgba(m.size, m.size, m.rgba)


def kiosk_template(meshes):
    w, d, h = 8, 8, 2.5
    mesh = meshes.add("Kiosk", lambda m: (box_sides(m, -w / 2, w / 2, -d / 2, d / 2, 0, h, FLOOR),
                                          top_quad(m, -w / 2, w / 2, -d / 2, d / 2, h, 4, 4)))
    return node("Kiosk", layer="ComplexStaticObject",
                components=mesh_components(mesh, "Shopfront") + [box_collider((0, h / 2, 0), (w, h, d))])


def platform_template(meshes):
    """A square of 12 and 3 high, with a ramp up its south side and stairs up its north side."""
    size, h = 12, 3
    top = meshes.add("Platform", lambda m: (box_sides(m, -size / 2, size / 2, -size / 2, size / 2, 0, h, 2),
                                            top_quad(m, -size / 2, size / 2, -size / 2, size / 2, h, 2, 2)))
    steps, run = 12, 0.4
    ramp_mesh = meshes.add("Ramp_4x12x3", lambda m: ramp(m, 4, 12, h))
    stair_mesh = meshes.add("Stairs_4x12", lambda m: stairs(m, 4, steps, h / steps, run))
    return node("Platform", layer="ComplexStaticObject",
                components=mesh_components(top, "Concrete") + [box_collider((0, h / 2, 0), (size, h, size))],
                children=[node("Ramp", (0, 0, -size / 2 - 12), layer="ComplexStaticObject",
                               components=mesh_components(ramp_mesh, "Concrete") +
                               [collider_triangles(lambda m: ramp(m, 4, 12, h))]),
                          node("Stairs", (0, 0, size / 2 + steps * run), rotation=(0, 180, 0),
                               layer="ComplexStaticObject", components=mesh_components(stair_mesh, "Concrete") +
                               [collider_triangles(lambda m: ramp(m, 4, steps * run, h))])])


def slipway_template(meshes):
    """A ramp from the top of the river wall down into the water, so swimmers can climb out."""
    length, drop, w = 16, CURB - BED_Y - 1.0, SLIPWAY_WIDTH
    mesh = meshes.add("Slipway", lambda m: ramp(m, w, length, drop))
    # the wedge rises along +z; placed with its high end at the wall, the slipway's origin, and the rest out over
    # the river
    return node("Slipway", layer="ComplexStaticObject",
                children=[node("Ramp", (-length, -drop, w / 2 + 0.01), rotation=(0, 90, 0),
                               layer="ComplexStaticObject", components=mesh_components(mesh, "Concrete") +
                               [collider_triangles(lambda m: ramp(m, w, length, drop))])])


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


SPEED_LINES_LAYER = 22
MINIMAP_LAYER = 21
SPEED_LINE_COUNT = 14


def speed_effect():
    """Speed lines round the edge of the view, drawn by their own camera over the game camera's picture while
    the hero moves fast."""
    lines = []
    for i in range(SPEED_LINE_COUNT):
        angle = 2 * math.pi * i / SPEED_LINE_COUNT + 0.3 * math.sin(i * 2.7)
        radius = 1.1 + 0.5 * ((i * 7) % 5) / 4
        lines.append(prim("Line %d" % (i + 1), "Box", "SpeedLine",
                          (radius * math.cos(angle), radius * math.sin(angle), 10), (0.012, 0.012, 2.5)))
    for line in lines:
        line["layer"] = "SpeedLines"
    root = node("RootLines", (0, 0, -8), static=False, layer="SpeedLines", active=False, children=lines)
    return node("SpeedEffect", static=False, children=[root], components=[
        {"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 20, "depth": 1,
                                      "clearFlags": "Depth", "cullingMask": 1 << SPEED_LINES_LAYER}},
        {"type": "SpeedEffect", "fields": {
            "m_SpeedEffectCamera": ref("GameCamera/Rig/SpeedEffect", "Camera"),
            "m_RootLines": ref("GameCamera/Rig/SpeedEffect/RootLines"),
            "lines": [ref("GameCamera/Rig/SpeedEffect/RootLines/" + line["name"], "Transform") for line in lines]}}])


def game_camera(start):
    """The camera rig that follows the hero: third person, with its input and view collision, the modes of
    driving, rope flights and glides, death, the shop preview and none, the debug camera (the development
    builds' F key flies it), and the underwater look."""
    rig = node("Rig", (start[0] - 3, start[1] + 1.5, start[2] - 3), rotation=(10, 45, 0), static=False,
               tag="MainCamera", children=[speed_effect()],
               components=[{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.1,
                                                         "farClipPlane": 1000, "clearFlags": "Skybox",
                                                         "cullingMask": ~((1 << SPEED_LINES_LAYER) | (1 << MINIMAP_LAYER))}},
                           {"type": "MultiCamera", "fields": {"rigCameras": [ref("GameCamera/Rig", "Camera")]}},
                           {"type": "CameraManager", "fields": {
                               "ActivateModeOnStart": ref("GameCamera/ThirdPerson", "ThirdPersonCameraMode"),
                               "CameraTarget": ref("Hero", "Transform"),
                               "TwoCamerasConfig": {"asset": "Config/MultiCamerasConfigTwo"},
                               "OneCameraConfig": {"asset": "Config/MultiCamerasConfigOne"}}}])
    return node("GameCamera", static=False,
                components=[{"type": "CollisionConfig"}, {"type": "CameraCollision"}],
                children=[node("Input", static=False, components=[
                              {"type": "ThirdPersonInput"},
                              {"type": "InputManager", "fields": {"InputPreset": "ThirdPerson"}}]),
                          node("Cursor", static=False, components=[
                              {"type": "CursorLocking", "fields": {"LockKey": "Mouse0", "UnlockKey": "Escape"}}]),
                          rig,
                          node("ThirdPerson", static=False,
                               components=[{"type": "ThirdPersonConfig"}, {"type": "ThirdPersonCameraMode"}]),
                          node("Underwater", static=False, components=[{"type": "UnderwaterEffect", "fields": {
                              "FogColor": [0.08, 0.28, 0.36, 1], "FogStartDistance": 14}}]),
                          # The effects the hero, the weapons and the camera zones play, with their tuning
                          # (springs, the landing's push, the firing kick, the shakes) edited by hand.
                          node("Effects", static=False, template="Prefabs/CameraEffects")] +
                [node(name, static=False, components=[{"type": t} for t in types])
                 for name, types in (("Vehicle", ("CarConfig", "VehicleCameraMode")),
                                     ("Fly", ("FlyConfig", "FlyCameraMode")),
                                     ("Dead", ("DeadConfig", "DeadCameraMode")), ("Shop", ("ShopCameraMode",)),
                                     ("Empty", ("EmptyConfig", "EmptyCameraMode")),
                                     ("Debug", ("DebugConfig", "DebugCameraMode")))])



MAP_PLANE_Y = -30.0  # the map's plane lies below every road and sidewalk point, and below the underworld
MAP_CAMERA_HEIGHT = 200.0
MAP_TEMPLATE = "Prefabs/Managers/MiniMap"
MAP_UI = "MapCanvas/"
MAP_VIEW = 680  # the full map's side, in the interface's units (the canvas is 1280 x 720)
UI_SIZE = (1280, 720)


def rect(anchor_min, anchor_max, pivot, size, position):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                 "pivot": list(pivot), "sizeDelta": list(size),
                                                 "anchoredPosition": list(position)}}


def centred(size, position=(0, 0)):
    return rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), size, position)


def image(sprite=None, color=(1, 1, 1, 1), raycast=False):
    fields = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "engine.ui.Image", "fields": fields}


def wired(*calls):
    return {"type": "engine.ui.Button", "fields": {"onClick": [
        {"target": ref(path, component), "operation": operation} for path, component, operation in calls]}}


def map_button(name, sprite, placement, calls):
    """A round button of the map; the M key (and the gamepad's button) presses it like a tap."""
    return node(name, static=False, components=[placement, image(sprite, (1, 1, 1, 0.9), raycast=True), wired(*calls),
                                                {"type": "Game.GlobalComponent.InputButton",
                                                 "fields": {"InputButtonName": "Map"}}])


def legend():
    """What the full map's marks mean: their icons with a line each."""
    entries = [("QuestStart", "MapLegendQuest"), ("MarkedQuest", "MapLegendTarget"), ("UserMark", "MapLegendUserMark"),
               ("Hospital", "MapLegendHospital"), ("Police", "MapLegendPolice"), ("Port", "MapLegendPort")]
    rows = []
    for n, (icon_name, text) in enumerate(entries):
        y = -16 - 44 * n
        rows.append(node("Icon " + icon_name, static=False, components=[
            rect((0, 1), (0, 1), (0, 1), (36, 36), (12, y)), image(hud_generator.MAP_FOLDER + icon_name)]))
        rows.append(node("Label " + icon_name, static=False, components=[
            rect((0, 1), (0, 1), (0, 1), (150, 36), (56, y)),
            {"type": "engine.ui.Text", "fields": {"text": text, "fontSize": 20, "alignment": "MiddleLeft",
                                                  "color": [1, 1, 1, 1], "raycastTarget": False}},
            {"type": "Game.Localization.LocalizedText"}]))
    return node("Legend", static=False, children=rows, components=[
        rect((0, 0.5), (0, 0.5), (0, 0.5), (220, 44 * len(entries) + 24), (24, 0)),
        image(color=(0.05, 0.07, 0.09, 0.8)), {"type": "MapLegendManager"}])


def map_canvas():
    """The minimap in the HUD's top-left corner and the full map over the whole screen, on a canvas of their
    own above the HUD's."""
    mini = node("MiniMap", static=False, components=[
        rect((0, 1), (0, 1), (0, 1), (170, 170), (24, -112)), {"type": "Animator"}], children=[
        node("View", static=False, components=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                                {"type": "engine.ui.RawImage", "fields": {"raycastTarget": False}}]),
        node("ViewCone", static=False, components=[centred((120, 120)), image(hud_generator.MAP_FOLDER + "ViewCone")]),
        node("PlayerArrow", static=False, components=[centred((24, 24)), image(hud_generator.MAP_FOLDER + "PlayerArrow")]),
        node("Frame", static=False, components=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                                 image(hud_generator.MAP_FOLDER + "Frame")]),
        map_button("MapButton", hud_generator.MAP_FOLDER + "MapButton",
                   rect((1, 0), (1, 0), (0.5, 0.5), (48, 48), (-14, 14)),
                   # the full map's panel opens in the canvas, then the camera widens
                   [(MAP_UI + "Panels/OpenFullMap", "Game.UI.PanelLink", "Open"), ("MiniMap", "MiniMap", "OpenFullMap")])])
    view = node("View", static=False, components=[
        centred((MAP_VIEW, MAP_VIEW)), {"type": "engine.ui.RawImage", "fields": {"raycastTarget": True}},
        # a drag scrolls the map, two fingers zoom it, a tap marks it
        {"type": "Game.GlobalComponent.TouchPad", "fields": {"Sensitivity": 2, "HorizontalAxisName": "Horizontal_Map",
                                                             "VerticalAxisName": "Vertical_Map"}},
        {"type": "ZoomPinch"},
        {"type": "TouchPadForUserMark", "fields": {"MainRect": ref(MAP_UI + "FullMap/View", "RectTransform"),
                                                   "miniMap": ref("MiniMap", "MiniMap"),
                                                   "resolutionIdeal": list(UI_SIZE)}}])
    close = map_button("CloseButton", hud_generator.MAP_FOLDER + "Close",
                       rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (64, 64), (MAP_VIEW / 2 + 48, MAP_VIEW / 2 - 32)),
                       [(MAP_UI + "Panels/CloseFullMap", "Game.UI.PanelLink", "Open"), ("MiniMap", "MiniMap", "CloseFullMap")])
    full = node("FullMap", static=False, active=False, components=[
        rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), image(color=(0.05, 0.07, 0.09, 0.96), raycast=True),
        {"type": "Animator"}], children=[view, close, legend()])
    panels = node("Panels", static=False, children=[
        node("OpenFullMap", static=False, components=[{"type": "Game.UI.PanelLink", "fields": {
            "Manager": ref("MapCanvas", "Game.UI.MenuPanelManager"), "Panel": ref(MAP_UI + "FullMap", "Animator")}}]),
        node("CloseFullMap", static=False, components=[{"type": "Game.UI.PanelLink", "fields": {
            "Manager": ref("MapCanvas", "Game.UI.MenuPanelManager"), "Panel": ref(MAP_UI + "MiniMap", "Animator")}}])])
    return node("MapCanvas", static=False, children=[mini, full, panels], components=[
        {"type": "engine.ui.Canvas", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": list(UI_SIZE),
                                                "matchWidthOrHeight": 0.5, "sortingOrder": 1}},
        {"type": "Game.UI.MenuPanelManager", "fields": {"FirstOpen": ref(MAP_UI + "MiniMap", "Animator")}}])


def mini_map_template():
    """The map: the rig whose camera draws the minimap and the full map (its object is moved to pan the map),
    the world space the plane and the marks lie in, the player's own mark, the player's icon on the full map, the
    quests' start marks, the mark of the marked quest's target, and the map's interface."""
    mark = lambda name, look, active=True: node(name, static=False, active=active, components=[
        {"type": "MarkForMiniMap", "fields": hud_generator.mark_fields(look)}])
    camera = node("MapCamera", (0, MAP_CAMERA_HEIGHT, 0), rotation=(90, 0, 0), static=False, components=[
        {"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 120, "nearClipPlane": 1,
                                      "farClipPlane": 1000, "clearFlags": "SolidColor",
                                      "backgroundColor": [0.08, 0.1, 0.12, 1], "depth": -10,
                                      "cullingMask": 1 << MINIMAP_LAYER}}])
    rig = node("MiniMap", static=False, children=[camera], components=[
        {"type": "MiniMap", "fields": {
            "MiniMapCamera": ref("MiniMap/MapCamera", "Camera"),
            "WorldSpace": ref("WorldSpace", "WorldSpaceForMiniMap"),
            "PlayerIcon": ref(MAP_UI + "MiniMap/PlayerArrow", "engine.ui.Image"),
            "VisibleAreaImage": ref(MAP_UI + "MiniMap/ViewCone", "engine.ui.Image"),
            "MapPlaneShader": {"asset": MAT + "MapPlane"}, "MapTexture": TEX + "Map",
            "m_HighLightPrefab": {"template": PREFAB + "MapHighlight"},
            "UserMark": ref("UserMark"), "PlayerMark": ref("PlayerMark", "MarkForMiniMap"),
            "MapViews": [ref(MAP_UI + "MiniMap/View", "engine.ui.RawImage"),
                         ref(MAP_UI + "FullMap/View", "engine.ui.RawImage")]}}])
    return node("Map", static=False, children=[
        rig, node("WorldSpace", (0, MAP_PLANE_Y, 0), static=False, components=[
            {"type": "WorldSpaceForMiniMap", "fields": {"Size": [2 * HALF, 2 * HALF]}}]),
        mark("UserMark", "UserMark", active=False), mark("PlayerMark", "Player"),
        {"template": "Prefabs/Quests/QwestMarks", "name": "QwestMarks"}, mark("MarkedQwest", "MarkedQuest", active=False),
        map_canvas()])


GPS_TEMPLATE = "Prefabs/Managers/GPS"
GPS_ROUTE_COLOURS = {"QwestLine": (1, 0.8, 0.15, 1), "UserMarkLine": (0.3, 0.9, 0.4, 1)}  # as their marks' arrows


def gps_template():
    """The GPS under the city's managers: the routes to the marked quest's target and to the player's own mark,
    each a ribbon on the map's layer, switched on while the hero drives a vehicle with a GPS."""
    def line(name):
        return node(name, static=False, layer="MiniMap", active=False, components=[
            {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "AdvancedGPSRenderer", "fields": {"Width": 10, "Y": -1, "Color": list(GPS_ROUTE_COLOURS[name]),
                                                       "Material": {"asset": MAT + "GPSRoute"}}}])
    return node("GPS", static=False, children=[line("QwestLine"), line("UserMarkLine")], components=[
        {"type": "GPSManager", "fields": {
            "UseAdvancedLogic": True,
            "qwestLine": {"RendererObject": ref("QwestLine"), "isQwestLine": True},
            "userMarkLine": {"RendererObject": ref("UserMarkLine"), "isQwestLine": False}}},
        {"type": "GPSEnableHelper"}])


def map_highlight():
    """The pulsing ring round a highlighted mark; it takes the mark's colour."""
    return node("MapHighlight", static=False, layer="MiniMap", components=[
        {"type": "SpriteRenderer", "fields": {"sprite": hud_generator.MAP_FOLDER + "HighlightRing", "pixelsPerUnit": 64,
                                              "sortingOrder": 0}},
        {"type": "CircleHighlight", "fields": {"m_Renderer": ref("", "SpriteRenderer")}}])


# The scene's damageable props' tuning, edited by hand: per object the fields of its components (health, the
# hit effect).
PROP_TUNING = "Config/Props.json"


def target_box(start):
    """A sturdy box 4 m ahead of the hero's start that takes the blows and shots."""
    at = (start[0] + 4 * 0.7071, CURB, start[2] + 4 * 0.7071)
    return node("TargetBox", at, rotation=(0, 45, 0), static=False,
                components=[box_collider((0, 1, 0), (1.2, 2, 1.2)),
                            {"type": "HitEntity", "fields": tuning(PROP_TUNING, "TargetBox", "HitEntity")}],
                children=[prim("Crate", "Box", "Concrete", (0, 1, 0), (1.2, 2, 1.2))])


def background_music():
    """The one music player, kept across scenes; it lends its source to the radio."""
    return node("BackgroundMusic", static=False, components=[
        {"type": "AudioSource"},
        {"type": "BackgroundMusic", "fields": {"TimeQuestClip": "Sounds/Radio/TimeQuest"}}])


def managers():
    """The scene's managers; after the hero, so the player manager finds it when it wakes. Their settings are
    the template's (Prefabs/Managers/City, data edited by hand); the scene wires them to its interface and points."""
    game = "UI/Canvas/Game/"
    controls = game + "Controls/"
    wiring = [
        # The quests' marks on the map.
        {"type": "GameEventManager", "fields": {
            "MapMarksListTransform": ref("Map/QwestMarks", "Transform"), "MMMark": ref("Map/MarkedQwest", "Transform")}},
        # The vehicle entry, wired to the HUD's get-in button and the car panel's get-out button.
        {"type": "PlayerInteractionsManager", "fields": {
            "GetInVehicleButton": ref(controls + "Character/OnGroundControls/GetInButton"),
            "GetOutVehicleButton": ref(controls + "Car/GetOutButton")}},
        # Kill combos and their meter at the top of the HUD.
        {"type": "ComboManager", "fields": {
            "ComboPanel": ref(game + "Combo", "Transform"),
            "ComboMeterText": ref(game + "Combo/ComboText", "Text"),
            "ComboMeterSlider": ref(game + "Combo/ComboTime", "Slider")}},
        # The hero's death: the HUD's death screen and where the hero comes back.
        {"type": "PlayerDieManager", "fields": {
            "Links": {"MenuManager": ref("UI/Canvas", "MenuPanelManager"), "DeadPanel": ref("UI/Canvas/Dead", "Animator"),
                      "BlackScreen": ref("UI/Canvas/Dead/BlackScreen", "Image"),
                      "DeadMessageText": ref("UI/Canvas/Dead/Message", "Text")},
            "HospitalRessurectPoint": ref("HospitalPoints/Hospital 1", "Transform"),
            "PoliceRessurectPoint": ref("PoliceStationPoints/PoliceStation 1", "Transform"),
            "Ports": [ref("PortPoints/Port %d" % n, "Transform") for n in (1, 2, 3)]}},
        {"type": "TargetManager", "fields": {
            "CrosshairImage": ref(game + "Crosshair", "engine.ui.Image"),
            "CrosshairStart": ref(game + "CrosshairStart", "RectTransform")}},
        # The radio in vehicles: its panel on the HUD.
        {"type": "RadioManager", "fields": {
            "RadioPanel": ref(game + "RadioPanel"), "RadioNameText": ref(game + "RadioPanel/Name", "Text")}},
        # The hero's body armour, shown on the HUD's armour bar while he has some.
        {"type": "BodyArmorManager", "fields": {"BodyArmor": {"StatDisplay": ref(game + "Stats/ArmorBar", "StatBar")}}},
        # The two equipment items the HUD's buttons use, from the catalogue.
        {"type": "PickUpManager", "fields": {
            "BodyArmorGameItem": ref("Managers/Items/BodyArmor/BodyArmorItem", "GameItemBodyArmor"),
            "HealthKitGameItem": ref("Managers/Items/HealthKits/HealthKit", "GameItemHealth")}}]
    return {"template": "Prefabs/Managers/City", "name": "Managers", "components": wiring,
            "children": [{"template": GPS_TEMPLATE, "name": "GPS"}]}


# --- vehicles ---------------------------------------------------------------------------------------
# The vehicles' tuning, edited by hand: per template the fields of its components (masses, drag, suspension,
# health, top speed, the blast); the generator writes them beside the models and references.
VEHICLE_TUNING = "Config/Vehicles.json"
CAR_WHEELS = (("WheelFL", -0.8, 1.3), ("WheelFR", 0.8, 1.3), ("WheelRL", -0.8, -1.3), ("WheelRR", 0.8, -1.3))
CAR_WHEEL_Y, CAR_WHEEL_RADIUS = 0.55, 0.35


@functools.cache
def tuning_table(path):
    with open(os.path.join(ASSETS, path)) as f:
        return json.load(f)


def tuning(path, owner, component):
    """The fields of one component of a template or scene object, from a tuning table edited by hand."""
    try:
        return dict(tuning_table(path)[owner][component])
    except KeyError:
        raise SystemExit("assets/%s: no %s fields for %s" % (path, component, owner))


def vehicle_tuning(template, component):
    return tuning(VEHICLE_TUNING, template, component)


def wheel_node(name, x, z):
    """A wheel collider with its tyre; the tyre follows the body (it does not spin or steer)."""
    wheel = dict(vehicle_tuning("CityCar", "WheelCollider"), radius=CAR_WHEEL_RADIUS)
    return node(name, (x, CAR_WHEEL_Y, z), static=False,
                components=[{"type": "WheelCollider", "fields": wheel}],
                children=[prim("Tyre", "Cylinder", "Tyre", (0, -0.12, 0), (0.7, 0.12, 0.7), rotation=(0, 0, 90))])


# The car's six paints, one chosen each time the pool hands a car out.
CAR_PAINTS = ((0.7, 0.16, 0.12, 1), (0.12, 0.3, 0.62, 1), (0.9, 0.78, 0.2, 1), (0.18, 0.5, 0.25, 1),
              (0.85, 0.85, 0.82, 1), (0.2, 0.2, 0.22, 1))
CAR_SOUNDS = "Sounds/Vehicles/"


def car_exit_points():
    """Where people stand to get in and out, in the order drivers use them: 0 the driver's door, 1 the other
    door, 2 behind the driver's door (a driver pulled out lands there), 3 the seat he leaves free, 4 below the
    driver's door (a driver shot in his seat falls out there)."""
    return [node("DoorLeft", (-1.6, 0, 0.3), static=False), node("DoorRight", (1.6, 0, 0.3), static=False),
            node("RearLeft", (-1.6, 0, -1.0), static=False), node("Seat", (-0.4, 0.5, 0.2), static=False),
            node("DeadOut", (-1.3, 0, 0.1), rotation=(0, 90, 0), static=False)]


def wrecking_status(template, wreck_height):
    """The health of a vehicle body that smokes ever thicker as it is hurt, and at its death leaves the car's
    wreck `wreck_height` up and goes off in the car's blast."""
    smokes = [{"SmokeState": state, "SmokeParticle": {"template": VEHICLES + "Smoke" + state}}
              for state in ("Low", "Medium", "Critical")]
    return {"type": "VehicleStatus", "fields": dict(vehicle_tuning(template, "VehicleStatus"), **{
        "HitEffect": "Sparks", "DestroyReplace": {"template": VEHICLES + "CityCarWreck"},
        "DestroyOffset": [0, wreck_height, 0], "SmokePoint": ref("Body/SmokePoint"), "CarSmokes": smokes,
        "Explosion": {"template": VEHICLES + "CarExplosion"}})}


def car_template(name="CityCar", paints=CAR_PAINTS, hull=(1.8, 0.8, 4.2), cabin=((0, 1.45, -0.2), (1.6, 0.55, 2.2)),
                 extras=()):
    """A small car the hero can drive: a body collider that takes the damage and stands for the car, four
    wheel colliders, the front two steering, standing points beside both doors and a seat for the driver
    thrown out, a water sensor, six paints, and the smoke, the wreck and the blast of its death. The traffic's
    cars are the same car in other paints and bodies (hull and cabin sizes, parts on the roof)."""
    doors = car_exit_points()
    status = wrecking_status("CityCar", 0.3)
    body = node("Body", layer="BigDynamic", static=False,
                components=[box_collider((0, 0.4 + (hull[1] + 0.3) / 2, 0), (hull[0], hull[1] + 0.3, hull[2])), status,
                            {"type": "VehicleSource"}],
                children=[prim("Hull", "Box", "CarPaint", (0, 0.4 + hull[1] / 2, 0), hull),
                          prim("Cabin", "Box", "CarGlass", cabin[0], cabin[1]),
                          node("SmokePoint", (0, 1.25, 1.6), static=False)] + list(extras))
    # Out of the way of shots and kicks, which would take it for the body.
    water = node("WaterSensor", (0, 0.6, 0), layer="Ignore Raycast", static=False, components=[
        {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": True}}, {"type": "WaterSensor"}])
    car = {"type": "DrivableCar", "fields": dict(vehicle_tuning("CityCar", "DrivableCar"), **{
        "VehicleControllerPrefab": {"template": VEHICLES + "CarController"},
        "VehicleSpecificPrefab": {"template": VEHICLES + "CityCarModel", "component": "CarSpecific"},
        "SoundsPrefab": {"template": VEHICLES + "CityCarSounds", "component": "VehicleSound"},
        "Tuning": True, "m_Colors": [list(c) for c in paints],
        "m_Renderers": [ref("Body/Hull", "MeshRenderer")],
        "WaterSensor": ref("WaterSensor", "WaterSensor"),
        "VehiclePoints": {"CenterOfMass": ref("CenterOfMass", "Transform"),
                          "JumpOutPosition": ref("Doors/DoorLeft", "Transform"),
                          "TrafficDriverPosition": ref("Doors/Seat", "Transform"),
                          "EnterFromPositions": [ref("Doors/" + d["name"], "Transform") for d in doors]}})}
    steering = {"type": "SteeringWheels", "fields": {"Wheels": [ref(n, "WheelCollider") for n in ("WheelFL", "WheelFR")]}}
    return node(name, layer="BigDynamic", static=False,
                components=[{"type": "Rigidbody", "fields": dict(vehicle_tuning("CityCar", "Rigidbody"), interpolation="Interpolate")}, car, steering],
                children=[body, node("CenterOfMass", (0, 0.45, 0.1), static=False),
                          node("Doors", static=False, children=doors), water] +
                [wheel_node(n, x, z) for n, x, z in CAR_WHEELS])


def smoke_template(state, rate, size, color, flames):
    """The smoke over a hurt car, thicker in each state; at Critical flames lick up under it."""
    def plume(name, rate, lifetime, speed, size, colors, end):
        return node(name, rotation=(-90, 0, 0), static=False, components=[{"type": "ParticleSystem", "fields": {
            "playOnAwake": False, "looping": True, "duration": 1, "rateOverTime": rate, "maxParticles": 200,
            "simulationSpace": "World", "shapeAngle": 12, "shapeRadius": 0.25, "startLifetime": lifetime,
            "startSpeed": speed, "startSize": size, "startColor": colors, "gravityModifier": -0.05,
            "sizeOverLifetime": [[0, 1, 1, 1], [1, 2.5, 1, 1]],
            "colorOverLifetime": {"colorKeys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": end}]}}}])
    children = [plume("Smoke", rate, [1.2, 2.0], [1.0, 1.8], size, [list(color), list(color)], [1, 1, 1, 0])]
    if flames:
        children.append(plume("Flames", 30, [0.3, 0.6], [1.2, 2.0], [0.3, 0.6],
                              [[1, 0.75, 0.2, 1], [1, 0.4, 0.05, 1]], [0.6, 0.2, 0.05, 0]))
    return node("Smoke" + state, static=False, children=children)


def scratch_template():
    """Sparks thrown along a scrape, with the scrape's sound."""
    return node("CarScratch", static=False, components=[
        {"type": "ParticleSystem", "fields": {
            "playOnAwake": True, "looping": False, "duration": 0.4, "rateOverTime": 0, "maxParticles": 80,
            "bursts": [{"time": 0, "count": 30}], "simulationSpace": "World", "shapeAngle": 25, "shapeRadius": 0.1,
            "startLifetime": [0.2, 0.45], "startSpeed": [3, 7], "startSize": [0.05, 0.1],
            "startColor": [[1, 0.9, 0.4, 1], [1, 0.55, 0.1, 1]], "gravityModifier": 0.8,
            "colorOverLifetime": {"colorKeys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}}},
        {"type": "AudioSource", "fields": {"clip": CAR_SOUNDS + "Scrape", "playOnAwake": True, "spatialBlend": 1}}])


def wreck_template():
    """What an exploded car leaves for a few seconds: a blackened hull and four loose wheels it throws off."""
    def loose_wheel(name, x, z):
        return node(name, (x, CAR_WHEEL_Y - 0.2, z), layer="SmallDynamic", static=False, components=[
            {"type": "Rigidbody", "fields": {"mass": vehicle_tuning("CityCar", "WheelCollider")["mass"]}},
            {"type": "SphereCollider", "fields": {"radius": CAR_WHEEL_RADIUS}}],
            children=[prim("Tyre", "Cylinder", "Tyre", (0, 0, 0), (0.7, 0.12, 0.7), rotation=(0, 0, 90))])
    wheels = [loose_wheel(n, x, z) for n, x, z in CAR_WHEELS]
    side = lambda left: [ref(w["name"], "Rigidbody") for w in wheels if (w["position"][0] < 0) == left]
    return node("CityCarWreck", layer="BigDynamic", static=False, components=[
        {"type": "Rigidbody", "fields": vehicle_tuning("CityCarWreck", "Rigidbody")},
        box_collider((0, 0.55, 0), (1.8, 0.9, 4.2)),
        {"type": "DestroyedCar", "fields": dict(vehicle_tuning("CityCarWreck", "DestroyedCar"),
                                                LeftWheels=side(True), RightWheels=side(False))}],
        children=[prim("Hull", "Box", "Wreck", (0, 0.5, 0), (1.8, 0.7, 4.2)),
                  prim("Cabin", "Box", "Wreck", (0, 1.05, -0.2), (1.6, 0.45, 2.2))] + wheels)


def car_explosion_template():
    """The blast of a car's death: it hurts and throws what is near."""
    return node("CarExplosion", static=False, components=[{"type": "Explosion", "fields": dict(
        vehicle_tuning("CarExplosion", "Explosion"), ExplosionFxPrefab={"template": "Prefabs/Effects/Explosion"})}])


def car_controller_template():
    """The car's driving controller with its engine and brake sources (they follow the car it is under), the
    scrape's sparks and the body's two frictions."""
    sources = [node(name, static=False, components=[{"type": "AudioSource", "fields": {
        "loop": True, "spatialBlend": 1, "volume": volume}}]) for name, volume in (("Engine", 0.8), ("Brake", 0.6))]
    return node("CarController", static=False, components=[{"type": "CarController", "fields": {
        "EngineAudioSource": ref("Engine", "AudioSource"), "BrakeAudioSource": ref("Brake", "AudioSource"),
        "ScratchParticles": {"template": VEHICLES + "CarScratch"},
        "minFrictionMaterial": {"asset": "Config/Physics/CarBodyMinFriction"},
        "standartFrictionMaterial": {"asset": "Config/Physics/CarBodyFriction"}}}], children=sources)


def seated_skeleton(name, position=(-0.4, 0, 0.1), thigh=-90, shin=90, spine=(0, 0, 0), chest=(0, 0, 0),
                    neck=(0, 0, 0), arm=(-60, 0, 0), forearm=(-30, 0, 0)):
    """A seated rider's pose, as bones of the figure's names for a seated model to copy: a "metarig" bent at the
    hips and knees, the arms reaching forward; a dead driver slumps over the wheel."""
    legs = [node("thigh." + side, (sign * 0.1, -0.02, 0), rotation=(thigh, 0, 0), static=False,
                 children=[node("shin." + side, (0, -0.42, 0), rotation=(shin, 0, 0), static=False)])
            for side, sign in (("L", -1), ("R", 1))]
    arms = [node("shoulder." + side, (sign * 0.06, 0.22, 0), static=False,
                 children=[node("upper_arm." + side, (sign * 0.15, 0, 0), rotation=arm, static=False,
                                children=[node("forearm." + side, (0, -0.28, 0), rotation=forearm,
                                               static=False)])])
            for side, sign in (("L", -1), ("R", 1))]
    head = [node("neck", (0, 0.26, 0), rotation=neck, static=False, children=[node("head", (0, 0.08, 0), static=False)])]
    hips = node("hips", (0, 0.55, 0), static=False,
                children=legs + [node("spine", (0, 0.12, 0), rotation=spine, static=False,
                                      children=[node("chest", (0, 0.2, 0), rotation=chest, static=False,
                                                     children=arms + head)])])
    return node(name, position, static=False, children=[node("metarig", static=False, children=[hips])])


# The doors of the car's model data: hinged at their front edge, they swing out and shut again when someone
# gets in or out ("LeftOpen", "RightOpen"; "EnterInCar" tells in from out, both play the same swing).
CAR_DOORS = {"Left": (-0.92, 70), "Right": (0.92, -70)}  # the hinge's x, the open angle
DOOR_CLIP_LENGTH = 0.5  # as long as the car's GetOutAnimationTime in its tuning
DOOR_CONTROLLER = "Animation/Controllers/CarDoors"


def car_door_nodes():
    return [node("Door" + side, (x, 0, 0.85), static=False,
                 children=[prim("Panel", "Box", "CarPaint", (0, 0.95, -0.55), (0.04, 0.5, 1.1))])
            for side, (x, _) in CAR_DOORS.items()]


def car_door_clip(side):
    """The door's swing: out to its angle and back, eased at both ends."""
    _, angle = CAR_DOORS[side]
    keys = []
    for i in range(9):
        p = i / 8
        value = angle * math.sin(math.pi * p)
        slope = angle * math.pi * math.cos(math.pi * p) / DOOR_CLIP_LENGTH
        keys.append([round(p * DOOR_CLIP_LENGTH, 4), round(value, 4), round(slope, 4), round(slope, 4)])
    return {"type": "AnimationClip", "fields": {"length": DOOR_CLIP_LENGTH, "loop": False,
                                                "tracks": [{"path": "Door" + side, "rotationY": keys}]}}


def car_door_controller():
    states = [{"name": "Closed"}] + [{"name": side + "Open", "clip": "Animation/Clips/CarDoor%sOpen" % side,
                                     "transitions": [{"to": "Closed", "hasExitTime": True, "exitTime": 1.0,
                                                      "duration": 0, "fixedDuration": True}]}
                                    for side in CAR_DOORS]
    return {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "LeftOpen", "type": "Trigger"}, {"name": "RightOpen", "type": "Trigger"},
                       {"name": "EnterInCar", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Closed", "states": states, "anyStateTransitions": [
            {"to": side + "Open", "conditions": [{"parameter": side + "Open", "mode": "If"}], "duration": 0,
             "fixedDuration": True, "canTransitionToSelf": True} for side in CAR_DOORS]}]}}


def car_door_assets():
    assets = {"Animation/Clips/CarDoor%sOpen.json" % side: car_door_clip(side) for side in CAR_DOORS}
    assets[DOOR_CONTROLLER + ".json"] = car_door_controller()
    return assets


def car_specific_template():
    """The car's model data borrowed while the hero drives: the seated and the dead driver's poses and where a
    seated driver's hit box sits on his hips, the brake lights and the engine, gear and brake sounds."""
    skeleton = seated_skeleton("DriverSkeleton")
    dead = seated_skeleton("DriverSkeletonDead", spine=(35, 0, 10), chest=(20, 0, 0), neck=(40, 0, 25),
                           arm=(-20, 0, 10), forearm=(-5, 0, 0))
    lights = [dict(prim(name, "Box", "Taillight", (x, 0.95, -2.11), (0.35, 0.15, 0.02)), active=False)
              for name, x in (("TaillightLeft", -0.6), ("TaillightRight", 0.6))]
    fields = {"Name": "CityCar", "Skeleton": ref("DriverSkeleton", "Transform"),
              "SkeletonDead": ref("DriverSkeletonDead", "Transform"), "DriverStatusPosition": [0, 0.45, 0],
              "MaxLength": 4.2, "MaxWidth": 1.8, "MaxHeight": 1.6,
              "PlayerDriverStatusPosition": [-0.4, 1.0, 0.1],
              "Taillights": [ref(l["name"]) for l in lights],
              "EngineSounds": [CAR_SOUNDS + "CarEngine"], "GearShiftSound": CAR_SOUNDS + "GearShift",
              "BrakeSound": CAR_SOUNDS + "BrakeSqueal"}
    fields.update(vehicle_tuning("CityCarModel", "CarSpecific"))
    doors = car_door_nodes()
    fields.update({"CarAnimator": ref("", "Animator"), "m_Renderers": [ref(d["name"] + "/Panel", "MeshRenderer") for d in doors]})
    return node("CityCarModel", static=False, components=[{"type": "Animator", "fields": {"controller": DOOR_CONTROLLER}},
                                                           {"type": "CarSpecific", "fields": fields}],
                children=[skeleton, dead] + lights + doors)


def driver_status_template():
    """The hero's stand-in in a seat: what enemies aim at while he drives."""
    capsule = {"type": "CapsuleCollider", "fields": {"center": [0, 0, 0], "radius": 0.3, "height": 1.2,
                                                     "isTrigger": True}}
    return node("PlayerDriverStatus", layer="Character", static=False,
                components=[capsule, {"type": "DriverStatus", "fields": {"MainCollider": {"ref": ".", "component": "CapsuleCollider"}}}])


# The two-wheelers' wheels: radius, and their centres' height and distance from the middle along the bike.
BIKE_WHEEL_RADIUS, BIKE_WHEEL_Y, BIKE_WHEEL_Z = 0.35, 0.4, 0.65
MOTO_WHEEL_RADIUS, MOTO_WHEEL_Y, MOTO_WHEEL_Z = 0.38, 0.45, 0.75
BICYCLE_PAINTS = ((0.15, 0.45, 0.7, 1), (0.75, 0.2, 0.15, 1), (0.2, 0.55, 0.3, 1))
MOTORBIKE_PAINTS = ((0.1, 0.1, 0.12, 1), (0.7, 0.1, 0.1, 1), (0.9, 0.6, 0.1, 1))


def bike_wheel(template, name, y, z, radius, moto):
    """A wheel collider with its tyre under a "Model" that follows the collider; the motorbike's wheels have the
    component that moves the model and widens the collider in the air (switched on while ridden)."""
    components = [{"type": "WheelCollider", "fields": dict(vehicle_tuning(template, "WheelCollider"), radius=radius)}]
    if moto:
        components.append({"type": "SimpleWheelController", "enabled": False,
                           "fields": {"IsBikeWheel": True, "WheelModel": ref(name + "/Model", "Transform")}})
    tyre = prim("Tyre", "Cylinder", "Tyre", (0, 0, 0), (radius * 2, 0.05 if not moto else 0.1, radius * 2),
                rotation=(0, 0, 90))
    return node(name, (0, y, z), static=False, components=components,
                children=[node("Model", static=False, children=[tyre])])


def two_wheeler(name, kind, fields, body, parts, wheel, extra):
    """What the bicycle and the motorbike share: the body collider that takes the damage and stands for the
    vehicle, the two wheels with the front one steering, standing points on either side, the volume round the
    rider that throws him off when it touches something, the hit box's place and a water sensor."""
    radius, y, z = wheel
    moto = kind == "DrivableMotorcycle"
    # The first standing point is the one on the side the get-in's side test calls left (+x), where it walks to
    # point 0; so the exit test's offsets lead to the free side.
    doors = [node("Right", (0.9, 0, 0), static=False), node("Left", (-0.9, 0, 0), static=False)]
    status = {"type": "VehicleStatus", "fields": dict(vehicle_tuning(name, "VehicleStatus"), **{
        "HitEffect": "Sparks", "Explosion": {"template": VEHICLES + "CarExplosion"}})}
    body_node = node("Body", layer="BigDynamic", static=False,
                     components=[box_collider(body[0], body[1]), status, {"type": "VehicleSource"}], children=parts)
    volume = node("RiderVolume", layer="CollisionSensor", static=False, components=[
        box_collider((0, 1.55, -0.1), (0.6, 0.8, 0.7), trigger=True), {"type": "BikeTrigger", "enabled": False}])
    water = node("WaterSensor", (0, 0.5, 0), layer="Ignore Raycast", static=False, components=[
        {"type": "SphereCollider", "fields": {"radius": 0.25, "isTrigger": True}}, {"type": "WaterSensor"}])
    vehicle = {"type": kind, "fields": dict(vehicle_tuning(name, kind), **fields, **{
        "Tuning": True, "m_Renderers": [ref("Body/Frame", "MeshRenderer")],
        "WaterSensor": ref("WaterSensor", "WaterSensor"),
        "DriverStatPoint": ref("DriverStatPoint", "Transform"), "BikeTrigger": ref("RiderVolume", "BikeTrigger"),
        "VehiclePoints": {"CenterOfMass": ref("CenterOfMass", "Transform"),
                          "JumpOutPosition": ref("Doors/Left", "Transform"),
                          "EnterFromPositions": [ref("Doors/" + d["name"], "Transform") for d in doors]}})}
    steering = {"type": "SteeringWheels", "fields": {"Wheels": [ref("WheelFront", "WheelCollider")]}}
    return node(name, layer="BigDynamic", static=False,
                components=[{"type": "Rigidbody", "fields": dict(vehicle_tuning(name, "Rigidbody"), interpolation="Interpolate")},
                            vehicle, steering],
                children=[body_node, node("CenterOfMass", (0, 0.55, 0), static=False),
                          node("Doors", static=False, children=doors), volume, water,
                          node("DriverStatPoint", (0, 1.3, -0.15), static=False),
                          bike_wheel(name, "WheelFront", y, z, radius, moto),
                          bike_wheel(name, "WheelRear", y, -z, radius, moto)] + extra)


def bicycle_template():
    """A bicycle: a frame, saddle and handlebar over two thin wheels, and the rider skeleton its own animator
    pedals; the hero's skeleton takes that skeleton's place while he rides."""
    parts = [prim("Frame", "Box", "CarPaint", (0, 0.62, 0), (0.06, 0.06, 1.1)),
             prim("Seat", "Box", "Tyre", (0, 1.0, -0.25), (0.14, 0.05, 0.25)),
             prim("SeatPost", "Box", "Metal", (0, 0.8, -0.25), (0.04, 0.4, 0.04)),
             prim("Handlebar", "Box", "Metal", (0, 1.05, 0.5), (0.6, 0.04, 0.04)),
             prim("Fork", "Box", "Metal", (0, 0.75, 0.58), (0.04, 0.6, 0.04))]
    rider = node("Rider", (0, 0.1, -0.2), static=False,
                 components=[{"type": "Animator", "enabled": False,
                              "fields": {"controller": "Animation/Controllers/BicycleRider"}}],
                 children=[seated_skeleton("Skeleton", (0, 0, 0), thigh=-75, shin=85, spine=(20, 0, 0),
                                           arm=(-55, 0, 0), forearm=(-25, 0, 0))["children"][0]])
    rider["children"][0]["children"][0]["position"] = vec((0, 0.95, 0))
    fields = {"VehicleControllerPrefab": {"template": VEHICLES + "BikeController"},
              "VehicleSpecificPrefab": {"template": VEHICLES + "BicycleModel", "component": "VehicleSpecific"},
              "m_Colors": [list(c) for c in BICYCLE_PAINTS], "metarig": ref("Rider/metarig", "Transform")}
    return two_wheeler("Bicycle", "DrivableBike", fields, ((0, 0.6, 0), (0.3, 0.6, 1.0)), parts,
                       (BIKE_WHEEL_RADIUS, BIKE_WHEEL_Y, BIKE_WHEEL_Z), [rider])


def motorbike_template():
    """A motorbike: tank, engine and saddle over two wheels; the handlebar that turns is the model data's, so
    the parked bike shows a still one."""
    parts = [prim("Frame", "Box", "CarPaint", (0, 0.95, 0.25), (0.35, 0.25, 0.6)),
             prim("Engine", "Box", "Metal", (0, 0.6, 0.05), (0.3, 0.35, 0.5)),
             prim("Seat", "Box", "Tyre", (0, 0.98, -0.35), (0.3, 0.1, 0.6)),
             prim("Fork", "Box", "Metal", (0, 0.8, 0.68), (0.06, 0.7, 0.06))]
    still = node("SimpleModel", static=False, children=[prim("Handlebar", "Box", "Metal", (0, 1.2, 0.6), (0.7, 0.05, 0.05))])
    fields = {"VehicleControllerPrefab": {"template": VEHICLES + "MotorcycleController"},
              "VehicleSpecificPrefab": {"template": VEHICLES + "MotorbikeModel", "component": "MotorcycleSpecific"},
              "SoundsPrefab": {"template": VEHICLES + "MotorbikeSounds", "component": "VehicleSound"},
              "SimpleModel": ref("SimpleModel"), "m_Colors": [list(c) for c in MOTORBIKE_PAINTS]}
    return two_wheeler("Motorbike", "DrivableMotorcycle", fields, ((0, 0.7, 0), (0.4, 0.7, 1.5)), parts,
                       (MOTO_WHEEL_RADIUS, MOTO_WHEEL_Y, MOTO_WHEEL_Z), [still])


# The motorbike rider's arms (upper arm, forearm) on the handlebar straight and turned fully either way, and
# his back: its lean straight and at a full turn.
MOTO_ARMS = {"Middle": ((-60, 0, 0), (-35, 0, 0)), "TurnLeft": ((-45, 0, 0), (-50, 0, 0)),
             "TurnRight": ((-75, 0, 0), (-20, 0, 0))}
MOTO_SPINE = ((25, 0, 0), (30, 0, 0))
MOTO_HELM_RAKE = -65
MOTORBIKE_LENGTH = 2.1
# Where the rider sits on the model data, and the hit box on his hips that shots at a seated rider meet.
MOTO_RIDER_AT = (0, 0.4, -0.35)
MOTO_RIDER_HIT_BOX = [0, 0.45, 0]


def motorbike_model_template():
    """The motorbike's model data: the rider's seated pose, the handlebar turned about its fork (its local z),
    where the front wheel sits, the arm poses on the handlebar, the lean into turns and the engine, gear and
    brake sounds."""
    def arm(side):
        # The left arm reaches forward in a right turn as the right one does in a left one.
        turns = {"TurnLeft": "TurnRight", "TurnRight": "TurnLeft"} if side == "L" else {}
        handler = lambda i: {"bone": None, **{state + "State": {"rotation": vec(MOTO_ARMS[turns.get(state, state)][i])}
                                             for state in MOTO_ARMS}}
        return {"Upperarm": handler(0), "Forearm": handler(1)}
    def strip(h):
        return {k: v for k, v in h.items() if v is not None}
    left, right = arm("L"), arm("R")
    for a in (left, right):
        a["Upperarm"], a["Forearm"] = strip(a["Upperarm"]), strip(a["Forearm"])
    helm = node("Helm", (0, 1.0, 0.62), rotation=(MOTO_HELM_RAKE, 0, 0), static=False,
                children=[prim("Handlebar", "Box", "Metal", (0, 0, 0.22), (0.7, 0.05, 0.05))])
    hands = {"type": "MotorcicleHandsPositionController", "fields": {
        "SteeringWheel": ref("Helm", "Transform"), "MaxSteeringAngle": 40, "LeftArm": left, "RightArm": right,
        "spine": {"zeroSpinePosition": vec(MOTO_SPINE[0]), "maxSpinePosition": vec(MOTO_SPINE[1])}}}
    fields = {"Name": "Motorbike", "Skeleton": ref("DriverSkeleton", "Transform"),
              "SkeletonDead": ref("DriverSkeletonDead", "Transform"), "DriverStatusPosition": MOTO_RIDER_HIT_BOX,
              "MaxLength": MOTORBIKE_LENGTH, "MaxWidth": 0.8,
              "MaxHeight": 1.4, "HasRadio": False, "PlayerDriverStatusPosition": [0, 1.3, -0.2],
              "Helm": ref("Helm", "Transform"), "HelmAngle": 40, "FrontWheelPoint": ref("FrontWheelPoint", "Transform"),
              "HandsController": ref(".", "MotorcicleHandsPositionController"), "MaxLeanAngle": 35,
              "EngineSounds": [CAR_SOUNDS + "MotorbikeEngine"], "GearShiftSound": CAR_SOUNDS + "GearShift",
              "BrakeSound": CAR_SOUNDS + "BrakeSqueal"}
    fields.update(vehicle_tuning("MotorbikeModel", "MotorcycleSpecific"))
    skeleton = seated_skeleton("DriverSkeleton", MOTO_RIDER_AT, thigh=-70, shin=80, spine=(25, 0, 0),
                               arm=(-60, 0, 0), forearm=(-35, 0, 0))
    # A rider shot dead in the saddle slumps over the tank.
    dead = seated_skeleton("DriverSkeletonDead", MOTO_RIDER_AT, thigh=-70, shin=80, spine=(55, 0, 10), chest=(25, 0, 0),
                           neck=(40, 0, 25), arm=(-20, 0, 10), forearm=(-5, 0, 0))
    return node("MotorbikeModel", static=False, components=[{"type": "MotorcycleSpecific", "fields": fields}, hands],
                children=[skeleton, dead, helm, node("FrontWheelPoint", (0, MOTO_WHEEL_Y, MOTO_WHEEL_Z), static=False)])


def two_wheeler_templates():
    sources = lambda: [node(name, static=False, components=[{"type": "AudioSource", "fields": {
        "loop": True, "spatialBlend": 1, "volume": volume}}]) for name, volume in (("Engine", 0.8), ("Brake", 0.6))]
    return {
        "Bicycle": bicycle_template(),
        "BicycleModel": node("BicycleModel", static=False, components=[{"type": "VehicleSpecific", "fields": {
            "Name": "Bicycle", "HasRadio": False, "MaxLength": 1.8, "MaxWidth": 0.6, "MaxHeight": 1.2,
            "PlayerDriverStatusPosition": [0, 1.3, -0.15]}}]),
        "BikeController": node("BikeController", static=False, components=[
            {"type": "BikeController", "fields": dict(vehicle_tuning("BikeController", "BikeController"), VehicleType="Bicycle")},
            {"type": "BikeAnimatorController", "fields": vehicle_tuning("BikeController", "BikeAnimatorController")}]),
        "Motorbike": motorbike_template(),
        "MotorbikeModel": motorbike_model_template(),
        "MotorbikeSounds": node("MotorbikeSounds", static=False, components=[{"type": "VehicleSound", "fields": {
            "EngineSounds": [CAR_SOUNDS + "MotorbikeEngine"], "GearShiftSound": CAR_SOUNDS + "GearShift"}}]),
        "MotorcycleController": node("MotorcycleController", static=False, components=[
            {"type": "MotorcycleController", "fields": dict(vehicle_tuning("MotorcycleController", "MotorcycleController"),
                VehicleType="Motorbike", EngineAudioSource=ref("Engine", "AudioSource"),
                BrakeAudioSource=ref("Brake", "AudioSource"))}], children=sources()),
    }


# --- vehicle guns ----------------------------------------------------------------------------------------
WEAPONS = "Prefabs/Weapons/"


def weapon_variant(name, weapon, component, fields):
    """A vehicle's copy of a hero weapon, with the fields a gun on a vehicle needs."""
    return {"template": WEAPONS + weapon, "name": name, "components": [{"type": component, "fields": fields}]}


def gun_controller_templates():
    """The gun controllers the armed vehicles take on Drive, and their weapons: the hero's launcher, rocket
    launcher, minigun and laser gun. Nobody refills a vehicle's reserve, so its firearms shoot without one, and
    the helicopter's minigun spins up in a second."""
    gun_sound = lambda: {"type": "AudioSource", "fields": {"spatialBlend": 1, "volume": 0.9}}
    turret = {"FirekickForce": 2, "MainGunSlerpSpeed": 5, "MaximumAngularVelocity": 1.0, "MaximumRotaitonLimit": 160,
              "MinElevationLimit": 10, "MaxElevationLimit": 25, "UseLimitsForRotation": True}
    return {
        "VehicleMinigun": weapon_variant("VehicleMinigun", "Minigun", "MinigunRangedWeapon", {
            "IsFiniteAmmo": False, "CrankingCounter": 10}),
        "MechHomingLauncher": weapon_variant("MechHomingLauncher", "RocketLauncher", "RangeWeaponProjectile", {
            "Projectile": {"template": WEAPONS + "HomingMissile"}, "RechargeDelay": 2.0}),
        "TankGunController": node("TankGunController", static=False, components=[gun_sound(), {
            "type": "TankGunController", "fields": dict(turret, LauncherPrefab={"template": WEAPONS + "RocketLauncher"})}]),
        "AutoPilotGunController": node("AutoPilotGunController", static=False, components=[{
            "type": "AutoPilotGunController", "fields": dict(turret, RotationTorque=100,
                LauncherPrefab={"template": WEAPONS + "RocketLauncher"},
                m_RelationManager={"asset": "Config/RelationManager"})}]),
        "HelicopterGunController": node("HelicopterGunController", static=False, components=[gun_sound(), {
            "type": "HelicopterGunController", "fields": {
                "MinigunPrefab": {"template": VEHICLES + "VehicleMinigun", "component": "MinigunRangedWeapon"},
                "LauncherPrefab": {"template": WEAPONS + "RocketLauncher", "component": "RangeWeaponProjectile"}}}]),
        "MechGunController": node("MechGunController", static=False, components=[gun_sound(), {
            "type": "MechGunController", "fields": {
                "RangedWeaponPrefab": {"template": WEAPONS + "Lasergun", "component": "EnergyAmmoRangedWeapon"},
                "LauncherPrefab": {"template": VEHICLES + "MechHomingLauncher", "component": "RangeWeaponProjectile"}}}]),
    }


# --- the walking machines ---------------------------------------------------------------------------
MECH_SOUNDS = "Sounds/Vehicles/"
# The visible parts hung on each machine's rig bones (figure_generator.MECH_RIGS, which its clips key): shape,
# centre and size in the bone's frame, material.
MECH_PARTS = {
    "Bigfoot": {"Pelvis": [("Box", (0, 0, 0), (1.6, 0.5, 1.0), "Metal")],
                "Torso": [("Box", (0, 0.2, 0), (2.0, 1.3, 1.8), "CarPaint"), ("Box", (0, 0.35, -0.92), (1.4, 0.45, 0.05), "CarGlass")],
                "Thigh": [("Box", (0, -0.6, 0), (0.4, 1.2, 0.4), "Metal")],
                "Shin": [("Box", (0, -0.6, 0), (0.35, 1.2, 0.35), "CarPaint")],
                "Foot": [("Box", (0, -0.1, -0.15), (0.6, 0.2, 1.0), "Tyre")]},
    "Spider": {"Body": [("Box", (0, 0, 0), (1.8, 0.6, 2.2), "CarPaint")],
               "Turret": [("Box", (0, 0, 0), (1.2, 0.5, 1.2), "Metal"), ("Box", (0, 0.05, -0.62), (0.8, 0.2, 0.05), "CarGlass")],
               "Leg": [("Box", (0.6, 0, 0), (1.2, 0.22, 0.22), "Metal")],
               "Knee": [("Box", (0, -0.6, 0), (0.2, 1.2, 0.2), "CarPaint")]},
}
# Guns on the part that aims them, muzzles forward (-z): (point, bone, position, barrel length).
MECH_GUNS = {"Bigfoot": (("LasergunPoint1", "Torso", (1.15, 0.1, -1.2), 0.8), ("LasergunPoint2", "Torso", (-1.15, 0.1, -1.2), 0.8),
                         ("LauncherPoint1", "Torso", (0, 0.95, -0.7), 0.6)),
             "Spider": (("LasergunPoint1", "Turret", (0.35, 0.05, -1.1), 0.6), ("LasergunPoint2", "Turret", (-0.35, 0.05, -1.1), 0.6),
                        ("LauncherPoint1", "Turret", (0, 0.35, -0.6), 0.4))}
# The body a machine stands and walks on (a capsule with the centre of mass low in its lower end, so a parked
# machine rights itself), the box that takes the hits, where the camera looks and the hero's stand-in sits.
MECH_FRAMES = {"Bigfoot": {"capsule": ((0, 1.7, 0), 0.8, 3.4), "box": ((0, 2.7, 0), (2.2, 1.6, 2.0)), "mass": (0, 0.4, 0),
                           "camera": (0, 3.2, 0), "seat": [0, 3.0, 0], "doors": 2.2, "height": 4.0},
               "Spider": {"capsule": ((0, 0, 0), 0.9, 1.8), "box": ((0, 0.2, 0), (2.0, 1.0, 2.4)), "mass": (0, -0.5, 0),
                          "camera": (0, 1.0, 0), "seat": [0, 0.8, 0], "doors": 3.0, "height": 1.8}}
# Parked on the open lot west of the start, across the avenue, facing south towards the side road: within the
# start's active sectors, or the 10-s check would take them away before the hero gets there.
PARKED_MECHS = (("Bigfoot 1", "Bigfoot", (-102.0, -30.0)), ("Spider 1", "Spider", (-102.0, -15.0)))
# The spider's middle stands this high over its feet: its ground ray starts there.
SPIDER_STANDS = 0.9


def mech_rig(kind):
    """The rig's bones in their parked pose, each with its parts; the guns on their bone."""
    rig = figure_generator.MECH_RIGS[kind]
    nodes = {}
    for bone, parent, position, rotation in rig:
        part = bone.split(".")[0]
        part = next(k for k in MECH_PARTS[kind] if part.startswith(k))
        mirror = -1 if bone.endswith(".R") else 1
        children = [prim("%s%d" % (shape, n), shape, mat, (centre[0] * mirror, centre[1], centre[2]), size)
                    for n, (shape, centre, size, mat) in enumerate(MECH_PARTS[kind][part])]
        nodes[bone] = node(bone, position, rotation=rotation, static=False, children=children)
    for name, bone, position, length in MECH_GUNS[kind]:
        barrel = prim("Barrel", "Cylinder", "Metal", (0, 0, length / 2), (0.18, length / 2, 0.18), rotation=(90, 0, 0))
        nodes[bone].setdefault("children", []).append(node(name, position, static=False, children=[barrel]))
    top = node("Rig", static=False)
    for bone, parent, _, _ in rig:
        (top if parent == "Rig" else nodes[parent]).setdefault("children", []).append(nodes[bone])
    return top


def mech_bone(kind, bone):
    """The path of a rig bone from the machine's root."""
    parents = {b: p for b, p, _, _ in figure_generator.MECH_RIGS[kind]}
    parts = [bone]
    while parents[parts[-1]] != "Rig":
        parts.append(parents[parts[-1]])
    return "Rig/" + "/".join(reversed(parts))


def mech_template(kind):
    """A walking machine: walked by its animator's root motion (the animation controller takes it into the
    body's velocity), its guns and its front along -z."""
    name = "Mech" + kind
    frame = MECH_FRAMES[kind]
    gun_bone = mech_bone(kind, MECH_GUNS[kind][0][1])
    (cx, cy, cz), radius, height = frame["capsule"]
    status = {"type": "VehicleStatus", "fields": dict(vehicle_tuning(name, "VehicleStatus"), **{
        "HitEffect": "Sparks", "Explosion": {"template": VEHICLES + "CarExplosion"}})}
    body = node("Body", layer="BigDynamic", static=False,
                components=[box_collider(*frame["box"]), status, {"type": "VehicleSource"}])
    doors = [node("Right", (frame["doors"], 0, 0), static=False), node("Left", (-frame["doors"], 0, 0), static=False)]
    water = node("WaterSensor", (0, 0.5 if kind == "Bigfoot" else -0.4, 0), layer="Ignore Raycast", static=False, components=[
        {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": True}}, {"type": "WaterSensor"}])
    fields = dict(vehicle_tuning(name, "DrivableMech"), **{
        "VehicleControllerPrefab": {"template": VEHICLES + name + "Controller"},
        "VehicleSpecificPrefab": {"template": VEHICLES + name + "Model", "component": "VehicleSpecific"},
        "GunControllerPrefab": {"template": VEHICLES + "MechGunController", "component": "MechGunController"},
        "AnimationController": ref(".", "MechAnimationController"),
        "mainCollider": ref(".", "CapsuleCollider"), "mainTarget": ref(gun_bone),
        "fixCameraTarget": ref("CameraTarget", "Transform"),
        "WaterSensor": ref("WaterSensor", "WaterSensor"),
        "VehiclePoints": {"CenterOfMass": ref("CenterOfMass", "Transform"), "JumpOutPosition": ref("Doors/Left", "Transform"),
                          "EnterFromPositions": [ref("Doors/" + d["name"], "Transform") for d in doors]}})
    if kind == "Spider":
        fields["rotatedPart"] = ref(gun_bone)
    for point, bone, _, _ in MECH_GUNS[kind]:
        fields[point] = ref(mech_bone(kind, bone) + "/" + point)
    return node(name, layer="BigDynamic", static=False, components=[
        {"type": "Rigidbody", "fields": vehicle_tuning(name, "Rigidbody")},
        {"type": "CapsuleCollider", "fields": {"center": [cx, cy, cz], "radius": radius, "height": height}},
        {"type": "DrivableMech", "fields": fields},
        {"type": "Animator", "enabled": False, "fields": {"controller": "Animation/Controllers/" + kind,
                                                         "applyRootMotion": True, "updateMode": "AnimatePhysics"}},
        {"type": "MechAnimationController", "fields": {"isSpider": kind == "Spider"}}],
        children=[body, mech_rig(kind), node("CenterOfMass", frame["mass"], static=False),
                  node("CameraTarget", frame["camera"], static=False), node("Doors", static=False, children=doors), water])


def mech_controller_template(kind):
    """The machine's driving controller: the third-person camera set for it, its steps and idle hum on its own
    source, the stand-up and sit-down sounds; the bigfoot's turn sounds, the spider's ground layers."""
    name = "Mech" + kind
    sounds = {"FootStepsClip": MECH_SOUNDS + "MechStep", "IdleClip": MECH_SOUNDS + "MechIdle",
              "StadUp": MECH_SOUNDS + "MechStandUp", "SitDown": MECH_SOUNDS + "MechSitDown"}
    if kind == "Bigfoot":
        sounds.update(toSideRotation=MECH_SOUNDS + "MechSideTurn", toBackRotation=MECH_SOUNDS + "MechBackTurn")
    fields = dict(sounds, VehicleType="Mech", CameraModeType="ThirdPerson", ConfigName="BigFoot" if kind == "Bigfoot" else "MechSpider",
                  GroundMask=figure_generator.GROUND_LAYERS, EngineAudioSource=ref("Engine", "AudioSource"))
    engine_source = node("Engine", static=False, components=[{"type": "AudioSource", "fields": {
        "loop": False, "spatialBlend": 1, "volume": 0.8}}])
    return node(name + "Controller", static=False, components=[{"type": name + "Controller", "fields": fields}],
                children=[engine_source])


def walking_machine_templates():
    out = {}
    for kind in figure_generator.MECH_RIGS:
        frame = MECH_FRAMES[kind]
        out["Mech" + kind] = mech_template(kind)
        out["Mech" + kind + "Controller"] = mech_controller_template(kind)
        # The pilot sits on a seated skeleton in the cabin, where the hero's looks are hidden.
        seat = (frame["seat"][0], frame["seat"][1] - 1.0, frame["seat"][2])
        out["Mech" + kind + "Model"] = node("Mech" + kind + "Model", static=False, components=[{"type": "VehicleSpecific", "fields": {
            "Name": "Mech" + kind, "HasRadio": False, "MaxLength": 2.4 if kind == "Bigfoot" else 4.4,
            "MaxWidth": 2.4 if kind == "Bigfoot" else 4.4, "MaxHeight": frame["height"],
            "PlayerDriverStatusPosition": frame["seat"], "Skeleton": ref("DriverSkeleton", "Transform")}}],
            children=[seated_skeleton("DriverSkeleton", seat)])
    return out


def parked_mechs():
    return [node(name, (x, CURB + (SPIDER_STANDS if kind == "Spider" else 0), z), static=False,
                 template=VEHICLES + "Mech" + kind) for name, kind, (x, z) in PARKED_MECHS]


# The tank: five road wheels a side under the hull, the tracks' upper runs over them and a tread block under
# each wheel that follows its suspension; idler gears at both ends of each track; the turret on a hinge over the
# hull with the barrel and its mouth. Sizes in metres; the wheels' x, height and z along the hull.
TANK_WHEEL_X, TANK_WHEEL_Y, TANK_WHEEL_RADIUS = 1.45, 0.55, 0.45
TANK_WHEEL_Z = (-2.4, -1.2, 0.0, 1.2, 2.4)
TANK_GEAR_Z, TANK_GEAR_Y = 3.05, 0.95
TANK_PAINTS = ((0.32, 0.36, 0.22, 1), (0.42, 0.38, 0.26, 1))
POLICE_TANK_PAINTS = ((0.1, 0.12, 0.2, 1),)
# The tank standing in the long open square inside the block west of the hero's start, facing north up it, and
# a box to shoot at at the square's far end.
TANK_SQUARE = (-100.0, 0.0)
TANK_TARGET = (-100.0, 38.0)


def tank_side(side, sign):
    """One track side: the wheel colliders with their models, the tread blocks under them, the two idler gears
    and the upper run of the track."""
    x = sign * TANK_WHEEL_X
    wheel = dict(vehicle_tuning("Tank", "WheelCollider"), radius=TANK_WHEEL_RADIUS)
    # A disc with a hub bar across it, so that it shows turning.
    disc = lambda r: [prim("Disc", "Cylinder", "Metal", (0, 0, 0), (r * 2, 0.09, r * 2), rotation=(0, 0, 90)),
                      prim("Hub", "Box", "Tyre", (0, 0, 0), (0.22, r * 1.6, 0.12))]
    wheels = [node("Wheel%s%d" % (side, k), (x, TANK_WHEEL_Y, z), static=False,
                   components=[{"type": "WheelCollider", "fields": wheel}],
                   children=[node("Model", static=False, children=disc(TANK_WHEEL_RADIUS))])
              for k, z in enumerate(TANK_WHEEL_Z)]
    treads = [node("Tread%s%d" % (side, k), (x, TANK_WHEEL_Y - TANK_WHEEL_RADIUS, z), static=False,
                   children=[prim("Block", "Box", "Tyre", (0, -0.04, 0), (0.62, 0.08, 1.15))])
              for k, z in enumerate(TANK_WHEEL_Z)]
    gears = [node("Gear%s%s" % (side, end), (x, TANK_GEAR_Y, sign_z * TANK_GEAR_Z), static=False,
                  children=disc(0.32))
             for end, sign_z in (("Front", 1), ("Rear", -1))]
    track = prim("Track" + side, "Box", "Tyre", (x, TANK_GEAR_Y + 0.32, 0), (0.62, 0.08, 6.1))
    return wheels, treads, gears, track


def tank_turret():
    """The turret on its hinge about the hull's up axis, with the barrel (turned up and down by its gun) and the
    barrel's mouth where the shells leave."""
    mouth = node("MainGunOut", (0, 0, 3.7), static=False)
    barrel = node("MainGun", (0, 0.4, 1.2), static=False, children=[
        prim("Barrel", "Cylinder", "Metal", (0, 0, 1.85), (0.24, 1.85, 0.24), rotation=(90, 0, 0)),
        prim("Muzzle", "Cylinder", "Metal", (0, 0, 3.6), (0.34, 0.12, 0.34), rotation=(90, 0, 0)), mouth])
    hinge = {"type": "HingeJoint", "fields": {"connectedBody": ref("", "Rigidbody"), "axis": [0, 1, 0],
                                              "anchor": [0, 0, 0]}}
    return node("Tower", (0, 1.6, -0.3), layer="BigDynamic", static=False,
                components=[{"type": "Rigidbody", "fields": vehicle_tuning("Tank", "TowerRigidbody")},
                            box_collider((0, 0.35, 0), (2.0, 0.7, 2.6)), hinge],
                children=[prim("Turret", "Box", "CarPaint", (0, 0.35, 0), (2.0, 0.7, 2.6)),
                          prim("Hatch", "Cylinder", "Metal", (-0.45, 0.75, -0.4), (0.6, 0.05, 0.6)), barrel])


def tank_template(name="Tank", paints=TANK_PAINTS, model=VEHICLES + "TankModel"):
    """A tank the hero can drive: a hull that takes the damage and stands for the tank over two track sides of
    five wheels, the turret, the exhaust at the back, standing points clear of the tracks on both sides and a
    seat inside for a crew's driver, a water sensor, its paints, and the smoke, wreck and blast of its death."""
    status = wrecking_status("Tank", 0.5)
    # The turret has a body of its own: the view collision must look through it too while the tank is driven.
    status["fields"]["AdditionalColliders"] = [ref("Tower", "BoxCollider")]
    body = node("Body", layer="BigDynamic", static=False,
                components=[box_collider((0, 1.05, 0), (3.5, 1.1, 6.7)), status, {"type": "VehicleSource"}],
                children=[prim("Hull", "Box", "CarPaint", (0, 1.05, 0), (2.3, 1.1, 6.6)),
                          prim("Glacis", "Box", "CarPaint", (0, 1.35, 3.1), (2.3, 0.5, 0.6), rotation=(-30, 0, 0)),
                          prim("FenderLeft", "Box", "CarPaint", (-TANK_WHEEL_X, 1.42, 0), (0.75, 0.06, 6.8)),
                          prim("FenderRight", "Box", "CarPaint", (TANK_WHEEL_X, 1.42, 0), (0.75, 0.06, 6.8)),
                          prim("Exhaust", "Cylinder", "Metal", (0.7, 1.5, -3.25), (0.22, 0.15, 0.22)),
                          node("SmokePoint", (0, 1.8, -2.0), static=False)])
    left, right = tank_side("Left", -1), tank_side("Right", 1)
    doors = [node("DoorLeft", (-2.6, 0, 0.3), static=False), node("DoorRight", (2.6, 0, 0.3), static=False),
             node("RearLeft", (-2.6, 0, -2.0), static=False), node("Seat", (-0.4, 0.9, 0.8), static=False),
             node("DeadOut", (-2.4, 0, 0.1), rotation=(0, 90, 0), static=False)]
    water = node("WaterSensor", (0, 0.9, 0), layer="Ignore Raycast", static=False, components=[
        {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": True}}, {"type": "WaterSensor"}])
    names = lambda items: [ref(n["name"], "Transform") for n in items]
    models = lambda wheels: [ref(w["name"] + "/Model", "Transform") for w in wheels]
    tank = {"type": "DrivableTank", "fields": dict(vehicle_tuning("Tank", "DrivableTank"), **{
        "VehicleControllerPrefab": {"template": VEHICLES + "TankController"},
        "GunController": {"template": VEHICLES + "TankGunController"},
        "VehicleSpecificPrefab": {"template": model, "component": "VehicleSpecific"},
        "Tuning": True, "m_Colors": [list(c) for c in paints],
        "m_Renderers": [ref(p, "MeshRenderer") for p in ("Body/Hull", "Body/Glacis", "Body/FenderLeft",
                                                          "Body/FenderRight", "Tower/Turret")],
        "WaterSensor": ref("WaterSensor", "WaterSensor"),
        "WheelTransformLeft": models(left[0]), "WheelTransformsRight": models(right[0]),
        "WheelCollidersLeft": [ref(w["name"], "WheelCollider") for w in left[0]],
        "WheelCollidersRight": [ref(w["name"], "WheelCollider") for w in right[0]],
        "TrackBoneTransformsLeft": names(left[1]), "TrackBoneTransformsRight": names(right[1]),
        "UselessGearTransformsLeft": names(left[2]), "UselessGearTransformsRight": names(right[2]),
        "TrackObjectLeft": ref(left[3]["name"]), "TrackObjectRight": ref(right[3]["name"]),
        "ExhaustGasPoint": ref("ExhaustGasPoint", "Transform"),
        "Tower": ref("Tower"), "MainGun": ref("Tower/MainGun"), "MainGunOut": ref("Tower/MainGun/MainGunOut"),
        "VehiclePoints": {"CenterOfMass": ref("CenterOfMass", "Transform"),
                          "JumpOutPosition": ref("Doors/DoorLeft", "Transform"),
                          "TrafficDriverPosition": ref("Doors/Seat", "Transform"),
                          "EnterFromPositions": [ref("Doors/" + d["name"], "Transform") for d in doors]}})}
    return node(name, layer="BigDynamic", static=False,
                components=[{"type": "Rigidbody", "fields": dict(vehicle_tuning("Tank", "Rigidbody"), interpolation="Interpolate")}, tank],
                children=[body, tank_turret(), node("CenterOfMass", (0, 0.6, 0), static=False),
                          node("ExhaustGasPoint", (0.7, 1.65, -3.25), rotation=(-60, 0, 0), static=False),
                          node("Doors", static=False, children=doors), water] +
                left[0] + right[0] + left[1] + right[1] + left[2] + right[2] + [left[3], right[3]])


def tank_model_template(name="TankModel", model="Tank"):
    """The tank's model data borrowed while the hero drives: a crew's seated and dead poses inside the hull and
    where the hit boxes sit."""
    fields = {"Name": model, "Skeleton": ref("DriverSkeleton", "Transform"),
              "SkeletonDead": ref("DriverSkeletonDead", "Transform"), "DriverStatusPosition": [0, 0.45, 0],
              "MaxLength": 7.4, "MaxWidth": 3.5, "MaxHeight": 2.8, "HasRadio": False,
              "PlayerDriverStatusPosition": [-0.4, 1.3, 0.8]}
    return node(name, static=False, components=[{"type": "VehicleSpecific", "fields": fields}],
                children=[seated_skeleton("DriverSkeleton", (-0.4, 0.35, 0.8)),
                          seated_skeleton("DriverSkeletonDead", (-0.4, 0.35, 0.8), spine=(35, 0, 10), neck=(40, 0, 25))])


def tank_smoke(name, rate, lifetime, speed, size, colour):
    """A plume from the tank: the exhaust's idle puffs, its heavy smoke under load, the dust off the tracks."""
    return node(name, static=False, components=[{"type": "ParticleSystem", "fields": {
        "playOnAwake": False, "looping": True, "duration": 1, "rateOverTime": rate, "maxParticles": 120,
        "simulationSpace": "World", "shapeAngle": 15, "shapeRadius": 0.1, "startLifetime": lifetime,
        "startSpeed": speed, "startSize": size, "startColor": [list(colour), list(colour)], "gravityModifier": -0.02,
        "sizeOverLifetime": [[0, 1, 1, 1], [1, 2.5, 1, 1]],
        "colorOverLifetime": {"colorKeys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}}}])


def tank_controller_template():
    """The tank's driving controller: its torque curve and torques, the engine's looping source and note, the
    exhaust's two plumes and the tracks' dust."""
    source = node("Engine", static=False, components=[{"type": "AudioSource", "fields": {
        "loop": True, "spatialBlend": 1, "volume": 0.9}}])
    fields = dict(vehicle_tuning("TankController", "TankController"), **{
        "VehicleType": "Tank", "ConfigName": "Tank",
        "EngineRunningAudioSource": ref("Engine", "AudioSource"), "EngineRunningAudioClip": CAR_SOUNDS + "TankEngine",
        "NormalExhaustGas": {"template": VEHICLES + "TankExhaust"},
        "HeavyExhaustGas": {"template": VEHICLES + "TankHeavyExhaust"},
        "WheelSlipPrefab": {"template": VEHICLES + "TankTrackDust"}})
    return node("TankController", static=False, components=[{"type": "TankController", "fields": fields}],
                children=[source])


def tank_templates():
    return {"Tank": tank_template(), "TankModel": tank_model_template(), "TankController": tank_controller_template(),
            "TankExhaust": tank_smoke("TankExhaust", 6, [0.6, 1.0], [0.8, 1.2], [0.2, 0.35], (0.55, 0.55, 0.55, 0.5)),
            "TankHeavyExhaust": tank_smoke("TankHeavyExhaust", 22, [0.8, 1.4], [1.5, 2.5], [0.35, 0.6],
                                           (0.12, 0.12, 0.12, 0.75)),
            "TankTrackDust": tank_smoke("TankTrackDust", 8, [0.5, 0.9], [0.3, 0.6], [0.4, 0.7], (0.6, 0.55, 0.45, 0.5))}


def tank_square():
    """The tank in its square and the box to shoot at."""
    x, z = TANK_SQUARE
    tx, tz = TANK_TARGET
    box = target_box((tx - 4 * 0.7071, 0, tz - 4 * 0.7071))
    box["name"] = "TankTargetBox"
    return [node("Tank 1", (x, CURB, z), static=False, template=VEHICLES + "Tank"), box]


# --- helicopter -------------------------------------------------------------------------------------
# The helicopter's layout along its length (z, the nose forward): the cabin over the skids, the tail boom
# behind it with the small rotor on its left end, the big rotor over the cabin.
HELI_CABIN = ((0, 1.75, 0.6), (2.4, 2.1, 4.4))  # centre and size
HELI_BOOM = ((0, 2.1, -4.3), (0.6, 0.6, 5.6))
HELI_ROTOR_Y = 3.15
HELI_TAIL_ROTOR = (-0.45, 2.5, -6.9)
HELI_ROTOR_RADIUS, HELI_TAIL_ROTOR_RADIUS = 5.2, 0.9
HELICOPTER_PAINTS = ((0.22, 0.3, 0.2, 1), (0.85, 0.85, 0.82, 1), (0.7, 0.12, 0.1, 1))
HELI_DOOR = (-1.22, 1.6)  # the cabin door's hinge: x and z of its front edge
HELI_DOOR_ANGLE = 75
HELI_CABIN_CONTROLLER = "Animation/Controllers/HelicopterCabin"
# The cabin's two plays: opened for the pilot climbing in and shut once he sits (as long as the boarding),
# and opened and shut for him getting out (as long as the model data's GetOutAnimationTime).
HELI_CABIN_CLIPS = {"HelicopterCabinEnterIn": (5.0, 0.8), "HelicopterCabinGetOut": (1.0, 0.35)}  # length, swing
# The ground the controller's ray looks for: Default, Terrain and the static city.
HELI_GROUND_LAYERS = (1 << 0) | (1 << 8) | (1 << 14) | (1 << 15)
PARKED_HELICOPTER = ((325.5, 22.5), 270)  # in the east park, north-east of its platform, facing west


def helicopter_rotor(name, position, radius, rotation=None):
    """Two crossed blades about the rotor's up axis, with the hub."""
    blades = [prim("Blade%d" % i, "Box", "Metal", (0, 0, 0), (radius * 2, 0.05, 0.3), rotation=(0, 90 * i, 0))
              for i in range(2)]
    hub = prim("Hub", "Cylinder", "Metal", (0, -0.1, 0), (0.3, 0.1, 0.3))
    return node(name, position, rotation=rotation, static=False, children=blades + [hub])


def helicopter_template():
    """A helicopter the hero can fly: a cabin and tail boom in one body collider that takes the damage and
    stands for it, two skids it stands on, the big and the small rotor, standing points by either side of the
    cabin, the minigun under the nose and a rocket pod on either side, the blade sound, a water sensor, and the
    tail's own obstacle for the navigation mesh while the hero is at it. The cabin door that opens is the model
    data's; the still one shows while nobody flies it."""
    status = {"type": "VehicleStatus", "fields": dict(vehicle_tuning("Helicopter", "VehicleStatus"), **{
        "HitEffect": "Sparks", "Explosion": {"template": VEHICLES + "CarExplosion"}})}
    (cx, cy, cz), (cw, ch, cd) = HELI_CABIN
    (bx, by, bz), (bw, bh, bd) = HELI_BOOM
    z0, z1 = bz - bd / 2, cz + cd / 2
    body = node("Body", layer="BigDynamic", static=False,
                components=[box_collider((0, cy, (z0 + z1) / 2), (cw, ch, z1 - z0)), status, {"type": "VehicleSource"}],
                children=[prim("Hull", "Box", "CarPaint", HELI_CABIN[0], HELI_CABIN[1]),
                          prim("Windscreen", "Box", "CarGlass", (0, cy + 0.2, z1 - 0.05), (cw - 0.3, ch - 0.8, 0.12)),
                          prim("Boom", "Box", "CarPaint", HELI_BOOM[0], HELI_BOOM[1]),
                          prim("Fin", "Box", "CarPaint", (0, by + 0.8, z0 + 0.4), (0.12, 1.4, 0.9)),
                          prim("Mast", "Cylinder", "Metal", (0, cy + ch / 2 + 0.25, cz), (0.3, 0.25, 0.3))])
    skids = [node("Skid" + side, (x, 0.08, cz), layer="BigDynamic", static=False,
                  components=[box_collider((0, 0, 0), (0.15, 0.15, 4.6))],
                  children=[prim("Tube", "Box", "Metal", (0, 0, 0), (0.15, 0.15, 4.6)),
                            prim("StrutFront", "Box", "Metal", (0, 0.38, 1.2), (0.08, 0.6, 0.08)),
                            prim("StrutRear", "Box", "Metal", (0, 0.38, -1.0), (0.08, 0.6, 0.08))])
             for side, x in (("Left", -1.1), ("Right", 1.1))]
    doors = [node("DoorLeft", (-2.0, 0, 0.9), static=False), node("DoorRight", (2.0, 0, 0.9), static=False)]
    pods = [node("Rocket" + side, (x, 1.0, 1.0), static=False,
                 children=[prim("Pod", "Cylinder", "Metal", (0, 0, -0.3), (0.35, 0.6, 0.35), rotation=(90, 0, 0))])
            for side, x in (("Left", -1.45), ("Right", 1.45))]
    minigun = node("MinigunPoint", (0, 0.75, z1 - 0.2), static=False,
                   children=[prim("Barrel", "Cylinder", "Metal", (0, 0, -0.2), (0.15, 0.4, 0.15), rotation=(90, 0, 0))])
    tail = node("AdditionalObstacles", active=False, static=False, components=[{"type": "NavigationObstacle", "fields": {
        "shape": "Box", "center": vec(HELI_BOOM[0]), "size": vec((bw + 0.4, bh, bd)), "carving": True,
        "carveOnlyStationary": False}}])
    still = node("SimpleModel", static=False, children=[helicopter_cabin_door()])
    sound = node("BladesSound", (0, HELI_ROTOR_Y, cz), static=False, components=[{"type": "AudioSource", "fields": {
        "clip": CAR_SOUNDS + "HelicopterBlades", "loop": True, "spatialBlend": 1, "volume": 0.9}}])
    water = node("WaterSensor", (0, 0.8, cz), layer="Ignore Raycast", static=False, components=[
        {"type": "SphereCollider", "fields": {"radius": 0.4, "isTrigger": True}}, {"type": "WaterSensor"}])
    helicopter = {"type": "DrivableHelicopter", "fields": dict(vehicle_tuning("Helicopter", "DrivableHelicopter"), **{
        "VehicleControllerPrefab": {"template": VEHICLES + "HelicopterController"},
        "VehicleSpecificPrefab": {"template": VEHICLES + "HelicopterModel", "component": "HelicopterSpecific"},
        "SimpleModel": ref("SimpleModel"), "Tuning": True, "m_Colors": [list(c) for c in HELICOPTER_PAINTS],
        "m_Renderers": [ref("Body/" + n, "MeshRenderer") for n in ("Hull", "Boom", "Fin")],
        "WaterSensor": ref("WaterSensor", "WaterSensor"),
        "BigBlade": ref("Rotor", "Transform"), "SmallBlade": ref("TailRotor", "Transform"),
        "GunController": {"template": VEHICLES + "HelicopterGunController"},
        "MinigunPoint": ref("MinigunPoint"), "RocketsPoints": [ref("Rocket" + side) for side in ("Left", "Right")],
        "AdditionalObstacles": ref("AdditionalObstacles"),
        "VehiclePoints": {"CenterOfMass": ref("CenterOfMass", "Transform"),
                          "JumpOutPosition": ref("Doors/DoorLeft", "Transform"),
                          "EnterFromPositions": [ref("Doors/" + d["name"], "Transform") for d in doors]}})}
    return node("Helicopter", layer="BigDynamic", static=False,
                components=[{"type": "Rigidbody", "fields": dict(vehicle_tuning("Helicopter", "Rigidbody"),
                                                                 interpolation="Interpolate")}, helicopter],
                children=[body] + skids + [node("CenterOfMass", (0, 1.3, 0), static=False),
                                           node("Doors", static=False, children=doors), minigun] + pods +
                [helicopter_rotor("Rotor", (0, HELI_ROTOR_Y, cz), HELI_ROTOR_RADIUS),
                 # its up axis across the boom, so it turns in the plane of the fin
                 helicopter_rotor("TailRotor", HELI_TAIL_ROTOR, HELI_TAIL_ROTOR_RADIUS, rotation=(0, 0, 90)),
                 tail, still, sound, water])


def helicopter_cabin_door():
    """The cabin's left door, hinged at its front edge."""
    x, z = HELI_DOOR
    (_, cy, _), (_, ch, _) = HELI_CABIN
    return node("CabinDoor", (x, 0, z), static=False,
                children=[prim("Panel", "Box", "CarGlass", (-0.03, cy, -0.75), (0.06, ch - 0.3, 1.5))])


def helicopter_cabin_clip(length, swing):
    """The door swings out over `swing` seconds, stays open and swings shut over the last `swing` seconds."""
    keys = []
    for t, value in ((0, 0), (swing, HELI_DOOR_ANGLE), (length - swing, HELI_DOOR_ANGLE), (length, 0)):
        keys.append([round(t, 4), value, 0, 0])
    return {"type": "AnimationClip", "fields": {"length": length, "loop": False,
                                                "tracks": [{"path": "CabinDoor", "rotationY": keys}]}}


def helicopter_cabin_controller():
    """"Open" plays the boarding swing while "EnterIn" is set, the getting-out swing otherwise."""
    plays = (("EnterIn", "HelicopterCabinEnterIn", "If"), ("GetOut", "HelicopterCabinGetOut", "IfNot"))
    states = [{"name": "Closed"}] + [{"name": name, "clip": "Animation/Clips/" + clip, "transitions": [
        {"to": "Closed", "hasExitTime": True, "exitTime": 1.0, "duration": 0, "fixedDuration": True}]}
        for name, clip, _ in plays]
    return {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "EnterIn", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Closed", "states": states, "anyStateTransitions": [
            {"to": name, "conditions": [{"parameter": "Open", "mode": "If"}, {"parameter": "EnterIn", "mode": mode}],
             "duration": 0, "fixedDuration": True, "canTransitionToSelf": True} for name, _, mode in plays]}]}}


def helicopter_cabin_assets():
    assets = {"Animation/Clips/%s.json" % clip: helicopter_cabin_clip(*timing)
              for clip, timing in HELI_CABIN_CLIPS.items()}
    assets[HELI_CABIN_CONTROLLER + ".json"] = helicopter_cabin_controller()
    return assets


def helicopter_model_template():
    """The helicopter's model data while the hero flies it: the pilot's seat behind the left door and the
    cabin door its animator swings."""
    cabin = node("Cabin", static=False, components=[{"type": "Animator", "fields": {"controller": HELI_CABIN_CONTROLLER}}],
                 children=[helicopter_cabin_door()])
    fields = dict(vehicle_tuning("HelicopterModel", "HelicopterSpecific"), **{
        "Name": "Helicopter", "Skeleton": ref("DriverSkeleton", "Transform"), "CabinAnimator": ref("Cabin", "Animator"),
        "MaxLength": 12.0, "MaxWidth": 3.0, "MaxHeight": 3.3, "HasRadio": False,
        "PlayerDriverStatusPosition": [-0.5, 1.5, 1.2]})
    skeleton = seated_skeleton("DriverSkeleton", (-0.5, 0.75, 1.2), thigh=-85, shin=85, arm=(-50, 0, 0), forearm=(-30, 0, 0))
    return node("HelicopterModel", static=False, components=[{"type": "HelicopterSpecific", "fields": fields}],
                children=[skeleton, cabin])


def helicopter_templates():
    return {"Helicopter": helicopter_template(), "HelicopterModel": helicopter_model_template(),
            "HelicopterController": node("HelicopterController", static=False, components=[
                {"type": "HelicopterController", "fields": dict(vehicle_tuning("HelicopterController", "HelicopterController"), **{
                    "VehicleType": "Copter", "ConfigName": "Helicopter", "GroundLayerMask": HELI_GROUND_LAYERS,
                    "OpenCabineSound": CAR_SOUNDS + "HelicopterCabin"})}])}


def parked_helicopter():
    (x, z), yaw = PARKED_HELICOPTER
    return [node("Helicopter 1", (x, CURB + 0.02, z), rotation=(0, yaw, 0), static=False, template=VEHICLES + "Helicopter")]


def vehicle_templates():
    templates = {"CityCar": car_template(), "CityCarModel": car_specific_template(),
                 "CityCarSounds": node("CityCarSounds", static=False, components=[{"type": "VehicleSound", "fields": {
                     "EngineSounds": [CAR_SOUNDS + "CarEngine"], "GearShiftSound": CAR_SOUNDS + "GearShift"}}]),
                 "CarController": car_controller_template(), "PlayerDriverStatus": driver_status_template(),
                 "CarScratch": scratch_template(), "CityCarWreck": wreck_template(),
                 "CarExplosion": car_explosion_template()}
    for state, rate, size, color, flames in (("Low", 6, [0.4, 0.7], (0.85, 0.85, 0.85, 0.6), False),
                                             ("Medium", 14, [0.6, 1.0], (0.45, 0.45, 0.45, 0.75), False),
                                             ("Critical", 24, [0.8, 1.3], (0.12, 0.12, 0.12, 0.85), True)):
        templates["Smoke" + state] = smoke_template(state, rate, size, color, flames)
    templates.update(two_wheeler_templates())
    templates.update(gun_controller_templates())
    templates.update(walking_machine_templates())
    templates.update(tank_templates())
    templates.update(transformer_templates())
    templates.update(helicopter_templates())
    return templates


# --- the transformer ---------------------------------------------------------------------------------
# A robot that turns into a car and back: the hero's form (a development key switches to it) and the robots
# the traffic's transformer cars turn into. The change plays a whirl of panels round the body for
# TRANSFORMATION_TIME seconds while a box of the car's size grows where the car will stand.
TRANSFORMATION_TIME = 3.54
TRANSFORMATION_CLIP = "Animation/Clips/Transformation"
TRANSFORMATION_CONTROLLER = "Animation/Controllers/Transformation"
TRANSFORMER_PAINTS = ((0.95, 0.72, 0.08, 1),)
TRANSFORMER_BOX = ((0, 0.95, 0), (1.9, 1.5, 4.3))  # the car form's size, centred on the robot's feet
# What leaves no room for a change: buildings and walls (not the ground, not people, not the car itself).
TRANSFORMER_SPACE_MASK = (1 << 14) | (1 << 15)
TRANSFORMATION_PANELS = 8
MATERIALS["TransformerPlate"] = material(color=(0.95, 0.72, 0.08, 1))


def transformation_clip():
    """The panels fly out from the body while turning about it, tumble, and close in again: the same whirl
    reads as the robot folding into the car and as the car opening into the robot."""
    length, tracks = TRANSFORMATION_TIME, []
    for i in range(TRANSFORMATION_PANELS):
        keys = {"positionX": [], "positionZ": [], "positionY": [], "rotationY": [], "rotationX": []}
        for k in range(9):
            p = k / 8
            t = round(p * length, 4)
            angle = 2 * math.pi * (i / TRANSFORMATION_PANELS + p)
            radius = 0.4 + 1.4 * math.sin(math.pi * p)
            keys["positionX"].append([t, round(radius * math.cos(angle), 4)])
            keys["positionZ"].append([t, round(radius * math.sin(angle) * 1.8, 4)])
            keys["positionY"].append([t, round(0.9 + 0.6 * math.sin(math.pi * p) * ((i % 2) * 2 - 1) * 0.5, 4)])
            keys["rotationY"].append([t, round(-math.degrees(angle), 4)])
            keys["rotationX"].append([t, round(360 * p * (1 if i % 2 else -1), 4)])
        tracks.append(dict({"path": "Panel%d" % i}, **{c: [k + [0, 0] for k in v] for c, v in keys.items()}))
    return {"type": "AnimationClip", "fields": {"length": length, "loop": False, "tracks": tracks}}


def transformation_controller():
    """Still until "Transformating" is set, then the whirl at "SpeedMultipler" times its speed, until it is
    cleared."""
    return {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "SpeedMultipler", "type": "Float", "defaultFloat": 1},
                       {"name": "Transformating", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Still", "states": [
            {"name": "Still", "transitions": [{"to": "Transformating", "duration": 0, "fixedDuration": True,
                                               "conditions": [{"parameter": "Transformating", "mode": "If"}]}]},
            {"name": "Transformating", "clip": TRANSFORMATION_CLIP, "speedParameter": "SpeedMultipler",
             "transitions": [{"to": "Still", "duration": 0, "fixedDuration": True,
                              "conditions": [{"parameter": "Transformating", "mode": "IfNot"}]}]}]}]}}


def transformation_assets():
    return {TRANSFORMATION_CLIP + ".json": transformation_clip(),
            TRANSFORMATION_CONTROLLER + ".json": transformation_controller()}


def transformation_parts():
    """The transformation model (hidden until a change plays) and the box that grows to the car's size."""
    panels = [prim("Panel%d" % i, "Box", "TransformerPlate" if i % 2 else "Metal", (0, 0.9, 0), (0.9, 0.5, 0.12))
              for i in range(TRANSFORMATION_PANELS)]
    model = node("TransformationModel", static=False, active=False,
                 components=[{"type": "Animator", "fields": {"controller": TRANSFORMATION_CONTROLLER}}], children=panels)
    box = node("TransformationCollider", layer="BigDynamic", static=False, active=False,
               components=[box_collider(*TRANSFORMER_BOX)])
    return [model, box]


def transformer_fields(is_player):
    return {"robotModel": ref("metarig"), "transformationModel": ref("TransformationModel"),
            "timeToTPose": 0.3, "timeToTransformation": TRANSFORMATION_TIME,
            "carPrefab": {"template": VEHICLES + "TransformerCar"}, "carOffset": [0, 0, 0],
            "transformationCollider": ref("TransformationCollider", "BoxCollider"), "isPlayer": is_player,
            "animationDirection": 1, "SpaceCheckMask": TRANSFORMER_SPACE_MASK}


def transformer_car(name, component, extra_components=()):
    """The car form: the city car in the transformer's yellow with a black stripe over the bonnet and roof."""
    stripe = [prim("Stripe", "Box", "Tyre", (0, 1.23, 0), (0.35, 0.04, 4.22))]
    car = car_template(name, paints=TRANSFORMER_PAINTS, extras=stripe)
    drivable = next(c for c in car["components"] if c["type"] == "DrivableCar")
    drivable["type"] = component
    drivable["fields"]["VehicleSpecificPrefab"] = {"template": VEHICLES + "TransformerCarModel", "component": "CarSpecific"}
    car["components"] += list(extra_components)
    return car


def transformer_hero():
    """The hero as the transformer: the hero with the transformer's parts, a transformation button on the car's
    panel, and Action (E) changing him."""
    components = [{"type": "Player", "fields": {"IsTransformer": True, "Transformer": ref("", "Transformer")}},
                  {"type": "PlayerSetuperHelper", "fields": {"TransformationControlsPanels": ["Car"]}},
                  {"type": "Transformer", "fields": transformer_fields(True)}]
    return node("TransformerHero", static=False, template="Prefabs/Hero", components=components,
                children=transformation_parts())


def transformer_robot():
    """The robots the transformer cars turn into: stronger than a gang member, on the transformers' side, and
    in a fight at once with the hero they chased."""
    status = {"type": "HumanoidStatusNPC", "fields": {"Faction": "Transformer", "IsTransformer": True,
                                                       "Health": {"Name": "Health", "Max": 300, "Current": 300},
                                                       "ExperienceForAKill": 300}}
    return node("TransformerRobot", static=False, template="Prefabs/NPC/GangMember",
                components=[status, {"type": "Transformer", "fields": transformer_fields(False)}],
                children=transformation_parts())


def transformer_switch(holder):
    """F3 turns the hero into the transformer and back, until the shop sells the hero-changer item."""
    return [{"type": "PlayerSwitchTest", "fields": {"NewPlayerPref": {"template": VEHICLES + "TransformerHero"}}},
            {"type": "HeroSwitchKey", "fields": {"ToggleKey": "F3", "Switch": ref(holder, "PlayerSwitchTest")}}]


def transformer_car_model():
    """The city car's model data under the transformer car's own name, which the feed shows at the wheel."""
    model = car_specific_template()
    model["name"] = "TransformerCarModel"
    next(c for c in model["components"] if c["type"] == "CarSpecific")["fields"]["Name"] = "TransformerCar"
    return model


def transformer_templates():
    return {"TransformerCar": transformer_car("TransformerCar", "DrivableCarForTransformer"),
            "TransformerCarModel": transformer_car_model(),
            "TransformerHero": transformer_hero(), "TransformerRobot": transformer_robot()}


def transformer_traffic_templates():
    """The traffic's transformer car, which nobody gets into, and its autopilot, which turns it into its robot
    where the police would let their officers out."""
    marker = {"type": "CarTransformer", "fields": {"NPCRobotPrefab": {"template": VEHICLES + "TransformerRobot"}}}
    autopilot = police_autopilot_template()
    autopilot["name"] = "TransformerAutopilot"
    autopilot["components"][0]["type"] = "TransformerAutopilot"
    # It comes for the hero wherever he is, into the blocks too, where the police cars stay at the kerb.
    agent = next(c for c in autopilot["children"] if c["name"] == "Agent")
    agent["components"][0]["fields"]["areaMask"] = -1
    return {"TransformerTrafficCar": transformer_car("TransformerTrafficCar", "DrivableCar", [marker]),
            "TransformerAutopilot": autopilot}


# --- traffic ----------------------------------------------------------------------------------------
TRAFFIC = "Prefabs/Traffic/"
TRAFFIC_CONFIG = "Config/Traffic/"
ROOF = 1.8  # over the cabin
# The box ahead of a citizen car that its traffic driver stops for: on a layer that meets vehicles, people and
# the red lights' boxes but not the ground; the driver lengthens it with the speed.
TRAFFIC_SENSOR_LAYER = "TrafficSensor"
FRONT_TRIGGER_SIZE = (1.4, 1.2, 2.0)  # narrower than a lane, so the next lane's cars do not hold it up


def front_trigger(length):
    w, h, d = FRONT_TRIGGER_SIZE
    return node("FrontTrigger", (0, 0.3, length / 2 + 0.05), layer=TRAFFIC_SENSOR_LAYER, static=False,
                components=[box_collider((0, h * 0.51, d * 0.51), FRONT_TRIGGER_SIZE, trigger=True),
                            {"type": "TrafficFrontTrigger"}])


def citizen_model(name, length, width, height, pitch):
    """A citizen body's model data: the city car's, with its own size and engine note."""
    model = car_specific_template()
    model["name"] = name
    fields = next(c["fields"] for c in model["components"] if c["type"] == "CarSpecific")
    fields.update({"MaxLength": length, "MaxWidth": width, "MaxHeight": height, "PitchOffset": pitch})
    return model


# The citizens' car bodies beside the city car's: each model's size (length, width, height) and engine note.
CITIZEN_MODELS = {"VanModel": (4.6, 1.9, 2.0, -0.15), "PickupModel": (5.0, 1.9, 1.8, -0.1)}


def citizen_car(name, paints, model=None, hull=(1.8, 0.8, 4.2), **body):
    """A citizen's car: the city car in another paint or body, with its model data and its front trigger."""
    car = car_template(name, paints=paints, hull=hull, **body)
    if model:
        fields = next(c["fields"] for c in car["components"] if c["type"] == "DrivableCar")
        fields["VehicleSpecificPrefab"] = {"template": TRAFFIC + model, "component": "CarSpecific"}
    car["children"].append(front_trigger(hull[2]))
    return car


CITIZEN_CARS = {
    "CityCarRed": citizen_car("CityCarRed", paints=(CAR_PAINTS[0],)),
    "CityCarBlue": citizen_car("CityCarBlue", paints=(CAR_PAINTS[1],)),
    "CityCarGreen": citizen_car("CityCarGreen", paints=(CAR_PAINTS[3],)),
    "CityCarWhite": citizen_car("CityCarWhite", paints=(CAR_PAINTS[4],)),
    "Van": citizen_car("Van", paints=((0.85, 0.85, 0.82, 1), (0.25, 0.32, 0.5, 1)), model="VanModel",
                       hull=(1.9, 1.3, 4.6), cabin=((0, 1.45, 1.5), (1.85, 0.45, 1.2))),
    "Pickup": citizen_car("Pickup", paints=((0.55, 0.12, 0.1, 1), (0.3, 0.35, 0.3, 1)), model="PickupModel",
                          hull=(1.9, 0.9, 5.0), cabin=((0, 1.6, 0.7), (1.75, 0.6, 1.6))),
    "Taxi": citizen_car("Taxi", paints=((0.95, 0.75, 0.1, 1),),
                        extras=[prim("TaxiSign", "Box", "LampGlow", (0, ROOF, -0.2), (0.6, 0.2, 0.25))]),
}


# The traffic motorbike's extra standing points beside the two of every motorbike, in the order drivers use
# them: 2 behind the left one (a rider pulled off lands there), 3 the saddle its traffic driver sits in, 4 beside
# it (a rider shot dead falls there).
TRAFFIC_MOTORBIKE_POINTS = (("Behind", (-1.0, 0, -1.2), (0, 0, 0)), ("Saddle", (0, 1.0, -0.35), (0, 0, 0)),
                            ("DeadOut", (-0.9, 0, 0.2), (0, 90, 0)))


def traffic_motorbike_template():
    """The citizens' motorbike: the city's motorbike with the box ahead its traffic driver stops for, the saddle
    the driver sits in and the standing points a rider needs to be pulled or shot off it."""
    bike = motorbike_template()
    bike["name"] = "TrafficMotorbike"
    doors = next(c for c in bike["children"] if c["name"] == "Doors")
    doors["children"] += [node(name, at, rotation=yaw, static=False) for name, at, yaw in TRAFFIC_MOTORBIKE_POINTS]
    points = next(c for c in bike["components"] if c["type"] == "DrivableMotorcycle")["fields"]["VehiclePoints"]
    points["EnterFromPositions"] = [ref("Doors/" + d["name"], "Transform") for d in doors["children"]]
    points["TrafficDriverPosition"] = ref("Doors/Saddle", "Transform")
    bike["children"].append(front_trigger(MOTORBIKE_LENGTH))
    return bike


def police_car_template():
    """The police car: the city car in black with a light bar whose red and blue halves flash in turn while an
    officer drives, its siren, and two marks that blink red and blue on the map (all dark until it has a
    driver)."""
    bar = [prim("LightBar", "Box", "Tyre", (0, ROOF - 0.04, -0.2), (1.1, 0.06, 0.28))]
    bar += [dict(prim(name, "Box", look, (x, ROOF + 0.04, -0.2), (0.5, 0.12, 0.25)), active=False)
            for name, look, x in (("RedLight", "Taillight", -0.3), ("BlueLight", "PoliceBlue", 0.3))]
    car = car_template("PoliceCar", paints=((0.08, 0.09, 0.12, 1),), extras=bar)
    marks = [node(name, static=False, active=False, components=[
        {"type": "MarkForMiniMap", "fields": dict(hud_generator.mark_fields("Police"), Color=list(colour))}])
        for name, colour in (("RedMark", (1, 0.2, 0.15, 1)), ("BlueMark", (0.2, 0.4, 1, 1)))]
    siren = node("Siren", (0, ROOF, 0), static=False, components=[{"type": "AudioSource", "fields": {
        "loop": True, "spatialBlend": 1, "volume": 0.7, "minDistance": 8, "maxDistance": 150}}])
    car["components"].append({"type": "PoliceSiren", "fields": {
        "RedLight": ref("Body/RedLight"), "BlueLight": ref("Body/BlueLight"),
        "RedMark": ref("RedMark"), "BlueMark": ref("BlueMark"), "ChangeLightTime": 0.5,
        "SirenAudioSource": ref("Siren", "AudioSource"), "SirenSound": CAR_SOUNDS + "Siren"}})
    car["children"] += marks + [siren]
    return car


# The autopilot's five sensor boxes (their sizes are set from the car's when it starts) and what blocks the
# officers' door: buildings, walls and other cars.
AUTOPILOT_SENSORS = ("Front", "Right", "Left", "RightBlocking", "LeftBlocking")
DROP_BLOCKING_LAYERS = (1 << 14) | (1 << 15) | (1 << 10)


def police_autopilot_template():
    """The police car's driver: the autopilot with its engine sound, its sensor boxes ahead and beside the car
    (their parent at the car's centre, the autopilot sitting in the driver's seat) and the navigation agent it
    steers by (moved with the car, never by itself)."""
    sensors = [node(name, layer="CollisionSensor", static=False, components=[
        box_collider((0, 0, 0), (0.5, 0.5, 0.5), trigger=True), {"type": "CollisionTrigger", "fields": {"SensorType": name}}])
        for name in AUTOPILOT_SENSORS]
    agent = node("Agent", static=False, active=False, components=[{"type": "NavigationAgent", "fields": {
        "radius": 1.0, "height": 1.6, "speed": 30, "acceleration": 60, "angularSpeed": 360,
        "avoidance": "None", "updatePosition": False, "updateRotation": False,
        "areaMask": -1 & ~navigation_area_bit("Block")}}])
    return node("CopAutopilot", static=False, components=[
        {"type": "Autopilot", "fields": {"Triggers": ref("Triggers"), "NavigationAgent": ref("Agent", "NavigationAgent"),
                                         "DropPassengersBlockingLayer": DROP_BLOCKING_LAYERS, "MaxDistanceToDrop": 20}},
        {"type": "AudioSource", "fields": {"loop": True, "spatialBlend": 1, "volume": 0.6}}],
        children=[node("Triggers", (0.4, -0.5, -0.2), static=False, children=sensors), agent])


POLICE_CAR = police_car_template()
# The seated drivers: the figure, still, in the car's seated pose, and the NPC who takes his place when he has
# to leave it; two citizens and a police officer.
DRIVERS = {"CitizenDriver": "Prefabs/NPC/CowardCivilian", "WorkerDriver": "Prefabs/NPC/CowardCivilian",
           "CopDriver": "Prefabs/NPC/PoliceOfficer"}
# Who walks where: the city's civilians and, in the south-east outskirts, a gang (hostile to the hero, so they
# come for him; far from where he starts).
# The civilians' tuning (their health), edited by hand.
PEDESTRIAN_TUNING = "Config/Pedestrians.json"
CIVILIANS = ("CivilianA", "CivilianB", "CivilianC", "CivilianD")
WEIGHT_MARKERS = (("Downtown", (0, 0, 0), {"CivilianA": 40, "CivilianB": 30, "CivilianC": 20, "CivilianD": 10}),
                  ("Parks", (-200, 0, -100), {"CivilianA": 20, "CivilianB": 20, "CivilianC": 30, "CivilianD": 30}),
                  ("RiverFront", (0, 0, 200), {"CivilianA": 30, "CivilianC": 40, "CivilianD": 30}),
                  ("Outskirts", (400, 0, -400), {"CivilianB": 40, "CivilianD": 30, "GangMemberNeutral": 30}))
FAST_SPAWN_AREA = ((400, 0, 100), (60, 10, 60))  # the east park: where transformers would come every second
# What makes a lane start occupied: only what moves ("BigDynamic", "Character"); the road's own layers would
# block every lane.
TRAFFIC_BLOCKING_LAYERS = (1 << 10) | (1 << 9)


def pedestrian_template(name):
    if name.startswith("Civilian"):
        return {"template": "Prefabs/NPC/CowardCivilian", "name": name, "components": [
            {"type": "BaseStatusNPC", "fields": tuning(PEDESTRIAN_TUNING, name, "BaseStatusNPC")}]}
    return None


# --- traffic lights ----------------------------------------------------------------------------------
# A light on each approach of every junction, at the stop line before the zebra crossing: red and green 10 s,
# yellow 2 s. The roads along z start red and those along x green, so the lights are in step along a street and
# opposite across it. Red and yellow switch on the invisible box across the incoming lanes that traffic cars
# stop for (yellow too, so that both ways stand while the junction clears).
LIGHT_TABLE = (("Red", 10), ("Yellow", 2), ("Green", 10))
JUNCTION_SPEED_LIMIT = 25  # km/h, within 30 m of a junction
STOP_LINE = 4.5  # from the junction's edge to the middle of the box, past the zebra crossing
POLE_FROM_KERB = 1.0
STOP_BOX_DEPTH, STOP_BOX_HEIGHT = 1.0, 2.0
LIGHTS = "Traffic Lights"


def traffic_light_template(lanes):
    """A light for an approach of `lanes` lanes: the pole on the sidewalk right of the lanes (its origin, the
    light facing the way traffic comes), three lamps turned to the traffic and the stop box reaching from just
    over the centre line to the kerb."""
    kerb = spacer(lanes) + lanes * LANE
    pole = POLE_FROM_KERB + kerb
    box_width = kerb + 0.5
    housing = [prim("Pole", "Cylinder", "Metal", (0, 1.6, 0), (0.15, 1.6, 0.15)),
               prim("Housing", "Box", "Metal", (0, 3.6, 0), (0.42, 1.25, 0.3))]
    lamps, table = [], []
    for k, (colour, seconds) in enumerate(LIGHT_TABLE):
        y = 4.0 - 0.4 * k
        housing.append(prim("Glass" + colour, "Sphere", "SignalOff", (0, y, -0.15), (0.28, 0.28, 0.06)))
        lamps.append(dict(prim("Lamp" + colour, "Sphere", "Signal" + colour, (0, y, -0.17), (0.3, 0.3, 0.06)),
                          active=False))
        objects = [ref("Lamp" + colour)] + ([ref("StopBox")] if colour != "Green" else [])
        table.append({"TrafficLight": colour, "ActiveTime": seconds, "Objects": objects})
    box = node("StopBox", (-(pole - (kerb - 0.5) / 2), STOP_BOX_HEIGHT / 2 - CURB, 0), layer="TrafficPseudoObstacles",
               static=False, active=False,
               components=[box_collider((0, 0, 0), (box_width, STOP_BOX_HEIGHT, STOP_BOX_DEPTH), trigger=True)])
    return node("TrafficLightL%d" % lanes, static=False,
                components=[{"type": "TrafficLight", "fields": {"RedFirst": False, "LightAndObjects": table}}],
                children=housing + lamps + [box])


def traffic_lights():
    """Every junction's lights: for each of its four approaches, one on the sidewalk right of the incoming lanes."""
    lights = []
    for i, x in enumerate(LINES):
        for j, z in enumerate(LINES):
            half_x, half_z = road_width(LANES_NS[i]) / 2, road_width(LANES_EW[j]) / 2
            # heading of the incoming traffic, its road's lanes, the crossing road's half width; along z red first
            for label, (hx, hz), lanes, cross, red_first in (("S", (0, 1), LANES_NS[i], half_z, True),
                                                             ("N", (0, -1), LANES_NS[i], half_z, True),
                                                             ("W", (1, 0), LANES_EW[j], half_x, False),
                                                             ("E", (-1, 0), LANES_EW[j], half_x, False)):
                along = cross + STOP_LINE
                side = POLE_FROM_KERB + spacer(lanes) + lanes * LANE
                at = (x - hx * along + hz * side, CURB, z - hz * along - hx * side)
                yaw = math.degrees(math.atan2(hx, hz))
                lights.append(node("Light %d-%d %s" % (i, j, label), at, rotation=(0, r(yaw), 0), static=False,
                                   template=TRAFFIC + "TrafficLightL%d" % lanes,
                                   components=[{"type": "TrafficLight", "fields": {"RedFirst": red_first}}]))
    return lights


def traffic_driver_template():
    """The citizen car's driver, seated in it while it drives, with the engine's looping source."""
    return node("TrafficDriver", static=False, components=[
        {"type": "AudioSource", "fields": {"loop": True, "spatialBlend": 1, "volume": 0.7}},
        {"type": "TrafficDriver", "fields": {"EngineAudioSource": ref("", "AudioSource")}}])


def police_tank_templates():
    """The top star's tank: the city's tank in police blue with its own model name."""
    return {"PoliceTank": tank_template("PoliceTank", POLICE_TANK_PAINTS, TRAFFIC + "PoliceTankModel"),
            "PoliceTankModel": tank_model_template("PoliceTankModel", "PoliceTank"),
            "TankCopAutopilot": tank_cop_autopilot_template()}


def tank_cop_autopilot_template():
    """The top star's police driver: the police car's autopilot with the gun a police tank fires by itself
    (it stays idle in a car)."""
    autopilot = police_autopilot_template()
    autopilot["name"] = "TankCopAutopilot"
    autopilot["children"].append({"template": VEHICLES + "AutoPilotGunController", "name": "Gun", "components": [
        {"type": "AutoPilotGunController", "fields": {"m_AutoPilot": ref("", "Autopilot")}}]})
    return autopilot


def police_tank_ref():
    return {"template": TRAFFIC + "PoliceTank", "component": "DrivableTank"}


def police_tank_lists():
    """The top star's police come in cars and tanks, their drivers armed with the tank's gun."""
    return {"TopStarPolice": {"type": "Game.Traffic.CarList", "fields": {
                "m_Details": [car_ref("PoliceCar"), police_tank_ref()]}},
            "PoliceStars5": {"type": "Game.Traffic.SpawnVehicleList", "fields": {
                "m_AutoPilotPrefab": {"template": TRAFFIC + "TankCopAutopilot", "component": "Autopilot"},
                "m_VehicleList": {"asset": TRAFFIC_CONFIG + "TopStarPolice"}}}}


def police_tank_drivers():
    return [{"Vehicle": police_tank_ref(), "Distribution": chances({"CopDriver": 100}, lambda n: TRAFFIC)}]


def traffic_templates():
    templates = dict(CITIZEN_CARS)
    templates["PoliceCar"] = POLICE_CAR
    templates["TrafficDriver"] = traffic_driver_template()
    templates["TrafficMotorbike"] = traffic_motorbike_template()
    for name, size in CITIZEN_MODELS.items():
        templates[name] = citizen_model(name, *size)
    for lanes in sorted(set(LANES_NS + LANES_EW)):
        templates["TrafficLightL%d" % lanes] = traffic_light_template(lanes)
    templates["CopAutopilot"] = police_autopilot_template()
    templates.update(police_tank_templates())
    templates["Traffic"] = traffic()
    templates.update(driver_templates())
    templates.update(transformer_traffic_templates())
    for name in CIVILIANS:
        templates["Pedestrians/" + name] = pedestrian_template(name)
    return templates


def driver_templates():
    """The seated drivers: a still figure in the seat, the hit box on its hips that shots at him meet (on
    "Character", which shots through a car reach), and the NPC that climbs or falls out in his place."""
    templates = {"DriverModel": {"template": "Prefabs/Figure", "name": "DriverModel",
                                 "components": [{"type": "Animator", "enabled": False}]},
                 "DriverHitBox": node("DriverHitBox", layer="Character", static=False, components=[
                     {"type": "CapsuleCollider", "fields": {"center": [0, 0, 0], "radius": 0.35, "height": 1.1,
                                                            "isTrigger": True}},
                     {"type": "DriverStatus", "fields": {"MainCollider": {"ref": ".", "component": "CapsuleCollider"}}}])}
    for name, npc in DRIVERS.items():
        templates[name] = node(name, static=False, components=[{"type": "DummyDriver", "fields": {
            "DriverModel": {"template": TRAFFIC + "DriverModel"}, "DriverNPC": {"template": npc},
            "DriverVehStatusPrefab": {"template": TRAFFIC + "DriverHitBox"}}}])
    return templates


def car_ref(name):
    return {"template": (VEHICLES if name == "CityCar" else TRAFFIC) + name, "component": "DrivableCar"}


def traffic_motorbike_ref():
    return {"template": TRAFFIC + "TrafficMotorbike", "component": "DrivableMotorcycle"}


# What the citizens drive: their cars and the motorbike.
def citizen_vehicle_refs():
    return [car_ref(n) for n in CITIZEN_CARS] + [traffic_motorbike_ref()]


def traffic_assets():
    lists = {"CitizenCars": {"type": "Game.Traffic.CarList", "fields": {"m_Details": citizen_vehicle_refs()}},
             "PoliceCars": {"type": "Game.Traffic.CarList", "fields": {"m_Details": [car_ref("PoliceCar")]}},
             "CitizenVehicles": {"type": "Game.Traffic.SpawnVehicleList", "fields": {
                 "m_AutoPilotPrefab": {"template": TRAFFIC + "TrafficDriver", "component": "TrafficDriver"},
                 "m_VehicleList": {"asset": TRAFFIC_CONFIG + "CitizenCars"}}}}
    for star in range(1, 6):
        lists["PoliceStars%d" % star] = {"type": "Game.Traffic.SpawnVehicleList", "fields": {
            "m_AutoPilotPrefab": {"template": TRAFFIC + "CopAutopilot", "component": "Autopilot"},
            "m_VehicleList": {"asset": TRAFFIC_CONFIG + "PoliceCars"}}}
    lists.update(police_tank_lists())
    return lists


def chances(weights, folder):
    return {"Chances": [{"Prefab": {"template": folder(name) + name}, "Percent": w} for name, w in weights.items()]}


def traffic():
    """The scene's traffic (a template, so tests build it as the city does): the traffic manager over the two maps, its drivers' table, the districts' pedestrian markers and the
    fast-spawn area. Limits 5 and 5 until the quality settings write theirs; transformer cars come only while the
    player stands in the fast-spawn area (no interval of their own elsewhere)."""
    driver = lambda name: {"template": TRAFFIC + name, "component": "DummyDriver"}
    citizens = {"Distribution": chances({"CitizenDriver": 70, "WorkerDriver": 30}, lambda n: TRAFFIC)}
    weights = {"type": "VehicleDriversWeight", "fields": {
        "DefaultDriver": driver("CitizenDriver"),
        "VehicleDistributions": [dict(citizens, Vehicle=v) for v in citizen_vehicle_refs()] +
                                [{"Vehicle": car_ref("PoliceCar"), "Distribution": chances({"CopDriver": 100}, lambda n: TRAFFIC)}] +
                                police_tank_drivers()}}
    pedestrians = lambda name: TRAFFIC + "Pedestrians/" if name.startswith("Civilian") else "Prefabs/NPC/"
    markers = [node(name, at, static=False, components=[
        {"type": "CivilianWeightObject", "fields": {"Distribution": chances(table, pedestrians)}}])
        for name, at, table in WEIGHT_MARKERS]
    area = node("FastSpawnArea", FAST_SPAWN_AREA[0], layer="Ignore Raycast", static=False,
                components=[box_collider((0, FAST_SPAWN_AREA[1][1] / 2, 0), FAST_SPAWN_AREA[1], trigger=True),
                            {"type": "FastSpawnArea"}])
    manager = {"type": "TrafficManager", "fields": {
        "CollisionDetectionLayes": TRAFFIC_BLOCKING_LAYERS, "RoadLineSize": LANE, "OffsetFromCrossRoadPoint": 1,
        "SideWalkLineSize": 0.3,
        "m_CitizenSpawnVehicles": {"asset": TRAFFIC_CONFIG + "CitizenVehicles"},
        "m_CopsSpawnList": {"m_Details": [{"asset": TRAFFIC_CONFIG + "PoliceStars%d" % s} for s in range(1, 6)]},
        "VehicleDriversWeight": ref("DriversWeight", "VehicleDriversWeight"),
        "MaxCountVehicles": 5, "MaxCountPedestrians": 5,
        "m_RoadMapCars": {"asset": "Config/RoadMapCars"}, "m_RoadMapPedestrian": {"asset": "Config/RoadMapPedestrians"},
        "CiviliansWeightPoints": ref("CiviliansWeightPoints"),
        "CopsSpawnCooldown": 1, "CopsPerStar": 1, "TransformerSpawnCooldown": 0,
        "TransformerAutopilotPrefab": {"template": TRAFFIC + "TransformerAutopilot", "component": "TransformerAutopilot"},
        "TransformerVehiclesPrefab": [car_ref("TransformerTrafficCar")]}}
    return node("Traffic", static=False, components=[manager],
                children=[node("DriversWeight", static=False, components=[weights]),
                          node("CiviliansWeightPoints", static=False, children=markers), area])


# The wall at the west edge of the hero's street, north of his start, that a driver keeping to the west kerb
# scrapes: it closes in on that lane by a metre over its 20 m, so a car there meets its face at a glance.
SCRAPE_WALL = (-55.75, 14.0, 20.0, 2.9)  # x, z of its middle, length, yaw


def parked_cars():
    """A car at the kerb beside the hero's start, facing up the street; one across it past the kerb wall,
    and one on the side road against its wall."""
    return [node("CityCar 1", (-45.6, 0, -42), static=False, template=VEHICLES + "CityCar"),
            node("CityCar 2", (-51.8, 0, 97), static=False, template=VEHICLES + "CityCar"),
            node("CityCar 3", (-30, 0, -55.6), rotation=(0, 90, 0), static=False, template=VEHICLES + "CityCar")]


# The bicycle and the motorbike stand on the side road south of the hero's start, facing east along it, one in
# each lane, out of reach of the get-in offer where he starts; the high wall along the road's far side is what a
# rider turning off the road runs into.
PARKED_TWO_WHEELERS = (("Bicycle 1", "Bicycle", (-36.0, -48.6)), ("Motorbike 1", "Motorbike", (-40.0, -51.4)))


def parked_two_wheelers():
    return [node(name, (x, 0, z), rotation=(0, 90, 0), static=False, template=VEHICLES + template)
            for name, template, (x, z) in PARKED_TWO_WHEELERS]


def scrape_wall():
    x, z, length, yaw = SCRAPE_WALL
    return node("KerbWall", (x, CURB, z), rotation=(0, yaw, 0), layer="SimpleStaticObject", static=False,
                components=[box_collider((0, 0.6, 0), (0.3, 1.2, length))],
                children=[prim("Concrete", "Box", "Concrete", (0, 0.6, 0), (0.3, 1.2, length))])


# The NPCs standing along the hero's street east of his start until traffic brings its own: the template and
# where each stands (x, z) and faces, beside the pavement he walks along.
NPC_PLACES = (("Civilian", "CowardCivilian", (-36.0, -43.0), 180), ("GangMember", "GangMember", (-33.0, -47.0), 0),
              ("PoliceOfficer", "PoliceOfficer", (-30.0, -43.0), 200))


# A gang hanging about inside the south-west park's west gate: two of the Agressive kind, a Neutral and a
# Coward, near enough to one another that a blow on one alarms the rest.
PARK_GANG = (("Leader", "GangMember", (-331.0, -202.0), 270), ("Heavy", "GangMember", (-329.0, -199.5), 120),
             ("Lookout", "GangMemberNeutral", (-329.5, -204.5), 60), ("Runner", "GangMemberCoward", (-332.5, -199.0), 90))

# Two gunmen with carbines in the same park, on the lawn south-east of its middle, towards the hero's start.
ARMED_GANG = (("Gunner", "GangMemberArmed", (-282.0, -214.0), 90), ("Rifleman", "GangMemberArmed", (-282.5, -218.0), 90))


# Idle people in the two parks under their quiet brain, in pairs by a bench facing each other: in the
# south-west park by its north bench, clear of the gang at the west gate and the gunmen on the south-east
# lawn (farther than an alarm carries), and in the east park by its east bench.
PARK_IDLERS = (("BenchTalkerA", "CowardCivilian", (-303.5, -190.0), 90),
               ("BenchTalkerB", "CowardCivilian", (-301.5, -190.0), 270),
               ("EastParkWalkerA", "CowardCivilian", (315.5, 1.5), 45),
               ("EastParkWalkerB", "CowardCivilian", (316.8, 3.0), 220))


def park_idlers():
    return npc_placement("ParkIdlers", PARK_IDLERS)


def npc_placement(name="NpcPlacement", places=NPC_PLACES):
    """Takes the NPCs from the pool at their named points, under their quiet brain, as their sectors come in."""
    points = [node(point, (x, CURB, z), rotation=(0, yaw, 0), static=False) for point, _, (x, z), yaw in places]
    placements = [{"Template": {"template": "Prefabs/NPC/" + template}, "Point": ref(name + "/" + point, "Transform")}
                  for point, template, _, _ in places]
    return node(name, static=False, components=[{"type": "NpcPlacement", "fields": {"Placements": placements}}],
                children=points)


def hero_kick():
    """The hero's kick volume, a box in front of him at knee to chest height, wired to the HUD's kick button."""
    return node("SuperKick", (0, 0.9, 0.9), layer="CollisionSensor", static=False, components=[
        {"type": "BoxCollider", "fields": {"size": [1.0, 1.2, 1.2], "isTrigger": True}},
        {"type": "SuperKick", "fields": {
            "SuperKickButton": ref("UI/Canvas/Game/Controls/Character/OnGroundControls/SuperKickButton")}}])


WALK_CONTROLS = "UI/Canvas/Game/Controls/Character/Walk/"


def level_up_effect():
    """A ring of sparks rising round the hero's feet with the level-up jingle; it switches itself off again."""
    return node("LevelUpEffect", (0, 0.1, 0), rotation=(-90, 0, 0), static=False, active=False, components=[
        {"type": "ParticleSystem", "fields": {
            "playOnAwake": True, "looping": False, "duration": 1.2, "rateOverTime": 0, "maxParticles": 160,
            "bursts": [{"time": 0, "count": 48, "cycleCount": 3, "repeatInterval": 0.25}],
            "shapeRadius": 0.7, "shapeRadiusThickness": 0, "shapeAngle": 0, "simulationSpace": "Local",
            "startLifetime": [0.9, 1.2], "startSpeed": [1.8, 2.4], "startSize": [0.06, 0.12],
            "startColor": [[1, 0.85, 0.3, 1], [1, 0.95, 0.6, 1]], "gravityModifier": 0,
            "colorOverLifetime": {"colorKeys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}}},
        {"type": "AudioSource", "fields": {"clip": "Sounds/Interface/LevelUp", "playOnAwake": True}},
        {"type": "DelayedDisableObject", "fields": {"Delay": 2.5}}])


def scene(city, meshes):
    start = city.points[0]["position"]
    hero = node("Hero", (start[0], CURB, start[2]), rotation=(0, 45, 0), static=False, template="Prefabs/Hero",
                # The hero's health and stamina are his template's; the scene shows them on the HUD's bars.
                components=[{"type": "Player", "fields": {"Health": {
                    "StatDisplay": ref("UI/Canvas/Game/Stats/HealthBar", "StatBar")}}},
                            {"type": "StatsManager", "fields": {"stamina": {
                                "StatDisplay": ref("UI/Canvas/Game/Stats/StaminaBar", "StatBar")}}},
                            {"type": "WeaponController", "fields": {
                                "AmmoText": ref("UI/Canvas/Game/Weapon/AmmoText", "engine.ui.Text"),
                                "WeaponImage": ref("UI/Canvas/Game/Weapon/WeaponImage", "engine.ui.Image")}},
                            # The touch buttons the motor shows and hides: sprint, the rope, the flight toggle.
                            {"type": "AnimationController", "fields": {
                                "SprintButton": ref(WALK_CONTROLS + "SprintButton"),
                                "ShootRopeButtons": [ref(WALK_CONTROLS + "ShootRopeButton")],
                                "FlyInputs": [ref(WALK_CONTROLS + "FlyButton"),
                                              ref("UI/Canvas/Game/Controls/Character/Fly/FlyButton")]}},
                            {"type": "OnLevelUpEffectEnabler", "fields": {"Effect": ref("Hero/LevelUpEffect")}}],
                children=[hero_kick(), level_up_effect()])
    dev = node("DevTools", static=False, components=[{"type": "FreeFlyToggle"}, {"type": "CameraTuningWindow"}])
    dev["components"] += transformer_switch("DevTools")
    # The free camera, the tuning window and the hero switch are development aids, left out of a build without them.
    dev["development"] = True
    sky_mesh = meshes.add("SkyDome", lambda m: sky(m, 900))
    sky_node = node("Sky", static=False, components=mesh_components(sky_mesh, "Sky") + [{"type": "SkyDome"}])
    group = lambda name, children: node(name, children=children)
    return {
        "settings": {"fog": True, "fogColor": list(SKY_HORIZON) + [1], "fogStartDistance": 150,
                     "fogEndDistance": 850},
        "objects": [
            # The managers kept for the whole run, each on an object of its own: a later copy removes only that.
            {"template": "Prefabs/Managers/Localization"}, {"template": "Prefabs/Managers/PlayerInfo"},
            {"template": "Prefabs/Managers/Analytics"}, game_camera(start), sky_node, background_music(),
            node("SectorManager", (0, 0, 0), static=False,
                 components=[{"type": "SectorManager", "fields": {"SectorSize": 100, "SectorLineCount": 10}}]),
            {"template": "Prefabs/UI", "name": "UI"}, {"template": MAP_TEMPLATE, "name": "Map"}, {"template": "Prefabs/Effects/HitEffects"},
            {"template": "Prefabs/Effects/ShotEffects", "components": [
                {"type": "WeaponManager", "fields": {"chooseWeaponPanel": ref("UI/Canvas/Game/WeaponPanel")}}]}, hero, managers(), {"template": TRAFFIC + "Traffic", "name": "Traffic"}, target_box(start), npc_placement(), npc_placement("ParkGang", PARK_GANG), npc_placement("ArmedGang", ARMED_GANG), park_idlers(), dev,
            node("PDOManager", static=False,
                 components=[{"type": "PDOManager", "fields": {"m_PdoConfigs": [{"asset": PROP_CONFIG}]}}]),
            stash(city),
            group("Roads", city.roads), group("Blocks", city.blocks), group("Buildings", city.buildings),
            group("Parks", city.park), group("River", city.water), group("StreetProps", city.props),
            node("Vehicles", static=False, children=parked_cars() + parked_two_wheelers() + parked_mechs() +
                 parked_helicopter()), scrape_wall(),
            node(LIGHTS, static=False, children=city.lights),
            outskirts(meshes),
        ] + city_edge() + city.points + tank_square(),
    }


def stash(city):
    """The stash shows the street props of the active sectors only; its list is what the tool would collect."""
    managed = [{"ref": "StreetProps/" + p["name"]} for p in city.props if p.get("template", "").split("/")[-1] in PSEUDO_DYNAMIC_PROPS]
    managed += [{"ref": LIGHTS + "/" + light["name"]} for light in city.lights]
    return node("StashManager", static=False,
                components=[{"type": "StashManager", "fields": {"RootCity": {"ref": "StreetProps"},
                                                                 "ObjectsToManage": managed}},
                            {"type": "StashHelper"}])


PSEUDO_DYNAMIC_PROPS = ("Lamp", "Bench", "Bin", "Hydrant")


OUTSKIRTS_FAR = 3000
OUTSKIRTS = ((-OUTSKIRTS_FAR, OUTSKIRTS_FAR, -OUTSKIRTS_FAR, -HALF), (-OUTSKIRTS_FAR, OUTSKIRTS_FAR, HALF, OUTSKIRTS_FAR),
             (-OUTSKIRTS_FAR, -HALF, -HALF, HALF), (HALF, OUTSKIRTS_FAR, -HALF, HALF))
EDGE_HEIGHT = 600.0          # well above anything the hero can fly to
EDGE_THICKNESS = 2.0
UNDERWORLD = (-16.0, -8.0)   # below the river bed, the lowest ground


def outskirts(meshes):
    """Grass round the city out to the horizon, so its edge does not hang in the sky, with ground under it."""
    def build(m):
        for x0, x1, z0, z1 in OUTSKIRTS:
            top_quad(m, x0, x1, z0, z1, 0, 8, 8)
    ground = [box_collider(((x0 + x1) / 2, -0.5, (z0 + z1) / 2), (x1 - x0, 1, z1 - z0)) for x0, x1, z0, z1 in OUTSKIRTS]
    return node("Outskirts", layer="Terrain", components=mesh_components(meshes.add("Outskirts", build), "Grass") + ground)


def city_edge():
    """Unseen walls along the city's edge keep walkers, swimmers, drivers and fliers inside it (they are not on a
    wall layer, so nobody clings to them); and whoever falls below the lowest ground lands in a volume that puts
    him back on walkable ground nearby."""
    span, mid = 2 * HALF + 2 * EDGE_THICKNESS, HALF + EDGE_THICKNESS / 2
    height, y = EDGE_HEIGHT - UNDERWORLD[0], (EDGE_HEIGHT + UNDERWORLD[0]) / 2
    walls = [box_collider((x, y, z), size) for x, z, size in (
        (-mid, 0, (EDGE_THICKNESS, height, span)), (mid, 0, (EDGE_THICKNESS, height, span)),
        (0, -mid, (span, height, EDGE_THICKNESS)), (0, mid, (span, height, EDGE_THICKNESS)))]
    below = box_collider((0, sum(UNDERWORLD) / 2, 0), (2 * HALF, UNDERWORLD[1] - UNDERWORLD[0], 2 * HALF), trigger=True)
    return [node("CityEdge", components=walls),
            node("Underworld", layer="Ignore Raycast", components=[below, {"type": "DontGoTrowBuilding"}])]


def files():
    out = Files()
    meshes = Meshes(out)
    templates = prop_templates()
    templates.update(static_templates(meshes))
    templates["Kiosk"] = kiosk_template(meshes)
    templates["Platform"] = platform_template(meshes)
    templates["Slipway"] = slipway_template(meshes)
    templates["MapHighlight"] = map_highlight()
    city = City(meshes)
    city.build()
    for name, t in templates.items():
        out.json(PREFAB + name + ".json", t)
    for name, t in vehicle_templates().items():
        out.json(VEHICLES + name + ".json", t)
    for name, t in traffic_templates().items():
        out.json(TRAFFIC + name + ".json", t)
    for name, a in traffic_assets().items():
        out.json(TRAFFIC_CONFIG + name + ".json", a)
    for path, a in car_door_assets().items():
        out.json(path, a)
    for path, a in transformation_assets().items():
        out.json(path, a)
    for path, a in helicopter_cabin_assets().items():
        out.json(path, a)
    for path, t in city.building_templates.items():
        out.json(path + ".json", t)
    for name, m in MATERIALS.items():
        out.json(MAT + name + ".json", m)
    for name, make in TEXTURES.items():
        out.files[TEX + name + ".png"] = make()
    out.json(MAP_TEMPLATE + ".json", mini_map_template())
    out.json(GPS_TEMPLATE + ".json", gps_template())
    out.files[TEX + "Map.png"] = map_texture(city)
    out.json("Config/RoadMapCars.json", city.cars.asset())
    out.json("Config/RoadMapPedestrians.json", city.walks.asset())
    s = scene(city, meshes)
    # one object per line keeps the scene readable and its diffs small
    lines = ",\n".join("    " + dumps(o) for o in s["objects"])
    out.text("scenes/Game.json", '{\n  "settings": %s,\n  "objects": [\n%s\n  ]\n}\n' % (dumps(s["settings"]), lines))
    return out.files


def main(argv):
    check = "--check" in argv
    generated = files()
    stale = generated_files.write_or_check(ASSETS, generated, check, generated_files.same_pixels)
    # files in the city's folders that the generator no longer writes
    for folder in (MESH, PREFAB, VEHICLES, MAT, TEX):
        full = os.path.join(ASSETS, folder)
        for name in sorted(os.listdir(full)) if os.path.isdir(full) else []:
            if folder + name not in generated:
                if check:
                    stale.append(folder + name)
                else:
                    os.remove(os.path.join(full, name))
    if stale:
        print("city files differ from what tools/city_generator.py writes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
