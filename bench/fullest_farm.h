#pragma once
// The fullest farm the packaged content allows, built on a session of the packaged configuration, for
// the save-size test and the save benchmarks. What a player does in a few steps is played through the
// rules (levels, land, buildings, upgrades, queues, animals, stalls, tools, orders); what would take
// thousands of played hours is put straight into the systems (crop and soil state, full stacks).
//
// Every building goes into storage once it is full: stored buildings keep their queues, animals and
// lots, and the island's cells are then all free for crops, which is the largest save a farm can reach.
// Lake cells are handed back to soil so that every cell of the island is planted: a player cannot drain
// a lake, so this farm is a little larger than any reachable one, never smaller.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/expansion/expansion_config.h"
#include "features/inventory/item_quality.h"
#include "features/save/farm_save_codec.h"
#include "features/save/farm_session.h"
#include "features/save/save_file_form.h"
#include "packaged_config.h"

namespace brotelia::fullest {

using PackagedConfig = packaged::PackagedConfig;

// A codec on the packaged configuration with a fixed clock and version, so every capture is the same.
inline std::unique_ptr<FarmSaveCodec> fixed_codec(const PackagedConfig& config) {
  std::unique_ptr<FarmSaveCodec> codec = config.codec();
  codec->set_time_source([] { return std::int64_t{1700000000}; });
  codec->set_version_setting("1.0.0");
  return codec;
}

// How the farm is filled. The defaults are the fullest farm; smaller plans serve the comparisons.
struct Plan {
  // Objects placed and stored together; the building rules stop at MAX_INSTANCES.
  std::size_t objects = BuildSystem::MAX_INSTANCES;
  // The kind that fills the object count once every kind with a limit of its own stands at that limit
  // and every other buildable kind stands once; "" picks the kind without a limit whose stored entry
  // weighs most (the longest id: such kinds carry no state of their own).
  std::string filler;
};

// What the build did, for the test's messages and the benchmarks' counters.
struct Outcome {
  std::int64_t placed = 0;  // objects still placed
  std::int64_t stored = 0;
  std::int64_t queues = 0;      // processing buildings with entries
  std::int64_t shelters = 0;    // shelters with animals
  std::int64_t stall_lots = 0;  // lots over all market stalls
  std::int64_t crops = 0;
  std::int64_t giants = 0;
  std::string problem;  // "" when every step the rules should take was taken
};

namespace detail {

inline void note(Outcome& out, const std::string& what) {
  if (out.problem.empty()) out.problem = what;
}

// Coins and building materials topped up, so that every purchase below is paid through the rules.
inline void fund(FarmSession& farm) {
  const std::int64_t balance = farm.economy.get_balance();
  if (balance < EconomySystem::MAX_COINS) farm.economy.earn(EconomySystem::MAX_COINS - balance, false, false);
}

inline void stock_up(FarmSession& farm, std::int64_t amount, std::int64_t quality = ItemQuality::NORMAL) {
  for (const Ref<ItemDefinition>& item : farm.registry->get_items()) {
    const std::int64_t have = farm.inventory.get_quantity(ItemQuality::key(item->id, quality));
    if (have < amount && farm.inventory.can_add(item, amount - have, quality)) {
      farm.inventory.add(item, amount - have, false, quality);
    }
  }
}

// The first anchor, row by row, where the kind can stand unturned.
inline std::optional<Cell> free_anchor(const FarmSession& farm, const Ref<PlaceableDefinition>& kind) {
  for (int z = 0; z < farm.grid.depth(); ++z) {
    for (int x = 0; x < farm.grid.width(); ++x) {
      if (farm.buildings.can_place(kind, Cell{x, z})) return Cell{x, z};
    }
  }
  return std::nullopt;
}

inline void upgrade_fully(FarmSession& farm, const std::string& id) {
  while (true) {
    fund(farm);
    stock_up(farm, 1000);
    if (!farm.buildings.upgrade(id)) break;
  }
}

// Fills a placed building the way a player would: a full recipe queue, a full shelter with a full
// feeder, or a lot on every counter of a stall.
inline void fill(FarmSession& farm, const std::string& id, Outcome& out) {
  Ref<PlaceableDefinition> kind = farm.grid.objects()->definition(id);
  if (!kind) return;
  const ContentRegistry& registry = *farm.registry;
  if (kind->processor_id == MarketHub::PROCESSOR_ID) {
    farm.market.select(id);
    MarketQueue& queue = farm.market.queue(id);
    // One stack per counter, the longest keys first: diamond quality of the sellable items.
    std::vector<std::string> stacks;
    for (int quality = ItemQuality::DIAMOND; quality >= ItemQuality::NORMAL; --quality) {
      for (const Ref<ShopOffer>& offer : registry.get_offers()) {
        if (offer->sell_price > 0 && offer->item)
          stacks.push_back(ItemQuality::key(offer->item->id, quality));
      }
    }
    std::stable_sort(stacks.begin(), stacks.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& stack : stacks) {
      if (static_cast<std::int64_t>(queue.lots.size()) >= queue.slot_count) break;
      farm.market.send_items(stack, queue.slot_capacity);
    }
    if (static_cast<std::int64_t>(queue.lots.size()) < queue.slot_count)
      note(out, "a stall kept empty counters");
    return;
  }
  if (kind->category == "animal") {
    for (const Ref<AnimalDefinition>& species : registry.get_animals()) {
      if (species->shelter_id != kind->id) continue;
      while (farm.animals.animals(id).size() < static_cast<std::size_t>(farm.animals.capacity(id))) {
        fund(farm);
        if (!farm.animals.buy(id, species->id)) break;
      }
      for (const auto& [feed, units] : species->feeds.items()) {
        (void)units;
        farm.animals.add_feed(id, feed, AnimalSystem::FEEDER_CAPACITY);
      }
    }
    if (farm.animals.animals(id).size() < static_cast<std::size_t>(farm.animals.capacity(id))) {
      note(out, "a shelter kept room for animals");
    }
    return;
  }
  const auto& panels = PlaceableDefinition::PANEL_IDS;
  if (!kind->processor_id.empty() &&
      std::find(panels.begin(), panels.end(), kind->processor_id) == panels.end()) {
    std::vector<Ref<RecipeDefinition>> recipes = farm.processor.recipes(id);
    // Longest recipe ids first, each in turn, so every recipe of the kind appears.
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const Ref<RecipeDefinition>& a, const Ref<RecipeDefinition>& b) {
                       return a->id.size() > b->id.size();
                     });
    for (std::size_t turn = 0; turn < 64; ++turn) {
      if (farm.processor.queue(id).size() >= static_cast<std::size_t>(farm.processor.capacity(id))) break;
      bool queued = false;
      for (std::size_t k = 0; k < recipes.size() && !queued; ++k) {
        queued = farm.processor.enqueue(id, recipes[(turn + k) % recipes.size()]->id);
      }
      if (!queued) break;
    }
    const bool generator_only = std::all_of(recipes.begin(), recipes.end(),
                                            [](const Ref<RecipeDefinition>& r) { return r->auto_repeat; });
    if (!generator_only &&
        farm.processor.queue(id).size() < static_cast<std::size_t>(farm.processor.capacity(id))) {
      note(out, "a processing queue kept room");
    }
  }
}

