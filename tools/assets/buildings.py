"""Buildings and decorations, one model per upgrade level.

Sizes are world units: a cell is 1.25 wide, and a model stands centred on its footprint with its front
towards +z. Parts that the game animates or looks up by name are their own nodes with their pivot at the
node's origin: "Sails" (turned about z), "SmokePoint", "CompostHeap" (scaled from its base), "Bell"
(hung from the top of its box), the order cards, and a shelter's "Body" and "Trough".
"""

import math

import palette as P
from geom import (RX, RY, RZ, T, S, blade, blob, box, chain, cone, cylinder, flat_leaf, gable_roof, gable_wall,
                  put, sphere, tapered_box)
from gltf import Mesh, Node
from kit import mat, mesh_part, model, rng, stick

CELL = 1.25


def _foot(w, d, margin=0.12):
    return w * CELL - 2 * margin, d * CELL - 2 * margin


def door(m, x, z, w, h, color=P.DOOR, frame=P.TRIM, face=1, y=0.1):
    put(m, mat("door_wood", color, 0.85), box(w, h, 0.04), T(x, y, z + face * 0.02), 0.8, 1.0)
    fm = mat("trim_paint", frame, 0.8)
    put(m, fm, box(w + 0.08, 0.05, 0.05), T(x, y + h, z + face * 0.025))
    put(m, fm, box(0.04, h, 0.05), T(x - w / 2 - 0.02, y, z + face * 0.025))
    put(m, fm, box(0.04, h, 0.05), T(x + w / 2 + 0.02, y, z + face * 0.025))
    put(m, mat("door_knob", P.GOLD, 0.4, 0.6), box(0.03, 0.03, 0.03), T(x + w * 0.3, y + h * 0.45, z + face * 0.05))


def window(m, x, y, z, w=0.24, h=0.24, rot=0, frame=P.TRIM, shutters=None):
    xf = chain(T(x, y, z), RY(rot))
    put(m, mat("window_glass", P.WINDOW, 0.2), box(w, h, 0.03), xf)
    fm = mat("trim_paint", frame, 0.8)
    put(m, fm, box(w + 0.06, 0.04, 0.05), chain(xf, T(0, -0.02, 0)))
    put(m, fm, box(w + 0.06, 0.04, 0.05), chain(xf, T(0, h - 0.02, 0)))
    put(m, fm, box(0.03, h, 0.05), xf)
    put(m, fm, box(w, 0.025, 0.045), chain(xf, T(0, h / 2 - 0.012, 0)))
    if shutters:
        sm = mat("shutter_paint_" + shutters, shutters, 0.8)
        for side in (-1, 1):
            put(m, sm, box(w * 0.45, h, 0.03), chain(xf, T(side * (w * 0.72 + 0.03), 0, 0)))


def flower_box(m, x, y, z, w, colors=("e85d75", "f4c542", "f7f2ea")):
    put(m, mat("planter_wood", P.WOOD, 0.9), box(w, 0.08, 0.09), T(x, y, z + 0.06))
    for i in range(int(w / 0.06)):
        c = colors[i % len(colors)]
        put(m, mat("flower_" + c, c, 0.7), sphere(0.028, 5, 3), T(x - w / 2 + 0.04 + i * 0.06, y + 0.1, z + 0.07))
    put(m, mat("planter_leaf", P.LEAF, 0.85), box(w - 0.02, 0.03, 0.07), T(x, y + 0.08, z + 0.06))


def house(m, w, d, wall_h, roof_h, wall, roof, x=0.0, z=0.0, rot=0, trim=P.TRIM, base=P.STONE_DARK, y=0.0):
    """Walls with gables on the x ends, a pitched roof, a stone plinth and corner boards."""
    xf = chain(T(x, y, z), RY(rot))
    put(m, mat("plinth_stone", base, 0.95), box(w + 0.06, 0.1, d + 0.06), xf, 0.8, 0.95)
    put(m, wall, gable_wall(w, d, wall_h, roof_h), chain(xf, T(0, 0.1, 0)), 0.8, 1.0)
    tm = mat("trim_paint", trim, 0.8)
    for sx in (-1, 1):
        for sz in (-1, 1):
            put(m, tm, box(0.05, wall_h, 0.05), chain(xf, T(sx * w / 2, 0.1, sz * d / 2)))
    put(m, roof, gable_roof(w, d, roof_h, 0.1, 0.07), chain(xf, T(0, 0.1 + wall_h, 0)), 0.75, 1.0)
    # shingle rows: slim strips across each slope read as a tiled roof from afar
    dark = mat(roof.name + "_dark", P.mix(roof.color, "000000", 0.18), roof.roughness)
    slope = math.atan2(roof_h, d / 2 + 0.1)
    for k in range(1, 4):
        t = k / 4
        for sz in (-1, 1):
            put(m, dark, box(w + 0.22, 0.025, 0.03),
                chain(xf, T(0, 0.1 + wall_h + roof_h * t + 0.01, sz * (d / 2 + 0.1) * (1 - t)), RX(sz * math.degrees(slope))))
    put(m, dark, box(w + 0.24, 0.05, 0.08), chain(xf, T(0, 0.1 + wall_h + roof_h - 0.01, 0)))


def chimney(root, m, x, y, z, h=0.5, color=P.STONE, name="SmokePoint"):
    put(m, mat("chimney_brick", color, 0.95), box(0.2, h, 0.2), T(x, y, z), 0.8, 1.0)
    put(m, mat("chimney_cap", P.STONE_DARK, 0.95), box(0.26, 0.06, 0.26), T(x, y + h, z))
    root.add(Node(name, None, (x, y + h + 0.06, z)))


# --- barn ---

