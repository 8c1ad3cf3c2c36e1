/*
 * Wraps a text into a limited number of lines and paints them without a child widget. Measuring
 * and painting both go through lines_at, so the height reported to the layout matches what is
 * drawn at that width. A new text or limit asks for both a fresh layout pass and a repaint.
 */
#include "features/ui/elided_label.h"

#include <QPainter>
#include <QTextLayout>

#include "features/ui/farm_skin.h"

namespace brotelia {

ElidedLabel::ElidedLabel(const QString& text, int max_lines, QWidget* parent)
    : QWidget(parent), _text(text), _max_lines(std::max(1, max_lines)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ElidedLabel::setText(const QString& text) {
  _text = text;
  updateGeometry();
  update();
}

void ElidedLabel::set_max_lines(int lines) {
  _max_lines = std::max(1, lines);
  updateGeometry();
  update();
}

QStringList ElidedLabel::lines_at(int width) const {
  QStringList out;
  width = std::max(1, width);
  QFontMetrics metrics(font());
  QTextLayout layout(_text, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last allowed line takes everything still left, so elidedText can see whether it fits;
    // with a limit of 2 this happens once `out` holds 1 line. simplified() turns line breaks in
    // the rest into spaces, since it is drawn as one line.
    if (out.size() + 1 == _max_lines) {
      QString rest = _text.mid(line.textStart()).simplified();
      out << metrics.elidedText(rest, Qt::ElideRight, width);
      break;
    }
    out << _text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return out;
}

int ElidedLabel::heightForWidth(int width) const {
  return std::max(1, static_cast<int>(lines_at(width).size())) * QFontMetrics(font()).lineSpacing();
}

QSize ElidedLabel::sizeHint() const {
  int width = QFontMetrics(font()).horizontalAdvance(_text);
  // Short texts ask for their own width; longer ones ask for 360 and the height they wrap to
  // there.
  return {std::min(width, 360), heightForWidth(std::min(width, 360))};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {QFontMetrics(font()).averageCharWidth() * 4, QFontMetrics(font()).lineSpacing()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(FarmSkin::INK);
  QFontMetrics metrics(font());
  int y = metrics.ascent();
  for (const QString& line : lines_at(width())) {
    painter.drawText(0, y, line);
    y += metrics.lineSpacing();
  }
}

}  // namespace brotelia
