/*
 * Brings saves of schemas 1 to 16 up to schema 17. Some steps edit the JSON directly; others
 * restore the save into a FarmSession through restore_legacy, capture it again and move only the
 * named keys back into the save. Two spans, 7 to 16 and 9 to 16, do the work of several such steps
 * with one restored session. For saves older than the progression schema, restore_legacy fills in
 * the level and xp that progression_estimate derives from what the farm holds. A step that gets no
 * session or has no capture returns an empty object, which stops the chain.
 */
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
#include "features/save/migration_registry.h"
#include "features/save/old_save.h"
#include "features/save/packaged_save_records.h"
#include "features/save/save_schema.h"
#include "features/save/sections/crops_save_section.h"
#include "features/save/sections/expansion_save_section.h"
#include "features/save/sections/grid_save_section.h"
#include "features/save/sections/hotbar_save_section.h"
#include "features/save/sections/inventory_save_section.h"
#include "features/save/sections/market_save_section.h"
#include "features/save/sections/objects_save_section.h"
#include "features/save/sections/orders_save_section.h"
#include "features/save/sections/processing_save_section.h"
#include "features/save/sections/progression_save_section.h"
#include "features/save/sections/soil_save_section.h"
#include "features/save/sections/tools_save_section.h"
#include "features/shop/shop_config.h"
#include "features/shop/shop_offer.h"

