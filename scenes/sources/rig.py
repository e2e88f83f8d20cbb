#!/usr/bin/env python3
"""Rigged cloth for scene scripts: a sheet drawn by the engine's "cloth" mesh generator and the bone
objects it bends with, in the order and places the generator expects.

    from rig import cloth_mesh, cloth_rig
    meshes["flag"] = cloth_mesh(columns=4, rows=5, size=(1.2, 1.5))
    objects.append(cloth_rig("Flag", "flag", "linen", columns=4, rows=5, size=(1.2, 1.5),
                             position=(0, 2, 0), bone_components=my_bone_components))

Bone (r, c), row r from the top and column c from the left, is named "Bone_r_c" and is bone number
r * columns + c of the renderer. Bone (0, c) hangs under the cloth's object at its place along the
top edge; bone (r, c) hangs under bone (r - 1, c), one row lower, so each column is a chain from
the top edge down (what a chain builder that joins each piece to its parent expects).

`path` is the cloth's path from the scene root ("." inside a template); `bone_components(r, c, columns, rows)` gives each bone's components (rigid bodies, colliders,
joints), or nothing. Run as a script, it writes a small scene of a cloth hanging from a rod, its
bones joined in chains and free to swing, for the engine's tests:

    python3 scenes/sources/rig.py tests/data/scenes/cloth_rig.json
"""
import json
import sys


def cloth_mesh(columns, rows, size, subdivisions=2):
    return {"generator": "cloth", "columns": columns, "rows": rows, "size": list(size), "subdivisions": subdivisions}


def bone_name(r, c):
    return "Bone_%d_%d" % (r, c)


def cloth_rig(name, mesh, material, columns, rows, size, position=(0, 0, 0), rotation=(0, 0, 0),
              bone_components=None, components=None, path=None):
    width, height = size
    step = height / (rows - 1)

    def bone(r, c):
        x = (c / (columns - 1) - 0.5) * width if r == 0 else 0.0
        o = {"name": bone_name(r, c), "position": [round(x, 5), 0.0 if r == 0 else round(-step, 5), 0]}
        comps = bone_components(r, c, columns, rows) if bone_components else []
        if comps:
            o["components"] = comps
        if r + 1 < rows:
            o["children"] = [bone(r + 1, c)]
        return o

    # The renderer names its bones by path: from the scene root (`path`, the cloth's own path; by
    # default a root object), or "./..." when the rig is a template.
    root = path if path is not None else name
    paths = []
    for r in range(rows):
        for c in range(columns):
            paths.append(root + "/" + "/".join(bone_name(k, c) for k in range(r + 1)))
    renderer = {"type": "SkinnedMeshRenderer", "mesh": mesh, "material": material, "bones": paths}
    return {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [renderer] + (components or []),
            "children": [bone(0, c) for c in range(columns)]}


def test_scene():
    columns, rows, size = 4, 5, (1.2, 1.5)

    def bones(r, c, cols, rws):
        comps = [{"type": "Rigidbody", "mass": 0.2, "drag": 1.0, "angularDrag": 1.0, "isKinematic": r == 0},
                 {"type": "SphereCollider", "radius": 0.03, "collisionGroup": 1}]
        if r > 0:
            # joined to the bone above it (a path from the scene root: relative paths are for templates)
            above = "/".join(bone_name(k, c) for k in range(r))
            comps.append({"type": "ConfigurableJoint", "connectedBody": "Cloth/" + above,
                          "angularXMotion": "Limited", "angularYMotion": "Limited", "angularZMotion": "Limited",
                          "angularLimit": 35})
        return comps

    return {
        "name": "cloth rig",
        "materials": {"linen": {"colour": "#d9534f"}, "rod": {"colour": "#6d4c41"}},
        "meshes": {"cloth": cloth_mesh(columns, rows, size, 3), "rod": {"generator": "cylinder", "radius": 0.04, "height": 1.6}},
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0.9, 1.4, -3.6], "rotation": [-2, -12, 0],
             "components": [{"type": "Camera", "fieldOfView": 45, "clearColour": "#e8f0f2", "referenceAspect": 0.5625}]},
            {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "Light", "intensity": 0.9}]},
            {"name": "Rod", "position": [0, 2.0, 0], "rotation": [0, 0, 90],
             "components": [{"type": "MeshRenderer", "mesh": "rod", "material": "rod"}]},
            # tilted away from the camera: let go, the chains swing down and the cloth bends
            cloth_rig("Cloth", "cloth", "linen", columns, rows, size, position=(0, 2.0, 0), rotation=(-60, 0, 0),
                      bone_components=bones),
        ]}


if __name__ == "__main__":
    with open(sys.argv[1], "w") as f:
        json.dump(test_scene(), f, indent=1)
        f.write("\n")