def barn():
    root = model("Barn")
    m = mesh_part(root, "Barn")
    w, d = _foot(2, 2, 0.14)
    red = mat("barn_wall_red", "b8483a", 0.9)
    roof = mat("barn_roof", "6d5a52", 0.85)
    house(m, w, d - 0.2, 1.15, 0.75, red, roof, rot=90)
    trim = mat("trim_paint", P.TRIM, 0.8)
    fz = w / 2 + 0.03
    # big double door with the white X
    put(m, mat("barn_door", "9c3a30", 0.85), box(0.9, 0.95, 0.04), T(0, 0.1, fz), 0.8, 1.0)
    for a in (40, -40):
        put(m, trim, box(0.05, 1.22, 0.03), chain(T(0, 0.58, fz + 0.03), RZ(a), T(0, -0.61, 0)))
    put(m, trim, box(1.0, 0.06, 0.05), T(0, 1.02, fz + 0.02))
    put(m, trim, box(0.06, 0.95, 0.05), T(-0.47, 0.1, fz + 0.02))
    put(m, trim, box(0.06, 0.95, 0.05), T(0.47, 0.1, fz + 0.02))
    put(m, trim, box(0.04, 0.95, 0.05), T(0, 0.1, fz + 0.025))
    window(m, 0, 1.4, fz - 0.02, 0.3, 0.26)
    put(m, mat("hay_straw", P.STRAW, 0.95), box(0.32, 0.2, 0.3), T(0.0, 1.38, fz + 0.01))
    # hay bales by the door
    hay = mat("hay_straw", P.STRAW, 0.95)
    hay2 = mat("hay_straw_dark", P.STRAW_DARK, 0.95)
    put(m, hay, box(0.4, 0.26, 0.28), T(0.8, 0, fz + 0.2), 0.8, 1.0)
    put(m, hay2, box(0.4, 0.26, 0.28), chain(T(0.72, 0.26, fz + 0.18), RY(12)), 0.8, 1.0)
    put(m, mat("barn_weathervane", P.METAL_DARK, 0.5, 0.5), box(0.03, 0.3, 0.03), T(0, 2.0, 0))
    put(m, mat("barn_weathervane", P.METAL_DARK, 0.5, 0.5), box(0.3, 0.1, 0.02), T(0.05, 2.22, 0))
    return root


# --- bakery: cream walls, warm roof, smoking chimney, a loaf sign ---

def bakery(level):
    root = model("Bakery")
    m = mesh_part(root, "Bakery")
    w, d = _foot(2, 2, 0.16)
    walls = mat("bakery_wall", P.WALL_CREAM, 0.9)
    roof = mat("bakery_roof", "d0673f", 0.85)
    bw = w if level > 1 else w - 0.3
    bd = d - 0.5
    house(m, bw, bd, 1.0 if level < 3 else 1.35, 0.65, walls, roof, z=-0.15)
    fz = -0.15 + bd / 2
    door(m, -0.35, fz, 0.34, 0.62)
    window(m, 0.35, 0.42, fz + 0.02, 0.36, 0.3, shutters="6d8f4e")
    chimney(root, m, bw / 2 - 0.3, 1.1, -0.35, 0.9 if level < 3 else 1.2, "b66a4a")
    # the sign: a loaf on a board
    sign = mat("bakery_sign_wood", P.WOOD_DARK, 0.85)
    put(m, sign, box(0.04, 0.04, 0.3), T(0.0, 0.95, fz + 0.15))
    put(m, sign, box(0.4, 0.24, 0.04), T(0.0, 0.68, fz + 0.3), 0.85, 1.0)
    put(m, mat("bread_crust", "c98a3f", 0.7), sphere(0.13, 8, 4, 0.07), chain(T(0, 0.8, fz + 0.34), RX(90)), 0.8, 1.0)
    if level >= 2:
        awn = mat("bakery_awning", "d9574a", 0.85)
        awn2 = mat("bakery_awning_white", P.CLOTH_WHITE, 0.85)
        for i in range(6):
            put(m, awn if i % 2 == 0 else awn2, box(0.16, 0.03, 0.42),
                chain(T(0.1 + i * 0.16, 0.84, fz + 0.2), RX(22)))
        flower_box(m, 0.35, 0.3, fz + 0.02, 0.4)
        # bread crates out front
        crate = mat("crate_wood", P.WOOD_LIGHT, 0.9)
        put(m, crate, box(0.36, 0.2, 0.26), T(-0.8, 0, fz + 0.35), 0.8, 1.0)
        for k in range(3):
            put(m, mat("bread_crust", "c98a3f", 0.7), sphere(0.07, 6, 4, 0.045), T(-0.9 + k * 0.1, 0.23, fz + 0.35))
    if level >= 3:
        window(m, -0.35, 1.08, fz + 0.02, 0.28, 0.22, shutters="6d8f4e")
        window(m, 0.35, 1.08, fz + 0.02, 0.28, 0.22, shutters="6d8f4e")
        put(m, mat("bakery_oven_brick", "b65e45", 0.95), cylinder(0.3, 0.45, 9, 0.22), T(-bw / 2 + 0.1, 0, -0.7),
            0.8, 1.0)
    return root


# --- mill: a round stone tower, conical roof and four sails ---

def _sails(length, blade_w, cloth_color="f3ead6"):
    sm = Mesh()
    wood = mat("mill_sail_wood", P.WOOD_DARK, 0.85)
    cloth = mat("mill_sail_cloth", cloth_color, 0.9)
    put(sm, wood, cylinder(0.09, 0.12, 8), RX(90), 0.8, 1.0)
    for k in range(4):
        a = k * 90 + 15
        xf = chain(RZ(a), T(0, 0, 0.08))
        put(sm, wood, box(0.05, length, 0.04), xf, 0.85, 1.0)
        put(sm, cloth, box(blade_w, length * 0.78, 0.02), chain(xf, T(blade_w / 2 + 0.03, length * 0.2, 0)), 0.85, 1.0)
        for j in range(4):
            put(sm, wood, box(blade_w + 0.04, 0.025, 0.03), chain(xf, T(blade_w / 2 + 0.03, length * (0.25 + 0.24 * j), 0.01)))
    return sm


