"""Item and tool icons, drawn from models by the software rasteriser.

Item icons show the item's market model; seed icons a paper packet with the crop in front; tool icons
small models of the tools. Every icon gets a dark rim so it reads on the light and the dark hotbar.
"""

import math

import buildings
import items
import misc
import palette as P
from geom import RX, RY, RZ, T, S, blade, blob, box, chain, cone, cylinder, flat_leaf, put, sphere, tapered_box
from gltf import Mesh, Node
from kit import mat, mesh_part, model, rng, stick
from raster import render

SIZE = 96
RIM = ("3b2b1f", 2)

SEED_CROPS = {
    "carrot": ("ee7d2b", "d9b46a"), "wheat": ("e2b84a", "d8b466"), "potato": ("b98b55", "c99a5b"),
    "lettuce": ("7fc24e", "e5dcae"), "tomato": ("e0392b", "e6d39a"), "strawberry": ("e23a3f", "d9b46a"),
    "bean": ("8cc443", "d3c08e"), "corn": ("f2c440", "efc94c"), "sunflower": ("f7c531", "4a3a2a"),
    "pumpkin": ("eb8a2c", "efe0b0"), "watermelon": ("2f7a35", "3a2d26"), "windleaf": ("66bfa0", "b9d8c9"),
}


def _embed(root, child, xf_translation, scale, rotation=None):
    child.translation = xf_translation
    child.scale = (scale, scale, scale)
    child.rotation = rotation
    root.add(child)


def seed_packet(crop):
    band, seed = SEED_CROPS[crop]
    root = model(crop.capitalize() + "SeedPacket")
    m = mesh_part(root, "Packet")
    paper = mat("packet_paper", "e9d3a6", 0.9)
    fold = mat("packet_paper_fold", "cdb07e", 0.9)
    put(m, paper, box(0.34, 0.4, 0.05), lo=0.85, hi=1.0)
    put(m, fold, box(0.35, 0.06, 0.055), T(0, 0.36, 0))
    put(m, mat("packet_band_" + crop, band, 0.8), box(0.345, 0.1, 0.052), T(0, 0.22, 0))
    sm = mat("packet_seed_" + crop, seed, 0.6)
    for k, (x, z) in enumerate([(0.2, 0.12), (0.26, 0.04), (0.16, 0.2)]):
        put(m, sm, sphere(0.03, 6, 3, 0.022), T(x, 0.02, z))
    from raster import node_matrix  # noqa: F401  (keeps the import graph simple for readers)
    _embed(root, items.ITEMS[crop](), (0.1, 0.0, 0.1), 0.62)
    return root


def hoe():
    root = model("Hoe")
    m = mesh_part(root, "Hoe")
    stick(m, mat("tool_handle_wood", P.WOOD_LIGHT, 0.85), (-0.3, 0.0, 0), (0.3, 0.6, 0), 0.045)
    # a flat blade hanging down from the neck, edge towards the ground
    put(m, mat("tool_metal", P.METAL, 0.45, 0.6), tapered_box(0.2, 0.02, 0.26, 0.02, 0.22),
        chain(T(0.36, 0.63, 0.0), RY(90), RX(180), RX(-18)), 0.8, 1.0)
    put(m, mat("tool_edge", "d7dde0", 0.3, 0.7), box(0.02, 0.025, 0.27), chain(T(0.36, 0.63, 0), RX(0), T(0.07, -0.21, 0)))
    put(m, mat("tool_metal_dark", P.METAL_DARK, 0.45, 0.6), box(0.09, 0.06, 0.07), T(0.32, 0.58, 0))
    return root


def axe():
    root = model("Axe")
    m = mesh_part(root, "Axe")
    stick(m, mat("tool_handle_wood", P.WOOD_LIGHT, 0.85), (-0.25, -0.05, 0), (0.2, 0.55, 0), 0.05)
    head = chain(T(0.17, 0.5, 0), RZ(-37))
    put(m, mat("tool_metal", P.METAL, 0.45, 0.6), tapered_box(0.06, 0.08, 0.04, 0.26, 0.24), chain(head, RZ(90)), 0.8, 1.0)
    put(m, mat("tool_edge", "d7dde0", 0.3, 0.7), box(0.03, 0.03, 0.27), chain(head, T(-0.25, -0.015, 0)))
    return root


