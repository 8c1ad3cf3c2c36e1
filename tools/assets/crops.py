"""Crop stage models.

A crop stands on its bed at the origin, about one unit across at most (the view scales it to fit a
cell). Materials that sway carry a leaf word in their name ("leaf", "stem", "flower", "fresh", ...);
soil, stakes and ties never do, so they stay put and never shimmer.
"""

import math

import geom
import kit
import palette as P
from geom import RX, RY, RZ, T, S, apply, blob, box, chain, cone, cylinder, put, sphere
from kit import mesh_part, model, rng, stick

# A field holds hundreds of these, so every triangle counts: leaves are one layer of triangles on
# double-sided materials (the renderer lights their back faces as if turned round), hidden faces are
# left out, and each stage also has a far stand-in of a few dozen triangles (see FAR below) that the
# game draws while the whole island is in view.
_THIN = ("leaf", "stem", "flower", "fresh", "pod", "husk", "tassel", "lime", "ivory", "lilac")


def mat(name, color, roughness=0.85, metallic=0.0):
    return kit.mat(name, color, roughness, metallic, double_sided=any(w in name for w in _THIN))


def _front(polys):
    # the first half of a two-sided shape: its front faces
    return polys[:len(polys) // 2]


def blade(*args, **kwargs):
    return _front(geom.blade(*args, **kwargs))


def flat_leaf(*args, **kwargs):
    return _front(geom.flat_leaf(*args, **kwargs))


def _mound(r, h, n=6, r_top=None):
    # heaped earth: sides and top, no bottom (it sits on the bed)
    return cylinder(r, h, n, r_top, caps=False) + geom.ngon(r if r_top is None else r_top, n, h)


def _soil(m, crop, r=0.17, h=0.05, full=False):
    # a growing plant only shows a little heaped earth where it comes up; a sown spot shows the mound
    k = 1.0 if full else 0.55
    put(m, mat("soil_mound", P.SOIL_DARK, 0.95), _mound(r * k, h * k, 6, r * k * 0.55), lo=0.75, hi=0.95)


def seed_stage(crop, seed_color, tip_color=None):
    root = model(crop.capitalize() + "Seed")
    m = mesh_part(root, "Plant")
    _soil(m, crop, 0.2, 0.06, full=True)
    r = rng(crop + "seed")
    sm = mat(crop + "_seed", seed_color, 0.7)
    for i in range(3):
        a = i * 2.1 + r.random()
        d = 0.07 + 0.04 * r.random()
        put(m, sm, sphere(0.028, 5, 2, 0.02), chain(T(d * math.cos(a), 0.055, d * math.sin(a))))
    if tip_color:
        lm = mat(crop + "_leaf_fresh", tip_color, 0.8)
        for i in range(2):
            put(m, lm, blade(0.07, 0.03, 0.4), chain(T(0, 0.04, 0), RY(90 + i * 180), RX(15)), 0.7, 1.0)
    return root


# --- carrot: feathery fronds over an orange shoulder ---

def _frond(m, lm, base, yaw, tilt, length, r):
    xf = chain(T(*base), RY(yaw), RX(tilt))
    put(m, lm, blade(length, 0.02, 0.0, 1, tip=0.6), xf, 0.7, 1.0)
    n = 2
    for i in range(1, n + 1):
        t = i / (n + 0.4)
        size = 0.13 * length / 0.5 * (1.1 - 0.5 * t)
        for side in (-1, 1):
            # a feathery leaflet: a pointed lobe with a notch, fanned out from the stem
            lx = chain(xf, T(0, length * t, 0), RZ(side * 55), RX(-10))
            put(m, lm, blade(size, size * 0.45, 0.2, 2), lx, 0.75, 1.0)
    put(m, lm, blade(0.1 * length / 0.5, 0.05, 0.1, 2), chain(xf, T(0, length, 0)), 0.85, 1.0)


def carrot(stage):
    if stage == 1:
        return seed_stage("carrot", "c89a5a")
    root = model("Carrot")
    m = mesh_part(root, "Plant")
    _soil(m, "carrot", 0.19, 0.05)
    r = rng("carrot%d" % stage)
    lm = mat("carrot_leaf", "5fae3c", 0.8)
    count, length, shoulder = {2: (3, 0.2, 0.0), 3: (5, 0.4, 0.07), 4: (6, 0.55, 0.12)}[stage]
    if shoulder:
        om = mat("carrot_root", "ee7d2b", 0.6)
        put(m, om, cylinder(shoulder, 0.06, 6, shoulder * 0.8, caps=False), T(0, 0.02, 0), 0.8, 1.0)
        put(m, om, cone(shoulder * 0.8, 0.05, 6)[:-1], T(0, 0.08, 0), 0.9, 1.0)
    for i in range(count):
        yaw = i * 360.0 / count + r.uniform(-12, 12)
        tilt = r.uniform(18, 34) if i % 2 else r.uniform(8, 18)
        _frond(m, lm, (0, 0.07 + shoulder * 0.6, 0), yaw, tilt, length * r.uniform(0.85, 1.1), r)
    return root


# --- wheat: stalks with blades, golden ears when ripe ---

def _ear(m, em, top, length, lean_xf):
    # a plump segmented ear with awns
    for k in range(3):
        t = k / 3
        put(m, em, sphere(0.032 * (1 - 0.3 * t), 4, 2, 0.05), chain(lean_xf, T(0, top + 0.03 + t * length, 0), RY(45 * k)))
    for k in range(2):
        put(m, em, blade(0.08, 0.008, 0.0, 1), chain(lean_xf, T(0, top + length * (0.5 + 0.3 * k), 0), RZ(-25 + 50 * k)))


def wheat(stage):
    if stage == 1:
        return seed_stage("wheat", "d8b466")
    root = model("Wheat")
    m = mesh_part(root, "Plant")
    _soil(m, "wheat", 0.22, 0.05)
    r = rng("wheat%d" % stage)
    ripe = stage == 4
    stem = mat("wheat_stem_gold" if ripe else "wheat_stem", "d9b24a" if ripe else "7fb241", 0.8)
    ear = mat("wheat_ear", "e9c45c", 0.75)
    n, h = {2: (6, 0.18), 3: (8, 0.55), 4: (8, 0.78)}[stage]
    for i in range(n):
        a = i * 2.399 + r.uniform(-0.2, 0.2)
        d = 0.03 + 0.13 * math.sqrt((i + 0.5) / n)
        x, z = d * math.cos(a), d * math.sin(a)
        hh = h * r.uniform(0.82, 1.08)
        lean = chain(T(x, 0.04, z), RY(math.degrees(a)), RX(r.uniform(-8, 8)), RZ(r.uniform(-9, 9)))
        if stage == 2:
            put(m, stem, blade(hh, 0.035, 0.5, 3), chain(T(x, 0.04, z), RY(r.uniform(0, 360)), RX(r.uniform(5, 25))),
                0.7, 1.0)
            continue
        put(m, stem, cylinder(0.011, hh, 3, caps=False), lean, 0.7, 1.0)
        put(m, stem, blade(hh * 0.45, 0.03, 0.6, 2), chain(lean, T(0, hh * 0.25, 0), RY(r.uniform(0, 360)), RX(30)),
            0.7, 1.0)
        if ripe:
            _ear(m, ear, hh, 0.13, lean)
        else:
            put(m, stem, sphere(0.016, 4, 2, 0.05), chain(lean, T(0, hh + 0.04, 0)), 0.9, 1.0)
    return root


# --- potato: a bushy clump of rounded leaves, lilac flowers when ripe ---

def _leafy_bush(m, lm, lm2, r, n, reach, height, leaf_len=0.16):
    for i in range(n):
        yaw = i * 137.5 + r.uniform(-10, 10)
        t = (i + 1) / n
        tilt = 70 - 45 * t
        base = (0, 0.05, 0)
        xf = chain(T(*base), RY(yaw), RX(tilt))
        length = height * (0.6 + 0.5 * t)
        put(m, lm, cylinder(0.01, length, 3, caps=False), xf, 0.7, 0.95)
        for k in range(3):
            lt = 0.45 + 0.27 * k
            put(m, lm2 if k == 2 else lm, flat_leaf(leaf_len * (0.8 + 0.2 * k), leaf_len * 0.7, 4, 0.4),
                chain(xf, T(0, length * lt, 0), RY(60 * (k - 1)), RX(-25)), 0.8, 1.0)


def potato(stage):
    if stage == 1:
        return seed_stage("potato", "b98b55")
    root = model("Potato")
    m = mesh_part(root, "Plant")
    _soil(m, "potato", 0.24, 0.07)
    r = rng("potato%d" % stage)
    lm = mat("potato_leaf", "4f9a3a", 0.8)
    lm2 = mat("potato_leaf_fresh", "6eb548", 0.8)
    n, height = {2: (4, 0.16), 3: (8, 0.3), 4: (11, 0.36)}[stage]
    _leafy_bush(m, lm, lm2, r, n, 0.3, height, 0.11 + 0.03 * stage)
    if stage == 4:
        fm = mat("potato_flower_lilac", "c7a6e0", 0.7)
        pm = mat("potato_flower_pollen", "f3d04a", 0.7)
        for i in range(3):
            a = i * 2.09 + 0.4
            p = (0.12 * math.cos(a), 0.36 + 0.05 * (i % 2), 0.12 * math.sin(a))
            for k in range(5):
                put(m, fm, flat_leaf(0.05, 0.04, 2, 0.3), chain(T(*p), RY(k * 72)), 0.9, 1.0)
            put(m, pm, sphere(0.012, 4, 2), T(p[0], p[1] + 0.01, p[2]))
        tm = mat("potato_tuber", "c99a5b", 0.8)
        put(m, tm, blob(0.07, "potato_tuber", 0.15, 0, 0.75), T(0.18, 0.06, 0.12), 0.85, 1.0)
    return root


# --- lettuce: a rosette of cupped leaves closing into a head ---

def lettuce(stage):
    if stage == 1:
        return seed_stage("lettuce", "e5dcae")
    root = model("Lettuce")
    m = mesh_part(root, "Plant")
    _soil(m, "lettuce", 0.2, 0.05)
    r = rng("lettuce%d" % stage)
    outer = mat("lettuce_leaf_outer", "6cb545", 0.8)
    heart = mat("lettuce_leaf_heart", "b4de6e", 0.75)
    rings = {2: [(5, 0.12, 40)], 3: [(6, 0.22, 30), (5, 0.14, 55)],
             4: [(7, 0.3, 22), (6, 0.22, 45), (5, 0.15, 65)]}[stage]
    for ri, (n, length, tilt) in enumerate(rings):
        for i in range(n):
            yaw = i * 360.0 / n + ri * 23 + r.uniform(-8, 8)
            mm = heart if ri == len(rings) - 1 and stage > 2 else outer
            put(m, mm, flat_leaf(length, length * 0.9, 4, 0.8),
                chain(T(0, 0.05 + ri * 0.02, 0), RY(yaw), RX(-tilt)), 0.75, 1.0)
    if stage == 4:
        put(m, heart, blob(0.1, "lettuce_heart", 0.12, 1, 0.8), T(0, 0.14, 0), 0.85, 1.0)
    return root


# --- tomato: a staked vine, yellow flowers, red fruit ---

def _vine(m, lm, r, height, leaves):
    for i in range(leaves):
        t = (i + 0.5) / leaves
        y = 0.06 + height * t
        yaw = i * 137.5
        put(m, lm, flat_leaf(0.2 * (1.1 - 0.4 * t), 0.16, 4, 0.5), chain(T(0.02, y, 0), RY(yaw), RX(-30 + 25 * t)),
            0.75, 1.0)
        put(m, lm, flat_leaf(0.15, 0.12, 3, 0.5), chain(T(0.02, y, 0), RY(yaw + 60), RX(-10)), 0.8, 1.0)
        put(m, lm, flat_leaf(0.13, 0.1, 3, 0.5), chain(T(0.02, y, 0), RY(yaw - 70), RX(-20)), 0.8, 1.0)


def tomato(stage):
    if stage == 1:
        return seed_stage("tomato", "e6d39a")
    root = model("Tomato")
    m = mesh_part(root, "Plant")
    _soil(m, "tomato", 0.2, 0.05)
    r = rng("tomato%d" % stage)
    lm = mat("tomato_leaf", "4e9838", 0.8)
    sm = mat("tomato_stem", "5d8d34", 0.8)
    height = {2: 0.2, 3: 0.55, 4: 0.7, 5: 0.55, 6: 0.68}[stage]
    if stage >= 3:
        put(m, mat("tomato_stake", P.WOOD_LIGHT, 0.9), box(0.03, height + 0.2, 0.03), T(-0.06, 0, -0.02), 0.75, 1.0)
        tie = mat("tomato_tie", "e8dcc0", 0.9)
        for y in (0.3, height * 0.85):
            put(m, tie, box(0.05, 0.015, 0.05), T(-0.05, y, -0.02))
    put(m, sm, box(0.02, height, 0.02), T(0.02, 0.04, 0), 0.75, 1.0)
    _vine(m, lm, r, height, {2: 3, 3: 7, 4: 9, 5: 6, 6: 8}[stage])
    if stage in (4, 6) or stage == 3:
        fl = mat("tomato_flower", "f4d23d", 0.7)
        for i in range({3: 2, 4: 2, 6: 5}[stage]):
            a = i * 2.2
            p = (0.02 + 0.11 * math.cos(a), height * (0.5 + 0.09 * i), 0.11 * math.sin(a))
            for k in range(5):
                put(m, fl, flat_leaf(0.035, 0.025, 3, 0.2), chain(T(*p), RY(k * 72), RX(20)), 0.9, 1.0)
    if stage == 4:
        fr = mat("tomato_fruit", "e0392b", 0.45)
        cal = mat("tomato_leaf_calyx", "3f7f2c", 0.8)
        for i, (a, y, s) in enumerate([(0.3, 0.32, 1.0), (2.4, 0.44, 0.9), (4.3, 0.26, 1.05), (1.4, 0.56, 0.8),
                                       (3.5, 0.5, 0.85)]):
            p = (0.02 + 0.13 * math.cos(a), y, 0.13 * math.sin(a))
            put(m, fr, sphere(0.075 * s, 8, 5, 0.065 * s), T(*p), 0.8, 1.0)
            put(m, cal, cone(0.03, 0.02, 5), T(p[0], p[1] + 0.045 * s, p[2]))
    return root


# --- strawberry: a low rosette of toothed leaves, white flowers, red berries ---

def strawberry(stage):
    if stage == 1:
        return seed_stage("strawberry", "d9b46a")
    root = model("Strawberry")
    m = mesh_part(root, "Plant")
    _soil(m, "strawberry", 0.2, 0.05)
    r = rng("strawberry%d" % stage)
    lm = mat("strawberry_leaf", "3f9a45", 0.8)
    lm2 = mat("strawberry_leaf_fresh", "62b552", 0.8)
    n, length = {2: (3, 0.1), 3: (6, 0.16), 4: (7, 0.19), 5: (5, 0.15), 6: (7, 0.18)}[stage]
    for i in range(n):
        yaw = i * 360.0 / n + r.uniform(-10, 10)
        xf = chain(T(0, 0.04, 0), RY(yaw), RX(40))
        put(m, lm, cylinder(0.008, length, 3, caps=False), xf, 0.7, 0.95)
        for k in (-1, 0, 1):
            put(m, lm if k else lm2, flat_leaf(length * 0.55, length * 0.45, 3, 0.5),
                chain(xf, T(0, length, 0), RX(-50), RY(k * 40)), 0.8, 1.0)
    if stage in (4, 6):
        wf = mat("strawberry_flower_ivory", "f7f3e6", 0.7)
        pm = mat("strawberry_flower_pollen", "f2c53d", 0.7)
        for i in range(3 if stage == 4 else 5):
            a = i * 2.4 + 0.5
            p = (0.13 * math.cos(a), 0.11 + 0.02 * (i % 2), 0.13 * math.sin(a))
            for k in range(5):
                put(m, wf, flat_leaf(0.04, 0.035, 2, 0.2), chain(T(*p), RY(k * 72)), 0.9, 1.0)
            put(m, pm, sphere(0.012, 4, 2), T(p[0], p[1] + 0.008, p[2]))
    if stage == 4:
        fr = mat("strawberry_fruit", "e23a3f", 0.45)
        cal = mat("strawberry_leaf_calyx", "3f8a35", 0.8)
        for i in range(3):
            a = i * 2.1 + 0.2
            # plump berries hanging out over the leaves' edge, tipped outwards, point down
            xf = chain(T(0.17 * math.cos(a), 0.02, -0.17 * math.sin(a)), RY(math.degrees(a)), RZ(-40), S(0.42))
            put(m, fr, _berry(), xf, 0.75, 1.0)
            for k in range(3):
                put(m, cal, flat_leaf(0.1, 0.06, 2, 0.3), chain(xf, T(0, 0.25, 0), RY(k * 120), RX(-10)), 0.85, 1.0)
    return root


def _berry():
    # a heart-shaped berry: wide shoulders tapering to a rounded tip, in few facets
    rings = [(0.0, 0.025), (0.1, 0.1), (0.17, 0.125), (0.26, 0.06)]
    polys = []
    for (y0, r0), (y1, r1) in zip(rings, rings[1:]):
        b, t = geom.ring(r0, 6, y0, 0.3), geom.ring(r1, 6, y1, 0.3)
        for i in range(6):
            j = (i + 1) % 6
            polys.append([b[i], b[j], t[j], t[i]])
    polys.append(geom.ring(0.06, 6, 0.26, 0.3))
    polys.append(list(reversed(geom.ring(0.025, 6, 0.0, 0.3))))
    return polys


# --- bean: vines climbing a pole tripod, hanging pods ---

def bean(stage):
    if stage == 1:
        return seed_stage("bean", "d3c08e")
    root = model("Bean")
    m = mesh_part(root, "Plant")
    _soil(m, "bean", 0.21, 0.05)
    r = rng("bean%d" % stage)
    lm = mat("bean_leaf", "58a33d", 0.8)
    sm = mat("bean_stem", "6a9a3a", 0.8)
    height = {2: 0.18, 3: 0.6, 4: 0.82, 5: 0.62}[stage]
    if stage >= 3:
        pole = mat("bean_stake", P.WOOD, 0.9)
        for k in range(3):
            a = math.radians(k * 120 + 30)
            stick(m, pole, (0.16 * math.cos(a), 0, 0.16 * math.sin(a)), (0, height + 0.12, 0), 0.025)
        put(m, mat("bean_tie", "e3d6b5", 0.9), box(0.05, 0.03, 0.05), T(0, height + 0.05, 0))
    if stage == 2:
        for k in range(2):
            put(m, sm, box(0.016, 0.12, 0.016), T(0, 0.04, 0), 0.7, 1.0)
            put(m, lm, flat_leaf(0.1, 0.08, 3, 0.4), chain(T(0, 0.15, 0), RY(k * 180 + 30), RX(-15)), 0.8, 1.0)
        return root
    # vines spiralling up the three poles, with heart-shaped leaves
    for k in range(3):
        a0 = math.radians(k * 120 + 30)
        for i in range(9 if stage != 3 else 7):
            t = (i + 0.5) / 9
            rr = 0.16 * (1 - t)
            a = a0 + t * 3.0
            p = (rr * math.cos(a0) + 0.03 * math.cos(a), t * height, rr * math.sin(a0) + 0.03 * math.sin(a))
            put(m, lm, flat_leaf(0.17, 0.15, 4, 0.5), chain(T(*p), RY(math.degrees(-a) + 90 * (i % 2)), RX(-35)),
                0.75, 1.0)
            put(m, lm, flat_leaf(0.13, 0.12, 3, 0.5), chain(T(*p), RY(math.degrees(-a) + 150), RX(-10)), 0.8, 1.0)
    if stage == 4:
        pod = mat("bean_pod_lime", "8cc443", 0.6)
        for i in range(7):
            a = i * 0.9
            p = (0.11 * math.cos(a), 0.2 + 0.08 * (i % 5), 0.11 * math.sin(a))
            put(m, pod, blade(0.2, 0.045, -0.2, 3, tip=0.3), chain(T(*p), RY(math.degrees(a)), RX(170)), 0.85, 1.0)
    return root


# --- corn: tall stalks with long drooping leaves, cobs and tassels ---

def corn(stage):
    if stage == 1:
        return seed_stage("corn", "efc94c")
    root = model("Corn")
    m = mesh_part(root, "Plant")
    _soil(m, "corn", 0.2, 0.05)
    r = rng("corn%d" % stage)
    sm = mat("corn_stem", "79ab3f", 0.8)
    lm = mat("corn_leaf", "62a23a", 0.8)
    height = {2: 0.22, 3: 0.85, 4: 1.15}[stage]
    stalks = 1 if stage == 2 else 2
    for s in range(stalks):
        ox = (-0.06 + 0.12 * s) if stalks > 1 else 0
        oz = (0.03 - 0.06 * s) if stalks > 1 else 0
        hh = height * (1.0 if s == 0 else 0.88)
        put(m, sm, cylinder(0.034, hh, 6, 0.02), T(ox, 0.03, oz), 0.7, 1.0)
        leaves = 3 if stage == 2 else 7
        for i in range(leaves):
            t = (i + 0.7) / leaves
            put(m, lm, blade(0.4 * (1.2 - 0.5 * t) if stage > 2 else 0.18, 0.1, 0.8, 5, twist=0.3),
                chain(T(ox, 0.03 + hh * t * 0.85, oz), RY(i * 160 + s * 70), RX(40)), 0.7, 1.0)
        if stage == 4:
            cob = mat("corn_cob", "f2c440", 0.6)
            husk = mat("corn_husk_fresh", "a8cf63", 0.75)
            for k, y in enumerate((0.45, 0.62)):
                yy = hh * y
                a = k * 180 + s * 90 + 30
                xf = chain(T(ox, yy, oz), RY(a), RX(25), T(0, 0, 0.05))
                put(m, cob, cylinder(0.05, 0.22, 5, 0.032), xf, 0.8, 1.0)
                for h in range(3):
                    put(m, husk, blade(0.2, 0.07, -0.15, 3, tip=0.2), chain(xf, RY(h * 120), T(0, 0, 0.04)), 0.8, 1.0)
            tas = mat("corn_stem_tassel", "d9b95d", 0.8)
            for k in range(5):
                put(m, tas, blade(0.12, 0.012, 0.0, 1), chain(T(ox, 0.03 + hh, oz), RY(k * 72), RX(30)))
    return root


# --- sunflower: one tall stalk, broad leaves and a big yellow face ---

def sunflower(stage):
    if stage == 1:
        return seed_stage("sunflower", "4a3a2a")
    root = model("Sunflower")
    m = mesh_part(root, "Plant")
    _soil(m, "sunflower", 0.19, 0.05)
    sm = mat("sunflower_stem", "6a9d3a", 0.8)
    lm = mat("sunflower_leaf", "559a35", 0.8)
    height = {2: 0.2, 3: 0.8, 4: 1.2}[stage]
    put(m, sm, cylinder(0.026, height, 6, 0.018), T(0, 0.03, 0), 0.7, 1.0)
    leaves = 2 if stage == 2 else 6
    for i in range(leaves):
        t = (i + 0.5) / leaves
        put(m, lm, flat_leaf(0.27 * (1.2 - 0.5 * t) if stage > 2 else 0.13, 0.22 if stage > 2 else 0.1, 4, 0.5),
            chain(T(0, 0.05 + height * t * 0.8, 0), RY(i * 150), RX(-20)), 0.75, 1.0)
    top = 0.03 + height
    if stage == 3:
        put(m, lm, sphere(0.06, 7, 4, 0.05), T(0, top, 0), 0.8, 1.0)
    if stage == 4:
        head = chain(T(0, top, 0.02), RX(-35))  # faces the front, tipped towards the viewer
        petal = mat("sunflower_flower", "f7c531", 0.7)
        disc = mat("sunflower_pollen_disc", "6b4322", 0.9)
        for k in range(16):
            put(m, petal, flat_leaf(0.17, 0.075, 3, 0.1), chain(head, RX(90), RY(k * 360 / 16), T(0, 0, 0.11)), 0.9, 1.0)
        put(m, disc, cylinder(0.13, 0.05, 12), chain(head, RX(90), T(0, -0.015, 0)), 0.8, 1.0)
        put(m, petal, cylinder(0.12, 0.025, 12), chain(head, RX(90), T(0, -0.035, 0)), 0.8, 0.9)
    return root


# --- pumpkin and watermelon: sprawling vines with a big fruit ---

def _vines(m, lm, lm2, r, n, reach):
    for i in range(n):
        yaw = i * 360.0 / n + r.uniform(-15, 15)
        for k in range(3):
            d = reach * (0.35 + 0.3 * k)
            a = math.radians(yaw + k * 12)
            p = (d * math.sin(a), 0.05 + 0.03 * (k % 2), d * math.cos(a))
            put(m, lm if (i + k) % 2 else lm2, flat_leaf(0.16, 0.15, 4, 0.6), chain(T(*p), RY(yaw + 30 * k), RX(-20)),
                0.75, 1.0)
        stick(m, lm, (0, 0.05, 0), (reach * 0.9 * math.sin(math.radians(yaw)), 0.05,
                                   reach * 0.9 * math.cos(math.radians(yaw))), 0.015)


def pumpkin(stage):
    if stage == 1:
        return seed_stage("pumpkin", "efe0b0")
    root = model("Pumpkin")
    m = mesh_part(root, "Plant")
    _soil(m, "pumpkin", 0.2, 0.05)
    r = rng("pumpkin%d" % stage)
    lm = mat("pumpkin_leaf", "4f9a3a", 0.8)
    lm2 = mat("pumpkin_leaf_fresh", "72b74c", 0.8)
    _vines(m, lm, lm2, r, {2: 3, 3: 5, 4: 6}[stage], {2: 0.18, 3: 0.34, 4: 0.38}[stage])
    if stage >= 3:
        fr = mat("pumpkin_fruit", "eb8a2c", 0.6) if stage == 4 else mat("pumpkin_fruit_young", "a9c45a", 0.6)
        s = 1.0 if stage == 4 else 0.45
        _gourd(m, fr, s, (0.05, 0.02, 0.08))
        put(m, mat("pumpkin_stem", "6f7d36", 0.8), cylinder(0.02 * s + 0.008, 0.06, 5, 0.012),
            chain(T(0.05, 0.02 + 0.24 * s, 0.08), RZ(12)))
    return root


def _gourd(m, fr, s, at):
    # ribbed: eight lobes around the middle
    for k in range(8):
        a = k * math.pi / 4
        put(m, fr, sphere(0.11 * s, 6, 4, 0.13 * s),
            T(at[0] + 0.1 * s * math.cos(a), at[1] + 0.13 * s, at[2] + 0.1 * s * math.sin(a)), 0.75, 1.0)
    put(m, fr, sphere(0.16 * s, 8, 4, 0.125 * s), T(at[0], at[1] + 0.13 * s, at[2]), 0.8, 1.0)


def watermelon(stage):
    if stage == 1:
        return seed_stage("watermelon", "3a2d26")
    root = model("Watermelon")
    m = mesh_part(root, "Plant")
    _soil(m, "watermelon", 0.2, 0.05)
    r = rng("watermelon%d" % stage)
    lm = mat("watermelon_leaf", "3f8f3a", 0.8)
    lm2 = mat("watermelon_leaf_fresh", "61ad4a", 0.8)
    _vines(m, lm, lm2, r, {2: 3, 3: 5, 4: 6}[stage], {2: 0.18, 3: 0.34, 4: 0.38}[stage])
    if stage >= 3:
        s = 1.0 if stage == 4 else 0.5
        dark = mat("watermelon_rind", "2f7a35", 0.5)
        light = mat("watermelon_rind_stripe", "8cc46a", 0.5)
        # an oval melon: dark and light stripes along its length
        n = 12
        xf = chain(T(0.04, 0.15 * s + 0.02, 0.06), RY(30), RX(90))
        for k in range(n):
            a0 = 2 * math.pi * k / n
            a1 = 2 * math.pi * (k + 1) / n
            mm = dark if k % 2 == 0 else light
            polys = []
            rings = 6
            for j in range(rings):
                b0 = math.pi * j / rings
                b1 = math.pi * (j + 1) / rings
                pts = []
                for b, a in ((b0, a0), (b0, a1), (b1, a1), (b1, a0)):
                    pts.append((0.15 * s * math.sin(b) * math.cos(a), 0.24 * s * math.cos(b),
                                -0.15 * s * math.sin(b) * math.sin(a)))
                polys.append([pts[3], pts[2], pts[1], pts[0]])
            put(m, mm, polys, xf, 0.8, 1.0)
    return root


# --- windleaf: a whimsical herb of spiralling pale-teal leaves ---

def windleaf(stage):
    if stage == 1:
        return seed_stage("windleaf", "b9d8c9")
    root = model("Windleaf")
    m = mesh_part(root, "Plant")
    _soil(m, "windleaf", 0.2, 0.05)
    lm = mat("windleaf_leaf", "66bfa0", 0.7)
    lm2 = mat("windleaf_leaf_lime", "b5e39a", 0.7)
    sm = mat("windleaf_stem", "4c9a7a", 0.8)
    n, height = {2: (3, 0.14), 3: (6, 0.34), 4: (8, 0.46), 5: (5, 0.28)}[stage]
    put(m, sm, box(0.018, height, 0.018), T(0, 0.03, 0), 0.7, 1.0)
    # broad curling leaves spiralling up the stem, like vanes turning in the wind
    for i in range(n):
        t = (i + 1) / n
        y = 0.04 + height * t * 0.9
        yaw = i * 137.5
        length = (0.3 * (1.2 - 0.5 * t)) if stage > 2 else 0.14
        put(m, lm if i % 2 else lm2, flat_leaf(length, length * 0.6, 4, 1.2),
            chain(T(0, y, 0), RY(yaw), RX(-30 + 40 * t), RZ(25)), 0.75, 1.0)
    if stage == 4:
        fl = mat("windleaf_flower_lilac", "c3b2ef", 0.7)
        for k in range(4):
            put(m, fl, sphere(0.032, 6, 4), T(0.025 * math.cos(k * 1.6), 0.06 + height + 0.03 * k, 0.025 * math.sin(k * 1.6)))
    return root


# --- far stand-ins: the silhouette and colours of each stage in a few dozen triangles a cell ---

def _spike(w, h, lean=0.0):
    # one upright pointed leaf: a single triangle, broad, since it stands for several thin ones
    w *= 1.4
    return [[(-w / 2, 0.0, 0.0), (w / 2, 0.0, 0.0), (0.0, h, lean)]]


def _kite(length, width, cup=0.0):
    # a flat leaf lying along +z: two triangles, a little fuller than the leaves it stands for
    length, width = length * 1.1, width * 1.25
    return [[(0.0, 0.0, 0.0), (width / 2, cup * width, length * 0.45), (0.0, 0.0, length),
             (-width / 2, cup * width, length * 0.45)]]


def _gem(r, ry=None, n=4):
    # a faceted ball standing on its point: fruit, heads and bushes far away
    ry = r if ry is None else ry
    r *= 1.1
    mid = geom.ring(r, n, ry, math.pi / n)
    top, bottom = (0.0, 2 * ry, 0.0), (0.0, 0.0, 0.0)
    polys = []
    for i in range(n):
        j = (i + 1) % n
        polys.append([mid[i], mid[j], top])
        polys.append([mid[j], mid[i], bottom])
    return polys


def _tuft(m, lm, n, h, w, tilt, y0=0.02, yaw0=0.0, lean=0.0):
    for i in range(n):
        put(m, lm, _spike(w, h, lean), chain(T(0, y0, 0), RY(yaw0 + i * 360.0 / n), RX(tilt)), 0.7, 1.0)


def _far_soil(m, r=0.11, h=0.03):
    put(m, mat("soil_mound", P.SOIL_DARK, 0.95), cone(r, h, 4)[:-1], lo=0.75, hi=0.95)


def _far_seed(crop, seed_color, tip_color=None):
    root = model(crop.capitalize() + "SeedFar")
    m = mesh_part(root, "Plant")
    put(m, mat("soil_mound", P.SOIL_DARK, 0.95), cone(0.2, 0.06, 4)[:-1], lo=0.75, hi=0.95)
    sm = mat(crop + "_seed", seed_color, 0.7)
    for i in range(1 if len(LAYOUT[crop]) > 2 else 2):
        a = i * 2.6 + 0.5
        put(m, sm, _gem(0.028, 0.02, 3), T(0.08 * math.cos(a), 0.045, 0.08 * math.sin(a)))
    if tip_color:
        _tuft(m, mat(crop + "_leaf_fresh", tip_color, 0.8), 2, 0.07, 0.04, 15, 0.04)
    return root


SEEDS = {"carrot": ("c89a5a", None), "wheat": ("d8b466", None), "potato": ("b98b55", None),
         "lettuce": ("e5dcae", None), "tomato": ("e6d39a", None), "strawberry": ("d9b46a", None),
         "bean": ("d3c08e", None), "corn": ("efc94c", None), "sunflower": ("4a3a2a", None),
         "pumpkin": ("efe0b0", None), "watermelon": ("3a2d26", None), "windleaf": ("b9d8c9", None)}


def _far_plant(crop, stage, m):
    """One plant of the stage, few triangles: called once per spot of the crop's layout."""
    if crop == "carrot":
        count, length, shoulder = {2: (3, 0.2, 0.0), 3: (4, 0.4, 0.07), 4: (5, 0.55, 0.12)}[stage]
        if shoulder:
            put(m, mat("carrot_root", "ee7d2b", 0.6), cone(shoulder, 0.1, 4)[:-1], T(0, 0.02, 0), 0.8, 1.0)
        _tuft(m, mat("carrot_leaf", "5fae3c", 0.8), count, length, 0.15, 24, 0.06 + shoulder * 0.6)
    elif crop == "wheat":
        ripe = stage == 4
        stem = mat("wheat_stem_gold" if ripe else "wheat_stem", "d9b24a" if ripe else "7fb241", 0.8)
        h = {2: 0.18, 3: 0.55, 4: 0.78}[stage]
        _tuft(m, stem, 4, h, 0.1, 12, 0.03)
        if ripe:
            ear = mat("wheat_ear", "e9c45c", 0.75)
            for k in range(2):
                a = math.radians(60 + 180 * k)
                put(m, ear, _gem(0.03, 0.07, 3), T(0.05 * math.cos(a), h - 0.02, 0.05 * math.sin(a)), 0.85, 1.0)
    elif crop == "potato":
        lm = mat("potato_leaf", "4f9a3a", 0.8)
        r, hh = {2: (0.1, 0.07), 3: (0.17, 0.12), 4: (0.2, 0.14)}[stage]
        put(m, lm, _gem(r, hh, 5), T(0, 0.02, 0), 0.75, 1.0)
        if stage == 4:
            put(m, mat("potato_flower_lilac", "c7a6e0", 0.7), _kite(0.1, 0.08), T(0.02, 2 * hh + 0.03, -0.04))
    elif crop == "lettuce":
        outer = mat("lettuce_leaf_outer", "6cb545", 0.8)
        n, length = {2: (4, 0.12), 3: (5, 0.22), 4: (5, 0.3)}[stage]
        for i in range(n):
            put(m, outer, _kite(length, length * 0.9, 0.4), chain(T(0, 0.04, 0), RY(i * 360.0 / n), RX(-30)), 0.75, 1.0)
        if stage > 2:
            heart = mat("lettuce_leaf_heart", "b4de6e", 0.75)
            put(m, heart, _gem(0.07 if stage == 3 else 0.1, 0.05 if stage == 3 else 0.07, 4), T(0, 0.04, 0), 0.85, 1.0)
    elif crop == "tomato":
        height = {2: 0.2, 3: 0.55, 4: 0.7, 5: 0.55, 6: 0.68}[stage]
        lm = mat("tomato_leaf", "4e9838", 0.8)
        if stage >= 3:
            put(m, mat("tomato_stake", P.WOOD_LIGHT, 0.9), cylinder(0.02, height + 0.2, 3, caps=False),
                T(-0.06, 0, -0.02), 0.75, 1.0)
        put(m, lm, _gem(0.1 + 0.06 * height, height / 2, 5), T(0.02, 0.04, 0), 0.75, 1.0)
        if stage == 4:
            fr = mat("tomato_fruit", "e0392b", 0.45)
            for a, y in ((0.3, 0.3), (2.4, 0.42), (4.3, 0.24)):
                put(m, fr, _gem(0.07, 0.06, 4), T(0.02 + 0.15 * math.cos(a), y, 0.15 * math.sin(a)), 0.8, 1.0)
        elif stage in (3, 6):
            put(m, mat("tomato_flower", "f4d23d", 0.7), _kite(0.08, 0.07), T(0.1, height * 0.6, 0.08))
    elif crop == "strawberry":
        lm = mat("strawberry_leaf", "3f9a45", 0.8)
        n, length = {2: (3, 0.1), 3: (4, 0.16), 4: (4, 0.19), 5: (4, 0.15), 6: (4, 0.18)}[stage]
        for i in range(n):
            put(m, lm, _kite(length * 1.5, length * 0.9, 0.3), chain(T(0, 0.03, 0), RY(i * 360.0 / n + 20), RX(-25)),
                0.75, 1.0)
        if stage == 4:
            fr = mat("strawberry_fruit", "e23a3f", 0.45)
            for a in (0.2, 2.3):
                put(m, fr, _gem(0.065, 0.055, 3), T(0.17 * math.cos(a), 0.05, -0.17 * math.sin(a)), 0.75, 1.0)
        elif stage == 6:
            put(m, mat("strawberry_flower_ivory", "f7f3e6", 0.7), geom.ngon(0.06, 5), T(0.08, 0.13, 0.05))
    elif crop == "bean":
        height = {2: 0.18, 3: 0.6, 4: 0.82, 5: 0.62}[stage]
        lm = mat("bean_leaf", "58a33d", 0.8)
        if stage >= 3:
            pole = mat("bean_stake", P.WOOD, 0.9)
            for k in range(3):
                a = math.radians(k * 120 + 30)
                put(m, pole, _spike(0.05, height + 0.12), chain(T(0.16 * math.cos(a), 0, 0.16 * math.sin(a)),
                                                                  RY(90 - k * 120 - 30), RX(-12)))
        put(m, lm, _gem(0.08 + 0.04 * height, height / 2, 5), T(0, 0.03, 0), 0.75, 1.0)
        if stage == 4:
            pod = mat("bean_pod_lime", "8cc443", 0.6)
            for k in range(2):
                put(m, pod, _spike(0.05, -0.18), T(0.12 * math.cos(k * 3.0), 0.45, 0.12 * math.sin(k * 3.0) + 0.05))
    elif crop == "corn":
        height = {2: 0.22, 3: 0.85, 4: 1.15}[stage]
        put(m, mat("corn_stem", "79ab3f", 0.8), cylinder(0.03, height, 3, 0.015, caps=False), T(0, 0.03, 0), 0.7, 1.0)
        lm = mat("corn_leaf", "62a23a", 0.8)
        n = 2 if stage == 2 else 4
        for i in range(n):
            t = (i + 0.7) / n
            put(m, lm, _spike(0.09, 0.35 if stage > 2 else 0.16, 0.15),
                chain(T(0, 0.03 + height * t * 0.8, 0), RY(i * 160), RX(45)), 0.7, 1.0)
        if stage == 4:
            put(m, mat("corn_cob", "f2c440", 0.6), _gem(0.045, 0.1, 3), chain(T(0, height * 0.5, 0), RY(30), RX(25),
                                                                             T(0, 0, 0.05)), 0.8, 1.0)
    elif crop == "sunflower":
        height = {2: 0.2, 3: 0.8, 4: 1.2}[stage]
        put(m, mat("sunflower_stem", "6a9d3a", 0.8), cylinder(0.025, height, 3, 0.018, caps=False), T(0, 0.03, 0),
            0.7, 1.0)
        lm = mat("sunflower_leaf", "559a35", 0.8)
        for i in range(2 if stage == 2 else 3):
            put(m, lm, _kite(0.26 if stage > 2 else 0.13, 0.2 if stage > 2 else 0.1, 0.3),
                chain(T(0, 0.05 + height * (i + 0.5) / 3 * 0.8, 0), RY(i * 150), RX(-20)), 0.75, 1.0)
        top = 0.03 + height
        if stage == 3:
            put(m, lm, _gem(0.06, 0.05, 4), T(0, top - 0.05, 0), 0.8, 1.0)
        if stage == 4:
            head = chain(T(0, top, 0.02), RX(-35), RX(90))
            put(m, mat("sunflower_flower", "f7c531", 0.7), geom.ngon(0.24, 6), head, 0.9, 1.0)
            put(m, mat("sunflower_pollen_disc", "6b4322", 0.9), geom.ngon(0.12, 5, 0.01), head, 0.8, 1.0)
    elif crop in ("pumpkin", "watermelon"):
        lm = mat(crop + "_leaf", "4f9a3a" if crop == "pumpkin" else "3f8f3a", 0.8)
        lm2 = mat(crop + "_leaf_fresh", "72b74c" if crop == "pumpkin" else "61ad4a", 0.8)
        n, reach = {2: (3, 0.18), 3: (5, 0.34), 4: (6, 0.38)}[stage]
        for i in range(n):
            yaw = i * 360.0 / n
            put(m, lm if i % 2 else lm2, _kite(reach + 0.1, 0.2, 0.3), chain(T(0, 0.04, 0), RY(yaw), RX(-12)), 0.75, 1.0)
        if stage >= 3:
            s = 1.0 if stage == 4 else 0.5
            if crop == "pumpkin":
                fr = mat("pumpkin_fruit", "eb8a2c", 0.6) if stage == 4 else mat("pumpkin_fruit_young", "a9c45a", 0.6)
                put(m, fr, _gem(0.24 * s, 0.12 * s, 6), T(0.05, 0.02, 0.08), 0.75, 1.0)
            else:
                fr = mat("watermelon_rind", "2f7a35", 0.5)
                put(m, fr, _gem(0.16 * s, 0.2 * s, 5), chain(T(0.04, 0.17 * s, 0.06), RY(30), RX(90), T(0, -0.2 * s, 0)),
                    0.8, 1.0)
    elif crop == "windleaf":
        lm = mat("windleaf_leaf", "66bfa0", 0.7)
        lm2 = mat("windleaf_leaf_lime", "b5e39a", 0.7)
        n, height = {2: (2, 0.14), 3: (3, 0.34), 4: (4, 0.46), 5: (3, 0.28)}[stage]
        for i in range(n):
            t = (i + 1) / n
            length = (0.3 * (1.2 - 0.5 * t)) if stage > 2 else 0.14
            put(m, lm if i % 2 else lm2, _kite(length, length * 0.6, 0.6),
                chain(T(0, 0.04 + height * t * 0.9, 0), RY(i * 137.5), RX(-30 + 40 * t), RZ(25)), 0.75, 1.0)
        if stage == 4:
            put(m, mat("windleaf_flower_lilac", "c3b2ef", 0.7), _gem(0.04, 0.03, 3), T(0, 0.06 + height, 0))


def far_patch(crop, stage):
    """The far stand-in of a stage: the same patch of plants, each in a handful of triangles."""
    spots = LAYOUT[crop]
    root = model(crop.capitalize() + STAGE_NAMES[stage].capitalize() + "Far")
    m = mesh_part(root, "Plant")
    for i, (x, z, s) in enumerate(spots):
        turn = (-20 + 40 * i) if crop == "sunflower" else TURNS[i % len(TURNS)]
        if stage == 1:
            seed_color, tip = SEEDS[crop]
            merge(m, _far_seed(crop, seed_color, tip), chain(T(x, 0, z), RY(turn), S(s * (0.75 if len(spots) > 1 else 1.0))))
            continue
        one = model("Spot")
        pm = mesh_part(one, "Plant")
        # the plant hides its little heap of earth from afar; only the sprouts still show it
        if stage == 2:
            _far_soil(pm)
        _far_plant(crop, stage, pm)
        merge(m, one, chain(T(x, 0, z), RY(turn), S(s)))
    _one_material(root, crop)
    return root


def _one_material(root, crop):
    # Hundreds of far stand-ins are drawn at once, one draw per material: so they have one material,
    # white, and their parts' colours move into the vertex colours.
    white = mat(crop + "_far_leaf", "ffffff", 0.8)
    for node in root.walk():
        mesh = node.mesh
        if mesh is None:
            continue
        groups, materials = mesh.groups, mesh.materials
        mesh.groups, mesh.materials = {}, {}
        for name, tris in groups.items():
            rgb = materials[name].rgb()
            for pts, shades, targets in tris:
                cols = tuple(tuple(P.linear_to_srgb(P.srgb_to_linear(c) * P.srgb_to_linear(sh)) for c in rgb)
                             for sh in shades)
                mesh.tri(white, *pts, shades=cols)


CROPS = {
    "carrot": (carrot, [1, 2, 3, 4], {}),
    "wheat": (wheat, [1, 2, 3, 4], {}),
    "potato": (potato, [1, 2, 3, 4], {}),
    "lettuce": (lettuce, [1, 2, 3, 4], {}),
    "tomato": (tomato, [1, 2, 3, 4, 5, 6], {}),
    "strawberry": (strawberry, [1, 2, 3, 4, 5, 6], {}),
    "bean": (bean, [1, 2, 3, 4, 5], {}),
    "corn": (corn, [1, 2, 3, 4], {}),
    "sunflower": (sunflower, [1, 2, 3, 4], {}),
    "pumpkin": (pumpkin, [1, 2, 3, 4], {}),
    "watermelon": (watermelon, [1, 2, 3, 4], {}),
    "windleaf": (windleaf, [1, 2, 3, 4, 5], {}),
}
STAGE_NAMES = {1: "seed", 2: "sprout", 3: "growing", 4: "ripe", 5: "regrowth", 6: "flowering"}


# Where the plants of one bed cell stand (x, z, scale): a cell holds a small patch, not a lone plant,
# so a planted field reads as full from the camera's height.
LAYOUT = {
    "carrot": [(-0.2, -0.2, 1.12), (0.21, -0.18, 1.05), (-0.18, 0.21, 1.02), (0.2, 0.2, 1.1)],
    "wheat": [(-0.2, -0.2, 1.05), (0.22, -0.17, 1.0), (-0.17, 0.22, 1.0), (0.21, 0.21, 1.05)],
    "potato": [(-0.17, -0.15, 1.2), (0.18, 0.17, 1.15)],
    "lettuce": [(-0.19, -0.17, 1.5), (0.2, 0.19, 1.42)],
    "tomato": [(0.0, 0.0, 1.45)],
    "strawberry": [(-0.2, -0.18, 1.35), (0.22, -0.1, 1.25), (-0.05, 0.22, 1.3)],
    "bean": [(0.0, 0.0, 1.3)],
    "corn": [(-0.16, -0.12, 1.0), (0.18, 0.14, 0.93)],
    "sunflower": [(-0.16, -0.14, 1.0), (0.17, 0.16, 0.88)],
    "pumpkin": [(0.0, 0.0, 1.45)],
    "watermelon": [(0.0, 0.0, 1.45)],
    "windleaf": [(-0.19, -0.17, 1.4), (0.21, -0.05, 1.25), (-0.04, 0.22, 1.35)],
}
TURNS = [0, 140, 250, 75, 310]


def merge(dst, src_root, xf):
    for node in src_root.walk():
        if node.mesh is None:
            continue
        for name, tris in node.mesh.groups.items():
            material = node.mesh.materials[name]
            for pts, shades, _ in tris:
                dst.tri(material, *[apply(xf, p) for p in pts], shades)


def patch(crop, stage):
    fn = CROPS[crop][0]
    spots = LAYOUT[crop]
    root = model(crop.capitalize() + STAGE_NAMES[stage].capitalize())
    m = mesh_part(root, "Plant")
    for i, (x, z, s) in enumerate(spots):
        k = s * (0.75 if stage == 1 and len(spots) > 1 else 1.0)
        # sunflowers all face the sun, so they keep to one side
        turn = (-20 + 40 * i) if crop == "sunflower" else TURNS[i % len(TURNS)]
        merge(m, fn(stage), chain(T(x, 0, z), RY(turn), S(k)))
    return root


def all_models():
    out = {}
    for crop, (fn, stages, _) in CROPS.items():
        for s in stages:
            out["assets/crops/%s/%s_%02d_%s.glb" % (crop, crop, s, STAGE_NAMES[s])] = (lambda c=crop, s=s: patch(c, s))
            out["assets/crops/%s/%s_%02d_%s_far.glb" % (crop, crop, s, STAGE_NAMES[s])] = (
                lambda c=crop, s=s: far_patch(c, s))
    return out
