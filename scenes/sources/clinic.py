#!/usr/bin/env python3
"""Writes scenes/clinic.json: python3 scenes/sources/clinic.py scenes/clinic.json. Optional: --camera ANCHOR (the camera starts there), --strip (drops the game components, for a look at the scene alone), --show NAMES (comma-separated objects shown from the start)."""
import json, math, sys

from scene_kit import (BOTTOM_LEFT, BOTTOM_RIGHT, TOP, TOP_LEFT, add, anchored, audio_switches, click, el, finish_fanfare, hand, label, look, look_euler, mr, mul, norm, obj, part,
                       sound, sounds_object, with_click)

# ---------------------------------------------------------------- layers and masks
L_BODY, L_GROUND, L_COTTON, L_DECAL, L_SPIKE, L_SCAR = 8, 9, 10, 11, 12, 15

def up_euler(up):
    """Euler angles whose up axis is `up` (rotation about x then y): up = (sin y sin x, cos x, cos y sin x)."""
    u = norm(up)
    x = math.degrees(math.acos(max(-1.0, min(1.0, u[1]))))
    y = math.degrees(math.atan2(u[0], u[2])) if abs(u[1]) < 0.9999 else 0.0
    return [x, y, 0.0]

# ---------------------------------------------------------------- materials and meshes
materials = {
    "floor":      {"colour": "#d9d2c5"},
    "floorTile":  {"colour": "#c9c0b0"},
    "wall":       {"colour": "#cfe8e4"},
    "wallLow":    {"colour": "#9fcfc8"},
    "trim":       {"colour": "#ffffff"},
    "tableTop":   {"colour": "#e9eef2"},
    "steel":      {"colour": "#a9b4bd"},
    "steelDark":  {"colour": "#6f7b86"},
    "cabinet":    {"colour": "#f4f1ea"},
    "cabinetDoor": {"colour": "#8fc1d9"},
    "bottleBlue": {"colour": "#5c9bd6"},
    "bottleAmber": {"colour": "#c9843a"},
    "bottleGreen": {"colour": "#6cbf7a"},
    "redCross":   {"colour": "#e53935"},
    "posterBack": {"colour": "#ffffff"},
    "window":     {"colour": "#bfe6ff", "unlit": True},
    "windowFrame": {"colour": "#f7f7f7"},
    "lampShade":  {"colour": "#f5f5f5"},
    "lampBulb":   {"colour": "#fff6d0", "unlit": True},
    "plant":      {"colour": "#5aa35e"},
    "pot":        {"colour": "#c56b4a"},
    "mat":        {"colour": "#7fb6a8"},
    "furGolden":  {"colour": "#dba35e"},
    "furBrown":   {"colour": "#8a5a3b"},
    "furWhite":   {"colour": "#f1ece3"},
    "furGrey":    {"colour": "#b9b2a6"},
    "furCream":   {"colour": "#f3dfbf"},
    "nose":       {"colour": "#222222"},
    "eye":        {"colour": "#1b1b1b"},
    "eyeShine":   {"colour": "#ffffff", "unlit": True},
    "tongue":     {"colour": "#e8767f"},
    "collarRed":  {"colour": "#d84343"},
    "collarBlue": {"colour": "#3b7dd8"},
    "tag":        {"colour": "#f2c94c"},
    "woundSkin":  {"colour": "#e48c8c"},
    "blood":      {"colour": "#9e1018", "alphaCutoff": True, "floats": {"_Cutoff": 0.4}},
    "mattedFur":  {"colour": "#5b3d2a"},
    "thorn":      {"colour": "#7a5230"},
    "pullGlow":   {"colour": [1.0, 0.86, 0.25, 0.55], "blended": True, "unlit": True, "renderQueue": 3001},
    "machineBody": {"colour": "#3d8fd6"},
    "machineGrip": {"colour": "#2b3440"},
    "machineBlade": {"colour": "#d5dde3"},
    "machineTeeth": {"colour": "#7b8791"},
    "buffer":     {"colour": "#34c0a0"},
    "cord":       {"colour": "#2b3440"},
    "cotton":     {"colour": "#d2d0d4"},
    "gauze":      {"colour": "#fbfaf4"},
    "gauzeStripe": {"colour": "#eef3fb"},
    "spray":      {"colour": [0.95, 0.85, 0.7, 0.9], "blended": True, "unlit": True},
    "sad":        {"colour": [0.45, 0.65, 1.0, 0.9], "blended": True, "unlit": True},
    "happy":      {"colour": [1.0, 0.5, 0.7, 0.95], "blended": True, "unlit": True},
    "paintGreen": {"colour": "#4caf50"},
    "paintPurple": {"colour": "#8e57c9"},
    "paintBlue":  {"colour": "#2f80ed"},
    "paintOrange": {"colour": "#f2994a"},
    "mud":        {"colour": "#6b4f2f"},
    "haze":       {"colour": [0.86, 0.93, 0.93, 0.42], "blended": True, "unlit": True},
}