namespace brotelia {

namespace {

// A missing version reads as 0, so such data counts as older than schema 1.
std::int64_t schema_of(const Json& data) {
  return integer_or(data, "schema_version", 0);
}

// A value that is not a list holds nothing and entries that are not strings never match, so
// callers need no type checks of their own.
bool holds_text(const Json& list, std::string_view text) {
  if (!list.is_array()) return false;
  return std::any_of(list.begin(), list.end(), [&](const Json& entry) {
    return entry.is_string() && entry.get<std::string>() == text;
  });
}

// Rebuilds the list without the matching strings, duplicates included, and keeps the order of the
// rest. A value that is not a list stays as it is.
void remove_text(Json& list, std::string_view text) {
  if (!list.is_array()) return;
  Json kept = Json::array();
  for (Json& entry : list) {
    if (!(entry.is_string() && entry.get<std::string>() == text)) kept.push_back(std::move(entry));
  }
  list = std::move(kept);
}

// A missing coordinate counts as 0, so each object entry leaves with both keys set: with a shift
// of 2, 2 an entry that has only x 5 ends at 7, 2. Entries that are not objects are left alone.
void move_cells(Json& data, std::string_view key, int dx, int dz) {
  auto list = data.find(std::string(key));
  if (list == data.end() || !list->is_array()) return;
  for (Json& entry : *list) {
    if (!entry.is_object()) continue;
    entry["x"] = integer_or(entry, "x", 0) + dx;
    entry["z"] = integer_or(entry, "z", 0) + dz;
  }
}

// {"x": x, "z": z}, filled key by key: a braced list builds each value twice.
Json cell_record(std::int64_t x, std::int64_t z) {
  Json record = Json::object();
  record.get_ref<Json::object_t&>().reserve(2);
  record["x"] = x;
  record["z"] = z;
  return record;
}

// The split of schema 4: whoever owned the big east or south lot of schema 3 owns both of its halves.
void append_split_areas(Json& data) {
  // Indexing creates a missing key as null, and the next line turns null or any other value that
  // is not a list into an empty list.
  Json& owned = data["unlocked_areas"];
  if (!owned.is_array()) owned = Json::array();
  // The test for the second half keeps it from being listed twice when the save already names it.
  if (holds_text(owned, "east") && !holds_text(owned, "east_lower")) owned.push_back("east_lower");
  if (holds_text(owned, "south") && !holds_text(owned, "south_right")) owned.push_back("south_right");
}

// A key of a capture that is about to be thrown away, so that its value can be moved out.
Json* taken_field(Json& captured, const std::string& key) {
  if (!captured.is_object()) return nullptr;
  auto found = captured.find(key);
  return found == captured.end() ? nullptr : &*found;
}

// Moves the named keys of a capture about to be thrown away into the save, which is then of `target`.
Json hand_over(Json& data, Json& captured, const std::vector<std::string>& keys, std::int64_t target) {
  // A key that the capture lacks leaves the save's own value in place. The return then moves the
  // whole save out, so the caller's data must not be read afterwards.
  for (const std::string& key : keys) {
    if (Json* value = taken_field(captured, key)) data[key] = std::move(*value);
  }
  data["schema_version"] = target;
  return std::move(data);
}

// The objects a new farm of schema 3 started with, less the market stall (an object only from schema 6). Both
// records are packaged and never change, so the snapshot is taken once.
const Json& first_island_objects() {
  // The static is built on the first call and shared from then on, so whoever needs to change the
  // objects takes a deep copy, as island_upgrade does.
  static const Json objects = [] {
    IslandObjects fresh(PackagedSaveRecords::default_placeables(), PackagedSaveRecords::default_layout());
    Json snapshot = fresh.snapshot();
    snapshot.erase(std::string(IslandObjects::MARKET_ID));
    return snapshot;
  }();
  return objects;
}

// Before schema 6 the sale clock belongs to the queue as a whole; migrate_v5_to_v6 later moves it
// into the first lot.
Json empty_legacy_market() {
  return Json{{"lots", Json::array()}, {"elapsed", 0.0}};
}

}  // namespace

// Two arguments may be empty callables. Without the capture, project and both spans return an
// empty object; without the old land codec, recapture_old_land builds one of its own.
LegacyMigrations::LegacyMigrations(Ref<GridConfig> grid, std::shared_ptr<const ContentRegistry> registry,
                                   Ref<ShopConfig> shop, Ref<ExpansionConfig> land,
                                   Ref<ProgressionConfig> progression, Json layout, Capture capture,
                                   OldLandCodec old_land)
    : _grid(std::move(grid)),
      _registry(std::move(registry)),
      _shop(std::move(shop)),
      _land(std::move(land)),
      _progression(std::move(progression)),
      _layout(std::move(layout)),
      _capture(std::move(capture)),
      _old_land(std::move(old_land)) {}

// ---- steps ----

Json LegacyMigrations::migrate_v1_to_v2(Json& data) const {
  // Schema 1 had no tilling: every owned cell was a bed.
  static const Json NO_LAYOUT = Json::object();
  static const Json NONE_OWNED = Json::array();
  const Json* layout_field = find_field(data, "layout");
  const Json& layout = layout_field ? *layout_field : NO_LAYOUT;
  // Without a layout both sizes are 0, the loops below do not run and the save gets an empty list
  // of beds.
  const std::int64_t width = integer_or(layout, "width", 0);
  const std::int64_t depth = integer_or(layout, "depth", 0);
  const Json* owned_field = find_field(data, "unlocked_areas");
  const Json& owned = owned_field ? *owned_field : NONE_OWNED;
  // The owned areas' rectangles, read once rather than at every cell.
  struct Rect {
    std::int64_t x, z, width, depth;
  };
  std::vector<Rect> areas;
  if (const Json* list = find_field(layout, "areas"); list && list->is_array()) {
    for (const Json& area : *list) {
      const Json* id = find_field(area, "id");
      if (id && id->is_string() && holds_text(owned, id->get<std::string>())) {
        areas.push_back(Rect{integer_or(area, "x", 0), integer_or(area, "z", 0), integer_or(area, "width", 0),
                             integer_or(area, "depth", 0)});
      }
    }
  }
  Json tilled = Json::array();
  for (std::int64_t z = 0; z < depth; ++z) {
    for (std::int64_t x = 0; x < width; ++x) {
      // The far edges are exclusive: an area at x 2 with width 3 covers 2, 3 and 4. Asking once
      // per cell, rather than walking each area, keeps a cell that lies in two areas from being
      // listed twice.
      const bool inside = std::any_of(areas.begin(), areas.end(), [&](const Rect& area) {
        return x >= area.x && z >= area.z && x < area.x + area.width && z < area.z + area.depth;
      });
      if (inside) tilled.push_back(cell_record(x, z));
    }
  }
  data["tilled_cells"] = std::move(tilled);
  data["schema_version"] = SaveSchema::TILLING;
  return std::move(data);
}

// Runs the whole island upgrade and then takes back what belongs to schema 4: the current areas,
// the split halves and the second fence posts. migrate_v3_to_v4 puts them in again, so both steps
// can share island_upgrade.
Json LegacyMigrations::migrate_v2_to_v3(Json& data) const {
  Json upgraded = island_upgrade(std::move(data));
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
  // append_split_areas has just added these halves for owners of the big lots, and does so again
  // in the next step.
  remove_text(upgraded["unlocked_areas"], "east_lower");
  remove_text(upgraded["unlocked_areas"], "south_right");
  if (upgraded.contains("objects") && upgraded["objects"].is_object()) {
    // Posts 5 to 8 are second halves. The next step derives fence_5 from fence_1, and so on up to
    // fence_8 from fence_4.
    for (int number = 5; number <= 8; ++number) upgraded["objects"].erase(fill("fence_%d", number));
  }
  upgraded["schema_version"] = SaveSchema::ISLAND;
  return upgraded;
}

Json LegacyMigrations::migrate_v3_to_v4(Json& data) const {
  Json upgraded = island_upgrade(std::move(data));
  // The version is stamped after the upgrade, because island_upgrade picks the fence branch by the
  // schema 3 still in the save.
  upgraded["schema_version"] = SaveSchema::SPLIT_LOTS;
  return upgraded;
}

Json LegacyMigrations::migrate_v4_to_v5(Json& data) const {
  if (!data.contains("market")) data["market"] = empty_legacy_market();
  data["schema_version"] = SaveSchema::MARKET;
  return std::move(data);
}

// Holds each crop's saved growth to its plant's growth time: 500 seconds on a plant that takes 300
// become 300. Crops with an unknown plant or an age that is not a number stay unchanged.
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
  return std::move(data);
}

