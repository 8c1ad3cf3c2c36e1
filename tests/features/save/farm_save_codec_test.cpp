// Farms built by playing the rules are captured, validated, rebuilt and captured again to the same
// snapshot; the capture cache, the copies for the save writer and the metadata of a capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "features/save/farm_session.h"
#include "features/save/packaged_save_records.h"
#include "features/save/save_file_form.h"
#include "features/save/save_world.h"
#include "features/save/sections/soil_save_section.h"

namespace brotelia {
namespace {

using testing::SaveWorld;

// A fixed time makes the save date of a capture predictable, so whole snapshots can be compared.
constexpr std::int64_t NOW = 1700000000;

// Joins a codec whose giant rules leave nothing to chance with a farm played through many systems,
// so a round trip has something to lose in many sections. The tests capture the farm from play()
// and vary what happens to the snapshot.
struct RichFarm : ::testing::Test {
  SaveWorld world;
  std::unique_ptr<FarmSaveCodec> codec;

  void SetUp() override {
    // Giants always form, so a ripe 3 by 3 block of carrots becomes one.
    auto always = std::make_shared<GiantCropRules>(*world.giants);
    // Changes a copy, so the world's own rules keep their chances. Both chances are raised, since
    // a block may or may not be fertilised.
    always->chance = 1.0;
    always->fertilized_chance = 1.0;
    codec = std::make_unique<FarmSaveCodec>(world.grid, world.registry, world.shop, world.land,
                                            world.progression, FarmSaveCodec::Providers{}, always);
    // Replaces the clock, without which two captures could differ in their save date alone.
    codec->set_time_source([] { return NOW; });
    codec->set_version_setting("1.4.2");
  }

  Ref<ItemDefinition> item(const char* id) const { return world.registry->get_item(id); }
  Ref<PlantDefinition> crop(const char* id) const { return world.registry->get_crop(id); }

  // Tilling, planting and watering must happen in this order. The helper returns nothing because
  // ASSERT_EQ needs a void function; a failed assertion leaves only this helper and the test
  // itself goes on.
  void plant(FarmSession& farm, Cell cell, const char* id, bool water = true) {
    ASSERT_EQ(farm.farming.till(cell), FarmingSystem::TillResult::SUCCESS) << cell.x << "," << cell.z;
    ASSERT_EQ(farm.farming.plant(cell, crop(id)), FarmingSystem::PlantResult::SUCCESS) << id;
    if (water) {
      ASSERT_EQ(farm.farming.water(cell), FarmingSystem::WaterResult::SUCCESS);
    }
  }

