"""Low-poly shapes added to a `Mesh` through an affine transform.

Shapes are lists of polygons, counter-clockwise seen from outside, in the shape's own space; `put`
transforms them and fans them into triangles. Shading runs from `lo` at the shape's bottom to `hi` at
its top, a cheap stand-in for ambient occlusion that keeps the flat colours lively.
"""

import math
import random

# --- affine transforms as 3x4 row-major tuples ---

I = ((1.0, 0.0, 0.0, 0.0), (0.0, 1.0, 0.0, 0.0), (0.0, 0.0, 1.0, 0.0))


def mul(a, b):
    out = []
    for i in range(3):
        row = []
        for j in range(4):
            v = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j]
            if j == 3:
                v += a[i][3]
            row.append(v)
        out.append(tuple(row))
    return tuple(out)


def chain(*ms):
    """chain(A, B, C) applies C first, then B, then A."""
    out = I
    for m in ms:
        out = mul(out, m)
    return out


def T(x=0.0, y=0.0, z=0.0):
    return ((1.0, 0.0, 0.0, x), (0.0, 1.0, 0.0, y), (0.0, 0.0, 1.0, z))


def S(x=1.0, y=None, z=None):
    y = x if y is None else y
    z = x if z is None else z
    return ((x, 0.0, 0.0, 0.0), (0.0, y, 0.0, 0.0), (0.0, 0.0, z, 0.0))


def RX(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1.0, 0.0, 0.0, 0.0), (0.0, c, -s, 0.0), (0.0, s, c, 0.0))


def RY(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0.0, s, 0.0), (0.0, 1.0, 0.0, 0.0), (-s, 0.0, c, 0.0))


def RZ(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0.0, 0.0), (s, c, 0.0, 0.0), (0.0, 0.0, 1.0, 0.0))


def apply(m, p):
    return (m[0][0] * p[0] + m[0][1] * p[1] + m[0][2] * p[2] + m[0][3],
            m[1][0] * p[0] + m[1][1] * p[1] + m[1][2] * p[2] + m[1][3],
            m[2][0] * p[0] + m[2][1] * p[1] + m[2][2] * p[2] + m[2][3])


# --- putting shapes into meshes ---

def put(mesh, mat, polys, m=I, lo=0.85, hi=1.0, shade=None):
    ys = [p[1] for poly in polys for p in poly]
    y0, y1 = min(ys), max(ys)
    span = max(y1 - y0, 1e-9)
    for poly in polys:
        w = [apply(m, p) for p in poly]
        if shade is None:
            sh = [lo + (hi - lo) * (p[1] - y0) / span for p in poly]
        else:
            sh = [shade(p) for p in poly]
        for k in range(1, len(w) - 1):
            mesh.tri(mat, w[0], w[k], w[k + 1], (sh[0], sh[k], sh[k + 1]))


def flip(polys):
    return [list(reversed(p)) for p in polys]


def two_sided(polys):
    return polys + flip(polys)


# --- shapes ---

def box(w, h, d, y0=0.0):
    x, z = w / 2, d / 2
    y1 = y0 + h
    return [
        [(-x, y0, z), (x, y0, z), (x, y1, z), (-x, y1, z)],  # front +z
        [(x, y0, -z), (-x, y0, -z), (-x, y1, -z), (x, y1, -z)],  # back
        [(x, y0, z), (x, y0, -z), (x, y1, -z), (x, y1, z)],  # +x
        [(-x, y0, -z), (-x, y0, z), (-x, y1, z), (-x, y1, -z)],  # -x
        [(-x, y1, z), (x, y1, z), (x, y1, -z), (-x, y1, -z)],  # top
        [(-x, y0, -z), (x, y0, -z), (x, y0, z), (-x, y0, z)],  # bottom
    ]