// The save has a hotbar by now, so the estimate counts the items in its slots too.
Json LegacyMigrations::migrate_v8_to_v9(Json& data) const {
  data["progression"] = progression_estimate(data);
  data["schema_version"] = SaveSchema::PROGRESSION;
  return std::move(data);
}

// Both stamps are constants and overwrite what the save held under those keys; neither tells when
// the migration ran.
Json LegacyMigrations::migrate_v16_to_v17(Json& data) const {
  data["saved_at_unix"] = 0;
  data["game_version"] = "";
  data["schema_version"] = SaveSchema::SAVE_STAMP;
  return std::move(data);
}

// ---- the island upgrade (schemas 2 and 3) ----

Json LegacyMigrations::island_upgrade(Json copy) const {
  // The schema is read before anything else, since the recapture below replaces the whole object.
  // It selects one branch: schema 3 splits the fence posts, schema 2 moves the old farm onto the
  // island. Both then get the split lots and the current layout.
  const std::int64_t schema = schema_of(copy);
  if (schema == SaveSchema::ISLAND) {
    // The fence posts became single cells: each old post is now two, side by side.
    Json& objects = copy["objects"];
    if (objects.is_object()) {
      for (int index = 1; index <= 4; ++index) {
        const Json* post = find_field(objects, fill("fence_%d", index));
        if (!post || !post->is_object()) continue;
        // fence_1 at x 4 gives fence_5 at x 5 in the same row. The right side of an assignment is
        // evaluated first, so post is read before the new key can move the object's entries; after
        // this line the pointer may be stale.
        objects[fill("fence_%d", index + 4)] =
            Json{{"x", integer_or(*post, "x", 0) + 1}, {"z", integer_or(*post, "z", 0)}};
      }
    }
    // A schema-3 save may already carry a market with goods on it: keep it. Step 4 to 5 adds an empty
    // one where none is saved.
  } else if (schema == SaveSchema::TILLING) {
    // The recapture has to come before the shift, because the old land's codec reads cells in the
    // old land's own coordinates.
    copy = recapture_old_land(copy);
    // A farm that could not be restored ends the upgrade here, and migrate_v2_to_v3 passes the
    // empty object on to the chain as a failure.
    if (copy.empty()) return copy;
    // The first farm lies two cells in from the island's corner.
    move_cells(copy, "crops", 2, 2);
    move_cells(copy, "tilled_cells", 2, 2);
    // Whatever the recapture wrote for objects and market is replaced by the starting objects and
    // an empty queue.
    copy["objects"] = deep_copy(first_island_objects());
    copy["market"] = empty_legacy_market();
  }
  append_split_areas(copy);
  copy["layout"] = deep_copy(_layout);
  return copy;
}

