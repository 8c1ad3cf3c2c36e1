"""Market goods: one small model per item, shown on the stall counters and drawn as the item's icon.

About 0.3 units across, standing on y = 0 (the counters scale them by half and tip them forwards).
"""

import math

import palette as P
from geom import RX, RY, RZ, T, S, blade, blob, box, chain, cone, cylinder, flat_leaf, put, sphere, tapered_box
from kit import mat, mesh_part, model, rng, stick


def _root(name):
    root = model(name)
    return root, mesh_part(root, "Goods")


def carrot_item():
    root, m = _root("CarrotGoods")
    om = mat("carrot_root", "ee7d2b", 0.6)
    lm = mat("carrot_leaf", "5fae3c", 0.8)
    for k, (x, z, a) in enumerate([(-0.06, 0.0, 80), (0.07, 0.04, 96)]):
        xf = chain(T(x, 0.06, z), RY(20 + 40 * k), RZ(a))
        put(m, om, cylinder(0.06, 0.05, 7, 0.055), xf, 0.8, 1.0)
        put(m, om, cone(0.055, 0.26, 7, 0.05), xf, 0.8, 1.0)
        for j in range(3):
            put(m, lm, blade(0.14, 0.04, 0.3, 3), chain(xf, RX(180), RY(j * 120), RX(18)), 0.8, 1.0)
    return root


def wheat_item():
    root, m = _root("WheatGoods")
    stem = mat("wheat_stem_gold", "d9b24a", 0.8)
    ear = mat("wheat_ear", "e9c45c", 0.75)
    tie = mat("wheat_tie", "b5542f", 0.8)
    for i in range(9):
        a = i * 2.4
        d = 0.03 * math.sqrt(i)
        lean = chain(T(d * math.cos(a), 0, d * math.sin(a)), RY(math.degrees(a)), RZ(-6 + 4 * (i % 3)))
        put(m, stem, box(0.014, 0.32, 0.014), lean)
        for k in range(4):
            put(m, ear, sphere(0.022, 5, 3, 0.03), chain(lean, T(0, 0.33 + k * 0.035, 0)))
    put(m, tie, cylinder(0.06, 0.04, 8), T(0, 0.12, 0))
    return root


def potato_item():
    root, m = _root("PotatoGoods")
    pm = mat("potato_tuber", "c99a5b", 0.8)
    eye = mat("potato_eye", "8f6a3c", 0.9)
    put(m, pm, blob(0.11, "potato_a", 0.12, 1, 0.72), chain(T(-0.05, 0.07, 0), S(1.3, 1, 1)), 0.8, 1.0)
    put(m, pm, blob(0.09, "potato_b", 0.12, 1, 0.75), chain(T(0.1, 0.06, 0.07), RY(40), S(1.2, 1, 1)), 0.8, 1.0)
    for x, y, z in ((-0.05, 0.14, 0.05), (0.0, 0.12, -0.05), (0.12, 0.12, 0.08)):
        put(m, eye, sphere(0.012, 4, 3), T(x, y, z))
    return root


def lettuce_item():
    root, m = _root("LettuceGoods")
    outer = mat("lettuce_leaf_outer", "6cb545", 0.8)
    heart = mat("lettuce_leaf_heart", "b4de6e", 0.75)
    put(m, heart, blob(0.13, "lettuce_goods", 0.1, 1, 0.85), T(0, 0.12, 0), 0.85, 1.0)
    for i in range(7):
        put(m, outer, flat_leaf(0.18, 0.16, 4, 0.9), chain(T(0, 0.03, 0), RY(i * 51), RX(-55)), 0.75, 1.0)
    return root


def tomato_item():
    root, m = _root("TomatoGoods")
    fr = mat("tomato_fruit", "e0392b", 0.45)
    cal = mat("tomato_leaf_calyx", "3f7f2c", 0.8)
    put(m, fr, sphere(0.13, 10, 6, 0.11), T(0, 0.11, 0), 0.8, 1.0)
    for k in range(5):
        put(m, cal, flat_leaf(0.07, 0.03, 3, 0.2), chain(T(0, 0.215, 0), RY(k * 72), RX(10)))
    put(m, cal, cylinder(0.012, 0.05, 5), T(0, 0.21, 0))
    return root


