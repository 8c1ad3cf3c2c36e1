/*
 * Cuts the obstacles out of an area one after another, keeping the largest rectangles left after
 * each cut.
 */
#include "features/ui/free_regions.h"

#include <cstddef>

namespace brotelia {

std::vector<QRect> free_regions(QRect area, const std::vector<QRect>& obstacles) {
  std::vector<QRect> regions{area};
  for (const QRect& obstacle : obstacles) {
    std::vector<QRect> next;
    for (const QRect& r : regions) {
      const QRect overlap = r.intersected(obstacle);
      if (overlap.isEmpty()) {
        next.push_back(r);
        continue;
      }
      // QRect edges are inclusive, hence the ones. A hole over 4..5 in a square over 0..9 leaves
      // four full-length strips, 10 by 4 or 4 by 10, which overlap at the corners.
      for (const QRect& part : {QRect(r.topLeft(), QPoint(r.right(), overlap.top() - 1)),
                                QRect(QPoint(r.left(), overlap.bottom() + 1), r.bottomRight()),
                                QRect(r.topLeft(), QPoint(overlap.left() - 1, r.bottom())),
                                QRect(QPoint(overlap.right() + 1, r.top()), r.bottomRight())})
        if (!part.isEmpty()) next.push_back(part);
    }
    regions.clear();
    for (std::size_t i = 0; i < next.size(); ++i) {
      bool inside = false;
      // Of two equal rectangles the earlier stays; without j < i each would drop the other.
      for (std::size_t j = 0; j < next.size() && !inside; ++j)
        inside = j != i && next[j].contains(next[i]) && (next[j] != next[i] || j < i);
      if (!inside) regions.push_back(next[i]);
    }
  }
  return regions;
}

}  // namespace brotelia
