#!/usr/bin/env python3
"""Writes scenes/rescue.json: the rope rescue on the beach (turtle and dolphin, ropes, scissors, UI).

python3 scenes/sources/rescue.py OUT.json [--preview [--dolphin]]   (--preview leaves out the rescue classes and shows the turtle, or the dolphin)
"""
import json
import math
import sys

from scene_kit import BOTTOM_LEFT, TOP, TOP_LEFT, anchored, click, finish_fanfare, node, r3, sound, sounds_object, ui_element

PREVIEW = "--preview" in sys.argv
OUT = sys.argv[1]

SEGMENT_LAYER = 27
SURFACE_LAYER = 28   # what the scissors' ray lands on: animal bodies (triggers) and the sand
WALL_LAYER = 29      # invisible walls that keep fallen segments in view

CAMERA_POS = (0.0, 10.5, -3.6)
CAMERA_PITCH = 53.5
CAMERA_FOV = 42.0
# The view is framed for a 9:16 phone; a taller phone keeps its width and sees more sand.
REFERENCE_ASPECT = 0.5625
ANIMAL_POS = (0.0, 0.0, 6.4)
DOLPHIN_POS = (-0.15, 0.0, 0.9)   # inside Animals
DOLPHIN_YAW = -24.0
DOLPHIN_SCALE = 0.8

ROPE_RADIUS = 0.095
SEG_SPACING = 0.23
SEG_MASS = 8.0
# how far a rope bends at each joint from its draped shape once it is cut (degrees): the segments of
# a rope do not collide with each other, so this is what keeps a fallen rope in long curves
BEND_LIMIT = 25.0


def mesh(name, material, pos=(0, 0, 0), rot=None, scale=None, layer=None, trigger=False, comps=None, children=None):
    o = {"name": name, "position": r3(pos)}
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale) if isinstance(scale, (list, tuple)) else scale
    cs = [{"type": "MeshRenderer", "mesh": material[0], "material": material[1]}]
    if trigger:
        o["layer"] = SURFACE_LAYER
        # only the scissors' ray needs these surfaces: ray-cast-only, so the segments lying on and
        # falling through the animal cost no contact work against their triangles
        cs.append({"type": "MeshCollider", "isTrigger": True, "raycastOnly": True})
    if layer is not None:
        o["layer"] = layer
    if comps:
        cs += comps
    o["components"] = cs
    if children:
        o["children"] = children
    return o


# ---- a small yaw-only forward kinematics for draping ropes over the closed pose -------------------
def yaw_rot(p, deg):
    a = math.radians(deg)
    x, z = p
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


class Ellipse:
    """A part seen from above: centre (x, z), yaw, half axes, base and top height."""

    def __init__(self, cx, cz, yaw, rx, rz, ybase, ytop):
        self.cx, self.cz, self.yaw, self.rx, self.rz, self.ybase, self.ytop = cx, cz, yaw, rx, rz, ybase, ytop

    def top(self, x, z):
        # into the part's frame: inverse yaw
        lx, lz = yaw_rot((x - self.cx, z - self.cz), -self.yaw)
        q = (lx / self.rx) ** 2 + (lz / self.rz) ** 2
        if q >= 1.0:
            return None
        return self.ybase + (self.ytop - self.ybase) * math.sqrt(1.0 - q)


def chain_parts(start, yaw0, links):
    """links: list of (offset_x along the link, yaw added at the joint, part: (cx, rx, rz, yc, ry)).
    Returns ellipses of each part placed along a yaw chain."""
    parts = []
    pos = start
    yaw = yaw0
    for joint_offset, joint_yaw, part in links:
        # the joint sits joint_offset along the previous link direction
        dx, dz = yaw_rot((joint_offset, 0.0), yaw)
        pos = (pos[0] + dx, pos[1] + dz)
        yaw += joint_yaw
        if part:
            cx, rx, rz, yc, ry = part
            px, pz = yaw_rot((cx, 0.0), yaw)
            parts.append(Ellipse(pos[0] + px, pos[1] + pz, yaw, rx, rz, yc, yc + ry))
    return parts


def drape(parts, a, b, extra=0.02):
    """Points SEG_SPACING apart (in 3D) along a straight line (seen from above) from a to b, lying on
    the parts or on the sand."""
    dense = drape_dense(parts, a, b, extra)
    total = sum(math.dist(dense[i], dense[i + 1]) for i in range(len(dense) - 1))
    n = max(2, int(round(total / SEG_SPACING)))
    step = total / n
    out = [dense[0]]
    walked, target = 0.0, step
    for i in range(len(dense) - 1):
        p, q = dense[i], dense[i + 1]
        d = math.dist(p, q)
        while d > 0 and walked + d >= target - 1e-9 and len(out) < n:
            t = (target - walked) / d
            out.append([p[k] + (q[k] - p[k]) * t for k in range(3)])
            target += step
        walked += d
    out.append(dense[-1])
    return out