meshes = {
    "ball":      {"generator": "sphere", "radius": 0.5, "segments": 28, "rings": 18},
    "bloodSplat": {"generator": "splat", "radius": 0.5, "segments": 28, "rings": 18, "falloff": 0.6, "ragged": 0.3},
    "smallBall": {"generator": "sphere", "radius": 0.5, "segments": 14, "rings": 10},
    "dogBody":   {"generator": "blob", "radius": 0.5, "segments": 36, "rings": 24, "bulge": 0.1},
    "leg":       {"generator": "capsule", "radius": 0.085, "height": 0.6, "segments": 16, "rings": 6},
    "neck":      {"generator": "capsule", "radius": 0.15, "height": 0.5, "segments": 18, "rings": 6},
    "tail":      {"generator": "capsule", "radius": 0.045, "height": 0.46, "segments": 12, "rings": 5},
    "cube":      "box",
    "floor":     {"generator": "plane", "size": [16, 12], "subdivisions": 1},
    "tileLine":  {"generator": "box", "size": [16, 0.005, 0.03]},
    "tileLineZ": {"generator": "box", "size": [0.03, 0.005, 12]},
    "tableLeg":  {"generator": "cylinder", "radius": 0.05, "height": 0.82, "segments": 14},
    "bottle":    {"generator": "cylinder", "radius": 0.07, "height": 0.26, "segments": 16},
    "bottleCap": {"generator": "cylinder", "radius": 0.04, "height": 0.06, "segments": 12},
    "jar":       {"generator": "cylinder", "radius": 0.1, "height": 0.18, "segments": 18},
    "lampShade": {"generator": "cone", "radius": 0.36, "height": 0.3, "segments": 24},
    "lampRod":   {"generator": "cylinder", "radius": 0.015, "height": 1.4, "segments": 8},
    "pot":       {"generator": "cylinder", "radius": 0.22, "height": 0.36, "segments": 18},
    "leafBall":  {"generator": "sphere", "radius": 0.3, "segments": 14, "rings": 10},
    "collar":    {"generator": "torus", "radius": 0.155, "tube": 0.045, "segments": 24, "sides": 10},
    "tuftCone":  {"generator": "cone", "radius": 0.016, "height": 0.11, "segments": 8},
    "thorn":     {"generator": "cone", "radius": 0.026, "height": 0.24, "segments": 12},
    "glow":      {"generator": "blob", "radius": 0.06, "segments": 18, "rings": 10},
    "machineBody": {"generator": "capsule", "radius": 0.05, "height": 0.34, "segments": 18, "rings": 6},
    "machineGrip": {"generator": "capsule", "radius": 0.053, "height": 0.14, "segments": 18, "rings": 4},
    "cord":      {"generator": "cylinder", "radius": 0.01, "height": 0.25, "segments": 6},
    "bladeHead": {"generator": "box", "size": [0.12, 0.035, 0.05]},
    "tooth":     {"generator": "box", "size": [0.008, 0.03, 0.012]},
    "bufferHead": {"generator": "cylinder", "radius": 0.065, "height": 0.035, "segments": 20},
    "band":      {"generator": "band", "radius": 0.43, "width": 0.21, "segments": 40},
    "disc":      {"generator": "cylinder", "radius": 0.5, "height": 0.02, "segments": 20},
    "haze":      {"generator": "quad", "size": [16, 7]},
    "paint":     {"generator": "sphere", "radius": 0.5, "segments": 16, "rings": 10},
}

# ---------------------------------------------------------------- the dog
TABLE_TOP = 0.9
BODY_CENTRE = [0.0, 0.6, 0.0]          # local to the dog
AXES = [0.75, 0.4, 0.4]                 # semi-axes of the body ellipsoid

def flank(root, u, v, lift=0.0):
    """A point on the -Z flank of a dog at `root`: u along x, v up from the body centre; `lift` along the normal.
    Returns (point, outward normal)."""
    a, b, c = AXES
    s = 1.0 - (u / a) ** 2 - (v / b) ** 2
    z = -c * math.sqrt(max(s, 0.0))
    p_local = [u, v, z]
    n = norm([u / a ** 2, v / b ** 2, z / c ** 2])
    centre = add(root, BODY_CENTRE)
    p = add(centre, p_local)
    return add(p, mul(n, lift)), n

def dog(name, root, fur, snout_mat, collar_mat, marks=None):
    body = obj("Body", BODY_CENTRE, None, [AXES[0] * 2, AXES[1] * 2, AXES[2] * 2],
               [{"type": "SkinnedMeshRenderer", "mesh": "dogBody", "material": fur, "blendShapeWeights": [0, 0]},
                {"type": "MeshCollider"},
                {"type": "OptimizeSkinnedMesh"}], layer=L_BODY)
    head = [
        part("Neck", "neck", fur, [-0.02, 0.1, 0.0], [0, 0, 35]),
        part("Skull", "ball", fur, [-0.22, 0.32, 0.0], None, [0.5, 0.47, 0.46]),
        part("Snout", "ball", snout_mat, [-0.45, 0.25, 0.0], [0, 0, 8], [0.3, 0.19, 0.22]),
        part("Nose", "smallBall", "nose", [-0.6, 0.28, 0.0], None, [0.085, 0.07, 0.09]),
        part("Mouth", "smallBall", "tongue", [-0.5, 0.17, -0.045], None, [0.07, 0.025, 0.05]),
        part("Eye", "smallBall", "eye", [-0.36, 0.4, -0.17], None, [0.07, 0.075, 0.05],
             children=[part("Shine", "smallBall", "eyeShine", [-0.15, 0.18, -0.35], None, 0.35)]),
        part("EyeBack", "smallBall", "eye", [-0.36, 0.4, 0.17], None, [0.07, 0.075, 0.05]),
        obj("EarFront", [-0.14, 0.5, -0.19], [0, 0, -10],
            children=[part("Flap", "ball", fur if fur != "furWhite" else "furGrey", [0.02, -0.14, -0.02], None,
                           [0.14, 0.3, 0.06])]),
        obj("EarBack", [-0.14, 0.5, 0.19], [0, 0, -10],
            children=[part("Flap", "ball", fur if fur != "furWhite" else "furGrey", [0.02, -0.14, 0.02], None,
                           [0.14, 0.3, 0.06])]),
        part("Collar", "collar", collar_mat, [0.05, 0.0, 0.0], [0, 0, 35], [1.0, 1.0, 1.0],
             children=[part("Tag", "disc", "tag", [0.0, 0.0, -0.16], [90, 0, 0], [0.07, 1.0, 0.07])]),
    ]
    legs = []
    for lname, x, z in (("LegFrontNear", -0.46, -0.2), ("LegFrontFar", -0.46, 0.2),
                        ("LegBackNear", 0.46, -0.2), ("LegBackFar", 0.46, 0.2)):
        legs.append(part(lname, "leg", fur, [x, 0.3, z], children=[
            part("Paw", "smallBall", snout_mat, [-0.03, -0.27, 0.0], None, [0.16, 0.08, 0.15])]))
    tail = obj("Tail", [0.72, 0.78, 0.0], [0, 0, -35],
               children=[part("Brush", "tail", fur, [0.0, 0.2, 0.0])])
    children = [body]
    if marks is not None:
        children.append(obj("Marks", children=marks))
    children.append(obj("Head", [-0.62, 0.83, 0.0], [0, 0, 0], children=head))
    children += legs
    children.append(tail)
    return obj(name, root, active=False, comps=[{"type": "Animator", "controller": "dog"}], children=children)