def pickaxe():
    root = model("Pickaxe")
    m = mesh_part(root, "Pickaxe")
    stick(m, mat("tool_handle_wood", P.WOOD_LIGHT, 0.85), (-0.25, -0.1, 0), (0.15, 0.55, 0), 0.05)
    metal = mat("tool_metal", P.METAL, 0.45, 0.6)
    top = (0.13, 0.52, 0)
    for side in (-1, 1):
        xf = chain(T(*top), RZ(-32 + side * 78), RX(0))
        put(m, metal, cylinder(0.045, 0.32, 5, 0.008), xf, 0.8, 1.0)
    put(m, mat("tool_metal_dark", P.METAL_DARK, 0.45, 0.6), box(0.1, 0.1, 0.1), T(top[0], top[1] - 0.05, 0))
    return root


def sickle():
    root = model("Sickle")
    m = mesh_part(root, "Sickle")
    stick(m, mat("tool_handle_wood", P.WOOD_LIGHT, 0.85), (-0.05, -0.15, 0), (0.0, 0.15, 0), 0.06)
    metal = mat("tool_metal", P.METAL, 0.45, 0.6)
    segs = 9
    for i in range(segs):
        a0 = math.radians(-10 + 200 * i / segs)
        a1 = math.radians(-10 + 200 * (i + 1) / segs)
        r = 0.22
        c = (0.0 - 0.2, 0.18)
        p0 = (c[0] + r * math.cos(a0) + 0.2, c[1] + r * math.sin(a0), 0)
        p1 = (c[0] + r * math.cos(a1) + 0.2, c[1] + r * math.sin(a1), 0)
        w = 0.05 * (1 - i / segs) + 0.012
        stick(m, metal, p0, p1, w)
    return root


def watering_can():
    root = model("WateringCan")
    m = mesh_part(root, "Can")
    body = mat("can_paint", "5a9bc4", 0.5, 0.3)
    dark = mat("can_paint_dark", "3f7da5", 0.5, 0.3)
    put(m, body, cylinder(0.16, 0.26, 10, 0.14), lo=0.8, hi=1.0)
    put(m, dark, cylinder(0.162, 0.03, 10), T(0, 0.12, 0))
    stick(m, body, (0.12, 0.06, 0), (0.36, 0.3, 0), 0.05, 0.035, 6)
    put(m, dark, cylinder(0.05, 0.04, 8, 0.06), chain(T(0.36, 0.3, 0), RZ(-45)))
    for i in range(6):
        a0 = math.pi * i / 6
        a1 = math.pi * (i + 1) / 6
        p0 = (-0.14 - 0.12 * math.sin(a0), 0.14 + 0.14 * math.cos(a0) - 0.0, 0)
        p1 = (-0.14 - 0.12 * math.sin(a1), 0.14 + 0.14 * math.cos(a1) - 0.0, 0)
        stick(m, dark, (p0[0] + 0.0, p0[1] + 0.1, 0), (p1[0], p1[1] + 0.1, 0), 0.035)
    put(m, mat("can_water", "bfe6f5", 0.1), sphere(0.025, 5, 3), T(0.42, 0.32, 0.03))
    return root


def move_arrows():
    root = model("Move")
    m = mesh_part(root, "Arrows")
    y = mat("move_arrow", "f2c84b", 0.6)
    for k in range(4):
        xf = RY(k * 90)
        put(m, y, box(0.06, 0.05, 0.22), chain(xf, T(0, 0, 0.14)), 0.9, 1.0)
        tip = [(0.0, 0.0, 0.42), (0.12, 0.0, 0.26), (-0.12, 0.0, 0.26)]
        polys = [[(0, 0.05, 0.42), (-0.12, 0.05, 0.26), (0.12, 0.05, 0.26)],
                 [(0, 0.0, 0.42), (0.12, 0.0, 0.26), (-0.12, 0.0, 0.26)],
                 [(0, 0, 0.42), (0, 0.05, 0.42), (0.12, 0.05, 0.26), (0.12, 0, 0.26)],
                 [(0, 0.05, 0.42), (0, 0, 0.42), (-0.12, 0, 0.26), (-0.12, 0.05, 0.26)],
                 [(-0.12, 0, 0.26), (0.12, 0, 0.26), (0.12, 0.05, 0.26), (-0.12, 0.05, 0.26)]]
        del tip
        put(m, y, polys, xf, 0.9, 1.0)
    put(m, mat("move_hub", "e0a93a", 0.6), cylinder(0.09, 0.06, 10), lo=0.9, hi=1.0)
    return root


