#pragma once
// One land lot of the island: its cells, its price and what buying it reveals.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/content/record_loader.h"
#include "features/grid/cell_rect.h"

namespace brotelia {

struct LandArea {
  static constexpr std::string_view RECORD_TYPE = "LandArea";
  static constexpr int MAX_REQUIRED_LEVEL = 99;
  // What buying a lot can reveal.
  static constexpr std::array<std::string_view, 6> KINDS = {"common", "fertile", "forest",
                                                            "rocky",  "lake",    "ruin"};

  std::string id;
  std::string display_name;
  CellRect cells;
  bool initially_owned = false;
  std::int64_t price = 20;
  int required_level = 1;
  std::string discovery = "common";

  bool is_valid(int grid_width, int grid_depth) const;
  static LandArea from_record(RecordReader& reader);
};

}  // namespace brotelia