animators = {
    "dog": {"parameters": ["isInjured", "isHealed"], "transitionTime": 0.5, "states": [
        {"name": "healed", "when": {"isHealed": True},
         "rotations": {"Head": [0, 0, -12], "Tail": [0, 0, -12], "Head/EarFront": [0, 0, 55], "Head/EarBack": [0, 0, 55]}},
        {"name": "injured", "when": {"isInjured": True},
         "rotations": {"Head": [0, 0, 24], "Tail": [0, 0, -140], "Head/EarFront": [0, 0, -28], "Head/EarBack": [0, 0, -28]}},
        {"name": "idle"}]}
}

SCAR_ROOT = [0.0, TABLE_TOP, 0.0]
DECAL_ROOT = [3.8, TABLE_TOP, 0.0]

# ---------------------------------------------------------------- scar rig (at the scar dogs' wound)
WOUND_U, WOUND_V = 0.06, 0.03

def wound_point(du, dv, lift):
    return flank(SCAR_ROOT, WOUND_U + du, WOUND_V + dv, lift)

def oriented(p, n):
    """Position and rotation whose local -Z faces along n (a disc on the skin)."""
    return p, look_euler(mul(n, -1.0))

def scar_rig():
    kids = []
    # The raw skin of the wound: what the cotton lands on. It and the blood patches are surfaces for
    # the cotton's ray only: a pulled spike falls away from inside them without testing hundreds of
    # their triangles every step.
    p, n = wound_point(0.0, 0.0, 0.0)
    pos, rot = oriented(p, n)
    kids.append(obj("WoundSkin", pos, rot, [0.38, 0.27, 0.05],
                    [mr("ball", "woundSkin"), {"type": "MeshCollider", "raycastOnly": True}], layer=L_COTTON))
    # Blood patches on the wound.
    for i, (du, dv, sx, sy) in enumerate(((-0.07, 0.04, 0.13, 0.09), (0.08, 0.02, 0.12, 0.08), (0.0, -0.06, 0.15, 0.07))):
        p, n = wound_point(du, dv, 0.022)
        pos, rot = oriented(p, n)
        kids.append(obj("Blood%d" % (i + 1), pos, rot, [sx, sy, 0.03],
                        [mr("bloodSplat", "blood"), {"type": "BloodArea"}, {"type": "MeshCollider", "raycastOnly": True}],
                        tag="blood", layer=L_COTTON))
    # Tufts of matted fur over the wound: the razor's targets.
    tufts = ((-0.17, 0.09), (-0.05, 0.13), (0.09, 0.12), (0.2, 0.06), (-0.19, -0.05), (0.2, -0.07),
             (-0.08, -0.12), (0.07, -0.12))
    for i, (du, dv) in enumerate(tufts):
        p, n = wound_point(du, dv, 0.0)
        rot = up_euler(n)
        cones = []
        for j, (ax, az) in enumerate(((0, 0), (30, 10), (-28, 35), (-20, -40), (22, -30), (8, 45))):
            cones.append(part("Hair%d" % (j + 1), "tuftCone", "mattedFur", [0.0, 0.045, 0.0], [ax, 0, az]))
        kids.append(obj("Scar%d" % (i + 1), p, rot, None,
                        [{"type": "ScarDetector"}, {"type": "BoxCollider", "size": [0.09, 0.09, 0.09], "center": [0, 0.035, 0]}],
                        cones, tag="scarDetect"))
    # The two spikes; the glow marks the one to pull.
    for i, (du, dv, tilt) in enumerate(((-0.09, 0.05, 18), (0.1, -0.045, -14))):
        p, n = wound_point(du, dv, 0.0)
        direction = norm(add(mul(n, 0.7), [0.45 if i == 0 else -0.45, 0.55, 0.0]))
        rot = up_euler(direction)
        rot[2] = 0.0
        spike = obj("Spike", [0.0, 0.08, 0.0], None, None,
                    [mr("thorn", "thorn"), {"type": "Rigidbody", "isKinematic": True, "mass": 0.05},
                     {"type": "CapsuleCollider", "radius": 0.026, "height": 0.24}])
        kids.append(obj("Spike%d" % (i + 1), p, rot, None,
                        [{"type": "SkinnedMeshRenderer", "mesh": "glow", "material": "pullGlow", "enabled": False,
                          "blendShapeWeights": [100, 0]},
                         {"type": "BoxCollider", "size": [0.32, 0.16, 0.13], "center": [0, 0.05, 0], "enabled": False},
                         {"type": "Needle_Removal", "id": i},
                         # out: its object hides itself
                         sound("pop", playOnHide=True, priority=6, vibration=40)],
                        [spike], tag="spike", layer=L_SPIKE))
    return obj("ScarRig", children=kids)

