#pragma once
// A label whose text is painted filled with one colour and outlined with another, so it stays legible
// on wood, on green and over the 3D world. Layout and word wrap are QLabel's own.
#include <QColor>
#include <QLabel>

namespace brotelia {

class OutlineLabel : public QLabel {
 public:
  explicit OutlineLabel(const QString& text = {}, QWidget* parent = nullptr);
  void set_colors(const QColor& fill, const QColor& outline, int outline_size);
  QColor fill_color() const { return _fill; }
  QColor outline_color() const { return _outline; }
  int outline_size() const { return _outline_size; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _fill{Qt::white};
  QColor _outline{Qt::black};
  int _outline_size = 0;
};

}  // namespace brotelia
