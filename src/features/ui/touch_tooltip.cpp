/*
 * Shows a source widget's tooltip text in a bubble near the finger, on an overlay that lets mouse
 * events through. Opening builds the bubble and registers a frame callback, which adds up the
 * elapsed time and then either closes the tip or places it again. Placement measures the wrapped
 * text first and then fits the resulting size into the safe bounds. Closing hides the overlay at
 * once and leaves its deletion to a deferred call.
 */
#include "features/ui/touch_tooltip.h"

#include <QVBoxLayout>
#include <algorithm>

#include "engine/frame_driver.h"
#include "features/ui/farm_skin.h"
#include "features/ui/ui_layers.h"

namespace brotelia {

TouchTooltip::TouchTooltip(QWidget* parent, QWidget* source, QPoint finger, FrameDriver& driver)
    : QWidget(parent), _source(source), _finger(finger), _driver(driver) {}

TouchTooltip* TouchTooltip::open(QWidget* parent, QWidget* source, QPoint finger, FrameDriver& driver) {
  if (!parent || !source) return nullptr;
  auto* tip = new TouchTooltip(parent, source, finger, driver);
  tip->setObjectName(QStringLiteral("TouchTooltip"));
  tip->setAttribute(Qt::WA_TransparentForMouseEvents);
  tip->setGeometry(parent->rect());
  tip->panel = new QFrame(tip);
  tip->panel->setObjectName(QStringLiteral("Panel"));
  FarmSkin::apply_theme(tip->panel, source->fontInfo().pixelSize());
  tip->panel->setStyleSheet(
      tip->panel->styleSheet() +
      QStringLiteral("QFrame#Panel { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 12, 12, 12)));
  auto* box = new QVBoxLayout(tip->panel);
  box->setContentsMargins(0, 0, 0, 0);
  // The text is read once here, so a tooltip changed later on the source does not reach an open
  // bubble.
  tip->label = new QLabel(source->toolTip(), tip->panel);
  tip->label->setWordWrap(true);
  box->addWidget(tip->label);
  UiLayers::set_layer(tip, UiLayers::TOUCH_TOOLTIP);
  tip->show();
  tip->position();
  driver.call_deferred(tip, [tip] { tip->position(); });
  driver.on_frame(tip, [tip](double dt) { tip->frame(dt); });
  return tip;
}

QRectF TouchTooltip::bounds() const {
  QRectF view = parentWidget() ? QRectF(parentWidget()->rect()) : QRectF(rect());
  for (const QWidget* at = _source; at; at = at->parentWidget()) {
    QVariant safe = at->property("ui_safe_rect");
    // Intersecting keeps the result inside the parent even when the published safe rectangle
    // reaches beyond it.
    if (safe.isValid()) return view.intersected(safe.toRectF());
  }
  return view;
}

// With bounds of 400 x 300 at the origin, a 150 x 40 bubble and the finger at (100, 200), the
// result is (124, 136). With the finger at y 50 the upper position would be -14, above the margin
// of 8, so the bubble goes below to y 82. The final clamp can still shift it sideways or up.
QPoint TouchTooltip::place(QPoint finger, QSize bubble, QRectF bounds) {
  QRectF safe = bounds.adjusted(8, 8, -8, -8);
  int x = finger.x() + 24;
  int y = finger.y() - bubble.height() - 24;
  if (y < safe.top()) y = finger.y() + 32;
  int min_x = static_cast<int>(safe.left());
  int min_y = static_cast<int>(safe.top());
  int max_x = std::max(min_x, static_cast<int>(safe.right()) - bubble.width());
  int max_y = std::max(min_y, static_cast<int>(safe.bottom()) - bubble.height());
  return {std::clamp(x, min_x, max_x), std::clamp(y, min_y, max_y)};
}

void TouchTooltip::position() {
  if (_closing || !parentWidget()) return;
  setGeometry(parentWidget()->rect());
  QRectF safe = bounds().adjusted(8, 8, -8, -8);
  int font_size = std::max(1, panel->fontInfo().pixelSize());
  // The width grows with the font: 360 at 15 pixels, 480 at 20, but no more than the safe width
  // and at least 1. It must be fixed before the height, since wrapped text gets its height from
  // the width.
  int width =
      std::max(1, std::min(static_cast<int>(360.0 * font_size / 15.0), static_cast<int>(safe.width())));
  int height = panel->layout()->hasHeightForWidth() ? panel->layout()->totalHeightForWidth(width)
                                                    : panel->sizeHint().height();
  QSize bubble(width, height);
  // The unreduced bounds are passed on because the placing method takes off the margin itself.
  panel->setGeometry(QRect(place(_finger, bubble, bounds()), bubble));
}

void TouchTooltip::frame(double dt) {
  if (_closing) return;
  _elapsed += dt;
  // The source pointer turns null when the widget is destroyed, so it is tested before its
  // visibility.
  if (_elapsed >= LIFETIME || !_source || !_source->isVisible()) {
    close_tip();
    return;
  }
  position();
}

void TouchTooltip::close_tip() {
  if (_closing) return;
  // Guards against a second deletion request; deleting right here would destroy the object inside
  // its own frame callback.
  _closing = true;
  hide();
  _driver.call_deferred(this, [this] { deleteLater(); });
}

}  // namespace brotelia