  // Lots bought, beds tilled and planted, a giant, a regrowing tomato after its first harvest, a
  // harvested bed with its crop history, fertiliser, a new bench and a fence taken into the depot.
  std::unique_ptr<FarmSession> play() {
    // Uses EXPECT throughout, because the ASSERT macros cannot be used in a function that returns
    // a value.
    std::unique_ptr<FarmSession> farm = codec->create_session();
    // Coins and experience come first, so that the purchases and plantings that follow are not
    // refused for want of either.
    EXPECT_TRUE(farm->economy.earn(100000));
    EXPECT_TRUE(farm->progression.add_xp(world.progression->total_xp_for_level(10), "plant"));
    for (const char* seed : {"carrot_seed", "wheat_seed", "tomato_seed"})
      EXPECT_TRUE(farm->inventory.add(item(seed), 40));
    EXPECT_TRUE(farm->inventory.add(item("fertilizer"), 5));
    EXPECT_TRUE(farm->inventory.add(item("wood"), 20));
    EXPECT_EQ(farm->expansion.purchase("east"), ExpansionSystem::Result::SUCCESS);
    EXPECT_EQ(farm->expansion.purchase("south"), ExpansionSystem::Result::SUCCESS);

    // x and z each run from 12 to 14, which gives the nine beds of one 3 by 3 block. The tomato at
    // x 16 leaves a free column between.
    for (int z = 12; z < 15; ++z) {
      for (int x = 12; x < 15; ++x) plant(*farm, {x, z}, "carrot");
    }
    plant(*farm, {16, 12}, "tomato");
    plant(*farm, {6, 16}, "carrot");
    EXPECT_TRUE(farm->farming.apply_fertilizer({6, 16}));
    // Long enough for all the crops planted so far to ripen: the block merges into a giant, and
    // the tomato and the single carrot can be harvested.
    farm->farming.advance_time(200.0);
    EXPECT_EQ(farm->farming.get_giants().size(), 1u);
    EXPECT_EQ(farm->farming.harvest({16, 12}), FarmingSystem::HarvestResult::SUCCESS);
    // Only the tomato stays in its bed after the harvest; the carrot's bed is left empty and keeps
    // its history.
    EXPECT_TRUE(farm->grid.is_regrowing({16, 12}));
    EXPECT_EQ(farm->farming.harvest({6, 16}), FarmingSystem::HarvestResult::SUCCESS);
    plant(*farm, {7, 16}, "wheat", false);  // dry, not growing
    plant(*farm, {8, 16}, "wheat");
    // Must come after the long advance above, which would have ripened the wheat; now the farm
    // also holds a crop in mid growth.
    farm->farming.advance_time(10.0);  // half grown
    // Tills through the grid itself and leaves a bed that has never been planted.
    EXPECT_EQ(farm->grid.till({9, 16}), true);

    EXPECT_FALSE(farm->buildings.place(world.registry->get_placeable("bench"), {15, 16}).empty());
    EXPECT_TRUE(farm->buildings.remove("fence_4"));
    return farm;
  }
};

TEST_F(RichFarm, CaptureValidatesAndRestoresToTheSameSnapshot) {
  std::unique_ptr<FarmSession> farm = play();
  // Elapsed time, pause and speed all differ from a new clock's usual values, so a field lost on
  // the way would show. 812.25 is exact in binary, so it can be compared with plain equality.
  const Json first = codec->capture(*farm, 812.25, true, 5);
  ASSERT_EQ(codec->validate(first), "");
  EXPECT_TRUE(codec->warnings.empty());
  // Guards the test itself: if these parts were empty, the round trip would pass without proving
  // anything about them.
  EXPECT_FALSE(first["giants"].empty());
  EXPECT_FALSE(first["building_storage"].empty());
  // The lots east and south.
  EXPECT_EQ(first["discoveries"]["lots"].size(), 2u);

  std::unique_ptr<FarmSession> again = codec->create_session(first);
  // Has to stop the test, since the session is dereferenced from here on.
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->saved_clock.elapsed_seconds, 812.25);
  EXPECT_TRUE(again->saved_clock.manually_paused);
  EXPECT_EQ(again->saved_clock.speed, 5);
  EXPECT_EQ(again->economy.get_balance(), farm->economy.get_balance());
  EXPECT_EQ(again->farming.get_giants(), farm->farming.get_giants());
  const Json second = codec->capture(*again, 812.25, true, 5);
  EXPECT_EQ(canonical_text(second), canonical_text(first));

  // The same through the file's text form, where numbers come back as they were written.
  std::optional<Json> read_back = SaveFileForm::decode(SaveFileForm::encode(first));
  ASSERT_TRUE(read_back.has_value());
  ASSERT_EQ(codec->validate(*read_back), "");
  std::unique_ptr<FarmSession> from_file = codec->create_session(*read_back);
  ASSERT_NE(from_file, nullptr);
  // Compared with the first capture, not with the text read back, so a loss in the file form
  // cannot cancel itself out.
  EXPECT_EQ(canonical_text(codec->capture(*from_file, 812.25, true, 5)), canonical_text(first));

