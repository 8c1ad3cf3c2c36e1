#pragma once
// A HUD text painted with an outline and an optional drop shadow, word-wrapped like a label, with a
// drawing offset, an opacity and a scale that change only the painting (never the layout), so the
// status line can fade in and the coin counter can pop without moving anything around them.
#include <QColor>
#include <QPointF>

#include "features/ui/outline_label.h"

namespace brotelia {

class HudLabel : public OutlineLabel {
 public:
  explicit HudLabel(const QString& text = {}, QWidget* parent = nullptr);

  void set_shadow(const QPointF& offset, const QColor& color);
  void set_opacity(double opacity);
  void set_draw_offset(const QPointF& offset);
  void set_draw_scale(double scale);
  double opacity() const { return _opacity; }
  QPointF draw_offset() const { return _offset; }
  double draw_scale() const { return _scale; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointF _shadow_offset;
  QColor _shadow_color = Qt::transparent;
  double _opacity = 1.0;
  QPointF _offset;
  double _scale = 1.0;
};

}  // namespace brotelia
