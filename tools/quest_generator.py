#!/usr/bin/env python3
"""Writes the city's quests: the quest document the quest hub reads, the start-marker, point, vehicle-point
and quest-pickup templates and their materials.

    tools/quest_generator.py            write the files under assets/
    tools/quest_generator.py --check    exit 1 when a written file differs from what would be written now

Standard library only. Start positions are points on the city's sidewalks, taken from the blocks the city
generator lays out, so they stay on the pavement as the city changes. Titles and task texts are keys of the
localization tables. The tasks are of the kinds the hub reads by "$type", with their fields, texts and links; links that point back (a task's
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


START_MARKS = "Prefabs/Quests/QwestMarks"
ROAD_X = -47.2  # the lane up the west side of the start block, where its parked car stands
POINT = "Prefabs/Quests/QwestPoint.json"
VEHICLE_POINT = "Prefabs/Quests/QwestVehiclePoint.json"
POINT_MATERIAL = "Materials/Quests/QwestPoint"
PICKUPS = ["DocumentsFolder"]  # the quest pickup types the quests drop, one template each
BAT, PISTOL, CAP, BODY_ARMOR = 102, 111, 1001, 2001  # catalogue ids


def on_road(z):
    return {"x": ROAD_X, "y": 0, "z": z}


def on_block(along_x, along_z, block=START_BLOCK):
    return sidewalk(block, along_x, along_z)


def kind(name, **fields):
    return dict({"$type": "Game.GlobalComponent.Qwest." + name}, **fields)


def reach(along_x, along_z, **fields):
    return kind("ReachPointTask", PointPosition=on_block(along_x, along_z), **fields)


def steal():
    return kind("StealAVehicleTask", SpecificVehicleName="None", VehicleType="Any", countVisualMarks=1,
                markVisualType="Vehicle")


def money(amount, **more):
    return dict({"MoneyReward": amount}, **more)


# name, analytics number, parent, start (along x, along z on the start block), repeatable, tasks, more members
QUESTS = [
    ("KioskErrand", 1, None, (2, 10), False, [reach(2, 25), reach(6, 25)], {"Rewards": money(200, ExperienceReward=50)}),
    ("BridgeDrive", 2, "KioskErrand", (2, 35), False,
     [steal(), kind("DriveToPointTask", PointPosition=on_road(160), SpecificVehicleName="None", PointRadius=6,
                    VehicleType="Car")],
     {"Rewards": {"MoneyReward": 5, "RewardInGems": True, "ExperienceReward": 40}}),
    ("GunShop", 3, "KioskErrand", (25, 2), False, [kind("BuyGameItemTask", ItemID=PISTOL)],
     {"Rewards": {"ExperienceReward": 30}}),
    ("GangCorner", 4, "GunShop", (-2, 2), False,
     [reach(-2, 6), kind("MassacreTask", WeaponItemID=PISTOL, RequiredVictimsCount=3, MarksTypeNPC="Enemy", MarksCount=3)],
     {"Rewards": {"ExperienceReward": 80, "RelationRewards": [{"Faction": "Gang", "ChangeRelationValue": -5}]}}),
    ("Delivery", 5, "KioskErrand", (2, 65), True,
     [steal(), kind("LeaveACarAtPointTask", PointPosition=on_road(100), SpecificVehicleName="None", VehicleType="Car",
                    Range=8, PointRadius=6, AtPointDialog="QuestDeliveryAtPoint")],
     {"Rewards": money(300)}),
    # Walk to the door of the car by the start, take it, drive up the street and leave it by the next crossing.
    ("Errand", 6, "KioskErrand", (2, 7), False,
     [kind("ReachPointTask", PointPosition={"x": -46.2, "y": 0, "z": -38.8}, AdditionalPointRadius=1),
      steal(),
      kind("DriveToPointTask", PointPosition=on_road(-5), SpecificVehicleName="CityCar", PointRadius=6, VehicleType="Car"),
      kind("LeaveACarAtPointTask", PointPosition=on_road(29), SpecificVehicleName="CityCar", VehicleType="Car", Range=8,
           PointRadius=6, AtPointDialog="QuestErrandAtPoint")],
     {"Rewards": {"MoneyReward": 500, "ExperienceReward": 100, "ItemRewardID": CAP,
                  "RelationRewards": [{"Faction": "Civilian", "ChangeRelationValue": 1}]}}),
    ("GangTrouble", 7, "GangCorner", (-2, 10), False,
     [kind("CollectItemsTask", InitialCountToCollect=3, PickupType="DocumentsFolder", TargetFaction="Gang", MarksCount=3,
           MarksTypeNPC="Enemy", MarksTypePickUp="Item")],
     {"Rewards": {"MoneyReward": 10, "RewardInGems": True}}),
    ("StreetCleaning", 8, "GangCorner", (-2, 20), False,
     [kind("MassacreTask", WeaponItemID=BAT, RequiredVictimsCount=10, MarksTypeNPC="Enemy", MarksCount=3)],
     {"Rewards": money(800)}),
    ("FistCombo", 9, "KioskErrand", (10, 2), False,
     [kind("ComboTask", WeaponDependent=True, RequiredWeapon="Fists", RequiredComboCount=5)], {"Rewards": money(250)}),
    ("Laps", 10, "KioskErrand", (18, 2), False,
     [reach(18, 12), reach(26, 12), reach(26, 2), kind("CounterTask", TaskChecksCount=3, ReturnTask=0)],
     {"Rewards": {"ExperienceReward": 60}}),
    ("Shopping", 11, "GunShop", (32, 2), False,
     [kind("BuyGameItemTask", ItemID=BODY_ARMOR, AddMoneyBeforeStartTask=500, InGems=False)], {}),
    ("Ride", 12, "KioskErrand", (2, 50), False,
     [kind("TeleportPlayerToPositionTask", targetPosition=on_block(10, -3, (5, 6)),
           targetRotarion={"x": 0, "y": 0, "z": 0, "w": 1})],
     {"Rewards": {"ExperienceReward": 20}}),
    # Ninety seconds to the far corner, and fifteen more on the way back.
    ("Hurry", 13, "KioskErrand", (2, 18), False, [reach(6, 60), reach(30, 60, AdditionalTimer=15)],
     {"TimerValue": 90, "Rewards": money(400)}),
]


class Ids:
    def __init__(self):
        self.count = 0

    def next(self):
        self.count += 1
        return str(self.count)


def tasks(name, steps, ids):
    """The task list: the first task holds the chain, each next task written where it is first linked; texts
    are the keys Quest<name>Task<n>. A loop's ReturnTask given as a number names that task."""
    chain = []
    for n, step in enumerate(steps, 1):
        task = {"$id": ids.next()}
        task.update(step)
        task["TaskText"] = "Quest%sTask%d" % (name, n)
        chain.append(task)
    for task in chain:
        if isinstance(task.get("ReturnTask"), int):
            task["ReturnTask"] = {"$ref": chain[task["ReturnTask"]]["$id"]}
    for previous, task in zip(chain, chain[1:]):
        previous["NextTask"] = task
        task["PrevTask"] = {"$ref": previous["$id"]}
    return [chain[0]] + [{"$ref": task["$id"]} for task in chain[1:]]


