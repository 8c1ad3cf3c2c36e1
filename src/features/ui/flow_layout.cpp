/*
 * Wraps layout items into rows and gives each shown item its place. One pass, arrange(), serves
 * both heightForWidth(), which only measures, and setGeometry(), which also moves the items, so
 * the promised height and the placed rows come from the same arithmetic. The size hint asks for a
 * single unwrapped row, while the minimum size lets the layout shrink to its widest item.
 */
#include "features/ui/flow_layout.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace brotelia {

FlowLayout::FlowLayout(QWidget* parent, int horizontal_spacing, int vertical_spacing)
    : QLayout(parent), _h_spacing(horizontal_spacing), _v_spacing(vertical_spacing) {}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  _items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

// Ownership passes to the caller; an index out of range gives null, which is what ends the
// destructor's loop.
QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
  return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
  // As narrow as the widest single item: everything else wraps.
  QSize size;
  for (const QLayoutItem* item : _items) {
    if (item->isEmpty()) continue;
    size = size.expandedTo(item->minimumSize());
  }
  QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  int shown = 0;
  for (const QLayoutItem* item : _items) {
    if (item->isEmpty()) continue;
    // Spacing goes between items only: widths 40, 50 and 30 with spacing 6 give 132.
    width += item->sizeHint().width() + (shown++ > 0 ? _h_spacing : 0);
    height = std::max(height, item->sizeHint().height());
  }
  QMargins m = contentsMargins();
  return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  QMargins m = contentsMargins();
  QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  struct Row {
    std::vector<QLayoutItem*> items;
    int width = 0;
    int height = 0;
  };
  std::vector<Row> rows(1);
  for (QLayoutItem* item : _items) {
    if (item->isEmpty()) continue;
    QSize hint = item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
    Row& row = rows.back();
    int wanted = row.items.empty() ? hint.width() : row.width + _h_spacing + hint.width();
    // The first item of a row is taken whatever its width, so wrapping leaves no empty row. With
    // width 100 and spacing 6, items of 40 and 50 make 96; one of 30 would make 132 and starts the
    // next row.
    if (!row.items.empty() && wanted > area.width()) {
      rows.emplace_back();
      wanted = hint.width();
    }
    Row& target = rows.back();
    target.items.push_back(item);
    target.width = wanted;
    int height = item->hasHeightForWidth() ? item->heightForWidth(hint.width()) : hint.height();
    target.height = std::max(target.height, height);
  }
  int y = area.y();
  bool first = true;
  for (const Row& row : rows) {
    // The starting row is still empty when no item is shown; the height is then just the margins.
    if (row.items.empty()) continue;
    if (!first) y += _v_spacing;
    first = false;
    int x = area.x() + (_centred ? std::max(0, (area.width() - row.width) / 2) : 0);
    for (QLayoutItem* item : row.items) {
      QSize hint = item->sizeHint().boundedTo(QSize(std::max(1, area.width()), QWIDGETSIZE_MAX));
      if (apply) item->setGeometry(QRect(QPoint(x, y + (row.height - hint.height()) / 2), hint));
      x += hint.width() + _h_spacing;
    }
    y += row.height;
  }
  return y - rect.y() + m.bottom();
}

}  // namespace brotelia
