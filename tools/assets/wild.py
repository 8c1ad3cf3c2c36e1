"""Wild objects on unbought and cleared land: trees, rocks, stumps, weeds, a broken fence, a ruin.

Each is lopsided on purpose: the scenery turns and scales every one by its cell, so neighbours look
different although they share one model.
"""

import math

import palette as P
from geom import RX, RY, RZ, T, S, blade, blob, box, chain, cone, cylinder, flat_leaf, put, sphere, tapered_box
from kit import mat, mesh_part, model, rng, stick


def wild_tree():
    root = model("WildTree")
    bark = mat("tree_bark_wood", P.BARK, 0.95)
    leaf = mat("tree_leaf", "5f9c3a", 0.85)
    leaf2 = mat("tree_leaf_shade", "4a8534", 0.85)
    leaf3 = mat("tree_leaf_fresh", "7fb848", 0.85)
    trunk = mesh_part(root, "Trunk")
    put(trunk, bark, cylinder(0.12, 0.9, 7, 0.08), lo=0.7, hi=1.0)
    put(trunk, bark, cylinder(0.17, 0.1, 7, 0.12), lo=0.65, hi=0.8)
    stick(trunk, bark, (0.0, 0.6, 0.0), (0.26, 0.92, 0.1), 0.07)
    stick(trunk, bark, (0.0, 0.7, 0.0), (-0.2, 1.0, -0.12), 0.06)
    for k in range(3):  # roots
        a = math.radians(k * 120 + 20)
        stick(trunk, bark, (0, 0.08, 0), (0.24 * math.cos(a), 0.0, 0.24 * math.sin(a)), 0.06)
    crown = mesh_part(root, "Crown")
    put(crown, leaf, blob(0.56, "tree_main", 0.16, 1, 0.85), T(0.0, 1.28, 0.0), 0.75, 1.0)
    put(crown, leaf2, blob(0.38, "tree_side1", 0.18, 1, 0.85), T(0.34, 1.02, 0.16), 0.7, 0.95)
    put(crown, leaf3, blob(0.34, "tree_side2", 0.18, 1, 0.9), T(-0.28, 1.12, -0.22), 0.8, 1.0)
    put(crown, leaf3, blob(0.3, "tree_top", 0.2, 1, 0.9), T(0.08, 1.7, -0.04), 0.85, 1.0)
    return root


def wild_rock():
    root = model("WildRock")
    m = mesh_part(root, "Rock")
    stone = mat("rock_stone", P.STONE, 0.95)
    dark = mat("rock_stone_dark", P.STONE_DARK, 0.95)
    moss = mat("rock_moss", "7d9a45", 0.95)
    put(m, stone, blob(0.34, "rock_big", 0.22, 1, 0.7, flat_bottom=-0.02), T(-0.06, 0.0, 0.0), 0.7, 1.0)
    put(m, dark, blob(0.2, "rock_small", 0.25, 1, 0.7, flat_bottom=-0.02), T(0.27, -0.01, 0.16), 0.7, 1.0)
    put(m, stone, blob(0.11, "rock_pebble", 0.25, 0, 0.7, flat_bottom=-0.02), T(-0.2, -0.01, 0.3), 0.75, 1.0)
    put(m, moss, blob(0.17, "rock_moss", 0.2, 1, 0.35), T(-0.1, 0.21, -0.04), 0.85, 1.0)
    return root


def stump():
    root = model("Stump")
    m = mesh_part(root, "Stump")
    bark = mat("stump_bark_wood", P.BARK, 0.95)
    core = mat("stump_wood_rings", "d9b07a", 0.9)
    ring = mat("stump_wood_ring_dark", "b48650", 0.9)
    put(m, bark, cylinder(0.22, 0.3, 9, 0.19), lo=0.65, hi=0.95)
    put(m, core, cylinder(0.17, 0.012, 9), T(0, 0.3, 0))
    put(m, ring, cylinder(0.1, 0.016, 9), T(0, 0.3, 0))
    put(m, core, cylinder(0.045, 0.02, 7), T(0, 0.3, 0))
    for k in range(4):
        a = math.radians(k * 90 + 30)
        stick(m, bark, (0.1 * math.cos(a), 0.12, 0.1 * math.sin(a)), (0.36 * math.cos(a), 0.0, 0.36 * math.sin(a)), 0.08)
    put(m, mat("stump_mushroom", "d8644a", 0.7), cylinder(0.05, 0.025, 6, 0.01), T(0.2, 0.12, 0.14))
    put(m, mat("stump_mushroom_stem", "f1e6cf", 0.8), cylinder(0.015, 0.12, 5), T(0.2, 0.0, 0.14))
    return root


def weeds():
    root = model("Weeds")
    m = mesh_part(root, "Weeds")
    r = rng("weeds")
    g1 = mat("weed_leaf", "6a9c34", 0.85)
    g2 = mat("weed_leaf_shade", "547f2c", 0.85)
    g3 = mat("weed_leaf_lime", "9cc24f", 0.85)
    for c, (cx, cz, n) in enumerate([(0.0, 0.0, 11), (0.28, 0.16, 7), (-0.24, 0.2, 6), (0.1, -0.26, 6)]):
        for i in range(n):
            put(m, (g1, g2, g3)[(i + c) % 3], blade(r.uniform(0.22, 0.42), 0.06, 0.6, 3),
                chain(T(cx + r.uniform(-0.04, 0.04), 0, cz + r.uniform(-0.04, 0.04)), RY(r.uniform(0, 360)),
                      RX(r.uniform(10, 35))), 0.65, 1.0)
    fl = mat("weed_flower", "f2d04a", 0.7)
    fl2 = mat("weed_flower_ivory", "f6f2e8", 0.7)
    for i, (x, z, y) in enumerate([(0.05, 0.05, 0.36), (0.3, 0.18, 0.28), (-0.22, 0.24, 0.25)]):
        for k in range(5):
            put(m, fl if i != 1 else fl2, flat_leaf(0.05, 0.04, 3, 0.2), chain(T(x, y, z), RY(k * 72)), 0.9, 1.0)
        stick(m, g1, (x, 0, z), (x, y, z), 0.012)
    return root


