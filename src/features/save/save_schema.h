#pragma once
// Every change of the save file's shape, in the order they shipped. A save's "schema_version" is the
// number of the last change it carries, so "from schema N on" reads `schema >= SaveSchema::NAME`.
// A new shape takes the next number here, named for what it changed, with a migration step from the
// one before it; a number once shipped never changes meaning.
#include <cstdint>

namespace brotelia {

struct SaveSchema {
  // The first farm on the old non-island land: every owned cell is a bed.
  static constexpr std::int64_t FIRST_FARM = 1;
  // Beds are tilled by hand: "tilled_cells". The last shape written on the old non-island land.
  static constexpr std::int64_t TILLING = 2;
  // The first island, with four big lots and fence posts two cells wide.
  static constexpr std::int64_t ISLAND = 3;
  // The big east and south lots split in two; fence posts one cell wide. The island of this shape
  // stands until ANIMALS.
  static constexpr std::int64_t SPLIT_LOTS = 4;
  // The market queue is saved: "market" with a queue-wide sale progress.
  static constexpr std::int64_t MARKET = 5;
  // The market stall is an island object, and each lot keeps its own sale progress.
  static constexpr std::int64_t STALL_OBJECT = 6;
  // Growth ages beyond a crop's growth time, once kept by two crops that grew longer, are cut.
  static constexpr std::int64_t SHORTER_GROWTH = 7;
  // The hotbar slots: "hotbar".
  static constexpr std::int64_t HOTBAR = 8;
  // The player's experience: "progression".
  static constexpr std::int64_t PROGRESSION = 9;
  // Soil records ("soil_cells"), item qualities in stack keys, and fertiliser on the hotbar.
  static constexpr std::int64_t SOIL_AND_QUALITY = 10;
  // Each crop keeps the seed of its quality roll: "quality_seed".
  static constexpr std::int64_t QUALITY_SEED = 11;
  // Buildings: placed instances, the storage depot and the next serial, in place of the anchor map.
  static constexpr std::int64_t BUILDINGS = 12;
  // The rewards already paid: "rewards".
  static constexpr std::int64_t REWARDS = 13;
  // Processing queues: "processing".
  static constexpr std::int64_t PROCESSING = 14;
  // The order board: "orders".
  static constexpr std::int64_t ORDERS = 15;
  // Tool levels ("tool_levels"), and any hotbar item in place of seeds and fertiliser only.
  static constexpr std::int64_t TOOL_LEVELS = 16;
  // When and by which game version the file was written: "saved_at_unix", "game_version".
  static constexpr std::int64_t SAVE_STAMP = 17;
  // The achievements ledger: "achievements".
  static constexpr std::int64_t ACHIEVEMENTS = 18;
  // The objective chain and first-time tips: "objectives", "first_time_tips".
  static constexpr std::int64_t OBJECTIVES = 19;
  // Giant crops: "giants".
  static constexpr std::int64_t GIANTS = 20;
  // Animal husbandry: "animals". The last shape on the island of SPLIT_LOTS.
  static constexpr std::int64_t ANIMALS = 21;
  // The island grew a ring of new lots on every side: every saved cell moved inside the bigger grid.
  static constexpr std::int64_t OUTER_RING = 22;

  // What a capture writes on island land.
  static constexpr std::int64_t CURRENT = OUTER_RING;
  // What a capture writes on the old non-island land, the last shape it had.
  static constexpr std::int64_t OLD_LAND = TILLING;
};

}  // namespace brotelia
