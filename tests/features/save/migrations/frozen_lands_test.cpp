// What the migration steps require of the frozen lands of old saves and of today's island. Every
// migrated save depends on these records, so a change to any of them shows up here first.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "features/buildings/placeable_definition.h"
#include "features/grid/cell_rect.h"
#include "features/save/migrations/island_migrations.h"
#include "packaged_lands.h"

namespace brotelia {
namespace {

Ref<LandArea> find_area(const ExpansionConfig& land, std::string_view id) {
  for (const auto& area : land.areas) {
    if (area->id == id) return area;
  }
  return nullptr;
}

CellRect moved(CellRect rect, int dx, int dz) {
  rect.position.x += dx;
  rect.position.z += dz;
  return rect;
}

// The cells of the starting layout, each object with its catalog footprint moved by (dx, dz).
std::vector<std::pair<std::string, CellRect>> layout_cells(int dx, int dz) {
  const auto& p = PackagedLands::get();
  std::vector<std::pair<std::string, CellRect>> out;
  for (const Json& entry : p.layout->instances) {
    const auto definition = p.placeables->find(entry["def_id"].get<std::string>());
    EXPECT_NE(definition, nullptr) << entry.dump();
    if (!definition) continue;
    out.push_back(
        {entry["id"].get<std::string>(), CellRect{{entry["x"].get<int>() + dx, entry["z"].get<int>() + dz},
                                                  definition->footprint.x,
                                                  definition->footprint.y}});
  }
  return out;
}

TEST(FrozenLandsTest, TheLandsAreWhatTheStepsExpect) {
  const auto& p = PackagedLands::get();
  ASSERT_TRUE(p.old_land && p.old_grid && p.v21_land && p.v21_grid && p.v3_land && p.land && p.grid);
  EXPECT_FALSE(p.old_land->island_layout);
  EXPECT_TRUE(p.v3_land->island_layout);
  EXPECT_TRUE(p.v21_land->island_layout);
  EXPECT_TRUE(p.old_land->is_valid(p.old_grid->width, p.old_grid->depth));
  EXPECT_TRUE(p.v3_land->is_valid(p.v21_grid->width, p.v21_grid->depth));
  EXPECT_TRUE(p.v21_land->is_valid(p.v21_grid->width, p.v21_grid->depth));
  for (const char* id : {"east", "south", "east_lower", "south_right"}) {
    EXPECT_NE(find_area(*p.v21_land, id), nullptr) << id;
  }
  // Schema 3's big lots are exactly the two halves each that schema 4 split them into.
  for (const auto& [whole, first, second] :
       {std::tuple{"east", "east", "east_lower"}, std::tuple{"south", "south", "south_right"}}) {
    const auto big = find_area(*p.v3_land, whole);
    const auto a = find_area(*p.v21_land, first);
    const auto b = find_area(*p.v21_land, second);
    ASSERT_TRUE(big && a && b) << whole;
    EXPECT_EQ(a->cells.cell_count() + b->cells.cell_count(), big->cells.cell_count()) << whole;
    EXPECT_TRUE(big->cells.contains(a->cells.position) && big->cells.contains(b->cells.position)) << whole;
    EXPECT_FALSE(a->cells.overlaps(b->cells));
  }
  EXPECT_EQ(find_area(*p.v3_land, "east_lower"), nullptr);
  EXPECT_EQ(find_area(*p.v3_land, "south_right"), nullptr);
  // The first farm moved in by (2, 2) lies inside the island's home lot.
  const auto home = find_area(*p.v21_land, "home");
  ASSERT_TRUE(home && home->initially_owned);
  for (const auto& area : p.old_land->areas) {
    const CellRect rect = moved(area->cells, 2, 2);
    EXPECT_TRUE(
        home->cells.contains(rect.position) &&
        home->cells.contains({static_cast<int>(rect.end_x() - 1), static_cast<int>(rect.end_z() - 1)}))
        << area->id;
    EXPECT_NE(find_area(*p.v21_land, area->id), nullptr) << area->id;
  }
}

TEST(FrozenLandsTest, TheStartingLayoutKnowsTheNamedObjectsAndFitsTheOldIsland) {
  const auto& p = PackagedLands::get();
  std::set<std::string> ids;
  for (const auto& [id, rect] : layout_cells(0, 0)) ids.insert(id);
  EXPECT_TRUE(ids.count("barn"));
  EXPECT_TRUE(ids.count("market"));
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(ids.count("fence_" + std::to_string(n))) << n;
  const auto home = find_area(*p.v21_land, "home");
  const CellRect first_farm{{2, 2}, p.old_grid->width, p.old_grid->depth};
  for (const auto& [id, rect] : layout_cells(0, 0)) {
    for (int z = rect.position.z; z < rect.end_z(); ++z) {
      for (int x = rect.position.x; x < rect.end_x(); ++x) {
        EXPECT_TRUE(home->cells.contains({x, z})) << id;
        // A migrated first farm's beds never lie under the layout that joins it at schema 3.
        EXPECT_FALSE(first_farm.contains({x, z})) << id;
      }
    }
  }
  // Schema 3's fence posts were two cells wide: the four of them must not overlap each other either.
  std::vector<CellRect> posts;
  for (const Json& entry : p.layout->instances) {
    const std::string id = entry["id"].get<std::string>();
    if (id.rfind("fence_", 0) != 0 || std::stoi(id.substr(6)) > 4) continue;
    posts.push_back(CellRect{{entry["x"].get<int>(), entry["z"].get<int>()}, 2, 1});
  }
  ASSERT_EQ(posts.size(), 4u);
  for (std::size_t i = 0; i < posts.size(); ++i) {
    EXPECT_TRUE(home->cells.contains({static_cast<int>(posts[i].end_x() - 1), posts[i].position.z}));
    for (std::size_t j = i + 1; j < posts.size(); ++j) EXPECT_FALSE(posts[i].overlaps(posts[j]));
  }
}

TEST(FrozenLandsTest, EverySchema21LotReappearsMovedOnTodaysIsland) {
  const auto& p = PackagedLands::get();
  const Cell shift = IslandMigrations::SHIFT;
  for (const auto& old_area : p.v21_land->areas) {
    const auto now = find_area(*p.land, old_area->id);
    ASSERT_NE(now, nullptr) << old_area->id;
    EXPECT_EQ(now->cells.position,
              (Cell{old_area->cells.position.x + shift.x, old_area->cells.position.z + shift.z}))
        << old_area->id;
    EXPECT_EQ(now->cells.width, old_area->cells.width) << old_area->id;
    EXPECT_EQ(now->cells.depth, old_area->cells.depth) << old_area->id;
    EXPECT_EQ(now->initially_owned, old_area->initially_owned) << old_area->id;
    EXPECT_EQ(now->price, old_area->price) << old_area->id;
    EXPECT_EQ(now->required_level, old_area->required_level) << old_area->id;
    EXPECT_EQ(now->discovery, old_area->discovery) << old_area->id;
  }
  EXPECT_GE(p.grid->width, p.v21_grid->width + shift.x);
  EXPECT_GE(p.grid->depth, p.v21_grid->depth + shift.z);
}

TEST(FrozenLandsTest, MigratedObjectsNeverMeetTheStartingLayout) {
  // A schema-21 farm's layout, moved by SHIFT, stays on today's home lot and off every cell a fresh
  // layout takes, so either can be rebuilt beside the other.
  const auto& p = PackagedLands::get();
  const auto home = find_area(*p.land, "home");
  ASSERT_TRUE(home && home->initially_owned);
  const auto fresh = layout_cells(0, 0);
  for (const auto& [id, rect] : layout_cells(IslandMigrations::SHIFT.x, IslandMigrations::SHIFT.z)) {
    EXPECT_TRUE(
        home->cells.contains(rect.position) &&
        home->cells.contains({static_cast<int>(rect.end_x() - 1), static_cast<int>(rect.end_z() - 1)}))
        << id;
    for (const auto& [other, cells] : fresh) EXPECT_FALSE(rect.overlaps(cells)) << id << " meets " << other;
  }
}

}  // namespace
}  // namespace brotelia
