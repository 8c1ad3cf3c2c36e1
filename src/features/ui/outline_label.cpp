/*
 * Paints the label's text as one vector path that holds a line of glyphs for each line break in
 * the text, placed by the label's alignment. The path is stroked in the outline colour and then
 * filled over the stroke.
 */
#include "features/ui/outline_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

namespace brotelia {

OutlineLabel::OutlineLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void OutlineLabel::set_colors(const QColor& fill, const QColor& outline, int outline_size) {
  _fill = fill;
  _outline = outline;
  // A negative size counts as 0, which makes paintEvent skip the stroke.
  _outline_size = std::max(0, outline_size);
  update();
}

void OutlineLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);  // the box style, if any
  QRect area = contentsRect();
  QFontMetrics metrics(font());
  QStringList lines = text().split(QLatin1Char('\n'));
  int line_height = metrics.height();
  int total = line_height * static_cast<int>(lines.size());
  // The block starts at the top unless a flag moves it: two lines of 20 in an area 100 high,
  // centred, start 30 below the top.
  int y = area.top();
  if (alignment() & Qt::AlignVCenter) y = area.top() + (area.height() - total) / 2;
  if (alignment() & Qt::AlignBottom) y = area.bottom() - total;
  QPainterPath path;
  for (const QString& line : lines) {
    int width = metrics.horizontalAdvance(line);
    int x = area.left();
    if (alignment() & Qt::AlignHCenter) x = area.left() + (area.width() - width) / 2;
    if (alignment() & Qt::AlignRight) x = area.right() - width;
    // addText places the baseline, not the top, so the ascent is added.
    path.addText(x, y + metrics.ascent(), font(), line);
    y += line_height;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  if (_outline_size > 0) {
    painter.strokePath(path, QPen(_outline, _outline_size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  painter.fillPath(path, _fill);
}

}  // namespace brotelia
