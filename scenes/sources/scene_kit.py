"""Helpers the scene scripts share: vector maths, object and component builders and the UI
builders. Each script imports what it uses (`from scene_kit import r3, obj, ...`); the script's own
folder is on the path when it runs as `python3 scenes/sources/X.py OUT`."""
import math


# ---------------------------------------------------------------- vector maths
def r3(v):
    """A position, rotation or scale rounded to 4 decimals, so the JSON stays short and stable."""
    return [round(float(x), 4) for x in v]

def norm(v):
    l = math.sqrt(sum(x * x for x in v))
    return [x / l for x in v]

def sub(a, b): return [a[i] - b[i] for i in range(3)]
def add(a, b): return [a[i] + b[i] for i in range(3)]
def mul(a, s): return [x * s for x in a]

def look_euler(forward):
    """Euler angles (Z, X, Y order) whose forward axis is `forward` with world up."""
    f = norm(forward)
    pitch = math.degrees(math.asin(max(-1.0, min(1.0, -f[1]))))
    yaw = math.degrees(math.atan2(f[0], f[2]))
    return [pitch, yaw, 0.0]

def look(eye, target):
    """A camera anchor at `eye` looking at `target`."""
    return {"position": eye, "rotation": look_euler(sub(target, eye))}


# ---------------------------------------------------------------- objects (clinic, station)
def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, **kw):
    o = {"name": name}
    for k, v in kw.items():
        o[k] = v
    if pos is not None: o["position"] = r3(pos)
    if rot is not None: o["rotation"] = r3(rot)
    if scale is not None: o["scale"] = scale if isinstance(scale, (int, float)) else r3(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def mr(mesh, mat):
    return {"type": "MeshRenderer", "mesh": mesh, "material": mat}

def part(name, mesh, mat, pos, rot=None, scale=None, children=None, comps=None, **kw):
    return obj(name, pos, rot, scale, [mr(mesh, mat)] + (comps or []), children, **kw)


# ---------------------------------------------------------------- objects (rope scene, tailor's table)
def node(name, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None, active=None, **extra):
    """An object that always has a position; the keys come in the order the scene files keep."""
    o = {"name": name, "position": r3(pos)}
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale) if isinstance(scale, (list, tuple)) else scale
    if active is not None:
        o["active"] = active
    o.update(extra)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- UI (clinic, station)
def el(name, pos, size, colour, comps=None, children=None, visible=True, hit=False, fill=False, **kw):
    c = [{"type": "UiElement", "size": size, "colour": colour, "visible": visible, "hitTest": hit}]
    if fill: c[0]["fillScreen"] = True
    return obj(name, [pos[0], pos[1], 0], comps=c + (comps or []), children=children, **kw)

def label(name, pos, size, colour, text, font, text_colour, **kw):
    return el(name, pos, size, colour, [{"type": "TextLabel", "text": text, "fontSize": font, "colour": text_colour}], **kw)

def hand(pos):
    """The guiding hand: the element's centre (`pos`) is the fingertip; the hand hangs below it, pointing up."""
    skin, line = "#f6c9a0", "#8a5a44"
    parts = []
    shapes = [("Finger", 0, -70, 58, 170), ("Palm", 40, -215, 170, 150), ("Thumb", -55, -205, 56, 110),
              ("Knuckle1", 50, -140, 54, 70), ("Knuckle2", 100, -150, 52, 64), ("Sleeve", 45, -320, 190, 70)]
    for n, x, y, w, h in shapes:
        parts.append(el(n + "Line", [x, y], [w + 12, h + 12], line))
    for n, x, y, w, h in shapes:
        parts.append(el(n, [x, y], [w, h], "#4f8fdc" if n == "Sleeve" else skin))
    parts.append(el("Nail", [0, -20, 0], [34, 40], "#fde3cf"))
    for p in parts:
        p["position"][0] += 28
        p["position"][1] -= 50
    return el("Hand", pos, [40, 40], "#00000000", children=parts)


# The layout area of the 1080 x 1920 reference phone: the whole screen; on a phone, the screen
# inside its safe areas, less the banner's slot at its top while ads are on (UiAnchor).
LAYOUT_HEIGHT = 1920

def anchored(element, anchor, offset=None):
    """Pins a UI element to a point of the layout area, (0, 0) its bottom-left and (1, 1) its
    top-right, with `offset` reference pixels from it (UiAnchor): labels, bars and buttons keep to
    the screen's edges on a phone of any shape. Without an offset the element keeps its place on
    the reference phone; with one, its position becomes where the offset puts it there."""
    if offset is None:
        offset = (element["position"][0] - anchor[0] * 1080, element["position"][1] - anchor[1] * LAYOUT_HEIGHT)
    element["position"] = [anchor[0] * 1080 + offset[0], anchor[1] * LAYOUT_HEIGHT + offset[1], 0]
    element.setdefault("components", []).append(
        {"type": "UiAnchor", "anchor": list(anchor), "offset": list(offset)})
    return element

TOP_LEFT, TOP, TOP_RIGHT = (0, 1), (0.5, 1), (1, 1)
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = (0, 0), (0.5, 0), (1, 0)


