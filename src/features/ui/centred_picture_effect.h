#pragma once
// A widget's picture drawn faded, scaled and turned about its centre: the dialogs' pop and the refused
// buy button's shake. Set only while an animation runs, so the widget otherwise draws as its plain self.
#include <QGraphicsEffect>

namespace brotelia {

class CentredPictureEffect : public QGraphicsEffect {
 public:
  using QGraphicsEffect::QGraphicsEffect;

  double opacity = 1.0;  // clamped to 0..1 when drawn
  double scale = 1.0;
  double angle = 0.0;  // radians

 protected:
  void draw(QPainter* painter) override;
};

}  // namespace brotelia
