"""A small software rasteriser for icons and preview pictures, and a PNG writer.

Models are drawn under an orthographic three-quarter view with one sun and a sky fill, like the game's
camera, so the icons show the same objects the island does.
"""

import math
import struct
import zlib

from geom import I, apply, mul
from gltf import face_normal
from palette import hex_rgb, linear_to_srgb, srgb_to_linear


def node_matrix(node):
    m = I
    if node.translation is not None:
        x, y, z = node.translation
        m = mul(m, ((1, 0, 0, x), (0, 1, 0, y), (0, 0, 1, z)))
    if node.rotation is not None:
        qx, qy, qz, qw = node.rotation
        r = ((1 - 2 * (qy * qy + qz * qz), 2 * (qx * qy - qz * qw), 2 * (qx * qz + qy * qw), 0),
             (2 * (qx * qy + qz * qw), 1 - 2 * (qx * qx + qz * qz), 2 * (qy * qz - qx * qw), 0),
             (2 * (qx * qz - qy * qw), 2 * (qy * qz + qx * qw), 1 - 2 * (qx * qx + qy * qy), 0))
        m = mul(m, r)
    if node.scale is not None:
        sx, sy, sz = node.scale
        m = mul(m, ((sx, 0, 0, 0), (0, sy, 0, 0), (0, 0, sz, 0)))
    return m


def world_triangles(root, weights=None):
    """(a, b, c, linear rgb) of every triangle below the root, in the root's space."""
    out = []

    def visit(node, m):
        here = mul(m, node_matrix(node)) if node is not root else I
        mesh = node.mesh
        if mesh is not None:
            for name, tris in mesh.groups.items():
                base = [srgb_to_linear(v) for v in hex_rgb(mesh.materials[name].color)]
                for pts, shades, targets in tris:
                    if weights:
                        moved = []
                        for k in range(3):
                            p = list(pts[k])
                            for t, w in enumerate(weights):
                                q = targets[t][k]
                                for i in range(3):
                                    p[i] += w * (q[i] - pts[k][i])
                            moved.append(tuple(p))
                        pts = moved
                    rgb = [v if isinstance(v, tuple) else (v, v, v) for v in shades]
                    s = [sum(srgb_to_linear(v[i]) for v in rgb) / 3 for i in range(3)]
                    out.append(tuple(apply(here, p) for p in pts) + (tuple(c * s[i] for i, c in enumerate(base)),
                                                                     mesh.materials[name].double_sided))
        for c in node.children:
            visit(c, here)

    visit(root, I)
    return out


SUN = (-0.45, 0.8, 0.4)


def render(root, size=128, yaw=-35.0, pitch=32.0, ssaa=3, outline=None, margin=0.06, weights=None,
           background=None):
    """RGBA rows of the model seen from the game's three-quarter angle."""
    tris = world_triangles(root, weights)
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

    def view(p):
        x = cy * p[0] + sy * p[2]
        z = -sy * p[0] + cy * p[2]
        y = p[1]
        return (x, cp * y - sp * z, sp * y + cp * z)  # screen x, screen y (up), depth (towards viewer)

    sun = normalize3(SUN)
    proj = []
    for a, b, c, col, both in tris:
        n = face_normal(a, b, c)
        va, vb, vc = view(a), view(b), view(c)
        # back faces are culled, as the game culls them, except on double-sided materials, whose back
        # faces are lit as if turned round
        if (vb[0] - va[0]) * (vc[1] - va[1]) - (vb[1] - va[1]) * (vc[0] - va[0]) <= 0:
            if not both:
                continue
            n = (-n[0], -n[1], -n[2])
        lam = max(0.0, n[0] * sun[0] + n[1] * sun[1] + n[2] * sun[2])
        sky = 0.5 + 0.5 * n[1]
        k = 0.22 + 0.16 * sky + 0.78 * lam
        proj.append((va, vb, vc, tuple(linear_to_srgb(v * k) for v in col)))
    if not proj:
        return [[(0, 0, 0, 0)] * size for _ in range(size)]
    xs = [p[0] for t in proj for p in t[:3]]
    ys = [p[1] for t in proj for p in t[:3]]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    big = size * ssaa
    usable = big * (1 - 2 * margin)
    scale = usable / max(x1 - x0, y1 - y0, 1e-6)
    ox = big / 2 - (x0 + x1) / 2 * scale
    oy = big / 2 + (y0 + y1) / 2 * scale
    depth = [-1e30] * (big * big)
    color = [None] * (big * big)
    for va, vb, vc, col in proj:
        pa = (ox + va[0] * scale, oy - va[1] * scale, va[2])
        pb = (ox + vb[0] * scale, oy - vb[1] * scale, vb[2])
        pc = (ox + vc[0] * scale, oy - vc[1] * scale, vc[2])
        _fill(pa, pb, pc, col, big, depth, color)
    out = []
    n = ssaa * ssaa
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for dy in range(ssaa):
                base = (py * ssaa + dy) * big + px * ssaa
                for dx in range(ssaa):
                    c = color[base + dx]
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                row.append((r / a, g / a, b / a, a / n))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        out.append(row)
    if outline:
        out = _outline(out, outline)
    if background:
        bg = hex_rgb(background)
        out = [[tuple(c[i] * c[3] + bg[i] * (1 - c[3]) for i in range(3)) + (1.0,) for c in row] for row in out]
    return out