def mill(level):
    root = model("Mill")
    m = mesh_part(root, "Mill")
    stone = mat("mill_stone_wall", "d8cdb6", 0.95)
    band = mat("mill_stone_band", "b9ad95", 0.95)
    roof = mat("mill_roof", "8a5a3c", 0.85)
    h = {1: 1.6, 2: 1.85, 3: 2.1}[level]
    r0 = {1: 0.62, 2: 0.68, 3: 0.74}[level]
    put(m, mat("plinth_stone", P.STONE_DARK, 0.95), cylinder(r0 + 0.06, 0.12, 10), lo=0.8, hi=0.95)
    put(m, stone, cylinder(r0, h, 10, r0 * 0.75, 0.12), lo=0.8, hi=1.0)
    put(m, band, cylinder(r0 * 0.9 + 0.02, 0.06, 10, r0 * 0.9 + 0.02, 0.12 + h * 0.45))
    put(m, roof, cone(r0 * 0.95, 0.75, 10, 0.12 + h), lo=0.75, hi=1.0)
    put(m, roof, cylinder(r0 * 0.95, 0.06, 10, r0 * 0.95, 0.1 + h))
    fz = r0 * 0.85
    door(m, 0, fz + 0.03, 0.3, 0.55)
    window(m, 0, 0.12 + h * 0.55, r0 * 0.82, 0.2, 0.22)
    sails_len = {1: 1.05, 2: 1.15, 3: 1.25}[level]
    hub_y = 0.12 + h - 0.05
    hub_z = r0 * 0.75 + 0.12
    put(m, mat("mill_sail_wood", P.WOOD_DARK, 0.85), box(0.1, 0.1, 0.3), T(0, hub_y - 0.05, hub_z - 0.15))
    root.add(Node("Sails", _sails(sails_len, 0.22 + 0.02 * level), (0, hub_y, hub_z)))
    sack = mat("flour_sack", "efe5cf", 0.95)
    put(m, sack, blob(0.14, "sack1", 0.08, 1, 1.2, flat_bottom=-0.15), T(0.55, 0.15, fz + 0.1), 0.8, 1.0)
    if level >= 2:
        put(m, sack, blob(0.13, "sack2", 0.08, 1, 1.2, flat_bottom=-0.15), T(0.8, 0.14, fz - 0.15), 0.8, 1.0)
        put(m, mat("crate_wood", P.WOOD_LIGHT, 0.9), box(0.3, 0.26, 0.3), T(-0.7, 0, fz - 0.05), 0.8, 1.0)
    if level >= 3:
        put(m, mat("mill_flag", "d9574a", 0.85), box(0.24, 0.14, 0.02), T(0.14, 0.12 + h + 0.95, 0))
        put(m, mat("barn_weathervane", P.METAL_DARK, 0.5, 0.5), box(0.03, 0.35, 0.03), T(0, 0.12 + h + 0.7, 0))
        put(m, mat("wheat_bundle_straw", P.STRAW, 0.95), cylinder(0.12, 0.4, 7, 0.16), T(-0.45, 0, fz + 0.25), 0.8, 1.0)
    return root


def windmill_tower():
    root = model("WindmillTower")
    m = mesh_part(root, "Tower")
    wood = mat("tower_wood", "c4a27a", 0.9)
    dark = mat("tower_wood_dark", P.WOOD_DARK, 0.9)
    roof = mat("tower_roof", "5e7f9c", 0.85)
    put(m, mat("plinth_stone", P.STONE_DARK, 0.95), tapered_box(1.5, 1.5, 1.4, 1.4, 0.25), lo=0.8, hi=0.95)
    put(m, wood, tapered_box(1.2, 1.2, 0.7, 0.7, 2.3), T(0, 0.25, 0), 0.8, 1.0)
    for k in range(1, 4):
        y = 0.25 + 2.3 * k / 4
        s = 1.2 - 0.5 * k / 4
        put(m, dark, box(s + 0.04, 0.06, s + 0.04), T(0, y, 0))
    put(m, roof, tapered_box(0.95, 0.95, 0.0, 0.0, 0.7), T(0, 2.55, 0), 0.8, 1.0)
    door(m, 0, 0.58, 0.3, 0.55, y=0.25)
    window(m, 0, 1.5, 0.46, 0.18, 0.2)
    put(m, dark, box(0.1, 0.1, 0.35), T(0, 2.3, 0.42))
    root.add(Node("Sails", _sails(1.2, 0.26, "f6efe0"), (0, 2.35, 0.62)))
    return root


# --- composter: a slatted bin; the heap inside grows with the queue ---

def _compost_bin(m, x, w):
    wood = mat("composter_wood", P.WOOD, 0.9)
    dark = mat("composter_wood_dark", P.WOOD_DARK, 0.9)
    for sx in (-1, 1):
        for sz in (-1, 1):
            put(m, dark, box(0.07, 0.55, 0.07), T(x + sx * w / 2, 0, sz * w / 2), 0.75, 1.0)
    for k in range(3):
        y = 0.08 + k * 0.15
        put(m, wood, box(w, 0.1, 0.04), T(x, y, -w / 2), 0.85, 1.0)
        put(m, wood, box(0.04, 0.1, w), T(x - w / 2, y, 0), 0.85, 1.0)
        put(m, wood, box(0.04, 0.1, w), T(x + w / 2, y, 0), 0.85, 1.0)
        if k < 2:
            put(m, wood, box(w, 0.1, 0.04), T(x, y, w / 2), 0.85, 1.0)


def _heap(name, seed, r):
    hm = Mesh()
    put(hm, mat("compost_soil", "5a3b22", 0.95), blob(r, seed, 0.2, 1, 0.75, flat_bottom=0.0), lo=0.7, hi=1.0)
    put(hm, mat("compost_scraps_leaf", "7aa447", 0.85), blob(r * 0.35, seed + "g", 0.3, 0, 0.6),
        T(r * 0.3, r * 0.55, 0.05))
    put(hm, mat("compost_scraps_peel", "e08a3c", 0.7), box(0.06, 0.03, 0.1), chain(T(-r * 0.3, r * 0.6, 0.0), RY(30)))
    return Node(name, hm)


def composter(level):
    root = model("Composter")
    m = mesh_part(root, "Composter")
    if level == 1:
        _compost_bin(m, 0, 0.82)
        root.add(_heap("CompostHeap", "heap1", 0.36))
    else:
        _compost_bin(m, -0.26, 0.5)
        _compost_bin(m, 0.26, 0.5)
        put(m, mat("composter_roof", "6d8f4e", 0.85), gable_roof(1.0, 0.6, 0.2, 0.05, 0.04), T(0, 0.6, 0))
        for x in (-0.5, 0.5):
            put(m, mat("composter_wood_dark", P.WOOD_DARK, 0.9), box(0.06, 0.6, 0.06), T(x, 0, -0.3))
        heap = Node("CompostHeap", None)
        h1 = _heap("HeapLeft", "heap1", 0.24)
        h1.translation = (-0.26, 0, 0)
        h2 = _heap("HeapRight", "heap2", 0.24)
        h2.translation = (0.26, 0, 0)
        heap.children = [h1, h2]
        root.add(heap)
    put(m, mat("tool_metal", P.METAL, 0.45, 0.6), box(0.12, 0.16, 0.02), chain(T(0.42, 0.0, 0.38), RZ(10)))
    put(m, mat("tool_handle_wood", P.WOOD_LIGHT, 0.85), box(0.03, 0.7, 0.03), chain(T(0.43, 0.12, 0.38), RZ(10)))
    return root


# --- dairy: white walls, blue roof, milk cans ---

