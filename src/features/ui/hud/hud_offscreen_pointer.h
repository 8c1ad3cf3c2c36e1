#pragma once
// The paper button at the screen edge that points toward the current tutorial goal's target in the
// world (a land area to buy, the market stall, a processor, an animal shelter) when it lies off
// screen; pressing it pans the camera there. It also makes the targets blink in the world.
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QVector3D>
#include <string>
#include <variant>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"

namespace brotelia {

class ExpansionSquares;
class FarmHUD;
class FarmScenery;
class IsometricCamera;
struct LandArea;

class HudOffscreenPointer : public QPushButton {
 public:
  static constexpr double BLINK_PERIOD = 1.6;
  // A placed object by instance id, or a land area.
  using Target = std::variant<std::string, Ref<LandArea>>;

  explicit HudOffscreenPointer(QWidget* parent = nullptr);
  ~HudOffscreenPointer() override;

  QPointF direction{1.0, 0.0};
  QVector3D target_position;
  std::vector<Target> targets;

  // Any of the world views may be missing (no GL): what needs it does nothing.
  void configure(FarmHUD& hud, FarmScenery* scenery, ExpansionSquares* offers, IsometricCamera* rig);
  void refresh_targets();
  void update_hint(double delta);
  static double pulse(double elapsed, bool reduced);
  static QPointF edge_position(const QRectF& bounds, QPointF heading, const std::vector<QRectF>& obstacles);
  // The screen point the arrow heads to (valid while the target is in front of the camera).
  const QPixmap& icon_picture() const { return _icon; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void press();
  void queue_refresh();

  QPointer<FarmHUD> _hud;
  FarmScenery* _scenery = nullptr;
  ExpansionSquares* _offers = nullptr;
  IsometricCamera* _rig = nullptr;
  QPixmap _icon;
  double _phase = 0.0;
  bool _refresh_queued = false;
  bool _heading_to_point = false;
  QPointF _target_screen;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