// Reads the save with a codec for the old land and captures it anew. The codec comes from
// _old_land where that is set; otherwise it is built for this call, and own must stay alive as
// long as the reference to it is used.
Json LegacyMigrations::recapture_old_land(const Json& data) const {
  std::unique_ptr<FarmSaveCodec> own;
  if (!_old_land) {
    own = std::make_unique<FarmSaveCodec>(PackagedSaveRecords::old_grid(), _registry, _shop,
                                          PackagedSaveRecords::old_land(), _progression);
  }
  FarmSaveCodec& old_land = own ? *own : _old_land();
  std::unique_ptr<FarmSession> session = old_land.create_session(data);
  if (!session) return Json::object();
  // Elapsed time and the pause flag come from the save, while the last argument is fixed at 1.
  return old_land.capture(*session, number_or(data, "elapsed_seconds", 0.0),
                          boolean_or(data, "manually_paused"), 1);
}

// ---- steps that go through a restored session ----

Json LegacyMigrations::migrate_v5_to_v6(Json& data) const {
  // The session serves only to find where the objects stand. The lots and the sale clock are taken
  // from the save's own JSON below.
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
    // The queue's one clock goes to the first lot, held to the time of one sale: 45 seconds
    // elapsed at 30 per sale give lot 0 an elapsed of 30, and the later lots start at 0.
    lots[i]["elapsed"] = i == 0 ? std::min(elapsed, _shop->seconds_per_sale) : 0.0;
  }
  data["market"] = Json{{"lots", std::move(lots)}};
  data["schema_version"] = SaveSchema::STALL_OBJECT;
  return std::move(data);
}

// This step and the projecting ones after it differ only in their target and keys. Whatever else
// the capture contains is dropped, so a key that a step should bring up to date must be named in
// its list.
Json LegacyMigrations::migrate_v7_to_v8(Json& data) const {
  return project(data, SaveSchema::HOTBAR, {"hotbar"});
}
Json LegacyMigrations::migrate_v9_to_v10(Json& data) const {
  return project(data, SaveSchema::SOIL_AND_QUALITY, {"soil_cells"});
}
// The save already has crops here, and the captured list replaces them whole.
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

namespace {
// The keys that steps 9 to 16 copy out of a restored session, in the order of their steps.
const std::vector<std::string> STEP_9_TO_16_KEYS = {
    "soil_cells", "crops",      "objects", "building_storage", "next_building_id",
    "rewards",    "processing", "orders",  "tool_levels"};

// Step 7's hotbar and then the keys of steps 9 to 16.
const std::vector<std::string> STEP_7_TO_16_KEYS = [] {
  // STEP_9_TO_16_KEYS must stay defined above this list: variables at namespace scope are
  // initialized in the order of their definitions within a file, and this one copies the other.
  std::vector<std::string> keys = {"hotbar"};
  keys.insert(keys.end(), STEP_9_TO_16_KEYS.begin(), STEP_9_TO_16_KEYS.end());
  return keys;
}();
}  // namespace

// Covers the seven steps from 9 to 16 with one session. A key added to one of those steps has to
// go into STEP_9_TO_16_KEYS as well, or saves that take the span would keep their old value for
// it.
Json LegacyMigrations::migrate_v9_to_v16(Json& data) const {
  std::unique_ptr<FarmSession> session = restore_legacy(data, {});
  // Without a capture the single steps stop the chain, so the shortcuts stop it too.
  if (!session || !_capture) return Json::object();
  Json captured = capture_keys(*session, STEP_9_TO_16_KEYS);
  return hand_over(data, captured, STEP_9_TO_16_KEYS, SaveSchema::TOOL_LEVELS);
}

Json LegacyMigrations::migrate_v7_to_v16(Json& data) const {
  // Taken while the save is still of schema 7, so hotbar items do not count. Passing it on spares
  // restore_legacy from working out the same estimate again.
  const Json before = progression_estimate(data);
  std::unique_ptr<FarmSession> session = restore_legacy(data, {}, &before);
  if (!session || !_capture) return Json::object();
  Json captured = capture_keys(*session, STEP_7_TO_16_KEYS);
  // The hotbar and its version go into the save before the second estimate, which looks at the
  // slots only from that schema on. This is the state that migrate_v8_to_v9 would see.
  if (Json* hotbar = taken_field(captured, "hotbar")) data["hotbar"] = std::move(*hotbar);
  data["schema_version"] = SaveSchema::HOTBAR;
  Json after = progression_estimate(data);
  // The two differ when, for example, a slot names an item of unlock level 4 on a farm whose other
  // goods and wealth only give level 2.
  const bool same_progress = after == before;
  data["progression"] = std::move(after);
  data["schema_version"] = SaveSchema::PROGRESSION;
  // A hotbar that raised the estimate would restore differently from here on: take the steps' way.
  if (!same_progress) return migrate_v9_to_v16(data);
  return hand_over(data, captured, STEP_9_TO_16_KEYS, SaveSchema::TOOL_LEVELS);
}