def document():
    """Each root quest followed by its subtree, depth first; a quest is written in full where it is first met
    (a child inside its parent's QwestTree) and as a reference after that."""
    ids = Ids()
    written = {}

    def quest(name, number, parent, start, repeatable, steps, more):
        q = {"$id": ids.next(), "Name": name, "QwestTitle": "Quest%sTitle" % name, "RepeatableQuest": repeatable,
             "TasksList": tasks(name, steps, ids), "StartPosition": sidewalk(START_BLOCK, *start),
             "AnaltyicsIdentificator": number, "MMMarkId": number - 1}
        q.update(more)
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


def point():
    """A task's point on foot: a ring on the ground inside a trigger the hero's sensor meets."""
    return city.node("QwestPoint", layer="Ignore Raycast", static=False,
                     components=[{"type": "QwestPoint"}, city.box_collider((0, 1, 0), (2, 2, 2), trigger=True)],
                     children=[ring()])


def vehicle_point():
    """A task's point for a vehicle: a sphere trigger the hero's body meets while he drives, and its ring."""
    return city.node("QwestVehiclePoint", layer="Ignore Raycast", static=False,
                     components=[{"type": "QwestVehiclePoint"},
                                 {"type": "SphereCollider", "fields": {"radius": 5, "isTrigger": True}}],
                     children=[ring()])


def ring():
    return city.node("Ring", position=(0, 0.05, 0), scale=(2, 0.02, 2), static=False,
                     components=[{"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
                                 {"type": "MeshRenderer", "fields": {"material": {"asset": POINT_MATERIAL}}}])


def pickup(kind_name):
    """A quest item dropped for a collect task: a small box at hand height that the hero's sensor takes."""
    return city.node("QuestPickUp" + kind_name, layer="Ignore Raycast", static=False,
                     components=[{"type": "QuestPickUp", "fields": {"type": kind_name}},
                                 city.box_collider((0, 0, 0), (0.8, 0.8, 0.8), trigger=True)],
                     children=[city.node("Look", scale=(0.35, 0.05, 0.45), static=False,
                                         components=[{"type": "MeshFilter", "fields": {"mesh": "Box"}},
                                                     {"type": "MeshRenderer",
                                                      "fields": {"material": {"asset": POINT_MATERIAL}}}])])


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
    out.json(POINT, point())
    out.json(VEHICLE_POINT, vehicle_point())
    out.json(POINT_MATERIAL + ".json", city.material(color=(0.2, 0.9, 1, 0.6), transparent=True, lit=False))
    for kind_name in PICKUPS:
        out.json("Prefabs/Quests/QuestPickUp%s.json" % kind_name, pickup(kind_name))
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
