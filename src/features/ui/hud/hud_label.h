#pragma once
// A HUD text painted with an outline and an optional drop shadow, word-wrapped like a label, with a
// drawing offset, an opacity and a scale that change only the painting (never the layout), so the
// status line can fade in and the coin counter can pop without moving anything around them.
#include <QColor>
#include <QPointF>
#include <vector>

#include "features/ui/outline_label.h"

namespace brotelia {

class HudLabel : public OutlineLabel {
 public:
  explicit HudLabel(const QString& text = {}, QWidget* parent = nullptr);
  // An empty label of the cards: pixel font size, one colour, no outline, the pointer passes through.
  static HudLabel* plain(QWidget* parent, const char* name, int size, const QColor& color);

  void set_shadow(const QPointF& offset, const QColor& color);
  void set_opacity(double opacity);
  void set_draw_offset(const QPointF& offset);
  void set_draw_scale(double scale);
  double opacity() const { return _opacity; }
  QPointF draw_offset() const { return _offset; }
  double draw_scale() const { return _scale; }

  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Line {
    QString text;
    qreal width;
  };
  // The text broken into painted lines for a content width, as the painting lays them out.
  std::vector<Line> break_lines(qreal width) const;
  QSize text_size(qreal width) const;

  QPointF _shadow_offset;
  QColor _shadow_color = Qt::transparent;
  double _opacity = 1.0;
  QPointF _offset;
  double _scale = 1.0;
};

}  // namespace brotelia
