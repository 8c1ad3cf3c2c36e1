/*
 * Reads a recipe from a content record, judges whether it is usable and answers what a single
 * input demands. from_record copies what the record holds and checks little itself, so is_valid
 * has to pass before the recipe is relied on. The two input getters accept both shapes of an input
 * and answer 0 for whatever they cannot read, which lets them run on an unvalidated recipe as
 * well.
 */
#include "features/processing/recipe_definition.h"

#include <algorithm>
#include <cmath>

#include "core/caps.h"
#include "core/identifier.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/record_loader.h"

namespace brotelia {

namespace {

// Quality levels run from 0 to this value, both for an input's minimum and for `fixed_quality`.
constexpr std::int64_t HIGHEST_QUALITY = 3;

const Json* input_value(const Json& inputs, std::string_view item_id) {
  return inputs.is_object() ? find_field(inputs, item_id) : nullptr;
}

// Accepts 3 or {"qty": 3, "min_quality": 2}. An object without "qty" fails, and so does one with
// any other key, so a misspelled "min_quality" is refused instead of being silently ignored.
bool valid_input(const std::string& key, const Json& value) {
  if (!is_valid_identifier(key)) return false;
  const Json* quantity = &value;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() != "qty" && it.key() != "min_quality") return false;
    }
    if (const Json* min_quality = find_field(value, "min_quality")) {
      if (!is_integer_in(*min_quality, 0, HIGHEST_QUALITY)) return false;
    }
    quantity = find_field(value, "qty");
    if (!quantity) return false;
  }
  return is_integer_in(*quantity, 1, MAX_VALUE);
}

}  // namespace

std::int64_t RecipeDefinition::input_quantity(std::string_view item_id) const {
  const Json* value = input_value(inputs, item_id);
  if (!value) return 0;
  if (value->is_object()) {
    const Json* quantity = find_field(*value, "qty");
    return quantity ? as_integer(*quantity).value_or(0) : 0;
  }
  return as_integer(*value).value_or(0);
}

std::int64_t RecipeDefinition::minimum_quality(std::string_view item_id) const {
  const Json* value = input_value(inputs, item_id);
  if (!value || !value->is_object()) return 0;
  const Json* min_quality = find_field(*value, "min_quality");
  return min_quality ? as_integer(*min_quality).value_or(0) : 0;
}

bool RecipeDefinition::is_valid() const {
  if (!is_valid_identifier(id) || !is_valid_identifier(processor_id)) return false;
  // Those kinds open the barn, stall or order screens, never a recipe queue.
  const auto& panels = PlaceableDefinition::PANEL_IDS;
  if (std::find(panels.begin(), panels.end(), processor_id) != panels.end()) return false;
  // The finite test is needed for NaN, which would pass both comparisons after it.
  if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > MAX_SECONDS) return false;
  if (unlock_level < 1) return false;
  if (output_quality_rule != "inherit" && output_quality_rule != "fixed") return false;
  // Checked under "inherit" too, where the value has no use.
  if (fixed_quality < 0 || fixed_quality > HIGHEST_QUALITY) return false;
  if (!inputs.is_object()) return false;
  // The reverse is allowed: a recipe without inputs need not repeat by itself.
  if (auto_repeat && !inputs.empty()) return false;
  // Outputs follow the rules of a building's material cost.
  if (outputs.empty()) return false;
  // `outputs` is a list and could name an item twice, so it is gathered into a map that exposes
  // the repeat and suits valid_cost.
  ItemAmounts amounts;
  for (const auto& [item, quantity] : outputs) {
    if (!amounts.emplace(item, quantity).second) return false;  // a dictionary names each item once
  }
  // The coin part is passed as 0, which leaves the materials as the part being judged.
  if (!PlaceableDefinition::valid_cost(0, amounts)) return false;
  for (auto it = inputs.begin(); it != inputs.end(); ++it) {
    if (!valid_input(it.key(), it.value())) return false;
  }
  return true;
}

RecipeDefinition RecipeDefinition::from_record(RecordReader& reader) {
  RecipeDefinition recipe;
  recipe.id = reader.text("id");
  recipe.display_name = reader.text("display_name");
  recipe.processor_id = reader.text("processor_id");
  const Json& inputs = reader.raw("inputs");
  // A null value keeps the default empty object, meaning a recipe that takes nothing; another
  // non-object is reported and also leaves that default.
  if (!inputs.is_null()) {
    if (inputs.is_object())
      recipe.inputs = inputs;
    else
      reader.fail("inputs", "expected an object");
  }
  recipe.outputs = reader.integer_map("outputs");
  // Each fallback from here on is the member's own initial value, so the defaults are set in one
  // place, the struct.
  recipe.seconds = reader.number("seconds", recipe.seconds);
  recipe.unlock_level = reader.integer("unlock_level", recipe.unlock_level);
  recipe.output_quality_rule = reader.text("output_quality_rule", recipe.output_quality_rule);
  recipe.fixed_quality = reader.integer("fixed_quality", recipe.fixed_quality);
  recipe.auto_repeat = reader.boolean("auto_repeat", recipe.auto_repeat);
  recipe.tags = reader.texts("tags");
  return recipe;
}

}  // namespace brotelia
