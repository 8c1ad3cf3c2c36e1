#pragma once
// Size of the farm grid and of one cell in world units.
#include <string_view>

#include "features/content/record_loader.h"

namespace brotelia {

struct GridConfig {
  static constexpr std::string_view RECORD_TYPE = "GridConfig";
  static constexpr int MIN_SIDE = 1;
  static constexpr int MAX_SIDE = 64;
  static constexpr double MIN_CELL_SIZE = 0.25;
  static constexpr double MAX_CELL_SIZE = 4.0;

  int width = 8;            // cells along world x
  int depth = 8;            // cells along world z
  double cell_size = 1.25;  // side of one cell in world units

  bool is_valid() const;
  static GridConfig from_record(RecordReader& reader);
};

}  // namespace brotelia
