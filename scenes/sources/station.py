#!/usr/bin/env python3
"""Writes scenes/station.json: python3 scenes/sources/station.py scenes/station.json. Optional: --camera ANCHOR (the camera starts there)."""
import json, math, os, sys

from scene_kit import (BOTTOM, TOP, TOP_LEFT, add, anchored, audio_switches, bubble_pixel, el, finish_fanfare, hand, label, look, look_euler, mul, norm,
                       obj, part, sound, sounds_object, sub, with_click, write_png)

# ---------------------------------------------------------------- layers and masks
L_DEFAULT, L_PET, L_FOAM, L_BUGS, L_NEEDLE, L_TABLE, L_BUGPARENT, L_GLASS = 0, 8, 9, 10, 11, 12, 13, 14
# The main camera shows everything but the parasites until the tapping view; the glass camera
# shows them.
MAIN_MASK = ~(1 << L_BUGS) & 0xFFFFFFFF
MAIN_MASK = MAIN_MASK - (1 << 32) if MAIN_MASK >= 1 << 31 else MAIN_MASK

GLASS_MASK = 0x7FFFFFFF & ~(1 << L_GLASS)

# ---------------------------------------------------------------- materials and meshes
materials = {
    "floor":      {"colour": "#d8cfc0"},
    "wall":       {"colour": "#f3e3d3"},
    "wallLow":    {"colour": "#e8b9a0"},
    "trim":       {"colour": "#ffffff"},
    "tableTop":   {"colour": "#8fc9c0"},
    "tableEdge":  {"colour": "#5fa79c"},
    "steel":      {"colour": "#a9b4bd"},
    "towel":      {"colour": "#f7d26b"},
    "furDirty":   {"colour": "#8c7a64"},
    "furClean":   {"colour": "#f0a35e"},
    "furLight":   {"colour": "#fbe3c4"},
    "earInner":   {"colour": "#f4a6a6"},
    "eye":        {"colour": "#2f3b1f"},
    "eyeShine":   {"colour": "#ffffff", "unlit": True},
    "nose":       {"colour": "#e07a86"},
    "whisker":    {"colour": "#ffffff", "unlit": True},
    # The dirt on a foam spot not soaped yet: a ragged, flat brown patch, the same brown in any light.
    "mud":        {"colour": "#5a3a1c", "unlit": True, "alphaCutoff": True, "floats": {"_Cutoff": 0.35}},
    # Suds, splashes and the shower's drops are round bubbles, not squares.
    "foam":       {"colour": [1.0, 1.0, 1.0, 0.95], "texture": "bubble", "blended": True, "unlit": True},
    "splash":     {"colour": [0.7, 0.88, 1.0, 0.9], "texture": "bubble", "blended": True, "unlit": True},
    "water":      {"colour": [0.55, 0.8, 1.0, 0.8], "texture": "bubble", "blended": True, "unlit": True},
    "sponge":     {"colour": "#ffd84a"},
    "spongeDark": {"colour": "#e9b634"},
    "shower":     {"colour": "#d9e2ea"},
    "showerHead": {"colour": "#9fb2c2"},
    "glassRim":   {"colour": "#3b5b8c"},
    "glassHandle": {"colour": "#6b3f2a"},
    # The lens shows what the glass camera sees.
    "lens":       {"texture": "glassView", "unlit": True},
    "bug":        {"colour": "#2a2a2a"},
    "bugBack":    {"colour": "#7a3b2a"},
    "syringeBody": {"colour": [0.92, 0.96, 1.0, 0.75], "blended": True, "renderQueue": 3002},
    "syringeFluid": {"colour": "#7fd36f"},
    "plunger":    {"colour": "#3d8fd6"},
    "needle":     {"colour": "#c9d2d9"},
    "bump":       {"colour": "#f2b28a"},
    "shelf":      {"colour": "#c98f5a"},
    "bottleBlue": {"colour": "#5c9bd6"},
    "bottlePink": {"colour": "#e88fb0"},
    "duck":       {"colour": "#ffd23f"},
    "duckBeak":   {"colour": "#ff8c2a"},
}

