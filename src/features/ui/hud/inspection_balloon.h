#pragma once
// The inspection balloon: a small paper card with a speech tail that follows the pointer over the farm
// and says what lies under it (a placed or wild object, water, grass or tilled soil, a crop with its
// stage, soil, progress and time left, a giant crop or a ready harvest). Its controls and the inspection
// state are the HUD's fields; it rebuilds only when the text form of what it shows changed.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "features/grid/cell.h"

class QWidget;

namespace brotelia {

class FarmHUD;
struct PlantDefinition;

class HudInspectionBalloon : public QObject {
 public:
  static constexpr int MIN_WIDTH = 260;
  static constexpr int BUILT_WIDTH = 215;

  explicit HudInspectionBalloon(FarmHUD& hud);

  FarmHUD& hud;

  // The frame, its tail, title row, detail, bar and action row (hidden), into `root`.
  void build(QWidget* root);
  void set_inspection_learned(bool learned);
  void show_inspection(Cell cell, const std::string& landmark);
  // Recomputes the description; nothing is rebuilt while the change key stays the same.
  void refresh_crop();
  void on_planted(Cell cell, const Ref<PlantDefinition>& plant);
  // Every frame: follows the pointer and keeps clear of the screen's edges, of the hotbar and of the
  // HUD cards the player reads and taps.
  void update_position();

  // The HUD parts the balloon never covers (the top bar, the orders button, the touch row, the goal
  // cards and the land offer), those shown, in the layout root's coordinates. The hotbar dock is apart:
  // `dock_rect` is its box, `dock_parts` what it shows in that box (its buttons, and its status line while it
  // says something).
  std::vector<QRect> kept_clear() const;
  std::optional<QRect> dock_rect() const;
  std::vector<QRect> dock_parts() const;

  // Where a frame of `size` stands for the pointer at `point` on a layout root of `screen`: 16 right and
  // 14 below the point, flipped to the left near the right edge and above near the hotbar, 6 inside
  // the edges; when that would cover one of `cards` (or the dock beside the point), the nearest spot
  // that covers none of them and leaves the point in sight, each corner of the point tried; with no
  // such spot, with the gaps narrowed and the dock's empty corners taken; with none at all, the corner
  // of the point where it covers the least of them. Returns the frame's top-left corner.
  static QPoint placement(QSize screen, QSize size, QPoint point, const std::optional<QRect>& dock,
                          const std::vector<QRect>& cards, const std::vector<QRect>& dock_parts = {});

  // The detail of a wild object: its clearing tool, the strikes left and its yield.
  QString wild_detail() const;

 private:
  QString worded(const char* source) const;
};

}  // namespace brotelia
