/*
 * Helpers without state for labels, waiting times, joined text and the height of an inner scroll
 * area.
 */
#include "features/ui/panels/dialog_parts.h"

#include <QLayout>
#include <algorithm>
#include <cmath>

#include "features/time/game_clock.h"
#include "features/ui/widget_text.h"

namespace brotelia {

QLabel* DialogParts::label(QWidget* parent, const QString& name, int size) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  WidgetText::set_pixel_font(label, size);
  if (parent->layout()) parent->layout()->addWidget(label);
  return label;
}

double DialogParts::speed(const GameClock* clock) {
  return clock ? std::max(1, clock->speed()) : 1.0;
}

std::int64_t DialogParts::real_seconds(double game_seconds, double speed) {
  // NaN, infinite, zero and negative times all count as no wait.
  if (!std::isfinite(game_seconds) || game_seconds <= 0.0) return 0;
  if (!std::isfinite(speed)) speed = 1.0;
  // 90 game seconds at speed 4 are 22.5, shown as 23. The upper limit keeps the cast within 64
  // bits.
  return static_cast<std::int64_t>(std::min(std::ceil(game_seconds / std::max(speed, 1.0) - 1e-9), 1e15));
}

std::string DialogParts::joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& part : parts) {
    // Tests the text so far, not the index, so empty leading parts bring no separator.
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

void DialogParts::fit_scroll(QScrollArea* scroll, QWidget* content, int budget, bool compact, int least) {
  QWidget* body = scroll ? scroll->widget() : nullptr;
  if (!body || !body->layout() || !content || !content->layout()) return;
  const int width = std::max(1, scroll->width() > 1 ? scroll->viewport()->width() : content->width());
  QLayout* inner = body->layout();
  inner->activate();
  // A little slack: rounding in the wrapped lines must not call up a scroll bar for nothing.
  const int wanted =
      4 + (inner->hasHeightForWidth() ? inner->totalHeightForWidth(width) : inner->totalSizeHint().height());
  int height = std::max(least, wanted);
  if (!compact) {
    // The area's own minimum is taken out, so its last height doesn't count against the new one:
    // budget 600, content 500 with 200 of it the area, leaves 600 - 300 = 300.
    const int rest = std::max(0, content->layout()->totalMinimumSize().height() - scroll->minimumHeight());
    height = std::clamp(wanted, least, std::max(least, budget - rest));
  }
  scroll->setVerticalScrollBarPolicy(compact ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  if (scroll->minimumHeight() != height) scroll->setMinimumHeight(height);
}

}  // namespace brotelia
