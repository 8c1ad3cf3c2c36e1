/*
 * Checks the loaded records one after another and stops at the first fault, whose line goes into
 * the outcome. The order matters: the land check needs the grid's width and depth, and the
 * progression and catalogue checks need the registry built midway.
 */
#include "app/startup_checks.h"

#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/expansion/expansion_config.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"
#include "features/shop/shop_config.h"

namespace brotelia {

StartupChecks::Outcome StartupChecks::run(const Records& records, ClockChild clock) {
  Outcome outcome;
  // Returns a copy of the outcome as it stands, so a fault found after the registry is built still
  // carries that registry.
  auto stop = [&outcome](std::string_view line) {
    outcome.fault = std::string(line);
    return outcome;
  };
  if (!records.grid || !records.grid->is_valid()) return stop(GRID_FAULT);
  if (clock == ClockChild::FOREIGN) return stop(CLOCK_FAULT);
  if (!records.shop || !records.shop->is_valid()) return stop(SHOP_FAULT);
  const ExpansionConfig* land = records.expansion.get();
  if (!land || !land->is_valid(records.grid->width, records.grid->depth)) return stop(LAND_FAULT);
  // Placeables join the registry only with an island layout; without one the catalogue check below
  // is skipped too.
  outcome.registry =
      ContentRegistry::create(records.content, land->island_layout ? land->placeables : nullptr);
  if (!outcome.registry->is_valid())
    return stop(std::string(CONTENT_FAULT) + outcome.registry->validation_error);
  if (!records.progression || !records.progression->supports(outcome.registry.get())) {
    return stop(PROGRESSION_FAULT);
  }
  if (land->island_layout &&
      (!land->placeables || !land->placeables->is_valid(outcome.registry->get_items(),
                                                        static_cast<int>(records.progression->max_level)))) {
    return stop(CATALOG_FAULT);
  }
  return outcome;
}

}  // namespace brotelia
