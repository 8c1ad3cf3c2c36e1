/*
 * Builds a complete farm in memory, so that a test can run expansion and discovery against real
 * rule systems instead of doubles. Free functions make the wild kinds, the lots and the catalog;
 * the struct then connects them, sharing one catalog between the land config and, on an island,
 * the content registry. The grid is created from that config and handed to the build, expansion
 * and discovery systems, so they act on the same cells. Two queries turn the resulting objects and
 * soil into plain strings, which tests can compare as whole lists.
 */
#pragma once
// A small island farm with every rule system that lot discovery and gathering need, built over the
// small test content. Lots are given per test; the wild kinds are those discovery names plus a 2 x 2
// boulder and a bench that is not wild.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/content/content_fixture.h"
#include "features/expansion/discovery_system.h"
#include "features/expansion/expansion_system.h"
#include "features/inventory/inventory_system.h"

namespace brotelia::wild_island {

// An empty action makes a kind with no clearing rule: the given hits are replaced by 1 and the
// yield is dropped, as for the ruin.
inline Ref<PlaceableDefinition> wild(const std::string& id, int width, int depth, const std::string& action,
                                     int hits, ItemAmounts yield) {
  auto p = std::make_shared<PlaceableDefinition>();
  p->id = id;
  p->display_name = id;
  p->scene = "assets/models/wild/" + id + ".glb";
  p->footprint = {width, depth};
  p->category = "wild";
  p->movable = false;
  p->clear_action = action;
  p->clear_hits = action.empty() ? 1 : hits;
  if (!action.empty()) p->clear_yield = std::move(yield);
  return p;
}

// Ownership overrides two arguments: an owned lot costs 0 and is always "common", whatever
// discovery was passed; an unowned one costs 10.
inline Ref<LandArea> lot(const std::string& id, CellRect cells, const std::string& discovery = "common",
                         bool owned = false) {
  auto a = std::make_shared<LandArea>();
  a->id = id;
  a->display_name = "Lote " + id;
  a->cells = cells;
  a->initially_owned = owned;
  a->price = owned ? 0 : 10;
  a->discovery = owned ? "common" : discovery;
  return a;
}

// west (0,0) forest | home (6,0) owned | east (12,0) ruin, each 6 x 6, on an 18 x 6 island.
inline std::vector<Ref<LandArea>> three_lots() {
  return {lot("west", {{0, 0}, 6, 6}, "forest"), lot("home", {{6, 0}, 6, 6}, "common", true),
          lot("east", {{12, 0}, 6, 6}, "ruin")};
}

inline Ref<PlaceableCatalog> wild_catalog(bool with_weeds = true) {
  auto catalog = std::make_shared<PlaceableCatalog>();
  catalog->definitions = {
      wild("wild_tree", 1, 1, "chop", 3, {{"wood", 2}}),
      wild("wild_rock", 1, 1, "mine", 2, {{"wood", 1}}),
      wild("ruin", 2, 2, "", 1, {}),
      wild("stump", 1, 1, "chop", 2, {{"wood", 1}}),
      wild("broken_fence", 1, 1, "chop", 1, {{"wood", 1}}),
      wild("boulder", 2, 2, "mine", 1, {{"wood", 3}, {"carrot_seed", 1}}),
      testing_content::make_placeable("bench", "decoration"),
      testing_content::make_placeable("cow_barn", "animal", 2, 40),  // the test content's cow lives there
  };
  // Weeds go in last and only on request, so a test can run with a catalog that lacks this kind.
  if (with_weeds) catalog->definitions.push_back(wild("weeds", 1, 1, "sickle", 1, {{"carrot_seed", 1}}));
  return catalog;
}

inline GridConfig grid_of(int width, int depth) {
  GridConfig c;
  c.width = width;
  c.depth = depth;
  return c;
}

// With island false, island_layout is off and the registry gets a null catalog, while the config
// still holds the real one.
struct WildIsland {
  explicit WildIsland(std::vector<Ref<LandArea>> lots = three_lots(), int width = 18, int depth = 6,
                      std::int64_t seed = 12345, bool with_weeds = true, bool island = true)
      : catalog(wild_catalog(with_weeds)),
        config(make_config(std::move(lots), island)),
        registry(testing_content::Fixture().registry(false)->with_placeables(island ? catalog : nullptr)),
        grid(grid_of(width, depth), config),
        progression(std::make_shared<ProgressionConfig>(), registry, 0, &wallet),
        buildings(grid, inventory, wallet, progression),
        expansion(grid, wallet, config, 5, &progression),
        discovery(grid, buildings, expansion, registry, seed) {}

  // Reads the catalog member, so it may run only after that member is initialised.
  Ref<ExpansionConfig> make_config(std::vector<Ref<LandArea>> lots, bool island) {
    auto c = std::make_shared<ExpansionConfig>();
    c->island_layout = island;
    c->placeables = catalog;
    c->initial_layout = std::make_shared<IslandLayout>();
    c->areas = std::move(lots);
    return c;
  }

  // Kind and anchor of every placed object inside the rectangle, sorted, as "kind@x,z".
  std::vector<std::string> objects_in(const CellRect& r) const {
    std::vector<std::string> out;
    // A grid without an object store gives an empty list, not an error.
    if (!grid.objects()) return out;
    for (const auto& [id, anchor] : grid.objects()->anchors())
      if (r.contains(anchor))
        out.push_back(grid.objects()->definition_id_of(id) + "@" + std::to_string(anchor.x) + "," +
                      std::to_string(anchor.z));
    // Sorting makes the result independent of the order in which the anchors are stored. Only
    // anchors are matched, so a 2 x 2 object that crosses the border counts for the rectangle
    // holding its anchor.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Lists the cells whose soil is not "common", row by row with x running fastest, so the order is
  // fixed without sorting. The end coordinates are exclusive.
  std::vector<std::string> soil_in(const CellRect& r) const {
    std::vector<std::string> out;
    for (int z = r.position.z; z < r.end_z(); ++z)
      for (int x = r.position.x; x < r.end_x(); ++x)
        if (grid.soil_type_at({x, z}) != "common")
          out.push_back(grid.soil_type_at({x, z}) + "@" + std::to_string(x) + "," + std::to_string(z));
    return out;
  }

  // Members are initialised in this order, whatever the constructor's list says. The catalog must
  // precede the config that reads it, and the grid, wallet and progression must precede the
  // systems built on them.
  Ref<PlaceableCatalog> catalog;
  Ref<ExpansionConfig> config;
  std::shared_ptr<const ContentRegistry> registry;
  FarmGrid grid;
  InventorySystem inventory;
  EconomySystem wallet{10000};
  ProgressionSystem progression;
  BuildSystem buildings;
  ExpansionSystem expansion;
  DiscoverySystem discovery;
};

}  // namespace brotelia::wild_island
