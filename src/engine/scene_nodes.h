#pragma once
// Finding a scene's named children. A child is asked for by its object name and the type the caller
// needs; a child with the right name but another type counts as missing, so a wrong scene layout is
// reported instead of being used as the wrong thing.
#include <QObject>
#include <QString>
#include <string>

#include "core/log.h"

namespace brotelia {

class SceneNodes {
 public:
  SceneNodes() = delete;

  // The descendant of `root` named `name` nearest to it, when it is a T; else null.
  template <typename T>
  static T* find(const QObject* root, const QString& name) {
    QObject* node = find_named(root, name);
    return node ? dynamic_cast<T*>(node) : nullptr;
  }

  // As find, but a missing or mistyped child is logged as an error line naming it.
  template <typename T>
  static T* require(const QObject* root, const QString& name) {
    QObject* node = find_named(root, name);
    T* typed = node ? dynamic_cast<T*>(node) : nullptr;
    if (!typed) report_missing(root, name, node != nullptr);
    return typed;
  }

  // The direct or nested child named `name`, whatever its type.
  static QObject* find_named(const QObject* root, const QString& name);

 private:
  static void report_missing(const QObject* root, const QString& name, bool wrong_type);
};

}  // namespace brotelia
