/*
 * Turns a seed, a lot and a purpose into lists of cells and objects, without touching the grid
 * itself. Both generators build a private random stream with seeded, list cells row by row and
 * shuffle them, so the input order matters as much as the seed. generate branches on the kind it
 * is given, while overgrow places fence, stumps and weeds in turn, each on cells the earlier ones
 * left open. The callers receive plain lists.
 */
#include "features/expansion/land_discovery.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "core/pcg32.h"
#include "core/stable_hash.h"
#include "core/text.h"

namespace brotelia {

namespace {

constexpr std::string_view OVERGROWTH_SALT = "overgrowth";

// The salt gives each purpose its own stream for the same lot, so more draws in generate would not
// shift those of overgrow.
Pcg32 seeded(std::int64_t seed_value, const std::string& lot_id, std::string_view salt) {
  return Pcg32(stable_hash({seed_value, lot_id, salt}));
}

std::vector<Cell> cells_of(const CellRect& rect) {
  std::vector<Cell> cells;
  if (!rect.has_area()) return cells;
  cells.reserve(static_cast<std::size_t>(rect.cell_count()));
  // Rows are the outer loop. The shuffle permutes this list, so swapping the loops would give
  // other cells for the same seed.
  for (int z = rect.position.z; z < rect.end_z(); ++z) {
    for (int x = rect.position.x; x < rect.end_x(); ++x) cells.push_back({x, z});
  }
  return cells;
}

// Fisher-Yates from the last position down to 1, one draw per step.
void shuffle(std::vector<Cell>& cells, Pcg32& rng) {
  // The test runs before the decrement: with 3 cells, i takes the values 2 and 1. An empty list or
  // a single cell makes no draw.
  for (std::size_t i = cells.size(); i-- > 1;) {
    auto j = static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(i)));
    std::swap(cells[i], cells[j]);
  }
}

// The whole list is shuffled before it is cut, so the number of draws depends on the lot's size
// and not on count. A count above the number of cells keeps them all, and a negative one keeps
// none.
std::vector<Cell> scatter(const CellRect& rect, std::int64_t count, Pcg32& rng) {
  auto cells = cells_of(rect);
  shuffle(cells, rng);
  if (count < static_cast<std::int64_t>(cells.size()))
    cells.resize(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  return cells;
}

std::string_view lookup(const std::array<std::pair<std::string_view, std::string_view>, 6>& table,
                        std::string_view kind) {
  for (const auto& [k, text] : table) {
    if (k == kind) return text;
  }
  // The empty view marks an unknown kind; name_of and hint_of test for it and skip the
  // translation.
  return {};
}

// A border side as a walk: the cell it starts from, the one-cell step along it and its length in
// cells.
struct Side {
  Cell start;
  Cell step;
  int length;
};

}  // namespace

bool LandDiscovery::is_kind(std::string_view value) {
  return std::find(KINDS.begin(), KINDS.end(), value) != KINDS.end();
}

std::string LandDiscovery::name_of(std::string_view kind) {
  auto text = lookup(NAMES, kind);
  return text.empty() ? std::string() : tr(text);
}

std::string LandDiscovery::hint_of(std::string_view kind) {
  auto text = lookup(HINTS, kind);
  return text.empty() ? std::string() : tr(text);
}

std::vector<Cell> LandDiscovery::pond(const CellRect& rect) {
  std::vector<Cell> cells;
  for (int dz = 1; dz <= 4; ++dz) {
    for (int dx = 1; dx <= 4; ++dx) {
      // Leaving out the four corners makes 12 cells of the 16. For a lot at (10, 20) the block
      // spans x 11 to 14 and z 21 to 24.
      bool corner = (dx == 1 || dx == 4) && (dz == 1 || dz == 4);
      Cell cell{rect.position.x + dx, rect.position.z + dz};
      if (!corner && rect.contains(cell)) cells.push_back(cell);
    }
  }
  return cells;
}

// The kind comes from the parameter, not from area.discovery. "common" and unknown kinds match no
// branch and give empty content.
DiscoveryContent LandDiscovery::generate(const LandArea& area, std::string_view kind,
                                         std::int64_t seed_value) {
  DiscoveryContent content;
  const CellRect& rect = area.cells;
  if (kind == FERTILE) {
    for (Cell cell : cells_of(rect)) content.soil.emplace_back(cell, std::string(SOIL_FERTILE));
  } else if (kind == LAKE) {
    for (Cell cell : pond(rect)) content.soil.emplace_back(cell, std::string(SOIL_WATER));
  } else if (kind == FOREST || kind == ROCKY) {
    Pcg32 rng = seeded(seed_value, area.id, kind);
    auto range = kind == FOREST ? TREES : ROCKS;
    auto id = std::string(kind == FOREST ? WILD_TREE : WILD_ROCK);
    // The count is drawn before the shuffle inside scatter; the other order would change every
    // forest and rocky lot.
    std::int64_t count = rng.randi_range(range.first, range.second);
    for (Cell cell : scatter(rect, count, rng)) content.objects.push_back({id, cell});
  } else if (kind == RUIN) {
    content.objects.push_back(
        {std::string(RUIN_OBJECT), {rect.position.x + RUIN_OFFSET.x, rect.position.z + RUIN_OFFSET.z}});
  }
  return content;
}

