#pragma once
// One kind of object that can stand on the island grid: buildings, shelters, decorations, landmarks and
// wild objects, with their upgrade steps and the per-level values derived from them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_amounts.h"
#include "features/buildings/placeable_upgrade.h"
#include "features/content/asset_checker.h"
#include "features/content/record_loader.h"
#include "features/grid/cell.h"

namespace brotelia {

struct PlaceableDefinition {
  static constexpr std::string_view RECORD_TYPE = "PlaceableDefinition";

  // Cells covered without rotation: x = width along x, y = depth along z.
  struct Footprint {
    int x = 1;
    int y = 1;
    friend constexpr bool operator==(const Footprint&, const Footprint&) = default;
  };

  static constexpr int MAX_FOOTPRINT_SIDE = 64;
  static constexpr int MAX_QUEUE_SIZE = 64;
  static constexpr int MAX_CLEAR_HITS = 10;
  // The building rules' limit of objects, the highest limit a kind may set for itself.
  static constexpr std::int64_t MAX_OWNED = 4096;
  static constexpr std::array<std::string_view, 5> CATEGORIES = {"production", "animal", "decoration",
                                                                 "landmark", "wild"};
  // Tool actions that can clear wild objects.
  static constexpr std::array<std::string_view, 3> CLEAR_ACTIONS = {"sickle", "chop", "mine"};
  // Processor ids that open the barn, market stall and order board screens instead of a recipe queue.
  static constexpr std::array<std::string_view, 3> PANEL_IDS = {"barn", "market", "orders"};

  std::string id;
  std::string display_name;
  std::string scene;  // model at level 1
  Footprint footprint;
  double scale = 1.0;
  std::string category = "decoration";
  std::int64_t cost_coins = 0;
  ItemAmounts cost_materials;
  std::int64_t unlock_level = 1;
  bool movable = true;
  std::string wind_profile;
  std::string processor_id;
  int queue_size = 1;  // queue length of a production building, or animal capacity of a shelter, at level 1
  std::string inspect_name;
  std::vector<Ref<PlaceableUpgrade>> upgrades;
  bool granted = false;
  std::string clear_action;  // empty: cannot be cleared
  int clear_hits = 1;
  ItemAmounts clear_yield;
  // Placed plus stored instances a farm may hold of this kind; 0: only the building rules' own limit.
  // Kinds whose instances carry queues, animals or lots set one, so the fullest farm fits in a save.
  std::int64_t max_owned = 0;

  // The scenes must be models the checker can instantiate.
  bool is_valid(const AssetChecker& assets = default_asset_checker()) const;
  // Coins from 0 to the wallet cap; material keys valid identifiers with quantities 1 to the stack cap.
  static bool valid_cost(std::int64_t coins, const ItemAmounts& materials);

  // Levels run from 1 to upgrades.size() + 1; level L has passed the first L - 1 steps.
  int max_level() const { return static_cast<int>(upgrades.size()) + 1; }
  const std::string& scene_at(int level) const;
  int queue_size_at(int level) const;
  int market_slots_at(int level, int base) const;
  int slot_capacity_at(int level, int base) const;

  // Quarter turns. Fences never turn; immovable kinds only stand unturned.
  bool can_rotate() const;
  bool valid_rotation(std::int64_t turns) const;
  Footprint rotated_footprint(int turns = 0) const;
  // Where footprint cell (x, z) lands in the rotated footprint.
  Cell rotated_cell(Cell cell, int turns) const;
  bool opens_panel() const;
  const std::string& shown_inspect_name() const { return inspect_name.empty() ? display_name : inspect_name; }

  // Coin value of a cost: coins plus each material's quantity times its unit price, in 64 bits and
  // saturated at MAX_VALUE, so a large authored cost can never wrap into a small or negative value.
  using UnitPrice = std::function<std::int64_t(const std::string& item_id)>;
  static std::int64_t cost_value(std::int64_t coins, const ItemAmounts& materials,
                                 const UnitPrice& unit_price);
  std::int64_t build_cost_value(const UnitPrice& unit_price) const;

  static PlaceableDefinition from_record(RecordReader& reader);
};

}  // namespace brotelia
