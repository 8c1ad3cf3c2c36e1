/*
 * Shows a tool's level as a small label pinned to its parent's corner. attach creates it hidden
 * and makes it watch the parent's events; show_level then sets the text and visibility, and both
 * that call and a parent resize put it back in place.
 */
#include "features/ui/tool_tier_badge.h"

#include <QEvent>

#include "features/ui/farm_skin.h"

namespace brotelia {

QString ToolTierBadge::numeral(int level) {
  // The two empty entries cover levels 0 and 1. A level outside the table falls back to digits, so
  // 7 gives "7".
  if (level >= 0 && level < static_cast<int>(NUMERALS.size())) return QString::fromLatin1(NUMERALS[level]);
  return QString::number(level);
}

ToolTierBadge::ToolTierBadge(QWidget* parent) : OutlineLabel({}, parent) {}

ToolTierBadge* ToolTierBadge::attach(QWidget* parent, int font_size) {
  auto* badge = new ToolTierBadge(parent);
  badge->setObjectName(QStringLiteral("TierBadge"));
  badge->setAttribute(Qt::WA_TransparentForMouseEvents);
  badge->setAlignment(Qt::AlignCenter);
  QFont font = badge->font();
  font.setPixelSize(font_size);
  badge->setFont(font);
  badge->set_colors(FarmSkin::IVORY, FarmSkin::INK, 3);
  badge->setStyleSheet(
      QStringLiteral("QLabel { background-color: #c97a2b; border: 1px solid %1; border-bottom-width: 3px; "
                     "border-radius: 6px; padding: 0px 4px 1px 4px; }")
          .arg(FarmSkin::css(FarmSkin::INK)));
  // The parent's resize reaches the badge only through this filter.
  if (parent) parent->installEventFilter(badge);
  badge->hide();
  return badge;
}

void ToolTierBadge::show_level(int level) {
  setText(numeral(level));
  setVisible(level >= 2);
  // Placed after the text changes, because a wider numeral needs a wider box and a new left edge.
  place();
}

void ToolTierBadge::place() {
  if (!parentWidget()) return;
  adjustSize();
  QSize size = minimumSizeHint().expandedTo(sizeHint());
  QRect area = parentWidget()->rect();
  // QRect::right() is the last column inside, not the width. In a parent 64 wide, a badge 20 wide
  // starts at 43 and ends at 62, leaving a one-pixel gap.
  setGeometry(area.right() - 1 - size.width() + 1, area.bottom() - 1 - size.height() + 1, size.width(),
              size.height());
  raise();
}

bool ToolTierBadge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return OutlineLabel::eventFilter(watched, event);
}

}  // namespace brotelia
