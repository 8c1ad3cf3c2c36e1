#include "features/save/migrations/legacy_migrations.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <set>
#include <utility>

#include "core/caps.h"
#include "core/text.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/farming/plant_definition.h"
#include "features/grid/grid_config.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/progression/progression_config.h"
#include "features/save/farm_save_codec.h"
#include "features/save/farm_session.h"
#include "features/save/packaged_save_records.h"
#include "features/save/save_schema.h"
#include "features/shop/market_queue.h"
#include "features/shop/shop_config.h"
#include "features/shop/shop_offer.h"

namespace brotelia {

namespace {

std::int64_t integer_or(const Json& object, std::string_view key, std::int64_t fallback) {
  const Json* field = find_field(object, key);
  return field ? as_integer(*field).value_or(fallback) : fallback;
}

std::int64_t schema_of(const Json& data) {
  return integer_or(data, "schema_version", 0);
}

double number_or(const Json& object, std::string_view key, double fallback) {
  const Json* field = find_field(object, key);
  return field ? as_number(*field).value_or(fallback) : fallback;
}

bool boolean_or(const Json& object, std::string_view key, bool fallback = false) {
  const Json* field = find_field(object, key);
  return field && field->is_boolean() ? field->get<bool>() : fallback;
}

Cell cell_of(const Json& record) {
  return Cell{static_cast<int>(integer_or(record, "x", 0)), static_cast<int>(integer_or(record, "z", 0))};
}

bool holds_text(const Json& list, std::string_view text) {
  if (!list.is_array()) return false;
  return std::any_of(list.begin(), list.end(), [&](const Json& entry) {
    return entry.is_string() && entry.get<std::string>() == text;
  });
}

void remove_text(Json& list, std::string_view text) {
  if (!list.is_array()) return;
  Json kept = Json::array();
  for (Json& entry : list) {
    if (!(entry.is_string() && entry.get<std::string>() == text)) kept.push_back(std::move(entry));
  }
  list = std::move(kept);
}

void move_cells(Json& data, std::string_view key, int dx, int dz) {
  auto list = data.find(std::string(key));
  if (list == data.end() || !list->is_array()) return;
  for (Json& entry : *list) {
    if (!entry.is_object()) continue;
    entry["x"] = integer_or(entry, "x", 0) + dx;
    entry["z"] = integer_or(entry, "z", 0) + dz;
  }
}

// The split of schema 4: whoever owned the big east or south lot of schema 3 owns both of its halves.
void append_split_areas(Json& data) {
  Json& owned = data["unlocked_areas"];
  if (!owned.is_array()) owned = Json::array();
  if (holds_text(owned, "east") && !holds_text(owned, "east_lower")) owned.push_back("east_lower");
  if (holds_text(owned, "south") && !holds_text(owned, "south_right")) owned.push_back("south_right");
}

Json empty_legacy_market() {
  return Json{{"lots", Json::array()}, {"elapsed", 0.0}};
}

}  // namespace

LegacyMigrations::LegacyMigrations(Ref<GridConfig> grid, std::shared_ptr<const ContentRegistry> registry,
                                   Ref<ShopConfig> shop, Ref<ExpansionConfig> land,
                                   Ref<ProgressionConfig> progression, Json layout, Capture capture)
    : _grid(std::move(grid)),
      _registry(std::move(registry)),
      _shop(std::move(shop)),
      _land(std::move(land)),
      _progression(std::move(progression)),
      _layout(std::move(layout)),
      _capture(std::move(capture)) {}

// ---- steps ----

Json LegacyMigrations::migrate_v1_to_v2(Json& data) const {
  // Schema 1 had no tilling: every owned cell was a bed.
  const Json layout = data.value("layout", Json::object());
  const std::int64_t width = integer_or(layout, "width", 0);
  const std::int64_t depth = integer_or(layout, "depth", 0);
  const Json owned = data.value("unlocked_areas", Json::array());
  std::vector<Json> areas;
  if (const Json* list = find_field(layout, "areas"); list && list->is_array()) {
    for (const Json& area : *list) {
      const Json* id = find_field(area, "id");
      if (id && id->is_string() && holds_text(owned, id->get<std::string>())) areas.push_back(area);
    }
  }
  Json tilled = Json::array();
  for (std::int64_t z = 0; z < depth; ++z) {
    for (std::int64_t x = 0; x < width; ++x) {
      const bool inside = std::any_of(areas.begin(), areas.end(), [&](const Json& area) {
        const std::int64_t ax = integer_or(area, "x", 0);
        const std::int64_t az = integer_or(area, "z", 0);
        return x >= ax && z >= az && x < ax + integer_or(area, "width", 0) &&
               z < az + integer_or(area, "depth", 0);
      });
      if (inside) tilled.push_back(Json{{"x", x}, {"z", z}});
    }
  }
  data["tilled_cells"] = std::move(tilled);
  data["schema_version"] = SaveSchema::TILLING;
  return data;
}

Json LegacyMigrations::migrate_v2_to_v3(Json& data) const {
  Json upgraded = island_upgrade(data);
  if (upgraded.empty()) return upgraded;
  // Schema 3 still had the first island's four big lots and four fence posts of double width.
  Json areas = Json::array();
  if (const Ref<ExpansionConfig>& land = PackagedSaveRecords::v3_land()) {
    for (const auto& area : land->areas) {
      areas.push_back(Json{{"id", area->id},
                           {"x", area->cells.position.x},
                           {"z", area->cells.position.z},
                           {"width", area->cells.width},
                           {"depth", area->cells.depth}});
    }
  }
  upgraded["layout"]["areas"] = std::move(areas);
  remove_text(upgraded["unlocked_areas"], "east_lower");
  remove_text(upgraded["unlocked_areas"], "south_right");
  if (upgraded.contains("objects") && upgraded["objects"].is_object()) {
    for (int number = 5; number <= 8; ++number) upgraded["objects"].erase(fill("fence_%d", number));
  }
  upgraded["schema_version"] = SaveSchema::ISLAND;
  return upgraded;
}

Json LegacyMigrations::migrate_v3_to_v4(Json& data) const {
  Json upgraded = island_upgrade(data);
  upgraded["schema_version"] = SaveSchema::SPLIT_LOTS;
  return upgraded;
}

Json LegacyMigrations::migrate_v4_to_v5(Json& data) const {
  if (!data.contains("market")) data["market"] = empty_legacy_market();
  data["schema_version"] = SaveSchema::MARKET;
  return data;
}

Json LegacyMigrations::migrate_v6_to_v7(Json& data) const {
  // Ages beyond a crop's growth time were only tolerated for the two crops that once grew longer.
  if (auto crops = data.find("crops"); crops != data.end() && crops->is_array()) {
    for (Json& crop : *crops) {
      const Json* plant = find_field(crop, "plant_id");
      const Json* age = find_field(crop, "growth_seconds");
      if (!plant || !plant->is_string() || !age) continue;
      Ref<PlantDefinition> definition = _registry->get_crop(plant->get<std::string>());
      std::optional<double> seconds = as_number(*age);
      if (definition && seconds && *seconds > definition->growth_duration_seconds)
        crop["growth_seconds"] = definition->growth_duration_seconds;
    }
  }
  data["schema_version"] = SaveSchema::SHORTER_GROWTH;
  return data;
}

Json LegacyMigrations::migrate_v8_to_v9(Json& data) const {
  data["progression"] = progression_estimate(data);
  data["schema_version"] = SaveSchema::PROGRESSION;
  return data;
}

Json LegacyMigrations::migrate_v16_to_v17(Json& data) const {
  data["saved_at_unix"] = 0;
  data["game_version"] = "";
  data["schema_version"] = SaveSchema::SAVE_STAMP;
  return data;
}

// ---- the island upgrade (schemas 2 and 3) ----

Json LegacyMigrations::island_upgrade(const Json& data) const {
  Json copy = deep_copy(data);
  const std::int64_t schema = schema_of(copy);
  if (schema == SaveSchema::ISLAND) {
    // The fence posts became single cells: each old post is now two, side by side.
    Json& objects = copy["objects"];
    if (objects.is_object()) {
      for (int index = 1; index <= 4; ++index) {
        const Json* post = find_field(objects, fill("fence_%d", index));
        if (!post || !post->is_object()) continue;
        objects[fill("fence_%d", index + 4)] =
            Json{{"x", integer_or(*post, "x", 0) + 1}, {"z", integer_or(*post, "z", 0)}};
      }
    }
    // A schema-3 save may already carry a market with goods on it: keep it. Step 4 to 5 adds an empty
    // one where none is saved.
  } else if (schema == SaveSchema::TILLING) {
    copy = recapture_old_land(copy);
    if (copy.empty()) return copy;
    // The first farm lies two cells in from the island's corner.
    move_cells(copy, "crops", 2, 2);
    move_cells(copy, "tilled_cells", 2, 2);
    Json objects = Json::object();
    IslandObjects fresh(PackagedSaveRecords::default_placeables(), PackagedSaveRecords::default_layout());
    objects = fresh.snapshot();
    objects.erase(std::string(IslandObjects::MARKET_ID));
    copy["objects"] = std::move(objects);
    copy["market"] = empty_legacy_market();
  }
  append_split_areas(copy);
  copy["layout"] = deep_copy(_layout);
  return copy;
}

Json LegacyMigrations::recapture_old_land(const Json& data) const {
  FarmSaveCodec old_land(PackagedSaveRecords::old_grid(), _registry, _shop, PackagedSaveRecords::old_land(),
                         _progression);
  std::unique_ptr<FarmSession> session = old_land.create_session(data);
  if (!session) return Json::object();
  return old_land.capture(*session, number_or(data, "elapsed_seconds", 0.0),
                          boolean_or(data, "manually_paused"), 1);
}

// ---- steps that go through a restored session ----

Json LegacyMigrations::migrate_v5_to_v6(Json& data) const {
  std::unique_ptr<FarmSession> session = restore_legacy(data, {});
  if (!session) return Json::object();
  // The market stall is now an object of its own; sale progress moved from the queue into each lot.
  const IslandObjects* objects = session->grid.objects();
  data["objects"] = objects ? objects->snapshot() : Json::object();
  const Json* market = find_field(data, "market");
  const double elapsed = market ? number_or(*market, "elapsed", 0.0) : 0.0;
  Json lots = Json::array();
  if (const Json* saved = market ? find_field(*market, "lots") : nullptr; saved && saved->is_array()) {
    lots = deep_copy(*saved);
  }
  for (std::size_t i = 0; i < lots.size(); ++i) {
    if (!lots[i].is_object()) continue;
    lots[i]["elapsed"] = i == 0 ? std::min(elapsed, _shop->seconds_per_sale) : 0.0;
  }
  data["market"] = Json{{"lots", std::move(lots)}};
  data["schema_version"] = SaveSchema::STALL_OBJECT;
  return data;
}

Json LegacyMigrations::migrate_v7_to_v8(Json& data) const {
  return project(data, SaveSchema::HOTBAR, {"hotbar"});
}
Json LegacyMigrations::migrate_v9_to_v10(Json& data) const {
  return project(data, SaveSchema::SOIL_AND_QUALITY, {"soil_cells"});
}
Json LegacyMigrations::migrate_v10_to_v11(Json& data) const {
  return project(data, SaveSchema::QUALITY_SEED, {"crops"});
}
Json LegacyMigrations::migrate_v11_to_v12(Json& data) const {
  return project(data, SaveSchema::BUILDINGS, {"objects", "building_storage", "next_building_id"});
}
Json LegacyMigrations::migrate_v12_to_v13(Json& data) const {
  return project(data, SaveSchema::REWARDS, {"rewards"});
}
Json LegacyMigrations::migrate_v13_to_v14(Json& data) const {
  return project(data, SaveSchema::PROCESSING, {"processing"});
}
Json LegacyMigrations::migrate_v14_to_v15(Json& data) const {
  return project(data, SaveSchema::ORDERS, {"orders"});
}
Json LegacyMigrations::migrate_v15_to_v16(Json& data) const {
  return project(data, SaveSchema::TOOL_LEVELS, {"tool_levels"});
}

Json LegacyMigrations::project(Json& data, std::int64_t target, const std::vector<std::string>& keys) const {
  std::unique_ptr<FarmSession> session = restore_legacy(data, {});
  if (!session || !_capture) return Json::object();
  const Json captured = _capture(*session, number_or(data, "elapsed_seconds", 0.0),
                                 boolean_or(data, "manually_paused"), integer_or(data, "speed", 1));
  for (const std::string& key : keys) {
    if (const Json* value = find_field(captured, key)) data[key] = deep_copy(*value);
  }
  data["schema_version"] = target;
  return data;
}

std::unique_ptr<FarmSession> LegacyMigrations::restore_historical_layout(const Json& data,
                                                                         const Providers& providers) const {
  assert(!_land->island_layout && "restore_historical_layout reads saves of the old non-island land only");
  std::unique_ptr<FarmSession> session = restore_legacy(data, providers);
  session->saved_clock.elapsed_seconds = number_or(data, "elapsed_seconds", 0.0);
  session->saved_clock.manually_paused = boolean_or(data, "manually_paused");
  session->saved_clock.speed = integer_or(data, "speed", 1);
  return session;
}

std::unique_ptr<FarmSession> LegacyMigrations::restore_legacy(const Json& source,
                                                              const Providers& providers) const {
  Json data = deep_copy(source);
  const std::int64_t schema = schema_of(data);
  if (schema < SaveSchema::PROGRESSION) data["progression"] = progression_estimate(data);
  auto session = std::make_unique<FarmSession>(_grid, _registry, _shop, _land, data, _progression, providers);
  FarmSession& farm = *session;

  // The stall's goods, with the queue-wide sale progress of the oldest schemas given to the first lot.
  MarketQueue& stall = farm.market.active();
  stall.lots.clear();
  const Json* market = find_field(data, "market");
  const Json* saved_lots = market ? find_field(*market, "lots") : nullptr;
  if (saved_lots && saved_lots->is_array()) {
    const double queue_elapsed = number_or(*market, "elapsed", 0.0);
    for (std::size_t i = 0; i < saved_lots->size(); ++i) {
      const Json& saved = (*saved_lots)[i];
      MarketQueue::Lot lot;
      lot.slot = integer_or(saved, "slot", 0);
      lot.quantity = integer_or(saved, "quantity", 0);
      lot.item = saved.value("item", std::string());
      lot.elapsed = schema < SaveSchema::STALL_OBJECT ? (i == 0 ? queue_elapsed : 0.0)
                                                      : number_or(saved, "elapsed", 0.0);
      stall.slot_count = std::max(stall.slot_count, lot.slot + 1);
      lot.elapsed = std::min(lot.elapsed, stall.seconds_per_sale());
      stall.lots.push_back(std::move(lot));
    }
  }

  IslandObjects* objects = farm.grid.objects();
  if (objects) {
    if (schema >= SaveSchema::BUILDINGS) {
      std::vector<Json> placed;
      if (const Json* list = find_field(data, "objects"); list && list->is_array()) {
        placed.assign(list->begin(), list->end());
      }
      objects->restore_instances(placed);
      objects->set_next_serial(integer_or(data, "next_building_id", 1));
      if (const Json* stored = find_field(data, "building_storage"); stored && stored->is_array()) {
        for (const Json& entry : *stored) {
          objects->store(Json{{"id", entry.value("id", std::string())},
                              {"def_id", entry.value("def_id", std::string())},
                              {"level", integer_or(entry, "level", 1)}});
        }
      }
    } else {
      objects->remove_anchor(IslandObjects::MARKET_ID);
      if (const Json* map = find_field(data, "objects"); map && map->is_object()) {
        for (const auto& [id, cell] : map->items()) {
          objects->set_anchor(id, Cell{static_cast<int>(integer_or(cell, "x", 0)),
                                       static_cast<int>(integer_or(cell, "z", 0))});
        }
      }
      objects->mark_changed();
    }
  }

  const Json owned = data.value("unlocked_areas", Json::array());
  for (const auto& area : _land->areas) {
    if (!area->initially_owned && holds_text(owned, area->id)) farm.grid.unlock_area(area->cells);
  }
  if (schema == SaveSchema::FIRST_FARM) {
    for (int z = 0; z < farm.grid.depth(); ++z) {
      for (int x = 0; x < farm.grid.width(); ++x) farm.grid.till({x, z});
    }
  } else if (const Json* tilled = find_field(data, "tilled_cells"); tilled && tilled->is_array()) {
    for (const Json& cell : *tilled) farm.grid.till(cell_of(cell));
  }
  if (objects && schema < SaveSchema::BUILDINGS && !objects->anchor_of(IslandObjects::MARKET_ID))
    objects->install_market(farm.grid);

  if (const Json* inventory = find_field(data, "inventory"); inventory && inventory->is_object()) {
    for (const auto& [key, quantity] : inventory->items()) {
      Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(key));
      if (item) farm.inventory.add(item, as_integer(quantity).value_or(0), false, ItemQuality::from_key(key));
    }
  }
  // Goods beyond what a counter holds go back to the barn, as far as the barn can take them.
  for (MarketQueue::Lot& lot : stall.lots) {
    const std::int64_t excess = lot.quantity - stall.slot_capacity;
    if (excess <= 0) continue;
    const std::int64_t room = InventorySystem::MAX_QUANTITY - farm.inventory.get_quantity(lot.item);
    const std::int64_t back = std::min(excess, room);
    Ref<ItemDefinition> item = _registry->get_item(ItemQuality::base_id(lot.item));
    if (back > 0 && item && farm.inventory.add(item, back, false, ItemQuality::from_key(lot.item)))
      lot.quantity -= back;
  }

