#pragma once
// What a newly bought lot reveals: the discovery kinds with their names and hints, and the two seeded
// generators (the lot's discovery and its overgrowth). The content comes from the farm's discovery seed
// through the frozen generator and hash, so a lot always reveals the same content for the same farm, in
// whatever order or after however many reloads it is bought. The draws are made in a fixed order: any
// change to it changes what existing farms find.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/expansion/land_area.h"
#include "features/grid/cell.h"
#include "features/grid/cell_rect.h"

namespace brotelia {

// One wild object to place: the placeable id and its anchor cell.
struct WildPlacement {
  std::string id;
  Cell cell;

  friend bool operator==(const WildPlacement&, const WildPlacement&) = default;
};

// The discovery of one lot: soil changes and wild objects, each in generation order.
struct DiscoveryContent {
  std::vector<std::pair<Cell, std::string>> soil;
  std::vector<WildPlacement> objects;
};

struct LandDiscovery {
  LandDiscovery() = delete;

  static constexpr std::string_view COMMON = "common";
  static constexpr std::string_view FERTILE = "fertile";
  static constexpr std::string_view FOREST = "forest";
  static constexpr std::string_view ROCKY = "rocky";
  static constexpr std::string_view LAKE = "lake";
  static constexpr std::string_view RUIN = "ruin";
  static constexpr std::array<std::string_view, 6> KINDS = {COMMON, FERTILE, FOREST, ROCKY, LAKE, RUIN};

  // Inclusive ranges (low, high).
  static constexpr std::pair<int, int> TREES{6, 10};
  static constexpr std::pair<int, int> ROCKS{8, 12};
  static constexpr std::pair<int, int> STUMPS{1, 3};
  static constexpr std::pair<int, int> FENCE_RUN{3, 5};

  static constexpr std::string_view SOIL_FERTILE = "fertile";
  static constexpr std::string_view SOIL_WATER = "water";

  // Placeable ids of the wild objects the generators name.
  static constexpr std::string_view WILD_TREE = "wild_tree";
  static constexpr std::string_view WILD_ROCK = "wild_rock";
  static constexpr std::string_view RUIN_OBJECT = "ruin";
  static constexpr std::string_view WEEDS = "weeds";  // overgrowth runs only when the content has it
  static constexpr std::string_view STUMP = "stump";
  static constexpr std::string_view BROKEN_FENCE = "broken_fence";

  // Share of a lot's free cells that overgrowth covers in all.
  static constexpr double WEED_SHARE = 0.5;
  // Where the ruin stands, from the lot's corner.
  static constexpr Cell RUIN_OFFSET{2, 2};

  // Kind -> name shown when a lot is revealed (Portuguese source text).
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> NAMES = {{
      {COMMON, "Lote comum"},
      {FERTILE, "Solo fértil"},
      {FOREST, "Floresta"},
      {ROCKY, "Lote pedregoso"},
      {LAKE, "Lagoa"},
      {RUIN, "Ruína antiga"},
  }};
  // Kind -> hint shown on the offer of a lot before it is bought (Portuguese source text).
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> HINTS = {{
      {COMMON, "Terra boa para plantar."},
      {FERTILE, "A terra aqui parece escura e fofa."},
      {FOREST, "Dá para ver copas de árvores."},
      {ROCKY, "Tem pedras aparecendo no capim."},
      {LAKE, "Dá para ouvir água por perto."},
      {RUIN, "Parece haver algo antigo escondido."},
  }};

  static bool is_kind(std::string_view value);
  // The translated name and hint of a kind; empty for a text that names no kind.
  static std::string name_of(std::string_view kind);
  static std::string hint_of(std::string_view kind);

  // The pond of a lake lot: the 4 x 4 block one cell in from the corner, without its corners, row by
  // row. Only cells inside the rectangle are kept, so a lot narrower than 5 cells never spills water
  // onto its neighbours.
  static std::vector<Cell> pond(const CellRect& rect);

  // The discovery of a lot of that kind, drawn from the hash of [seed, lot id, kind].
  static DiscoveryContent generate(const LandArea& area, std::string_view kind, std::int64_t seed_value);

  // The overgrowth of a bought lot, drawn from the hash of [seed, lot id, "overgrowth"]: a broken fence
  // on one of its island-border sides, a few stumps and weeds until about half of the free cells are
  // covered. `free` lists the lot's free cells row by row; `island` is the whole grid.
  static std::vector<WildPlacement> overgrow(const LandArea& area, const std::vector<Cell>& free,
                                             const CellRect& island, std::int64_t seed_value);
};

}  // namespace brotelia
