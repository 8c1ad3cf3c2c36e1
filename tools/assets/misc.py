"""Soil beds, the fertiliser overlay, fence posts and rails, the harvest basket and the animals."""

import math

import palette as P
from geom import RX, RY, RZ, T, S, blob, box, chain, cone, cylinder, put, sphere, tapered_box
from gltf import Mesh, Node
from kit import mat, mesh_part, model, part, rng, stick

# Bed frame: x and z from -1 to 1 (the view scales it by half a cell), the origin 0.24 below the
# crops' ground: the top lies at BED_TOP and the edges sink below the grass (at about 0.14).
BED_TOP = 0.36
BED_HALF = 0.8
TAPER_NAMES = ["TaperNorth", "TaperSouth"]


def _bed_profile():
    # (x, y) across the bed, west to east: sloped flanks, a top with two shallow furrows
    top = BED_TOP
    pts = [(-1.0, 0.0), (-0.86, 0.22), (-0.7, top - 0.015), (-0.4, top - 0.035), (-0.12, top),
           (0.12, top), (0.4, top - 0.035), (0.7, top - 0.015), (0.86, 0.22), (1.0, 0.0)]
    return pts


# Rows along the bed: close together where its ends taper, none across the flat middle.
BED_ROWS = [-1.0, -0.86, -0.7, -0.45, 0.45, 0.7, 0.86, 1.0]


def _taper(p, end):
    """Where a bed ends, its top slopes down to the grass and its corners round off."""
    x, y, z = p
    zz = -z if end == 0 else z  # distance towards that end, 1 at the end itself
    start = 0.45
    if zz <= start:
        return p
    t = (zz - start) / (1.0 - start)
    e = t * t
    nx = x * (1 - 0.22 * e)
    ny = 0.1 + (y - 0.1) * (1 - 0.8 * e) if y > 0.1 else y
    nz_end = zz - 0.12 * e
    nz = -nz_end if end == 0 else nz_end
    return (nx, ny, nz)


def _bed_surface(m, material, shade_fn=None, prof=None, zs=None):
    prof = prof or _bed_profile()
    zs = zs or BED_ROWS
    rows = len(zs) - 1
    grid = [[(x, y, z) for (x, y) in prof] for z in zs]

    def emit(a, b, c, shades):
        targets = [tuple(_taper(v, e) for v in (a, b, c)) for e in (0, 1)]
        m.tri(material, a, b, c, shades, targets)

    def shade(p):
        if shade_fn:
            return shade_fn(p)
        return 0.62 + 0.38 * max(0.0, min(1.0, (p[1] - 0.06) / (BED_TOP - 0.06)))

    # z grows to the south; quads are wound counter-clockwise seen from above
    for k in range(rows):
        for i in range(len(prof) - 1):
            a, b = grid[k + 1][i], grid[k + 1][i + 1]
            c, d = grid[k][i + 1], grid[k][i]
            emit(a, b, c, (shade(a), shade(b), shade(c)))
            emit(a, c, d, (shade(a), shade(c), shade(d)))
    # end caps (hidden inside a neighbouring bed, visible once tapered)
    for row, sign in ((grid[0], -1), (grid[-1], 1)):
        base = [(x, 0.0, row[0][2]) for (x, _, _) in row]
        for i in range(len(row) - 1):
            a, b, c, d = base[i], base[i + 1], row[i + 1], row[i]
            if sign > 0:
                emit(a, b, c, (0.6, 0.6, shade(c)))
                emit(a, c, d, (0.6, shade(c), shade(d)))
            else:
                emit(b, a, d, (0.6, 0.6, shade(d)))
                emit(b, d, c, (0.6, shade(d), shade(c)))


def soil_bed(wet):
    # From afar the game draws beds into the ground's top in this material's colour.
    root = model("SoilBedWet" if wet else "SoilBedDry")
    m = Mesh(TAPER_NAMES)
    root.add(Node("Bed", m))
    material = mat("soil_wet", P.SOIL_WET, 0.45) if wet else mat("soil_dry", "9a6a40", 0.95)
    _bed_surface(m, material)
    return root


