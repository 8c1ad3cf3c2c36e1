/*
 * Builds small placeable definitions in memory. The builders stack: the plain one sets identity,
 * scene path and footprint, the wild one turns that into an immovable piece cleared for one item,
 * and the step one appends default-made upgrades. The catalog is built anew on each call, so a
 * test may change its definitions without affecting another.
 */
#pragma once
// Small placeable content shared by the catalog, layout and land tests.
#include <memory>
#include <string>

#include "features/buildings/placeable_catalog.h"

namespace brotelia::test_placeables {

inline std::shared_ptr<PlaceableDefinition> kind(std::string id, int width = 1, int depth = 1) {
  auto d = std::make_shared<PlaceableDefinition>();
  d->id = std::move(id);
  d->display_name = "Coisa";
  // Reads d->id, because the parameter was moved from above.
  d->scene = "assets/models/" + d->id + ".glb";
  d->footprint = {width, depth};
  return d;
}

inline std::shared_ptr<PlaceableDefinition> wild(std::string id, std::string yield_item) {
  auto d = kind(std::move(id));
  d->category = "wild";
  d->movable = false;
  d->clear_action = "chop";
  d->clear_yield = {{std::move(yield_item), 1}};
  return d;
}

inline std::shared_ptr<PlaceableDefinition> with_steps(std::shared_ptr<PlaceableDefinition> d, int steps) {
  for (int i = 0; i < steps; ++i) d->upgrades.push_back(std::make_shared<PlaceableUpgrade>());
  return d;
}

// barn 2x2 (one step), market 1x2 stall, fence, mill 2x3, wild tree.
inline Ref<PlaceableCatalog> island_catalog() {
  auto c = std::make_shared<PlaceableCatalog>();
  auto market = kind("market", 1, 2);
  market->processor_id = "market";
  market->max_owned = 1;
  c->definitions = {with_steps(kind("barn", 2, 2), 1), market, kind("fence"), kind("mill", 2, 3),
                    wild("wild_tree", "wood")};
  return c;
}

}  // namespace brotelia::test_placeables
