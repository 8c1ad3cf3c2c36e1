/*
 * Supplies save tests with loaded records, codecs for today's and the old land, and a snapshot to
 * alter. The records are shared with the packaged configuration, while each codec and snapshot is
 * made anew per call, so a test can break its own without touching another's. The snapshot is
 * built in two layers: a fresh farm is captured through the codec, then the hand-written land keys
 * replace theirs.
 */
#pragma once
// The shipped island configuration and a codec over it, plus a hand-written schema-22 snapshot of a
// small farm that every validator accepts; broken cases change one field of it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../../../bench/packaged_config.h"
#include "core/json.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/content/record_loader.h"
#include "features/expansion/expansion_config.h"
#include "features/farming/giant_crop_rules.h"
#include "features/grid/grid_config.h"
#include "features/progression/progression_config.h"
#include "features/save/farm_save_codec.h"
#include "features/save/farm_session.h"
#include "features/shop/shop_config.h"

namespace brotelia::testing {

struct SaveWorld {
  // Must stay the first member: members are initialised in order of declaration, and the ones
  // below read from it.
  const packaged::PackagedConfig& config = packaged::PackagedConfig::get();
  Ref<GameContent> content = config.content;
  Ref<GridConfig> grid = config.grid;
  Ref<ExpansionConfig> land = config.land;
  Ref<ExpansionConfig> old_land = config.load<ExpansionConfig>("features/expansion/default_expansion");
  Ref<GridConfig> old_grid = config.load<GridConfig>("features/grid/default_grid");
  Ref<ShopConfig> shop = config.shop;
  Ref<ProgressionConfig> progression = config.progression;
  Ref<GiantCropRules> giants = config.giants;
  std::shared_ptr<const ContentRegistry> registry = config.registry;

  std::unique_ptr<FarmSaveCodec> make_codec() const { return config.codec(); }
  std::unique_ptr<FarmSaveCodec> make_old_codec() const {
    // The old land gets a registry of its own, built from the content alone; the ready registry
    // belongs to today's land.
    return std::make_unique<FarmSaveCodec>(old_grid, ContentRegistry::create(content), shop, old_land,
                                           progression);
  }

  // A farm with the home lot and "east" (forest) bought, a carrot bed, a ripe carrot and the starting
  // buildings; everything in it is valid at schema 22.
  Json base_snapshot() const {
    // Builds the starting buildings from the land's own catalog and layout, so the entries follow
    // the shipped records instead of copied numbers.
    IslandObjects objects(land->placeables, land->initial_layout);
    Json instances = Json::array();
    for (const Json& entry : objects.instances()) instances.push_back(entry);
    // Holdings and progress come from a real fresh farm; the land keys are written out by hand.
    auto codec = make_codec();
    // The temporary session lives until the end of this statement, long enough for capture to read
    // it.
    Json data = codec->capture(*codec->create_session(), 0.0, false);
    // Set inside the captured rewards, because the loop at the end replaces whole top-level values
    // and would lose the rest of them. It names the same bought lot as unlocked_areas and the
    // discoveries below.
    data["rewards"]["areas"] = Json::array({"east"});
    // The entries depend on each other: the carrot stands on (6, 6), which is also tilled and has
    // soil, and next_building_id comes from the same objects as the instances. Json::array marks
    // lists explicitly, because a braced list made only of pairs that start with a text becomes an
    // object, as the lots do here.
    Json land_keys = {
        {"schema_version", 22},
        {"layout", make_codec()->layout_block()},
        {"saved_at_unix", 1700000000},
        {"game_version", "1.0"},
        {"coins", 120},
        {"elapsed_seconds", 42.5},
        {"manually_paused", false},
        {"speed", 2},
        {"unlocked_areas", Json::array({"home", "east"})},
        {"discoveries", {{"seed", 99}, {"lots", {{"east", "forest"}}}}},
        {"tilled_cells", Json::array({{{"x", 6}, {"z", 6}}, {{"x", 7}, {"z", 6}}})},
        {"crops", Json::array({{{"x", 6},
                                {"z", 6},
                                {"plant_id", "carrot"},
                                {"watered", true},
                                {"growth_seconds", 30.0},
                                {"quality_seed", 77}}})},
        {"soil_cells", Json::array({{{"x", 6},
                                     {"z", 6},
                                     {"soil_type", "common"},
                                     {"fertility", 90},
                                     {"fertilizer", 1},
                                     {"last_plant_ids", Json::array({"carrot"})},
                                     {"quality_locked", 1}},
                                    {{"x", 7},
                                     {"z", 6},
                                     {"soil_type", "common"},
                                     {"fertility", 100},
                                     {"fertilizer", 0},
                                     {"last_plant_ids", Json::array()},
                                     {"quality_locked", -1}}})},
        {"objects", instances},
        {"building_storage", Json::array()},
        {"next_building_id", objects.next_serial()},
        {"giants", Json::array()},
    };
    // Replaces or adds each key as a whole, without merging: the captured coins give way to 120,
    // while keys not listed above, such as rewards, keep the captured value.
    for (auto& [key, value] : land_keys.items()) data[key] = value;
    return data;
  }
};

}  // namespace brotelia::testing