meshes = {
    "ball":      {"generator": "sphere", "radius": 0.5, "segments": 28, "rings": 18},
    "smallBall": {"generator": "sphere", "radius": 0.5, "segments": 12, "rings": 8},
    "mudSplat":  {"generator": "splat", "radius": 0.5, "segments": 20, "rings": 12, "falloff": 0.7, "ragged": 0.3},
    "catBody":   {"generator": "blob", "radius": 0.5, "segments": 36, "rings": 24, "bulge": 0.08},
    "leg":       {"generator": "capsule", "radius": 0.07, "height": 0.36, "segments": 16, "rings": 6},
    "tail":      {"generator": "capsule", "radius": 0.05, "height": 0.7, "segments": 12, "rings": 5},
    "ear":       {"generator": "cone", "radius": 0.09, "height": 0.17, "segments": 16},
    "whisker":   {"generator": "box", "size": [0.16, 0.006, 0.006]},
    "cube":      "box",
    "floor":     {"generator": "plane", "size": [14, 12], "subdivisions": 1},
    "tableLeg":  {"generator": "cylinder", "radius": 0.05, "height": 0.82, "segments": 14},
        "needleRod": {"generator": "cylinder", "radius": 0.008, "height": 0.2, "segments": 8},
    "needleHead": {"generator": "sphere", "radius": 0.018, "segments": 10, "rings": 6},
    "barrel":    {"generator": "cylinder", "radius": 0.04, "height": 0.3, "segments": 18},
    "fluid":     {"generator": "cylinder", "radius": 0.032, "height": 0.18, "segments": 14},
    "plungerRod": {"generator": "cylinder", "radius": 0.012, "height": 0.16, "segments": 8},
    "plungerCap": {"generator": "cylinder", "radius": 0.045, "height": 0.015, "segments": 18},
    "syringeTip": {"generator": "cylinder", "radius": 0.004, "height": 0.12, "segments": 6},
    "rim":       {"generator": "torus", "radius": 0.15, "tube": 0.018, "segments": 32, "sides": 10},
    "lens":      {"generator": "disc", "radius": 0.15, "segments": 40},
    "handle":    {"generator": "capsule", "radius": 0.022, "height": 0.26, "segments": 12, "rings": 4},
    "showerPipe": {"generator": "capsule", "radius": 0.025, "height": 0.34, "segments": 12, "rings": 4},
    "showerDisc": {"generator": "cylinder", "radius": 0.07, "height": 0.04, "segments": 20},
    "bottle":    {"generator": "cylinder", "radius": 0.06, "height": 0.22, "segments": 16},
}

# ---------------------------------------------------------------- the cat
TABLE_TOP = 0.9
PET_ROOT = [0.0, TABLE_TOP, 0.0]
BODY = [0.0, 0.3, 0.0]      # local to the cat
BODY_SCALE = [0.95, 0.52, 0.55]
# Written beside the scene file with it.
BUBBLE_PICTURE = "pictures/bubble.png"
BUBBLE_SIZE = 32
HEAD = [-0.52, 0.58, -0.02]

def world(local):
    return add(PET_ROOT, local)

# The cat's rounded parts, local to the cat: centre and radii of the ellipsoids they are drawn as
# (a ball of radius 0.5 scaled), and which the ray casts meet (their mesh colliders).
BODY_SHAPE = (BODY, [0.5 * s for s in BODY_SCALE])
BELLY = [-0.1, 0.22, -0.16]
BELLY_SCALE = [0.5, 0.28, 0.3]
BELLY_SHAPE = (BELLY, [0.5 * s for s in BELLY_SCALE])
SKULL_SCALE = [0.42, 0.36, 0.38]
HEAD_SHAPE = (HEAD, [0.5 * s for s in SKULL_SCALE])

def on_front(shape, x, y):
    """The point of an ellipsoid's front (-z) side at x, y (local to the cat), and its outward normal."""
    centre, radii = shape
    u, v = (x - centre[0]) / radii[0], (y - centre[1]) / radii[1]
    w = -math.sqrt(1.0 - u * u - v * v)
    return [x, y, centre[2] + w * radii[2]], norm([u / radii[0], v / radii[1], w / radii[2]])

def foam_spot(i, spot):
    """A foam spot on the cat's surface: tag "Foam", a thin ray-only box standing just out of the
    surface (its forward axis points into the skin), the foam effect on its first child and the
    patch of dirt that shows where to scrub until the spot is soaped."""
    shape, x, y, size = spot
    point, normal = on_front(shape, x, y)
    return obj("Foam%d" % i, add(point, mul(normal, 0.012)), look_euler(mul(normal, -1)), tag="Foam", layer=L_FOAM,
               comps=[{"type": "BoxCollider", "size": [size[0], size[1], 0.03], "raycastOnly": True},
                      {"type": "SoapFoam", "dirtPatch": "PetRoot/Cat/Foam%d/Dirt" % i}], children=[
        obj("Suds", [0, 0, -0.005], [90, 0, 0], comps=[
            {"type": "ParticleSystem", "material": "foam", "playOnStart": False, "looping": True, "emissionRate": 18,
             "maxParticles": 40, "lifetime": 1.4, "speed": 0.03, "size": 0.075, "endSize": 0.06,
             "colour": [1, 1, 1, 1], "endColour": [0.92, 0.97, 1, 0.85], "spreadAngle": 80, "worldSpace": False,
             "seed": 3 + i}]),
        part("Dirt", "mudSplat", "mud", [0, 0, 0.012], [0, 0, 37 * i], scale=[size[0] * 1.05, size[1] * 1.05, 0.03])])