def normalize3(v):
    n = math.sqrt(sum(x * x for x in v))
    return tuple(x / n for x in v)


def _fill(a, b, c, col, w, depth, color):
    minx = max(0, int(math.floor(min(a[0], b[0], c[0]))))
    maxx = min(w - 1, int(math.ceil(max(a[0], b[0], c[0]))))
    miny = max(0, int(math.floor(min(a[1], b[1], c[1]))))
    maxy = min(w - 1, int(math.ceil(max(a[1], b[1], c[1]))))
    if minx > maxx or miny > maxy:
        return
    area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    if abs(area) < 1e-12:
        return
    inv = 1.0 / area
    for y in range(miny, maxy + 1):
        fy = y + 0.5
        row = y * w
        for x in range(minx, maxx + 1):
            fx = x + 0.5
            w0 = ((b[0] - fx) * (c[1] - fy) - (b[1] - fy) * (c[0] - fx)) * inv
            w1 = ((c[0] - fx) * (a[1] - fy) - (c[1] - fy) * (a[0] - fx)) * inv
            w2 = 1.0 - w0 - w1
            if w0 < 0 or w1 < 0 or w2 < 0:
                continue
            z = w0 * a[2] + w1 * b[2] + w2 * c[2]
            i = row + x
            if z > depth[i]:
                depth[i] = z
                color[i] = col


def _outline(img, rim):
    """A soft dark rim around the silhouette, so icons read on any hotbar colour."""
    colour, radius = rim
    oc = hex_rgb(colour)
    h, w = len(img), len(img[0])
    alpha = [[p[3] for p in row] for row in img]
    out = []
    r = radius
    offs = [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= r * r + 0.5]
    for y in range(h):
        row = []
        for x in range(w):
            m = 0.0
            for dx, dy in offs:
                xx, yy = x + dx, y + dy
                if 0 <= xx < w and 0 <= yy < h and alpha[yy][xx] > m:
                    m = alpha[yy][xx]
            p = img[y][x]
            a = p[3]
            # the model over its rim
            ra = a + m * (1 - a)
            if ra <= 0:
                row.append((0.0, 0.0, 0.0, 0.0))
                continue
            rgb = tuple((p[i] * a + oc[i] * m * (1 - a)) / ra for i in range(3))
            row.append(rgb + (ra,))
        out.append(row)
    return out


def png_bytes(img):
    h, w = len(img), len(img[0])
    raw = bytearray()
    for row in img:
        raw.append(0)
        for p in row:
            raw += bytes(max(0, min(255, int(round(v * 255)))) for v in p)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def sheet(images, cols, bg="3d4a3a"):
    """Pictures side by side, for looking at many models at once."""
    size = len(images[0])
    rows = (len(images) + cols - 1) // cols
    b = hex_rgb(bg) + (1.0,)
    out = [[b] * (cols * size) for _ in range(rows * size)]
    for i, img in enumerate(images):
        ox, oy = (i % cols) * size, (i // cols) * size
        for y in range(size):
            for x in range(size):
                p = img[y][x]
                a = p[3]
                out[oy + y][ox + x] = tuple(p[k] * a + b[k] * (1 - a) for k in range(3)) + (1.0,)
    return out