def drape_dense(parts, a, b, extra):
    length = math.dist(a, b)
    n = max(2, int(round(length / 0.02)))
    pts = []
    for i in range(n + 1):
        t = i / n
        x = a[0] + (b[0] - a[0]) * t
        z = a[1] + (b[1] - a[1]) * t
        # the highest point of the parts around this sample, so that a segment bridges the curve
        # between two samples instead of cutting into it
        h = 0.0
        for k in range(-3, 4):
            tt = t + k / (6.0 * n)
            sx = a[0] + (b[0] - a[0]) * tt
            sz = a[1] + (b[1] - a[1]) * tt
            for p in parts:
                y = p.top(sx, sz)
                if y is not None:
                    h = max(h, y)
        pts.append([x, h + ROPE_RADIUS + extra, z])
    # a rope does not dip between two high points: keep each point at least as high as the lower
    # of its neighbours' maxima on both sides (a taut rope over a gap)
    ys = [p[1] for p in pts]
    for i in range(len(pts)):
        left = max(ys[: i + 1])
        right = max(ys[i:])
        pts[i][1] = max(ys[i], min(left, right) - 0.0)
    return pts


def euler_y_along(d):
    """Euler angles (degrees, Z then X then Y) that turn local +Y along d."""
    l = math.sqrt(d[0] ** 2 + d[1] ** 2 + d[2] ** 2)
    dx, dy, dz = d[0] / l, d[1] / l, d[2] / l
    theta = math.degrees(math.acos(max(-1.0, min(1.0, dy))))
    phi = math.degrees(math.atan2(dx, dz))
    return (theta, phi, 0.0)


ALL_SEGMENTS = []   # (world point) for the screen check
ROPE_GROUPS = []    # one collision group per rope, numbered from 1


def rope(name, root_path, pts, to_world):
    """A rope object under the animal with its segments; returns (object, rope path)."""
    path = root_path + "/" + name
    segs = []
    n = len(pts)
    # the segments of one rope never collide with each other: a fallen rope lies in a heap of its
    # own segments, and testing those pairs at every step was most of the physics work of the rope
    # scene; the joints' bend limit (BEND_LIMIT) keeps the rope from folding onto itself instead
    ROPE_GROUPS.append(path)
    group = len(ROPE_GROUPS)
    renderers = []
    for i, p in enumerate(pts):
        prev_p = pts[i - 1] if i > 0 else None
        next_p = pts[i + 1] if i + 1 < n else None
        a = prev_p if prev_p else p
        b = next_p if next_p else p
        d = (b[0] - a[0], b[1] - a[1], b[2] - a[2])
        rot = euler_y_along(d)
        seg_name = "S%d" % i
        # each segment is joined to the one before it; the first has none, so its joint holds the
        # same link to the second as the second's own (the scissors' cut takes both, so a cut on
        # either parts the rope there)
        if i == 0:
            other, neighbour = "S1", next_p
            sign = 1.0
        else:
            other, neighbour = "S%d" % (i - 1), prev_p
            sign = -1.0
        half = math.dist(p, neighbour) * 0.5
        comps = [
            {"type": "MeshRenderer", "mesh": "ropeSegment", "material": "rope"},
            {"type": "Rigidbody", "mass": SEG_MASS, "drag": 2.5, "angularDrag": 3.0, "isKinematic": True},
            {"type": "MeshCollider", "friction": 0.8, "collisionGroup": group},
            {"type": "ConfigurableJoint", "connectedBody": path + "/" + other, "anchor": [0, round(sign * half, 4), 0],
             "angularXMotion": "Limited", "angularZMotion": "Limited", "angularLimit": BEND_LIMIT},
        ]
        segs.append({"name": seg_name, "tag": "Kesilebilir", "layer": SEGMENT_LAYER, "position": r3(p),
                     "rotation": r3(rot), "components": comps})
        renderers.append(path + "/" + seg_name)
        ALL_SEGMENTS.append(to_world(p))
    comps = []
    if not PREVIEW:
        comps.append({"type": "RopeMaterial", "ChangeColorMesh": renderers,
                      "clr": "#ff6a2b", "clr2": "#ffd447", "colorSon3": "#9b8b73",
                      "lerpTime": 0.12, "TimerTime": 0.45, "normal": True, "yan1": False})
        # the cut: the rope can no longer be cut; a snip and a buzz of the phone
        comps.append(sound("snip", watch={"path": path, "component": "RopeMaterial"}, watchField="Kesilebilir",
                           watchChange="Falls", volume=0.9, priority=6, vibration=30))
    return {"name": name, "components": comps, "children": segs}, path


# ---- the turtle ---------------------------------------------------------------------------------
SHELL = ("shell", "shell")
SCUTE = ("scute", "scute")
SKIN = ("sphere", "skin")
EYE = ("eye", "eye")
BELLY = ("sphere", "plastron")

T = "Animals/Turtle"

# bone placements (turtle's local space): (position, closed yaw, second joint scene yaw, open yaws)
T_FRONT = {"R": ((1.05, 0.32, 1.0), 1), "L": ((-1.05, 0.32, 1.0), -1)}
FRONT_CLOSED, FRONT_OPEN, FRONT2_CLOSED, FRONT2_OPEN = 36.0, -32.0, 34.0, -14.0
HIND_CLOSED, HIND2_CLOSED, HIND2_OPEN = 28.0, 52.0, -30.0


def flipper(side, sign):
    pos = T_FRONT[side][0]
    bone = "SagEl" if side == "R" else "SolEl"
    bone2 = "SagEl2" if side == "R" else "SolEl2"
    upper = mesh("Flipper", SKIN, (sign * 0.5, 0, 0), scale=(1.1, 0.2, 0.6), trigger=True)
    tip = mesh("FlipperTip", SKIN, (sign * 0.45, 0, 0.04 * 1), scale=(1.0, 0.16, 0.5), trigger=True)
    second = node(bone2, (sign * 0.92, 0, 0), (0, sign * FRONT2_CLOSED, 0), children=[tip])
    return node(bone, pos, (0, sign * FRONT_CLOSED, 0), children=[upper, second])