// Captures the whole session and lets hand_over keep the named keys. The capture is a local value,
// so its parts can be moved into the save rather than copied.
Json LegacyMigrations::project(Json& data, std::int64_t target, const std::vector<std::string>& keys) const {
  std::unique_ptr<FarmSession> session = restore_legacy(data, {});
  if (!session || !_capture) return Json::object();
  Json captured = _capture(*session, number_or(data, "elapsed_seconds", 0.0),
                           boolean_or(data, "manually_paused"), integer_or(data, "speed", 1));
  return hand_over(data, captured, keys, target);
}

// Runs only the sections that declare at least one wanted field, which spares the cost of
// capturing the whole session. Such a section may write other keys too, so each captured key is
// checked again before it is moved out. A wanted key that no section writes is simply absent from
// the result.
Json LegacyMigrations::capture_keys(const FarmSession& session, const std::vector<std::string>& keys) const {
  Json out = Json::object();
  for (const std::string& name : FarmSaveCodec::section_order()) {
    std::unique_ptr<SaveSection> section = FarmSaveCodec::make_section(name);
    const bool wanted = std::any_of(
        section->fields.begin(), section->fields.end(),
        [&](const std::string& field) { return std::find(keys.begin(), keys.end(), field) != keys.end(); });
    if (!wanted) continue;
    section->configure(_grid, _registry, _shop, _land, _progression);
    Json captured = section->capture(session);
    for (auto& [key, value] : captured.items()) {
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) out[key] = std::move(value);
    }
  }
  return out;
}

// Adds the saved clock to what restore_legacy does. The migration steps leave it out, because
// project passes these values to the capture itself and the other steps do not use them. A save
// that lacks them starts at 0 seconds and speed 1.
std::unique_ptr<FarmSession> LegacyMigrations::restore_historical_layout(const Json& data,
                                                                         const Providers& providers) const {
  assert(!_land->island_layout && "restore_historical_layout reads saves of the old non-island land only");
  std::unique_ptr<FarmSession> session = restore_legacy(data, providers);
  session->saved_clock.elapsed_seconds = number_or(data, "elapsed_seconds", 0.0);
  session->saved_clock.manually_paused = boolean_or(data, "manually_paused");
  session->saved_clock.speed = integer_or(data, "speed", 1);
  return session;
}

// Hands out a section already configured with this object's definitions, so restore_legacy can
// make one, use it and drop it in a single line.
template <typename Section>
std::unique_ptr<Section> LegacyMigrations::section() const {
  auto out = std::make_unique<Section>();
  out->configure(_grid, _registry, _shop, _land, _progression);
  return out;
}

// Builds a session from an old save and leaves the source untouched, since the estimated
// progression is written into a local copy. A caller that already has the estimate passes it in to
// avoid a second pass over the save. From the progression schema on it is ignored and the save's
// own block is used.
std::unique_ptr<FarmSession> LegacyMigrations::restore_legacy(const Json& source, const Providers& providers,
                                                              const Json* estimate) const {
  Json data = MigrationRegistry::copy_with_room(source);
  const std::int64_t schema = schema_of(data);
  if (schema < SaveSchema::PROGRESSION)
    data["progression"] = estimate ? *estimate : progression_estimate(data);
  auto session = std::make_unique<FarmSession>(_grid, _registry, _shop, _land, data, _progression, providers);
  OldSave save{data, schema, *session};
  // Each section reads its own keys in their old shapes, in the order the loader of these saves had:
  // the saved lots go onto the stall a new farm starts with before the objects move, the market stall
  // of an anchor map is placed once the beds are tilled, and goods beyond a counter's room go back once
  // the barn is loaded.
  const auto market = section<MarketSaveSection>();
  // The market and objects sections are kept in variables because each is called twice, with other
  // sections restored in between.
  const auto objects = section<ObjectsSaveSection>();
  market->restore_old(save);
  objects->restore_old(save);
  section<ExpansionSaveSection>()->restore_old(save);
  section<GridSaveSection>()->restore_old(save);
  objects->place_old_market(save);
  section<InventorySaveSection>()->restore_old(save);
  market->return_old_surplus(save);
  section<CropsSaveSection>()->restore_old(save);
  section<SoilSaveSection>()->restore_old(save);
  section<ProgressionSaveSection>()->restore_old(save);
  section<ProcessingSaveSection>()->restore_old(save);
  section<OrdersSaveSection>()->restore_old(save);
  section<ToolsSaveSection>()->restore_old(save);
  section<HotbarSaveSection>()->restore_old(save);
  return session;
}