# Twelve spots on the side that faces the camera, each on the part it lies on: eight in two rows on
# the body, clear of the parasites' patch (right of the body) and of the belly's bulge, two on the
# belly, two on the head's right cheek. Each: the part, x, y (local to the cat), its size.
SPOT = [0.14, 0.11]
HEAD_SPOT = [0.11, 0.1]
FOAM = ([(BODY_SHAPE, x, 0.47, SPOT) for x in (-0.3, -0.15, 0.0, 0.13)] +
        [(BODY_SHAPE, x, 0.35, SPOT) for x in (-0.36, -0.21, -0.06, 0.09)] +
        [(BELLY_SHAPE, x, 0.2, SPOT) for x in (-0.2, 0.0)] +
        [(HEAD_SHAPE, HEAD[0] + 0.12, HEAD[1] + 0.09, HEAD_SPOT), (HEAD_SHAPE, HEAD[0] + 0.13, HEAD[1] - 0.06, HEAD_SPOT)])

BUGS = [[0.27, 0.38, -0.3], [0.35, 0.3, -0.3], [0.27, 0.25, -0.3], [0.41, 0.4, -0.3], [0.33, 0.43, -0.3],
        [0.42, 0.27, -0.3]]
BUG_PATCH = [0.33, 0.33, -0.33]   # the "BugParent" plate, in front of the cluster

NEEDLES = [[0.5, 0.08, -0.2], [0.6, 0.16, -0.14], [0.42, 0.02, -0.22]]
# Each needle leans its own way, so that from the needle view no shaft hides another.
NEEDLE_ROLLS = [-20, -50, 15]
NEEDLE_CENTRE = [0.53, 0.16, -0.22]  # the middle of the three, heads included

def bug(i, local):
    return obj("Bug%d" % i, sub(local, BUG_PATCH), tag="Bugs", layer=L_BUGS, comps=[
        {"type": "SphereCollider", "radius": 0.035}, {"type": "Rigidbody", "isKinematic": True, "mass": 0.05},
        {"type": "Bugs"},
        # tapped off: its body is let fall; a pop and a buzz
        sound("flea", watch={"path": "PetRoot/Cat/BugParent/Bug%d" % i, "component": "Rigidbody"},
              watchField="isKinematic", watchChange="Falls", priority=5, vibration=25)], children=[
        part("Shell", "smallBall", "bugBack", [0, 0, 0], scale=[0.05, 0.035, 0.03], layer=L_BUGS),
        part("Head", "smallBall", "bug", [-0.028, 0, 0], scale=[0.022, 0.022, 0.02], layer=L_BUGS),
        part("Legs", "cube", "bug", [0, 0, 0.004], scale=[0.012, 0.055, 0.01], layer=L_BUGS)])

def needle(i, local, roll):
    # The skin around the needle bulges (blend shape) until the needle is out; the rod drops free.
    # The rod's ray collider is thick enough to take a finger anywhere on the shaft or its head.
    return obj("Needle%d" % i, local, [0, 0, 0], scale=0.07, layer=L_NEEDLE, comps=[
        {"type": "BoxCollider", "size": [1.6, 2.4, 1.4], "raycastOnly": True},
        {"type": "SkinnedMeshRenderer", "mesh": "smallBall", "material": "bump"},
        {"type": "Needle_Removal", "id": 2},
        # out: the rod is let fall; the pull's sound and a buzz
        sound("needle", watch={"path": "PetRoot/Cat/Needle%d/Rod" % i, "component": "Rigidbody"},
              watchField="isKinematic", watchChange="Falls", priority=6, vibration=40)], children=[
        obj("Rod", [0.0, 1.0, -0.6], [-35, 0, roll], scale=1 / 0.07, layer=L_NEEDLE, comps=[
            {"type": "CapsuleCollider", "radius": 0.03, "height": 0.26, "raycastOnly": True},
            {"type": "Rigidbody", "isKinematic": True, "mass": 0.02}], children=[
            part("Shaft", "needleRod", "needle", [0, 0, 0]),
            part("Head", "needleHead", "needle", [0, 0.1, 0])])])

