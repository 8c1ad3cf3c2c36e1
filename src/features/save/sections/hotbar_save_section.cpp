/*
 * Saves the hotbar as an array of item ids, with an empty string for an empty slot. Validation
 * checks the ids against the registry and the save's schema, while the two restores look only at
 * the shape of the array. Both restores end in _fill_hotbar, even when the save holds no usable
 * array.
 */
#include "features/save/sections/hotbar_save_section.h"

#include <set>

#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/save/farm_session.h"
#include "features/save/old_save.h"

namespace brotelia {

HotbarSaveSection::HotbarSaveSection() : SaveSection("hotbar", {"hotbar"}) {}

Json HotbarSaveSection::capture(const FarmSession& session) const {
  if (!_island()) return Json::object();
  Json slots = Json::array();
  for (const std::string& slot : session.hotbar_slots) slots.push_back(slot);
  return Json::object({{"hotbar", slots}});
}

bool HotbarSaveSection::accepted(std::string_view id, std::int64_t schema) const {
  // Any hotbar item since tool levels came; before, only seeds, and fertiliser with the soil records.
  if (schema >= SaveSchema::TOOL_LEVELS) return _registry->is_hotbar_item(id);
  if (_registry->get_crop_for_seed(id) != nullptr) return true;
  // From SOIL_AND_QUALITY up to TOOL_LEVELS, fertilizer is the one item accepted besides seeds,
  // and only while the registry has it.
  return schema >= SaveSchema::SOIL_AND_QUALITY && id == "fertilizer" &&
         _registry->get_item("fertilizer") != nullptr;
}

std::string HotbarSaveSection::validate(const Json& payload, SaveContext& context) const {
  if (!payload.is_object()) return tr(INVALID_SECTION);
  if (context.schema_version < SaveSchema::HOTBAR) return "";
  const Json* hotbar = _field(payload, "hotbar");
  if (hotbar == nullptr || !hotbar->is_array() || hotbar->size() != SLOTS) return tr(BAD_HOTBAR);
  std::set<std::string, std::less<>> seen;
  for (const Json& slot : *hotbar) {
    if (!slot.is_string()) return tr(BAD_HOTBAR);
    const std::string& id = slot.get_ref<const std::string&>();
    // Empty slots skip the duplicate check, so several may be empty: of a seed, two empty slots
    // and the same seed again, only the last fails.
    if (id.empty()) continue;
    if (!accepted(id, context.schema_version) || !seen.insert(id).second) return tr(BAD_HOTBAR);
  }
  return "";
}

void HotbarSaveSection::restore(FarmSession& session, const Json& data) const {
  const Json* hotbar = _field(data, "hotbar");
  if (hotbar != nullptr && hotbar->is_array() && hotbar->size() == SLOTS) {
    for (std::size_t i = 0; i < SLOTS; ++i) {
      // A slot that is not a string becomes empty instead of keeping the session's earlier value.
      session.hotbar_slots[i] = (*hotbar)[i].is_string() ? (*hotbar)[i].get<std::string>() : std::string();
    }
  }
  session._fill_hotbar();
}

void HotbarSaveSection::restore_old(OldSave& save) const {
  FarmSession& farm = save.farm;
  if (save.schema >= SaveSchema::HOTBAR) {
    if (const Json* hotbar = find_field(save.data, "hotbar"); hotbar && hotbar->is_array()) {
      // Stops at the shorter of the two: a saved array of two entries fills slots 0 and 1 and
      // leaves the others untouched until the refill.
      for (std::size_t i = 0; i < farm.hotbar_slots.size() && i < hotbar->size(); ++i) {
        const Json& slot = (*hotbar)[i];
        farm.hotbar_slots[i] = slot.is_string() ? slot.get<std::string>() : std::string();
      }
    }
  }
  farm._fill_hotbar();
}

}  // namespace brotelia
