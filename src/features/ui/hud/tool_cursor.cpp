#include "features/ui/hud/tool_cursor.h"

#include <QCursor>
#include <QPainter>

#include "engine/frame_driver.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/tools/tool_definition.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_hud.h"

namespace brotelia {

ToolCursor::ToolCursor(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : QWidget(parent), _driver(driver), _tweens(tweens) {
  setObjectName(QStringLiteral("ToolCursor"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Room for the picture turned about its grip.
  resize(SIZE * 2, SIZE * 2);
  mouse_position = [] { return QCursor::pos(); };
  hide();
}

ToolCursor::~ToolCursor() {
  if (_swing) _swing->kill();
}

void ToolCursor::start() {
  _driver.on_frame(this, [this](double) { frame(); });
}

void ToolCursor::equip(const Ref<ToolDefinition>& tool) {
  if (_swing) _swing->kill();
  set_rotation(0.0);
  _image = tool ? QPixmap(FarmHUD::record_file(tool->icon)) : QPixmap();
  hide();
}

void ToolCursor::select_seed(const Ref<PlantDefinition>&) {
  // The controller's active tool is equipped again once the controller is linked.
}

void ToolCursor::swing() {
  if (_swing) _swing->kill();
  set_rotation(0.0);
  if (FarmPreferences::reduced_motion()) return;
  _swing = _tweens.create(Tween::Clock::Real);
  _swing->bind(this);
  _swing->step<float>([this](const float& r) { set_rotation(r); }, 0.0f, static_cast<float>(SWING_ANGLE),
                      0.07f, Transition::Quad, Ease::Out);
  _swing->step<float>([this](const float& r) { set_rotation(r); }, static_cast<float>(SWING_ANGLE), 0.0f,
                      0.2f, Transition::Back, Ease::Out);
}

void ToolCursor::frame() {
  // Shown over the world only, once the controller reports the hovered cell.
}

void ToolCursor::set_rotation(double radians) {
  _rotation = radians;
  update();
}

void ToolCursor::paintEvent(QPaintEvent*) {
  if (_image.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  // The picture's 40 x 40 box sits at (SIZE/2, SIZE/2) inside the widget; it turns about its grip.
  const QPointF origin(SIZE / 2.0, SIZE / 2.0);
  painter.translate(origin + QPointF(PIVOT));
  painter.rotate(_rotation * 180.0 / 3.14159265358979323846);
  painter.translate(-QPointF(PIVOT));
  const QSize fitted = _image.size().scaled(SIZE, SIZE, Qt::KeepAspectRatio);
  const QRectF box((SIZE - fitted.width()) / 2.0, (SIZE - fitted.height()) / 2.0, fitted.width(),
                   fitted.height());
  painter.drawPixmap(box, _image, QRectF(_image.rect()));
}

}  // namespace brotelia