def restore_grass():
    root = model("Restore")
    m = mesh_part(root, "Tuft")
    put(m, mat("restore_soil", P.SOIL, 0.95), cylinder(0.3, 0.08, 10, 0.26), lo=0.75, hi=0.95)
    put(m, mat("restore_turf", "80a33b", 0.9), cylinder(0.27, 0.03, 10, 0.27, 0.08), lo=0.9, hi=1.0)
    r = rng("restore")
    cols = [mat("restore_grass_leaf", "6a9c34", 0.85), mat("restore_grass_lime", "9cc24f", 0.85)]
    for i in range(16):
        a = i * 2.4
        d = 0.18 * math.sqrt((i + 0.5) / 16)
        put(m, cols[i % 2], blade(r.uniform(0.18, 0.3), 0.06, 0.5, 3),
            chain(T(d * math.cos(a), 0.1, d * math.sin(a)), RY(r.uniform(0, 360)), RX(r.uniform(5, 25))), 0.7, 1.0)
    for k in range(5):
        put(m, mat("flower_f7f2ea", "f7f2ea", 0.7), flat_leaf(0.05, 0.04, 3), chain(T(0.1, 0.3, 0.12), RY(k * 72)))
    put(m, mat("flower_pollen", "f2c53d", 0.7), sphere(0.016, 5, 3), T(0.1, 0.31, 0.12))
    return root


def seed_pouch():
    root = model("SeedPouch")
    m = mesh_part(root, "Pouch")
    cloth = mat("pouch_cloth", "c9a36a", 0.95)
    put(m, cloth, blob(0.2, "pouch", 0.05, 1, 0.9, flat_bottom=-0.17), T(0, 0.17, 0), 0.8, 1.0)
    put(m, mat("pouch_rim", "a9844e", 0.95), cylinder(0.15, 0.04, 10), T(0, 0.32, 0))
    seeds = [mat("pouch_seed_a", "d9b46a", 0.6), mat("pouch_seed_b", "8a6a3c", 0.6), mat("pouch_seed_c", "efe0b0", 0.6)]
    for k in range(10):
        a = k * 2.4
        d = 0.1 * math.sqrt((k + 0.5) / 10)
        put(m, seeds[k % 3], sphere(0.028, 5, 3, 0.02), T(d * math.cos(a), 0.36, d * math.sin(a)))
    put(m, mat("pouch_sprout_leaf", "7fc24e", 0.8), flat_leaf(0.12, 0.08, 3, 0.4), chain(T(0, 0.37, 0), RY(30), RX(-40)))
    put(m, mat("pouch_sprout_leaf", "7fc24e", 0.8), flat_leaf(0.12, 0.08, 3, 0.4), chain(T(0, 0.37, 0), RY(210), RX(-40)))
    return root


def item_hand():
    """Use an item: a small sack with a sparkle."""
    root = model("UseItem")
    m = mesh_part(root, "Sack")
    put(m, mat("use_sack", "e9d3a6", 0.95), blob(0.18, "use_sack", 0.05, 1, 1.0, flat_bottom=-0.16), T(0, 0.16, 0), 0.8, 1.0)
    put(m, mat("use_sack_tie", "d9574a", 0.8), cylinder(0.07, 0.04, 8), T(0, 0.32, 0))
    put(m, mat("use_sack", "e9d3a6", 0.95), cone(0.08, 0.1, 7), T(0, 0.35, 0))
    star = mat("use_sparkle", "ffd34d", 0.4)
    for k in range(4):
        put(m, star, cone(0.05, 0.16, 4), chain(T(0.22, 0.38, 0.1), RZ(k * 90)))
    for k in range(4):
        put(m, star, cone(0.03, 0.09, 4), chain(T(-0.2, 0.42, 0.05), RZ(k * 90 + 45)))
    return root