  if (const Json* crops = find_field(data, "crops"); crops && crops->is_array()) {
    for (const Json& crop : *crops) {
      Ref<PlantDefinition> definition = _registry->get_crop(crop.value("plant_id", std::string()));
      if (!definition) continue;
      const double age =
          std::min(number_or(crop, "growth_seconds", 0.0), definition->growth_duration_seconds);
      farm.farming.restore_crop(
          cell_of(crop), definition, boolean_or(crop, "watered"), age, boolean_or(crop, "regrowing"),
          schema >= SaveSchema::QUALITY_SEED ? integer_or(crop, "quality_seed", -1) : -1);
    }
  }
  if (schema >= SaveSchema::SOIL_AND_QUALITY) {
    if (const Json* soil = find_field(data, "soil_cells"); soil && soil->is_array()) {
      for (const Json& entry : *soil) {
        std::vector<std::string> history;
        if (const Json* planted = find_field(entry, "last_plant_ids"); planted && planted->is_array()) {
          for (const Json& id : *planted) {
            if (id.is_string()) history.push_back(id.get<std::string>());
          }
        }
        farm.grid.restore_soil(cell_of(entry), entry.value("soil_type", std::string("common")),
                               integer_or(entry, "fertility", 100), integer_or(entry, "fertilizer", 0),
                               history, integer_or(entry, "quality_locked", -1));
      }
    }
  }

