#!/usr/bin/env python3
"""Draws a small farm from the generated models, at the game's scales, to judge them together.

    tools/assets/preview_scene.py OUT.png [SIZE]

A developer's look only: the game's renderer draws the real island.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import buildings  # noqa: E402
import crops  # noqa: E402
import misc  # noqa: E402
import wild  # noqa: E402
from geom import box, put  # noqa: E402
from gltf import Mesh, Node, quat_euler  # noqa: E402
from kit import mat  # noqa: E402
from raster import png_bytes, render  # noqa: E402

CELL = 1.25


def place(root, model, cx, cz, scale=1.0, turn=0.0, y=-0.06, weights=None):
    model.translation = (cx, y, cz)
    model.scale = (scale, scale, scale)
    model.rotation = quat_euler(0, turn, 0)
    root.add(model)


def centre(x, z, w=1, d=1):
    return (x + w / 2) * CELL, (z + d / 2) * CELL


def scene():
    root = Node("Preview")
    ground = Mesh()
    grass = mat("preview_grass", "80a33b", 1.0)
    side = mat("preview_earth", "ae7046", 1.0)
    put(ground, grass, box(10 * CELL, 0.0001, 11 * CELL, -0.06), lo=1.0, hi=1.0)
    put(ground, side, box(10 * CELL, 0.6, 11 * CELL, -0.66), lo=0.7, hi=0.9)
    root.add(Node("Ground", ground, (5 * CELL, 0, 5.5 * CELL)))
    # beds: a north-south row of each crop, ripe at the front
    beds = [("carrot", 4), ("wheat", 4), ("tomato", 4), ("corn", 4), ("lettuce", 4), ("sunflower", 4),
            ("pumpkin", 4), ("strawberry", 4)]
    for col, (crop, stage) in enumerate(beds):
        for row in range(3):
            x, z = 1 + col, 4 + row
            cx, cz = centre(x, z)
            open_n, open_s = row == 0, row == 2
            bed = misc.soil_bed(col % 3 == 1)
            bed.translation = (cx, -0.12 * CELL, cz)
            bed.scale = (CELL / 2,) * 3
            root.add(_weighted(bed, [1.0 if open_n else 0.0, 1.0 if open_s else 0.0]))
            s = [2, 3, 4][row] if crop != "wheat" else 4
            place(root, crops.patch(crop, s), cx, cz, 0.72 * CELL, y=0.065 * CELL)
    bx, bz = centre(1, 0, 2, 2)
    place(root, buildings.barn(), bx, bz)
    mx, mz = centre(4, 0, 2, 2)
    place(root, buildings.mill(1), mx, mz)
    kx, kz = centre(7, 1, 2, 2)
    place(root, buildings.market(1), kx, kz)
    place(root, buildings.order_board(), *centre(6, 2))
    for i, (x, z) in enumerate([(0, 7), (9, 6), (9, 3), (0, 2), (9, 0)]):
        h = (x * 73856093 ^ z * 19349663) & 0xFFFF
        place(root, wild.wild_tree(), *centre(x, z), scale=0.85 + 0.3 * (h % 101) / 100, turn=h % 360)
    place(root, buildings.bakery(2), *centre(1, 8.2, 2, 2))
    place(root, buildings.chicken_coop(1), *centre(4, 8.2, 2, 2))
    place(root, buildings.well(), *centre(6.5, 8.5))
    place(root, buildings.scarecrow(), *centre(5, 3))
    place(root, wild.wild_rock(), *centre(0, 5), turn=40)
    place(root, wild.weeds(), *centre(9, 7))
    place(root, wild.stump(), *centre(0, 0))
    for x in range(1, 9):
        place(root, misc.fence_post(), *centre(x, 7.6))
    return root


def _weighted(bed, weights):
    # bake the blend shape weights into the bed's geometry for the preview
    for node in bed.walk():
        if node.mesh:
            for tris in node.mesh.groups.values():
                for i, (pts, shades, targets) in enumerate(tris):
                    moved = []
                    for k in range(3):
                        p = list(pts[k])
                        for t, w in enumerate(weights):
                            for c in range(3):
                                p[c] += w * (targets[t][k][c] - pts[k][c])
                        moved.append(tuple(p))
                    tris[i] = (tuple(moved), shades, targets)
    return bed


if __name__ == "__main__":
    out = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 640
    img = render(scene(), size, yaw=-45, pitch=35, ssaa=2, margin=0.02, background="2f5d6e")
    with open(out, "wb") as f:
        f.write(png_bytes(img))


def closeup(stage=4, crops_list=None):
    root = Node("Closeup")
    crops_list = crops_list or ["carrot", "wheat", "potato", "lettuce", "tomato", "strawberry", "bean", "corn",
                                "sunflower", "pumpkin", "watermelon", "windleaf"]
    ground = Mesh()
    put(ground, mat("preview_grass", "80a33b", 1.0), box(len(crops_list) * CELL + 1, 0.0001, 3 * CELL + 1, -0.06))
    root.add(Node("Ground", ground, (len(crops_list) * CELL / 2, 0, 1.5 * CELL)))
    for col, crop in enumerate(crops_list):
        for row in range(2):
            cx, cz = centre(col, row)
            bed = misc.soil_bed(False)
            bed.translation = (cx, -0.12 * CELL, cz)
            bed.scale = (CELL / 2,) * 3
            root.add(_weighted(bed, [1.0 if row == 0 else 0.0, 1.0 if row == 1 else 0.0]))
            st = stage if row == 1 else max(2, stage - 1)
            if st in crops.CROPS[crop][1]:
                place(root, crops.patch(crop, st), cx, cz, 0.72 * CELL, y=0.065 * CELL)
    return root
