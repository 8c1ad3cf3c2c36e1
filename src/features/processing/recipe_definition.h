#pragma once
// One recipe of a processing building: what it takes from the barn, what it gives back and how long a
// batch runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"

namespace brotelia {

class RecordReader;

struct RecipeDefinition {
  static constexpr std::string_view RECORD_TYPE = "RecipeDefinition";
  static constexpr double MAX_SECONDS = 1e12;

  std::string id;
  // May be empty: the processor panel then names the outputs.
  std::string display_name;
  // The building kind that runs it (the `processor_id` of a placeable).
  std::string processor_id;
  // Item id -> a plain quantity, or {"qty": n, "min_quality": level}. Kept as authored so that
  // is_valid can judge every shape; the order is the order in which inputs are planned.
  Json inputs = Json::object();
  // Item id -> units produced per batch, in authored order.
  std::vector<std::pair<std::string, std::int64_t>> outputs;
  double seconds = 1.0;
  std::int64_t unlock_level = 1;
  // "inherit": the lowest quality among the inputs used; "fixed": `fixed_quality`.
  std::string output_quality_rule = "inherit";
  std::int64_t fixed_quality = 0;
  // A generator: no inputs, starts by itself and queues itself again after each batch.
  bool auto_repeat = false;
  std::vector<std::string> tags;

  // The input's quantity ("qty" of a dictionary value, else the plain value); 0 when not an input.
  std::int64_t input_quantity(std::string_view item_id) const;
  // The input's "min_quality" (0 when absent or for a plain value).
  std::int64_t minimum_quality(std::string_view item_id) const;

  bool is_valid() const;
  static RecipeDefinition from_record(RecordReader& reader);
};

}  // namespace brotelia