def hind(side, sign):
    pos = (sign * 0.85, 0.28, -1.25)
    bone = "SagAyak" if side == "R" else "SolAyak"
    bone2 = "sagAyak2" if side == "R" else "solAyak2"
    upper = mesh("Foot", SKIN, (sign * 0.3, 0, 0), scale=(0.7, 0.18, 0.44), trigger=True)
    tip = mesh("FootTip", SKIN, (sign * 0.28, 0, 0), scale=(0.64, 0.14, 0.46), trigger=True)
    second = node(bone2, (sign * 0.58, 0, 0), (0, sign * HIND2_CLOSED, 0), children=[tip])
    return node(bone, pos, (0, sign * HIND_CLOSED, 0), children=[upper, second])


def turtle_parts():
    parts = [Ellipse(0, 0, 0, 1.45, 1.75, 0.45, 1.05),   # shell
             Ellipse(0, 2.15, 0, 0.42, 0.55, 0.46, 0.78)]  # head
    for side, sign in (("R", 1), ("L", -1)):
        x, y, z = T_FRONT[side][0]
        # the left side mirrors x: yaw angles flip sign and the links point along -x
        links = [(0.0, sign * FRONT_CLOSED, (0.5 * sign, 0.55, 0.3, y, 0.1)),
                 (0.92 * sign, sign * FRONT2_CLOSED, (0.45 * sign, 0.5, 0.25, y, 0.08))]
        parts += chain_parts((x, z), 0.0, links)
        hx, hy, hz = sign * 0.85, 0.28, -1.25
        links = [(0.0, sign * HIND_CLOSED, (0.3 * sign, 0.35, 0.22, hy, 0.09)),
                 (0.58 * sign, sign * HIND2_CLOSED, (0.28 * sign, 0.32, 0.23, hy, 0.07))]
        parts += chain_parts((hx, hz), 0.0, links)
    return parts


def turtle():
    parts = turtle_parts()

    def origin(p):
        return (p[0] + ANIMAL_POS[0], p[1] + ANIMAL_POS[1], p[2] + ANIMAL_POS[2])
    ropes_front, ropes_hind = [], []
    ropes = []
    for name, a, b, group in [
        ("RopeSagEl", (0.7, -0.45), (2.25, 0.85), "front"),
        ("RopeSolEl", (-0.7, -0.45), (-2.25, 0.85), "front"),
        ("RopeShell", (-1.75, 1.2), (1.75, -0.3), "front"),
        ("RopeSagAyak", (0.3, -2.1), (1.85, -1.2), "hind"),
        ("RopeSolAyak", (-0.3, -2.1), (-1.85, -1.2), "hind"),
    ]:
        o, path = rope(name, T, drape(parts, a, b), origin)
        ropes.append(o)
        (ropes_front if group == "front" else ropes_hind).append(path)

    scutes = []
    for i, (x, z, s) in enumerate([(0, 0.95, 0.42), (0, 0.0, 0.48), (0, -0.95, 0.42),
                                   (0.78, 0.55, 0.36), (-0.78, 0.55, 0.36), (0.78, -0.55, 0.36), (-0.78, -0.55, 0.36)]):
        # on the shell's surface
        h = Ellipse(0, 0, 0, 1.45, 1.75, 0.45, 1.05).top(x, z)
        scutes.append(mesh("Scute%d" % i, SCUTE, (x, h - 0.1, z), scale=(s * 2, 0.22, s * 2.1)))

    body = [
        mesh("Plastron", BELLY, (0, 0.3, 0), scale=(3.1, 0.45, 3.7)),
        mesh("Shell", SHELL, (0, 0.45, 0), scale=(2.9, 1.2, 3.5), trigger=True, children=None),
        node("Scutes", children=scutes),
        mesh("Neck", SKIN, (0, 0.38, 1.7), scale=(0.55, 0.4, 0.8)),
        mesh("Head", SKIN, (0, 0.46, 2.15), scale=(0.84, 0.64, 1.1), trigger=True),
        mesh("EyeR", EYE, (0.3, 0.62, 2.36), scale=0.2),
        mesh("EyeL", EYE, (-0.3, 0.62, 2.36), scale=0.2),
        mesh("Tail", SKIN, (0, 0.3, -1.85), scale=(0.28, 0.18, 0.6)),
        flipper("R", 1), flipper("L", -1), hind("R", 1), hind("L", -1),
    ]
    poses = node("Poses", children=[
        node("KapaliSagEl", rot=(0, FRONT_CLOSED, 0)), node("KapaliSolEl", rot=(0, -FRONT_CLOSED, 0)),
        node("KapaliSagAyak", rot=(0, HIND_CLOSED, 0)), node("KapaliSolAyak", rot=(0, -HIND_CLOSED, 0)),
        node("AcikSagEl", rot=(0, FRONT_OPEN, 0)), node("AcikSolEl", rot=(0, -FRONT_OPEN, 0)),
        node("AcikSagEl2", rot=(0, FRONT2_OPEN, 0)), node("AcikSolEl2", rot=(0, -FRONT2_OPEN, 0)),
        node("AcikSagAyak", rot=(0, -10, 0)), node("AcikSolAyak", rot=(0, 10, 0)),
        node("k_AcikSagAyak2", rot=(0, HIND2_OPEN, 0)), node("k_AcikSolAyak2", rot=(0, -HIND2_OPEN, 0)),
        node("k_KapaliSagAyak", rot=(0, HIND_CLOSED, 0)), node("k_KapaliSolAyak", rot=(0, -HIND_CLOSED, 0)),
    ])
    comps = []
    if not PREVIEW:
        P = T + "/Poses/"
        comps.append({
            "type": "TurtleController",
            "SagEl": T + "/SagEl", "SolEl": T + "/SolEl", "SagAyak": T + "/SagAyak", "SolAyak": T + "/SolAyak",
            "sagAyak2": T + "/SagAyak/sagAyak2", "solAyak2": T + "/SolAyak/solAyak2",
            "SagEl2": T + "/SagEl/SagEl2", "SolEl2": T + "/SolEl/SolEl2",
            **{k: P + k for k in ["KapaliSagEl", "KapaliSolEl", "KapaliSagAyak", "KapaliSolAyak", "AcikSagEl",
                                  "AcikSolEl", "AcikSagEl2", "AcikSolEl2", "AcikSagAyak", "AcikSolAyak",
                                  "k_AcikSolAyak2", "k_AcikSagAyak2", "k_KapaliSagAyak", "k_KapaliSolAyak"]},
            "ayakip": ropes_hind, "Elip": ropes_front,
            "ayaklarKapali": True, "ellerKapali": True,
            "TotalRope": ropes_front + ropes_hind,
        })
    obj = node("Turtle", children=body + [poses] + ropes, comps=comps)
    return obj, ropes_front + ropes_hind