PETS = {"type": "Pets", "dirtyMaterial": "furDirty", "cleanMaterial": "furClean"}

def fur(name, mesh, pos, rot=None, scale=None, **kw):
    """A furred part: dirty until the wash is done, then clean."""
    return part(name, mesh, "furDirty", pos, rot, scale, comps=[dict(PETS)], **kw)

def cat():
    body_parts = [
        # Body, belly and skull are hit where they are drawn (mesh colliders), so the foam spots can
        # sit on their surfaces and the syringe and sponge land on the fur itself.
        part("Body", "catBody", "furDirty", BODY, scale=BODY_SCALE, tag="Pets", layer=L_PET, comps=[
            {"type": "MeshCollider"},
            {"type": "Pets", "dirtyMaterial": "furDirty", "cleanMaterial": "furClean"}]),
        part("Belly", "ball", "furLight", BELLY, scale=BELLY_SCALE, tag="Pets", layer=L_PET, comps=[
            {"type": "MeshCollider"}]),
        obj("Head", HEAD, children=[
            part("Skull", "ball", "furDirty", [0, 0, 0], scale=SKULL_SCALE, tag="Pets", layer=L_PET, comps=[
                {"type": "MeshCollider"},
                {"type": "Pets", "dirtyMaterial": "furDirty", "cleanMaterial": "furClean"}]),
            part("Muzzle", "ball", "furLight", [-0.08, -0.07, -0.14], scale=[0.2, 0.14, 0.14]),
            part("Nose", "smallBall", "nose", [-0.1, -0.03, -0.2], scale=[0.045, 0.03, 0.03]),
            fur("EarL", "ear", [-0.12, 0.16, 0.0], [0, 0, 18]),
            fur("EarR", "ear", [0.1, 0.16, 0.0], [0, 0, -18]),
            part("EarInL", "ear", "earInner", [-0.12, 0.15, -0.025], [0, 0, 18], scale=0.6),
            part("EarInR", "ear", "earInner", [0.1, 0.15, -0.025], [0, 0, -18], scale=0.6),
            part("EyeL", "ball", "eye", [-0.17, 0.04, -0.15], scale=[0.06, 0.075, 0.04]),
            part("EyeR", "ball", "eye", [0.0, 0.04, -0.17], scale=[0.06, 0.075, 0.04]),
            part("ShineL", "smallBall", "eyeShine", [-0.165, 0.06, -0.175], scale=0.018),
            part("ShineR", "smallBall", "eyeShine", [0.005, 0.06, -0.195], scale=0.018),
            part("WhiskerL1", "whisker", "whisker", [-0.22, -0.06, -0.17], [0, 0, 10]),
            part("WhiskerL2", "whisker", "whisker", [-0.22, -0.09, -0.17], [0, 0, -8]),
            part("WhiskerR1", "whisker", "whisker", [0.06, -0.06, -0.19], [0, 0, -10]),
            part("WhiskerR2", "whisker", "whisker", [0.06, -0.09, -0.19], [0, 0, 8]),
        ]),
        obj("Tail", [0.46, 0.34, 0.05], [0, 0, -40], children=[
            fur("Fur", "tail", [0, 0.32, 0])]),
    ]
    for n, x, z in [("LegFL", -0.3, -0.16), ("LegFR", -0.3, 0.16), ("LegBL", 0.3, -0.16), ("LegBR", 0.3, 0.16)]:
        body_parts.append(fur(n, "leg", [x, 0.12, z]))
    body_parts.append(part("PawFL", "ball", "furLight", [-0.32, 0.02, -0.2], scale=[0.14, 0.07, 0.16]))
    body_parts.append(part("PawBL", "ball", "furLight", [0.3, 0.02, -0.2], scale=[0.14, 0.07, 0.16]))
    body_parts += [foam_spot(i, p) for i, p in enumerate(FOAM)]
    body_parts.append(obj("BugParent", BUG_PATCH, tag="BugParent", layer=L_BUGPARENT, comps=[
        {"type": "BoxCollider", "size": [0.22, 0.24, 0.01], "raycastOnly": True}],
        children=[bug(i, p) for i, p in enumerate(BUGS)]))
    body_parts += [needle(i, p, r) for i, (p, r) in enumerate(zip(NEEDLES, NEEDLE_ROLLS))]
    return obj("PetRoot", PET_ROOT, comps=[{"type": "Animator", "controller": "cat", "transitionTime": 0.4}],
               children=[obj("Cat", children=body_parts)])