std::vector<WildPlacement> LandDiscovery::overgrow(const LandArea& area, const std::vector<Cell>& free,
                                                   const CellRect& island, std::int64_t seed_value) {
  Pcg32 rng = seeded(seed_value, area.id, OVERGROWTH_SALT);
  const CellRect& rect = area.cells;
  const int left = rect.position.x;
  const int top = rect.position.z;
  // The rectangle's ends are exclusive, so the last column and row are one less.
  const int right = static_cast<int>(rect.end_x()) - 1;
  const int bottom = static_cast<int>(rect.end_z()) - 1;
  // The set answers whether a cell is still open. The order of cells is taken from `free`, further
  // down.
  std::set<Cell> open(free.begin(), free.end());
  std::vector<WildPlacement> fence;
  std::vector<WildPlacement> stumps;
  std::vector<WildPlacement> weeds;

  // The broken fence: one side of the lot that lies on the island border, drawn among those sides, and
  // a run of pieces along it.
  std::vector<Side> sides;
  // The draw below picks by index, so the order top, bottom, left, right is part of the result. A
  // lot away from the border has no side and makes no fence draws.
  if (top == island.position.z) sides.push_back({{left, top}, {1, 0}, rect.width});
  if (rect.end_z() == island.end_z()) sides.push_back({{left, bottom}, {1, 0}, rect.width});
  if (left == island.position.x) sides.push_back({{left, top}, {0, 1}, rect.depth});
  if (rect.end_x() == island.end_x()) sides.push_back({{right, top}, {0, 1}, rect.depth});
  if (!sides.empty()) {
    const Side& side =
        sides[static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(sides.size()) - 1))];
    // The length is drawn first and capped after, so a short side uses up the same draw as a long
    // one.
    std::int64_t run =
        std::min<std::int64_t>(rng.randi_range(FENCE_RUN.first, FENCE_RUN.second), side.length);
    // The run must end within the side: a run of 4 on a side of 6 can start at 0, 1 or 2.
    std::int64_t start = rng.randi_range(0, side.length - run);
    // A run of more than two pieces always has a gap somewhere inside it.
    std::int64_t gap = run > 2 ? rng.randi_range(1, run - 2) : -1;
    for (std::int64_t step = 0; step < run; ++step) {
      // The gap is never the first or last piece: a run of 5 can miss piece 1, 2 or 3. For short
      // runs it is -1, which no step equals.
      if (step == gap) continue;
      auto offset = static_cast<int>(start + step);
      Cell cell{side.start.x + offset * side.step.x, side.start.z + offset * side.step.z};
      // Erasing does two jobs: it skips a cell that was not free, and it keeps stumps and weeds
      // off a cell that gets a fence piece.
      if (open.erase(cell) == 0) continue;
      fence.push_back({std::string(BROKEN_FENCE), cell});
    }
  }

  // The stumps: a drawn number of them on the first of the open cells, shuffled.
  std::vector<Cell> cells;
  for (Cell cell : free) {
    if (open.count(cell)) cells.push_back(cell);
  }
  // The shuffle comes before the draw of the stump count, and its order is also the order in which
  // the noise is drawn below.
  shuffle(cells, rng);
  auto stump_count = static_cast<std::size_t>(std::min<std::int64_t>(
      rng.randi_range(STUMPS.first, STUMPS.second), static_cast<std::int64_t>(cells.size())));
  for (std::size_t i = 0; i < stump_count; ++i) stumps.push_back({std::string(STUMP), cells[i]});
  // What remains is the weeds' choice, so no weed lands on a stump.
  cells.erase(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(stump_count));

  // The weed centres: one or two points anywhere over the lot.
  std::int64_t centre_count = rng.randi_range(1, 2);
  std::vector<std::pair<double, double>> centres;
  for (std::int64_t i = 0; i < centre_count; ++i) {
    // A centre may fall between cells: in a lot 6 wide, cx lies from 0 to 5 past the left column.
    // Separate statements fix that cx is drawn before cz.
    double cx = rng.randf_range(0.0, rect.width - 1.0) + left;
    double cz = rng.randf_range(0.0, rect.depth - 1.0) + top;
    centres.emplace_back(cx, cz);
  }

  // The weed order: every cell left open, nearest to a centre first, with some noise so the patches
  // are not round.
  struct Scored {
    Cell cell;
    double score;
  };
  std::vector<Scored> scored;
  scored.reserve(cells.size());
  for (Cell cell : cells) {
    double nearest = std::numeric_limits<double>::infinity();
    for (auto [cx, cz] : centres) {
      double dx = cell.x - cx;
      double dz = cell.z - cz;
      // sqrt is correctly rounded everywhere, so the order of near ties is the same on every machine.
      nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
    }
    // The noise adds up to 1.5 cells of distance, so a cell 2 away scores between 2 and 3.5 and
    // can fall behind one 3 away.
    scored.push_back({cell, nearest + rng.randf_range(0.0, 1.0) * 1.5});
  }
  std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    // std::sort does not keep the order of equal elements, so equal scores are settled by row and
    // then column.
    if (a.score != b.score) return a.score < b.score;
    if (a.cell.z != b.cell.z) return a.cell.z < b.cell.z;
    return a.cell.x < b.cell.x;
  });

  // The weeds: the first cells of that order, as many as bring fence, stumps and weeds to their share
  // of the free cells.
  std::int64_t target = std::llround(static_cast<double>(free.size()) * WEED_SHARE);
  std::int64_t weed_count = target - static_cast<std::int64_t>(fence.size() + stumps.size());
  // In a tiny lot the fence and stumps can already exceed the target, which would make the count
  // negative.
  weed_count = std::clamp<std::int64_t>(weed_count, 0, static_cast<std::int64_t>(scored.size()));
  for (std::int64_t i = 0; i < weed_count; ++i) {
    weeds.push_back({std::string(WEEDS), scored[static_cast<std::size_t>(i)].cell});
  }

  // The order of the result is fence, stumps, weeds.
  std::vector<WildPlacement> result = std::move(fence);
  result.insert(result.end(), stumps.begin(), stumps.end());
  result.insert(result.end(), weeds.begin(), weeds.end());
  return result;
}

}  // namespace brotelia
