#!/usr/bin/env python3
"""Writes scenes/tailor.json: the tailor's table, where scissors cut a shirt along dotted paths.

python3 scenes/sources/tailor.py OUT.json

On the table lie a shirt with three dotted cutting lines (left sleeve, hem, right sleeve) and the
path scissors, which run along the current line while the pointer is held; each cut line lets its
piece of the shirt drop away. Around it, set pieces that build themselves at start-up: a fabric
stretched in an embroidery frame (spring-jointed, its middle column cut by gliding scissors), and
on a rail at the back a towel that opens after half a second, a scarf's beaded fringe and a row of
tags that a second pair of gliding scissors lets go. A turntable spins a spool in a corner. The
camera moves in when the scene starts.
"""
import json
import math
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from rig import bone_name, cloth_mesh, cloth_rig  # noqa: E402
from scene_kit import (BOTTOM, TOP, TOP_LEFT, anchored, click, finish_fanfare, node, r3, sound,  # noqa: E402
                       sounds_object, ui_element)

OUT = sys.argv[1]

# ---- the view ------------------------------------------------------------------------------------
CAMERA_POS = (0.0, 7.6, -2.6)   # where camCode takes the camera
CAMERA_PITCH = 54.0
CAMERA_START = (0.0, 9.6, -4.4)  # where it starts, a little higher and further back
CAMERA_START_PITCH = 60.0
CAMERA_FOV = 44.0
REFERENCE_ASPECT = 0.5625        # framed for 9:16; a taller phone sees more table above and below

TABLE_TOP = 0.0
SCISSORS_HEIGHT = 0.07           # the path scissors glide this high over the shirt
SHIRT_Y = 0.012

# The banner on the rail: a grid of spring-jointed pieces hanging from a bar, whose middle row
# ("Orta") the fabric scissors cut, so that its lower half falls behind the table.
BANNER_COLUMNS, BANNER_ROWS = 6, 7
PIECE = 0.12                     # spacing of the pieces
PIECE_SIZE = 0.138               # their side: they overlap a little, so the stretched seams stay closed
PIECE_THICKNESS = 0.012
# Heavy enough that the stiff springs' damping (applied each step as a force) stays stable: a
# piece feels up to four springs' damping, 100 each, and must not lose more than its velocity per
# 1/120 s step.
PIECE_MASS = 3.0
ORTA_ROW = 3
CLOTH_GROUP = 2                  # collision group: the pieces never touch each other or their bar
GRAVITY = -6.0                   # a soft gravity: hanging fabric sways rather than drops

RAIL_Y, RAIL_Z = 1.45, 4.65      # the rail at the back, just beyond the table's edge
TABLE_BACK = 4.4


def mesh(name, shape, material, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None, **extra):
    cs = [{"type": "MeshRenderer", "mesh": shape, "material": material}] + (comps or [])
    return node(name, pos, rot, scale, cs, children, **extra)


# ---- the shirt and its cutting lines -------------------------------------------------------------
BODY_W, BODY_BOTTOM, BODY_TOP = 1.3, 1.45, 3.35
HEM_TOP = 1.8
SHOULDER = (0.65, 3.28)
ARMPIT = (0.65, 2.62)
DOT_SPACING = 0.075


def dotted(a, b):
    """Points from a to b (x, z) about DOT_SPACING apart, both ends included."""
    n = max(1, int(round(math.dist(a, b) / DOT_SPACING)))
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n + 1)]


def cut_path(name, points, active):
    nodes = [mesh("N%d" % i, "dot", "dot", (x, SHIRT_Y + 0.012, z), scale=(1, 0.25, 1)) for i, (x, z) in enumerate(points)]
    return node(name, active=active, children=nodes)


