/*
 * Builds stages, items and crops in code and runs a FarmingSystem on a grid and an inventory for
 * the test classes that derive from the fixture. SetUp makes the system and then has listen
 * connect its signals, each of which appends one line of text to the log. Tests prepare cells with
 * sow, move time on with grow, and then compare the log, the grid or the inventory. The exact
 * wording of the log lines matters, as tests compare them as whole strings.
 */
#pragma once
// A small farm for the crop rules: an all-owned 8 x 8 grid, a barn, the game's three providers and a
// few crops built in code. Events land in one ordered log so tests can check what came out and when.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "features/farming/base_quality_provider.h"
#include "features/farming/farming_system.h"
#include "features/farming/fertile_soil_provider.h"
#include "features/farming/fertilizer_provider.h"
#include "features/grid/farm_grid.h"
#include "features/grid/grid_config.h"
#include "features/inventory/inventory_system.h"

namespace brotelia::testing_farm {

// starts_at is a fraction of the growth time, not seconds: 0.5 in a 30 s crop begins at 15 s.
inline Ref<PlantGrowthStage> stage(double starts_at, const std::string& name = "Fase") {
  auto s = std::make_shared<PlantGrowthStage>();
  s->display_name = name;
  s->starts_at = starts_at;
  s->scene = "assets/crops/stage.glb";
  return s;
}

inline Ref<ItemDefinition> item(const std::string& id, std::vector<std::string> tags = {}) {
  auto i = std::make_shared<ItemDefinition>();
  i->id = id;
  i->display_name = id;
  i->tags = std::move(tags);
  return i;
}

// A crop of 30 s with stages at 0, 0.5 and 1; `regrows` adds a regrowth stage.
inline Ref<PlantDefinition> crop(const std::string& id, bool regrows = false, double growth = 30.0,
                                 std::int64_t quantity = 1) {
  // Item ids follow from the crop id, so "carrot" is sown from "carrot_seed" and yields "carrot".
  // Each call makes new item objects, so two crops of the same id share no pointers.
  auto p = std::make_shared<PlantDefinition>();
  p->id = id;
  p->display_name = id;
  p->growth_duration_seconds = growth;
  p->growth_stages = {stage(0.0), stage(0.5), stage(1.0)};
  p->seed_item = item(id + "_seed");
  p->harvest_item = item(id);
  p->harvest_quantity = quantity;
  if (regrows) p->regrowth_stage = stage(0.0, "Rebrota");
  return p;
}

inline FarmingSystem::Providers game_providers() {
  return {std::make_shared<BaseQualityProvider>(), std::make_shared<FertilizerProvider>(),
          std::make_shared<FertileSoilProvider>()};
}

inline std::string cell_text(Cell c) {
  return fill("%d,%d", c.x, c.z);
}

class FarmFixture : public ::testing::Test {
 protected:
  explicit FarmFixture(int width = 8, int depth = 8) : grid(make_config(width, depth)) {}

  static GridConfig make_config(int width, int depth) {
    GridConfig config;
    config.width = width;
    config.depth = depth;
    return config;
  }

  // A test may call this again for a new farming system; the grid, the inventory and the log carry
  // over. listen comes last because it connects to signals of the system made here.
  void SetUp() override {
    farming = std::make_unique<FarmingSystem>(&grid, &inventory, nullptr, game_providers(), fertilizer, 7);
    farming->scraps_item = scraps;
    listen();
  }

  void listen() {
    // These helpers return a callback that carries the event name, so one body serves every signal
    // of the same shape. A cell event reads "matured 3,3".
    auto on_cell = [this](const char* name) {
      return [this, name](Cell c) { log.push_back(std::string(name) + " " + cell_text(c)); };
    };
    auto on_crop = [this](const char* name) {
      return [this, name](Cell c, Ref<PlantDefinition> d) {
        log.push_back(std::string(name) + " " + cell_text(c) + " " + (d ? d->id : std::string("<none>")));
      };
    };
    // Adds amount and quality, as in "produce_harvested 3,3 carrot x15 q0".
    auto on_produce = [this](const char* name) {
      return [this, name](Cell c, Ref<PlantDefinition> d, std::int64_t n, int q) {
        log.push_back(fill("%s %s %s x%d q%d", name, cell_text(c), d ? d->id : std::string("<none>"), n, q));
      };
    };
    keep(farming->tilled.connect(on_cell("tilled")));
    keep(farming->grass_restored.connect(on_cell("grass_restored")));
    keep(farming->planted.connect(on_crop("planted")));
    keep(farming->watered.connect(on_cell("watered")));
    keep(farming->fertilized.connect(on_cell("fertilized")));
    keep(farming->crop_changed.connect(on_crop("crop_changed")));
    keep(farming->uprooted.connect(on_crop("uprooted")));
    keep(farming->removed.connect(on_cell("removed")));
    keep(farming->harvested.connect(on_crop("harvested")));
    keep(farming->produce_harvested.connect(on_produce("produce_harvested")));
    keep(farming->matured.connect(on_cell("matured")));
    keep(farming->growth_progressed.connect([this] { log.push_back("growth_progressed"); }));
    keep(farming->giant_formed.connect(on_crop("giant_formed")));
    keep(farming->giant_harvested.connect(on_produce("giant_harvested")));
    keep(inventory.changed.connect([this] { log.push_back("inventory_changed"); }));
  }
  void keep(Connection c) { connections.emplace_back(std::move(c)); }

  // Tilled, planted (with a seed bought for it) and optionally watered.
  void sow(Cell c, const Ref<PlantDefinition>& p, bool water = true) {
    // Soil that is already tilled is kept, so a cell can be sown again after a harvest. A failed
    // ASSERT here leaves sow but not the calling test, which runs on.
    if (!grid.is_tilled(c)) {
      ASSERT_EQ(farming->till(c), FarmingSystem::TillResult::SUCCESS);
    }
    ASSERT_TRUE(inventory.add(p->seed_item, 1, false));
    ASSERT_EQ(farming->plant(c, p), FarmingSystem::PlantResult::SUCCESS);
    if (water) {
      ASSERT_EQ(farming->water(c), FarmingSystem::WaterResult::SUCCESS);
    }
  }

  // Grows in 0.1 s steps, like the game clock, for the given game seconds.
  void grow(double seconds) {
    // Adding 0.5 rounds to the nearest step, so a product a hair below a whole number loses no
    // step. grow(30) makes 300 steps.
    const int steps = static_cast<int>(seconds * 10.0 + 0.5);
    for (int i = 0; i < steps; ++i) farming->advance_time(0.1);
  }

  // The farming system gets the addresses of the grid and the inventory, so both are declared
  // before it and outlive it. The connections come last and go first, while the log their
  // callbacks write to still exists.
  FarmGrid grid;
  InventorySystem inventory;
  Ref<ItemDefinition> scraps = item("crop_scraps");
  Ref<ItemDefinition> fertilizer = item("fertilizer", {"fertilizer", "consumable_tool"});
  Ref<PlantDefinition> carrot = crop("carrot");
  Ref<PlantDefinition> tomato = crop("tomato", true);
  std::unique_ptr<FarmingSystem> farming;
  std::vector<std::string> log;
  std::vector<ScopedConnection> connections;
};

}  // namespace brotelia::testing_farm