def strawberry_item():
    root, m = _root("StrawberryGoods")
    fr = mat("strawberry_fruit", "e23a3f", 0.45)
    seed = mat("strawberry_seed", "f4d66b", 0.6)
    cal = mat("strawberry_leaf_calyx", "3f8a35", 0.8)
    # a plump heart shape: wide shoulders tapering to a rounded tip
    rings = [(0.0, 0.02), (0.05, 0.06), (0.1, 0.1), (0.17, 0.125), (0.23, 0.115), (0.26, 0.06)]
    from geom import prism_between, ring
    polys = []
    for (y0, r0), (y1, r1) in zip(rings, rings[1:]):
        b, t = ring(r0, 10, y0, 0.3), ring(r1, 10, y1, 0.3)
        for i in range(10):
            j = (i + 1) % 10
            polys.append([b[i], b[j], t[j], t[i]])
    polys.append(ring(0.06, 10, 0.26, 0.3))
    polys.append(list(reversed(ring(0.02, 10, 0.0, 0.3))))
    put(m, fr, polys, chain(T(0, 0.0, 0), RZ(-25)), 0.75, 1.0)
    for k in range(12):
        a = k * 2.4
        y = 0.06 + 0.15 * ((k * 7) % 12) / 12
        rr = 0.04 + 0.08 * min(1.0, y / 0.17)
        put(m, seed, box(0.016, 0.022, 0.016), chain(RZ(-25), T(rr * math.cos(a), y, rr * math.sin(a))))
    for k in range(6):
        put(m, cal, flat_leaf(0.11, 0.06, 3, 0.3), chain(RZ(-25), T(0, 0.262, 0), RY(k * 60), RX(-10)), 0.85, 1.0)
    put(m, cal, cylinder(0.012, 0.06, 5), chain(RZ(-25), T(0, 0.26, 0)))
    return root


def bean_item():
    root, m = _root("BeanGoods")
    pod = mat("bean_pod_lime", "8cc443", 0.6)
    ridge = mat("bean_pod_ridge", "6fa83a", 0.6)
    for k, (x, z, yaw) in enumerate([(-0.06, -0.02, 20), (0.05, 0.04, -15), (0.0, -0.08, 70)]):
        xf = chain(T(x, 0.045 + 0.03 * (k == 2), z), RY(yaw))
        # a plump curved pod: a row of bulges along x
        for j in range(5):
            t = j / 4
            put(m, pod, sphere(0.04 - 0.01 * abs(t - 0.5), 7, 4, 0.035), chain(xf, T(-0.14 + 0.07 * j, 0.01 * math.sin(t * 3), 0)),
                0.8, 1.0)
        put(m, ridge, cone(0.02, 0.06, 5), chain(xf, T(0.16, 0.0, 0), RZ(-90)))
    return root


def corn_item():
    root, m = _root("CornGoods")
    cob = mat("corn_cob", "f2c440", 0.6)
    kern = mat("corn_kernel", "f7d35a", 0.6)
    husk = mat("corn_husk_fresh", "a8cf63", 0.75)
    xf = chain(T(0, 0.05, 0), RZ(-55))
    put(m, cob, cylinder(0.07, 0.34, 9, 0.045), xf, 0.8, 1.0)
    for j in range(6):
        put(m, kern, cylinder(0.074 - j * 0.004, 0.015, 9), chain(xf, T(0, 0.04 + j * 0.05, 0)))
    for h in range(4):
        put(m, husk, blade(0.3, 0.1, 0.35, 4, tip=0.2), chain(xf, RY(h * 90 + 20), T(0, 0, 0.05), RX(180), RX(-15)),
            0.8, 1.0)
    return root


def sunflower_item():
    root, m = _root("SunflowerGoods")
    petal = mat("sunflower_flower", "f7c531", 0.7)
    disc = mat("sunflower_pollen_disc", "6b4322", 0.9)
    stem = mat("sunflower_stem", "6a9d3a", 0.8)
    head = chain(T(0, 0.2, 0), RX(-60))
    for k in range(14):
        put(m, petal, flat_leaf(0.12, 0.06, 3, 0.1), chain(head, RX(90), RY(k * 360 / 14), T(0, 0, 0.08)), 0.9, 1.0)
    put(m, disc, cylinder(0.1, 0.04, 12), chain(head, RX(90), T(0, -0.01, 0)), 0.8, 1.0)
    stick(m, stem, (0, 0, -0.1), (0, 0.18, -0.02), 0.025)
    return root