PATHS = [
    ("PathLeftSleeve", dotted((-SHOULDER[0], SHOULDER[1]), (-ARMPIT[0], ARMPIT[1]))),
    ("PathHem", dotted((-BODY_W / 2, HEM_TOP), (BODY_W / 2, HEM_TOP))),
    ("PathRightSleeve", dotted(ARMPIT, SHOULDER)),
]
START = (-1.05, 3.75)
PATH_SCISSORS_SCALE = 0.5
LAST_NODE = PATHS[-1][1][-1]


SLEEVE_Z = 2.88
SLEEVE_X = BODY_W / 2 + 0.3
HEM_Z = (BODY_BOTTOM + HEM_TOP) / 2


def shirt():
    """The garment: its parts lie flat on the table under a clip player with one clip per path."""
    fabric, trim = "shirt", "shirtTrim"

    def sleeve(name, side):
        # its origin at the sleeve's middle, pointing out and down from the shoulder seam
        return node(name, (side * SLEEVE_X, 0, SLEEVE_Z), children=[
            mesh("Cloth", "sleeve", fabric, (0, SHIRT_Y, 0), (0, side * 38, 0)),
            mesh("Cuff", "cuff", trim, (side * 0.25, SHIRT_Y + 0.004, -0.19), (0, side * 38, 0)),
        ])

    body_h = BODY_TOP - HEM_TOP
    parts = [
        mesh("Body", "box", fabric, (0, SHIRT_Y, HEM_TOP + body_h / 2), scale=(BODY_W, 0.02, body_h)),
        mesh("Collar", "collar", trim, (0, SHIRT_Y + 0.01, BODY_TOP - 0.05), scale=(1, 0.35, 0.8)),
        mesh("Pocket", "box", trim, (0.32, SHIRT_Y + 0.006, 2.85), scale=(0.26, 0.02, 0.28)),
        node("Hem", (0, 0, HEM_Z), children=[
            mesh("Cloth", "hem", fabric, (0, SHIRT_Y, 0)),
            mesh("Band", "band", trim, (0, SHIRT_Y + 0.004, BODY_BOTTOM + 0.05 - HEM_Z)),
        ]),
        sleeve("LeftSleeve", -1),
        sleeve("RightSleeve", 1),
    ]
    return node("Garment", comps=[{"type": "ClipPlayer", "clips": ["dropLeftSleeve", "dropHem", "dropRightSleeve"]}],
                children=parts)


def drop_clip(path, base, out):
    """The cut piece lifts, slides off the table's edge (out) and falls, tumbling."""
    bx, by, bz = base
    ox, oz = out

    def at(dx, dy, dz):
        return r3((bx + dx, by + dy, bz + dz))
    return {"looping": False, "tracks": [
        {"path": path, "channel": "position", "keys": [
            [0, at(0, 0, 0)], [0.3, at(ox * 0.15, 0.12, oz * 0.15)], [0.9, at(ox * 1.6, 0.1, oz * 1.6)],
            [1.5, at(ox * 2.3, -2.6, oz * 2.3)]]},
        {"path": path, "channel": "rotation", "keys": [
            [0, [0, 0, 0]], [0.3, [0, 0, 0]], [0.9, r3((oz * 8, 0, -ox * 10))], [1.5, r3((oz * 50, 0, -ox * 70))]]},
    ]}


CLIPS = {
    "dropLeftSleeve": drop_clip("LeftSleeve", (-SLEEVE_X, 0, SLEEVE_Z), (-1, 0)),
    "dropHem": drop_clip("Hem", (0, 0, HEM_Z), (0.35, -1)),
    "dropRightSleeve": drop_clip("RightSleeve", (SLEEVE_X, 0, SLEEVE_Z), (1, 0)),
}


