/*
 * Keeps a tree in which parents own their children through shared pointers and children point back
 * with a raw pointer. Attaching and detaching update both sides together, which the upward walks
 * for visibility, ancestry and global pose rely on. A node stores position, rotation and scale,
 * and its matrices are rebuilt from them on every call.
 */
#include "engine/render/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brotelia {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  // A child that is also held elsewhere outlives this node, and its parent pointer would dangle.
  for (auto& child : _children) child->_parent = nullptr;
}

Node& Node::add_child(std::shared_ptr<Node> child) {
  Node& ref = *child;
  // Adding a child to its present parent changes nothing, not even its place in the list.
  if (ref._parent == this) return ref;
  if (ref._parent) {
    auto keep = ref._parent->remove_child(ref);
    (void)keep;
  }
  ref._parent = this;
  _children.push_back(std::move(child));
  return ref;
}

std::shared_ptr<Node> Node::remove_child(Node& child) {
  auto it =
      std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return nullptr;
  // The pointer is moved out before the erase, so the node survives even if this list was its only
  // owner.
  std::shared_ptr<Node> out = std::move(*it);
  _children.erase(it);
  out->_parent = nullptr;
  return out;
}

std::shared_ptr<Node> Node::remove_from_parent() {
  return _parent ? _parent->remove_child(*this) : nullptr;
}

void Node::clear_children() {
  auto old = std::move(_children);
  _children.clear();
  for (auto& c : old) c->_parent = nullptr;
}

Node* Node::find_child(std::string_view name, bool recursive) const {
  // All direct children are compared before the search goes deeper, so a near match wins over a
  // deeper one in an earlier branch.
  for (const auto& c : _children) {
    if (c->_name == name) return c.get();
  }
  if (!recursive) return nullptr;
  for (const auto& c : _children) {
    if (Node* found = c->find_child(name, true)) return found;
  }
  return nullptr;
}

bool Node::is_ancestor_of(const Node& other) const {
  for (const Node* p = other._parent; p; p = p->_parent) {
    if (p == this) return true;
  }
  return false;
}

bool Node::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->_parent) {
    if (!n->_visible) return false;
  }
  return true;
}

QVector3D Node::rotation_euler() const {
  // Qt's Euler order is the same yaw, pitch, roll (z first, then x, then y), in degrees.
  const QVector3D deg = _rotation.toEulerAngles();
  constexpr float k = std::numbers::pi_v<float> / 180.0f;
  return deg * k;
}

void Node::set_rotation_euler(const QVector3D& r) {
  constexpr float k = 180.0f / std::numbers::pi_v<float>;
  _rotation = QQuaternion::fromEulerAngles(r * k);
}

QMatrix4x4 Node::transform() const {
  QMatrix4x4 m;
  // Each call multiplies on the right, so a point is scaled, rotated, then moved: with scale 2, no
  // rotation and position (1, 0, 0), the point (1, 0, 0) lands on (3, 0, 0).
  m.translate(_position);
  m.rotate(_rotation);
  m.scale(_scale);
  return m;
}

void Node::set_transform(const QMatrix4x4& m) {
  _position = m.column(3).toVector3D();
  QVector3D cols[3] = {m.column(0).toVector3D(), m.column(1).toVector3D(), m.column(2).toVector3D()};
  // Column lengths become the scale. Columns (-2, 0, 0), (0, 1, 0), (0, 0, 1) have lengths 2, 1, 1
  // and a negative triple product, so the scale is (-2, 1, 1) and the division leaves an identity
  // rotation.
  QVector3D s(cols[0].length(), cols[1].length(), cols[2].length());
  // A mirrored basis keeps its handedness in the scale's x.
  if (QVector3D::dotProduct(QVector3D::crossProduct(cols[0], cols[1]), cols[2]) < 0.0f) s.setX(-s.x());
  for (int i = 0; i < 3; ++i) {
    // A column of almost no length is left undivided, which avoids a division by zero.
    if (std::fabs(s[i]) > 1e-12f) cols[i] /= s[i];
  }
  QMatrix3x3 r;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) r(row, col) = cols[col][row];
  }
  _rotation = QQuaternion::fromRotationMatrix(r).normalized();
  _scale = s;
}

QMatrix4x4 Node::global_transform() const {
  QMatrix4x4 m = transform();
  // Each parent multiplies from the left: a node c under p under g ends as g * p * c.
  for (const Node* p = _parent; p; p = p->_parent) m = p->transform() * m;
  return m;
}

}  // namespace brotelia
