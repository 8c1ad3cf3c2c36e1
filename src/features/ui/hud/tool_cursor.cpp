/*
 * Paints the active tool's picture next to the mouse and turns it briefly on a swing. A tool
 * change from the controller reaches equip, which loads the picture and hides the widget; the
 * per-frame callback then decides whether and where it shows again. Swings and equip share
 * _rotation through set_rotation, which asks for a repaint. The controller has to be set before
 * start, which otherwise does nothing.
 */
#include "features/ui/hud/tool_cursor.h"

#include <QCursor>
#include <QPainter>

#include "engine/frame_driver.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/grid/farm_grid.h"
#include "features/interaction/interaction_controller.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/item_definition.h"
#include "features/tools/tool_definition.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/hud/farm_hud.h"

namespace brotelia {

ToolCursor::ToolCursor(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : QWidget(parent), _driver(driver), _tweens(tweens) {
  setObjectName(QStringLiteral("ToolCursor"));
  // The widget's square covers the pointer itself, so without this it would take the clicks meant
  // for the farm.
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
  if (!controller) return;
  _links.emplace_back(
      controller->tool_changed.connect([this](const Ref<ToolDefinition>& tool) { equip(tool); }));
  equip(controller->active_tool());
  _driver.on_frame(this, [this](double) { frame(); });
}

// A swing still running is stopped first, or it would go on turning the new picture. A tool
// without an icon leaves a null pixmap, which frame treats as nothing to show.
void ToolCursor::equip(const Ref<ToolDefinition>& tool) {
  if (_swing) _swing->kill();
  set_rotation(0.0);
  std::string icon = tool ? tool->icon : std::string();
  // The seed and item tools show what they apply.
  if (tool && tool->action == "apply_item" && controller && controller->selected_item())
    icon = controller->selected_item()->icon;
  _image = icon.empty() ? QPixmap() : QPixmap(FarmHUD::record_file(icon));
  hide();
}

void ToolCursor::select_seed(const Ref<PlantDefinition>&) {
  if (controller) equip(controller->active_tool());
}

// Turns from 0 to -0.55 radians, about 31.5 degrees anticlockwise, in 0.07 s and back in 0.2 s.
// The reset comes before the reduced-motion check, so the picture is at rest there too.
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

// With the mouse at (100, 100) the widget's corner goes to (85, 44), so the picture's box starts
// at (105, 64) and its grip lies at (112, 96).
void ToolCursor::frame() {
  QWidget* area = parentWidget();
  if (!controller || !area || controller->touch_mode()) {
    hide();
    return;
  }
  const QPoint mouse = area->mapFromGlobal(mouse_position());
  bool over_control = false;
  if (controller->control_under_pointer)
    over_control = controller->control_under_pointer(QPointF(mouse));
  else if (PointerGestures* gestures = controller->gestures())
    over_control = gestures->control_under_mouse() != nullptr;
  const bool shown = !_image.isNull() && controller->hovered_cell() != FarmGrid::INVALID_CELL &&
                     !over_control && area->rect().contains(mouse);
  if (!shown) {
    hide();
    return;
  }
  // The picture's box sits in the middle of the widget, which leaves room for the swing.
  move(mouse + MOUSE_OFFSET - QPoint(SIZE / 2, SIZE / 2));
  show();
  raise();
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
  // Moving to the grip, turning and moving back keeps the grip still. A 64 x 32 picture is fitted
  // to 40 x 20 and starts at (0, 10) of the box.
  painter.translate(origin + QPointF(PIVOT));
  painter.rotate(_rotation * 180.0 / 3.14159265358979323846);
  painter.translate(-QPointF(PIVOT));
  const QSize fitted = _image.size().scaled(SIZE, SIZE, Qt::KeepAspectRatio);
  const QRectF box((SIZE - fitted.width()) / 2.0, (SIZE - fitted.height()) / 2.0, fitted.width(),
                   fitted.height());
  painter.drawPixmap(box, _image, QRectF(_image.rect()));
}

}  // namespace brotelia