  // The rebuilt farm carries on like the played one.
  farm->farming.advance_time(500.0);
  // Advancing both farms alike brings out state that a capture does not show, such as a timer
  // restored wrongly: it would make the two drift apart.
  again->farming.advance_time(500.0);
  EXPECT_EQ(canonical_text(codec->capture(*again, 0, false)),
            canonical_text(codec->capture(*farm, 0, false)));
}

TEST_F(RichFarm, CaptureMetadata) {
  std::unique_ptr<FarmSession> farm = play();
  Json data = codec->capture(*farm, 1.0, false);
  EXPECT_EQ(data["schema_version"], 22);
  EXPECT_EQ(data["layout"], codec->layout_block());
  EXPECT_EQ(data["saved_at_unix"], NOW);
  EXPECT_EQ(data["game_version"], "1.4.2");
  // No speed was passed, so this is the default of the argument.
  EXPECT_EQ(data["speed"], 1);
  EXPECT_EQ(data["manually_paused"], false);
}

TEST_F(RichFarm, EmptyVersionSettingIsDevEverywhere) {
  // Overrides the 1.4.2 from SetUp before the farm is captured.
  codec->set_version_setting("");
  std::unique_ptr<FarmSession> farm = play();
  EXPECT_EQ(codec->capture(*farm, 1.0, false)["game_version"], "dev");
  EXPECT_EQ(codec->game_version(), "dev");
  EXPECT_EQ(FarmSaveCodec::game_version_text(""), "dev");
  EXPECT_EQ(FarmSaveCodec::game_version_text("2.0"), "2.0");
  // The copy must carry the setting along, or a save written through it could name another
  // version.
  auto copy = codec->copy();
  EXPECT_EQ(copy->game_version(), "dev");
}

TEST_F(RichFarm, RefusedDataGivesNoSessionAndIsLeftAlone) {
  std::unique_ptr<FarmSession> farm = play();
  Json data = codec->capture(*farm, 3.0, false);
  // No crop has this id, so the snapshot keeps its form but fails the check.
  data["crops"][0]["plant_id"] = "rose";
  const Json before = data;
  EXPECT_EQ(codec->create_session(data), nullptr);
  EXPECT_EQ(data, before);
  // An array is refused even when it is empty, whereas an empty object means a new farm.
  EXPECT_EQ(codec->create_session(Json::array()), nullptr);
}

// A value just checked is not checked again when a session is built from it unchanged; changed in any
// way after the check, it is checked again and refused as before.
TEST_F(RichFarm, AValueChangedAfterItsCheckIsCheckedAgain) {
  std::unique_ptr<FarmSession> farm = play();
  Json data = codec->capture(*farm, 3.0, false);
  data["stray"] = 1;  // an unknown key: a warning, and still a good save
  ASSERT_EQ(codec->validate(data), "");
  const std::vector<std::string> warnings = codec->warnings;
  ASSERT_EQ(warnings.size(), 1u);
  // Emptied so that the next line can show the warnings being reported again when the session is
  // built, although the check itself is not repeated.
  codec->warnings.clear();
  ASSERT_NE(codec->create_session(data), nullptr);
  EXPECT_EQ(codec->warnings, warnings);

  // The good value is checked again before each altered copy is tried, so that the codec has just
  // accepted something very similar.
  ASSERT_EQ(codec->validate(data), "");
  Json changed = data;
  changed["crops"][0]["plant_id"] = "rose";
  EXPECT_EQ(codec->create_session(changed), nullptr);
  ASSERT_EQ(codec->validate(data), "");
  changed = data;
  // Recognising a checked value must therefore compare types too, not just how the values look
  // when printed.
  changed["crops"][0]["growth_seconds"] = "1";  // the same digit, now a text
  EXPECT_EQ(codec->create_session(changed), nullptr);
}

TEST_F(RichFarm, EmptyDataIsANewFarmWithTheCodecsGiantRules) {
  std::unique_ptr<FarmSession> farm = codec->create_session(Json::object());
  ASSERT_NE(farm, nullptr);
  EXPECT_EQ(farm->economy.get_balance(), world.shop->starting_coins);
  // The session shares the codec's rules; play() relies on this when it expects its giant to form.
  EXPECT_EQ(farm->farming.giant_rules, codec->giant_rules());
}

TEST_F(RichFarm, SoilCaptureIsReusedAsACopyWhileTheSoilIsUnchanged) {
  std::unique_ptr<FarmSession> farm = play();
  Json first = codec->capture(*farm, 1.0, false);
  // Made in the returned snapshot, so it would show up in the second capture if the reused soil
  // were handed out by reference.
  first["soil_cells"][0]["fertility"] = 3;  // a change to one snapshot must not reach the next
  Json second = codec->capture(*farm, 1.0, false);
  EXPECT_NE(second["soil_cells"][0]["fertility"], 3);

  // A soil change is seen at once.
  ASSERT_EQ(farm->farming.till({10, 16}), FarmingSystem::TillResult::SUCCESS);
  Json third = codec->capture(*farm, 1.0, false);
  // One newly tilled cell adds exactly one soil record.
  EXPECT_EQ(third["soil_cells"].size(), second["soil_cells"].size() + 1);
  EXPECT_EQ(third["soil_cells"], codec->capture(*farm, 1.0, false, 1, false)["soil_cells"]);
}

TEST_F(RichFarm, SoilCacheBelongsToOneGrid) {
  std::unique_ptr<FarmSession> farm = play();
  const Json played = codec->capture(*farm, 1.0, false);
  // The played farm has to be gone before the next one is built, because only then can its address
  // be used again.
  farm.reset();
  // A fresh grid may land at the freed address with the same soil revision; it must not get the old capture.
  std::unique_ptr<FarmSession> fresh = std::make_unique<FarmSession>(
      world.grid, world.registry, world.shop, world.land, Json::object(), world.progression);
  const Json captured = codec->capture(*fresh, 1.0, false);
  // A section used on its own knows nothing of the codec's reuse and gives the soil as it really
  // is. It has to be configured before it can capture.
  SoilSaveSection soil;
  soil.configure(world.grid, world.registry, world.shop, world.land, world.progression);
  EXPECT_EQ(captured["soil_cells"], soil.capture(*fresh)["soil_cells"]);
  // Without this difference the comparison above could not tell the old soil from the new.
  EXPECT_NE(captured["soil_cells"], played["soil_cells"]);
}

TEST_F(RichFarm, WorkerCopySharesNoMutableState) {
  std::unique_ptr<FarmSession> farm = play();
  Json data = codec->capture(*farm, 1.0, false);
  // The unknown key leaves one warning on the main codec, by which a shared list would be noticed.
  data["stray"] = 1;
  ScopedLogCapture log;
  ASSERT_EQ(codec->validate(data), "");
  ASSERT_EQ(codec->warnings.size(), 1u);

  std::unique_ptr<SaveValidator> worker = codec->worker_copy();
  // The copy comes back as the general validator type, so it is cast to look inside.
  auto* copy = dynamic_cast<FarmSaveCodec*>(worker.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->warnings.empty());
  // The catalog and the giant rules are shared by both codecs; it is the warnings and the
  // historical codec that each has for itself.
  EXPECT_EQ(copy->registry(), codec->registry());
  EXPECT_EQ(copy->giant_rules(), codec->giant_rules());
  EXPECT_EQ(copy->is_frozen(), codec->is_frozen());
  // This snapshot has no stray key, so the worker has nothing to warn about; a list shared with it
  // would not stay at one entry as the next line demands.
  EXPECT_EQ(worker->validate(codec->capture(*farm, 1.0, false)), "");
  EXPECT_EQ(codec->warnings.size(), 1u) << "the copy's validation leaves the main codec's warnings alone";
  // The historical codec also validates and collects warnings, so sharing it would let two threads
  // meet there.
  EXPECT_NE(&copy->historical_codec(), &codec->historical_codec());
}

TEST_F(RichFarm, HistoricalIslandCodecIsBuiltOnceAndFrozen) {
  FarmSaveCodec& historical = codec->historical_codec();
  EXPECT_NE(&historical, codec.get());
  // The same address on a second call: it is built once and then kept, so references to it stay
  // good while the codec lives.
  EXPECT_EQ(&historical, &codec->historical_codec());
  EXPECT_TRUE(historical.is_frozen());
  // The historical codec answers with itself, which ends the chain instead of building yet another
  // one.
  EXPECT_EQ(&historical.historical_codec(), &historical);
  EXPECT_EQ(historical.land()->placeables, world.land->placeables) << "the running catalog reads old saves";
  EXPECT_EQ(historical.grid_config()->width, 20);
  auto old = world.make_old_codec();
  EXPECT_EQ(&old->historical_codec(), old.get());
}

TEST(FarmSaveCodecOldLand, CaptureHasSchemaTwoAndNoIslandKeys) {
  SaveWorld world;
  auto codec = world.make_old_codec();
  // Built directly on the old grid and land, with a registry of its own, instead of through the
  // codec.
  FarmSession farm(world.old_grid, ContentRegistry::create(world.content), world.shop, world.old_land,
                   Json::object(), world.progression);
  // Puts something into the tilled cells, so the capture is not that of an untouched farm.
  ASSERT_EQ(farm.farming.till({0, 0}), FarmingSystem::TillResult::SUCCESS);
  const Json data = codec->capture(farm, 5.0, false, 2);
  EXPECT_EQ(data["schema_version"], 2);
  for (const char* key :
       {"saved_at_unix", "game_version", "soil_cells", "giants", "objects", "discoveries"}) {
    EXPECT_FALSE(data.contains(key)) << key;
  }
  for (const char* key : {"layout", "coins", "elapsed_seconds", "manually_paused", "speed", "unlocked_areas",
                          "tilled_cells", "crops"}) {
    EXPECT_TRUE(data.contains(key)) << key;
  }
  // Leaving those keys out is no fault at this schema: the codec accepts its own capture.
  EXPECT_EQ(codec->validate(data), "");
}

}  // namespace
}  // namespace brotelia