animators = {
    # In the needle view the cat looks round at its hind leg and lifts its tail out of the way.
    "cat": {"parameters": ["nailState"], "states": [
        {"name": "needles", "when": {"nailState": True},
         "rotations": {"Cat/Head": [10, -35, -8], "Cat/Tail": [0, 0, -95]}},
        {"name": "idle"}]},
}

# ---------------------------------------------------------------- the room
# The back wall stands beyond the orbit's circle (the soaping view is 3.3 from the cat), so a
# camera turned right round the cat still shows the room, not the inside of the wall.
WALL_Z = 4.0

def room():
    objs = [
        part("Floor", "floor", "floor", [0, 0, 2]),
        part("Wall", "cube", "wall", [0, 3, WALL_Z], scale=[14, 6, 0.2]),
        part("WallLow", "cube", "wallLow", [0, 0.5, WALL_Z - 0.15], scale=[14, 1.0, 0.12]),
        part("Trim", "cube", "trim", [0, 1.02, WALL_Z - 0.2], scale=[14, 0.06, 0.1]),
        part("TableTop", "cube", "tableTop", [0, TABLE_TOP - 0.04, 0.1], scale=[2.4, 0.08, 1.2], layer=L_TABLE,
             comps=[{"type": "BoxCollider", "size": [1, 1, 1]}]),
        part("TableEdge", "cube", "tableEdge", [0, TABLE_TOP - 0.1, 0.1], scale=[2.45, 0.05, 1.25]),
        part("Towel", "cube", "towel", [0.05, TABLE_TOP + 0.005, 0.05], scale=[1.4, 0.01, 0.8]),
        part("Shelf", "cube", "shelf", [1.6, 2.2, WALL_Z - 0.3], scale=[1.4, 0.06, 0.4]),
        part("Bottle1", "bottle", "bottleBlue", [1.2, 2.34, WALL_Z - 0.3]),
        part("Bottle2", "bottle", "bottlePink", [1.45, 2.34, WALL_Z - 0.3]),
        part("Duck", "ball", "duck", [1.85, 2.31, WALL_Z - 0.35], scale=0.2, children=[
            part("Beak", "smallBall", "duckBeak", [-0.45, 0.05, -0.2], scale=[0.5, 0.25, 0.4]),
            part("DuckHead", "ball", "duck", [-0.3, 0.45, 0], scale=0.6)]),
    ]
    for i, (x, z) in enumerate([(-1.1, -0.4), (1.1, -0.4), (-1.1, 0.6), (1.1, 0.6)]):
        objs.append(part("TableLeg%d" % i, "tableLeg", "steel", [x, 0.41, z]))
    return objs

# ---------------------------------------------------------------- tools
SYRINGE_REST = [0.35, 1.85, -0.35]

def syringe():
    # The holder is a root object, so its local position is the world point it is tweened to. The
    # syringe starts 0.5 back from the holder along its forward axis and is pushed in by that much.
    return obj("SyringeHolder", SYRINGE_REST, [0, 0, 0], children=[
        # it moves in its holder only when it is pushed in: the plunger's click
        obj("Syringe", [0, 0, -0.62], comps=[sound("syringe", whileMoving=True, volume=0.9, priority=5)], children=[
            part("Barrel", "barrel", "syringeBody", [0, 0, 0], [90, 0, 0], scale=[1, 0.5, 1]),
            part("Fluid", "fluid", "syringeFluid", [0, 0, 0.04], [90, 0, 0], scale=[1, 0.5, 1]),
            part("Rod", "plungerRod", "plunger", [0, 0, -0.2], [90, 0, 0], scale=[1, 0.5, 1]),
            part("Cap", "plungerCap", "plunger", [0, 0, -0.24], [90, 0, 0]),
            part("Tip", "syringeTip", "needle", [0, 0, 0.2], [90, 0, 0], scale=[1, 0.5, 1])])])

def sponge():
    return obj("Sponge", [-0.9, 1.6, -0.7], active=False,
               comps=[sound("squish", whileMoving=True, interval=0.3, volume=0.8, priority=3)], children=[
        part("Block", "cube", "sponge", [0, 0, -0.06], scale=[0.22, 0.14, 0.12]),
        part("Scrub", "cube", "spongeDark", [0, 0, 0.005], scale=[0.22, 0.14, 0.02])])

