#pragma once
// One animal species: where it lives, what it eats, what it gives and how its model moves.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json.h"
#include "features/content/asset_checker.h"

namespace brotelia {

class RecordReader;

struct AnimalDefinition {
  static constexpr std::string_view RECORD_TYPE = "AnimalDefinition";
  static constexpr std::size_t MAX_FEEDS = 16;
  static constexpr std::int64_t MAX_MEAL_UNITS = 999;
  static constexpr double MAX_MEAL_SECONDS = 1e9;

  std::string id;
  std::string display_name;
  std::int64_t unlock_level = 1;
  // Coins for one animal; 0 = free.
  std::int64_t price = 0;
  // The placeable (category "animal") the species lives in.
  std::string shelter_id;
  // Feed item id -> {"qty": feeder units per meal, "seconds": meal duration}. Kept as authored so that
  // is_valid can judge every shape; the order is the preference order when a meal starts.
  Json feeds = Json::object();
  std::string product_id;
  std::int64_t product_quantity = 1;
  // Every this-many-th completed meal also yields one `manure_id`; 0 = never.
  std::int64_t manure_every = 0;
  std::string manure_id = "manure";
  // Optional model for the 3D animal view; empty = none.
  std::string scene;
  double walk_speed = 0.38;
  double hop_height = 0.025;
  double roam = 0.45;

  // Units one meal of that feed takes; 0 when the item is not a feed of the species.
  std::int64_t feed_quantity(std::string_view item_id) const;
  // Meal duration in game seconds for that feed; 0 when it is not a feed.
  double feed_seconds(std::string_view item_id) const;
  bool eats(std::string_view item_id) const { return feed_quantity(item_id) > 0; }

  // The model reference is judged by `assets` (the packaged-form check unless a test passes its own).
  bool is_valid(const AssetChecker& assets = default_asset_checker()) const;
  static AnimalDefinition from_record(RecordReader& reader);
};

}  // namespace brotelia
