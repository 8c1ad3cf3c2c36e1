#!/usr/bin/env python3
"""Checks of the asset generator: shapes face outwards, the parts the game looks up exist where it
expects them, beds follow the bed rule, and building a model twice gives the same bytes."""

import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import buildings  # noqa: E402
import crops  # noqa: E402
import geom  # noqa: E402
import make_assets  # noqa: E402
import misc  # noqa: E402
from gltf import face_normal, glb_bytes  # noqa: E402
from raster import node_matrix  # noqa: E402
from geom import I, apply, mul  # noqa: E402


def signed_volume(polys):
    v = 0.0
    for p in polys:
        for k in range(1, len(p) - 1):
            a, b, c = p[0], p[k], p[k + 1]
            v += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                  a[2] * (b[0] * c[1] - b[1] * c[0])) / 6
    return v


def points(root, weights=None):
    out = []

    def visit(node, m):
        here = mul(m, node_matrix(node)) if node is not root else I
        if node.mesh:
            for tris in node.mesh.groups.values():
                for pts, _, targets in tris:
                    for k in range(3):
                        p = pts[k]
                        if weights:
                            p = tuple(p[i] + sum(w * (targets[t][k][i] - pts[k][i]) for t, w in enumerate(weights))
                                      for i in range(3))
                        out.append(apply(here, p))
        for c in node.children:
            visit(c, here)

    visit(root, I)
    return out


def triangles(root):
    p = points(root)
    return [tuple(p[i:i + 3]) for i in range(0, len(p), 3)]


def covers(tri, x, z):
    (ax, _, az), (bx, _, bz), (cx, _, cz) = tri
    d1 = (bx - ax) * (z - az) - (bz - az) * (x - ax)
    d2 = (cx - bx) * (z - bz) - (cz - bz) * (x - bx)
    d3 = (ax - cx) * (z - cz) - (az - cz) * (x - cx)
    return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)


def glb_json(data):
    length = struct.unpack_from("<I", data, 12)[0]
    import json
    return json.loads(data[20:20 + length])


class Shapes(unittest.TestCase):
    def test_closed_shapes_face_outwards(self):
        shapes = {
            "box": geom.box(1, 2, 3), "cylinder": geom.cylinder(1, 1, 9), "cone": geom.cone(1, 1, 7),
            "sphere": geom.sphere(1, 8, 5), "blob": geom.blob(1, "x", 0.2, 1), "tapered": geom.tapered_box(1, 1, 0.4, 0.6, 1),
            "gable wall": geom.gable_wall(1, 1, 1, 0.5), "roof": geom.gable_roof(1, 1, 0.5),
        }
        for name, polys in shapes.items():
            self.assertGreater(signed_volume(polys), 0, name)

    def test_tops_point_up(self):
        top = geom.box(1, 1, 1)[4]
        self.assertGreater(face_normal(*top[:3])[1], 0.99)
        cap = geom.cylinder(1, 1, 8)[-2]
        self.assertGreater(face_normal(*cap[:3])[1], 0.99)


