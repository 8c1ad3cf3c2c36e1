/*
 * Converts strings for Qt and changes a font by copying it, setting the size and handing it back.
 */
#include "features/ui/widget_text.h"

#include <QFont>
#include <QWidget>

namespace brotelia {

QString WidgetText::from(const std::string& text) {
  return QString::fromStdString(text);
}

void WidgetText::set_pixel_font(QWidget* widget, int size) {
  QFont font = widget->font();
  font.setPixelSize(size);
  widget->setFont(font);
}

}  // namespace brotelia