def dairy(level):
    root = model("Dairy")
    m = mesh_part(root, "Dairy")
    w, d = _foot(2, 2, 0.18)
    walls = mat("dairy_wall", P.WALL_WHITE, 0.9)
    roof = mat("dairy_roof", P.ROOF_BLUE, 0.85)
    bw = w - (0.3 if level == 1 else 0.0)
    bd = d - 0.55
    house(m, bw, bd, 1.05, 0.6, walls, roof, z=-0.18, trim="7fa6c4")
    fz = -0.18 + bd / 2
    door(m, 0.3, fz, 0.36, 0.64, color="6c8fb0")
    window(m, -0.38, 0.45, fz + 0.02, 0.32, 0.28, shutters="7fa6c4")
    chimney(root, m, -bw / 2 + 0.3, 1.0, -0.45, 0.75, P.STONE)
    can = mat("milk_can_metal", "c9d1d6", 0.35, 0.7)
    lid = mat("milk_can_lid", "8f9aa2", 0.4, 0.7)
    spots = [(-0.65, fz + 0.3), (-0.42, fz + 0.36)] + ([(0.85, fz + 0.3)] if level >= 2 else [])
    for x, z in spots:
        put(m, can, cylinder(0.1, 0.24, 8, 0.08), T(x, 0, z), 0.8, 1.0)
        put(m, can, cylinder(0.05, 0.08, 8), T(x, 0.24, z))
        put(m, lid, cylinder(0.065, 0.03, 8), T(x, 0.32, z))
    # a cheese wheel sign
    put(m, mat("cheese_wax", "f2c84b", 0.6), cylinder(0.13, 0.06, 10), chain(T(0.3, 0.86, fz + 0.06), RX(90)), 0.8, 1.0)
    if level >= 2:
        put(m, mat("dairy_awning", "7fa6c4", 0.85), box(bw * 0.9, 0.03, 0.35), chain(T(0, 0.9, fz + 0.16), RX(20)))
        flower_box(m, -0.38, 0.33, fz + 0.02, 0.38, ("f4f0e4", "7fa6c4", "f4c542"))
    return root


# --- market and stand: a counter at the front (counter points at y 1.015, z 0.57) under an awning ---

def _stall(m, width, depth, level, stripe):
    wood = mat("stall_wood", P.WOOD, 0.9)
    dark = mat("stall_wood_dark", P.WOOD_DARK, 0.9)
    top = mat("stall_counter_top", P.WOOD_LIGHT, 0.85)
    cz = 0.57
    # counter: a box from the back to the front edge, its top at 1.0
    put(m, wood, box(width, 0.92, 0.5), T(0, 0, cz - 0.1), 0.75, 1.0)
    put(m, top, box(width + 0.1, 0.08, 0.6), T(0, 0.92, cz - 0.08), 0.9, 1.0)
    for i in range(int(width / 0.3)):
        put(m, dark, box(0.03, 0.8, 0.02), T(-width / 2 + 0.15 + i * 0.3, 0.06, cz + 0.16))
    # posts and awning
    back = cz - depth
    for sx in (-1, 1):
        put(m, dark, box(0.08, 2.0, 0.08), T(sx * (width / 2 + 0.02), 0, cz + 0.15), 0.75, 1.0)
        put(m, dark, box(0.08, 2.2, 0.08), T(sx * (width / 2 + 0.02), 0, back), 0.75, 1.0)
    stripes = int(round(width / 0.25))
    sw = (width + 0.3) / stripes
    cloth = mat("stall_awning_" + stripe, stripe, 0.9)
    white = mat("stall_awning_white", P.CLOTH_WHITE, 0.9)
    run = depth + 0.35
    slope = math.degrees(math.atan2(0.3, run))
    for i in range(stripes):
        x = -width / 2 - 0.15 + sw * (i + 0.5)
        put(m, cloth if i % 2 == 0 else white, box(sw, 0.04, run),
            chain(T(x, 2.05, (cz + 0.3 + back) / 2), RX(slope)), 0.85, 1.0)
        put(m, cloth if i % 2 == 0 else white, cone(sw / 2, 0.14, 3), chain(T(x, 1.98, cz + 0.32), RX(180)))
    if level >= 2:
        put(m, mat("crate_wood", P.WOOD_LIGHT, 0.9), box(0.34, 0.26, 0.3), T(width / 2 + 0.3, 0, cz - 0.05), 0.8, 1.0)
        put(m, mat("apple_red", "d7443a", 0.5), sphere(0.06, 6, 4), T(width / 2 + 0.25, 0.3, cz - 0.05))
        put(m, mat("apple_green", "9cc24f", 0.5), sphere(0.06, 6, 4), T(width / 2 + 0.36, 0.3, cz - 0.02))
    if level >= 3:
        for sx in (-1, 1):
            put(m, mat("stall_flag", "f2c84b", 0.85), cone(0.1, 0.22, 3), chain(T(sx * (width / 2 + 0.02), 2.3, cz + 0.15),
                                                                              RZ(90 * sx)))
            put(m, dark, box(0.04, 0.35, 0.04), T(sx * (width / 2 + 0.02), 2.0, cz + 0.15))
        put(m, mat("stall_sign", P.WOOD_DARK, 0.85), box(0.9, 0.26, 0.05), T(0, 2.25, cz + 0.36), 0.85, 1.0)
        put(m, mat("stall_sign_coin", P.GOLD, 0.4, 0.6), cylinder(0.09, 0.03, 10), chain(T(0, 2.38, cz + 0.4), RX(90)))


def market(level):
    root = model("Market")
    m = mesh_part(root, "Market")
    _stall(m, 1.95, 1.2, level, "d9574a")
    # a little storehouse behind the stall
    house(m, 1.6, 0.8, 0.9, 0.45, mat("market_wall", P.WALL_YELLOW, 0.9), mat("market_roof", "b45a3e", 0.85), z=-0.75,
          rot=0)
    put(m, mat("crate_wood", P.WOOD_LIGHT, 0.9), box(0.3, 0.3, 0.3), T(-1.0, 0, 0.45), 0.8, 1.0)
    put(m, mat("crate_wood", P.WOOD_LIGHT, 0.9), box(0.28, 0.28, 0.28), chain(T(-1.0, 0.3, 0.45), RY(20)), 0.8, 1.0)
    return root


def market_stand(level):
    root = model("MarketStand")
    m = mesh_part(root, "Stand")
    _stall(m, 1.85, 0.55 if level == 1 else 0.6, level + (1 if level == 2 else 0), "5b8fc7")
    return root


# --- animal shelters: "Body" is the house the animals keep clear of, "Trough" where they eat ---

