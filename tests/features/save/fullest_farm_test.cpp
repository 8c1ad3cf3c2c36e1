// The fullest farm a player can reach must always fit in a save file, and must come back whole: the
// building rules allow 4096 objects, kinds whose objects carry queues, animals or goods stop at their
// own limits, and the island holds 1024 planted cells, so this bounds every save.
#include "../../../bench/fullest_farm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "features/save/save_file_form.h"

namespace brotelia {
namespace {

// Bytes each top-level key takes in the file, largest first, for the message of a farm that does not fit.
std::string weight_by_key(const Json& snapshot) {
  std::vector<std::pair<std::size_t, std::string>> weights;
  for (const auto& [key, value] : snapshot.items()) {
    weights.emplace_back(SaveFileForm::encode(Json::object({{key, value}})).size(), key);
  }
  std::sort(weights.rbegin(), weights.rend());
  std::ostringstream text;
  for (const auto& [bytes, key] : weights) text << "  " << key << ": " << bytes << " bytes\n";
  return text.str();
}

class FullestFarm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fullest::PackagedConfig& config = fullest::PackagedConfig::get();
    ASSERT_TRUE(config.ok()) << config.error;
    outcome = new fullest::Outcome();
    farm = fullest::build_fullest_farm(config, {}, outcome).release();
    codec = fullest::fixed_codec(config).release();
    snapshot = new Json(codec->capture(*farm, 86400.123456789, false, 5));
  }
  static void TearDownTestSuite() {
    delete snapshot;
    delete codec;
    delete farm;
    delete outcome;
  }

  static inline fullest::Outcome* outcome = nullptr;
  static inline FarmSession* farm = nullptr;
  static inline FarmSaveCodec* codec = nullptr;
  static inline Json* snapshot = nullptr;
};

TEST_F(FullestFarm, IsAsFullAsTheRulesAllow) {
  EXPECT_EQ(outcome->problem, "");
  EXPECT_EQ(outcome->placed + outcome->stored, static_cast<std::int64_t>(BuildSystem::MAX_INSTANCES));
  for (const Ref<PlaceableDefinition>& kind : farm->registry->get_placeables()) {
    if (kind->max_owned == 0) continue;
    EXPECT_EQ(farm->grid.objects()->count_of_kind(kind->id), static_cast<std::size_t>(kind->max_owned))
        << kind->id;
  }
  EXPECT_EQ(outcome->crops, farm->grid.width() * farm->grid.depth());
  EXPECT_EQ(farm->progression.level(), fullest::PackagedConfig::get().progression->max_level);
  EXPECT_EQ(static_cast<std::int64_t>(farm->orders.active_orders().size()), farm->orders.slot_count());
  EXPECT_EQ(farm->orders.slot_count(), OrderBoard::TIER_SLOTS.back());
  for (const Ref<ToolDefinition>& tool : farm->registry->get_tools()) {
    EXPECT_EQ(farm->tool_upgrades.next(tool->id), nullptr) << tool->id;
  }
  EXPECT_EQ(farm->inventory.get_stacks().size(), farm->registry->get_items().size() * ItemQuality::COUNT);
  // Every crop kind stands on the island.
  for (const Ref<PlantDefinition>& crop : farm->registry->get_crops()) {
    bool found = false;
    for (const Json& entry : (*snapshot)["crops"]) found = found || entry["plant_id"] == crop->id;
    EXPECT_TRUE(found) << crop->id;
  }
}

TEST_F(FullestFarm, FitsInASaveFile) {
  ASSERT_EQ(codec->validate(*snapshot), "");
  EXPECT_TRUE(codec->warnings.empty());
  const std::string text = SaveFileForm::encode(*snapshot);
  EXPECT_LE(text.size(), SaveFileForm::MAX_BYTES)
      << "the fullest farm needs " << text.size() << " bytes, " << text.size() - SaveFileForm::MAX_BYTES
      << " over the limit of " << SaveFileForm::MAX_BYTES << ":\n"
      << weight_by_key(*snapshot);
  std::optional<Json> decoded = SaveFileForm::decode(text);
  ASSERT_TRUE(decoded.has_value());
  // The file reads back to the same farm (compared in the file form, whose key order is fixed).
  EXPECT_TRUE(SaveFileForm::encode(*decoded) == text);
}

TEST_F(FullestFarm, ComesBackWhole) {
  std::unique_ptr<FarmSession> restored = codec->create_session(*snapshot);
  ASSERT_NE(restored, nullptr);
  const FarmSession::SavedClock clock = restored->saved_clock;
  const Json again = codec->capture(*restored, clock.elapsed_seconds, clock.manually_paused, clock.speed);
  for (const auto& [key, value] : snapshot->items()) {
    EXPECT_EQ(again.value(key, Json()), value) << key;
  }
  EXPECT_EQ(again.size(), snapshot->size());
}

}  // namespace
}  // namespace brotelia