// ---- the progression estimate ----

Json LegacyMigrations::progression_estimate(const Json& data) const {
  // Works out level and xp for a save that has none, from two measures: the wealth in coins and
  // goods, and the highest unlock level among the things the farm holds or grows. The one worth
  // more xp wins. The first half sums wealth and collects item ids in used; the loops at the end
  // turn those ids into the required level.
  const ProgressionConfig& config = *_progression;
  // The cap is the xp of the top level times the divisor: with 1000 xp and a divisor of 5, wealth
  // counts up to 5000.
  const std::int64_t cap = sat_mul(config.total_xp_for_level(config.max_level), config.xp_harvest_divisor);
  // A negative coin count or quantity is raised to 0, so it cannot eat into the rest of the
  // wealth. The cap must not be negative, as std::clamp needs its lower bound to be no greater
  // than its upper one.
  const auto held = [cap](std::int64_t value) { return std::clamp<std::int64_t>(value, 0, cap); };
  std::int64_t wealth = held(integer_or(data, "coins", 0));
  std::int64_t required = 1;
  std::set<std::string> used;

  if (const Json* inventory = find_field(data, "inventory"); inventory && inventory->is_object()) {
    for (const auto& [key, quantity] : inventory->items()) {
      const std::string id = ItemQuality::base_id(key);
      // An item counts as used even when its quantity is 0 or the shop has no offer for it; only
      // its share of the wealth depends on the offer.
      used.insert(id);
      if (Ref<ShopOffer> offer = _registry->get_offer(id)) {
        // The higher price counts: 10 items bought at 4 and sold at 6 add 60. The product and the
        // running sum are both held to the cap.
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
          // Goods already put up for sale count at the sell price alone, unlike those in the
          // inventory.
          wealth = held(sat_add(wealth, held(sat_mul(integer_or(lot, "quantity", 0), offer->sell_price))));
        }
      }
    }
  }
  // A hotbar in an older save is ignored. This is why the estimate in migrate_v7_to_v16 can rise
  // once the hotbar is written and the version raised. Slot ids are used as they stand, without
  // base_id.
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
      // A planted crop brings in its seed and harvest items even if the farm holds neither, so
      // their unlock levels count in the loops below.
      if (definition->seed_item) used.insert(definition->seed_item->id);
      if (definition->harvest_item) used.insert(definition->harvest_item->id);
    }
  }
  for (const std::string& id : used) {
    if (Ref<ItemDefinition> item = _registry->get_item(id)) required = std::max(required, item->unlock_level);
  }
  // Goes back from items to the crops they belong to: holding either item brings in the level of
  // the crop and of both its items. For a crop of level 3 whose harvest item needs level 5, owning
  // a single seed requires level 5.
  for (const auto& crop : _registry->get_crops()) {
    const bool seed_used = crop->seed_item && used.count(crop->seed_item->id);
    const bool harvest_used = crop->harvest_item && used.count(crop->harvest_item->id);
    if (!seed_used && !harvest_used) continue;
    required = std::max(required, crop->unlock_level);
    if (crop->seed_item) required = std::max(required, crop->seed_item->unlock_level);
    if (crop->harvest_item) required = std::max(required, crop->harvest_item->unlock_level);
  }
  // The required level is turned into xp so that the two measures compare. If wealth gives 40 xp
  // and the required level takes 100, the save gets 100 xp, and its level is then read from that
  // xp so the two fields agree.
  const std::int64_t xp = std::max(config.harvest_xp(wealth), config.total_xp_for_level(required));
  return Json{{"level", config.level_for_xp(xp)}, {"xp", xp}};
}

}  // namespace brotelia