def pumpkin_item():
    root, m = _root("PumpkinGoods")
    fr = mat("pumpkin_fruit", "eb8a2c", 0.6)
    s = 0.85
    for k in range(8):
        a = k * math.pi / 4
        put(m, fr, sphere(0.11 * s, 7, 5, 0.13 * s), T(0.1 * s * math.cos(a), 0.13 * s, 0.1 * s * math.sin(a)), 0.75, 1.0)
    put(m, fr, sphere(0.16 * s, 9, 5, 0.125 * s), T(0, 0.13 * s, 0), 0.8, 1.0)
    put(m, mat("pumpkin_stem", "6f7d36", 0.8), cylinder(0.025, 0.07, 5, 0.015), chain(T(0, 0.24 * s, 0), RZ(12)))
    put(m, mat("pumpkin_leaf", "4f9a3a", 0.8), flat_leaf(0.12, 0.1, 4, 0.4), chain(T(0.02, 0.25, 0), RY(40), RX(-20)))
    return root


def watermelon_item():
    root, m = _root("WatermelonGoods")
    rind = mat("watermelon_rind", "2f7a35", 0.5)
    stripe = mat("watermelon_rind_stripe", "8cc46a", 0.5)
    flesh = mat("watermelon_flesh", "ef4f5a", 0.6)
    white = mat("watermelon_white", "f2f0d6", 0.6)
    seed = mat("watermelon_seed", "2a211c", 0.5)
    # a half-moon slice standing up, rind at the bottom
    n = 10
    R = 0.2
    # build the slice as a prism of a half disc (flat side up)
    pts = [(R * math.cos(math.pi + math.pi * k / n), 0.21 + R * math.sin(math.pi + math.pi * k / n)) for k in range(n + 1)]
    polys_f, polys_b, rim = [], [], []
    for k in range(n):
        (x0, y0), (x1, y1) = pts[k], pts[k + 1]
        polys_f.append([(0, 0.21, 0.04), (x0, y0, 0.04), (x1, y1, 0.04)])
        polys_b.append([(0, 0.21, -0.04), (x1, y1, -0.04), (x0, y0, -0.04)])
        rim.append([(x0, y0, 0.04), (x0, y0, -0.04), (x1, y1, -0.04), (x1, y1, 0.04)])
    # front and back faces point +z and -z; flip any that face inward
    from gltf import face_normal
    fix = lambda polys, want: [p if face_normal(*p[:3])[2] * want > 0 else list(reversed(p)) for p in polys]
    put(m, flesh, fix(polys_f, 1))
    put(m, flesh, fix(polys_b, -1))
    put(m, rind, [p if face_normal(*p[:3])[1] < 0.5 else list(reversed(p)) for p in rim], lo=0.8, hi=1.0)
    put(m, flesh, [[(-R, 0.21, 0.04), (R, 0.21, 0.04), (R, 0.21, -0.04), (-R, 0.21, -0.04)]])
    put(m, white, box(2 * R - 0.02, 0.012, 0.082), T(0, 0.012, 0))
    for x, y in ((-0.08, 0.16), (0.0, 0.11), (0.08, 0.16), (-0.04, 0.07), (0.05, 0.08)):
        put(m, seed, box(0.015, 0.025, 0.085), T(x, y, 0))
    return root


def windleaf_item():
    root, m = _root("WindleafGoods")
    lm = mat("windleaf_leaf", "66bfa0", 0.7)
    lm2 = mat("windleaf_leaf_lime", "b5e39a", 0.7)
    tie = mat("windleaf_tie", "c3b2ef", 0.8)
    for k in range(5):
        put(m, lm if k % 2 else lm2, flat_leaf(0.3, 0.12, 4, 0.6), chain(T(0, 0.02, -0.12), RY(-40 + 20 * k), RX(-12)),
            0.8, 1.0)
    put(m, tie, box(0.08, 0.04, 0.05), T(0, 0.02, -0.08))
    return root