# ---------------------------------------------------------------- decal marks (local to the decal dog root)
def decal_marks(colours):
    kids = []
    spots = ((-0.36, 0.12, 0.17), (-0.05, 0.2, 0.14), (0.3, 0.1, 0.16), (-0.2, -0.13, 0.15), (0.13, -0.09, 0.18))
    for i, (u, v, size) in enumerate(spots):
        p, n = flank([0, 0, 0], u, v, 0.0)
        pos, rot = oriented(p, n)
        kids.append(obj("Mark%d" % (i + 1), pos, rot, [size, size * 0.8, 0.04],
                        [mr("paint", colours[i % len(colours)]), {"type": "DecalDetector"},
                         {"type": "BoxCollider", "size": [1.0, 1.0, 1.0]},
                         sound("flea", playOnHide=True, pitch=0.8, volume=0.5, priority=3)], layer=L_DECAL))
    return kids

# ---------------------------------------------------------------- the room
def table(name, x):
    legs = [part("Leg%d" % i, "tableLeg", "steel", [lx, -0.44, lz]) for i, (lx, lz) in
            enumerate(((-1.05, -0.5), (1.05, -0.5), (-1.05, 0.5), (1.05, 0.5)))]
    return obj(name, [x, TABLE_TOP - 0.04, 0.0], children=[
        part("Top", "cube", "tableTop", [0, 0, 0], None, [2.4, 0.08, 1.2],
             comps=[{"type": "BoxCollider"}]),
        part("Rim", "cube", "steel", [0, -0.06, 0], None, [2.44, 0.05, 1.24]),
        part("Mat", "cube", "mat", [0, 0.045, 0], None, [1.9, 0.01, 0.95]),
        part("Shelf", "cube", "steel", [0, -0.62, 0], None, [2.2, 0.04, 1.05]),
    ] + legs)

