/*
 * Measures a label's text and paints it as filled glyph paths. break_lines is the shared core: the
 * size hints reach it through text_size and paintEvent calls it directly, so measuring and
 * painting wrap by the same rules. The setters for shadow, opacity, offset and scale store a value
 * and request a repaint; text_size reads none of these, which keeps the animations out of the
 * layout.
 */
#include "features/ui/hud/hud_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace brotelia {

HudLabel* HudLabel::plain(QWidget* parent, const char* name, int size, const QColor& color) {
  auto* l = new HudLabel(QString(), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = l->font();
  font.setPixelSize(size);
  l->setFont(font);
  l->set_colors(color, Qt::transparent, 0);
  return l;
}

HudLabel::HudLabel(const QString& text, QWidget* parent) : OutlineLabel(text, parent) {}

void HudLabel::set_shadow(const QPointF& offset, const QColor& color) {
  _shadow_offset = offset;
  _shadow_color = color;
  update();
}

void HudLabel::set_opacity(double opacity) {
  // Clamped, so 1.3 is kept as 1.0; at 0.0 paintEvent returns before it paints.
  _opacity = std::clamp(opacity, 0.0, 1.0);
  update();
}

void HudLabel::set_draw_offset(const QPointF& offset) {
  _offset = offset;
  update();
}

void HudLabel::set_draw_scale(double scale) {
  _scale = scale;
  update();
}

std::vector<HudLabel::Line> HudLabel::break_lines(qreal width) const {
  const QFontMetricsF metrics(font());
  std::vector<Line> lines;
  // Without word wrap the limit is large enough to keep a paragraph on one line. With it, the
  // floor of 1 covers a content width that margins have pushed to zero or below.
  const qreal limit = wordWrap() ? std::max<qreal>(1.0, width) : 1e9;
  for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
    if (paragraph.isEmpty()) {
      // A blank line must keep its height, so "a\n\nb" yields three lines.
      lines.push_back({QString(), 0.0});
      continue;
    }
    QTextLayout layout(paragraph, font());
    QTextOption option;
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(limit);
      // The space at a wrap point would push centred and right-aligned text sideways, so it is
      // trimmed before the width is measured.
      QString part = paragraph.mid(line.textStart(), line.textLength()).trimmed();
      lines.push_back({part, metrics.horizontalAdvance(part)});
    }
    layout.endLayout();
  }
  return lines;
}

QSize HudLabel::text_size(qreal width) const {
  const std::vector<Line> lines = text().isEmpty() ? std::vector<Line>{} : break_lines(width);
  qreal widest = 0.0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  const QMargins margins = contentsMargins();
  const int outline = outline_size();
  // The stroke is centred on the glyph edge, so one outline width covers both sides: an outline of
  // 4 sticks out 2 pixels left and 2 right.
  return QSize(
      static_cast<int>(std::ceil(widest)) + outline + margins.left() + margins.right(),
      static_cast<int>(std::ceil(QFontMetricsF(font()).height() * static_cast<qreal>(lines.size()))) +
          outline + margins.top() + margins.bottom());
}

bool HudLabel::hasHeightForWidth() const {
  return wordWrap();
}

int HudLabel::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  return std::max(minimumHeight(), text_size(width - margins.left() - margins.right()).height());
}

QSize HudLabel::sizeHint() const {
  // A wrapped text asks for the width of its longest paragraph; layouts then ask for its height.
  if (!wordWrap()) return text_size(1e9).expandedTo(minimumSize());
  const QSize natural = text_size(1e9);
  // A paragraph 500 pixels wide asks for 320 and the height it wraps to there; one of 200 keeps
  // 200.
  return QSize(std::min(natural.width(), 320), heightForWidth(std::min(natural.width(), 320)));
}

QSize HudLabel::minimumSizeHint() const {
  if (!wordWrap()) return text_size(1e9).expandedTo(minimumSize());
  return QSize(std::min(text_size(1e9).width(), 80), minimumHeight());
}

void HudLabel::paintEvent(QPaintEvent*) {
  if (_opacity <= 0.0 || text().isEmpty()) return;
  QPainter painter(this);
  painter.setOpacity(_opacity);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = contentsRect();
  if (_scale != 1.0) {
    // Scaling about the widget's centre makes the text grow evenly to all sides instead of away
    // from the top-left corner.
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(_scale, _scale);
    painter.translate(-centre);
  }
  painter.translate(_offset);

  const QFontMetricsF metrics(font());
  const std::vector<Line> lines = break_lines(area.width());
  const qreal line_height = metrics.height();
  const qreal total = line_height * static_cast<qreal>(lines.size());
  qreal y = area.top();
  if (alignment() & Qt::AlignVCenter) y = area.top() + (area.height() - total) / 2.0;
  if (alignment() & Qt::AlignBottom) y = area.bottom() - total;
  QPainterPath path;
  for (const Line& line : lines) {
    qreal x = area.left();
    if (alignment() & Qt::AlignHCenter) x = area.left() + (area.width() - line.width) / 2.0;
    if (alignment() & Qt::AlignRight) x = area.right() - line.width;
    // addText expects the baseline, hence the ascent added to the line's top.
    path.addText(x, y + metrics.ascent(), font(), line.text);
    y += line_height;
  }
  const int outline = outline_size();
  if (_shadow_color.alpha() > 0) {
    QPainterPath shadow = path.translated(_shadow_offset);
    if (outline > 0)
      painter.strokePath(shadow, QPen(_shadow_color, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(shadow, _shadow_color);
  }
  // Drawn over the shadow and under the fill, which hides the stroke's inner half so the letters
  // keep their full weight.
  if (outline > 0)
    painter.strokePath(path, QPen(outline_color(), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(path, fill_color());
}

}  // namespace brotelia
