#pragma once
// A small island built in code: a few kinds, a partition of the grid into lots and a starting layout.
#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "features/buildings/island_layout.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/grid/grid_config.h"

namespace brotelia::test {

inline Ref<PlaceableDefinition> make_kind(const std::string& id, int width, int depth,
                                          const std::string& category = "decoration",
                                          const std::string& processor = "") {
  auto def = std::make_shared<PlaceableDefinition>();
  def->id = id;
  def->display_name = id;
  def->scene = "assets/models/" + id + ".glb";
  def->footprint = {width, depth};
  def->category = category;
  def->processor_id = processor;
  if (processor == "market") def->max_owned = PlaceableCatalog::MAX_STALLS;
  if (category == "wild") def->movable = false;
  return def;
}

// barn 2x2 (processor "barn"), market 2x1 (processor "market"), fence 1x1, mill 2x3 (processor
// "mill", one upgrade step), press 1x1 (processor "mill"), wild_tree 1x1 and wild_rock 1x1 (wild, never
// movable).
inline Ref<PlaceableCatalog> make_catalog() {
  auto mill = std::const_pointer_cast<PlaceableDefinition>(make_kind("mill", 2, 3, "production", "mill"));
  mill->upgrades = {std::make_shared<PlaceableUpgrade>()};
  auto catalog = std::make_shared<PlaceableCatalog>();
  catalog->definitions = {make_kind("barn", 2, 2, "production", "barn"),
                          make_kind("market", 2, 1, "production", "market"),
                          make_kind("fence", 1, 1),
                          mill,
                          make_kind("press", 1, 1, "production", "mill"),
                          make_kind("wild_tree", 1, 1, "wild"),
                          make_kind("wild_rock", 1, 1, "wild")};
  return catalog;
}

inline Json entry(const std::string& id, const std::string& def_id, int x, int z, int level = 1,
                  int rotation = 0) {
  Json e = {{"id", id}, {"def_id", def_id}, {"x", x}, {"z", z}, {"level", level}};
  if (rotation != 0) e["rotation"] = rotation;
  return e;
}

inline Ref<LandArea> make_lot(const std::string& id, CellRect cells, bool owned) {
  auto lot = std::make_shared<LandArea>();
  lot->id = id;
  lot->display_name = "Lote " + id;
  lot->cells = cells;
  lot->initially_owned = owned;
  lot->price = owned ? 0 : 20;
  return lot;
}

inline GridConfig grid_config(int width, int depth, double cell_size = 1.0) {
  GridConfig c;
  c.width = width;
  c.depth = depth;
  c.cell_size = cell_size;
  return c;
}

// A 10 x 10 island: the owned home lot covers x 0..5, z 0..3 (6 x 4 cells); the rest is for sale.
inline Ref<ExpansionConfig> make_island(std::vector<Json> layout_entries = {}) {
  auto layout = std::make_shared<IslandLayout>();
  layout->instances = std::move(layout_entries);
  auto config = std::make_shared<ExpansionConfig>();
  config->island_layout = true;
  config->placeables = make_catalog();
  config->initial_layout = layout;
  config->areas = {make_lot("home", {{0, 0}, 6, 4}, true), make_lot("east", {{6, 0}, 4, 4}, false),
                   make_lot("south", {{0, 4}, 10, 6}, false)};
  return config;
}

}  // namespace brotelia::test