def shower():
    # Hangs below the lens of the main camera; its forward axis is the jet's.
    # The shower hisses while the finger is down with it, and stops with the stroke.
    return obj("ShowerHead", [0.13, -0.15, 1.0], [-6, -8, 0], active=False,
               comps=[sound("hiss", loop=True, whilePressed=True, volume=0.5, priority=2)], children=[
        part("Pipe", "showerPipe", "shower", [0.05, -0.2, -0.05], [20, 0, 0]),
        part("Disc", "showerDisc", "showerHead", [0, 0, 0.02], [90, 0, 0]),
        obj("Jet", [0, 0, 0.05], [90, 0, 0], comps=[
            {"type": "ParticleSystem", "material": "water", "emissionRate": 70, "maxParticles": 120, "lifetime": 0.9,
             "speed": 3.0, "size": 0.035, "endSize": 0.06, "colour": [0.6, 0.85, 1, 0.9],
             "endColour": [0.8, 0.95, 1, 0.25], "spreadAngle": 12, "gravity": 0.6}])])

GLASS_Z = -0.75

def glass():
    # Moved in world x and y over the cat; its camera looks straight ahead at the cat.
    # Its parts are on a layer of their own, which the glass camera does not draw.
    return obj("MagnifyingGlass", [-0.2, 1.35, GLASS_Z], layer=L_GLASS, active=False, children=[
        part("Rim", "rim", "glassRim", [0, 0, 0], [90, 0, 0], layer=L_GLASS),
        part("Lens", "lens", "lens", [0, 0, -0.002], layer=L_GLASS),
        part("Handle", "handle", "glassHandle", [0.13, -0.22, 0], [0, 0, 35], layer=L_GLASS),
        obj("GlassCamera", [0, 0, 0], comps=[
            {"type": "Camera", "fieldOfView": 22, "nearClip": 0.05, "farClip": 10, "depth": -1,
             "cullingMask": GLASS_MASK, "clearColour": "#f3e3d3", "targetTexture": "glassView"}])])

def effect_templates():
    return {
        # Bubbles left by the sponge, a short burst that ends its copy.
        "SpongeBubbles": obj("SpongeBubbles", comps=[
            {"type": "ParticleSystem", "material": "foam", "looping": False, "duration": 0.05, "emissionRate": 60,
             "maxParticles": 4, "lifetime": 0.6, "speed": 0.25, "size": 0.035, "endSize": 0.01,
             "colour": [1, 1, 1, 0.95], "endColour": [1, 1, 1, 0.0], "spreadAngle": 70, "gravity": -0.2,
             "endAction": "Destroy"}]),
        # Where a foam spot is rinsed away.
        "RinseSplash": obj("RinseSplash", comps=[
            {"type": "ParticleSystem", "material": "splash", "looping": False, "duration": 0.1, "emissionRate": 200,
             "maxParticles": 20, "lifetime": 0.5, "speed": 0.6, "size": 0.04, "endSize": 0.01,
             "colour": [0.75, 0.9, 1, 1], "endColour": [0.75, 0.9, 1, 0], "spreadAngle": 80, "gravity": 1.5,
             "endAction": "Destroy"}]),
    }

# ---------------------------------------------------------------- cameras
REFERENCE_ASPECT = 0.5625
CAT_CENTRE = world([-0.05, 0.36, 0.0])
ANCHORS = {
    "firstPos": look([0.05, 2.0, -3.25], add(CAT_CENTRE, [0.08, -0.3, 0])),
    "parasiticPosition": look(add(world(BUG_PATCH), [-0.05, 0.12, -0.75]), world(BUG_PATCH)),
    # The glass's search: the whole cat, a little further back than the soaping view.
    "detectParasiticPosition": look([0.1, 2.05, -3.4], add(CAT_CENTRE, [0.12, -0.28, 0])),
    "removalPosition": look(add(world(NEEDLE_CENTRE), [-0.12, 0.3, -0.85]), world(NEEDLE_CENTRE)),
}

# ---------------------------------------------------------------- UI

TOOLS = [("Syringe", "SYRINGE"), ("Sponge", "SPONGE"), ("Shower", "SHOWER"), ("Glass", "GLASS"), ("Needles", "NEEDLES")]
TOOL_Y, TOOL_SIZE, TOOL_GAP = 150, 188, 208

