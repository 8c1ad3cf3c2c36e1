#pragma once
// Schema 21 to 22: the island grew a ring of new lots on every side, so the whole old island moved by
// SHIFT inside the bigger grid. Everything that names a cell moves with it; the market stall parked off
// the island stays where it is.
#include <array>
#include <string_view>

#include "core/json.h"
#include "features/grid/cell.h"

namespace brotelia {

class IslandMigrations {
 public:
  static constexpr Cell SHIFT{6, 6};
  // Top-level lists whose entries carry a cell in "x" and "z".
  static constexpr std::array<std::string_view, 5> CELL_LISTS = {"crops", "tilled_cells", "soil_cells",
                                                                 "giants", "objects"};

  // The layout block of the running codec, written into every migrated save.
  explicit IslandMigrations(Json layout);

  Json migrate_v21_to_v22(Json& data) const;

 private:
  Json _layout;
};

}  // namespace brotelia