  if (schema >= SaveSchema::REWARDS) {
    farm.progression.restore_reward_history(data.value("rewards", Json::object()));
  } else {
    // Rebuilt so that nothing the farm already has pays a first-time reward again.
    Json buildings = Json::array();
    if (objects) {
      const auto add_once = [&buildings](const std::string& id) {
        if (!id.empty() && !holds_text(buildings, id)) buildings.push_back(id);
      };
      for (const std::string& id : objects->placed_ids()) {
        if (Ref<PlaceableDefinition> definition = objects->definition(id)) add_once(definition->id);
      }
      for (const std::string& id : objects->stored_ids()) {
        if (auto entry = objects->stored_entry(id)) add_once(entry->value("def_id", std::string()));
      }
    }
    Json areas = Json::array();
    for (const auto& area : _land->areas) {
      if (!area->initially_owned && farm.grid.is_area_unlocked(area->cells)) areas.push_back(area->id);
    }
    farm.progression.restore_reward_history(Json{{"level", farm.progression.level()},
                                                 {"buildings", std::move(buildings)},
                                                 {"areas", std::move(areas)}});
  }
  if (schema >= SaveSchema::PROCESSING) {
    if (const Json* record = find_field(data, "processing")) farm.processor.restore(*record);
  }
  if (schema >= SaveSchema::ORDERS) {
    if (const Json* record = find_field(data, "orders")) farm.orders.restore(*record);
  }
  if (schema >= SaveSchema::TOOL_LEVELS) {
    if (const Json* record = find_field(data, "tool_levels")) farm.tool_upgrades.restore(*record);
  }
  if (schema >= SaveSchema::HOTBAR) {
    if (const Json* hotbar = find_field(data, "hotbar"); hotbar && hotbar->is_array()) {
      for (std::size_t i = 0; i < farm.hotbar_slots.size() && i < hotbar->size(); ++i) {
        const Json& slot = (*hotbar)[i];
        farm.hotbar_slots[i] = slot.is_string() ? slot.get<std::string>() : std::string();
      }
    }
  }
  farm._fill_hotbar();
  return session;
}

