"""Scene parts and a glTF 2.0 binary writer, standard library only.

A model is a tree of `Node`s; a node may carry a `Mesh`, which collects flat-shaded triangles grouped
by material. Every triangle vertex has a position, a grey shading factor (written as COLOR_0, so the
material colour times the factor is what shows) and, for meshes with blend shapes, one position per
target. Output is deterministic: values are rounded before packing and every list keeps insertion order.
"""

import json
import math
import struct

from palette import srgb_to_linear


def _r(v):
    # Rounding before packing keeps the files identical even where the last bit of a sine differs.
    x = round(v, 5)
    return 0.0 if x == 0 else x


class Material:
    def __init__(self, name, color, roughness=0.85, metallic=0.0, double_sided=False):
        self.name = name
        self.color = color  # sRGB hex "rrggbb"
        self.roughness = roughness
        self.metallic = metallic
        # thin leaves drawn from both sides with one layer of triangles, at half the cost of two
        self.double_sided = double_sided

    def rgb(self):
        c = self.color
        return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))

    def to_json(self):
        lin = [_r(srgb_to_linear(v)) for v in self.rgb()]
        out = {
            "name": self.name,
            "pbrMetallicRoughness": {
                "baseColorFactor": lin + [1.0],
                "metallicFactor": self.metallic,
                "roughnessFactor": self.roughness,
            },
        }
        if self.double_sided:
            out["doubleSided"] = True
        return out


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    if n < 1e-12:
        return (0.0, 1.0, 0.0)
    return (v[0] / n, v[1] / n, v[2] / n)


def face_normal(a, b, c):
    return normalize(cross(sub(b, a), sub(c, a)))


class Mesh:
    """Triangles by material, counter-clockwise seen from the front."""

    def __init__(self, target_names=None):
        self.groups = {}  # material name -> list of (positions[3], shades[3], targets[k][3])
        self.materials = {}
        self.target_names = list(target_names or [])

    def tri(self, mat, a, b, c, shades=(1.0, 1.0, 1.0), targets=None):
        if mat.name in self.materials and self.materials[mat.name] is not mat:
            other = self.materials[mat.name]
            if ((other.color, other.roughness, other.metallic, other.double_sided) !=
                    (mat.color, mat.roughness, mat.metallic, mat.double_sided)):
                raise ValueError("two materials named " + mat.name)
        self.materials.setdefault(mat.name, mat)
        if targets is None:
            targets = [(a, b, c)] * len(self.target_names)
        # Degenerate triangles add nothing but confuse normals.
        n = cross(sub(b, a), sub(c, a))
        if n[0] * n[0] + n[1] * n[1] + n[2] * n[2] < 1e-16:
            return
        self.groups.setdefault(mat.name, []).append(((a, b, c), tuple(shades), list(targets)))

    def triangle_count(self):
        return sum(len(g) for g in self.groups.values())

    def empty(self):
        return self.triangle_count() == 0


class Node:
    def __init__(self, name, mesh=None, translation=None, rotation=None, scale=None, children=None):
        self.name = name
        self.mesh = mesh
        self.translation = translation  # (x, y, z)
        self.rotation = rotation  # quaternion (x, y, z, w)
        self.scale = scale
        self.children = list(children or [])

    def add(self, child):
        self.children.append(child)
        return child

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def find(self, name):
        for n in self.walk():
            if n.name == name:
                return n
        return None


def quat_euler(rx=0.0, ry=0.0, rz=0.0):
    """Quaternion of rotations in degrees about x, then y, then z (applied in that order)."""
    hx, hy, hz = (math.radians(v) / 2 for v in (rx, ry, rz))
    qx = (math.sin(hx), 0.0, 0.0, math.cos(hx))
    qy = (0.0, math.sin(hy), 0.0, math.cos(hy))
    qz = (0.0, 0.0, math.sin(hz), math.cos(hz))
    return qmul(qz, qmul(qy, qx))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def _view(self, payload, target):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data += payload
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(payload)}
        if target:
            view["target"] = target
        self.views.append(view)
        return len(self.views) - 1

    def floats(self, rows, kind, with_bounds):
        width = len(rows[0])
        payload = struct.pack("<%df" % (width * len(rows)), *[_r(v) for row in rows for v in row])
        acc = {"bufferView": self._view(payload, 34962), "componentType": 5126, "count": len(rows), "type": kind}
        if with_bounds:
            # Bounds of the values as stored in 32 bits, so a validator's recomputation matches exactly.
            stored = struct.unpack("<%df" % (width * len(rows)), payload)
            cols = [stored[i::width] for i in range(width)]
            acc["min"] = [min(c) for c in cols]
            acc["max"] = [max(c) for c in cols]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def indices(self, values, vertex_count):
        if vertex_count < 65536:
            payload = struct.pack("<%dH" % len(values), *values)
            ctype = 5123
        else:
            payload = struct.pack("<%dI" % len(values), *values)
            ctype = 5125
        acc = {"bufferView": self._view(payload, 34963), "componentType": ctype, "count": len(values),
               "type": "SCALAR"}
        self.accessors.append(acc)
        return len(self.accessors) - 1


