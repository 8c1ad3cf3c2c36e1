#include "engine/scene_nodes.h"

namespace brotelia {

QObject* SceneNodes::find_named(const QObject* root, const QString& name) {
  if (!root || name.isEmpty()) return nullptr;
  // Breadth first: the node nearest the root wins when a name is used at several depths.
  QList<QObject*> level = root->children();
  while (!level.isEmpty()) {
    QList<QObject*> next;
    for (QObject* child : level) {
      if (child->objectName() == name) return child;
      next += child->children();
    }
    level = next;
  }
  return nullptr;
}

void SceneNodes::report_missing(const QObject* root, const QString& name, bool wrong_type) {
  std::string root_name = root ? root->objectName().toStdString() : std::string();
  if (root_name.empty()) root_name = "(scene)";
  log_error(root_name + ": node \"" + name.toStdString() + "\" " +
            (wrong_type ? "has the wrong type" : "is missing"));
}

}  // namespace brotelia
