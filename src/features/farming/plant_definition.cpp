/*
 * Reads crop records, checks them, and maps a crop's age to the growth stage to show. Ages are
 * turned into a 0 to 1 share of the growth time by progress_of, which stage_index, stage_at and
 * stage_bound share so that they switch at the same point. Reading does not validate: from_record
 * can return a plant that is_valid refuses. The stage lookups rely on the rising order that
 * is_valid checks.
 */
#include "features/farming/plant_definition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/caps.h"
#include "core/identifier.h"
#include "core/json.h"
#include "core/text.h"

namespace brotelia {

namespace {

// Authored fractions such as 1/3 are typed in by hand, so the ends are compared loosely.
bool approx_equal(double a, double b) {
  if (a == b) return true;
  double tolerance = std::max(1e-5, 1e-5 * std::abs(a));
  return std::abs(a - b) < tolerance;
}

double progress_of(double seconds, double duration) {
  // Written as a negated comparison so that a NaN duration is caught along with zero and negative
  // ones; such a crop counts as fully grown.
  if (!(duration > 0.0)) return 1.0;
  double progress = seconds / duration;
  // std::clamp would let NaN through, so an age that is not a number is treated as no growth.
  if (std::isnan(progress)) return 0.0;
  return std::clamp(progress, 0.0, 1.0);
}

}  // namespace

bool PlantDefinition::is_valid(const AssetChecker& assets) const {
  if (unlock_level < 1 || !is_valid_identifier(id) || is_blank(display_name)) return false;
  if (!seed_item || !seed_item->is_valid(assets)) return false;
  if (!harvest_item || !harvest_item->is_valid(assets)) return false;
  // One barn stack holds a whole harvest.
  if (harvest_quantity < 1 || harvest_quantity > MAX_VALUE) return false;
  if (!std::isfinite(growth_duration_seconds) || growth_duration_seconds <= 0.0) return false;
  if (growth_stages.size() < 2) return false;
  // from_record casts any integer to the enumeration, so a value outside the two tools can reach
  // this point.
  if (harvest_tool != HarvestTool::SICKLE && harvest_tool != HarvestTool::BASKET) return false;
  if (regrowth_stage && !regrowth_stage->is_valid(assets)) return false;
  // Starting from 0 forces the first additional stage to begin after 0, as regrowth_stage already
  // covers the start of regrowth. Ends are exclusive: 0.3 then 0.6 passes, 0.3 then 0.3 does not.
  double previous = 0.0;
  for (const auto& stage : additional_regrowth_stages) {
    if (!stage || !stage->is_valid(assets)) return false;
    if (stage->starts_at <= previous || stage->starts_at >= 1.0) return false;
    previous = stage->starts_at;
  }
  for (std::size_t i = 0; i < growth_stages.size(); ++i) {
    const auto& stage = growth_stages[i];
    if (!stage || !stage->is_valid(assets)) return false;
    // The previous stage was tested for null on the pass before, so it can be read here.
    if (i > 0 && stage->starts_at <= growth_stages[i - 1]->starts_at) return false;
  }
  return approx_equal(growth_stages.front()->starts_at, 0.0) &&
         approx_equal(growth_stages.back()->starts_at, 1.0);
}

// With starts 0, 0.5 and 1 and a duration of 30, age 15 gives progress 0.5 and index 1, because a
// start counts as reached on equality. Null stages are skipped.
int PlantDefinition::stage_index(double growth_seconds) const {
  double progress = progress_of(growth_seconds, growth_duration_seconds);
  int index = 0;
  for (std::size_t i = 1; i < growth_stages.size(); ++i) {
    if (growth_stages[i] && growth_stages[i]->starts_at <= progress) index = static_cast<int>(i);
  }
  return index;
}

const Ref<PlantGrowthStage>& PlantDefinition::stage_at(double age, bool regrowing) const {
  // Static so that the returned reference stays valid after the call.
  static const Ref<PlantGrowthStage> NONE;
  if (regrowing && regrowth_stage && age < growth_duration_seconds) {
    double progress = progress_of(age, growth_duration_seconds);
    // A pointer into this record, not a copy, since the caller receives a reference to the stage
    // itself.
    const Ref<PlantGrowthStage>* shown = &regrowth_stage;
    for (const auto& stage : additional_regrowth_stages) {
      if (stage && stage->starts_at <= progress) shown = &stage;
    }
    return *shown;
  }
  if (growth_stages.empty()) return NONE;
  return growth_stages[stage_index(age)];
}

double PlantDefinition::progress(double age) const {
  return progress_of(age, growth_duration_seconds);
}

// Must follow the same branches as stage_at, or a caller relying on the bound would miss a stage
// change. With starts 0, 0.5 and 1 and a duration of 30, age 10 gives progress 0.333 and bound
// 0.5; at age 30 nothing lies ahead and the bound is infinity.
double PlantDefinition::stage_bound(double age, bool regrowing) const {
  const double now = progress(age);
  double bound = std::numeric_limits<double>::infinity();
  const auto lower = [&](const Ref<PlantGrowthStage>& stage) {
    if (stage && stage->starts_at > now) bound = std::min(bound, stage->starts_at);
  };
  if (regrowing && regrowth_stage && age < growth_duration_seconds) {
    for (const auto& stage : additional_regrowth_stages) lower(stage);
    // A ripe regrowing crop shows its growth stages again.
    return std::min(bound, 1.0);
  }
  for (std::size_t i = 1; i < growth_stages.size(); ++i) lower(growth_stages[i]);
  return bound;
}

PlantDefinition PlantDefinition::from_record(RecordReader& reader) {
  PlantDefinition plant;
  plant.id = reader.text("id");
  plant.unlock_level = reader.integer("unlock_level", 1);
  plant.tags = reader.texts("tags");
  plant.category = reader.text("category");
  plant.display_name = reader.text("display_name");
  plant.growth_duration_seconds = reader.number("growth_duration_seconds", 30.0);
  plant.growth_stages = reader.records<PlantGrowthStage>("growth_stages");
  if (reader.has("harvest_tool")) {
    // Written either by name or by the enumeration's number.
    const Json& tool = reader.raw("harvest_tool");
    if (tool.is_string() && tool.get<std::string>() == "SICKLE") {
      plant.harvest_tool = HarvestTool::SICKLE;
    } else if (tool.is_string() && tool.get<std::string>() == "BASKET") {
      plant.harvest_tool = HarvestTool::BASKET;
    } else if (auto number = as_integer(tool)) {
      plant.harvest_tool = static_cast<HarvestTool>(*number);  // out of range fails is_valid
    } else {
      reader.fail("harvest_tool", "expected \"SICKLE\", \"BASKET\" or an integer");
    }
  }
  plant.regrowth_stage = reader.record<PlantGrowthStage>("regrowth_stage");
  plant.additional_regrowth_stages = reader.records<PlantGrowthStage>("additional_regrowth_stages");
  plant.harvest_item = reader.record<ItemDefinition>("harvest_item");
  plant.seed_item = reader.record<ItemDefinition>("seed_item");
  plant.harvest_quantity = reader.integer("harvest_quantity", 1);
  return plant;
}

}  // namespace brotelia