def room():
    o = []
    tiles = [part("TileX%d" % i, "tileLine", "floorTile", [2, 0.003, -5 + i * 1.0]) for i in range(11)]
    tiles += [part("TileZ%d" % i, "tileLineZ", "floorTile", [-5 + i * 1.0, 0.003, 0]) for i in range(15)]
    o.append(part("Floor", "floor", "floor", [2, 0, 0], children=tiles, comps=[{"type": "BoxCollider", "size": [16, 0.02, 12]}]))
    o.append(part("BackWall", "cube", "wall", [2, 2.5, 2.2], None, [16, 5, 0.1]))
    o.append(part("BackWallLow", "cube", "wallLow", [2, 0.5, 2.13], None, [16, 1.0, 0.04]))
    o.append(part("BackWallTrim", "cube", "trim", [2, 1.0, 2.1], None, [16, 0.06, 0.06]))
    o.append(part("LeftWall", "cube", "wall", [-2.9, 2.5, 0], None, [0.1, 5, 12]))
    o.append(part("LeftWallLow", "cube", "wallLow", [-2.83, 0.5, 0], None, [0.04, 1.0, 12]))
    o.append(part("RightWall", "cube", "wall", [6.9, 2.5, 0], None, [0.1, 5, 12]))
    o.append(part("Ceiling", "cube", "trim", [2, 4.2, 0], None, [16, 0.1, 12]))
    # A window with the sky behind it.
    o.append(obj("Window", [-1.2, 2.45, 2.14], children=[
        part("Glass", "cube", "window", [0, 0, 0], None, [1.3, 1.0, 0.02]),
        part("FrameTop", "cube", "windowFrame", [0, 0.53, -0.02], None, [1.42, 0.07, 0.06]),
        part("FrameBottom", "cube", "windowFrame", [0, -0.53, -0.02], None, [1.42, 0.07, 0.06]),
        part("FrameLeft", "cube", "windowFrame", [-0.68, 0, -0.02], None, [0.07, 1.1, 0.06]),
        part("FrameRight", "cube", "windowFrame", [0.68, 0, -0.02], None, [0.07, 1.1, 0.06]),
        part("Bar", "cube", "windowFrame", [0, 0, -0.02], None, [0.04, 1.0, 0.04]),
        part("Sill", "cube", "windowFrame", [0, -0.6, -0.08], None, [1.5, 0.05, 0.2]),
    ]))
    # The clinic's sign: a red cross on a white board.
    o.append(obj("CrossSign", [1.05, 2.55, 2.13], children=[
        part("Board", "cube", "posterBack", [0, 0, 0], None, [0.7, 0.7, 0.03]),
        part("CrossBar", "cube", "redCross", [0, 0, -0.02], None, [0.46, 0.14, 0.02]),
        part("CrossPost", "cube", "redCross", [0, 0, -0.02], None, [0.14, 0.46, 0.02]),
    ]))
    # A medicine cabinet with bottles on top.
    o.append(obj("Cabinet", [-2.2, 0.0, 1.4], children=[
        part("Box", "cube", "cabinet", [0, 0.6, 0], None, [1.1, 1.2, 0.6]),
        part("DoorLeft", "cube", "cabinetDoor", [-0.27, 0.62, -0.31], None, [0.5, 1.0, 0.02]),
        part("DoorRight", "cube", "cabinetDoor", [0.27, 0.62, -0.31], None, [0.5, 1.0, 0.02]),
        part("Knob1", "smallBall", "steelDark", [-0.06, 0.62, -0.33], None, 0.05),
        part("Knob2", "smallBall", "steelDark", [0.06, 0.62, -0.33], None, 0.05),
        part("Bottle1", "bottle", "bottleBlue", [-0.3, 1.33, 0], children=[part("Cap", "bottleCap", "trim", [0, 0.16, 0])]),
        part("Bottle2", "bottle", "bottleAmber", [-0.05, 1.33, 0.05], children=[part("Cap", "bottleCap", "trim", [0, 0.16, 0])]),
        part("Jar", "jar", "bottleGreen", [0.25, 1.29, 0]),
    ]))
    # Wall shelf with jars by the cross.
    o.append(obj("WallShelf", [2.3, 2.0, 2.05], children=[
        part("Plank", "cube", "trim", [0, 0, 0], None, [1.1, 0.05, 0.25]),
        part("JarA", "jar", "bottleBlue", [-0.35, 0.12, 0]),
        part("JarB", "bottle", "bottleGreen", [0.0, 0.155, 0], children=[part("Cap", "bottleCap", "trim", [0, 0.16, 0])]),
        part("JarC", "jar", "bottleAmber", [0.35, 0.12, 0]),
    ]))
    # A plant in the corner.
    o.append(obj("Plant", [-2.3, 0.0, -0.4], children=[
        part("Pot", "pot", "pot", [0, 0.18, 0]),
        part("Leaves1", "leafBall", "plant", [0, 0.6, 0], None, [1.0, 1.3, 1.0]),
        part("Leaves2", "leafBall", "plant", [0.15, 0.85, 0.05], None, 0.7),
        part("Leaves3", "leafBall", "plant", [-0.14, 0.8, -0.05], None, 0.65),
    ]))
    # Exam lamps over both tables.
    for lname, x in (("LampScar", 0.0), ("LampDecal", 3.8)):
        o.append(obj(lname, [x, 3.55, 0.3], children=[
            part("Rod", "lampRod", "steelDark", [0, 0.2, 0]),
            part("Shade", "lampShade", "lampShade", [0, -0.6, 0], [180, 0, 0]),
            part("Bulb", "smallBall", "lampBulb", [0, -0.8, 0], None, 0.2),
        ]))
    o.append(table("ScarTable", 0.0))
    o.append(table("DecalTable", 3.8))
    # Grooming sign over the second table: a blue panel with a paw.
    o.append(obj("PawSign", [4.5, 2.55, 2.13], children=[
        part("Board", "cube", "cabinetDoor", [0, 0, 0], None, [0.7, 0.6, 0.03]),
        part("Pad", "smallBall", "posterBack", [0, -0.07, -0.02], None, [0.22, 0.18, 0.02]),
        part("Toe1", "smallBall", "posterBack", [-0.14, 0.08, -0.02], None, [0.08, 0.1, 0.02]),
        part("Toe2", "smallBall", "posterBack", [-0.05, 0.15, -0.02], None, [0.08, 0.1, 0.02]),
        part("Toe3", "smallBall", "posterBack", [0.05, 0.15, -0.02], None, [0.08, 0.1, 0.02]),
        part("Toe4", "smallBall", "posterBack", [0.14, 0.08, -0.02], None, [0.08, 0.1, 0.02]),
    ]))
    return o

# ---------------------------------------------------------------- tools
def machine():
    teeth = [part("Tooth%d" % i, "tooth", "machineTeeth", [-0.05 + i * 0.0143, 0.028, -0.005]) for i in range(8)]
    # The clipper buzzes while it moves over the dog (a stroke's buzz ends with the stroke).
    return obj("Machine", [0.85, TABLE_TOP + 0.06, -0.45], [0, 0, -90],
               comps=[sound("clipper", loop=True, whileMoving=True, volume=0.55, priority=2)], children=[
        obj("Shaver1", children=[part("Head", "bladeHead", "machineBlade", [0, 0.0, -0.015], children=teeth)]),
        obj("Shaver2", active=False, children=[part("Head", "bufferHead", "buffer", [0, 0.0, -0.02], [90, 0, 0])]),
        part("Housing", "machineBody", "machineBody", [0, -0.2, -0.07], [-12, 0, 0], children=[
            part("Grip", "machineGrip", "machineGrip", [0, -0.06, 0], None, 1.02),
            part("Switch", "smallBall", "trim", [0, 0.05, -0.045], None, [0.03, 0.05, 0.02]),
            part("Cord", "cord", "cord", [0, -0.28, 0]),
        ]),
        obj("Spray", [0, 0.02, -0.06], [-60, 0, 0], comps=[
            {"type": "ParticleSystem", "material": "spray", "emissionRate": 0.03, "emissionRateMultiplier": 0,
             "maxParticles": 80, "lifetime": 0.7, "speed": 0.45, "size": 0.022, "endSize": 0.012,
             "colour": [0.45, 0.3, 0.2, 1.0], "endColour": [0.45, 0.3, 0.2, 0.0], "spreadAngle": 40,
             "gravity": 1.2, "worldSpace": True}]),
    ])