def tapered_box(w0, d0, w1, d1, h):
    """A box whose top face is w1 x d1 and bottom face w0 x d0."""
    b = [(-w0 / 2, 0, d0 / 2), (w0 / 2, 0, d0 / 2), (w0 / 2, 0, -d0 / 2), (-w0 / 2, 0, -d0 / 2)]
    t = [(-w1 / 2, h, d1 / 2), (w1 / 2, h, d1 / 2), (w1 / 2, h, -d1 / 2), (-w1 / 2, h, -d1 / 2)]
    return prism_between(b, t)


def prism_between(bottom, top):
    """Sides joining two rings (counter-clockwise seen from above), with both caps."""
    n = len(bottom)
    polys = []
    for i in range(n):
        j = (i + 1) % n
        polys.append([bottom[i], bottom[j], top[j], top[i]])
    polys.append(list(top))
    polys.append(list(reversed(bottom)))
    return polys


def ring(r, n, y=0.0, phase=0.0, rz=None):
    rz = r if rz is None else rz
    # Counter-clockwise seen from above (+y): angle runs from +x towards -z.
    return [(r * math.cos(phase + 2 * math.pi * i / n), y, -rz * math.sin(phase + 2 * math.pi * i / n))
            for i in range(n)]


def cylinder(r, h, n=8, r_top=None, y0=0.0, caps=True, phase=None):
    r_top = r if r_top is None else r_top
    phase = math.pi / n if phase is None else phase
    b = ring(r, n, y0, phase)
    t = ring(r_top, n, y0 + h, phase)
    polys = []
    for i in range(n):
        j = (i + 1) % n
        polys.append([b[i], b[j], t[j], t[i]])
    if caps:
        if r_top > 1e-9:
            polys.append(list(t))
        polys.append(list(reversed(b)))
    return polys


def cone(r, h, n=8, y0=0.0):
    b = ring(r, n, y0, math.pi / n)
    apex = (0.0, y0 + h, 0.0)
    polys = [[b[i], b[(i + 1) % n], apex] for i in range(n)]
    polys.append(list(reversed(b)))
    return polys


def sphere(r, n=8, rings=5, ry=None, y_center=0.0):
    ry = r if ry is None else ry
    pts = []
    for k in range(rings + 1):
        a = math.pi * k / rings
        y = y_center + ry * math.cos(a)
        rr = r * math.sin(a)
        pts.append(ring(rr, n, y, 0.0))
    polys = []
    for k in range(rings):
        for i in range(n):
            j = (i + 1) % n
            a, b, c, d = pts[k + 1][i], pts[k + 1][j], pts[k][j], pts[k][i]
            if k == 0:
                polys.append([a, b, c])
            elif k == rings - 1:
                polys.append([a, b, d])
            else:
                polys.append([a, b, c, d])
    return polys


_ICO = None