def blade_pair(name, scale, comps, pos, rot):
    """Scissors lying flat, blades along +z (their forward axis), slightly open."""
    def blade(sign):
        return node("Blade" + ("R" if sign > 0 else "L"), (0, 0, 0), (0, sign * 9, 0), children=[
            mesh("Edge", "blade", "steel", (0, 0, 0.42), scale=(0.1, 0.03, 0.62)),
            mesh("Shank", "box", "steel", (0, 0, 0.04), scale=(0.06, 0.03, 0.2)),
            mesh("Handle", "handle", "handle", (sign * 0.08, 0, -0.22), (0, 0, 0), scale=(1.0, 0.9, 1.0)),
        ])
    kids = [blade(1), blade(-1), mesh("Screw", "screw", "screw", (0, 0.02, 0.05))]
    return node(name, pos, rot, scale, comps, kids)


def path_scissors():
    comps = [
        {"type": "MakasPAthFollowMech", "startPoint": "StartPoint", "paths": [p[0] for p in PATHS],
         "clips": ["dropLeftSleeve", "dropHem", "dropRightSleeve"], "kiyafetAnim": "Garment"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        # at the blades' meeting point, where the cut is made
        {"type": "BoxCollider", "isTrigger": True, "size": r3([0.04 / PATH_SCISSORS_SCALE, 0.1 / PATH_SCISSORS_SCALE, 0.04 / PATH_SCISSORS_SCALE])},
        # snip, snip while they cut along a line; a chime as each line is done and its piece drops
        sound("snip", whileMoving=True, interval=0.26, volume=0.6, priority=3),
        sound("chime", watch={"path": "Makas", "component": "MakasPAthFollowMech"}, watchField="pathindex",
              watchChange="Rises", volume=0.5, priority=5),
    ]
    return blade_pair("Makas", PATH_SCISSORS_SCALE, comps, (START[0], SCISSORS_HEIGHT, START[1]), (0, 150, 0))


def finishers():
    x, z = LAST_NODE
    box = {"type": "BoxCollider", "isTrigger": True, "size": [0.06, 0.3, 0.06]}
    return [node("Finisher", (x, SCISSORS_HEIGHT, z), comps=[box]),
            node("PerfectFinisher", (x, SCISSORS_HEIGHT, z), comps=[dict(box)])]


# ---- the banner: spring-jointed fabric ------------------------------------------------------------
BANNER_X = 0.3


def banner_piece_name(r, c):
    return "Orta" if r == ORTA_ROW else "P%d_%d" % (r, c)


def banner():
    """Hangs from a fixed bar under the rail. Each piece holds the piece below it and the one to its
    right; the bar holds the top row. Before the first frame JointAyar tunes the springs, lets the
    pieces go and lays a seamless patch over each middle piece."""
    root = "Rail/Banner"
    width = (BANNER_COLUMNS - 1) * PIECE
    pin = {"type": "SpringJoint", "spring": 1000, "damper": 100, "maxDistance": 0.001, "tolerance": 0.001}

    # grouped by column, so that each column's middle piece "Orta" has a path of its own
    def path(r, c):
        return root + "/Column%d/%s" % (c, banner_piece_name(r, c))

    bar_pins = [dict(pin, connectedBody=path(0, c)) for c in range(BANNER_COLUMNS)]
    bar = mesh("BannerBar", "bannerBar", "steel", (BANNER_X, -0.05, 0), comps=[
        {"type": "Rigidbody", "isKinematic": True},
        {"type": "BoxCollider", "size": [width + 0.2, 0.03, 0.03], "collisionGroup": CLOTH_GROUP}] + bar_pins)

    columns = []
    for c in range(BANNER_COLUMNS):
        column = []
        x = (c - (BANNER_COLUMNS - 1) / 2) * PIECE
        for r in range(BANNER_ROWS):
            springs = []
            if c + 1 < BANNER_COLUMNS:
                springs.append(path(r, c + 1))
            if r + 1 < BANNER_ROWS:
                springs.append(path(r + 1, c))
            comps = [
                {"type": "MeshRenderer", "mesh": "piece", "material": "banner" if (r + c) % 2 else "bannerAlt"},
                # The pieces only slide: turning under such stiff springs, whose damping is
                # applied as a force each step, would not stay stable.
                {"type": "Rigidbody", "mass": PIECE_MASS, "isKinematic": True, "freezeRotationX": True, "freezeRotationZ": True},
                {"type": "BoxCollider", "size": [PIECE_SIZE, PIECE_SIZE, PIECE_THICKNESS], "collisionGroup": CLOTH_GROUP},
            ] + [{"type": "SpringJoint", "connectedBody": s} for s in springs]
            if r == BANNER_ROWS - 1 and c == 0:
                # a spring that holds on to nothing: the tuner removes it before the first frame
                comps.append({"type": "SpringJoint"})
            # alternate depths, so that the overlapping edges never fight over the same pixels
            z = 0.002 if (r + c) % 2 else 0.0
            column.append(node(banner_piece_name(r, c), (0, -r * PIECE, z), comps=comps))
        columns.append(node("Column%d" % c, (x, 0, 0), children=column))
    fabric = node("Banner", (BANNER_X, -0.12, 0), comps=[{"type": "JointAyar", "kumasSeamless": "SeamPatch", "spawnParca": True}],
                  children=columns)
    return bar, fabric


def seam_template():
    # The tuner gives each copy the world angles (90, 0, 0) and lays it over a middle piece: the
    # patch inside turns back upright, to cover the hanging seam, with a stitched line across it.
    return node("SeamPatch", children=[
        mesh("Patch", "seamPatch", "seam", (0, 0, 0), rot=(-90, 0, 0), children=[
            mesh("Stitch", "stitch", "stitch", (0, 0, -0.006))])])


def gliders():
    # The fabric scissors: along the banner's middle row, in through its left edge and out past
    # its right one.
    # the middle row's height once the banner has settled on its springs (it stretches about a
    # third of a piece's height above that row)
    y = RAIL_Y - 0.12 - ORTA_ROW * PIECE - 0.13
    z = RAIL_Z
    left = BANNER_X - (BANNER_COLUMNS - 1) / 2 * PIECE
    # They fly in first, a lap over the rail's left half (about 3 s), so the banner is seen whole.
    lap = [(-1.7, RAIL_Y + 0.5), (-1.3, RAIL_Y + 0.75), (-0.9, RAIL_Y + 0.8), (-0.5, RAIL_Y + 0.7), (-0.2, RAIL_Y + 0.45),
           (-0.35, RAIL_Y + 0.15), (-0.6, y + 0.12), (left - PIECE * 2.5, y)]
    cut_nodes = [node("Fly%d" % i, (lx, ly, z - 0.05)) for i, (lx, ly) in enumerate(lap)]
    cut_nodes += [node("G%d" % i, (left - PIECE * 1.5 + i * PIECE, y, z)) for i in range(BANNER_COLUMNS + 3)]
    scale = 0.2
    fabric_cutter = blade_pair("FabricScissors", scale, [
        {"type": "MakasPath3d", "paths": ["FabricCut"], "currentNode": "FabricCut/Fly0"},
        # only the middle pieces go: the rows above and below overlap them
        {"type": "Kesici", "ortakeser": True},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        # (standing, blades in the banner's plane: their local x, y, z are the world's y, z, x)
        # short along the way, tall and deep enough for a banner that sways
        {"type": "BoxCollider", "isTrigger": True, "size": r3((0.16 / scale, 0.3 / scale, 0.06 / scale))},
    ], (-2.3, RAIL_Y + 0.3, z - 0.05), (0, 90, 90))

    tag_nodes = [node("T%d" % i, (TAG_X0 + i * TAG_STEP, RAIL_Y - 0.06, RAIL_Z)) for i in range(len(TAG_COLOURS))]
    tag_cutter = blade_pair("TagScissors", 0.2, [
        {"type": "MakasPath3d", "paths": ["TagCut"], "currentNode": "TagCut/T0"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [0.4, 0.4, 0.4]},
    ], (TAG_X0 - 0.5, RAIL_Y - 0.06, RAIL_Z), (0, 90, 0))
    return [node("FabricCut", children=cut_nodes), fabric_cutter, node("TagCut", children=tag_nodes), tag_cutter]


# ---- the rail: a towel that opens, a scarf's fringe, tags ----------------------------------------
TOWEL_COLUMNS, TOWEL_ROWS, TOWEL_SIZE = 4, 5, (0.55, 0.75)
TOWEL_X = -0.75
SCARF_X = -1.42
FRINGE_KNOTS, FRINGE_BEADS, BEAD_STEP = 5, 4, 0.065
TAG_X0, TAG_STEP = 0.92, 0.24
TAG_COLOURS = ["tagRed", "tagYellow", "tagGreen", "tagBlue"]


def towel():
    path = "Rail/Towel"

    def bones(r, c, columns, rows):
        comps = [{"type": "Rigidbody", "mass": 0.2, "drag": 1.5, "angularDrag": 2.0, "isKinematic": True},
                 {"type": "SphereCollider", "radius": 0.05, "isTrigger": True, "collisionGroup": 3}]
        if r == 0:
            comps.append({"type": "ConfigurableJoint"})  # held at its place on the rail, free to turn
        else:
            above = "/".join(bone_name(k, c) for k in range(r))
            comps.append({"type": "ConfigurableJoint", "connectedBody": path + "/" + above})
        return comps

    # Held out flat behind the rail until it opens and swings down.
    return cloth_rig("Towel", "towel", "towel", TOWEL_COLUMNS, TOWEL_ROWS, TOWEL_SIZE,
                     position=(TOWEL_X, -0.04, 0), rotation=(-78, 0, 0), bone_components=bones,
                     components=[{"type": "KumasRiggedVers"}], path=path)


def scarf():
    width, height = 0.45, 0.6
    knots = []
    for k in range(FRINGE_KNOTS):
        x = (k / (FRINGE_KNOTS - 1) - 0.5) * (width - 0.06)
        bead = None
        # the beads start lifted towards the camera, so the fringe swings down at the start
        for b in reversed(range(FRINGE_BEADS)):
            kids = [bead] if bead else None
            bead = mesh("Bead%d" % b, "bead", "bead" if b < FRINGE_BEADS - 1 else "beadEnd",
                        (0, -BEAD_STEP * 0.5, -BEAD_STEP * 0.85) if b > 0 else (0, -0.02, -0.03), children=kids)
        knots.append(mesh("Knot%d" % k, "knot", "scarfEdge", (x, 0, 0), children=[bead]))
    cloth = mesh("Cloth", "box", "scarf", (0, -height / 2, 0), scale=(width, height, 0.02))
    stripes = [mesh("Stripe%d" % i, "box", "scarfEdge", (0, -0.12 - 0.16 * i, -0.012), scale=(width, 0.04, 0.004))
               for i in range(3)]
    return node("Scarf", (SCARF_X, -0.03, 0), children=[cloth] + stripes + [
        node("Fringe", (0, -height, 0), comps=[{"type": "Jointer"}], children=knots)])


# the bodies the tags' joints would bring, with some drag so that a freed tag stops swinging
TAG_BODY = {"type": "Rigidbody", "mass": 0.3, "drag": 2, "angularDrag": 2}


def tags():
    out = []
    for i, colour in enumerate(TAG_COLOURS):
        out.append(mesh("Tag%d" % i, "ring", "steel", (TAG_X0 + i * TAG_STEP - 0.0, -0.06, 0), comps=[
            {"type": "Rigidbody", "isKinematic": True, "mass": 0.3, "drag": 2, "angularDrag": 2}, {"type": "MainJoints"}], children=[
            # sticking out towards the camera while held
            mesh("String", "tagString", "string", (0, 0, -0.06), comps=[TAG_BODY], children=[
                mesh("Label", "tagLabel", colour, (0, 0, -0.14), comps=[TAG_BODY])])]))
    return out


def rail():
    bar, fabric = banner()
    return node("Rail", (0, RAIL_Y, RAIL_Z), children=[
        mesh("Bar", "rod", "steel", (0, 0, 0), (0, 0, 90)),
        mesh("PostLeft", "post", "steel", (-1.88, -RAIL_Y / 2 - 0.6, 0)),
        mesh("PostRight", "post", "steel", (1.88, -RAIL_Y / 2 - 0.6, 0)),
        scarf(), towel(), bar, fabric, *tags()])


# ---- the turntable ---------------------------------------------------------------------------------
def sewing_box():
    """A tape measure and two spools at the table's near left corner."""
    return node("SewingBox", (-1.25, 0, 0.95), children=[
        mesh("TapeCase", "tapeCase", "tapeCase", (0, 0.07, 0)),
        mesh("Tape", "box", "tape", (0.32, 0.004, -0.05), (0, -12, 0), scale=(0.55, 0.006, 0.06)),
        mesh("SpoolA", "spool", "spool", (0.28, 0.18, 0.32), children=[mesh("Thread", "thread", "threadBlue", (0, 0, 0))]),
        mesh("SpoolB", "spool", "spool", (0.05, 0.18, 0.42), children=[mesh("Thread", "thread", "threadGreen", (0, 0, 0))]),
    ])


def turntable():
    return node("Turntable", (1.3, 0.0, 0.95), comps=[{"type": "SimpleRotator", "speed": 30}], children=[
        mesh("Plate", "plate", "turntable", (0, 0.03, 0)),
        mesh("Spool", "spool", "spool", (0.12, 0.22, 0.0)),
        mesh("Thread", "thread", "threadRed", (0.12, 0.22, 0.0)),
        mesh("Pincushion", "cushion", "cushion", (-0.14, 0.1, 0.06), scale=(1, 0.7, 1)),
    ])


# ---- the table and the room -------------------------------------------------------------------
def setting():
    return [
        node("Main Camera", CAMERA_START, (CAMERA_START_PITCH, 0, 0), tag="MainCamera", comps=[
            {"type": "Camera", "fieldOfView": CAMERA_FOV, "nearClip": 0.3, "farClip": 60, "clearColour": "#3a4256",
             "referenceAspect": REFERENCE_ASPECT},
            {"type": "camCode", "pos1": "CameraAnchor"}]),
        node("CameraAnchor", CAMERA_POS, (CAMERA_PITCH, 0, 0)),
        node("Sun", rot=(52, -28, 0), comps=[{"type": "Light", "intensity": 0.85, "ambientColour": [0.45, 0.44, 0.47, 1]}]),
        node("Table", children=[
            mesh("Top", "box", "table", (0, TABLE_TOP - 0.1, (TABLE_BACK - 3.5) / 2), scale=(4.0, 0.2, TABLE_BACK + 3.5)),
            mesh("Mat", "box", "mat", (0, TABLE_TOP + 0.002, 2.45), scale=(3.1, 0.004, 3.0)),
            # what falls past the table lands on the floor, out of sight below its edge
            mesh("Floor", "box", "floor", (0, -2.45, 4), scale=(14, 0.1, 16), comps=[
                {"type": "PlaneCollider", "center": [0, 0.5, 0]}]),
            mesh("Wall", "box", "wall", (0, 1.0, 6.6), scale=(14, 7, 0.2)),
            mesh("Skirting", "box", "skirting", (0, -2.25, 6.45), scale=(14, 0.3, 0.1)),
            *[mesh("Tick%d" % i, "box", "matLine", (-1.5 + i * 0.25, TABLE_TOP + 0.005, 0.98), scale=(0.012, 0.004, 0.12 if i % 2 else 0.2))
              for i in range(13)],
        ]),
    ]


# ---- UI ---------------------------------------------------------------------------------------------


def opener(scene):
    return {"type": "Button", "target": {"path": "Canvas", "component": "SceneOpener"}, "operation": "Open", "argument": scene}


def opening(scene):
    """A button's bindings: its click, then the scene it opens."""
    return [click(), opener(scene)]


def ui():
    bar = ui_element("PathBar", (540, 1790), (560, 96), "#ffffffc0", comps=[
        {"type": "ProgressBar", "fill": "Canvas/PathBar/Fill", "width": 300}], children=[
        ui_element("Fill", (-150, -20), (0, 22), "#ff8c42", visible=False),
        ui_element("Word", (0, 16), (520, 60), "#00000000", text="CUT THE SHIRT", font=44, text_colour="#2e5e7e"),
    ])
    back = ui_element("BackButton", (100, 1790), (160, 140), "#ffffffd0", text="BACK", font=36, text_colour="#2e5e7e",
                      hit=True, comps=opening("clinic"))
    hint = ui_element("Hint", (540, 250), (900, 100), "#1a2a3ab3", text="Hold anywhere to cut along the dots", font=46)
    anchored(bar, TOP)
    anchored(back, TOP_LEFT)
    anchored(hint, BOTTOM)
    panel = ui_element("FinishPanel", (540, 960), (1080, 1920), "#12405c99", hit=True, fill=True, active=False,
                       comps=[finish_fanfare()], children=[
        ui_element("Title", (0, 330), (1000, 220), "#ffffff00", text="ALL CUT!", font=120),
        ui_element("Subtitle", (0, 160), (900, 90), "#ffffff00", text="the shirt is ready for its new owner", font=48),
        ui_element("BackButton", (0, -240), (520, 170), "#2ecc71", text="BACK", font=88, hit=True, comps=opening("clinic")),
        ui_element("AgainButton", (0, -460), (420, 150), "#ffffffd0", text="AGAIN", font=64, text_colour="#2e5e7e",
                   hit=True, comps=opening("tailor")),
    ])
    return {"name": "Canvas", "components": [{"type": "Canvas", "drawOrder": 1}, {"type": "SceneOpener"}],
            "children": [bar, back, hint, panel]}


def director():
    return node("Director", comps=[{"type": "TailorDirector", "scissors": "Makas", "perfectFinisher": "PerfectFinisher",
                                    "finishPanel": "Canvas/FinishPanel", "title": "Canvas/FinishPanel/Title",
                                    "progress": "Canvas/PathBar", "gravity": [0, GRAVITY, 0], "panelDelay": 1.0,
                                    "perfectTitle": "PERFECT CUT!", "finishedTitle": "ALL CUT!"}])


def main():
    objects = [director()] + setting() + [
        shirt(),
        node("StartPoint", (START[0], 0, START[1])),
        *[cut_path(name, points, i == 0) for i, (name, points) in enumerate(PATHS)],
        *finishers(),
        path_scissors(),
        *gliders(),
        rail(),
        turntable(),
        sewing_box(),
        ui(),
        sounds_object(),
    ]
    scene = {
        "name": "tailor",
        "materials": {
            "table": {"colour": "#b98552"}, "mat": {"colour": "#3f7f6a"}, "matLine": {"colour": "#d9efe6"},
            "floor": {"colour": "#6b5546"}, "wall": {"colour": "#d9cbb6"}, "skirting": {"colour": "#a08c74"},
            "tape": {"colour": "#f4d35e"}, "tapeCase": {"colour": "#d1495b"}, "pin": {"colour": "#d9d9d9"},
            "shirt": {"colour": "#7fb2e5"}, "shirtTrim": {"colour": "#5a8fc6"}, "dot": {"colour": "#1f2733", "unlit": True},
            "steel": {"colour": "#aab6c2"}, "handle": {"colour": "#f0a020"}, "screw": {"colour": "#6f7b86"},
            "banner": {"colour": "#f2b8cc"}, "bannerAlt": {"colour": "#f6cad8"},
            "seam": {"colour": "#f4c1d2"}, "stitch": {"colour": "#9c3d63"},
            "towel": {"colour": "#f4c542"}, "scarf": {"colour": "#8f5fbf"}, "scarfEdge": {"colour": "#f1e3ff"},
            "bead": {"colour": "#f1e3ff"}, "beadEnd": {"colour": "#ffb347"}, "string": {"colour": "#efe6d8"},
            "tagRed": {"colour": "#e74c3c"}, "tagYellow": {"colour": "#f1c40f"}, "tagGreen": {"colour": "#2ecc71"},
            "tagBlue": {"colour": "#3498db"}, "tagPurple": {"colour": "#9b59b6"},
            "turntable": {"colour": "#55606e"}, "spool": {"colour": "#e8d6b5"}, "threadRed": {"colour": "#d63447"},
            "threadBlue": {"colour": "#3b6fd6"}, "threadGreen": {"colour": "#3fae6a"},
            "cushion": {"colour": "#e0577a"},
        },
        "meshes": {
            "box": "box",
            "piece": {"generator": "box", "size": [PIECE_SIZE, PIECE_SIZE, PIECE_THICKNESS]},
            "seamPatch": {"generator": "box", "size": [PIECE + 0.002, PIECE_SIZE + 0.02, 0.004]},
            "stitch": {"generator": "box", "size": [PIECE * 0.6, 0.012, 0.003]},
            "bannerBar": {"generator": "box", "size": [(BANNER_COLUMNS - 1) * PIECE + 0.2, 0.03, 0.03]},
            "sleeve": {"generator": "box", "size": [0.78, 0.02, 0.62]},
            "cuff": {"generator": "box", "size": [0.16, 0.02, 0.62]},
            "hem": {"generator": "box", "size": [BODY_W, 0.02, HEM_TOP - BODY_BOTTOM]},
            "band": {"generator": "box", "size": [BODY_W, 0.02, 0.1]},
            "tagString": {"generator": "box", "size": [0.012, 0.012, 0.12]},
            "tagLabel": {"generator": "box", "size": [0.15, 0.012, 0.16]},
            "dot": {"generator": "cylinder", "radius": 0.018, "height": 0.02, "segments": 10},
            "collar": {"generator": "torus", "radius": 0.22, "tube": 0.045, "segments": 24, "sides": 8},
            "blade": {"generator": "sphere", "radius": 0.5, "segments": 12, "rings": 8},
            "handle": {"generator": "torus", "radius": 0.1, "tube": 0.03, "segments": 16, "sides": 6},
            "screw": {"generator": "cylinder", "radius": 0.035, "height": 0.03, "segments": 10},
            "rod": {"generator": "cylinder", "radius": 0.025, "height": 3.8, "segments": 10},
            "post": {"generator": "cylinder", "radius": 0.03, "height": RAIL_Y + 1.2, "segments": 8},
            "towel": cloth_mesh(TOWEL_COLUMNS, TOWEL_ROWS, TOWEL_SIZE, 3),
            "knot": {"generator": "sphere", "radius": 0.018, "segments": 8, "rings": 6},
            "bead": {"generator": "sphere", "radius": 0.022, "segments": 8, "rings": 6},
            "ring": {"generator": "torus", "radius": 0.035, "tube": 0.01, "segments": 12, "sides": 5},
            "plate": {"generator": "cylinder", "radius": 0.36, "height": 0.06, "segments": 28},
            "tapeCase": {"generator": "cylinder", "radius": 0.16, "height": 0.14, "segments": 20},
            "spool": {"generator": "cylinder", "radius": 0.09, "height": 0.36, "segments": 16},
            "thread": {"generator": "cylinder", "radius": 0.1, "height": 0.26, "segments": 16},
            "cushion": {"generator": "sphere", "radius": 0.13, "segments": 14, "rings": 10},
        },
        "clips": CLIPS,
        "templates": {"SeamPatch": seam_template()},
        "objects": objects,
    }
    with open(OUT, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


main()
