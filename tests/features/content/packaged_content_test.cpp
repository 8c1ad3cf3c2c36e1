// The shipped content as start-up sees it: every record loads, every validation that guards start-up
// passes, the ids that rules, saves and views name exist, and the frozen lands of old saves still fit
// today's island. A failure here means the game would refuse to start or an old save would not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/json.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/asset_file_checker.h"
#include "features/content/content_registry.h"
#include "features/content/game_content.h"
#include "features/content/record_loader.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/farming/giant_crop_rules.h"
#include "features/grid/grid_config.h"
#include "features/inventory/item_quality.h"
#include "features/progression/progression_config.h"
#include "features/shop/shop_config.h"

namespace brotelia {
namespace {

constexpr std::string_view CONTENT = "features/content/default_content";
constexpr std::string_view PREVIEW_CONTENT = "features/content/preview_crops";
constexpr std::string_view PREVIEW_PLACEABLES = "features/buildings/preview_placeables";
constexpr std::string_view ISLAND_GRID = "features/grid/island_grid";
constexpr std::string_view ISLAND_LAND = "features/expansion/island_expansion";
constexpr std::string_view V21_GRID = "features/grid/island_grid_v21";
constexpr std::string_view V21_LAND = "features/expansion/island_expansion_v21";
constexpr std::string_view V3_LAND = "features/expansion/island_layout_v3";
constexpr std::string_view FIRST_GRID = "features/grid/default_grid";
constexpr std::string_view FIRST_LAND = "features/expansion/default_expansion";
constexpr std::string_view SHOP = "features/shop/definitions/default_shop";
constexpr std::string_view PROGRESSION = "features/progression/default_progression";
constexpr std::string_view QUALITY = "features/inventory/default_quality";
constexpr std::string_view GIANTS = "features/farming/default_giants";

// Island saves of schema 21 move every cell by this offset onto today's island.
constexpr int SHIFT = 6;
// The first farm's cells moved by this offset onto the island of schema 3.
constexpr int FIRST_FARM_SHIFT = 2;
constexpr std::size_t MAX_SAVE_BYTES = 1048576;

struct Packaged : ::testing::Test {
  RecordLoader loader{RecordLoader::default_root()};
  Ref<GameContent> content = loader.load<GameContent>(CONTENT);
  Ref<GridConfig> grid = loader.load<GridConfig>(ISLAND_GRID);
  Ref<ExpansionConfig> land = loader.load<ExpansionConfig>(ISLAND_LAND);
  Ref<ShopConfig> shop = loader.load<ShopConfig>(SHOP);
  Ref<ProgressionConfig> progression = loader.load<ProgressionConfig>(PROGRESSION);