def broken_fence():
    root = model("BrokenFence")
    m = mesh_part(root, "Fence")
    wood = mat("old_fence_wood", "8c7a64", 0.95)
    wood2 = mat("old_fence_wood_dark", "6e5f4d", 0.95)
    put(m, wood, box(0.11, 0.62, 0.11), chain(T(-0.36, 0, 0), RZ(-8)), 0.65, 1.0)
    put(m, wood2, box(0.11, 0.42, 0.11), chain(T(0.38, 0, 0.02), RZ(12)), 0.65, 1.0)
    put(m, wood, box(0.9, 0.07, 0.05, 0), chain(T(-0.02, 0.46, 0.07), RZ(-6)), 0.85, 1.0)
    put(m, wood2, box(0.5, 0.07, 0.05, 0), chain(T(-0.1, 0.04, 0.18), RZ(-28), RY(20)), 0.85, 1.0)
    put(m, wood, box(0.4, 0.06, 0.05, 0), chain(T(0.22, 0.02, -0.15), RY(-35)), 0.85, 1.0)
    grass = mat("old_fence_grass_leaf", "6a9c34", 0.85)
    r = rng("broken_fence")
    for i in range(8):
        put(m, grass, blade(r.uniform(0.12, 0.22), 0.05, 0.5, 2),
            chain(T(r.uniform(-0.45, 0.45), 0, r.uniform(-0.1, 0.2)), RY(r.uniform(0, 360)), RX(20)), 0.7, 1.0)
    return root


def ruin():
    """A 2 x 2 heap of old stone walls with a broken arch, moss and a fallen block."""
    root = model("Ruin")
    m = mesh_part(root, "Ruin")
    stone = mat("ruin_stone", "b5ad9c", 0.95)
    dark = mat("ruin_stone_dark", "8d8577", 0.95)
    moss = mat("ruin_moss", "6f9440", 0.95)
    r = rng("ruin")
    # an L of wall courses, stepping down at the broken ends
    for i in range(6):
        h = [5, 5, 4, 3, 2, 1][i]
        for k in range(h):
            w = 0.34 + r.uniform(-0.03, 0.03)
            put(m, stone if (i + k) % 2 else dark, box(w, 0.17, 0.3), T(-0.9 + i * 0.36, k * 0.18, -0.8), 0.8, 1.0)
    for i in range(4):
        h = [4, 3, 3, 1][i]
        for k in range(h):
            put(m, dark if (i + k) % 2 else stone, box(0.3, 0.17, 0.34), T(-0.9, k * 0.18, -0.44 + i * 0.36), 0.8, 1.0)
    # the arch: two pillars and a lintel, half fallen
    put(m, stone, box(0.26, 1.1, 0.26), T(0.55, 0, 0.2), 0.75, 1.0)
    put(m, dark, box(0.26, 0.7, 0.26), T(0.0, 0, 0.2), 0.75, 1.0)
    put(m, stone, box(0.85, 0.18, 0.28), chain(T(0.32, 0.95, 0.2), RZ(-12)), 0.85, 1.0)
    put(m, dark, box(0.4, 0.22, 0.3), chain(T(-0.3, 0, 0.75), RY(25)), 0.8, 1.0)
    put(m, stone, blob(0.16, "ruin_rubble", 0.25, 0, 0.6, flat_bottom=0), T(0.3, 0, 0.7), 0.8, 1.0)
    put(m, stone, blob(0.12, "ruin_rubble2", 0.25, 0, 0.6, flat_bottom=0), T(0.8, 0, 0.8), 0.8, 1.0)
    put(m, moss, box(0.7, 0.04, 0.32), T(-0.7, 0.9, -0.8), 0.9, 1.0)
    put(m, moss, blob(0.2, "ruin_moss", 0.2, 1, 0.35), T(-0.9, 0.0, 0.5), 0.85, 1.0)
    put(m, moss, box(0.3, 0.04, 0.3), T(0.55, 1.1, 0.2), 0.9, 1.0)
    g = mat("ruin_grass_leaf", "6a9c34", 0.85)
    for i in range(14):
        put(m, g, blade(r.uniform(0.14, 0.28), 0.05, 0.5, 2),
            chain(T(r.uniform(-1.0, 1.0), 0, r.uniform(-0.6, 1.0)), RY(r.uniform(0, 360)), RX(20)), 0.7, 1.0)
    return root


def all_models():
    return {
        "assets/wild/wild_tree/wild_tree.glb": wild_tree,
        "assets/wild/wild_rock/wild_rock.glb": wild_rock,
        "assets/wild/stump/stump.glb": stump,
        "assets/wild/weeds/weeds.glb": weeds,
        "assets/wild/broken_fence/broken_fence.glb": broken_fence,
        "assets/wild/ruin/ruin.glb": ruin,
    }