def cotton():
    return obj("Cotton", [0.45, TABLE_TOP + 0.01, -0.48], active=False,
               comps=[sound("wipe", loop=True, whileMoving=True, volume=0.7, priority=2)], children=[
        part("Pad", "ball", "cotton", [0, 0.03, 0], None, [0.17, 0.06, 0.15]),
        part("Puff1", "ball", "cotton", [-0.03, 0.055, 0.01], None, [0.08, 0.05, 0.07]),
        part("Puff2", "ball", "cotton", [0.035, 0.05, -0.01], None, [0.07, 0.045, 0.07]),
    ])

def gauze():
    # Bands around the torso at the wound; the gauze slides in along x from behind the dog.
    centre = add(SCAR_ROOT, BODY_CENTRE)
    return obj("Gauze", [centre[0] + 1.5, centre[1], centre[2]], active=False,
               comps=[{"type": "Gauze", "destination": round(centre[0] + 0.02, 4), "band_1": "Gauze/Band1",
                       "band_2": "Gauze/Band2", "ears": False},
                      sound("gauze", playOnEnable=True, delay=0.5, volume=0.8, priority=4),
                      sound("gauze", playOnEnable=True, delay=1.5, volume=0.8, priority=4)],
               children=[
                   obj("Band1", [-0.07, 0, 0], [0, 0, 90], comps=[
                       {"type": "SkinnedMeshRenderer", "mesh": "band", "material": "gauze", "blendShapeWeights": [100]},
                       {"type": "Masker"}]),
                   obj("Band2", [0.15, 0, 0], [0, 0, 90], scale=[1.03, 1.0, 1.03], comps=[
                       {"type": "SkinnedMeshRenderer", "mesh": "band", "material": "gauzeStripe", "blendShapeWeights": [100]},
                       {"type": "Masker"}]),
               ])

def particles():
    head = add(SCAR_ROOT, [-0.8, 1.42, -0.25])
    eye = add(SCAR_ROOT, [-1.1, 1.02, -0.25])
    return [
        # Tears from the injured dog's eye.
        obj("SadParticle", eye, [0, 0, 30], active=False, comps=[
            {"type": "ParticleSystem", "material": "sad", "looping": False, "duration": 2.5, "emissionRate": 5,
             "maxParticles": 20, "lifetime": 1.0, "speed": 0.3, "size": 0.05, "endSize": 0.035,
             "colour": [0.45, 0.7, 1.0, 0.95], "endColour": [0.45, 0.7, 1.0, 0.2], "spreadAngle": 20, "gravity": 1.2}]),
        obj("HappyParticle", head, [0, 0, 0], active=False, comps=[
            {"type": "ParticleSystem", "material": "happy", "looping": False, "duration": 2.5, "emissionRate": 16,
             "maxParticles": 60, "lifetime": 1.8, "speed": 0.7, "size": 0.07, "endSize": 0.04,
             "colour": [1.0, 0.45, 0.65, 1.0], "endColour": [1.0, 0.85, 0.3, 0.0], "spreadAngle": 50, "gravity": 0.25}]),
    ]

# ---------------------------------------------------------------- cameras
# The views are framed for a 9:16 phone; a taller phone keeps their width and sees more above and below.
REFERENCE_ASPECT = 0.5625

WOUND, _ = wound_point(0.0, 0.0, 0.0)
DECAL_CENTRE = add(DECAL_ROOT, [0.0, 0.62, -0.38])
ANCHORS = {
    "camPosStart": look([-0.05, 2.55, -5.3], [-0.05, 1.3, 0.0]),
    "camPosScar": look([0.25, 2.05, -2.2], add(WOUND, [0.0, -0.04, 0.0])),
    "camPosCotton": look([0.12, 1.82, -1.5], add(WOUND, [0.0, -0.03, 0.0])),
    "camPosSpike": look([0.05, 1.8, -1.45], add(WOUND, [0.0, -0.01, 0.0])),
    "camPosDecal": look(add(DECAL_CENTRE, [0.15, 0.55, -1.75]), add(DECAL_CENTRE, [0.0, -0.06, 0.0])),
    "camPosFinisDecal": look(add(DECAL_ROOT, [-0.12, 1.7, -4.9]), add(DECAL_ROOT, [-0.12, 0.42, 0.0])),
}

# ---------------------------------------------------------------- UI

def vignette(name, alpha, inset):
    c = [0.12, 0.16, 0.22, alpha]
    t = 90
    return el(name, [540, 960], [10, 10], "#00000000", active=False, children=[
        el("Top", [0, 960 - inset - t / 2], [1080, t], c), el("Bottom", [0, -960 + inset + t / 2], [1080, t], c),
        el("Left", [-540 + inset + t / 2, 0], [t, 1920 - 2 * (inset + t)], c),
        el("Right", [540 - inset - t / 2, 0], [t, 1920 - 2 * (inset + t)], c)])

ANALYTICS = {"path": "Analytics", "component": "EventVariables"}
PANEL_ADS = {"path": "Canvas/FinishPanel", "component": "AdsButtons"}