def egg_item():
    root, m = _root("EggGoods")
    shell = mat("egg_shell", "f6ead4", 0.6)
    brown = mat("egg_shell_brown", "e3b989", 0.6)
    put(m, shell, sphere(0.08, 9, 6, 0.105), T(-0.05, 0.1, 0), 0.8, 1.0)
    put(m, brown, sphere(0.075, 9, 6, 0.1), chain(T(0.08, 0.07, 0.04), RZ(-60)), 0.8, 1.0)
    put(m, mat("nest_straw", P.STRAW, 0.95), cylinder(0.2, 0.04, 10, 0.22), lo=0.85, hi=1.0)
    return root


def milk_item():
    root, m = _root("MilkGoods")
    glass = mat("milk_bottle", "f7f7f2", 0.3)
    cap = mat("milk_cap", "5b8fc7", 0.5)
    label = mat("milk_label", "7fa6c4", 0.7)
    put(m, glass, cylinder(0.08, 0.2, 10), lo=0.85, hi=1.0)
    put(m, glass, cylinder(0.08, 0.08, 10, 0.04, 0.2), lo=0.9, hi=1.0)
    put(m, cap, cylinder(0.045, 0.03, 10, 0.045, 0.28))
    put(m, label, cylinder(0.082, 0.06, 10, 0.082, 0.07))
    return root


def cheese_item():
    root, m = _root("CheeseGoods")
    wax = mat("cheese_wax", "f2c84b", 0.6)
    rind = mat("cheese_rind", "e3a83a", 0.7)
    hole = mat("cheese_hole", "c99a30", 0.8)
    # a wheel with a wedge missing
    n = 12
    R = 0.17
    h = 0.12
    polys = []
    for k in range(1, n):
        a0 = 2 * math.pi * k / n
        a1 = 2 * math.pi * (k + 1) / n
        b0 = (R * math.cos(a0), -R * math.sin(a0))
        b1 = (R * math.cos(a1), -R * math.sin(a1))
        polys.append([(b0[0], 0, b0[1]), (b1[0], 0, b1[1]), (b1[0], h, b1[1]), (b0[0], h, b0[1])])
    put(m, rind, polys, lo=0.8, hi=1.0)
    top, bottom = [(0, h, 0)], [(0, 0, 0)]
    for k in range(1, n + 1):
        a = 2 * math.pi * k / n
        top.append((R * math.cos(a), h, -R * math.sin(a)))
        bottom.append((R * math.cos(a), 0, -R * math.sin(a)))
    put(m, wax, [top])
    put(m, wax, [list(reversed(bottom))])
    a1 = 2 * math.pi / n
    p1 = (R * math.cos(a1), -R * math.sin(a1))
    put(m, wax, [[(0, 0, 0), (0, h, 0), (p1[0], h, p1[1]), (p1[0], 0, p1[1])]])
    put(m, wax, [[(0, 0, 0), (R, 0, 0), (R, h, 0), (0, h, 0)]])
    put(m, hole, cylinder(0.02, 0.005, 6), T(-0.06, h, 0.05))
    put(m, hole, cylinder(0.015, 0.005, 6), T(0.02, h, -0.08))
    return root


def bread_item():
    root, m = _root("BreadGoods")
    crust = mat("bread_crust", "c98a3f", 0.7)
    top = mat("bread_crust_top", "a96a2c", 0.7)
    put(m, crust, sphere(0.16, 10, 5, 0.09), chain(T(0, 0.07, 0), S(1.0, 1.0, 0.65)), 0.8, 1.0)
    for k in range(3):
        put(m, top, box(0.03, 0.01, 0.1), chain(T(-0.08 + 0.08 * k, 0.155, 0), RX(0), RZ(0), RY(30)))
    return root


