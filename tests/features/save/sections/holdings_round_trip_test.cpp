// A farm played through the rules, captured, checked and loaded again: every holdings and progress
// record comes back exactly as it was captured.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/save/farm_save_codec.h"
#include "features/save/sections/achievements_save_section.h"
#include "features/save/sections/objectives_save_section.h"
#include "features/save/sections/section_fixture.h"

namespace brotelia {
namespace {

using namespace section_test;

// The final comparison walks this list, so a record whose key is not here can change in a round
// trip without failing the test.
const std::vector<std::string> HOLDINGS_KEYS = {"progression",  "rewards",    "hotbar", "inventory",
                                                "market",       "processing", "orders", "tool_levels",
                                                "achievements", "objectives", "animals"};

// Sections the codec does not make yet, captured and restored here in its place.
std::vector<std::unique_ptr<SaveSection>> unregistered() {
  // Each section is asked for by name and joins the list only if the codec returns nothing for it.
  // Once the codec makes one itself, it drops out here, so it is neither captured nor restored
  // twice.
  std::vector<std::unique_ptr<SaveSection>> out;
  if (!FarmSaveCodec::make_section("achievements")) out.push_back(make<AchievementsSaveSection>());
  if (!FarmSaveCodec::make_section("objectives")) out.push_back(make<ObjectivesSaveSection>());
  return out;
}

// Scans row by row, x fastest, and returns the first cell the building rules accept. The answer
// depends on the land already bought and on what already stands there, so look again before each
// placement. With no room left it returns nullopt.
std::optional<Cell> free_cell_for(FarmSession& farm, const Ref<PlaceableDefinition>& kind) {
  for (int z = 0; z < farm.grid.depth(); ++z)
    for (int x = 0; x < farm.grid.width(); ++x)
      if (farm.buildings.can_place(kind, {x, z})) return Cell{x, z};
  return std::nullopt;
}

// Returns the id of the placed building, which the other systems take as their handle, or an empty
// string after a recorded failure. EXPECT is used because gtest's ASSERT macros return without a
// value and so cannot stand in a function that returns one.
std::string build(FarmSession& farm, const std::string& def_id) {
  Ref<PlaceableDefinition> kind = config().land->placeables->find(def_id);
  EXPECT_TRUE(kind) << def_id;
  if (!kind) return "";
  std::optional<Cell> cell = free_cell_for(farm, kind);
  EXPECT_TRUE(cell) << def_id;
  return cell ? farm.buildings.place(kind, *cell) : "";
}

// A failed ASSERT leaves only this helper; the caller carries on with the next stock.
void stock(FarmSession& farm, const std::string& id, std::int64_t amount, int quality = ItemQuality::NORMAL) {
  ASSERT_TRUE(farm.inventory.add(farm.registry->get_item(id), amount, true, quality)) << id;
}

// Land bought, buildings placed, goods queued, sold, processed and upgraded: only rule operations.
std::unique_ptr<FarmSession> played_farm(FarmSaveCodec& codec) {
  // A failed EXPECT below does not stop the play, so the first reported failure is the one to
  // read: later steps build on earlier ones.
  auto farm = codec.create_session();
  EXPECT_TRUE(farm->progression.add_xp(xp_of(12), "objective"));
  EXPECT_EQ(farm->economy.earn(20000), true);
  EXPECT_EQ(farm->expansion.purchase("east"), ExpansionSystem::Result::SUCCESS);

  stock(*farm, "carrot_seed", 4);
  stock(*farm, "carrot", 30);
  // Gold carrots are kept as a stack of their own under the key "carrot@gold", next to the 30
  // plain ones.
  stock(*farm, "carrot", 6, ItemQuality::GOLD);
  stock(*farm, "wood", 40);
  stock(*farm, "brick", 12);
  stock(*farm, "stone", 10);
  stock(*farm, "milk", 6);
  stock(*farm, "animal_feed", 10);
  stock(*farm, "fertilizer", 2);

  // The returned id ties the recipes to this dairy. Two are queued, so the processing record has a
  // queue to keep and not just one job.
  const std::string dairy = build(*farm, "dairy");
  EXPECT_TRUE(farm->processor.enqueue(dairy, "dairy_cheese"));
  EXPECT_TRUE(farm->processor.enqueue(dairy, "dairy_cheese"));
  const std::string coop = build(*farm, "chicken_coop");
  EXPECT_TRUE(farm->animals.buy(coop, "chicken"));
  const std::string stand = build(*farm, "market_stand");
  EXPECT_TRUE(farm->tool_upgrades.upgrade("hoe"));

  // Seven plain carrots and two of the six gold ones go out, which leaves both kinds in the barn
  // for the inventory record.
  EXPECT_TRUE(farm->market.send_items("carrot", 7));
  EXPECT_TRUE(farm->market.send_items("carrot@gold", 2));
  // Selecting the new stand before sending wood gives the market record a second stall. Without
  // this step the check for "stalls" in the test would fail.
  farm->market.select(stand);
  EXPECT_TRUE(farm->market.send_items("wood", 3));
  // Time is moved by hand in fixed amounts, so the records hold work in progress and the run does
  // not depend on a real clock.
  farm->market.advance(2.5);
  farm->processor.advance(30.0);
  farm->animals.advance(15.0);
  farm->orders.advance(1.0);
  return farm;
}

TEST(HoldingsRoundTrip, PlayedFarmLoadsBackToTheSameRecords) {
  const packaged::PackagedConfig& c = config();
  FarmSaveCodec codec(c.grid, c.registry, c.shop, c.land, c.progression, FarmSaveCodec::Providers{},
                      c.giants);
  auto farm = played_farm(codec);
  // The second capture uses the same arguments, so a difference between the two can only come from
  // the farm.
  Json saved = codec.capture(*farm, 100.0, false);
  // Whatever the codec does not register yet is captured through the section itself.
  for (const auto& section : unregistered()) {
    saved.update(section->capture(*farm));
  }
  // Presence has to be settled here: indexing a non-const Json object with a missing key inserts
  // null, so a key absent from both captures would compare equal at the end.
  for (const std::string& key : HOLDINGS_KEYS) ASSERT_TRUE(saved.contains(key)) << key;
  // The play reached what the records can hold.
  ASSERT_EQ(saved["rewards"]["areas"], Json::array({"east"}));
  ASSERT_FALSE(saved["market"]["lots"].empty());
  ASSERT_TRUE(saved["market"].contains("stalls"));
  ASSERT_EQ(saved["tool_levels"]["hoe"], 2);
  ASSERT_TRUE(saved["inventory"].contains("carrot@gold"));
  ASSERT_FALSE(saved["processing"].empty());
  ASSERT_FALSE(saved["animals"].empty());
  // Four empty slots are what a farm without seeds would give, so at least one must be filled for
  // the comparison to mean something.
  ASSERT_NE(saved["hotbar"], Json::array({"", "", "", ""}));

  // Through JSON text, as a file gives it back.
  const Json reread = Json::parse(saved.dump());
  // An empty string means the save is accepted; otherwise the message itself shows up in the
  // failure.
  ASSERT_EQ(codec.validate(reread), "");
  auto loaded = codec.create_session(reread);
  ASSERT_TRUE(loaded);
  for (const auto& section : unregistered()) {
    // These sections are restored only after the codec has built the session, because they write
    // into a live farm.
    section->restore(*loaded, section->read(reread));
  }
  Json again = codec.capture(*loaded, 100.0, false);
  for (const auto& section : unregistered()) {
    again.update(section->capture(*loaded));
  }
  for (const std::string& key : HOLDINGS_KEYS) {
    SCOPED_TRACE(key);
    // EXPECT rather than ASSERT, so one run names each record that differs.
    EXPECT_EQ(again[key], saved[key]);
  }
  // Compares the live slots as well, without going through the capture code.
  EXPECT_EQ(loaded->hotbar_slots, farm->hotbar_slots);
}

}  // namespace
}  // namespace brotelia