// ---- the progression estimate ----

Json LegacyMigrations::progression_estimate(const Json& data) const {
  const ProgressionConfig& config = *_progression;
  const std::int64_t cap = sat_mul(config.total_xp_for_level(config.max_level), config.xp_harvest_divisor);
  const auto held = [cap](std::int64_t value) { return std::clamp<std::int64_t>(value, 0, cap); };
  std::int64_t wealth = held(integer_or(data, "coins", 0));
  std::int64_t required = 1;
  std::set<std::string> used;

  if (const Json* inventory = find_field(data, "inventory"); inventory && inventory->is_object()) {
    for (const auto& [key, quantity] : inventory->items()) {
      const std::string id = ItemQuality::base_id(key);
      used.insert(id);
      if (Ref<ShopOffer> offer = _registry->get_offer(id)) {
        const std::int64_t price = std::max(offer->buy_price, offer->sell_price);
        wealth = held(sat_add(wealth, held(sat_mul(as_integer(quantity).value_or(0), price))));
      }
    }
  }
  if (const Json* market = find_field(data, "market")) {
    if (const Json* lots = find_field(*market, "lots"); lots && lots->is_array()) {
      for (const Json& lot : *lots) {
        const Json* item = find_field(lot, "item");
        if (!item || !item->is_string()) continue;
        const std::string id = ItemQuality::base_id(item->get<std::string>());
        used.insert(id);
        if (Ref<ShopOffer> offer = _registry->get_offer(id)) {
          wealth = held(sat_add(wealth, held(sat_mul(integer_or(lot, "quantity", 0), offer->sell_price))));
        }
      }
    }
  }
  if (schema_of(data) >= SaveSchema::HOTBAR) {
    if (const Json* hotbar = find_field(data, "hotbar"); hotbar && hotbar->is_array()) {
      for (const Json& slot : *hotbar) {
        if (slot.is_string() && !slot.get<std::string>().empty()) used.insert(slot.get<std::string>());
      }
    }
  }
  if (const Json* crops = find_field(data, "crops"); crops && crops->is_array()) {
    for (const Json& crop : *crops) {
      const Json* plant = find_field(crop, "plant_id");
      Ref<PlantDefinition> definition =
          plant && plant->is_string() ? _registry->get_crop(plant->get<std::string>()) : nullptr;
      if (!definition) continue;
      required = std::max(required, definition->unlock_level);
      if (definition->seed_item) used.insert(definition->seed_item->id);
      if (definition->harvest_item) used.insert(definition->harvest_item->id);
    }
  }
  for (const std::string& id : used) {
    if (Ref<ItemDefinition> item = _registry->get_item(id)) required = std::max(required, item->unlock_level);
  }
  for (const auto& crop : _registry->get_crops()) {
    const bool seed_used = crop->seed_item && used.count(crop->seed_item->id);
    const bool harvest_used = crop->harvest_item && used.count(crop->harvest_item->id);
    if (!seed_used && !harvest_used) continue;
    required = std::max(required, crop->unlock_level);
    if (crop->seed_item) required = std::max(required, crop->seed_item->unlock_level);
    if (crop->harvest_item) required = std::max(required, crop->harvest_item->unlock_level);
  }
  const std::int64_t xp = std::max(config.harvest_xp(wealth), config.total_xp_for_level(required));
  return Json{{"level", config.level_for_xp(xp)}, {"xp", xp}};
}

}  // namespace brotelia