def cake_item():
    root, m = _root("CakeGoods")
    sponge = mat("cake_sponge", "f3d9a4", 0.7)
    cream = mat("cake_cream", "fbf3ea", 0.6)
    berry = mat("strawberry_fruit", "e23a3f", 0.45)
    plate = mat("cake_plate", "e8eef2", 0.3)
    put(m, plate, cylinder(0.2, 0.02, 12), lo=0.9, hi=1.0)
    put(m, sponge, cylinder(0.15, 0.08, 12), T(0, 0.02, 0), 0.85, 1.0)
    put(m, cream, cylinder(0.152, 0.03, 12), T(0, 0.1, 0))
    put(m, sponge, cylinder(0.15, 0.06, 12), T(0, 0.13, 0), 0.85, 1.0)
    put(m, cream, cylinder(0.155, 0.035, 12), T(0, 0.19, 0))
    for k in range(6):
        a = k * math.pi / 3
        put(m, berry, sphere(0.03, 6, 4), T(0.1 * math.cos(a), 0.245, 0.1 * math.sin(a)))
    put(m, berry, sphere(0.04, 6, 4), T(0, 0.255, 0))
    return root


def pumpkin_pie_item():
    root, m = _root("PumpkinPieGoods")
    crust = mat("pie_crust", "d9a25a", 0.7)
    fill = mat("pie_filling", "d9792f", 0.6)
    cream = mat("cake_cream", "fbf3ea", 0.6)
    put(m, crust, cylinder(0.2, 0.07, 14, 0.22), lo=0.8, hi=1.0)
    put(m, fill, cylinder(0.18, 0.01, 14), T(0, 0.07, 0))
    for k in range(14):
        a = 2 * math.pi * k / 14
        put(m, crust, sphere(0.025, 5, 3), T(0.2 * math.cos(a), 0.075, 0.2 * math.sin(a)))
    put(m, cream, cone(0.05, 0.06, 7), T(0, 0.08, 0))
    return root


def _sack(m, body, tie_color, seed):
    put(m, body, blob(0.15, seed, 0.06, 1, 1.1, flat_bottom=-0.14), T(0, 0.14, 0), 0.8, 1.0)
    put(m, body, cylinder(0.06, 0.08, 7, 0.09), T(0, 0.27, 0), 0.85, 1.0)
    put(m, mat("sack_tie", tie_color, 0.8), cylinder(0.065, 0.025, 7), T(0, 0.27, 0))


def flour_item():
    root, m = _root("FlourGoods")
    _sack(m, mat("flour_sack", "efe5cf", 0.95), "b5542f", "flour")
    put(m, mat("flour_sack_print", "c9a34c", 0.9), box(0.1, 0.1, 0.01), T(0, 0.1, 0.145))
    return root


def animal_feed_item():
    root, m = _root("AnimalFeedGoods")
    _sack(m, mat("feed_sack", "c9a36a", 0.95), "5d8a4a", "feed")
    grain = mat("feed_grain", "f4c94e", 0.7)
    for k in range(7):
        a = k * 2.4
        put(m, grain, sphere(0.02, 5, 3), T(0.18 + 0.04 * math.cos(a), 0.015, 0.08 + 0.04 * math.sin(a)))
    return root


def fertilizer_item():
    root, m = _root("FertilizerGoods")
    _sack(m, mat("fertilizer_bag", "5d8a4a", 0.9), "e8dcc0", "fertilizer")
    put(m, mat("fertilizer_bag_label", "f1e2c0", 0.9), box(0.12, 0.09, 0.01), T(0, 0.1, 0.148))
    put(m, mat("fertilizer_bag_leaf", "7fc24e", 0.8), flat_leaf(0.06, 0.04, 3), chain(T(0, 0.125, 0.156), RX(90)))
    return root


def honey_item():
    root, m = _root("HoneyGoods")
    glass = mat("honey_jar", "f0a830", 0.25)
    lid = mat("honey_lid", "d8c59a", 0.8)
    cloth = mat("honey_cloth", "d9574a", 0.9)
    put(m, glass, cylinder(0.11, 0.2, 10, 0.1), lo=0.8, hi=1.0)
    put(m, lid, cylinder(0.085, 0.04, 10), T(0, 0.2, 0))
    put(m, cloth, cylinder(0.12, 0.03, 10, 0.09, 0.21))
    put(m, mat("honey_label", "f6ecd2", 0.8), cylinder(0.112, 0.07, 10, 0.107, 0.06))
    return root


