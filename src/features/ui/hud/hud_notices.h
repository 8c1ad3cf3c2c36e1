#pragma once
// The status line's writer: one line above the hotbar that says what just happened or what to do
// next. Each message replaces the one before at once, nothing is queued and nothing expires. Also the
// player's text for every result of the farming and gathering rules, the summary line of a multi-cell
// action, the line for gathered items, and the coin pop under the coin counter.
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "features/farming/farming_system.h"
#include "features/gathering/gathering_system.h"
#include "features/grid/cell.h"

namespace brotelia {

class FarmHUD;
class HudLabel;
class Tween;
struct ItemDefinition;
struct PlantDefinition;

class HudNotices : public QObject {
 public:
  // A wild object's clearing action and the phrase naming its tool.
  static const std::map<std::string_view, const char*> CLEARING_TOOLS;
  static constexpr double FADE_SECONDS = 0.15;
  static constexpr double FADE_OFFSET = 4.0;
  static constexpr double POP_SECONDS = 0.9;

  explicit HudNotices(FarmHUD& hud);

  FarmHUD& hud;

  void show_notice(const QString& message);
  void begin_area_action();
  void end_area_action();
  void on_produce_harvested(Cell cell, const Ref<PlantDefinition>& plant, std::int64_t quantity, int quality);
  void on_harvested(Cell cell, const Ref<PlantDefinition>& plant);
  void show_harvesting_result(FarmingSystem::HarvestResult result, Cell cell);
  void show_planting_result(FarmingSystem::PlantResult result, Cell cell);
  void show_watering_result(FarmingSystem::WaterResult result, Cell cell);
  void show_tilling_result(FarmingSystem::TillResult result, Cell cell);
  void show_gathering_result(GatheringSystem::Result result, Cell cell);
  void show_gathered(const std::vector<std::pair<Ref<ItemDefinition>, std::int64_t>>& items);
  void show_sale(std::int64_t amount);

  // The text of each result (source text, filled where it has values); empty for none.
  QString harvesting_text(FarmingSystem::HarvestResult result) const;
  QString planting_text(FarmingSystem::PlantResult result) const;
  static QString watering_text(FarmingSystem::WaterResult result);
  static QString tilling_text(FarmingSystem::TillResult result);
  QString gathering_text(GatheringSystem::Result result, Cell cell) const;

  bool in_area_batch() const { return _batch; }
  // The painted "+%d" under the coin counter, null before the first sale.
  HudLabel* sum_label() const { return _sum_label; }

 private:
  bool _batch = false;
  std::map<Ref<PlantDefinition>, std::int64_t> _totals;
  std::vector<Ref<PlantDefinition>> _order;
  std::shared_ptr<Tween> _fade;
  std::shared_ptr<Tween> _pop;
  HudLabel* _sum_label = nullptr;
};

}  // namespace brotelia