# ---- the dolphin --------------------------------------------------------------------------------
D = "Animals/Dolphin"
DSKIN = ("sphere", "dolphin")
DBELLY = ("sphere", "dolphinBelly")

NECK_CLOSED = 16.0      # Boyun's yaw while bound (head turned towards the camera)
NECK2_SCENE = 10.0      # Boyun2's scene yaw
TAIL_CLOSED = 20.0      # Kuyruk's yaw while bound
TAIL_SCENE = 6.0        # kuyruk1..6 scene yaw (curled)
TAIL_LINKS = [(0.45, (0.22, 0.34, 0.3, 0.28)), (0.36, (0.2, 0.3, 0.25, 0.24)), (0.32, (0.18, 0.27, 0.2, 0.2)),
              (0.29, (0.17, 0.24, 0.16, 0.17)), (0.26, (0.15, 0.21, 0.12, 0.14)), (0.23, (0.13, 0.18, 0.09, 0.11))]


def dolphin_parts():
    parts = [Ellipse(0, 0, 0, 1.6, 0.62, 0.62, 1.12)]
    # neck chain towards -x
    neck = [(0.0, NECK_CLOSED, (-0.35, 0.55, 0.5, 0.58, 0.45)),
            (-0.55, NECK2_SCENE, (-0.15, 0.38, 0.38, 0.63, 0.35)),
            (-0.4, 0.0, (-0.28, 0.35, 0.15, 0.5, 0.13))]
    parts += chain_parts((-1.35, 0.0), 0.0, neck)
    links = [(0.0, TAIL_CLOSED, (0.3, 0.42, 0.42, 0.55, 0.4))]
    for off, (cx, rx, rz, ry) in TAIL_LINKS:
        links.append((off, TAIL_SCENE, (cx, rx, rz, 0.55, ry)))
    parts += chain_parts((1.45, 0.0), 0.0, links)
    return parts


