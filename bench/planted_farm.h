#pragma once
// The largest crop field: 64 x 64 cells, every one planted with one crop and watered, half of them
// fertilised and a quarter on fertile soil, so every growth provider has work on every step. Shared by
// the crop benchmarks and the floor comparisons.
#include <cstdint>
#include <memory>
#include <string>

#include "features/farming/base_quality_provider.h"
#include "features/farming/farming_system.h"
#include "features/farming/fertile_soil_provider.h"
#include "features/farming/fertilizer_provider.h"
#include "features/grid/farm_grid.h"
#include "features/grid/grid_config.h"
#include "features/inventory/inventory_system.h"

namespace brotelia::planted {

constexpr int SIDE = 64;
constexpr int CELLS = SIDE * SIDE;

inline Ref<PlantGrowthStage> stage(double starts_at) {
  auto s = std::make_shared<PlantGrowthStage>();
  s->display_name = "Fase";
  s->starts_at = starts_at;
  s->scene = "assets/crops/stage.glb";
  return s;
}

inline Ref<ItemDefinition> item(const std::string& id) {
  auto i = std::make_shared<ItemDefinition>();
  i->id = id;
  i->display_name = id;
  return i;
}

inline Ref<PlantDefinition> crop(double growth) {
  auto p = std::make_shared<PlantDefinition>();
  p->id = "carrot";
  p->display_name = "Cenoura";
  p->growth_duration_seconds = growth;
  p->growth_stages = {stage(0.0), stage(0.25), stage(0.5), stage(1.0)};
  p->seed_item = item("carrot_seed");
  p->harvest_item = item("carrot");
  return p;
}

// Every crop `growth` seconds long and `age` seconds old.
struct PlantedFarm {
  PlantedFarm(double growth, double age) : grid(config()) {
    FarmingSystem::Providers providers = {std::make_shared<BaseQualityProvider>(),
                                          std::make_shared<FertilizerProvider>(),
                                          std::make_shared<FertileSoilProvider>()};
    farming = std::make_unique<FarmingSystem>(&grid, &inventory, nullptr, providers, nullptr, 1);
    auto rules = std::make_shared<GiantCropRules>();
    rules->chance = 0.0;  // every block is tested and rolled, none forms
    rules->fertilized_chance = 0.0;
    farming->giant_rules = rules;
    const Ref<PlantDefinition> plant = crop(growth);
    std::int64_t seed = 0;
    for (int z = 0; z < SIDE; ++z) {
      for (int x = 0; x < SIDE; ++x) {
        const Cell c{x, z};
        grid.till(c);
        // Half fertilised, a quarter on fertile soil: every provider key occurs.
        if ((x + z) % 2 == 0) grid.set_fertilizer(c, 1);
        if (z % 4 == 0) grid.set_soil_type(c, "fertile");
        farming->restore_crop(c, plant, true, age, false, seed++);
      }
    }
  }
  static GridConfig config() {
    GridConfig c;
    c.width = SIDE;
    c.depth = SIDE;
    return c;
  }
  FarmGrid grid;
  InventorySystem inventory;
  std::unique_ptr<FarmingSystem> farming;
};

}  // namespace brotelia::planted