def _icosahedron():
    global _ICO
    if _ICO is None:
        t = (1 + math.sqrt(5)) / 2
        v = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
             (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
        f = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
             (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
        n = math.sqrt(1 + t * t)
        _ICO = ([(a / n, b / n, c / n) for a, b, c in v], f)
    return _ICO


def blob(r, seed, jitter=0.18, subdiv=1, sy=1.0, flat_bottom=None):
    """A jittered icosphere: tree crowns, bushes, rocks. Same seed, same blob."""
    verts, faces = _icosahedron()
    verts = list(verts)
    faces = list(faces)
    for _ in range(subdiv):
        cache = {}
        nf = []

        def mid(i, j):
            key = (min(i, j), max(i, j))
            if key not in cache:
                a, b = verts[i], verts[j]
                m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2)
                n = math.sqrt(m[0] ** 2 + m[1] ** 2 + m[2] ** 2)
                verts.append((m[0] / n, m[1] / n, m[2] / n))
                cache[key] = len(verts) - 1
            return cache[key]

        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            nf += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = nf
    rnd = random.Random(seed)
    out = []
    for v in verts:
        k = 1.0 + (rnd.random() * 2 - 1) * jitter
        p = (v[0] * r * k, v[1] * r * k * sy, v[2] * r * k)
        if flat_bottom is not None and p[1] < flat_bottom:
            p = (p[0], flat_bottom, p[2])
        out.append(p)
    return [[out[a], out[b], out[c]] for a, b, c in faces]


def gable_roof(w, d, h, overhang=0.08, thick=0.06):
    """A two-sided pitched roof, ridge along x, eaves at y=0, as a closed solid."""
    x = w / 2 + overhang
    z = d / 2 + overhang
    t = thick
    # outer surface
    polys = [
        [(-x, 0, z), (x, 0, z), (x, h, 0), (-x, h, 0)],  # front slope
        [(x, 0, -z), (-x, 0, -z), (-x, h, 0), (x, h, 0)],  # back slope
        [(-x, 0, z), (-x, h, 0), (-x, h - t, 0), (-x, -t, z)],
        [(x, h, 0), (x, 0, z), (x, -t, z), (x, h - t, 0)],
        [(-x, h, 0), (-x, 0, -z), (-x, -t, -z), (-x, h - t, 0)],
        [(x, 0, -z), (x, h, 0), (x, h - t, 0), (x, -t, -z)],
        [(-x, -t, z), (x, -t, z), (x, 0, z), (-x, 0, z)],
        [(x, -t, -z), (-x, -t, -z), (-x, 0, -z), (x, 0, -z)],
        [(x, -t, z), (-x, -t, z), (-x, h - t, 0), (x, h - t, 0)],  # underside front
        [(-x, -t, -z), (x, -t, -z), (x, h - t, 0), (-x, h - t, 0)],  # underside back
    ]
    return polys


def gable_wall(w, d, h_wall, h_roof):
    """Walls of a house with triangular gables on the x ends (ridge along x)."""
    x, z = w / 2, d / 2
    polys = box(w, h_wall, d)
    polys = [p for i, p in enumerate(polys) if i != 4]  # no top
    polys.append([(x, h_wall, z), (x, h_wall, -z), (x, h_wall + h_roof, 0)])
    polys.append([(-x, h_wall, -z), (-x, h_wall, z), (-x, h_wall + h_roof, 0)])
    return polys


def blade(length, width, bend=0.3, segs=4, twist=0.0, tip=0.0):
    """A leaf blade rising along +y in the x-y plane, bending towards +z. Two-sided."""
    pts_l, pts_r = [], []
    for i in range(segs + 1):
        t = i / segs
        w = width * math.sin(math.pi * min(1.0, t * 0.85 + 0.15)) * (1 - t * (1 - tip)) if t < 1 else width * tip
        y = length * t
        z = bend * length * t * t
        a = twist * t
        cx, sx = math.cos(a), math.sin(a)
        pts_l.append((-w / 2 * cx, y, z - w / 2 * sx))
        pts_r.append((w / 2 * cx, y, z + w / 2 * sx))
    polys = []
    for i in range(segs):
        polys.append([pts_l[i], pts_r[i], pts_r[i + 1], pts_l[i + 1]])
    return two_sided(polys)


def flat_leaf(length, width, segs=3, cup=0.0):
    """A leaf lying along +z in the x-z plane, slightly cupped upwards. Two-sided."""
    right, left = [], []
    for i in range(1, segs):
        t = i / segs
        w = width / 2 * math.sin(math.pi * t)
        right.append((w, cup * w, length * t))
        left.append((-w, cup * w, length * t))
    poly = [(0.0, 0.0, 0.0)] + right + [(0.0, 0.0, length)] + list(reversed(left))
    return two_sided([poly])


def _area_y(poly):
    a = 0.0
    for i in range(len(poly)):
        x0, _, z0 = poly[i]
        x1, _, z1 = poly[(i + 1) % len(poly)]
        a += x0 * z1 - x1 * z0
    # Counter-clockwise seen from +y means negative shoelace in x-z (z points towards the viewer).
    return -a


def ngon(r, n, y=0.0, rz=None, phase=None):
    phase = math.pi / n if phase is None else phase
    return [ring(r, n, y, phase, rz)]


def quad_up(x0, z0, x1, z1, y):
    """A horizontal rectangle facing up."""
    return [[(x0, y, z1), (x1, y, z1), (x1, y, z0), (x0, y, z0)]]
