#pragma once
// The objects standing on the island at a new game, as object entries:
// {"id", "def_id", "x", "z", "level", and "rotation" only when not 0}. The object registry lists its
// placed objects and the save file stores them in the same shape.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "features/content/record_loader.h"

namespace brotelia {

struct PlaceableCatalog;
struct LandArea;

struct IslandLayout {
  static constexpr std::string_view RECORD_TYPE = "IslandLayout";
  static constexpr std::string_view DEFAULT_PATH = "features/buildings/default_layout";
  // Most objects placed plus stored at one time.
  static constexpr std::size_t MAX_INSTANCES = 4096;
  // A serial must stay below this.
  static constexpr std::int64_t MAX_SERIAL = 2147483647;

  std::vector<Json> instances;

  // Every entry well formed, inside the grid, on initially owned cells and not overlapping an earlier one.
  bool is_valid(const Ref<PlaceableCatalog>& catalog, int width, int depth,
                const std::vector<Ref<LandArea>>& areas) const;
  // The instance id rule shared with the save checks: "barn" and "market" name their own kind; any other
  // id is the kind's id, "_" and a canonical serial from 1 to MAX_SERIAL - 1.
  static bool valid_instance_id(std::string_view id, std::string_view def_id);

  static IslandLayout from_record(RecordReader& reader);
};

}  // namespace brotelia
