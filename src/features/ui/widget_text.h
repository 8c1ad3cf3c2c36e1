#pragma once
// The two small text chores every panel repeats: a rule system's UTF-8 string as a Qt string, and a
// widget's own font at a fixed pixel size.
#include <QString>
#include <string>

class QWidget;

namespace brotelia {

class WidgetText {
 public:
  WidgetText() = delete;
  static QString from(const std::string& text);
  // Keeps the widget's family and weight; only the pixel size changes.
  static void set_pixel_font(QWidget* widget, int size);
};

}  // namespace brotelia
