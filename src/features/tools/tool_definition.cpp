#include "features/tools/tool_definition.h"

#include <algorithm>

#include "core/identifier.h"
#include "core/text.h"

namespace brotelia {

bool ToolDefinition::is_action(std::string_view candidate) {
  return std::find(ACTIONS.begin(), ACTIONS.end(), candidate) != ACTIONS.end();
}

Ref<ToolLevel> ToolDefinition::level(std::int64_t number) const {
  if (number < 1 || number > max_level()) return nullptr;
  return levels[static_cast<std::size_t>(number - 1)];
}

bool ToolDefinition::is_valid(const AssetChecker& assets) const {
  if (!is_valid_identifier(id) || is_blank(display_name)) return false;
  if (icon.empty() || !assets.can_load_texture(icon)) return false;
  if (!is_action(action)) return false;
  if (hotkey_slot < 0 || hotkey_slot > MAX_HOTKEY_SLOT) return false;
  if (levels.empty() || levels.size() > MAX_LEVELS) return false;
  std::int64_t previous_unlock = 1;
  for (const Ref<ToolLevel>& entry : levels) {
    if (!entry || !entry->is_valid()) return false;
    // Levels are bought in order, so a later level never unlocks earlier than the one before it.
    if (entry->unlock_level < previous_unlock) return false;
    previous_unlock = entry->unlock_level;
    // Moving works on whole objects: the target cell alone.
    if (action == "move" && entry->area_pattern != std::vector<AreaOffset>{AreaOffset{}}) return false;
  }
  // A tool owned from the start must be free at level 1 on a new farm.
  if (starts_owned && (levels.front()->unlock_level != 1 || !levels.front()->is_free())) return false;
  return true;
}

ToolDefinition ToolDefinition::from_record(RecordReader& reader) {
  ToolDefinition tool;
  tool.id = reader.text("id");
  tool.display_name = reader.text("display_name");
  tool.icon = reader.text("icon");
  tool.action = reader.text("action");
  tool.levels = reader.records<ToolLevel>("levels");
  tool.hotkey_slot = reader.integer("hotkey_slot", 0);
  tool.starts_owned = reader.boolean("starts_owned", true);
  return tool;
}

}  // namespace brotelia