  void SetUp() override {
    ASSERT_TRUE(content && grid && land && shop && progression) << loader.first_error();
    ASSERT_TRUE(land->placeables && land->initial_layout);
  }
  std::shared_ptr<const ContentRegistry> registry() const {
    return ContentRegistry::create(content, land->placeables);
  }
};

Ref<LandArea> area_by_id(const ExpansionConfig& config, std::string_view id) {
  for (const auto& area : config.areas)
    if (area && area->id == id) return area;
  return nullptr;
}

Ref<LandArea> owned_lot(const ExpansionConfig& config) {
  for (const auto& area : config.areas)
    if (area->initially_owned) return area;
  return nullptr;
}

struct Entry {
  std::string id, def_id;
  int x = 0, z = 0;
};

std::vector<Entry> layout_entries(const IslandLayout& layout) {
  std::vector<Entry> out;
  for (const Json& e : layout.instances)
    out.push_back(
        {e["id"].get<std::string>(), e["def_id"].get<std::string>(), e["x"].get<int>(), e["z"].get<int>()});
  return out;
}

// Cells an entry covers without rotation (the layout turns nothing).
std::vector<Cell> covered_cells(const PlaceableCatalog& catalog, const Entry& entry, int dx = 0, int dz = 0) {
  std::vector<Cell> cells;
  auto def = catalog.find(entry.def_id);
  for (int z = 0; z < def->footprint.y; ++z)
    for (int x = 0; x < def->footprint.x; ++x) cells.push_back(Cell{entry.x + x + dx, entry.z + z + dz});
  return cells;
}

TEST_F(Packaged, StartUpValidationsPass) {
  ASSERT_TRUE(grid->is_valid());
  EXPECT_TRUE(shop->is_valid());
  EXPECT_TRUE(progression->is_valid());
  auto quality = loader.load<ItemQuality>(QUALITY);
  ASSERT_TRUE(quality) << loader.first_error();
  EXPECT_TRUE(quality->is_valid());
  auto giants = loader.load<GiantCropRules>(GIANTS);
  ASSERT_TRUE(giants) << loader.first_error();
  EXPECT_TRUE(giants->is_valid());

  EXPECT_TRUE(land->island_layout);
  EXPECT_TRUE(land->is_valid(grid->width, grid->depth));
  EXPECT_EQ(land->placeables, loader.load<PlaceableCatalog>(PlaceableCatalog::DEFAULT_PATH));

  auto reg = registry();
  ASSERT_TRUE(reg->is_valid()) << reg->validation_error;
  EXPECT_TRUE(progression->supports(reg.get()));
  EXPECT_TRUE(land->placeables->is_valid(content->items, static_cast<int>(progression->max_level)));
  EXPECT_GT(reg->get_expansion_reserve_price(), 0);
  // The first farm's land has no catalog: the same content must hold without the island kinds.
  EXPECT_TRUE(reg->with_placeables(nullptr)->is_valid());
  EXPECT_TRUE(loader.first_error().empty()) << loader.first_error();
}

// Every text "assets/..." in any record, wherever it sits in the JSON.
void collect_assets(const Json& value, std::set<std::string>& out) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text.rfind("assets/", 0) == 0) out.insert(text);
  } else if (value.is_structured()) {
    for (const auto& child : value) collect_assets(child, out);
  }
}

// Models the views load by a fixed path rather than through a record.
constexpr const char* VIEW_MODELS[] = {
    "assets/farming/soil/soil_bed_dry.glb", "assets/farming/soil/soil_bed_wet.glb",
    "assets/farming/soil/fertilizer_overlay.glb", "assets/buildings/fence/fence_rails.glb",
    "assets/tools/basket/harvest_basket.glb"};

TEST_F(Packaged, EveryReferencedModelAndPictureLoads) {
  std::set<std::string> referenced;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(RecordLoader::default_root())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    Json doc = Json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    collect_assets(doc, referenced);
  }
  for (const char* path : VIEW_MODELS) referenced.insert(path);
  // Crops, buildings and their levels, wild objects, animals, market goods and every icon.
  EXPECT_GT(referenced.size(), 150u);
  const AssetFileChecker files(AssetFileChecker::default_root());
  for (const auto& path : referenced) {
    const bool scene = path.ends_with(".glb");
    EXPECT_TRUE(scene || path.ends_with(".png")) << path;
    EXPECT_EQ(scene ? files.scene_error(path) : files.texture_error(path), "");
  }
  // Start-up's own validation, reading the files.
  auto reg = ContentRegistry::create(content, land->placeables, files);
  EXPECT_TRUE(reg->is_valid()) << reg->validation_error;
}

TEST_F(Packaged, PreviewContentMergesIntoAValidCatalog) {
  auto preview = loader.load<GameContent>(PREVIEW_CONTENT);
  auto preview_kinds = loader.load<PlaceableCatalog>(PREVIEW_PLACEABLES);
  ASSERT_TRUE(preview && preview_kinds) << loader.first_error();
  ASSERT_FALSE(preview->items.empty());
  EXPECT_EQ(std::find(content->items.begin(), content->items.end(), preview->items[0]), content->items.end());

  auto merged = std::make_shared<const GameContent>(GameContent::merged(*content, *preview));
  auto kinds =
      std::make_shared<const PlaceableCatalog>(PlaceableCatalog::merged(*land->placeables, *preview_kinds));
  auto reg = ContentRegistry::create(merged, kinds);
  ASSERT_TRUE(reg->is_valid()) << reg->validation_error;
  EXPECT_TRUE(progression->supports(reg.get()));
  EXPECT_TRUE(kinds->is_valid(merged->items, static_cast<int>(progression->max_level)));
}