namespace brotelia {
namespace {

// A farm of the island of schemas 3 to 21, captured by a codec that runs on that island itself.
struct HistoricalIsland : ::testing::Test {
  SaveWorld world;
  std::unique_ptr<FarmSaveCodec> running = world.make_codec();
  // Runs on the packaged grid and land of the old island, so it captures such a farm directly and
  // nothing has to be migrated first.
  std::unique_ptr<FarmSaveCodec> v21 =
      std::make_unique<FarmSaveCodec>(PackagedSaveRecords::v21_grid(), world.registry, world.shop,
                                      PackagedSaveRecords::v21_land(), world.progression);

  // Takes a new farm from the old island, relabels it as schema 16 and removes the keys listed
  // below, two of which become a requirement only later. Erasing a key that is not there does
  // nothing.
  Json schema_16() {
    Json data = v21->capture(*v21->create_session(), 0.0, false);
    data["schema_version"] = 16;
    for (const char* key :
         {"saved_at_unix", "game_version", "giants", "animals", "achievements", "objectives"}) {
      data.erase(key);
    }
    return data;
  }
};

TEST_F(HistoricalIsland, OlderIslandSavesAreReadOnTheIslandOfTheirTime) {
  EXPECT_EQ(&v21->historical_codec(), v21.get());
  const Json data = schema_16();
  EXPECT_EQ(v21->validate(data), "") << "schema 16 needs no save date or game version";
  // The running codec is set up for the new island, so it can accept this layout only by handing
  // the data to its historical codec.
  EXPECT_EQ(running->validate(data), "");
  Json later = data;
  // Only the number changes. From schema 17 a save date is required, and this data has none.
  later["schema_version"] = 17;
  EXPECT_EQ(running->validate(later), "Data de salvamento inválida.");
  // Schema 22 is read on the running island. The save date is still missing, but the layout is
  // checked first and decides the message.
  later["schema_version"] = 22;
  EXPECT_EQ(running->validate(later), "Layout da fazenda incompatível.");
}

TEST_F(HistoricalIsland, FirstFarmSavesAreReadOnTheFirstFarm) {
  auto old_codec = world.make_old_codec();
  FarmSession farm(world.old_grid, ContentRegistry::create(world.content), world.shop, world.old_land,
                   Json::object(), world.progression);
  Json data = old_codec->capture(farm, 0.0, false);
  // The capture is of schema 2; relabelled as 1, it is still read on the first farm.
  data["schema_version"] = 1;
  EXPECT_EQ(running->validate(data), "");
  data["coins"] = -5;
  EXPECT_EQ(running->validate(data), "Saldo inválido.");
  data["stray"] = true;
  // Coins are made valid again, so the stray key is the only oddity left and it costs a warning,
  // not the save.
  data["coins"] = 5;
  EXPECT_EQ(running->validate(data), "");
  // Exactly one, although validate has now run three times on this codec.
  EXPECT_EQ(running->warnings.size(), 1u) << "the warnings of the first-farm codec are taken over";
}

// The orders come from one table of sections: a wrong place in it would silently validate or restore a
// section before the ones it reads.
TEST(FarmSaveCodecSections, ValidationAndRestoreFollowTheFixedOrders) {
  // Validation puts the objects after grid, crops and soil; the restore order below puts them
  // before all three. The two lists hold the same 18 keys and cannot be derived from each other.
  const std::vector<std::string> validation = {
      "economy", "clock",       "expansion",    "progression", "hotbar",  "inventory",
      "market",  "grid",        "crops",        "soil",        "objects", "processing",
      "orders",  "tool_levels", "achievements", "objectives",  "giants",  "animals"};
  const std::vector<std::string> restore = {
      "economy",     "expansion", "objects", "grid",         "inventory",  "crops",
      "soil",        "giants",    "market",  "progression",  "processing", "orders",
      "tool_levels", "hotbar",    "clock",   "achievements", "objectives", "animals"};
  EXPECT_EQ(FarmSaveCodec::section_order(), validation);
  EXPECT_EQ(FarmSaveCodec::restore_order(), restore);
  // Going through one list covers both, since they name the same sections. The key comparison
  // catches a table entry that builds the wrong section.
  for (const std::string& key : validation) {
    std::unique_ptr<SaveSection> section = FarmSaveCodec::make_section(key);
    ASSERT_NE(section, nullptr) << key;
    EXPECT_EQ(section->key, key);
  }
  // An unknown key gives a null pointer, not an exception, so callers have to check the result.
  EXPECT_EQ(FarmSaveCodec::make_section("weather"), nullptr);
}

}  // namespace
}  // namespace brotelia
