#pragma once
// A scene node: a name, a local pose (position, rotation, scale), a visibility flag inherited by its
// subtree, and owned children. Views keep raw pointers to nodes they created; a node lives while its
// parent (or someone else) holds it, so "freeing" a node is `remove_from_parent()` with no other owner.
// Tweens bind to a node through `weak_from_this()` and stop when it dies.
#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brotelia {

class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return _name; }
  void set_name(std::string name) { _name = std::move(name); }

  // Tree. `add_child` takes the node out of any previous parent first.
  Node* parent() const { return _parent; }
  const std::vector<std::shared_ptr<Node>>& children() const { return _children; }
  Node& add_child(std::shared_ptr<Node> child);
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    auto child = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *child;
    add_child(std::move(child));
    return ref;
  }
  // Detaches a direct child and hands it back (dropping the result frees it).
  std::shared_ptr<Node> remove_child(Node& child);
  std::shared_ptr<Node> remove_from_parent();
  void clear_children();
  // Depth-first, the node itself excluded; the first match in child order.
  Node* find_child(std::string_view name, bool recursive = true) const;
  template <typename T>
  T* find(std::string_view name, bool recursive = true) const {
    return dynamic_cast<T*>(find_child(name, recursive));
  }
  bool is_ancestor_of(const Node& other) const;

  // Visibility: a node is drawn only when it and every ancestor are visible.
  bool visible() const { return _visible; }
  void set_visible(bool visible) { _visible = visible; }
  bool is_visible_in_tree() const;

  // Local pose: translation * rotation * scale.
  const QVector3D& position() const { return _position; }
  void set_position(const QVector3D& p) { _position = p; }
  const QQuaternion& rotation() const { return _rotation; }
  void set_rotation(const QQuaternion& q) { _rotation = q.normalized(); }
  // Euler angles in radians, applied as yaw (y), then pitch (x), then roll (z) from the node's view:
  // R = Ry * Rx * Rz.
  QVector3D rotation_euler() const;
  void set_rotation_euler(const QVector3D& radians);
  const QVector3D& scale() const { return _scale; }
  void set_scale(const QVector3D& s) { _scale = s; }
  QMatrix4x4 transform() const;
  // Splits an affine matrix without shear into position, rotation and scale (glTF matrices).
  void set_transform(const QMatrix4x4& m);
  // The pose in world space: every ancestor's transform applied on the left.
  QMatrix4x4 global_transform() const;

 private:
  std::string _name;
  Node* _parent = nullptr;
  std::vector<std::shared_ptr<Node>> _children;
  bool _visible = true;
  QVector3D _position;
  QQuaternion _rotation;
  QVector3D _scale{1.0f, 1.0f, 1.0f};
};

}  // namespace brotelia
