#include "features/ui/centred_picture_effect.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace brotelia {

void CentredPictureEffect::draw(QPainter* painter) {
  QPoint offset;
  QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
  if (pixmap.isNull()) return;
  QSizeF size = pixmap.deviceIndependentSize();
  QPointF centre = QPointF(offset) + QPointF(size.width() / 2.0, size.height() / 2.0);
  painter->save();
  // Untouched parts stay off the painter, so an effect that only turns draws exactly as before.
  if (opacity != 1.0) painter->setOpacity(std::clamp(opacity, 0.0, 1.0));
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->translate(centre);
  if (angle != 0.0) painter->rotate(angle * 180.0 / M_PI);
  if (scale != 1.0) painter->scale(scale, scale);
  painter->translate(-centre);
  painter->drawPixmap(offset, pixmap);
  painter->restore();
}

}  // namespace brotelia
