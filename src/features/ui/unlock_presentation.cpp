/*
 * Turns content ids into presentable records and answers questions about a single record. The
 * selection runs in three passes, crops, items and placeables, and the next-unlock search applies
 * it to one level at a time. The record queries branch on the type held by the variant and return
 * an empty result for a null reference.
 */
#include "features/ui/unlock_presentation.h"

#include <algorithm>
#include <map>
#include <set>

#include "features/content/content_registry.h"

namespace brotelia {

std::vector<UnlockPresentation::Record> UnlockPresentation::definitions(const ContentRegistry& registry,
                                                                        const std::vector<std::string>& ids) {
  std::set<std::string> wanted(ids.begin(), ids.end());
  std::vector<Record> out;
  std::set<std::string> covered;  // seeds and harvests of the crops taken
  // Crops must come first, because they fill the set that suppresses their seed and harvest items.
  // If the ids name a crop, its seed and its harvest, the result is the crop alone.
  for (const auto& crop : registry.get_crops()) {
    if (!crop || !wanted.count(crop->id)) continue;
    out.emplace_back(crop);
    if (crop->seed_item) covered.insert(crop->seed_item->id);
    if (crop->harvest_item) covered.insert(crop->harvest_item->id);
  }
  for (const std::string& id : ids) {
    Ref<ItemDefinition> item = registry.get_item(id);
    if (item && !covered.count(item->id)) {
      // Marking the item as covered also drops a repeated id, so an item listed twice appears
      // once.
      covered.insert(item->id);
      out.emplace_back(item);
    }
  }
  for (const std::string& id : ids) {
    if (Ref<PlaceableDefinition> placeable = registry.get_placeable(id)) {
      // Repeated placeables are found by comparing references with the records already taken. An
      // id known both as an item and as a placeable yields a record of each kind.
      bool already = std::any_of(out.begin(), out.end(), [&](const Record& r) {
        auto* p = std::get_if<Ref<PlaceableDefinition>>(&r);
        return p && *p == placeable;
      });
      if (!already) out.emplace_back(placeable);
    }
  }
  return out;
}

std::optional<UnlockPresentation::Record> UnlockPresentation::next_definition(const ContentRegistry& registry,
                                                                              std::int64_t level,
                                                                              std::int64_t maximum) {
  // The ordered map makes the loop below visit levels from low to high. With level 3 and maximum
  // 10, entries at 5 and 7 are tried in that order, and 7 is used if 5 has nothing presentable. An
  // entry at level 3 itself is excluded.
  std::map<std::int64_t, std::vector<std::string>> by_level;
  for (const UnlockableDefinition& entry : registry.get_unlockable_definitions()) {
    if (entry.unlock_level > level && entry.unlock_level <= maximum)
      by_level[entry.unlock_level].push_back(entry.id);
  }
  for (const auto& [unlock_level, ids] : by_level) {
    std::vector<Record> shown = definitions(registry, ids);
    if (!shown.empty()) return shown.front();
  }
  return std::nullopt;
}

Ref<ItemDefinition> UnlockPresentation::purchase_item(const Record& record) {
  if (auto* crop = std::get_if<Ref<PlantDefinition>>(&record)) return *crop ? (*crop)->seed_item : nullptr;
  if (auto* item = std::get_if<Ref<ItemDefinition>>(&record)) return *item;
  return nullptr;
}

std::string UnlockPresentation::icon(const Record& record) {
  if (auto* crop = std::get_if<Ref<PlantDefinition>>(&record)) {
    // A crop without a harvest item gives an empty path, just as a null crop does.
    return *crop && (*crop)->harvest_item ? (*crop)->harvest_item->icon : std::string();
  }
  if (auto* item = std::get_if<Ref<ItemDefinition>>(&record)) return *item ? (*item)->icon : std::string();
  return {};
}

std::string UnlockPresentation::id(const Record& record) {
  return std::visit([](const auto& r) { return r ? r->id : std::string(); }, record);
}

}  // namespace brotelia