def _primitive(buf, tris, n_targets):
    positions, normals, colors, index = [], [], [], []
    tpos = [[] for _ in range(n_targets)]
    tnorm = [[] for _ in range(n_targets)]
    seen = {}
    for pts, shades, targets in tris:
        n = face_normal(*pts)
        tn = [face_normal(*t) for t in targets]
        for k in range(3):
            p = tuple(_r(v) for v in pts[k])
            nn = tuple(_r(v) for v in n)
            # a grey shade, or an (r, g, b) colour where one material carries several colours
            sh = shades[k] if isinstance(shades[k], tuple) else (shades[k],) * 3
            s = tuple(_r(srgb_to_linear(max(0.0, min(1.0, v)))) for v in sh)
            tp = tuple(tuple(_r(v) for v in targets[t][k]) for t in range(n_targets))
            tnn = tuple(tuple(_r(v) for v in tn[t]) for t in range(n_targets))
            key = (p, nn, s, tp, tnn)
            i = seen.get(key)
            if i is None:
                i = len(positions)
                seen[key] = i
                positions.append(p)
                normals.append(nn)
                colors.append(s + (1.0,))
                for t in range(n_targets):
                    tpos[t].append(sub(tp[t], p))
                    tnorm[t].append(sub(tnn[t], nn))
            index.append(i)
    prim = {
        "attributes": {
            "POSITION": buf.floats(positions, "VEC3", True),
            "NORMAL": buf.floats(normals, "VEC3", False),
            "COLOR_0": buf.floats(colors, "VEC4", False),
        },
        "indices": buf.indices(index, len(positions)),
        "mode": 4,
    }
    if n_targets:
        prim["targets"] = [{"POSITION": buf.floats(tpos[t], "VEC3", True),
                            "NORMAL": buf.floats(tnorm[t], "VEC3", False)} for t in range(n_targets)]
    return prim


def glb_bytes(root):
    """The binary glTF of one model tree: one scene holding the root node."""
    buf = _Buffer()
    nodes, meshes, materials, mat_index = [], [], [], {}

    def emit(node):
        entry = {"name": node.name}
        if node.translation is not None:
            entry["translation"] = [_r(v) for v in node.translation]
        if node.rotation is not None:
            entry["rotation"] = [_r(v) for v in node.rotation]
        if node.scale is not None:
            entry["scale"] = [_r(v) for v in node.scale]
        idx = len(nodes)
        nodes.append(entry)
        if node.mesh is not None and not node.mesh.empty():
            mesh = node.mesh
            prims = []
            for name, tris in mesh.groups.items():
                if name not in mat_index:
                    mat_index[name] = len(materials)
                    materials.append(mesh.materials[name].to_json())
                elif materials[mat_index[name]] != mesh.materials[name].to_json():
                    raise ValueError("material %s differs between parts" % name)
                p = _primitive(buf, tris, len(mesh.target_names))
                p["material"] = mat_index[name]
                prims.append(p)
            m = {"name": node.name, "primitives": prims}
            if mesh.target_names:
                m["weights"] = [0.0] * len(mesh.target_names)
                m["extras"] = {"targetNames": list(mesh.target_names)}
            entry["mesh"] = len(meshes)
            meshes.append(m)
        kids = [emit(c) for c in node.children]
        if kids:
            entry["children"] = kids
        return idx

    emit(root)
    while len(buf.data) % 4:
        buf.data.append(0)
    doc = {
        "asset": {"version": "2.0", "generator": "Brotelia asset generator"},
        "scene": 0,
        "scenes": [{"name": root.name, "nodes": [0]}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": materials,
        "accessors": buf.accessors,
        "bufferViews": buf.views,
        "buffers": [{"byteLength": len(buf.data)}],
    }
    js = json.dumps(doc, separators=(",", ":"), sort_keys=False).encode("utf-8")
    while len(js) % 4:
        js += b" "
    total = 12 + 8 + len(js) + 8 + len(buf.data)
    out = bytearray()
    out += struct.pack("<4sII", b"glTF", 2, total)
    out += struct.pack("<I4s", len(js), b"JSON") + js
    out += struct.pack("<I4s", len(buf.data), b"BIN\x00") + bytes(buf.data)
    return bytes(out)