def dolphin():
    parts = dolphin_parts()

    def origin(p):
        x, z = yaw_rot((p[0] * DOLPHIN_SCALE, p[2] * DOLPHIN_SCALE), DOLPHIN_YAW)
        return (x + ANIMAL_POS[0] + DOLPHIN_POS[0], p[1] * DOLPHIN_SCALE, z + ANIMAL_POS[2] + DOLPHIN_POS[2])
    neck_ropes, tail_ropes, ropes = [], [], []
    for name, a, b, group in [
        ("RopeBoyun", (-1.5, 0.85), (-1.1, -0.95), "neck"),
        ("RopeYuzgec", (-0.5, 0.85), (-0.15, -1.05), "neck"),
        ("RopeKuyruk", (2.3, 0.73), (1.45, -1.03), "tail"),
        ("RopeKuyruk2", (3.25, -0.08), (2.15, -1.25), "tail"),
    ]:
        o, path = rope(name, D, drape(parts, a, b), origin)
        ropes.append(o)
        (neck_ropes if group == "neck" else tail_ropes).append(path)

    # tail chain: Kuyruk, kuyruk1..6, flukes on the last
    flukes = [mesh("FlukeR", DSKIN, (0.3, 0, -0.32), (0, -38, 0), scale=(0.6, 0.1, 0.78), trigger=True),
              mesh("FlukeL", DSKIN, (0.3, 0, 0.32), (0, 38, 0), scale=(0.6, 0.1, 0.78), trigger=True)]
    tail = None
    for i in range(6, 0, -1):
        off, (cx, rx, rz, ry) = TAIL_LINKS[i - 1]
        kids = [mesh("Piece", DSKIN, (cx, 0, 0), scale=(rx * 2, ry * 2, rz * 2), trigger=True)]
        if i == 6:
            kids += flukes
        if tail:
            kids.append(tail)
        tail = node("kuyruk%d" % i, (off, 0, 0), (0, TAIL_SCENE, 0), children=kids)
    kuyruk = node("Kuyruk", (1.45, 0.55, 0), (0, TAIL_CLOSED, 0),
                  children=[mesh("Piece", DSKIN, (0.3, 0, 0), scale=(0.84, 0.8, 0.84), trigger=True), tail])

    jaw = node("boyun7", (0.0, -0.1, 0), children=[mesh("Jaw", DBELLY, (-0.25, -0.02, 0), scale=(0.62, 0.13, 0.26))])
    snout = node("Boyun3", (-0.4, -0.06, 0), children=[
        mesh("Snout", DSKIN, (-0.28, 0, 0), scale=(0.7, 0.24, 0.3), trigger=True), jaw])
    head2 = node("Boyun2", (-0.55, 0.0, 0), (0, NECK2_SCENE, 0), children=[
        mesh("Melon", DSKIN, (-0.12, 0.04, 0), scale=(0.8, 0.62, 0.66), trigger=True),
        mesh("EyeR", EYE, (-0.05, 0.08, -0.34), scale=0.11),
        mesh("EyeL", EYE, (-0.05, 0.08, 0.34), scale=0.11),
        snout])
    neck = node("Boyun", (-1.35, 0.58, 0), (0, NECK_CLOSED, 0), children=[
        mesh("Head", DSKIN, (-0.3, 0, 0), scale=(1.2, 0.8, 0.9), trigger=True), head2])
    finR = node("Boyun5", (-0.65, 0.3, -0.5), (0, -55, 0), children=[
        mesh("FinR", DSKIN, (0, 0, -0.32), scale=(0.36, 0.08, 0.7), trigger=True)])
    finL = node("boyun6", (-0.65, 0.3, 0.5), (0, 55, 0), children=[
        mesh("FinL", DSKIN, (0, 0, 0.32), scale=(0.36, 0.08, 0.7), trigger=True)])
    dorsal = node("boyun8", (0.15, 1.0, 0), (0, 0, -40), children=[
        mesh("Dorsal", DSKIN, (0.05, 0.28, 0), (0, 0, -20), scale=(0.42, 0.7, 0.09), trigger=True)])

    body = [
        node("govde", children=[
            mesh("Body", DSKIN, (0, 0.62, 0), scale=(3.2, 1.0, 1.24), trigger=True),
            mesh("Belly", DBELLY, (0, 0.42, 0), scale=(3.0, 0.7, 1.1)),
        ]),
        neck, finR, finL, dorsal, kuyruk,
    ]
    poses = node("Poses", children=[
        node("j_govde"),
        node("j_Boyun", rot=(0, NECK_CLOSED, 0)), node("j_Kuyruk", rot=(0, TAIL_CLOSED, 0)),
        node("j_AcikBoyun", rot=(0, -4, -12)), node("j_acikBoyun2", rot=(0, -3, -6)), node("j_acikboyun3", rot=(0, 0, -4)),
        node("j_AcikKuyruk", rot=(0, -4, 6)),
        *[node("j_kuyruk%d" % i, rot=(0, -2, 5)) for i in range(1, 7)],
        node("j_Boyun5", rot=(0, 12, 0)), node("j_boyun6", rot=(0, -12, 0)),
        node("j_boyun7", rot=(0, 0, 14)), node("j_boyun8", rot=(0, 0, -12)),
    ])
    comps = []
    if not PREVIEW:
        P = D + "/Poses/"
        tailpath = D + "/Kuyruk"
        tails = {}
        for i in range(1, 7):
            tailpath += "/kuyruk%d" % i
            tails["kuyruk%d" % i] = tailpath
        comps.append({
            "type": "DolphinController",
            "govde": D + "/govde",
            "Boyun": D + "/Boyun", "Boyun2": D + "/Boyun/Boyun2", "Boyun3": D + "/Boyun/Boyun2/Boyun3",
            "Kuyruk": D + "/Kuyruk", **tails,
            "Boyun5": D + "/Boyun5", "boyun6": D + "/boyun6", "boyun7": D + "/Boyun/Boyun2/Boyun3/boyun7",
            "boyun8": D + "/boyun8",
            **{k: P + k for k in ["j_Boyun", "j_Kuyruk", "j_AcikBoyun", "j_acikBoyun2", "j_acikboyun3",
                                  "j_AcikKuyruk", "j_govde", "j_Boyun5", "j_boyun6", "j_boyun7", "j_boyun8"]},
            **{"j_kuyruk%d" % i: P + "j_kuyruk%d" % i for i in range(1, 7)},
            "BoyunRopes": neck_ropes, "KuyrukRopes": tail_ropes,
            "boyunkapali": True, "kuyrukkapali": True,
            "TotalRope": neck_ropes + tail_ropes,
        })
    obj = node("Dolphin", DOLPHIN_POS, (0, DOLPHIN_YAW, 0), children=body + [poses] + ropes, comps=comps)
    obj["scale"] = DOLPHIN_SCALE
    return obj, neck_ropes + tail_ropes


