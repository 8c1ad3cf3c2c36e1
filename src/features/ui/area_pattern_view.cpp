/*
 * Draws a square grid of 2 * radius + 1 cells a side, filling the cells whose offsets are in the
 * pattern. Radius and cell size set the widget's minimum size, while a new pattern only asks for a
 * repaint.
 */
#include "features/ui/area_pattern_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "features/ui/farm_skin.h"

namespace brotelia {

AreaPatternView::AreaPatternView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize_to_fit();
}

void AreaPatternView::set_radius(int radius) {
  _radius = std::max(1, radius);
  resize_to_fit();
}

void AreaPatternView::set_cell_px(double cell_px) {
  _cell_px = std::max(4.0, cell_px);
  resize_to_fit();
}

void AreaPatternView::set_pattern(std::vector<QPoint> pattern) {
  _pattern = std::move(pattern);
  update();
}

void AreaPatternView::resize_to_fit() {
  // Radius 2 with cells of 9 gives 5 * 9 = 45; rounding up keeps a fractional cell size from
  // cutting the last column.
  int edge = static_cast<int>(std::ceil((2 * _radius + 1) * _cell_px));
  setMinimumSize(edge, edge);
  update();
}

int AreaPatternView::drawn_covered() const {
  int count = 0;
  for (const QPoint& cell : _pattern) {
    if (std::abs(cell.x()) <= _radius && std::abs(cell.y()) <= _radius) ++count;
  }
  return count;
}

void AreaPatternView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int z = -_radius; z <= _radius; ++z) {
    for (int x = -_radius; x <= _radius; ++x) {
      // Shifts -radius..radius to 0..2 * radius and insets each cell by one, leaving a gap of two
      // between neighbours.
      QRectF square((x + _radius) * _cell_px + 1, (z + _radius) * _cell_px + 1, _cell_px - 2, _cell_px - 2);
      bool covered = std::find(_pattern.begin(), _pattern.end(), QPoint(x, z)) != _pattern.end();
      painter.fillRect(square, covered ? COVERED : EMPTY);
      if (x == 0 && z == 0) {
        painter.setPen(QPen(FarmSkin::INK, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square.adjusted(-0.5, -0.5, 0.5, 0.5));
      }
    }
  }
}

}  // namespace brotelia
