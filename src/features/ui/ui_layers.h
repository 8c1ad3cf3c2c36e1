#pragma once
// Drawing layers above the 3D view, by number: HUD and dialogs 0, start screen 10, photo mode 20,
// touch choice list 100, touch tooltip 110. Siblings of a higher layer always stay above a lower one,
// whatever is raised within its own layer.
#include <QWidget>

namespace brotelia {

class UiLayers {
 public:
  UiLayers() = delete;
  static constexpr int BASE = 0;
  static constexpr int START_SCREEN = 10;
  static constexpr int PHOTO_MODE = 20;
  static constexpr int TOUCH_MENU = 100;
  static constexpr int TOUCH_TOOLTIP = 110;
  static constexpr const char* PROPERTY = "ui_layer";

  static int layer_of(const QWidget* widget);
  static void set_layer(QWidget* widget, int layer);
  // Brings the widget to the top of its own layer, below every sibling of a higher layer.
  static void raise(QWidget* widget);
};

}  // namespace brotelia
