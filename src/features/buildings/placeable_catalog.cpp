#include "features/buildings/placeable_catalog.h"

#include <cstdint>
#include <set>
#include <string>

namespace brotelia {

namespace {

bool all_known(const ItemAmounts& amounts, const std::set<std::string, std::less<>>& item_ids) {
  for (const auto& [item_id, quantity] : amounts) {
    (void)quantity;
    if (!item_ids.count(item_id)) return false;
  }
  return true;
}

}  // namespace

Ref<PlaceableDefinition> PlaceableCatalog::find(std::string_view id) const {
  for (const auto& definition : definitions) {
    if (definition && definition->id == id) return definition;
  }
  return nullptr;
}

bool PlaceableCatalog::is_valid(const std::vector<Ref<ItemDefinition>>& items, int max_level,
                                const AssetChecker& assets) const {
  std::set<std::string, std::less<>> item_ids;
  for (const auto& item : items) {
    if (!item) return false;
    item_ids.insert(item->id);
  }
  std::set<std::string, std::less<>> seen;
  std::int64_t stalls = 0;
  for (const auto& definition : definitions) {
    if (!definition || !definition->is_valid(assets)) return false;
    if (!seen.insert(definition->id).second) return false;
    if (definition->unlock_level > max_level) return false;
    // Stalls are saved under their instance ids, and the save only accepts stall ids beginning with
    // "market": any other stall kind would make every later save fail.
    if (definition->processor_id == "market") {
      if (!definition->id.starts_with(MARKET_PREFIX)) return false;
      // Stalls beyond what the save keeps would make every later save fail too.
      if (definition->max_owned <= 0) return false;
      stalls += definition->max_owned;
      if (stalls > MAX_STALLS) return false;
    }
    if (!item_ids.empty()) {
      if (!all_known(definition->cost_materials, item_ids)) return false;
      for (const auto& step : definition->upgrades) {
        if (!all_known(step->cost_materials, item_ids)) return false;
      }
      // A wild object yielding an unknown item could never be cleared.
      if (!all_known(definition->clear_yield, item_ids)) return false;
    }
  }
  return !definitions.empty();
}

PlaceableCatalog PlaceableCatalog::merged(const PlaceableCatalog& base, const PlaceableCatalog& extra) {
  PlaceableCatalog out;
  out.definitions = base.definitions;
  out.definitions.insert(out.definitions.end(), extra.definitions.begin(), extra.definitions.end());
  return out;
}

PlaceableCatalog PlaceableCatalog::from_record(RecordReader& reader) {
  PlaceableCatalog c;
  c.definitions = reader.records<PlaceableDefinition>("definitions");
  return c;
}

}  // namespace brotelia