TEST_F(Packaged, RecordsThatRulesSavesAndViewsNameExist) {
  auto reg = registry();
  ASSERT_TRUE(reg->is_valid()) << reg->validation_error;

  EXPECT_GE(reg->get_crops().size(), 8u);
  for (const char* id : {"carrot", "wheat", "potato", "tomato", "strawberry"})
    EXPECT_TRUE(reg->get_crop(id)) << id;
  EXPECT_EQ(reg->get_crop_for_seed("carrot_seed"), reg->get_crop("carrot"));
  int regrowing = 0;
  for (const auto& crop : reg->get_crops()) {
    // A ripening must change the visible stage: the last stage starts exactly at ripeness, and the
    // regrowth stage is a record of its own, never one of the growth stages.
    EXPECT_EQ(crop->growth_stages.back()->starts_at, 1.0) << crop->id;
    if (crop->regrowth_stage) {
      ++regrowing;
      for (const auto& stage : crop->growth_stages) EXPECT_NE(stage, crop->regrowth_stage) << crop->id;
    }
  }
  EXPECT_GT(regrowing, 0);
  EXPECT_LT(regrowing, static_cast<int>(reg->get_crops().size()));

  for (const char* id : {"crop_scraps", "fertilizer", "milk", "manure"}) EXPECT_TRUE(reg->get_item(id)) << id;
  auto fertilizer = reg->get_item("fertilizer");
  ASSERT_TRUE(fertilizer);
  EXPECT_TRUE(fertilizer->has_tag("fertilizer") && fertilizer->has_tag("consumable_tool"));
  EXPECT_TRUE(reg->is_hotbar_item("fertilizer"));
  bool material = false;
  for (const auto& item : reg->get_items()) material = material || item->category == "material";
  EXPECT_TRUE(material);

  // The recipes and species the achievements count, run by buildings of the catalog.
  for (const char* id : {"bakery_bread", "composter_fertilizer"}) {
    auto recipe = reg->get_recipe(id);
    ASSERT_TRUE(recipe) << id;
    bool runs = false;
    for (const auto& def : reg->get_placeables()) runs = runs || def->processor_id == recipe->processor_id;
    EXPECT_TRUE(runs) << id;
  }
  ASSERT_TRUE(reg->get_animal("chicken"));
  bool milk = false;
  for (const auto& animal : reg->get_animals()) milk = milk || animal->product_id == "milk";
  EXPECT_TRUE(milk);

  const PlaceableCatalog& kinds = *land->placeables;
  for (const char* id : {"barn", "market"}) {
    ASSERT_TRUE(kinds.find(id)) << id;
    EXPECT_TRUE(kinds.find(id)->movable) << id;
  }
  for (const char* id : {"fence", "mill", "order_board"}) EXPECT_TRUE(kinds.find(id)) << id;
  EXPECT_EQ(kinds.find("order_board")->processor_id, "orders");
  std::set<std::string> categories;
  for (const auto& def : kinds.definitions) {
    categories.insert(def->category);
    EXPECT_LE(def->unlock_level, 30) << def->id;
    if (def->processor_id == "market") {
      EXPECT_EQ(def->id.rfind("market", 0), 0u) << def->id;
    }
    for (const auto& [item, qty] : def->clear_yield)
      EXPECT_TRUE(reg->get_item(item)) << def->id << " " << item;
  }
  EXPECT_TRUE(categories.count("decoration") && categories.count("animal") && categories.count("production"));
  for (const char* id : {"wild_tree", "wild_rock", "stump", "broken_fence", "weeds", "ruin"}) {
    ASSERT_TRUE(kinds.find(id)) << id;
    EXPECT_EQ(kinds.find(id)->category, "wild") << id;
  }

  // The first purchase of a new farm must leave exactly 25 coins.
  auto seed_offer = reg->get_offer("carrot_seed");
  ASSERT_TRUE(seed_offer);
  EXPECT_EQ(shop->starting_coins - seed_offer->buy_price, 25);
  EXPECT_GE(progression->max_level, 30);
}