def _trough(width, name="Trough"):
    tm = Mesh()
    wood = mat("trough_wood", P.WOOD, 0.9)
    put(tm, wood, box(width, 0.05, 0.24), T(0, 0.08, 0), 0.85, 1.0)
    put(tm, wood, box(width, 0.16, 0.04), T(0, 0.08, 0.12), 0.85, 1.0)
    put(tm, wood, box(width, 0.16, 0.04), T(0, 0.08, -0.12), 0.85, 1.0)
    put(tm, wood, box(0.04, 0.16, 0.24), T(-width / 2, 0.08, 0), 0.85, 1.0)
    put(tm, wood, box(0.04, 0.16, 0.24), T(width / 2, 0.08, 0), 0.85, 1.0)
    for x in (-width / 2 + 0.06, width / 2 - 0.06):
        put(tm, mat("trough_wood_dark", P.WOOD_DARK, 0.9), box(0.06, 0.1, 0.26), T(x, 0, 0))
    put(tm, mat("trough_feed_straw", P.STRAW, 0.95), box(width - 0.06, 0.05, 0.2), T(0, 0.13, 0))
    return Node(name, tm)


def _yard_fence(m, w, d, gap_front=0.5):
    wood = mat("fence_wood", P.WOOD, 0.9)
    rail = mat("fence_rail_wood", P.WOOD_LIGHT, 0.9)
    x, z = w / 2, d / 2
    posts = []
    n_x = max(2, int(w / 0.45))
    for i in range(n_x + 1):
        px = -x + w * i / n_x
        posts.append((px, z))
    for (px, pz) in posts:
        if abs(px) < gap_front / 2:
            continue
        put(m, wood, box(0.07, 0.42, 0.07), T(px, 0, pz), 0.75, 1.0)
    for y in (0.16, 0.32):
        put(m, rail, box((w - gap_front) / 2, 0.04, 0.03), T(-(w + gap_front) / 4, y, z))
        put(m, rail, box((w - gap_front) / 2, 0.04, 0.03), T((w + gap_front) / 4, y, z))
        for sx in (-1, 1):
            put(m, rail, box(0.03, 0.04, d), T(sx * x, y, 0))
    for sx in (-1, 1):
        for k in range(3):
            put(m, wood, box(0.07, 0.42, 0.07), T(sx * x, 0, -z + d * k / 2), 0.75, 1.0)


def chicken_coop(level):
    root = model("ChickenCoop")
    ground = mesh_part(root, "Yard")
    w, d = _foot(2, 2, 0.1)
    _yard_fence(ground, w, d)
    put(ground, mat("yard_straw", "d9c27a", 0.95), box(w - 0.1, 0.015, d - 0.1), lo=0.9, hi=1.0)
    body = Mesh()
    bw = {1: 1.0, 2: 1.2, 3: 1.35}[level]
    walls = mat("coop_wall", "c8664a", 0.9)
    roof = mat("coop_roof", "6b5a4e", 0.85)
    legs = mat("coop_wood_dark", P.WOOD_DARK, 0.9)
    for sx in (-1, 1):
        for sz in (-1, 1):
            put(body, legs, box(0.07, 0.3, 0.07), T(sx * (bw / 2 - 0.05), 0, -0.55 + sz * 0.3))
    house(body, bw, 0.7, 0.55, 0.35, walls, roof, z=-0.55, y=0.28)
    lifted = body
    fz = -0.55 + 0.35
    door(lifted, 0.2, fz, 0.22, 0.3, color="8a4b34", y=0.38)
    for k in range(6):  # ramp
        put(lifted, mat("coop_ramp_wood", P.WOOD_LIGHT, 0.9), box(0.22, 0.03, 0.07),
            chain(T(0.2, 0.28 - k * 0.05, fz + 0.05 + k * 0.07), RX(0)))
    window(lifted, -0.25, 0.72, fz + 0.02, 0.18, 0.16)
    if level >= 2:
        put(lifted, mat("coop_nest_box", P.WOOD, 0.9), box(0.3, 0.26, 0.5), T(-bw / 2 - 0.15, 0.28, -0.55), 0.8, 1.0)
        put(lifted, mat("hay_straw", P.STRAW, 0.95), box(0.26, 0.04, 0.46), T(-bw / 2 - 0.15, 0.55, -0.55))
    if level >= 3:
        put(lifted, mat("barn_weathervane", P.METAL_DARK, 0.5, 0.5), box(0.03, 0.3, 0.03), T(0, 1.45, -0.55))
        put(lifted, mat("coop_weathervane_rooster", "d8403a", 0.6), box(0.04, 0.14, 0.18), T(0, 1.7, -0.55))
    root.add(Node("Body", lifted))
    trough = _trough(0.7)
    trough.translation = (0.35, 0, 0.6)
    root.add(trough)
    return root


def cowshed(level):
    root = model("Cowshed")
    ground = mesh_part(root, "Yard")
    w, d = _foot(3, 2, 0.1)
    _yard_fence(ground, w, d, 0.7)
    put(ground, mat("yard_mud", "a38a5c", 0.95), box(w - 0.1, 0.015, d - 0.1), lo=0.9, hi=1.0)
    body = Mesh()
    bw = {1: 1.9, 2: 2.3, 3: 2.7}[level]
    walls = mat("cowshed_wall", "9c5b3b", 0.9)
    roof = mat("cowshed_roof", "5d6b57", 0.85)
    house(body, bw, 0.9, 0.95, 0.45, walls, roof, z=-0.62)
    fz = -0.62 + 0.45
    put(body, mat("barn_door", "7d432c", 0.85), box(0.7, 0.8, 0.04), T(-0.3, 0.1, fz + 0.02), 0.8, 1.0)
    trim = mat("trim_paint", P.TRIM, 0.8)
    for a in (45, -45):
        put(body, trim, box(0.04, 1.0, 0.03), chain(T(-0.3, 0.5, fz + 0.05), RZ(a), T(0, -0.5, 0)))
    window(body, 0.5, 0.55, fz + 0.02, 0.26, 0.2)
    if level >= 2:
        window(body, -bw / 2 + 0.3, 0.55, fz + 0.02, 0.26, 0.2)
        put(body, mat("hay_straw", P.STRAW, 0.95), box(0.45, 0.3, 0.32), T(bw / 2 + 0.3, 0, -0.7), 0.8, 1.0)
    if level >= 3:
        put(body, mat("silo_metal", "c9d1d6", 0.4, 0.6), cylinder(0.28, 1.4, 10), T(-bw / 2 - 0.25, 0, -0.7), 0.8, 1.0)
        put(body, mat("silo_roof", P.ROOF_RED, 0.8), cone(0.3, 0.3, 10, 1.4), T(-bw / 2 - 0.25, 0, -0.7))
    root.add(Node("Body", body))
    trough = _trough(1.2)
    trough.translation = (0.4, 0, 0.7)
    root.add(trough)
    return root


# --- small production and decorations ---

