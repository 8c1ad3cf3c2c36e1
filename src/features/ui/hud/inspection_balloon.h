#pragma once
// The inspection balloon: a small paper card with a speech tail that follows the pointer over the farm
// and says what lies under it (a placed or wild object, water, grass or tilled soil, a crop with its
// stage, soil, progress and time left, a giant crop or a ready harvest). Its controls and the inspection
// state are the HUD's fields; it rebuilds only when the text form of what it shows changed.
#include <QObject>
#include <QString>
#include <string>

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
  // Every frame: follows the pointer and keeps clear of the screen's edges and of the hotbar.
  void update_position();

  // The detail of a wild object: its clearing tool, the strikes left and its yield.
  QString wild_detail() const;

 private:
  QString worded(const char* source) const;
};

}  // namespace brotelia