def fertilizer_overlay():
    """Dark compost and pale pellets sprinkled on a bed; they follow the bed's tapered ends. From afar
    the game tints the bed in the compost's colour instead."""
    root = model("Fertilizer")
    m = Mesh(TAPER_NAMES)
    root.add(Node("Granules", m))
    compost = mat("fertilizer_compost", "4a2f1d", 0.95)
    pellet = mat("fertilizer_pellet", "efe6c8", 0.7)
    r = rng("fertilizer")
    for i in range(42):
        x = r.uniform(-0.66, 0.66)
        z = r.uniform(-0.95, 0.95)
        y = BED_TOP + 0.005
        big = i % 3 == 0
        shape = sphere(0.035 if big else 0.022, 4, 2, 0.012 if big else 0.018)
        material = compost if big else pellet
        yaw = r.uniform(0, 360)
        xf = chain(T(x, y, z), RY(yaw))
        centre = (x, y, z)
        moved = [_taper(centre, e) for e in (0, 1)]
        from geom import apply
        for poly in shape:
            w = [apply(xf, p) for p in poly]
            for k in range(1, len(w) - 1):
                tri = (w[0], w[k], w[k + 1])
                targets = [tri if mv == centre else tuple((v[0] + mv[0] - x, v[1] + mv[1] - y, v[2] + mv[2] - z) for v in tri)
                           for mv in moved]
                m.tri(material, tri[0], tri[1], tri[2], (0.85, 0.95, 1.0), targets)
    return root


# --- fences ---

POST_HEIGHT = 0.72
RAIL_HEIGHTS = (0.28, 0.52)


def fence_post():
    root = model("Fence")
    m = mesh_part(root, "Post")
    wood = mat("fence_wood", P.WOOD, 0.9)
    put(m, wood, box(0.12, POST_HEIGHT, 0.12), lo=0.7, hi=1.0)
    put(m, wood, tapered_box(0.12, 0.12, 0.02, 0.02, 0.08), T(0, POST_HEIGHT, 0), 0.9, 1.0)
    put(m, mat("fence_stone", P.STONE_DARK, 0.95), tapered_box(0.2, 0.2, 0.16, 0.16, 0.05), lo=0.8, hi=0.95)
    return root


def fence_rails():
    """Two rails 1.78 long along x, centred, at the posts' rail heights."""
    root = model("FenceRails")
    m = mesh_part(root, "Rails")
    wood = mat("fence_rail_wood", P.WOOD_LIGHT, 0.9)
    for y in RAIL_HEIGHTS:
        put(m, wood, box(1.78, 0.08, 0.05, y - 0.04), lo=0.8, hi=1.0)
    return root


# --- harvest basket ---

def basket(name="HarvestBasket", full=True):
    root = model(name)
    m = mesh_part(root, "Basket")
    weave = mat("basket_weave", "c8924f", 0.9)
    weave_dark = mat("basket_weave_dark", "9e6c37", 0.9)
    n = 12
    for k in range(4):
        y = 0.05 * k
        put(m, weave if k % 2 == 0 else weave_dark, cylinder(0.2 + 0.02 * k, 0.05, n, 0.21 + 0.02 * k, y, caps=k == 0),
            lo=0.85, hi=1.0)
    put(m, weave_dark, cylinder(0.27, 0.03, n, 0.27, 0.2), lo=0.9, hi=1.0)
    # the handle: an arch over the top
    segs = 8
    for i in range(segs):
        a0 = math.pi * i / segs
        a1 = math.pi * (i + 1) / segs
        p0 = (0.25 * math.cos(a0), 0.22 + 0.22 * math.sin(a0), 0)
        p1 = (0.25 * math.cos(a1), 0.22 + 0.22 * math.sin(a1), 0)
        stick(m, weave, p0, p1, 0.035)
    if full:
        put(m, mat("basket_carrot", "ee7d2b", 0.6), cone(0.045, 0.22, 6), chain(T(0.05, 0.24, 0.04), RZ(100)))
        put(m, mat("basket_tomato", "e0392b", 0.45), sphere(0.07, 7, 5), T(-0.08, 0.22, -0.04))
        put(m, mat("basket_lettuce", "7fc24e", 0.8), blob(0.08, "basket_lettuce", 0.15), T(0.08, 0.22, -0.08))
    return root


# --- animals: facing +z, "Head" nods about x at the neck, "Tail" turns about y ---