TOOLS = {
    "hoe": (hoe, -20, 20), "axe": (axe, -20, 20), "pickaxe": (pickaxe, -20, 20), "sickle": (sickle, -20, 20),
    "watering_can": (watering_can, -40, 25), "basket": (lambda: misc.basket("Basket"), -35, 32),
    "move": (move_arrows, -35, 55), "restore": (restore_grass, -35, 32), "seed_selection": (seed_pouch, -35, 30),
    "item_selection": (item_hand, -30, 25),
}

ITEM_VIEWS = {"watermelon": (-20, 18), "cheese": (-35, 35), "sunflower": (-20, 20), "milk": (-35, 22),
              "honey": (-35, 22), "bean": (-35, 40), "corn": (-35, 35)}


DISCOVERY = "assets/ui/discovery.png"

# HUD pictures drawn from the models: the ready-harvest basket of the inspection balloon and the top
# bar's build button (the barn stands for building).
UI_PICTURES = {
    "assets/ui/basket.png": (lambda: misc.basket("Basket"), -35, 32),
    "assets/ui/action_build.png": (lambda: buildings.barn(), -35, 28),
}


def discovery_icon(size=128, ssaa=4):
    """The land-offer picture: a cream badge with a dark rim and a gold four-pointed sparkle."""

    def star(x, y, cx, cy, r):
        # |dx|^0.5 + |dy|^0.5 <= r^0.5: a star with four long points.
        dx, dy = abs(x - cx) / r, abs(y - cy) / r
        return math.sqrt(dx) + math.sqrt(dy) <= 1.0

    rim, cream, shade = P.hex_rgb("3b2b1f"), P.hex_rgb("f6edc6"), P.hex_rgb("e3cf98")
    gold, gold_edge = P.hex_rgb("ffcb4d"), P.hex_rgb("b8791a")
    img = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ssaa):
                for sx in range(ssaa):
                    x = (px + (sx + 0.5) / ssaa) / size - 0.5
                    y = (py + (sy + 0.5) / ssaa) / size - 0.5
                    d = math.hypot(x, y)
                    if d > 0.48:
                        continue
                    if d > 0.43:
                        c = rim
                    elif star(x, y, 0.0, 0.02, 0.34):
                        c = gold if star(x, y, 0.0, 0.02, 0.29) else gold_edge
                    elif star(x, y, 0.2, -0.2, 0.1):
                        c = gold if star(x, y, 0.2, -0.2, 0.075) else gold_edge
                    else:
                        t = min(1.0, max(0.0, (y + 0.43) / 0.86))
                        c = tuple(cream[k] * (1 - t) + shade[k] * t for k in range(3))
                    for k in range(3):
                        acc[k] += c[k]
                    acc[3] += 1.0
            n = ssaa * ssaa
            a = acc[3] / n
            # Straight (not premultiplied) colour, as PNG stores it.
            row.append(tuple(acc[k] / acc[3] if acc[3] else 0.0 for k in range(3)) + (a,))
        img.append(row)
    return img


ACTION_ICONS = {"open": "assets/ui/action_open.png", "move": "assets/ui/action_move.png",
                "store": "assets/ui/action_store.png", "upgrade": "assets/ui/action_upgrade.png"}


def _inside(poly, x, y):
    hit = False
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            hit = not hit
    return hit


def _edge_distance(poly, x, y):
    best = 1e9
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy or 1.0)))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return best


