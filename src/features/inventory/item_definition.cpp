/*
 * Checks and reads item records; reading does not validate, so is_valid has to be called
 * separately.
 */
#include "features/inventory/item_definition.h"

#include <algorithm>
#include <set>

#include "core/identifier.h"
#include "core/text.h"

namespace brotelia {

bool ItemDefinition::is_valid(const AssetChecker& assets) const {
  if (!icon_scene.empty() && !assets.can_instantiate_scene(icon_scene)) return false;
  if (!icon_materials.empty() && icon_scene.empty()) return false;
  // The set holds views into icon_materials, which stays unchanged during the loop. It rejects a
  // material named twice, and a material list without an icon_scene was already refused above.
  std::set<std::string_view> seen;
  for (const std::string& material : icon_materials) {
    if (material.empty() || !seen.insert(material).second) return false;
  }
  if (unlock_level < 1) return false;
  if (!is_valid_identifier(id)) return false;
  return !is_blank(display_name);
}

bool ItemDefinition::has_tag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Each field is copied from the reader as it comes; only unlock_level names its own fallback here,
// 1, the lowest level is_valid accepts.
ItemDefinition ItemDefinition::from_record(RecordReader& reader) {
  ItemDefinition item;
  item.id = reader.text("id");
  item.unlock_level = reader.integer("unlock_level", 1);
  item.tags = reader.texts("tags");
  item.category = reader.text("category");
  item.icon = reader.text("icon");
  item.icon_scene = reader.text("icon_scene");
  item.icon_materials = reader.texts("icon_materials");
  item.display_name_plural = reader.text("display_name_plural");
  item.market_scene = reader.text("market_scene");
  item.display_name = reader.text("display_name");
  return item;
}

}  // namespace brotelia