def canvas():
    touch = el("TouchArea", [540, 960], [1080, 1920], "#00000000", visible=False, hit=True, fill=True, comps=[dict(
        {"type": "MoveObjectOnGround",
         "blur1": "Blur1", "blur2": "Blur2", "pointer": "Pointer", "machine": "Machine",
         "shaver": "Machine/Shaver1", "cotton": "Cotton", "tweezers": "ScarRig/Spike1", "tweezers1": "ScarRig/Spike2",
         "gauge": "Gauze", "origin": "Canvas/Origin", "followerObject": "Canvas/Hand",
         "sadParticle": "SadParticle", "happyParticle": "HappyParticle", "particle": "Machine/Spray",
         "layerMask": 1 << L_BODY, "layerMask2": 1 << L_SPIKE, "groundPlaneMask": 1 << L_GROUND,
         "cottonMask": 1 << L_COTTON, "scarDetector": 1 << L_SCAR, "decalMask": 1 << L_DECAL},
        **{k: "CameraAnchors/" + k for k in ANCHORS})])
    # The bar between the level numbers fills as the level's targets are done. The numbers shrink
    # to fit their badges when they grow long.
    def level_number(name, x, colour, text):
        number = label(name, [x, 0], [180, 130], colour, text, 78, "#ffffff")
        number["components"][1]["shrinkToFit"] = True
        return number
    bar = anchored(el("LevelBar", [540, 1790], [10, 10], "#00000000", comps=[
        {"type": "ProgressBar", "fill": "Canvas/LevelBar/Fill", "width": 420}], children=[
        el("Track", [0, 0], [420, 30], "#ffffffcc"),
        el("Fill", [-210, 0], [0, 30], "#ff9f43", visible=False),
        el("CurrentBack", [-250, 0], [200, 150], "#ffffff"),
        level_number("CurrentLevel", -250, "#ff8a3d", "1"),
        el("NextBack", [250, 0], [200, 150], "#ffffff"),
        level_number("NextLevel", 250, "#b0bec5", "2"),
    ]), TOP)
    finish = el("FinishPanel", [540, 960], [1080, 1920], "#1a2a3a59", active=False, hit=True, fill=True, children=[
        el("Card", [0, -500], [880, 600], "#fffaf0", children=[
            el("Ribbon", [0, 195], [780, 150], "#ff8a3d", comps=[
                {"type": "TextLabel", "text": "HEALED!", "fontSize": 100, "colour": "#ffffff"}]),
            label("Message", [0, 40], [780, 100], "#00000000", "The pup feels better!", 60, "#4a4a5a"),
            # NEXT reports the level complete, hides the banner, may show an interstitial
            # (AdsButtons' pacing), reads the remote value, then goes on.
            el("NextButton", [0, -150], [540, 170], "#43b581", hit=True, comps=[
                {"type": "TextLabel", "text": "NEXT", "fontSize": 96, "colour": "#ffffff"},
                click(),
                {"type": "Button", "target": ANALYTICS, "operation": "LevelComplete"},
                {"type": "Button", "target": PANEL_ADS, "operation": "HideBanner"},
                {"type": "Button", "target": PANEL_ADS, "operation": "LevelBreak"},
                {"type": "Button", "target": ANALYTICS, "operation": "RemoteValueGA"},
                {"type": "Button", "target": {"path": "Canvas", "component": "UiManager"}, "operation": "GoNextLevel"}]),
        ]),
        # A rewarded ad for coins: the button starts it, CoinReward grants the coins and hides it.
        el("Reward", [0, -110], [880, 170], "#fffaf0e6", children=[
            label("Coins", [-250, 0], [360, 120], "#00000000", "COINS 0", 58, "#ff8a3d"),
            el("WatchButton", [190, 0], [460, 140], "#3f8fd6", hit=True, comps=[
                {"type": "TextLabel", "text": "WATCH AD +25", "fontSize": 50, "colour": "#ffffff"},
                click(),
                {"type": "Button", "target": ANALYTICS, "operation": "RWStart", "argument": 25},
                {"type": "Button", "target": PANEL_ADS, "operation": "ShowRewarded", "argument": "coins"},
                # the reward hides the offer: the coins ring
                sound("coin", playOnHide=True, volume=0.8, priority=7)])]),
    ], comps=[finish_fanfare(), {"type": "AdsButtons", "bannerWhileActive": True},
              {"type": "CoinReward", "amount": 25, "coinLabel": "Canvas/FinishPanel/Reward/Coins",
               "offer": "Canvas/FinishPanel/Reward/WatchButton"}])
    # What the stage wants, under the level bar; it pops in anew at every stage change.
    hint = el("Hint", [540, 1640], [940, 110], "#1a2a3ab3", visible=False, comps=[
        {"type": "StageHint", "label": "Canvas/Hint/Text", "finishPanel": "Canvas/FinishPanel", "chime": "Canvas/Hint"},
        sound("chime", volume=0.6, priority=5)], children=[
        label("Text", [0, 0], [920, 100], "#00000000", "", 56, "#ffffff")])
    anchored(hint, TOP)
    # Buttons that open a scene of its own beside the levels (the saved level stays): each carries
    # the SceneOpener it presses.
    def opener(name, pos, size, text, scene, fill="#ffffffd9", colour="#2e5e7e"):
        return el(name, pos, size, fill, hit=True, comps=with_click([
            {"type": "TextLabel", "text": text, "fontSize": 40, "colour": colour}, {"type": "SceneOpener"},
            {"type": "Button", "target": {"path": "Canvas/" + name, "component": "SceneOpener"}, "operation": "Open",
             "argument": scene}]))
    openers = [anchored(opener("TailorButton", [100, 1790], [160, 140], "SEW", "tailor"), TOP_LEFT),
               anchored(opener("StationDoor", [140, 100], [240, 140], "PET CARE", "station", "#ff8a3de6", "#ffffff"),
                        BOTTOM_LEFT)]
    # The sound and vibration switches, bottom right, clear of the dog and the strokes.
    kids = [touch, bar, hint, *openers, *[anchored(s, BOTTOM_RIGHT) for s in audio_switches("Canvas", [840, 95], 150)],
            el("Origin", [540, 420], [40, 40], "#00000000", visible=False), hand([540, 420]), finish]
    return obj("Canvas", comps=[{"type": "Canvas"},
                                {"type": "UiManager", "currentLevelText": "Canvas/LevelBar/CurrentLevel",
                                 "nextLevelText": "Canvas/LevelBar/NextLevel", "finishLevelCanvas": "Canvas/FinishPanel"},
                                {"type": "ClinicProgress", "bar": "Canvas/LevelBar"}],
               children=kids)