# ---------------------------------------------------------------- UI (rope scene, tailor's table)
def ui_element(name, pos, size, colour, text=None, font=48, text_colour="#ffffff", hit=False, visible=True,
               comps=None, children=None, active=None, fill=False, fit=False):
    """A UI element; with `text` a label in it, which with `fit` shrinks to fit the element when long."""
    cs = [{"type": "UiElement", "size": list(size), "colour": colour, "hitTest": hit, "visible": visible,
           "fillScreen": fill}]
    if text is not None:
        cs.append({"type": "TextLabel", "text": text, "fontSize": font, "colour": text_colour})
        if fit:
            cs[-1]["shrinkToFit"] = True
    if comps:
        cs += comps
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": cs}
    if active is not None:
        o["active"] = active
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- pictures
def write_png(path, width, height, pixel):
    """Writes an RGBA PNG of width x height whose pixel (x, y), y from the top, is `pixel(x, y)`:
    four floats from 0 to 1. The bytes depend only on the pixels, so a script writes the same
    file every time."""
    import struct
    import zlib
    def byte(v): return max(0, min(255, int(round(v * 255))))
    rows = b"".join(b"\0" + bytes(byte(c) for x in range(width) for c in pixel(x, y)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))

def bubble_pixel(size):
    """A soap bubble seen from the front, for a `size` x `size` picture: a round, nearly white disc
    that fades out at its edge, a faint bluish rim and a highlight at its upper left."""
    def pixel(x, y):
        dx = (x + 0.5) / size * 2.0 - 1.0
        dy = (y + 0.5) / size * 2.0 - 1.0
        r = math.sqrt(dx * dx + dy * dy)
        if r >= 1.0: return (1.0, 1.0, 1.0, 0.0)
        alpha = min(1.0, (1.0 - r) / 0.18)  # a soft edge over the outer fifth
        rim = max(0.0, (r - 0.55) / 0.45) ** 2
        light = max(0.0, 1.0 - math.hypot(dx + 0.35, dy + 0.35) / 0.35)
        shade = 0.97 - 0.14 * rim + 0.03 * light
        return (shade - 0.06 * rim, shade - 0.02 * rim, shade, alpha * (0.92 + 0.08 * max(rim, light)))
    return pixel


# ---------------------------------------------------------------- sound (every scene)
# The clips are the game's own (src/shell/GameSounds.h); an AudioSource says what starts each.
SOUNDS = "Sounds"  # the root object whose AudioSource plays the buttons' clicks

def sound(clip=None, **fields):
    """An AudioSource: `clip` and its fields (volume, loop, playOnEnable, whileMoving, watch, ...)."""
    c = {"type": "AudioSource"}
    if clip is not None: c["clip"] = clip
    c.update(fields)
    return c

def sounds_object():
    """The object that plays one-off clips for the scene's buttons."""
    return {"name": SOUNDS, "components": [sound()]}

def click():
    """The binding that clicks a button; first among its bindings, so it sounds even when the
    button leaves the scene."""
    return {"type": "Button", "target": {"path": SOUNDS, "component": "AudioSource"}, "operation": "PlayOnce",
            "argument": "click"}

def with_click(comps):
    """A button's components with the click binding before its first Button."""
    comps = list(comps)
    at = next((i for i, c in enumerate(comps) if c["type"] == "Button"), len(comps))
    return comps[:at] + [click()] + comps[at:]

def finish_fanfare():
    """What a finish panel plays as it opens, with a buzz of the phone."""
    return sound("fanfare", playOnEnable=True, volume=0.8, priority=8, vibration=60)

def audio_switches(canvas, pos, step):
    """The sound and vibration switches, 140 x 140 reference pixels each (44 CSS pixels on a phone
    360 pixels wide): the sound one at `pos`, the vibration one `step` further along x."""
    def switch(name, setting, at, icon, waves):
        path = canvas + "/" + name
        return el(name, at, [140, 140], "#ffffffe6", hit=True, comps=[
            {"type": "AudioSwitch", "setting": setting, "onMark": path + "/On", "offMark": path + "/Off",
             "onColour": "#ffffffe6", "offColour": "#b8c2ccb3"},
            click(), {"type": "Button", "target": {"path": path, "component": "AudioSwitch"}, "operation": "Toggle"}],
            children=icon + [el("On", [0, 0], [10, 10], "#00000000", children=waves),
                             el("Off", [0, 0], [10, 10], "#00000000", active=False, children=[
                                 label("Cross", [34, 0], [60, 60], "#00000000", "X", 54, "#d84343")])])
    ink = "#2e5e7e"
    speaker = [el("Box", [-30, 0], [20, 30], ink), el("Cone", [-14, 0], [14, 54], ink)]
    sound_waves = [el("Wave1", [6, 0], [7, 20], ink), el("Wave2", [20, 0], [7, 36], ink),
                   el("Wave3", [34, 0], [7, 52], ink)]
    phone = [el("Phone", [-6, 0], [34, 58], ink), el("Screen", [-6, 2], [24, 40], "#cfe3f0")]
    shakes = [el("ShakeL1", [-34, 0], [6, 26], ink), el("ShakeL2", [-44, 0], [6, 14], ink),
              el("ShakeR1", [22, 0], [6, 26], ink), el("ShakeR2", [32, 0], [6, 14], ink)]
    return [switch("SoundSwitch", "Sound", pos, speaker, sound_waves),
            switch("VibrationSwitch", "Vibration", [pos[0] + step, pos[1]], phone, shakes)]