def manure_item():
    root, m = _root("ManureGoods")
    dung = mat("manure_pile", "6b4a2b", 0.95)
    dark = mat("manure_pile_dark", "553a22", 0.95)
    put(m, dung, blob(0.17, "manure_a", 0.18, 1, 0.45, flat_bottom=0), lo=0.7, hi=1.0)
    put(m, dark, blob(0.11, "manure_b", 0.2, 1, 0.55, flat_bottom=0), T(0.02, 0.05, 0.0), 0.75, 1.0)
    put(m, mat("manure_straw", P.STRAW, 0.95), box(0.14, 0.01, 0.015), chain(T(0.05, 0.09, 0.08), RY(30)))
    return root


def crop_scraps_item():
    root, m = _root("CropScrapsGoods")
    r = rng("scraps")
    cols = [mat("scraps_leaf", "7aa447", 0.85), mat("scraps_peel", "e08a3c", 0.7),
            mat("scraps_leaf_dry", "b9a24a", 0.9), mat("scraps_stem", "8c6a3c", 0.9)]
    put(m, mat("scraps_soil", "6b4a2b", 0.95), blob(0.13, "scraps_pile", 0.2, 1, 0.45, flat_bottom=0), lo=0.7, hi=0.95)
    for k in range(9):
        put(m, cols[k % 4], flat_leaf(r.uniform(0.08, 0.14), 0.06, 3, 0.4),
            chain(T(r.uniform(-0.1, 0.1), 0.04 + 0.01 * k, r.uniform(-0.1, 0.1)), RY(r.uniform(0, 360)), RX(-20)), 0.8, 1.0)
    return root


def wood_item():
    root, m = _root("WoodGoods")
    bark = mat("log_bark_wood", P.BARK, 0.95)
    core = mat("log_wood_rings", "d9b07a", 0.9)
    for (x, y, z) in ((-0.07, 0.06, 0), (0.07, 0.06, 0.0), (0.0, 0.17, 0.0)):
        xf = chain(T(x, y, z - 0.15), RX(90))
        put(m, bark, cylinder(0.065, 0.3, 8, 0.065, 0.0, caps=False), xf, 0.8, 1.0)
        put(m, core, cylinder(0.06, 0.005, 8), chain(xf, T(0, 0.3, 0)))
        put(m, core, cylinder(0.06, 0.005, 8), chain(xf, T(0, -0.005, 0)))
    return root


def stone_item():
    root, m = _root("StoneGoods")
    put(m, mat("rock_stone", P.STONE, 0.95), blob(0.14, "stone_item", 0.2, 1, 0.75, flat_bottom=-0.1), T(-0.03, 0.1, 0),
        0.75, 1.0)
    put(m, mat("rock_stone_dark", P.STONE_DARK, 0.95), blob(0.08, "stone_item2", 0.22, 0, 0.75, flat_bottom=-0.06),
        T(0.13, 0.06, 0.06), 0.75, 1.0)
    return root


def brick_item():
    root, m = _root("BrickGoods")
    brick = mat("brick_clay", "c0583d", 0.9)
    brick2 = mat("brick_clay_dark", "a3492f", 0.9)
    put(m, brick, box(0.3, 0.09, 0.14), T(0, 0, -0.04), 0.8, 1.0)
    put(m, brick2, box(0.3, 0.09, 0.14), T(0, 0, 0.11), 0.8, 1.0)
    put(m, brick, box(0.3, 0.09, 0.14), chain(T(0.0, 0.09, 0.03), RY(80)), 0.8, 1.0)
    return root


ITEMS = {
    "animal_feed": animal_feed_item, "bean": bean_item, "bread": bread_item, "brick": brick_item, "cake": cake_item,
    "carrot": carrot_item, "cheese": cheese_item, "corn": corn_item, "crop_scraps": crop_scraps_item, "egg": egg_item,
    "fertilizer": fertilizer_item, "flour": flour_item, "honey": honey_item, "lettuce": lettuce_item,
    "manure": manure_item, "milk": milk_item, "potato": potato_item, "pumpkin": pumpkin_item,
    "pumpkin_pie": pumpkin_pie_item, "stone": stone_item, "strawberry": strawberry_item, "sunflower": sunflower_item,
    "tomato": tomato_item, "watermelon": watermelon_item, "wheat": wheat_item, "windleaf": windleaf_item,
    "wood": wood_item,
}


def all_models():
    return {"assets/items/%s/%s_market.glb" % (k, k): fn for k, fn in ITEMS.items()}