def chicken():
    root = model("Chicken")
    white = mat("chicken_feather", "f7f1e3", 0.9)
    shade = mat("chicken_wing", "e6dcc7", 0.9)
    red = mat("chicken_comb", "d8403a", 0.7)
    yellow = mat("chicken_beak", "f2b33d", 0.7)
    eye = mat("chicken_eye", "2a2420", 0.5)
    body = Mesh()
    put(body, white, blob(0.12, "chicken_body", 0.06, 1, 0.85), T(0, 0.17, 0), 0.8, 1.0)
    for side in (-1, 1):
        put(body, shade, sphere(0.07, 6, 4, 0.05), chain(T(side * 0.1, 0.17, -0.01), S(0.4, 1, 1.2)), 0.8, 1.0)
        stick(body, yellow, (side * 0.04, 0.0, 0.0), (side * 0.04, 0.1, 0.0), 0.02)
        put(body, yellow, box(0.05, 0.012, 0.07), T(side * 0.04, 0, 0.02))
    root.add(Node("Body", body))
    head = Mesh()
    put(head, white, sphere(0.07, 7, 5), T(0, 0.08, 0.02), 0.85, 1.0)
    put(head, red, box(0.02, 0.05, 0.07), T(0, 0.14, 0.01), 0.9, 1.0)
    put(head, red, sphere(0.02, 5, 3, 0.03), T(0, 0.03, 0.08))
    put(head, yellow, cone(0.025, 0.06, 4), chain(T(0, 0.075, 0.08), RX(90)))
    for side in (-1, 1):
        put(head, eye, box(0.012, 0.02, 0.02), T(side * 0.058, 0.09, 0.05))
    root.add(Node("Head", head, (0, 0.22, 0.07)))
    tail = Mesh()
    for k in range(3):
        put(tail, white if k != 1 else shade, box(0.025, 0.12, 0.05), chain(T(-0.03 + 0.03 * k, 0, 0), RX(-30), RZ(-15 + 15 * k)),
            0.8, 1.0)
    root.add(Node("Tail", tail, (0, 0.2, -0.11)))
    return root


def cow():
    root = model("Cow")
    white = mat("cow_hide", "f3eee4", 0.9)
    spot = mat("cow_spot", "3b302b", 0.9)
    pink = mat("cow_muzzle", "eab3a4", 0.8)
    horn = mat("cow_horn", "efe2c0", 0.6)
    hoof = mat("cow_hoof", "4b3a30", 0.8)
    body = Mesh()
    put(body, white, box(0.42, 0.34, 0.78, 0.34), lo=0.85, hi=1.0)
    put(body, spot, box(0.425, 0.18, 0.22, 0.44), T(0, 0, 0.12))
    put(body, spot, box(0.3, 0.14, 0.2, 0.6), T(0.065, 0, -0.22))
    put(body, pink, box(0.16, 0.06, 0.14, 0.3), T(0, 0, -0.2))
    for sx in (-1, 1):
        for sz in (-1, 1):
            put(body, white, box(0.1, 0.3, 0.1, 0.05), T(sx * 0.14, 0, sz * 0.28), 0.75, 1.0)
            put(body, hoof, box(0.11, 0.05, 0.11), T(sx * 0.14, 0, sz * 0.28))
    root.add(Node("Body", body))
    head = Mesh()
    put(head, white, box(0.24, 0.24, 0.26, -0.1), T(0, 0, 0.1), 0.85, 1.0)
    put(head, spot, box(0.245, 0.1, 0.12, 0.02), T(0, 0, 0.08))
    put(head, pink, box(0.22, 0.12, 0.08, -0.12), T(0, 0, 0.25), 0.9, 1.0)
    put(head, spot, box(0.03, 0.03, 0.01, -0.08), T(-0.05, 0, 0.29))
    put(head, spot, box(0.03, 0.03, 0.01, -0.08), T(0.05, 0, 0.29))
    for side in (-1, 1):
        put(head, spot, box(0.03, 0.04, 0.02, 0.0), T(side * 0.08, 0, 0.23))
        put(head, white, box(0.1, 0.04, 0.06, 0.06), T(side * 0.16, 0, 0.06))
        put(head, horn, cone(0.025, 0.08, 5), chain(T(side * 0.09, 0.14, 0.06), RZ(-side * 30)))
    root.add(Node("Head", head, (0, 0.6, 0.36)))
    tail = Mesh()
    stick(tail, white, (0, 0, 0), (0, -0.28, -0.06), 0.03)
    put(tail, spot, sphere(0.035, 5, 3, 0.05), T(0, -0.3, -0.06))
    root.add(Node("Tail", tail, (0, 0.64, -0.39)))
    return root


def all_models():
    return {
        "assets/farming/soil/soil_bed_dry.glb": lambda: soil_bed(False),
        "assets/farming/soil/soil_bed_wet.glb": lambda: soil_bed(True),
        "assets/farming/soil/fertilizer_overlay.glb": fertilizer_overlay,
        "assets/buildings/fence/fence.glb": fence_post,
        "assets/buildings/fence/fence_rails.glb": fence_rails,
        "assets/tools/basket/harvest_basket.glb": basket,
        "assets/animals/chicken/chicken.glb": chicken,
        "assets/animals/cow/cow.glb": cow,
    }