# ---------------------------------------------------------------- the scene
def scene(camera_anchor="camPosStart"):
    cam = ANCHORS[camera_anchor]
    objects = [
        obj("Main Camera", cam["position"], cam["rotation"], tag="MainCamera",
            comps=[{"type": "Camera", "fieldOfView": 50, "nearClip": 0.05, "farClip": 60, "clearColour": "#cfe8e4",
                   "referenceAspect": REFERENCE_ASPECT}]),
        obj("Sun", None, [48, 35, 0], comps=[{"type": "Light", "colour": "#fff6e8", "intensity": 0.85,
                                              "ambientColour": [0.5, 0.52, 0.56, 1]}]),
        obj("Director", comps=[{"type": "Manager", "scarRig": "ScarRig",
                                "scarDogList": ["Dogs/ScarDogGolden", "Dogs/ScarDogBrown"],
                                "decalDogList": ["Dogs/DecalDogWhite", "Dogs/DecalDogGrey"],
                                "shaver_1": "Machine/Shaver1", "shaver_2": "Machine/Shaver2"},
                               {"type": "FrameRate"}]),
        obj("CameraAnchors", children=[obj(k, v["position"], v["rotation"]) for k, v in ANCHORS.items()]),
    ]
    objects += room()
    objects.append(obj("Dogs", children=[
        dog("ScarDogGolden", SCAR_ROOT, "furGolden", "furCream", "collarRed"),
        dog("ScarDogBrown", SCAR_ROOT, "furBrown", "furCream", "collarBlue"),
        dog("DecalDogWhite", DECAL_ROOT, "furWhite", "furCream", "collarBlue",
            decal_marks(["paintGreen", "paintPurple", "paintBlue", "paintOrange", "mud"])),
        dog("DecalDogGrey", DECAL_ROOT, "furGrey", "furWhite", "collarRed",
            decal_marks(["mud", "paintOrange", "paintGreen", "paintPurple", "paintBlue"])),
    ]))
    objects.append(scar_rig())
    # Haze over the room behind the dog once the camera closes in on the wound.
    objects.append(part("Blur1", "haze", "haze", [1.5, 2.5, 1.6], active=False))
    objects.append(part("Blur2", "haze", "haze", [1.5, 2.5, 0.8], active=False))
    # The invisible plane the pointer slides over: upright behind the dogs, facing the camera.
    objects.append(obj("GroundPlane", [1.9, 1.5, 0.45], layer=L_GROUND,
                       comps=[{"type": "BoxCollider", "size": [9, 4, 0.02]}]))
    objects.append(obj("Pointer", [0.0, 1.5, 0.44], [90, 0, 0]))
    objects.append(machine())
    objects.append(cotton())
    objects.append(gauze())
    objects += particles()
    objects.append(canvas())
    # The ad manager, which survives scene loads (a copy in a reloaded scene destroys itself), and
    # the analytics sender, which reports a level start one second after the scene starts. Two
    # objects: the manager keeps its whole object across scene loads, or destroys it.
    objects.append(obj("Ads", comps=[{"type": "AdsManager_A", "sdkState": "Release"}]))
    objects.append(obj("Analytics", comps=[{"type": "EventVariables"}]))
    objects.append(sounds_object())
    return {"name": "clinic", "materials": materials, "meshes": meshes, "animators": animators, "objects": objects}

GAME = {"Manager", "MoveObjectOnGround", "OptimizeSkinnedMesh", "ScarDetector", "BloodArea", "DecalDetector",
        "Needle_Removal", "Gauze", "Blade", "Masker", "MaskMovement", "ClinicProgress", "StageHint"}

def strip(o, show):
    o["components"] = [c for c in o.get("components", []) if c["type"] not in GAME]
    if not o["components"]: del o["components"]
    if o["name"] in show: o["active"] = True
    for c in o.get("children", []): strip(c, show)

if __name__ == "__main__":
    args = sys.argv[1:]
    out = args[0]
    anchor = "camPosStart"
    show = set()
    if "--camera" in args: anchor = args[args.index("--camera") + 1]
    if "--show" in args: show = set(args[args.index("--show") + 1].split(","))
    s = scene(anchor)
    if "--strip" in args:
        for o in s["objects"]: strip(o, show)
    with open(out, "w") as f:
        json.dump(s, f, indent=1)
        f.write("\n")