def tool_bar():
    buttons = []
    for i, (name, text) in enumerate(TOOLS):
        x = (i - 2) * TOOL_GAP
        # A tap takes the tool; a drag from the tile takes it and carries it onto the cat.
        buttons.append(el(name, [x, 0], [TOOL_SIZE, TOOL_SIZE], "#ffffffe6", hit=True, comps=with_click([
            {"type": "Button", "target": {"path": "Canvas/ToolBar", "component": "StationToolBar"},
             "operation": "UseTool", "argument": i}, {"type": "ToolTileDrag"}]), children=[
            label("Name", [0, -52], [180, 50], "#00000000", text, 34, "#3a4a5a"),
            el("Icon", [0, 22], [96, 96], "#00000000", children=icon(name)),
            # the treatment done: its tick shows, with a chime
            el("Done", [62, 62], [54, 54], "#43b581", active=False, comps=[sound("chime", playOnEnable=True, volume=0.6,
                                                                                  priority=5)], children=[
                label("Tick", [0, 0], [54, 54], "#00000000", "OK", 30, "#ffffff")])]))
    names = ["Canvas/ToolBar/" + n for n, _ in TOOLS]
    return anchored(el("ToolBar", [540, TOOL_Y], [1060, 220], "#1a2a3a66", children=buttons, comps=[
        {"type": "StationToolBar", "buttons": names, "doneMarks": [n + "/Done" for n in names],
         "idleColour": "#ffffffe6", "activeColour": "#ffd84a", "nextColour": "#9be7b4"}]), BOTTOM)

def icon(name):
    """A few flat shapes that suggest each tool."""
    if name == "Syringe":
        return [el("Barrel", [0, 0], [70, 26], "#9fd3f0"), el("Plunger", [-48, 0], [26, 10], "#3d8fd6"),
                el("Cap", [-62, 0], [8, 30], "#3d8fd6"), el("Tip", [46, 0], [24, 4], "#7b8791")]
    if name == "Sponge":
        return [el("Block", [0, 0], [80, 52], "#ffd84a"), el("Scrub", [0, -20], [80, 12], "#e9b634")]
    if name == "Shower":
        return [el("Head", [10, 18], [64, 22], "#9fb2c2"), el("Pipe", [-26, -10], [14, 48], "#d9e2ea"),
                el("Drop1", [0, -12], [8, 14], "#5fb3f0"), el("Drop2", [20, -20], [8, 14], "#5fb3f0"),
                el("Drop3", [38, -12], [8, 14], "#5fb3f0")]
    if name == "Glass":
        return [el("Rim", [-8, 8], [62, 62], "#3b5b8c"), el("Lens", [-8, 8], [46, 46], "#cfeaff"),
                el("Handle", [26, -28], [14, 40], "#6b3f2a")]
    return [el("Bump", [0, -22], [60, 18], "#f2b28a"), el("Rod1", [-14, 6], [6, 50], "#7b8791"),
            el("Rod2", [14, 10], [6, 56], "#7b8791"), el("Head1", [-14, 32], [14, 14], "#7b8791"),
            el("Head2", [14, 38], [14, 14], "#7b8791")]

def canvas():
    controllers = [
        dict({"type": "InputManager", "origin": "Canvas/Origin", "followerObject": "Canvas/Hand"}),
        {"type": "CleaningStatesController", "layerMask": 1 << L_PET},
        {"type": "BugFinderStatesControllers", "glassCam": "MagnifyingGlass/GlassCamera",
         "layerMask": 1 << L_PET, "layerMask2": 1 << L_BUGS},
        {"type": "RemovalStateController", "layerMask": 1 << L_NEEDLE},
        {"type": "CureStateController"},
    ]
    touch = el("TouchArea", [540, 960], [1080, 1920], "#00000000", visible=False, hit=True, fill=True, comps=controllers)
    status = el("Status", [605, 1790], [790, 120], "#1a2a3ab3", children=[
        label("Text", [0, 0], [770, 100], "#00000000", "", 38, "#ffffff")])
    status["children"][0]["components"][1]["shrinkToFit"] = True
    anchored(status, TOP)
    # Markers at the edges of the play area for foam spots out of view that way ("< 3").
    def marker(name, x):
        return label(name, [x, 960], [150, 120], "#d6336cf0", "", 56, "#ffffff", active=False)
    guide = el("Guide", [540, 960], [10, 10], "#00000000", visible=False, comps=[
        {"type": "FoamGuide", "leftMarker": "Canvas/Guide/Left", "rightMarker": "Canvas/Guide/Right",
         "floor": "Canvas/ToolBar", "ceiling": "Canvas/Status"}], children=[marker("Left", -455), marker("Right", 455)])
    finish = el("FinishPanel", [540, 960], [1080, 1920], "#1a2a3a59", active=False, hit=True, fill=True, children=[
        el("Card", [0, 80], [880, 560], "#fffaf0", children=[
            el("Ribbon", [0, 185], [780, 150], "#ff8a3d", comps=[
                {"type": "TextLabel", "text": "ALL CLEAN!", "fontSize": 100, "colour": "#ffffff"}]),
            label("Message", [0, 30], [800, 100], "#00000000", "The kitty is happy and healthy", 50, "#4a4a5a"),
            label("Summary", [0, -80], [840, 80], "#00000000", "", 27, "#6a6a7a"),
            el("ClinicButton", [0, -185], [540, 150], "#43b581", hit=True, comps=with_click([
                {"type": "TextLabel", "text": "TO THE CLINIC", "fontSize": 56, "colour": "#ffffff"},
                {"type": "SceneOpener"},
                {"type": "Button", "target": {"path": "Canvas/FinishPanel/Card/ClinicButton", "component": "SceneOpener"}, "operation": "Open",
                 "argument": "clinic"}]))])], comps=[finish_fanfare()])
    # Back to the clinic, top left; also on the finish panel.
    back = el("BackDoor", [100, 1790], [160, 140], "#ff8a3de6", hit=True, comps=with_click([
        {"type": "TextLabel", "text": "BACK", "fontSize": 44, "colour": "#ffffff"},
        {"type": "SceneOpener"},
        {"type": "Button", "target": {"path": "Canvas/BackDoor", "component": "SceneOpener"}, "operation": "Open", "argument": "clinic"}]))
    anchored(back, TOP_LEFT)
    # The hand rests above the tool bar and is drawn below the bars and buttons, so it never
    # covers one.
    rest = [540, 690]
    kids = [touch, el("Origin", rest, [40, 40], "#00000000", visible=False), hand(rest), status, tool_bar(), back, guide,
            finish]
    # The sound and vibration switches, under BACK, on the wall above the cat.
    kids[-1:-1] = [anchored(s, TOP_LEFT) for s in audio_switches("Canvas", [100, 1630], 150)]
    return obj("Canvas", comps=[{"type": "Canvas"},
                                {"type": "StationProgress", "statusText": "Canvas/Status/Text",
                                 "summaryText": "Canvas/FinishPanel/Card/Summary", "finishPanel": "Canvas/FinishPanel"}],
               children=kids)

