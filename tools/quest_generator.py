#!/usr/bin/env python3
"""Writes the city's quests: the quest document the quest hub reads, the start-marker template and its
material.

    tools/quest_generator.py            write the files under assets/
    tools/quest_generator.py --check    exit 1 when a written file differs from what would be written now

Standard library only. Start positions are points on the city's sidewalks, taken from the blocks the city
generator lays out, so they stay on the pavement as the city changes. Titles and task texts are keys of the
localization tables. The tasks are plain steps with their texts and links; links that point back (a task's
PrevTask, a quest's ParentQwest) and shared objects are written as the reader takes them: an object once with
"$id", elsewhere {"$ref": id}.
"""

import os
import sys

import city_generator as city
import generated_files
import hud_generator

DOCUMENT = "Quests/CityQwests.json"
MARKER = "Prefabs/Quests/QwestStart.json"
MARKER_MATERIAL = "Materials/Quests/QwestStart"
START_BLOCK = (5, 5)  # the block at whose south-west corner the hero starts


def sidewalk(block, along_x, along_z):
    """A point on the sidewalk of a block, `along_x` / `along_z` in from its south-west corner; a negative
    value counts from the opposite corner. The sidewalk's middle is 2 in from the block's edge."""
    x0, x1 = city.City.spans(city.LANES_NS)[block[0]]
    z0, z1 = city.City.spans(city.LANES_EW)[block[1]]
    x = x0 + along_x if along_x >= 0 else x1 + along_x
    z = z0 + along_z if along_z >= 0 else z1 + along_z
    return {"x": city.r(x), "y": city.CURB, "z": city.r(z)}


# name, analytics number, parent, start (along x, along z on the start block), repeatable, task texts
START_MARKS = "Prefabs/Quests/QwestMarks"
QUESTS = [
    ("KioskErrand", 1, None, (2, 10), False, ["QuestKioskErrandTask1", "QuestKioskErrandTask2"]),
    ("BridgeDrive", 2, "KioskErrand", (2, 35), False, ["QuestBridgeDriveTask1", "QuestBridgeDriveTask2"]),
    ("GunShop", 3, "KioskErrand", (25, 2), False, ["QuestGunShopTask1"]),
    ("GangCorner", 4, "GunShop", (-2, 2), False, ["QuestGangCornerTask1", "QuestGangCornerTask2"]),
    ("Delivery", 5, "KioskErrand", (2, 65), True, ["QuestDeliveryTask1", "QuestDeliveryTask2"]),
]


class Ids:
    def __init__(self):
        self.count = 0

    def next(self):
        self.count += 1
        return str(self.count)


def tasks(texts, ids):
    """The task list: the first task holds the chain, each next task written where it is first linked."""
    chain = [{"$id": ids.next(), "TaskText": text} for text in texts]
    for previous, task in zip(chain, chain[1:]):
        previous["NextTask"] = task
        task["PrevTask"] = {"$ref": previous["$id"]}
    return [chain[0]] + [{"$ref": task["$id"]} for task in chain[1:]]


def document():
    """Each root quest followed by its subtree, depth first; a quest is written in full where it is first met
    (a child inside its parent's QwestTree) and as a reference after that."""
    ids = Ids()
    written = {}

    def quest(name, number, parent, start, repeatable, texts):
        q = {"$id": ids.next(), "Name": name, "QwestTitle": "Quest%sTitle" % name, "RepeatableQuest": repeatable,
             "TasksList": tasks(texts, ids), "StartPosition": sidewalk(START_BLOCK, *start),
             "AnaltyicsIdentificator": number, "MMMarkId": number - 1}
        if parent:
            q["ParentQwest"] = {"$ref": written[parent]}
        written[name] = q["$id"]
        q["QwestTree"] = [quest(*child) for child in QUESTS if child[2] == name]
        return q

    out = []
    for entry in QUESTS:
        if entry[2] is None:
            out.append(quest(*entry))
    seen = set(q["Name"] for q in out)
    out += [{"$ref": written[entry[0]]} for entry in QUESTS if entry[0] not in seen]
    return out


def marker():
    """The start marker: a translucent column the hero's sensor meets, off the ray layers."""
    return city.node("QwestStart", layer="Ignore Raycast", static=False,
                     components=[{"type": "QwestStart"}, city.box_collider((0, 1.5, 0), (2, 3, 2), trigger=True)],
                     children=[city.node("Column", position=(0, 1.5, 0), scale=(2, 1.5, 2), static=False,
                                         components=[{"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
                                                     {"type": "MeshRenderer",
                                                      "fields": {"material": {"asset": MARKER_MATERIAL}}}])])


def start_marks():
    """The quests' start marks on the map, one per quest in the order of their numbers; the hub shows a quest's
    while it can be started."""
    return city.node("QwestMarks", static=False, children=[
        city.node("QwestMark %d" % number, static=False, active=False,
                  components=[{"type": "MarkForMiniMap", "fields": hud_generator.mark_fields("QuestStart")}])
        for _, number, *_ in sorted(QUESTS, key=lambda q: q[1])])


def files():
    out = city.Files()
    out.json(START_MARKS + ".json", start_marks())
    out.json(DOCUMENT, document())
    out.json(MARKER, marker())
    out.json(MARKER_MATERIAL + ".json", city.material(color=(1, 0.8, 0.2, 0.35), transparent=True, lit=False))
    return out.files


def main(argv):
    check = "--check" in argv
    stale = generated_files.write_or_check(city.ASSETS, files(), check)
    if stale:
        print("quest files differ from what tools/quest_generator.py writes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