# ---- camera maths (for the rest point and the screen check) --------------------------------------
def cam_axes():
    p = math.radians(CAMERA_PITCH)
    fwd = (0.0, -math.sin(p), math.cos(p))
    up = (0.0, math.cos(p), math.sin(p))
    return fwd, up, (1.0, 0.0, 0.0)


def screen_fraction(w, aspect=9 / 16):
    fwd, up, right = cam_axes()
    d = [w[i] - CAMERA_POS[i] for i in range(3)]
    z = sum(d[i] * fwd[i] for i in range(3))
    t = math.tan(math.radians(CAMERA_FOV) / 2)
    y = sum(d[i] * up[i] for i in range(3)) / z / t
    x = sum(d[i] * right[i] for i in range(3)) / z / (t * aspect)
    return (0.5 + 0.5 * x, 0.5 + 0.5 * y)


def point_on_screen(fx, fy, distance, aspect=9 / 16):
    fwd, up, right = cam_axes()
    t = math.tan(math.radians(CAMERA_FOV) / 2)
    ny, nx = (fy - 0.5) * 2 * t, (fx - 0.5) * 2 * t * aspect
    d = [fwd[i] + up[i] * ny + right[i] * nx for i in range(3)]
    l = math.sqrt(sum(c * c for c in d))
    return [CAMERA_POS[i] + d[i] / l * distance for i in range(3)]


# ---- scissors -----------------------------------------------------------------------------------
STEEL = ("blade", "steel")
HANDLE = ("handle", "handlePlastic")
REST = point_on_screen(0.8, 0.17, 6.5)


def scissors():
    def blade(name, sign, z):
        return node(name, (0, -0.42, z), (0, 0, sign * 15), children=[
            mesh("Blade", STEEL, (-sign * 0.03, 0.6, 0), (0, 0, sign * 3), scale=(0.2, 1.25, 0.04)),
            mesh("Shank", STEEL, (sign * 0.1, -0.3, 0), (0, 0, -sign * 25), scale=(0.12, 0.55, 0.05)),
            mesh("Handle", HANDLE, (sign * 0.26, -0.68, 0), (90, 0, 0), scale=1.0),
        ])
    comps = [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.3, 0], "size": [0.55, 0.9, 0.8]}]
    if not PREVIEW:
        comps.insert(0, {"type": "CuteController", "ust": "Makas/ust", "alt": "Makas/alt",
                         "UstAnimV3": [0, 0, 1.5], "AltAnimV3": [0, 0, -1.5], "Kaygan": [0.2, 0],
                         "FowardPowerValue": 300, "UpPowerValue": 255})
    kids = [blade("ust", 1, 0.0), blade("alt", -1, 0.035),
            mesh("Screw", ("screw", "screwMetal"), (0, -0.42, -0.03), (90, 0, 0), scale=1.0)]
    return {"name": "Makas", "active": False, "position": r3(REST), "rotation": [CAMERA_PITCH, 0, 0],
            "scale": 0.6, "components": comps, "children": kids}


# ---- the setting -------------------------------------------------------------------------------
def setting():
    deco = []
    for i, (x, z, yaw, s) in enumerate([(-2.2, 2.0, 20, 0.9), (2.3, 10.0, -30, 1.1), (-2.7, 9.3, 50, 0.8)]):
        arms = [mesh("Arm%d" % k, ("sphere", "starfish"), (0.28 * math.sin(math.radians(72 * k)), 0,
                                                                  0.28 * math.cos(math.radians(72 * k))),
                     (0, 72 * k, 0), scale=(0.2, 0.09, 0.62)) for k in range(5)]
        deco.append(node("Starfish%d" % i, (x, 0.04, z), (0, yaw, 0), children=arms))
        deco[-1]["scale"] = s
    for i, (x, z, s) in enumerate([(2.4, 1.2, 0.35), (-1.2, 0.6, 0.28), (1.1, 11.0, 0.3), (-0.6, 10.6, 0.25)]):
        deco.append(mesh("Pebble%d" % i, ("sphere", "pebble"), (x, 0.05, z), scale=(s * 1.3, s * 0.6, s)))
    for i, (x, z, s) in enumerate([(-2.5, 4.6, 0.5), (2.6, 3.2, 0.45)]):
        deco.append(mesh("Shell%d" % i, ("cone", "seashell"), (x, 0.12, z), (80, 30 * i - 20, 0), scale=s))
    walls = []
    # along the edges of the view at the sand, so that whatever lands there stays on screen
    for name, pos, yaw, size in [("WallFront", (0, 1.5, -0.2), 0, (12, 5, 1)), ("WallBack", (0, 1.5, 11.6), 0, (12, 5, 1)),
                                 ("WallRight", (2.87, 1.5, 5), 6.0, (1, 5, 16)), ("WallLeft", (-2.87, 1.5, 5), -6.0, (1, 5, 16)),
                                 ("Lid", (0, 4.4, 5), 0, (12, 1, 16))]:
        walls.append({"name": name, "layer": WALL_LAYER, "position": r3(pos), "rotation": [0, yaw, 0],
                      "components": [{"type": "BoxCollider", "size": r3(size), "friction": 0.8}]})
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": r3(CAMERA_POS), "rotation": [CAMERA_PITCH, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": CAMERA_FOV, "nearClip": 0.3, "farClip": 200,
                         "clearColour": "#a6dcf2", "referenceAspect": REFERENCE_ASPECT}]},
        {"name": "Sun", "rotation": [55, -35, 0],
         "components": [{"type": "Light", "intensity": 0.85, "ambientColour": [0.42, 0.42, 0.48, 1]}]},
        {"name": "Beach", "children": [
            {"name": "Sand", "layer": SURFACE_LAYER, "position": [0, -1, 3],
             "components": [{"type": "MeshRenderer", "mesh": "sand", "material": "sand"},
                            # the sand's top face as a plane: the fallen segments lie on it, and a
                            # segment against a plane costs Bullet far less than against a box
                            {"type": "PlaneCollider", "center": [0, 1, 0], "friction": 0.8}]},
            mesh("WetSand", ("wetSand", "wetSand"), (0, 0.005, 9.9)),
            mesh("Foam", ("foam", "foam"), (0, 0.02, 10.6)),
            mesh("Sea", ("sea", "sea"), (0, 0.01, 37.7)),
            node("Decorations", children=deco),
            node("Walls", children=walls),
        ]},
    ]