def beehive():
    root = model("Beehive")
    m = mesh_part(root, "Hive")
    stand = mat("hive_stand_wood", P.WOOD_DARK, 0.9)
    for sx in (-1, 1):
        for sz in (-1, 1):
            put(m, stand, box(0.06, 0.3, 0.06), T(sx * 0.22, 0, sz * 0.22))
    put(m, stand, box(0.56, 0.05, 0.56), T(0, 0.3, 0))
    colors = ["f2d37a", "f6ecd2", "f2d37a"]
    for k in range(3):
        put(m, mat("hive_box_" + colors[k], colors[k], 0.85), box(0.48 - 0.02 * (k % 2), 0.2, 0.48), T(0, 0.35 + k * 0.2, 0),
            0.85, 1.0)
    put(m, mat("hive_roof", "c77a3a", 0.85), gable_roof(0.5, 0.5, 0.14, 0.05, 0.04), T(0, 0.95, 0))
    put(m, mat("hive_entrance", "3a2a1e", 0.9), box(0.2, 0.04, 0.02), T(0, 0.38, 0.24))
    put(m, mat("honey_drip", "f0a830", 0.3), box(0.06, 0.08, 0.02), T(0.1, 0.34, 0.245))
    bee = mat("bee_body", "f2c230", 0.6)
    stripe = mat("bee_stripe", "2e2620", 0.6)
    for i, (x, y, z) in enumerate([(0.32, 0.7, 0.3), (-0.3, 0.85, 0.25), (0.15, 1.15, 0.2)]):
        put(m, bee, sphere(0.035, 6, 4, 0.028), T(x, y, z))
        put(m, stripe, box(0.02, 0.05, 0.05), T(x, y - 0.025, z))
        put(m, mat("bee_wing", "f4f8fb", 0.3), box(0.06, 0.005, 0.03), T(x, y + 0.03, z))
    flower = mat("flower_f7f2ea", "f7f2ea", 0.7)
    for k in range(5):
        put(m, mat("flower_leaf", P.LEAF, 0.85), blade(0.18, 0.05, 0.4, 2), chain(T(0.3, 0, 0.3), RY(k * 72), RX(20)))
    put(m, flower, sphere(0.04, 5, 3), T(0.3, 0.2, 0.32))
    return root


def bench():
    root = model("Bench")
    m = mesh_part(root, "Bench")
    wood = mat("bench_wood", P.WOOD, 0.9)
    iron = mat("bench_iron", "4a4f4c", 0.5, 0.5)
    for sx in (-1, 1):
        put(m, iron, box(0.06, 0.32, 0.34), T(sx * 0.42, 0, 0))
        put(m, iron, box(0.06, 0.38, 0.05), chain(T(sx * 0.42, 0.3, -0.15), RX(-12)))
    for k in range(3):
        put(m, wood, box(1.0, 0.04, 0.1), T(0, 0.32, -0.11 + k * 0.11), 0.85, 1.0)
    for k in range(2):
        put(m, wood, box(1.0, 0.09, 0.04), chain(T(0, 0.45 + k * 0.13, -0.17 - k * 0.03), RX(-12)), 0.85, 1.0)
    return root


