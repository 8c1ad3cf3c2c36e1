#pragma once
// The wording of texts that name a mouse action or a key: each has a touch wording, and bound controls
// keep showing the wording of the current input mode in the current language. One binder serves a
// whole main scene; the HUD switches it when the pointing device changes and refreshes it when the
// language changes.
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "core/signal.h"

namespace brotelia {

class FarmInputHints : public QObject {
 public:
  // Desktop source text and touch wording, in the order that decides which source an ambiguous
  // displayed text maps back to. Both columns are translation sources.
  static const std::array<std::pair<const char*, const char*>, 44> VARIANTS;
  // The named property under which a binder is found on a node and its ancestors.
  static constexpr const char* PROPERTY = "input_hints";

  explicit FarmInputHints(QObject* parent = nullptr);

  // The binder of a node: the first one carried (as PROPERTY) by the node or an ancestor; else a
  // private one made on first use and kept on the node itself.
  static FarmInputHints& for_node(QObject* node);

  bool touch() const { return _touch; }
  // The translated touch wording in touch mode for a text of the table, else the translated text.
  QString text(const QString& source) const;
  // Switches the mode; when it changed, re-applies every binding and then emits `changed`.
  void set_touch(bool value);
  // Sets the control's property to the wording of `source` and keeps it in step when the source is in
  // the table; `hide_empty` hides the control while the applied text is empty.
  void bind(QObject* control, const char* property, const QString& source, bool hide_empty = false);
  // Re-applies every live binding; a binding whose control is gone or whose text other code replaced
  // is dropped.
  void refresh();
  std::size_t binding_count() const { return _bindings.size(); }

  Signal<> changed;

 private:
  struct Binding {
    QPointer<QObject> control;
    QByteArray property;
    QString source;
    QString applied;
    bool hide_empty = false;
  };
  static const QString* touch_wording(const QString& source);
  void rebuild_aliases();
  void apply(Binding& binding);

  bool _touch;
  std::vector<Binding> _bindings;
  std::map<QString, QString> _aliases;
  QString _alias_locale;
  bool _aliases_built = false;
  ScopedConnection _language;  // a language change re-applies every text
};

}  // namespace brotelia