# ---- UI -------------------------------------------------------------------------------------------


def ui():
    director = {"path": "GamemanaVok", "component": "GamemanaVok"}
    touch_comps = []
    if not PREVIEW:
        touch_comps.append({"type": "TouchControllerCutter", "layer": (1 << SEGMENT_LAYER) | (1 << SURFACE_LAYER),
                            "x1": -1.0, "x2": 0.15})
    touch = {"name": "TouchCanvas", "components": [{"type": "Canvas", "drawOrder": 0}], "children": [
        ui_element("TouchArea", (540, 960), (1080, 1920), "#00000000", hit=True, visible=False, fill=True,
                   comps=touch_comps)]}
    # NEXT reports the level complete, hides the banner, may show an interstitial (AdsButtons'
    # pacing), then goes on; RETRY reports the level failed and preloads an interstitial.
    analytics = {"path": "Analytics", "component": "EventVariables"}
    panel_ads = {"path": "LevelCanvas/FinishPanel", "component": "AdsButtons"}
    canvas_ads = {"path": "LevelCanvas", "component": "AdsButtons"}
    next_button = [click(), {"type": "Button", "target": analytics, "operation": "LevelComplete"},
                   {"type": "Button", "target": panel_ads, "operation": "HideBanner"},
                   {"type": "Button", "target": panel_ads, "operation": "LevelBreak"},
                   {"type": "Button", "target": director, "operation": "GoNextLevel"}] if not PREVIEW else []
    restart_button = [click(), {"type": "Button", "target": analytics, "operation": "LevelFail"},
                      {"type": "Button", "target": canvas_ads, "operation": "LoadIntersitial"},
                      {"type": "Button", "target": director, "operation": "restart"}] if not PREVIEW else []
    # A rewarded ad for coins: the button starts it, CoinReward grants the coins and hides it.
    watch_button = [click(), {"type": "Button", "target": analytics, "operation": "RWStart", "argument": 25},
                    {"type": "Button", "target": panel_ads, "operation": "ShowRewarded", "argument": "coins"},
                    # the reward hides the offer: the coins ring
                    sound("coin", playOnHide=True, volume=0.8, priority=7)] if not PREVIEW else []
    panel_comps = [finish_fanfare(), {"type": "AdsButtons", "bannerWhileActive": True},
                   {"type": "CoinReward", "amount": 25, "coinLabel": "LevelCanvas/FinishPanel/Reward/Coins",
                    "offer": "LevelCanvas/FinishPanel/Reward/WatchButton"}] if not PREVIEW else []
    level = {"name": "LevelCanvas", "components": [{"type": "Canvas", "drawOrder": 1}], "children": [
        # The pill between the level numbers fills as ropes are cut.
        anchored(ui_element("LevelBar", (540, 1790), (560, 96), "#ffffffc0",
                   comps=[] if PREVIEW else [{"type": "ProgressBar", "fill": "LevelCanvas/LevelBar/Fill", "width": 324}],
                   children=[
            ui_element("Fill", (-162, 0), (0, 96), "#ffc48c", visible=False),
            ui_element("CurrentLevel", (-230, 0), (180, 136), "#ff8c42", text="1", font=70, fit=True),
            ui_element("LevelWord", (0, 0), (300, 90), "#00000000", text="LEVEL", font=52, text_colour="#2e5e7e"),
            ui_element("NextLevel", (230, 0), (180, 136), "#b9cfe0", text="2", font=70, text_colour="#2e5e7e",
                       fit=True),
        ]), TOP),
        anchored(ui_element("RestartButton", (100, 1790), (160, 140), "#ffffffd0", text="RETRY", font=34,
                            text_colour="#2e5e7e", hit=True, comps=restart_button), TOP_LEFT),
        # while it shows (until the last rope is cut) it ticks with the ropes' blink, 0.9 s a round
        anchored(ui_element("Hint", (360, 300), (680, 100), "#1a2a3ab3", text="Drag below a rope to cut it", font=48,
                            comps=[] if PREVIEW else [sound("tick", interval=0.9, volume=0.3, variation=0.02)]),
                 BOTTOM_LEFT),
        ui_element("FinishPanel", (540, 960), (1080, 1920), "#12405c99", hit=True, fill=True, active=False,
                   comps=panel_comps, children=[
            ui_element("Title", (0, 330), (900, 220), "#ffffff00", text="RESCUED!", font=130),
            ui_element("Subtitle", (0, 160), (900, 90), "#ffffff00", text="back to the sea it goes", font=52),
            ui_element("Reward", (0, -50), (880, 170), "#ffffffd9", children=[
                ui_element("Coins", (-250, 0), (360, 120), "#00000000", text="COINS 0", font=58, text_colour="#ff8c42"),
                ui_element("WatchButton", (190, 0), (460, 140), "#3f8fd6", text="WATCH AD +25", font=50, hit=True,
                           comps=watch_button)]),
            ui_element("NextButton", (0, -260), (520, 180), "#2ecc71", text="NEXT", font=92, hit=True,
                       comps=next_button),
        ]),
    ]}
    if not PREVIEW:
        level["components"].append({"type": "CanvasTovik", "currentLevelText": "LevelCanvas/LevelBar/CurrentLevel",
                                    "nextLevelText": "LevelCanvas/LevelBar/NextLevel",
                                    "finishLevelCanvas": "LevelCanvas/FinishPanel"})
        level["components"].append({"type": "RopeProgress", "bar": "LevelCanvas/LevelBar", "hint": "LevelCanvas/Hint"})
        level["components"].append({"type": "AdsButtons"})
    return touch, level