// Places a new object of the kind through the rules, upgrades, fills and stores it; "" when refused.
inline std::string build_and_store(FarmSession& farm, const Ref<PlaceableDefinition>& kind, Outcome& out) {
  fund(farm);
  stock_up(farm, 1000);
  std::optional<Cell> anchor = free_anchor(farm, kind);
  if (!anchor) return "";
  const std::string id = farm.buildings.place(kind, *anchor);
  if (id.empty()) return "";
  upgrade_fully(farm, id);
  stock_up(farm, 100000);
  fill(farm, id, out);
  // A short run puts progress on the heads of queues and on meals, as a running farm has them.
  farm.processor.advance(1.2345678901234567);
  farm.animals.advance(1.2345678901234567);
  if (!farm.buildings.remove(id)) note(out, "a full building could not be stored");
  return id;
}

}  // namespace detail

// Builds the fullest farm on a new session of the packaged configuration.
inline std::unique_ptr<FarmSession> build_fullest_farm(const PackagedConfig& config, const Plan& plan = {},
                                                       Outcome* outcome = nullptr) {
  Outcome scratch;
  Outcome& out = outcome ? *outcome : scratch;
  std::unique_ptr<FarmSession> farm =
      config.new_session(Json::object(), packaged::counting_seeds(0x5eed0001u));
  FarmSession& f = *farm;
  const ContentRegistry& registry = *f.registry;
  IslandObjects& objects = *f.grid.objects();

  // Every level, through the experience rules (grants and level coins come with it).
  f.progression.add_xp(
      config.progression->total_xp_for_level(config.progression->max_level) - f.progression.xp(),
      "objective");

  // Every lot, bought in turn; a lot whose neighbours are not owned yet is bought on a later pass.
  for (bool bought = true; bought;) {
    bought = false;
    for (const Ref<LandArea>& area : f.expansion.get_areas()) {
      detail::fund(f);
      if (f.expansion.purchase(area->id) == ExpansionSystem::Result::SUCCESS) bought = true;
    }
  }
  for (const Ref<LandArea>& area : f.expansion.get_areas()) {
    if (!f.grid.is_area_unlocked(area->cells)) detail::note(out, "lot not bought: " + area->id);
  }

  // The wild growth of the bought lots cleared, and the lakes handed back to soil.
  for (const std::string& id : objects.placed_ids()) {
    Ref<PlaceableDefinition> kind = objects.definition(id);
    if (kind && kind->category == "wild" && !f.buildings.clear_wild(id))
      detail::note(out, "wild object stayed");
  }
  for (int z = 0; z < f.grid.depth(); ++z) {
    for (int x = 0; x < f.grid.width(); ++x) {
      if (f.grid.is_water(Cell{x, z})) f.grid.set_soil_type(Cell{x, z}, "common");
    }
  }

  // The buildings that came with the farm, upgraded, filled and stored.
  for (const std::string& id : objects.placed_ids()) {
    detail::upgrade_fully(f, id);
    detail::stock_up(f, 100000);
    detail::fill(f, id, out);
    if (!f.buildings.remove(id)) detail::note(out, "could not store " + id);
  }
  // Every kind with a limit of its own up to that limit, every other kind a player can buy once; then
  // the filler kind up to the object limit.
  Ref<PlaceableDefinition> filler =
      plan.filler.empty() ? nullptr : config.land->placeables->find(plan.filler);
  for (const Ref<PlaceableDefinition>& kind : config.land->placeables->definitions) {
    if (kind->category == "wild" || kind->granted) continue;
    if (plan.filler.empty() && kind->max_owned == 0 && (!filler || kind->id.size() > filler->id.size()))
      filler = kind;
    const std::size_t wanted = static_cast<std::size_t>(std::max<std::int64_t>(kind->max_owned, 1));
    while (objects.count_of_kind(kind->id) < wanted) {
      if (detail::build_and_store(f, kind, out).empty()) {
        detail::note(out, "could not buy " + kind->id);
        break;
      }
    }
  }
  if (!filler) detail::note(out, "no filler kind " + plan.filler);
  while (filler && objects.placed_count() + objects.stored_count() < plan.objects) {
    if (detail::build_and_store(f, filler, out).empty()) break;
  }

  // Every cell tilled through the rules; the crops and the soil each cell has after three harvests
  // put in place directly, every crop kind in turn.
  const auto& crops = registry.get_crops();
  std::vector<std::string> history;
  for (const Ref<PlantDefinition>& crop : crops) history.push_back(crop->id);
  std::stable_sort(history.begin(), history.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  history.resize(std::min<std::size_t>(history.size(), FarmGrid::HISTORY_LENGTH));
  std::size_t index = 0;
  for (int z = 0; z < f.grid.depth(); ++z) {
    for (int x = 0; x < f.grid.width(); ++x, ++index) {
      const Cell cell{x, z};
      if (f.farming.till(cell) != FarmingSystem::TillResult::SUCCESS) {
        detail::note(out, "a cell could not be tilled");
        continue;
      }
      const Ref<PlantDefinition>& crop = crops[index % crops.size()];
      const bool regrows = crop->regrowth_stage != nullptr;
      const double age = crop->growth_duration_seconds * 0.73105857863000490;
      const std::int64_t seed = 4294967295 - static_cast<std::int64_t>(index) * 7919;
      if (!f.farming.restore_crop(cell, crop, true, age, regrows, seed)) {
        detail::note(out, "a crop was refused");
        continue;
      }
      f.grid.restore_soil(cell, f.grid.soil_type_at(cell), 100, 1, history, -1);
      ++out.crops;
    }
  }

  // Every tool at its top level, paid through the rules.
  for (const Ref<ToolDefinition>& tool : registry.get_tools()) {
    for (int step = 0; step < 64; ++step) {
      detail::fund(f);
      detail::stock_up(f, 100000);
      if (!f.tool_upgrades.upgrade(tool->id)) break;
    }
  }

  // Orders delivered until the board has all its slots, then every slot holding an order.
  for (int round = 0; round < 400; ++round) {
    detail::stock_up(f, 100000);
    for (int q = ItemQuality::SILVER; q <= ItemQuality::DIAMOND; ++q) detail::stock_up(f, 100000, q);
    bool full = f.orders.slot_count() >= OrderBoard::TIER_SLOTS.back();
    if (full) {
      const auto active = f.orders.active_orders();
      if (static_cast<std::int64_t>(active.size()) == f.orders.slot_count()) break;
    } else {
      // Room in the wallet for the rewards.
      f.economy.spend(f.economy.get_balance() / 2, false);
      for (const Json& order : f.orders.active_orders()) f.orders.deliver(order);
    }
    f.orders.advance(FarmSession::ORDER_REFRESH_SECONDS);
  }
  if (static_cast<std::int64_t>(f.orders.active_orders().size()) < f.orders.slot_count()) {
    detail::note(out, "an order slot stayed empty");
  }

  // Every stack of the barn, full, and a full wallet.
  for (int q = ItemQuality::NORMAL; q <= ItemQuality::DIAMOND; ++q) {
    detail::stock_up(f, InventorySystem::MAX_QUANTITY, q);
  }
  detail::fund(f);

  out.placed = static_cast<std::int64_t>(objects.placed_count());
  out.stored = static_cast<std::int64_t>(objects.stored_count());
  const Json queues = f.processor.snapshot();
  out.queues = static_cast<std::int64_t>(queues.size());
  out.shelters = static_cast<std::int64_t>(f.animals.snapshot().size());
  const Json market = f.market.snapshot();
  for (const auto& [stall, lots] : market.items()) {
    (void)stall;
    out.stall_lots += static_cast<std::int64_t>(lots.contains("lots") ? lots["lots"].size() : lots.size());
  }
  out.giants = static_cast<std::int64_t>(f.farming.get_giants().size());
  return farm;
}

// The fullest farm built once per process, captured, and its file text, for the save benchmarks.
struct SavedFullestFarm {
  std::unique_ptr<FarmSession> session;
  std::unique_ptr<FarmSaveCodec> codec;
  Json snapshot;
  std::string text;

  static const SavedFullestFarm& get() {
    static const SavedFullestFarm farm = [] {
      SavedFullestFarm f;
      const PackagedConfig& config = PackagedConfig::get();
      f.session = build_fullest_farm(config);
      f.codec = fixed_codec(config);
      f.snapshot = f.codec->capture(*f.session, 86400.123456789, false, 5);
      f.text = SaveFileForm::encode(f.snapshot);
      return f;
    }();
    return farm;
  }
};

}  // namespace brotelia::fullest