TEST_F(Packaged, NewFarmStartsOnOneOwnedLotWithRoomToPlant) {
  int owned = 0;
  std::set<std::string> kinds;
  for (const auto& area : land->areas) {
    owned += area->initially_owned ? 1 : 0;
    kinds.insert(area->discovery);
    if (area->discovery == "lake") {
      EXPECT_TRUE(area->cells.width >= 5 && area->cells.depth >= 5) << area->id;
    }
  }
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(kinds, (std::set<std::string>{"common", "fertile", "forest", "rocky", "lake", "ruin"}));

  auto home = owned_lot(*land);
  ASSERT_TRUE(home);
  const Cell test_cell{8, 8};
  EXPECT_TRUE(home->cells.contains(test_cell));
  for (const Entry& entry : layout_entries(*land->initial_layout))
    for (const Cell& cell : covered_cells(*land->placeables, entry))
      EXPECT_FALSE(cell == test_cell) << entry.id;
}

TEST_F(Packaged, FrozenLandsOfOldSavesFitTodaysIsland) {
  auto v21_grid = loader.load<GridConfig>(V21_GRID);
  auto v21 = loader.load<ExpansionConfig>(V21_LAND);
  auto v3 = loader.load<ExpansionConfig>(V3_LAND);
  auto first_grid = loader.load<GridConfig>(FIRST_GRID);
  auto first = loader.load<ExpansionConfig>(FIRST_LAND);
  ASSERT_TRUE(v21_grid && v21 && v3 && first_grid && first) << loader.first_error();
  ASSERT_TRUE(v21_grid->is_valid() && first_grid->is_valid());
  EXPECT_TRUE(v21->island_layout && v3->island_layout);
  EXPECT_FALSE(first->island_layout);
  EXPECT_TRUE(v21->is_valid(v21_grid->width, v21_grid->depth));
  EXPECT_TRUE(v3->is_valid(v21_grid->width, v21_grid->depth));
  EXPECT_TRUE(first->is_valid(first_grid->width, first_grid->depth));
  EXPECT_EQ(v21_grid->cell_size, grid->cell_size);

  // Every lot of schema 21 reappears moved by the shift, unchanged otherwise; nothing else starts owned.
  for (const auto& old_lot : v21->areas) {
    auto lot = area_by_id(*land, old_lot->id);
    ASSERT_TRUE(lot) << old_lot->id;
    CellRect moved = old_lot->cells;
    moved.position = Cell{moved.position.x + SHIFT, moved.position.z + SHIFT};
    EXPECT_EQ(lot->cells, moved) << old_lot->id;
    EXPECT_EQ(lot->initially_owned, old_lot->initially_owned) << old_lot->id;
    EXPECT_EQ(lot->discovery, old_lot->discovery) << old_lot->id;
    EXPECT_EQ(lot->price, old_lot->price) << old_lot->id;
    EXPECT_EQ(lot->required_level, old_lot->required_level) << old_lot->id;
  }
  for (const auto& lot : land->areas)
    if (lot->initially_owned) {
      EXPECT_TRUE(area_by_id(*v21, lot->id)) << lot->id;
    }
  for (const char* id : {"east", "south", "east_lower", "south_right"})
    EXPECT_TRUE(area_by_id(*v21, id)) << id;

  // Migration from schema 3 adds "east_lower" beside "east" and "south_right" beside "south": the lots of
  // schema 3 keep their ids and their cells stay inside the lots that stand for them afterwards.
  for (const auto& lot : v3->areas) {
    auto same = area_by_id(*v21, lot->id);
    ASSERT_TRUE(same) << lot->id;
    EXPECT_FALSE(area_by_id(*v3, "east_lower") || area_by_id(*v3, "south_right"));
    std::vector<Ref<LandArea>> cover{same};
    if (lot->id == "east") cover.push_back(area_by_id(*v21, "east_lower"));
    if (lot->id == "south") cover.push_back(area_by_id(*v21, "south_right"));
    for (int z = lot->cells.position.z; z < lot->cells.end_z(); ++z)
      for (int x = lot->cells.position.x; x < lot->cells.end_x(); ++x)
        EXPECT_TRUE(std::any_of(cover.begin(), cover.end(),
                                [&](const Ref<LandArea>& a) {
                                  return a && a->cells.contains(Cell{x, z});
                                }))
            << lot->id << " (" << x << ", " << z << ")";
  }
  // The first farm's lots exist on the island of schema 3, and its cells land on the owned home there.
  for (const auto& lot : first->areas) EXPECT_TRUE(area_by_id(*v3, lot->id)) << lot->id;
  auto first_home = owned_lot(*first);
  auto v3_home = owned_lot(*v3);
  ASSERT_TRUE(first_home && v3_home);
  EXPECT_EQ(first_home->id, v3_home->id);
  for (int z = 0; z < first_grid->depth; ++z)
    for (int x = 0; x < first_grid->width; ++x)
      EXPECT_TRUE(v3_home->cells.contains(Cell{x + FIRST_FARM_SHIFT, z + FIRST_FARM_SHIFT}));

  // The starting layout carries the ids the migrations name; fence_5 to fence_8 stand one cell east of
  // fence_1 to fence_4 (schema 3 had four fences two cells wide).
  auto entries = layout_entries(*land->initial_layout);
  std::map<std::string, Entry> by_id;
  for (const Entry& e : entries) by_id[e.id] = e;
  ASSERT_TRUE(by_id.count("barn") && by_id.count("market"));
  for (int i = 1; i <= 4; ++i) {
    const std::string low = "fence_" + std::to_string(i), high = "fence_" + std::to_string(i + 4);
    ASSERT_TRUE(by_id.count(low) && by_id.count(high)) << low;
    EXPECT_EQ(by_id[high].x, by_id[low].x + 1);
    EXPECT_EQ(by_id[high].z, by_id[low].z);
  }
  EXPECT_EQ(land->placeables->find("fence")->footprint, (PlaceableDefinition::Footprint{1, 1}));

  // A farm of schema 2 gets the starting layout at its own cells on the island of schema 3, then moves by
  // the shift: there it must avoid every cell the first farm could have tilled, stay on the home lot and
  // never meet the cells of today's starting layout.
  std::set<std::pair<int, int>> fresh;
  for (const Entry& e : entries)
    for (const Cell& c : covered_cells(*land->placeables, e)) fresh.insert({c.x, c.z});
  auto home = owned_lot(*land);
  for (const Entry& e : entries) {
    for (const Cell& c : covered_cells(*land->placeables, e)) {
      const bool on_first_farm = c.x >= FIRST_FARM_SHIFT && c.x < FIRST_FARM_SHIFT + first_grid->width &&
                                 c.z >= FIRST_FARM_SHIFT && c.z < FIRST_FARM_SHIFT + first_grid->depth;
      EXPECT_FALSE(on_first_farm) << e.id;
      const Cell moved{c.x + SHIFT, c.z + SHIFT};
      EXPECT_TRUE(home->cells.contains(moved)) << e.id;
      EXPECT_FALSE(fresh.count({moved.x, moved.z})) << e.id;
    }
  }
}