class Parts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.models = {rel: fn() for rel, fn in make_assets.model_builders().items()}

    def test_every_model_is_a_named_root_over_meshes_with_materials(self):
        for rel, root in self.models.items():
            self.assertIsNone(root.mesh, rel)  # views skip the root's own mesh
            meshes = [n for n in root.walk() if n.mesh is not None and not n.mesh.empty()]
            self.assertTrue(meshes, rel)
            doc = glb_json(glb_bytes(root))
            for mesh in doc["meshes"]:
                for prim in mesh["primitives"]:
                    self.assertIn("material", prim, rel)
                    self.assertIn("COLOR_0", prim["attributes"], rel)
            for m in doc["materials"]:
                self.assertIn("baseColorFactor", m["pbrMetallicRoughness"], rel)

    def test_named_parts_the_views_find(self):
        need = {
            "mill": ["Sails"], "mill_level2": ["Sails"], "mill_level3": ["Sails"], "windmill_tower": ["Sails"],
            "bakery": ["SmokePoint"], "bakery_level2": ["SmokePoint"], "bakery_level3": ["SmokePoint"],
            "dairy": ["SmokePoint"], "dairy_level2": ["SmokePoint"],
            "composter": ["CompostHeap"], "composter_level2": ["CompostHeap"],
            "order_board": ["Bell", "Card_01_Cream", "Card_02_Blue", "Card_03_Pink"],
            "chicken_coop": ["Body", "Trough"], "chicken_coop_level2": ["Body", "Trough"],
            "chicken_coop_level3": ["Body", "Trough"], "cowshed": ["Body", "Trough"],
            "cowshed_level2": ["Body", "Trough"], "cowshed_level3": ["Body", "Trough"],
            "chicken": ["Head", "Tail"], "cow": ["Head", "Tail"],
        }
        by_name = {os.path.basename(rel)[:-4]: root for rel, root in self.models.items()}
        for model, parts in need.items():
            for part in parts:
                self.assertIsNotNone(by_name[model].find(part), model + " " + part)
        self.assertFalse(by_name["order_board"].find("Bell").mesh.empty())
        # a chicken shelter's body is itself a mesh, so its own box is kept clear
        self.assertIsNotNone(by_name["chicken_coop"].find("Body").mesh)

    def test_crop_materials_that_sway_and_that_stay(self):
        markers = ("leaf", "fresh", "shade", "lime", "stem", "lilac", "ivory", "pollen", "flower")
        for rel, root in self.models.items():
            if not rel.startswith("assets/crops/"):
                continue
            names = [n for node in root.walk() if node.mesh for n in node.mesh.groups]
            for n in names:
                if "soil" in n or "stake" in n or "tie" in n:
                    self.assertFalse(any(m in n for m in markers), rel + " " + n)
            if "_seed" not in rel:
                self.assertTrue(any(any(m in n for m in markers) for n in names), rel)

    def test_stall_counters_carry_the_produce(self):
        # the counter points sit at y 1.015 and z 0.57; the counter top must be just below them there
        for rel in [r for r in self.models if "/market" in r and r.startswith("assets/buildings/")]:
            tris = triangles(self.models[rel])
            for x in (-0.84, -0.42, 0.0, 0.42, 0.84):
                tops = [max(p[1] for p in t) for t in tris if face_normal(*t)[1] > 0.9 and covers(t, x, 0.57)]
                below = [y for y in tops if y <= 1.015]
                self.assertTrue(below, rel)
                self.assertGreater(max(below), 0.95, rel)  # the goods stand on it, not in the air

    def test_fence_rails_are_178_long(self):
        xs = [p[0] for p in points(self.models["assets/buildings/fence/fence_rails.glb"])]
        self.assertAlmostEqual(max(xs) - min(xs), 1.78, places=4)

    def test_beds_are_two_wide_and_taper_north_then_south(self):
        for rel in ("assets/farming/soil/soil_bed_dry.glb", "assets/farming/soil/soil_bed_wet.glb",
                    "assets/farming/soil/fertilizer_overlay.glb"):
            root = self.models[rel]
            for node in root.walk():
                if node.mesh:
                    self.assertEqual(node.mesh.target_names, ["TaperNorth", "TaperSouth"], rel)
            base = points(root)
            if "soil_bed" in rel:
                xs = [p[0] for p in base]
                zs = [p[2] for p in base]
                self.assertAlmostEqual(max(xs) - min(xs), 2.0, places=4)
                self.assertAlmostEqual(max(zs) - min(zs), 2.0, places=4)
            for k, sign in ((0, -1), (1, 1)):
                moved = points(root, [1.0 if t == k else 0.0 for t in range(2)])
                shifted = [(b, m) for b, m in zip(base, moved) if b != m]
                self.assertTrue(shifted, rel)
                self.assertTrue(all(b[2] * sign > 0 for b, _ in shifted), rel)
                # the open end sinks towards the grass
                self.assertTrue(all(m[1] <= b[1] + 1e-9 for b, m in shifted), rel)

    def test_crops_fit_their_bed(self):
        for rel, root in self.models.items():
            if rel.startswith("assets/crops/"):
                pts = points(root)
                self.assertLess(max(max(abs(p[0]), abs(p[2])) for p in pts), 0.75, rel)
                self.assertGreaterEqual(min(p[1] for p in pts), -0.05, rel)


class Determinism(unittest.TestCase):
    def test_building_twice_gives_the_same_bytes(self):
        for rel, fn in sorted(make_assets.model_builders().items())[::7]:
            self.assertEqual(glb_bytes(fn()), glb_bytes(fn()), rel)


if __name__ == "__main__":
    unittest.main()