def _glyph(layers, size=64, ssaa=4, rim=0.035):
    """Flat polygons (later layers on top), each ringed with the ink rim: [(polygon, fill hex)]."""
    ink = P.hex_rgb("593319")
    shapes = [(poly, P.hex_rgb(color)) for poly, color in layers]
    img = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ssaa):
                for sx in range(ssaa):
                    x = (px + (sx + 0.5) / ssaa) / size
                    y = (py + (sy + 0.5) / ssaa) / size
                    c = None
                    for poly, fill in shapes:
                        if _inside(poly, x, y):
                            c = ink if _edge_distance(poly, x, y) < rim else fill
                        elif _edge_distance(poly, x, y) < rim:
                            c = ink
                    if c is None:
                        continue
                    for k in range(3):
                        acc[k] += c[k]
                    acc[3] += 1.0
            a = acc[3] / (ssaa * ssaa)
            row.append(tuple(acc[k] / acc[3] if acc[3] else 0.0 for k in range(3)) + (a,))
        img.append(row)
    return img


def _arrow(cx, cy, angle, length, shaft, head):
    """An arrow from (cx, cy) pointing at `angle` (radians, 0 = right, screen y down)."""
    ux, uy = math.cos(angle), math.sin(angle)
    vx, vy = -uy, ux
    base = length - head
    pts = [(0, -shaft), (base, -shaft), (base, -head * 0.9), (length, 0), (base, head * 0.9), (base, shaft),
           (0, shaft)]
    return [(cx + ux * a + vx * b, cy + uy * a + vy * b) for a, b in pts]


def action_icon(kind):
    """The object menu's four action pictures: a door, four arrows, a crate and an arrow up."""
    if kind == "open":
        frame = [(0.22, 0.1), (0.78, 0.1), (0.78, 0.9), (0.22, 0.9)]
        door = [(0.3, 0.18), (0.62, 0.24), (0.62, 0.9), (0.3, 0.9)]
        knob = [(0.52, 0.55), (0.57, 0.55), (0.57, 0.6), (0.52, 0.6)]
        return _glyph([(frame, "f6edc6"), (door, "c97a3c"), (knob, "ffcb4d")])
    if kind == "move":
        layers = [(_arrow(0.5, 0.5, a * math.pi / 2, 0.42, 0.07, 0.15), "ffcb4d") for a in range(4)]
        return _glyph(layers)
    if kind == "store":
        body = [(0.14, 0.36), (0.86, 0.36), (0.86, 0.88), (0.14, 0.88)]
        lid = [(0.1, 0.2), (0.9, 0.2), (0.9, 0.38), (0.1, 0.38)]
        band = [(0.42, 0.2), (0.58, 0.2), (0.58, 0.88), (0.42, 0.88)]
        return _glyph([(body, "c97a3c"), (lid, "e0954f"), (band, "8a5128")])
    arrow = _arrow(0.5, 0.9, -math.pi / 2, 0.8, 0.13, 0.3)
    return _glyph([(arrow, "88e86b")])


def all_icons_paths():
    out = ["assets/icons/items/%s.png" % k for k in items.ITEMS]
    out += [DISCOVERY]
    out += list(UI_PICTURES)
    out += list(ACTION_ICONS.values())
    out += ["assets/icons/items/%s_seed.png" % k for k in SEED_CROPS]
    out += ["assets/icons/tools/%s.png" % k for k in TOOLS]
    return sorted(out)


def all_icons(models=None):
    from kit import fresh_materials
    out = {}
    for k, fn in items.ITEMS.items():
        fresh_materials()
        yaw, pitch = ITEM_VIEWS.get(k, (-35, 30))
        out["assets/icons/items/%s.png" % k] = render(fn(), SIZE, yaw, pitch, outline=RIM)
    for k in SEED_CROPS:
        out["assets/icons/items/%s_seed.png" % k] = render(seed_packet(k), SIZE, -28, 16, outline=RIM)
    for k, (fn, yaw, pitch) in TOOLS.items():
        out["assets/icons/tools/%s.png" % k] = render(fn(), SIZE, yaw, pitch, outline=RIM)
    out[DISCOVERY] = discovery_icon()
    for rel, (fn, yaw, pitch) in UI_PICTURES.items():
        fresh_materials()
        out[rel] = render(fn(), SIZE, yaw, pitch, outline=RIM)
    for kind, path in ACTION_ICONS.items():
        out[path] = action_icon(kind)
    return out
