/*
 * Stores a layer number as a widget property and restacks siblings so that higher numbers stay in
 * front.
 */
#include "features/ui/ui_layers.h"

#include <algorithm>
#include <vector>

namespace brotelia {

int UiLayers::layer_of(const QWidget* widget) {
  QVariant value = widget ? widget->property(PROPERTY) : QVariant();
  return value.isValid() ? value.toInt() : BASE;
}

void UiLayers::set_layer(QWidget* widget, int layer) {
  if (!widget) return;
  widget->setProperty(PROPERTY, layer);
  raise(widget);
}

void UiLayers::raise(QWidget* widget) {
  if (!widget) return;
  widget->raise();
  QWidget* parent = widget->parentWidget();
  if (!parent) return;
  int own = layer_of(widget);
  // Collected first because raising a widget reorders the parent's child list, which must not
  // change during the loop.
  std::vector<QWidget*> above;
  for (QObject* child : parent->children()) {
    auto* sibling = qobject_cast<QWidget*>(child);
    if (sibling && sibling != widget && layer_of(sibling) > own) above.push_back(sibling);
  }
  // Raised in ascending order, so layer 100 goes up before 110 and 110 ends on top. The stable
  // sort keeps the existing order within a layer.
  std::stable_sort(above.begin(), above.end(),
                   [](const QWidget* a, const QWidget* b) { return layer_of(a) < layer_of(b); });
  for (QWidget* sibling : above) sibling->raise();
}

}  // namespace brotelia
