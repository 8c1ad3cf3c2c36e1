/*
 * Saves the player's level and experience together with the history of paid rewards, and checks
 * that the two agree with each other and with the land owned. Validation settles the level first,
 * compares the reward history with it and with the unlocked areas in the context, and then leaves
 * the progression record in the context, where saved_level reads it for other sections. Restoring
 * hands over the experience and the history. The path for old saves takes the saved history or
 * builds one from the farm's buildings and land.
 */
#include "features/save/sections/progression_save_section.h"

#include <algorithm>
#include <set>

#include "core/text.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/buildings/placeable_definition.h"
#include "features/expansion/expansion_config.h"
#include "features/expansion/land_area.h"
#include "features/progression/progression_config.h"
#include "features/progression/progression_system.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"

namespace brotelia {

ProgressionSaveSection::ProgressionSaveSection() : SaveSection("progression", {"progression", "rewards"}) {}

Json ProgressionSaveSection::capture(const FarmSession& session) const {
  // Without island land the section is an empty object, in which restore finds neither field and
  // so changes nothing.
  if (!_island()) return Json::object();
  const ProgressionSystem& progression = session.progression;
  return Json::object(
      {{"progression", Json::object({{"level", progression.level()}, {"xp", progression.xp()}})},
       {"rewards", progression.reward_history()}});
}

std::string ProgressionSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  const std::int64_t schema = context.schema_version;
  const Json* progression = _field(payload, "progression");
  // Stays 0 for a schema without progression, which no rewarded level can match, since those start
  // at 1.
  std::int64_t level = 0;
  if (schema >= SaveSchema::PROGRESSION) {
    const std::int64_t max_level = _progression->max_level;
    if (progression == nullptr || !progression->is_object() ||
        !_integer(_field(*progression, "level"), 1, max_level) ||
        !_integer(_field(*progression, "xp"), 0, _progression->total_xp_for_level(max_level))) {
      return tr(BAD_PROGRESSION);
    }
    level = _as_int(*_field(*progression, "level"));
    // The level is redundant with the experience, so both must give the same answer. Restore
    // relies on this, as it passes on the experience alone.
    if (level != _progression->level_for_xp(_as_int(*_field(*progression, "xp")))) return tr(LEVEL_MISMATCH);
  }
  if (schema >= SaveSchema::REWARDS) {
    std::string message = validate_rewards(_field(payload, "rewards"), level, context.unlocked_areas);
    if (!message.empty()) return message;
  }
  // Set after the checks have passed. An empty object makes saved_level answer 1.
  context.progression = progression != nullptr ? *progression : Json::object();
  return "";
}

std::string ProgressionSaveSection::validate_rewards(const Json* rewards, std::int64_t level,
                                                     const Json& unlocked_areas) const {
  const std::string bad = tr(BAD_REWARDS);
  if (rewards == nullptr || !rewards->is_object() || _land == nullptr) return bad;
  const Json* rewarded_level = _field(*rewards, "level");
  // The rewarded level must equal the player's level exactly; a lower one is refused as well.
  if (!_integer(rewarded_level, 1, _progression->max_level) || _as_int(*rewarded_level) != level) return bad;

  const Json* buildings = _field(*rewards, "buildings");
  const Json* areas = _field(*rewards, "areas");
  // Each known building may be listed once, so a longer list cannot be valid. Without a catalog
  // the count is 0, which refuses a filled list here, before the loop below uses the catalog.
  const std::size_t definitions =
      _land != nullptr && _land->placeables != nullptr ? _land->placeables->definitions.size() : 0;
  const std::size_t land_areas = _land != nullptr ? _land->areas.size() : 0;
  if (buildings == nullptr || !buildings->is_array() || buildings->size() > definitions) return bad;
  if (areas == nullptr || !areas->is_array() || areas->size() > land_areas) return bad;

  std::set<std::string, std::less<>> seen;
  for (const Json& entry : *buildings) {
    if (!entry.is_string()) return bad;
    const std::string& id = entry.get_ref<const std::string&>();
    // Refuses an id the catalog does not know and, through the failed insert, a second mention of
    // the same id.
    if (_land->placeables->find(id) == nullptr || !seen.insert(id).second) return bad;
  }

  // The areas the save says the player owns, as the expansion section saw them.
  std::set<std::string, std::less<>> owned;
  // If this is not an array, the owned set stays empty and a rewarded area is then refused.
  if (unlocked_areas.is_array()) {
    for (const Json& entry : unlocked_areas) {
      if (entry.is_string()) owned.insert(entry.get<std::string>());
    }
  }
  std::set<std::string, std::less<>> rewarded;
  for (const Json& entry : *areas) {
    if (!entry.is_string()) return bad;
    const std::string& id = entry.get_ref<const std::string&>();
    if (!owned.contains(id) || !rewarded.insert(id).second) return bad;
  }
  // Every bought area was rewarded once; the starting land never is.
  for (const Ref<LandArea>& area : _land->areas) {
    // With a starting area A and a bought area B both owned, the list must hold just B: an empty
    // list fails on B, and A with B fails on A.
    if (area->initially_owned) {
      if (rewarded.contains(area->id)) return bad;
    } else if (owned.contains(area->id) && !rewarded.contains(area->id)) {
      return bad;
    }
  }
  return "";
}

void ProgressionSaveSection::restore(FarmSession& session, const Json& data) const {
  if (const Json* progression = _field(data, "progression")) {
    // Experience that is missing or out of range leaves the session's own value in place.
    if (const Json* xp = _field(*progression, "xp");
        xp != nullptr && _integer(xp, 0, ProgressionConfig::MAX_XP)) {
      session.progression.restore_xp(_as_int(*xp));
    }
  }
  if (const Json* rewards = _field(data, "rewards")) session.progression.restore_reward_history(*rewards);
}

void ProgressionSaveSection::restore_old(OldSave& save) const {
  FarmSession& farm = save.farm;
  if (save.schema >= SaveSchema::REWARDS) {
    // A save of this schema with no history passes on an empty object; nothing is rebuilt for it.
    farm.progression.restore_reward_history(save.data.value("rewards", Json::object()));
    return;
  }
  // Rebuilt so that nothing the farm already has pays a first-time reward again.
  Json buildings = Json::array();
  if (const IslandObjects* objects = farm.grid.objects()) {
    // Lists a building kind once, in the order first met, and skips empty ids. Placed A, A and
    // stored A, B give A, B.
    const auto add_once = [&buildings](const std::string& id) {
      if (id.empty()) return;
      for (const Json& listed : buildings) {
        if (listed.get_ref<const std::string&>() == id) return;
      }
      buildings.push_back(id);
    };
    for (const std::string& id : objects->placed_ids()) {
      if (Ref<PlaceableDefinition> definition = objects->definition(id)) add_once(definition->id);
    }
    // Buildings in storage were built once too; without them, a kind that is now only stored would
    // look new.
    for (const std::string& id : objects->stored_ids()) {
      if (auto entry = objects->stored_entry(id)) add_once(entry->value("def_id", std::string()));
    }
  }
  Json areas = Json::array();
  for (const Ref<LandArea>& area : _land->areas) {
    // Starting land stays out of the list, the same rule validate_rewards enforces.
    if (!area->initially_owned && farm.grid.is_area_unlocked(area->cells)) areas.push_back(area->id);
  }
  // Takes the farm's current level, so the experience must already be restored when this runs.
  farm.progression.restore_reward_history(Json{
      {"level", farm.progression.level()}, {"buildings", std::move(buildings)}, {"areas", std::move(areas)}});
}

}  // namespace brotelia