def main():
    turtle_obj, turtle_ropes = turtle()
    dolphin_obj, dolphin_ropes = dolphin()
    director_comps = []
    if not PREVIEW:
        director_comps.append({"type": "GamemanaVok", "Makas": "Makas", "Animals": "Animals",
                               "TurtleRopes": turtle_ropes, "DolphinRopes": dolphin_ropes})
    touch, level = ui()
    # The ad manager (the first scene loaded keeps its own; a later copy destroys itself) and the
    # analytics sender, which reports a level start one second after the scene starts.
    # Two objects: the manager keeps its whole object across scene loads, or destroys it.
    services = [] if PREVIEW else [{"name": "Ads", "components": [{"type": "AdsManager_A", "sdkState": "Release"}]},
                                   {"name": "Analytics", "components": [{"type": "EventVariables"}]},
                                   sounds_object()]
    objects = setting() + services + [
        {"name": "Animals", "position": r3(ANIMAL_POS), "children": [turtle_obj, dolphin_obj]},
        scissors(),
        {"name": "GamemanaVok", "components": director_comps},
        touch,
        level,
    ]
    if PREVIEW:
        # the director would show one animal and the scissors
        objects[-5]["children"][1]["active"] = "--dolphin" in sys.argv
        objects[-5]["children"][0]["active"] = "--dolphin" not in sys.argv
        objects[-4]["active"] = True
    scene = {
        "name": "rescue",
        "materials": {
            "sand": {"colour": "#e6c48a"}, "wetSand": {"colour": "#c9a871"}, "foam": {"colour": "#f7fbff"},
            "sea": {"colour": "#3fa9d6"}, "starfish": {"colour": "#ff8a5c"}, "pebble": {"colour": "#b7aa9a"},
            "seashell": {"colour": "#fbe3d3"},
            "shell": {"colour": "#5d8a3a"}, "scute": {"colour": "#7ba64c"}, "skin": {"colour": "#a6c46e"},
            "plastron": {"colour": "#e3d08c"}, "eye": {"colour": "#1d1d24"},
            "dolphin": {"colour": "#7f97ad"}, "dolphinBelly": {"colour": "#dfe6ec"},
            "rope": {"colour": "#ff7a2f"},
            "steel": {"colour": "#9fb0bf"}, "handlePlastic": {"colour": "#e8413c"}, "screwMetal": {"colour": "#7b8794"},
        },
        "meshes": {
            "sand": {"generator": "box", "size": [40, 2, 20]},
            "wetSand": {"generator": "box", "size": [40, 0.01, 1.6]},
            "foam": {"generator": "box", "size": [40, 0.02, 0.35]},
            "sea": {"generator": "plane", "size": [120, 54]},
            "sphere": {"generator": "sphere", "radius": 0.5, "segments": 16, "rings": 10},
            "shell": {"generator": "sphere", "radius": 0.5, "segments": 18, "rings": 10},
            "scute": {"generator": "sphere", "radius": 0.5, "segments": 6, "rings": 6},
            "eye": {"generator": "sphere", "radius": 0.5, "segments": 10, "rings": 8},
            "cone": {"generator": "cone", "radius": 0.5, "height": 0.8, "segments": 12},
            "ropeSegment": {"generator": "capsule", "radius": ROPE_RADIUS, "height": SEG_SPACING + 0.14,
                            "segments": 6, "rings": 1},
            "blade": {"generator": "sphere", "radius": 0.5, "segments": 12, "rings": 8},
            "handle": {"generator": "torus", "radius": 0.22, "tube": 0.065, "segments": 20, "sides": 8},
            "screw": {"generator": "cylinder", "radius": 0.07, "height": 0.1, "segments": 12},
        },
        "objects": objects,
    }
    with open(OUT, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    worst = min(screen_fraction(p)[1] for p in ALL_SEGMENTS)
    top = max(screen_fraction(p)[1] for p in ALL_SEGMENTS)
    xs = [screen_fraction(p)[0] for p in ALL_SEGMENTS]
    print("segments %d, screen y %.3f..%.3f, x %.3f..%.3f, rest %s" % (len(ALL_SEGMENTS), worst, top, min(xs), max(xs),
                                                                      r3(REST)), file=sys.stderr)


main()
