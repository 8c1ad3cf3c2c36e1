"""Helpers shared by the model builders: materials by name, sticks between two points, parts."""

import math
import random

from geom import RX, RY, T, S, box, chain, cylinder, put
from gltf import Material, Mesh, Node

_MATERIALS = {}


def fresh_materials():
    """Forget every material name: each model names its own, whatever was built before it."""
    _MATERIALS.clear()


def mat(name, color, roughness=0.85, metallic=0.0, double_sided=False):
    """The material of that name; the same name always means the same colour and finish."""
    m = _MATERIALS.get(name)
    if m is not None and (m.color, m.roughness, m.metallic, m.double_sided) != (color, roughness, metallic,
                                                                                double_sided):
        # the same part in another colour: keep the name readable and tell them apart
        return mat(name + "_" + color, color, roughness, metallic, double_sided)
    if m is None:
        m = Material(name, color, roughness, metallic, double_sided)
        _MATERIALS[name] = m
    return m


def rng(name):
    return random.Random("brotelia:" + name)


def orient(p0, p1):
    """Transform taking +y (length 1) onto the segment p0 -> p1, scaled along y by its length."""
    d = (p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2])
    length = math.sqrt(d[0] ** 2 + d[1] ** 2 + d[2] ** 2)
    if length < 1e-9:
        return chain(T(*p0), S(1, 0.0001, 1)), 0.0
    pitch = math.degrees(math.acos(max(-1.0, min(1.0, d[1] / length))))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    return chain(T(*p0), RY(yaw), RX(pitch)), length


def stick(mesh, m, p0, p1, w, w_top=None, sides=4, lo=0.8, hi=1.0):
    """A thin prism from p0 to p1 (stems, posts, legs, rails)."""
    xf, length = orient(p0, p1)
    if sides == 4 and w_top is None:
        put(mesh, m, box(w, length, w), xf, lo, hi)
    else:
        put(mesh, m, cylinder(w / 2, length, sides, (w_top if w_top is not None else w) / 2), xf, lo, hi)


def part(name, mesh=None, translation=None, rotation=None, children=None):
    return Node(name, mesh, translation, rotation, None, children)


def model(name):
    """A model root: a named empty node, since views skip the root's own mesh."""
    return Node(name)


def mesh_part(root, name, translation=None, targets=None):
    m = Mesh(targets)
    root.add(Node(name, m, translation))
    return m