# ---------------------------------------------------------------- the scene
def scene(camera_anchor="firstPos"):
    cam = ANCHORS[camera_anchor]
    objects = [
        obj("Registry", comps=[{"type": "GameManager", "currentPet": "PetRoot/Cat", "magnifyingGlass": "MagnifyingGlass",
            "sponge": "Sponge", "spongeBubbleParticle": "SpongeBubbles", "showerHeading": "Main Camera/ShowerHead",
            "camAnchor": "CamAnchor", "deadBubble": "RinseSplash", "syringe": "SyringeHolder",
            "parasiticPosition": "CameraAnchors/parasiticPosition",
            "detectParasiticPosition": "CameraAnchors/detectParasiticPosition",
            "removalPosition": "CameraAnchors/removalPosition", "firstPos": "CameraAnchors/firstPos"},
            {"type": "SceneGravity", "gravity": [0, -9.81, 0]}]),
        obj("CamAnchor", CAT_CENTRE),
        obj("Main Camera", cam["position"], cam["rotation"], tag="MainCamera",
            comps=[{"type": "Camera", "fieldOfView": 50, "nearClip": 0.05, "farClip": 40, "clearColour": "#f3e3d3",
                    "cullingMask": MAIN_MASK, "referenceAspect": REFERENCE_ASPECT}],
            children=[shower()]),
        obj("Sun", None, [50, 30, 0], comps=[{"type": "Light", "colour": "#fff6e8", "intensity": 0.85,
                                              "ambientColour": [0.52, 0.5, 0.5, 1]}]),
        obj("CameraAnchors", children=[obj(k, v["position"], v["rotation"]) for k, v in ANCHORS.items()]),
    ]
    objects += room()
    objects.append(cat())
    objects += [syringe(), sponge(), glass(), sounds_object()]
    objects.append(canvas())
    return {"name": "station", "materials": materials, "textures": {"glassView": {"renderTarget": [256, 256]},
                                                                     "bubble": {"file": BUBBLE_PICTURE}},
            "meshes": meshes, "animators": animators,
            "templates": effect_templates(), "objects": objects}

if __name__ == "__main__":
    args = sys.argv[1:]
    out = args[0]
    anchor = "firstPos"
    if "--camera" in args: anchor = args[args.index("--camera") + 1]
    with open(out, "w") as f:
        json.dump(scene(anchor), f, indent=1)
        f.write("\n")
    picture = os.path.join(os.path.dirname(os.path.abspath(out)), BUBBLE_PICTURE)
    os.makedirs(os.path.dirname(picture), exist_ok=True)
    write_png(picture, BUBBLE_SIZE, BUBBLE_SIZE, bubble_pixel(BUBBLE_SIZE))
