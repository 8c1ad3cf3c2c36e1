#pragma once
// The small picture of the active tool that follows the mouse over the farm and swings when an action
// lands. It is painted (the swing turns the painting about the tool's grip), lets the mouse through and
// hides over controls, outside the view and in touch mode.
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"

namespace brotelia {

class FrameDriver;
class InteractionController;
class Tween;
class TweenSystem;
struct PlantDefinition;
struct ToolDefinition;

class ToolCursor : public QWidget {
 public:
  static constexpr int SIZE = 40;
  static constexpr QPoint PIVOT{7, 32};
  static constexpr QPoint MOUSE_OFFSET{5, -36};
  static constexpr double SWING_ANGLE = -0.55;

  ToolCursor(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~ToolCursor() override;

  // Set before `start`.
  InteractionController* controller = nullptr;
  // Follows the controller's tool changes and equips its active tool.
  void start();
  void equip(const Ref<ToolDefinition>& tool);
  void select_seed(const Ref<PlantDefinition>& crop);
  void swing();
  // The per-frame decision of whether and where the cursor shows.
  void frame();

  double rotation() const { return _rotation; }
  const QPixmap& image() const { return _image; }
  // Where the mouse is, in global coordinates; replaceable in tests.
  std::function<QPoint()> mouse_position;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void set_rotation(double radians);
  FrameDriver& _driver;
  TweenSystem& _tweens;
  QPixmap _image;
  double _rotation = 0.0;
  std::shared_ptr<Tween> _swing;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