def flower_bed():
    root = model("FlowerBed")
    m = mesh_part(root, "FlowerBed")
    r = rng("flower_bed")
    wood = mat("flowerbed_wood", P.WOOD, 0.9)
    for sx in (-1, 1):
        put(m, wood, box(0.06, 0.16, 0.9), T(sx * 0.45, 0, 0), 0.8, 1.0)
        put(m, wood, box(0.96, 0.16, 0.06), T(0, 0, sx * 0.45), 0.8, 1.0)
    put(m, mat("flowerbed_soil", P.SOIL, 0.95), box(0.86, 0.12, 0.86), lo=0.9, hi=1.0)
    leaf = mat("flowerbed_leaf", P.LEAF, 0.85)
    cols = ["e85d75", "f4c542", "9b7fd6", "f7f2ea", "ef8a4c"]
    for i in range(16):
        x, z = -0.3 + 0.2 * (i % 4) + r.uniform(-0.04, 0.04), -0.3 + 0.2 * (i // 4) + r.uniform(-0.04, 0.04)
        h = r.uniform(0.2, 0.34)
        stick(m, leaf, (x, 0.12, z), (x, 0.12 + h, z), 0.02)
        put(m, leaf, flat_leaf(0.1, 0.06, 3, 0.4), chain(T(x, 0.16, z), RY(r.uniform(0, 360)), RX(-20)))
        c = cols[i % len(cols)]
        fm = mat("flower_" + c, c, 0.7)
        for k in range(5):
            put(m, fm, flat_leaf(0.06, 0.05, 3, 0.2), chain(T(x, 0.12 + h, z), RY(k * 72), RX(-15)), 0.9, 1.0)
        put(m, mat("flower_pollen", "f2c53d", 0.7), sphere(0.018, 5, 3), T(x, 0.13 + h, z))
    return root


def fountain():
    root = model("Fountain")
    m = mesh_part(root, "Fountain")
    stone = mat("fountain_stone", "cfc6b4", 0.9)
    dark = mat("fountain_stone_dark", "a79e8c", 0.9)
    water = mat("fountain_water", P.WATER, 0.15)
    put(m, dark, cylinder(1.05, 0.12, 14), lo=0.85, hi=0.95)
    put(m, stone, cylinder(0.98, 0.38, 14, 0.98, 0.12), lo=0.8, hi=1.0)
    put(m, water, cylinder(0.85, 0.02, 14, 0.85, 0.44))
    put(m, stone, cylinder(0.16, 0.7, 8, 0.12, 0.44), lo=0.8, hi=1.0)
    put(m, stone, cylinder(0.42, 0.1, 12, 0.48, 0.95), lo=0.85, hi=1.0)
    put(m, water, cylinder(0.4, 0.02, 12, 0.4, 1.05))
    put(m, stone, cylinder(0.08, 0.3, 8, 0.05, 1.05))
    put(m, mat("fountain_spray", "bfe6f5", 0.1), sphere(0.09, 7, 4, 0.14), T(0, 1.45, 0))
    for k in range(6):
        a = k * math.pi / 3
        put(m, mat("fountain_spray", "bfe6f5", 0.1), sphere(0.05, 5, 3, 0.09),
            T(0.3 * math.cos(a), 1.0, 0.3 * math.sin(a)))
    put(m, mat("fountain_lily_leaf", "5f9c3a", 0.8), cylinder(0.1, 0.01, 7), T(0.5, 0.46, 0.3))
    put(m, mat("flower_e85d75", "e85d75", 0.7), sphere(0.04, 5, 3), T(0.5, 0.48, 0.3))
    return root


def lamp_post():
    root = model("LampPost")
    m = mesh_part(root, "Lamp")
    iron = mat("lamp_iron", "3e4440", 0.5, 0.5)
    glass = mat("lamp_glass_glow", "ffd77a", 0.2)
    put(m, iron, cylinder(0.12, 0.12, 8, 0.09), lo=0.8, hi=1.0)
    put(m, iron, cylinder(0.04, 1.35, 6, 0.03, 0.12), lo=0.8, hi=1.0)
    put(m, iron, tapered_box(0.16, 0.16, 0.22, 0.22, 0.06), T(0, 1.45, 0))
    put(m, glass, box(0.18, 0.24, 0.18), T(0, 1.51, 0))
    for sx in (-1, 1):
        for sz in (-1, 1):
            put(m, iron, box(0.025, 0.24, 0.025), T(sx * 0.09, 1.51, sz * 0.09))
    put(m, iron, tapered_box(0.26, 0.26, 0.02, 0.02, 0.16), T(0, 1.75, 0))
    put(m, iron, box(0.3, 0.03, 0.03), T(0, 1.2, 0))
    return root


def _card(name, color, x, y, rot):
    cm = Mesh()
    put(cm, mat("order_card_" + name.split("_")[-1].lower(), color, 0.9), box(0.18, 0.22, 0.012), lo=0.9, hi=1.0)
    put(cm, mat("order_card_ink", "6b5640", 0.9), box(0.11, 0.015, 0.004), T(0, 0.15, 0.007))
    put(cm, mat("order_card_ink", "6b5640", 0.9), box(0.09, 0.015, 0.004), T(0, 0.11, 0.007))
    put(cm, mat("order_card_pin", "d8403a", 0.5), sphere(0.015, 5, 3), T(0, 0.2, 0.01))
    from gltf import quat_euler
    return Node(name, cm, (x, y, 0.05), quat_euler(0, 0, rot))


def order_board():
    root = model("OrderBoard")
    m = mesh_part(root, "Board")
    wood = mat("board_wood", P.WOOD, 0.9)
    dark = mat("board_wood_dark", P.WOOD_DARK, 0.9)
    cork = mat("board_panel", "d8b27a", 0.95)
    for sx in (-1, 1):
        put(m, dark, box(0.08, 1.35, 0.08), T(sx * 0.45, 0, 0), 0.75, 1.0)
    put(m, cork, box(0.84, 0.6, 0.05), T(0, 0.55, 0), 0.9, 1.0)
    put(m, wood, box(0.92, 0.05, 0.08), T(0, 0.52, 0.01))
    put(m, wood, box(0.92, 0.05, 0.08), T(0, 1.14, 0.01))
    put(m, mat("board_roof", "b45a3e", 0.85), gable_roof(0.95, 0.2, 0.14, 0.06, 0.04), T(0, 1.35, 0))
    # bracket holding the bell, out to the right
    put(m, dark, box(0.3, 0.04, 0.04), T(0.6, 1.25, 0.0))
    put(m, dark, box(0.03, 0.08, 0.03), T(0.72, 1.18, 0.0))
    bell = Mesh()
    brass = mat("bell_brass", "d9a93a", 0.35, 0.8)
    put(bell, brass, cylinder(0.08, 0.14, 8, 0.04, -0.16), lo=0.8, hi=1.0)
    put(bell, brass, cylinder(0.095, 0.025, 8, 0.08, -0.18), lo=0.7, hi=0.8)
    put(bell, brass, sphere(0.03, 6, 3), T(0, -0.2, 0))
    put(bell, brass, cylinder(0.02, 0.02, 6, 0.02, -0.02))
    root.add(Node("Bell", bell, (0.72, 1.18, 0.0)))
    root.add(_card("Card_01_Cream", "f4ead0", -0.24, 0.64, 4))
    root.add(_card("Card_02_Blue", "a9cde8", 0.0, 0.8, -3))
    root.add(_card("Card_03_Pink", "f2b7c4", 0.24, 0.66, 6))
    return root


def scarecrow():
    root = model("Scarecrow")
    m = mesh_part(root, "Scarecrow")
    wood = mat("scarecrow_wood", P.WOOD, 0.9)
    shirt = mat("scarecrow_cloth_shade", "5b8fc7", 0.95)  # "shade": the cloth sways in the wind
    patch = mat("scarecrow_cloth_patch_shade", "d9574a", 0.95)
    straw = mat("scarecrow_straw", P.STRAW, 0.95)
    sack = mat("scarecrow_sack_head", "e2d0a6", 0.95)
    hat = mat("scarecrow_hat", "b48a4a", 0.95)
    put(m, wood, box(0.07, 1.3, 0.07), lo=0.75, hi=1.0)
    put(m, wood, box(1.0, 0.06, 0.06), T(0, 0.95, 0))
    put(m, shirt, tapered_box(0.36, 0.2, 0.42, 0.22, 0.45), T(0, 0.6, 0), 0.8, 1.0)
    for sx in (-1, 1):
        put(m, shirt, box(0.3, 0.14, 0.16), T(sx * 0.32, 0.9, 0), 0.85, 1.0)
        put(m, straw, cone(0.06, 0.14, 5), chain(T(sx * 0.47, 0.97, 0), RZ(sx * 90)))
    put(m, patch, box(0.12, 0.12, 0.01), T(0.08, 0.72, 0.105))
    put(m, straw, cone(0.16, 0.2, 6), chain(T(0, 0.62, 0), RX(180)))
    put(m, sack, sphere(0.15, 7, 5, 0.16), T(0, 1.2, 0), 0.85, 1.0)
    put(m, mat("scarecrow_face_ink", "3a2a1e", 0.9), box(0.03, 0.03, 0.01), T(-0.05, 1.23, 0.145))
    put(m, mat("scarecrow_face_ink", "3a2a1e", 0.9), box(0.03, 0.03, 0.01), T(0.05, 1.23, 0.145))
    put(m, mat("scarecrow_face_ink", "3a2a1e", 0.9), box(0.1, 0.015, 0.01), T(0, 1.15, 0.15))
    put(m, hat, cylinder(0.28, 0.03, 10), T(0, 1.3, 0), 0.85, 1.0)
    put(m, hat, cylinder(0.14, 0.16, 8, 0.11, 1.32), lo=0.85, hi=1.0)
    put(m, mat("scarecrow_hat_band", "d9574a", 0.95), cylinder(0.145, 0.04, 8, 0.135, 1.33))
    return root


def statue():
    root = model("Statue")
    m = mesh_part(root, "Statue")
    stone = mat("statue_stone", "cfc6b4", 0.9)
    dark = mat("statue_stone_dark", "a79e8c", 0.9)
    gold = mat("statue_gold", "e8b640", 0.3, 0.9)
    leaf = mat("statue_gold_leaf", "c9a23a", 0.3, 0.9)
    put(m, dark, tapered_box(0.9, 0.9, 0.8, 0.8, 0.14), lo=0.85, hi=0.95)
    put(m, stone, tapered_box(0.6, 0.6, 0.5, 0.5, 0.6), T(0, 0.14, 0), 0.8, 1.0)
    put(m, dark, box(0.62, 0.08, 0.62), T(0, 0.74, 0))
    # a golden carrot, the farm's pride
    put(m, gold, cone(0.16, 0.7, 8), chain(T(0, 1.55, 0), RX(180)), 0.8, 1.0)
    put(m, gold, cylinder(0.16, 0.05, 8), T(0, 1.55, 0))
    for k in range(5):
        put(m, leaf, blade(0.32, 0.08, 0.3, 3), chain(T(0, 1.58, 0), RY(k * 72), RX(18)), 0.85, 1.0)
    put(m, mat("statue_plaque", "9a7a3a", 0.4, 0.8), box(0.3, 0.14, 0.02), T(0, 0.38, 0.26))
    return root


def stone_path():
    root = model("StonePath")
    m = mesh_part(root, "Stones")
    r = rng("stone_path")
    cols = [mat("path_stone", "c2baa8", 0.95), mat("path_stone_dark", "a39b8a", 0.95)]
    for i, (x, z, s) in enumerate([(-0.3, -0.32, 0.28), (0.25, -0.28, 0.24), (-0.05, 0.05, 0.3), (0.32, 0.3, 0.22),
                                   (-0.34, 0.33, 0.22)]):
        put(m, cols[i % 2], cylinder(s, 0.05, 7, s * 0.92), chain(T(x, 0, z), RY(r.uniform(0, 60)), S(1, 1, 0.8)),
            0.85, 1.0)
    grass = mat("path_grass_leaf", "6a9c34", 0.85)
    for i in range(10):
        put(m, grass, blade(r.uniform(0.06, 0.12), 0.03, 0.4, 2),
            chain(T(r.uniform(-0.5, 0.5), 0, r.uniform(-0.5, 0.5)), RY(r.uniform(0, 360)), RX(20)))
    return root


def well():
    root = model("Well")
    m = mesh_part(root, "Well")
    stone = mat("well_stone", "b9b09e", 0.95)
    dark = mat("well_stone_dark", "948b7b", 0.95)
    wood = mat("well_wood", P.WOOD, 0.9)
    roof = mat("well_roof", P.ROOF_RED, 0.85)
    put(m, stone, cylinder(0.42, 0.45, 10, 0.42), lo=0.75, hi=1.0)
    put(m, dark, cylinder(0.45, 0.07, 10, 0.44, 0.45))
    put(m, mat("well_water", "3f7f9a", 0.15), cylinder(0.33, 0.01, 10, 0.33, 0.4))
    for sx in (-1, 1):
        put(m, wood, box(0.07, 1.0, 0.07), T(sx * 0.36, 0.45, 0), 0.8, 1.0)
    put(m, wood, cylinder(0.04, 0.8, 6), chain(T(-0.4, 1.2, 0), RZ(-90)))
    put(m, wood, box(0.04, 0.14, 0.04), T(0.45, 1.12, 0.06))
    put(m, roof, gable_roof(0.9, 0.62, 0.3, 0.05, 0.05), chain(T(0, 1.42, 0), RY(90)), 0.8, 1.0)
    put(m, mat("well_rope", "d8c59a", 0.95), box(0.015, 0.3, 0.015), T(0, 0.9, 0))
    put(m, mat("well_bucket", "8f6a44", 0.9), cylinder(0.09, 0.14, 8, 0.1, 0.76), lo=0.85, hi=1.0)
    return root


def wind_chime():
    root = model("WindChime")
    m = mesh_part(root, "Chime")
    wood = mat("chime_wood", P.WOOD_DARK, 0.9)
    metal = mat("chime_tubes_ivory", "c8d3d6", 0.3, 0.8)  # "ivory": the chimes swing in the wind
    ribbon = mat("chime_ribbon_shade", "d9574a", 0.9)
    put(m, wood, box(0.07, 1.4, 0.07), lo=0.75, hi=1.0)
    put(m, wood, box(0.45, 0.05, 0.05), T(0.2, 1.35, 0))
    put(m, wood, cylinder(0.13, 0.03, 8), T(0.35, 1.18, 0))
    put(m, wood, box(0.01, 0.17, 0.01), T(0.35, 1.21, 0))
    for k in range(5):
        a = k * 2 * math.pi / 5
        L = 0.22 + 0.05 * (k % 3)
        put(m, metal, cylinder(0.018, L, 6), T(0.35 + 0.09 * math.cos(a), 1.17 - L, 0.09 * math.sin(a)), 0.8, 1.0)
    put(m, ribbon, box(0.06, 0.2, 0.01), T(0.35, 0.78, 0), 0.85, 1.0)
    put(m, mat("chime_stone", "b9b09e", 0.95), tapered_box(0.22, 0.22, 0.16, 0.16, 0.08), lo=0.8, hi=1.0)
    return root


def all_models():
    out = {
        "assets/buildings/barn/barn.glb": barn,
        "assets/buildings/beehive/beehive.glb": beehive,
        "assets/buildings/bench/bench.glb": bench,
        "assets/buildings/flower_bed/flower_bed.glb": flower_bed,
        "assets/buildings/fountain/fountain.glb": fountain,
        "assets/buildings/lamp_post/lamp_post.glb": lamp_post,
        "assets/buildings/order_board/order_board.glb": order_board,
        "assets/buildings/scarecrow/scarecrow.glb": scarecrow,
        "assets/buildings/statue/statue.glb": statue,
        "assets/buildings/stone_path/stone_path.glb": stone_path,
        "assets/buildings/well/well.glb": well,
        "assets/buildings/wind_chime/wind_chime.glb": wind_chime,
        "assets/buildings/windmill_tower/windmill_tower.glb": windmill_tower,
    }
    levels = {"bakery": (bakery, 3), "chicken_coop": (chicken_coop, 3), "composter": (composter, 2),
              "cowshed": (cowshed, 3), "dairy": (dairy, 2), "market": (market, 3), "market_stand": (market_stand, 2),
              "mill": (mill, 3)}
    for name, (fn, n) in levels.items():
        for lv in range(1, n + 1):
            suffix = "" if lv == 1 else "_level%d" % lv
            out["assets/buildings/%s/%s%s.glb" % (name, name, suffix)] = (lambda f=fn, lv=lv: f(lv))
    return out
