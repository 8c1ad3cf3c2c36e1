/*
 * Turns a content record into a species, judges it and answers what a meal of a feed costs and how
 * long it lasts. Loading only copies fields and reports a wrongly shaped `feeds`; ranges and
 * identifiers are judged later by `is_valid`. Because `feeds` stays raw JSON, the lookups accept
 * malformed entries and answer 0 for them.
 */
#include "features/animals/animal_definition.h"

#include <algorithm>
#include <cmath>

#include "core/caps.h"
#include "core/identifier.h"
#include "core/text.h"
#include "features/content/record_loader.h"

namespace brotelia {

namespace {

// Null covers three cases alike: `feeds` is no object, the item is absent, or its entry is no
// object.
const Json* feed_entry(const Json& feeds, std::string_view item_id) {
  if (!feeds.is_object()) return nullptr;
  const Json* entry = find_field(feeds, item_id);
  return entry && entry->is_object() ? entry : nullptr;
}

bool valid_feed(const std::string& key, const Json& value) {
  if (!is_valid_identifier(key)) return false;
  // Exactly two fields; as both names are required below, no unknown key can slip in.
  if (!value.is_object() || value.size() != 2) return false;
  const Json* quantity = find_field(value, "qty");
  const Json* seconds = find_field(value, "seconds");
  if (!quantity || !is_integer_in(*quantity, 1, AnimalDefinition::MAX_MEAL_UNITS)) return false;
  if (!seconds) return false;
  auto duration = as_number(*seconds);
  // NaN fails the first comparison and infinity the second, so no separate finite check is needed.
  return duration && *duration > 0.0 && *duration <= AnimalDefinition::MAX_MEAL_SECONDS;
}

}  // namespace

std::int64_t AnimalDefinition::feed_quantity(std::string_view item_id) const {
  const Json* entry = feed_entry(feeds, item_id);
  const Json* quantity = entry ? find_field(*entry, "qty") : nullptr;
  if (!quantity) return 0;
  // A negative or non-integer quantity becomes 0, which `eats` reads as not a feed.
  return std::max<std::int64_t>(0, as_integer(*quantity).value_or(0));
}

double AnimalDefinition::feed_seconds(std::string_view item_id) const {
  const Json* entry = feed_entry(feeds, item_id);
  const Json* seconds = entry ? find_field(*entry, "seconds") : nullptr;
  if (!seconds) return 0.0;
  return as_number(*seconds).value_or(0.0);
}

bool AnimalDefinition::is_valid(const AssetChecker& assets) const {
  if (!is_valid_identifier(id) || is_blank(display_name)) return false;
  if (unlock_level < 1 || unlock_level > 1000) return false;
  if (price < 0 || price > MAX_VALUE) return false;
  if (!is_valid_identifier(shelter_id) || !is_valid_identifier(product_id)) return false;
  if (product_quantity < 1 || product_quantity > MAX_MEAL_UNITS) return false;
  if (manure_every < 0) return false;
  // The manure item matters only when manure is ever due.
  if (manure_every > 0 && !is_valid_identifier(manure_id)) return false;
  if (!feeds.is_object() || feeds.empty() || feeds.size() > MAX_FEEDS) return false;
  // NaN compares false with everything and would pass a plain `<= 0.0` test, hence the finite
  // check first.
  if (!std::isfinite(walk_speed) || walk_speed <= 0.0) return false;
  if (!std::isfinite(hop_height) || hop_height < 0.0) return false;
  if (!std::isfinite(roam) || roam < 0.0) return false;
  if (!scene.empty() && !assets.can_instantiate_scene(scene)) return false;
  for (auto it = feeds.begin(); it != feeds.end(); ++it) {
    if (!valid_feed(it.key(), it.value())) return false;
  }
  return true;
}

AnimalDefinition AnimalDefinition::from_record(RecordReader& reader) {
  AnimalDefinition animal;
  animal.id = reader.text("id");
  animal.display_name = reader.text("display_name");
  // The member's initial value is handed to the reader, so the defaults are written only in the
  // struct.
  animal.unlock_level = reader.integer("unlock_level", animal.unlock_level);
  animal.price = reader.integer("price", animal.price);
  animal.shelter_id = reader.text("shelter_id");
  const Json& feeds = reader.raw("feeds");
  // Null leaves `feeds` an empty object, which `is_valid` then rejects.
  if (!feeds.is_null()) {
    if (feeds.is_object())
      animal.feeds = feeds;
    else
      reader.fail("feeds", "expected an object");
  }
  animal.product_id = reader.text("product_id");
  animal.product_quantity = reader.integer("product_quantity", animal.product_quantity);
  animal.manure_every = reader.integer("manure_every", animal.manure_every);
  animal.manure_id = reader.text("manure_id", animal.manure_id);
  animal.scene = reader.text("scene");
  animal.walk_speed = reader.number("walk_speed", animal.walk_speed);
  animal.hop_height = reader.number("hop_height", animal.hop_height);
  animal.roam = reader.number("roam", animal.roam);
  return animal;
}

}  // namespace brotelia