// A farm filled to the brim must still save within the file limit. The save is written with one tab per
// level and 17 significant digits; this builds its largest records with the longest ids the content has.
TEST_F(Packaged, BrimFullFarmSavesWithinTheFileLimit) {
  auto reg = registry();
  ASSERT_TRUE(reg->is_valid()) << reg->validation_error;
  std::string crop_id, def_id, producer_id;
  int queue = 1;
  for (const auto& crop : reg->get_crops())
    if (crop->id.size() > crop_id.size()) crop_id = crop->id;
  for (const auto& def : land->placeables->definitions) {
    if (def->id.size() > def_id.size()) def_id = def->id;
    if (!def->processor_id.empty() && def->queue_size_at(def->max_level()) >= queue) {
      queue = def->queue_size_at(def->max_level());
      producer_id = def->id;
    }
  }
  const double long_real = 1234.5678901234567;
  nlohmann::json save;
  save["schema_version"] = 22;
  save["saved_at_unix"] = 9007199254740991LL;
  save["game_version"] = std::string(128, 'v');
  save["coins"] = 2147483647;
  save["elapsed_seconds"] = long_real;
  nlohmann::json areas = nlohmann::json::array();
  for (const auto& a : land->areas)
    areas.push_back({{"id", a->id},
                     {"x", a->cells.position.x},
                     {"z", a->cells.position.z},
                     {"width", a->cells.width},
                     {"depth", a->cells.depth}});
  save["layout"] = {
      {"width", grid->width}, {"depth", grid->depth}, {"cell_size", grid->cell_size}, {"areas", areas}};
  nlohmann::json tilled = nlohmann::json::array(), crops = nlohmann::json::array(),
                 soil = nlohmann::json::array();
  for (int z = 0; z < grid->depth; ++z) {
    for (int x = 0; x < grid->width; ++x) {
      tilled.push_back({{"x", x}, {"z", z}});
      crops.push_back({{"x", x},
                       {"z", z},
                       {"plant_id", crop_id},
                       {"watered", true},
                       {"growth_seconds", long_real},
                       {"quality_seed", 4294967295LL},
                       {"regrowing", true}});
      soil.push_back({{"x", x},
                      {"z", z},
                      {"soil_type", "fertile"},
                      {"fertility", 100},
                      {"fertilizer", 1},
                      {"last_plant_ids", {crop_id, crop_id, crop_id}},
                      {"quality_locked", 3}});
    }
  }
  save["tilled_cells"] = tilled;
  save["crops"] = crops;
  save["soil_cells"] = soil;
  // The most objects: a planted island leaves them all in storage, ids with the longest serials.
  nlohmann::json stored = nlohmann::json::array(), processing = nlohmann::json::object();
  for (int i = 0; i < static_cast<int>(IslandLayout::MAX_INSTANCES); ++i)
    stored.push_back({{"id", def_id + "_" + std::to_string(2147479000LL + i)},
                      {"def_id", def_id},
                      {"level", 3},
                      {"rotation", 3}});
  // Full queues at the largest queue of the catalog, for a hundred stored production buildings.
  for (int b = 0; b < 100; ++b) {
    nlohmann::json entries = nlohmann::json::array();
    for (int q = 0; q < queue; ++q)
      entries.push_back({{"recipe_id", "bakery_pumpkin_pie"},
                         {"elapsed", long_real},
                         {"quality", 3},
                         {"qty", 1},
                         {"ready", false}});
    processing[producer_id + "_" + std::to_string(2147478000LL + b)] = entries;
  }
  save["objects"] = nlohmann::json::array();
  save["building_storage"] = stored;
  save["next_building_id"] = 2147483646;
  save["processing"] = processing;
  nlohmann::json lots = nlohmann::json::array();
  for (int slot = 0; slot < 64; ++slot)
    lots.push_back(
        {{"slot", slot}, {"quantity", 2147483647}, {"item", crop_id + "@diamond"}, {"elapsed", long_real}});
  save["market"] = {{"lots", lots}};
  nlohmann::json inventory = nlohmann::json::object();
  for (const auto& item : reg->get_items())
    for (int q = 0; q <= 3; ++q) inventory[ItemQuality::key(item->id, q)] = 2147483647;
  save["inventory"] = inventory;

  const std::size_t bytes = save.dump(1, '\t').size();
  EXPECT_LT(bytes, MAX_SAVE_BYTES) << bytes << " bytes";
}

}  // namespace
}  // namespace brotelia
